#include "NButtons.h"

#include <QApplication>
#include <QBitmap>
#include <QStyleOption>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

// ---- Enter and Esc on a form ------------------------------------------------------------------

// One per form that holds TNButtons: Enter that no control took clicks the default TNButton, Esc
// clicks a cancel TNButton; on every focus change it marks which button Enter would click.
class DialogKeyHandler : public QObject {
public:
    explicit DialogKeyHandler(QWidget* form) : QObject(form), form_(form)
    {
        setObjectName(QStringLiteral("DialogKeyHandler"));
        form->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && GetParentForm(now) == form_) updateActive(now);
        });
    }

    static DialogKeyHandler* of(QWidget* form)
    {
        if (!form) return nullptr;
        QObject* o = form->findChild<QObject*>(QStringLiteral("DialogKeyHandler"), Qt::FindDirectChildrenOnly);
        return dynamic_cast<DialogKeyHandler*>(o);
    }

    static void ensure(QWidget* form)
    {
        if (form && !of(form)) new DialogKeyHandler(form);
    }

    void updateActive(QWidget* focus)
    {
        auto* focused = dynamic_cast<TNButton*>(focus);
        for (TNButton* b : buttons()) b->setActive(focused ? b == focused : b->Default());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != form_ || e->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const auto mods = ke->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) return false;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (dynamic_cast<TNButton*>(QApplication::focusWidget())) return false;
            return clickFirst([](TNButton* b) { return b->Default(); });
        }
        if (ke->key() == Qt::Key_Escape) return clickFirst([](TNButton* b) { return b->Cancel(); });
        return false;
    }

private:
    QList<TNButton*> buttons() const
    {
        QList<TNButton*> result;
        for (TNButton* b : form_->findChildren<TNButton*>())
            if (GetParentForm(b) == form_) result.append(b);
        return result;
    }

    template <class Pred>
    bool clickFirst(Pred pred)
    {
        for (TNButton* b : buttons()) {
            if (pred(b) && b->isVisible() && b->isEnabled()) {
                b->click();
                return true;
            }
        }
        return false;
    }

    QWidget* form_;
};

// ---- TNButton ---------------------------------------------------------------------------------

TNButton::TNButton(QWidget* AOwner) : QPushButton(AOwner)
{
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    resize(75, 25);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TNButton::SetDefault(bool value)
{
    FDefault = value;
    QWidget* focus = QApplication::focusWidget();
    if (focus && GetParentForm(focus) == GetParentForm(this)) {
        // The focus is on this form: redraw the default frame where Enter now goes.
        if (DialogKeyHandler* handler = DialogKeyHandler::of(GetParentForm(this))) return handler->updateActive(focus);
    }
    setActive(value);
}

void TNButton::setActive(bool value)
{
    FActive = value;
    SetButtonStyle(value);
}

void TNButton::SetButtonStyle(bool ADefault)
{
    setDefault(ADefault);
}

void TNButton::Click()
{
    QWidget* form = GetParentForm(this);
    ModalResultScope scope(form);
    if (form && FModalResult != mrNone) SetFormModalResult(form, FModalResult);
    TNButtonControl::Click();
}

void TNButton::ensureDialogKeys()
{
    DialogKeyHandler::ensure(GetParentForm(this));
}

bool TNButton::event(QEvent* e)
{
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange) ensureDialogKeys();
    return dispatchEvent(e, [this](QEvent* ev) { return QPushButton::event(ev); });
}

void TNButton::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

// ---- glyphs -----------------------------------------------------------------------------------

void TButtonGlyph::SetGlyph(const QPixmap& value)
{
    FOriginal = value;
    if (!FOriginal.isNull() && !FOriginal.hasAlphaChannel()) {
        const QImage img = FOriginal.toImage();
        FOriginal.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, img.height() - 1))));
    }
    split();
}

void TButtonGlyph::SetNumGlyphs(int value)
{
    FNumGlyphs = qBound(1, value, 4);
    split();
}

void TButtonGlyph::split()
{
    FImages.clear();
    if (FOriginal.isNull()) return;
    const int w = FOriginal.width() / FNumGlyphs;
    for (int i = 0; i < FNumGlyphs; ++i) FImages.append(FOriginal.copy(i * w, 0, w, FOriginal.height()));
}

