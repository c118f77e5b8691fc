#include "CalcEdit.h"

#include "DisplayFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

bool readCalcNumber(const QString& text, long double& value)
{
    QString t = text.trimmed();
    const QString point = QLocale().decimalPoint();
    t.replace(point, QStringLiteral("."));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.remove(QLatin1Char(' '));
    if (t.isEmpty()) return false;
    bool ok = false;
    const double d = t.toDouble(&ok);  // QString::toDouble reads the C locale
    if (!ok || !std::isfinite(d)) return false;
    value = d;
    return true;
}

// ---- PopupCalculator --------------------------------------------------------------------------

PopupCalculator::PopupCalculator(QWidget* owner) : QFrame(owner, Qt::Popup)
{
    setObjectName(QStringLiteral("PopupCalculator"));
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    display_ = new QLabel(text_, this);
    display_->setObjectName(QStringLiteral("Display"));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::StyledPanel);
    display_->setMinimumHeight(display_->fontMetrics().height() + 8);
    layout->addWidget(display_);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const QString point = QLocale().decimalPoint();
    const char16_t rows[4][5] = {{u'7', u'8', u'9', u'/', kBack},
                                 {u'4', u'5', u'6', u'*', kClear},
                                 {u'1', u'2', u'3', u'-', u'%'},
                                 {u'0', u',', u'=', u'+', kSqrt}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const QChar key(rows[r][c]);
            QString caption = key;
            if (key == QChar(kBack)) caption = QStringLiteral("<-");
            else if (key == QChar(kSqrt)) caption = QStringLiteral("sqrt");
            else if (key == QLatin1Char(',')) caption = point;
            auto* b = new QPushButton(caption, this);
            b->setFocusPolicy(Qt::NoFocus);
            b->setFixedSize(34, 26);
            grid->addWidget(b, r, c);
            connect(b, &QPushButton::clicked, this, [this, key] { PressKey(key); });
        }
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(ok, 4, 0, 1, 5);
    connect(ok, &QPushButton::clicked, this, [this] { PressKey(QChar(kEnter)); });
}

double PopupCalculator::DisplayValue() const
{
    long double v = 0;
    return readCalcNumber(text_, v) ? double(v) : 0.0;
}

void PopupCalculator::setText(const QString& t)
{
    text_ = t.isEmpty() || t == QLatin1String("-") ? QStringLiteral("0") : t;
    display_->setText(text_);
}

void PopupCalculator::SetDisplayValue(double value)
{
    QString s = QString::number(value, 'f', 6);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    setText(s);
}

void PopupCalculator::applyPending()
{
    if (pending_ != QLatin1Char('+') && pending_ != QLatin1Char('-') && pending_ != QLatin1Char('*') &&
        pending_ != QLatin1Char('/'))
        return;
    const double b = DisplayValue();
    double r = accumulator_;
    switch (pending_.unicode()) {
    case '+': r += b; break;
    case '-': r -= b; break;
    case '*': r *= b; break;
    case '/': r = b == 0 ? 0 : r / b; break;
    }
    SetDisplayValue(r);
}

