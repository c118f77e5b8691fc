#include "DataSource.h"

#include <algorithm>

// ------------------------------------------------------------------------------------- data source

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource()
{
    if (ds_) ds_->removeDataSource(this);
    ds_ = nullptr;
    for (TDataLink* l : std::vector<TDataLink*>(links_)) {
        l->source_ = nullptr;
        l->syncState();
        l->ActiveChanged();
    }
}

void TDataSource::setDataSet(TDataSet* ds)
{
    if (ds_ == ds) return;
    if (ds_) ds_->removeDataSource(this);
    ds_ = ds;
    if (ds_) ds_->addDataSource(this);
    dataEvent(TDataEvent::ActiveChange, nullptr);
}

void TDataSource::setEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    notifyLinks(TDataEvent::ActiveChange, nullptr);
}

TDataSetState TDataSource::State() const
{
    return ds_ && enabled_ ? ds_->State() : TDataSetState::dsInactive;
}

void TDataSource::Edit()
{
    if (AutoEdit && State() == TDataSetState::dsBrowse) ds_->Edit();
}

void TDataSource::addLink(TDataLink* l)
{
    if (std::find(links_.begin(), links_.end(), l) == links_.end()) links_.push_back(l);
}

void TDataSource::removeLink(TDataLink* l)
{
    links_.erase(std::remove(links_.begin(), links_.end(), l), links_.end());
}

void TDataSource::notifyLinks(TDataEvent ev, TField* field)
{
    for (TDataLink* l : std::vector<TDataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->sourceEvent(ev, field);
}

void TDataSource::dataEvent(TDataEvent ev, TField* field)
{
    if (!enabled_) return;
    notifyLinks(ev, field);
    switch (ev) {
    case TDataEvent::UpdateRecord:
        if (OnUpdateData) OnUpdateData(this);
        break;
    case TDataEvent::UpdateState:
        break;
    case TDataEvent::ActiveChange:
        if (OnDataChange && State() != TDataSetState::dsInactive) OnDataChange(this, nullptr);
        break;
    default:
        if (OnDataChange) OnDataChange(this, ev == TDataEvent::FieldChange ? field : nullptr);
    }
    const TDataSetState s = State();
    if (s != lastState_) {
        lastState_ = s;
        if (OnStateChange) OnStateChange(this);
    }
}

// --------------------------------------------------------------------------------------- data link

TDataLink::~TDataLink()
{
    if (source_) source_->removeLink(this);
}

void TDataLink::setDataSource(TDataSource* s)
{
    if (source_ == s) return;
    if (source_) source_->removeLink(this);
    source_ = s;
    if (source_) source_->addLink(this);
    syncState();
    ActiveChanged();
}

void TDataLink::syncState()
{
    const TDataSetState s = source_ ? source_->State() : TDataSetState::dsInactive;
    active_ = s != TDataSetState::dsInactive;
    editing_ = s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

bool TDataLink::Edit()
{
    if (!ReadOnly && source_) source_->Edit();
    return editing_;
}

void TDataLink::UpdateRecord()
{
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::sourceEvent(TDataEvent ev, TField* field)
{
    switch (ev) {
    case TDataEvent::ActiveChange: case TDataEvent::LayoutChange:
        syncState();
        ActiveChanged();
        return;
    case TDataEvent::UpdateState: {
        const bool wasActive = active_, wasEditing = editing_;
        syncState();
        if (active_ != wasActive) ActiveChanged();
        else if (editing_ != wasEditing) EditingChanged();
        return;
    }
    default: break;
    }
    if (!active_) return;
    switch (ev) {
    case TDataEvent::DataSetChange: DataSetChanged(); break;
    case TDataEvent::DataSetScroll: DataSetScrolled(); break;
    case TDataEvent::RecordChange: RecordChanged(nullptr); break;
    case TDataEvent::FieldChange: if (!updating_) RecordChanged(field); break;
    case TDataEvent::UpdateRecord: if (!updating_) UpdateRecord(); break;
    default: break;
    }
}

// --------------------------------------------------------------------------------- field data link

void TFieldDataLink::setFieldName(const QString& name)
{
    if (fieldName_ == name) return;
    fieldName_ = name;
    resolveField();
    RecordChanged(nullptr);
}

void TFieldDataLink::resolveField()
{
    TDataSet* ds = DataSet();
    field_ = Active() && ds && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

bool TFieldDataLink::CanModify() const
{
    return !ReadOnly && field_ && field_->CanModify();
}

bool TFieldDataLink::Edit()
{
    if (CanModify()) TDataLink::Edit();
    return Editing();
}

void TFieldDataLink::Reset()
{
    RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged()
{
    resolveField();
    if (OnActiveChange) OnActiveChange(this);
    RecordChanged(nullptr);
}

void TFieldDataLink::RecordChanged(TField* f)
{
    if (f && f != field_) return;
    if (OnDataChange) OnDataChange(this);
    modified_ = false;
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::UpdateData()
{
    if (!modified_) return;
    if (field_ && OnUpdateData) OnUpdateData(this);
    modified_ = false;
}
