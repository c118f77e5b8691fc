#pragma once
// Data sources and data links: how controls and grids observe a dataset.
//
// A data source stands between one dataset and any number of data links. The dataset tells its
// sources what happened (TDataEvent); each source passes it on to its links and to its own events.
// A link reacts in its virtual handlers: ActiveChanged (opened or closed; also after controls were
// enabled again: treat as "everything changed"), DataSetChanged (rows changed), DataSetScrolled (the
// current row moved), RecordChanged (fields of the current row changed; a field or null for all),
// EditingChanged (edit or insert state began or ended), UpdateData (write the control's value into the
// field now, before a post).
//
// Freeing either side is safe: a dataset lets its sources go, a source lets its links go.

#include "DataSet.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class TDataLink;

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return ds_; }
    void setDataSet(TDataSet* ds);
    // A disabled source tells its links that the dataset is inactive.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Controls may put the dataset into edit state when the user changes a value.
    bool AutoEdit = true;

    // The dataset's state; inactive without a dataset or while disabled.
    TDataSetState State() const;
    // Puts a browsing dataset into edit state when AutoEdit is on.
    void Edit();

    std::function<void(TDataSource*, TField*)> OnDataChange;
    std::function<void(TDataSource*)> OnStateChange;
    std::function<void(TDataSource*)> OnUpdateData;

    // From the dataset.
    void dataEvent(TDataEvent ev, TField* field);

    void addLink(TDataLink* l);
    void removeLink(TDataLink* l);

private:
    void notifyLinks(TDataEvent ev, TField* field);
    TDataSet* ds_ = nullptr;
    bool enabled_ = true;
    TDataSetState lastState_ = TDataSetState::dsInactive;
    std::vector<TDataLink*> links_;
};

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* s);
    TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
    // The dataset is open (and the source enabled).
    bool Active() const { return active_; }
    // The dataset is in edit or insert state.
    bool Editing() const { return editing_; }
    bool ReadOnly = false;

    // Asks for edit state (through the source's AutoEdit) unless read-only; returns Editing().
    virtual bool Edit();
    // Writes pending control values (the dataset's UpdateRecord).
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled() { DataSetChanged(); }
    virtual void RecordChanged(TField*) {}
    virtual void EditingChanged() {}
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void sourceEvent(TDataEvent ev, TField* field);
    void syncState();
    TDataSource* source_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool updating_ = false;
};

// A link to one field by name, for data-aware controls: the control shows the field on OnDataChange,
// asks Edit() before the user changes anything, calls Modified() after, and writes the field in
// OnUpdateData.
class TFieldDataLink : public TDataLink {
public:
    const QString& FieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    // The linked field; null while the dataset is closed or has no such field.
    TField* Field() const { return field_; }
    // A field is linked and can be written.
    bool CanModify() const;
    bool Edit() override;
    // The control's value changed and should be written on the next update.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Shows the field's value again (Esc), dropping the control's change.
    void Reset();

    std::function<void(TFieldDataLink*)> OnDataChange;
    std::function<void(TFieldDataLink*)> OnUpdateData;
    std::function<void(TFieldDataLink*)> OnEditingChange;
    std::function<void(TFieldDataLink*)> OnActiveChange;

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* f) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void resolveField();
    QString fieldName_;
    TField* field_ = nullptr;
    bool modified_ = false;
};
