#include "QueryLayer.h"

#include "IBSQL.h"

#include <cmath>

namespace {

TIBDatabase* g_mainConnection = nullptr;

TIBTransaction* newTransaction(TIBDatabase* db, QObject* owner, const QStringList& items)
{
    auto* t = new TIBTransaction(owner);
    t->Params.clear();
    t->Params = items;
    t->setDefaultDatabase(db);
    return t;
}

// The transaction of one call: the caller's (left as it is), or a private one that the call commits
// when it succeeds and rolls back when it fails.
class CallTransaction {
public:
    CallTransaction(TIBDatabase* db, TIBTransaction* caller, bool readOnly = false) : tr_(caller)
    {
        if (!tr_) {
            own_.reset(readOnly ? NewReadOnlyTransaction(db) : NewReadCommittedTransaction(db));
            tr_ = own_.get();
        }
        if (!tr_->InTransaction()) tr_->StartTransaction();
    }
    ~CallTransaction()
    {
        if (own_ && own_->InTransaction()) {
            try {
                own_->Rollback();
            } catch (...) {  // the call's own error is the one that matters
            }
        }
    }
    TIBTransaction* get() const { return tr_; }
    void commit()
    {
        if (own_ && own_->InTransaction()) own_->Commit();
    }

private:
    TIBTransaction* tr_;
    std::unique_ptr<TIBTransaction> own_;
};

void checkValueCount(int params, size_t values)
{
    if (values < static_cast<size_t>(params))
        raiseClientError(QStringLiteral("The statement has %1 parameters but %2 values were given")
                             .arg(params)
                             .arg(values));
}

// Binds parameter i to value i for every parameter of the prepared statement; surplus values are
// ignored. With skipArrays an array value leaves its parameter Null.
void bind(TIBSQL& q, const TParams& values, bool skipArrays = false)
{
    const int n = q.ParamCount();
    checkValueCount(n, values.size());
    for (int i = 0; i < n; ++i) {
        const Variant& v = values[static_cast<size_t>(i)];
        q.setParam(i, skipArrays && v.isArray() ? Variant::null() : v);
    }
}

void bind(TIBDataSet& ds, const TParams& values)
{
    const int n = ds.ParamCount();
    checkValueCount(n, values.size());
    for (int i = 0; i < n; ++i) ds.setParam(i, values[static_cast<size_t>(i)]);
}

// A statement on the connection in the call's transaction, prepared.
struct CallStatement {
    CallStatement(TIBDatabase* db, const QString& sql, TIBTransaction* tr)
    {
        q.setDatabase(db);
        q.setTransaction(tr);
        q.setSQL(sql);
        q.Prepare();
    }
    bool selectRow() const
    {
        return q.IsSelect() && q.HasRow();
    }
    TIBSQL q;
};

// One statement of a call: prepared in the call's transaction, bound, executed, read by the reader
// (which gets the statement, positioned on its first row), closed, and committed when private.
template <class Reader>
auto runStatement(TIBDatabase* db, const QString& sql, const TParams& values, TIBTransaction* tr, Reader read,
                  bool skipArrays = false)
{
    CallTransaction t(db, tr);
    CallStatement s(db, sql, t.get());
    bind(s.q, values, skipArrays);
    s.q.ExecQuery();
    auto result = read(s);
    s.q.Close();
    t.commit();
    return result;
}

std::unique_ptr<TIBDataSet> openDataSet(TIBDatabase* db, const QString& sql, const TParams& values,
                                        TIBTransaction* tr)
{
    auto ds = std::make_unique<TIBDataSet>();
    ds->setDatabase(db);
    ds->setTransaction(tr);
    ds->setSelectSQL(sql);
    if (!tr->InTransaction()) tr->StartTransaction();
    bind(*ds, values);
    ds->Open();
    return ds;
}

TDateTime serverValue(TIBDatabase* db, const QString& sql)
{
    std::unique_ptr<TIBTransaction> readOnly(NewReadOnlyTransaction(db));
    const Variant v = runStatement(db, sql, {}, readOnly.get(),
                                   [](CallStatement& s) { return s.selectRow() ? s.q.Field(0) : Variant::null(); });
    readOnly->Commit();
    if (v.isNull()) raiseClientError(QStringLiteral("The server gave no date"));
    return v.toDateTime();
}

}  // namespace

// ------------------------------------------------------------------------------------ transactions

TIBTransaction* NewReadCommittedTransaction(TIBDatabase* db, QObject* owner)
{
    return newTransaction(db, owner, {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                      QStringLiteral("nowait")});
}

TIBTransaction* NewReadOnlyTransaction(TIBDatabase* db, QObject* owner)
{
    return newTransaction(db, owner, {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                      QStringLiteral("nowait"), QStringLiteral("read")});
}

