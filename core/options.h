#pragma once
// Single option columns of the global row (CFG_GLOBAL_OPTIONS, ID 1), of the current user's row
// (SEC_USERS) and of the current workstation's row (SEC_WORKSTATIONS), read and written by column
// name. The current user and workstation are those that SYS_SESSIONS records for this attachment.
//
// A column name goes into the statement text, so it must be a plain identifier naming an existing
// column of the kind's table; anything else is refused before a statement runs.

#include "Variant.h"

#include <QString>

#include <memory>

class TClientDataSet;

enum TopKind { opGlobal, opUser, opWS };

// The column's value (Null when there is no row).
void ReadOptionValue(TopKind kind, const QString& column, Variant& value);
// Writes the column (committed).
void WriteOptionValue(TopKind kind, const QString& column, const Variant& value);

// One row of option columns held in an in-memory dataset: ReadOptions takes every column of the
// kind's row, GetOption and SetOption work on the held row, WriteOptions writes all its columns back.
class TCustomOptions {
public:
    TCustomOptions(int id, TopKind kind);
    ~TCustomOptions();
    TCustomOptions(const TCustomOptions&) = delete;
    TCustomOptions& operator=(const TCustomOptions&) = delete;

    TopKind OptionKind;
    int id;  // the row key of the global kind
    TClientDataSet* DataSet() const { return FDataSet.get(); }

    void ReadOptions();
    void WriteOptions();
    Variant GetOption(const QString& key) const;
    void SetOption(const QString& key, const Variant& value);

private:
    std::unique_ptr<TClientDataSet> FDataSet;
};
