#include "DBControlSupport.h"

#include "NControls.h"
#include "IBError.h"
#include "NExceptions.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

QString exceptionText(const std::exception& e)
{
    if (auto* fb = dynamic_cast<const NFBException*>(&e)) return fb->Message;
    return QString::fromUtf8(e.what());
}

bool runUserAction(QWidget* control, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const EAbort&) {  // silent by design: whoever raised it has told the user
    } catch (const std::exception& e) {
        ShowControlError(control, exceptionText(e));
    }
    return false;
}

bool DBLinkedControl::updateRecordOnExit(QWidget* control, bool dropError)
{
    try {
        FDataLink.UpdateRecord();
        return true;
    } catch (const EAbort&) {
        control->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& e) {
        // Shown once the focus change has finished; the control takes the focus back.
        const QString text = exceptionText(e);
        QPointer<QWidget> w(control);
        QTimer::singleShot(0, control, [w, text, dropError] {
            if (!w) return;
            w->setFocus(Qt::OtherFocusReason);
            if (!dropError) ShowControlError(w, text);
        });
    }
    return false;
}
