#include "NDBCtrls.h"

#include "IBDataSet.h"
#include "NButtonEdit.h"
#include "ModalResult.h"
#include "QueryLayer.h"
#include "uCALC.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QResizeEvent>

#include <utility>

namespace {

bool isTextField(const TField* f)
{
    return f && f->DataType() == TFieldType::ftString;
}

// Runs fn with the flag set, so that the control's own change handlers know the change came from
// the data and not from the user.
template <class Fn>
void whileShowing(bool& flag, Fn fn)
{
    const bool was = std::exchange(flag, true);
    fn();
    flag = was;
}

bool isControlChange(QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

}  // namespace

// ---- TNDBEdit ----------------------------------------------------------------------------------

TNDBEdit::TNDBEdit(QWidget* AOwner) : TNCustomMaskEdit(AOwner)
{
    setReadOnly(true);  // writable only while the link is editing
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink.OnEditingChange = [this](TFieldDataLink*) { EditingChange(); };
    FDataLink.OnUpdateData = [this](TFieldDataLink*) { UpdateData(); };
    FDataLink.OnActiveChange = [this](TFieldDataLink*) { ActiveChange(); };
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!FShowing) FDataLink.Modified();
    });
    applyColor();
}

void TNDBEdit::SetReadOnly(bool value)
{
    FDataLink.ReadOnly = value;
    EditingChange();
    applyColor();
}

void TNDBEdit::applyColor()
{
    SetColor(FDataLink.ReadOnly ? clInactiveBorder() : QColor(Qt::white));
}

void TNDBEdit::SetDataField(const QString& value)
{
    resetMaxLength();
    DBLinkedControl::SetDataField(value);
}

void TNDBEdit::resetMaxLength()
{
    TField* f = Field();
    if (MaxLength() > 0 && isTextField(f) && f->Size() == MaxLength()) SetMaxLength(0);
}

void TNDBEdit::ActiveChange()
{
    resetMaxLength();
}

void TNDBEdit::DataChange()
{
    whileShowing(FShowing, [this] {
        TField* f = Field();
        if (!f) {
            setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            SetEditMask(QString());
            if (!text().isEmpty()) QLineEdit::setText(QString());
        } else {
            setAlignment(Qt::Alignment(f->Alignment()) | Qt::AlignVCenter);
            SetEditMask(f->EditMask);
            if (isTextField(f) && MaxLength() == 0 && f->Size() > 0) SetMaxLength(f->Size());
            const QString shown = FFocused && FDataLink.CanModify() ? f->Text() : f->DisplayText();
            // The same text is not set again, so the caret stays where the user put it.
            if (shown != Text()) SetText(shown);
        }
        setModified(false);
    });
}

void TNDBEdit::EditingChange()
{
    setReadOnly(!(FDataLink.Editing() && FDataLink.CanModify()));
}

void TNDBEdit::UpdateData()
{
    ValidateEdit();
    Field()->setText(Text());
}

void TNDBEdit::Reset()
{
    FDataLink.Reset();
    selectAll();
}

bool TNDBEdit::HasCalculator() const
{
    const TField* f = Field();
    if (!f) return false;
    const TFieldType t = f->DataType();
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD;
}

void TNDBEdit::ShowCalculator()
{
    auto* calc = new TfCALC(this);
    calc->setAttribute(Qt::WA_DeleteOnClose, false);
    calc->SetText(Text());
    calc->move(mapToGlobal(QPoint(0, height())));
    const int result = calc->exec();
    const QString line = calc->Text();
    delete calc;
    // The line is written to the field when the record is updated, so the link must be editing.
    if (result == mrOk && FDataLink.Edit()) SetText(line);
}

