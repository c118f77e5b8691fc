#pragma once
// Connection and transaction components over the Firebird OO API.
//
// TIBDatabase: one attachment, opened from a database name in connection-string form
// ("host:path", "host/port:path" or a local file path) and parameter lines such as "user_name=",
// "password=", "sql_role_name=", "lc_ctype=".
// TIBTransaction: one transaction on a database, built from named parameter items ("read_committed",
// "rec_version", "nowait", "read", "concurrency", ...); several may be active on one attachment.
//
// Both are QObjects: an owner given at creation frees them with itself. Closing a database ends its
// active transactions with their default action and frees the statements prepared on it.

#include "IBError.h"

#include <QObject>
#include <QStringList>

#include <set>

namespace Firebird {
class IAttachment;
class ITransaction;
}
namespace fbapi {
class Codec;
}

class TIBTransaction;
class TIBSQL;

class TIBDatabase : public QObject {
    Q_OBJECT
public:
    explicit TIBDatabase(QObject* owner = nullptr);
    ~TIBDatabase() override;

    QString DatabaseName;
    QStringList Params;
    bool LoginPrompt = false;  // kept for forms that set it; there is never a prompt
    int SQLDialect = 3;        // the client dialect used to prepare statements

    void Open();
    void Close();
    bool Connected() const { return att_ != nullptr; }
    void setConnected(bool on) { on ? Open() : Close(); }

    // The transaction that statements use when they are given none.
    TIBTransaction* DefaultTransaction = nullptr;

    // The value of a parameter line ("lc_ctype" -> "UTF8"), empty when absent.
    QString paramValue(const QString& name) const;
    // The connection character set (lc_ctype), "NONE" when not given.
    QString connectionCharset() const;
    // The database's own SQL dialect, read from the server after connecting.
    int databaseDialect() const { return dbDialect_; }
    // This attachment's identifier (CURRENT_CONNECTION), 0 when not connected.
    qint64 attachmentId() const { return attachmentId_; }

    // Raises a client error when not connected.
    Firebird::IAttachment* attachment() const;
    const fbapi::Codec& codec() const;

    // Registry of the objects that live on this attachment (kept by the objects themselves).
    void registerTransaction(TIBTransaction* t) { transactions_.insert(t); }
    void unregisterTransaction(TIBTransaction* t) { transactions_.erase(t); }
    void registerStatement(TIBSQL* s) { statements_.insert(s); }
    void unregisterStatement(TIBSQL* s) { statements_.erase(s); }

private:
    Firebird::IAttachment* att_ = nullptr;
    fbapi::Codec* codec_ = nullptr;
    int dbDialect_ = 3;
    qint64 attachmentId_ = 0;
    std::set<TIBTransaction*> transactions_;
    std::set<TIBSQL*> statements_;
};

// Ends the Firebird client and the embedded engine (their threads and caches). Called once when the
// process ends, after every connection has been closed.
void ShutdownFirebirdClient();

enum class TTransactionAction { Rollback, Commit };

class TIBTransaction : public QObject {
    Q_OBJECT
public:
    explicit TIBTransaction(QObject* owner = nullptr);
    ~TIBTransaction() override;

    QStringList Params;
    // What ends a transaction that is still active when it is freed or its database closes.
    TTransactionAction DefaultAction = TTransactionAction::Commit;

    void setDefaultDatabase(TIBDatabase* db);
    TIBDatabase* DefaultDatabase() const { return db_; }

    void StartTransaction();
    void Commit();
    void Rollback();
    void CommitRetaining();
    void RollbackRetaining();
    bool InTransaction() const { return tra_ != nullptr; }
    bool Active() const { return InTransaction(); }

    // Raises a client error when not active.
    Firebird::ITransaction* handle() const;

    // Statements with an open cursor in this transaction close it before the transaction ends.
    void registerCursor(TIBSQL* s) { cursors_.insert(s); }
    void unregisterCursor(TIBSQL* s) { cursors_.erase(s); }

    // Ends the transaction with the default action; used when the database closes.
    void endWithDefaultAction();

private:
    void closeCursors();
    void release();
    TIBDatabase* db_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
    std::set<TIBSQL*> cursors_;
};
