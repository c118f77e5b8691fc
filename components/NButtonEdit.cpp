#include "NButtonEdit.h"

#include "DBControlSupport.h"
#include "NButtons.h"
#include "QueryLayer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

TIBTransaction* CreateLookupTransaction(TIBDatabase* db)
{
    auto* t = new TIBTransaction();
    t->Params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    t->setDefaultDatabase(db);
    return t;
}

Variant LookupFirstValue(TIBDatabase* db, const QString& sql, const TParams& values, TIBTransaction* tr)
{
    if (!db) return Variant::null();
    if (tr) return GetSQLValue(db, sql, values, tr);
    // The private transaction lives for this one lookup; it is freed also when the statement fails.
    std::unique_ptr<TIBTransaction> own(CreateLookupTransaction(db));
    const Variant v = GetSQLValue(db, sql, values, own.get());
    if (own->InTransaction()) own->Commit();
    return v;
}

TNButton* newEditButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new TNButton(parent);
    b->setObjectName(QLatin1String(name));
    b->SetCaption(caption);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    return b;
}

namespace {
bool isNoKey(const Variant& v)
{
    return v.isNullOrEmpty() || (v.isNumeric() && v == Variant(0));
}
}  // namespace

TNButtonEdit::TNButtonEdit(QWidget* AOwner) : TNPanel(AOwner)
{
    SetSkinSection(QStringLiteral("PANEL"));
    SetBevelOuter(bvNone);
    resize(width(), 21);

    FEdit = new TNEdit(this);
    FEdit->setObjectName(QStringLiteral("Editor"));
    FEdit->OnChange = [this](QObject*) { Modified = true; };
    FEdit->installEventFilter(this);

    FBtn = newEditButton(this, QStringLiteral("..."), "FBtn");
    FBtn->setFixedSize(height(), height());
    FBtn->OnClick = [this](QObject*) { runGuarded([this] { ChooseValue(); }); };
    FClrBtn = newEditButton(this, QStringLiteral("x"), "FClrBtn");
    FClrBtn->setFixedSize(height(), height());
    FClrBtn->OnClick = [this](QObject*) { runGuarded([this] { ClearValue(); }); };

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FBtn);
    layout->addWidget(FClrBtn);
    setFocusProxy(FEdit);
    Modified = false;
}

TNButtonEdit::~TNButtonEdit()
{
    FEdit->removeEventFilter(this);
}

Variant TNButtonEdit::Value() const
{
    return isNoKey(FValue) ? Variant::null() : FValue;
}

Variant TNButtonEdit::Values() const
{
    return FValues.isEmpty() ? Variant::null() : FValues;
}

QString TNButtonEdit::Text() const
{
    return FEdit->Text();
}

TNotifyEvent TNButtonEdit::OnEditClick() const
{
    return FEdit->OnClick;
}

void TNButtonEdit::SetOnEditClick(const TNotifyEvent& value)
{
    FEdit->OnClick = value;
}

void TNButtonEdit::SetLookupTable(const QString& value)
{
    FLookupTable = value;
    RefreshValueText();
}

void TNButtonEdit::SetLookupField(const QString& value)
{
    FLookupField = value;
    RefreshValueText();
}

void TNButtonEdit::ClearLookupData()
{
    SetLookupTable(QString());
    SetLookupField(QString());
}

void TNButtonEdit::SetFocus()
{
    setFocus();
    FEdit->setFocus();
}

void TNButtonEdit::SetValues(const Variant& value)
{
    SetCaption(QString());
    FValues = value;
    RefreshValuesText();
    RefreshValueText();
    if (OnValueChanged) OnValueChanged(this);
}

void TNButtonEdit::doSetValue(const Variant& value)
{
    SetCaption(QString());
    FValue = value;
    RefreshValueText();
    RefreshValuesText();
    if (OnValueChanged) OnValueChanged(this);
}

void TNButtonEdit::ChooseValue()
{
    bool allow = true;
    if (OnValueChanging) OnValueChanging(this, ctSet, allow);
    const Variant keptValue = Value();
    const Variant keptValues = Values();
    if (allow && OnGetValue) doSetValue(OnGetValue(this));
    if (OnAfterValueChanging) OnAfterValueChanging(this, ctSet, allow);
    if (!allow) {
        doSetValue(keptValue);
        SetValues(keptValues);
    }
    FEdit->setFocus();
    FEdit->setCursorPosition(FEdit->text().size());
}

void TNButtonEdit::ClearValue()
{
    const Variant keptValue = Value();
    const Variant keptValues = Values();
    bool allow = true;
    if (OnValueChanging) OnValueChanging(this, ctClr, allow);
    if (allow) {
        doSetValue(Variant::null());
        SetValues(Variant::null());
    }
    if (OnAfterValueChanging) OnAfterValueChanging(this, ctClr, allow);
    if (!allow) {
        doSetValue(keptValue);
        SetValues(keptValues);
    }
    FEdit->setFocus();
}

bool TNButtonEdit::lookupNamesSet() const
{
    return !FLookupField.isEmpty() && !FLookupTable.isEmpty() && !FLookupKeyField.isEmpty();
}

QString TNButtonEdit::DisplayTextSQL() const
{
    if (!lookupNamesSet()) return QString();
    if (!FSQL.isEmpty()) return FSQL.join(QLatin1Char('\n'));
    return QStringLiteral("select %1 from %2 where %3 = :%3").arg(FLookupField, FLookupTable, FLookupKeyField);
}

QString TNButtonEdit::lookupText(const Variant& key) const
{
    return LookupFirstValue(Fdb, DisplayTextSQL(), {key}, FTransaction).toString();
}

void TNButtonEdit::RefreshValueText()
{
    if (!lookupNamesSet()) return;
    if (Value().isNull()) {
        if (Values().isNull()) FEdit->SetText(QString());
    } else {
        FEdit->SetText(lookupText(Value()));
    }
    Modified = false;
}

void TNButtonEdit::RefreshValuesText()
{
    if (!lookupNamesSet()) return;
    const Variant values = Values();
    if (!values.isNull()) {
        if (values.isArray()) {
            QString text;
            for (const Variant& key : values.toArray()) text += QStringLiteral(", ") + lookupText(key);
            FEdit->SetText(text.mid(2));
        } else {
            FEdit->SetText(lookupText(values));
        }
    } else if (Value().isNull()) {
        FEdit->SetText(QString());
    }
    Modified = false;
}

void TNButtonEdit::DoExit()
{
    if (OnExit) OnExit(this);
    RefreshValueText();
    RefreshValuesText();
}

void TNButtonEdit::runGuarded(const std::function<void()>& action)
{
    runUserAction(this, action);
}

bool TNButtonEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != FEdit) return TNPanel::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            FBtn->Click();
            return true;
        }
        break;
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && OnEnter) OnEnter(this);
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        QWidget* next = QApplication::focusWidget();
        if (next && isAncestorOf(next)) break;
        runGuarded([this] { DoExit(); });
        break;
    }
    default: break;
    }
    return TNPanel::eventFilter(watched, e);
}
