#include "IBDataSet.h"

#include "DataSource.h"
#include "FbApi.h"

#include <ibase.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kCharsetOctets = 1;

int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case 3: return 3;         // UNICODE_FSS
    case 4: return 4;         // UTF8
    case 5: case 6: case 8: return 2;  // SJIS_0208, EUCJ_0208, UNICODE_UCS2
    default: return 1;
    }
}

TFieldDef defFor(const TIBColumn& c)
{
    TFieldDef d;
    d.name = c.name;
    d.required = !c.nullable;
    TFieldType t = TFieldType::ftString;
    switch (c.type) {
    case SQL_SHORT: t = c.scale ? TFieldType::ftBCD : TFieldType::ftSmallint; break;
    case SQL_LONG: t = c.scale ? TFieldType::ftBCD : TFieldType::ftInteger; break;
    case SQL_INT64: t = c.scale ? TFieldType::ftBCD : TFieldType::ftLargeint; break;
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: t = TFieldType::ftFloat; break;
    case SQL_TYPE_DATE: t = TFieldType::ftDate; break;
    case SQL_TYPE_TIME: t = TFieldType::ftTime; break;
    case SQL_TIMESTAMP: t = TFieldType::ftDateTime; break;
    case SQL_BOOLEAN: t = TFieldType::ftBoolean; break;
    case SQL_TEXT: case SQL_VARYING:
        if (c.charSet == kCharsetOctets) {
            t = TFieldType::ftBytes;
            d.size = static_cast<int>(c.length);
        } else {
            d.size = static_cast<int>(c.length) / bytesPerChar(c.charSet);
        }
        break;
    case SQL_BLOB: t = c.subType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob; break;
    case SQL_NULL: t = TFieldType::ftString; break;
    default: raiseClientError(QStringLiteral("Unsupported column type %1 of %2").arg(c.type).arg(c.name));
    }
    d.type = t;
    d.store = storeColumnFor(t, c.scale);
    if (c.type == SQL_SHORT || c.type == SQL_LONG) d.store.kind = c.type == SQL_SHORT ? TStoreKind::Int16 : TStoreKind::Int32;
    if (c.type == SQL_FLOAT) d.store.kind = TStoreKind::Float32;
    return d;
}

}  // namespace

// The link to the master: the detail follows the master's current row.
class TIBDataSet::MasterLink : public TDataLink {
public:
    explicit MasterLink(TIBDataSet* d) : d_(d) {}

protected:
    void ActiveChanged() override { d_->masterChanged(); }
    void DataSetChanged() override { d_->masterChanged(); }
    void DataSetScrolled() override { d_->masterChanged(); }
    void RecordChanged(TField* f) override
    {
        if (!f) d_->masterChanged();
    }

private:
    TIBDataSet* d_;
};

TIBDataSet::TIBDataSet(QObject* owner) : TDataSet(owner), GeneratorField(this) {}

TIBDataSet::~TIBDataSet()
{
    master_.reset();
    Close();
}

void TIBDataSet::setDatabase(TIBDatabase* db)
{
    if (db != sql_.Database()) Close();
    sql_.setDatabase(db);
}

void TIBDataSet::setSelectSQL(const QString& sql)
{
    Close();
    const QStringList oldNames = sql_.ParamNames();
    const std::vector<Variant> oldValues = params_;
    sql_.setSQL(sql);
    const QStringList& names = sql_.ParamNames();
    params_.assign(static_cast<size_t>(names.size()), Variant::null());
    for (int i = 0; i < names.size(); ++i) {
        const int j = oldNames.indexOf(names[i]);
        if (j >= 0 && static_cast<size_t>(j) < oldValues.size()) params_[static_cast<size_t>(i)] = oldValues[static_cast<size_t>(j)];
    }
}

int TIBDataSet::paramSlots()
{
    TIBTransaction* t = Transaction();
    if (t && !t->InTransaction()) t->StartTransaction();
    const int n = sql_.ParamCount();
    if (params_.size() < static_cast<size_t>(n)) params_.resize(static_cast<size_t>(n), Variant::null());
    return n;
}

