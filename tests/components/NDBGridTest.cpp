// The data grid on the embedded database: sorting by title clicks on the server, incremental
// locate, cell decoration, the column dialog and stored column layouts.
#include "DataSource.h"
#include "DbFixture.h"
#include "IBDataSet.h"
#include "NButtons.h"
#include "NDBGrid.h"
#include "QueryLayer.h"
#include "WidgetTestUtil.h"
#include "uColSett.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kGoods = QStringLiteral("select ID, CODE, NAME, QTY, DOC_STATE, IS_ACTIVE, COLOR from T_GOODS\norder by ID");

class GridTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({QStringLiteral("create table T_GOODS (ID integer not null primary key, CODE varchar(10), NAME varchar(40), "
                             "QTY integer, DOC_STATE integer, IS_ACTIVE smallint, COLOR integer)"),
              // colours are stored as 0x00BBGGRR
              QStringLiteral("insert into T_GOODS values (1, 'B2', 'beta', 5, 0, 1, 255)"),
              QStringLiteral("insert into T_GOODS values (2, 'A1', 'alpha', 3, 1, 0, 65280)"),
              QStringLiteral("insert into T_GOODS values (3, 'C3', 'gamma', 7, 0, 1, null)"),
              QStringLiteral("insert into T_GOODS values (4, 'A2', 'alpine', 1, 0, 0, 16711680)")});
    }

    // A form with a grid over a query of its own.
    struct GridForm {
        explicit GridForm(TIBDatabase* db, const QString& sql)
        {
            ds.setDatabase(db);
            ds.setTransaction(NewReadOnlyTransaction(db, &ds));
            ds.setSelectSQL(sql);
            src.setDataSet(&ds);
            form.resize(720, 300);
            grid = new TNDBGrid(&form);
            grid->setGeometry(10, 20, 700, 260);
            grid->SetDataSource(&src);
            ds.Open();
            showActive(form);
            grid->setFocus();
            QApplication::processEvents();
        }
        QString name() const { return ds.FieldByName(QStringLiteral("NAME"))->AsString(); }
        // Clicks the title of a field's column.
        void clickTitle(const QString& field, Qt::KeyboardModifiers mods = Qt::NoModifier)
        {
            QHeaderView* h = grid->horizontalHeader();
            const int s = grid->CellIndex(0, field).column();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, QPoint(h->sectionViewportPosition(s) + 5, h->height() / 2));
        }
        TIBDataSet ds;
        TDataSource src;
        QWidget form;
        TNDBGrid* grid;
    };

    std::unique_ptr<GridForm> goods(const QString& sql = kGoods) { return std::make_unique<GridForm>(db.get(), sql); }
};

