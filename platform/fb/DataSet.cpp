#include "DataSet.h"

#include "DataSource.h"
#include "DisplayFormat.h"
#include "IBError.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>

namespace {

bool isTextType(TFieldType t) { return t == TFieldType::ftString || t == TFieldType::ftMemo; }

bool isDateType(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime;
}

}  // namespace

TStoreColumn storeColumnFor(TFieldType type, int scale)
{
    TStoreColumn c;
    switch (type) {
    case TFieldType::ftSmallint: c.kind = TStoreKind::Int16; break;
    case TFieldType::ftInteger: c.kind = TStoreKind::Int32; break;
    case TFieldType::ftLargeint: c.kind = TStoreKind::Int64; break;
    case TFieldType::ftFloat: c.kind = TStoreKind::Float64; break;
    case TFieldType::ftCurrency: c.kind = TStoreKind::Int64; c.scale = -4; break;
    case TFieldType::ftBCD: c.kind = TStoreKind::Int64; c.scale = scale; break;
    case TFieldType::ftDate: c.kind = TStoreKind::Date; break;
    case TFieldType::ftTime: c.kind = TStoreKind::Time; break;
    case TFieldType::ftDateTime: c.kind = TStoreKind::TimeStamp; break;
    case TFieldType::ftBoolean: c.kind = TStoreKind::Boolean; break;
    case TFieldType::ftBytes: c.kind = TStoreKind::Bytes; break;
    case TFieldType::ftMemo: c.kind = TStoreKind::Blob; c.textBlob = true; break;
    case TFieldType::ftBlob: c.kind = TStoreKind::Blob; break;
    case TFieldType::ftString: case TFieldType::ftUnknown: c.kind = TStoreKind::Text; break;
    }
    return c;
}

// ------------------------------------------------------------------------------------------- field

TField::TField(TDataSet* ds, int index, QString name, TFieldType type, int size, TStoreColumn store)
    : ds_(ds), index_(index), name_(std::move(name)), type_(type), size_(size), store_(store)
{
}

bool TField::IsNumeric() const
{
    switch (type_) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftLargeint: case TFieldType::ftFloat:
    case TFieldType::ftCurrency: case TFieldType::ftBCD:
        return true;
    default: return false;
    }
}

int TField::Alignment() const { return IsNumeric() ? Qt::AlignRight : Qt::AlignLeft; }

bool TField::IsValidChar(QChar c) const
{
    switch (type_) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftLargeint:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD:
        return c.isDigit() || QStringLiteral("+-.,eE").contains(c);
    default: return true;
    }
}

bool TField::CanModify() const { return !ReadOnly && ds_->Active() && ds_->CanModify(); }

Variant TField::Value() const { return ds_->value(index_); }
Variant TField::OldValue() const { return ds_->oldValue(index_); }
int TField::AsInteger() const { const Variant v = Value(); return v.isNull() ? 0 : v.toInt(); }
std::int64_t TField::AsInt64() const { const Variant v = Value(); return v.isNull() ? 0 : v.toInt64(); }
double TField::AsFloat() const { const Variant v = Value(); return v.isNull() ? 0.0 : v.toDouble(); }
bool TField::AsBoolean() const { const Variant v = Value(); return v.isNull() ? false : v.toBool(); }
double TField::AsDateTime() const { const Variant v = Value(); return v.isNull() ? 0.0 : v.toDateTime(); }
QByteArray TField::AsBytes() const
{
    const Variant v = Value();
    return v.isNull() ? QByteArray() : v.toBytes();
}

QString TField::displayTextOf(const Variant& v, bool useFormat) const
{
    if (v.isNullOrEmpty()) return QString();
    if (useFormat && !DisplayFormat.isEmpty()) {
        if (IsNumeric()) return formatFloat(DisplayFormat, v.toDouble());
        if (isDateType(type_)) return daysToQDateTime(v.toDateTime()).toString(DisplayFormat);
    }
    switch (type_) {
    case TFieldType::ftDate: return daysToQDateTime(v.toDateTime()).date().toString(QStringLiteral("dd.MM.yyyy"));
    case TFieldType::ftTime: return daysToQDateTime(v.toDateTime()).time().toString(QStringLiteral("HH:mm:ss"));
    default: return v.toString();
    }
}

