// Single option columns of the global, user and workstation rows, the in-memory row of
// TCustomOptions, the refusal of column names that are not plain existing columns, and the option
// procedures of the main window's option datasets.

#include "ClientDataSet.h"
#include "DbFixture.h"
#include "options.h"

#include <gtest/gtest.h>

namespace {

class Options : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({"insert into SEC_USERS (ID, USER_LOGIN, SKIN_NAME) values (1, 'anna', 'plain')",
              "insert into SEC_USERS (ID, USER_LOGIN, SKIN_NAME) values (2, 'boris', 'plain')",
              "insert into SEC_WORKSTATIONS (ID, NAME, FRONT_FIND_BY) values (1, 'Bar', 0)",
              "insert into SEC_WORKSTATIONS (ID, NAME, FRONT_FIND_BY) values (2, 'Office', 0)"});
        registerSession(db.get(), 1, 2);
    }

    // What the session registration does after connecting: this attachment works for the workstation.
    static void registerSession(TIBDatabase* c, int user, int ws)
    {
        GetSQLValue(c,
                    "update or insert into SYS_SESSIONS(ID, USER_ID, WS_ID) values (current_connection, :U, :W) "
                    "matching (WS_ID)",
                    {user, ws});
    }

    Variant otherSees(const QString& sql, const TParams& values = {})
    {
        auto other = openConnection();
        return GetSQLValue(other.get(), sql, values);
    }
};

TEST_F(Options, ReadAndWriteOneColumnOfEachKind)
{
    Variant v;
    ReadOptionValue(opGlobal, "REP_LANGUAGE", v);
    EXPECT_EQ(v, Variant(1));
    WriteOptionValue(opGlobal, "rep_language", 3);
    EXPECT_EQ(otherSees("select REP_LANGUAGE from CFG_GLOBAL_OPTIONS where ID = 1"), Variant(3));

    // The user and workstation of this attachment, as SYS_SESSIONS records them.
    WriteOptionValue(opUser, "SKIN_NAME", "blue");
    ReadOptionValue(opUser, "SKIN_NAME", v);
    EXPECT_EQ(v, Variant("blue"));
    EXPECT_EQ(otherSees("select SKIN_NAME from SEC_USERS where ID = 2"), Variant("plain"));
    WriteOptionValue(opWS, "FRONT_FIND_BY", 2);
    ReadOptionValue(opWS, "front_find_by", v);
    EXPECT_EQ(v, Variant(2));
    EXPECT_EQ(otherSees("select FRONT_FIND_BY from SEC_WORKSTATIONS where ID = 1"), Variant(0));
    // A column whose name the two tables of the read share is the option table's.
    ReadOptionValue(opWS, "ID", v);
    EXPECT_EQ(v, Variant(2));
    WriteOptionValue(opWS, "FRONT_FIND_BY", Variant::null());
    ReadOptionValue(opWS, "FRONT_FIND_BY", v);
    EXPECT_TRUE(v.isNull());

    // Another attachment registered for another user and workstation reads its own rows; one not
    // registered at all reads Null.
    auto other = openConnection();
    registerSession(other.get(), 2, 1);
    setMainConnection(other.get());
    ReadOptionValue(opUser, "USER_LOGIN", v);
    EXPECT_EQ(v, Variant("boris"));
    ReadOptionValue(opWS, "NAME", v);
    EXPECT_EQ(v, Variant("Bar"));
    auto stranger = openConnection();
    setMainConnection(stranger.get());
    ReadOptionValue(opUser, "USER_LOGIN", v);
    EXPECT_TRUE(v.isNull());
    setMainConnection(db.get());
}

TEST_F(Options, ColumnNamesMustBePlainExistingColumns)
{
    const char* bad[] = {
        "",
        "REP_LANGUAGE from RDB$DATABASE --",
        "REP_LANGUAGE = 1, DB_OFFSET",
        "1; delete from SEC_USERS",
        "\"REP_LANGUAGE\"",
        "NO_SUCH_COLUMN",
        "USER_LOGIN",  // a column, but of another kind's table
        "A234567890123456789012345678901X",
    };
    for (const char* column : bad) {
        SCOPED_TRACE(column);
        Variant v = "untouched";
        EXPECT_ANY_THROW(ReadOptionValue(opGlobal, column, v));
        EXPECT_EQ(v, Variant("untouched"));
        EXPECT_ANY_THROW(WriteOptionValue(opGlobal, column, 7));
    }
    EXPECT_EQ(otherSees("select REP_LANGUAGE from CFG_GLOBAL_OPTIONS where ID = 1"), Variant(1));
    EXPECT_EQ(otherSees("select count(*) from SEC_USERS"), Variant(2));
}

