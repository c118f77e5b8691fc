#include "CommonFunc.h"

#include "AnsiCodePage.h"
#include "ProcessSetting.h"
#include "uRegEx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <mutex>
#include <optional>

namespace {

ProcessSetting<std::optional<QString>> startupDir;
ProcessSetting<std::optional<QStringList>> commandLine;
ProcessSetting<QString> jpegRoot(QStringLiteral(":/jpeg"));

// Appends of all threads go through this lock, so that two writers of one file never interleave.
std::mutex appendMutex;

void checkBit(int bit, int last)
{
    if (bit < 0 || bit > last)
        throw std::out_of_range("Bit number " + std::to_string(bit) + " is outside 0.." + std::to_string(last));
}

// Order of two values for MaxVariant and MinVariant; none when one of them is Null or unassigned.
std::optional<int> orderOf(const Variant& a, const Variant& b)
{
    using T = Variant::Type;
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return std::nullopt;
    if (a.isText() && b.isText()) {
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return (c > 0) - (c < 0);
    }
    const auto integral = [](const Variant& v) { return v.type() == T::Integer || v.type() == T::Int64; };
    if (integral(a) && integral(b)) {
        const std::int64_t x = a.toInt64(), y = b.toInt64();
        return (x > y) - (x < y);
    }
    const double x = a.toDouble(), y = b.toDouble(); // raises VariantCastError for what is not a number
    return (x > y) - (x < y);
}

int columnNumber(const QString& letters)
{
    if (letters.size() > 2) throw std::invalid_argument("\"" + letters.toStdString() + "\" is not a column");
    int n = 0;
    for (QChar c : letters.toLower()) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            throw std::invalid_argument("\"" + letters.toStdString() + "\" is not a column");
        n = n * 26 + (c.unicode() - 'a' + 1);
    }
    return n;
}

QString columnLetters(int n)
{
    QString s;
    for (; n > 0; n = (n - 1) / 26) s.prepend(QChar('a' + (n - 1) % 26));
    return s;
}

} // namespace

QString StartupDir()
{
    return startupDir.getOr([] { return QDir::currentPath(); });
}

void SetStartupDir(const QString& folder)
{
    startupDir.set(folder);
}

QStringList CommandLineParameters()
{
    if (const auto set = commandLine.get()) return *set;
    return QCoreApplication::instance() ? QCoreApplication::arguments().mid(1) : QStringList();
}

void SetCommandLineParameters(const QStringList& parameters)
{
    commandLine.set(parameters);
}

bool HasCmdLineSwitch(const QString& name)
{
    const QString wanted = QLatin1Char('-') + name;
    for (const QString& p : CommandLineParameters())
        if (p.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int PosFrom(const QString& sub, const QString& text, int start)
{
    if (sub.isEmpty()) return 0;
    const qsizetype from = start <= 1 ? 0 : start - 1;
    if (from >= text.size()) return 0;
    return static_cast<int>(text.indexOf(sub, from, Qt::CaseSensitive) + 1);
}

QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText)
{
    if (oldText.isEmpty()) return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseSensitive);
}

QString ReplaceTextByMode(const QString& text, const QString& oldText, const QString& newText, int mode)
{
    if (mode != 0 && mode != 1) return QString();
    const Qt::CaseSensitivity cs = mode == 0 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (oldText.isEmpty()) return text;
    QString result = text;
    // A new text that holds the old one would be found again for ever: replace in one pass instead.
    if (newText.contains(oldText, cs)) return result.replace(oldText, newText, cs);
    // Everything before the last replacement was searched already; a new occurrence can only start
    // where the inserted text could complete it.
    qsizetype from = 0;
    for (qsizetype at; (at = result.indexOf(oldText, from, cs)) >= 0;) {
        result.replace(at, oldText.size(), newText);
        from = std::max<qsizetype>(0, at - oldText.size() + 1);
    }
    return result;
}

QString RemoveSubstring(const QString& sub, const QString& text)
{
    const qsizetype at = sub.isEmpty() ? -1 : text.indexOf(sub);
    if (at < 0) return text;
    QString result = text;
    return result.remove(at, sub.size());
}

QString DoubleQuotes(const QString& text)
{
    return ReplaceAllText(text, QStringLiteral("'"), QStringLiteral("''"));
}

QString MatchRegEx(const QString& subject, const QString& pattern)
{
    return FirstMatchOf(pattern, subject, RegExDialect::Perl);
}

int VariantToInteger(const Variant& value)
{
    return value.isNullOrEmpty() ? 0 : value.toInt();
}

Variant MaxVariant(const Variant& a, const Variant& b)
{
    const auto o = orderOf(a, b);
    return o && *o > 0 ? a : b;
}

Variant MinVariant(const Variant& a, const Variant& b)
{
    const auto o = orderOf(a, b);
    return o && *o < 0 ? a : b;
}

Variant IifVariant(bool condition, const Variant& a, const Variant& b)
{
    return condition ? a : b;
}

bool IntToBoolean(int value) { return value != 0; }
int BooleanToInt(bool value) { return value ? 1 : 0; }

bool IsBitSet(int value, int bit)
{
    checkBit(bit, 31);
    return (static_cast<unsigned>(value) >> bit) & 1u;
}

void SetBitValue(int& value, int bit, bool on)
{
    checkBit(bit, 31);
    const unsigned mask = 1u << bit;
    value = static_cast<int>(on ? static_cast<unsigned>(value) | mask : static_cast<unsigned>(value) & ~mask);
}

int PowerOfTwo(int n)
{
    checkBit(n, 30);
    return 1 << n;
}

TFontStyles IntToFontStyles(int value)
{
    return TFontStyles::fromInt(value & 15);
}

int FontStylesToInt(TFontStyles styles)
{
    return styles.toInt() & 15;
}

QChar DecimalSeparatorChar()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

QString NextColumnLetters(QString& letters, int count)
{
    constexpr long long lastColumn = 256; // "iv"
    const int n = columnNumber(letters);
    letters = count > 0 ? columnLetters(static_cast<int>(std::min(lastColumn, static_cast<long long>(n) + count)))
                        : letters.toLower();
    return letters;
}

void DeleteFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists()) return;
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) dir.remove(f);
    QDir().rmdir(folder); // only when nothing is left in it
}

QString JpegResourceRoot()
{
    return jpegRoot.get();
}

void SetJpegResourceRoot(const QString& root)
{
    jpegRoot.set(root);
}

QImage LoadJpegResource(const QString& name)
{
    QFile f(JpegResourceRoot() + QLatin1Char('/') + name);
    QImage image;
    if (f.open(QIODevice::ReadOnly)) image = QImage::fromData(f.readAll(), "JPEG");
    if (image.isNull()) throw std::runtime_error("The program has no JPEG resource " + name.toStdString());
    return image;
}

void AppendToTextFile(const QString& fileName, const QString& text)
{
    const QByteArray line = toAnsi(text) + "\r\n";
    std::lock_guard lock(appendMutex);
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EInOutError(QStringLiteral("Cannot open %1: %2").arg(fileName, f.errorString()).toStdString());
    if (f.write(line) != line.size() || !f.flush())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(fileName, f.errorString()).toStdString());
}
