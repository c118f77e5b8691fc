// The general routines beside the main window: rounding, names, digests, extraction, pictures.
#include "uMainFunc.h"
#include "CommonFunc.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(uMainFuncTest, RoundToDigitsRoundsTheExtendedProductHalvesToEven)
{
    const struct {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {0.125, 2, 0.12},   // an exact half goes to the even neighbour
        {0.135, 2, 0.14},   // stored slightly above the half
        {2.675, 2, 2.67},   // stored slightly below the half
        {0.375, 2, 0.38},
        {-0.125, 2, -0.12},
        {2.5, 0, 2.0},
        {3.5, 0, 4.0},
        {1234.5678, 3, 1234.568},
        {1250.0, -2, 1200.0},
        {1350.0, -2, 1400.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundToDigits(c.value, c.digits), c.expected) << c.value << " " << c.digits;
}

TEST(uMainFuncTest, FormatShortName)
{
    const struct {
        const char *surname, *first, *middle, *expected;
    } cases[] = {
        {"Иванов", "Пётр", "Сергеевич", "Иванов П. С."},
        {"Иванов", "", "Сергеевич", "Иванов С."},
        {"Иванов", "Пётр", "", "Иванов П."},
        {"Иванов", "", "", "Иванов"},
        {"", "Пётр", "", "Пётр"},
        {"", "Пётр", "Сергеевич", "Пётр Сергеевич"},
        {"", "", "Сергеевич", "Сергеевич"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatShortName(c.surname, c.first, c.middle), QString(c.expected)) << c.expected;
}

TEST(uMainFuncTest, TextMD5IsTheLowerCaseHexDigestOfUtf8)
{
    EXPECT_EQ(TextMD5(""), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(TextMD5("password"), QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99"));
    EXPECT_EQ(TextMD5("пароль"), QStringLiteral("e242f36f4f95f12966da8fa2efd59992"));
}

TEST(uMainFuncTest, FixCyrillicTextMovesLatinOneIntoCyrillic)
{
    EXPECT_EQ(FixCyrillicText(QString::fromLatin1("\xCA\xE0\xF1\xF1\xE0 1 \xBF")), QStringLiteral("Касса 1 \u00BF"));
}

TEST(uMainFuncTest, TextBetweenPatterns)
{
    const struct {
        const char *text, *start, *end, *expected;
    } cases[] = {
        {"code=12345;end", "code=", ";", "12345"},
        {"code=12345;end", "", ";", "code=12345"},
        {"code=12345;end", "code=", "", "12345;end"},
        {"code=12345;end", "id=", ";", ""},
        {"code=12345;end", "code=", "#", ""},
        {"<a>x</a><a>y</a>", "<a>", "</a>", "x"},
        {"ab\ncd", "b.c", "", "d"},  // the controls' rules: "." matches a line break
        {"x1y2", "\\d", "\\d", "y"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextBetweenPatterns(c.text, c.start, c.end), QString(c.expected)) << c.text;
}

TEST(uMainFuncTest, NumberAndDateTimeTexts)
{
    for (const char* t : {"1", "-1.5", "+.5", "  12", "1e5", "2.5E-3", "7."})
        EXPECT_TRUE(IsNumberText(Variant(t))) << t;
    for (const char* t : {"", "1,5", "abc", "1.2.3", "12 ", "e5", "--1", "0x10"})
        EXPECT_FALSE(IsNumberText(Variant(t))) << t;
    EXPECT_TRUE(IsNumberText(Variant(3.25)));

    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QLocale ru;
    EXPECT_TRUE(IsDateTimeText(ru.toString(QDate(2024, 3, 1), QLocale::ShortFormat)));
    EXPECT_TRUE(IsDateTimeText(ru.toString(QDateTime(QDate(2024, 3, 1), QTime(14, 5)), QLocale::ShortFormat)));
    EXPECT_TRUE(IsDateTimeText("14:05:07"));
    EXPECT_TRUE(IsDateTimeText("01.03.2024 9:30"));
    EXPECT_FALSE(IsDateTimeText("31.02.2024"));
    EXPECT_FALSE(IsDateTimeText("25:00"));
    EXPECT_FALSE(IsDateTimeText("tomorrow"));
    EXPECT_FALSE(IsDateTimeText(""));
    QLocale::setDefault(QLocale::c());
}

QByteArray encoded(const char* format, QSize size = QSize(3, 2))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// A 1x1 GIF (the platform writes none of its own).
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b");

TEST(uMainFuncTest, PictureFromStreamChoosesTheKindBySignature)
{
    using K = TPicture::TKind;
    const struct {
        const char* what;
        QByteArray bytes;
        K kind;
        QSize size;
    } cases[] = {
        {"GIF", kGif, K::Gif, QSize(1, 1)},
        {"BMP", encoded("BMP"), K::Bitmap, QSize(3, 2)},
        {"PNG", encoded("PNG", QSize(40, 30)), K::Png, QSize(40, 30)},
        {"JPEG", encoded("JPEG"), K::Jpeg, QSize(3, 2)},
        {"another format the platform reads", encoded("PPM"), K::Other, QSize(3, 2)},
        {"unreadable", QByteArray("no picture at all"), K::None, QSize(0, 0)},
        {"empty", QByteArray(), K::None, QSize(0, 0)},
    };
    for (const auto& c : cases) {
        QBuffer stream;
        stream.setData(c.bytes);
        stream.open(QIODevice::ReadOnly);
        const TPicture p = PictureFromStream(stream);
        EXPECT_EQ(p.Kind, c.kind) << c.what;
        EXPECT_EQ(p.Image.size(), c.size) << c.what;
    }
    EXPECT_THROW(PictureFromStream(QByteArray("GIF89a broken")), EPictureError);
    EXPECT_THROW(PictureFromStream(QByteArray("\x89PNG\r\n garbage")), EPictureError);
}

} // namespace
