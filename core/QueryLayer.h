#pragma once
// The query layer: one SQL statement, its values by position, an optional transaction, and a result
// in one of a few shapes. Without a transaction a call runs in a private read-committed, record-version,
// no-wait transaction that it commits and frees. Errors travel through the database error hook.
//
// The first set of functions takes a connection; the second set (QueryValue, ExecProc, ...) runs on
// the main connection, a process-wide connection that the program sets once it has connected.

#include "IBDataSet.h"
#include "IBDatabase.h"
#include "uTypes.h"

#include <QBuffer>
#include <QIODevice>

#include <memory>

// Date-time as days since 1899-12-30.
using TDateTime = double;

// ---- transactions
TIBTransaction* NewReadCommittedTransaction(TIBDatabase* db, QObject* owner = nullptr);
TIBTransaction* NewReadOnlyTransaction(TIBDatabase* db, QObject* owner = nullptr);
TIBTransaction* NewSnapshotTransaction(TIBDatabase* db, QObject* owner = nullptr);

// ---- functions on a given connection
Variant GetSQLValue(TIBDatabase* db, const QString& sql, const TParams& values = {}, TIBTransaction* tr = nullptr);
QString GetSQLString(TIBDatabase* db, const QString& sql, const TParams& values = {}, TIBTransaction* tr = nullptr);
// A new stream over the blob in the first column of the first row; null when there is no row or the
// value is Null.
std::unique_ptr<QBuffer> GetSQLBlob(TIBDatabase* db, const QString& sql, const TParams& values = {},
                                    TIBTransaction* tr = nullptr);
Variant ExecProcedure(TIBDatabase* db, const QString& procedure, const TParams& values = {},
                      TIBTransaction* tr = nullptr);
int GetSQLRow(TIBDatabase* db, const QString& sql, const TParams& values, TParams& row, TIBTransaction* tr = nullptr);
int GetSQLColumn(TIBDatabase* db, const QString& sql, const TParams& values, TParams& column,
                 TIBTransaction* tr = nullptr);
int GetSQLRows(TIBDatabase* db, const QString& sql, const TParams& values, TResults& rows,
               TIBTransaction* tr = nullptr);
// The open query, positioned on its first row. A private transaction belongs to the query.
std::unique_ptr<TIBDataSet> OpenSQLQuery(TIBDatabase* db, const QString& sql, const TParams& values = {},
                                         TIBTransaction* tr = nullptr);
// Runs a statement whose first parameter is loaded from the whole stream as a blob. With no stream
// nothing runs and the result is unassigned.
Variant ExecSQLWithStream(TIBDatabase* db, const QString& sql, QIODevice* stream, TIBTransaction* tr = nullptr);
// The database's default character set, found on a connection that is not yet open; "UNICODE_FSS"
// when it cannot be found. Leaves the connection closed.
QString GetDBCharset(TIBDatabase* db);
TDateTime GetServerDate(TIBDatabase* db);
TDateTime GetServerTime(TIBDatabase* db);
TDateTime GetServerDateTime(TIBDatabase* db);
// The next identifier from GEN_ID_EX.
int GetNewID(TIBDatabase* db, const QString& generator, int step = 1);

// The statement text ExecProcedure sends for a procedure and a number of values.
QString ExecProcedureText(const QString& procedure, int valueCount);

// ---- the main connection
void setMainConnection(TIBDatabase* db);
// Raises a client error when no main connection is set.
TIBDatabase* MainConnection();

Variant QueryValue(const QString& sql, const TParams& values = {}, TIBTransaction* tr = nullptr);
QString QueryString(const QString& sql, const TParams& values = {}, TIBTransaction* tr = nullptr);
std::unique_ptr<QBuffer> QueryBlob(const QString& sql, const TParams& values = {}, TIBTransaction* tr = nullptr);
Variant ExecProc(const QString& procedure, const TParams& values = {}, TIBTransaction* tr = nullptr);
int QueryRow(const QString& sql, const TParams& values, TParams& row, TIBTransaction* tr = nullptr);
Variant QueryColumnCount(const QString& sql, const TParams& values, TParams& column, TIBTransaction* tr = nullptr);
int QueryTable(const QString& sql, const TParams& values, TResults& rows, TIBTransaction* tr = nullptr);
std::unique_ptr<TIBDataSet> OpenQuery(const QString& sql, const TParams& values = {}, TIBTransaction* tr = nullptr);
QString DatabaseCharset();
TDateTime ServerDate();
TDateTime ServerTime();
TDateTime ServerDateTime();
int NextGeneratorValue(const QString& generator, int step = 1);
TIBTransaction* NewWorkTransaction(QObject* owner = nullptr);
TIBTransaction* NewReadOnlyWorkTransaction(QObject* owner = nullptr);
TIBTransaction* NewSnapshotWorkTransaction(QObject* owner = nullptr);
