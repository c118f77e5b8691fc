#pragma once
// The dataset base shared by the Firebird query dataset and the in-memory dataset: typed fields by
// name, a buffer of rows with navigation and bookmarks, locate, the states browse, edit and insert,
// the dataset events, and the notifications that data sources pass on to controls and grids.
//
// Event order (as data-aware code expects it):
//   Open:    BeforeOpen, AfterOpen, AfterScroll (when there is a row)
//   Close:   BeforeClose, AfterClose
//   moving:  BeforeScroll, AfterScroll (AfterScroll only when the row changed; First and Last always)
//   Insert:  BeforeInsert, BeforeScroll, OnNewRecord, AfterInsert, AfterScroll
//   Edit:    BeforeEdit, AfterEdit
//   Post:    BeforePost, AfterPost        Cancel: BeforeCancel, AfterCancel
//   Delete:  BeforeDelete, BeforeScroll, AfterDelete, AfterScroll
//   RefreshRecord: BeforeRefresh, AfterRefresh
// A Before handler may throw (EAbort) to stop the operation before anything changed.
//
// Moving, refreshing or inserting while a row is being edited first posts it when it was modified
// (else cancels it). Writing a field outside edit and insert state raises an error. Errors go
// through the database error hook (raiseClientError / raiseDBError).
//
// A subclass closes the dataset in its own destructor (the base cannot reach the subclass's parts).

#include "RowStore.h"
#include "Variant.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QBuffer;
class QIODevice;
class TDataSet;
class TDataSource;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum class TFieldType {
    ftUnknown, ftSmallint, ftInteger, ftLargeint, ftFloat, ftCurrency, ftBCD, ftDate, ftTime, ftDateTime,
    ftBoolean, ftString, ftBytes, ftMemo, ftBlob
};

// Locate options.
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// What a data source hears from its dataset.
enum class TDataEvent { FieldChange, RecordChange, DataSetChange, DataSetScroll, LayoutChange, UpdateRecord,
                        UpdateState, ActiveChange };

// A bookmark: the row's serial number as text; empty when there is none.
using TBookmark = QString;

// One column of a dataset, reading and writing the current row.
class TField {
public:
    TField(TDataSet* ds, int index, QString name, TFieldType type, int size, TStoreColumn store);

    const QString& FieldName() const { return name_; }
    int Index() const { return index_; }
    TFieldType DataType() const { return type_; }
    // Characters of a text field, bytes of a byte field, 0 for other kinds.
    int Size() const { return size_; }
    TDataSet* DataSet() const { return ds_; }
    const TStoreColumn& storeColumn() const { return store_; }

    // Presentation, kept by the dataset across reopening with the same columns.
    QString DisplayLabel;   // the column title; the field name when empty
    QString DisplayFormat;  // numbers: "#,##0.00" style (see DisplayFormat.h); date-times: Qt date format
    QString EditMask;       // kept for the edits that use one
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;
    // Called after the field's value was written.
    std::function<void(TField*)> OnChange;

    QString displayLabel() const { return DisplayLabel.isEmpty() ? name_ : DisplayLabel; }
    bool IsNumeric() const;
    bool IsBlob() const { return type_ == TFieldType::ftMemo || type_ == TFieldType::ftBlob; }
    // Right for numbers, left for the rest (Qt alignment flags).
    int Alignment() const;
    // Whether a character may be typed into the field (numbers take digits, signs, separators, exponent).
    bool IsValidChar(QChar c) const;
    // The field can be written: the dataset can modify and the field is not read-only.
    bool CanModify() const;

    Variant Value() const;
    Variant AsVariant() const { return Value(); }
    // The value before the current edit (the stored row); Null while inserting.
    Variant OldValue() const;
    bool IsNull() const { return Value().isNull(); }
    QString AsString() const { return Value().toString(); }
    int AsInteger() const;
    std::int64_t AsInt64() const;
    double AsFloat() const;
    bool AsBoolean() const;
    double AsDateTime() const;
    QByteArray AsBytes() const;
    // The text shown in grids and labels (DisplayFormat applied) and the text to edit.
    QString DisplayText() const;
    QString Text() const;

