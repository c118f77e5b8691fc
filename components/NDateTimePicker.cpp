#include "NDateTimePicker.h"

#include "DateTimeEdits.h"

#include <QCalendarWidget>
#include <QMouseEvent>

#include <cmath>

TNExDateTimePicker::TNExDateTimePicker(QWidget* AOwner) : QDateTimeEdit(AOwner)
{
    resize(186, 25);
    setCalendarPopup(true);
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    SetKind(dtkDate);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& dt) {
        // Stepping and typing keep the time of day that a date picker does not show at midnight.
        if (FKind == dtkDate && dt.time() != QTime(0, 0)) return setDateTime(QDateTime(dt.date(), QTime(0, 0)));
        if (OnChange) OnChange(this);
    });
}

void TNExDateTimePicker::applyNull()
{
    // The empty state is the picker's lowest value, shown as the special text.
    const QDateTime null = daysToQDateTime(FNullDate);
    const double current = DateTime();
    if (FKind == dtkDate) {
        setMinimumDateTime(QDateTime(null.date(), QTime(0, 0)));
    } else {
        setMinimumDate(QDate(1899, 12, 30));
        setMinimumTime(null.time());
    }
    // An empty special text would not be shown; a blank stands for "nothing".
    setSpecialValueText(FNullText.isEmpty() ? QStringLiteral(" ") : FNullText);
    SetDateTime(current);
}

void TNExDateTimePicker::SetKind(TDateTimeKind value)
{
    FKind = value;
    setDisplayFormat(value == dtkDate ? shortDateFormat() : QStringLiteral("hh:mm:ss"));
    setCalendarPopup(value == dtkDate);
    applyNull();
}

void TNExDateTimePicker::SetNullDate(double value)
{
    FNullDate = value;
    applyNull();
}

void TNExDateTimePicker::SetNullText(const QString& value)
{
    FNullText = value;
    applyNull();
}

double TNExDateTimePicker::DateTime() const
{
    return qDateTimeToDays(dateTime());
}

void TNExDateTimePicker::SetDateTime(double days)
{
    const QDateTime dt = daysToQDateTime(days);
    // A date picker holds a day, a time picker a time of day (on the picker's first day).
    setDateTime(FKind == dtkDate ? QDateTime(dt.date(), QTime(0, 0)) : QDateTime(minimumDate(), dt.time()));
}

bool TNExDateTimePicker::IsNull() const
{
    const double v = DateTime();
    if (FKind == dtkDate) return std::floor(v) == std::floor(FNullDate);
    return daysToQDateTime(v).time() == daysToQDateTime(FNullDate).time();
}

Variant TNExDateTimePicker::Value() const
{
    return IsNull() ? Variant::null() : Variant::fromDateTime(DateTime());
}

void TNExDateTimePicker::SetValue(const Variant& value)
{
    if (value.isNullOrEmpty()) Clear();
    else SetDateTime(value.toDateTime());
}

void TNExDateTimePicker::Clear()
{
    if (FKind == dtkDate) setDateTime(minimumDateTime());
    else setTime(minimumTime());
}

bool TNExDateTimePicker::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QDateTimeEdit::event(ev); });
}

void TNExDateTimePicker::mousePressEvent(QMouseEvent* e)
{
    QDateTimeEdit::mousePressEvent(e);
    // An empty picker opens its calendar at DropDownDate rather than at the empty value.
    if (IsNull() && calendarPopup() && calendarWidget() && calendarWidget()->isVisible()) {
        const QDate d = FDropDownDate == 0 ? QDate::currentDate() : daysToQDateTime(FDropDownDate).date();
        calendarWidget()->setCurrentPage(d.year(), d.month());
    }
}
