#include "uMainFunc.h"

#include "CommonFunc.h"
#include "uRegEx.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QIODevice>
#include <QInputMethod>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

bool IsCmdLineSwitch(const QString& name)
{
    return HasCmdLineSwitch(name);
}

QString FirstRegExprMatch(const QString& pattern, const QString& text)
{
    return FirstMatchOf(pattern, text, RegExDialect::Controls);
}

QString TextBetweenPatterns(const QString& text, const QString& startPattern, const QString& endPattern)
{
    QString result = text;
    if (!startPattern.isEmpty()) {
        const QString m = FirstRegExprMatch(startPattern, result);
        if (m.isEmpty()) return QString();
        result = result.mid(result.indexOf(m) + m.size());
    }
    if (!endPattern.isEmpty()) {
        const QString m = FirstRegExprMatch(endPattern, result);
        if (m.isEmpty()) return QString();
        result = result.left(result.indexOf(m));
    }
    return result;
}

bool IsNumberText(const Variant& value)
{
    static const QRegularExpression number(QStringLiteral("^ *[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(value.toString()).hasMatch();
}

namespace {

bool readsAsDate(const QLocale& locale, const QString& t)
{
    return locale.toDate(t, QLocale::ShortFormat).isValid() || locale.toDate(t, QLocale::LongFormat).isValid();
}

// The locale's time formats, and hours and minutes with optional seconds as the platform's time
// reading always accepts.
bool readsAsTime(const QLocale& locale, const QString& t)
{
    if (locale.toTime(t, QLocale::ShortFormat).isValid() || locale.toTime(t, QLocale::LongFormat).isValid()) return true;
    for (const char* format : {"H:m:s", "H:m"})
        if (QTime::fromString(t, QLatin1String(format)).isValid()) return true;
    return false;
}

} // namespace

bool IsDateTimeText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const QLocale locale;
    if (locale.toDateTime(t, QLocale::ShortFormat).isValid() || locale.toDateTime(t, QLocale::LongFormat).isValid() ||
        readsAsDate(locale, t) || readsAsTime(locale, t))
        return true;
    // A date and a time of day: the date ends at a blank after which a time reads.
    for (qsizetype blank = t.indexOf(QLatin1Char(' ')); blank > 0; blank = t.indexOf(QLatin1Char(' '), blank + 1))
        if (readsAsDate(locale, t.left(blank)) && readsAsTime(locale, t.mid(blank + 1).trimmed())) return true;
    return false;
}

double RoundToDigits(double value, int digits)
{
    // long double is the 80-bit extended format on x86; the product is never rounded to double.
    const long double scale = std::pow(10.0L, static_cast<long double>(std::abs(digits)));
    const long double scaled = digits >= 0 ? static_cast<long double>(value) * scale : static_cast<long double>(value) / scale;
    const long double rounded = std::nearbyintl(scaled); // the default rounding: halves to even
    return static_cast<double>(digits >= 0 ? rounded / scale : rounded * scale);
}

QString FormatShortName(const QString& surname, const QString& firstName, const QString& middleName)
{
    if (surname.isEmpty()) {
        const QString gap = !firstName.isEmpty() && !middleName.isEmpty() ? QStringLiteral(" ") : QString();
        return firstName + gap + middleName;
    }
    QString result = surname;
    for (const QString& given : {firstName, middleName})
        if (!given.isEmpty()) result += QLatin1Char(' ') + given.at(0) + QLatin1Char('.');
    return result;
}

QString TextMD5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString FixCyrillicText(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c.unicode() >= 192 && c.unicode() <= 255) c = QChar(c.unicode() + 848);
    return result;
}

QString KeyboardLayoutName()
{
    const QLocale locale = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::inputMethod()
                               ? QGuiApplication::inputMethod()->locale()
                               : QLocale::system();
    const QString code = QLocale::languageToCode(locale.language(), QLocale::ISO639Part2T).toUpper();
    return code.size() == 3 ? code : QStringLiteral("ENG");
}

void DeleteFileQuietly(const QString& fileName)
{
    QFile::remove(fileName);
}

TPicture PictureFromStream(QIODevice& stream)
{
    return PictureFromStream(stream.readAll());
}

TPicture PictureFromStream(const QByteArray& data)
{
    using K = TPicture::TKind;
    TPicture picture;
    if (data.isEmpty()) return picture;
    struct Signature {
        QByteArray bytes;
        K kind;
        const char* format;
    };
    static const Signature signatures[] = {
        {QByteArray("GIF8"), K::Gif, "GIF"},
        {QByteArray("BM"), K::Bitmap, "BMP"},
        {QByteArray("\x89PNG", 4), K::Png, "PNG"},
        {QByteArray("\xFF\xD8", 2), K::Jpeg, "JPEG"},
    };
    for (const Signature& s : signatures) {
        if (!data.startsWith(s.bytes)) continue;
        picture.Image = QImage::fromData(data, s.format);
        if (picture.Image.isNull())
            throw EPictureError(std::string("The picture data begins as ") + s.format + " but is damaged");
        picture.Kind = s.kind;
        return picture;
    }
    picture.Image = QImage::fromData(data);
    if (!picture.Image.isNull()) picture.Kind = K::Other;
    return picture;
}
