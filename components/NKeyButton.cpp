#include "NKeyButton.h"

#include "KeyboardLayouts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

TNKeyButton::TNKeyButton(QWidget* AOwner) : TNButton(AOwner)
{
    setFocusPolicy(Qt::NoFocus);
    OnClick = [this](QObject*) { KeyClick(); };
}

void TNKeyButton::SetKeyNum(int value)
{
    FKeyNum = value;
    FWordKey = value > 0 && value <= 0xFFFF ? KeyboardLayouts::usEnglish().keyScan(QChar(value)) : 0xFFFF;
}

void TNKeyButton::SetShiftKey(bool value)
{
    FShiftKey = value;
    formCaption();
}

void TNKeyButton::formCaption()
{
    QString caption;
    if (FWordKey != 0xFFFF) {
        const QChar c = KeyboardLayouts::active().charOf(FWordKey & 0xFF, FShiftKey, false);
        if (!c.isNull()) caption = c;
    }
    if (caption == QLatin1String("&")) caption = QStringLiteral("&&");
    setText(caption);
}

void TNKeyButton::KeyClick()
{
    if (OnBeforeClick) OnBeforeClick(this);
    if ((FWordKey & 0xFF) != 0xFF && (FWordKey >> 8) != 0xFF) {
        QPointer<QWidget> target = QApplication::focusWidget();
        const int vk = FWordKey & 0xFF;
        const int key = KeyboardLayout::qtKey(vk);
        const QChar c = KeyboardLayouts::active().charOf(vk, FShiftKey, false);
        const Qt::KeyboardModifiers mods = FShiftKey ? Qt::ShiftModifier : Qt::NoModifier;
        const QString text = c.isNull() ? QString() : QString(c);
        if (target) {
            if (FShiftKey) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
                QApplication::sendEvent(target, &down);
            }
            QKeyEvent press(QEvent::KeyPress, key, mods, text);
            QApplication::sendEvent(target, &press);
            // The release goes where the press went, unless the press closed that control.
            QKeyEvent release(QEvent::KeyRelease, key, mods, text);
            if (target) QApplication::sendEvent(target, &release);
            if (FShiftKey && target) {
                QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
                QApplication::sendEvent(target, &up);
            }
        }
    }
    if (OnAfterClick) OnAfterClick(this);
}
