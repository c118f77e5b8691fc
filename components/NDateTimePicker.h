#pragma once
// The date-time picker with an empty state. A picker set to its NullDate (the day in date kind, the
// time of day in time kind) is empty: it shows NullText and its Value is Null. A date picker holds
// a day (its time is midnight), a time picker a time of day. A new picker holds today.

#include "NControls.h"
#include "Variant.h"

#include <QDateTimeEdit>

enum TDateTimeKind { dtkDate, dtkTime };

class TNExDateTimePicker : public QDateTimeEdit, public ControlEvents {
    Q_OBJECT
public:
    explicit TNExDateTimePicker(QWidget* AOwner = nullptr);

    TNotifyEvent OnChange;

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value);
    // Days since 1899-12-30; default 0.
    double NullDate() const { return FNullDate; }
    void SetNullDate(double value);
    QString NullText() const { return FNullText; }
    void SetNullText(const QString& value);
    // The month the calendar opens at while the picker is empty; 0: today.
    double DropDownDate() const { return FDropDownDate; }
    void SetDropDownDate(double value) { FDropDownDate = value; }

    double DateTime() const;
    void SetDateTime(double days);
    bool IsNull() const;
    // Null while empty, else the date-time.
    Variant Value() const;
    void SetValue(const Variant& value);
    // Sets the picker to NullDate.
    void Clear();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void applyNull();
    TDateTimeKind FKind = dtkDate;
    double FNullDate = 0;
    QString FNullText;
    double FDropDownDate = 0;
};

class TNDateTimePicker : public TNExDateTimePicker {
    Q_OBJECT
public:
    explicit TNDateTimePicker(QWidget* AOwner = nullptr) : TNExDateTimePicker(AOwner) {}
};
