// The query layer against the embedded engine: result shapes, binding, transactions, blobs, server
// date and time, identifiers from GEN_ID_EX, and errors.

#include "DbFixture.h"
#include "IBError.h"
#include "QueryLayer.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class QueryLayer : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({QStringLiteral("create table T_ITEMS (ID integer not null primary key, NAME varchar(40), QTY integer)"),
              QStringLiteral("insert into T_ITEMS values (1, 'one', 10)"),
              QStringLiteral("insert into T_ITEMS values (2, 'two', 20)"),
              QStringLiteral("insert into T_ITEMS values (3, 'три', null)")});
    }
    Variant countFromOtherAttachment(const QString& sql)
    {
        auto other = openConnection();
        return GetSQLValue(other.get(), sql);
    }
};

TEST_F(QueryLayer, ResultShapes)
{
    EXPECT_EQ(QueryValue(QStringLiteral("select NAME from T_ITEMS where ID = :ID"), {2}), Variant("two"));
    EXPECT_TRUE(QueryValue(QStringLiteral("select NAME from T_ITEMS where ID = :ID"), {99}).isNull());
    EXPECT_EQ(QueryString(QStringLiteral("select NAME from T_ITEMS where ID = :ID"), {99}), QString());
    EXPECT_EQ(QueryString(QStringLiteral("select QTY from T_ITEMS where ID = 1")), QStringLiteral("10"));

    TParams row{Variant(1)};
    EXPECT_EQ(QueryRow(QStringLiteral("select ID, NAME, QTY from T_ITEMS where ID = :ID"), {99}, row), 0);
    ASSERT_EQ(row.size(), 3u);
    for (const Variant& v : row) EXPECT_TRUE(v.isNull());
    EXPECT_EQ(QueryRow(QStringLiteral("select ID, NAME, QTY from T_ITEMS where ID = :ID"), {3}, row), 1);
    EXPECT_EQ(row, (TParams{3, "три", Variant::null()}));

    TResults rows{{1}};
    EXPECT_EQ(QueryTable(QStringLiteral("select * from T_ITEMS where ID > 100"), {}, rows), 0);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(QueryTable(QStringLiteral("select ID, NAME from T_ITEMS order by ID"), {}, rows), 3);
    EXPECT_EQ(rows[1], (TParams{2, "two"}));

    TParams column;
    const Variant n = QueryColumnCount(QStringLiteral("select QTY from T_ITEMS order by ID"), {}, column);
    EXPECT_EQ(n.type(), Variant::Type::Integer);
    EXPECT_EQ(n, Variant(3));
    EXPECT_EQ(column, (TParams{10, 20, Variant::null()}));

    auto q = OpenQuery(QStringLiteral("select ID, NAME from T_ITEMS where ID >= :ID order by ID"), {2});
    ASSERT_TRUE(q->Active());
    EXPECT_EQ(q->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("two"));
    q->Next();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 3);
    q->Next();
    EXPECT_TRUE(q->Eof());
}

TEST_F(QueryLayer, UpdateThroughQueryValueIsCommitted)
{
    EXPECT_TRUE(QueryValue(QStringLiteral("update T_ITEMS set QTY = :Q where ID = :ID"), {77, 1}).isNull());
    EXPECT_EQ(countFromOtherAttachment(QStringLiteral("select QTY from T_ITEMS where ID = 1")), Variant(77));
}

