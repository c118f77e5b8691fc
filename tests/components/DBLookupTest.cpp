// The lookup controls against the embedded database: the lookup button edit (display texts, 0 and
// Null, the order of its events, refusals), its data-aware form, GET_LOOKUP_RESULT and the lookup
// combo, the value combos and the lookup tree over a group table.

#include "DbControlsFixture.h"
#include "NButtonEdit.h"
#include "NButtons.h"
#include "NComboBox.h"
#include "NDBButtonEdit.h"
#include "NDBCtrls.h"
#include "NLookupTree.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class LookupTest : public DbControlsTest {
protected:
    // A goods lookup edit that logs its events.
    void setUpEdit(TNButtonEdit& e)
    {
        e.Setdb(db.get());
        e.SetLookupKeyField(QStringLiteral("ID"));
        e.SetLookupField(QStringLiteral("NAME"));
        e.SetLookupTable(QStringLiteral("DIC_GOODS"));
        e.OnValueChanged = [this](QObject*) { log << QStringLiteral("changed"); };
        e.OnValueChanging = [this](QObject*, TChengeType t, bool& allow) {
            log << QStringLiteral("changing %1").arg(t == ctSet ? "set" : "clr");
            allow = allowChanging;
        };
        e.OnAfterValueChanging = [this](QObject*, TChengeType t, bool& allow) {
            log << QStringLiteral("after %1 %2").arg(t == ctSet ? "set" : "clr").arg(allow);
            allow = allow && allowAfter;
        };
        e.OnGetValue = [this](QObject*) {
            log << QStringLiteral("get");
            return nextKey;
        };
    }
    QStringList log;
    Variant nextKey;
    bool allowChanging = true;
    bool allowAfter = true;
};

TEST_F(LookupTest, ButtonEditShowsTheTextsOfItsKeysWithZeroAndNullAsNoRecord)
{
    TNButtonEdit e;
    setUpEdit(e);
    struct Case { Variant value; Variant reads; QString text; };
    const Case cases[] = {
        {Variant(2), Variant(2), QStringLiteral("Tea")},
        {Variant(0), Variant::null(), QString()},
        {Variant::null(), Variant::null(), QString()},
        {Variant(std::int64_t(0)), Variant::null(), QString()},
        {Variant(99), Variant(99), QString()},  // no such row: empty text, the key stays
    };
    for (const Case& c : cases) {
        e.SetValue(Variant(1));
        e.SetValue(c.value);
        EXPECT_EQ(e.Value(), c.reads) << c.value.debugText().toStdString();
        EXPECT_EQ(e.Text(), c.text) << c.value.debugText().toStdString();
    }
    e.SetValue(Variant::null());  // the text of a key would win over the texts of the choice
    e.SetValues(Variant(std::vector<Variant>{3, 1, 2}));
    EXPECT_EQ(e.Text(), QStringLiteral("Bread, Apple juice, Tea"));
    e.SetValues(Variant::null());
    EXPECT_EQ(e.Text(), QString());

    // An own statement replaces the built one; a missing lookup name leaves the text alone.
    e.SetSQL({QStringLiteral("select NAME || '!' from DIC_GOODS_GRP"), QStringLiteral("where ID = :id")});
    e.SetValue(Variant(2));
    EXPECT_EQ(e.Text(), QStringLiteral("Drinks!"));
    e.SetLookupKeyField(QString());
    e.SetValue(Variant(1));
    EXPECT_EQ(e.Text(), QStringLiteral("Drinks!"));
    EXPECT_EQ(e.DisplayTextSQL(), QString());
}

