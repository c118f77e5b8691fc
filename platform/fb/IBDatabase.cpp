#include "IBDatabase.h"

#include "FbApi.h"
#include "IBSQL.h"

#include <ibase.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

using namespace Firebird;

namespace {

// A parameter-block builder freed on every path.
struct Xpb {
    explicit Xpb(unsigned kind)
    {
        fbapi::Status st;
        b = fbapi::util()->getXpbBuilder(st.get(), kind, nullptr, 0);
        st.check();
    }
    ~Xpb() { if (b) b->dispose(); }
    IXpbBuilder* b = nullptr;
};

struct DpbItem { const char* name; unsigned char tag; bool isInt; };
constexpr DpbItem kDpbItems[] = {
    {"user_name", isc_dpb_user_name, false},       {"password", isc_dpb_password, false},
    {"sql_role_name", isc_dpb_sql_role_name, false}, {"lc_ctype", isc_dpb_lc_ctype, false},
    {"sql_dialect", isc_dpb_sql_dialect, true},    {"connect_timeout", isc_dpb_connect_timeout, true},
    {"num_buffers", isc_dpb_num_buffers, true},
};

struct TpbItem { const char* name; unsigned char tag; };
constexpr TpbItem kTpbItems[] = {
    {"consistency", isc_tpb_consistency},   {"concurrency", isc_tpb_concurrency}, {"shared", isc_tpb_shared},
    {"protected", isc_tpb_protected},       {"exclusive", isc_tpb_exclusive},     {"wait", isc_tpb_wait},
    {"nowait", isc_tpb_nowait},             {"read", isc_tpb_read},               {"write", isc_tpb_write},
    {"read_committed", isc_tpb_read_committed}, {"rec_version", isc_tpb_rec_version},
    {"no_rec_version", isc_tpb_no_rec_version}, {"no_auto_undo", isc_tpb_no_auto_undo},
    {"autocommit", isc_tpb_autocommit},     {"ignore_limbo", isc_tpb_ignore_limbo},
};

// Splits "name=value" (or a bare "name"); names are compared in lower case, with a leading "isc_dpb_"
// or "isc_tpb_" tolerated.
void splitParam(const QString& line, QString& name, QString& value, const char* prefix)
{
    const int eq = line.indexOf(QLatin1Char('='));
    name = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
    value = eq < 0 ? QString() : line.mid(eq + 1);
    if (name.startsWith(QLatin1String(prefix))) name = name.mid(static_cast<int>(strlen(prefix)));
}

}  // namespace

// ---------------------------------------------------------------------------------------- database

TIBDatabase::TIBDatabase(QObject* owner) : QObject(owner) {}

TIBDatabase::~TIBDatabase()
{
    Close();
    for (TIBTransaction* t : std::set<TIBTransaction*>(transactions_)) t->setDefaultDatabase(nullptr);
    for (TIBSQL* s : std::set<TIBSQL*>(statements_)) s->detachFromDatabase();
    delete codec_;
}

QString TIBDatabase::paramValue(const QString& name) const
{
    for (const QString& line : Params) {
        QString n, v;
        splitParam(line, n, v, "isc_dpb_");
        if (n == name.toLower()) return v;
    }
    return {};
}

QString TIBDatabase::connectionCharset() const
{
    const QString cs = paramValue(QStringLiteral("lc_ctype")).trimmed().toUpper();
    return cs.isEmpty() ? QStringLiteral("NONE") : cs;
}

void TIBDatabase::Open()
{
    if (att_) return;
    Xpb dpb(IXpbBuilder::DPB);
    {
        fbapi::Status st;
        for (const QString& line : Params) {
            QString n, v;
            splitParam(line, n, v, "isc_dpb_");
            if (n.isEmpty()) continue;
            const DpbItem* item = nullptr;
            for (const DpbItem& i : kDpbItems)
                if (n == QLatin1String(i.name)) item = &i;
            if (!item) raiseClientError(QStringLiteral("Unknown connection parameter: %1").arg(n));
            if (item->isInt) dpb.b->insertInt(st.get(), item->tag, v.trimmed().toInt());
            else dpb.b->insertString(st.get(), item->tag, v.toUtf8().constData());
            st.check();
        }
        // Texts of errors in UTF-8, whatever the connection character set.
        dpb.b->insertInt(st.get(), isc_dpb_utf8_filename, 1);
        st.check();
    }
    fbapi::Status st;
    const QByteArray name = DatabaseName.toUtf8();
    const unsigned len = dpb.b->getBufferLength(st.get());
    const unsigned char* buf = dpb.b->getBuffer(st.get());
    st.check();
    IAttachment* att = fbapi::provider()->attachDatabase(st.get(), name.constData(), len, buf);
    if (st.failed()) {
        if (att) att->release();
        st.check();
    }
    att_ = att;
    delete codec_;
    codec_ = new fbapi::Codec(connectionCharset());

    // The database dialect and this attachment's identifier.
    const unsigned char items[] = {isc_info_db_sql_dialect, isc_info_attachment_id, isc_info_end};
    unsigned char info[64] = {};
    att_->getInfo(st.get(), sizeof items, items, sizeof info, info);
    if (!st.failed()) {
        for (const unsigned char* p = info; p < info + sizeof info && *p != isc_info_end;) {
            const unsigned char item = *p++;
            const int l = static_cast<int>(isc_vax_integer(reinterpret_cast<const char*>(p), 2));
            p += 2;
            const qint64 v = isc_portable_integer(p, static_cast<short>(l));
            p += l;
            if (item == isc_info_db_sql_dialect) dbDialect_ = static_cast<int>(v);
            else if (item == isc_info_attachment_id) attachmentId_ = v;
            else break;
        }
    }
    st.clear();
}

