#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* AOwner) : QGroupBox(AOwner)
{
    resize(185, 105);
    FGroup = new QButtonGroup(this);
    FGroup->setExclusive(true);
    FLayout = new QGridLayout(this);
    connect(FGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == FItemIndex) return;
        FItemIndex = id;
        UserClick();
    });
}

void TRadioGroup::SetItems(const QStringList& value)
{
    FItems = value;
    if (FItemIndex >= FItems.size()) FItemIndex = -1;
    rebuild();
}

void TRadioGroup::SetColumns(int value)
{
    FColumns = qMax(1, value);
    rebuild();
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton*>(FGroup->button(index));
}

void TRadioGroup::SetItemIndex(int value)
{
    if (value < -1 || value >= FItems.size()) value = -1;
    FItemIndex = value;
    // An exclusive group cannot show "none" while one of its buttons is checked.
    FGroup->setExclusive(false);
    for (QAbstractButton* b : FGroup->buttons()) b->setChecked(FGroup->id(b) == value);
    FGroup->setExclusive(true);
}

void TRadioGroup::rebuild()
{
    for (QAbstractButton* b : FGroup->buttons()) {
        FGroup->removeButton(b);
        delete b;
    }
    const int rows = (FItems.size() + FColumns - 1) / FColumns;
    for (int i = 0; i < FItems.size(); ++i) {
        auto* b = new QRadioButton(FItems[i], this);
        FGroup->addButton(b, i);
        FLayout->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    SetItemIndex(FItemIndex);
}

bool TRadioGroup::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QGroupBox::event(ev); });
}
