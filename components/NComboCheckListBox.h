#pragma once
// A combo box whose drop-down list has a check box per item, each item carrying a value. The
// closed box shows the checked texts joined by commas. Clicking an item (or Space on it) toggles
// it and keeps the list open; the box never takes an item as its selection.

#include "NControls.h"
#include "Variant.h"

#include <QColor>
#include <QComboBox>

#include <vector>

enum TATCBQuoteStyle { qsNone, qsSingle, qsDouble };

class TNComboCheckListBox : public QComboBox, public ControlEvents {
    Q_OBJECT
public:
    explicit TNComboCheckListBox(QWidget* AOwner = nullptr);

    TATCBQuoteStyle QuoteStyle = qsNone;
    QColor ColorNotFocus() const { return FColorNotFocus; }
    void SetColorNotFocus(const QColor& value);
    bool ShowTextAsHint = true;
    TNotifyEvent OnCheckClick;

    // Appends an item; returns its index.
    int AddChecked(const QString& text, bool checked, const Variant& value);
    // Out of range does nothing; otherwise sets the state and raises OnCheckClick.
    void SetCheck(int index, bool checked);
    bool IsChecked(int index) const;
    // Every item, without OnCheckClick.
    void CheckAll(bool checked);
    Variant GetValue(int index) const;
    void SetValue(int index, const Variant& value);
    // The checked texts joined by ",", quoted per QuoteStyle.
    QString Text() const;
    int CheckedCount() const;
    // Removes the items and their values.
    void Clear();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void setState(int index, bool checked);
    void refreshText() const;
    void setBoxColor(const QColor& c);
    std::vector<Variant> FValues;
    QColor FColorNotFocus;
    mutable QString FText;
    mutable int FCheckedCount = 0;
    mutable bool FTextValid = false;
};