TEST_F(LookupTest, ChooseAndClearRunTheirEventsInOrderAndRefusalsKeepTheKey)
{
    QWidget form;
    auto* e = new TNButtonEdit(&form);
    auto* other = new TNEdit(&form);
    other->move(0, 40);
    setUpEdit(*e);
    showActive(form);
    e->SetValue(Variant(1));
    log.clear();

    nextKey = Variant(2);
    e->ChooseButton()->click();
    EXPECT_EQ(log, QStringList({"changing set", "get", "changed", "after set 1"}));
    EXPECT_EQ(e->Value(), Variant(2));
    EXPECT_EQ(e->Text(), QStringLiteral("Tea"));

    // Refused before the choice: no OnGetValue, the after-event hears the refusal, the kept key is
    // assigned again (Value, then Values: two change events).
    log.clear();
    allowChanging = false;
    nextKey = Variant(3);
    e->ChooseButton()->click();
    EXPECT_EQ(log, QStringList({"changing set", "after set 0", "changed", "changed"}));
    EXPECT_EQ(e->Value(), Variant(2));
    EXPECT_EQ(e->Text(), QStringLiteral("Tea"));

    // Undone after a clearing: the previous key and its text come back.
    log.clear();
    allowChanging = true;
    allowAfter = false;
    e->ClearButton()->click();
    EXPECT_EQ(log, QStringList({"changing clr", "changed", "changed", "after clr 1", "changed", "changed"}));
    EXPECT_EQ(e->Value(), Variant(2));
    EXPECT_EQ(e->Text(), QStringLiteral("Tea"));

    allowAfter = true;
    e->ClearButton()->click();
    EXPECT_TRUE(e->Value().isNull());
    EXPECT_EQ(e->Text(), QString());

    // F2 in the inner edit is the "..." button.
    log.clear();
    nextKey = Variant(3);
    e->Editor()->setFocus();
    QTest::keyClick(e->Editor(), Qt::Key_F2);
    EXPECT_EQ(log, QStringList({"changing set", "get", "changed", "after set 1"}));
    EXPECT_EQ(e->Text(), QStringLiteral("Bread"));

    // Typing marks the text modified; leaving the control shows the key's text again.
    QTest::keyClicks(e->Editor(), QStringLiteral("xyz"));
    EXPECT_TRUE(e->Modified);
    saveShot(form, QStringLiteral("lookup-button-edit"));
    other->setFocus();
    EXPECT_EQ(e->Text(), QStringLiteral("Bread"));
    EXPECT_FALSE(e->Modified);
}

TEST_F(LookupTest, DBButtonEditWritesChoicesIntoTheFieldAndZeroAsNull)
{
    openGoods(1);
    TNDBButtonEdit e;
    e.Setdb(db.get());
    e.SetLookupKeyField(QStringLiteral("ID"));
    e.SetLookupField(QStringLiteral("NAME"));
    e.SetLookupTable(QStringLiteral("DIC_GOODS_GRP"));
    e.SetDataSource(source.get());
    e.SetDataField(QStringLiteral("GRP_ID"));
    EXPECT_EQ(e.Text(), QStringLiteral("Juice"));

    goods->Edit();
    e.OnGetValue = [](QObject*) { return Variant(4); };
    e.ChooseValue();
    EXPECT_EQ(field("GRP_ID")->Value(), Variant(4));
    EXPECT_EQ(e.Text(), QStringLiteral("Cold"));

    e.OnGetValue = [](QObject*) { return Variant(0); };
    e.ChooseValue();
    EXPECT_TRUE(field("GRP_ID")->IsNull());
    EXPECT_EQ(e.Text(), QString());

    field("GRP_ID")->setValue(Variant(3));  // the field drives the control
    EXPECT_EQ(e.Text(), QStringLiteral("Hot"));
    e.ClearValue();
    EXPECT_TRUE(field("GRP_ID")->IsNull());
    goods->Post();
    EXPECT_TRUE(stored(QStringLiteral("select GRP_ID from DIC_GOODS where ID = 1")).isNull());

    // Another record shows its group; losing the data source empties the control.
    goods->Locate(QStringLiteral("ID"), 2);
    EXPECT_EQ(e.Text(), QStringLiteral("Hot"));
    source.reset();
    EXPECT_EQ(e.DataSource(), nullptr);
    EXPECT_TRUE(e.Value().isNull());
}

