#include "uSumInWords.h"

#include "AppState.h"
#include "CommonFunc.h"
#include "QueryLayer.h"
#include "uFireData.h"

#include <QHash>
#include <QRegularExpression>

#include <utility>

namespace {

TMessageTextSource& messageSource()
{
    static TMessageTextSource source;
    return source;
}

// ---- the template

// Each key's forms, keys in lower case.
class WordTemplate {
public:
    explicit WordTemplate(const QStringList& lines)
    {
        for (const QString& line : lines) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0) continue;
            const QString key = line.left(eq).trimmed().toLower();
            // The first line of a key counts.
            if (forms_.contains(key)) continue;
            QStringList forms = line.mid(eq + 1).split(QLatin1Char(';'));
            for (QString& f : forms) f = f.trimmed();
            forms_.insert(key, forms);
        }
    }
    // Form n (from 1) of a key; empty when the key or the form is missing.
    QString form(const char* key, int n) const
    {
        const auto it = forms_.constFind(QString::fromLatin1(key).toLower());
        if (it == forms_.cend() || n < 1 || n > it->size()) return QString();
        return it->at(n - 1);
    }

private:
    QHash<QString, QStringList> forms_;
};

// Appends a form followed by one blank; an empty form adds nothing.
void put(QString& out, const QString& form)
{
    if (form.isEmpty()) return;
    out += form;
    out += QLatin1Char(' ');
}

// 1 for one, 2 for two to four, 3 for the rest, by the number below 20 that decides the form.
int numberForm(int r)
{
    if (r == 1) return 1;
    if (r >= 2 && r <= 4) return 2;
    return 3;
}

enum class Group { Units, Thousands, Millions, Billions };

// One group of three digits with its scale word (Currency for the units).
void writeGroup(QString& out, const WordTemplate& t, int g, Group kind)
{
    if (g == 0 && kind != Group::Units) return;
    put(out, t.form("Hndr", g / 100));
    int r = g % 100;
    if (r > 19) {
        put(out, t.form("Twen", r / 10 - 1));
        r %= 10;
    }
    if (r >= 10)
        put(out, t.form("Ten", r - 9));
    else if ((r == 1 || r == 2) && (kind == Group::Units || kind == Group::Thousands))
        put(out, t.form("One", r + 9));
    else
        put(out, t.form("One", r));
    const char* scale = kind == Group::Units       ? "Currency"
                        : kind == Group::Thousands ? "Thou"
                        : kind == Group::Millions  ? "Mill"
                                                   : "Bill";
    put(out, t.form(scale, numberForm(r)));
}

// The form of the hundredth part for a count of 0 to 99.
int fractionForm(int h)
{
    if (h > 20) h %= 10;
    return numberForm(h);
}

// Amounts above 999 999 999 999.99 are not written.
constexpr std::int64_t kLargest = 9'999'999'999'999'900;
const QString kTooLarge = QStringLiteral("******************");