void TNDBEdit::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (key == Qt::Key_F2 && mods == Qt::NoModifier) {
        if (HasCalculator()) ShowCalculator();
        return;
    }
    if (key == Qt::Key_Escape && (FDataLink.IsModified() || isModified())) {
        Reset();
        return;
    }
    if ((key == Qt::Key_Delete && !(mods & Qt::ShiftModifier)) || (key == Qt::Key_Insert && mods == Qt::ShiftModifier))
        FDataLink.Edit();
    const QString typed = e->text();
    const bool isChar = typed.size() == 1 && typed[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier));
    if (isChar && Field() && !Field()->IsValidChar(typed[0])) {
        QApplication::beep();
        return;
    }
    // Any printable character starts editing, whatever its script (Ukrainian letters, "№", "€").
    if (isChar || key == Qt::Key_Backspace || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut))
        FDataLink.Edit();
    TNCustomMaskEdit::keyPressEvent(e);
}

void TNDBEdit::focusInEvent(QFocusEvent* e)
{
    if (focusIsControlChange()) {
        FFocused = true;
        if (FDataLink.Field()) FDataLink.Reset();
    }
    TNCustomMaskEdit::focusInEvent(e);
}

void TNDBEdit::focusOutEvent(QFocusEvent* e)
{
    const bool leaving = focusIsControlChange();
    TNCustomMaskEdit::focusOutEvent(e);
    if (!leaving) return;
    // A text the field refuses stays in the edit, which takes the focus back.
    if (!updateRecordOnExit(this)) return;
    FFocused = false;
    if (FDataLink.Field()) FDataLink.Reset();
}

// ---- TNDBCheckBox ------------------------------------------------------------------------------

namespace {
QStringList valueList(const QString& values)
{
    return values.split(QLatin1Char(';'));
}
}  // namespace

TNDBCheckBox::TNDBCheckBox(QWidget* AOwner) : TNCheckBox(AOwner)
{
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink.OnUpdateData = [this](TFieldDataLink*) { UpdateData(); };
}

void TNDBCheckBox::SetValueChecked(const QString& value)
{
    FValueCheck = value;
    DataChange();
}

void TNDBCheckBox::SetValueUnchecked(const QString& value)
{
    FValueUncheck = value;
    DataChange();
}

TCheckBoxState TNDBCheckBox::GetFieldState() const
{
    const TField* f = Field();
    if (!f) return cbUnchecked;
    if (f->IsNull()) return cbGrayed;
    if (f->DataType() == TFieldType::ftBoolean) return f->AsBoolean() ? cbChecked : cbUnchecked;
    if (f->DataType() == TFieldType::ftSmallint) return f->AsInteger() > 0 ? cbChecked : cbUnchecked;
    const QString text = f->Text();
    for (const QString& v : valueList(FValueCheck))
        if (text.compare(v, Qt::CaseInsensitive) == 0) return cbChecked;
    for (const QString& v : valueList(FValueUncheck))
        if (text.compare(v, Qt::CaseInsensitive) == 0) return cbUnchecked;
    return cbGrayed;
}

void TNDBCheckBox::DataChange()
{
    SetState(GetFieldState());
}

void TNDBCheckBox::UpdateData()
{
    TField* f = Field();
    if (State() == cbGrayed) return f->Clear();
    if (f->DataType() == TFieldType::ftBoolean) return f->setAsBoolean(Checked());
    if (f->DataType() == TFieldType::ftSmallint) return f->setAsInteger(Checked() ? 1 : 0);
    f->setText(valueList(Checked() ? FValueCheck : FValueUncheck).value(0));
}

void TNDBCheckBox::Toggle()
{
    if (!FDataLink.Edit()) return;
    TNCheckBox::Toggle();
    FDataLink.Modified();
}

void TNDBCheckBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace) FDataLink.Edit();
    if (e->key() == Qt::Key_Escape && FDataLink.IsModified()) return FDataLink.Reset();
    TNCheckBox::keyPressEvent(e);
}

void TNDBCheckBox::focusOutEvent(QFocusEvent* e)
{
    TNCheckBox::focusOutEvent(e);
    if (isControlChange(e)) updateRecordOnExit(this);
}

// ---- TNDBRadioGroup ----------------------------------------------------------------------------

TNDBRadioGroup::TNDBRadioGroup(QWidget* AOwner) : TRadioGroup(AOwner)
{
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
}

