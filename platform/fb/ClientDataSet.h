#pragma once
// The in-memory dataset: fields from definitions, rows that live only in memory, and the same
// fields, navigation, states and events as the query dataset. CreateDataSet makes it from its field
// definitions, empty and open; closing drops the rows.

#include "DataSet.h"

class TClientDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TClientDataSet(QObject* owner = nullptr);
    ~TClientDataSet() override;

    // Field definitions; a text field's size is in characters (0: no limit).
    void addFieldDef(const QString& name, TFieldType type, int size = 0, bool required = false);
    void clearFieldDefs() { defs_.clear(); }
    int FieldDefCount() const { return static_cast<int>(defs_.size()); }

    void CreateDataSet();
    // Drops every row; the dataset stays open.
    void EmptyDataSet() { clearRows(); }

    bool ReadOnly = false;
    bool CanModify() const override { return !ReadOnly; }

protected:
    void internalOpen() override;
    bool internalFetch(RowWriter&) override { return false; }

private:
    std::vector<TFieldDef> defs_;
};
