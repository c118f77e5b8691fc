#pragma once
// The tagged value that every query parameter, result and field value travels in.
//
// Kinds: unassigned (Empty), Null (a database NULL), 32-bit and 64-bit integers, floating point,
// currency (a 64-bit integer of ten-thousandths), date-time (days since 1899-12-30 in a double,
// the fraction being the time of day), Boolean, text, bytes and an array of Variants.
//
// Conversion rules:
// - Empty converts to 0, 0.0, False, "" and empty bytes.
// - Null converts to text as "" (toString) but raises VariantCastError for numbers, Booleans
//   and date-times: a Null must be tested for, never read as zero by accident.
// - Text converts to numbers when it reads as one (both "." and "," accepted as decimal point);
//   otherwise VariantCastError.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <stdexcept>
#include <variant>
#include <vector>

class VariantCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Variant {
public:
    enum class Type { Empty, Null, Integer, Int64, Double, Currency, DateTime, Boolean, String, Bytes, Array };

    struct CurrencyTag { std::int64_t raw; };
    struct DateTimeTag { double days; };
    struct NullTag {};

    Variant() = default;
    Variant(NullTag) : v_(NullTag{}) {}
    Variant(int i) : v_(static_cast<std::int32_t>(i)) {}
    Variant(std::int64_t i) : v_(i) {}
    Variant(long long i) : v_(static_cast<std::int64_t>(i)) {}
    Variant(double d) : v_(d) {}
    Variant(bool b) : v_(b) {}
    Variant(const QString& s) : v_(s) {}
    Variant(const char* s) : v_(QString::fromUtf8(s)) {}
    Variant(const QByteArray& b) : v_(b) {}
    Variant(std::vector<Variant> a) : v_(std::move(a)) {}
    Variant(const QDateTime& dt);
    Variant(const QDate& d);

    static Variant null() { return Variant(NullTag{}); }
    static Variant fromCurrencyRaw(std::int64_t tenThousandths) { Variant v; v.v_ = CurrencyTag{tenThousandths}; return v; }
    static Variant fromCurrency(double value);
    static Variant fromDateTime(double days) { Variant v; v.v_ = DateTimeTag{days}; return v; }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullOrEmpty() const { return isEmpty() || isNull(); }
    bool isArray() const { return type() == Type::Array; }
    bool isNumeric() const;
    bool isText() const { return type() == Type::String; }

    std::int32_t toInt() const;
    std::int64_t toInt64() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;
    QByteArray toBytes() const;
    std::int64_t toCurrencyRaw() const;
    double toDateTime() const;
    QDateTime toQDateTime() const;
    QDate toQDate() const;
    QTime toQTime() const;
    const std::vector<Variant>& toArray() const;

    // Same kind and same value (Null equals Null, Empty equals Empty); numbers of different kinds
    // compare by value; text compares exactly.
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

    // A short description for test output and logs: the kind and the value.
    QString debugText() const;
    static const char* typeName(Type t);

private:
    std::variant<std::monostate, NullTag, std::int32_t, std::int64_t, double, CurrencyTag, DateTimeTag, bool,
                 QString, QByteArray, std::vector<Variant>>
        v_;
};

// Date-time as days since 1899-12-30 and back. The fraction is the time of day with millisecond
// precision; for days before the epoch the fraction still counts forward from midnight.
double qDateTimeToDays(const QDateTime& dt);
QDateTime daysToQDateTime(double days);
// Drops fractions of a second from a date-time.
double truncateToSeconds(double days);

// Convenience for callers: "VarToStr", Null and Empty give "".
inline QString varToStr(const Variant& v) { return v.toString(); }
