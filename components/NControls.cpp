#include "NControls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWidget>

void ControlEvents::Click()
{
    if (OnClick) OnClick(widget());
}

QWidget* ControlEvents::widget() const
{
    return dynamic_cast<QWidget*>(const_cast<ControlEvents*>(this));
}

bool ControlEvents::TabStop() const
{
    return widget()->focusPolicy() & Qt::TabFocus;
}

void ControlEvents::SetTabStop(bool value)
{
    QWidget* w = widget();
    if (w->focusPolicy() == Qt::NoFocus) return;  // a control that never takes the focus stays so
    w->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

namespace {
bool isWindowFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
}  // namespace

bool ControlEvents::dispatchEvent(QEvent* e, const std::function<bool(QEvent*)>& base)
{
    QObject* sender = widget();
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (OnKeyDown) {
            int key = ke->key();
            OnKeyDown(sender, key, ke->modifiers());
            if (key == 0) return true;
        }
        const QString text = ke->text();
        if (OnKeyPress && text.size() == 1 && text[0].isPrint()) {
            QChar ch = text[0];
            OnKeyPress(sender, ch);
            if (ch.isNull()) return true;
            if (ch != text[0]) {
                QKeyEvent replaced(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(ch), ke->isAutoRepeat());
                return base(&replaced);
            }
        }
        return base(e);
    }
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (OnKeyUp) {
            int key = ke->key();
            OnKeyUp(sender, key, ke->modifiers());
            if (key == 0) return true;
        }
        return base(e);
    }
    case QEvent::FocusIn: {
        // The first focus of a shown window enters the control; coming back to the window does not.
        focusIsControlChange_ = !(isWindowFocusReason(static_cast<QFocusEvent*>(e)->reason()) && suspended_);
        suspended_ = false;
        const bool entering = focusIsControlChange_;
        const bool r = base(e);
        if (OnEnter && entering) OnEnter(sender);
        focusIsControlChange_ = true;
        return r;
    }
    case QEvent::FocusOut: {
        const bool windowReason = isWindowFocusReason(static_cast<QFocusEvent*>(e)->reason());
        suspended_ = windowReason;
        focusIsControlChange_ = !windowReason;
        const bool r = base(e);
        if (OnExit && !windowReason) OnExit(sender);
        focusIsControlChange_ = true;
        return r;
    }
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        const bool r = base(e);
        if (me->button() == Qt::LeftButton) pressedInside_ = true;
        if (OnMouseDown) OnMouseDown(sender, me->button(), me->modifiers(), me->position().x(), me->position().y());
        return r;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        const bool r = base(e);
        const bool click = me->button() == Qt::LeftButton && pressedInside_ &&
                           widget()->rect().contains(me->position().toPoint());
        if (me->button() == Qt::LeftButton) pressedInside_ = false;
        if (click && clickOnMouseRelease()) Click();
        if (OnMouseUp) OnMouseUp(sender, me->button(), me->modifiers(), me->position().x(), me->position().y());
        return r;
    }
    case QEvent::MouseButtonDblClick: {
        const bool r = base(e);
        if (OnDblClick) OnDblClick(sender);
        return r;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        const bool r = base(e);
        if (OnMouseMove) OnMouseMove(sender, me->modifiers(), me->position().x(), me->position().y());
        return r;
    }
    case QEvent::ContextMenu: {
        if (OnContextPopup) {
            bool handled = false;
            OnContextPopup(sender, static_cast<QContextMenuEvent*>(e)->pos(), handled);
            if (handled) return true;
        }
        return base(e);
    }
    default:
        return base(e);
    }
}

void ShowControlError(QWidget* control, const QString& text)
{
    QWidget* parent = control ? control->window() : nullptr;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ControlError"));
    box.exec();
}
