#include "Variant.h"

#include <cmath>
#include <limits>

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

[[noreturn]] void castError(Variant::Type from, const char* to)
{
    throw VariantCastError(std::string("Could not convert variant of type (") + Variant::typeName(from) +
                           ") into type (" + to + ")");
}

bool parseNumber(const QString& s, double& out)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

std::int64_t roundToInt64(double d, Variant::Type from)
{
    if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) castError(from, "Int64");
    return static_cast<std::int64_t>(std::nearbyint(d));  // banker's rounding as the platform does
}

}  // namespace

const char* Variant::typeName(Type t)
{
    switch (t) {
    case Type::Empty: return "Empty";
    case Type::Null: return "Null";
    case Type::Integer: return "Integer";
    case Type::Int64: return "Int64";
    case Type::Double: return "Double";
    case Type::Currency: return "Currency";
    case Type::DateTime: return "Date";
    case Type::Boolean: return "Boolean";
    case Type::String: return "String";
    case Type::Bytes: return "Bytes";
    case Type::Array: return "Array";
    }
    return "?";
}

Variant::Variant(const QDateTime& dt)
{
    if (dt.isValid()) v_ = DateTimeTag{qDateTimeToDays(dt)};
    else v_ = NullTag{};
}

Variant::Variant(const QDate& d)
{
    if (d.isValid()) v_ = DateTimeTag{static_cast<double>(kEpoch.daysTo(d))};
    else v_ = NullTag{};
}

Variant Variant::fromCurrency(double value)
{
    // Halves to even, as money is rounded throughout the system.
    return fromCurrencyRaw(static_cast<std::int64_t>(std::nearbyint(value * 10000.0)));
}

bool Variant::isNumeric() const
{
    switch (type()) {
    case Type::Integer: case Type::Int64: case Type::Double: case Type::Currency: return true;
    default: return false;
    }
}

std::int64_t Variant::toInt64() const
{
    switch (type()) {
    case Type::Empty: return 0;
    case Type::Integer: return std::get<std::int32_t>(v_);
    case Type::Int64: return std::get<std::int64_t>(v_);
    case Type::Double: return roundToInt64(std::get<double>(v_), type());
    case Type::Currency: return roundToInt64(std::get<CurrencyTag>(v_).raw / 10000.0, type());
    case Type::DateTime: return roundToInt64(std::get<DateTimeTag>(v_).days, type());
    case Type::Boolean: return std::get<bool>(v_) ? -1 : 0;
    case Type::String: {
        const QString t = std::get<QString>(v_).trimmed();
        bool ok = false;
        const qlonglong i = t.toLongLong(&ok);
        if (ok) return i;
        double d;
        if (parseNumber(t, d)) return roundToInt64(d, type());
        castError(type(), "Int64");
    }
    default: castError(type(), "Int64");
    }
}

std::int32_t Variant::toInt() const
{
    const std::int64_t i = toInt64();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        castError(type(), "Integer");
    return static_cast<std::int32_t>(i);
}

double Variant::toDouble() const
{
    switch (type()) {
    case Type::Empty: return 0.0;
    case Type::Integer: return std::get<std::int32_t>(v_);
    case Type::Int64: return static_cast<double>(std::get<std::int64_t>(v_));
    case Type::Double: return std::get<double>(v_);
    case Type::Currency: return std::get<CurrencyTag>(v_).raw / 10000.0;
    case Type::DateTime: return std::get<DateTimeTag>(v_).days;
    case Type::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
    case Type::String: {
        double d;
        if (parseNumber(std::get<QString>(v_), d)) return d;
        castError(type(), "Double");
    }
    default: castError(type(), "Double");
    }
}

bool Variant::toBool() const
{
    switch (type()) {
    case Type::Empty: return false;
    case Type::Boolean: return std::get<bool>(v_);
    case Type::String: {
        const QString t = std::get<QString>(v_).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        double d;
        if (parseNumber(t, d)) return d != 0.0;
        castError(type(), "Boolean");
    }
    case Type::Integer: case Type::Int64: case Type::Double: case Type::Currency: case Type::DateTime:
        return toDouble() != 0.0;
    default: castError(type(), "Boolean");
    }
}