QString TField::DisplayText() const
{
    if (type_ == TFieldType::ftBlob) return ds_->value(index_).isNull() ? QString() : QStringLiteral("(BLOB)");
    return displayTextOf(Value());
}

QString TField::Text() const
{
    const Variant v = Value();
    if (v.isNullOrEmpty()) return QString();
    return isDateType(type_) ? displayTextOf(v, false) : v.toString();
}

void TField::setValue(const Variant& v) { ds_->writeField(this, v); }

void TField::setAsString(const QString& s) { setValue(Variant(s)); }

void TField::setText(const QString& s)
{
    if (s.isEmpty() && !isTextType(type_)) Clear();
    else setAsString(s);
}

std::unique_ptr<QBuffer> TField::CreateBlobStream() const
{
    auto b = std::make_unique<QBuffer>();
    b->setData(AsBytes());
    b->open(QIODevice::ReadOnly);
    return b;
}

void TField::LoadFromStream(QIODevice* stream)
{
    if (!stream->isOpen()) stream->open(QIODevice::ReadOnly);
    const QByteArray data = stream->readAll();
    setValue(type_ == TFieldType::ftMemo ? Variant(QString::fromUtf8(data)) : Variant(data));
}

void TField::SaveToStream(QIODevice* stream) const
{
    if (!stream->isOpen()) stream->open(QIODevice::WriteOnly);
    stream->write(AsBytes());
}

// ----------------------------------------------------------------------------------------- dataset

TDataSet::TDataSet(QObject* owner) : QObject(owner)
{
    ctx_.encodeText = [this](const QString& s) { return encodeText(s); };
    ctx_.decodeText = [this](const char* p, int n) { return decodeText(p, n); };
    ctx_.loadBlob = [this](std::uint64_t id) { return loadBlob(id); };
}

TDataSet::~TDataSet()
{
    // Subclasses close in their own destructors; here only the sources are let go.
    state_ = TDataSetState::dsInactive;
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->setDataSet(nullptr);
}

QByteArray TDataSet::loadBlob(std::uint64_t) const { return {}; }

void TDataSet::requireActive() const
{
    if (!Active()) raiseClientError(QStringLiteral("Dataset %1 is not open").arg(objectName()));
}

void TDataSet::setFields(const std::vector<TFieldDef>& defs)
{
    std::vector<std::unique_ptr<TField>> fields;
    fields.reserve(defs.size());
    storeCols_.clear();
    for (size_t i = 0; i < defs.size(); ++i) {
        const TFieldDef& d = defs[i];
        std::unique_ptr<TField> f;
        if (i < fields_.size() && fields_[i] && fields_[i]->name_ == d.name && fields_[i]->type_ == d.type &&
            fields_[i]->size_ == d.size && fields_[i]->store_.kind == d.store.kind &&
            fields_[i]->store_.scale == d.store.scale && fields_[i]->store_.textBlob == d.store.textBlob) {
            f = std::move(fields_[i]);
        } else {
            f = std::make_unique<TField>(this, static_cast<int>(i), d.name, d.type, d.size, d.store);
            f->Required = d.required;
        }
        storeCols_.push_back(f->store_);
        fields.push_back(std::move(f));
    }
    fields_ = std::move(fields);
}

void TDataSet::Open()
{
    if (Active()) return;
    notifyEvent(BeforeOpen);
    rows_.clear();
    allFetched_ = false;
    try {
        internalOpen();
        state_ = TDataSetState::dsBrowse;
        cur_ = 0;
        modified_ = false;
        fetchOne();
    } catch (...) {
        state_ = TDataSetState::dsInactive;
        allFetched_ = true;
        rows_.clear();
        internalClose();
        throw;
    }
    bof_ = true;
    eof_ = rows_.empty();
    dataEvent(TDataEvent::ActiveChange);
    notifyEvent(AfterOpen);
    if (!rows_.empty()) notifyEvent(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active()) return;
    notifyEvent(BeforeClose);
    discardEdits();
    state_ = TDataSetState::dsInactive;
    internalClose();
    rows_.clear();
    cur_ = 0;
    eof_ = bof_ = true;
    allFetched_ = true;
    dataEvent(TDataEvent::ActiveChange);
    notifyEvent(AfterClose);
}

