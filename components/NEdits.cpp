#include "NEdits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

QString maskEditErrorText()
{
    return QStringLiteral("Invalid input value.  Use escape key to abandon changes");
}

TNCustomMaskEdit::TNCustomMaskEdit(QWidget* AOwner) : TNCustomEdit(AOwner) {}

void TNCustomMaskEdit::SetEditMask(const QString& value)
{
    if (value == FMask.source()) return;
    const QString current = Text();
    FMask = ::EditMask(value);
    setAcceptDrops(!IsMasked());
    if (IsMasked()) {
        setMaxLength(FMask.length());
        QLineEdit::setText(FMask.formatText(current));
    } else {
        SetMaxLength(MaxLength());
        QLineEdit::setText(current);
    }
}

QString TNCustomMaskEdit::Text() const
{
    return IsMasked() ? FMask.text(text()) : text();
}

void TNCustomMaskEdit::SetText(const QString& value)
{
    if (IsMasked()) QLineEdit::setText(FMask.formatText(value));
    else TNCustomEdit::SetText(value);
}

void TNCustomMaskEdit::SetEditText(const QString& value)
{
    const QString v = IsMasked() ? FMask.normalizeEditText(value) : value;
    if (v != text()) QLineEdit::setText(v);
}

void TNCustomMaskEdit::Clear()
{
    if (IsMasked()) QLineEdit::setText(FMask.emptyEditText());
    else TNCustomEdit::Clear();
}

void TNCustomMaskEdit::setEditTextKeepingCursor(const QString& editText, int cursor)
{
    QLineEdit::setText(editText);
    setCursorPosition(qBound(0, cursor, editText.size()));
    setModified(true);
}

bool TNCustomMaskEdit::inputChar(QChar ch)
{
    QString t = FMask.normalizeEditText(text());
    int pos = cursorPosition();
    // A literal typed where it stands moves past it.
    if (FMask.isLiteral(pos) && t[pos] == ch) {
        setCursorPosition(FMask.nextEditable(pos + 1) < FMask.length() ? FMask.nextEditable(pos + 1) : pos + 1);
        return true;
    }
    pos = FMask.nextEditable(pos);
    if (pos >= FMask.length() || !FMask.acceptChar(pos, ch)) {
        QApplication::beep();
        return false;
    }
    t[pos] = ch;
    const int next = FMask.nextEditable(pos + 1);
    setEditTextKeepingCursor(t, next < FMask.length() ? next : pos + 1);
    return true;
}

void TNCustomMaskEdit::blankSelection()
{
    if (!hasSelectedText()) return;
    const int start = selectionStart();
    const int end = start + selectionLength();
    QString t = FMask.normalizeEditText(text());
    const QString empty = FMask.emptyEditText();
    for (int i = start; i < end && i < t.size(); ++i) t[i] = empty[i];
    setEditTextKeepingCursor(t, start);
}

void TNCustomMaskEdit::deleteSelectionOrAt(bool backwards)
{
    if (hasSelectedText()) {
        blankSelection();
        return;
    }
    QString t = FMask.normalizeEditText(text());
    const int pos = backwards ? FMask.prevEditable(cursorPosition() - 1) : FMask.nextEditable(cursorPosition());
    if (pos < 0 || pos >= FMask.length()) return;
    t[pos] = FMask.blank();
    setEditTextKeepingCursor(t, backwards ? pos : cursorPosition());
}

void TNCustomMaskEdit::CutToClipboard()
{
    if (!IsMasked()) return TNCustomEdit::CutToClipboard();
    if (!hasSelectedText() || !EditCanModify()) return;
    copy();
    blankSelection();
}

void TNCustomMaskEdit::PasteFromClipboard()
{
    if (!IsMasked()) return TNCustomEdit::PasteFromClipboard();
    if (!EditCanModify()) return;
    const QString s = QApplication::clipboard()->text();
    blankSelection();
    for (QChar ch : s)
        if (!inputChar(ch)) break;
}

void TNCustomMaskEdit::Reset()
{
    if (!isModified()) return;
    QLineEdit::setText(FMask.normalizeEditText(FOldValue));
    setModified(false);
}

bool TNCustomMaskEdit::Validate(const QString& Value, int& Pos)
{
    Pos = FMask.firstInvalid(Value);
    return Pos < 0;
}

void TNCustomMaskEdit::ValidateError()
{
    QApplication::beep();
    throw EDBEditError(maskEditErrorText().toStdString());
}

void TNCustomMaskEdit::ValidateEdit()
{
    if (!IsMasked() || !isModified()) return;
    int pos = 0;
    if (Validate(text(), pos)) return;
    if (!hasFocus()) {
        FReEnter = true;  // coming back is no new entry: the text held at entry stays
        setFocus(Qt::OtherFocusReason);
    }
    setCursorPosition(pos);
    ValidateError();
}

void TNCustomMaskEdit::reportInvalidLater()
{
    QTimer::singleShot(0, this, [this] {
        try {
            ValidateEdit();
        } catch (const EDBEditError& e) {
            ShowControlError(this, QString::fromStdString(e.what()));
            setFocus(Qt::OtherFocusReason);
        }
    });
}

void TNCustomMaskEdit::keyPressEvent(QKeyEvent* e)
{
    if (!IsMasked()) return TNCustomEdit::keyPressEvent(e);
    if (e->key() == Qt::Key_Escape && isModified()) {
        Reset();
        selectAll();
        return;
    }
    if (e->matches(QKeySequence::Paste)) return PasteFromClipboard();
    if (e->matches(QKeySequence::Cut)) return CutToClipboard();
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) return;
    const bool canModify = EditCanModify();
    if (e->key() == Qt::Key_Backspace && e->modifiers() == Qt::NoModifier) {
        if (canModify) deleteSelectionOrAt(true);
        return;
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
        if (canModify) deleteSelectionOrAt(false);
        return;
    }
    const QString typed = e->text();
    if (typed.size() == 1 && typed[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!canModify) return;
        const bool hadSelection = hasSelectedText();
        const QString before = text();
        const int start = hadSelection ? selectionStart() : cursorPosition();
        blankSelection();
        if (!inputChar(typed[0]) && hadSelection) {
            // A refused character leaves the selection as it was.
            QLineEdit::setText(before);
            setCursorPosition(start);
        }
        return;
    }
    TNCustomEdit::keyPressEvent(e);
}

void TNCustomMaskEdit::focusInEvent(QFocusEvent* e)
{
    const bool entering = focusIsControlChange();
    if (IsMasked() && entering && !FReEnter) FOldValue = text();
    if (entering) FReEnter = false;
    TNCustomEdit::focusInEvent(e);
}

void TNCustomMaskEdit::focusOutEvent(QFocusEvent* e)
{
    TNCustomEdit::focusOutEvent(e);
    if (!IsMasked() || !focusIsControlChange()) return;
    int pos = 0;
    if (isModified() && !Validate(text(), pos)) reportInvalidLater();
}

void TNCustomMaskEdit::contextMenuEvent(QContextMenuEvent* e)
{
    if (!IsMasked()) return TNCustomEdit::contextMenuEvent(e);
    // The standard menu, with cutting, pasting and deleting that keep to the mask.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* a : menu->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) {
            a->setEnabled(false);
        } else if (name == QLatin1String("edit-cut")) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { CutToClipboard(); });
        } else if (name == QLatin1String("edit-paste")) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { PasteFromClipboard(); });
        } else if (name == QLatin1String("edit-delete")) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] {
                if (EditCanModify()) blankSelection();
            });
        }
    }
    menu->exec(e->globalPos());
}
