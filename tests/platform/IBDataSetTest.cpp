// The query dataset on the embedded database: parameters, typed fields, editing through the update
// object, keys from the key generator, refreshing, master/detail, events, auto-commit and the grid
// model's lazy fetching.

#include "DataSetModel.h"
#include "DataSource.h"
#include "DbFixture.h"
#include "IBDataSet.h"
#include "IBError.h"
#include "QueryLayer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

const QString kDocSelect = QStringLiteral("select ID, NAME, QTY, DOC_DATE, NOTE from T_DOC order by ID");

class IBDataSetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({QStringLiteral("create table T_DOC (ID integer not null primary key, NAME varchar(40), QTY numeric(15,3), "
                             "DOC_DATE date, NOTE blob sub_type 1)"),
              QStringLiteral("create table T_LINE (ID integer not null primary key, DOC_ID integer, TXT varchar(20))"),
              QStringLiteral("create table T_BIG (ID bigint not null primary key, NAME varchar(10))"),
              QStringLiteral("create sequence GEN_T_DOC_ID"), QStringLiteral("create sequence GEN_T_BIG_ID")});
        for (int i = 1; i <= 5; ++i) {
            GetSQLValue(db.get(), QStringLiteral("insert into T_DOC values (:ID, :NAME, :QTY, :D, :NOTE)"),
                        {i, QStringLiteral("doc %1").arg(i), Variant::fromCurrency(i + 0.5), Variant(QDate(2024, 1, i)),
                         QStringLiteral("note %1").arg(i)});
            for (int j = 0; j < i; ++j)
                GetSQLValue(db.get(), QStringLiteral("insert into T_LINE values (:ID, :DOC, :TXT)"),
                            {i * 10 + j, i, QStringLiteral("line %1.%2").arg(i).arg(j)});
        }
    }

    // A dataset as the data frames build theirs: a read-only read transaction and an update object
    // writing in a second transaction.
    std::unique_ptr<TIBDataSet> docs(TIBDatabase* on = nullptr)
    {
        if (!on) on = db.get();
        auto ds = std::make_unique<TIBDataSet>();
        ds->setObjectName(QStringLiteral("qr"));
        tr = NewReadOnlyTransaction(on, ds.get());
        tru = NewReadCommittedTransaction(on, ds.get());
        upd = new TIBUpdateSQLW(ds.get());
        upd->setUpdateTransaction(tru);
        upd->InsertSQL = QStringLiteral("insert into T_DOC (ID, NAME, QTY, DOC_DATE, NOTE) values (:ID, :NAME, :QTY, :DOC_DATE, :NOTE)");
        upd->ModifySQL = QStringLiteral("update T_DOC set ID = :ID, NAME = :NAME, QTY = :QTY, DOC_DATE = :DOC_DATE, "
                                        "NOTE = :NOTE where ID = :OLD_ID");
        upd->DeleteSQL = QStringLiteral("delete from T_DOC where ID = :OLD_ID");
        upd->RefreshSQL = QStringLiteral("select ID, NAME, QTY, DOC_DATE, NOTE from T_DOC where ID = :ID");
        ds->setDatabase(on);
        ds->setTransaction(tr);
        ds->setUpdateObject(upd);
        ds->setSelectSQL(kDocSelect);
        return ds;
    }

    // A value read on a further attachment: what another workstation sees.
    Variant seenByOthers(const QString& sql)
    {
        auto other = openConnection();
        return GetSQLValue(other.get(), sql);
    }
    Variant generatorValue(const char* name)
    {
        return GetSQLValue(db.get(), QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(name)));
    }

    static TField* f(TDataSet& ds, const char* name) { return ds.FieldByName(QLatin1String(name)); }

    TIBTransaction* tr = nullptr;
    TIBTransaction* tru = nullptr;
    TIBUpdateSQLW* upd = nullptr;
};

