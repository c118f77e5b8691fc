// The dataset base through the in-memory dataset: navigation, bookmarks, locate, states, events,
// conversions and display formats; data sources, field links and the grid model.

#include "ClientDataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "DisplayFormat.h"
#include "IBError.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Rows (ID, NAME, QTY): (1, "Apple", 10), (2, "apricot", 20), ... (n, ..., n * 10).
std::unique_ptr<TClientDataSet> fruit(int n = 5)
{
    static const char* names[] = {"Apple", "apricot", "Banana", "cherry", "Date", "fig", "Grape", "kiwi"};
    auto ds = std::make_unique<TClientDataSet>();
    ds->setObjectName(QStringLiteral("cds"));
    ds->addFieldDef(QStringLiteral("ID"), TFieldType::ftInteger);
    ds->addFieldDef(QStringLiteral("NAME"), TFieldType::ftString, 20);
    ds->addFieldDef(QStringLiteral("QTY"), TFieldType::ftSmallint);
    ds->addFieldDef(QStringLiteral("PRICE"), TFieldType::ftBCD);
    ds->addFieldDef(QStringLiteral("NOTE"), TFieldType::ftMemo);
    ds->CreateDataSet();
    for (int i = 1; i <= n; ++i) {
        ds->Append();
        ds->FieldByName(QStringLiteral("ID"))->setAsInteger(i);
        ds->FieldByName(QStringLiteral("NAME"))->setAsString(QString::fromLatin1(names[(i - 1) % 8]));
        ds->FieldByName(QStringLiteral("QTY"))->setAsInteger(i * 10);
        ds->Post();
    }
    ds->First();
    return ds;
}

int id(TDataSet& ds) { return ds.FieldByName(QStringLiteral("ID"))->AsInteger(); }

// Records the dataset events by name (and lets them go with itself).
struct EventLog {
    using Event = TDataSet::TDataSetNotifyEvent TDataSet::*;
    static constexpr std::pair<Event, const char*> kEvents[] = {
        {&TDataSet::BeforeOpen, "BeforeOpen"},     {&TDataSet::AfterOpen, "AfterOpen"},
        {&TDataSet::BeforeClose, "BeforeClose"},   {&TDataSet::AfterClose, "AfterClose"},
        {&TDataSet::BeforeInsert, "BeforeInsert"}, {&TDataSet::AfterInsert, "AfterInsert"},
        {&TDataSet::BeforeEdit, "BeforeEdit"},     {&TDataSet::AfterEdit, "AfterEdit"},
        {&TDataSet::BeforePost, "BeforePost"},     {&TDataSet::AfterPost, "AfterPost"},
        {&TDataSet::BeforeCancel, "BeforeCancel"}, {&TDataSet::AfterCancel, "AfterCancel"},
        {&TDataSet::BeforeDelete, "BeforeDelete"}, {&TDataSet::AfterDelete, "AfterDelete"},
        {&TDataSet::BeforeScroll, "BeforeScroll"}, {&TDataSet::AfterScroll, "AfterScroll"},
        {&TDataSet::OnNewRecord, "OnNewRecord"},   {&TDataSet::BeforeRefresh, "BeforeRefresh"},
        {&TDataSet::AfterRefresh, "AfterRefresh"},
    };
    explicit EventLog(TDataSet& ds) : ds_(ds)
    {
        for (const auto& [event, name] : kEvents) ds.*event = [this, n = name](TDataSet*) { seen.push_back(n); };
    }
    ~EventLog()
    {
        for (const auto& e : kEvents) ds_.*(e.first) = nullptr;
    }
    std::vector<std::string> take() { return std::exchange(seen, {}); }
    TDataSet& ds_;
    std::vector<std::string> seen;
};

using Events = std::vector<std::string>;

