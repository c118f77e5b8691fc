#include "ClientDataSet.h"

#include "IBError.h"

TClientDataSet::TClientDataSet(QObject* owner) : TDataSet(owner) {}

TClientDataSet::~TClientDataSet() { Close(); }

void TClientDataSet::addFieldDef(const QString& name, TFieldType type, int size, bool required)
{
    if (name.trimmed().isEmpty()) raiseClientError(QStringLiteral("A field of %1 needs a name").arg(objectName()));
    for (const TFieldDef& d : defs_)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            raiseClientError(QStringLiteral("Field %1 is defined twice in %2").arg(name, objectName()));
    TFieldDef d;
    d.name = name;
    d.type = type;
    d.size = size;
    d.required = required;
    d.store = storeColumnFor(type, type == TFieldType::ftBCD ? -4 : 0);
    defs_.push_back(d);
}

void TClientDataSet::CreateDataSet()
{
    Close();
    Open();
}

void TClientDataSet::internalOpen()
{
    if (defs_.empty()) raiseClientError(QStringLiteral("Dataset %1 has no field definitions").arg(objectName()));
    setFields(defs_);
}
