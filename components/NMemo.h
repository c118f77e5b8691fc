#pragma once
// The multi-line memo. Ctrl+R re-types the selection (or the whole text) as if it had been typed
// in the next installed keyboard layout; holding Ctrl and pressing R again goes on through the
// layouts. Ctrl+A selects all.

#include "NControls.h"

#include <QFont>
#include <QPlainTextEdit>

class TNMemo : public QPlainTextEdit, public TNWinControl {
    Q_OBJECT
public:
    explicit TNMemo(QWidget* AOwner = nullptr);

    TNotifyEvent OnChange;

    QString Text() const { return toPlainText(); }
    void SetText(const QString& value) { setPlainText(value); }
    QStringList Lines() const;
    void SetLines(const QStringList& value);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool value) { setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool value) { setTabChangesFocus(!value); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    QColor Color() const { return palette().color(QPalette::Base); }
    void SetColor(const QColor& value);
    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    void SelectAll() { selectAll(); }

    // Kept for descendants that show a hint text; the memo itself draws nothing with them.
    bool ShowPrevHint = false;
    QFont HelpTextFont;

    // The re-typing of Ctrl+R.
    void Retype();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    bool FLastWasRetype = false;
    int FLayoutIndex = 0;
    TAlignment FAlignment = taLeftJustify;
};

// The text as typed on the keys of `from` read back through the layout `to`: each character
// that a key of `from` types becomes what that key types in `to` (with Caps Lock standing in for
// Shift); characters without such a key stay.
class KeyboardLayout;
QString retypeText(const QString& text, const KeyboardLayout& from, const KeyboardLayout& to);