int TIBDataSet::ParamCount() { return paramSlots(); }

void TIBDataSet::setParam(int index, const Variant& v)
{
    if (index < 0) raiseClientError(QStringLiteral("Parameter index %1 out of range").arg(index));
    if (params_.size() <= static_cast<size_t>(index)) params_.resize(static_cast<size_t>(index) + 1, Variant::null());
    params_[static_cast<size_t>(index)] = v;
}

Variant TIBDataSet::param(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < params_.size() ? params_[static_cast<size_t>(index)] : Variant::null();
}

void TIBDataSet::setParamByName(const QString& name, const Variant& v)
{
    const QStringList& names = sql_.ParamNames();
    bool found = false;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) != 0) continue;
        setParam(i, v);
        found = true;
    }
    if (!found) raiseClientError(QStringLiteral("Parameter :%1 not found in dataset %2").arg(name, objectName()));
}

Variant TIBDataSet::ParamByName(const QString& name) const
{
    const QStringList& names = sql_.ParamNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return param(i);
    raiseClientError(QStringLiteral("Parameter :%1 not found in dataset %2").arg(name, objectName()));
}

TIBTransaction* TIBDataSet::UpdateTransaction() const
{
    if (upd_ && upd_->UpdateTransaction()) return upd_->UpdateTransaction();
    return Transaction();
}

// ------------------------------------------------------------------------------------------ reading

void TIBDataSet::internalOpen()
{
    if (!Database()) raiseClientError(QStringLiteral("Dataset %1 has no database").arg(objectName()));
    if (!Transaction()) raiseClientError(QStringLiteral("Dataset %1 has no transaction").arg(objectName()));
    const int n = paramSlots();
    usedMasterValues_ = masterValues();
    for (size_t i = 0; i < usedMasterValues_.size(); ++i)
        if (!usedMasterValues_[i].isEmpty()) params_[i] = usedMasterValues_[i];
    for (int i = 0; i < n; ++i) sql_.setParam(i, params_[static_cast<size_t>(i)]);
    singleRowDone_ = false;
    sql_.ExecQuery();
    describe();
    if (!followingMaster_) wantOpen_ = true;
}

void TIBDataSet::describe()
{
    const std::vector<TIBColumn>& cols = sql_.FieldInfo();
    std::vector<TFieldDef> defs;
    plan_.clear();
    defs.reserve(cols.size());
    for (const TIBColumn& c : cols) {
        defs.push_back(defFor(c));
        plan_.push_back(ColumnPlan{c.offset, c.nullOffset, c.type, c.length, c.charSet == kCharsetOctets});
    }
    setFields(defs);
}

void TIBDataSet::internalClose()
{
    sql_.Close();
    if (!followingMaster_) wantOpen_ = false;
}

bool TIBDataSet::internalFetch(RowWriter& w)
{
    const bool select = sql_.IsSelect();
    if (select) {
        // The cursor also ends when its transaction does.
        if (!sql_.Open() || !sql_.HasRow()) {
            sql_.Close();
            return false;
        }
    } else {
        if (singleRowDone_ || !sql_.HasRow()) return false;
        singleRowDone_ = true;
    }
    // Straight from the message buffer into the row: no Variants on the way.
    const unsigned char* msg = sql_.rowBuffer();
    for (size_t i = 0; i < plan_.size(); ++i) {
        const ColumnPlan& c = plan_[i];
        std::int16_t nullFlag;
        std::memcpy(&nullFlag, msg + c.nullOffset, 2);
        if (nullFlag || c.type == SQL_NULL) {
            w.null(i);
            continue;
        }
        const unsigned char* p = msg + c.offset;
        switch (c.type) {
        case SQL_VARYING: {
            std::uint16_t len;
            std::memcpy(&len, p, 2);
            w.bytes(reinterpret_cast<const char*>(p + 2), len);
            break;
        }
        case SQL_TEXT: {
            size_t len = c.length;
            if (!c.octets)
                while (len > 0 && p[len - 1] == ' ') --len;  // CHAR comes padded to its length
            w.bytes(reinterpret_cast<const char*>(p), len);
            break;
        }
        case SQL_BLOB: {
            std::uint64_t id;
            std::memcpy(&id, p, 8);
            w.blobRef(id);
            break;
        }
        case SQL_BOOLEAN: w.fixed(p, 1); break;
        case SQL_SHORT: w.fixed(p, 2); break;
        case SQL_LONG: case SQL_FLOAT: case SQL_TYPE_DATE: case SQL_TYPE_TIME: w.fixed(p, 4); break;
        default: w.fixed(p, 8); break;  // SQL_INT64, SQL_DOUBLE, SQL_D_FLOAT, SQL_TIMESTAMP
        }
    }
    if (select) sql_.Next();
    return true;
}

