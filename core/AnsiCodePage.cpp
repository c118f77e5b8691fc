#include "AnsiCodePage.h"

#include "ProcessSetting.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string>

namespace {

ProcessSetting<QString> codePage(QStringLiteral("CP1251"));

class Iconv {
public:
    Iconv(const QByteArray& to, const QByteArray& from)
        : cd_(iconv_open(to.constData(), from.constData()))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw EAnsiConversionError("The code page conversion " + from.toStdString() + " -> " + to.toStdString() +
                                       " is not available");
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts the whole input; onInvalid is called with the input position of a sequence the target
    // lacks and answers how many input bytes to skip (after it has appended its replacement to out).
    template <typename OnInvalid>
    QByteArray convert(const QByteArray& input, OnInvalid onInvalid)
    {
        QByteArray out;
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        char buffer[4096];
        while (inLeft > 0) {
            char* o = buffer;
            size_t oLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<qsizetype>(o - buffer));
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ (no such character) or EINVAL (an incomplete sequence at the end).
            const size_t skip = onInvalid(out, static_cast<qsizetype>(in - input.constData()));
            in += std::min(skip, inLeft);
            inLeft -= std::min(skip, inLeft);
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with the given byte (1 for a stray byte).
size_t utf8Length(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

QString AnsiCodePage()
{
    return codePage.get();
}

void SetAnsiCodePage(const QString& iconvName)
{
    codePage.set(iconvName);
}

QByteArray toAnsi(const QString& text, AnsiMode mode)
{
    const QByteArray cp = AnsiCodePage().toLatin1();
    const QByteArray utf8 = text.toUtf8();
    Iconv conv(cp, "UTF-8");
    return conv.convert(utf8, [&](QByteArray& out, qsizetype at) -> size_t {
        if (mode == AnsiMode::Strict)
            throw EAnsiConversionError("The text \"" + text.toStdString() + "\" has a character that the code page " +
                                       cp.toStdString() + " lacks");
        out.append('?');
        return utf8Length(static_cast<unsigned char>(utf8[at]));
    });
}

QString fromAnsi(const QByteArray& bytes, AnsiMode mode)
{
    const QByteArray cp = AnsiCodePage().toLatin1();
    Iconv conv("UTF-8", cp);
    const QByteArray utf8 = conv.convert(bytes, [&](QByteArray& out, qsizetype at) -> size_t {
        if (mode == AnsiMode::Strict)
            throw EAnsiConversionError("The byte " + std::to_string(static_cast<unsigned char>(bytes[at])) +
                                       " has no character in the code page " + cp.toStdString());
        out.append("\xEF\xBF\xBD");
        return 1;
    });
    return QString::fromUtf8(utf8);
}
