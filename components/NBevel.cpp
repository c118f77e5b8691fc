#include "NBevel.h"

#include "NLabel.h"

#include <QPainter>

TNBevel::TNBevel(QWidget* AOwner) : QWidget(AOwner)
{
    resize(50, 50);
}

void TNBevel::SetShape(TBevelShape value)
{
    FShape = value;
    update();
}

void TNBevel::SetStyle(TBevelStyle value)
{
    FStyle = value;
    update();
}

void TNBevel::SetCaption(const QString& value)
{
    FCaption = value;
    if (!FLabel) {
        FLabel = new TNLabel(parentWidget());
        FLabel->move(x() + 3, y() - 3);
        if (parentWidget()) FLabel->show();
    }
    FLabel->SetCaption(value);
}

void TNBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor first = FStyle == bsLowered ? dark : light;   // top and left
    const QColor second = FStyle == bsLowered ? light : dark;  // bottom and right
    const int w = width() - 1, h = height() - 1;
    auto line = [&](const QColor& c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    switch (FShape) {
    case bsBox:
        line(first, 0, 0, w, 0);
        line(first, 0, 0, 0, h);
        line(second, 0, h, w, h);
        line(second, w, 0, w, h);
        break;
    case bsFrame:
        p.setPen(first);
        p.drawRect(0, 0, w - 1, h - 1);
        p.setPen(second);
        p.drawRect(1, 1, w - 1, h - 1);
        break;
    case bsTopLine: line(first, 0, 0, w, 0); line(second, 0, 1, w, 1); break;
    case bsBottomLine: line(first, 0, h - 1, w, h - 1); line(second, 0, h, w, h); break;
    case bsLeftLine: line(first, 0, 0, 0, h); line(second, 1, 0, 1, h); break;
    case bsRightLine: line(first, w - 1, 0, w - 1, h); line(second, w, 0, w, h); break;
    case bsSpacer: break;
    }
}

bool TNBevel::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QWidget::event(ev); });
}
