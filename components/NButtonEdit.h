#pragma once
// The lookup button edit: the control holds a reference key (Value, usually a record ID) and shows
// the key's display text, read from the database. "..." (or F2) asks the owner through OnGetValue
// for a new key; "x" clears it. 0 and Null both mean that no record is referenced: Value reads Null
// for either. A multiple choice (Values: one key or an array of keys) shows the texts joined by ", ".
//
// The display text comes from "select <LookupField> from <LookupTable> where <LookupKeyField> =
// :<LookupKeyField>", or from the own statement in SQL, with the key as its one parameter. The
// lookup names are set by the forms, never by users.

#include "NEdits.h"
#include "NPanel.h"
#include "Variant.h"
#include "uTypes.h"

#include <QStringList>

#include <functional>

class TIBDatabase;
class TIBTransaction;
class TNButton;

enum TChengeType { ctSet, ctClr };
using TChangingEvent = std::function<void(QObject* Sender, TChengeType ChangeType, bool& Allow)>;
using TNotifyGetVal = std::function<Variant(QObject* Sender)>;

// A new transaction for one lookup: read committed, record version, no wait, on db.
TIBTransaction* CreateLookupTransaction(TIBDatabase* db);
// The first column of the first row of the statement, parameters bound by position; Null when no
// row came or there is no database. Without a transaction a private one is used and committed; a
// given one is started when idle and never ended here.
Variant LookupFirstValue(TIBDatabase* db, const QString& sql, const TParams& values, TIBTransaction* tr = nullptr);

// A small button inside an edit ("...", "x"): no tab stop, so clicking it keeps the focus in the edit.
TNButton* newEditButton(QWidget* parent, const QString& caption, const char* name);

class TNButtonEdit : public TNPanel {
    Q_OBJECT
public:
    explicit TNButtonEdit(QWidget* AOwner = nullptr);
    ~TNButtonEdit() override;

    // Null for an unassigned key and for 0.
    Variant Value() const;
    void SetValue(const Variant& value) { doSetValue(value); }
    // Null when unassigned.
    Variant Values() const;
    void SetValues(const Variant& value);
    QString Text() const;

    QString LookupTable() const { return FLookupTable; }
    void SetLookupTable(const QString& value);
    QString LookupField() const { return FLookupField; }
    void SetLookupField(const QString& value);
    QString LookupKeyField() const { return FLookupKeyField; }
    void SetLookupKeyField(const QString& value) { FLookupKeyField = value; }
    QStringList SQL() const { return FSQL; }
    void SetSQL(const QStringList& value) { FSQL = value; }
    TIBDatabase* db() const { return Fdb; }
    void Setdb(TIBDatabase* value) { Fdb = value; }
    TIBTransaction* Transaction() const { return FTransaction; }
    void SetTransaction(TIBTransaction* value) { FTransaction = value; }
    TNEdit* Editor() const { return FEdit; }
    TNButton* ChooseButton() const { return FBtn; }
    TNButton* ClearButton() const { return FClrBtn; }
    TNotifyEvent OnEditClick() const;
    void SetOnEditClick(const TNotifyEvent& value);

    TNotifyGetVal OnGetValue;
    TChangingEvent OnValueChanging;
    TChangingEvent OnAfterValueChanging;
    TNotifyEvent OnValueChanged;

    // Text was typed into the inner edit since the display text was last refreshed.
    bool Modified = false;

    // Empties LookupTable, then LookupField.
    void ClearLookupData();
    // Focuses the inner edit.
    void SetFocus();

    // The clear button.
    virtual void ClearValue();
    // The choose button and F2.
    virtual void ChooseValue();

    // The statement that reads a key's display text; empty while a lookup name is missing.
    QString DisplayTextSQL() const;

protected:
    // The write accessor of Value.
    virtual void doSetValue(const Variant& value);
    void RefreshValueText();
    void RefreshValuesText();
    // Leaving the control: the inherited exit handling, then the key's display text again.
    virtual void DoExit();
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool lookupNamesSet() const;
    QString lookupText(const Variant& key) const;
    void runGuarded(const std::function<void()>& action);

    Variant FValue;
    Variant FValues;
    TIBDatabase* Fdb = nullptr;
    TNEdit* FEdit;
    TNButton* FBtn;
    TNButton* FClrBtn;
    QString FLookupKeyField;
    TIBTransaction* FTransaction = nullptr;
    QStringList FSQL;
    QString FLookupTable;
    QString FLookupField;
};
