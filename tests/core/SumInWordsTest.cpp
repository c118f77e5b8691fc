// Amounts in words by the stored templates (Russian, Ukrainian and English), week-day sets and the
// number forms of counts.

#include "DbFixture.h"
#include "QueryLayer.h"
#include "uSumInWords.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t units(double v) { return static_cast<std::int64_t>(v * 10000 + (v >= 0 ? 0.5 : -0.5)); }

class SumInWordsTest : public DbTest {};

TEST_F(SumInWordsTest, StoredTemplatesByLanguageAndCurrency)
{
    struct Case {
        int lng;
        int curr;
        std::int64_t amount;
        const char* words;
    } cases[] = {
        {1, 1, 0, "Ноль гривен 00 копеек"},
        {1, 1, units(1), "Одна гривна 00 копеек"},
        {1, 1, units(11), "Одиннадцать гривен 00 копеек"},
        {1, 1, units(21), "Двадцать одна гривна 00 копеек"},
        {1, 1, units(1000), "Одна тысяча гривен 00 копеек"},
        {1, 1, units(2000000), "Два миллиона гривен 00 копеек"},
        {1, 1, units(12.345), "Двенадцать гривен 34 копейки"},       // 34.5 hundredths: to the even 34
        {1, 1, units(12.355), "Двенадцать гривен 36 копеек"},        // 35.5: to 36
        {1, 1, units(0.9999), "Одна гривна 00 копеек"},               // carried into the whole part
        {1, 1, units(1.21), "Одна гривна 21 копейка"},
        {1, 1, units(345678912.02),
         "Триста сорок пять миллионов шестьсот семьдесят восемь тысяч девятьсот двенадцать гривен 02 копейки"},
        {1, 1, 9'999'999'999'999'900,
         "Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто девять "
         "тысяч девятьсот девяносто девять гривен 99 копеек"},
        {1, 1, 10'000'000'000'000'000, "******************"},
        {1, 1, 9'999'999'999'999'950, "******************"},  // .995 rounds up to one trillion
        {2, 1, units(2022.5), "Дві тисячі двадцять дві гривні 50 копійок"},
        {2, 1, units(5.01), "П'ять гривень 01 копійка"},
        {3, 2, units(112.14), "One hundred twelve dollars 14 cents"},
        {3, 2, units(2001000.03), "Two million one thousand dollars 03 cents"},
        {3, 1, units(4), "Four hryvnias 00 kopiykas"},
        {1, 2, units(5), ""},                                          // no template: no words
    };
    for (const Case& c : cases)
        EXPECT_EQ(SumInWords(c.amount, c.lng, c.curr).toStdString(), c.words) << c.lng << "/" << c.curr << " " << c.amount;
}

TEST_F(SumInWordsTest, LanguageAndCurrencyZeroTakeTheGlobalOptions)
{
    exec({"update CFG_GLOBAL_OPTIONS set REP_LANGUAGE = 3, CURR_ID = 2 where ID = 1"});
    EXPECT_EQ(SumInWords(units(1), 0, 0), "One dollar 00 cents");
    EXPECT_EQ(SumInWords(units(3), 2, 0), "");  // no Ukrainian dollar template
    EXPECT_EQ(SumInWords(units(3), 0, 1), "Three hryvnias 00 kopiykas");
}

TEST(SumToWords, TemplateRules)
{
    const QStringList t = {"one = a;b;c;d;e;f;g;h;i;A;B;zero", "TEN=j;k;l;m;n;o;p;q;r;s", "Twen=T2;T3;T4;T5;T6;T7;T8;T9",
                           "Hndr=H1;H2;H3;H4;H5;H6;H7;H8;H9", "Thou=th1;th2;th3", "Currency=c1;c2;c3", "Cop=k1;k2;k3"};
    EXPECT_EQ(SumToWords(t, 0), "Zero c3 00 k3");
    EXPECT_EQ(SumToWords(t, units(1000)), "A th1 c3 00 k3");
    EXPECT_EQ(SumToWords(t, units(1001.22)), "A th1 A c1 22 k2");
    EXPECT_EQ(SumToWords(t, units(-2.05)), "-B c2 05 k3");
    EXPECT_EQ(SumToWords(t, units(-1e12)), "******************");
    // No Cop: no fraction; no Mill: millions write only their number.
    const QStringList noCop = {"One=a;b;c;d;e;f;g;h;i;A;B;zero", "Currency=c1;c2;c3"};
    EXPECT_EQ(SumToWords(noCop, units(2000000.5)), "B c3");
    EXPECT_EQ(SumToWords({}, units(7)), "");
}

class MessageSource {
public:
    explicit MessageSource(QHash<QString, QString> texts) : texts_(std::move(texts))
    {
        SetMessageTextSource([this](const QString& key) { return texts_.value(key, key); });
    }
    ~MessageSource() { SetMessageTextSource(nullptr); }

private:
    QHash<QString, QString> texts_;
};

TEST(WeekDays, NamesFromTheMessageAndSetsAsText)
{
    const MessageSource source({{"daysofweek", "Пн,Вт,Ср,Чт,Пт,Сб,Вс"}});
    TWeekDayNames n;
    LoadWeekDayNames(n);
    EXPECT_EQ(n[1], "Пн");
    EXPECT_EQ(n[7], "Вс");

    const auto bits = [](std::initializer_list<int> positions) {  // position 7 is bit 0
        int m = 0;
        for (int p : positions) m |= 1 << (p == 7 ? 0 : p);
        return m;
    };
    struct Case {
        int mask;
        const char* text;
    } cases[] = {
        {0, ""},
        {127, "Пн-Вс"},
        {1000, "Пн-Вс"},
        {bits({1, 2, 3, 5}), "Пн-Ср,Пт"},
        {bits({1, 2}), "Пн,Вт"},
        {bits({6, 7}), "Сб,Вс"},
        {bits({5, 6, 7}), "Пт-Вс"},
        {bits({1, 3, 4, 5, 7}), "Пн,Ср-Пт,Вс"},
        {bits({7}), "Вс"},
    };
    for (const Case& c : cases) EXPECT_EQ(WeekDaysToText(c.mask, n, 1).toStdString(), c.text) << c.mask;
    EXPECT_EQ(WeekDaysToText(0b0000111, n, 0), "Пн-Ср");  // with flag 0 bit 0 is the first day
}

TEST(WeekDays, ShortAndLongMessages)
{
    {
        const MessageSource source({{"daysofweek", "Mon,Tue"}});
        TWeekDayNames n;
        LoadWeekDayNames(n);
        EXPECT_EQ(n[1], "Mon");
        EXPECT_EQ(n[2], "Tue");
        EXPECT_EQ(n[3], "");
    }
    const MessageSource source({{"daysofweek", "1,2,3,4,5,6,7,8"}});
    TWeekDayNames n;
    LoadWeekDayNames(n);
    EXPECT_EQ(n[6], "6");
    EXPECT_EQ(n[7], "7,8");
}

TEST(PluralForms, LastTwoDigitsChooseTheKey)
{
    const MessageSource ru({{"rooms1", "номер"}, {"rooms234", "номера"}, {"rooms", "номеров"}});
    struct Case {
        std::int64_t n;
        const char* text;
    } cases[] = {{0, "номеров"},  {1, "номер"},    {2, "номера"},   {4, "номера"},  {5, "номеров"},
                 {11, "номеров"}, {12, "номеров"}, {14, "номеров"}, {20, "номеров"}, {21, "номер"},
                 {22, "номера"},  {101, "номер"},  {111, "номеров"}, {121, "номер"}, {1000, "номеров"}};
    for (const Case& c : cases)
        EXPECT_EQ(PluralMessage(c.n, "rooms1", "rooms234", "rooms").toStdString(), c.text) << c.n;
}

TEST_F(SumInWordsTest, PluralFormsOfTheStoredMessagesInTwoLanguages)
{
    TResults rows;
    QueryTable(QStringLiteral("select LNG_ID, MSG_ID, MSG_VALUE from LNG_MESSAGES where MSG_ID starting with 'clients'"), {}, rows);
    QHash<int, QHash<QString, QString>> texts;
    for (const TParams& r : rows) texts[r[0].toInt()][r[1].toString()] = r[2].toString();
    struct Case {
        int lng;
        std::int64_t n;
        const char* text;
    } cases[] = {{2, 1, "клієнт"}, {2, 2, "клієнти"}, {2, 5, "клієнтів"}, {2, 12, "клієнтів"}, {2, 22, "клієнти"},
                 {3, 1, "client"}, {3, 2, "clients"}, {3, 101, "client"}, {3, 14, "clients"}};
    for (const Case& c : cases) {
        const MessageSource source(texts[c.lng]);
        EXPECT_EQ(PluralMessage(c.n, "clients1", "clients234", "clients").toStdString(), c.text) << c.lng << " " << c.n;
    }
}

}  // namespace
