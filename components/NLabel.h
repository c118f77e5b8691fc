#pragma once
// The label of all forms.

#include "NControls.h"

#include <QLabel>

class TNLabel : public QLabel, public ControlEvents {
    Q_OBJECT
public:
    explicit TNLabel(QWidget* AOwner = nullptr);

    // "&x" marks the accelerator of FocusControl; "&&" is an ampersand.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return wordWrap(); }
    void SetWordWrap(bool value);
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool value) { setAutoFillBackground(!value); }
    QWidget* FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget* value);
    QColor Color() const { return palette().color(QPalette::Window); }
    void SetColor(const QColor& value);

protected:
    bool event(QEvent* e) override;

private:
    void showCaption();
    QString FCaption;
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
};
