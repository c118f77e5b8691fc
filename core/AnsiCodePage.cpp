#include "AnsiCodePage.h"

#include "Iconv.h"
#include "ProcessSetting.h"

#include <string>

namespace {

ProcessSetting<QString> codePage(QStringLiteral("CP1251"));

void requireValid(const Iconv& conv, const QByteArray& to, const QByteArray& from)
{
    if (!conv.valid())
        throw EAnsiConversionError("The code page conversion " + from.toStdString() + " -> " + to.toStdString() +
                                   " is not available");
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
    requireValid(conv, cp, "UTF-8");
    return conv.convert(utf8, [&](QByteArray& out, qsizetype at) -> size_t {
        if (mode == AnsiMode::Strict)
            throw EAnsiConversionError("The text \"" + text.toStdString() + "\" has a character that the code page " +
                                       cp.toStdString() + " lacks");
        out.append('?');
        return Iconv::utf8Length(static_cast<unsigned char>(utf8[at]));
    });
}

QString fromAnsi(const QByteArray& bytes, AnsiMode mode)
{
    const QByteArray cp = AnsiCodePage().toLatin1();
    Iconv conv("UTF-8", cp);
    requireValid(conv, "UTF-8", cp);
    const QByteArray utf8 = conv.convert(bytes, [&](QByteArray& out, qsizetype at) -> size_t {
        if (mode == AnsiMode::Strict)
            throw EAnsiConversionError("The byte " + std::to_string(static_cast<unsigned char>(bytes[at])) +
                                       " has no character in the code page " + cp.toStdString());
        out.append("\xEF\xBF\xBD");
        return 1;
    });
    return QString::fromUtf8(utf8);
}
