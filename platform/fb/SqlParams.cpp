#include "SqlParams.h"

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

bool startsWithWord(const QString& s, int pos, const char* word)
{
    const QString w = QString::fromLatin1(word);
    if (s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
    const int end = pos + static_cast<int>(w.size());
    return end >= s.size() || !isIdentPart(s[end]);
}

}  // namespace

ParsedSql parseSqlParams(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const int n = static_cast<int>(sql.size());
    int i = 0;
    // EXECUTE BLOCK: markers only until the block's AS.
    bool block = false;
    {
        int k = 0;
        while (k < n && sql[k].isSpace()) ++k;
        if (startsWithWord(sql, k, "execute")) {
            k += 7;
            while (k < n && sql[k].isSpace()) ++k;
            block = startsWithWord(sql, k, "block");
        }
    }
    bool markers = true;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {  // literal or quoted identifier
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.text += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            out.text += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (markers && c == QLatin1Char(':') && i + 1 < n && isIdentStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isIdentPart(sql[j])) ++j;
            out.names << sql.mid(i + 1, j - i - 1);
            out.text += QLatin1Char('?');
            i = j;
            continue;
        }
        if (isIdentStart(c)) {
            int j = i;
            while (j < n && isIdentPart(sql[j])) ++j;
            if (block && markers && j - i == 2 && startsWithWord(sql, i, "as")) markers = false;
            out.text += sql.mid(i, j - i);
            i = j;
            continue;
        }
        out.text += c;
        ++i;
    }
    return out;
}
