// The start-up cache's load against a raw select of the same rows through the Firebird OO API, in
// one run: 10,000 stored statements (SYS_SQL, texts as blobs) and 50,000 interface texts
// (LNG_INTERFACE), plus the small tables the cache also reads. Both sides attach, read every
// table of the cache into memory and detach. Prints the cache/raw time ratio at the end.

#include "FbApi.h"
#include "IBDatabase.h"
#include "QueryLayer.h"
#include "uFireData.h"

#include <benchmark/benchmark.h>

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace Firebird;

namespace {

QString g_dbPath;
std::unique_ptr<QTemporaryDir> g_folder;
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
    g_folder = std::make_unique<QTemporaryDir>();
    g_dbPath = g_folder->filePath(QStringLiteral("bench.fdb"));
    QFile::copy(QStringLiteral(NELVO_TEMPLATE_DB), g_dbPath);
    QFile(g_dbPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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

    QFile ini(g_folder->filePath(QStringLiteral("nelvo.ini")));
    ini.open(QIODevice::WriteOnly);
    QTextStream(&ini) << "[connection]\ndb=" << g_dbPath << "\nlogin=SYSDBA\npassword=\nrole=\n";
    ini.close();
    QDir::setCurrent(g_folder->path());
}

void tearDownDatabase()
{
    g_db.reset();
    g_folder.reset();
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
        IXpbBuilder* dpb = fbapi::util()->getXpbBuilder(st.get(), IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(st.get(), isc_dpb_user_name, "SYSDBA");
        dpb->insertString(st.get(), isc_dpb_lc_ctype, "UTF8");
        const QByteArray name = g_dbPath.toUtf8();
        IAttachment* att = fbapi::provider()->attachDatabase(st.get(), name.constData(), dpb->getBufferLength(st.get()),
                                                             dpb->getBuffer(st.get()));
        dpb->dispose();
        st.check();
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

// Remembers each benchmark's time per iteration and prints the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double cache = times_["Cache_Load"], raw = times_["Raw_Select"];
        if (raw > 0) std::printf("\ncache load / raw select time (target at most 1.30): %.3f\n", cache / raw);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    setUpDatabase();
    benchmark::RegisterBenchmark("Raw_Select", Raw_Select)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cache_Load", Cache_Load)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tearDownDatabase();
    benchmark::Shutdown();
    ShutdownFirebirdClient();
    return 0;
}
