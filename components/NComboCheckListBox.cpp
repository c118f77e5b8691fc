#include "NComboCheckListBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

TNComboCheckListBox::TNComboCheckListBox(QWidget* AOwner) : QComboBox(AOwner), FColorNotFocus(255, 255, 225)
{
    setModel(new QStandardItemModel(this));
    setEditable(false);
    setToolTipDuration(-1);
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    setCurrentIndex(-1);
    setBoxColor(FColorNotFocus);
}

void TNComboCheckListBox::setBoxColor(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    setPalette(pal);
}

void TNComboCheckListBox::SetColorNotFocus(const QColor& value)
{
    FColorNotFocus = value;
    if (!hasFocus()) setBoxColor(value);
}

int TNComboCheckListBox::AddChecked(const QString& text, bool checked, const Variant& value)
{
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    static_cast<QStandardItemModel*>(model())->appendRow(item);
    FValues.push_back(value);
    setCurrentIndex(-1);
    FTextValid = false;
    update();
    return count() - 1;
}

void TNComboCheckListBox::setState(int index, bool checked)
{
    model()->setData(model()->index(index, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    FTextValid = false;
}

void TNComboCheckListBox::SetCheck(int index, bool checked)
{
    if (index < 0 || index >= count()) return;
    setState(index, checked);
    update();
    if (OnCheckClick) OnCheckClick(this);
}

bool TNComboCheckListBox::IsChecked(int index) const
{
    if (index < 0 || index >= count()) return false;
    return model()->index(index, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TNComboCheckListBox::CheckAll(bool checked)
{
    for (int i = 0; i < count(); ++i) setState(i, checked);
    update();
}

Variant TNComboCheckListBox::GetValue(int index) const
{
    if (index < 0 || index >= static_cast<int>(FValues.size())) return Variant::null();
    return FValues[static_cast<size_t>(index)];
}

void TNComboCheckListBox::SetValue(int index, const Variant& value)
{
    if (index < 0 || index >= static_cast<int>(FValues.size())) return;
    FValues[static_cast<size_t>(index)] = value;
}

void TNComboCheckListBox::Clear()
{
    QComboBox::clear();
    FValues.clear();
    FTextValid = false;
    update();
}

void TNComboCheckListBox::refreshText() const
{
    if (FTextValid) return;
    QStringList checked;
    for (int i = 0; i < count(); ++i)
        if (IsChecked(i)) checked << itemText(i);
    FText = checked.join(QLatin1Char(','));
    FCheckedCount = checked.size();
    FTextValid = true;
    if (ShowTextAsHint) const_cast<TNComboCheckListBox*>(this)->setToolTip(FText);
}

QString TNComboCheckListBox::Text() const
{
    refreshText();
    if (FText.isEmpty() || QuoteStyle == qsNone) return FText;
    const QString q = QuoteStyle == qsSingle ? QStringLiteral("'") : QStringLiteral("\"");
    return q + QString(FText).replace(QStringLiteral(","), q + QLatin1Char(',') + q) + q;
}

int TNComboCheckListBox::CheckedCount() const
{
    refreshText();
    return FCheckedCount;
}

bool TNComboCheckListBox::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QComboBox::event(ev); });
}

bool TNComboCheckListBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == view()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            const QModelIndex index = view()->indexAt(me->position().toPoint());
            if (me->button() == Qt::LeftButton && index.isValid()) SetCheck(index.row(), !IsChecked(index.row()));
            return true;
        }
        // The release would choose the item and close the list: the list stays open.
        if (e->type() == QEvent::MouseButtonRelease) return true;
    } else if (watched == view() && e->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
            const int row = view()->currentIndex().row();
            SetCheck(row, !IsChecked(row));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

void TNComboCheckListBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    refreshText();
    opt.currentText = FText;
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void TNComboCheckListBox::focusInEvent(QFocusEvent* e)
{
    setBoxColor(Qt::white);
    QComboBox::focusInEvent(e);
}

void TNComboCheckListBox::focusOutEvent(QFocusEvent* e)
{
    setBoxColor(FColorNotFocus);
    QComboBox::focusOutEvent(e);
}
