// The data-aware controls on the offscreen platform against the embedded database: the edit (any
// printable character starts editing, F2 calculator, read-only), the check box over numeric fields
// with value lists, the index combo and radio group, the date picker, the image stored in a blob,
// the check list writing link rows, the group tree and the combo check list.

#include "ClientDataSet.h"
#include "DbControlsFixture.h"
#include "NComboCheckListBox.h"
#include "NDBCheckTreeView.h"
#include "NDBChecklistBox.h"
#include "NDBCtrls.h"
#include "NDBImage.h"
#include "NDBTreeView.h"
#include "uCALC.h"
#include "CommonFunc.h"
#include "uMainFunc.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void typeText(QWidget* w, const QString& text)
{
    for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class ControlsTest : public DbControlsTest {};

TEST_F(ControlsTest, EditStartsEditingOnAnyPrintableCharacter)
{
    openGoods(2);
    QWidget form;
    auto* ed = new TNDBEdit(&form);
    auto* other = new TNDBEdit(&form);
    other->move(0, 40);
    ed->SetDataSource(source.get());
    ed->SetDataField(QStringLiteral("NAME"));
    showActive(form);
    EXPECT_EQ(ed->Text(), QStringLiteral("Tea"));
    EXPECT_TRUE(ed->isReadOnly());
    EXPECT_EQ(ed->MaxLength(), 60);

    for (const QString& ch : {QStringLiteral("і"), QStringLiteral("ї"), QStringLiteral("є"), QStringLiteral("ґ"),
                              QStringLiteral("№"), QStringLiteral("€"), QStringLiteral("a"), QStringLiteral("Ж")}) {
        goods->Cancel();
        other->setFocus();
        ed->setFocus();  // entering selects the whole text, so the character replaces it
        typeText(ed, ch);
        EXPECT_EQ(goods->State(), TDataSetState::dsEdit) << ch.toStdString();
        EXPECT_EQ(ed->Text(), ch) << ch.toStdString();
    }
    typeText(ed, QStringLiteral("ґрунт №5 €"));
    other->setFocus();  // leaving writes the field
    EXPECT_EQ(field("NAME")->AsString(), QStringLiteral("Жґрунт №5 €"));
    goods->Post();
    EXPECT_EQ(stored(QStringLiteral("select NAME from DIC_GOODS where ID = 2")), Variant("Жґрунт №5 €"));

    // Esc shows the field again; a read-only edit does not start editing and is greyed.
    ed->setFocus();
    typeText(ed, QStringLiteral("x"));
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_EQ(ed->Text(), QStringLiteral("Жґрунт №5 €"));
    goods->Cancel();
    ed->SetReadOnly(true);
    typeText(ed, QStringLiteral("y"));
    EXPECT_EQ(goods->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ed->Color(), clInactiveBorder());

    // A number field drops letters without starting to edit.
    other->SetDataSource(source.get());
    other->SetDataField(QStringLiteral("KIND"));
    other->setFocus();
    typeText(other, QStringLiteral("xі"));
    EXPECT_EQ(goods->State(), TDataSetState::dsBrowse);
    typeText(other, QStringLiteral("7"));
    EXPECT_EQ(goods->State(), TDataSetState::dsEdit);
    EXPECT_EQ(other->Text(), QStringLiteral("7"));
    saveShot(form, QStringLiteral("db-edit"));
}

TEST_F(ControlsTest, EditOpensTheCalculatorOnF2OnlyForFloatFields)
{
    openGoods(1);
    QWidget form;
    auto* ed = new TNDBEdit(&form);
    ed->SetDataSource(source.get());
    ed->SetDataField(QStringLiteral("KIND"));
    showActive(form);
    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_F2);  // an integer field: nothing opens
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ed->SetDataField(QStringLiteral("PRICE"));
    EXPECT_TRUE(ed->HasCalculator());
    QPoint calcPos;
    QString preset;
    QTimer::singleShot(0, [&] {
        auto* calc = qobject_cast<TfCALC*>(QApplication::activeModalWidget());
        ASSERT_NE(calc, nullptr);
        calcPos = calc->pos();
        preset = calc->Text();
        calc->SetText(QStringLiteral("7"));
        calc->Ok();
    });
    QTest::keyClick(ed, Qt::Key_F2);
    EXPECT_EQ(calcPos, ed->mapToGlobal(QPoint(0, ed->height())));
    EXPECT_EQ(preset, QStringLiteral("2.5").replace(QLatin1Char('.'), DecimalSeparatorChar()));
    EXPECT_EQ(ed->Text(), QStringLiteral("7"));
    goods->Post();
    EXPECT_EQ(stored(QStringLiteral("select PRICE from DIC_GOODS where ID = 1")), Variant(7.0));
}