TEST_F(Options, CustomOptionsHoldAndWriteBackTheWholeRow)
{
    TCustomOptions global(1, opGlobal);
    global.ReadOptions();
    TClientDataSet* ds = global.DataSet();
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_NE(ds->FindField("DB_OFFSET"), nullptr);
    EXPECT_NE(ds->FindField("CHECK_DESCR"), nullptr);
    EXPECT_EQ(global.GetOption("rep_language"), Variant(1));
    global.SetOption("REP_LANGUAGE", 2);
    global.SetOption("CHECK_DESCR", "Thank you\nCome again");
    global.SetOption("TAX", 20.5);
    // A value the field cannot take leaves the row as it was, in browse state.
    EXPECT_ANY_THROW(global.SetOption("VISIT_DURATION", "abc"));
    EXPECT_FALSE(ds->isEditing());
    EXPECT_ANY_THROW(global.GetOption("NO_SUCH_FIELD"));
    global.WriteOptions();
    EXPECT_EQ(otherSees("select REP_LANGUAGE from CFG_GLOBAL_OPTIONS where ID = 1"), Variant(2));
    EXPECT_EQ(otherSees("select CHECK_DESCR from CFG_GLOBAL_OPTIONS where ID = 1"), Variant("Thank you\nCome again"));
    EXPECT_EQ(otherSees("select TAX from CFG_GLOBAL_OPTIONS where ID = 1").toDouble(), 20.5);

    // The user's row alone, without the columns of the session row it was found through.
    TCustomOptions user(0, opUser);
    user.ReadOptions();
    EXPECT_EQ(user.GetOption("USER_LOGIN"), Variant("anna"));
    EXPECT_EQ(user.DataSet()->FindField("WS_ID"), nullptr);
    user.SetOption("SKIN_NAME", "dark");
    user.WriteOptions();
    EXPECT_EQ(otherSees("select SKIN_NAME from SEC_USERS where ID = 1"), Variant("dark"));
    EXPECT_EQ(otherSees("select SKIN_NAME from SEC_USERS where ID = 2"), Variant("plain"));

    TCustomOptions unread(0, opWS);
    EXPECT_ANY_THROW(unread.WriteOptions());
}

TEST_F(Options, OptionProceduresOfTheMainWindow)
{
    // The global options row by name, and written back through GLOBAL_OPTIONS_SET in the same order.
    auto q = OpenQuery("select * from GLOBAL_OPTIONS_GET");
    ASSERT_EQ(q->FieldCount(), 38);
    EXPECT_EQ(q->Fields(3)->FieldName(), "REP_LNG_ID");
    EXPECT_EQ(q->Fields(37)->FieldName(), "CHECK_DESCR");
    TParams values;
    for (int i = 0; i < q->FieldCount(); ++i) values.push_back(q->Fields(i)->Value());
    q.reset();
    values[3] = 2;           // REP_LNG_ID
    values[4] = 15;          // DEF_CLIENT
    values[22] = 0;          // HIDE_IN_WS
    values[37] = "footer";   // CHECK_DESCR
    ExecProc("GLOBAL_OPTIONS_SET", values);
    EXPECT_EQ(otherSees("select REP_LANGUAGE from CFG_GLOBAL_OPTIONS where ID = 1"), Variant(2));
    EXPECT_EQ(otherSees("select DEF_CLIENT from GLOBAL_OPTIONS_GET"), Variant(15));
    EXPECT_EQ(otherSees("select HIDE_IN_WS from GLOBAL_OPTIONS_GET"), Variant(0));
    EXPECT_EQ(otherSees("select CHECK_DESCR from GLOBAL_OPTIONS_GET"), Variant("footer"));

    // A user's options; an unknown user has no row.
    ExecProc("USER_OPTIONS_SET", {2, 3, 1, "Office", 10, 20, 1, 1, 1, 255, 65280, 16711680, 0, 1});
    TParams row;
    ASSERT_EQ(QueryRow("select * from USER_OPTIONS_GET(:in_user_id)", {2}, row), 1);
    EXPECT_EQ(row, (TParams{2, 3, 1, "Office", 10, 20, 1, 1, 1, 255, 65280, 16711680, 0, 1}));
    EXPECT_EQ(QueryRow("select * from USER_OPTIONS_GET(:in_user_id)", {99}, row), 0);
    EXPECT_EQ(QueryValue("select SKIN_NAME from SEC_USERS where ID = 1"), Variant("plain"));
}

}  // namespace