TEST_F(IBDataSetTest, OpensWithNamedParametersAndTypedFields)
{
    auto ds = docs();
    ds->setSelectSQL(QStringLiteral("select ID, NAME, QTY, DOC_DATE, NOTE from T_DOC "
                                    "where ID between :ID and :ID + 2 and NAME like :filter_ order by ID"));
    EXPECT_EQ(ds->ParamNames(), (QStringList{"ID", "ID", "filter_"}));
    ds->setParamByName(QStringLiteral("id"), 2);
    ds->setParamByName(QStringLiteral("FILTER_"), QStringLiteral("doc%"));
    EXPECT_THROW(ds->setParamByName(QStringLiteral("MISSING"), 1), EIBError);
    ds->Open();
    ds->FetchAll();
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(f(*ds, "ID")->AsInteger(), 2);

    EXPECT_EQ(f(*ds, "ID")->DataType(), TFieldType::ftInteger);
    EXPECT_EQ(f(*ds, "NAME")->DataType(), TFieldType::ftString);
    EXPECT_EQ(f(*ds, "NAME")->Size(), 40);
    EXPECT_EQ(f(*ds, "QTY")->DataType(), TFieldType::ftBCD);
    EXPECT_EQ(f(*ds, "QTY")->Value(), Variant::fromCurrency(2.5));
    EXPECT_EQ(f(*ds, "DOC_DATE")->DataType(), TFieldType::ftDate);
    EXPECT_EQ(f(*ds, "DOC_DATE")->DisplayText(), QStringLiteral("02.01.2024"));
    EXPECT_EQ(f(*ds, "NOTE")->DataType(), TFieldType::ftMemo);
    EXPECT_EQ(f(*ds, "NOTE")->AsString(), QStringLiteral("note 2"));
    EXPECT_EQ(f(*ds, "NOTE")->CreateBlobStream()->readAll(), QByteArray("note 2"));
    EXPECT_EQ(ds->valueAt(2, 1), Variant("doc 4"));
    EXPECT_THROW(ds->FieldByName(QStringLiteral("NO_SUCH")), EIBError);

    // Field settings and parameter values survive closing and a new text with the same markers.
    f(*ds, "NAME")->DisplayLabel = QStringLiteral("Name");
    ds->setSelectSQL(QStringLiteral("select ID, NAME, QTY, DOC_DATE, NOTE from T_DOC where ID >= :ID and NAME like :filter_ order by ID"));
    ds->Open();
    EXPECT_EQ(f(*ds, "NAME")->displayLabel(), QStringLiteral("Name"));
    ds->Last();
    EXPECT_EQ(ds->RecordCount(), 4);

    // A select the server refuses leaves the dataset closed.
    ds->setSelectSQL(QStringLiteral("select NOPE from T_DOC"));
    EXPECT_THROW(ds->Open(), EIBError);
    EXPECT_FALSE(ds->Active());
}

TEST_F(IBDataSetTest, PostWritesNewAndOldValuesThroughTheUpdateObject)
{
    auto ds = docs();
    ds->Open();
    ASSERT_TRUE(ds->Locate(QStringLiteral("ID"), 3));
    ds->Edit();
    f(*ds, "ID")->setAsInteger(30);
    f(*ds, "NAME")->setAsString(QStringLiteral("renamed"));
    f(*ds, "NOTE")->Clear();
    ds->Post();
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f(*ds, "ID")->AsInteger(), 30);
    EXPECT_FALSE(tru->InTransaction()) << "auto-commit ended the update transaction";
    EXPECT_EQ(seenByOthers(QStringLiteral("select count(*) from T_DOC where ID = 3")), Variant(0));
    EXPECT_EQ(seenByOthers(QStringLiteral("select NAME from T_DOC where ID = 30")), Variant("renamed"));
    EXPECT_TRUE(seenByOthers(QStringLiteral("select NOTE from T_DOC where ID = 30")).isNull());
    EXPECT_EQ(seenByOthers(QStringLiteral("select QTY from T_DOC where ID = 30")), Variant::fromCurrency(3.5))
        << "unchanged fields are written with their values";

    // The statement names a field that does not exist: a clear error, nothing written, still editing.
    upd->ModifySQL = QStringLiteral("update T_DOC set NAME = :NAME where ID = :OLD_IDENT");
    ds->Edit();
    f(*ds, "NAME")->setAsString(QStringLiteral("again"));
    try {
        ds->Post();
        FAIL() << "the post should fail";
    } catch (const EIBError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("OLD_IDENT"))) << e.what();
    }
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_EQ(f(*ds, "NAME")->AsString(), QStringLiteral("again"));
    EXPECT_EQ(seenByOthers(QStringLiteral("select NAME from T_DOC where ID = 30")), Variant("renamed"));
    ds->Cancel();
    EXPECT_EQ(f(*ds, "NAME")->AsString(), QStringLiteral("renamed"));
}

