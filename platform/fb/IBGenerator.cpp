#include "IBGenerator.h"

#include "IBDataSet.h"

#include <QRegularExpression>

namespace {
bool g_nelvoGenIDDefault = false;
}

void setNelvoGenIDDefault(bool on) { g_nelvoGenIDDefault = on; }
bool NelvoGenIDDefault() { return g_nelvoGenIDDefault; }

TIBGeneratorField::TIBGeneratorField(TIBDataSet* owner) : NelvoGenID(g_nelvoGenIDDefault), ds_(owner) {}

void TIBGeneratorField::Assign(const TIBGeneratorField& other)
{
    Field = other.Field;
    Generator = other.Generator;
    IncrementBy = other.IncrementBy;
    ApplyEvent = other.ApplyEvent;
}

QString TIBGeneratorField::DisplayText() const
{
    if (!IsComplete()) return QString();
    return Generator + QStringLiteral(" -> ") + Field + QStringLiteral(" By ") + QString::number(IncrementBy);
}

QString TIBGeneratorField::quotedName(const QString& generator, int dialect)
{
    if (dialect == 1) return generator.trimmed().toUpper();
    QString n = generator;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString TIBGeneratorField::statementText(int dialect, TParams& values) const
{
    const QString name = quotedName(Generator, dialect);
    values.clear();
    if (NelvoGenID) {
        values = {Variant(name), Variant(IncrementBy)};
        return QStringLiteral("SELECT ID FROM GEN_ID_EX(:GEN_NAME, :STEP)");
    }
    // The name goes into the text here: in dialect 1 it cannot be quoted, so it must be a plain identifier.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (dialect == 1 && !plain.match(name).hasMatch())
        raiseClientError(QStringLiteral("Generator name %1 is not a plain identifier").arg(Generator));
    return QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(name).arg(IncrementBy);
}

void TIBGeneratorField::Apply()
{
    if (!IsComplete()) return;
    TField* f = ds_->FieldByName(Field);
    if (!f->IsNull()) return;
    TIBDatabase* db = ds_->Database();
    TIBTransaction* t = ds_->Transaction();
    if (!db || !t) raiseClientError(QStringLiteral("Dataset %1 has no connection for its key generator").arg(ds_->objectName()));
    if (!t->InTransaction()) t->StartTransaction();
    TParams values;
    TIBSQL q;
    q.setDatabase(db);
    q.setTransaction(t);
    q.setSQL(statementText(db->SQLDialect, values));
    for (size_t i = 0; i < values.size(); ++i) q.setParam(static_cast<int>(i), values[i]);
    q.ExecQuery();
    if (!q.HasRow()) raiseClientError(QStringLiteral("Generator %1 gave no value").arg(Generator));
    const std::int64_t id = q.Field(0).toInt64();
    q.Close();
    // A 64-bit field keeps the whole value; a 32-bit one stores it as such, and a value it cannot
    // hold is an error rather than a cut-off key.
    ds_->setGeneratedKey(f, Variant(id));
}