    // Writes the value, converted to the field's type (raises on a value that does not convert or a
    // dataset not in edit or insert state).
    void setValue(const Variant& v);
    void setAsVariant(const Variant& v) { setValue(v); }
    void setAsString(const QString& s);
    void setAsInteger(int v) { setValue(Variant(v)); }
    void setAsInt64(std::int64_t v) { setValue(Variant(v)); }
    void setAsFloat(double v) { setValue(Variant(v)); }
    void setAsBoolean(bool v) { setValue(Variant(v)); }
    void setAsDateTime(double days) { setValue(Variant::fromDateTime(days)); }
    // Text typed by the user: empty gives Null for all but text fields.
    void setText(const QString& s);
    void Clear() { setValue(Variant::null()); }

    // Blob content as a stream (a new buffer opened for reading), and loading and saving a stream.
    std::unique_ptr<QBuffer> CreateBlobStream() const;
    void LoadFromStream(QIODevice* stream);
    void SaveToStream(QIODevice* stream) const;

    // The display text of a value of this field (grids show rows other than the current one); without
    // the display format, the text to edit.
    QString displayTextOf(const Variant& v, bool useFormat = true) const;

private:
    friend class TDataSet;
    TDataSet* ds_;
    int index_;
    QString name_;
    TFieldType type_;
    int size_;
    TStoreColumn store_;
};

// A field's description for datasets that are built from definitions (and for reusing fields).
struct TFieldDef {
    QString name;
    TFieldType type = TFieldType::ftString;
    int size = 0;
    TStoreColumn store;
    bool required = false;
};

// The store layout of a field type (the in-memory dataset and conversions use it).
TStoreColumn storeColumnFor(TFieldType type, int scale = 0);

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    using TDataSetNotifyEvent = std::function<void(TDataSet*)>;
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert, BeforeEdit,
        AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll,
        AfterScroll, OnNewRecord, BeforeRefresh, AfterRefresh;

    // ---- opening
    void Open();
    void Close();
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void setActive(bool on) { on ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    // Closes and opens again, then returns to the row of the bookmark taken before (the same fetch
    // position; the last row when there are fewer rows now). A closed dataset is just opened.
    void FullRefresh();

    // ---- navigation
    void First();
    void Next();
    void Prior();
    void Last();
    // Moves by n rows (negative: back); returns the distance moved.
    int MoveBy(int n);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return rows_.empty(); }
    // Rows held so far (all of them once fetched to the end).
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    // 1-based number of the current row, 0 when there is none.
    int RecNo() const { return rows_.empty() ? 0 : cur_ + 1; }
    void setRecNo(int recNo);
    // Fetches every remaining row; FetchRows fetches up to n more and returns how many came. Neither
    // moves nor notifies.
    void FetchAll();
    int FetchRows(int n);
    bool AllFetched() const { return allFetched_; }

    TBookmark Bookmark() const;
    // Moves to the bookmarked row (fetching on as needed); raises when there is no such row.
    void GotoBookmark(const TBookmark& b);
    bool BookmarkValid(const TBookmark& b);

    // Moves to the first row whose fields (names separated by ';') equal the values (one value, or an
    // array with one per field). loCaseInsensitive and loPartialKey (the field's text begins with the
    // value's text) apply to text comparison. Returns whether a row was found; the position stays when not.
    bool Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options = 0);

    // While controls are disabled, data sources hear nothing; enabling tells them that all changed.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // ---- fields
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;
    TField* FindField(const QString& name) const;
    // Raises a client error when there is no such field.
    TField* FieldByName(const QString& name) const;
    QStringList FieldNames() const;
    // The value of column index in the current row (with the pending edits); Null when there is no row.
    Variant value(int index) const;
    // The value of column index in row `row` (0-based) as stored, without moving; the current row
    // gives its pending edits.
    Variant valueAt(int row, int index) const;
    // The display text of a cell; blobs show "(MEMO)" or "(BLOB)" without being read.
    QString displayTextAt(int row, int index) const;

    // ---- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Re-reads the current row (the query dataset through its refresh statement).
    void RefreshRecord();
    bool Modified() const { return modified_; }
    bool isEditing() const { return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert; }
    // Whether rows may be inserted, changed and deleted at all.
    virtual bool CanModify() const { return true; }
    // Posts a pending edit when modified, cancels it otherwise.
    void CheckBrowseMode();
    // Asks the data links to write their controls' values into the fields (done before posting).
    void UpdateRecord();

    // Bytes held for the rows (row buffers and the row index).
    size_t rowMemoryUsage() const { return rows_.memoryUsage(); }

    // ---- for data sources
    void addDataSource(TDataSource* s);
    void removeDataSource(TDataSource* s);