QPixmap TButtonGlyph::image(TButtonState state) const
{
    if (FImages.isEmpty()) return {};
    if (state < FImages.size()) return FImages[state];
    if (state == bsDisabled) {
        // No disabled image of its own: the up image drawn as the style draws disabled icons.
        QStyleOption opt;
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, FImages[0], &opt);
    }
    return FImages[0];
}

namespace {

QPixmap drawKindGlyph(TBitBtnKind kind)
{
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    if (kind == bkCustom) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    auto pen = [&](const QColor& c, qreal w) { p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); };
    const QColor green(0, 128, 0), red(192, 0, 0), blue(0, 0, 160);
    auto check = [&](qreal dx) {
        QPainterPath path;
        path.moveTo(3 + dx, 9);
        path.lineTo(7 + dx, 13);
        path.lineTo(15 + dx, 4);
        p.drawPath(path);
    };
    auto cross = [&](int m) {
        p.drawLine(m, m, 18 - m, 18 - m);
        p.drawLine(18 - m, m, m, 18 - m);
    };
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    switch (kind) {
    case bkOK: pen(green, 2.5); check(0); break;
    case bkYes: pen(green, 2.5); check(0); break;
    case bkCancel: pen(red, 2.5); cross(4); break;
    case bkNo:
        pen(red, 2);
        p.drawEllipse(QRectF(3, 3, 12, 12));
        p.drawLine(QPointF(5, 13), QPointF(13, 5));
        break;
    case bkHelp: pen(blue, 1); p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("?")); break;
    case bkClose:
        pen(QColor(96, 64, 0), 1.5);
        p.drawRect(QRectF(4, 2, 9, 14));
        p.drawLine(QPointF(10, 9), QPointF(11, 9));
        break;
    case bkAbort:
        p.setBrush(red);
        pen(red, 1);
        p.drawEllipse(QRectF(2, 2, 14, 14));
        pen(Qt::white, 2);
        cross(6);
        break;
    case bkRetry: {
        pen(green, 2);
        p.drawArc(QRectF(3, 3, 12, 12), 90 * 16, 270 * 16);
        QPainterPath head;
        head.moveTo(9, 0.5);
        head.lineTo(13, 3);
        head.lineTo(9, 5.5);
        p.setBrush(green);
        p.drawPath(head);
        break;
    }
    case bkIgnore:
        pen(QColor(96, 96, 96), 2);
        p.drawLine(QPointF(3, 9), QPointF(13, 9));
        p.drawLine(QPointF(10, 5), QPointF(14, 9));
        p.drawLine(QPointF(10, 13), QPointF(14, 9));
        break;
    case bkAll: pen(green, 2); check(-1.5); check(2); break;
    case bkCustom: break;
    }
    return pm;
}

}  // namespace

const QPixmap& TGlyphCache::kindGlyph(TBitBtnKind kind)
{
    static QHash<int, QPixmap> cache;
    auto it = cache.find(kind);
    if (it == cache.end()) it = cache.insert(kind, drawKindGlyph(kind));
    return *it;
}

// ---- TNBitBtn ---------------------------------------------------------------------------------

namespace {
struct KindSettings {
    int modalResult;
    bool isDefault;
    bool isCancel;
    const char* caption;
};

const KindSettings& settingsOf(TBitBtnKind kind)
{
    static const KindSettings table[] = {
        {mrNone, false, false, ""},      {mrOk, true, false, "OK"},        {mrCancel, false, true, "Cancel"},
        {mrNone, false, false, "&Help"}, {mrYes, true, false, "&Yes"},     {mrNo, false, true, "&No"},
        {mrNone, false, false, "&Close"}, {mrAbort, false, false, "Abort"}, {mrRetry, false, false, "&Retry"},
        {mrIgnore, false, false, "&Ignore"}, {mrAll, false, false, "&All"},
    };
    return table[kind];
}
}  // namespace

QString bitBtnCaption(TBitBtnKind kind)
{
    return QString::fromLatin1(settingsOf(kind).caption);
}

int bitBtnModalResult(TBitBtnKind kind)
{
    return settingsOf(kind).modalResult;
}

std::function<void(int)> TNBitBtn::HelpContextHandler;

TNBitBtn::TNBitBtn(QWidget* AOwner) : TNButton(AOwner) {}

TBitBtnKind TNBitBtn::Kind() const
{
    if (FKind != bkCustom) {
        const KindSettings& s = settingsOf(FKind);
        if (Default() != s.isDefault || Cancel() != s.isCancel || ModalResult() != s.modalResult || FModifiedGlyph)
            FKind = bkCustom;
    }
    return FKind;
}

