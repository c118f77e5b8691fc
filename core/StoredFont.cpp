#include "StoredFont.h"

#include "AnsiCodePage.h"

#include <QtEndian>

#include <array>
#include <optional>
#include <string>

namespace {

enum ValueType : quint8 {
    vaNull = 0, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaString = 6, vaIdent = 7, vaSet = 11, vaLString = 12,
    vaWString = 18, vaUTF8String = 20
};

const char* const kSignature = "TPF0";
const char* const kClassName = "TFontWrapper";

struct NamedValue {
    const char* name;
    std::int64_t value;
};

// The colour names the platform writes instead of numbers.
constexpr std::array<NamedValue, 52> kColors{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", 0xFF00000A}, {"clActiveCaption", 0xFF000002}, {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001}, {"clBtnFace", 0xFF00000F}, {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010}, {"clBtnText", 0xFF000012}, {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000}, {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C}, {"clGrayText", 0xFF000011}, {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E}, {"clHotLight", 0xFF00001A}, {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003}, {"clInactiveCaptionText", 0xFF000013}, {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017}, {"clMenu", 0xFF000004}, {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D}, {"clMenuText", 0xFF000007}, {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000}, {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005}, {"clWindowFrame", 0xFF000006}, {"clWindowText", 0xFF000008},
}};

constexpr std::array<NamedValue, 19> kCharsets{{
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129}, {"JOHAB_CHARSET", 130}, {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161}, {"TURKISH_CHARSET", 162},
    {"VIETNAMESE_CHARSET", 163}, {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222}, {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
}};

constexpr std::array<NamedValue, 4> kStyles{{
    {"fsBold", static_cast<int>(TFontStyle::fsBold)}, {"fsItalic", static_cast<int>(TFontStyle::fsItalic)},
    {"fsUnderline", static_cast<int>(TFontStyle::fsUnderline)},
    {"fsStrikeOut", static_cast<int>(TFontStyle::fsStrikeOut)},
}};

template <size_t N>
std::optional<std::int64_t> valueOf(const std::array<NamedValue, N>& table, const QByteArray& name)
{
    for (const auto& e : table)
        if (name == e.name) return e.value;
    return std::nullopt;
}

template <size_t N>
const char* nameOf(const std::array<NamedValue, N>& table, std::int64_t value)
{
    for (const auto& e : table)
        if (e.value == value) return e.name;
    return nullptr;
}

[[noreturn]] void fail(const std::string& what)
{
    throw EStoredFontError("The stored font is damaged: " + what);
}

class Reader {
public:
    explicit Reader(const QByteArray& data) : d_(data) {}

    quint8 byte()
    {
        need(1);
        return static_cast<quint8>(d_[pos_++]);
    }
    QByteArray bytes(qsizetype n)
    {
        need(n);
        QByteArray b = d_.mid(pos_, n);
        pos_ += n;
        return b;
    }
    template <typename T>
    T number()
    {
        need(sizeof(T));
        const T v = qFromLittleEndian<T>(d_.constData() + pos_);
        pos_ += sizeof(T);
        return v;
    }
    QByteArray shortString() { return bytes(byte()); }

private:
    void need(qsizetype n)
    {
        if (n < 0 || d_.size() - pos_ < n) fail("the stream ends too early");
    }
    const QByteArray& d_;
    qsizetype pos_ = 0;
};

std::int64_t readInteger(Reader& r, quint8 type)
{
    switch (type) {
    case vaInt8: return r.number<qint8>();
    case vaInt16: return r.number<qint16>();
    case vaInt32: return r.number<qint32>();
    default: fail("an integer value has the type " + std::to_string(type));
    }
}

QString readText(Reader& r, quint8 type)
{
    try {
        switch (type) {
        case vaString: return fromAnsi(r.shortString(), AnsiMode::Strict);
        case vaLString: {
            const qint32 n = r.number<qint32>();
            return fromAnsi(r.bytes(n), AnsiMode::Strict);
        }
        case vaWString: {
            const qint32 n = r.number<qint32>();
            if (n < 0 || n > 0x3FFFFFFF) fail("a text length is out of range");
            const QByteArray b = r.bytes(qsizetype(n) * 2);
            QString s(n, Qt::Uninitialized);
            for (qint32 i = 0; i < n; ++i) s[i] = QChar(qFromLittleEndian<quint16>(b.constData() + 2 * i));
            return s;
        }
        case vaUTF8String: {
            const qint32 n = r.number<qint32>();
            return QString::fromUtf8(r.bytes(n));
        }
        default: fail("a text value has the type " + std::to_string(type));
        }
    } catch (const EAnsiConversionError& e) {
        fail(e.what());
    }
}