TEST(DataSet, NavigationAndBookmarks)
{
    auto ds = fruit(5);
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);
    std::vector<int> seen;
    for (; !ds->Eof(); ds->Next()) seen.push_back(id(*ds));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ds->RecNo(), 5);
    ds->Prior();
    EXPECT_EQ(id(*ds), 4);
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->MoveBy(-10), -3);
    EXPECT_TRUE(ds->Bof());
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(id(*ds), 5);
    ds->setRecNo(3);
    EXPECT_EQ(id(*ds), 3);

    // A bookmark stays with its row when rows are inserted before it.
    const TBookmark b = ds->Bookmark();
    ds->First();
    ds->Insert();
    ds->FieldByName(QStringLiteral("ID"))->setAsInteger(100);
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 6);
    ds->GotoBookmark(b);
    EXPECT_EQ(id(*ds), 3);
    EXPECT_EQ(ds->RecNo(), 4);
    EXPECT_THROW(ds->GotoBookmark(QStringLiteral("999")), EIBError);
    EXPECT_EQ(id(*ds), 3);
}

TEST(DataSet, Locate)
{
    auto ds = fruit(8);
    EXPECT_TRUE(ds->Locate(QStringLiteral("NAME"), Variant("banana"), loCaseInsensitive));
    EXPECT_EQ(id(*ds), 3);
    EXPECT_FALSE(ds->Locate(QStringLiteral("NAME"), Variant("banana"), 0));
    EXPECT_EQ(id(*ds), 3) << "a failed locate does not move";
    EXPECT_TRUE(ds->Locate(QStringLiteral("NAME"), Variant("AP"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(id(*ds), 1);
    EXPECT_TRUE(ds->Locate(QStringLiteral("NAME;QTY"), Variant(std::vector<Variant>{"apricot", "20"}), 0));
    EXPECT_EQ(id(*ds), 2);
    EXPECT_TRUE(ds->Locate(QStringLiteral("QTY"), Variant(7), loPartialKey)) << "partial key on a number compares text";
    EXPECT_EQ(id(*ds), 7);
    EXPECT_TRUE(ds->Locate(QStringLiteral("PRICE"), Variant::null()));
    EXPECT_EQ(id(*ds), 1);

    EXPECT_THROW(ds->Locate(QStringLiteral("QTY"), Variant("many")), EIBError);
    EXPECT_THROW(ds->Locate(QStringLiteral("NOPE"), Variant(1)), EIBError);
    EXPECT_THROW(ds->Locate(QStringLiteral("ID;NAME"), Variant(1)), EIBError);
}

TEST(DataSet, StatesEditingAndBadInput)
{
    auto ds = fruit(3);
    TField* qty = ds->FieldByName(QStringLiteral("qty"));
    EXPECT_THROW(ds->Post(), EIBError);
    EXPECT_THROW(qty->setAsInteger(1), EIBError);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(qty->AsInteger(), 10);

    ds->Edit();
    qty->setAsString(QStringLiteral("15"));
    EXPECT_EQ(qty->Value(), Variant(15));
    EXPECT_EQ(qty->OldValue(), Variant(10));
    EXPECT_EQ(qty->Value().type(), Variant::Type::Integer);
    EXPECT_THROW(qty->setAsInteger(40000), EIBError) << "out of range for a small integer";
    EXPECT_THROW(qty->setAsString(QStringLiteral("a lot")), EIBError);
    EXPECT_EQ(qty->AsInteger(), 15) << "a refused value leaves the field as it was";
    ds->Cancel();
    EXPECT_EQ(qty->AsInteger(), 10);

    // Insert then cancel: no row left, back on the row that was current.
    ds->Next();
    ds->Insert();
    EXPECT_EQ(ds->RecordCount(), 4);
    ds->FieldByName(QStringLiteral("ID"))->setAsInteger(9);
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(id(*ds), 2);

    // Moving away posts a modified row; an untouched new row is dropped.
    ds->Edit();
    qty->setAsInteger(21);
    ds->Next();
    ds->Prior();
    EXPECT_EQ(qty->AsInteger(), 21);
    ds->Append();
    ds->First();
    EXPECT_EQ(ds->RecordCount(), 3);

    // Read-only field, blob stream, Null handling.
    ds->FieldByName(QStringLiteral("ID"))->ReadOnly = true;
    ds->Edit();
    EXPECT_THROW(ds->FieldByName(QStringLiteral("ID"))->setAsInteger(5), EIBError);
    QBuffer in;
    in.setData(QByteArray("line one\nline two"));
    ds->FieldByName(QStringLiteral("NOTE"))->LoadFromStream(&in);
    ds->FieldByName(QStringLiteral("PRICE"))->setText(QString());
    ds->Post();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOTE"))->AsString(), QStringLiteral("line one\nline two"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOTE"))->CreateBlobStream()->readAll(), QByteArray("line one\nline two"));
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("PRICE"))->IsNull());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("PRICE"))->AsFloat(), 0.0);

    ds->Delete();
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(id(*ds), 2);
    EXPECT_THROW(ds->FieldByName(QStringLiteral("MISSING")), EIBError);
    ds->ReadOnly = true;
    EXPECT_THROW(ds->Append(), EIBError);
    EXPECT_THROW(ds->Delete(), EIBError);
    EXPECT_EQ(ds->RecordCount(), 2);
}

