#include "DisplayFormat.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Splits at ';' outside quotes.
QStringList sections(const QString& format)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

struct Layout {
    int intPlaceholders = 0;
    int decimals = 0;         // placeholders after the point
    int requiredDecimals = 0; // up to the last '0' after the point
    bool grouping = false;
    bool hasPlaceholders = false;
};

Layout describe(const QString& s)
{
    Layout l;
    bool afterPoint = false;
    QChar quote;
    for (const QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { quote = c; continue; }
        if (c == QLatin1Char('.') && !afterPoint) { afterPoint = true; continue; }
        if (c == QLatin1Char(',') && !afterPoint) { l.grouping = true; continue; }
        if (c != QLatin1Char('0') && c != QLatin1Char('#')) continue;
        l.hasPlaceholders = true;
        if (afterPoint) {
            ++l.decimals;
            if (c == QLatin1Char('0')) l.requiredDecimals = l.decimals;
        } else {
            ++l.intPlaceholders;
        }
    }
    return l;
}

// The rounded absolute value as integer and decimal digits.
void digits(double value, int decimals, QString& intPart, QString& fracPart)
{
    const QString s = QString::number(std::fabs(value), 'f', decimals);
    const int dot = s.indexOf(QLatin1Char('.'));
    intPart = dot < 0 ? s : s.left(dot);
    fracPart = dot < 0 ? QString() : s.mid(dot + 1);
    if (intPart == QLatin1String("0")) intPart.clear();
}

QString apply(const QString& s, const Layout& l, const QString& intDigits, const QString& fracDigits)
{
    const QLocale loc;
    QString ints = intDigits;
    // Required integer digits: every placeholder from the first '0' on.
    int required = 0;
    {
        bool seenZero = false;
        QChar quote;
        for (const QChar c : s) {
            if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { quote = c; continue; }
            if (c == QLatin1Char('.')) break;
            if (c == QLatin1Char('0')) seenZero = true;
            if (seenZero && (c == QLatin1Char('0') || c == QLatin1Char('#'))) ++required;
        }
    }
    while (ints.size() < required) ints.prepend(QLatin1Char('0'));
    if (l.grouping) {
        QString g;
        for (int i = 0; i < ints.size(); ++i) {
            if (i > 0 && (ints.size() - i) % 3 == 0) g += loc.groupSeparator();
            g += ints[i];
        }
        ints = g;
    }
    // Decimal digits shown: the required ones and the significant optional ones.
    QString frac = fracDigits;
    while (frac.size() > l.requiredDecimals && frac.endsWith(QLatin1Char('0'))) frac.chop(1);

    QString out;
    int k = 0;           // integer placeholder index
    int fk = 0;          // decimal placeholder index
    bool afterPoint = false;
    bool shownDigit = false;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else if (afterPoint || shownDigit || k == 0) out += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { quote = c; continue; }
        if (!afterPoint && c == QLatin1Char('.')) {
            afterPoint = true;
            if (!frac.isEmpty()) out += loc.decimalPoint();
            continue;
        }
        if (!afterPoint && c == QLatin1Char(',')) continue;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                if (fk < frac.size()) out += frac[fk];
                ++fk;
                continue;
            }
            const int fromRight = l.intPlaceholders - 1 - k;
            if (k == 0 && ints.size() > l.intPlaceholders) {
                out += ints.left(ints.size() - l.intPlaceholders + 1);
                shownDigit = true;
            } else if (fromRight < ints.size()) {
                out += ints[ints.size() - 1 - fromRight];
                shownDigit = true;
            }
            ++k;
            continue;
        }
        // A literal: among the integer digits only once a digit was shown.
        if (afterPoint || k == 0 || k >= l.intPlaceholders || shownDigit) out += c;
    }
    return out;
}

}  // namespace

QString formatFloat(const QString& format, double value)
{
    const QStringList sec = sections(format);
    const Layout first = describe(sec[0]);
    QString ints, frac;
    digits(value, first.decimals, ints, frac);
    const bool zero = ints.isEmpty() && frac.count(QLatin1Char('0')) == frac.size();
    if (zero && sec.size() >= 3 && !sec[2].isEmpty()) {
        const Layout l = describe(sec[2]);
        digits(0.0, l.decimals, ints, frac);
        return apply(sec[2], l, ints, frac);
    }
    if (value < 0 && !zero && sec.size() >= 2 && !sec[1].isEmpty()) {
        const Layout l = describe(sec[1]);
        digits(value, l.decimals, ints, frac);
        return apply(sec[1], l, ints, frac);
    }
    if (!first.hasPlaceholders) return sec[0];
    const QString text = apply(sec[0], first, ints, frac);
    return value < 0 && !zero ? QStringLiteral("-") + text : text;
}
