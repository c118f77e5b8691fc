#pragma once
// The number edit of amount and quantity fields, with a drop-down calculator (F2).
//
// It shows its value in DisplayFormat while it does not have the focus and as plain text while
// it is edited. Every digit and paste, typed or entered on the drop-down calculator, is checked
// first: a key that would make the value greater than MaxValue, or the product with a linked
// edit greater than the maximum of the edit that shows that product, is dropped. The data-aware
// number edit of the record editors adds the field binding.

#include "NControls.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QVector>

#include <functional>

class QLabel;

// The drop-down calculator: an immediate-execution calculator. The key hook CalcKey sees every
// key before the calculator acts on it and may drop it.
class PopupCalculator : public QFrame {
    Q_OBJECT
public:
    static constexpr char16_t kEnter = u'\r';
    static constexpr char16_t kPaste = 0x16;  // Ctrl+V
    static constexpr char16_t kBack = u'\b';
    static constexpr char16_t kClear = u'C';
    static constexpr char16_t kSqrt = u'Q';

    explicit PopupCalculator(QWidget* owner);

    std::function<bool(QChar key)> CalcKey;
    // Enter: the value goes to the edit.
    std::function<void(double value)> OnResult;

    // Null when none, else kEnter, '=', '*', '+', '-' or '/'.
    QChar PendingOperator() const { return pending_; }
    QString DisplayText() const { return text_; }
    double DisplayValue() const;
    void SetDisplayValue(double value);
    // Keys: digits, the decimal separator, + - * / = % kSqrt kEnter kBack kClear kPaste.
    void PressKey(QChar key);
    void PopupAt(const QPoint& screenPoint);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setText(const QString& t);
    void applyPending();
    QLabel* display_;
    QString text_ = QStringLiteral("0");
    double accumulator_ = 0;
    QChar pending_;
    bool startNew_ = false;
};

class CalcEdit;

struct TLinkComp {
    QPointer<CalcEdit> FMultiplier;
    QPointer<CalcEdit> FResult;
};

// Created with the pop-up key F2, the display format "### ### ##0.00####;-### ### ##0.00####;0",
// 6 decimal places and the maximum 999999999999.999999.
class CalcEdit : public QLineEdit, public ControlEvents {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget* AOwner = nullptr);

    TNotifyEvent OnChange;

    double Value() const;
    void SetValue(double value);
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& value);
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    // Read-only edits are drawn in clInactiveBorder.
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value);
    int PopupKey() const { return FPopupKey; }
    void SetPopupKey(int key) { FPopupKey = key; }

    // Links this edit and Multiplier to Result: their product must fit Result's maximum.
    void AddLink(CalcEdit* Multiplier, CalcEdit* Result);
    const QVector<TLinkComp>& Links() const { return FLinkComp; }

    PopupCalculator* Calculator() const { return FCalculator; }
    void DropDown();

    // The last key the drop-down calculator accepted, and the running value kept in step with it.
    QChar LastKey;
    long double Memory = 0;

    // Whether a value may come into being: not above MaxValue, and every linked product not above
    // its result edit's maximum.
    bool valueAllowed(long double prospective) const;

protected:
    // The key hook of the drop-down calculator.
    virtual bool CalcKey(QChar key);
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString plainText(double value) const;
    void showValue();
    // The text with the selection replaced by `insert`, read as a number.
    bool prospectiveValue(const QString& insert, long double& value) const;
    double FValue = 0;
    QString FDisplayFormat = QStringLiteral("### ### ##0.00####;-### ### ##0.00####;0");
    int FDecimalPlaces = 6;
    double FMaxValue = 999999999999.999999;
    int FPopupKey = Qt::Key_F2;
    QVector<TLinkComp> FLinkComp;
    PopupCalculator* FCalculator;
};

// Reads a number typed with either "." or "," as the decimal separator.
bool readCalcNumber(const QString& text, long double& value);
