#include "NExceptions.h"

#include "uLog.h"

#include "AppState.h"
#include "QueryLayer.h"
#include "uErrorMessage.h"

#include <QStringList>

#include <cstdlib>
#include <optional>

namespace {

using Name = std::optional<QString>;

// Engine error codes the translation looks at.
constexpr long kIoError = 335544344;          // the database file cannot be opened
constexpr long kLockConflict = 335544345;     // lock conflict on no wait transaction
constexpr long kDeadlock = 335544336;         // a row changed by a concurrent transaction
constexpr long kShutdown = 335544528;         // database shutdown
constexpr long kDsqlError = 335544569;        // dynamic SQL error
constexpr long kNetworkError = 335544721;     // network request to the server failed
constexpr long kAccessDenied = 335544831;     // access to the database denied by the server's settings
constexpr long kConnectionShutdown = 335544856;  // the attachment was shut down (database shut down, killed)

const QString kMessageQuery = QStringLiteral("select MSG_VALUE from LNG_MESSAGES where LNG_ID = :LNG_ID and MSG_ID = :MSG_ID");

// ---- pieces of the server's texts
//
// Firebird 3 gives every status message its own line, separated by "\n"; object names follow a
// fixed wording, some in double quotes.

// The rest of the line that starts at from.
QString restOfLine(const QString& text, qsizetype from)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
    QString s = end < 0 ? text.mid(from) : text.mid(from, end - from);
    if (s.endsWith(QLatin1Char('\r'))) s.chop(1);
    return s;
}

// The line after the first line that consists of the marker (the name under "Table unknown").
Name lineAfterMarker(const QString& text, const QString& marker)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].trimmed() == marker) return lines[i + 1].trimmed();
    }
    return std::nullopt;
}

// The text after the first occurrence of marker up to the end of its line.
Name afterMarker(const QString& text, const QString& marker)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0) return std::nullopt;
    return restOfLine(text, at + marker.size());
}

// A double-quoted name whose opening quote is at from, with doubled quotes undone. end receives the
// position after the closing quote.
Name quotedName(const QString& text, qsizetype from, qsizetype* end = nullptr)
{
    if (from < 0 || from >= text.size() || text[from] != QLatin1Char('"')) return std::nullopt;
    QString name;
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('"')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                name += QLatin1Char('"');
                ++i;
                continue;
            }
            if (end) *end = i + 1;
            return name;
        }
        name += text[i];
    }
    return std::nullopt;
}

// "violation of PRIMARY or UNIQUE KEY constraint "PK_X" on table "T"": the constraint.
Name uniqueConstraintName(const QString& t)
{
    const QString marker = QStringLiteral("constraint ");
    const qsizetype at = t.indexOf(marker);
    if (at < 0) return std::nullopt;
    return quotedName(t, at + marker.size());
}

// "validation error for column "T"."C", value "*** null ***"": the column C. Older servers wrote the
// column bare ("validation error for column C, value ..."); both read.
Name nullColumnName(const QString& t)
{
    const QString marker = QStringLiteral("validation error for column ");
    const qsizetype at = t.indexOf(marker);
    if (at < 0) return std::nullopt;
    qsizetype pos = at + marker.size();
    if (pos < t.size() && t[pos] == QLatin1Char('"')) {
        for (;;) {
            qsizetype end = -1;
            const Name part = quotedName(t, pos, &end);
            if (!part) return std::nullopt;
            if (end >= t.size() || t[end] != QLatin1Char('.')) return part;
            pos = end + 1;  // "T"."C": the column is the last part
        }
    }
    const qsizetype comma = t.indexOf(QLatin1Char(','), pos);
    if (comma < 0) return std::nullopt;
    return t.mid(pos, comma - pos);
}

// "Operation violates CHECK constraint CHK_X on view or table T": the constraint.
Name checkConstraintName(const QString& t)
{
    const Name rest = afterMarker(t, QStringLiteral("CHECK constraint "));
    if (!rest) return std::nullopt;
    return rest->section(QLatin1Char(' '), 0, 0);
}

