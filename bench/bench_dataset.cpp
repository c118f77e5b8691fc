// The query dataset against plain OO API fetching, and a grid over a large select.
//
// A private copy of the template database gets a table of 1,000,000 rows of ten mixed columns.
// Fetching 100,000 of them through TIBDataSet (open + fetch all) is compared with a loop over the
// OO API that converts each row into typed vectors; memory per row is compared with the size of the
// values themselves. Then a grid (QTableView over TDataSetModel) opens over all 1,000,000 rows and
// paints its first screen; the rows fetched for that are printed, and so is the time to jump to the
// last row.

#include "BenchSupport.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "FbApi.h"
#include "IBDataSet.h"
#include "IBDatabase.h"
#include "IBSQL.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFetchRows = 100000;
constexpr int kGridRows = 1000000;
const char* kSelect = "select first 100000 ID, CODE, NAME, NOTE, PRICE, QTY, DOC_DATE, CREATED, FLAG, ACTIVE from BENCH_ROWS order by ID";

std::unique_ptr<BenchDb> g_benchDb;
std::unique_ptr<TIBDatabase> g_db;

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void run(const QString& sql) { benchExec(g_db.get(), sql); }

void setUp()
{
    g_benchDb = std::make_unique<BenchDb>();
    g_db = openBenchConnection(g_benchDb->path());
    run(QStringLiteral("create table BENCH_ROWS (ID integer not null primary key, CODE bigint, NAME varchar(40), "
                       "NOTE varchar(100), PRICE numeric(15,2), QTY double precision, DOC_DATE date, CREATED timestamp, "
                       "FLAG smallint, ACTIVE boolean)"));
    run(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                       "insert into BENCH_ROWS values (:i, :i * 1000003, 'Article ' || :i, "
                       "iif(mod(:i, 3) = 0, null, 'Some description of article number ' || :i), :i / 7.0, :i * 0.25, "
                       "dateadd(mod(:i, 3000) day to date '2015-01-01'), "
                       "dateadd(:i second to timestamp '2020-01-01 08:00:00'), mod(:i, 100), mod(:i, 2) = 0); "
                       "i = i + 1; end end").arg(kGridRows));
}

void tearDown()
{
    g_db.reset();
    g_benchDb.reset();
}

// ---- raw fetching: the OO API straight into one vector per column

struct RawColumns {
    std::vector<std::int32_t> id;
    std::vector<std::int64_t> code;
    std::vector<std::string> name, note;
    std::vector<std::int64_t> price;
    std::vector<double> qty;
    std::vector<std::int32_t> date;
    std::vector<ISC_TIMESTAMP> created;
    std::vector<std::int16_t> flag;
    std::vector<std::uint8_t> active;
    std::vector<std::uint16_t> nulls;  // one bit per column
    size_t valueBytes = 0;              // the values themselves: fixed sizes and text bytes
};

RawColumns fetchRaw()
{
    using namespace Firebird;
    RawColumns r;
    fbapi::Status st;
    IAttachment* att = g_db->attachment();
    TIBTransaction t;
    t.Params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")};
    t.setDefaultDatabase(g_db.get());
    t.StartTransaction();
    IStatement* stmt = att->prepare(st.get(), t.handle(), 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    IMessageMetadata* meta = stmt->getOutputMetadata(st.get());
    const std::vector<TIBColumn> cols = describeColumns(meta);
    std::vector<unsigned char> buf(meta->getMessageLength(st.get()));
    IResultSet* rs = stmt->openCursor(st.get(), t.handle(), nullptr, nullptr, meta, 0);
    st.check();
    const auto null = [&](int c) { std::int16_t n; std::memcpy(&n, buf.data() + cols[c].nullOffset, 2); return n != 0; };
    const auto at = [&](int c) { return buf.data() + cols[c].offset; };
    const auto text = [&](int c) {
        std::uint16_t len;
        std::memcpy(&len, at(c), 2);
        return std::string(reinterpret_cast<const char*>(at(c)) + 2, len);
    };
    while (rs->fetchNext(st.get(), buf.data()) == IStatus::RESULT_OK) {
        std::uint16_t nulls = 0;
        for (int c = 0; c < 10; ++c)
            if (null(c)) nulls |= static_cast<std::uint16_t>(1u << c);
        r.nulls.push_back(nulls);
        std::int32_t i32; std::int64_t i64; double d; ISC_TIMESTAMP ts; std::int16_t i16;
        std::memcpy(&i32, at(0), 4); r.id.push_back(i32);
        std::memcpy(&i64, at(1), 8); r.code.push_back(i64);
        r.name.push_back(text(2));
        r.note.push_back(null(3) ? std::string() : text(3));
        std::memcpy(&i64, at(4), 8); r.price.push_back(i64);
        std::memcpy(&d, at(5), 8); r.qty.push_back(d);
        std::memcpy(&i32, at(6), 4); r.date.push_back(i32);
        std::memcpy(&ts, at(7), 8); r.created.push_back(ts);
        std::memcpy(&i16, at(8), 2); r.flag.push_back(i16);
        r.active.push_back(*at(9));
        r.valueBytes += 4 + 8 + 8 + 8 + 4 + 8 + 2 + 1 + r.name.back().size() + r.note.back().size();
    }
    rs->close(st.get());
    meta->release();
    stmt->free(st.get());
    t.Commit();
    return r;
}

// ---- the dataset

struct DataSetRun {
    std::unique_ptr<TIBDataSet> ds;
    std::unique_ptr<TIBTransaction> tr;
};

DataSetRun fetchDataSet()
{
    DataSetRun r;
    r.tr = std::make_unique<TIBTransaction>();
    r.tr->Params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")};
    r.tr->setDefaultDatabase(g_db.get());
    r.ds = std::make_unique<TIBDataSet>();
    r.ds->setDatabase(g_db.get());
    r.ds->setTransaction(r.tr.get());
    r.ds->setSelectSQL(QString::fromLatin1(kSelect));
    r.ds->Open();
    r.ds->FetchAll();
    return r;
}

void BM_RawOOApiIntoVectors(benchmark::State& state)
{
    for (auto _ : state) {
        RawColumns r = fetchRaw();
        benchmark::DoNotOptimize(r.id.data());
    }
    state.SetItemsProcessed(state.iterations() * kFetchRows);
}

void BM_DataSetOpenAndFetchAll(benchmark::State& state)
{
    for (auto _ : state) {
        DataSetRun r = fetchDataSet();
        benchmark::DoNotOptimize(r.ds->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * kFetchRows);
}

BENCHMARK(BM_RawOOApiIntoVectors)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DataSetOpenAndFetchAll)->Unit(benchmark::kMillisecond)->Iterations(5);

template <typename F> double bestMs(F f, int runs = 5)
{
    double best = 1e100;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, ms);
    }
    return best;
}

