#include "DateTimeEdits.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

QString shortDateFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (f.contains(QLatin1String("MMM"))) return QStringLiteral("dd.MM.yyyy");
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

namespace {

const QString kTimeFormat = QStringLiteral("hh:mm:ss");

std::optional<QTime> readTime(const QString& text)
{
    for (const char* f : {"h:mm:ss", "h:mm", "h"}) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(f));
        if (t.isValid()) return t;
    }
    return std::nullopt;
}

std::optional<QDate> readDate(const QString& text)
{
    const QString sf = shortDateFormat();
    QString shortYear = sf;
    shortYear.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    const QStringList formats{sf, QStringLiteral("d.M.yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")};
    for (const QString& f : formats) {
        const QDate d = QDate::fromString(text, f);
        if (d.isValid()) return d;
    }
    for (const QString& f : {shortYear, QStringLiteral("d.M.yy")}) {
        QDate d = QDate::fromString(text, f);
        if (d.isValid()) return d.year() < 1950 ? d.addYears(100) : d;
    }
    return std::nullopt;
}

double toDays(const QDate& d, const QTime& t)
{
    return qDateTimeToDays(QDateTime(d, t));
}

QPixmap dropDownArrow()
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    const QPointF tri[] = {{2, 4}, {10, 4}, {6, 9}};
    p.drawPolygon(tri, 3);
    return pm;
}

}  // namespace

// ---- DateTimeEditBase -------------------------------------------------------------------------

DateTimeEditBase::DateTimeEditBase(QWidget* AOwner) : QLineEdit(AOwner)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(121, 25);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange && !FShowing) OnChange(this);
    });
}

void DateTimeEditBase::SetEditValue(const Variant& value)
{
    Variant v = value.isNullOrEmpty() ? Variant::null() : Variant::fromDateTime(value.toDateTime());
    const bool changed = !(v == FValue);
    FValue = v;
    showValue();
    if (changed && OnEditValueChanged) OnEditValueChanged(this);
}

void DateTimeEditBase::setUserValue(const Variant& value)
{
    Variant v = value.isNullOrEmpty() ? Variant::null() : Variant::fromDateTime(userValue(value.toDateTime()));
    const bool changed = !(v == FValue);
    FValue = v;
    showValue();
    if (changed) DoEditValueChanged();
}

void DateTimeEditBase::DoEditValueChanged()
{
    if (OnEditValueChanged) OnEditValueChanged(this);
}

void DateTimeEditBase::Clear()
{
    setUserValue(Variant::null());
}

void DateTimeEditBase::SetBorderStyle(TcxEditBorderStyle value)
{
    FBorderStyle = value;
    setFrame(value != ebsNone);
}

void DateTimeEditBase::showValue()
{
    FShowing = true;
    const QString t = FValue.isNullOrEmpty() ? QString() : formatValue(FValue.toDateTime());
    if (t != text()) setText(t);
    setModified(false);
    FShowing = false;
}

bool DateTimeEditBase::PostEditValue()
{
    if (!isModified()) return true;
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        setUserValue(Variant::null());
        return true;
    }
    const std::optional<double> v = parseText(t);
    if (!v) {
        QApplication::beep();
        showValue();
        return false;
    }
    setUserValue(Variant::fromDateTime(*v));
    return true;
}

bool DateTimeEditBase::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QLineEdit::event(ev); });
}

void DateTimeEditBase::keyPressEvent(QKeyEvent* e)
{
    const QKeySequence pressed(e->keyCombination());
    if (!FClearKey.isEmpty() && pressed == FClearKey) {
        if (!isReadOnly()) Clear();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PostEditValue();
        e->ignore();  // the form's default button may still want Enter
        return;
    case Qt::Key_Escape:
        if (isModified()) {
            showValue();
            selectAll();
            return;
        }
        break;
    default: break;
    }
    QLineEdit::keyPressEvent(e);
}

void DateTimeEditBase::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason) PostEditValue();
}

// ---- DateEdit ---------------------------------------------------------------------------------

DateEdit::DateEdit(QWidget* AOwner) : DateTimeEditBase(AOwner)
{
    QAction* drop = addAction(QIcon(dropDownArrow()), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("DropDown"));
    connect(drop, &QAction::triggered, this, [this] { DropDown(); });
}

DateEdit::~DateEdit()
{
    delete FPopup.data();
}

void DateEdit::SetDateKind(TcxDateEditKind value)
{
    FKind = value;
    showValue();
}

void DateEdit::SetShowTime(bool value)
{
    FShowTime = value;
    showValue();
}

double DateEdit::Date() const
{
    return IsNull() ? NullDate : EditValue().toDateTime();
}

void DateEdit::SetDate(double days)
{
    SetEditValue(days == NullDate ? Variant::null() : Variant::fromDateTime(days));
}

QString DateEdit::formatValue(double days) const
{
    const QDateTime dt = daysToQDateTime(days);
    return timeShown() ? QLocale().toString(dt, shortDateFormat() + QLatin1Char(' ') + kTimeFormat)
                       : QLocale().toString(dt.date(), shortDateFormat());
}

