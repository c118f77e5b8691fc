#include "NMemo.h"

#include "KeyboardLayouts.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TNMemo::TNMemo(QWidget* AOwner) : QPlainTextEdit(AOwner)
{
    resize(185, 89);
    HelpTextFont = font();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

QStringList TNMemo::Lines() const
{
    return toPlainText().split(QLatin1Char('\n'));
}

void TNMemo::SetLines(const QStringList& value)
{
    setPlainText(value.join(QLatin1Char('\n')));
}

void TNMemo::SetAlignment(TAlignment value)
{
    FAlignment = value;
    QTextOption opt = document()->defaultTextOption();
    opt.setAlignment(value == taRightJustify ? Qt::AlignRight : value == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    document()->setDefaultTextOption(opt);
}

void TNMemo::SetColor(const QColor& value)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, value);
    setPalette(p);
}

int TNMemo::SelStart() const
{
    return textCursor().selectionStart();
}

int TNMemo::SelLength() const
{
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

QString TNMemo::SelText() const
{
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QString retypeText(const QString& text, const KeyboardLayout& from, const KeyboardLayout& to)
{
    QString result = text;
    for (int i = 0; i < result.size(); ++i) {
        const std::uint16_t key = from.keyScan(result[i]);
        if (key == 0xFFFF) continue;
        const bool needsShift = key & 0x100;
        // Ctrl is released and the user holds no Shift: Caps Lock stands for the Shift the character needed.
        const QChar c = to.charOf(key & 0xFF, false, needsShift);
        if (!c.isNull()) result[i] = c;
    }
    return result;
}

void TNMemo::Retype()
{
    const QList<const KeyboardLayout*> layouts = KeyboardLayouts::installed();
    if (layouts.isEmpty()) return;
    if (!FLastWasRetype) FLayoutIndex = KeyboardLayouts::activeIndex();
    const KeyboardLayout& source = *layouts[qBound(0, FLayoutIndex, int(layouts.size()) - 1)];
    FLastWasRetype = true;
    FLayoutIndex = (FLayoutIndex + 1) % layouts.size();
    const KeyboardLayout& target = *layouts[FLayoutIndex];

    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        const int start = cursor.selectionStart();
        const QString text = cursor.selectedText();
        const QString retyped = retypeText(text, source, target);
        cursor.insertText(retyped);
        cursor.setPosition(start);
        cursor.setPosition(start + retyped.size(), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    } else {
        setPlainText(retypeText(toPlainText(), source, target));
        moveCursor(QTextCursor::End);
    }
}

void TNMemo::keyReleaseEvent(QKeyEvent* e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    if (e->key() == Qt::Key_R && e->modifiers() == Qt::ControlModifier) {
        Retype();
        return;
    }
    FLastWasRetype = false;
    if (e->key() == Qt::Key_A && e->modifiers() == Qt::ControlModifier) selectAll();
}

bool TNMemo::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QPlainTextEdit::event(ev); });
}

bool TNMemo::viewportEvent(QEvent* e)
{
    // Mouse events arrive at the viewport; the memo's events see them as the memo's own.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return dispatchEvent(e, [this](QEvent* ev) { return QPlainTextEdit::viewportEvent(ev); });
    default:
        return QPlainTextEdit::viewportEvent(e);
    }
}
