#include "NDBButtonEdit.h"

TNDBButtonEdit::TNDBButtonEdit(QWidget* AOwner) : TNButtonEdit(AOwner)
{
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
}

void TNDBButtonEdit::DataChange()
{
    if (Field()) {
        SetValue(Field()->Value());
    } else {
        SetValue(Variant::null());
        SetValues(Variant::null());
    }
}

void TNDBButtonEdit::writeField()
{
    // Value reads Null for 0 and for an unassigned key, so "no record" is always stored as Null.
    if (Field()) Field()->setValue(Value());
}

void TNDBButtonEdit::ChooseValue()
{
    TNButtonEdit::ChooseValue();
    writeField();
}

void TNDBButtonEdit::ClearValue()
{
    TNButtonEdit::ClearValue();
    writeField();
}