TEST_F(LookupTest, LookupResultProcedureReadsOnlyExistingNames)
{
    const QString sql = QStringLiteral("select RESULT from GET_LOOKUP_RESULT(:t, :id, :f)");
    EXPECT_EQ(GetSQLValue(db.get(), sql, {"DIC_GOODS_GRP", 5, "NAME"}), Variant("Juice"));
    EXPECT_EQ(GetSQLValue(db.get(), sql, {"dic_goods", 2, "name"}), Variant("Tea"));
    EXPECT_EQ(GetSQLValue(db.get(), sql, {"\"DIC_GOODS\"", 2, "GRP_ID"}), Variant("3"));
    EXPECT_TRUE(GetSQLValue(db.get(), sql, {"DIC_GOODS", 42, "NAME"}).isNull());
    EXPECT_TRUE(GetSQLValue(db.get(), sql, {"DIC_GOODS", Variant::null(), "NAME"}).isNull());
    // Names that are not a table and a column of it are refused, whatever they hold.
    const std::pair<const char*, const char*> refused[] = {
        {"DIC_GOODS where 1=1 --", "NAME"},
        {"DIC_GOODS", "NAME\" from RDB$DATABASE --"},
        {"DIC_GOODS", "(select first 1 RDB$RELATION_NAME from RDB$RELATIONS)"},
        {"NO_SUCH_TABLE", "NAME"},
        {"LNK_GOODS_TAGS", "TAG_ID"},  // no ID column
    };
    for (const auto& [table, column] : refused)
        EXPECT_ANY_THROW(GetSQLValue(db.get(), sql, {table, 1, column})) << table << " / " << column;
}

TEST_F(LookupTest, LookupComboShowsTheLookedUpTextTypingAndClearing)
{
    openGoods(1);
    QWidget form;
    auto* combo = new TNDBLookupCombo(&form);
    combo->resize(200, 24);
    auto* other = new TNEdit(&form);
    other->move(0, 40);
    combo->LookupTable = QStringLiteral("DIC_GOODS_GRP");
    combo->LookupResultField = QStringLiteral("NAME");
    QObject* btnSender = nullptr;
    int cleared = 0;
    combo->OnBtnClick = [&](QObject* s) { btnSender = s; };
    combo->OnClearBtnClick = [&](QObject*) { ++cleared; };
    combo->SetDataSource(source.get());
    combo->SetDataField(QStringLiteral("GRP_ID"));
    showActive(form);
    EXPECT_EQ(combo->Text(), QStringLiteral("Juice"));
    EXPECT_TRUE(combo->Flag);
    EXPECT_GT(combo->ClearButton()->x(), combo->Button()->x());
    EXPECT_EQ(combo->ClearButton()->width(), combo->height());
    saveShot(form, QStringLiteral("lookup-combo"));

    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("ju"));
    EXPECT_FALSE(combo->Flag);
    QTest::keyClick(combo, Qt::Key_F2);
    EXPECT_EQ(btnSender, combo);
    combo->Button()->click();
    EXPECT_EQ(btnSender, combo->Button());
    other->setFocus();
    EXPECT_EQ(combo->Text(), QStringLiteral("Juice"));

    combo->ClearButton()->click();
    EXPECT_EQ(goods->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(field("GRP_ID")->IsNull());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(combo->Text(), QString());

    // A name the procedure refuses gives an empty text, silently.
    goods->Cancel();
    combo->LookupResultField = QStringLiteral("NAME; drop table DIC_GOODS");
    EXPECT_EQ(combo->GetLookupText(), QString());
}

TEST(ValueCombo, CaptionArrowValueLines)
{
    TNComboBoxEx c;
    int changes = 0;
    c.OnChange = [&](QObject*) { ++changes; };
    c.SetTextWithValues(QStringLiteral("All->null\nOrganization->0\nEmployee->1\nUpper->NULL"));
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.TextWithValues(), QStringLiteral("All\nOrganization\nEmployee\nUpper"));
    c.setCurrentIndex(0);
    EXPECT_TRUE(c.Value().isNull());
    EXPECT_EQ(c.GetValueOfIndex(3), Variant("NULL"));  // only "null" itself is Null
    c.SetValue(Variant(1));
    EXPECT_EQ(c.currentText(), QStringLiteral("Employee"));
    c.SetValue(Variant(0));
    c.SetValue(Variant("1"));
    EXPECT_EQ(c.currentText(), QStringLiteral("Employee"));
    EXPECT_EQ(changes, 3);
    c.SetValue(Variant(5));
    EXPECT_EQ(c.currentText(), QStringLiteral("Employee"));
    EXPECT_EQ(changes, 3);
    c.SetValue(Variant::null());
    EXPECT_EQ(c.currentText(), QStringLiteral("All"));
    EXPECT_TRUE(c.GetValueOfIndex(-1).isNull());
    EXPECT_TRUE(c.GetValueOfIndex(c.count()).isNull());

    c.Clear();
    c.AddValue(QStringLiteral("b"), 2);
    c.AddValue(QStringLiteral("A"), 1);
    c.SortEx();
    EXPECT_EQ(c.itemText(0), QStringLiteral("A"));
    EXPECT_EQ(c.GetValueOfIndex(0), Variant(1));
    EXPECT_EQ(c.GetValueOfIndex(1), Variant(2));
}

