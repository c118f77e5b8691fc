// Translation of database errors into NFBException, provoked on the embedded engine: rules by SQL and
// engine code, the business texts of RAISE$ERROR, the behaviour before the main window exists, the
// loss of the server, and the helpers that callers use.

#include "AppState.h"
#include "DbFixture.h"
#include "FbApi.h"
#include "IBError.h"
#include "NExceptions.h"
#include "QueryLayer.h"
#include "uErrorMessage.h"

#include <ibase.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int kEnglish = 3;

struct Shown {
    QString message;
    QString detail;
};

// A database with a small schema of its own, the English dialog language, a main window, the hook
// installed, and every dialog and event message recorded instead of shown.
class DBErrors : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({QStringLiteral("create table T_A (ID integer not null, CODE varchar(10), QTY integer, PARENT_ID integer, "
                             "constraint PK_T_A primary key (ID), constraint UNQ_T_A_CODE unique (CODE), "
                             "constraint CHK_T_A_QTY check (QTY >= 0), "
                             "constraint FK_T_A_PARENT foreign key (PARENT_ID) references T_A (ID))"),
              QStringLiteral("create table T_SECRET (ID integer)"),
              QStringLiteral("create procedure T_P (A integer) returns (B integer) as begin B = A; suspend; end"),
              QStringLiteral("create procedure T_RAISE as begin exception RAISE$ERROR 'key1[%5%]key2'; end"),
              QStringLiteral("create trigger T_A_BI for T_A before insert as begin "
                             "if (new.ID = 999) then exception RAISE$ERROR 'trgkey'; end"),
              QStringLiteral("insert into T_A (ID, CODE, QTY) values (1, 'a', 1)"),
              QStringLiteral("insert into LNG_MESSAGES values (3, 'erPK_T_A', 'Such a record already exists')"),
              QStringLiteral("insert into LNG_MESSAGES values (3, 'key1', 'Only ')"),
              QStringLiteral("insert into LNG_MESSAGES values (3, 'key2', ' left in stock')"),
              QStringLiteral("insert into LNG_MESSAGES values (3, 'trgkey', 'Record 999 is reserved')")});
        SetDialogLanguage(kEnglish);
        SetMainWindow(&mainWindow);
        InstallDBErrorHook();
        dbErrorServices().sendEventMessage = [this](const QString& t) { events << t; };
        dbErrorServices().showErrorDialog = [this](const QString& m, const QString& d) { dialogs.push_back({m, d}); };
        dbErrorServices().exitProcess = [this](int code) { exitCode = code; };
        TfErrorMessage::setShowHook([this](const QString& m, const QString& d) { windows.push_back({m, d}); });
    }
    void TearDown() override
    {
        RemoveDBErrorHook();
        ResetDBErrorServices();
        TfErrorMessage::setShowHook(nullptr);
        SetMainWindow(nullptr);
        DbTest::TearDown();
    }

    void run(const QString& sql) { QueryValue(sql); }

    // A connection under a user name without privileges (the embedded engine checks no password).
    std::unique_ptr<TIBDatabase> clerk()
    {
        auto c = std::make_unique<TIBDatabase>();
        c->DatabaseName = testDb.path();
        c->Params = {QStringLiteral("user_name=CLERK"), QStringLiteral("lc_ctype=UTF8")};
        c->Open();
        return c;
    }

    // The exception that the action ends with; fails the test when it is not an NFBException.
    std::optional<NFBException> translated(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const NFBException& e) {
            return e;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not translated: " << e.what();
            return std::nullopt;
        }
        ADD_FAILURE() << "no error";
        return std::nullopt;
    }

    QWidget mainWindow;
    QStringList events;
    std::vector<Shown> dialogs;
    std::vector<Shown> windows;
    std::optional<int> exitCode;
};

struct RuleCase {
    const char* name;
    std::function<void()> provoke;
    TNErrorCode code;
    QString message;
};

