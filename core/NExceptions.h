#pragma once
// The program's exception for database errors, and the translation of every database error into it.
//
// The Firebird access layer hands each error to a process-wide hook (IBError.h). TranslateDBError,
// installed by InstallDBErrorHook at start-up, classifies the error by SQL code and engine code,
// takes the user's text from LNG_MESSAGES by a message key and raises NFBException with the server's
// own text as NativMessage. Before the main window exists the error is shown in the error window
// instead and the failed operation ends with EAbort.

#include "IBError.h"
#include "uTypes.h"

#include <QString>

#include <exception>
#include <functional>
#include <string>

// Class of a database error. The values keep their order: callers store and compare them.
enum TNErrorCode : int {
    ecPK,           // primary-key violation
    ecUNQ,          // unique-key violation
    ecNull,         // a required column left empty
    ecCHK,          // check-constraint violation
    ecRAISE_ERROR,  // business error of a stored procedure or trigger, with a ready user text
    ecSQLError,     // error in the statement text
    ecExecErr,      // error while running a statement
    ecNoGrants,     // no permission
    ecUnknTable,    // unknown table or procedure
    ecDeadLock,     // lock conflict with another transaction
};

class NFBException : public std::exception {
public:
    NFBException(TNErrorCode code, const QString& nativMessage, const QString& message, bool processed);
    // Message and NativMessage both set to the text.
    explicit NFBException(const QString& message);

    const char* what() const noexcept override;

    QString Message;             // the text shown to the user
    TNErrorCode Code = ecPK;
    QString NativMessage;        // the server's own text, or a detail text
    bool Processed = false;      // true when raised by the translation or the helpers below

private:
    mutable std::string what_;
};

// ---- the hook
void InstallDBErrorHook();
void RemoveDBErrorHook();
// Translates one database error. Raises NFBException while the main window exists; otherwise shows
// the error window and returns. Loss of the server ends the process after the window, either way.
void TranslateDBError(const EIBError& error);

// ---- messages
// The text of a message key in the dialog language, or the key itself (also before the main window
// exists, and when the lookup fails).
QString LookupErrorMessage(const QString& key);
// The MSG_VALUE of a key in the dialog language (Null when there is no row). Database errors reach the
// caller through the hook.
Variant QueryMessageValue(const QString& key);
// The business text of a RAISE$ERROR error: message keys resolved, [%...%] inserts kept as written.
// Empty when the text holds no RAISE$ERROR.
QString RaiseErrorText(const QString& serverText);

// ---- raising from program code
// Message, or when empty the text of messageKey; NativMessage likewise from detail / detailKey.
[[noreturn]] void RaiseLocalizedError(const QString& message, const QString& messageKey, const QString& detail,
                                      const QString& detailKey);
[[noreturn]] void RaiseFBException(const QString& message, const QString& detail);

// Shows a business error if there is one (an NFBException with ecRAISE_ERROR, or a RAISE$ERROR text
// formatted with args); true when something was shown.
bool HandleDatabaseError(const QString& text, const TParams& args, const std::exception* error);

// ---- connections to the rest of the program
// The translation needs a few services of higher units. Each has a default that works on its own;
// the program start-up connects the real ones.
struct DBErrorServices {
    // Sends a text to the event viewer. Default: SendEventMessage.
    std::function<void(const QString& text)> sendEventMessage;
    // The message component's text of a key. Default: LookupErrorMessage.
    std::function<QString(const QString& key)> getMessage;
    // The message component's error dialog. Default: the error window.
    std::function<void(const QString& message, const QString& detail)> showErrorDialog;
    // Ends the process at once. Default: std::_Exit.
    std::function<void(int exitCode)> exitProcess;
};
// The services in use; assign a member to replace it, or call ResetDBErrorServices for the defaults.
DBErrorServices& dbErrorServices();
void ResetDBErrorServices();

// Exit code of the process after the server was lost.
constexpr int kServerLostExitCode = 1;