TEST_F(ControlsTest, CheckBoxOverNumericFieldsWithItsValueLists)
{
    openGoods(1);  // IS_WEIGHT 5, KIND 1
    QWidget form;
    auto* weight = new TNDBCheckBox(&form);
    auto* kind = new TNDBCheckBox(&form);
    kind->move(0, 30);
    weight->SetDataSource(source.get());
    weight->SetDataField(QStringLiteral("IS_WEIGHT"));
    kind->SetValueChecked(QStringLiteral("1;yes"));
    kind->SetValueUnchecked(QStringLiteral("0"));
    kind->SetDataSource(source.get());
    kind->SetDataField(QStringLiteral("KIND"));
    showActive(form);
    EXPECT_EQ(weight->State(), cbChecked);
    EXPECT_EQ(kind->State(), cbChecked);

    // A small-integer field is written as 1 or 0; the click puts the dataset into edit state.
    weight->click();
    EXPECT_EQ(goods->State(), TDataSetState::dsEdit);
    EXPECT_EQ(weight->State(), cbUnchecked);
    goods->Post();
    EXPECT_EQ(stored(QStringLiteral("select IS_WEIGHT from DIC_GOODS where ID = 1")), Variant(0));
    weight->click();
    goods->Post();
    EXPECT_EQ(stored(QStringLiteral("select IS_WEIGHT from DIC_GOODS where ID = 1")), Variant(1));

    // Other fields compare their text with the value lists; no match, or Null, is grayed.
    goods->Locate(QStringLiteral("ID"), 2);  // KIND 2
    EXPECT_EQ(kind->State(), cbGrayed);
    EXPECT_EQ(weight->State(), cbUnchecked);
    goods->Locate(QStringLiteral("ID"), 3);  // both Null
    EXPECT_EQ(kind->State(), cbGrayed);
    EXPECT_EQ(weight->State(), cbGrayed);
    kind->click();  // grayed -> checked: the first checked value
    goods->Post();
    EXPECT_EQ(stored(QStringLiteral("select KIND from DIC_GOODS where ID = 3")), Variant(1));
    kind->click();
    goods->Post();
    EXPECT_EQ(stored(QStringLiteral("select KIND from DIC_GOODS where ID = 3")), Variant(0));
    saveShot(form, QStringLiteral("db-check-box"));
}

// An in-memory record with an index and a date, for the controls that need no database.
struct MemoryRecord {
    MemoryRecord()
    {
        ds.addFieldDef(QStringLiteral("IDX"), TFieldType::ftInteger);
        ds.addFieldDef(QStringLiteral("D"), TFieldType::ftDate);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("IDX"))->setValue(Variant(1));
        ds.FieldByName(QStringLiteral("D"))->setValue(Variant(QDate(2024, 5, 17)));
        ds.Post();
        ds.Append();
        ds.FieldByName(QStringLiteral("IDX"))->setValue(Variant(7));
        ds.Post();
        ds.First();
        src.setDataSet(&ds);
    }
    TField* f(const char* name) { return ds.FieldByName(QLatin1String(name)); }
    TClientDataSet ds;
    TDataSource src;
};

TEST(DBIndexControls, ComboAndRadioGroupStoreTheItemIndex)
{
    MemoryRecord rec;
    TNDBComboBox combo;
    combo.addItems({"a", "b", "c", "d", "e"});
    int dataChanges = 0;
    combo.OnDataChange = [&](QObject*) { ++dataChanges; };
    combo.SetDataSource(&rec.src);
    combo.SetDataField(QStringLiteral("IDX"));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(dataChanges, 1);
    rec.ds.Next();  // 7 with five items: the selection stays, nothing fires
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(dataChanges, 1);
    rec.ds.Edit();
    combo.setCurrentIndex(3);
    emit combo.activated(3);
    EXPECT_EQ(rec.f("IDX")->Value(), Variant(3));
    EXPECT_EQ(dataChanges, 1);  // the change that the write caused is skipped
    rec.ds.Post();

    TNDBRadioGroup group;
    group.SetItems({"x", "y", "z"});
    group.SetDataSource(&rec.src);
    group.SetDataField(QStringLiteral("IDX"));
    rec.ds.First();  // browsing: the group does not follow
    EXPECT_EQ(group.ItemIndex(), -1);
    rec.ds.Edit();
    EXPECT_EQ(group.ItemIndex(), 1);
    rec.ds.Cancel();
    group.show();
    group.Button(2)->click();
    EXPECT_EQ(rec.ds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(rec.f("IDX")->Value(), Variant(2));
    EXPECT_EQ(group.ItemIndex(), 2);
}

TEST(DBIndexControls, DatePickerWritesNullOnDelete)
{
    MemoryRecord rec;
    QWidget form;
    auto* picker = new TNDBDateTimePicker(&form);
    picker->SetDataSource(&rec.src);
    picker->SetDataField(QStringLiteral("D"));
    showActive(form);
    EXPECT_EQ(picker->Value(), Variant(QDate(2024, 5, 17)));
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Delete);
    EXPECT_EQ(rec.ds.State(), TDataSetState::dsEdit);
    EXPECT_TRUE(picker->IsNull());
    rec.ds.Post();
    EXPECT_TRUE(rec.f("D")->IsNull());
    rec.ds.Next();
    EXPECT_TRUE(picker->IsNull());
}