void PopupCalculator::PressKey(QChar key)
{
    if (CalcKey && !CalcKey(key)) {
        QApplication::beep();
        return;
    }
    const QString point = QLocale().decimalPoint();
    const char16_t k = key.unicode();
    if (key.isDigit()) {
        setText(startNew_ || text_ == QLatin1String("0") ? QString(key) : text_ + key);
        startNew_ = false;
    } else if (k == u',' || k == u'.') {
        if (startNew_) setText(QStringLiteral("0") + point);
        else if (!text_.contains(point)) setText(text_ + point);
        startNew_ = false;
    } else if (k == kPaste) {
        long double v = 0;
        const QString clip = QApplication::clipboard()->text().trimmed();
        if (readCalcNumber(clip, v)) {
            setText(startNew_ || text_ == QLatin1String("0") ? clip : text_ + clip);
            startNew_ = false;
        }
    } else if (k == u'+' || k == u'-' || k == u'*' || k == u'/') {
        if (!startNew_) applyPending();
        accumulator_ = DisplayValue();
        pending_ = key;
        startNew_ = true;
    } else if (k == u'=' || k == kEnter) {
        applyPending();
        accumulator_ = DisplayValue();
        pending_ = key;
        startNew_ = true;
        if (k == kEnter) {
            if (OnResult) OnResult(DisplayValue());
            hide();
        }
    } else if (k == u'%') {
        SetDisplayValue(accumulator_ * DisplayValue() / 100.0);
    } else if (k == kSqrt) {
        if (DisplayValue() >= 0) SetDisplayValue(std::sqrt(DisplayValue()));
    } else if (k == kBack) {
        if (!startNew_) {
            QString t = text_;
            t.chop(1);
            setText(t);
        }
    } else if (k == kClear) {
        setText(QStringLiteral("0"));
        accumulator_ = 0;
        pending_ = QChar();
        startNew_ = false;
    }
}

void PopupCalculator::PopupAt(const QPoint& screenPoint)
{
    pending_ = QChar();
    accumulator_ = 0;
    startNew_ = true;
    adjustSize();
    move(screenPoint);
    show();
    setFocus(Qt::PopupFocusReason);
}

void PopupCalculator::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    if (e->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return PressKey(QChar(kEnter));
    if (e->key() == Qt::Key_Backspace) return PressKey(QChar(kBack));
    if (e->key() == Qt::Key_Delete) return PressKey(QChar(kClear));
    if (e->matches(QKeySequence::Paste)) return PressKey(QChar(kPaste));
    if (t.size() == 1 && QStringLiteral("0123456789.,+-*/=%").contains(t[0])) return PressKey(t[0]);
    if (t.compare(QLatin1String("q"), Qt::CaseInsensitive) == 0) return PressKey(QChar(kSqrt));
    if (t.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) return PressKey(QChar(kClear));
    QFrame::keyPressEvent(e);
}

// ---- CalcEdit ---------------------------------------------------------------------------------

CalcEdit::CalcEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(121, 25);
    FCalculator = new PopupCalculator(this);
    FCalculator->CalcKey = [this](QChar key) { return CalcKey(key); };
    FCalculator->OnResult = [this](double value) {
        SetValue(value);
        setFocus(Qt::PopupFocusReason);
    };
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
    showValue();
}

double CalcEdit::Value() const
{
    if (!hasFocus()) return FValue;
    long double v = 0;
    return readCalcNumber(text(), v) ? double(v) : 0.0;
}

void CalcEdit::SetValue(double value)
{
    const double scale = std::pow(10.0, FDecimalPlaces);
    FValue = std::round(value * scale) / scale;
    showValue();
}

void CalcEdit::SetDisplayFormat(const QString& value)
{
    FDisplayFormat = value;
    showValue();
}

void CalcEdit::SetDecimalPlaces(int value)
{
    FDecimalPlaces = qBound(0, value, 10);
    SetValue(FValue);
}

void CalcEdit::SetReadOnly(bool value)
{
    setReadOnly(value);
    QPalette p = palette();
    p.setColor(QPalette::Base, value ? clInactiveBorder() : QApplication::palette().color(QPalette::Base));
    setPalette(p);
}

void CalcEdit::AddLink(CalcEdit* Multiplier, CalcEdit* Result)
{
    if (!Multiplier || !Result) return;
    FLinkComp.append(TLinkComp{Multiplier, Result});
    Multiplier->FLinkComp.append(TLinkComp{this, Result});
}

