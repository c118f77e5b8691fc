#pragma once
// The root of the library's controls.
//
// ControlEvents carries the events that forms assign to a control (one handler each, as forms
// expect) and runs them around the widget's own event handling. TNWinControl marks the library's
// own windowed controls, so code that walks a form can tell them apart from plain Qt widgets.

#include <QColor>
#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QEvent;
class QObject;
class QWidget;

using TNotifyEvent = std::function<void(QObject* Sender)>;
// Key is a Qt::Key; a handler that sets it to 0 swallows the key.
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// Key is the typed character; a handler may replace it, or set it to a null QChar to swallow it.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
using TMouseEvent = std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
// Handled set to true keeps the control's own context menu from opening.
using TContextPopupEvent = std::function<void(QObject* Sender, QPoint MousePos, bool& Handled)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBorderStyle { bsNone, bsSingle };

class ControlEvents {
public:
    virtual ~ControlEvents() = default;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TContextPopupEvent OnContextPopup;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // What a click does: runs OnClick. Buttons add their own effects.
    virtual void Click();

    QWidget* widget() const;

    bool TabStop() const;
    void SetTabStop(bool value);

protected:
    // Whether the focus event being handled is a move of the focus between controls (entering or
    // leaving the control), and not the window losing and regaining activation, or a menu.
    bool focusIsControlChange() const { return focusIsControlChange_; }

    // Runs the events around the widget's own handling `base` (the Qt base class's event()).
    bool dispatchEvent(QEvent* e, const std::function<bool(QEvent*)>& base);
    // Controls whose click is a mouse click (edits, labels) answer true; buttons and check
    // boxes fire Click from their own click handling.
    virtual bool clickOnMouseRelease() const { return true; }

private:
    bool pressedInside_ = false;
    bool suspended_ = false;  // the focus left with the window's activation
    bool focusIsControlChange_ = true;
};

class TNWinControl : public ControlEvents {};

// Background of read-only entry controls.
inline QColor clInactiveBorder() { return QColor(244, 247, 252); }

// Shows an error that a control raised in response to the user (invalid input, a failed
// calculation), the way the application shows any error: a modal message over the control's form.
void ShowControlError(QWidget* control, const QString& text);