TEST_F(IBDataSetTest, DeleteCancelAndFailedStatementsLeaveNothingHalfWritten)
{
    auto ds = docs();
    ds->Open();
    ds->Next();
    ds->Delete();
    EXPECT_EQ(f(*ds, "ID")->AsInteger(), 3);
    EXPECT_EQ(seenByOthers(QStringLiteral("select count(*) from T_DOC where ID = 2")), Variant(0));

    ds->Append();
    f(*ds, "ID")->setAsInteger(50);
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(seenByOthers(QStringLiteral("select count(*) from T_DOC")), Variant(4));

    // A duplicate key: the server's error reaches the error hook; the row stays pending.
    std::vector<QString> reported;
    struct Shown {};
    setDBErrorHook([&](const EIBError& e) {
        reported.push_back(e.message());
        throw Shown{};
    });
    ds->Append();
    f(*ds, "ID")->setAsInteger(1);
    f(*ds, "NAME")->setAsString(QStringLiteral("clash"));
    EXPECT_THROW(ds->Post(), Shown);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    EXPECT_FALSE(tru->InTransaction()) << "the failed statement was rolled back";
    EXPECT_EQ(seenByOthers(QStringLiteral("select NAME from T_DOC where ID = 1")), Variant("doc 1"));
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_THROW(ds->Post(), Shown) << "posting outside edit state";
    EXPECT_THROW(ds->FieldByName(QStringLiteral("NOPE")), Shown);
    EXPECT_EQ(reported.size(), 3u);
    clearDBErrorHook();

    // Without an update object the dataset is read-only.
    ds->setUpdateObject(nullptr);
    EXPECT_THROW(ds->Edit(), EIBError);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}

TEST_F(IBDataSetTest, KeyGeneratorTakesNewKeysFromGenIdEx)
{
    setNelvoGenIDDefault(true);
    auto ds = docs();
    setNelvoGenIDDefault(false);
    TIBGeneratorField& gen = ds->GeneratorField;
    EXPECT_TRUE(gen.NelvoGenID);
    EXPECT_FALSE(gen.IsComplete());
    EXPECT_EQ(gen.DisplayText(), QString());
    gen.Generator = QStringLiteral("GEN_T_DOC_ID");
    ds->Open();
    ds->Append();
    EXPECT_TRUE(f(*ds, "ID")->IsNull()) << "no field, no key";
    ds->Cancel();

    gen.Field = QStringLiteral("ID");
    gen.IncrementBy = 5;
    EXPECT_EQ(gen.DisplayText(), QStringLiteral("GEN_T_DOC_ID -> ID By 5"));
    exec({QStringLiteral("alter sequence GEN_T_DOC_ID restart with 100")});
    ds->Append();
    EXPECT_EQ(f(*ds, "ID")->Value(), Variant(105));
    f(*ds, "NAME")->setAsString(QStringLiteral("new"));
    ds->Post();
    EXPECT_EQ(seenByOthers(QStringLiteral("select NAME from T_DOC where ID = 105")), Variant("new"));

    // On post: a key the caller set is kept and the generator is not called.
    gen.ApplyEvent = gamOnPost;
    ds->Append();
    EXPECT_TRUE(f(*ds, "ID")->IsNull());
    f(*ds, "ID")->setAsInteger(777);
    ds->Post();
    EXPECT_EQ(generatorValue("GEN_T_DOC_ID"), Variant(std::int64_t{105}));
    ds->Append();
    ds->Post();
    EXPECT_EQ(f(*ds, "ID")->AsInteger(), 110);

    // A failing generator call: the error, and no new row.
    gen.ApplyEvent = gamOnNewRecord;
    gen.Generator = QStringLiteral("GEN_NOWHERE");
    const int rows = ds->RecordCount();
    EXPECT_THROW(ds->Append(), EIBError);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds->RecordCount(), rows);

    // Assigning takes the setting but not NelvoGenID; new generators take the process-wide default.
    TIBDataSet other;
    EXPECT_FALSE(other.GeneratorField.NelvoGenID);
    other.GeneratorField.Assign(gen);
    EXPECT_FALSE(other.GeneratorField.NelvoGenID);
    EXPECT_EQ(other.GeneratorField.DisplayText(), QStringLiteral("GEN_NOWHERE -> ID By 5"));
    EXPECT_EQ(other.GeneratorField.ApplyEvent, gamOnNewRecord);
}