QString magnitudeToWords(const WordTemplate& t, std::int64_t amount)
{
    if (amount > kLargest + 50) return kTooLarge;
    // Hundredths, halves to even: 12.345 -> 12.34, 12.355 -> 12.36, 0.9999 -> 1.00.
    std::int64_t cents = amount / 100;
    const std::int64_t rest = amount % 100;
    if (rest > 50 || (rest == 50 && cents % 2 != 0)) ++cents;
    if (cents * 100 > kLargest) return kTooLarge;

    const std::int64_t whole = cents / 100;
    const int h = static_cast<int>(cents % 100);
    QString out;
    if (whole != 0) {
        writeGroup(out, t, static_cast<int>(whole / 1'000'000'000), Group::Billions);
        writeGroup(out, t, static_cast<int>(whole % 1'000'000'000 / 1'000'000), Group::Millions);
        writeGroup(out, t, static_cast<int>(whole % 1'000'000 / 1000), Group::Thousands);
    } else {
        put(out, t.form("One", 12));
    }
    writeGroup(out, t, static_cast<int>(whole % 1000), Group::Units);

    const QString cop1 = t.form("Cop", 1);
    if (!cop1.isEmpty()) {
        while (out.endsWith(QLatin1Char(' '))) out.chop(1);
        out += QLatin1Char(' ') + QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) + QLatin1Char(' ');
        out += t.form("Cop", fractionForm(h));
    }
    out = out.trimmed();
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}

}  // namespace

void SetMessageTextSource(TMessageTextSource source) { messageSource() = std::move(source); }

QString MessageText(const QString& key)
{
    if (messageSource()) return messageSource()(key);
    // Before the message component is connected: the cached text in the dialog language.
    if (TFireData* cache = FireData(); cache && DialogLanguage() > 0) {
        const Variant v = cache->GetDataMessage(DialogLanguage(), key);
        if (!v.isNullOrEmpty()) return v.toString();
    }
    return key;
}

QString SumToWords(const QStringList& templateLines, std::int64_t amount)
{
    const WordTemplate t(templateLines);
    if (amount >= 0) return magnitudeToWords(t, amount);
    if (amount < -kLargest) return kTooLarge;
    const QString words = magnitudeToWords(t, -amount);
    return words.isEmpty() || words == kTooLarge ? words : QStringLiteral("-") + words;
}

QString SumInWords(std::int64_t amount, int language, int currency)
{
    if (language == 0)
        language = VariantToInteger(QueryValue(QStringLiteral("select GO.REP_LANGUAGE from CFG_GLOBAL_OPTIONS GO where ID = 1")));
    if (currency == 0)
        currency = VariantToInteger(QueryValue(QStringLiteral("select GO.CURR_ID from CFG_GLOBAL_OPTIONS GO where ID = 1")));
    const QString text = QueryString(QStringLiteral("select TEXT from SYS_SUM_IN_WORDS where LNG_ID = :ID and CURR_ID = :CID"),
                                     {language, currency});
    if (text.isEmpty()) return QString();
    return SumToWords(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))), amount);
}

void LoadWeekDayNames(TWeekDayNames& names)
{
    QString text = MessageText(QStringLiteral("daysofweek"));
    int p = 1;
    for (; p <= 6 && !text.isEmpty(); ++p) {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0) break;
        names[static_cast<size_t>(p)] = text.left(comma);
        text.remove(0, comma + 1);
    }
    names[static_cast<size_t>(p)] = text;
}

QString WeekDaysToText(int mask, const TWeekDayNames& names, int firstDayFlag)
{
    if (mask <= 0) return QString();
    if (mask > 127) mask = 127;
    const auto isSet = [&](int p) {
        if (p < 1 || p > 7) return false;
        const int bit = firstDayFlag == 0 ? p - 1 : (p == 7 ? 0 : p);
        return (mask >> bit & 1) != 0;
    };
    QString out;
    for (int p = 1; p <= 7; ++p) {
        if (!isSet(p)) continue;
        out += names[static_cast<size_t>(p)];
        if (p <= 6 && isSet(p + 1) && isSet(p + 2)) {
            int last = p + 2;
            while (isSet(last + 1)) ++last;
            out += QLatin1Char('-') + names[static_cast<size_t>(last)];
            p = last;
        }
        out += QLatin1Char(',');
    }
    out.chop(1);
    return out;
}

QString PluralMessageKey(std::int64_t number, const QString& oneKey, const QString& fewKey, const QString& manyKey)
{
    QString digits = QString::number(number < 0 ? -number : number);
    while (digits.size() > 1 && digits.toLongLong() > 20) digits.remove(0, 1);
    const int n = digits.toInt();
    if (n == 1) return oneKey;
    if (n >= 2 && n <= 4) return fewKey;
    return manyKey;
}

QString PluralMessage(std::int64_t number, const QString& oneKey, const QString& fewKey, const QString& manyKey)
{
    return MessageText(PluralMessageKey(number, oneKey, fewKey, manyKey));
}
