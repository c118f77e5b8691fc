#pragma once
// The colour box: a drop-down list of the standard colours, each drawn as a swatch with its name.
// A colour that is not in the list is added as a custom item when selected. Colours are kept as
// the integer the database stores (red in the low byte, then green, then blue).

#include "NControls.h"

#include <QColor>
#include <QComboBox>

int colorToInt(const QColor& c);
QColor intToColor(int value);

class TColorBox : public QComboBox, public ControlEvents {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* AOwner = nullptr);

    QColor Selected() const;
    void SetSelected(const QColor& value);

    // A colour chosen by the user.
    TNotifyEvent OnChange;

protected:
    bool event(QEvent* e) override;
    virtual void Change() { if (OnChange) OnChange(this); }

private:
    void addColor(const QColor& c, const QString& name);
};
