// The start-up cache's load against a raw select of the same rows through the Firebird OO API, in
// one run: 10,000 stored statements (SYS_SQL, texts as blobs) and 50,000 interface texts
// (LNG_INTERFACE), plus the small tables the cache also reads. Both sides attach, read every
// table of the cache into memory and detach. The two run interleaved, several times each, and the
// ratio of their fastest runs is printed at the end, so that other work on the machine does not
// decide the figure.

#include "BenchSupport.h"
#include "FbApi.h"
#include "IBDatabase.h"
#include "QueryLayer.h"
#include "uFireData.h"

#include <benchmark/benchmark.h>

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace Firebird;

namespace {

QString g_dbPath;
std::unique_ptr<BenchDb> g_benchDb;
// Keeps the database open between the runs, as a running server does.
std::unique_ptr<TIBDatabase> g_db;

// What the cache reads.
const char* const kStatements[] = {
    "select * from LNG_MESSAGES",
    "select * from LNG_REP_MSG",
    "select * from LNG_INTERFACE",
    "select * from SYS_SQL",
    "select SU.ID as USER_ID, FP.* from SEC_USERS SU, SEC_GROUPS SG, SEC_MEMBERSHIP SM, SEC_FRONT_PRIVILEGES FP "
    "where SU.ID = SM.USER_ID and SG.ID = SM.GROUP_ID and SG.ID = FP.GROUP_ID",
    "select SU.ID as USER_ID, FP.* from SEC_USERS SU, SEC_GROUPS SG, SEC_MEMBERSHIP SM, SEC_HOTEL_PRIVILEGES FP "
    "where SU.ID = SM.USER_ID and SG.ID = SM.GROUP_ID and SG.ID = FP.GROUP_ID",
    "select SU.ID as USER_ID, FP.* from SEC_USERS SU, SEC_GROUPS SG, SEC_MEMBERSHIP SM, SEC_SHOP_PRIVILEGES FP "
    "where SU.ID = SM.USER_ID and SG.ID = SM.GROUP_ID and SG.ID = FP.GROUP_ID",
    "select * from FD_USER_FUNCTIONS",
    "select * from FD_USER_EXPORT_EX",
    "select * from FD_USER_IMPORT",
};

void setUpDatabase()
{
    g_benchDb = std::make_unique<BenchDb>();
    g_dbPath = g_benchDb->path();
    g_db = std::make_unique<TIBDatabase>();
    g_db->DatabaseName = g_dbPath;
    g_db->Params = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=UTF8")};
    g_db->Open();
    GetSQLValue(g_db.get(), QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 10000) do begin "
        "insert into SYS_SQL (ID, FORM_NAME, QUERY_NAME, SQL_TYPE, SQL_TEXT) values (:i, 'fFORM_' || (:i / 5), "
        "'frData', mod(:i, 5) + 1, 'select ID, NAME, CODE, PRICE from DIC_TABLE_' || :i || ' where GRP_ID = :GRP_ID "
        "order by NAME'); i = i + 1; end end"));
    GetSQLValue(g_db.get(), QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < 50000) do begin "
        "insert into LNG_INTERFACE (LNG_ID, FORM_NAME, CONTROL_NAME, CAPTION, HINT, ITEMS) values (mod(:i, 3) + 1, "
        "'fFORM_' || (:i / 60), 'control' || :i, 'Подпись элемента ' || :i, iif(mod(:i, 4) = 0, 'Подсказка', null), "
        "iif(mod(:i, 50) = 0, 'first' || ascii_char(13) || ascii_char(10) || 'second', null)); i = i + 1; end end"));

    QFile ini(QFileInfo(g_dbPath).dir().filePath(QStringLiteral("nelvo.ini")));
    ini.open(QIODevice::WriteOnly);
    QTextStream(&ini) << "[connection]\ndb=" << g_dbPath << "\nlogin=SYSDBA\npassword=\nrole=\n";
    ini.close();
    QDir::setCurrent(QFileInfo(g_dbPath).path());
}

void tearDownDatabase()
{
    g_db.reset();
    g_benchDb.reset();
}

