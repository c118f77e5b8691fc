#pragma once
// Database errors as the Firebird access layer delivers them, and the process-wide error hook.
//
// Wherever the layer meets a database error it builds one EIBError. When a hook is installed the
// hook gets the error instead of the caller: it may throw its own exception (the usual case); when it
// returns, the failed operation still ends, with EAbort, a silent exception that carries no message.
// Without a hook the EIBError itself is thrown.

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

// The kinds of database error.
enum class TIBErrorKind {
    Client,      // an error of the access layer itself (not connected, too few values, ...)
    Server,      // an error reported by the server
    Permission,  // a server error with SQL code -551 (no permission)
};

class EIBError : public std::exception {
public:
    EIBError(TIBErrorKind kind, int sqlCode, long engineCode, QString message);

    TIBErrorKind kind() const { return kind_; }
    int sqlCode() const { return sqlCode_; }
    long engineCode() const { return engineCode_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    TIBErrorKind kind_;
    int sqlCode_;
    long engineCode_;
    QString message_;
    std::string what_;
};

// A silent exception: it ends an operation that has already been reported to the user.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

using TDBErrorHook = std::function<void(const EIBError&)>;

void setDBErrorHook(TDBErrorHook hook);
void clearDBErrorHook();
bool hasDBErrorHook();

// Delivers a database error: to the hook when one is set (then EAbort if the hook returns),
// otherwise by throwing it.
[[noreturn]] void raiseDBError(const EIBError& error);
[[noreturn]] void raiseClientError(const QString& message);

// Runs a function with the hook removed, restoring it afterwards (lookups that must not recurse
// into the translation of their own errors use this).
class DBErrorHookSuspender {
public:
    DBErrorHookSuspender();
    ~DBErrorHookSuspender();
    DBErrorHookSuspender(const DBErrorHookSuspender&) = delete;
    DBErrorHookSuspender& operator=(const DBErrorHookSuspender&) = delete;

private:
    TDBErrorHook saved_;
};