TEST_F(IBDataSetTest, KeyGeneratorKeeps64BitKeysWhole)
{
    exec({QStringLiteral("alter sequence GEN_T_BIG_ID restart with 5000000000")});
    for (const bool nelvo : {true, false}) {
        TIBDataSet ds;
        TIBUpdateSQLW u;
        u.InsertSQL = QStringLiteral("insert into T_BIG (ID, NAME) values (:ID, :NAME)");
        ds.setDatabase(db.get());
        ds.setTransaction(NewReadCommittedTransaction(db.get(), &ds));
        ds.setUpdateObject(&u);
        ds.setSelectSQL(QStringLiteral("select ID, NAME from T_BIG"));
        ds.GeneratorField.NelvoGenID = nelvo;
        ds.GeneratorField.Field = QStringLiteral("ID");
        ds.GeneratorField.Generator = QStringLiteral("GEN_T_BIG_ID");
        ds.Open();
        ds.Append();
        ds.Post();
        EXPECT_EQ(f(ds, "ID")->Value(), Variant(std::int64_t{5000000001} + (nelvo ? 0 : 1)));
    }
    // A 32-bit key field cannot take such a value: an error instead of a cut-off key.
    auto ds = docs();
    ds->GeneratorField.Field = QStringLiteral("ID");
    ds->GeneratorField.Generator = QStringLiteral("GEN_T_BIG_ID");
    ds->Open();
    EXPECT_THROW(ds->Append(), EIBError);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}