QString Variant::toString() const
{
    switch (type()) {
    case Type::Empty: case Type::Null: return QString();
    case Type::Integer: return QString::number(std::get<std::int32_t>(v_));
    case Type::Int64: return QString::number(std::get<std::int64_t>(v_));
    case Type::Double: return QString::number(std::get<double>(v_), 'g', 15);
    case Type::Currency: {
        const std::int64_t raw = std::get<CurrencyTag>(v_).raw;
        QString s = QString::number(raw / 10000) ;
        std::int64_t frac = raw % 10000;
        if (frac < 0) frac = -frac;
        if (raw < 0 && raw / 10000 == 0) s = QStringLiteral("-0");
        if (frac == 0) return s;
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        return s + QLatin1Char('.') + f;
    }
    case Type::DateTime: {
        const double d = std::get<DateTimeTag>(v_).days;
        const QDateTime dt = daysToQDateTime(d);
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        if (std::fabs(d) < 1.0 && dt.date() == kEpoch) return dt.time().toString(QStringLiteral("HH:mm:ss"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case Type::Boolean: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::String: return std::get<QString>(v_);
    case Type::Bytes: return QString::fromUtf8(std::get<QByteArray>(v_));
    case Type::Array: castError(type(), "String");
    }
    return QString();
}

QByteArray Variant::toBytes() const
{
    switch (type()) {
    case Type::Empty: return QByteArray();
    case Type::Bytes: return std::get<QByteArray>(v_);
    case Type::String: return std::get<QString>(v_).toUtf8();
    default: castError(type(), "Bytes");
    }
}

std::int64_t Variant::toCurrencyRaw() const
{
    switch (type()) {
    case Type::Currency: return std::get<CurrencyTag>(v_).raw;
    case Type::Integer: case Type::Int64: return toInt64() * 10000;
    default: {
        const double d = toDouble();
        const double scaled = d * 10000.0;
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) castError(type(), "Currency");
        return static_cast<std::int64_t>(std::nearbyint(scaled));
    }
    }
}

double Variant::toDateTime() const
{
    switch (type()) {
    case Type::DateTime: return std::get<DateTimeTag>(v_).days;
    case Type::String: {
        const QString t = std::get<QString>(v_).trimmed();
        for (const char* fmt : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy", "yyyy-MM-dd HH:mm:ss",
                                "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "HH:mm:ss", "HH:mm"}) {
            const QString f = QString::fromLatin1(fmt);
            if (f.startsWith(QLatin1String("HH"))) {
                const QTime tm = QTime::fromString(t, f);
                if (tm.isValid()) return tm.msecsSinceStartOfDay() / kMsPerDay;
            } else {
                const QDateTime dt = QDateTime::fromString(t, f);
                if (dt.isValid()) return qDateTimeToDays(dt);
            }
        }
        castError(type(), "Date");
    }
    default: return toDouble();
    }
}

QDateTime Variant::toQDateTime() const { return daysToQDateTime(toDateTime()); }
QDate Variant::toQDate() const { return toQDateTime().date(); }
QTime Variant::toQTime() const { return toQDateTime().time(); }

const std::vector<Variant>& Variant::toArray() const
{
    if (type() != Type::Array) castError(type(), "Array");
    return std::get<std::vector<Variant>>(v_);
}

bool Variant::operator==(const Variant& o) const
{
    if (isNumeric() && o.isNumeric()) {
        if (type() == Type::Double || o.type() == Type::Double) return toDouble() == o.toDouble();
        if (type() == Type::Currency || o.type() == Type::Currency) return toCurrencyRaw() == o.toCurrencyRaw();
        return toInt64() == o.toInt64();
    }
    if (type() != o.type()) return false;
    switch (type()) {
    case Type::Empty: case Type::Null: return true;
    case Type::DateTime: return std::get<DateTimeTag>(v_).days == std::get<DateTimeTag>(o.v_).days;
    case Type::Boolean: return std::get<bool>(v_) == std::get<bool>(o.v_);
    case Type::String: return std::get<QString>(v_) == std::get<QString>(o.v_);
    case Type::Bytes: return std::get<QByteArray>(v_) == std::get<QByteArray>(o.v_);
    case Type::Array: return std::get<std::vector<Variant>>(v_) == std::get<std::vector<Variant>>(o.v_);
    default: return false;
    }
}

QString Variant::debugText() const
{
    if (type() == Type::Array) {
        QString s = QStringLiteral("Array[");
        const auto& a = toArray();
        for (size_t i = 0; i < a.size(); ++i) s += (i ? QStringLiteral(", ") : QString()) + a[i].debugText();
        return s + QLatin1Char(']');
    }
    return QString::fromLatin1(typeName(type())) + QLatin1Char('(') + (type() == Type::Bytes ? QString::number(toBytes().size()) + QStringLiteral(" bytes") : toString()) + QLatin1Char(')');
}

double qDateTimeToDays(const QDateTime& dt)
{
    const qint64 days = kEpoch.daysTo(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / kMsPerDay;
    return days >= 0 ? days + frac : days - frac;
}

QDateTime daysToQDateTime(double days)
{
    const double whole = std::trunc(days);
    const qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
    QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    qint64 msOfDay = ms;
    if (msOfDay >= static_cast<qint64>(kMsPerDay)) { date = date.addDays(days >= 0 ? 1 : -1); msOfDay = 0; }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msOfDay)));
}

double truncateToSeconds(double days)
{
    const QDateTime dt = daysToQDateTime(days);
    const QTime t = dt.time();
    return qDateTimeToDays(QDateTime(dt.date(), QTime(t.hour(), t.minute(), t.second())));
}
