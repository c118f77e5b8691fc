#include "NLabel.h"

TNLabel::TNLabel(QWidget* AOwner) : QLabel(AOwner)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TNLabel::SetCaption(const QString& value)
{
    FCaption = value;
    showCaption();
}

void TNLabel::showCaption()
{
    if (buddy()) {
        setText(FCaption);
    } else {
        // Without a control to focus, the accelerator mark is not shown.
        QString shown;
        for (int i = 0; i < FCaption.size(); ++i) {
            if (FCaption[i] == QLatin1Char('&') && i + 1 < FCaption.size()) ++i;
            else if (FCaption[i] == QLatin1Char('&')) continue;
            shown += FCaption[i];
        }
        setText(shown);
    }
    if (FAutoSize) adjustSize();
}

void TNLabel::SetAlignment(TAlignment value)
{
    FAlignment = value;
    const Qt::Alignment h = value == taRightJustify ? Qt::AlignRight : value == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    setAlignment(h | (alignment() & Qt::AlignVertical_Mask));
}

void TNLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    if (value) adjustSize();
}

void TNLabel::SetWordWrap(bool value)
{
    setWordWrap(value);
    if (FAutoSize) adjustSize();
}

void TNLabel::SetFocusControl(QWidget* value)
{
    setBuddy(value);
    showCaption();
}

void TNLabel::SetColor(const QColor& value)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, value);
    setPalette(p);
    setAutoFillBackground(true);
}

bool TNLabel::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QLabel::event(ev); });
}
