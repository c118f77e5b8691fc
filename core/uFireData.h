#pragma once
// The start-up cache: texts and statements that every window asks for thousands of times, read once
// at start-up over a connection of the cache's own (closed again afterwards) and answered from memory.
//
// It holds the message texts and report message texts by language and key, the interface texts of
// controls by language, form and control, the stored statements of the data frames by form and frame
// (SYS_SQL), the front, hotel and shop privileges of every user (OR-ed over the user's groups), and
// the user functions, exports and imports of every form. One instance lives for the whole process
// (FireData()); lookups never touch the database.
//
// Keys are tuples of their parts (language, form, control, ...), so no two different keys can meet.
// Texts compare case-sensitively; privilege names are upper-cased on both sides.

#include "IBDatabase.h"
#include "Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TIBSQL;

// The interface texts of one control, each Null when its column is Null.
class TDataComponent {
public:
    Variant Caption;
    Variant Hint;
    Variant Items;  // the lines of a list control as one text
};

// The statements of one data frame; a text is empty when its row is missing.
class TSQLQuery {
public:
    QString Select;
    QString Insert;
    QString Update;
    QString Delete;
    QString Refresh;
};

// One user-defined operation of a form.
class TUserOperation {
public:
    int ID = 0;
    QString Name;
};
using TUserFunction = TUserOperation;
using TUserExport = TUserOperation;
using TUserImport = TUserOperation;
using TUserOperations = QList<TUserOperation>;

// The three privilege families of the cache.
enum class TPrivilegeFamily { Front, Hotel, Shop };

class TFireData {
public:
    TFireData();
    ~TFireData();
    TFireData(const TFireData&) = delete;
    TFireData& operator=(const TFireData&) = delete;

    // Reads "nelvo.ini" in the current directory (section "connection": db, login, password, role),
    // connects, loads every part of the cache and disconnects. A connection that cannot be opened is
    // reported through the database error translation and leaves the cache empty. A part that fails
    // to load stays empty; the failure is written to the day log and delivered to the error
    // translation once all parts were tried. True when everything loaded.
    bool Init();

    // Progress texts while Init loads ("Loading Messages...", ...; empty at the end). The splash
    // window's status line connects here.
    std::function<void(const QString& text)> OnStatus;
    // The logged-in user (0: nobody) and whether that user is an administrator; the session connects
    // them. Without them nobody is logged in.
    std::function<int()> CurrentUserID;
    std::function<bool()> IsAdmin;

    // The failures of the last Init, one text each (part and server text); empty when all loaded.
    const QStringList& LoadErrors() const { return loadErrors_; }

    // ---- lookups (no database access)
    // The cached message, Null when its MSG_VALUE is Null; the key itself (as text) when not cached.
    Variant GetDataMessage(int LngId, const QString& MsgId) const;
    Variant GetDataRepMessage(int LngId, const QString& MsgId) const;
    // Null when the control has no texts. The cache keeps the entry.
    const TDataComponent* GetDataComponent(int LngId, const QString& FormName, const QString& CompName) const;
    // Null when the frame has no statements. The cache keeps the entry.
    const TSQLQuery* GetSQLQuery(const QString& FormName, const QString& NewName) const;
    // The privilege of the logged-in user: False with nobody logged in, True for an administrator,
    // otherwise the cached flag (False when absent).
    bool GetFrontPrivileges(const QString& OptionValue) const;
    bool GetHotelPrivileges(const QString& OptionValue) const;
    bool GetShopPrivileges(const QString& OptionValue) const;
    bool GetPrivilege(TPrivilegeFamily family, const QString& OptionValue) const;
    // The form's operations in the server's order; empty when it has none.
    const TUserOperations& GetUserFunctions(const QString& FormName) const;
    const TUserOperations& GetUserExports(const QString& FormName) const;
    const TUserOperations& GetUserImports(const QString& FormName) const;