QString CalcEdit::plainText(double value) const
{
    QString s = QString::number(value, 'f', FDecimalPlaces);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

void CalcEdit::showValue()
{
    setText(hasFocus() ? plainText(FValue) : formatFloat(FDisplayFormat, FValue));
}

bool CalcEdit::valueAllowed(long double prospective) const
{
    if (prospective > (long double)FMaxValue) return false;
    for (const TLinkComp& link : FLinkComp) {
        if (!link.FMultiplier || !link.FResult) continue;
        if ((long double)link.FMultiplier->Value() * prospective > (long double)link.FResult->MaxValue()) return false;
    }
    return true;
}

bool CalcEdit::prospectiveValue(const QString& insert, long double& value) const
{
    QString t = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? selectionLength() : 0;
    t.replace(start, length, insert);
    return readCalcNumber(t, value);
}

bool CalcEdit::CalcKey(QChar key)
{
    PopupCalculator* calc = FCalculator;
    const QChar op = calc->PendingOperator();
    const bool noOperator = op.isNull() || op == QChar(PopupCalculator::kEnter) || op == QLatin1Char('=');
    const bool paste = key == QChar(PopupCalculator::kPaste);
    if (key.isDigit() || paste) {
        QString add = key;
        if (paste) {
            add = QApplication::clipboard()->text().trimmed();
            long double probe = 0;
            if (!readCalcNumber(add, probe)) return false;
        }
        long double prospective = 0;
        auto read = [](const QString& t) {
            long double v = 0;
            readCalcNumber(t, v);
            return v;
        };
        if (noOperator) {
            prospective = read(calc->DisplayText() + add);
        } else if (op == QLatin1Char('*') || op == QLatin1Char('+')) {
            const long double number = read(LastKey == op ? add : calc->DisplayText() + add);
            prospective = op == QLatin1Char('*') ? number * Memory : number + Memory;
        } else {
            prospective = calc->DisplayValue();
        }
        if (!valueAllowed(std::fabs(prospective))) return false;
    }
    if (QStringLiteral("\r%*+-/=Q").contains(key)) {
        const long double display = calc->DisplayValue();
        if (noOperator) Memory = display;
        else if (op == QLatin1Char('*')) Memory = display * Memory;
        else if (op == QLatin1Char('+')) Memory = display + Memory;
        else if (op == QLatin1Char('-')) Memory = Memory - display;
        else if (op == QLatin1Char('/') && display != 0) Memory = Memory / display;
    }
    LastKey = key;
    return true;
}

void CalcEdit::DropDown()
{
    if (isReadOnly()) return;
    FValue = Value();
    LastKey = QChar();
    Memory = 0;
    FCalculator->SetDisplayValue(FValue);
    FCalculator->PopupAt(mapToGlobal(QPoint(0, height())));
}

bool CalcEdit::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QLineEdit::event(ev); });
}

void CalcEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == FPopupKey && e->modifiers() == Qt::NoModifier) {
        DropDown();
        return;
    }
    if (isReadOnly()) return QLineEdit::keyPressEvent(e);
    if (e->matches(QKeySequence::Paste)) {
        long double v = 0;
        const QString clip = QApplication::clipboard()->text().trimmed();
        if (!readCalcNumber(clip, v) || !prospectiveValue(clip, v) || !valueAllowed(v)) return;
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = t[0];
        const QString point = QLocale().decimalPoint();
        if (c.isDigit()) {
            long double v = 0;
            if (!prospectiveValue(QString(c), v) || !valueAllowed(v)) return;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // Either separator types the locale's; one per number.
            if (text().contains(point) && !selectedText().contains(point)) return;
            insert(point);
            return;
        } else if (c == QLatin1Char('-')) {
            if ((hasSelectedText() ? selectionStart() : cursorPosition()) != 0 || text().startsWith(c)) return;
        } else {
            QApplication::beep();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void CalcEdit::focusInEvent(QFocusEvent* e)
{
    setText(plainText(FValue));
    QLineEdit::focusInEvent(e);
}

void CalcEdit::focusOutEvent(QFocusEvent* e)
{
    long double v = 0;
    if (e->reason() != Qt::PopupFocusReason) {
        const double value = readCalcNumber(text(), v) ? double(v) : 0.0;
        const double scale = std::pow(10.0, FDecimalPlaces);
        FValue = std::round(value * scale) / scale;
    }
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason) showValue();
}
