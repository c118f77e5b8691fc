#include "IBDataSet.h"

Variant TField::AsVariant() const { return ds_->value(index_); }
int TField::AsInteger() const { const Variant v = AsVariant(); return v.isNull() ? 0 : v.toInt(); }
std::int64_t TField::AsInt64() const { const Variant v = AsVariant(); return v.isNull() ? 0 : v.toInt64(); }
double TField::AsFloat() const { const Variant v = AsVariant(); return v.isNull() ? 0.0 : v.toDouble(); }
bool TField::AsBoolean() const { const Variant v = AsVariant(); return v.isNull() ? false : v.toBool(); }
QByteArray TField::AsBytes() const
{
    const Variant v = AsVariant();
    return v.isNull() ? QByteArray() : v.toBytes();
}

TIBDataSet::TIBDataSet(QObject* owner) : QObject(owner) {}

TIBDataSet::~TIBDataSet() { Close(); }

void TIBDataSet::setSelectSQL(const QString& sql)
{
    Close();
    sql_.setSQL(sql);
}

void TIBDataSet::Open()
{
    if (active_) return;
    TIBTransaction* t = sql_.Transaction();
    if (!t) raiseClientError(QStringLiteral("Dataset has no transaction"));
    if (!t->InTransaction()) t->StartTransaction();
    sql_.ExecQuery();
    fields_.clear();
    const auto& cols = sql_.FieldInfo();
    for (size_t i = 0; i < cols.size(); ++i) fields_.push_back(std::make_unique<TField>(this, static_cast<int>(i), cols[i]));
    rows_.clear();
    allFetched_ = false;
    active_ = true;
    cur_ = 0;
    fetchOne();
    eof_ = rows_.empty();
    bof_ = true;
}

void TIBDataSet::Close()
{
    sql_.Close();
    rows_.clear();
    fields_.clear();
    active_ = false;
    eof_ = bof_ = true;
    cur_ = 0;
}

bool TIBDataSet::fetchOne()
{
    if (allFetched_) return false;
    if (!sql_.HasRow()) {
        allFetched_ = true;
        sql_.Close();
        return false;
    }
    std::vector<Variant> row;
    row.reserve(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) row.push_back(sql_.Field(static_cast<int>(i)));
    rows_.push_back(std::move(row));
    sql_.Next();
    return true;
}

void TIBDataSet::FetchAll()
{
    while (fetchOne()) {}
}

void TIBDataSet::First()
{
    cur_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void TIBDataSet::Next()
{
    if (!active_) return;
    bof_ = false;
    if (cur_ + 1 < static_cast<int>(rows_.size()) || fetchOne()) {
        ++cur_;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void TIBDataSet::Prior()
{
    eof_ = false;
    if (cur_ > 0) {
        --cur_;
        bof_ = false;
    } else {
        bof_ = true;
    }
}

void TIBDataSet::Last()
{
    FetchAll();
    cur_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

TField* TIBDataSet::Fields(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= fields_.size())
        raiseClientError(QStringLiteral("Field index %1 out of range").arg(index));
    return fields_[static_cast<size_t>(index)].get();
}

TField* TIBDataSet::FindField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

TField* TIBDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f) raiseClientError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

Variant TIBDataSet::value(int index) const
{
    if (rows_.empty() || static_cast<size_t>(cur_) >= rows_.size()) return Variant::null();
    return rows_[static_cast<size_t>(cur_)][static_cast<size_t>(index)];
}
