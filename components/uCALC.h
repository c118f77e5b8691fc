#pragma once
// The calculator window: a number line and keys; "=" evaluates the line (see calc.h). It opens
// modally and closes with mrOk or mrCancel; the result is the number line's text. OK evaluates the
// line first, so the result is always a number; an expression that does not evaluate shows the
// error and keeps the window open.

#include <QDialog>
#include <QPoint>

class QGridLayout;
class TNButton;
class TNMemo;

class TfCALC : public QDialog {
    Q_OBJECT
public:
    explicit TfCALC(QWidget* AOwner = nullptr);

    TNMemo* edNum;
    TNButton *bt0, *bt1, *bt2, *bt3, *bt4, *bt5, *bt6, *bt7, *bt8, *bt9;
    TNButton *btComma, *btPlus, *btMinus, *btMult, *btDiv, *btIS, *btBS, *btClear, *btOk, *btCancel;

    QString Text() const;
    void SetText(const QString& value);

    // Appends a character of the line (digits, "," and the operators); a line "0" is replaced.
    void AddChar(QChar c);
    // "=": the line becomes its value; false (after showing the error) when it does not evaluate.
    bool Evaluate();
    void Backspace();
    void ClearLine();
    // OK: evaluates and closes with mrOk.
    void Ok();

    static constexpr int kMaxLength = 32;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TNButton* addKey(const char* name, const QString& caption, int row, int column, int columnSpan = 1);
    QGridLayout* keys_;
    QPoint dragOffset_;
    bool dragging_ = false;
};
