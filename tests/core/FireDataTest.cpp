// The start-up cache against a database copy: one load from nelvo.ini, lookups by their keys
// without the database, Null texts, privileges over groups and the administrator, user operations,
// reloads, and load failures that are logged and reported instead of swallowed.

#include "CommonFunc.h"
#include "DbFixture.h"
#include "IBError.h"
#include "uFireData.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class FireDataTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        savedDir = QDir::currentPath();
        QDir::setCurrent(folder.path());
        SetStartupDir(folder.path());
        writeIni(testDb.path());
        cache.CurrentUserID = [this] { return user; };
        cache.IsAdmin = [this] { return admin; };
        cache.OnStatus = [this](const QString& s) { statuses << s; };
    }
    void TearDown() override
    {
        clearDBErrorHook();
        QDir::setCurrent(savedDir);
        DbTest::TearDown();
    }

    void writeIni(const QString& database)
    {
        QFile f(folder.filePath(QStringLiteral("nelvo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream(&f) << "[Connection]\r\nDB=" << database << "\r\nlogin=SYSDBA\r\npassword=\r\nrole=\r\n"
                        << "[hardware]\r\ncode_appendix=0\r\n";
    }

    // Languages 1 and 12, and texts whose joined keys would be the same ("1" + "2x" = "12" + "x").
    void seedTexts()
    {
        exec({"insert into LNG_LANGUAGES (ID, CODE, NAME) values (12, 'xx', 'Twelve')",
              "insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, '2x', 'one-2x')",
              "insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (12, 'x', 'twelve-x')",
              "insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'nulltext', null)",
              "insert into LNG_REP_MSG (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'januarys', 'of January')",
              "insert into LNG_INTERFACE (LNG_ID, FORM_NAME, CONTROL_NAME, CAPTION, HINT, ITEMS) "
              "values (1, 'fDIC_GOODS', 'acAdd', 'Добавить', null, 'a' || ascii_char(13) || ascii_char(10) || 'b')",
              "insert into LNG_INTERFACE (LNG_ID, FORM_NAME, CONTROL_NAME, CAPTION) values (1, 'fDIC_GOOD', 'SacAdd', 'other')",
              "insert into SYS_SQL (ID, FORM_NAME, QUERY_NAME, SQL_TYPE, SQL_TEXT) "
              "values (1, 'fDIC_GOODS', 'frMaster', 1, 'select * from DIC_GOODS')",
              "insert into SYS_SQL (ID, FORM_NAME, QUERY_NAME, SQL_TYPE, SQL_TEXT) "
              "values (2, 'fDIC_GOODS', 'frMaster', 3, 'update DIC_GOODS set NAME = :NAME where ID = :ID')",
              "insert into SYS_SQL (ID, FORM_NAME, QUERY_NAME, SQL_TYPE, SQL_TEXT) "
              "values (3, 'fDIC_GOODS', 'frMaster', 9, 'ignored')",
              "insert into FD_USER_EXPORT_EX (ID, FORM_NAME, NAME) values (7, 'fJOR_CASH', 'To accounting')",
              "insert into FD_USER_EXPORT_EX (ID, FORM_NAME, NAME) values (5, 'fJOR_CASH', 'To bank')",
              "insert into FD_USER_IMPORT (ID, FORM_NAME, NAME) values (1, 'fDIC_GOODS', 'Price list')"});
    }

    // User 1 in a granting and a refusing group, user 2 only in the refusing one, user 3 in none.
    void seedPrivileges()
    {
        exec({"insert into SEC_USERS (ID, USER_LOGIN) values (1, 'anna')",
              "insert into SEC_USERS (ID, USER_LOGIN) values (2, 'boris')",
              "insert into SEC_USERS (ID, USER_LOGIN) values (3, 'admin')",
              "insert into SEC_GROUPS (ID, NAME) values (1, 'Waiters')",
              "insert into SEC_GROUPS (ID, NAME) values (2, 'Guests')",
              "insert into SEC_MEMBERSHIP (USER_ID, GROUP_ID) values (1, 1)",
              "insert into SEC_MEMBERSHIP (USER_ID, GROUP_ID) values (1, 2)",
              "insert into SEC_MEMBERSHIP (USER_ID, GROUP_ID) values (2, 2)",
              "insert into SEC_FRONT_PRIVILEGES (GROUP_ID, IS_FRONT_OPERATOR, CAN_CASH) values (1, 1, 0)",
              "insert into SEC_FRONT_PRIVILEGES (GROUP_ID, IS_FRONT_OPERATOR, CAN_CASH) values (2, 0, 0)",
              "insert into SEC_HOTEL_PRIVILEGES (GROUP_ID, CAN_SET_LATE) values (2, 1)",
              "insert into SEC_SHOP_PRIVILEGES (GROUP_ID, CAN_DEL_CHECK) values (1, 1)"});
    }

    QString todaysLog() const
    {
        QFile f(QDir(folder.path()).filePath(QStringLiteral("StartUp/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                             QStringLiteral(".log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir folder;
    QString savedDir;
    TFireData cache;
    int user = 0;
    bool admin = false;
    QStringList statuses;
};

TEST_F(FireDataTest, LoadsOnceAndAnswersByTupleKeysWithoutTheDatabase)
{
    seedTexts();
    ASSERT_TRUE(cache.Init()) << cache.LoadErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(cache.DB()->Connected());
    EXPECT_EQ(statuses.first(), "Loading Messages...");
    EXPECT_TRUE(statuses.contains("Loading Scrips..."));
    EXPECT_EQ(statuses.last(), "");
    EXPECT_EQ(statuses.size(), 11);

    // Whatever happens in the database now is not seen: lookups never query.
    exec({"delete from LNG_MESSAGES", "delete from SYS_SQL", "delete from LNG_INTERFACE"});

    EXPECT_EQ(cache.GetDataMessage(1, "2x"), Variant("one-2x"));
    EXPECT_EQ(cache.GetDataMessage(12, "x"), Variant("twelve-x"));
    EXPECT_EQ(cache.GetDataMessage(1, "12x"), Variant("12x"));  // not cached: the key
    EXPECT_TRUE(cache.GetDataMessage(1, "nulltext").isNull());
    EXPECT_EQ(cache.GetDataMessage(3, "error"), Variant("Database error"));
    EXPECT_EQ(cache.GetDataRepMessage(3, "januarys"), Variant("of January"));
    EXPECT_EQ(cache.GetDataRepMessage(1, "januarys"), Variant("januarys"));

    const TDataComponent* c = cache.GetDataComponent(1, "fDIC_GOODS", "acAdd");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Caption, Variant("Добавить"));
    EXPECT_TRUE(c->Hint.isNull());
    EXPECT_EQ(c->Items, Variant("a\r\nb"));
    EXPECT_EQ(cache.GetDataComponent(1, "fDIC_GOOD", "SacAdd")->Caption, Variant("other"));
    EXPECT_EQ(cache.GetDataComponent(1, "fDIC_GOODSa", "cAdd"), nullptr);
    EXPECT_EQ(cache.GetDataComponent(2, "fDIC_GOODS", "acAdd"), nullptr);

    const TSQLQuery* q = cache.GetSQLQuery("fDIC_GOODS", "frMaster");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Select, "select * from DIC_GOODS");
    EXPECT_EQ(q->Update, "update DIC_GOODS set NAME = :NAME where ID = :ID");
    EXPECT_TRUE(q->Insert.isEmpty());
    EXPECT_TRUE(q->Refresh.isEmpty());
    EXPECT_EQ(cache.GetSQLQuery("fdic_goods", "frMaster"), nullptr);  // case-sensitive
    EXPECT_EQ(cache.GetSQLQuery("fDIC_GOODSfr", "Master"), nullptr);

    const TUserOperations& exports = cache.GetUserExports("fJOR_CASH");
    ASSERT_EQ(exports.size(), 2);
    EXPECT_EQ(exports[0].ID + exports[1].ID, 12);
    EXPECT_TRUE(cache.GetUserExports("fDIC_GOODS").isEmpty());
    EXPECT_EQ(cache.GetUserImports("fDIC_GOODS").value(0).Name, "Price list");
    EXPECT_TRUE(cache.GetUserFunctions("fDIC_GOODS").isEmpty());
}

TEST_F(FireDataTest, PrivilegesAreOredOverGroupsAndAdministratorsHaveAll)
{
    seedPrivileges();
    ASSERT_TRUE(cache.Init());

    struct Case {
        int user;
        bool admin;
        TPrivilegeFamily family;
        const char* name;
        bool expected;
    } cases[] = {
        {1, false, TPrivilegeFamily::Front, "IS_FRONT_OPERATOR", true},  // one of two groups grants
        {1, false, TPrivilegeFamily::Front, "is_front_operator", true},  // names compare in upper case
        {1, false, TPrivilegeFamily::Front, "CAN_CASH", false},
        {2, false, TPrivilegeFamily::Front, "IS_FRONT_OPERATOR", false},
        {2, false, TPrivilegeFamily::Hotel, "CAN_SET_LATE", true},
        {1, false, TPrivilegeFamily::Hotel, "CAN_SET_LATE", true},
        {1, false, TPrivilegeFamily::Shop, "can_del_check", true},
        {2, false, TPrivilegeFamily::Shop, "CAN_DEL_CHECK", false},
        {1, false, TPrivilegeFamily::Front, "GROUP_ID", false},           // key columns are no privileges
        {1, false, TPrivilegeFamily::Front, "NO_SUCH_PRIVILEGE", false},
        {3, false, TPrivilegeFamily::Front, "IS_FRONT_OPERATOR", false},  // in no group
        {3, true, TPrivilegeFamily::Front, "NO_SUCH_PRIVILEGE", true},    // an administrator has all
        {3, true, TPrivilegeFamily::Shop, "CAN_DEL_CHECK", true},
        {0, false, TPrivilegeFamily::Shop, "CAN_DEL_CHECK", false},        // nobody logged in
        {0, true, TPrivilegeFamily::Front, "IS_FRONT_OPERATOR", false},
    };
    for (const Case& c : cases) {
        user = c.user;
        admin = c.admin;
        EXPECT_EQ(cache.GetPrivilege(c.family, c.name), c.expected) << "user " << c.user << " " << c.name;
    }
    user = 1;
    EXPECT_TRUE(cache.GetFrontPrivileges("IS_FRONT_OPERATOR"));
    EXPECT_TRUE(cache.GetHotelPrivileges("CAN_SET_LATE"));
    EXPECT_TRUE(cache.GetShopPrivileges("Can_Del_Check"));

    TFireData detached;  // without a session nobody is logged in
    EXPECT_FALSE(detached.GetFrontPrivileges("IS_FRONT_OPERATOR"));
}

TEST_F(FireDataTest, ReloadsReadTheWholeTableAgainAndKeepThePartOnFailure)
{
    seedTexts();
    ASSERT_TRUE(cache.Init());
    exec({"insert into LNG_INTERFACE (LNG_ID, FORM_NAME, CONTROL_NAME, CAPTION) values (2, 'fJOR_CASH', 'acPost', 'Провести')",
          "insert into FD_USER_FUNCTIONS (ID, FORM_NAME, NAME) values (4, 'fJOR_CASH', 'Recalculate')"});
    cache.UpdateDataComponent(QStringLiteral("fDIC_GOODS"));
    cache.UpdateUserFunctions();
    EXPECT_FALSE(cache.DB()->Connected());
    EXPECT_EQ(cache.GetDataComponent(2, "fJOR_CASH", "acPost")->Caption, Variant("Провести"));
    EXPECT_NE(cache.GetDataComponent(1, "fDIC_GOODS", "acAdd"), nullptr);
    EXPECT_EQ(cache.GetUserFunctions("fJOR_CASH").value(0).Name, "Recalculate");

    exec({"drop table FD_USER_IMPORT"});
    EXPECT_THROW(cache.UpdateUserImports(), EIBError);
    EXPECT_FALSE(cache.DB()->Connected());
    EXPECT_EQ(cache.GetUserImports("fDIC_GOODS").value(0).Name, "Price list");
}

TEST_F(FireDataTest, AFailedPartIsLoggedAndReportedAndTheOthersStillLoad)
{
    seedTexts();
    exec({"drop table LNG_REP_MSG"});
    QStringList reported;
    setDBErrorHook([&](const EIBError& e) { reported << e.message(); });

    EXPECT_FALSE(cache.Init());
    ASSERT_EQ(cache.LoadErrors().size(), 1);
    EXPECT_TRUE(cache.LoadErrors()[0].startsWith("report messages: ")) << cache.LoadErrors()[0].toStdString();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("LNG_REP_MSG")) << reported[0].toStdString();
    EXPECT_TRUE(todaysLog().contains("loading report messages failed")) << todaysLog().toStdString();
    EXPECT_EQ(statuses.last(), "");

    // The parts before and after the broken one are there.
    EXPECT_EQ(cache.GetDataMessage(1, "2x"), Variant("one-2x"));
    EXPECT_NE(cache.GetSQLQuery("fDIC_GOODS", "frMaster"), nullptr);
    EXPECT_EQ(cache.GetUserImports("fDIC_GOODS").size(), 1);
    EXPECT_EQ(cache.GetDataRepMessage(3, "januarys"), Variant("januarys"));
    EXPECT_FALSE(cache.DB()->Connected());
}

TEST_F(FireDataTest, WithoutAConnectionTheCacheStaysEmpty)
{
    seedTexts();
    writeIni(folder.filePath(QStringLiteral("missing.fdb")));
    QStringList reported;
    setDBErrorHook([&](const EIBError& e) { reported << e.message(); });

    EXPECT_FALSE(cache.Init());
    EXPECT_EQ(reported.size(), 1);
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(cache.GetDataMessage(1, "2x"), Variant("2x"));
    EXPECT_EQ(cache.GetDataComponent(1, "fDIC_GOODS", "acAdd"), nullptr);
    EXPECT_EQ(cache.GetSQLQuery("fDIC_GOODS", "frMaster"), nullptr);
    user = 1;
    EXPECT_FALSE(cache.GetFrontPrivileges("IS_FRONT_OPERATOR"));
    EXPECT_TRUE(todaysLog().contains("cannot connect")) << todaysLog().toStdString();
}

TEST(IniConnection, ReadsTheConnectionSectionWithoutRegardToCase)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("nelvo.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; settings\r\n[hardware]\r\ndb=wrong\r\n[CONNECTION]\r\n Db = srv/3050:C:\\base\\nelvo.fdb \r\n"
            "Login=SYSDBA\r\npassword=\"a,b;c\"\r\nrole=R\r\ndb=second\r\n");
    f.close();
    const TIniConnection c = ReadIniConnection(f.fileName());
    EXPECT_EQ(c.db, "srv/3050:C:\\base\\nelvo.fdb");
    EXPECT_EQ(c.login, "SYSDBA");
    EXPECT_EQ(c.password, "a,b;c");
    EXPECT_EQ(c.role, "R");
    EXPECT_TRUE(ReadIniConnection(dir.filePath(QStringLiteral("none.ini"))).db.isEmpty());
}

}  // namespace