void TNDBRadioGroup::DataChange()
{
    TField* f = Field();
    if (!f) return;
    if (f->IsNull()) return SetItemIndex(-1);
    const TDataSetState s = f->DataSet()->State();
    // While browsing the group keeps its selection; it follows the field while the record is edited.
    if (f->AsInteger() < Items().size() && (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert))
        SetItemIndex(f->AsInteger());
}

void TNDBRadioGroup::UserClick()
{
    TRadioGroup::UserClick();
    const int chosen = ItemIndex();
    runUserAction(this, [this, chosen] {
        if (FDataLink.Edit() && Field()) Field()->setAsInteger(chosen);
    });
}

// ---- TNDBComboBox ------------------------------------------------------------------------------

TNDBComboBox::TNDBComboBox(QWidget* AOwner) : QComboBox(AOwner)
{
    setEditable(false);
    resize(145, 22);
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    connect(this, &QComboBox::activated, this, [this](int) { Change(); });
}

bool TNDBComboBox::event(QEvent* e)
{
    return dispatchEvent(e, [this](QEvent* ev) { return QComboBox::event(ev); });
}

void TNDBComboBox::DataChange()
{
    TField* f = Field();
    if (!f) return;
    const int v = f->IsNull() ? 0 : f->AsInteger();
    if (v < count() && FirstTime) {
        setCurrentIndex(f->IsNull() ? -1 : v);
        if (OnDataChange) OnDataChange(this);
    }
    FirstTime = true;
}

void TNDBComboBox::Change()
{
    FirstTime = false;
    if (OnChange) OnChange(this);
    FDataLink.Modified();
    if (Field()) runUserAction(this, [this] { Field()->setAsInteger(currentIndex()); });
    // Also when the write failed, the next change of the data is shown again.
    FirstTime = true;
}

// ---- TNDBLookupCombo ---------------------------------------------------------------------------

TNDBLookupCombo::TNDBLookupCombo(QWidget* AOwner) : TNEdit(AOwner)
{
    setReadOnly(false);
    FButton = newEditButton(this, QStringLiteral("..."), "FButton");
    FClearBtn = newEditButton(this, QStringLiteral("x"), "FClearBtn");
    FButton->OnClick = [this](QObject* sender) {
        if (OnBtnClick) runUserAction(this, [this, sender] { OnBtnClick(sender); });
    };
    FClearBtn->OnClick = [this](QObject*) { runUserAction(this, [this] { ClearField(); }); };
    connect(this, &QLineEdit::textChanged, this, [this] { Flag = false; });
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
}

QString TNDBLookupCombo::GetLookupText() const
{
    if (LookupTable.isEmpty() || LookupResultField.isEmpty() || !Field()) return QString();
    const Variant id = Field()->Value();
    if (id.isNullOrEmpty()) return QString();
    auto* ds = qobject_cast<TIBDataSet*>(FDataLink.DataSet());
    if (!ds || !ds->Database()) return QString();
    try {
        return GetSQLValue(ds->Database(),
                           QStringLiteral("select result from GET_LOOKUP_RESULT(:table_name, :id, :result_field)"),
                           {Variant(LookupTable), id, Variant(LookupResultField)}, ds->Transaction())
            .toString();
    } catch (...) {  // a lookup that fails shows no text
        return QString();
    }
}

void TNDBLookupCombo::DataChange()
{
    if (!Field()) return;
    SetText(GetLookupText());
    Flag = true;
}

void TNDBLookupCombo::ClearField()
{
    if (!Field()) return;
    Field()->DataSet()->Edit();
    Field()->Clear();
    if (OnClearBtnClick) OnClearBtnClick(this);
}

void TNDBLookupCombo::resizeEvent(QResizeEvent* e)
{
    TNEdit::resizeEvent(e);
    const int h = height();
    FClearBtn->setGeometry(width() - h - 4, -1, h, h - 2);
    FButton->setGeometry(FClearBtn->x() - FClearBtn->width(), -1, h, h - 2);
    setTextMargins(0, 0, width() - FButton->x(), 0);
}

