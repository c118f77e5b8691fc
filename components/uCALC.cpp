#include "uCALC.h"

#include "ModalResult.h"
#include "NButtons.h"
#include "NControls.h"
#include "NMemo.h"
#include "calc.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

TfCALC::TfCALC(QWidget* AOwner) : QDialog(AOwner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fCALC"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    edNum = new TNMemo(this);
    edNum->setObjectName(QStringLiteral("edNum"));
    edNum->SetReadOnly(true);
    edNum->SetAlignment(taRightJustify);
    edNum->SetWordWrap(false);
    edNum->setFocusPolicy(Qt::NoFocus);
    edNum->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edNum->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edNum->setFixedHeight(edNum->fontMetrics().height() + 14);
    edNum->SetText(QStringLiteral("0"));
    layout->addWidget(edNum);

    keys_ = new QGridLayout;
    layout->addLayout(keys_);
    bt7 = addKey("bt7", QStringLiteral("7"), 0, 0);
    bt8 = addKey("bt8", QStringLiteral("8"), 0, 1);
    bt9 = addKey("bt9", QStringLiteral("9"), 0, 2);
    btDiv = addKey("btDiv", QStringLiteral("/"), 0, 3);
    btBS = addKey("btBS", QStringLiteral("<-"), 0, 4);
    bt4 = addKey("bt4", QStringLiteral("4"), 1, 0);
    bt5 = addKey("bt5", QStringLiteral("5"), 1, 1);
    bt6 = addKey("bt6", QStringLiteral("6"), 1, 2);
    btMult = addKey("btMult", QStringLiteral("*"), 1, 3);
    btClear = addKey("btClear", QStringLiteral("C"), 1, 4);
    bt1 = addKey("bt1", QStringLiteral("1"), 2, 0);
    bt2 = addKey("bt2", QStringLiteral("2"), 2, 1);
    bt3 = addKey("bt3", QStringLiteral("3"), 2, 2);
    btMinus = addKey("btMinus", QStringLiteral("-"), 2, 3);
    btIS = addKey("btIS", QStringLiteral("="), 2, 4);
    bt0 = addKey("bt0", QStringLiteral("0"), 3, 0, 2);
    btComma = addKey("btComma", QStringLiteral(","), 3, 2);
    btPlus = addKey("btPlus", QStringLiteral("+"), 3, 3);
    btOk = addKey("btOk", QStringLiteral("OK"), 4, 0, 3);
    btCancel = addKey("btCancel", QStringLiteral("Cancel"), 4, 3, 2);

    for (TNButton* b : {bt0, bt1, bt2, bt3, bt4, bt5, bt6, bt7, bt8, bt9, btComma, btPlus, btMinus, btMult, btDiv}) {
        const QChar c = b->text()[0];
        b->OnClick = [this, c](QObject*) { AddChar(c); };
    }
    btIS->OnClick = [this](QObject*) { Evaluate(); };
    btBS->OnClick = [this](QObject*) { Backspace(); };
    btClear->OnClick = [this](QObject*) { ClearLine(); };
    btOk->OnClick = [this](QObject*) { Ok(); };
    btCancel->SetModalResult(mrCancel);
    btCancel->SetCancel(true);
}

TNButton* TfCALC::addKey(const char* name, const QString& caption, int row, int column, int columnSpan)
{
    auto* b = new TNButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(40, 32);
    keys_->addWidget(b, row, column, 1, columnSpan);
    return b;
}

QString TfCALC::Text() const
{
    return edNum->Text();
}

void TfCALC::SetText(const QString& value)
{
    edNum->SetText(value.left(kMaxLength));
}

void TfCALC::AddChar(QChar c)
{
    const QString line = Text();
    if (line == QLatin1String("0")) SetText(QString(c));
    else if (line.size() < kMaxLength) SetText(line + c);
}

bool TfCALC::Evaluate()
{
    try {
        SetText(CurrToStr(CalcExpression(Text()).toCurrencyRaw()));
        return true;
    } catch (const std::exception& e) {
        ShowControlError(this, QString::fromStdString(e.what()));
        return false;
    }
}

void TfCALC::Backspace()
{
    QString line = Text();
    line.chop(1);
    SetText(line);
}

void TfCALC::ClearLine()
{
    SetText(QStringLiteral("0"));
}

void TfCALC::Ok()
{
    // The caller puts the result into a number field: hand back the value, not the expression.
    if (Evaluate()) SetFormModalResult(this, mrOk);
}

void TfCALC::keyPressEvent(QKeyEvent* e)
{
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && mods == Qt::ControlModifier) {
        Evaluate();
        return;
    }
    if (enter && mods == Qt::NoModifier) {
        Ok();
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        Backspace();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        btCancel->click();
        return;
    }
    const QString text = e->text();
    if (text.size() == 1 && text[0].unicode() >= 42 && text[0].unicode() <= 57) {
        AddChar(text[0]);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfCALC::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    setFocus(Qt::ActiveWindowFocusReason);
}

void TfCALC::mousePressEvent(QMouseEvent* e)
{
    // The window has no title bar: it is dragged by its own surface.
    if (e->button() == Qt::LeftButton) {
        dragging_ = true;
        dragOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(e);
}

void TfCALC::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - dragOffset_);
    else dragging_ = false;
    QDialog::mouseMoveEvent(e);
}
