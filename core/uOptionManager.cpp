#include "uOptionManager.h"

#include "IBSQL.h"
#include "QueryLayer.h"
#include "SessionIds.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

TOptionManager* g_manager = nullptr;

const QString kMarker = QStringLiteral("WOP_");

QString nameKey(const QString& name) { return name.trimmed().toCaseFolded(); }

}  // namespace

// ------------------------------------------------------------------------------------ conversions

int OptionValueToInteger(const Variant& value)
{
    if (value.isText()) {
        static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
        const QString& text = value.toString();
        if (!integer.match(text).hasMatch())
            throw VariantCastError("Could not convert variant of type (String) into type (Integer): \"" +
                                   text.toStdString() + "\"");
    }
    return value.toInt();
}

bool OptionValueIsTrue(const Variant& value)
{
    if (value.isNullOrEmpty()) return false;
    if (value.type() == Variant::Type::Boolean) return value.toBool();
    return value.toDouble() == 1.0;
}

Variant OptionValueText(const Variant& value)
{
    if (value.isNull()) return Variant::null();
    if (value.type() == Variant::Type::Boolean) return Variant(QString::fromLatin1(value.toBool() ? "1" : "0"));
    return Variant(value.toString());
}

QString OptionNameOfControl(const QString& componentName)
{
    const int at = componentName.indexOf(kMarker);
    return at < 0 ? QString() : componentName.mid(at + kMarker.size()).trimmed();
}

// ------------------------------------------------------------------------------------ TopValue

TopValue::TopValue(const QString& opName, const Variant& opVaule)
    : FVauleBuffer(opVaule), FOptionName(opName.trimmed())
{
}

int TopValue::AsInteger() const
{
    return FVauleBuffer.isNullOrEmpty() ? 0 : OptionValueToInteger(FVauleBuffer);
}

QString TopValue::AsString() const { return FVauleBuffer.toString(); }

double TopValue::AsFloat() const
{
    return FVauleBuffer.isNullOrEmpty() ? 0.0 : FVauleBuffer.toDouble();
}

bool TopValue::AsBoolean() const { return OptionValueIsTrue(FVauleBuffer); }

double TopValue::AsDateTime() const
{
    return FVauleBuffer.isNullOrEmpty() ? 0.0 : FVauleBuffer.toDateTime();
}

// ------------------------------------------------------------------------------------ TOptionManager

TOptionManager::TOptionManager(int wsId) : QObject(nullptr), FWS_ID(wsId), FUSER_ID(SessionUserID())
{
    LoadOptions(false);
    const Variant sub =
        QueryValue(QStringLiteral("select subdivision_id from SEC_WORKSTATIONS where ID = :wid"), {FWS_ID});
    FSUBDIVISION_ID = sub.isNullOrEmpty() ? -1 : sub.toInt();
}

TOptionManager::TOptionManager() : TOptionManager(SessionWSID()) {}

TOptionManager::~TOptionManager()
{
    if (g_manager == this) g_manager = nullptr;
}

TopValue* TOptionManager::OptionByName(const QString& name) const
{
    const auto it = FIndex.constFind(nameKey(name));
    return it == FIndex.constEnd() ? nullptr : FLOptions[static_cast<size_t>(*it)].get();
}

TopValue* TOptionManager::OptionByIndex(int index) const
{
    return index < 0 || index >= OptionCount() ? nullptr : FLOptions[static_cast<size_t>(index)].get();
}

TopValue TOptionManager::Option(const QString& name) const
{
    const TopValue* v = OptionByName(name);
    return v ? *v : TopValue(name, Variant::null());
}

void TOptionManager::PutOption(const QString& name, std::unique_ptr<TopValue> value)
{
    const QString key = nameKey(name);
    const auto it = FIndex.constFind(key);
    if (it != FIndex.constEnd()) {
        FLOptions[static_cast<size_t>(*it)] = std::move(value);
        return;
    }
    FIndex.insert(key, OptionCount());
    FLOptions.push_back(std::move(value));
}

void TOptionManager::AddOption(const QString& opName, const Variant& opValue)
{
    PutOption(opName, std::make_unique<TopValue>(opName, opValue));
}