// "I/O error during "open" operation for file "/x.fdb"" or "Access to database "/x.fdb" is denied by
// server administrator": the database file name in quotes, as the server wrote it; empty when the
// text names none.
QString databaseFileName(const QString& t)
{
    for (const QString& marker : {QStringLiteral("for file "), QStringLiteral("database ")}) {
        const qsizetype at = t.indexOf(marker);
        if (at < 0) continue;
        const qsizetype from = at + marker.size();
        qsizetype end = -1;
        if (quotedName(t, from, &end)) return t.mid(from, end - from);
    }
    return QString();
}

// The text of a key, a blank and a name; false without a name.
bool lookupKeyed(NFBException& x, const QString& key, const Name& name)
{
    if (!name) return false;
    x.Message = LookupErrorMessage(key) + QLatin1Char(' ') + *name;
    return true;
}

// The text of the key "er" plus the name of a constraint or column, and the error's class; false
// without a name.
bool objectText(NFBException& x, TNErrorCode code, const Name& name)
{
    if (!name) return false;
    x.Code = code;
    x.Message = LookupErrorMessage(QStringLiteral("er") + *name);
    return true;
}

void lockConflict(NFBException& x)
{
    x.Code = ecDeadLock;
    x.Message = LookupErrorMessage(QStringLiteral("lockconfict"));
}

// The rules of a server error; false when none applies, which leaves the generic text.
bool applyServerRule(const EIBError& e, NFBException& x)
{
    const QString& t = x.NativMessage;
    switch (e.sqlCode()) {
    case -902:
        switch (e.engineCode()) {
        case kIoError:
        case kAccessDenied:
            x.Message = QStringLiteral("Could not connect to database: ") + databaseFileName(t);
            return true;
        case kDsqlError:
            return lookupKeyed(x, QStringLiteral("inputparamsmismatch"), afterMarker(t, QStringLiteral("procedure ")));
        default:
            return false;
        }
    case -901:
        if (e.engineCode() == kLockConflict) {
            lockConflict(x);
        } else {
            x.Code = ecExecErr;
            x.Message = LookupErrorMessage(QStringLiteral("errorexecsql"));
        }
        return true;
    case -913:
        // A row that a concurrent transaction changed: what Firebird 3 reports to a no-wait
        // transaction in place of the lock conflict of older servers.
        if (e.engineCode() != kDeadlock) return false;
        lockConflict(x);
        return true;
    case -836:
        x.Code = ecRAISE_ERROR;
        x.Message = RaiseErrorText(t);
        return true;
    case -803: {
        const Name name = uniqueConstraintName(t);
        return objectText(x, name && name->startsWith(QLatin1String("PK_")) ? ecPK : ecUNQ, name);
    }
    case -625:
        return objectText(x, ecNull, nullColumnName(t));
    case -530:
        x.Message = QStringLiteral("SQLCode = ") + QString::number(e.sqlCode()) + QLatin1Char('\n') +
                    QStringLiteral("IBErrorCode = ") + QString::number(e.engineCode()) + QLatin1Char('\n') + t +
                    QStringLiteral("\n\n");
        return true;
    case -297:
        return objectText(x, ecCHK, checkConstraintName(t));
    case -206:
        return lookupKeyed(x, QStringLiteral("unknowncolumn"), lineAfterMarker(t, QStringLiteral("Column unknown")));
    case -204:
        x.Code = ecUnknTable;
        return lookupKeyed(x, QStringLiteral("erunknowntable"), lineAfterMarker(t, QStringLiteral("Table unknown"))) ||
               lookupKeyed(x, QStringLiteral("erunknownprocedure"),
                           lineAfterMarker(t, QStringLiteral("Procedure unknown")));
    case -104:
        x.Code = ecSQLError;
        x.Message = LookupErrorMessage(QStringLiteral("errorsql"));
        return true;
    default:
        return false;
    }
}

void applyPermissionRule(NFBException& x)
{
    const QString& t = x.NativMessage;
    x.Code = ecNoGrants;
    if (!lookupKeyed(x, QStringLiteral("nograntsforprocedure"), afterMarker(t, QStringLiteral("to PROCEDURE "))) &&
        !lookupKeyed(x, QStringLiteral("nograntsfortable"), afterMarker(t, QStringLiteral("to TABLE "))))
        x.Message = QLatin1Char(' ') + t;
}

