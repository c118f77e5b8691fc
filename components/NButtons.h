#pragma once
// Check box, push button and bitmap button.

#include "ModalResult.h"
#include "NStdCtrls.h"

#include <QPixmap>
#include <QPushButton>
#include <QVector>

#include <functional>

class TNCheckBox : public TNCustomCheckBox {
    Q_OBJECT
public:
    explicit TNCheckBox(QWidget* AOwner = nullptr) : TNCustomCheckBox(AOwner) {}
};

// A push button. Enter clicks the active button of the form (the focused TNButton, or the default
// one while the focus is on any other control), Esc clicks a button whose Cancel is set, and a
// click hands the button's ModalResult to its form (a dialog then ends with it).
class TNButton : public QPushButton, public TNButtonControl {
    Q_OBJECT
public:
    explicit TNButton(QWidget* AOwner = nullptr);

    bool Default() const { return FDefault; }
    virtual void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    QString Caption() const { return text(); }
    void SetCaption(const QString& value) { setText(value); }

    // Whether Enter clicks this button now.
    bool Active() const { return FActive; }

    void Click() override;

protected:
    // Draws the default frame on the active button.
    virtual void SetButtonStyle(bool ADefault);
    bool GetChecked() const override { return isChecked(); }
    void SetChecked(bool value) override { setChecked(value); }
    bool clickOnMouseRelease() const override { return false; }
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class DialogKeyHandler;
    void setActive(bool value);
    void ensureDialogKeys();
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    int FModalResult = mrNone;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// The glyph of one bitmap button: the source picture holds NumGlyphs images side by side (up,
// disabled, down, stay-down); the bottom-left pixel's colour is transparent in pictures without alpha.
class TButtonGlyph {
public:
    const QPixmap& Glyph() const { return FOriginal; }
    void SetGlyph(const QPixmap& value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    QPixmap image(TButtonState state) const;
    bool isEmpty() const { return FOriginal.isNull(); }

private:
    void split();
    QPixmap FOriginal;
    int FNumGlyphs = 1;
    QVector<QPixmap> FImages;
};

// The standard glyphs of the bitmap-button kinds, drawn once per process and shared by all buttons.
class TGlyphCache {
public:
    static const QPixmap& kindGlyph(TBitBtnKind kind);
};

class TNBitBtn : public TNButton {
    Q_OBJECT
public:
    explicit TNBitBtn(QWidget* AOwner = nullptr);

    // Custom as soon as Default, Cancel, ModalResult or a hand-set glyph no longer match the kind.
    TBitBtnKind Kind() const;
    // Loads the kind's caption and glyph and sets Default, Cancel and ModalResult.
    void SetKind(TBitBtnKind value);
    QPixmap Glyph() const { return FGlyph.Glyph(); }
    void SetGlyph(const QPixmap& value);
    int NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    // -1: glyph and caption centred.
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    TButtonStyle Style() const { return FStyle; }
    void SetStyle(TButtonStyle value) { FStyle = value; }

    // Close closes the form; Help shows the help context of the nearest parent that has one
    // (an integer property "HelpContext"); the other kinds click as a button.
    void Click() override;

    // Shows a help context; the program's help window installs it.
    static std::function<void(int HelpContext)> HelpContextHandler;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap currentGlyph() const;
    mutable TBitBtnKind FKind = bkCustom;
    TButtonGlyph FGlyph;
    bool FModifiedGlyph = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    TButtonStyle FStyle = bsAutoDetect;
};

// The standard caption of a bitmap-button kind.
QString bitBtnCaption(TBitBtnKind kind);
int bitBtnModalResult(TBitBtnKind kind);