protected:
    // Subclasses provide the rows and write the changes.
    virtual void internalOpen() = 0;             // describe the columns (setFields) and start reading
    virtual void internalClose() {}
    virtual bool internalFetch(RowWriter& w) = 0;  // the next row into w, false at the end
    // Writes a posted row (insert or modify) or a deletion through to the store behind the dataset;
    // the dataset's own buffer changes only after these return.
    virtual void internalPost(bool inserting) {}
    virtual void internalDelete() {}
    // Re-reads the current row into w; false leaves the row as it is.
    virtual bool internalRefresh(RowWriter& w) { return false; }
    virtual QByteArray loadBlob(std::uint64_t id) const;
    virtual QByteArray encodeText(const QString& s) const { return s.toUtf8(); }
    virtual QString decodeText(const char* p, int n) const { return QString::fromUtf8(p, n); }
    // Called after a new row was set up and OnNewRecord ran; may fill fields (keys). An error here
    // cancels the new row.
    virtual void newRecordDone() {}
    // Called after BeforePost of an insert.
    virtual void beforeInternalPost(bool inserting) {}

    // Sets the columns; fields with the same name and type as before are kept with their settings.
    void setFields(const std::vector<TFieldDef>& defs);
    const std::vector<TStoreColumn>& storeColumns() const { return storeCols_; }
    const TRowContext& rowContext() const { return ctx_; }
    // The stored bytes of the current row (null when there is none).
    const std::uint8_t* currentRowData() const;
    // Drops every row (the dataset stays open) and tells the sources.
    void clearRows();
    void dataEvent(TDataEvent ev, TField* field = nullptr);
    // The new value of a field, for statements: the pending edit, or the stored value.
    Variant newValue(int index) const { return value(index); }
    Variant oldValue(int index) const;
    // Writes a field of the row being edited without the read-only check (values the dataset fills
    // itself, such as generated keys).
    void storeValue(TField* f, const Variant& v);

private:
    friend class TField;
    void requireActive() const;
    void requireEditing(const TField* f) const;
    void requireModifiable() const;
    void dropInsertedRow();
    void keepBlobContents();
    bool fetchOne();
    bool ensureRow(int index);  // fetches until row `index` exists
    void setState(TDataSetState s);
    void scrollTo(int index, bool alwaysNotify);
    void beginInsert(bool append);
    void writeField(TField* f, const Variant& v);
    std::vector<std::uint8_t> encodeEdits() const;
    void discardEdits();
    void notifyEvent(const TDataSetNotifyEvent& e) { if (e) e(this); }
    bool matches(const std::vector<TField*>& fields, const std::vector<Variant>& values, TLocateOptions options, int row) const;

    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<TStoreColumn> storeCols_;
    TRowContext ctx_;
    RowStore rows_;
    int cur_ = 0;
    TDataSetState state_ = TDataSetState::dsInactive;
    bool allFetched_ = true;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    // Pending edits of the current row: one entry per field, set when the field was written.
    std::vector<Variant> edits_;
    std::vector<bool> edited_;
    std::uint32_t beforeInsertSerial_ = 0;  // the row that was current when an insert began
    bool hadRowBeforeInsert_ = false;
    int disableCount_ = 0;
    bool eventWhileDisabled_ = false;
    std::vector<TDataSource*> sources_;
};
