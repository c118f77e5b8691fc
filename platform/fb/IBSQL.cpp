#include "IBSQL.h"

#include "FbApi.h"

#include <ibase.h>

using namespace Firebird;

TIBSQL::TIBSQL(QObject* owner) : QObject(owner) {}

TIBSQL::~TIBSQL()
{
    FreeHandle();
    if (db_) db_->unregisterStatement(this);
}

void TIBSQL::setDatabase(TIBDatabase* db)
{
    if (db_ == db) return;
    FreeHandle();
    if (db_) db_->unregisterStatement(this);
    db_ = db;
    if (db_) db_->registerStatement(this);
}

void TIBSQL::detachFromDatabase()
{
    FreeHandle();
    db_ = nullptr;
}

TIBTransaction* TIBSQL::Transaction() const
{
    if (tr_) return tr_;
    return db_ ? db_->DefaultTransaction : nullptr;
}

void TIBSQL::setSQL(const QString& sql)
{
    if (sql == sql_ && stmt_) return;
    FreeHandle();
    sql_ = sql;
    parsed_ = parseSqlParams(sql);
    params_.clear();
}

void TIBSQL::Prepare()
{
    if (stmt_) return;
    if (!db_) raiseClientError(QStringLiteral("Statement has no database"));
    TIBTransaction* t = Transaction();
    if (!t) raiseClientError(QStringLiteral("Statement has no transaction"));
    if (sql_.trimmed().isEmpty()) raiseClientError(QStringLiteral("Empty SQL statement"));
    IAttachment* att = db_->attachment();
    ITransaction* tra = t->handle();
    const QByteArray text = db_->codec().encode(parsed_.text);
    fbapi::Status st;
    IStatement* stmt = att->prepare(st.get(), tra, static_cast<unsigned>(text.size()), text.constData(),
                                    static_cast<unsigned>(db_->SQLDialect), IStatement::PREPARE_PREFETCH_METADATA);
    if (st.failed()) {
        if (stmt) stmt->release();
        st.check();
    }
    stmt_ = stmt;
    const unsigned t0 = stmt_->getType(st.get());
    inMeta_ = stmt_->getInputMetadata(st.get());
    outMeta_ = stmt_->getOutputMetadata(st.get());
    if (st.failed()) {
        const EIBError e = st.error();
        FreeHandle();
        raiseDBError(e);
    }
    switch (t0) {
    case 1: case 2: case 3: case 4: case 5: case 8: case 12: case 13: type_ = static_cast<TIBSQLType>(t0); break;
    default: type_ = TIBSQLType::Other;
    }
    inCols_ = describeColumns(inMeta_);
    outCols_ = describeColumns(outMeta_);
    const unsigned inLen = inMeta_->getMessageLength(st.get());
    const unsigned outLen = outMeta_->getMessageLength(st.get());
    st.check();
    inBuf_.assign(inLen, 0);
    outBuf_.assign(outLen, 0);
    if (params_.size() < inCols_.size()) params_.resize(inCols_.size(), Variant::null());
}

void TIBSQL::requirePrepared()
{
    if (!stmt_) Prepare();
}

TIBSQLType TIBSQL::SQLType()
{
    requirePrepared();
    return type_;
}

int TIBSQL::ParamCount()
{
    requirePrepared();
    return static_cast<int>(inCols_.size());
}

const std::vector<TIBColumn>& TIBSQL::ParamInfo()
{
    requirePrepared();
    return inCols_;
}

void TIBSQL::setParam(int index, const Variant& value)
{
    if (index < 0) raiseClientError(QStringLiteral("Parameter index %1 out of range").arg(index));
    if (static_cast<size_t>(index) >= params_.size()) params_.resize(static_cast<size_t>(index) + 1, Variant::null());
    params_[static_cast<size_t>(index)] = value;
}

const Variant& TIBSQL::param(int index) const
{
    static const Variant null = Variant::null();
    return (index >= 0 && static_cast<size_t>(index) < params_.size()) ? params_[static_cast<size_t>(index)] : null;
}

void TIBSQL::clearParams()
{
    for (Variant& v : params_) v = Variant::null();
}

FbValueContext TIBSQL::valueContext() const
{
    FbValueContext ctx;
    ctx.att = db_ ? db_->attachment() : nullptr;
    TIBTransaction* t = cursorTr_ ? cursorTr_ : Transaction();
    ctx.tra = t ? t->handle() : nullptr;
    ctx.codec = db_ ? &db_->codec() : nullptr;
    return ctx;
}

// The input description to execute with: null for the prepared one, or a copy with longer texts when
// a value does not fit its parameter (the server then decides whether it fits the target); cols then
// receives the copy's layout.
IMessageMetadata* TIBSQL::inputMetadataFor(std::vector<TIBColumn>& cols)
{
    const fbapi::Codec& codec = db_->codec();
    IMetadataBuilder* builder = nullptr;
    fbapi::Status st;
    for (size_t i = 0; i < inCols_.size(); ++i) {
        const unsigned need = neededTextLength(inCols_[i], params_[i], codec);
        if (!need) continue;
        if (!builder) {
            builder = inMeta_->getBuilder(st.get());
            st.check();
        }
        if (inCols_[i].type != SQL_VARYING) builder->setType(st.get(), static_cast<unsigned>(i), SQL_VARYING | 1);
        builder->setLength(st.get(), static_cast<unsigned>(i), need);
        if (st.failed()) {
            builder->release();
            st.check();
        }
    }
    if (!builder) return nullptr;
    IMessageMetadata* meta = builder->getMetadata(st.get());
    builder->release();
    st.check();
    cols = describeColumns(meta);
    return meta;
}

