#include "NSplitters.h"

#include <QMouseEvent>
#include <QPainter>

// ---- TNExSplitter -----------------------------------------------------------------------------

TNExSplitter::TNExSplitter(Qt::Orientation orientation, QWidget* AOwner) : QSplitter(orientation, AOwner)
{
    setOpaqueResize(false);
    setChildrenCollapsible(true);
}

QSplitterHandle* TNExSplitter::createHandle()
{
    return new NSplitterHandle(orientation(), this);
}

int TNExSplitter::Position() const
{
    const QList<int> s = sizes();
    return s.isEmpty() ? 0 : s.first();
}

bool TNExSplitter::MoveTo(int newSize)
{
    if (count() < 2) return false;
    const QList<int> s = sizes();
    const int total = s[0] + s[1];
    int size = qBound(qMin(FMinSize, total), newSize, qMax(total - FMinSize, 0));
    bool accept = true;
    if (OnCanResize) OnCanResize(this, size, accept);
    if (!accept) return false;
    size = qBound(0, size, total);
    QList<int> n = s;
    n[0] = size;
    n[1] = total - size;
    setSizes(n);
    movedByUser();
    return true;
}

// ---- TNNetscapeSplitter -----------------------------------------------------------------------

TNNetscapeSplitter::TNNetscapeSplitter(Qt::Orientation orientation, QWidget* AOwner) : TNExSplitter(orientation, AOwner)
{
    setHandleWidth(10);
}

void TNNetscapeSplitter::SetButtonStyle(TSplitterButtonStyle value)
{
    FButtonStyle = value;
    if (QSplitterHandle* h = handle(1)) h->update();
}

void TNNetscapeSplitter::rememberPosition()
{
    if (!FMinimized && !FMaximized) FRestorePos = Position();
}

void TNNetscapeSplitter::place(int firstSize)
{
    if (count() < 2) return;
    const QList<int> s = sizes();
    const int total = s[0] + s[1];
    QList<int> n = s;
    n[0] = qBound(0, firstSize, total);
    n[1] = total - n[0];
    setSizes(n);
    if (QSplitterHandle* h = handle(1)) h->update();
}

void TNNetscapeSplitter::SetMinimized(bool value)
{
    if (value == FMinimized) return;
    if (value) {
        rememberPosition();
        FMaximized = false;
        FMinimized = true;
        place(0);
    } else {
        FMinimized = false;
        place(FRestorePos < 0 ? sizes().value(1) / 2 : FRestorePos);
    }
}

void TNNetscapeSplitter::SetMaximized(bool value)
{
    if (value == FMaximized) return;
    if (value) {
        rememberPosition();
        FMinimized = false;
        FMaximized = true;
        const QList<int> s = sizes();
        place(s.value(0) + s.value(1));
    } else {
        FMaximized = false;
        place(FRestorePos < 0 ? sizes().value(0) / 2 : FRestorePos);
    }
}

void TNNetscapeSplitter::movedByUser()
{
    FMinimized = false;
    FMaximized = false;
    if (QSplitterHandle* h = handle(1)) h->update();
}

void TNNetscapeSplitter::buttonClicked()
{
    if (FMinimized) SetMinimized(false);
    else if (FMaximized) SetMaximized(false);
    else SetMinimized(true);
}

// ---- NSplitterHandle --------------------------------------------------------------------------

NSplitterHandle::NSplitterHandle(Qt::Orientation o, TNExSplitter* parent) : QSplitterHandle(o, parent), splitter_(parent) {}

QRect NSplitterHandle::buttonRect() const
{
    if (!splitter_->hasButton()) return {};
    const int length = 60;
    if (orientation() == Qt::Horizontal) return QRect(0, (height() - length) / 2, width(), length);
    return QRect((width() - length) / 2, 0, length, height());
}

void NSplitterHandle::paintEvent(QPaintEvent* e)
{
    QSplitterHandle::paintEvent(e);
    const QRect b = buttonRect();
    if (b.isNull()) return;
    auto* ns = static_cast<TNNetscapeSplitter*>(splitter_);
    QPainter p(this);
    p.fillRect(b, ns->ButtonStyle() == bsNetscape ? palette().color(QPalette::Mid) : palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(b.adjusted(0, 0, -1, -1));
    // The arrow points where the first pane goes on a click.
    const bool collapseFirst = !ns->Minimized() && !ns->Maximized();
    const bool towardsStart = collapseFirst || ns->Maximized();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(palette().color(QPalette::Text));
    p.setPen(Qt::NoPen);
    const QPointF c = QRectF(b).center();
    const qreal a = 3;
    QPolygonF tri;
    if (orientation() == Qt::Horizontal) {
        const qreal dir = towardsStart ? -1 : 1;
        tri << QPointF(c.x() + dir * a, c.y()) << QPointF(c.x() - dir * a, c.y() - 2 * a) << QPointF(c.x() - dir * a, c.y() + 2 * a);
    } else {
        const qreal dir = towardsStart ? -1 : 1;
        tri << QPointF(c.x(), c.y() + dir * a) << QPointF(c.x() - 2 * a, c.y() - dir * a) << QPointF(c.x() + 2 * a, c.y() - dir * a);
    }
    p.drawPolygon(tri);
}

int NSplitterHandle::positionFor(QMouseEvent* e) const
{
    const QPoint inSplitter = mapTo(splitter_, e->position().toPoint());
    return (orientation() == Qt::Horizontal ? inSplitter.x() : inSplitter.y()) - grabOffset_;
}

void NSplitterHandle::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    onButton_ = buttonRect().contains(e->position().toPoint());
    if (onButton_) return;
    dragging_ = true;
    grabOffset_ = orientation() == Qt::Horizontal ? e->position().toPoint().x() : e->position().toPoint().y();
    hint_ = new QWidget(splitter_);
    hint_->setAutoFillBackground(true);
    QPalette pal = hint_->palette();
    pal.setColor(QPalette::Window, splitter_->HintColor());
    hint_->setPalette(pal);
    hint_->setGeometry(geometry());
    hint_->show();
}

void NSplitterHandle::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_ || !hint_) return;
    const int pos = positionFor(e);
    QRect g = geometry();
    if (orientation() == Qt::Horizontal) g.moveLeft(pos);
    else g.moveTop(pos);
    hint_->setGeometry(g);
}

void NSplitterHandle::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    if (onButton_) {
        onButton_ = false;
        if (buttonRect().contains(e->position().toPoint())) splitter_->buttonClicked();
        return;
    }
    if (!dragging_) return;
    dragging_ = false;
    delete hint_;
    hint_ = nullptr;
    splitter_->MoveTo(positionFor(e));
}