TEST_F(DBErrors, RulesOnRealErrors)
{
    const std::vector<RuleCase> cases = {
        {"primary key", [this] { run("insert into T_A (ID, CODE) values (1, 'b')"); }, ecPK,
         "Such a record already exists"},
        {"unique key without message", [this] { run("insert into T_A (ID, CODE) values (2, 'a')"); }, ecUNQ,
         "erUNQ_T_A_CODE"},
        {"not null", [this] { run("insert into T_A (ID, CODE) values (null, 'c')"); }, ecNull, "erID"},
        {"not null variable: no column, generic text",
         [this] { run("execute block as declare v varchar(1) not null; begin v = null; end"); }, ecPK,
         "Database error"},
        {"check", [this] { run("insert into T_A (ID, QTY) values (3, -1)"); }, ecCHK, "erCHK_T_A_QTY"},
        {"unknown table", [this] { run("select * from T_NOWHERE"); }, ecUnknTable,
         "Unknown table T_NOWHERE"},
        {"unknown procedure", [this] { run("execute procedure T_NOPROC"); }, ecUnknTable,
         "Unknown procedure T_NOPROC"},
        {"unknown selectable procedure", [this] { run("select * from T_NOPROC2(1)"); }, ecUnknTable,
         "Unknown procedure T_NOPROC2"},
        {"ambiguous name: generic text", [this] { run("select ID from T_A, T_SECRET"); }, ecUnknTable,
         "Database error"},
        {"unknown column", [this] { run("select NOCOLUMN from T_A"); }, ecPK, "Unknown column NOCOLUMN"},
        {"input parameter mismatch", [this] { run("execute procedure T_P(1, 2)"); }, ecPK,
         "Input parameters do not match the procedure T_P"},
        {"statement text", [this] { run("selec 1 from RDB$DATABASE"); }, ecSQLError,
         "Error in the query text"},
        {"execution", [this] { run("select rdb$get_context('NOPE', 'X') from RDB$DATABASE"); }, ecExecErr,
         "Error while running the query"},
        {"other server error: generic text", [this] { run("select 1 / 0 from RDB$DATABASE"); }, ecPK,
         "Database error"},
        {"client error: generic text", [this] { QueryValue("select :A from RDB$DATABASE", {}); }, ecPK,
         "Database error"},
        {"business error of a procedure", [this] { run("execute procedure T_RAISE"); }, ecRAISE_ERROR,
         "Only 5 left in stock"},
        {"business error of a trigger", [this] { run("insert into T_A (ID) values (999)"); }, ecRAISE_ERROR,
         "Record 999 is reserved"},
        {"business error of a block",
         [this] { run("execute block as begin exception RAISE$ERROR 'key1[%7%]'; end"); }, ecRAISE_ERROR,
         "Only 7"},
        {"row lock conflict",
         [this] {
             std::unique_ptr<TIBTransaction> mine(NewWorkTransaction());
             QueryValue("update T_A set QTY = 5 where ID = 1", {}, mine.get());
             auto other = openConnection();
             GetSQLValue(other.get(), "update T_A set QTY = 6 where ID = 1");
         },
         ecDeadLock, "The record is being changed by another user. Try again later"},
        {"metadata lock conflict",
         [this] {
             std::unique_ptr<TIBTransaction> reader(NewWorkTransaction());
             QueryValue("select count(*) from T_SECRET", {}, reader.get());
             auto other = openConnection();
             std::unique_ptr<TIBTransaction> ddl(NewReadCommittedTransaction(other.get()));
             GetSQLValue(other.get(), "drop table T_SECRET", {}, ddl.get());
             ddl->Commit();
         },
         ecDeadLock, "The record is being changed by another user. Try again later"},
        {"no grants on a table", [this] { GetSQLValue(clerk().get(), "select * from T_SECRET"); },
         ecNoGrants, "No permission to access the table T_SECRET"},
        {"no grants on a procedure", [this] { GetSQLValue(clerk().get(), "execute procedure T_P(1)"); },
         ecNoGrants, "No permission to run the procedure T_P"},
        {"no grants on another object", [this] { GetSQLValue(clerk().get(), "execute procedure T_RAISE"); },
         ecNoGrants, " no permission for USAGE access to EXCEPTION RAISE$ERROR"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const auto e = translated(c.provoke);
        if (!e) continue;
        EXPECT_EQ(e->Code, c.code);
        EXPECT_EQ(e->Message.toStdString(), c.message.toStdString());
        EXPECT_TRUE(e->Processed);
        EXPECT_FALSE(e->NativMessage.isEmpty());
        EXPECT_EQ(events, QStringList{e->NativMessage});
    }
    EXPECT_TRUE(windows.empty());
}

TEST_F(DBErrors, ForeignKeyShowsTheRawBlock)
{
    const auto e = translated([&] { run("insert into T_A (ID, PARENT_ID) values (4, 77)"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Code, ecPK);
    EXPECT_TRUE(e->NativMessage.startsWith("violation of FOREIGN KEY constraint \"FK_T_A_PARENT\"")) << e->what();
    EXPECT_EQ(e->Message, "SQLCode = -530\nIBErrorCode = 335544466\n" + e->NativMessage + "\n\n");
}

TEST_F(DBErrors, FailedConnectionNamesTheFile)
{
    const QString missing = testDb.path() + QStringLiteral(".missing");
    const auto e = translated([&] {
        TIBDatabase c;
        c.DatabaseName = missing;
        c.Params = TestDb::connectionParams();
        c.Open();
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Message, "Could not connect to database: \"" + missing + "\"");

    // Access refused by the server's settings names the file the same way.
    const auto denied = translated([] {
        TranslateDBError(EIBError(TIBErrorKind::Server, -902, 335544831,
                                  "Access to database \"/srv/db/base.fdb\" is denied by server administrator"));
    });
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->Message, "Could not connect to database: \"/srv/db/base.fdb\"");
}

TEST_F(DBErrors, BeforeTheMainWindowTheErrorIsShownAndTheOperationEnds)
{
    SetMainWindow(nullptr);
    EXPECT_THROW(run("insert into T_A (ID, CODE) values (1, 'b')"), EAbort);
    ASSERT_EQ(windows.size(), 1u);
    // No lookup yet: the key itself, with the server's text as detail.
    EXPECT_EQ(windows[0].message, "erPK_T_A");
    EXPECT_TRUE(windows[0].detail.startsWith("violation of PRIMARY or UNIQUE KEY constraint \"PK_T_A\""));
    EXPECT_FALSE(exitCode);
    // The failed insert left nothing behind, and the connection still works.
    EXPECT_EQ(QueryValue("select count(*) from T_A"), Variant(1));

    EXPECT_THROW(run("select * from T_NOWHERE"), EAbort);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1].message, "erunknowntable T_NOWHERE");
}

// Shuts the database down through the service manager, forcing its attachments off.
void shutDownDatabase(const QString& path)
{
    DBErrorHookSuspender noHook;
    fbapi::Status st;
    Firebird::IUtil* util = fbapi::util();
    Firebird::IXpbBuilder* attach = util->getXpbBuilder(st.get(), Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    attach->insertString(st.get(), isc_spb_user_name, "SYSDBA");
    Firebird::IService* svc = fbapi::provider()->attachServiceManager(st.get(), "service_mgr",
                                                                      attach->getBufferLength(st.get()),
                                                                      attach->getBuffer(st.get()));
    st.check();
    Firebird::IXpbBuilder* start = util->getXpbBuilder(st.get(), Firebird::IXpbBuilder::SPB_START, nullptr, 0);
    start->insertTag(st.get(), isc_action_svc_properties);
    start->insertString(st.get(), isc_spb_dbname, path.toUtf8().constData());
    start->insertInt(st.get(), isc_spb_prp_shutdown_db, 0);
    svc->start(st.get(), start->getBufferLength(st.get()), start->getBuffer(st.get()));
    st.check();
    const unsigned char items[] = {isc_info_svc_line};
    unsigned char out[1024];
    svc->query(st.get(), 0, nullptr, sizeof items, items, sizeof out, out);
    st.check();
    svc->detach(st.get());
    start->dispose();
    attach->dispose();
}

TEST_F(DBErrors, ServerLossEndsTheProcessWithAFailureCode)
{
    run("select count(*) from T_A");
    shutDownDatabase(testDb.path());
    // Firebird 3 tells an attachment of a database that was shut down "connection shutdown".
    EXPECT_THROW(run("select count(*) from T_A"), EAbort);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].message, "connection shutdown");
    EXPECT_EQ(windows[0].detail, "");
    EXPECT_EQ(exitCode, kServerLostExitCode);

    // Before the main window exists, and for the older codes, just the same.
    SetMainWindow(nullptr);
    for (long code : {335544528L, 335544721L}) {
        exitCode.reset();
        EXPECT_THROW(raiseDBError(EIBError(TIBErrorKind::Server, -902, code, "network request failed")), EAbort);
        EXPECT_EQ(exitCode, kServerLostExitCode);
    }
    EXPECT_EQ(windows.size(), 3u);
}