bool isServerLoss(const EIBError& e)
{
    if (e.kind() != TIBErrorKind::Server || e.sqlCode() != -902) return false;
    return e.engineCode() == kShutdown || e.engineCode() == kNetworkError || e.engineCode() == kConnectionShutdown;
}

DBErrorServices defaultServices()
{
    DBErrorServices s;
    s.sendEventMessage = [](const QString& text) { SendEventMessage(text); };
    s.getMessage = [](const QString& key) { return LookupErrorMessage(key); };
    s.showErrorDialog = [](const QString& message, const QString& detail) {
        TfErrorMessage::ShowError(message, detail);
    };
    s.exitProcess = [](int code) { std::_Exit(code); };
    return s;
}

// Delphi-style formatting of a text with values: %s, %d, %u, %x, %f, %e, %g, %n, %m with optional
// "index:", "-", width and ".precision"; "%%" is a percent sign. A specifier without a value, or one
// this formatter does not know, stays as written.
QString formatWithValues(const QString& format, const TParams& args)
{
    QString out;
    std::size_t next = 0;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        auto readNumber = [&](int& value) {
            const qsizetype start = j;
            while (j < format.size() && format[j].isDigit()) ++j;
            if (j == start) return false;
            value = format.mid(start, j - start).toInt();
            return true;
        };
        int number = -1;
        std::size_t index = next;
        const qsizetype afterPercent = j;
        if (readNumber(number) && j < format.size() && format[j] == QLatin1Char(':')) {
            index = static_cast<std::size_t>(number);
            ++j;
        } else {
            j = afterPercent;
        }
        bool left = false;
        if (j < format.size() && format[j] == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        int width = 0;
        readNumber(width);
        int precision = -1;
        if (j < format.size() && format[j] == QLatin1Char('.')) {
            ++j;
            precision = 0;
            readNumber(precision);
        }
        if (j >= format.size() || index >= args.size()) {
            out += format.mid(i, j - i);
            i = j;
            continue;
        }
        const QChar type = format[j].toLower();
        const Variant& v = args[index];
        QString piece;
        try {
            switch (type.unicode()) {
            case 's': piece = v.toString(); if (precision >= 0) piece.truncate(precision); break;
            case 'd': piece = QString::number(v.toInt64()); break;
            case 'u': piece = QString::number(static_cast<quint64>(v.toInt64())); break;
            case 'x': piece = QString::number(v.toInt64(), 16).toUpper(); break;
            case 'f': case 'n': case 'm':
                piece = QString::number(v.toDouble(), 'f', precision < 0 ? 2 : precision); break;
            case 'e': piece = QString::number(v.toDouble(), 'e', precision < 0 ? 15 : precision); break;
            case 'g': piece = QString::number(v.toDouble(), 'g', precision < 0 ? 15 : precision); break;
            default: piece = format.mid(i, j + 1 - i); break;
            }
        } catch (const VariantCastError&) {
            piece = v.toString();
        }
        if (piece.size() < width) piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        next = index + 1;
        i = j + 1;
    }
    return out;
}

}  // namespace

// ---- NFBException

NFBException::NFBException(TNErrorCode code, const QString& nativMessage, const QString& message, bool processed)
    : Message(message), Code(code), NativMessage(nativMessage), Processed(processed)
{
}

NFBException::NFBException(const QString& message) : Message(message), NativMessage(message) {}

const char* NFBException::what() const noexcept
{
    try {
        what_ = Message.toStdString();
    } catch (...) {
        return "NFBException";
    }
    return what_.c_str();
}

// ---- services

DBErrorServices& dbErrorServices()
{
    static DBErrorServices services = defaultServices();
    return services;
}

void ResetDBErrorServices() { dbErrorServices() = defaultServices(); }

// ---- the hook

void InstallDBErrorHook() { setDBErrorHook(&TranslateDBError); }
void RemoveDBErrorHook() { clearDBErrorHook(); }

