// The stored font stream: the exact bytes the platform writes, reading its value kinds, and
// damaged streams.
#include "StoredFont.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray s(const char* text) // a length byte and the characters
{
    const QByteArray b(text);
    return char(b.size()) + b;
}

QByteArray prop(const char* path, const QByteArray& value) { return s(path) + value; }

QByteArray int32(qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

const QByteArray kHeader = QByteArray("TPF0") + s("TFontWrapper") + s("");
const QByteArray kEnd("\0\0", 2);

TEST(StoredFontTest, DefaultFontIsWrittenAsThePlatformStreamsIt)
{
    const QByteArray expected = kHeader + prop("WFont.Charset", "\x07" + s("DEFAULT_CHARSET")) +
                                prop("WFont.Color", "\x07" + s("clWindowText")) +
                                prop("WFont.Height", QByteArray("\x02\xF5", 2)) +
                                prop("WFont.Name", "\x06" + s("Tahoma")) + prop("WFont.Style", QByteArray("\x0B\x00", 2)) +
                                kEnd;
    EXPECT_EQ(SaveFontToBlob(TFont()).toHex(), expected.toHex());
}

TEST(StoredFontTest, ReadsIntegersIdentifiersSetsAndWideTexts)
{
    const QString name = QStringLiteral("Тахома Sans");
    QByteArray wide = "\x12" + int32(static_cast<qint32>(name.size()));
    for (QChar c : name) {
        wide.append(static_cast<char>(c.unicode() & 0xFF));
        wide.append(static_cast<char>(c.unicode() >> 8));
    }
    const QByteArray stream = kHeader + prop("WFont.Charset", "\x07" + s("RUSSIAN_CHARSET")) +
                              prop("WFont.Color", "\x04" + int32(0x00123456)) +
                              prop("WFont.Height", QByteArray("\x03\x00\x01", 3)) + prop("WFont.Name", wide) +
                              prop("WFont.Style", "\x0B" + s("fsBold") + s("fsUnderline") + s("")) + kEnd;
    TFont font;
    LoadFontFromBlob(font, stream);
    EXPECT_EQ(font.Charset, 204);
    EXPECT_EQ(font.Color, 0x00123456);
    EXPECT_EQ(font.Height, 256);
    EXPECT_EQ(font.Name, name);
    EXPECT_EQ(font.Style, TFontStyles(TFontStyle::fsBold) | TFontStyle::fsUnderline);
}

TEST(StoredFontTest, WrittenFontsReadBackUnchanged)
{
    TFont fonts[4];
    fonts[1].Name = QStringLiteral("Курьер");
    fonts[1].Height = -40000;
    fonts[1].Color = 0x00FF8000;
    fonts[1].Charset = 77;
    fonts[1].Style = TFontStyle::fsItalic | TFontStyle::fsStrikeOut;
    fonts[2].Color = static_cast<TColor>(0xFF000019); // a system colour without a name
    fonts[2].Charset = 250;                           // a character set without a name
    fonts[2].Height = 12;
    fonts[3].Style = TFontStyle::fsBold | TFontStyle::fsItalic | TFontStyle::fsUnderline | TFontStyle::fsStrikeOut;
    fonts[3].Color = 0; // clBlack
    for (const TFont& f : fonts) {
        TFont back;
        back.Name = QStringLiteral("other");
        LoadFontFromBlob(back, SaveFontToBlob(f));
        EXPECT_EQ(back, f) << f.Name.toStdString();
    }
}

TEST(StoredFontTest, PropertiesMissingFromTheStreamTakeTheDefaultFont)
{
    TFont font;
    font.Name = QStringLiteral("Arial");
    font.Height = 30;
    LoadFontFromBlob(font, kHeader + prop("WFont.Height", QByteArray("\x02\x0E", 2)) + kEnd);
    EXPECT_EQ(font.Height, 14);
    EXPECT_EQ(font.Name, QStringLiteral("Tahoma"));
}

TEST(StoredFontTest, DamagedStreamsRaiseAndLeaveTheFontAlone)
{
    const QByteArray valid = SaveFontToBlob(TFont());
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"other signature", QByteArray("TPF1") + valid.mid(4)},
        {"other class", QByteArray("TPF0") + s("TButton") + s("") + kEnd},
        {"unknown property", kHeader + prop("WFont.Pitch", "\x07" + s("fpDefault")) + kEnd},
        {"unknown colour name", kHeader + prop("WFont.Color", "\x07" + s("clPlaid")) + kEnd},
        {"unknown style", kHeader + prop("WFont.Style", "\x0B" + s("fsShadow") + s("")) + kEnd},
        {"style that is not a set", kHeader + prop("WFont.Style", "\x02\x01") + kEnd},
        {"height that is a text", kHeader + prop("WFont.Height", "\x06" + s("12")) + kEnd},
        {"name of unknown value type", kHeader + prop("WFont.Name", "\x63" + s("x")) + kEnd},
        {"negative wide text length", kHeader + prop("WFont.Name", "\x12" + int32(-1)) + kEnd},
        {"huge wide text length", kHeader + prop("WFont.Name", "\x12" + int32(0x7FFFFFFF) + "ab") + kEnd},
        {"child components", kHeader + kEnd.left(1) + s("TFontWrapper") + s("") + kEnd + kEnd},
    };
    for (const auto& c : cases) {
        TFont font;
        font.Name = QStringLiteral("kept");
        EXPECT_THROW(LoadFontFromBlob(font, c.bytes), EStoredFontError) << c.what;
        EXPECT_EQ(font.Name, QStringLiteral("kept")) << c.what;
    }
    for (qsizetype n = 0; n < valid.size(); ++n) {
        TFont font;
        EXPECT_THROW(LoadFontFromBlob(font, valid.left(n)), EStoredFontError) << "cut at " << n;
    }
}

} // namespace