void Cache_Load(benchmark::State& state)
{
    for (auto _ : state) {
        TFireData cache;
        if (!cache.Init()) state.SkipWithError("the cache did not load");
        benchmark::DoNotOptimize(cache.sqlQueryCount());
    }
}

// ------------------------------------------------------------------------------- the raw API

// One value as the raw reader keeps it.
struct Cell {
    bool null = true;
    std::int64_t number = 0;
    QString text;
};

QString readBlob(IAttachment* att, ITransaction* tra, const ISC_QUAD& id, CheckStatusWrapper* st)
{
    IBlob* blob = att->openBlob(st, tra, const_cast<ISC_QUAD*>(&id), 0, nullptr);
    QByteArray bytes;
    char chunk[8192];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(st, sizeof chunk, chunk, &got);
        if (rc != IStatus::RESULT_OK && rc != IStatus::RESULT_SEGMENT) break;
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    blob->close(st);
    return QString::fromUtf8(bytes);
}

void Raw_Select(benchmark::State& state)
{
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_wait};
    for (auto _ : state) {
        fbapi::Status st;
        IAttachment* att = rawAttach(g_dbPath);
        ITransaction* tra = att->startTransaction(st.get(), sizeof tpb, tpb);
        std::vector<std::vector<Cell>> rows;
        for (const char* sql : kStatements) {
            IStatement* stmt = att->prepare(st.get(), tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* out = stmt->getOutputMetadata(st.get());
            const unsigned n = out->getCount(st.get());
            std::vector<unsigned> type(n), off(n), nullOff(n);
            for (unsigned i = 0; i < n; ++i) {
                type[i] = out->getType(st.get(), i) & ~1u;
                off[i] = out->getOffset(st.get(), i);
                nullOff[i] = out->getNullOffset(st.get(), i);
            }
            std::vector<unsigned char> buf(out->getMessageLength(st.get()));
            IResultSet* rs = stmt->openCursor(st.get(), tra, nullptr, nullptr, out, 0);
            while (rs->fetchNext(st.get(), buf.data()) == IStatus::RESULT_OK) {
                std::vector<Cell> row(n);
                const unsigned char* p = buf.data();
                for (unsigned i = 0; i < n; ++i) {
                    std::int16_t isNull;
                    std::memcpy(&isNull, p + nullOff[i], 2);
                    if (isNull) continue;
                    Cell& c = row[i];
                    c.null = false;
                    switch (type[i]) {
                    case SQL_VARYING: {
                        std::uint16_t len;
                        std::memcpy(&len, p + off[i], 2);
                        c.text = QString::fromUtf8(reinterpret_cast<const char*>(p + off[i] + 2), len);
                        break;
                    }
                    case SQL_LONG: {
                        std::int32_t v;
                        std::memcpy(&v, p + off[i], 4);
                        c.number = v;
                        break;
                    }
                    case SQL_SHORT: {
                        std::int16_t v;
                        std::memcpy(&v, p + off[i], 2);
                        c.number = v;
                        break;
                    }
                    case SQL_BLOB: {
                        ISC_QUAD id;
                        std::memcpy(&id, p + off[i], sizeof id);
                        c.text = readBlob(att, tra, id, st.get());
                        break;
                    }
                    default: break;
                    }
                }
                rows.push_back(std::move(row));
            }
            rs->close(st.get());
            out->release();
            stmt->free(st.get());
            st.check();
        }
        tra->commit(st.get());
        att->detach(st.get());
        st.check();
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

int main(int argc, char** argv)
{
    // Interleaved runs unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    setUpDatabase();
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> all[] = {{"Raw_Select", Raw_Select}, {"Cache_Load", Cache_Load}};
    for (const auto& [name, fn] : all)
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(7)
            ->ComputeStatistics("min", fastest);
    RatioReporter reporter("cache load / raw select time (target at most 1.30):",
                           {{"cache load", "Cache_Load", "Raw_Select"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tearDownDatabase();
    benchmark::Shutdown();
    ShutdownFirebirdClient();
    return 0;
}