TEST_F(IBDataSetTest, KeyGeneratorQuotesTheNameForTheDialect)
{
    struct Case { const char* name; int dialect; const char* quoted; };
    const Case cases[] = {
        {" gen_t_doc_id ", 1, "GEN_T_DOC_ID"},
        {"GEN_T_DOC_ID", 3, "\"GEN_T_DOC_ID\""},
        {"Gen\"Q", 3, "\"Gen\"\"Q\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TIBGeneratorField::quotedName(QString::fromLatin1(c.name), c.dialect), QString::fromLatin1(c.quoted));

    TIBDataSet probe;
    TParams values;
    probe.GeneratorField.Generator = QStringLiteral("GEN_T_DOC_ID");
    probe.GeneratorField.IncrementBy = 5;
    probe.GeneratorField.NelvoGenID = true;
    EXPECT_EQ(probe.GeneratorField.statementText(3, values), QStringLiteral("SELECT ID FROM GEN_ID_EX(:GEN_NAME, :STEP)"));
    EXPECT_EQ(values, (TParams{"\"GEN_T_DOC_ID\"", 5}));
    probe.GeneratorField.NelvoGenID = false;
    EXPECT_EQ(probe.GeneratorField.statementText(3, values), QStringLiteral("SELECT GEN_ID(\"GEN_T_DOC_ID\", 5) FROM RDB$DATABASE"));
    probe.GeneratorField.Generator = QStringLiteral("bad name; --");
    EXPECT_THROW(probe.GeneratorField.statementText(1, values), EIBError);

    // A dialect-1 connection passes a lower-case name with blanks trimmed and upper-cased; in dialect 3
    // the quoted lower-case name is another generator, which does not exist.
    auto dialect1 = openConnection();
    dialect1->SQLDialect = 1;
    for (const int dialect : {1, 3}) {
        auto ds = docs(dialect == 1 ? dialect1.get() : db.get());
        ds->GeneratorField.NelvoGenID = true;
        ds->GeneratorField.Field = QStringLiteral("ID");
        ds->GeneratorField.Generator = QStringLiteral("  gen_t_doc_id ");
        ds->Open();
        if (dialect == 1) {
            ds->Append();
            EXPECT_EQ(f(*ds, "ID")->Value(), Variant(1));
        } else {
            EXPECT_THROW(ds->Append(), EIBError);
        }
    }
}

TEST_F(IBDataSetTest, RefreshKeepsThePositionAndRefreshRecordReadsOneRow)
{
    auto ds = docs();
    ds->Open();
    ds->setRecNo(3);
    exec({QStringLiteral("update T_DOC set NAME = 'changed' where ID in (3, 4)")});
    int refreshes = 0;
    ds->AfterRefresh = [&](TDataSet*) { ++refreshes; };
    ds->RefreshRecord();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(f(*ds, "NAME")->AsString(), QStringLiteral("changed"));
    ds->Next();
    EXPECT_EQ(f(*ds, "NAME")->AsString(), QStringLiteral("doc 4")) << "only the current row was read again";
    ds->Prior();

    exec({QStringLiteral("delete from T_DOC where ID = 5")});
    ds->FullRefresh();
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_EQ(f(*ds, "ID")->AsInteger(), 3);
    ds->Next();
    EXPECT_EQ(f(*ds, "NAME")->AsString(), QStringLiteral("changed"));
    ds->Last();
    EXPECT_EQ(ds->RecordCount(), 4);
    ds->FullRefresh();
    EXPECT_EQ(f(*ds, "ID")->AsInteger(), 4);

    // Past the end after rows went away: the last row.
    exec({QStringLiteral("delete from T_DOC where ID >= 3")});
    ds->FullRefresh();
    EXPECT_EQ(ds->RecNo(), 2);
    ds->Close();
    ds->FullRefresh();
    EXPECT_TRUE(ds->Active()) << "a closed dataset is opened";
}

TEST_F(IBDataSetTest, DetailFollowsItsMaster)
{
    auto master = docs();
    TDataSource src;
    src.setDataSet(master.get());
    TIBDataSet detail;
    detail.setDatabase(db.get());
    detail.setTransaction(NewReadOnlyTransaction(db.get(), &detail));
    detail.setSelectSQL(QStringLiteral("select ID, DOC_ID, TXT from T_LINE where DOC_ID = :ID order by ID"));
    detail.setMasterSource(&src);
    int opens = 0;
    detail.AfterOpen = [&](TDataSet*) { ++opens; };

    master->Open();
    EXPECT_FALSE(detail.Active()) << "the master does not open a detail that was never opened";
    detail.Open();
    const auto lines = [&] { detail.FetchAll(); return detail.RecordCount(); };
    EXPECT_EQ(lines(), 1);
    master->Next();
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(f(detail, "DOC_ID")->AsInteger(), 2);
    master->Last();
    EXPECT_EQ(lines(), 5);
    EXPECT_EQ(opens, 3);
    master->Edit();
    f(*master, "NAME")->setAsString(QStringLiteral("x"));
    master->Post();
    EXPECT_EQ(opens, 3) << "a change that leaves the key alone does not reopen the detail";

    master->Close();
    EXPECT_FALSE(detail.Active());
    master->Open();
    EXPECT_TRUE(detail.Active());
    EXPECT_EQ(lines(), 1);
    master->Append();
    EXPECT_EQ(lines(), 0) << "a new master row has no lines";
    master->Cancel();
    EXPECT_EQ(lines(), 1);
}

TEST_F(IBDataSetTest, EventsFireOnceEachInOrder)
{
    auto ds = docs();
    std::vector<std::string> seen;
    const auto log = [&](const char* name) { return [&seen, name](TDataSet*) { seen.push_back(name); }; };
    ds->BeforeOpen = log("BeforeOpen"); ds->AfterOpen = log("AfterOpen");
    ds->BeforeScroll = log("BeforeScroll"); ds->AfterScroll = log("AfterScroll");
    ds->BeforeInsert = log("BeforeInsert"); ds->OnNewRecord = log("OnNewRecord"); ds->AfterInsert = log("AfterInsert");
    ds->BeforeEdit = log("BeforeEdit"); ds->AfterEdit = log("AfterEdit");
    ds->BeforePost = log("BeforePost"); ds->AfterPost = log("AfterPost");
    ds->BeforeDelete = log("BeforeDelete"); ds->AfterDelete = log("AfterDelete");
    ds->BeforeRefresh = log("BeforeRefresh"); ds->AfterRefresh = log("AfterRefresh");
    ds->BeforeClose = log("BeforeClose"); ds->AfterClose = log("AfterClose");
    ds->Open();
    ds->Edit();
    f(*ds, "NAME")->setAsString(QStringLiteral("e"));
    ds->Post();
    ds->Append();
    f(*ds, "ID")->setAsInteger(9);
    ds->Post();
    ds->RefreshRecord();
    ds->Delete();
    ds->Close();
    ds.reset();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "BeforeOpen", "AfterOpen", "AfterScroll", "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
                        "BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost",
                        "AfterPost", "BeforeRefresh", "AfterRefresh", "BeforeDelete", "BeforeScroll", "AfterDelete",
                        "AfterScroll", "BeforeClose", "AfterClose"}));
}