// An integer property that may also be written as a name from the table.
template <size_t N>
std::int64_t readNamedInteger(Reader& r, quint8 type, const std::array<NamedValue, N>& table)
{
    if (type != vaIdent) return readInteger(r, type);
    const QByteArray name = r.shortString();
    const auto v = valueOf(table, name);
    if (!v) fail("unknown name " + name.toStdString());
    return *v;
}

TFontStyles readStyles(Reader& r, quint8 type)
{
    if (type != vaSet) fail("the font style is not a set");
    TFontStyles styles;
    for (QByteArray member = r.shortString(); !member.isEmpty(); member = r.shortString()) {
        const auto v = valueOf(kStyles, member);
        if (!v) fail("unknown font style " + member.toStdString());
        styles |= TFontStyle(static_cast<unsigned>(*v));
    }
    return styles;
}

void writeShortString(QByteArray& out, const QByteArray& s)
{
    out.append(static_cast<char>(s.size()));
    out.append(s);
}

template <typename T>
void writeNumber(QByteArray& out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian<T>(v, b);
    out.append(b, sizeof(T));
}

void writeInteger(QByteArray& out, std::int64_t v)
{
    if (v >= -128 && v <= 127) {
        out.append(char(vaInt8));
        writeNumber<qint8>(out, static_cast<qint8>(v));
    } else if (v >= -32768 && v <= 32767) {
        out.append(char(vaInt16));
        writeNumber<qint16>(out, static_cast<qint16>(v));
    } else {
        out.append(char(vaInt32));
        writeNumber<qint32>(out, static_cast<qint32>(v));
    }
}

template <size_t N>
void writeNamedInteger(QByteArray& out, std::int64_t v, const std::array<NamedValue, N>& table)
{
    if (const char* name = nameOf(table, v)) {
        out.append(char(vaIdent));
        writeShortString(out, name);
    } else {
        writeInteger(out, v);
    }
}

void writeText(QByteArray& out, const QString& s)
{
    bool ascii = s.size() <= 255;
    for (QChar c : s) ascii = ascii && c.unicode() < 128;
    if (ascii) {
        out.append(char(vaString));
        writeShortString(out, s.toLatin1());
        return;
    }
    out.append(char(vaWString));
    writeNumber<qint32>(out, static_cast<qint32>(s.size()));
    for (QChar c : s) writeNumber<quint16>(out, c.unicode());
}

} // namespace

void TFontWrapper::ReadFromStream(const QByteArray& stream)
{
    Reader r(stream);
    if (r.bytes(4) != kSignature) fail("the signature TPF0 is missing");
    const QByteArray className = r.shortString();
    if (className != kClassName) fail("the component class is " + className.toStdString());
    r.shortString(); // component name
    TFont font = WFont;
    for (QByteArray path = r.shortString(); !path.isEmpty(); path = r.shortString()) {
        const quint8 type = r.byte();
        if (path == "WFont.Charset") font.Charset = static_cast<int>(readNamedInteger(r, type, kCharsets));
        else if (path == "WFont.Color") font.Color = static_cast<TColor>(static_cast<std::uint32_t>(readNamedInteger(r, type, kColors)));
        else if (path == "WFont.Height") font.Height = static_cast<int>(readInteger(r, type));
        else if (path == "WFont.Name") font.Name = readText(r, type);
        else if (path == "WFont.Style") font.Style = readStyles(r, type);
        else fail("unknown property " + path.toStdString());
    }
    if (r.byte() != vaNull) fail("a font wrapper has no child components");
    WFont = font;
}

QByteArray TFontWrapper::WriteToStream() const
{
    QByteArray out(kSignature);
    writeShortString(out, kClassName);
    writeShortString(out, QByteArray()); // the component name is empty
    writeShortString(out, "WFont.Charset");
    writeNamedInteger(out, WFont.Charset, kCharsets);
    writeShortString(out, "WFont.Color");
    writeNamedInteger(out, static_cast<std::uint32_t>(WFont.Color), kColors);
    writeShortString(out, "WFont.Height");
    writeInteger(out, WFont.Height);
    writeShortString(out, "WFont.Name");
    writeText(out, WFont.Name);
    writeShortString(out, "WFont.Style");
    out.append(char(vaSet));
    for (const auto& s : kStyles)
        if (WFont.Style.testFlag(TFontStyle(static_cast<unsigned>(s.value)))) writeShortString(out, s.name);
    writeShortString(out, QByteArray());
    out.append(char(vaNull)); // end of properties
    out.append(char(vaNull)); // end of child components
    return out;
}

void LoadFontFromBlob(TFont& font, const QByteArray& blob)
{
    TFontWrapper wrapper; // a fresh wrapper: what the stream lacks takes the default font's values
    wrapper.ReadFromStream(blob);
    font = wrapper.WFont;
}

QByteArray SaveFontToBlob(const TFont& font)
{
    TFontWrapper wrapper;
    wrapper.WFont = font;
    return wrapper.WriteToStream();
}
