#pragma once
// The standard controls' bases: button control, edit and check box.

#include "NControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include <memory>

class QAction;
class TButtonActionLink;

// Common base of the check box and the push buttons: the click-suppression flag, word wrap and
// the link to an action that supplies caption, enabled and checked state.
class TNButtonControl : public TNWinControl {
public:
    TNButtonControl();
    ~TNButtonControl() override;

    bool WordWrap() const { return FWordWrap; }
    virtual void SetWordWrap(bool value) { FWordWrap = value; }

    QAction* Action() const;
    void SetAction(QAction* action);

    // OnClick when assigned, otherwise the action.
    void Click() override;

protected:
    virtual bool GetChecked() const { return false; }
    virtual void SetChecked(bool) {}
    // Takes over caption, enabled, visible, hint and checked state from the action.
    virtual void ActionChange();

    bool ClicksDisabled = false;

private:
    friend class TButtonActionLink;
    bool FWordWrap = false;
    std::unique_ptr<TButtonActionLink> FActionLink;
};

// The action link of a button control: keeps the client in step with its action.
class TButtonActionLink : public QObject {
public:
    TButtonActionLink(TNButtonControl* client, QAction* action);
    TNButtonControl* Client() const { return FClient; }
    QAction* Action() const { return FAction; }
    void Execute();

private:
    TNButtonControl* FClient;
    QPointer<QAction> FAction;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// The single-line edit.
class TNCustomEdit : public QLineEdit, public TNWinControl {
    Q_OBJECT
public:
    explicit TNCustomEdit(QWidget* AOwner = nullptr);

    TNotifyEvent OnChange;

    // 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    TBorderStyle BorderStyle() const { return hasFrame() ? bsSingle : bsNone; }
    void SetBorderStyle(TBorderStyle value) { setFrame(value == bsSingle); }
    // A null character shows the text; any other character masks it with that character.
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar value);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value) { FHideSelection = value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool value) { FOEMConvert = value; }
    QColor Color() const;
    void SetColor(const QColor& value);

    virtual QString Text() const { return text(); }
    virtual void SetText(const QString& value);
    bool Modified() const { return isModified(); }
    void SetModified(bool value) { setModified(value); }
    bool CanUndo() const { return isUndoAvailable(); }

    virtual int SelStart() const;
    virtual void SetSelStart(int value);
    virtual int SelLength() const;
    virtual void SetSelLength(int value);
    virtual QString SelText() const { return selectedText(); }
    void SetSelText(const QString& value) { insert(value); }

    void SelectAll() { selectAll(); }
    virtual void Clear();
    void ClearSelection() { del(); }
    void CopyToClipboard() { copy(); }
    virtual void CutToClipboard() { cut(); }
    virtual void PasteFromClipboard() { paste(); }
    void Undo() { undo(); }
    void ClearUndo();
    // Copies at most BufSize - 1 characters of the selection and a terminating 0; returns the count.
    virtual int GetSelTextBuf(QChar* Buffer, int BufSize) const;
    void SetSelTextBuf(const QChar* Buffer);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void adjustHeight();

private:
    void applyCharCase();
    int FMaxLength = 0;
    QChar FPasswordChar;
    bool FAutoSize = true;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    TEditCharCase FCharCase = ecNormal;
    bool FOEMConvert = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TNCustomCheckBox : public QCheckBox, public TNButtonControl {
    Q_OBJECT
public:
    explicit TNCustomCheckBox(QWidget* AOwner = nullptr);

    // taRightJustify: the caption right of the box (the usual look); taLeftJustify: left of it.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);
    TCheckBoxState State() const { return FState; }
    // Fires the click unless clicks are suppressed.
    void SetState(TCheckBoxState value);
    bool Checked() const { return GetChecked(); }
    void SetChecked(bool value) override;
    QString Caption() const { return text(); }
    void SetCaption(const QString& value) { setText(value); }

protected:
    // What a click does: unchecked -> grayed (when allowed) or checked, checked -> unchecked,
    // grayed -> checked.
    virtual void Toggle();
    bool GetChecked() const override { return FState == cbChecked; }
    void ActionChange() override;
    bool clickOnMouseRelease() const override { return false; }
    bool event(QEvent* e) override;
    void nextCheckState() override;

private:
    TAlignment FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};