TEST(DataSet, EventsFireOnceEachInOrder)
{
    auto ds = fruit(3);
    EventLog log(*ds);
    ds->Close();
    EXPECT_EQ(log.take(), (Events{"BeforeClose", "AfterClose"}));
    ds->Open();
    EXPECT_EQ(log.take(), (Events{"BeforeOpen", "AfterOpen"})) << "reopened empty: no row to scroll to";
    ds->Append();
    EXPECT_EQ(log.take(), (Events{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));
    ds->FieldByName(QStringLiteral("ID"))->setAsInteger(1);
    ds->Post();
    EXPECT_EQ(log.take(), (Events{"BeforePost", "AfterPost"}));
    ds->Edit();
    ds->Cancel();
    EXPECT_EQ(log.take(), (Events{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}));
    ds->Next();
    EXPECT_EQ(log.take(), (Events{"BeforeScroll"})) << "no move, no AfterScroll";
    ds->RefreshRecord();
    EXPECT_EQ(log.take(), (Events{"BeforeRefresh", "AfterRefresh"}));
    ds->Delete();
    EXPECT_EQ(log.take(), (Events{"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));

    // A Before handler that throws stops the operation before anything changed.
    ds->Append();
    ds->FieldByName(QStringLiteral("ID"))->setAsInteger(2);
    ds->BeforePost = [](TDataSet*) { throw EAbort(); };
    EXPECT_THROW(ds->Post(), EAbort);
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    EXPECT_EQ(id(*ds), 2);
    ds->BeforePost = nullptr;
    ds->Post();
    ds->BeforeDelete = [](TDataSet*) { throw EAbort(); };
    EXPECT_THROW(ds->Delete(), EAbort);
    EXPECT_EQ(ds->RecordCount(), 1);
}

TEST(DataSet, DisplayFormats)
{
    struct Case { const char* format; double value; const char* text; };
    const Case cases[] = {
        {"# ##0.00#", 5, "5.00"},
        {"# ##0.00#", 12345.6789, "12 345.679"},
        {"# ##0.00#", 1234567, "1234 567.00"},
        {"### ### ##0.00####;-### ### ##0.00####;0", -1234.5, "-1 234.50"},
        {"### ### ##0.00####;-### ### ##0.00####;0", 0, "0"},
        {"### ### ##0.00####;-### ### ##0.00####;0", 0.1234567, "0.123457"},
        {"# ### ##0.00", -3, "-3.00"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"0.##", 1, "1"},
        {"#.##", 0.5, ".5"},
        {"000", 7, "007"},
        {"0 'pcs'", 3, "3 pcs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromLatin1(c.format), c.value), QString::fromLatin1(c.text)) << c.format << " " << c.value;

    auto ds = fruit(1);
    TField* price = ds->FieldByName(QStringLiteral("PRICE"));
    ds->Edit();
    price->setAsFloat(1234.5);
    price->DisplayFormat = QStringLiteral("# ##0.00");
    EXPECT_EQ(price->DisplayText(), QStringLiteral("1 234.50"));
    EXPECT_EQ(price->Text(), QStringLiteral("1234.5"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOTE"))->DisplayText(), QString());
    EXPECT_EQ(price->Alignment(), static_cast<int>(Qt::AlignRight));
    EXPECT_TRUE(price->IsValidChar(QLatin1Char(',')));
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("QTY"))->IsValidChar(QLatin1Char('.')));
}

TEST(DataSource, FieldLinksFollowTheDatasetAndWriteOnlyWhenEditing)
{
    auto ds = fruit(3);
    auto src = std::make_unique<TDataSource>();
    src->setDataSet(ds.get());
    int stateChanges = 0;
    src->OnStateChange = [&](TDataSource*) { ++stateChanges; };

    // A control: shows the field, keeps the user's text, writes it when the record is updated.
    QString shown, typed;
    TFieldDataLink link;
    link.setFieldName(QStringLiteral("NAME"));
    link.OnDataChange = [&](TFieldDataLink* l) { shown = l->Field() ? l->Field()->AsString() : QStringLiteral("<none>"); };
    link.OnUpdateData = [&](TFieldDataLink* l) { l->Field()->setAsString(typed); };
    link.setDataSource(src.get());
    EXPECT_EQ(shown, QStringLiteral("Apple"));
    ds->Next();
    EXPECT_EQ(shown, QStringLiteral("apricot"));

    src->AutoEdit = false;
    EXPECT_FALSE(link.Edit()) << "without AutoEdit the control cannot start editing";
    src->AutoEdit = true;
    EXPECT_TRUE(link.Edit());
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    typed = QStringLiteral("Avocado");
    link.Modified();
    ds->Post();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Avocado"));
    EXPECT_EQ(stateChanges, 2);

    link.ReadOnly = true;
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    link.ReadOnly = false;

    // Disabled controls hear nothing; enabling tells them once.
    int changes = 0;
    link.OnDataChange = [&](TFieldDataLink*) { ++changes; };
    ds->DisableControls();
    ds->First();
    ds->Last();
    EXPECT_EQ(changes, 0);
    ds->EnableControls();
    EXPECT_EQ(changes, 1);

    ds->Close();
    EXPECT_EQ(link.Field(), nullptr);
    // Either side may go first.
    src.reset();
    EXPECT_EQ(link.DataSource(), nullptr);
    TDataSource second;
    second.setDataSet(ds.get());
    ds.reset();
    EXPECT_EQ(second.DataSet(), nullptr);
}

TEST(DataSetModel, PassesTheModelTesterAndKeepsTheCurrentRowInStep)
{
    auto ds = fruit(8);
    TDataSource src;
    src.setDataSet(ds.get());
    ds->FieldByName(QStringLiteral("NOTE"))->Visible = false;
    ds->FieldByName(QStringLiteral("QTY"))->DisplayLabel = QStringLiteral("Quantity");
    TDataSetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setDataSource(&src);
    QItemSelectionModel sel(&model);
    model.setSelectionModel(&sel);

    EXPECT_EQ(model.rowCount(), 8);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Quantity"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("Banana"));
    EXPECT_EQ(sel.currentIndex().row(), 0);

    ds->setRecNo(5);
    EXPECT_EQ(sel.currentIndex().row(), 4);
    sel.setCurrentIndex(model.index(6, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(ds->RecNo(), 7);

    ds->Insert();
    EXPECT_EQ(model.rowCount(), 9);
    ds->FieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("Lime"));
    EXPECT_EQ(model.index(6, 1).data().toString(), QStringLiteral("Lime"));
    ds->Cancel();
    EXPECT_EQ(model.rowCount(), 8);
    ds->Delete();
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(sel.currentIndex().row(), ds->RecNo() - 1);
    ds->Close();
    EXPECT_EQ(model.rowCount(), 0);
    ds->Open();
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