TEST_F(GridTest, TitleClicksSortOnTheServer)
{
    auto g = goods();
    TNDBGrid& grid = *g->grid;
    grid.MultiSortMarking = true;
    grid.setCurrentIndex(grid.CellIndex(2, QStringLiteral("CODE")));
    ASSERT_EQ(g->ds.RecNo(), 3);

    g->clickTitle(QStringLiteral("NAME"));
    EXPECT_EQ(g->ds.SelectSQL(), QStringLiteral("select ID, CODE, NAME, QTY, DOC_STATE, IS_ACTIVE, COLOR from T_GOODS\norder by NAME"));
    EXPECT_EQ(g->ds.RecNo(), 1);
    EXPECT_EQ(g->name(), QStringLiteral("alpha"));
    EXPECT_EQ(grid.SelectedField()->FieldName(), QStringLiteral("CODE")) << "the cursor stays in its column";
    // The marker survived the reopening: the second click turns the direction.
    g->clickTitle(QStringLiteral("NAME"));
    EXPECT_TRUE(g->ds.SelectSQL().endsWith(QStringLiteral("\norder by NAME desc")));
    EXPECT_EQ(g->name(), QStringLiteral("gamma"));
    // Ctrl+click adds a column; a plain click starts over with one.
    g->clickTitle(QStringLiteral("CODE"), Qt::ControlModifier);
    EXPECT_TRUE(g->ds.SelectSQL().endsWith(QStringLiteral("\norder by NAME desc, CODE")));
    saveShot(g->form, QStringLiteral("grid_sorted_by_two_titles"));
    g->clickTitle(QStringLiteral("QTY"));
    EXPECT_TRUE(g->ds.SelectSQL().endsWith(QStringLiteral("\norder by QTY")));
    EXPECT_EQ(g->name(), QStringLiteral("alpine"));
    QApplication::processEvents();  // the view fetches the rows it shows
    QStringList order;
    for (int r = 0; r < 4; ++r) order.append(grid.model()->index(r, grid.CellIndex(0, QStringLiteral("NAME")).column()).data().toString());
    EXPECT_EQ(order, (QStringList{"alpine", "alpha", "beta", "gamma"}));

    // Without any marker the statement keeps its clause.
    grid.ClearSortMarkers();
    grid.ChangeSortMarking();
    EXPECT_TRUE(g->ds.SelectSQL().endsWith(QStringLiteral("\norder by QTY")));

    // A reopening that fails reaches the caller; a title click shows the error.
    g->ds.Close();
    g->ds.setSelectSQL(QStringLiteral("select ID, NAME || '' from T_GOODS"));
    g->ds.Open();
    grid.SetSortMarker(grid.ColumnIndex(QStringLiteral("CONCATENATION")), SortMarker::Down);
    EXPECT_ANY_THROW(grid.SortMarkingChanged());
    g->ds.setSelectSQL(QStringLiteral("select ID, NAME || '' from T_GOODS"));
    g->ds.Open();
    MessageBoxCatcher boxes;
    g->clickTitle(QStringLiteral("CONCATENATION"));
    ASSERT_TRUE(boxes.waitForBox());
    EXPECT_TRUE(boxes.texts.first().contains(QStringLiteral("CONCATENATION"))) << boxes.texts.first().toStdString();
}

TEST_F(GridTest, TypingLocatesInTheCurrentColumn)
{
    auto g = goods();
    TNDBGrid& grid = *g->grid;
    grid.SetErrorMsg(QStringLiteral("cannot locate"));
    grid.setCurrentIndex(grid.CellIndex(0, QStringLiteral("NAME")));

    QTest::keyClicks(&grid, "AL");
    EXPECT_EQ(grid.CurrentLocateBuffer(), QStringLiteral("AL"));
    EXPECT_EQ(g->name(), QStringLiteral("alpha"));
    QTest::keyClicks(&grid, "pi");
    EXPECT_EQ(g->name(), QStringLiteral("alpine"));
    EXPECT_EQ(grid.currentIndex().row(), 3) << "the view follows the dataset";
    QLabel* panel = grid.LocatePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->text(), QStringLiteral("ALpi"));
    EXPECT_EQ(panel->parentWidget(), &g->form);
    EXPECT_EQ(panel->geometry().top(), grid.geometry().top() + 10);
    EXPECT_EQ(panel->geometry().right(), grid.geometry().right() - 20);

    // Backspace shortens the buffer without searching; Esc ends the locate.
    QTest::keyClick(&grid, Qt::Key_Backspace);
    EXPECT_EQ(panel->text(), QStringLiteral("ALp"));
    EXPECT_EQ(g->name(), QStringLiteral("alpine"));
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_TRUE(grid.CurrentLocateBuffer().isEmpty());
    EXPECT_FALSE(grid.LocatePanel());
    EXPECT_FALSE(grid.LocateTimer());

    // Two seconds after the last key the buffer is forgotten: the next key starts anew.
    QTest::keyClick(&grid, 'g');
    EXPECT_EQ(g->name(), QStringLiteral("gamma"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.LocatePanel(); }, 5000));
    EXPECT_TRUE(grid.CurrentLocateBuffer().isEmpty());
    QTest::keyClick(&grid, 'b');
    EXPECT_EQ(g->name(), QStringLiteral("beta"));

    // A number column: digits locate, other text shows the error text.
    QTest::keyClick(&grid, Qt::Key_Return);
    grid.setCurrentIndex(grid.CellIndex(0, QStringLiteral("QTY")));
    QTest::keyClick(&grid, '7');
    EXPECT_EQ(g->name(), QStringLiteral("gamma"));
    QTest::keyClick(&grid, 'x');
    EXPECT_EQ(grid.LocatePanel()->text(), QStringLiteral("cannot locate"));
    EXPECT_EQ(g->name(), QStringLiteral("gamma"));

    QTest::keyClick(&grid, Qt::Key_Escape);
    grid.SetLocateble(false);
    QTest::keyClicks(&grid, "1");
    EXPECT_TRUE(grid.CurrentLocateBuffer().isEmpty());
    EXPECT_FALSE(grid.LocatePanel());
}