TIBTransaction* NewSnapshotTransaction(TIBDatabase* db, QObject* owner)
{
    return newTransaction(db, owner, {QStringLiteral("read"), QStringLiteral("concurrency"), QStringLiteral("wait")});
}

// ------------------------------------------------------------------------------ on a connection

Variant GetSQLValue(TIBDatabase* db, const QString& sql, const TParams& values, TIBTransaction* tr)
{
    return runStatement(
        db, sql, values, tr, [](CallStatement& s) { return s.selectRow() ? s.q.Field(0) : Variant::null(); }, true);
}

QString GetSQLString(TIBDatabase* db, const QString& sql, const TParams& values, TIBTransaction* tr)
{
    return runStatement(db, sql, values, tr,
                        [](CallStatement& s) { return s.selectRow() ? s.q.Field(0).toString() : QString(); });
}

std::unique_ptr<QBuffer> GetSQLBlob(TIBDatabase* db, const QString& sql, const TParams& values, TIBTransaction* tr)
{
    CallTransaction t(db, tr);
    std::unique_ptr<QBuffer> stream;
    {
        auto ds = openDataSet(db, sql, values, t.get());
        if (!ds->IsEmpty() && ds->FieldCount() > 0 && !ds->Fields(0)->IsNull()) {
            stream = std::make_unique<QBuffer>();
            stream->setData(ds->Fields(0)->AsVariant().toBytes());
            stream->open(QIODevice::ReadWrite);
            stream->seek(0);
        }
    }
    t.commit();
    return stream;
}

QString ExecProcedureText(const QString& procedure, int valueCount)
{
    QString text = QStringLiteral("execute procedure ") + procedure;
    if (valueCount >= 1) {
        text += QLatin1Char('(');
        for (int i = 0; i < valueCount; ++i) {
            if (i) text += QLatin1Char(',');
            text += QStringLiteral(":param") + QString::number(i);
        }
        text += QLatin1Char(')');
    }
    return text;
}

Variant ExecProcedure(TIBDatabase* db, const QString& procedure, const TParams& values, TIBTransaction* tr)
{
    return runStatement(db, ExecProcedureText(procedure, static_cast<int>(values.size())), values, tr,
                        [](CallStatement& s) {
                            return (s.q.HasRow() && s.q.FieldCount() > 0) ? s.q.Field(0) : Variant::null();
                        });
}

int GetSQLRow(TIBDatabase* db, const QString& sql, const TParams& values, TParams& row, TIBTransaction* tr)
{
    return runStatement(db, sql, values, tr, [&row](CallStatement& s) {
        if (!s.selectRow()) {
            row.assign(static_cast<size_t>(s.q.FieldCount()), Variant::null());
            return 0;
        }
        s.q.ReadRow(row);
        return 1;
    });
}

// Column and table reads walk the statement's cursor straight into the result: the same rows as a
// query dataset fetching all and going back to the first, without holding them twice.
int GetSQLColumn(TIBDatabase* db, const QString& sql, const TParams& values, TParams& column, TIBTransaction* tr)
{
    column.clear();
    return runStatement(db, sql, values, tr, [&column](CallStatement& s) {
        if (s.q.IsSelect())
            for (; !s.q.Eof(); s.q.Next()) column.push_back(s.q.Field(0));
        return static_cast<int>(column.size());
    });
}

int GetSQLRows(TIBDatabase* db, const QString& sql, const TParams& values, TResults& rows, TIBTransaction* tr)
{
    rows.clear();
    return runStatement(db, sql, values, tr, [&rows](CallStatement& s) {
        if (s.q.IsSelect())
            for (; !s.q.Eof(); s.q.Next()) {
                rows.emplace_back();
                s.q.ReadRow(rows.back());
            }
        return static_cast<int>(rows.size());
    });
}

std::unique_ptr<TIBDataSet> OpenSQLQuery(TIBDatabase* db, const QString& sql, const TParams& values,
                                         TIBTransaction* tr)
{
    if (tr) return openDataSet(db, sql, values, tr);
    // The private transaction belongs to the query: freeing the query ends it.
    auto ds = std::make_unique<TIBDataSet>();
    TIBTransaction* own = NewReadCommittedTransaction(db, ds.get());
    ds->setDatabase(db);
    ds->setTransaction(own);
    ds->setSelectSQL(sql);
    own->StartTransaction();
    bind(*ds, values);
    ds->Open();
    return ds;
}

