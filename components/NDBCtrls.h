#pragma once
// The data-aware controls of the record editors. Each binds one control to one field through the
// field data link it owns, with the same rules everywhere:
//   1. every data change of the link shows the field's current value (no field: the neutral state);
//   2. a user action that changes the value first asks the link to edit (which puts the dataset
//      into edit state when the link may modify it), then marks the link modified;
//   3. writing the record (the link's update step, also on leaving the control) puts the control's
//      value into the field;
//   4. Esc resets the link (the field's value is shown again).
// A data source that is freed leaves the control without one.

#include "ColorBox.h"
#include "DBControlSupport.h"
#include "NButtons.h"
#include "NDateTimePicker.h"
#include "NEdits.h"
#include "NMemo.h"
#include "RadioGroup.h"

#include <QComboBox>

class TNDBEdit : public TNCustomMaskEdit, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBEdit(QWidget* AOwner = nullptr);

    // The link's read-only flag; a read-only edit is drawn on clInactiveBorder.
    bool ReadOnly() const { return FDataLink.ReadOnly; }
    void SetReadOnly(bool value);
    void SetDataField(const QString& value);

    // F2 on a float or currency field: the calculator below the edit; OK puts its line into the text.
    void ShowCalculator();
    // Whether F2 opens the calculator for the bound field.
    bool HasCalculator() const;

protected:
    bool EditCanModify() override { return FDataLink.Edit(); }
    void Reset() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void ActiveChange();
    void resetMaxLength();
    void applyColor();
    bool FFocused = false;
    bool FShowing = false;
};

class TNDBCheckBox : public TNCheckBox, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBCheckBox(QWidget* AOwner = nullptr);

    // Semicolon-separated lists of the texts that mean checked and unchecked.
    QString ValueChecked() const { return FValueCheck; }
    void SetValueChecked(const QString& value);
    QString ValueUnchecked() const { return FValueUncheck; }
    void SetValueUnchecked(const QString& value);
    bool ReadOnly() const { return FDataLink.ReadOnly; }
    void SetReadOnly(bool value) { FDataLink.ReadOnly = value; }

protected:
    void Toggle() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TCheckBoxState GetFieldState() const;
    void DataChange();
    void UpdateData();
    QString FValueCheck = QStringLiteral("True");
    QString FValueUncheck = QStringLiteral("False");
};

// The field holds the index of the chosen item.
class TNDBRadioGroup : public TRadioGroup, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBRadioGroup(QWidget* AOwner = nullptr);

protected:
    void UserClick() override;

private:
    void DataChange();
};

// The field holds the item index. The dataset must already be in edit or insert state when the
// user chooses: the combo does not ask for it.
class TNDBComboBox : public QComboBox, public ControlEvents, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBComboBox(QWidget* AOwner = nullptr);

    TNotifyEvent OnChange;
    TNotifyEvent OnDataChange;
    // True unless the change being handled is the user's own selection.
    bool FirstTime = true;

protected:
    bool event(QEvent* e) override;
    // The user's selection.
    virtual void Change();

private:
    void DataChange();
};

// An edit with "..." and "x" that shows the display text of a reference field, read through
// GET_LOOKUP_RESULT on the dataset's own connection. What "..." does is the form's OnBtnClick.
class TNDBLookupCombo : public TNEdit, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBLookupCombo(QWidget* AOwner = nullptr);

    TNButton* Button() const { return FButton; }
    TNButton* ClearButton() const { return FClearBtn; }
    QString LookupTable;
    QString LookupResultField;
    TNotifyEvent OnBtnClick;
    TNotifyEvent OnClearBtnClick;
    // True while the text shows the looked-up value of the field, false once the user has typed.
    bool Flag = false;

    // The display text of the field's value; empty on any error.
    QString GetLookupText() const;
    // "x": the dataset into edit state, the field Null, then OnClearBtnClick.
    void ClearField();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void DataChange();
    TNButton* FButton;
    TNButton* FClearBtn;
};

class TNDBMemo : public TNMemo, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBMemo(QWidget* AOwner = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void DataChange();
    bool FShowing = false;
};

// The field holds a colour as an integer; Null shows white. A choice is written at once (the
// dataset must be in edit or insert state).
class TNDBColorBox : public TColorBox, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBColorBox(QWidget* AOwner = nullptr);

protected:
    void Change() override;

private:
    void DataChange();
};

// The date-time picker bound to a field: a picker at its NullDate writes Null; Delete empties it.
// It changes the field only while its link can edit.
class TNDBDateTimePicker : public TNDateTimePicker, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBDateTimePicker(QWidget* AOwner = nullptr);

    bool BeepOnError = true;
    bool TrimValue = true;
    bool ReadOnly() const { return FDataLink.ReadOnly; }
    void SetReadOnly(bool value) { FDataLink.ReadOnly = value; }
    bool IsReadOnly() const { return FIsReadOnly; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void DataChange();
    void UserChange();
    bool FIsReadOnly = true;
    bool FShowing = false;
};
