#pragma once
// Combo boxes whose items carry values. The forms write fixed choices as lines "caption->value"
// ("All->null", "Income->0"): the caption is shown, the value is the text after the first arrow,
// and the value text "null" (exactly so) is Null. The data-aware variant stores the chosen value
// in a field.

#include "DBControlSupport.h"
#include "NControls.h"
#include "Variant.h"

#include <QComboBox>
#include <QStringList>

#include <vector>

class TNComboBox : public QComboBox, public ControlEvents {
    Q_OBJECT
public:
    // Created in the drop-down-list style.
    explicit TNComboBox(QWidget* AOwner = nullptr);

    // The user's selection, and every Value write that selects an item.
    TNotifyEvent OnChange;

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int value) { setCurrentIndex(value); }

protected:
    bool event(QEvent* e) override;
    // The change handling: runs OnChange.
    virtual void Change();
};

class TNComboBoxEx : public TNComboBox {
    Q_OBJECT
public:
    explicit TNComboBoxEx(QWidget* AOwner = nullptr);

    // Adds an item and its value; returns the new item's index.
    int AddValue(const QString& S, const Variant& AValue);
    // Null when Idx is out of range.
    Variant GetValueOfIndex(int Idx) const;
    void SetValueOfIndex(int Idx, const Variant& AValue);

    // Null when no item is selected; otherwise the selected item's value.
    Variant Value() const;
    // Selects the first item with an equal value and runs the change handling; no match changes
    // nothing.
    void SetValue(const Variant& AValue);

    // The item texts, one per line. Writing parses "caption->value" lines (a line without the arrow
    // is a caption whose value is its own text); values the combo carried before are dropped.
    QString TextWithValues() const;
    void SetTextWithValues(const QString& value);

    // Sorts by text without regard to case; each value stays with its item.
    void SortEx();
    void Clear();

private:
    void ParseValues();
    std::vector<Variant> FL;
};

class TNDBComboBoxEx;

// Holds the field data link of a TNDBComboBoxEx.
class TNDBContainer : public QObject, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBContainer(TNDBComboBoxEx* AOwner);
    ~TNDBContainer() override;

    TNDBComboBoxEx* Control() const { return FControl; }

private:
    friend class TNDBComboBoxEx;
    void DataChange();
    void UpdateData();
    TNDBComboBoxEx* FControl;
    bool FDestroying = false;
};

class TNDBComboBoxEx : public TNComboBoxEx {
    Q_OBJECT
public:
    explicit TNDBComboBoxEx(QWidget* AOwner = nullptr);
    ~TNDBComboBoxEx() override;

    TDataSource* DataSource() const { return FDBContainer->DataSource(); }
    void SetDataSource(TDataSource* value) { FDBContainer->SetDataSource(value); }
    QString DataField() const { return FDBContainer->DataField(); }
    void SetDataField(const QString& value) { FDBContainer->SetDataField(value); }
    TField* Field() const { return FDBContainer->Field(); }
    TNDBContainer* DBContainer() const { return FDBContainer; }

protected:
    void Change() override;
    void mousePressEvent(QMouseEvent* e) override;
    void showPopup() override;
    void hidePopup() override;

private:
    void UserSelect();
    TNDBContainer* FDBContainer;
};

// Filled with the units of a goods item by its program-bound subclass.
class TNDBUnitComboBox : public TNDBComboBoxEx {
    Q_OBJECT
public:
    explicit TNDBUnitComboBox(QWidget* AOwner = nullptr) : TNDBComboBoxEx(AOwner) {}
};