TEST_F(DBErrors, ServerLossReallyEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ResetDBErrorServices();
    EXPECT_EXIT(TranslateDBError(EIBError(TIBErrorKind::Server, -902, 335544721, "Unable to complete network request")),
                ::testing::ExitedWithCode(kServerLostExitCode), "");
}

TEST_F(DBErrors, LookupErrorMessage)
{
    EXPECT_EQ(LookupErrorMessage("lockconfict"), "The record is being changed by another user. Try again later");
    EXPECT_EQ(LookupErrorMessage("nosuchkey"), "nosuchkey");
    SetDialogLanguage(1);
    EXPECT_EQ(LookupErrorMessage("error"), QStringLiteral("Ошибка при работе с базой данных"));
    SetDialogLanguage(2);
    EXPECT_EQ(LookupErrorMessage("error"), QStringLiteral("Помилка під час роботи з базою даних"));

    // A failing lookup gives the key and puts the hook back.
    db->Close();
    EXPECT_EQ(LookupErrorMessage("error"), "error");
    EXPECT_TRUE(hasDBErrorHook());
    EXPECT_TRUE(events.empty());

    // Before the main window exists nothing is looked up.
    SetMainWindow(nullptr);
    EXPECT_EQ(LookupErrorMessage("error"), "error");
}