// Dark pixels inside a rectangle of a picture.
int darkPixels(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 110) ++n;
    return n;
}

TEST_F(GridTest, DrawsPostedRowsBoldFlagsAsCheckBoxesAndColourSwatches)
{
    auto g = goods();
    TNDBGrid& grid = *g->grid;
    const auto look = [&](int row, const char* field) { return grid.cellLook(grid.CellIndex(row, QLatin1String(field))); };
    EXPECT_TRUE(look(1, "NAME").bold);  // DOC_STATE 1
    EXPECT_TRUE(look(1, "QTY").bold);
    EXPECT_FALSE(look(0, "NAME").bold);
    EXPECT_EQ(look(0, "IS_ACTIVE").check, CellLook::Check::Checked);
    EXPECT_EQ(look(1, "IS_ACTIVE").check, CellLook::Check::Unchecked);
    EXPECT_EQ(look(0, "NAME").check, CellLook::Check::None);
    EXPECT_EQ(look(1, "COLOR").swatch, QColor(0, 255, 0));
    EXPECT_FALSE(look(2, "COLOR").swatch) << "a Null colour has no swatch";
    EXPECT_FALSE(look(0, "NAME").swatch);
    EXPECT_FALSE(look(0, "NAME").rowColor);

    saveShot(g->form, QStringLiteral("grid_decoration"));
    const QImage img = grid.viewport()->grab().toImage();
    const auto cell = [&](int row, const char* field) { return grid.visualRect(grid.CellIndex(row, QLatin1String(field))); };
    // Row 0 is the current row; rows 1 to 3 show the plain background.
    EXPECT_EQ(QColor(img.pixel(cell(1, "COLOR").center())), QColor(0, 255, 0));
    EXPECT_EQ(QColor(img.pixel(cell(3, "COLOR").center())), QColor(0, 0, 255));
    EXPECT_EQ(QColor(img.pixel(cell(3, "COLOR").topLeft() + QPoint(3, 3))), QColor(img.pixel(cell(3, "QTY").topLeft() + QPoint(3, 3))))
        << "outside the swatch the cell keeps its background";
    const auto box = [&](int row) { const QRect c = cell(row, "IS_ACTIVE"); return QRect(c.center() - QPoint(6, 6), QSize(13, 13)); };
    EXPECT_GT(darkPixels(img, box(2)), darkPixels(img, box(1)) + 5) << "checked (1) against unchecked (0)";
    EXPECT_EQ(darkPixels(img, box(3)), darkPixels(img, box(1)));

    // Read-only cells have the read-only background.
    g->ds.FieldByName(QStringLiteral("QTY"))->ReadOnly = true;
    grid.viewport()->repaint();
    const QImage ro = grid.viewport()->grab().toImage();
    EXPECT_TRUE(look(1, "QTY").readOnly);
    EXPECT_EQ(QColor(ro.pixel(cell(1, "QTY").topLeft() + QPoint(2, 2))), clInactiveBorder());
    EXPECT_NE(QColor(ro.pixel(cell(1, "NAME").topLeft() + QPoint(2, 2))), clInactiveBorder());
}