void TNDBLookupCombo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        if (OnBtnClick) runUserAction(this, [this] { OnBtnClick(this); });
        return;
    }
    TNEdit::keyPressEvent(e);
}

void TNDBLookupCombo::focusOutEvent(QFocusEvent* e)
{
    TNEdit::focusOutEvent(e);
    if (!isControlChange(e) || !Field()) return;
    SetText(GetLookupText());
    Flag = true;
}

// ---- TNDBMemo ----------------------------------------------------------------------------------

TNDBMemo::TNDBMemo(QWidget* AOwner) : TNMemo(AOwner)
{
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink.OnUpdateData = [this](TFieldDataLink*) { Field()->setAsString(Text()); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!FShowing) FDataLink.Modified();
    });
}

void TNDBMemo::DataChange()
{
    whileShowing(FShowing, [this] {
        const QString text = Field() ? Field()->AsString() : QString();
        if (text != Text()) SetText(text);
    });
}

void TNDBMemo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && FDataLink.IsModified()) return FDataLink.Reset();
    const QString typed = e->text();
    const bool changes = (typed.size() == 1 && (typed[0].isPrint() || typed[0] == QLatin1Char('\r'))) ||
                         e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->key() == Qt::Key_Return ||
                         e->key() == Qt::Key_Enter || e->matches(QKeySequence::Paste) ||
                         e->matches(QKeySequence::Cut);
    // A key that would change the text is dropped when the record cannot be edited.
    if (changes && !(e->modifiers() & Qt::AltModifier) && !FDataLink.Edit()) return;
    TNMemo::keyPressEvent(e);
}

void TNDBMemo::focusOutEvent(QFocusEvent* e)
{
    TNMemo::focusOutEvent(e);
    if (isControlChange(e)) updateRecordOnExit(this);
}

// ---- TNDBColorBox ------------------------------------------------------------------------------

TNDBColorBox::TNDBColorBox(QWidget* AOwner) : TColorBox(AOwner)
{
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
}

void TNDBColorBox::DataChange()
{
    if (!Field()) return;
    SetSelected(Field()->IsNull() ? QColor(Qt::white) : intToColor(Field()->AsInteger()));
}

void TNDBColorBox::Change()
{
    TColorBox::Change();
    if (Field()) runUserAction(this, [this] { Field()->setAsInteger(colorToInt(Selected())); });
}

// ---- TNDBDateTimePicker ------------------------------------------------------------------------

TNDBDateTimePicker::TNDBDateTimePicker(QWidget* AOwner) : TNDateTimePicker(AOwner)
{
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink.OnEditingChange = [this](TFieldDataLink*) {
        FIsReadOnly = !(FDataLink.Editing() && FDataLink.CanModify());
    };
    FDataLink.OnUpdateData = [this](TFieldDataLink*) { Field()->setValue(Value()); };
    OnChange = [this](QObject*) {
        if (!FShowing) UserChange();
    };
}

void TNDBDateTimePicker::DataChange()
{
    whileShowing(FShowing, [this] { SetValue(Field() ? Field()->Value() : Variant::null()); });
    FIsReadOnly = !(FDataLink.Editing() && FDataLink.CanModify());
}

void TNDBDateTimePicker::UserChange()
{
    const Variant chosen = Value();
    // Asking for edit state shows the field again; the user's value is put back after it.
    if (FDataLink.Edit()) {
        whileShowing(FShowing, [this, &chosen] { SetValue(chosen); });
        FDataLink.Modified();
        return;
    }
    if (BeepOnError) QApplication::beep();
    DataChange();
}

void TNDBDateTimePicker::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) return Clear();
    if (e->key() == Qt::Key_Escape && FDataLink.IsModified()) return FDataLink.Reset();
    TNDateTimePicker::keyPressEvent(e);
}

void TNDBDateTimePicker::focusOutEvent(QFocusEvent* e)
{
    TNDateTimePicker::focusOutEvent(e);
    if (isControlChange(e)) updateRecordOnExit(this, true);
}