TEST(RaiseErrorText, KeysAndInserts)
{
    // Without a main window the keys stay as they are, which shows how the text is cut.
    SetMainWindow(nullptr);
    const struct {
        const char* server;
        const char* text;
    } cases[] = {
        {"exception 1\nRAISE$ERROR\nfirstkey[%5%]secondkey\nAt procedure 'P' line: 1, col: 35", "firstkey5secondkey"},
        {"exception 1\nRAISE$ERROR\nonlykey\nAt trigger 'T' line: 1, col: 5", "onlykey"},
        {"exception 1\nRAISE$ERROR\n[%42%]\nAt procedure 'P' line: 1, col: 35", "42"},
        {"exception 1\nRAISE$ERROR\na[%1%]b[%2%]\nAt procedure 'P' line: 1, col: 35", "a1b2"},
        // Raised in a trigger that a procedure fired: the text ends at the first location line.
        {"exception 1\nRAISE$ERROR\nkey\nAt trigger 'T' line: 1, col: 5\nAt procedure 'P' line: 2, col: 3", "key"},
        {"exception 1\nRAISE$ERROR\nkey\nAt block line: 1, col: 24", "key"},
        {"exception 1\nRAISE$ERROR\nno location", "no location"},
        {"exception 1\nRAISE$ERROR\nkey[%open insert", "keyopen insert"},
        {"exception 1\r\nRAISE$ERROR\r\nkey[%9%]\r\nAt procedure 'P'", "key9"},
        {"no business error", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RaiseErrorText(c.server), QString(c.text)) << c.server;
}

TEST_F(DBErrors, HandleDatabaseError)
{
    // A translated business error: its text with the server's text as detail.
    const auto business = translated([&] { run("execute procedure T_RAISE"); });
    ASSERT_TRUE(business);
    EXPECT_TRUE(HandleDatabaseError(business->Message, {}, &*business));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Only 5 left in stock");
    EXPECT_EQ(dialogs[0].detail, business->NativMessage);

    // Not a business error: nothing shown.
    const std::runtime_error plain("disk full");
    EXPECT_FALSE(HandleDatabaseError("disk full", {}, &plain));
    const auto other = translated([&] { run("select * from T_NOWHERE"); });
    ASSERT_TRUE(other);
    EXPECT_FALSE(HandleDatabaseError(other->NativMessage, {}, &*other));
    EXPECT_EQ(dialogs.size(), 1u);

    // An untranslated server text: the lines between the exception's name and its location,
    // formatted with the values.
    const QString raw = "exception 1\nRAISE$ERROR\nNot enough %s: %d left\nof %5.1f\nAt procedure 'P' line: 1, col: 2";
    EXPECT_TRUE(HandleDatabaseError(raw, {"flour", 3, 12.34}, &plain));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].message, "Not enough flour: 3 left\nof  12.3\n");
    EXPECT_EQ(dialogs[1].detail, "");
    EXPECT_TRUE(HandleDatabaseError("exception 1\nRAISE$ERROR\n100%% sure\nAt trigger 'T'", {}, nullptr));
    EXPECT_EQ(dialogs[2].message, "100%% sure\n");
    EXPECT_FALSE(HandleDatabaseError("exception 1\nRAISE$ERROR\nAt procedure 'P'", {}, nullptr));
    EXPECT_EQ(dialogs.size(), 3u);
}

TEST_F(DBErrors, RaisingHelpers)
{
    try {
        RaiseLocalizedError("", "lockconfict", "", "errorsql");
        FAIL();
    } catch (const NFBException& e) {
        EXPECT_EQ(e.Message, "The record is being changed by another user. Try again later");
        EXPECT_EQ(e.NativMessage, "Error in the query text");
        EXPECT_TRUE(e.Processed);
        EXPECT_EQ(e.Code, ecPK);
    }
    try {
        RaiseLocalizedError("Card is blocked", "lockconfict", "card 12", "errorsql");
        FAIL();
    } catch (const NFBException& e) {
        EXPECT_EQ(e.Message, "Card is blocked");
        EXPECT_EQ(e.NativMessage, "card 12");
    }
    try {
        RaiseFBException("Payment failed", "terminal answered 05");
        FAIL();
    } catch (const NFBException& e) {
        EXPECT_EQ(e.Message, "Payment failed");
        EXPECT_EQ(e.NativMessage, "terminal answered 05");
        EXPECT_TRUE(e.Processed);
        EXPECT_STREQ(e.what(), "Payment failed");
    }
    const NFBException made("plain");
    EXPECT_EQ(made.NativMessage, "plain");
    EXPECT_FALSE(made.Processed);
    EXPECT_EQ(made.Code, ecPK);
}

}  // namespace