TEST_F(QueryLayer, BindingByPosition)
{
    // Surplus values are ignored; names do not matter, only the order of the markers.
    EXPECT_EQ(QueryValue(QStringLiteral("select count(*) from T_ITEMS where ID >= :B and ID <= :A"), {2, 3, 999}),
              Variant(2));
    // A marker inside a literal or a comment is not a parameter.
    EXPECT_EQ(QueryValue(QStringLiteral("select ':X' || NAME /* :Y */ from T_ITEMS where ID = :ID -- :Z"), {1}),
              Variant(":Xone"));
    // QueryValue leaves an array-valued parameter Null.
    EXPECT_EQ(QueryValue(QStringLiteral("select coalesce(cast(:A as integer), -1) from RDB$DATABASE"),
                         {Variant(std::vector<Variant>{1, 2})}),
              Variant(-1));
    // Fewer values than parameters: a clear error before anything runs.
    try {
        QueryValue(QStringLiteral("update T_ITEMS set QTY = :Q where ID = :ID"), {5});
        FAIL() << "expected an error";
    } catch (const EIBError& e) {
        EXPECT_EQ(e.kind(), TIBErrorKind::Client);
        EXPECT_TRUE(e.message().contains(QStringLiteral("2 parameters"))) << e.what();
    }
    EXPECT_EQ(QueryValue(QStringLiteral("select QTY from T_ITEMS where ID = 1")), Variant(10));
}

TEST_F(QueryLayer, ExecProcText)
{
    EXPECT_EQ(ExecProcedureText(QStringLiteral("SP_LOGOUT"), 0), QStringLiteral("execute procedure SP_LOGOUT"));
    EXPECT_EQ(ExecProcedureText(QStringLiteral("WS_OPTION_UPDATE"), 2),
              QStringLiteral("execute procedure WS_OPTION_UPDATE(:param0,:param1)"));

    exec({QStringLiteral("create procedure T_ADD (A integer, B integer) returns (S integer, P integer) "
                         "as begin S = A + B; P = A * B; end"),
          QStringLiteral("create procedure T_TOUCH as begin update T_ITEMS set QTY = 0 where ID = 2; end")});
    EXPECT_EQ(ExecProc(QStringLiteral("T_ADD"), {2, 5}), Variant(7));
    EXPECT_TRUE(ExecProc(QStringLiteral("T_TOUCH")).isNull());
    EXPECT_EQ(QueryValue(QStringLiteral("select QTY from T_ITEMS where ID = 2")), Variant(0));
}

TEST_F(QueryLayer, CallerTransactionStaysActiveAndSeesItsOwnChanges)
{
    std::unique_ptr<TIBTransaction> tr(NewWorkTransaction());
    EXPECT_FALSE(tr->InTransaction());
    QueryValue(QStringLiteral("insert into T_ITEMS (ID, NAME) values (:ID, :N)"), {10, "ten"}, tr.get());
    EXPECT_TRUE(tr->InTransaction());
    EXPECT_EQ(QueryValue(QStringLiteral("select NAME from T_ITEMS where ID = 10"), {}, tr.get()), Variant("ten"));
    EXPECT_EQ(countFromOtherAttachment(QStringLiteral("select count(*) from T_ITEMS where ID = 10")), Variant(0));
    tr->Rollback();
    EXPECT_TRUE(QueryValue(QStringLiteral("select NAME from T_ITEMS where ID = 10")).isNull());

    std::unique_ptr<TIBTransaction> snap(NewSnapshotWorkTransaction());
    EXPECT_EQ(snap->Params, (QStringList{"read", "concurrency", "wait"}));
    std::unique_ptr<TIBTransaction> ro(NewReadOnlyWorkTransaction());
    EXPECT_EQ(ro->Params, (QStringList{"read_committed", "rec_version", "nowait", "read"}));
    EXPECT_THROW(QueryValue(QStringLiteral("delete from T_ITEMS"), {}, ro.get()), EIBError);
    ro->Rollback();
}

TEST_F(QueryLayer, FailedStatementHasNoEffect)
{
    // The second row divides by zero: the whole insert is undone, and the private transaction with it.
    EXPECT_THROW(QueryValue(QStringLiteral("insert into T_ITEMS (ID, QTY) select ID + 100, 10 / (2 - ID) from T_ITEMS "
                                           "where ID <= 2 order by ID")),
                 EIBError);
    EXPECT_EQ(QueryValue(QStringLiteral("select count(*) from T_ITEMS")), Variant(3));
}