Variant ExecSQLWithStream(TIBDatabase* db, const QString& sql, QIODevice* stream, TIBTransaction* tr)
{
    if (!stream) return Variant();
    CallTransaction t(db, tr);
    CallStatement s(db, sql, t.get());
    if (!stream->isOpen()) stream->open(QIODevice::ReadOnly);
    stream->seek(0);
    const QByteArray data = stream->readAll();
    if (s.q.ParamCount() < 1) raiseClientError(QStringLiteral("The statement has no parameter for the stream"));
    s.q.setParam(0, Variant(data));
    s.q.ExecQuery();
    const Variant v = s.selectRow() ? s.q.Field(0) : Variant::null();
    s.q.Close();
    t.commit();
    return v;
}

QString GetDBCharset(TIBDatabase* db)
{
    QString result;
    {
        // The answer is only a choice of client character set: a failure here means "use the
        // default", and the real connection reports its own errors later.
        DBErrorHookSuspender quiet;
        try {
            if (!db->Connected()) db->Open();
            if (db->Connected()) {
                const Variant v = GetSQLValue(db, QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE"));
                if (!v.isNull()) result = v.toString();
            }
        } catch (...) {
        }
        try {
            db->Close();
        } catch (...) {
        }
    }
    if (result.isEmpty()) result = QStringLiteral("UNICODE_FSS");
    return result;
}

TDateTime GetServerDate(TIBDatabase* db)
{
    return std::floor(serverValue(db, QStringLiteral("select current_date from rdb$database")));
}

TDateTime GetServerTime(TIBDatabase* db)
{
    const TDateTime t = serverValue(db, QStringLiteral("select current_time from rdb$database"));
    return truncateToSeconds(t - std::floor(t));
}

TDateTime GetServerDateTime(TIBDatabase* db)
{
    return truncateToSeconds(serverValue(db, QStringLiteral("select DATE_TIME from GET_CURR_DATE_TIME")));
}

int GetNewID(TIBDatabase* db, const QString& generator, int step)
{
    QString name = generator;
    name.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString sql =
        QStringLiteral("SELECT ID FROM GEN_ID_EX('") + name + QStringLiteral("', ") + QString::number(step) + QLatin1Char(')');
    return runStatement(db, sql, {}, nullptr, [&generator](CallStatement& s) {
        if (!s.selectRow()) raiseClientError(QStringLiteral("GEN_ID_EX gave no identifier for %1").arg(generator));
        return s.q.Field(0).toInt();
    });
}

// ---------------------------------------------------------------------------- the main connection

void setMainConnection(TIBDatabase* db) { g_mainConnection = db; }

TIBDatabase* MainConnection()
{
    if (!g_mainConnection) raiseClientError(QStringLiteral("The program is not connected to a database"));
    return g_mainConnection;
}

Variant QueryValue(const QString& sql, const TParams& values, TIBTransaction* tr)
{
    return GetSQLValue(MainConnection(), sql, values, tr);
}
QString QueryString(const QString& sql, const TParams& values, TIBTransaction* tr)
{
    return GetSQLString(MainConnection(), sql, values, tr);
}
std::unique_ptr<QBuffer> QueryBlob(const QString& sql, const TParams& values, TIBTransaction* tr)
{
    return GetSQLBlob(MainConnection(), sql, values, tr);
}
Variant ExecProc(const QString& procedure, const TParams& values, TIBTransaction* tr)
{
    return ExecProcedure(MainConnection(), procedure, values, tr);
}
int QueryRow(const QString& sql, const TParams& values, TParams& row, TIBTransaction* tr)
{
    return GetSQLRow(MainConnection(), sql, values, row, tr);
}
Variant QueryColumnCount(const QString& sql, const TParams& values, TParams& column, TIBTransaction* tr)
{
    return Variant(GetSQLColumn(MainConnection(), sql, values, column, tr));
}
int QueryTable(const QString& sql, const TParams& values, TResults& rows, TIBTransaction* tr)
{
    return GetSQLRows(MainConnection(), sql, values, rows, tr);
}
std::unique_ptr<TIBDataSet> OpenQuery(const QString& sql, const TParams& values, TIBTransaction* tr)
{
    return OpenSQLQuery(MainConnection(), sql, values, tr);
}
QString DatabaseCharset() { return GetDBCharset(MainConnection()); }
TDateTime ServerDate() { return GetServerDate(MainConnection()); }
TDateTime ServerTime() { return GetServerTime(MainConnection()); }
TDateTime ServerDateTime() { return GetServerDateTime(MainConnection()); }
int NextGeneratorValue(const QString& generator, int step) { return GetNewID(MainConnection(), generator, step); }
TIBTransaction* NewWorkTransaction(QObject* owner) { return NewReadCommittedTransaction(MainConnection(), owner); }
TIBTransaction* NewReadOnlyWorkTransaction(QObject* owner) { return NewReadOnlyTransaction(MainConnection(), owner); }
TIBTransaction* NewSnapshotWorkTransaction(QObject* owner) { return NewSnapshotTransaction(MainConnection(), owner); }