void TranslateDBError(const EIBError& error)
{
    NFBException x(ecPK, error.message(), QString(), true);
    if (const auto& send = dbErrorServices().sendEventMessage) send(error.message());

    if (isServerLoss(error)) {
        // Nothing can go on without the connection: say so and end at once, with a failure code.
        TfErrorMessage::ShowError(error.message(), QString());
        dbErrorServices().exitProcess(kServerLostExitCode);
        return;
    }

    bool applied = false;
    if (error.kind() == TIBErrorKind::Server) {
        applied = applyServerRule(error, x);
    } else if (error.kind() == TIBErrorKind::Permission && error.sqlCode() == -551) {
        applyPermissionRule(x);
        applied = true;
    }
    if (!applied) x.Message = LookupErrorMessage(QStringLiteral("error"));

    if (MainWindowExists()) throw x;
    TfErrorMessage::ShowError(x.Message, x.NativMessage);
}

// ---- messages

Variant QueryMessageValue(const QString& key) { return QueryValue(kMessageQuery, {DialogLanguage(), key}); }

QString LookupErrorMessage(const QString& key)
{
    if (!MainWindowExists() || key.isEmpty()) return key;
    DBErrorHookSuspender noHook;
    try {
        const Variant v = QueryMessageValue(key);
        if (!v.isNullOrEmpty()) return v.toString();
    } catch (const std::exception&) {
        // A failed lookup shows the key itself.
    }
    return key;
}

QString RaiseErrorText(const QString& serverText)
{
    // exception 1
    // RAISE$ERROR
    // key1[%5%]key2        <- the business text, possibly over several lines
    // At procedure 'P' line: 1, col: 35
    const QString name = QStringLiteral("RAISE$ERROR");
    const qsizetype at = serverText.indexOf(name);
    if (at < 0) return QString();
    qsizetype from = serverText.indexOf(QLatin1Char('\n'), at);
    if (from < 0) return QString();
    ++from;
    // The text ends at the first line that tells where it was raised: in a procedure, a trigger or an
    // execute block. Without such a line it runs to the end.
    qsizetype end = serverText.size();
    for (const QString& where : {QStringLiteral("\nAt procedure"), QStringLiteral("\nAt trigger"),
                                 QStringLiteral("\nAt block")}) {
        const qsizetype p = serverText.indexOf(where, from - 1);
        if (p >= 0 && p < end) end = p;
    }
    QString rest = end > from ? serverText.mid(from, end - from) : QString();
    if (rest.endsWith(QLatin1Char('\r'))) rest.chop(1);

    QString result;
    for (;;) {
        const qsizetype open = rest.indexOf(QLatin1String("[%"));
        if (open < 0) break;
        result += LookupErrorMessage(rest.left(open));
        const qsizetype close = rest.indexOf(QLatin1String("%]"), open + 2);
        if (close < 0) {
            // An insert that is never closed: the rest is the insert.
            result += rest.mid(open + 2);
            return result;
        }
        result += rest.mid(open + 2, close - open - 2);
        rest.remove(0, close + 2);
    }
    if (!rest.isEmpty()) result += LookupErrorMessage(rest);
    return result;
}

// ---- raising from program code

void RaiseLocalizedError(const QString& message, const QString& messageKey, const QString& detail,
                         const QString& detailKey)
{
    const auto text = [](const QString& given, const QString& key) {
        if (!given.isEmpty() || key.isEmpty()) return given;
        return dbErrorServices().getMessage(key);
    };
    throw NFBException(ecPK, text(detail, detailKey), text(message, messageKey), true);
}

void RaiseFBException(const QString& message, const QString& detail)
{
    throw NFBException(ecPK, detail, message, true);
}

bool HandleDatabaseError(const QString& text, const TParams& args, const std::exception* error)
{
    if (const auto* fb = dynamic_cast<const NFBException*>(error); fb && fb->Code == ecRAISE_ERROR) {
        dbErrorServices().showErrorDialog(fb->Message, fb->NativMessage);
        return true;
    }
    if (!text.contains(QLatin1String("RAISE$ERROR"))) return false;

    // The first two lines are the exception's number and name; the text runs to the location line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString collected;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.startsWith(QLatin1String("At"))) break;
        collected += line + QLatin1Char('\n');
    }
    if (!args.empty()) collected = formatWithValues(collected, args);
    if (collected.isEmpty()) return false;
    dbErrorServices().showErrorDialog(collected, QString());
    return true;
}
