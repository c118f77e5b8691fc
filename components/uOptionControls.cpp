#include "uOptionControls.h"

#include "CalcEdit.h"
#include "ColorBox.h"
#include "DateTimeEdits.h"
#include "NButtonEdit.h"
#include "NComboBox.h"
#include "NSpinEdit.h"
#include "NStdCtrls.h"
#include "RadioGroup.h"
#include "uOptionManager.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

// One class of option control: how to recognise it, read its value and write a value into it.
struct OptionControlClass {
    std::function<bool(QObject*)> is;
    std::function<Variant(QObject*)> read;
    std::function<void(QObject*, const Variant&)> write;
};

template <class T, class Read, class Write>
OptionControlClass controlClass(Read read, Write write)
{
    return {[](QObject* o) { return qobject_cast<T*>(o) != nullptr; },
            [read](QObject* o) { return Variant(read(static_cast<T*>(o))); },
            [write](QObject* o, const Variant& v) { write(static_cast<T*>(o), v); }};
}

Variant textOrNull(const QString& text) { return text.isEmpty() ? Variant::null() : Variant(text); }

// Tested in this order; the first class a control belongs to decides.
//
// The program's date, time and calculator editors are built on QLineEdit here, whereas the
// classes they stand for are no edits: they come first, by their own types, so that a date
// editor is never read as text. The rest keep the order of the edit, colour box, radio group,
// check box, lookup edit, plain spin edit, number spin edit, value combo, plain combo and memo.
// The lookup button edit is a panel around an edit, so its place among them changes nothing.
const std::vector<OptionControlClass>& controlClasses()
{
    static const std::vector<OptionControlClass> classes = {
        // Date and time editors (TNDateTimeEditor, TNTimeEditor and their data-aware kin): their
        // value, a date-time or Null.
        controlClass<DateEdit>([](DateEdit* c) { return c->EditValue(); },
                               [](DateEdit* c, const Variant& v) { c->SetEditValue(v); }),
        controlClass<TimeEdit>([](TimeEdit* c) { return c->EditValue(); },
                               [](TimeEdit* c, const Variant& v) { c->SetEditValue(v); }),
        // Calculator edit: its value as a floating-point number.
        controlClass<CalcEdit>([](CalcEdit* c) { return c->Value(); },
                               [](CalcEdit* c, const Variant& v) { c->SetValue(v.toDouble()); }),
        // Edits (TEdit, TNEdit, the masked edit): the text, an empty text giving Null.
        controlClass<QLineEdit>(
            [](QLineEdit* c) {
                auto* n = qobject_cast<TNCustomEdit*>(c);
                return textOrNull(n ? n->Text() : c->text());
            },
            [](QLineEdit* c, const Variant& v) {
                if (auto* n = qobject_cast<TNCustomEdit*>(c))
                    n->SetText(v.toString());
                else
                    c->setText(v.toString());
            }),
        // Colour box: the colour as the integer the database stores, Null giving black.
        controlClass<TColorBox>([](TColorBox* c) { return colorToInt(c->Selected()); },
                                [](TColorBox* c, const Variant& v) {
                                    c->SetSelected(intToColor(v.isNull() ? 0 : OptionValueToInteger(v)));
                                }),
        controlClass<TRadioGroup>([](TRadioGroup* c) { return c->ItemIndex(); },
                                  [](TRadioGroup* c, const Variant& v) { c->SetItemIndex(OptionValueToInteger(v)); }),
        // Check boxes: 1 or 0. The library's check box keeps its own state (and runs its click
        // event when it is set), so it is read and written through it.
        controlClass<TNCustomCheckBox>([](TNCustomCheckBox* c) { return c->Checked() ? 1 : 0; },
                                       [](TNCustomCheckBox* c, const Variant& v) { c->SetChecked(OptionValueIsTrue(v)); }),
        controlClass<QCheckBox>([](QCheckBox* c) { return c->isChecked() ? 1 : 0; },
                                [](QCheckBox* c, const Variant& v) { c->setChecked(OptionValueIsTrue(v)); }),
        // Lookup button edit: its key (Null for none).
        controlClass<TNButtonEdit>([](TNButtonEdit* c) { return c->Value(); },
                                   [](TNButtonEdit* c, const Variant& v) { c->SetValue(v); }),
        // The plain spin edit: its text as an integer, a text that is none giving its minimum; a
        // written value is held to the limits unless they are equal, which means none.
        controlClass<QSpinBox>(
            [](QSpinBox* c) {
                bool ok = false;
                const int v = c->cleanText().trimmed().toInt(&ok);
                return ok ? v : c->minimum();
            },
            [](QSpinBox* c, const Variant& v) {
                int i = OptionValueToInteger(v);
                if (c->minimum() != c->maximum())
                    i = std::clamp(i, c->minimum(), c->maximum());
                else
                    c->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                c->setValue(i);
            }),
        controlClass<TNSpinEdit>([](TNSpinEdit* c) { return c->Value(); },
                                 [](TNSpinEdit* c, const Variant& v) { c->SetValue(v.toDouble()); }),
        // Combo box with values: the value of the selected item (Null for none); writing selects
        // the first item carrying the value.
        controlClass<TNComboBoxEx>([](TNComboBoxEx* c) { return c->Value(); },
                                   [](TNComboBoxEx* c, const Variant& v) { c->SetValue(v); }),
        // Plain combo box: the item index, Null selecting the first item.
        controlClass<QComboBox>([](QComboBox* c) { return c->currentIndex(); },
                                [](QComboBox* c, const Variant& v) {
                                    c->setCurrentIndex(v.isNull() ? 0 : OptionValueToInteger(v));
                                }),
        // Memos: all lines as one text.
        controlClass<QPlainTextEdit>([](QPlainTextEdit* c) { return c->toPlainText(); },
                                     [](QPlainTextEdit* c, const Variant& v) { c->setPlainText(v.toString()); }),
        controlClass<QTextEdit>([](QTextEdit* c) { return c->toPlainText(); },
                                [](QTextEdit* c, const Variant& v) { c->setPlainText(v.toString()); }),
    };
    return classes;
}

const OptionControlClass* classOf(QObject* control)
{
    if (!control) return nullptr;
    for (const OptionControlClass& c : controlClasses())
        if (c.is(control)) return &c;
    return nullptr;
}

}  // namespace

bool ReadOptionControl(QObject* control, Variant& value)
{
    const OptionControlClass* c = classOf(control);
    if (!c) return false;
    value = c->read(control);
    return true;
}

bool WriteOptionControl(QObject* control, const Variant& value)
{
    const OptionControlClass* c = classOf(control);
    if (!c) return false;
    c->write(control, value);
    return true;
}

void InstallOptionControls()
{
    TOptionManager::ReadOptionControl = &::ReadOptionControl;
    TOptionManager::WriteOptionControl = &::WriteOptionControl;
}