void TOptionManager::LoadOptions(bool defaultsOnly)
{
    static const QString withOverrides = QStringLiteral(
        "select Trim(SWD.NAME), case when (SWO.PARAM_NAME = SWD.NAME) then SWO.PARAM_VALUE else SWD.DEF_VALUE end "
        "as PARAM_VALUE from SEC_WS_DEF_OPTIONS SWD left join SEC_WS_OPTIONS SWO on SWD.NAME = SWO.PARAM_NAME and "
        "SWO.WS_ID = :wsid");
    static const QString defaults =
        QStringLiteral("select Trim(SWD.NAME), SWD.DEF_VALUE as PARAM_VALUE from SEC_WS_DEF_OPTIONS SWD");
    auto q = OpenQuery(defaultsOnly ? defaults : withOverrides, {FWS_ID});
    for (; !q->Eof(); q->Next()) {
        const QString name = q->Fields(0)->AsString().trimmed();
        PutOption(name, std::make_unique<TopValue>(name, q->Fields(1)->Value()));
    }
}

void TOptionManager::LoadDefaultOptions()
{
    ClearOptionsList();
    LoadOptions(true);
}

void TOptionManager::ReloadOptions()
{
    ClearOptionsList();
    LoadOptions(false);
}

bool TOptionManager::ClearOptionsList()
{
    FLOptions.clear();
    FIndex.clear();
    return FLOptions.empty();
}

void TOptionManager::ClearOptionsValues()
{
    for (auto& v : FLOptions) v->SetValue(Variant::null());
}

void TOptionManager::requireControlFunctions() const
{
    if (!ReadOptionControl || !WriteOptionControl)
        throw std::logic_error("The option controls are not installed (InstallOptionControls)");
}

template <class Fn>
void TOptionManager::forEachOptionControl(Fn fn) const
{
    // findChildren walks the form depth-first in creation order: the order of the form's components.
    const QList<QObject*> components = FOptionForm->findChildren<QObject*>();
    for (QObject* c : components) {
        const QString name = OptionNameOfControl(c->objectName());
        if (!name.isEmpty()) fn(c, name);
    }
}

void TOptionManager::SetOptionsInForm()
{
    if (!FOptionForm) return;
    requireControlFunctions();
    forEachOptionControl([this](QObject* control, const QString& name) {
        const TopValue* option = OptionByName(name);
        if (!option) return;
        const Variant value = option->Value().isEmpty() ? Variant::null() : option->Value();
        try {
            WriteOptionControl(control, value);
        } catch (...) {  // a value the control cannot show leaves the control as it was
        }
    });
}

void TOptionManager::UpdateOptionsFromForm()
{
    if (!FOptionForm) return;
    requireControlFunctions();
    forEachOptionControl([this](QObject* control, const QString& name) {
        Variant value;
        if (!ReadOptionControl(control, value)) return;
        if (TopValue* option = OptionByName(name))
            option->SetValue(value);
        else
            AddOption(name, value);
    });
}

void TOptionManager::UpdateOptions()
{
    // One transaction for all options: a failing write rolls back the ones written before it, so the
    // workstation never keeps half a save.
    std::unique_ptr<TIBTransaction> tr(NewWorkTransaction());
    tr->DefaultAction = TTransactionAction::Rollback;
    TIBSQL q;
    q.setDatabase(MainConnection());
    q.setTransaction(tr.get());
    q.setSQL(QStringLiteral("execute procedure WS_OPTION_UPDATE(:ws_id, :op_name, :op_value)"));
    try {
        tr->StartTransaction();
        q.Prepare();
        for (const auto& option : FLOptions) {
            q.setParam(0, FWS_ID);
            q.setParam(1, option->OptionName());
            q.setParam(2, OptionValueText(option->Value()));
            q.ExecQuery();
            q.Close();
        }
        tr->Commit();
    } catch (...) {
        q.Close();
        try {
            if (tr->InTransaction()) tr->Rollback();
        } catch (...) {  // the write's own error is the one to report
        }
        throw;
    }
}

// ------------------------------------------------------------------------------------ process-wide

TOptionManager* OptionManager() { return g_manager; }
void SetOptionManager(TOptionManager* manager) { g_manager = manager; }
