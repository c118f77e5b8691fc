// The query layer against the raw Firebird OO API doing the same statements, in one run:
// QueryValue (one row by key), ExecProc (a procedure with two inputs and an output) and QueryTable
// (10,000 rows of 8 mixed columns). Prints the layer/raw time ratio of each pair at the end.

#include "BenchSupport.h"
#include "FbApi.h"
#include "IBDatabase.h"
#include "QueryLayer.h"

#include <benchmark/benchmark.h>

#include <firebird/Interface.h>
#include <ibase.h>


#include <cstring>
#include <memory>
#include <vector>

using namespace Firebird;

namespace {

std::unique_ptr<BenchDb> g_benchDb;
std::unique_ptr<TIBDatabase> g_db;
IAttachment* g_rawAtt = nullptr;

const char* kValueSql = "select NAME from B_ROWS where ID = ?";
const char* kTableSql = "select ID, NAME, PRICE, WEIGHT, D_DAY, STAMP, BIG, SMALL from B_ROWS";

void setUpDatabase()
{
    g_benchDb = std::make_unique<BenchDb>();
    g_db = std::make_unique<TIBDatabase>();
    g_db->DatabaseName = g_benchDb->path();
    g_db->Params = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=UTF8")};
    g_db->Open();
    setMainConnection(g_db.get());
    GetSQLValue(g_db.get(), QStringLiteral("create table B_ROWS (ID integer not null primary key, NAME varchar(40), "
                                           "PRICE numeric(15,2), WEIGHT double precision, D_DAY date, STAMP timestamp, "
                                           "BIG bigint, SMALL smallint)"));
    GetSQLValue(g_db.get(), QStringLiteral("create procedure B_ADD (A integer, B integer) returns (S integer) "
                                           "as begin S = A + B; end"));
    GetSQLValue(g_db.get(), QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 10000) do begin "
        "insert into B_ROWS values (:i, 'Товар номер ' || :i, :i * 1.25, :i / 3.0, dateadd(:i day to date '2020-01-01'), "
        "dateadd(:i minute to timestamp '2020-01-01 08:00'), :i * 1000000, mod(:i, 30000)); i = i + 1; end end"));
    g_rawAtt = rawAttach(g_benchDb->path());
}

void tearDownDatabase()
{
    fbapi::Status st;
    g_rawAtt->detach(st.get());
    setMainConnection(nullptr);
    g_db.reset();
    g_benchDb.reset();
}

const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};

// ------------------------------------------------------------------------------------ the layer

void Layer_QueryValue(benchmark::State& state)
{
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QueryValue(QStringLiteral("select NAME from B_ROWS where ID = :ID"), {id}));
        id = id % 10000 + 1;
    }
}

void Layer_ExecProc(benchmark::State& state)
{
    int a = 1;
    for (auto _ : state) benchmark::DoNotOptimize(ExecProc(QStringLiteral("B_ADD"), {a++, 2}));
}

void Layer_QueryTable(benchmark::State& state)
{
    for (auto _ : state) {
        TResults rows;
        benchmark::DoNotOptimize(QueryTable(QString::fromLatin1(kTableSql), {}, rows));
    }
}

// ------------------------------------------------------------------------------- the raw API

struct Row8 {
    int id; QString name; std::int64_t price; double weight; int day; std::int64_t stamp; std::int64_t big; int small;
};