void TNBitBtn::SetKind(TBitBtnKind value)
{
    if (value == Kind()) return;
    FKind = value;
    if (value != bkCustom) {
        const KindSettings& s = settingsOf(value);
        SetDefault(s.isDefault);
        SetCancel(s.isCancel);
        SetModalResult(s.modalResult);
        setText(bitBtnCaption(value));
        FModifiedGlyph = false;
    }
    updateGeometry();
    update();
}

void TNBitBtn::SetGlyph(const QPixmap& value)
{
    FGlyph.SetGlyph(value);
    FModifiedGlyph = true;
    updateGeometry();
    update();
}

void TNBitBtn::SetNumGlyphs(int value)
{
    FGlyph.SetNumGlyphs(value);
    update();
}

void TNBitBtn::SetLayout(TButtonLayout value)
{
    FLayout = value;
    updateGeometry();
    update();
}

void TNBitBtn::SetSpacing(int value)
{
    FSpacing = value;
    update();
}

void TNBitBtn::SetMargin(int value)
{
    FMargin = value;
    update();
}

void TNBitBtn::Click()
{
    switch (FKind) {
    case bkClose:
        if (QWidget* form = GetParentForm(this)) {
            form->close();
            return;
        }
        break;
    case bkHelp:
        for (QWidget* w = this; w; w = w->parentWidget()) {
            const int context = w->property("HelpContext").toInt();
            if (context != 0) {
                if (HelpContextHandler) HelpContextHandler(context);
                return;
            }
        }
        break;
    default: break;
    }
    TNButton::Click();
}

QPixmap TNBitBtn::currentGlyph() const
{
    const TButtonState state = !isEnabled() ? bsDisabled : isDown() ? bsDown : bsUp;
    if (!FGlyph.isEmpty() && (FModifiedGlyph || FKind == bkCustom)) return FGlyph.image(state);
    if (FKind == bkCustom) return {};
    const QPixmap& pm = TGlyphCache::kindGlyph(FKind);
    if (state == bsDisabled) {
        QStyleOption opt;
        return style()->generatedIconPixmap(QIcon::Disabled, pm, &opt);
    }
    return pm;
}

QSize TNBitBtn::sizeHint() const
{
    QSize s = TNButton::sizeHint();
    const QPixmap g = currentGlyph();
    if (!g.isNull()) {
        if (FLayout == blGlyphLeft || FLayout == blGlyphRight) s.rwidth() += g.width() + FSpacing;
        else s.rheight() += g.height() + FSpacing;
    }
    return s;
}

void TNBitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);

    QRect client = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    if (isDown()) client.translate(1, 1);
    const QPixmap glyph = currentGlyph();
    const QString caption = text();
    const QSize gs = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    const QRect textBounds = fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, caption);
    const QSize ts = caption.isEmpty() ? QSize() : textBounds.size();

    // Glyph and caption along the layout axis: Margin from the edge (centred when -1), Spacing between.
    const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    const int avail = horizontal ? client.width() : client.height();
    const int gLen = horizontal ? gs.width() : gs.height();
    const int tLen = horizontal ? ts.width() : ts.height();
    const int spacing = (gLen > 0 && tLen > 0) ? qMax(FSpacing, 0) : 0;
    const int total = gLen + spacing + tLen;
    const int margin = FMargin < 0 ? (avail - total) / 2 : FMargin;
    const bool glyphFirst = FLayout == blGlyphLeft || FLayout == blGlyphTop;
    const int gStart = glyphFirst ? margin : margin + tLen + spacing;
    const int tStart = glyphFirst ? margin + gLen + spacing : margin;

    QRect gRect, tRect;
    if (horizontal) {
        gRect = QRect(client.left() + gStart, client.top() + (client.height() - gs.height()) / 2, gs.width(), gs.height());
        tRect = QRect(client.left() + tStart, client.top(), ts.width(), client.height());
    } else {
        gRect = QRect(client.left() + (client.width() - gs.width()) / 2, client.top() + gStart, gs.width(), gs.height());
        tRect = QRect(client.left(), client.top() + tStart, client.width(), ts.height());
    }
    if (!glyph.isNull()) p.drawPixmap(gRect, glyph);
    if (!caption.isEmpty())
        style()->drawItemText(&p, tRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                              QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
    }
}