void summary()
{
    const double raw = bestMs([] { benchmark::DoNotOptimize(fetchRaw().id.size()); });
    const double ds = bestMs([] { benchmark::DoNotOptimize(fetchDataSet().ds->RecordCount()); });

    size_t before = heapInUse();
    RawColumns r = fetchRaw();
    const size_t rawHeap = heapInUse() - before;
    before = heapInUse();
    DataSetRun d = fetchDataSet();
    const size_t dsHeap = heapInUse() - before;
    const double rows = d.ds->RecordCount();
    const double valueBytes = static_cast<double>(r.valueBytes) / rows;

    std::printf("\n== %d rows of 10 mixed columns (best of 5)\n", kFetchRows);
    std::printf("raw OO API into vectors:   %8.1f ms\n", raw);
    std::printf("dataset open + fetch all:  %8.1f ms   ratio %.2f (limit 1.50)\n", ds, ds / raw);
    std::printf("value bytes per row:       %8.1f\n", valueBytes);
    std::printf("raw vectors, heap per row: %8.1f\n", rawHeap / rows);
    std::printf("dataset, heap per row:     %8.1f   (row buffers %.1f)   ratio to value bytes %.2f (limit 2.00)\n",
                dsHeap / rows, d.ds->rowMemoryUsage() / rows, dsHeap / rows / valueBytes);
}

void grid()
{
    TIBTransaction tr;
    tr.Params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")};
    tr.setDefaultDatabase(g_db.get());
    TIBDataSet ds;
    ds.setDatabase(g_db.get());
    ds.setTransaction(&tr);
    ds.setSelectSQL(QStringLiteral("select ID, CODE, NAME, NOTE, PRICE, QTY, DOC_DATE, CREATED, FLAG, ACTIVE from BENCH_ROWS order by ID"));
    TDataSource src;
    src.setDataSet(&ds);
    TDataSetModel model;
    model.setDataSource(&src);
    QTableView view;
    view.setModel(&model);
    model.setSelectionModel(view.selectionModel());
    view.resize(1000, 700);

    const auto t0 = std::chrono::steady_clock::now();
    ds.Open();
    view.show();
    QApplication::processEvents();
    view.repaint();
    const double openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const int shown = view.verticalHeader()->visualIndexAt(view.viewport()->height() - 1) + 1;
    std::printf("\n== grid over %d rows\n", kGridRows);
    std::printf("open and paint the first screen: %8.1f ms, %d rows shown, %d rows fetched\n", openMs, shown,
                ds.RecordCount());

    const auto t1 = std::chrono::steady_clock::now();
    ds.Last();
    QApplication::processEvents();
    view.repaint();
    const double lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
    std::printf("jump to the last row:            %8.1f ms, %d rows fetched, current row %d, %.1f MB of row buffers\n",
                lastMs, ds.RecordCount(), ds.RecNo(), ds.rowMemoryUsage() / 1048576.0);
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
        summary();
        grid();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_dataset: %s\n", e.what());
        tearDown();
        return 1;
    }
    tearDown();
    benchmark::Shutdown();
    return 0;
}
