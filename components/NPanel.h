#pragma once
// The skinned panel that holds other controls: a caption drawn in its middle, an outer bevel, and
// the name of the skin section the application's style sheet colours it by.

#include "NControls.h"

#include <QFrame>

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TNPanel : public QFrame, public TNWinControl {
    Q_OBJECT
public:
    explicit TNPanel(QWidget* AOwner = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    // The section of the skin (kept as the dynamic property "SkinSection" for style sheets).
    QString SkinSection() const { return FSkinSection; }
    void SetSkinSection(const QString& value);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString FCaption;
    TBevelCut FBevelOuter = bvRaised;
    QString FSkinSection;
};
