#pragma once
// A bevel: a sunken or raised box or line that groups controls, with an optional caption.

#include "NControls.h"

#include <QPointer>
#include <QWidget>

class TNLabel;

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TNBevel : public QWidget, public ControlEvents {
    Q_OBJECT
public:
    explicit TNBevel(QWidget* AOwner = nullptr);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle value);

    QString Caption() const { return FCaption; }
    // The first assignment creates the caption label on the bevel's parent, 3 pixels right of
    // and 3 pixels above the bevel's top-left corner; it does not follow later moves.
    void SetCaption(const QString& value);
    TNLabel* CaptionLabel() const { return FLabel; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
    QString FCaption;
    QPointer<TNLabel> FLabel;
};
