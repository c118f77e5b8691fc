#pragma once
// Date and time edits with an empty (Null) state: the text edit with a drop-down calendar, and the
// time edit. The program's own editors (NDateTimeEditor.h) put the house settings on them.
//
// The value (EditValue) is Null or a date-time. Typed text becomes the value on Enter and when
// the edit is left; text that does not read as a date beeps and the shown value comes back;
// an empty text is Null. Esc restores the value's text. The clear key empties the edit (Null).

#include "NControls.h"
#include "Variant.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>

#include <optional>

class QCalendarWidget;
class QFrame;

// Date() of an empty edit.
constexpr double NullDate = -700000.0;

enum TcxEditBorderStyle { ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11 };

class DateTimeEditBase : public QLineEdit, public ControlEvents {
    Q_OBJECT
public:
    explicit DateTimeEditBase(QWidget* AOwner = nullptr);

    TNotifyEvent OnChange;            // the text changed
    TNotifyEvent OnEditValueChanged;  // the value changed

    Variant EditValue() const { return FValue; }
    void SetEditValue(const Variant& value);
    bool IsNull() const { return FValue.isNullOrEmpty(); }
    // Null.
    void Clear();

    QKeySequence ClearKey() const { return FClearKey; }
    void SetClearKey(const QKeySequence& value) { FClearKey = value; }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }
    TcxEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TcxEditBorderStyle value);

    // Takes the typed text as the value; false when it does not read as one.
    bool PostEditValue();

protected:
    virtual QString formatValue(double days) const = 0;
    virtual std::optional<double> parseText(const QString& text) const = 0;
    // What is kept of a value that the user entered (the date edit drops the time unless saved).
    virtual double userValue(double days) const { return days; }
    // The user changed the value (typing, calendar, clear key). Data-aware descendants write it here.
    virtual void DoEditValueChanged();
    // Sets the value from a user action.
    void setUserValue(const Variant& value);
    void showValue();

    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    Variant FValue = Variant::null();
    QKeySequence FClearKey;
    TcxEditBorderStyle FBorderStyle = ebsSingle;
    bool FShowing = false;
};

enum TcxDateEditKind { ckDate, ckDateTime };
enum TDateButton { btnClear = 1, btnNow = 2, btnToday = 4 };

// The date edit with its drop-down calendar (Alt+Down or F4 opens it).
class DateEdit : public DateTimeEditBase {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* AOwner = nullptr);
    ~DateEdit() override;

    TcxDateEditKind DateKind() const { return FKind; }
    void SetDateKind(TcxDateEditKind value);
    bool ShowTime() const { return FShowTime; }
    void SetShowTime(bool value);
    bool SaveTime() const { return FSaveTime; }
    void SetSaveTime(bool value) { FSaveTime = value; }
    bool WeekNumbers() const { return FWeekNumbers; }
    void SetWeekNumbers(bool value) { FWeekNumbers = value; }
    // A combination of TDateButton flags.
    int DateButtons() const { return FDateButtons; }
    void SetDateButtons(int value) { FDateButtons = value; }

    // The value as a date-time; NullDate when empty.
    double Date() const;
    void SetDate(double days);

    void DropDown();
    void CloseUp();
    QFrame* PopupWindow() const { return FPopup; }

protected:
    QString formatValue(double days) const override;
    std::optional<double> parseText(const QString& text) const override;
    double userValue(double days) const override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool timeShown() const { return FKind == ckDateTime && FShowTime; }
    TcxDateEditKind FKind = ckDate;
    bool FShowTime = true;
    bool FSaveTime = true;
    bool FWeekNumbers = false;
    int FDateButtons = btnClear | btnToday;
    QPointer<QFrame> FPopup;
};

// The time edit: Up and Down step the hour, minute or second under the caret.
class TimeEdit : public DateTimeEditBase {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* AOwner = nullptr);

    // The time of day as a fraction of a day (0 when empty).
    double Time() const;
    void SetTime(double fraction);

protected:
    QString formatValue(double days) const override;
    std::optional<double> parseText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void step(int direction);
};

// The workstation's short date format with a four-digit year.
QString shortDateFormat();