// Picture files of the four stored kinds.
QByteArray encoded(const QImage& img, const char* format)
{
    QByteArray data;
    QBuffer b(&data);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return data;
}

QByteArray tinyGif(char version)
{
    QByteArray gif("GIF8\x39\x61\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00"
                   "\x00\x02\x02\x44\x01\x00\x3B",
                   35);
    gif[4] = version;
    return gif;
}

TEST_F(ControlsTest, ImageLoadedFromAFileIsStoredInTheBlobAndReadBack)
{
    QTemporaryDir dir;
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    const struct { const char* file; QByteArray data; QSize size; } files[] = {
        {"a.png", encoded(picture, "PNG"), {60, 40}},
        {"a.jpg", encoded(picture, "JPEG"), {60, 40}},
        {"a.bmp", encoded(picture, "BMP"), {60, 40}},
        {"a89.gif", tinyGif('9'), {1, 1}},
        {"a87.gif", tinyGif('7'), {1, 1}},
    };
    openGoods(1);
    QWidget form;
    auto* image = new TNDBImage(&form);
    image->SetDataSource(source.get());
    image->SetDataField(QStringLiteral("PHOTO"));
    showActive(form);
    EXPECT_TRUE(image->Img()->IsEmpty());
    EXPECT_EQ(image->btnClear->geometry(), QRect(28 + 28 + 30, 180 - 38, 28, 28));
    EXPECT_EQ(image->Img()->geometry(), QRect(10, 10, 120, 180 - 28 - 30));

    for (const auto& f : files) {
        const QString path = dir.filePath(QLatin1String(f.file));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.data);
        out.close();
        openGoods(1);
        goods->Edit();
        image->LoadFromFile(path);
        goods->Post();
        openGoods(1);  // read back from the database
        EXPECT_EQ(field("PHOTO")->AsBytes(), f.data) << f.file;
        EXPECT_EQ(image->Img()->Picture().size(), f.size) << f.file;
    }

    // Files that are no picture change nothing.
    openGoods(1);
    goods->Edit();
    const QByteArray before = field("PHOTO")->AsBytes();
    for (const QByteArray& bad : {QByteArray("just text"), QByteArray("\x89PNG broken", 11)}) {
        QFile out(dir.filePath(QStringLiteral("bad.png")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bad);
        out.close();
        EXPECT_THROW(image->LoadFromFile(out.fileName()), EPictureError);
        EXPECT_EQ(field("PHOTO")->AsBytes(), before);
    }
    goods->Cancel();

    // A blob in no known format shows nothing; the clear button empties the field.
    openGoods(1);
    goods->Edit();
    image->LoadFromFile(dir.filePath(QStringLiteral("a.png")));
    saveShot(form, QStringLiteral("db-image"));
    EXPECT_TRUE(image->SaveToFile(dir.filePath(QStringLiteral("saved.png"))));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("saved.png"))).size(), QSize(60, 40));
    field("PHOTO")->setValue(Variant(QByteArray("garbage")));
    EXPECT_TRUE(image->Img()->IsEmpty());
    image->LoadFromFile(dir.filePath(QStringLiteral("a.png")));
    image->btnClear->click();
    EXPECT_TRUE(field("PHOTO")->IsNull());
    EXPECT_TRUE(image->Img()->IsEmpty());
    EXPECT_FALSE(image->SaveToFile(dir.filePath(QStringLiteral("none.png"))));

    image->SetHideButton(true);
    EXPECT_FALSE(image->btnLoad->isVisible());
    EXPECT_EQ(image->Img()->geometry(), image->rect());
}

