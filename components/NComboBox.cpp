#include "NComboBox.h"

#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

const QString kArrow = QStringLiteral("->");

// Values as the forms compare them: a text and a number are equal when the text reads as that
// number ("1" and 1); otherwise as Variants.
bool valuesMatch(const Variant& a, const Variant& b)
{
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return a.isNullOrEmpty() && b.isNullOrEmpty();
    if (a.isText() != b.isText() && (a.isNumeric() || b.isNumeric())) {
        try {
            return a.toDouble() == b.toDouble();
        } catch (const VariantCastError&) {
            return false;
        }
    }
    return a == b;
}

}  // namespace

// ---- TNComboBox --------------------------------------------------------------------------------

TNComboBox::TNComboBox(QWidget* AOwner) : QComboBox(AOwner)
{
    setEditable(false);
    resize(145, 22);
    connect(this, &QComboBox::activated, this, [this](int) { Change(); });
}

bool TNComboBox::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QComboBox::event(ev); });
}

void TNComboBox::Change()
{
    if (OnChange) OnChange(this);
}

// ---- TNComboBoxEx ------------------------------------------------------------------------------

TNComboBoxEx::TNComboBoxEx(QWidget* AOwner) : TNComboBox(AOwner) {}

int TNComboBoxEx::AddValue(const QString& S, const Variant& AValue)
{
    addItem(S);
    FL.push_back(AValue);
    return count() - 1;
}

Variant TNComboBoxEx::GetValueOfIndex(int Idx) const
{
    if (Idx < 0 || Idx >= count() || Idx >= static_cast<int>(FL.size())) return Variant::null();
    return FL[static_cast<size_t>(Idx)];
}

void TNComboBoxEx::SetValueOfIndex(int Idx, const Variant& AValue)
{
    if (Idx < 0 || Idx >= static_cast<int>(FL.size())) return;
    FL[static_cast<size_t>(Idx)] = AValue;
}

Variant TNComboBoxEx::Value() const
{
    if (currentIndex() < 0 || FL.empty()) return Variant::null();
    return GetValueOfIndex(currentIndex());
}

void TNComboBoxEx::SetValue(const Variant& AValue)
{
    for (int i = 0; i < static_cast<int>(FL.size()) && i < count(); ++i) {
        if (!valuesMatch(FL[static_cast<size_t>(i)], AValue)) continue;
        setCurrentIndex(i);
        Change();
        return;
    }
}

QString TNComboBoxEx::TextWithValues() const
{
    QStringList lines;
    for (int i = 0; i < count(); ++i) lines << itemText(i);
    return lines.join(QLatin1Char('\n'));
}

void TNComboBoxEx::SetTextWithValues(const QString& value)
{
    QComboBox::clear();
    FL.clear();
    QStringList lines = value.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    addItems(lines);
    ParseValues();
}

void TNComboBoxEx::ParseValues()
{
    FL.clear();
    for (int i = 0; i < count(); ++i) {
        const QString line = itemText(i);
        const int arrow = line.indexOf(kArrow);
        if (arrow < 0) {
            FL.emplace_back(line);
            continue;
        }
        const QString valueText = line.mid(arrow + kArrow.size());
        FL.push_back(valueText == QLatin1String("null") ? Variant::null() : Variant(valueText));
        setItemText(i, line.left(arrow));
    }
}

void TNComboBoxEx::SortEx()
{
    std::vector<int> order(static_cast<size_t>(count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return itemText(a).compare(itemText(b), Qt::CaseInsensitive) < 0;
    });
    QStringList texts;
    std::vector<Variant> values;
    for (int i : order) {
        texts << itemText(i);
        values.push_back(GetValueOfIndex(i));
    }
    const Variant selected = currentIndex() >= 0 ? Variant(itemText(currentIndex())) : Variant();
    QComboBox::clear();
    addItems(texts);
    FL = std::move(values);
    if (!selected.isEmpty()) setCurrentIndex(static_cast<int>(texts.indexOf(selected.toString())));
}

void TNComboBoxEx::Clear()
{
    QComboBox::clear();
    FL.clear();
}

// ---- TNDBContainer -----------------------------------------------------------------------------

TNDBContainer::TNDBContainer(TNDBComboBoxEx* AOwner) : QObject(AOwner), FControl(AOwner)
{
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink.OnUpdateData = [this](TFieldDataLink*) { UpdateData(); };
}

TNDBContainer::~TNDBContainer()
{
    FDestroying = true;
}

void TNDBContainer::DataChange()
{
    if (FDestroying || !FControl || !Field()) return;
    FControl->SetValue(Field()->Value());
}

void TNDBContainer::UpdateData()
{
    if (FControl && Field()) Field()->setValue(FControl->Value());
}

// ---- TNDBComboBoxEx ----------------------------------------------------------------------------

TNDBComboBoxEx::TNDBComboBoxEx(QWidget* AOwner) : TNComboBoxEx(AOwner)
{
    FDBContainer = new TNDBContainer(this);
    // The user's selection goes through UserSelect first; TNComboBox's own connection is replaced.
    disconnect(this, &QComboBox::activated, this, nullptr);
    connect(this, &QComboBox::activated, this, [this](int) { UserSelect(); });
}

TNDBComboBoxEx::~TNDBComboBoxEx()
{
    FDBContainer->FDestroying = true;
    delete FDBContainer;
}

void TNDBComboBoxEx::Change()
{
    TFieldDataLink* link = FDBContainer->DataLink();
    TField* f = Field();
    if (f) {
        // Writing the field must not come back as a data change that selects again.
        auto handler = std::move(link->OnDataChange);
        link->OnDataChange = nullptr;
        try {
            const Variant v = Value();
            if (f->DataSet()->isEditing() && !valuesMatch(f->Value(), v)) f->setValue(v);
        } catch (...) {
            link->OnDataChange = std::move(handler);
            throw;
        }
        link->OnDataChange = std::move(handler);
    }
    TNComboBoxEx::Change();
    link->Modified();
}

void TNDBComboBoxEx::UserSelect()
{
    TFieldDataLink* link = FDBContainer->DataLink();
    const int chosen = currentIndex();
    if (Field() && !link->Edit()) {
        // The record cannot be edited: the field's value comes back and the list opens again.
        link->Reset();
        QTimer::singleShot(0, this, [this] { showPopup(); });
        return;
    }
    // Entering edit state showed the field again; the user's choice is put back before it is applied.
    setCurrentIndex(chosen);
    runUserAction(this, [this] { Change(); });
}

void TNDBComboBoxEx::mousePressEvent(QMouseEvent* e)
{
    FDBContainer->DataLink()->Edit();
    TNComboBoxEx::mousePressEvent(e);
    FDBContainer->DataLink()->Modified();
}

void TNDBComboBoxEx::showPopup()
{
    FDBContainer->DataLink()->Edit();
    TNComboBoxEx::showPopup();
}

void TNDBComboBoxEx::hidePopup()
{
    TNComboBoxEx::hidePopup();
    if (!FDBContainer->DataLink()->Editing()) FDBContainer->DataLink()->Reset();
}