void TDataSet::FullRefresh()
{
    if (!Active()) {
        Open();
        return;
    }
    CheckBrowseMode();
    const bool hadRows = !rows_.empty();
    const TBookmark mark = Bookmark();
    const int pos = cur_;
    DisableControls();
    try {
        Close();
        Open();
        if (hadRows && !rows_.empty()) {
            if (BookmarkValid(mark)) {
                GotoBookmark(mark);
            } else {
                ensureRow(pos);
                setRecNo(std::min(pos, RecordCount() - 1) + 1);
            }
        }
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

bool TDataSet::fetchOne()
{
    if (allFetched_) return false;
    RowWriter w;
    w.begin(storeCols_.size());
    bool got = false;
    try {
        got = internalFetch(w);
    } catch (...) {
        allFetched_ = true;
        throw;
    }
    if (!got) {
        allFetched_ = true;
        return false;
    }
    rows_.appendFetched(w.data());
    return true;
}

bool TDataSet::ensureRow(int index)
{
    while (static_cast<int>(rows_.size()) <= index)
        if (!fetchOne()) return false;
    return index >= 0;
}

void TDataSet::FetchAll()
{
    while (fetchOne()) {}
}

int TDataSet::FetchRows(int n)
{
    int got = 0;
    while (got < n && fetchOne()) ++got;
    return got;
}

// ------------------------------------------------------------------------------------- navigation

void TDataSet::scrollTo(int index, bool alwaysNotify)
{
    const bool moved = index != cur_;
    cur_ = index;
    if (moved || alwaysNotify) {
        dataEvent(TDataEvent::DataSetScroll);
        notifyEvent(AfterScroll);
    }
}

void TDataSet::First()
{
    requireActive();
    CheckBrowseMode();
    notifyEvent(BeforeScroll);
    bof_ = true;
    eof_ = rows_.empty();
    scrollTo(0, true);
}

void TDataSet::Last()
{
    requireActive();
    CheckBrowseMode();
    notifyEvent(BeforeScroll);
    FetchAll();
    eof_ = true;
    bof_ = rows_.empty();
    scrollTo(rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1, true);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int n)
{
    requireActive();
    CheckBrowseMode();
    if (n == 0) return 0;
    notifyEvent(BeforeScroll);
    if (rows_.empty()) {
        bof_ = eof_ = true;
        return 0;
    }
    int target = cur_;
    if (n > 0) {
        bof_ = false;
        while (target - cur_ < n && ensureRow(target + 1)) ++target;
        eof_ = target - cur_ < n;
    } else {
        eof_ = false;
        target = std::max(0, cur_ + n);
        bof_ = cur_ - target < -n;
    }
    const int moved = target - cur_;
    scrollTo(target, false);
    return moved;
}

void TDataSet::setRecNo(int recNo)
{
    requireActive();
    if (recNo < 1) recNo = 1;
    const int moved = MoveBy(recNo - 1 - cur_);
    if (moved) bof_ = eof_ = false;
}

TBookmark TDataSet::Bookmark() const
{
    if (!Active() || rows_.empty()) return {};
    return QString::number(rows_[static_cast<size_t>(cur_)].serial);
}

bool TDataSet::BookmarkValid(const TBookmark& b)
{
    bool ok = false;
    const std::uint32_t serial = b.toUInt(&ok);
    if (!ok || !Active()) return false;
    long pos = rows_.find(serial);
    while (pos < 0 && !(serial & 0x80000000u) && fetchOne())
        if (rows_[rows_.size() - 1].serial == serial) pos = static_cast<long>(rows_.size()) - 1;
    return pos >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& b)
{
    requireActive();
    CheckBrowseMode();
    if (!BookmarkValid(b)) raiseClientError(QStringLiteral("Bookmark %1 not found in dataset %2").arg(b, objectName()));
    bool ok = false;
    const long pos = rows_.find(b.toUInt(&ok));
    notifyEvent(BeforeScroll);
    bof_ = eof_ = false;
    scrollTo(static_cast<int>(pos), true);
}

bool TDataSet::matches(const std::vector<TField*>& fields, const std::vector<Variant>& values,
                       TLocateOptions options, int row) const
{
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Variant& want = values[i];
        const Variant have = valueAt(row, fields[i]->Index());
        if (want.isNullOrEmpty() || have.isNull()) {
            if (!(want.isNullOrEmpty() && have.isNull())) return false;
            continue;
        }
        if ((options & loPartialKey) || isTextType(fields[i]->DataType())) {
            const QString a = have.toString(), b = want.toString();
            if ((options & loPartialKey) ? !a.startsWith(b, cs) : a.compare(b, cs) != 0) return false;
        } else if (have != want) {
            return false;
        }
    }
    return true;
}

bool TDataSet::Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options)
{
    requireActive();
    CheckBrowseMode();
    std::vector<TField*> fields;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) fields.push_back(FieldByName(name.trimmed()));
    if (fields.empty()) raiseClientError(QStringLiteral("Locate needs at least one field"));
    std::vector<Variant> values;
    if (keyValues.isArray()) values = keyValues.toArray();
    else values.push_back(keyValues);
    if (values.size() != fields.size())
        raiseClientError(QStringLiteral("Locate on %1 fields was given %2 values").arg(fields.size()).arg(values.size()));
    // Values compared by type are first made what the field holds (a value that cannot be is an error).
    for (size_t i = 0; i < fields.size(); ++i)
        if (!(options & loPartialKey) && !isTextType(fields[i]->DataType()))
            values[i] = rowcodec::normalize(fields[i]->store_, values[i], ctx_, fields[i]->FieldName());
    for (int row = 0; ensureRow(row); ++row) {
        if (!matches(fields, values, options, row)) continue;
        notifyEvent(BeforeScroll);
        bof_ = eof_ = false;
        scrollTo(row, true);
        return true;
    }
    return false;
}