TEST_F(ControlsTest, PhotoShowsNoPhotoWithoutAPicture)
{
    openGoods(1);
    QWidget form;
    auto* photo = new TNDBPhoto(&form);
    photo->SetDataSource(source.get());
    photo->SetDataField(QStringLiteral("PHOTO"));
    showActive(form);
    const QImage noPhoto = builtInPicture(QStringLiteral("no_photo"));
    EXPECT_EQ(photo->Img()->Picture(), noPhoto);
    saveShot(form, QStringLiteral("db-photo-no-photo"));
    goods->Edit();
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    field("PHOTO")->setValue(Variant(encoded(red, "PNG")));
    EXPECT_EQ(photo->Img()->Picture().size(), QSize(10, 10));
    photo->ClearImg();
    EXPECT_TRUE(field("PHOTO")->IsNull());
    EXPECT_EQ(photo->Img()->Picture(), noPhoto);
}

class CheckListTest : public DbControlsTest {
protected:
    void setUpList(TNDBChecklistBox& list)
    {
        list.ListTable = QStringLiteral("DIC_TAGS");
        list.ListKeyField = QStringLiteral("ID");
        list.ListField = QStringLiteral("NAME");
        list.LinkTable = QStringLiteral("LNK_GOODS_TAGS");
        list.LinkDataField = QStringLiteral("GOODS_ID");
        list.LinkListField = QStringLiteral("TAG_ID");
        list.SetAutoCommit(true);
        list.SetDataSource(source.get());
        list.SetDataField(QStringLiteral("ID"));
        list.SetDB(db.get());
    }
    // Link rows as another workstation sees them.
    QStringList links()
    {
        auto other = openConnection();
        TResults rows;
        GetSQLRows(other.get(), QStringLiteral("select GOODS_ID, TAG_ID from LNK_GOODS_TAGS order by 1, 2"), {}, rows);
        QStringList out;
        for (const TParams& r : rows) out << r[0].toString() + QLatin1Char('-') + r[1].toString();
        return out;
    }
    static QList<bool> checks(const TNDBChecklistBox& list)
    {
        QList<bool> out;
        for (int i = 0; i < list.count(); ++i) out << (list.item(i)->checkState() == Qt::Checked);
        return out;
    }
};

