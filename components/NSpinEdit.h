#pragma once
// The spin edit: a number with up and down buttons.

#include "NControls.h"

#include <QDoubleSpinBox>

enum TSpinEditValueType { vtInt, vtFloat };

class TNSpinEdit : public QDoubleSpinBox, public ControlEvents {
    Q_OBJECT
public:
    explicit TNSpinEdit(QWidget* AOwner = nullptr);

    TNotifyEvent OnChange;

    double Value() const { return value(); }
    void SetValue(double v) { setValue(v); }
    // Both 0: no limits.
    double MinValue() const { return FMinValue; }
    void SetMinValue(double v);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double v);
    double Increment() const { return singleStep(); }
    void SetIncrement(double v) { setSingleStep(v); }
    double LargeIncrement() const { return FLargeIncrement; }
    void SetLargeIncrement(double v) { FLargeIncrement = v; }
    TSpinEditValueType ValueType() const { return FValueType; }
    void SetValueType(TSpinEditValueType v);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool v) { setReadOnly(v); }

    QString textFromValue(double value) const override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void applyRange();
    double FMinValue = 0;
    double FMaxValue = 0;
    double FLargeIncrement = 10;
    TSpinEditValueType FValueType = vtInt;
};