TEST_F(GridTest, ColorIdColoursWholeRowsAndStateMarksPostedRows)
{
    auto g = goods(QStringLiteral("select ID, NAME, DOC_STATE as STATE, COLOR as COLOR_ID, IS_ACTIVE from T_GOODS order by ID"));
    TNDBGrid& grid = *g->grid;
    const auto look = [&](int row, const char* field) { return grid.cellLook(grid.CellIndex(row, QLatin1String(field))); };
    EXPECT_TRUE(look(1, "NAME").bold);
    EXPECT_EQ(look(3, "NAME").rowColor, QColor(0, 0, 255));
    EXPECT_EQ(look(3, "IS_ACTIVE").rowColor, QColor(0, 0, 255));
    EXPECT_EQ(look(3, "IS_ACTIVE").check, CellLook::Check::Unchecked);
    EXPECT_FALSE(look(3, "COLOR_ID").swatch) << "with COLOR_ID, colour columns colour the row instead";
    EXPECT_FALSE(look(2, "NAME").rowColor);

    const QImage img = grid.viewport()->grab().toImage();
    const QRect name3 = grid.visualRect(grid.CellIndex(3, QStringLiteral("NAME")));
    const QRect flag3 = grid.visualRect(grid.CellIndex(3, QStringLiteral("IS_ACTIVE")));
    EXPECT_EQ(QColor(img.pixel(name3.topRight() + QPoint(-3, 2))), QColor(0, 0, 255));
    EXPECT_EQ(QColor(img.pixel(flag3.topLeft() + QPoint(3, 2))), QColor(0, 0, 255));
}

// Answers the modal windows that open while it lives, one step at a time.
class Autopilot {
public:
    explicit Autopilot(std::function<void(QWidget*)> step) : step_(std::move(step))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) step_(w);
        });
        timer_.start();
    }

private:
    std::function<void(QWidget*)> step_;
    QTimer timer_;
};

TEST_F(GridTest, ColumnDialogHidesAndRenamesColumnsAndTheLayoutKeepsThem)
{
    auto g = goods();
    TNDBGrid& grid = *g->grid;
    grid.SetLocaleLng(QStringLiteral("Columns"), QStringLiteral("Title"), QStringLiteral("New title:"));
    g->ds.FieldByName(QStringLiteral("QTY"))->DisplayLabel = QStringLiteral("Quantity");
    grid.ClearColumns();

    int stage = 0;
    QString caption, inputCaption, inputPrompt;
    QStringList items;
    Autopilot pilot([&](QWidget* w) {
        if (auto* d = qobject_cast<TdlgColSett*>(w)) {
            if (stage == 0) {
                caption = d->windowTitle();
                for (int i = 0; i < d->ColumnCount(); ++i) items << d->ColumnTitle(i);
                d->clbCols->item(items.indexOf(QStringLiteral("Quantity")))->setCheckState(Qt::Unchecked);
                d->clbCols->setCurrentRow(items.indexOf(QStringLiteral("NAME")));
                QMetaObject::invokeMethod(d->miRename, &QAction::trigger, Qt::QueuedConnection);
                stage = 1;
            } else if (stage == 2) {
                QTest::mouseClick(d->OKBtn, Qt::LeftButton);
                stage = 3;
            }
        } else if (auto* in = qobject_cast<QInputDialog*>(w); in && stage == 1) {
            inputCaption = in->windowTitle();
            inputPrompt = in->labelText();
            EXPECT_EQ(in->textValue(), QStringLiteral("NAME"));
            in->setTextValue(QStringLiteral("Goods name"));
            in->accept();
            stage = 2;
        }
    });
    ASSERT_TRUE(grid.ColumnSett());
    EXPECT_EQ(caption, QStringLiteral("Columns"));
    EXPECT_EQ(items, (QStringList{"ID", "CODE", "NAME", "Quantity", "DOC_STATE", "IS_ACTIVE", "COLOR"}));
    EXPECT_EQ(inputCaption, QStringLiteral("Title"));
    EXPECT_EQ(inputPrompt, QStringLiteral("New title:"));

    QHeaderView* h = grid.horizontalHeader();
    const int qty = grid.CellIndex(0, QStringLiteral("QTY")).column();
    const int name = grid.CellIndex(0, QStringLiteral("NAME")).column();
    EXPECT_TRUE(h->isSectionHidden(qty));
    EXPECT_EQ(grid.model()->headerData(name, Qt::Horizontal).toString(), QStringLiteral("Goods name"));
    EXPECT_FALSE(grid.Columns()[static_cast<size_t>(grid.ColumnIndex(QStringLiteral("QTY")))].visible);

    // The layout carries order, widths, visibility, titles and markers to another grid.
    h->moveSection(h->visualIndex(name), 0);
    EXPECT_EQ(grid.Columns().front().fieldName, QStringLiteral("NAME"));
    h->resizeSection(name, 222);
    grid.SetSortMarker(grid.ColumnIndex(QStringLiteral("CODE")), SortMarker::Up);
    const QByteArray layout = grid.SaveColumnLayout();
    auto other = goods();
    other->grid->LoadColumnLayout(layout);
    EXPECT_EQ(other->grid->Columns(), grid.Columns());
    QHeaderView* oh = other->grid->horizontalHeader();
    EXPECT_EQ(oh->logicalIndex(0), other->grid->CellIndex(0, QStringLiteral("NAME")).column());
    EXPECT_EQ(oh->sectionSize(other->grid->CellIndex(0, QStringLiteral("NAME")).column()), 222);
    EXPECT_TRUE(oh->isSectionHidden(other->grid->CellIndex(0, QStringLiteral("QTY")).column()));
    EXPECT_EQ(other->grid->model()->headerData(other->grid->CellIndex(0, QStringLiteral("NAME")).column(), Qt::Horizontal).toString(),
              QStringLiteral("Goods name"));
    // A layout that cannot be read changes nothing.
    EXPECT_THROW(other->grid->LoadColumnLayout("{\"format\":\"nelvo.grid.columns\",\"version\":1,\"columns\":[{}]}"), ColumnLayoutError);
    EXPECT_EQ(other->grid->Columns(), grid.Columns());
    // The columns stay through a reopening with the same fields.
    other->ds.Close();
    other->ds.Open();
    EXPECT_TRUE(oh->isSectionHidden(other->grid->CellIndex(0, QStringLiteral("QTY")).column()));
    EXPECT_EQ(oh->logicalIndex(0), other->grid->CellIndex(0, QStringLiteral("NAME")).column());

    // Cancel changes nothing.
    stage = 10;
    Autopilot cancel([&](QWidget* w) {
        if (auto* d = qobject_cast<TdlgColSett*>(w); d && stage == 10) {
            for (int i = 0; i < d->ColumnCount(); ++i) d->clbCols->item(i)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
            stage = 11;
        }
    });
    const std::vector<GridColumn> before = grid.Columns();
    EXPECT_FALSE(grid.ColumnSett());
    EXPECT_EQ(grid.Columns(), before);
}

