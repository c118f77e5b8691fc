#pragma once
// The edit and the masked edit.

#include "EditMask.h"
#include "NStdCtrls.h"
#include "Variant.h"

#include <stdexcept>

class TNEdit : public TNCustomEdit {
    Q_OBJECT
public:
    explicit TNEdit(QWidget* AOwner = nullptr) : TNCustomEdit(AOwner) {}

    // A value the form may keep with the edit; the edit never reads it.
    Variant MyTag;
};

// The error a masked edit raises when its text does not fill the mask.
class EDBEditError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of that error.
QString maskEditErrorText();

// An edit whose text follows an edit mask (see EditMask). Characters are checked as typed (an
// invalid one beeps); leaving the edit after a change validates it; Esc restores the text held
// when the edit was entered. Without a mask it is a plain edit.
class TNCustomMaskEdit : public TNCustomEdit {
    Q_OBJECT
public:
    explicit TNCustomMaskEdit(QWidget* AOwner = nullptr);

    QString EditMask() const { return FMask.source(); }
    void SetEditMask(const QString& value);
    bool IsMasked() const { return !FMask.isEmpty(); }
    QChar MaskBlank() const { return FMask.blank(); }

    // Without literals unless the mask saves them; trailing blanks removed.
    QString Text() const override;
    // Padded to the mask.
    void SetText(const QString& value) override;
    // The raw text with literals and blanks.
    QString EditText() const { return text(); }
    void SetEditText(const QString& value);
    int GetTextLen() const { return Text().size(); }

    void Clear() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;

    // Raises EDBEditError (after focusing the edit and putting the caret at the first bad
    // position) when the edit was changed and its text does not fill the mask.
    void ValidateEdit();

protected:
    virtual bool EditCanModify() { return !isReadOnly(); }
    // Restores the text held at entry.
    virtual void Reset();
    // Whether Value fills the mask; Pos receives the first bad position.
    virtual bool Validate(const QString& Value, int& Pos);
    virtual void ValidateError();

    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void setEditTextKeepingCursor(const QString& editText, int cursor);
    // Types ch at the cursor; false (after a beep) when the mask refuses it.
    bool inputChar(QChar ch);
    void blankSelection();
    void deleteSelectionOrAt(bool backwards);
    void reportInvalidLater();

    ::EditMask FMask;
    QString FOldValue;
    bool FReEnter = false;
};