TEST_F(QueryLayer, Blobs)
{
    exec({QStringLiteral("create table T_FILES (ID integer, DATA blob sub_type 0, NOTE blob sub_type 1)"),
          QStringLiteral("insert into T_FILES (ID) values (1)")});
    EXPECT_EQ(QueryBlob(QStringLiteral("select DATA from T_FILES where ID = 1")), nullptr);
    EXPECT_EQ(QueryBlob(QStringLiteral("select DATA from T_FILES where ID = 2")), nullptr);

    QByteArray payload(100000, '\0');
    for (int i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
    QBuffer in(&payload);
    ExecSQLWithStream(db.get(), QStringLiteral("update T_FILES set DATA = :D where ID = 1"), &in);
    auto out = QueryBlob(QStringLiteral("select DATA from T_FILES where ID = 1"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->pos(), 0);
    EXPECT_EQ(out->readAll(), payload);
    EXPECT_TRUE(ExecSQLWithStream(db.get(), QStringLiteral("update T_FILES set DATA = :D"), nullptr).isEmpty());

    QueryValue(QStringLiteral("update T_FILES set NOTE = :N where ID = 1"), {"Примечание"});
    EXPECT_EQ(QueryValue(QStringLiteral("select NOTE from T_FILES where ID = 1")), Variant("Примечание"));
}

TEST_F(QueryLayer, EveryTypeRoundTrips)
{
    exec({QStringLiteral("create table T_TYPES (S smallint, I integer, B bigint, N numeric(15,2), N4 numeric(18,4), "
                         "N6 decimal(18,6), F float, D double precision, DT date, TM time, TS timestamp, C char(5), "
                         "V varchar(20), BO boolean, BT blob sub_type 1, OC char(4) character set octets)")});
    const QDateTime ts(QDate(2026, 12, 27), QTime(10, 15, 30, 500));
    const TParams values{Variant(-12),          Variant(123456),          Variant(std::int64_t(9000000000LL)),
                         Variant(12.35),        Variant::fromCurrencyRaw(-123456789), Variant(1.234567),
                         Variant(0.5),          Variant(2.0 / 3.0),       Variant(QDate(2026, 2, 28)),
                         Variant::fromDateTime(0.5), Variant(ts),         Variant("ab"),
                         Variant("Київ №1 €"),  Variant(true),            Variant("текст"),
                         Variant(QByteArray("\x01\x02\x00\xff", 4))};
    QueryValue(QStringLiteral("insert into T_TYPES values (:S, :I, :B, :N, :N4, :N6, :F, :D, :DT, :TM, :TS, :C, :V, "
                              ":BO, :BT, :OC)"),
               values);
    TParams row;
    ASSERT_EQ(QueryRow(QStringLiteral("select * from T_TYPES"), {}, row), 1);
    EXPECT_EQ(row[0].type(), Variant::Type::Integer);
    EXPECT_EQ(row[0], Variant(-12));
    EXPECT_EQ(row[1], Variant(123456));
    EXPECT_EQ(row[2].type(), Variant::Type::Int64);
    EXPECT_EQ(row[2], Variant(std::int64_t(9000000000LL)));
    EXPECT_EQ(row[3].type(), Variant::Type::Currency);
    EXPECT_EQ(row[3].toCurrencyRaw(), 123500);
    EXPECT_EQ(row[4].toCurrencyRaw(), -123456789);
    EXPECT_EQ(row[5].type(), Variant::Type::Double);
    EXPECT_DOUBLE_EQ(row[5].toDouble(), 1.234567);
    EXPECT_DOUBLE_EQ(row[6].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(row[7].toDouble(), 2.0 / 3.0);
    EXPECT_EQ(row[8].toQDateTime(), QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    EXPECT_EQ(row[9].toQTime(), QTime(12, 0));
    EXPECT_EQ(row[10].toQDateTime(), ts);
    EXPECT_EQ(row[11], Variant("ab"));  // CHAR comes back without its padding
    EXPECT_EQ(row[12], Variant("Київ №1 €"));
    EXPECT_EQ(row[13], Variant(true));
    EXPECT_EQ(row[14], Variant("текст"));
    EXPECT_EQ(row[15], Variant(QByteArray("\x01\x02\x00\xff", 4)));

    // A text longer than the column is the server's truncation error, not a cut value.
    EXPECT_THROW(QueryValue(QStringLiteral("update T_TYPES set V = :V"), {QString(30, QLatin1Char('x'))}), EIBError);
    EXPECT_EQ(QueryValue(QStringLiteral("select V from T_TYPES")), Variant("Київ №1 €"));
}

TEST_F(QueryLayer, EightBitConnectionCharset)
{
    // Texts travel in the connection's character set; a character it lacks arrives as "?".
    auto cp1251 = openConnection(QStringLiteral("WIN1251"));
    GetSQLValue(cp1251.get(), QStringLiteral("update T_ITEMS set NAME = :N where ID = 1"), {"Київ €"});
    GetSQLValue(cp1251.get(), QStringLiteral("update T_ITEMS set NAME = :N where ID = 2"), {"日本"});
    EXPECT_EQ(GetSQLValue(cp1251.get(), QStringLiteral("select NAME from T_ITEMS where ID = 3")), Variant("три"));
    EXPECT_EQ(QueryValue(QStringLiteral("select NAME from T_ITEMS where ID = 1")), Variant("Київ €"));
    EXPECT_EQ(QueryValue(QStringLiteral("select NAME from T_ITEMS where ID = 2")), Variant("??"));
}

TEST_F(QueryLayer, ServerDateAndTime)
{
    const QDateTime now = daysToQDateTime(ServerDateTime());
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 5);
    const TDateTime date = ServerDate();
    EXPECT_EQ(date, std::floor(date));
    EXPECT_EQ(daysToQDateTime(date).date(), now.date());
    const TDateTime time = ServerTime();
    EXPECT_GE(time, 0.0);
    EXPECT_LT(time, 1.0);
    EXPECT_EQ(daysToQDateTime(time).time().msec(), 0);
}

TEST_F(QueryLayer, CharsetOfTheDatabase)
{
    TIBDatabase probe;
    probe.DatabaseName = testDb.path();
    probe.Params = {QStringLiteral("user_name=SYSDBA")};
    EXPECT_EQ(GetDBCharset(&probe), QStringLiteral("UTF8"));
    EXPECT_FALSE(probe.Connected());

    TIBDatabase missing;
    missing.DatabaseName = testDb.path() + QStringLiteral(".missing");
    int hookCalls = 0;
    setDBErrorHook([&](const EIBError&) { ++hookCalls; });
    EXPECT_EQ(GetDBCharset(&missing), QStringLiteral("UNICODE_FSS"));
    clearDBErrorHook();
    EXPECT_EQ(hookCalls, 0);
    EXPECT_FALSE(missing.Connected());
}

TEST_F(QueryLayer, GeneratedIdentifiers)
{
    exec({QStringLiteral("create generator GEN_T_ITEMS_ID"), QStringLiteral("create generator \"Gen_Mixed\"")});
    EXPECT_EQ(NextGeneratorValue(QStringLiteral("GEN_T_ITEMS_ID"), 1), 1);
    EXPECT_EQ(NextGeneratorValue(QStringLiteral("gen_t_items_id"), 1), 2);             // bare names fold to upper case
    EXPECT_EQ(NextGeneratorValue(QStringLiteral("\"GEN_T_ITEMS_ID\""), 1), 3);        // quoted as the key generator sends
    EXPECT_EQ(NextGeneratorValue(QStringLiteral("GEN_T_ITEMS_ID"), 5), 8);
    EXPECT_EQ(NextGeneratorValue(QStringLiteral("\"Gen_Mixed\""), 1), 1);
    EXPECT_THROW(NextGeneratorValue(QStringLiteral("Gen_Mixed"), 1), EIBError);       // bare: GEN_MIXED does not exist
    EXPECT_THROW(NextGeneratorValue(QStringLiteral("GEN_NONE"), 1), EIBError);
    // A name cannot smuggle SQL in: it is only ever looked up and quoted.
    EXPECT_THROW(NextGeneratorValue(QStringLiteral("GEN_T_ITEMS_ID\", 1) from RDB$DATABASE; --"), 1), EIBError);
    EXPECT_THROW(NextGeneratorValue(QStringLiteral("x', 1) union select 1 from RDB$DATABASE --"), 1), EIBError);

    // A replica: identifiers are a multiple of 1000 plus the offset.
    QueryValue(QStringLiteral("update CFG_GLOBAL_OPTIONS set DB_OFFSET = 7 where ID = 1"));
    const int a = NextGeneratorValue(QStringLiteral("GEN_T_ITEMS_ID"), 1);
    const int b = NextGeneratorValue(QStringLiteral("GEN_T_ITEMS_ID"), 1);
    EXPECT_EQ(a, 9007);
    EXPECT_EQ(b, 10007);
    EXPECT_EQ(GetNewID(db.get(), QStringLiteral("GEN_T_ITEMS_ID"), 5) % 1000, 7);
}

// ------------------------------------------------------------------------------------------ errors

TEST(QueryLayerErrors, DatabaseThatCannotBeOpened)
{
    TestDb t;
    struct Case { const char* what; QString name; int sqlCode; };
    const QString garbage = t.path() + QStringLiteral(".garbage");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(40000, 'x'));
    }
    for (const Case& c : {Case{"missing file", t.path() + QStringLiteral(".none"), -902}, Case{"not a database", garbage, -922}}) {
        TIBDatabase db;
        db.DatabaseName = c.name;
        db.Params = TestDb::connectionParams();
        std::vector<EIBError> seen;
        setDBErrorHook([&](const EIBError& e) { seen.push_back(e); });
        EXPECT_THROW(db.Open(), EAbort) << c.what;
        clearDBErrorHook();
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0].kind(), TIBErrorKind::Server) << c.what;
        EXPECT_EQ(seen[0].sqlCode(), c.sqlCode) << c.what;
        EXPECT_NE(seen[0].engineCode(), 0) << c.what;
        EXPECT_FALSE(seen[0].message().isEmpty()) << c.what;
        EXPECT_FALSE(seen[0].message().endsWith(QLatin1Char('.'))) << c.what;
        EXPECT_FALSE(db.Connected()) << c.what;
    }
    TIBDatabase bad;
    bad.DatabaseName = t.path();
    bad.Params = {QStringLiteral("no_such_item=1")};
    EXPECT_THROW(bad.Open(), EIBError);
    EXPECT_FALSE(bad.Connected());
}

TEST_F(QueryLayer, DroppedConnection)
{
    auto victim = openConnection();
    const Variant id = GetSQLValue(victim.get(), QStringLiteral("select current_connection from RDB$DATABASE"));
    EXPECT_EQ(id, Variant(victim->attachmentId()));
    std::unique_ptr<TIBTransaction> open(NewReadCommittedTransaction(victim.get()));
    open->StartTransaction();
    QueryValue(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID"), {id});

    std::vector<EIBError> seen;
    setDBErrorHook([&](const EIBError& e) { seen.push_back(e); });
    EXPECT_THROW(GetSQLValue(victim.get(), QStringLiteral("select 1 from RDB$DATABASE")), EAbort);
    clearDBErrorHook();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].kind(), TIBErrorKind::Server);
    victim->Close();  // closing a lost connection is quiet and frees everything
    EXPECT_FALSE(victim->Connected());
    EXPECT_FALSE(open->InTransaction());
    // The main connection is unaffected.
    EXPECT_EQ(QueryValue(QStringLiteral("select count(*) from T_ITEMS")), Variant(3));
}

}  // namespace
