// The data grid over large selects: what a user waits on with 1,000 rows and with 1,000,000.
//
// A private copy of the template database gets two tables of the same shape (ID, CODE, NAME,
// DOC_STATE, IS_ACTIVE, COLOR), one of 1,000 rows and one of 1,000,000; in each, the one NAME that
// begins with "Z" is in the middle row. For each table a TNDBGrid opens over the whole table and
// paints its first screen; on fresh grids it then locates by typing "z" in the NAME column, jumps
// to the end (Ctrl+End), and sorts by two clicks on the CODE title (ascending, then descending: each
// a server-side ORDER BY and a reopening). Each step prints its time and the rows the dataset holds
// after it. The Google Benchmark part times opening and painting the first screen.

#include "BenchSupport.h"
#include "DataSource.h"
#include "IBDataSet.h"
#include "IBDatabase.h"
#include "IBSQL.h"
#include "NDBGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<BenchDb> g_benchDb;
std::unique_ptr<TIBDatabase> g_db;

void run(const QString& sql) { benchExec(g_db.get(), sql); }

QString table(int rows) { return QStringLiteral("GRID_%1").arg(rows); }

void createTable(int rows)
{
    run(QStringLiteral("create table %1 (ID integer not null primary key, CODE varchar(12), NAME varchar(40), "
                       "DOC_STATE smallint, IS_ACTIVE smallint, COLOR integer)").arg(table(rows)));
    run(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                       "insert into %2 values (:i, 'C' || lpad(:i, 8, '0'), "
                       "iif(:i = %3, 'Zebra crossing', 'Article ' || :i), mod(:i, 2), mod(:i, 3), mod(:i * 7919, 16777216)); "
                       "i = i + 1; end end").arg(rows).arg(table(rows)).arg(rows / 2));
}

void setUp()
{
    g_benchDb = std::make_unique<BenchDb>();
    g_db = openBenchConnection(g_benchDb->path());
    createTable(1000);
    createTable(1000000);
}

void tearDown()
{
    g_db.reset();
    g_benchDb.reset();
}

// A grid on a window over one table, as a list form shows it.
struct GridRun {
    explicit GridRun(int rows)
    {
        tr.Params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")};
        tr.setDefaultDatabase(g_db.get());
        ds.setDatabase(g_db.get());
        ds.setTransaction(&tr);
        ds.setSelectSQL(QStringLiteral("select ID, CODE, NAME, DOC_STATE, IS_ACTIVE, COLOR from %1\norder by ID").arg(table(rows)));
        src.setDataSet(&ds);
        grid.SetDataSource(&src);
        grid.resize(1000, 700);
    }
    void openAndPaint()
    {
        ds.Open();
        grid.show();
        QApplication::processEvents();
        grid.repaint();
    }
    TIBTransaction tr;
    TIBDataSet ds;
    TDataSource src;
    TNDBGrid grid;
};

// A key typed into a widget, and a left click (press and release) at a point of it.
void key(QWidget* w, int k, Qt::KeyboardModifiers mods, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &release);
}

void click(QWidget* w, QPoint at)
{
    const QPointF global = w->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

template <typename F> double ms(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GridOpenFirstScreen(benchmark::State& state)
{
    for (auto _ : state) {
        GridRun g(static_cast<int>(state.range(0)));
        g.openAndPaint();
        benchmark::DoNotOptimize(g.ds.RecordCount());
    }
}
BENCHMARK(BM_GridOpenFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each step on a grid just opened, so that the rows it fetches are its own.
void walkThrough(int rows)
{
    std::printf("\n== grid over %d rows\n", rows);
    {
        GridRun g(rows);
        const double open = ms([&] { g.openAndPaint(); });
        const int shown = g.grid.rowAt(g.grid.viewport()->height() - 1) + 1;
        std::printf("open and paint the first screen: %9.1f ms, %6d rows shown, %8d rows fetched\n", open, shown,
                    g.ds.RecordCount());
    }
    {
        GridRun g(rows);
        g.openAndPaint();
        g.grid.setCurrentIndex(g.grid.CellIndex(0, QStringLiteral("NAME")));
        const double locate = ms([&] {
            key(&g.grid, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
            QApplication::processEvents();
            g.grid.repaint();
        });
        std::printf("locate by typing \"z\":           %9.1f ms, current row %8d, %8d rows fetched\n", locate,
                    g.ds.RecNo(), g.ds.RecordCount());
    }
    {
        GridRun g(rows);
        g.openAndPaint();
        const double end = ms([&] {
            key(&g.grid, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
            g.grid.repaint();
        });
        std::printf("jump to the end (Ctrl+End):      %9.1f ms, current row %8d, %8d rows fetched, %.1f MB of rows\n", end,
                    g.ds.RecNo(), g.ds.RecordCount(), g.ds.rowMemoryUsage() / 1048576.0);
    }
    {
        GridRun g(rows);
        g.openAndPaint();
        QHeaderView* h = g.grid.horizontalHeader();
        const int s = g.grid.CellIndex(0, QStringLiteral("CODE")).column();
        const double sort = ms([&] {
            click(h->viewport(), QPoint(h->sectionViewportPosition(s) + 5, h->height() / 2));
            click(h->viewport(), QPoint(h->sectionViewportPosition(s) + 5, h->height() / 2));
            QApplication::processEvents();
            g.grid.repaint();
        });
        std::printf("two CODE title clicks (server):  %9.1f ms, first row %s, %8d rows fetched\n", sort,
                    qPrintable(g.ds.FieldByName(QStringLiteral("CODE"))->AsString()), g.ds.RecordCount());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        setUp();
        benchmark::RunSpecifiedBenchmarks();
        walkThrough(1000);
        walkThrough(1000000);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_grid: %s\n", e.what());
        tearDown();
        return 1;
    }
    tearDown();
    benchmark::Shutdown();
    return 0;
}
