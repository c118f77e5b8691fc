#include "FormatFloat.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

QStringList splitSections(const QString& format)
{
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            sections.last() += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            sections.last() += c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
        } else {
            sections.last() += c;
        }
    }
    return sections;
}

struct Item {
    bool digit;     // a '0' or '#' place
    bool required;  // '0'
    QString literal;
};

// Splits a section into prefix literals, integer places (with the literals between them),
// fraction places and suffix literals.
struct Pattern {
    QString prefix;
    QVector<Item> integer;
    int minFrac = 0;
    int maxFrac = 0;
    bool thousands = false;
    bool hasPoint = false;
    QString suffix;
};

Pattern parse(const QString& section)
{
    Pattern p;
    bool seenDigit = false;
    bool inFraction = false;
    QString pending;  // literals not yet placed
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else pending += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (inFraction) {
                p.maxFrac++;
                if (c == QLatin1Char('0')) p.minFrac = p.maxFrac;
                if (!pending.isEmpty()) pending.clear();  // literals inside the fraction are not kept
            } else {
                if (!seenDigit) p.prefix += pending;
                else if (!pending.isEmpty()) p.integer.append({false, false, pending});
                pending.clear();
                p.integer.append({true, c == QLatin1Char('0'), {}});
                seenDigit = true;
            }
        } else if (c == QLatin1Char('.') && !inFraction) {
            if (!seenDigit) p.prefix += pending;
            else if (!pending.isEmpty()) p.integer.append({false, false, pending});
            pending.clear();
            inFraction = true;
            p.hasPoint = true;
            seenDigit = true;
        } else if (c == QLatin1Char(',') && !inFraction) {
            p.thousands = true;
        } else {
            pending += c;
        }
    }
    if (!seenDigit) p.prefix += pending;
    else p.suffix = pending;
    return p;
}

QString render(const Pattern& p, double absValue)
{
    const QLocale loc;
    QString digits = QString::number(absValue, 'f', p.maxFrac);
    QString intPart = digits, fracPart;
    if (const int dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intPart = digits.left(dot);
        fracPart = digits.mid(dot + 1);
    }
    while (fracPart.size() > p.minFrac && fracPart.endsWith(QLatin1Char('0'))) fracPart.chop(1);

    // Required places count from the first '0' to the point.
    int requiredDigits = 0;
    for (int i = int(p.integer.size()) - 1, seen = 0; i >= 0; --i) {
        if (!p.integer[i].digit) continue;
        ++seen;
        if (p.integer[i].required) requiredDigits = seen;
    }
    if (intPart == QLatin1String("0") && requiredDigits == 0) intPart.clear();
    while (intPart.size() < requiredDigits) intPart.prepend(QLatin1Char('0'));

    // Integer digits from the right, against the places from the right; surplus digits go first.
    QString out;
    int d = intPart.size() - 1;
    for (int i = int(p.integer.size()) - 1; i >= 0; --i) {
        const Item& it = p.integer[i];
        if (it.digit) {
            if (d >= 0) out.prepend(intPart[d--]);
        } else if (d >= 0) {
            out.prepend(it.literal);
        }
    }
    if (d >= 0) out.prepend(intPart.left(d + 1));
    if (p.thousands) {
        QString grouped;
        int n = 0;
        for (int i = out.size() - 1; i >= 0; --i) {
            grouped.prepend(out[i]);
            if (out[i].isDigit() && ++n % 3 == 0 && i > 0 && out[i - 1].isDigit()) grouped.prepend(loc.groupSeparator());
        }
        out = grouped;
    }
    if (!fracPart.isEmpty()) out += loc.decimalPoint() + fracPart;
    return p.prefix + out + p.suffix;
}

}  // namespace

QString FormatFloat(const QString& format, double value)
{
    if (format.isEmpty()) return QLocale().toString(value, 'g', 15);
    const QStringList sections = splitSections(format);
    const Pattern positive = parse(sections[0]);
    // Zero is decided on the value as the first section would show it.
    const double shown = std::round(std::fabs(value) * std::pow(10.0, positive.maxFrac));
    if (shown == 0 && sections.size() > 2 && !sections[2].isEmpty()) return render(parse(sections[2]), 0);
    if (value < 0) {
        if (sections.size() > 1 && !sections[1].isEmpty()) return render(parse(sections[1]), -value);
        const QString s = render(positive, -value);
        return shown == 0 ? s : QStringLiteral("-") + s;
    }
    return render(positive, value);
}