TEST_F(IBDataSetTest, AutoCommitDecidesWhenOthersSeeAPostedRow)
{
    auto ds = docs();
    ds->Open();
    ds->Edit();
    f(*ds, "NAME")->setAsString(QStringLiteral("committed at once"));
    ds->Post();
    EXPECT_EQ(seenByOthers(QStringLiteral("select NAME from T_DOC where ID = 1")), Variant("committed at once"));

    // As while an editor works: the rows stay in the update transaction until its owner commits.
    upd->AutoCommit = false;
    ds->Edit();
    f(*ds, "NAME")->setAsString(QStringLiteral("later"));
    ds->Post();
    ds->Append();
    f(*ds, "ID")->setAsInteger(60);
    ds->Post();
    ds->RefreshRecord();
    EXPECT_EQ(f(*ds, "ID")->AsInteger(), 60) << "the refresh statement sees the update transaction's own rows";
    EXPECT_TRUE(tru->InTransaction());
    EXPECT_EQ(seenByOthers(QStringLiteral("select NAME from T_DOC where ID = 1")), Variant("committed at once"));
    EXPECT_EQ(seenByOthers(QStringLiteral("select count(*) from T_DOC where ID = 60")), Variant(0));
    tru->Commit();
    EXPECT_EQ(seenByOthers(QStringLiteral("select NAME from T_DOC where ID = 1")), Variant("later"));
    EXPECT_EQ(seenByOthers(QStringLiteral("select count(*) from T_DOC where ID = 60")), Variant(1));

    ds->Delete();
    tru->Rollback();
    EXPECT_EQ(seenByOthers(QStringLiteral("select count(*) from T_DOC where ID = 60")), Variant(1));
}

TEST_F(IBDataSetTest, GridModelFetchesLazilyAndFollowsTheCurrentRow)
{
    exec({QStringLiteral("execute block as declare i integer = 6; begin while (i <= 3000) do begin "
                         "insert into T_DOC (ID, NAME) values (:i, 'doc ' || :i); i = i + 1; end end")});
    auto ds = docs();
    TDataSource src;
    src.setDataSet(ds.get());
    ds->Open();
    f(*ds, "NOTE")->Visible = false;
    TDataSetModel model;
    model.setFetchBlock(50);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setDataSource(&src);

    QTableView view;
    view.setModel(&model);
    model.setSelectionModel(view.selectionModel());
    view.resize(500, 400);
    view.show();
    QApplication::processEvents();
    const int shown = view.verticalHeader()->visualIndexAt(view.viewport()->height() - 1) + 1;
    EXPECT_GT(shown, 5);
    EXPECT_LE(ds->RecordCount(), shown + 50) << "about one block beyond what the view shows";

    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(ds->RecordCount(), shown + 1);
    EXPECT_LT(ds->RecordCount(), 3000);

    view.setCurrentIndex(model.index(10, 1));
    EXPECT_EQ(ds->RecNo(), 11);
    ds->Locate(QStringLiteral("ID"), 2500);
    EXPECT_EQ(view.currentIndex().row(), 2499);
    EXPECT_EQ(model.rowCount(), ds->RecordCount());
    ds->Last();
    EXPECT_EQ(model.rowCount(), 3000);
    EXPECT_EQ(model.index(2999, 1).data().toString(), QStringLiteral("doc 3000"));
    ds->Edit();
    f(*ds, "NAME")->setAsString(QStringLiteral("edited"));
    ds->Post();
    EXPECT_EQ(model.index(2999, 1).data().toString(), QStringLiteral("edited"));
}

}  // namespace
