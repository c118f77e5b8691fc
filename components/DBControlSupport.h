#pragma once
// What every data-aware control of the library shares: the field data link it owns (with the
// DataSource, DataField and Field accessors that forms set), and the running of a user action whose
// errors (a dataset not in edit state, a value the field refuses, a database error) are shown to
// the user instead of escaping from the event loop.

#include "DataSource.h"

#include <QString>

#include <functional>

class QWidget;

class DBLinkedControl {
public:
    DBLinkedControl() = default;
    virtual ~DBLinkedControl() = default;
    DBLinkedControl(const DBLinkedControl&) = delete;
    DBLinkedControl& operator=(const DBLinkedControl&) = delete;

    // A data source that is freed leaves the control without one (the link lets it go).
    TDataSource* DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(TDataSource* value) { FDataLink.setDataSource(value); }
    QString DataField() const { return FDataLink.FieldName(); }
    void SetDataField(const QString& value) { FDataLink.setFieldName(value); }
    TField* Field() const { return FDataLink.Field(); }
    // The control's data link, for code that drives data-aware controls generically.
    TFieldDataLink* DataLink() { return &FDataLink; }

protected:
    // Leaving the control: writes the record's pending control values (the link's update). On an
    // error the focus returns to the control and, unless dropError, the error is shown; false then.
    bool updateRecordOnExit(QWidget* control, bool dropError = false);

    TFieldDataLink FDataLink;
};

// Runs action; an exception it raises is shown over the control's form. Returns whether it succeeded.
bool runUserAction(QWidget* control, const std::function<void()>& action);

// The text of an exception for the user.
QString exceptionText(const std::exception& e);