void TIBDatabase::Close()
{
    if (!att_) return;
    for (TIBTransaction* t : std::set<TIBTransaction*>(transactions_))
        if (t->InTransaction()) t->endWithDefaultAction();
    for (TIBSQL* s : std::set<TIBSQL*>(statements_)) s->FreeHandle();
    fbapi::Status st;
    att_->detach(st.get());
    if (st.failed()) att_->release();  // the connection is gone: just let the interface go
    att_ = nullptr;
    attachmentId_ = 0;
}

IAttachment* TIBDatabase::attachment() const
{
    if (!att_) raiseClientError(QStringLiteral("Database not connected"));
    return att_;
}

const fbapi::Codec& TIBDatabase::codec() const
{
    static const fbapi::Codec utf8;
    return codec_ ? *codec_ : utf8;
}

void ShutdownFirebirdClient()
{
    fbapi::Status st;
    fbapi::provider()->shutdown(st.get(), 0, fb_shutrsn_app_stopped);
}

// ------------------------------------------------------------------------------------- transaction

TIBTransaction::TIBTransaction(QObject* owner) : QObject(owner) {}

TIBTransaction::~TIBTransaction()
{
    if (tra_) endWithDefaultAction();
    if (db_) db_->unregisterTransaction(this);
}

void TIBTransaction::setDefaultDatabase(TIBDatabase* db)
{
    if (db_ == db) return;
    if (db_) db_->unregisterTransaction(this);
    db_ = db;
    if (db_) db_->registerTransaction(this);
}

namespace {

// The parameter block of a list of transaction items. Programs use a handful of lists over and over,
// so each is built once.
QByteArray transactionBlock(const QStringList& params)
{
    static std::mutex lock;
    static std::map<QStringList, QByteArray> cache;
    std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find(params);
    if (it != cache.end()) return it->second;
    Xpb tpb(IXpbBuilder::TPB);
    fbapi::Status st;
    for (const QString& line : params) {
        QString n, v;
        splitParam(line, n, v, "isc_tpb_");
        if (n.isEmpty()) continue;
        if (n == QLatin1String("lock_timeout")) {
            tpb.b->insertInt(st.get(), isc_tpb_lock_timeout, v.trimmed().toInt());
        } else {
            const TpbItem* item = nullptr;
            for (const TpbItem& i : kTpbItems)
                if (n == QLatin1String(i.name)) item = &i;
            if (!item) raiseClientError(QStringLiteral("Unknown transaction parameter: %1").arg(n));
            tpb.b->insertTag(st.get(), item->tag);
        }
        st.check();
    }
    const unsigned len = tpb.b->getBufferLength(st.get());
    const unsigned char* buf = tpb.b->getBuffer(st.get());
    st.check();
    QByteArray block(reinterpret_cast<const char*>(buf), static_cast<qsizetype>(len));
    if (cache.size() < 64) cache.emplace(params, block);
    return block;
}

}  // namespace

void TIBTransaction::StartTransaction()
{
    if (tra_) raiseClientError(QStringLiteral("Transaction is already active"));
    if (!db_) raiseClientError(QStringLiteral("Transaction has no database"));
    IAttachment* att = db_->attachment();
    const QByteArray tpb = transactionBlock(Params);
    fbapi::Status st;
    ITransaction* tra = att->startTransaction(st.get(), static_cast<unsigned>(tpb.size()),
                                              reinterpret_cast<const unsigned char*>(tpb.constData()));
    if (st.failed()) {
        if (tra) tra->release();
        st.check();
    }
    tra_ = tra;
}

void TIBTransaction::closeCursors()
{
    for (TIBSQL* s : std::set<TIBSQL*>(cursors_)) s->Close();
    cursors_.clear();
}

void TIBTransaction::release()
{
    if (tra_) tra_->release();
    tra_ = nullptr;
}

void TIBTransaction::Commit()
{
    ITransaction* t = handle();
    closeCursors();
    fbapi::Status st;
    t->commit(st.get());
    if (st.failed()) {
        // A failed commit leaves the transaction active; the caller may roll it back.
        st.check();
    }
    tra_ = nullptr;  // a successful commit releases the interface
}

void TIBTransaction::Rollback()
{
    ITransaction* t = handle();
    closeCursors();
    fbapi::Status st;
    t->rollback(st.get());
    if (st.failed()) {
        // The connection may be gone: the transaction is over either way.
        const EIBError e = st.error();
        release();
        raiseDBError(e);
    }
    tra_ = nullptr;
}

void TIBTransaction::CommitRetaining()
{
    fbapi::Status st;
    handle()->commitRetaining(st.get());
    st.check();
}

void TIBTransaction::RollbackRetaining()
{
    fbapi::Status st;
    handle()->rollbackRetaining(st.get());
    st.check();
}

ITransaction* TIBTransaction::handle() const
{
    if (!tra_) raiseClientError(QStringLiteral("Transaction is not active"));
    return tra_;
}

void TIBTransaction::endWithDefaultAction()
{
    if (!tra_) return;
    closeCursors();
    fbapi::Status st;
    if (DefaultAction == TTransactionAction::Commit) {
        tra_->commit(st.get());
        if (st.failed()) {
            st.clear();
            tra_->rollback(st.get());
        }
    } else {
        tra_->rollback(st.get());
    }
    if (st.failed()) tra_->release();
    tra_ = nullptr;
}
