#include "EditMask.h"

#include <QLocale>

namespace {

QChar separatorOf(const QString& format, const QString& fallback)
{
    for (QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace()) return c;
    return fallback[0];
}

QChar timeSeparator() { return separatorOf(QLocale().timeFormat(QLocale::ShortFormat), QStringLiteral(":")); }
QChar dateSeparator() { return separatorOf(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("/")); }

// Splits "mask;save;blank" at the unescaped separators.
QStringList splitFields(const QString& mask)
{
    QStringList fields{QString()};
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('\\') && i + 1 < mask.size() && fields.size() == 1) {
            fields.last() += c;
            fields.last() += mask[++i];
        } else if (c == QLatin1Char(';')) {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

}  // namespace

EditMask::EditMask(const QString& mask) : source_(mask)
{
    const QStringList fields = splitFields(mask);
    if (fields.size() > 1 && !fields[1].isEmpty()) saveLiterals_ = fields[1][0] != QLatin1Char('0');
    if (fields.size() > 2 && !fields[2].isEmpty()) blank_ = fields[2][0];

    const QString& m = fields[0];
    Case charCase = Case::None;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        auto add = [&](Kind kind, bool required, QChar literal = QChar()) {
            positions_.append(Position{kind, required, charCase, literal});
        };
        switch (c.unicode()) {
        case '!': reverse_ = true; break;
        case '>': charCase = Case::Upper; break;
        case '<':
            if (i + 1 < m.size() && m[i + 1] == QLatin1Char('>')) {
                charCase = Case::None;
                ++i;
            } else {
                charCase = Case::Lower;
            }
            break;
        case '\\':
            if (i + 1 < m.size()) add(Kind::Literal, false, m[++i]);
            break;
        case 'L': add(Kind::Letter, true); break;
        case 'l': add(Kind::Letter, false); break;
        case 'A': add(Kind::AlphaNum, true); break;
        case 'a': add(Kind::AlphaNum, false); break;
        case 'C': add(Kind::AnyChar, true); break;
        case 'c': add(Kind::AnyChar, false); break;
        case '0': add(Kind::Digit, true); break;
        case '9': add(Kind::Digit, false); break;
        case '#': add(Kind::DigitSign, false); break;
        case ':': add(Kind::Literal, false, timeSeparator()); break;
        case '/': add(Kind::Literal, false, dateSeparator()); break;
        case '_': add(Kind::Literal, false, QLatin1Char(' ')); break;
        default: add(Kind::Literal, false, c); break;
        }
    }
}

bool EditMask::isLiteral(int pos) const
{
    return pos >= 0 && pos < length() && positions_[pos].kind == Kind::Literal;
}

bool EditMask::isRequired(int pos) const
{
    return pos >= 0 && pos < length() && positions_[pos].required;
}

bool EditMask::acceptChar(int pos, QChar& ch) const
{
    if (pos < 0 || pos >= length() || isLiteral(pos)) return false;
    const Position& p = positions_[pos];
    if (p.charCase == Case::Upper) ch = ch.toUpper();
    else if (p.charCase == Case::Lower) ch = ch.toLower();
    if (ch == QLatin1Char(' ') && !p.required) return true;
    switch (p.kind) {
    case Kind::Letter: return ch.isLetter();
    case Kind::AlphaNum: return ch.isLetterOrNumber();
    case Kind::AnyChar: return ch.isPrint();
    case Kind::Digit: return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    case Kind::DigitSign:
        return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('+') || ch == QLatin1Char('-');
    case Kind::Literal: return false;
    }
    return false;
}

int EditMask::nextEditable(int pos) const
{
    for (int i = qMax(pos, 0); i < length(); ++i)
        if (!isLiteral(i)) return i;
    return length();
}

int EditMask::prevEditable(int pos) const
{
    for (int i = qMin(pos, length() - 1); i >= 0; --i)
        if (!isLiteral(i)) return i;
    return -1;
}

QString EditMask::emptyEditText() const
{
    QString s;
    for (const Position& p : positions_) s += p.kind == Kind::Literal ? p.literal : blank_;
    return s;
}

QString EditMask::normalizeEditText(const QString& raw) const
{
    QString s = emptyEditText();
    for (int i = 0; i < length() && i < raw.size(); ++i) {
        if (isLiteral(i)) continue;
        QChar c = raw[i];
        if (c == blank_ || c == QLatin1Char(' ')) continue;
        if (acceptChar(i, c)) s[i] = c;
    }
    return s;
}

QString EditMask::formatText(const QString& value) const
{
    QString s = emptyEditText();
    // The characters that fill the editable positions, in order.
    QString chars;
    if (saveLiterals_) {
        int v = 0;
        for (int i = 0; i < length() && v < value.size(); ++i) {
            if (isLiteral(i)) {
                if (value[v] == positions_[i].literal) ++v;
            } else {
                chars += value[v++];
            }
        }
    } else {
        chars = value;
    }
    QVector<int> editable;
    for (int i = 0; i < length(); ++i)
        if (!isLiteral(i)) editable.append(i);
    const int n = qMin<int>(chars.size(), editable.size());
    const int offset = reverse_ ? editable.size() - n : 0;
    const int first = reverse_ ? chars.size() - n : 0;
    for (int k = 0; k < n; ++k) {
        QChar c = chars[first + k];
        const int pos = editable[offset + k];
        if (c != QLatin1Char(' ') && c != blank_ && acceptChar(pos, c)) s[pos] = c;
    }
    return s;
}

QString EditMask::text(const QString& editText) const
{
    QString result;
    if (saveLiterals_) {
        result = editText;
    } else {
        for (int i = 0; i < editText.size() && i < length(); ++i)
            if (!isLiteral(i)) result += editText[i];
        if (reverse_) {
            int k = 0;
            while (k < result.size() && result[k] == blank_) ++k;
            result.remove(0, k);
        } else {
            int k = result.size();
            while (k > 0 && result[k - 1] == blank_) --k;
            result.truncate(k);
        }
    }
    if (blank_ != QLatin1Char(' ')) {
        for (int i = 0; i < result.size(); ++i) {
            // Literals that happen to equal the blank character stay as they are.
            const bool literal = saveLiterals_ && isLiteral(i);
            if (!literal && result[i] == blank_) result[i] = QLatin1Char(' ');
        }
    }
    return result;
}

int EditMask::firstInvalid(const QString& editText) const
{
    for (int i = 0; i < length(); ++i) {
        if (!positions_[i].required) continue;
        if (i >= editText.size()) return i;
        const QChar c = editText[i];
        if (c == blank_ || (c == QLatin1Char(' ') && positions_[i].kind != Kind::AnyChar)) return i;
    }
    return -1;
}
