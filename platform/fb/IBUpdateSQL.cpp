#include "IBUpdateSQL.h"

#include "IBDataSet.h"

namespace {

const char* kindName(int slot)
{
    static const char* names[] = {"modify", "insert", "delete", "refresh"};
    return names[slot];
}

constexpr int kRefreshSlot = 3;

}  // namespace

TIBUpdateSQLW::TIBUpdateSQLW(QObject* owner) : QObject(owner) {}

TIBUpdateSQLW::~TIBUpdateSQLW() = default;

const QString& TIBUpdateSQLW::SQL(TUpdateKind kind) const
{
    switch (kind) {
    case TUpdateKind::ukInsert: return InsertSQL;
    case TUpdateKind::ukDelete: return DeleteSQL;
    case TUpdateKind::ukModify: break;
    }
    return ModifySQL;
}

TIBTransaction* TIBUpdateSQLW::transactionFor(TIBDataSet& ds) const
{
    TIBTransaction* t = tr_ ? tr_.data() : ds.Transaction();
    if (!t) raiseClientError(QStringLiteral("Dataset %1 has no update transaction").arg(ds.objectName()));
    return t;
}

TIBSQL& TIBUpdateSQLW::statement(int slot, TIBDataSet& ds, TIBTransaction* t, const QString& sql)
{
    if (!stmts_[slot]) stmts_[slot] = std::make_unique<TIBSQL>();
    TIBSQL& q = *stmts_[slot];
    q.setDatabase(ds.Database());
    q.setTransaction(t);
    q.setSQL(sql);
    return q;
}

void TIBUpdateSQLW::bind(TIBSQL& q, TIBDataSet& ds, bool storedValues, const QString& what)
{
    const int n = q.ParamCount();
    const QStringList& names = q.ParamNames();
    for (int i = 0; i < n; ++i) {
        const QString name = i < names.size() ? names[i] : QString();
        const QString upper = name.toUpper();
        Variant v;
        TField* f = nullptr;
        if (upper.startsWith(QLatin1String("OLD_")) && (f = ds.FindField(name.mid(4)))) {
            v = f->OldValue();
        } else if ((f = ds.FindField(name))) {
            v = storedValues ? f->OldValue() : f->Value();
        } else if (upper.startsWith(QLatin1String("NEW_")) && (f = ds.FindField(name.mid(4)))) {
            v = f->Value();
        } else {
            raiseClientError(QStringLiteral("Parameter :%1 of the %2 statement of %3 matches no field")
                                 .arg(name.isEmpty() ? QString::number(i + 1) : name, what, ds.objectName()));
        }
        q.setParam(i, v);
    }
}

void TIBUpdateSQLW::finish(TIBDataSet& ds, TIBTransaction* t, bool ok)
{
    if (!AutoCommit || !t->InTransaction()) return;
    const bool retain = t == ds.Transaction();
    if (ok) {
        retain ? t->CommitRetaining() : t->Commit();
        return;
    }
    // The statement's own error is the one to report.
    try {
        retain ? t->RollbackRetaining() : t->Rollback();
    } catch (...) {
    }
}

void TIBUpdateSQLW::Apply(TUpdateKind kind, TIBDataSet& ds)
{
    const int slot = static_cast<int>(kind);
    const QString& sql = SQL(kind);
    if (sql.trimmed().isEmpty())
        raiseClientError(QStringLiteral("Dataset %1 has no %2 statement").arg(ds.objectName(), QLatin1String(kindName(slot))));
    TIBTransaction* t = transactionFor(ds);
    if (!t->InTransaction()) t->StartTransaction();
    try {
        TIBSQL& q = statement(slot, ds, t, sql);
        bind(q, ds, kind == TUpdateKind::ukDelete, QLatin1String(kindName(slot)));
        q.ExecQuery();
        q.Close();
    } catch (...) {
        finish(ds, t, false);
        throw;
    }
    finish(ds, t, true);
}

bool TIBUpdateSQLW::Refresh(TIBDataSet& ds, std::vector<std::pair<QString, Variant>>& values)
{
    values.clear();
    if (RefreshSQL.trimmed().isEmpty()) return false;
    TIBTransaction* t = transactionFor(ds);
    if (!t->InTransaction()) t->StartTransaction();
    try {
        TIBSQL& q = statement(kRefreshSlot, ds, t, RefreshSQL);
        bind(q, ds, true, QLatin1String(kindName(kRefreshSlot)));
        q.ExecQuery();
        if (q.HasRow()) {
            const int n = q.FieldCount();
            for (int i = 0; i < n; ++i) values.emplace_back(q.FieldName(i), q.Field(i));
        }
        q.Close();
    } catch (...) {
        finish(ds, t, false);
        throw;
    }
    finish(ds, t, true);
    return !values.empty();
}
