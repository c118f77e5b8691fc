#include "ModalResult.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace {
const char* const kModalResult = "ModalResult";
const char* const kDeferred = "nelvoModalResultDeferred";

void endForm(QWidget* form)
{
    const int result = FormModalResult(form);
    if (result == mrNone) return;
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        // The next showing starts without a result, as a new modal loop does.
        form->setProperty(kModalResult, int(mrNone));
        dialog->done(result);
    }
}
}  // namespace

QWidget* GetParentForm(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (w->isWindow()) return w;
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    }
    return nullptr;
}

int FormModalResult(QWidget* form)
{
    return form ? form->property(kModalResult).toInt() : mrNone;
}

void SetFormModalResult(QWidget* form, int modalResult)
{
    if (!form) return;
    form->setProperty(kModalResult, modalResult);
    if (!form->property(kDeferred).toBool()) endForm(form);
}

ModalResultScope::ModalResultScope(QWidget* form) : form_(form), outer_(form && !form->property(kDeferred).toBool())
{
    if (outer_) form_->setProperty(kDeferred, true);
}

ModalResultScope::~ModalResultScope()
{
    if (!outer_ || !form_) return;
    form_->setProperty(kDeferred, false);
    endForm(form_);
}
