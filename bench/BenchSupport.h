#pragma once
// What the benchmarks share: a private copy of the template database, a raw OO API attachment to it
// for the "raw" side of a comparison, and a reporter that prints time ratios at the end.

#include "FbApi.h"
#include "IBDatabase.h"
#include "IBSQL.h"

#include <benchmark/benchmark.h>

#include <firebird/Interface.h>
#include <ibase.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A copy of the template database in a temporary folder, removed with the object.
class BenchDb {
public:
    BenchDb()
    {
        path_ = dir_.filePath(QStringLiteral("bench.fdb"));
        if (!QFile::copy(QStringLiteral(NELVO_TEMPLATE_DB), path_))
            throw std::runtime_error("cannot copy the template database");
        QFile(path_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// A connection of the access layer to a benchmark database (user SYSDBA, UTF8).
inline std::unique_ptr<TIBDatabase> openBenchConnection(const QString& path)
{
    auto db = std::make_unique<TIBDatabase>();
    db->DatabaseName = path;
    db->Params = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=UTF8")};
    db->Open();
    return db;
}

// Runs one set-up statement (DDL or DML) in its own committed transaction.
inline void benchExec(TIBDatabase* db, const QString& sql)
{
    TIBTransaction t;
    t.setDefaultDatabase(db);
    t.StartTransaction();
    TIBSQL q;
    q.setDatabase(db);
    q.setTransaction(&t);
    q.setSQL(sql);
    q.ExecQuery();
    q.Close();
    t.Commit();
}

// An attachment through the OO API alone (user SYSDBA, UTF8), as the raw side of a benchmark uses it.
inline Firebird::IAttachment* rawAttach(const QString& path)
{
    fbapi::Status st;
    Firebird::IXpbBuilder* dpb = fbapi::util()->getXpbBuilder(st.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st.get(), isc_dpb_user_name, "SYSDBA");
    dpb->insertString(st.get(), isc_dpb_lc_ctype, "UTF8");
    const QByteArray name = path.toUtf8();
    Firebird::IAttachment* att = fbapi::provider()->attachDatabase(
        st.get(), name.constData(), dpb->getBufferLength(st.get()), dpb->getBuffer(st.get()));
    dpb->dispose();
    st.check();
    return att;
}

// Prints, after the runs, the time of each "measured" benchmark divided by that of its "baseline".
// With repetitions it compares the "min" aggregates (when the benchmarks compute one), else the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string label, measured, baseline;
    };
    RatioReporter(std::string title, std::vector<Ratio> ratios) : title_(std::move(title)), ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool aggregate = r.run_type == Run::RT_Aggregate;
            if (aggregate && r.aggregate_name != "min") continue;
            auto& slot = times_[r.run_name.function_name];
            if (aggregate || !slot.fromAggregate) slot = {r.GetAdjustedRealTime(), aggregate};
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%s\n", title_.c_str());
        for (const Ratio& q : ratios_) {
            const double m = times_[q.measured].time, b = times_[q.baseline].time;
            if (m > 0 && b > 0) std::printf("  %-20s %.3f\n", q.label.c_str(), m / b);
        }
    }

private:
    struct Time {
        double time = 0;
        bool fromAggregate = false;
    };
    std::string title_;
    std::vector<Ratio> ratios_;
    std::map<std::string, Time> times_;
};
