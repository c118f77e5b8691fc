#include "ColorBox.h"

#include <QPainter>
#include <QPixmap>

int colorToInt(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor intToColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TColorBox::TColorBox(QWidget* AOwner) : QComboBox(AOwner)
{
    resize(145, 22);
    const struct { const char* name; QRgb rgb; } colors[] = {
        {"Black", 0x000000}, {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
        {"Navy", 0x000080}, {"Purple", 0x800080}, {"Teal", 0x008080}, {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0xFF0000}, {"Lime", 0x00FF00}, {"Yellow", 0xFFFF00},
        {"Blue", 0x0000FF}, {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF}, {"White", 0xFFFFFF},
    };
    for (const auto& c : colors) addColor(QColor(c.rgb), QString::fromLatin1(c.name));
    connect(this, &QComboBox::activated, this, [this](int) { Change(); });
}

void TColorBox::addColor(const QColor& c, const QString& name)
{
    QPixmap swatch(16, 12);
    swatch.fill(c);
    QPainter(&swatch).drawRect(0, 0, 15, 11);
    addItem(QIcon(swatch), name, c);
}

QColor TColorBox::Selected() const
{
    return currentIndex() < 0 ? QColor(Qt::black) : currentData().value<QColor>();
}

void TColorBox::SetSelected(const QColor& value)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).value<QColor>() == value) return setCurrentIndex(i);
    }
    addColor(value, value.name());
    setCurrentIndex(count() - 1);
}

bool TColorBox::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QComboBox::event(ev); });
}
