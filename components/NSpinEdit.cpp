#include "NSpinEdit.h"

#include <QKeyEvent>

TNSpinEdit::TNSpinEdit(QWidget* AOwner) : QDoubleSpinBox(AOwner)
{
    resize(121, 25);
    setSingleStep(1);
    SetValueType(vtInt);
    applyRange();
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

void TNSpinEdit::applyRange()
{
    if (FMinValue == 0 && FMaxValue == 0) setRange(-1e15, 1e15);
    else setRange(FMinValue, qMax(FMinValue, FMaxValue));
}

void TNSpinEdit::SetMinValue(double v)
{
    FMinValue = v;
    applyRange();
}

void TNSpinEdit::SetMaxValue(double v)
{
    FMaxValue = v;
    applyRange();
}

void TNSpinEdit::SetValueType(TSpinEditValueType v)
{
    FValueType = v;
    setDecimals(v == vtInt ? 0 : 6);
}

QString TNSpinEdit::textFromValue(double value) const
{
    if (FValueType == vtInt) return locale().toString(qRound64(value));
    QString s = locale().toString(value, 'f', decimals());
    const QString point = locale().decimalPoint();
    if (s.contains(point)) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(point)) s.chop(point.size());
    }
    s.remove(locale().groupSeparator());
    return s;
}

bool TNSpinEdit::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QDoubleSpinBox::event(ev); });
}

void TNSpinEdit::keyPressEvent(QKeyEvent* e)
{
    // Page keys step by the large increment.
    if ((e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) && !isReadOnly()) {
        setValue(value() + (e->key() == Qt::Key_PageUp ? FLargeIncrement : -FLargeIncrement));
        return;
    }
    QDoubleSpinBox::keyPressEvent(e);
}
