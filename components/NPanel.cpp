#include "NPanel.h"

#include <QEvent>
#include <QPainter>

TNPanel::TNPanel(QWidget* AOwner) : QFrame(AOwner)
{
    resize(185, 41);
    SetBevelOuter(bvRaised);
}

void TNPanel::SetCaption(const QString& value)
{
    if (value == FCaption) return;
    FCaption = value;
    update();
}

void TNPanel::SetBevelOuter(TBevelCut value)
{
    FBevelOuter = value;
    switch (value) {
    case bvNone: case bvSpace: setFrameStyle(QFrame::NoFrame); break;
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void TNPanel::SetSkinSection(const QString& value)
{
    FSkinSection = value;
    setProperty("SkinSection", value);
}

bool TNPanel::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QFrame::event(ev); });
}

void TNPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (FCaption.isEmpty()) return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, FCaption);
}
