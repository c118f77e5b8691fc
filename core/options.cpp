#include "options.h"

#include "ClientDataSet.h"
#include "IBDataSet.h"
#include "IBError.h"
#include "QueryLayer.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The statements of each kind; %1 takes a column (or "*"), or for the last one a list of assignments.
struct KindFormat {
    const char* table;      // the table whose columns the kind reads and writes
    const char* qualifier;  // how the read statement names that table's columns
    const char* readOne;
    const char* writeOne;
    const char* writeSeveral;
};

const KindFormat kFormats[] = {
    {"CFG_GLOBAL_OPTIONS", "", "select %1 from cfg_global_options where id = :id",
     "update cfg_global_options set %1 = :val where id = :id", "update cfg_global_options set %1 where id = :id"},
    {"SEC_USERS", "su.",
     "select %1 from sec_users su, sys_sessions ss where ss.id = current_connection and ss.user_id = su.id",
     "update sec_users set %1 = :val where (select ss.user_id from sys_sessions ss where ss.id = current_connection) = id",
     "update sec_users set %1 where (select ss.user_id from sys_sessions ss where ss.id = current_connection) = id"},
    {"SEC_WORKSTATIONS", "sw.",
     "select %1 from sec_workstations sw, sys_sessions ss where ss.id = current_connection and ss.ws_id = sw.id",
     "update sec_workstations set %1 = :val where (select ss.ws_id from sys_sessions ss where ss.id = current_connection) = id",
     "update sec_workstations set %1 where (select ss.ws_id from sys_sessions ss where ss.id = current_connection) = id"},
};

const KindFormat& formatOf(TopKind kind)
{
    if (kind < opGlobal || kind > opWS) raiseClientError(QStringLiteral("Unknown option kind %1").arg(int(kind)));
    return kFormats[kind];
}

// A plain SQL identifier of at most 31 characters, upper-cased as the engine stores it.
QString plainIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    const QString n = name.trimmed();
    if (!identifier.match(n).hasMatch())
        raiseClientError(QStringLiteral("\"%1\" is not a valid option column name").arg(name));
    return n.toUpper();
}

QString quoted(const QString& identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

// The column as the kind's statements name it; raises unless the kind's table has that column.
QString columnOf(const KindFormat& f, const QString& column)
{
    const QString name = plainIdentifier(column);
    const Variant found = QueryValue(
        QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :F"),
        {QString::fromLatin1(f.table), name});
    if (found.toInt() == 0)
        raiseClientError(QStringLiteral("%1 has no option column %2").arg(QString::fromLatin1(f.table), name));
    return quoted(name);
}

TParams withKey(TopKind kind, TParams values, int key)
{
    if (kind == opGlobal) values.push_back(key);
    return values;
}

}  // namespace

void ReadOptionValue(TopKind kind, const QString& column, Variant& value)
{
    const KindFormat& f = formatOf(kind);
    const QString col = QString::fromLatin1(f.qualifier) + columnOf(f, column);
    value = QueryValue(QString::fromLatin1(f.readOne).arg(col), withKey(kind, {}, 1));
}

void WriteOptionValue(TopKind kind, const QString& column, const Variant& value)
{
    const KindFormat& f = formatOf(kind);
    QueryValue(QString::fromLatin1(f.writeOne).arg(columnOf(f, column)), withKey(kind, {value}, 1));
}

// ------------------------------------------------------------------------------------ TCustomOptions

TCustomOptions::TCustomOptions(int id_, TopKind kind)
    : OptionKind(kind), id(id_), FDataSet(std::make_unique<TClientDataSet>())
{
}

TCustomOptions::~TCustomOptions() = default;

void TCustomOptions::ReadOptions()
{
    const KindFormat& f = formatOf(OptionKind);
    const QString all = QString::fromLatin1(f.qualifier) + QLatin1Char('*');
    std::unique_ptr<TIBTransaction> tr(NewWorkTransaction());
    tr->DefaultAction = TTransactionAction::Rollback;
    auto fresh = std::make_unique<TClientDataSet>();
    {
        auto q = OpenQuery(QString::fromLatin1(f.readOne).arg(all), withKey(OptionKind, {}, id), tr.get());
        for (int i = 0; i < q->FieldCount(); ++i) {
            const TField* field = q->Fields(i);
            fresh->addFieldDef(field->FieldName(), field->DataType(), field->Size());
        }
        fresh->CreateDataSet();
        fresh->Append();
        for (int i = 0; i < q->FieldCount(); ++i) fresh->Fields(i)->setValue(q->Fields(i)->Value());
        fresh->Post();
    }
    tr->Commit();
    FDataSet = std::move(fresh);
}

void TCustomOptions::WriteOptions()
{
    const KindFormat& f = formatOf(OptionKind);
    if (!FDataSet->Active() || FDataSet->FieldCount() == 0)
        raiseClientError(QStringLiteral("The options have not been read"));
    QStringList assignments;
    TParams values;
    for (int i = 0; i < FDataSet->FieldCount(); ++i) {
        const TField* field = FDataSet->Fields(i);
        const QString name = plainIdentifier(field->FieldName());
        assignments << quoted(name) + QStringLiteral(" = :") + name;
        values.push_back(field->Value());
    }
    // A private work transaction: committed when the statement succeeds, rolled back when it fails.
    QueryValue(QString::fromLatin1(f.writeSeveral).arg(assignments.join(QStringLiteral(", "))),
               withKey(OptionKind, values, id));
}

Variant TCustomOptions::GetOption(const QString& key) const { return FDataSet->FieldByName(key)->Value(); }

void TCustomOptions::SetOption(const QString& key, const Variant& value)
{
    FDataSet->Edit();
    try {
        FDataSet->FieldByName(key)->setValue(value);
        FDataSet->Post();
    } catch (...) {
        if (FDataSet->isEditing()) FDataSet->Cancel();
        throw;
    }
}
