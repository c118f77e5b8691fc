#pragma once
// Access to the Firebird OO API for the classes of this folder: the master interface, a status
// object that turns failures into EIBError, and text conversion in the connection character set.

#include "IBError.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

namespace fbapi {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// A status vector for one or more API calls. check() raises the recorded error, if any.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* get() { return &wrapper_; }
    operator Firebird::CheckStatusWrapper*() { return &wrapper_; }
    bool failed() const;
    // Raises the error through raiseDBError() when the last call failed, after clearing the status.
    void check();
    // The error object for the recorded failure.
    EIBError error() const;
    void clear() { wrapper_.init(); }

private:
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// Text of the server's status messages, one per line, with one trailing full stop removed;
// decoded from UTF-8 when valid, else from the system's 8-bit code page.
QString interpretStatus(const ISC_STATUS* vector);

// Conversion of texts between QString and the connection character set (UTF8, UNICODE_FSS, NONE,
// WIN1251, ...).
class Codec {
public:
    explicit Codec(const QString& charset = QStringLiteral("UTF8"));
    QByteArray encode(const QString& s) const;
    QString decode(const char* data, int len) const;
    const QString& charset() const { return charset_; }

private:
    enum class Kind { Utf8, Latin1, Named } kind_;
    QString charset_;
    QByteArray iconvName_;
};

// Dates: Firebird counts days from 1858-11-17, the Variant from 1899-12-30.
constexpr int kFbDateOffset = 15018;

}  // namespace fbapi
