#include "NStdCtrls.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QProxyStyle>

// ---- TNButtonControl --------------------------------------------------------------------------

TNButtonControl::TNButtonControl() = default;
TNButtonControl::~TNButtonControl() = default;

QAction* TNButtonControl::Action() const
{
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TNButtonControl::SetAction(QAction* action)
{
    FActionLink.reset();
    if (action) {
        FActionLink = std::make_unique<TButtonActionLink>(this, action);
        ActionChange();
    }
}

void TNButtonControl::Click()
{
    if (!OnClick && FActionLink && FActionLink->Action()) FActionLink->Execute();
    else TNWinControl::Click();
}

void TNButtonControl::ActionChange()
{
    QAction* action = Action();
    auto* button = dynamic_cast<QAbstractButton*>(widget());
    if (!action || !button) return;
    button->setText(action->text());
    button->setEnabled(action->isEnabled());
    button->setVisible(action->isVisible());
    button->setToolTip(action->toolTip());
    if (action->isCheckable()) {
        ClicksDisabled = true;
        SetChecked(action->isChecked());
        ClicksDisabled = false;
    }
}

TButtonActionLink::TButtonActionLink(TNButtonControl* client, QAction* action) : FClient(client), FAction(action)
{
    connect(action, &QAction::changed, this, [this] { FClient->ActionChange(); });
    connect(action, &QObject::destroyed, this, [this] { FClient->FActionLink.reset(); });
}

void TButtonActionLink::Execute()
{
    if (FAction) FAction->trigger();
}

// ---- TNCustomEdit -----------------------------------------------------------------------------

namespace {
// Gives one edit its own password character.
class PasswordCharStyle : public QProxyStyle {
public:
    explicit PasswordCharStyle(QChar ch) : ch_(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return ch_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar ch_;
};
}  // namespace

TNCustomEdit::TNCustomEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(121, 25);
    adjustHeight();
    SetMaxLength(0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
    connect(this, &QLineEdit::textEdited, this, [this] { applyCharCase(); });
}

void TNCustomEdit::SetMaxLength(int value)
{
    FMaxLength = qMax(value, 0);
    setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TNCustomEdit::SetPasswordChar(QChar value)
{
    if (value == FPasswordChar) return;
    FPasswordChar = value;
    QStyle* old = style();
    if (value.isNull()) {
        setStyle(nullptr);
        setEchoMode(QLineEdit::Normal);
    } else {
        auto* s = new PasswordCharStyle(value);
        s->setParent(this);
        setStyle(s);
        setEchoMode(QLineEdit::Password);
    }
    if (auto* proxy = dynamic_cast<PasswordCharStyle*>(old); proxy && proxy != style()) proxy->deleteLater();
    // Set the text again so that it is drawn with the new character at once.
    const bool modified = isModified();
    const int cursor = cursorPosition();
    QLineEdit::setText(text());
    setCursorPosition(cursor);
    setModified(modified);
    update();
}

void TNCustomEdit::SetAutoSize(bool value)
{
    FAutoSize = value;
    adjustHeight();
}

void TNCustomEdit::adjustHeight()
{
    if (FAutoSize && hasFrame()) resize(width(), sizeHint().height());
}

void TNCustomEdit::SetCharCase(TEditCharCase value)
{
    FCharCase = value;
    applyCharCase();
}

void TNCustomEdit::applyCharCase()
{
    if (FCharCase == ecNormal) return;
    const QString t = text();
    const QString c = FCharCase == ecUpperCase ? t.toUpper() : t.toLower();
    if (c == t) return;
    const int cursor = cursorPosition();
    const bool modified = isModified();
    QLineEdit::setText(c);
    setCursorPosition(cursor);
    setModified(modified);
}

QColor TNCustomEdit::Color() const
{
    return palette().color(QPalette::Base);
}

void TNCustomEdit::SetColor(const QColor& value)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, value);
    setPalette(p);
}

void TNCustomEdit::SetText(const QString& value)
{
    setText(value);
    applyCharCase();
}

int TNCustomEdit::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TNCustomEdit::SetSelStart(int value)
{
    setCursorPosition(value);
}

int TNCustomEdit::SelLength() const
{
    return hasSelectedText() ? selectionLength() : 0;
}

void TNCustomEdit::SetSelLength(int value)
{
    setSelection(SelStart(), value);
}

void TNCustomEdit::Clear()
{
    clear();
}

void TNCustomEdit::ClearUndo()
{
    // Setting the text starts a new undo history; keep what the user sees.
    const int start = SelStart();
    const int length = SelLength();
    const bool modified = isModified();
    QLineEdit::setText(text());
    if (length > 0) setSelection(start, length);
    else setCursorPosition(start);
    setModified(modified);
}

int TNCustomEdit::GetSelTextBuf(QChar* Buffer, int BufSize) const
{
    if (!Buffer || BufSize <= 0) return 0;
    const QString s = SelText().left(BufSize - 1);
    std::copy(s.begin(), s.end(), Buffer);
    Buffer[s.size()] = QChar();
    return s.size();
}

void TNCustomEdit::SetSelTextBuf(const QChar* Buffer)
{
    QString s;
    for (const QChar* p = Buffer; p && !p->isNull(); ++p) s += *p;
    SetSelText(s);
}

bool TNCustomEdit::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QLineEdit::event(ev); });
}

void TNCustomEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!focusIsControlChange()) return;
    if (e->reason() == Qt::MouseFocusReason || (QApplication::mouseButtons() & Qt::LeftButton)) return;
    if (FAutoSelect) selectAll();
    else if (hasSelectedText()) deselect();
}

void TNCustomEdit::mousePressEvent(QMouseEvent* e)
{
    // A right-click focuses the edit before its context menu opens.
    if (e->button() == Qt::RightButton && !hasFocus()) setFocus(Qt::MouseFocusReason);
    QLineEdit::mousePressEvent(e);
}

void TNCustomEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) adjustHeight();
}

// ---- TNCustomCheckBox -------------------------------------------------------------------------

TNCustomCheckBox::TNCustomCheckBox(QWidget* AOwner) : QCheckBox(AOwner)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(97, 17);
}

void TNCustomCheckBox::SetAlignment(TAlignment value)
{
    FAlignment = value == taLeftJustify ? taLeftJustify : taRightJustify;
    setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TNCustomCheckBox::SetAllowGrayed(bool value)
{
    FAllowGrayed = value;
    if (!value && FState == cbGrayed) SetState(cbUnchecked);
}

void TNCustomCheckBox::SetState(TCheckBoxState value)
{
    if (value == FState) return;
    FState = value;
    setCheckState(value == cbChecked ? Qt::Checked : value == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    if (!ClicksDisabled) Click();
}

void TNCustomCheckBox::SetChecked(bool value)
{
    SetState(value ? cbChecked : cbUnchecked);
}

void TNCustomCheckBox::Toggle()
{
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TNCustomCheckBox::ActionChange()
{
    TNButtonControl::ActionChange();
}

bool TNCustomCheckBox::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QCheckBox::event(ev); });
}

void TNCustomCheckBox::nextCheckState()
{
    Toggle();
}