TEST(ColumnDialog, RenamesWithItsOwnTextsUntilGivenOthersAndKeepsTheTitleWhenCancelled)
{
    TdlgColSett d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Column preferences"));
    d.AddColumn(QStringLiteral("Name"), true);
    showActive(d);
    d.RenameSelected();  // nothing selected: no question
    d.clbCols->setCurrentRow(0);
    QString caption, prompt;
    Autopilot pilot([&](QWidget* w) {
        if (auto* in = qobject_cast<QInputDialog*>(w)) {
            caption = in->windowTitle();
            prompt = in->labelText();
            in->setTextValue(QStringLiteral("changed"));
            in->reject();
        }
    });
    emit d.clbCols->itemDoubleClicked(d.clbCols->item(0));
    EXPECT_EQ(caption, QStringLiteral("Column title"));
    EXPECT_EQ(prompt, QStringLiteral("Please, enter a new column title:"));
    EXPECT_EQ(d.ColumnTitle(0), QStringLiteral("Name"));
}

TEST_F(GridTest, RightButtonShowsThePopUpMenuWithoutMovingAndCtrlEndGoesToTheLastRow)
{
    auto g = goods();
    TNDBGrid& grid = *g->grid;
    QMenu menu;
    menu.addAction(QStringLiteral("Column preferences"));
    grid.SetPopupMenu(&menu);
    int downs = 0;
    grid.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };
    const QPoint row2 = grid.visualRect(grid.CellIndex(2, QStringLiteral("NAME"))).center();
    QTest::mousePress(grid.viewport(), Qt::RightButton, Qt::NoModifier, row2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 2000));
    EXPECT_EQ(g->ds.RecNo(), 1);
    EXPECT_EQ(downs, 0);
    menu.hide();
    QTest::mouseRelease(grid.viewport(), Qt::RightButton, Qt::NoModifier, row2);
    QTest::mouseClick(grid.viewport(), Qt::MiddleButton, Qt::NoModifier, row2);
    EXPECT_EQ(g->ds.RecNo(), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, row2);
    EXPECT_EQ(g->ds.RecNo(), 3);
    EXPECT_EQ(downs, 1);

    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g->ds.RecNo(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
}

}  // namespace