TEST_F(LookupTest, DBValueComboRoundTripsItsValuesAndNull)
{
    openGoods(3);  // KIND is Null
    QWidget form;
    auto* c = new TNDBComboBoxEx(&form);
    c->SetTextWithValues(QStringLiteral("All->null\nOrganization->0\nEmployee->1\nClient->2"));
    c->SetDataSource(source.get());
    c->SetDataField(QStringLiteral("KIND"));
    showActive(form);
    EXPECT_EQ(c->currentText(), QStringLiteral("All"));

    // The user's choice puts the dataset into edit state and writes the value.
    c->setCurrentIndex(2);
    emit c->activated(2);
    EXPECT_EQ(goods->State(), TDataSetState::dsEdit);
    EXPECT_EQ(field("KIND")->Value(), Variant(1));
    goods->Post();
    EXPECT_EQ(stored(QStringLiteral("select KIND from DIC_GOODS where ID = 3")), Variant(1));
    saveShot(form, QStringLiteral("value-combo"));

    goods->Locate(QStringLiteral("ID"), 2);
    EXPECT_EQ(c->currentText(), QStringLiteral("Client"));
    goods->Locate(QStringLiteral("ID"), 3);
    EXPECT_EQ(c->currentText(), QStringLiteral("Employee"));

    c->setCurrentIndex(0);
    emit c->activated(0);
    EXPECT_TRUE(field("KIND")->IsNull());
    goods->Post();
    EXPECT_TRUE(stored(QStringLiteral("select KIND from DIC_GOODS where ID = 3")).isNull());
}

TEST_F(LookupTest, LookupTreeOverAGroupTable)
{
    std::unique_ptr<TIBTransaction> trOwner(NewReadCommittedTransaction(db.get()));
    TIBTransaction* tr = trOwner.get();
    QWidget form;
    auto* tree = new TNLookupTree(&form);
    tree->resize(200, tree->height());
    int changed = 0;
    tree->OnValueChanged = [&](QObject*) { ++changed; };
    tree->Setdb(db.get());
    EXPECT_FALSE(tree->Query()->Active());  // no statement yet
    tree->SetTransaction(tr);
    tree->SetTableName(QStringLiteral("DIC_GOODS_GRP"));
    ASSERT_TRUE(tree->Query()->Active());

    QTreeWidget* view = tree->Editor()->Tree();
    ASSERT_EQ(view->topLevelItemCount(), 2);
    EXPECT_EQ(view->topLevelItem(1)->text(0), QStringLiteral("Drinks"));
    EXPECT_EQ(view->topLevelItem(1)->childCount(), 3);
    EXPECT_EQ(view->topLevelItem(1)->child(1)->child(0)->text(0), QStringLiteral("Water"));

    tree->SetValue(Variant(4));
    EXPECT_EQ(tree->Value(), Variant(4));
    EXPECT_EQ(tree->Text(), QStringLiteral("Cold"));
    EXPECT_EQ(changed, 1);
    tree->SetValue(Variant(99));
    EXPECT_EQ(tree->Value(), Variant(4));
    EXPECT_EQ(changed, 1);

    // A node chosen in the drop-down tree is the value.
    showActive(form);
    tree->Editor()->DropDown();
    tree->Editor()->Choose(view->topLevelItem(1)->child(1)->child(0));
    EXPECT_EQ(tree->Value(), Variant(6));
    EXPECT_EQ(tree->Text(), QStringLiteral("Water"));
    EXPECT_EQ(changed, 2);
    saveShot(*view, QStringLiteral("lookup-tree-drop-down"));
    tree->Editor()->CloseUp();

    tree->SetTableName(QString());
    EXPECT_FALSE(tree->Query()->Active());
    EXPECT_TRUE(tree->Value().isEmpty());
    EXPECT_ANY_THROW(tree->SetTableName(QStringLiteral("NO_SUCH_GROUPS")));  // the error reaches the caller
}

}  // namespace