void TDataSet::DisableControls()
{
    ++disableCount_;
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && eventWhileDisabled_) {
        eventWhileDisabled_ = false;
        dataEvent(TDataEvent::ActiveChange);
    }
}

// ------------------------------------------------------------------------------------------ fields

TField* TDataSet::Fields(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= fields_.size())
        raiseClientError(QStringLiteral("Field index %1 out of range").arg(index));
    return fields_[static_cast<size_t>(index)].get();
}

TField* TDataSet::FindField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f) raiseClientError(QStringLiteral("Field '%1' not found in dataset %2").arg(name, objectName()));
    return f;
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& f : fields_) names << f->FieldName();
    return names;
}

Variant TDataSet::value(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= fields_.size())
        raiseClientError(QStringLiteral("Field index %1 out of range").arg(index));
    if (!Active() || rows_.empty()) return Variant::null();
    if ((state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) && edited_[static_cast<size_t>(index)])
        return edits_[static_cast<size_t>(index)];
    return rowcodec::read(rows_[static_cast<size_t>(cur_)].data, storeCols_, static_cast<size_t>(index), ctx_);
}

Variant TDataSet::valueAt(int row, int index) const
{
    if (row == cur_) return value(index);
    if (row < 0 || static_cast<size_t>(row) >= rows_.size() || index < 0 || static_cast<size_t>(index) >= fields_.size())
        raiseClientError(QStringLiteral("Row %1, field %2 out of range").arg(row).arg(index));
    return rowcodec::read(rows_[static_cast<size_t>(row)].data, storeCols_, static_cast<size_t>(index), ctx_);
}

QString TDataSet::displayTextAt(int row, int index) const
{
    const TField* f = Fields(index);
    if (f->DataType() == TFieldType::ftBlob || f->DataType() == TFieldType::ftMemo) {
        // Grids show that there is content without reading it.
        const bool null = row == cur_ && isEditing() && edited_[static_cast<size_t>(index)]
                              ? edits_[static_cast<size_t>(index)].isNull()
                              : rowcodec::isNull(rows_[static_cast<size_t>(row)].data, static_cast<size_t>(index));
        if (null) return QString();
        return f->DataType() == TFieldType::ftMemo ? QStringLiteral("(MEMO)") : QStringLiteral("(BLOB)");
    }
    return f->displayTextOf(valueAt(row, index));
}

