// The small routines of the common unit, with the cases the callers rely on.
#include "AnsiCodePage.h"
#include "CommonFunc.h"
#include "uRegEx.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommonFuncTest, TextSearchAndReplacement)
{
    EXPECT_EQ(PosFrom("b", "abcabc", 0), 2);
    EXPECT_EQ(PosFrom("b", "abcabc", 3), 5);
    EXPECT_EQ(PosFrom("b", "abcabc", 5), 5);
    EXPECT_EQ(PosFrom("b", "abcabc", 6), 0);
    EXPECT_EQ(PosFrom("x", "abcabc", 1), 0);
    EXPECT_EQ(PosFrom("", "abc", 1), 0);

    const struct {
        const char *text, *oldText, *newText, *expected;
    } all[] = {
        {"a;;b", ";", "", "ab"},           // adjacent separators both go
        {"a", "a", "aa", "aa"},           // the inserted text is not searched again
        {"Abab", "ab", "x", "Abx"},       // case-sensitive
        {"abc", "", "x", "abc"},
    };
    for (const auto& c : all) EXPECT_EQ(ReplaceAllText(c.text, c.oldText, c.newText), QString(c.expected)) << c.text;

    const struct {
        const char *text, *oldText, *newText;
        int mode;
        const char* expected;
    } byMode[] = {
        {"Abab", "ab", "x", 0, "xx"},
        {"Abab", "ab", "x", 1, "Abx"},
        {"aabb", "ab", "", 1, ""},        // each pass takes the first remaining occurrence
        {"Abab", "ab", "x", 2, ""},       // unknown mode
        {"ab", "a", "Aa", 0, "Aab"},      // a new text holding the old one: one pass, no endless loop
    };
    for (const auto& c : byMode)
        EXPECT_EQ(ReplaceTextByMode(c.text, c.oldText, c.newText, c.mode), QString(c.expected)) << c.text << c.mode;

    EXPECT_EQ(RemoveSubstring("ab", "xabyab"), QStringLiteral("xyab"));
    EXPECT_EQ(RemoveSubstring("q", "xab"), QStringLiteral("xab"));
    EXPECT_EQ(DoubleQuotes("O'Brien's"), QStringLiteral("O''Brien''s"));
}

TEST(CommonFuncTest, RegularExpressionFirstMatch)
{
    EXPECT_EQ(MatchRegEx("card 4276 5500 1234", "\\d{4}"), QStringLiteral("4276"));
    EXPECT_EQ(RegExFirstMatch("\\d{4}", "card 4276"), QStringLiteral("4276"));
    EXPECT_EQ(MatchRegEx("Клиент: Иванов", "[А-Я][а-я]+в"), QStringLiteral("Иванов"));
    EXPECT_EQ(MatchRegEx("no digits", "\\d+"), QString());
    EXPECT_EQ(MatchRegEx("a\nb", "a.b"), QString()); // Perl rules: "." stops at a line break
    EXPECT_THROW(MatchRegEx("x", "(unclosed"), ERegExError);
}

TEST(CommonFuncTest, VariantConversionsAndComparisons)
{
    EXPECT_EQ(VariantToInteger(Variant::null()), 0);
    EXPECT_EQ(VariantToInteger(Variant()), 0);
    EXPECT_EQ(VariantToInteger(Variant("42")), 42);
    EXPECT_EQ(VariantToInteger(Variant(7.0)), 7);
    EXPECT_THROW(VariantToInteger(Variant("seven")), VariantCastError);

    const struct {
        Variant a, b, max, min;
    } cases[] = {
        {Variant(1), Variant(1.0), Variant(1.0), Variant(1.0)}, // equal values give the second
        {Variant(2), Variant(1.5), Variant(2), Variant(1.5)},
        {Variant("b"), Variant("a"), Variant("b"), Variant("a")},
        {Variant("B"), Variant("a"), Variant("a"), Variant("B")}, // texts compare exactly
        {Variant(std::int64_t(9007199254740993LL)), Variant(std::int64_t(9007199254740992LL)),
         Variant(std::int64_t(9007199254740993LL)), Variant(std::int64_t(9007199254740992LL))},
        {Variant::null(), Variant(1), Variant(1), Variant(1)},
        {Variant(1), Variant::null(), Variant::null(), Variant::null()},
        {Variant("10"), Variant(9), Variant("10"), Variant(9)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaxVariant(c.a, c.b).debugText(), c.max.debugText()) << c.a.debugText().toStdString();
        EXPECT_EQ(MinVariant(c.a, c.b).debugText(), c.min.debugText()) << c.a.debugText().toStdString();
    }
    EXPECT_THROW(MaxVariant(Variant("x"), Variant(1)), VariantCastError);
    EXPECT_EQ(IifVariant(true, 1, "b"), Variant(1));
    EXPECT_EQ(IifVariant(false, 1, "b"), Variant("b"));
}

