#pragma once
// A key of an on-screen keyboard. KeyNum is the character of the key in the US layout; the
// caption is what that key types in the active layout (formed when ShiftKey is written), and a
// click sends the key, with Shift when ShiftKey is set, to the control that has the focus. The
// button itself never takes the focus.

#include "NButtons.h"

#include <cstdint>

class TNKeyButton : public TNButton {
    Q_OBJECT
public:
    explicit TNKeyButton(QWidget* AOwner = nullptr);

    int KeyNum() const { return FKeyNum; }
    void SetKeyNum(int value);
    // Low byte the virtual key, high byte the shift state; 0xFFFF when the US layout has no key for KeyNum.
    std::uint16_t WordKey() const { return FWordKey; }
    bool ShiftKey() const { return FShiftKey; }
    void SetShiftKey(bool value);

    TNotifyEvent OnBeforeClick;
    TNotifyEvent OnAfterClick;

    // Does nothing: the focus stays where the keys go.
    void SetFocus() {}

    // The click handler that the constructor installs as OnClick.
    void KeyClick();

private:
    void formCaption();
    int FKeyNum = 0;
    std::uint16_t FWordKey = 0xFFFF;
    bool FShiftKey = false;
};