void Raw_QueryValue(benchmark::State& state)
{
    fbapi::Status st;
    int id = 1;
    for (auto _ : state) {
        ITransaction* tra = g_rawAtt->startTransaction(st.get(), sizeof kTpb, kTpb);
        IStatement* stmt = g_rawAtt->prepare(st.get(), tra, 0, kValueSql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* in = stmt->getInputMetadata(st.get());
        IMessageMetadata* out = stmt->getOutputMetadata(st.get());
        std::vector<unsigned char> inBuf(in->getMessageLength(st.get())), outBuf(out->getMessageLength(st.get()));
        std::memcpy(inBuf.data() + in->getOffset(st.get(), 0), &id, 4);
        std::int16_t notNull = 0;
        std::memcpy(inBuf.data() + in->getNullOffset(st.get(), 0), &notNull, 2);
        IResultSet* rs = stmt->openCursor(st.get(), tra, in, inBuf.data(), out, 0);
        QString name;
        if (rs->fetchNext(st.get(), outBuf.data()) == IStatus::RESULT_OK) {
            std::uint16_t len;
            std::memcpy(&len, outBuf.data() + out->getOffset(st.get(), 0), 2);
            name = QString::fromUtf8(reinterpret_cast<const char*>(outBuf.data() + out->getOffset(st.get(), 0) + 2), len);
        }
        rs->close(st.get());
        in->release();
        out->release();
        stmt->free(st.get());
        tra->commit(st.get());
        st.check();
        benchmark::DoNotOptimize(name);
        id = id % 10000 + 1;
    }
}

void Raw_ExecProc(benchmark::State& state)
{
    fbapi::Status st;
    int a = 1;
    for (auto _ : state) {
        ITransaction* tra = g_rawAtt->startTransaction(st.get(), sizeof kTpb, kTpb);
        IStatement* stmt = g_rawAtt->prepare(st.get(), tra, 0, "execute procedure B_ADD(?,?)", 3,
                                             IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* in = stmt->getInputMetadata(st.get());
        IMessageMetadata* out = stmt->getOutputMetadata(st.get());
        std::vector<unsigned char> inBuf(in->getMessageLength(st.get())), outBuf(out->getMessageLength(st.get()));
        const int b = 2;
        const std::int16_t notNull = 0;
        std::memcpy(inBuf.data() + in->getOffset(st.get(), 0), &a, 4);
        std::memcpy(inBuf.data() + in->getNullOffset(st.get(), 0), &notNull, 2);
        std::memcpy(inBuf.data() + in->getOffset(st.get(), 1), &b, 4);
        std::memcpy(inBuf.data() + in->getNullOffset(st.get(), 1), &notNull, 2);
        stmt->execute(st.get(), tra, in, inBuf.data(), out, outBuf.data());
        int s;
        std::memcpy(&s, outBuf.data() + out->getOffset(st.get(), 0), 4);
        in->release();
        out->release();
        stmt->free(st.get());
        tra->commit(st.get());
        st.check();
        benchmark::DoNotOptimize(s);
        ++a;
    }
}

void Raw_QueryTable(benchmark::State& state)
{
    fbapi::Status st;
    for (auto _ : state) {
        ITransaction* tra = g_rawAtt->startTransaction(st.get(), sizeof kTpb, kTpb);
        IStatement* stmt = g_rawAtt->prepare(st.get(), tra, 0, kTableSql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* out = stmt->getOutputMetadata(st.get());
        std::vector<unsigned char> buf(out->getMessageLength(st.get()));
        unsigned off[8];
        for (unsigned i = 0; i < 8; ++i) off[i] = out->getOffset(st.get(), i);
        IResultSet* rs = stmt->openCursor(st.get(), tra, nullptr, nullptr, out, 0);
        std::vector<Row8> rows;
        while (rs->fetchNext(st.get(), buf.data()) == IStatus::RESULT_OK) {
            Row8 r;
            const unsigned char* p = buf.data();
            std::memcpy(&r.id, p + off[0], 4);
            std::uint16_t len;
            std::memcpy(&len, p + off[1], 2);
            r.name = QString::fromUtf8(reinterpret_cast<const char*>(p + off[1] + 2), len);
            std::memcpy(&r.price, p + off[2], 8);
            std::memcpy(&r.weight, p + off[3], 8);
            std::memcpy(&r.day, p + off[4], 4);
            std::memcpy(&r.stamp, p + off[5], 8);
            std::memcpy(&r.big, p + off[6], 8);
            std::int16_t s;
            std::memcpy(&s, p + off[7], 2);
            r.small = s;
            rows.push_back(std::move(r));
        }
        rs->close(st.get());
        out->release();
        stmt->free(st.get());
        tra->commit(st.get());
        st.check();
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

// NELVO_BENCH_ITERATIONS fixes the iteration count, so that an instruction count (valgrind
// --tool=callgrind) compares the layer with the raw API on equal work.
void registerBenchmarks()
{
    const long fixed = qEnvironmentVariableIntValue("NELVO_BENCH_ITERATIONS");
    const std::pair<const char*, void (*)(benchmark::State&)> all[] = {
        {"Raw_QueryValue", Raw_QueryValue}, {"Layer_QueryValue", Layer_QueryValue},
        {"Raw_ExecProc", Raw_ExecProc},     {"Layer_ExecProc", Layer_ExecProc},
        {"Raw_QueryTable", Raw_QueryTable}, {"Layer_QueryTable", Layer_QueryTable}};
    for (const auto& [name, fn] : all) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        if (std::strstr(name, "Table")) b->Unit(benchmark::kMillisecond);
        if (fixed > 0) b->Iterations(std::strstr(name, "Table") ? std::max(1L, fixed / 100) : fixed);
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    setUpDatabase();
    registerBenchmarks();
    RatioReporter reporter("layer / raw time (target at most 1.10):",
                           {{"QueryValue", "Layer_QueryValue", "Raw_QueryValue"},
                            {"ExecProc", "Layer_ExecProc", "Raw_ExecProc"},
                            {"QueryTable", "Layer_QueryTable", "Raw_QueryTable"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tearDownDatabase();
    benchmark::Shutdown();
    return 0;
}
