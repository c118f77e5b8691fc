#include "uFireData.h"

#include "IBSQL.h"
#include "NExceptions.h"
#include "QueryLayer.h"
#include "uLog.h"

#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QTextStream>

#include <optional>

namespace {

TFireData* g_fireData = nullptr;

// The day-log folder of the cache's own troubles.
const QString kLogFolder = QStringLiteral("StartUp");

void logProblem(const QString& text)
{
    try {
        WriteDayLog(text, kLogFolder);
    } catch (...) {  // a log that cannot be written must not stop the start-up
    }
    SendEventMessage(text);
}

// The index of a column the load needs; a clear error when the table lacks it.
int column(TIBSQL& q, const QString& name)
{
    const int i = q.FieldIndex(name);
    if (i < 0) raiseClientError(QStringLiteral("Column %1 is missing in the result of: %2").arg(name, q.SQL()));
    return i;
}

// A privilege column grants when its integer value is greater than 0; Null and texts do not grant.
bool grants(const Variant& v)
{
    if (v.isNullOrEmpty()) return false;
    if (v.type() == Variant::Type::Boolean) return v.toBool();
    try {
        return v.toInt64() > 0;
    } catch (const VariantCastError&) {
        return false;
    }
}

QString familyTable(TPrivilegeFamily family)
{
    switch (family) {
    case TPrivilegeFamily::Front: return QStringLiteral("SEC_FRONT_PRIVILEGES");
    case TPrivilegeFamily::Hotel: return QStringLiteral("SEC_HOTEL_PRIVILEGES");
    case TPrivilegeFamily::Shop: break;
    }
    return QStringLiteral("SEC_SHOP_PRIVILEGES");
}

const TUserOperations& noOperations()
{
    static const TUserOperations empty;
    return empty;
}

const TUserOperations& operationsOf(const QHash<QString, TUserOperations>& map, const QString& form)
{
    const auto it = map.constFind(form);
    return it == map.cend() ? noOperations() : *it;
}

// Strips one pair of double quotes around an ini value, as the system's ini reader does.
QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

size_t qHash(const TFireData::LngKey& k, size_t seed) noexcept { return qHashMulti(seed, k.lng, k.id); }
size_t qHash(const TFireData::ComponentKey& k, size_t seed) noexcept
{
    return qHashMulti(seed, k.lng, k.form, k.control);
}
size_t qHash(const TFireData::QueryKey& k, size_t seed) noexcept { return qHashMulti(seed, k.form, k.query); }
size_t qHash(const TFireData::PrivilegeKey& k, size_t seed) noexcept
{
    return qHashMulti(seed, k.user, static_cast<int>(k.family), k.name);
}

TFireData* FireData() { return g_fireData; }
void SetFireData(TFireData* cache) { g_fireData = cache; }

TIniConnection ReadIniConnection(const QString& iniFileName)
{
    TIniConnection result;
    QFile file(iniFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return result;
    QTextStream in(&file);
    bool inConnection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inConnection = line.mid(1, line.size() - 2).trimmed().compare(QLatin1String("connection"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inConnection || eq <= 0) continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = unquoted(line.mid(eq + 1).trimmed());
        // The first occurrence of a key counts, as with the system's ini reader.
        QString* slot = key == QLatin1String("db")         ? &result.db
                        : key == QLatin1String("login")    ? &result.login
                        : key == QLatin1String("password") ? &result.password
                        : key == QLatin1String("role")     ? &result.role
                                                           : nullptr;
        if (slot && slot->isNull()) *slot = value;
    }
    return result;
}

// ---------------------------------------------------------------------------------------- parts

struct TFireData::Part {
    const char* status;
    const char* name;
    void (TFireData::*load)(TIBSQL&);
};

const TFireData::Part TFireData::kParts[] = {
    {"Loading Messages...", "messages", &TFireData::loadMessages},
    {"Loading Report Messages...", "report messages", &TFireData::loadRepMessages},
    {"Loading Components...", "interface texts", &TFireData::loadComponents},
    {"Loading Scrips...", "stored SQL", &TFireData::loadQueries},
    {"Loading Front Privileges...", "front privileges", &TFireData::loadFrontPrivileges},
    {"Loading Hotel Privileges...", "hotel privileges", &TFireData::loadHotelPrivileges},
    {"Loading Shop Privileges...", "shop privileges", &TFireData::loadShopPrivileges},
    {"Loading User Functions...", "user functions", &TFireData::loadUserFunctions},
    {"Loading User Exports...", "user exports", &TFireData::loadUserExports},
    {"Loading User Imports...", "user imports", &TFireData::loadUserImports},
};

TFireData::TFireData() = default;

TFireData::~TFireData()
{
    if (g_fireData == this) g_fireData = nullptr;
    disconnect();
}

void TFireData::status(const QString& text) const
{
    if (OnStatus) OnStatus(text);
}

bool TFireData::Init()
{
    loadErrors_.clear();
    const TIniConnection ini = ReadIniConnection(QDir::current().filePath(QStringLiteral("nelvo.ini")));
    db_ = std::make_unique<TIBDatabase>();
    db_->LoginPrompt = false;
    db_->DatabaseName = ini.db;
    db_->Params = {QStringLiteral("user_name=") + ini.login, QStringLiteral("password=") + ini.password,
                   QStringLiteral("sql_role_name=") + ini.role};
    db_->Params << QStringLiteral("lc_ctype=") + GetDBCharset(db_.get());

    // A failed connection is reported by the translation (the error window at this time of the
    // start-up); the cache then stays empty and the start-up goes on.
    QString problem;
    try {
        db_->Open();
    } catch (const NFBException& e) {
        problem = e.NativMessage;
    } catch (const EIBError& e) {
        problem = e.message();
    } catch (const std::exception&) {  // EAbort: already shown
    }
    if (!db_->Connected()) {
        loadErrors_ << QStringLiteral("connection: ") + problem;
        logProblem(QStringLiteral("Start-up cache: cannot connect to %1 %2").arg(ini.db, problem));
        disconnect();
        return false;
    }

    // Every part loads on its own: a part that fails stays empty and the others still load, so that
    // one broken table does not leave every window without its statements. The failures are logged
    // here and handed to the translation once, after the connection is closed.
    std::optional<EIBError> firstError;
    {
        DBErrorHookSuspender quiet;
        TIBTransaction tr;
        TIBSQL q;
        try {
            tr.setDefaultDatabase(db_.get());
            tr.StartTransaction();
            q.setDatabase(db_.get());
            q.setTransaction(&tr);
        } catch (const EIBError& e) {
            firstError = e;
            loadErrors_ << QStringLiteral("transaction: ") + e.message();
            logProblem(QStringLiteral("Start-up cache: cannot start a transaction: ") + e.message());
        }
        for (const Part& part : kParts) {
            if (!tr.InTransaction()) break;
            status(QString::fromLatin1(part.status));
            bool failed = true;
            QString failure;
            try {
                (this->*part.load)(q);
                failed = false;
            } catch (const EIBError& e) {
                failure = e.message();
                if (!firstError) firstError = e;
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
                if (!firstError) firstError = EIBError(TIBErrorKind::Client, 0, 0, failure);
            }
            if (failed) {
                loadErrors_ << QString::fromLatin1(part.name) + QStringLiteral(": ") + failure;
                logProblem(QStringLiteral("Start-up cache: loading %1 failed: %2")
                               .arg(QString::fromLatin1(part.name), failure));
                try {
                    q.Close();
                } catch (...) {
                }
            }
        }
        status(QString());
        try {
            if (tr.InTransaction()) tr.Commit();
        } catch (...) {  // only read; nothing to keep
        }
    }
    disconnect();
    if (firstError) {
        try {
            raiseDBError(*firstError);
        } catch (...) {  // shown by the translation (or logged above when there is none)
        }
    }
    return loadErrors_.isEmpty();
}

void TFireData::disconnect()
{
    if (!db_) return;
    try {
        db_->Close();
    } catch (...) {  // closing errors do not matter: the cache holds no attachment afterwards
    }
}

void TFireData::reload(void (TFireData::*load)(TIBSQL&))
{
    if (!db_) raiseClientError(QStringLiteral("The start-up cache was not initialised"));
    struct CloseAtEnd {
        TFireData* self;
        ~CloseAtEnd() { self->disconnect(); }
    } closeAtEnd{this};
    db_->Open();
    if (!db_->Connected()) return;
    TIBTransaction tr;
    tr.setDefaultDatabase(db_.get());
    tr.StartTransaction();
    TIBSQL q;
    q.setDatabase(db_.get());
    q.setTransaction(&tr);
    (this->*load)(q);
    q.Close();
    tr.Commit();
}

void TFireData::UpdateDataComponent(const QString&) { reload(&TFireData::loadComponents); }
void TFireData::UpdateUserFunctions(const QString&) { reload(&TFireData::loadUserFunctions); }
void TFireData::UpdateUserExports(const QString&) { reload(&TFireData::loadUserExports); }
void TFireData::UpdateUserImports(const QString&) { reload(&TFireData::loadUserImports); }

// ---------------------------------------------------------------------------------------- loads
//
// Each load fills a fresh map and puts it in place only when the whole table was read, so that a
// failure leaves no half-loaded part.

void TFireData::loadMessageTable(TIBSQL& q, const QString& table, MessageMap& into)
{
    q.setSQL(QStringLiteral("select * from ") + table);
    q.ExecQuery();
    const int iLng = column(q, QStringLiteral("LNG_ID"));
    const int iMsg = column(q, QStringLiteral("MSG_ID"));
    const int iValue = column(q, QStringLiteral("MSG_VALUE"));
    MessageMap map;
    for (; !q.Eof(); q.Next()) {
        const qsizetype before = map.size();
        LngKey key{q.Field(iLng).toInt(), q.Field(iMsg).toString()};
        Variant& slot = map[key];
        if (map.size() == before)
            raiseClientError(QStringLiteral("%1 holds the message %2 of language %3 twice").arg(table, key.id).arg(key.lng));
        slot = q.Field(iValue);
    }
    q.Close();
    into.swap(map);
}

void TFireData::loadMessages(TIBSQL& q) { loadMessageTable(q, QStringLiteral("LNG_MESSAGES"), DataMessages); }
void TFireData::loadRepMessages(TIBSQL& q) { loadMessageTable(q, QStringLiteral("LNG_REP_MSG"), DataRepMessages); }

void TFireData::loadComponents(TIBSQL& q)
{
    q.setSQL(QStringLiteral("select * from LNG_INTERFACE"));
    q.ExecQuery();
    const int iLng = column(q, QStringLiteral("LNG_ID"));
    const int iForm = column(q, QStringLiteral("FORM_NAME"));
    const int iControl = column(q, QStringLiteral("CONTROL_NAME"));
    const int iCaption = column(q, QStringLiteral("CAPTION"));
    const int iHint = column(q, QStringLiteral("HINT"));
    const int iItems = column(q, QStringLiteral("ITEMS"));
    // The texts go into a list in the order read and the map only holds their places: a map of this
    // size grown step by step with whole entries in it would cost more than reading the table.
    ComponentMap map;
    std::vector<ComponentKey> keys;
    for (; !q.Eof(); q.Next()) {
        keys.push_back(ComponentKey{q.Field(iLng).toInt(), q.Field(iForm).toString(), q.Field(iControl).toString()});
        map.entries.push_back(TDataComponent{q.Field(iCaption), q.Field(iHint), q.Field(iItems)});
    }
    q.Close();
    map.index.reserve(static_cast<qsizetype>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        const qsizetype before = map.index.size();
        map.index.emplace(keys[i], static_cast<int>(i));
        if (map.index.size() == before)
            raiseClientError(QStringLiteral("LNG_INTERFACE holds the control %1.%2 of language %3 twice")
                                 .arg(keys[i].form, keys[i].control)
                                 .arg(keys[i].lng));
    }
    std::swap(DataComponents, map);
}

void TFireData::loadQueries(TIBSQL& q)
{
    q.setSQL(QStringLiteral("select * from SYS_SQL"));
    q.ExecQuery();
    const int iQuery = column(q, QStringLiteral("QUERY_NAME"));
    const int iForm = column(q, QStringLiteral("FORM_NAME"));
    const int iType = column(q, QStringLiteral("SQL_TYPE"));
    const int iText = column(q, QStringLiteral("SQL_TEXT"));
    QueryMap map;
    for (; !q.Eof(); q.Next()) {
        TSQLQuery& entry = map[QueryKey{q.Field(iForm).toString(), q.Field(iQuery).toString()}];
        const Variant type = q.Field(iType);
        if (type.isNullOrEmpty()) continue;
        QString* slot = nullptr;
        switch (type.toInt()) {
        case 1: slot = &entry.Select; break;
        case 2: slot = &entry.Insert; break;
        case 3: slot = &entry.Update; break;
        case 4: slot = &entry.Delete; break;
        case 5: slot = &entry.Refresh; break;
        default: break;
        }
        if (slot) *slot = q.Field(iText).toString();
    }
    q.Close();
    SQLQueries.swap(map);
}

void TFireData::loadPrivileges(TIBSQL& q, const QString& table, TPrivilegeFamily family, PrivilegeMap& into)
{
    q.setSQL(QStringLiteral("select SU.ID as USER_ID, FP.* from SEC_USERS SU, SEC_GROUPS SG, SEC_MEMBERSHIP SM, ") +
             table + QStringLiteral(" FP where SU.ID = SM.USER_ID and SG.ID = SM.GROUP_ID and SG.ID = FP.GROUP_ID"));
    q.ExecQuery();
    const int iUser = column(q, QStringLiteral("USER_ID"));
    struct Column {
        int index;
        QString name;
    };
    std::vector<Column> columns;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const QString name = q.FieldName(i).toUpper();
        if (name != QLatin1String("USER_ID") && name != QLatin1String("ID") && name != QLatin1String("GROUP_ID"))
            columns.push_back({i, name});
    }
    PrivilegeMap map;
    // Other families stay as they are.
    for (auto it = into.cbegin(); it != into.cend(); ++it)
        if (it.key().family != family) map.insert(it.key(), it.value());
    for (; !q.Eof(); q.Next()) {
        const int user = q.Field(iUser).toInt();
        for (const Column& c : columns) {
            bool& granted = map[PrivilegeKey{user, family, c.name}];
            granted = granted || grants(q.Field(c.index));
        }
    }
    q.Close();
    into.swap(map);
}

void TFireData::loadFrontPrivileges(TIBSQL& q)
{
    loadPrivileges(q, familyTable(TPrivilegeFamily::Front), TPrivilegeFamily::Front, Privileges);
}
void TFireData::loadHotelPrivileges(TIBSQL& q)
{
    loadPrivileges(q, familyTable(TPrivilegeFamily::Hotel), TPrivilegeFamily::Hotel, Privileges);
}
void TFireData::loadShopPrivileges(TIBSQL& q)
{
    loadPrivileges(q, familyTable(TPrivilegeFamily::Shop), TPrivilegeFamily::Shop, Privileges);
}

void TFireData::loadOperations(TIBSQL& q, const QString& table, OperationMap& into)
{
    q.setSQL(QStringLiteral("select * from ") + table);
    q.ExecQuery();
    const int iForm = column(q, QStringLiteral("FORM_NAME"));
    const int iId = column(q, QStringLiteral("ID"));
    const int iName = column(q, QStringLiteral("NAME"));
    OperationMap map;
    for (; !q.Eof(); q.Next())
        map[q.Field(iForm).toString()].append(TUserOperation{q.Field(iId).toInt(), q.Field(iName).toString()});
    q.Close();
    into.swap(map);
}

void TFireData::loadUserFunctions(TIBSQL& q) { loadOperations(q, QStringLiteral("FD_USER_FUNCTIONS"), UserFunctions); }
void TFireData::loadUserExports(TIBSQL& q) { loadOperations(q, QStringLiteral("FD_USER_EXPORT_EX"), UserExports); }
void TFireData::loadUserImports(TIBSQL& q) { loadOperations(q, QStringLiteral("FD_USER_IMPORT"), UserImports); }

// -------------------------------------------------------------------------------------- lookups

Variant TFireData::GetDataMessage(int LngId, const QString& MsgId) const
{
    const auto it = DataMessages.constFind(LngKey{LngId, MsgId});
    return it == DataMessages.cend() ? Variant(MsgId) : *it;
}

Variant TFireData::GetDataRepMessage(int LngId, const QString& MsgId) const
{
    const auto it = DataRepMessages.constFind(LngKey{LngId, MsgId});
    return it == DataRepMessages.cend() ? Variant(MsgId) : *it;
}

const TDataComponent* TFireData::GetDataComponent(int LngId, const QString& FormName, const QString& CompName) const
{
    const auto it = DataComponents.index.constFind(ComponentKey{LngId, FormName, CompName});
    return it == DataComponents.index.cend() ? nullptr : &DataComponents.entries[static_cast<size_t>(*it)];
}

const TSQLQuery* TFireData::GetSQLQuery(const QString& FormName, const QString& NewName) const
{
    const auto it = SQLQueries.constFind(QueryKey{FormName, NewName});
    return it == SQLQueries.cend() ? nullptr : &*it;
}

bool TFireData::GetPrivilege(TPrivilegeFamily family, const QString& OptionValue) const
{
    const int user = CurrentUserID ? CurrentUserID() : 0;
    if (user == 0) return false;
    if (IsAdmin && IsAdmin()) return true;
    return Privileges.value(PrivilegeKey{user, family, OptionValue.toUpper()}, false);
}

bool TFireData::GetFrontPrivileges(const QString& OptionValue) const
{
    return GetPrivilege(TPrivilegeFamily::Front, OptionValue);
}
bool TFireData::GetHotelPrivileges(const QString& OptionValue) const
{
    return GetPrivilege(TPrivilegeFamily::Hotel, OptionValue);
}
bool TFireData::GetShopPrivileges(const QString& OptionValue) const
{
    return GetPrivilege(TPrivilegeFamily::Shop, OptionValue);
}

const TUserOperations& TFireData::GetUserFunctions(const QString& FormName) const
{
    return operationsOf(UserFunctions, FormName);
}
const TUserOperations& TFireData::GetUserExports(const QString& FormName) const
{
    return operationsOf(UserExports, FormName);
}
const TUserOperations& TFireData::GetUserImports(const QString& FormName) const
{
    return operationsOf(UserImports, FormName);
}