TEST(CommonFuncTest, BitsBooleansAndFontStyles)
{
    EXPECT_TRUE(IntToBoolean(-3));
    EXPECT_FALSE(IntToBoolean(0));
    EXPECT_EQ(BooleanToInt(true), 1);
    EXPECT_EQ(BooleanToInt(false), 0);
    EXPECT_TRUE(IsBitSet(0b1010, 1));
    EXPECT_FALSE(IsBitSet(0b1010, 2));
    EXPECT_TRUE(IsBitSet(-1, 31));
    int v = 0;
    SetBitValue(v, 4, true);
    SetBitValue(v, 0, true);
    SetBitValue(v, 4, false);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(PowerOfTwo(0), 1);
    EXPECT_EQ(PowerOfTwo(30), 1 << 30);
    EXPECT_THROW(PowerOfTwo(31), std::out_of_range);
    EXPECT_THROW(IsBitSet(1, 32), std::out_of_range);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(FontStylesToInt(IntToFontStyles(i)), i);
    EXPECT_EQ(IntToFontStyles(5), TFontStyles(TFontStyle::fsBold) | TFontStyle::fsUnderline);
    EXPECT_EQ(IntToFontStyles(8), TFontStyles(TFontStyle::fsStrikeOut));
}

TEST(CommonFuncTest, NextColumnLettersCarriesAndStopsAtIv)
{
    const struct {
        const char* from;
        int count;
        const char* expected;
    } cases[] = {
        {"a", 1, "b"},   {"z", 1, "aa"},  {"az", 1, "ba"}, {"iu", 5, "iv"}, {"iv", 1, "iv"},
        {"zz", 1, "iv"}, {"Y", 3, "ab"},  {"", 1, "a"},    {"c", 0, "c"},   {"a", 255, "iv"},
    };
    for (const auto& c : cases) {
        QString letters = c.from;
        EXPECT_EQ(NextColumnLetters(letters, c.count), QString(c.expected)) << c.from << "+" << c.count;
        EXPECT_EQ(letters, QString(c.expected));
    }
    QString bad = "a1";
    EXPECT_THROW(NextColumnLetters(bad, 1), std::invalid_argument);
}

TEST(CommonFuncTest, SwitchesMatchTheWholeParameterWithoutRegardToCase)
{
    SetCommandLineParameters({"-SHELL", "-splash=hotel_recept", "-perfom=1", "noskin", "-KBD"});
    EXPECT_TRUE(HasCmdLineSwitch("shell"));
    EXPECT_TRUE(HasCmdLineSwitch("kbd"));
    EXPECT_FALSE(HasCmdLineSwitch("perfom")); // a value follows the switch
    EXPECT_FALSE(HasCmdLineSwitch("splash"));
    EXPECT_FALSE(HasCmdLineSwitch("noskin")); // no dash
    EXPECT_FALSE(HasCmdLineSwitch("hell"));
}

TEST(CommonFuncTest, AppendToTextFileWritesAnsiLinesWithCrLf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.log");
    AppendToTextFile(file, "Касса 1");
    AppendToTextFile(file, "€ and 漢");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xCA\xE0\xF1\xF1\xE0 1\r\n\x88 and ?\r\n"));
    EXPECT_THROW(AppendToTextFile(dir.filePath("no/such/folder/t.log"), "x"), EInOutError);
}

TEST(CommonFuncTest, AnsiCodePageIsOneSetting)
{
    EXPECT_EQ(AnsiCodePage(), QStringLiteral("CP1251"));
    EXPECT_EQ(fromAnsi("\xC0\xFF\xB8"), QStringLiteral("Ая\u0451"));
    EXPECT_THROW(toAnsi("漢", AnsiMode::Strict), EAnsiConversionError);
    SetAnsiCodePage("CP1252");
    EXPECT_EQ(toAnsi("é€"), QByteArray("\xE9\x80"));
    EXPECT_EQ(fromAnsi("\xC0"), QStringLiteral("À"));
    SetAnsiCodePage("CP1251");
}

TEST(CommonFuncTest, DeleteFolderRemovesItsFilesButNotItsSubfolders)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkpath("flat");
    d.mkpath("nested/sub");
    for (const char* f : {"flat/a", "flat/.hidden", "nested/b", "nested/sub/c"}) {
        QFile file(d.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DeleteFolder(d.filePath("flat"));
    EXPECT_FALSE(d.exists("flat"));
    DeleteFolder(d.filePath("nested"));
    EXPECT_FALSE(d.exists("nested/b"));
    EXPECT_TRUE(d.exists("nested/sub/c"));
}

TEST(CommonFuncTest, JpegResourcesAreReadByName)
{
    QTemporaryDir dir;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("SPLASH"), "JPEG"));
    SetJpegResourceRoot(dir.path());
    EXPECT_EQ(LoadJpegResource("SPLASH").size(), QSize(8, 6));
    EXPECT_THROW(LoadJpegResource("HOTEL_RESERV"), std::runtime_error);
}

TEST(CommonFuncTest, StartupDirStaysWhenTheCurrentDirectoryChanges)
{
    const QString first = StartupDir();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(StartupDir(), first);
    SetStartupDir(dir.path());
    EXPECT_EQ(StartupDir(), dir.path());
}

} // namespace