Variant TDataSet::oldValue(int index) const
{
    if (state_ == TDataSetState::dsInsert) return Variant::null();
    if (!Active() || rows_.empty()) return Variant::null();
    return rowcodec::read(rows_[static_cast<size_t>(cur_)].data, storeCols_, static_cast<size_t>(index), ctx_);
}

const std::uint8_t* TDataSet::currentRowData() const
{
    return rows_.empty() ? nullptr : rows_[static_cast<size_t>(cur_)].data;
}

void TDataSet::clearRows()
{
    requireActive();
    discardEdits();
    rows_.clear();
    cur_ = 0;
    bof_ = eof_ = true;
    setState(TDataSetState::dsBrowse);
    dataEvent(TDataEvent::DataSetChange);
}

void TDataSet::requireEditing(const TField* f) const
{
    if (!isEditing())
        raiseClientError(QStringLiteral("Dataset %1 is not in edit or insert state").arg(objectName()));
    if (f && f->ReadOnly) raiseClientError(QStringLiteral("Field %1 cannot be modified").arg(f->FieldName()));
}

void TDataSet::writeField(TField* f, const Variant& v)
{
    requireEditing(f);
    storeValue(f, v);
}

void TDataSet::storeValue(TField* f, const Variant& v)
{
    const size_t i = static_cast<size_t>(f->Index());
    edits_[i] = rowcodec::normalize(f->store_, v, ctx_, f->FieldName());
    edited_[i] = true;
    modified_ = true;
    dataEvent(TDataEvent::FieldChange, f);
    if (f->OnChange) f->OnChange(f);
}

// ----------------------------------------------------------------------------------------- editing

void TDataSet::setState(TDataSetState s)
{
    if (state_ == s) return;
    state_ = s;
    dataEvent(TDataEvent::UpdateState);
}

void TDataSet::discardEdits()
{
    edits_.assign(fields_.size(), Variant::null());
    edited_.assign(fields_.size(), false);
    modified_ = false;
}

std::vector<std::uint8_t> TDataSet::encodeEdits() const
{
    RowWriter w;
    w.begin(storeCols_.size());
    const std::uint8_t* row = rows_[static_cast<size_t>(cur_)].data;
    for (size_t i = 0; i < storeCols_.size(); ++i) {
        if (edited_[i]) w.value(i, storeCols_[i], edits_[i], ctx_, fields_[i]->FieldName());
        else w.copy(i, storeCols_, row);
    }
    return w.data();
}

void TDataSet::requireModifiable() const
{
    requireActive();
    if (!CanModify()) raiseClientError(QStringLiteral("Dataset %1 cannot be modified").arg(objectName()));
}

void TDataSet::beginInsert(bool append)
{
    requireModifiable();
    CheckBrowseMode();
    notifyEvent(BeforeInsert);
    notifyEvent(BeforeScroll);
    if (append) FetchAll();
    hadRowBeforeInsert_ = !rows_.empty();
    if (hadRowBeforeInsert_) beforeInsertSerial_ = rows_[static_cast<size_t>(cur_)].serial;
    const size_t pos = append || rows_.empty() ? rows_.size() : static_cast<size_t>(cur_);
    RowWriter w;
    w.begin(storeCols_.size());
    for (size_t i = 0; i < storeCols_.size(); ++i) w.null(i);
    rows_.insertNew(pos, w.data());
    cur_ = static_cast<int>(pos);
    bof_ = eof_ = false;
    discardEdits();
    setState(TDataSetState::dsInsert);
    try {
        notifyEvent(OnNewRecord);
        newRecordDone();
    } catch (...) {
        dropInsertedRow();
        setState(TDataSetState::dsBrowse);
        dataEvent(TDataEvent::DataSetChange);
        throw;
    }
    modified_ = false;
    dataEvent(TDataEvent::DataSetChange);
    notifyEvent(AfterInsert);
    notifyEvent(AfterScroll);
}

void TDataSet::dropInsertedRow()
{
    rows_.erase(static_cast<size_t>(cur_));
    long pos = hadRowBeforeInsert_ ? rows_.find(beforeInsertSerial_) : -1;
    if (pos < 0) pos = std::min<long>(cur_, static_cast<long>(rows_.size()) - 1);
    cur_ = static_cast<int>(std::max<long>(pos, 0));
    bof_ = eof_ = rows_.empty();
    discardEdits();
}