QByteArray TIBDataSet::loadBlob(std::uint64_t id) const
{
    TIBTransaction* t = Transaction();
    if (!t || !t->InTransaction())
        raiseClientError(QStringLiteral("The transaction of dataset %1 has ended: its BLOB values can no longer be read")
                             .arg(objectName()));
    TIBDatabase* db = Database();
    ISC_QUAD q;
    std::memcpy(&q, &id, 8);
    return readBlob(FbValueContext{db->attachment(), t->handle(), &db->codec()}, q);
}

QByteArray TIBDataSet::encodeText(const QString& s) const
{
    return Database() ? Database()->codec().encode(s) : s.toUtf8();
}

QString TIBDataSet::decodeText(const char* p, int n) const
{
    return Database() ? Database()->codec().decode(p, n) : QString::fromUtf8(p, n);
}

// ------------------------------------------------------------------------------------------ writing

void TIBDataSet::internalPost(bool inserting)
{
    upd_->Apply(inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, *this);
}

void TIBDataSet::internalDelete()
{
    upd_->Apply(TUpdateKind::ukDelete, *this);
}

bool TIBDataSet::internalRefresh(RowWriter& w)
{
    if (!upd_) return false;
    std::vector<std::pair<QString, Variant>> values;
    if (!upd_->Refresh(*this, values)) return false;
    const std::uint8_t* row = currentRowData();
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        const auto it = std::find_if(values.begin(), values.end(), [f](const auto& p) {
            return p.first.compare(f->FieldName(), Qt::CaseInsensitive) == 0;
        });
        if (it != values.end()) w.value(static_cast<size_t>(i), storeColumns()[static_cast<size_t>(i)], it->second, rowContext(), f->FieldName());
        else w.copy(static_cast<size_t>(i), storeColumns(), row);
    }
    return true;
}

void TIBDataSet::newRecordDone()
{
    if (GeneratorField.ApplyEvent == gamOnNewRecord) GeneratorField.Apply();
}

void TIBDataSet::beforeInternalPost(bool inserting)
{
    if (inserting && GeneratorField.ApplyEvent == gamOnPost) GeneratorField.Apply();
}

// ------------------------------------------------------------------------------------ master/detail

void TIBDataSet::setMasterSource(TDataSource* master)
{
    if (!master) {
        master_.reset();
        return;
    }
    if (!master_) master_ = std::make_unique<MasterLink>(this);
    master_->setDataSource(master);
}

TDataSource* TIBDataSet::MasterSource() const { return master_ ? master_->DataSource() : nullptr; }

std::vector<Variant> TIBDataSet::masterValues() const
{
    std::vector<Variant> values;
    if (!master_ || !master_->Active()) return values;
    TDataSet* m = master_->DataSet();
    for (const QString& name : sql_.ParamNames()) {
        const TField* f = m->FindField(name);
        values.push_back(f ? f->Value() : Variant());
    }
    return values;
}

void TIBDataSet::masterChanged()
{
    if (followingMaster_) return;
    followingMaster_ = true;
    try {
        if (!master_ || !master_->Active()) {
            if (Active()) {
                CheckBrowseMode();
                Close();
            }
        } else if (wantOpen_ && (!Active() || masterValues() != usedMasterValues_)) {
            if (Active()) {
                CheckBrowseMode();
                Close();
            }
            Open();
        }
    } catch (...) {
        followingMaster_ = false;
        throw;
    }
    followingMaster_ = false;
}