TEST_F(CheckListTest, ClicksWriteAndRemoveLinkRowsAtOnce)
{
    exec({QStringLiteral("insert into LNK_GOODS_TAGS values (1, 2)"), QStringLiteral("insert into LNK_GOODS_TAGS values (1, 4)"),
          QStringLiteral("insert into LNK_GOODS_TAGS values (2, 1)")});
    openGoods(1);
    QWidget form;
    auto* list = new TNDBChecklistBox(&form);
    list->resize(160, 120);
    setUpList(*list);
    showActive(form);
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(TNDBChecklistBox::ItemID(list->item(3)), Variant(4));
    EXPECT_EQ(checks(*list), QList<bool>({false, true, false, true, false}));

    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(links(), QStringList({"1-1", "1-2", "1-4", "2-1"}));
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(links(), QStringList({"1-1", "1-4", "2-1"}));
    saveShot(form, QStringLiteral("db-check-list"));

    // Scrolling the master shows its own links.
    goods->Locate(QStringLiteral("ID"), 2);
    EXPECT_EQ(checks(*list), QList<bool>({true, false, false, false, false}));

    // Ctrl+A checks every unchecked item; a second one unchecks all.
    goods->Locate(QStringLiteral("ID"), 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(checks(*list), QList<bool>({true, true, true, true, true}));
    EXPECT_EQ(links(), QStringList({"1-1", "1-2", "1-3", "1-4", "1-5", "2-1"}));
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(checks(*list), QList<bool>({false, false, false, false, false}));
    EXPECT_EQ(links(), QStringList({"2-1"}));
}

TEST_F(CheckListTest, CheckingWhileTheMasterIsInsertedSavesItFirst)
{
    openGoods(1);
    TNDBChecklistBox list;
    setUpList(list);
    goods->Append();
    field("ID")->setValue(Variant(10));
    field("NAME")->setValue(Variant("Coffee"));
    list.item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(stored(QStringLiteral("select NAME from DIC_GOODS where ID = 10")), Variant("Coffee"));
    EXPECT_EQ(goods->State(), TDataSetState::dsEdit);
    EXPECT_EQ(list.item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(links(), QStringList());
    list.item(2)->setCheckState(Qt::Checked);  // on the saved record the link is written
    EXPECT_EQ(links(), QStringList({"10-3"}));
}

TEST_F(ControlsTest, GroupTreeLoadsEachLevelWhenItIsFirstExpanded)
{
    TIBDataSet level;
    level.setDatabase(db.get());
    level.setTransaction(NewReadCommittedTransaction(db.get(), &level));
    const QString select = QStringLiteral(
        "select G.ID, G.NAME, (select count(*) from DIC_GOODS_GRP C where C.PARENT_ID = G.ID) as CHILD_CNT "
        "from DIC_GOODS_GRP G where coalesce(G.PARENT_ID, 0) = :PARENT_ID%1 order by G.ID");
    level.setSelectSQL(select.arg(QStringLiteral(" and G.ID <> :id")));
    TDataSource src;
    src.setDataSet(&level);
    TNDBTreeView tree;
    tree.DataSource = &src;
    tree.FieldData = QStringLiteral("NAME");
    tree.FieldID = QStringLiteral("ID");
    tree.FieldChildCnt = QStringLiteral("CHILD_CNT");
    tree.FieldParent = QStringLiteral("PARENT_ID");
    QList<bool> refreshingSeen;
    tree.OnChange = [&](QObject*, QTreeWidgetItem*) { refreshingSeen << tree.IsRefreshing(); };
    tree.Refresh();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* food = tree.topLevelItem(0);
    QTreeWidgetItem* drinks = tree.topLevelItem(1);
    EXPECT_EQ(food->childCount(), 0);  // no expand button
    ASSERT_EQ(drinks->childCount(), 1);
    EXPECT_EQ(TNDBTreeView::NodeData(drinks->child(0)), 0);  // the placeholder

    drinks->setExpanded(true);
    ASSERT_EQ(drinks->childCount(), 3);
    EXPECT_EQ(drinks->child(2)->text(0), QStringLiteral("Juice"));
    EXPECT_EQ(TNDBTreeView::NodeData(drinks->child(1)), 4);
    drinks->child(2)->setText(0, QStringLiteral("marked"));
    drinks->setExpanded(false);
    drinks->setExpanded(true);
    EXPECT_EQ(drinks->child(2)->text(0), QStringLiteral("marked"));  // not loaded again

    tree.setCurrentItem(drinks->child(1));
    refreshingSeen.clear();
    tree.Refresh();
    EXPECT_FALSE(refreshingSeen.isEmpty());
    EXPECT_FALSE(refreshingSeen.contains(false));
    EXPECT_FALSE(tree.IsRefreshing());

    // The privileges tree sets no "id"; the group tree needs it.
    level.setSelectSQL(select.arg(QString()));
    TNDBCheckTreeView privileges;
    privileges.DataSource = &src;
    privileges.FieldData = tree.FieldData;
    privileges.FieldID = tree.FieldID;
    privileges.FieldChildCnt = tree.FieldChildCnt;
    privileges.FieldParent = tree.FieldParent;
    privileges.Refresh();
    EXPECT_EQ(privileges.topLevelItemCount(), 2);
    EXPECT_ANY_THROW(tree.Refresh());
}

TEST(ComboCheckList, JoinedTextsCountsAndValues)
{
    TNComboCheckListBox box;
    int clicks = 0;
    box.OnCheckClick = [&](QObject*) { ++clicks; };
    box.AddChecked(QStringLiteral("a"), true, 10);
    box.AddChecked(QStringLiteral("b"), false, 20);
    box.AddChecked(QStringLiteral("c"), true, 30);
    EXPECT_EQ(box.Text(), QStringLiteral("a,c"));
    EXPECT_EQ(box.CheckedCount(), 2);
    box.QuoteStyle = qsSingle;
    EXPECT_EQ(box.Text(), QStringLiteral("'a','c'"));
    box.QuoteStyle = qsDouble;
    EXPECT_EQ(box.Text(), QStringLiteral("\"a\",\"c\""));
    EXPECT_EQ(box.toolTip(), QStringLiteral("a,c"));
    box.SetCheck(5, true);
    box.SetValue(-1, 1);
    EXPECT_FALSE(box.IsChecked(5));
    EXPECT_TRUE(box.GetValue(3).isNull());
    EXPECT_EQ(clicks, 0);

    // A click in the open list toggles the item and keeps the list open.
    box.resize(120, 24);
    box.show();
    box.showPopup();
    QAbstractItemView* view = box.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(box.model()->index(1, 0)).center());
    EXPECT_TRUE(box.IsChecked(1));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(clicks, 1);
    box.hidePopup();
    box.QuoteStyle = qsNone;
    EXPECT_EQ(box.Text(), QStringLiteral("a,b,c"));
    saveShot(box, QStringLiteral("combo-check-list"));

    box.CheckAll(false);
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(clicks, 1);
    box.Clear();
    for (int v : {7, 8, 9}) box.AddChecked(QString::number(v), false, v);
    EXPECT_EQ(box.GetValue(0), Variant(7));
}

}  // namespace