void TDataSet::Append() { beginInsert(true); }
void TDataSet::Insert() { beginInsert(false); }

void TDataSet::Edit()
{
    requireActive();
    if (isEditing()) return;
    if (rows_.empty()) {
        Insert();
        return;
    }
    requireModifiable();
    notifyEvent(BeforeEdit);
    discardEdits();
    setState(TDataSetState::dsEdit);
    dataEvent(TDataEvent::RecordChange);
    notifyEvent(AfterEdit);
}

void TDataSet::UpdateRecord()
{
    if (!isEditing()) return;
    // Controls write their values even while disabled: the post must see them.
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->dataEvent(TDataEvent::UpdateRecord, nullptr);
}

void TDataSet::Post()
{
    requireActive();
    if (!isEditing())
        raiseClientError(QStringLiteral("Dataset %1 is not in edit or insert state").arg(objectName()));
    UpdateRecord();
    notifyEvent(BeforePost);
    const bool inserting = state_ == TDataSetState::dsInsert;
    beforeInternalPost(inserting);
    keepBlobContents();
    internalPost(inserting);
    rows_.replace(static_cast<size_t>(cur_), encodeEdits());
    discardEdits();
    setState(TDataSetState::dsBrowse);
    dataEvent(TDataEvent::RecordChange);
    notifyEvent(AfterPost);
}

void TDataSet::keepBlobContents()
{
    // A posted row may become a new record version: the blobs the old one referred to need not stay
    // readable, so the row keeps their content instead.
    const std::uint8_t* row = rows_[static_cast<size_t>(cur_)].data;
    for (size_t i = 0; i < storeCols_.size(); ++i) {
        if (edited_[i] || !rowcodec::isBlobRef(row, storeCols_, i)) continue;
        edits_[i] = rowcodec::read(row, storeCols_, i, ctx_);
        edited_[i] = true;
    }
}

void TDataSet::Cancel()
{
    if (!isEditing()) return;
    notifyEvent(BeforeCancel);
    if (state_ == TDataSetState::dsInsert) dropInsertedRow();
    else discardEdits();
    setState(TDataSetState::dsBrowse);
    dataEvent(TDataEvent::DataSetChange);
    notifyEvent(AfterCancel);
}

void TDataSet::Delete()
{
    requireActive();
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (rows_.empty()) raiseClientError(QStringLiteral("Cannot delete from the empty dataset %1").arg(objectName()));
    requireModifiable();
    notifyEvent(BeforeDelete);
    notifyEvent(BeforeScroll);
    internalDelete();
    rows_.erase(static_cast<size_t>(cur_));
    if (static_cast<size_t>(cur_) >= rows_.size() && !fetchOne()) cur_ = std::max(0, static_cast<int>(rows_.size()) - 1);
    bof_ = eof_ = rows_.empty();
    discardEdits();
    setState(TDataSetState::dsBrowse);
    dataEvent(TDataEvent::DataSetChange);
    notifyEvent(AfterDelete);
    notifyEvent(AfterScroll);
}

void TDataSet::RefreshRecord()
{
    requireActive();
    CheckBrowseMode();
    notifyEvent(BeforeRefresh);
    if (!rows_.empty()) {
        RowWriter w;
        w.begin(storeCols_.size());
        if (internalRefresh(w)) {
            rows_.replace(static_cast<size_t>(cur_), w.data());
            dataEvent(TDataEvent::RecordChange);
        }
    }
    notifyEvent(AfterRefresh);
}

void TDataSet::CheckBrowseMode()
{
    if (!isEditing()) return;
    UpdateRecord();
    if (modified_) Post();
    else Cancel();
}

// ----------------------------------------------------------------------------------- notifications

void TDataSet::addDataSource(TDataSource* s)
{
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void TDataSet::removeDataSource(TDataSource* s)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void TDataSet::dataEvent(TDataEvent ev, TField* field)
{
    if (disableCount_ > 0) {
        eventWhileDisabled_ = true;
        return;
    }
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->dataEvent(ev, field);
}