void TIBSQL::ExecQuery()
{
    requirePrepared();
    Close();
    TIBTransaction* t = Transaction();
    if (!t) raiseClientError(QStringLiteral("Statement has no transaction"));
    ITransaction* tra = t->handle();
    FbValueContext ctx{db_->attachment(), tra, &db_->codec()};

    // Input message: the prepared layout, or a widened one for long texts.
    std::vector<TIBColumn> widenedCols;
    IMessageMetadata* inMeta = inputMetadataFor(widenedCols);
    const std::vector<TIBColumn>& cols = inMeta ? widenedCols : inCols_;
    std::vector<unsigned char> widened;
    unsigned char* inBuf = inBuf_.data();
    fbapi::Status st;
    if (inMeta) {
        widened.assign(inMeta->getMessageLength(st.get()), 0);
        inBuf = widened.data();
    }
    struct MetaGuard { IMessageMetadata* m; ~MetaGuard() { if (m) m->release(); } } guard{inMeta};
    for (size_t i = 0; i < cols.size(); ++i) writeParam(cols[i], inBuf, params_[i], ctx);
    IMessageMetadata* useIn = inMeta ? inMeta : inMeta_;

    hasRow_ = false;
    eof_ = true;
    if (type_ == TIBSQLType::Select || type_ == TIBSQLType::SelectForUpdate) {
        IResultSet* rs = stmt_->openCursor(st.get(), tra, useIn, inBuf, outMeta_, 0);
        if (st.failed()) {
            if (rs) rs->release();
            st.check();
        }
        cursor_ = rs;
        cursorTr_ = t;
        t->registerCursor(this);
        eof_ = false;
        Next();
    } else {
        IMessageMetadata* out = outCols_.empty() ? nullptr : outMeta_;
        stmt_->execute(st.get(), tra, useIn, inBuf, out, out ? outBuf_.data() : nullptr);
        st.check();
        hasRow_ = out != nullptr;
    }
}

void TIBSQL::Next()
{
    if (!cursor_ || eof_) return;
    fbapi::Status st;
    const int rc = cursor_->fetchNext(st.get(), outBuf_.data());
    if (rc == IStatus::RESULT_OK) {
        hasRow_ = true;
        return;
    }
    hasRow_ = false;
    eof_ = true;
    if (rc == IStatus::RESULT_NO_DATA) return;
    const EIBError e = st.error();
    Close();
    raiseDBError(e);
}

void TIBSQL::Close()
{
    if (cursor_) {
        fbapi::Status st;
        cursor_->close(st.get());
        if (st.failed()) cursor_->release();
        cursor_ = nullptr;
    }
    if (cursorTr_) {
        cursorTr_->unregisterCursor(this);
        cursorTr_ = nullptr;
    }
    eof_ = true;
}

void TIBSQL::FreeHandle()
{
    Close();
    if (inMeta_) { inMeta_->release(); inMeta_ = nullptr; }
    if (outMeta_) { outMeta_->release(); outMeta_ = nullptr; }
    if (stmt_) {
        fbapi::Status st;
        stmt_->free(st.get());
        if (st.failed()) stmt_->release();
        stmt_ = nullptr;
    }
    inCols_.clear();
    outCols_.clear();
    hasRow_ = false;
    type_ = TIBSQLType::Unknown;
}

int TIBSQL::FieldCount()
{
    requirePrepared();
    return static_cast<int>(outCols_.size());
}

const std::vector<TIBColumn>& TIBSQL::FieldInfo()
{
    requirePrepared();
    return outCols_;
}

const QString& TIBSQL::FieldName(int index)
{
    requirePrepared();
    if (index < 0 || static_cast<size_t>(index) >= outCols_.size())
        raiseClientError(QStringLiteral("Field index %1 out of range").arg(index));
    return outCols_[static_cast<size_t>(index)].name;
}

int TIBSQL::FieldIndex(const QString& name)
{
    requirePrepared();
    for (size_t i = 0; i < outCols_.size(); ++i)
        if (outCols_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void TIBSQL::requireRow(int index) const
{
    if (!hasRow_) raiseClientError(QStringLiteral("No current row"));
    if (index < 0 || static_cast<size_t>(index) >= outCols_.size())
        raiseClientError(QStringLiteral("Field index %1 out of range").arg(index));
}

Variant TIBSQL::Field(int index) const
{
    requireRow(index);
    const TIBColumn& c = outCols_[static_cast<size_t>(index)];
    // Only blobs need the attachment and transaction; the rest is in the row buffer.
    if (c.isBlob()) return readColumn(c, outBuf_.data(), valueContext());
    return readColumn(c, outBuf_.data(), FbValueContext{nullptr, nullptr, &db_->codec()});
}

void TIBSQL::ReadRow(std::vector<Variant>& row) const
{
    if (!hasRow_) raiseClientError(QStringLiteral("No current row"));
    row.clear();
    row.reserve(outCols_.size());
    FbValueContext ctx{nullptr, nullptr, &db_->codec()};
    for (const TIBColumn& c : outCols_) {
        if (c.isBlob() && !ctx.att) ctx = valueContext();
        row.push_back(readColumn(c, outBuf_.data(), ctx));
    }
}

Variant TIBSQL::FieldByName(const QString& name)
{
    const int i = FieldIndex(name);
    if (i < 0) raiseClientError(QStringLiteral("Field %1 not found").arg(name));
    return Field(i);
}

bool TIBSQL::FieldIsNull(int index) const
{
    requireRow(index);
    return isColumnNull(outCols_[static_cast<size_t>(index)], outBuf_.data());
}

QByteArray TIBSQL::FieldBlob(int index) const
{
    requireRow(index);
    return readBlobColumn(outCols_[static_cast<size_t>(index)], outBuf_.data(), valueContext());
}