    // ---- reloads after an editor saved (the whole table, whatever FormName says). The connection
    // opens with the parameters of Init and closes again. A load error reaches the caller through the
    // error translation, and the part keeps its previous contents.
    void UpdateDataComponent(const QString& FormName = QString());
    void UpdateUserFunctions(const QString& FormName = QString());
    void UpdateUserExports(const QString& FormName = QString());
    void UpdateUserImports(const QString& FormName = QString());

    // The cache's own connection (closed between loads).
    TIBDatabase* DB() const { return db_.get(); }

    // Sizes, for the start-up log and tests.
    int messageCount() const { return static_cast<int>(DataMessages.size()); }
    int componentCount() const { return static_cast<int>(DataComponents.index.size()); }
    int sqlQueryCount() const { return static_cast<int>(SQLQueries.size()); }

    // ---- keys
    struct LngKey {
        int lng;
        QString id;
        bool operator==(const LngKey&) const = default;
    };
    struct ComponentKey {
        int lng;
        QString form;
        QString control;
        bool operator==(const ComponentKey&) const = default;
    };
    struct QueryKey {
        QString form;
        QString query;
        bool operator==(const QueryKey&) const = default;
    };
    struct PrivilegeKey {
        int user;
        TPrivilegeFamily family;
        QString name;  // upper case
        bool operator==(const PrivilegeKey&) const = default;
    };

private:
    using MessageMap = QHash<LngKey, Variant>;
    // The interface texts in the order read, and their places by key.
    struct ComponentMap {
        QHash<ComponentKey, int> index;
        std::vector<TDataComponent> entries;
    };
    using QueryMap = QHash<QueryKey, TSQLQuery>;
    using PrivilegeMap = QHash<PrivilegeKey, bool>;
    using OperationMap = QHash<QString, TUserOperations>;

    // One part of the cache: its progress text and how it loads into fresh maps.
    struct Part;
    static const Part kParts[];

    void status(const QString& text) const;
    void disconnect();
    // Opens the connection, runs one load in its own transaction and closes the connection again.
    void reload(void (TFireData::*load)(TIBSQL&));

    void loadMessages(TIBSQL& q);
    void loadRepMessages(TIBSQL& q);
    void loadComponents(TIBSQL& q);
    void loadQueries(TIBSQL& q);
    void loadFrontPrivileges(TIBSQL& q);
    void loadHotelPrivileges(TIBSQL& q);
    void loadShopPrivileges(TIBSQL& q);
    void loadUserFunctions(TIBSQL& q);
    void loadUserExports(TIBSQL& q);
    void loadUserImports(TIBSQL& q);
    static void loadMessageTable(TIBSQL& q, const QString& table, MessageMap& into);
    static void loadPrivileges(TIBSQL& q, const QString& table, TPrivilegeFamily family, PrivilegeMap& into);
    static void loadOperations(TIBSQL& q, const QString& table, OperationMap& into);

    MessageMap DataMessages;
    MessageMap DataRepMessages;
    ComponentMap DataComponents;
    QueryMap SQLQueries;
    PrivilegeMap Privileges;
    OperationMap UserFunctions;
    OperationMap UserExports;
    OperationMap UserImports;
    std::unique_ptr<TIBDatabase> db_;
    QStringList loadErrors_;
};

size_t qHash(const TFireData::LngKey& k, size_t seed = 0) noexcept;
size_t qHash(const TFireData::ComponentKey& k, size_t seed = 0) noexcept;
size_t qHash(const TFireData::QueryKey& k, size_t seed = 0) noexcept;
size_t qHash(const TFireData::PrivilegeKey& k, size_t seed = 0) noexcept;

// The process's start-up cache; null until start-up sets it. The setter does not take ownership.
TFireData* FireData();
void SetFireData(TFireData* cache);

// The connection settings of "nelvo.ini", section "connection" (keys without regard to case).
struct TIniConnection {
    QString db;
    QString login;
    QString password;
    QString role;
};
// Missing file or keys give empty texts.
TIniConnection ReadIniConnection(const QString& iniFileName);
