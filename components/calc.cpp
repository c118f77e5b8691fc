#include "calc.h"

#include <QLocale>

#include <limits>

namespace {

using Int128 = __int128;
constexpr std::int64_t kScale = 10000;

std::int64_t checked(Int128 v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min()) throw EOverflow();
    return static_cast<std::int64_t>(v);
}

// n / d rounded to the nearest integer, halves to the even neighbour.
Int128 divRound(Int128 n, Int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const bool negative = n < 0;
    if (negative) n = -n;
    Int128 q = n / d;
    const Int128 r = n % d;
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return negative ? -q : q;
}

QChar localeDecimal()
{
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p[0];
}

// Reads a number the way the locale writes it: an optional sign, digits with one decimal
// separator, an optional exponent; blanks around it are allowed. Exact to four decimals.
std::int64_t readNumber(const QString& token)
{
    const QString text = token.trimmed();
    auto fail = [&]() -> std::int64_t {
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(token).toStdString());
    };
    const QChar decimal = localeDecimal();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) negative = text[i++] == QLatin1Char('-');
    Int128 mantissa = 0;
    int digits = 0, fraction = 0, significant = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
            if (inFraction) ++fraction;
            if (mantissa != 0 || c != QLatin1Char('0')) ++significant;
            if (significant > 36) return fail();
            mantissa = mantissa * 10 + (c.unicode() - '0');
        } else if (c == decimal && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (digits == 0) return fail();
    int exponent = 0;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) expNegative = text[i++] == QLatin1Char('-');
        int expDigits = 0;
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            exponent = exponent * 10 + (text[i].unicode() - '0');
            if (exponent > 1000) throw EOverflow();
            ++expDigits;
        }
        if (expDigits == 0) return fail();
        if (expNegative) exponent = -exponent;
    }
    if (i != text.size()) return fail();
    // value = mantissa * 10^(exponent - fraction); raw = value * 10^4
    int shift = exponent - fraction + 4;
    Int128 raw = mantissa;
    if (shift >= 0) {
        for (; shift > 0 && raw != 0; --shift) {
            raw *= 10;
            if (raw > Int128(std::numeric_limits<std::int64_t>::max()) * 10) throw EOverflow();
        }
    } else if (shift < -38) {
        raw = 0;
    } else {
        Int128 div = 1;
        for (; shift < 0; ++shift) div *= 10;
        raw = divRound(raw, div);
    }
    return checked(negative ? -raw : raw);
}

class Evaluator {
public:
    explicit Evaluator(const QString& text) : text_(text) {}

    std::int64_t run()
    {
        nextToken();
        return sum();
    }

private:
    enum class Kind { None, Delimiter, Number };

    void nextToken()
    {
        while (pos_ < text_.size() && text_[pos_] == QLatin1Char(' ')) ++pos_;
        token_.clear();
        if (pos_ >= text_.size()) {
            kind_ = Kind::Delimiter;
            return;
        }
        const QChar c = text_[pos_];
        if (isOperator(c)) {
            kind_ = Kind::Delimiter;
            token_ = c;
            ++pos_;
        } else if ((c.isDigit() && c.unicode() < 128) || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            kind_ = Kind::Number;
            while (pos_ < text_.size() && !isOperator(text_[pos_])) token_ += text_[pos_++];
        } else {
            kind_ = Kind::None;  // stays where it is
        }
    }

    static bool isOperator(QChar c) { return QStringLiteral("+-*/()").contains(c); }
    bool isDelimiter(char c) const { return kind_ == Kind::Delimiter && token_ == QLatin1Char(c); }

    std::int64_t sum()
    {
        std::int64_t result = term();
        while (isDelimiter('+') || isDelimiter('-')) {
            const bool plus = isDelimiter('+');
            nextToken();
            const std::int64_t right = term();
            result = checked(plus ? Int128(result) + right : Int128(result) - right);
        }
        return result;
    }

    std::int64_t term()
    {
        std::int64_t result = signedFactor();
        while (isDelimiter('*') || isDelimiter('/')) {
            const bool times = isDelimiter('*');
            nextToken();
            const std::int64_t right = signedFactor();
            if (times) {
                result = checked(divRound(Int128(result) * right, kScale));
            } else {
                if (right == 0) throw EZeroDivide();
                result = checked(divRound(Int128(result) * kScale, right));
            }
        }
        return result;
    }

    std::int64_t signedFactor()
    {
        bool negative = false;
        if (isDelimiter('+') || isDelimiter('-')) {
            negative = isDelimiter('-');
            nextToken();
        }
        const std::int64_t value = factor();
        return negative ? checked(-Int128(value)) : value;
    }

    std::int64_t factor()
    {
        if (isDelimiter('(')) {
            nextToken();
            const std::int64_t value = sum();
            nextToken();  // the closing parenthesis, not checked
            return value;
        }
        return number();
    }

    std::int64_t number()
    {
        const std::int64_t value = readNumber(token_.isEmpty() ? QStringLiteral("0") : token_);
        nextToken();
        return value;
    }

    QString text_;
    int pos_ = 0;
    QString token_;
    Kind kind_ = Kind::None;
};

}  // namespace

Variant CalcExpression(const QString& text)
{
    // Both separators read as the locale's decimal separator.
    const QChar decimal = localeDecimal();
    QString t = text;
    if (decimal == QLatin1Char(',')) t.replace(QLatin1Char('.'), decimal);
    else if (decimal == QLatin1Char('.')) t.replace(QLatin1Char(','), decimal);
    return Variant::fromCurrencyRaw(Evaluator(t).run());
}

QString CurrToStr(std::int64_t tenThousandths)
{
    const bool negative = tenThousandths < 0;
    const Int128 v = negative ? -Int128(tenThousandths) : Int128(tenThousandths);
    const std::int64_t whole = static_cast<std::int64_t>(v / kScale);
    QString frac = QStringLiteral("%1").arg(static_cast<int>(v % kScale), 4, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    QString s = QString::number(whole);
    if (!frac.isEmpty()) s += localeDecimal() + frac;
    return negative ? QStringLiteral("-") + s : s;
}