std::optional<double> DateEdit::parseText(const QString& text) const
{
    const QString t = text.simplified();
    const int space = t.indexOf(QLatin1Char(' '));
    const std::optional<QDate> d = readDate(space < 0 ? t : t.left(space));
    if (!d) return std::nullopt;
    QTime time(0, 0);
    if (space >= 0) {
        const std::optional<QTime> tt = readTime(t.mid(space + 1));
        if (!tt) return std::nullopt;
        time = *tt;
    } else if (!IsNull() && !timeShown()) {
        // A date typed over a value whose time is not shown keeps that time.
        time = daysToQDateTime(EditValue().toDateTime()).time();
    }
    return toDays(*d, time);
}

double DateEdit::userValue(double days) const
{
    const bool keepTime = FKind == ckDateTime && FSaveTime;
    return keepTime ? truncateToSeconds(days) : std::floor(days);
}

void DateEdit::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier) ||
        (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier)) {
        DropDown();
        return;
    }
    DateTimeEditBase::keyPressEvent(e);
}

void DateEdit::DropDown()
{
    if (isReadOnly() || FPopup) return;
    PostEditValue();
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("DatePopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    FPopup = popup;
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setVerticalHeaderFormat(FWeekNumbers ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
    const QDateTime current = IsNull() ? QDateTime::currentDateTime() : daysToQDateTime(EditValue().toDateTime());
    calendar->setSelectedDate(current.date());
    layout->addWidget(calendar);
    QTimeEdit* time = nullptr;
    if (timeShown()) {
        time = new QTimeEdit(current.time(), popup);
        time->setObjectName(QStringLiteral("Time"));
        time->setDisplayFormat(kTimeFormat);
        layout->addWidget(time);
    }
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto addButton = [&](int flag, const char* name, const QString& caption, std::function<Variant()> value) {
        if (!(FDateButtons & flag)) return;
        auto* b = new QPushButton(caption, popup);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, value] {
            setUserValue(value());
            CloseUp();
        });
    };
    addButton(btnToday, "btnToday", tr("Today"), [] { return Variant::fromDateTime(toDays(QDate::currentDate(), QTime(0, 0))); });
    addButton(btnNow, "btnNow", tr("Now"), [] { return Variant::fromDateTime(qDateTimeToDays(QDateTime::currentDateTime())); });
    addButton(btnClear, "btnClear", tr("Clear"), [] { return Variant::null(); });
    connect(calendar, &QCalendarWidget::clicked, this, [this, time](QDate d) {
        setUserValue(Variant::fromDateTime(toDays(d, time ? time->time() : QTime(0, 0))));
        CloseUp();
    });
    connect(calendar, &QCalendarWidget::activated, calendar, &QCalendarWidget::clicked);
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::CloseUp()
{
    if (FPopup) FPopup->close();
    setFocus(Qt::PopupFocusReason);
}

// ---- TimeEdit ---------------------------------------------------------------------------------

TimeEdit::TimeEdit(QWidget* AOwner) : DateTimeEditBase(AOwner) {}

double TimeEdit::Time() const
{
    if (IsNull()) return 0;
    const double d = EditValue().toDateTime();
    return d - std::floor(d);
}

void TimeEdit::SetTime(double fraction)
{
    SetEditValue(Variant::fromDateTime(fraction - std::floor(fraction)));
}

QString TimeEdit::formatValue(double days) const
{
    return daysToQDateTime(days).time().toString(kTimeFormat);
}

std::optional<double> TimeEdit::parseText(const QString& text) const
{
    const std::optional<QTime> t = readTime(text.simplified());
    if (!t) return std::nullopt;
    return t->msecsSinceStartOfDay() / 86400000.0;
}

void TimeEdit::step(int direction)
{
    if (isReadOnly()) return;
    if (!PostEditValue()) return;
    const int cursor = cursorPosition();
    // The section under the caret: hours before the first colon, minutes before the second, seconds after.
    const QString t = text();
    const int first = t.indexOf(QLatin1Char(':'));
    const int second = first < 0 ? -1 : t.indexOf(QLatin1Char(':'), first + 1);
    const int seconds = first < 0 || cursor <= first ? 3600 : (second < 0 || cursor <= second ? 60 : 1);
    const QTime base = IsNull() ? QTime(0, 0) : daysToQDateTime(EditValue().toDateTime()).time();
    const QTime next = base.addSecs(direction * seconds);
    setUserValue(Variant::fromDateTime(next.msecsSinceStartOfDay() / 86400000.0));
    setCursorPosition(qMin(cursor, text().size()));
}

void TimeEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        step(e->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    DateTimeEditBase::keyPressEvent(e);
}

void TimeEdit::wheelEvent(QWheelEvent* e)
{
    if (hasFocus() && e->angleDelta().y() != 0) {
        step(e->angleDelta().y() > 0 ? 1 : -1);
        return;
    }
    DateTimeEditBase::wheelEvent(e);
}
