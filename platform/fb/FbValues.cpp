#include "FbValues.h"

#include "FbApi.h"

#include <ibase.h>

#include <cmath>
#include <cstring>

using namespace Firebird;

namespace {

constexpr int kCharsetOctets = 1;
constexpr double kFbTimeUnitsPerDay = 864000000.0;  // ISC_TIME counts 1/10000 s

const std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                               10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
                               100000000000000LL, 1000000000000000LL, 10000000000000000LL,
                               100000000000000000LL, 1000000000000000000LL};

std::int64_t readScaled(const TIBColumn& c, const unsigned char* p)
{
    switch (c.type) {
    case SQL_SHORT: { std::int16_t v; std::memcpy(&v, p, 2); return v; }
    case SQL_LONG: { std::int32_t v; std::memcpy(&v, p, 4); return v; }
    default: { std::int64_t v; std::memcpy(&v, p, 8); return v; }
    }
}

void checkBlob(fbapi::Status& st, IBlob* blob)
{
    if (!st.failed()) return;
    if (blob) blob->release();
    st.check();
}

}  // namespace

Variant scaledToVariant(std::int64_t v, int scale, bool bigint)
{
    if (scale == 0) return bigint ? Variant(v) : Variant(static_cast<int>(v));
    if (scale > 0) return Variant(v * kPow10[std::min(scale, 18)]);
    const int s = -scale;
    if (s <= 4) {
        const std::int64_t f = kPow10[4 - s];
        if (v > INT64_MAX / f || v < INT64_MIN / f) return Variant(static_cast<double>(v) / kPow10[s]);
        return Variant::fromCurrencyRaw(v * f);
    }
    return Variant(static_cast<double>(v) / std::pow(10.0, s));
}

// A Variant as an integer of the given scale (value * 10^-scale), rounded half away from zero.
std::int64_t variantToScaled(const Variant& v, int scale)
{
    if (scale == 0) {
        if (v.type() == Variant::Type::Boolean) return v.toBool() ? 1 : 0;
        if (v.type() == Variant::Type::Double || v.type() == Variant::Type::Currency ||
            v.type() == Variant::Type::String)
            return std::llround(v.toDouble());
        return v.toInt64();
    }
    const int s = -scale;
    if (v.type() == Variant::Type::Currency && s <= 4) {
        const std::int64_t raw = v.toCurrencyRaw();
        const std::int64_t d = kPow10[4 - s];
        const std::int64_t q = raw / d, r = raw % d;
        return q + (2 * std::llabs(r) >= d ? (raw < 0 ? -1 : 1) : 0);
    }
    if (v.type() == Variant::Type::Integer || v.type() == Variant::Type::Int64) return v.toInt64() * kPow10[s];
    if (v.type() == Variant::Type::Boolean) return (v.toBool() ? 1 : 0) * kPow10[s];
    return std::llround(v.toDouble() * std::pow(10.0, s));
}

double fbDateToDays(ISC_DATE d) { return static_cast<double>(d - fbapi::kFbDateOffset); }

ISC_DATE daysToFbDate(double days)
{
    return static_cast<ISC_DATE>(std::floor(days + 1e-9)) + fbapi::kFbDateOffset;
}

double fbTimeToDays(ISC_TIME t) { return t / kFbTimeUnitsPerDay; }

ISC_TIME daysToFbTime(double days)
{
    const double frac = std::fabs(days - std::trunc(days));
    ISC_TIME t = static_cast<ISC_TIME>(std::llround(frac * kFbTimeUnitsPerDay));
    if (t >= static_cast<ISC_TIME>(kFbTimeUnitsPerDay)) t = 0;
    return t;
}

double fbTimestampToDays(const ISC_TIMESTAMP& ts)
{
    const double days = static_cast<double>(ts.timestamp_date - fbapi::kFbDateOffset);
    const double frac = ts.timestamp_time / kFbTimeUnitsPerDay;
    return days >= 0 ? days + frac : days - frac;
}

ISC_TIMESTAMP daysToFbTimestamp(double dt)
{
    const double whole = std::trunc(dt);
    std::int64_t units = std::llround(std::fabs(dt - whole) * kFbTimeUnitsPerDay);
    std::int64_t day = static_cast<std::int64_t>(whole);
    if (units >= static_cast<std::int64_t>(kFbTimeUnitsPerDay)) { units = 0; day += dt >= 0 ? 1 : -1; }
    ISC_TIMESTAMP ts;
    ts.timestamp_date = static_cast<ISC_DATE>(day + fbapi::kFbDateOffset);
    ts.timestamp_time = static_cast<ISC_TIME>(units);
    return ts;
}

bool TIBColumn::isBlob() const { return type == SQL_BLOB; }
bool TIBColumn::isText() const
{
    return (type == SQL_TEXT || type == SQL_VARYING) && static_cast<int>(charSet) != kCharsetOctets;
}

std::vector<TIBColumn> describeColumns(IMessageMetadata* meta)
{
    std::vector<TIBColumn> cols;
    if (!meta) return cols;
    fbapi::Status st;
    const unsigned n = meta->getCount(st.get());
    st.check();
    cols.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        TIBColumn& c = cols[i];
        c.name = QString::fromUtf8(meta->getAlias(st.get(), i));
        c.field = QString::fromUtf8(meta->getField(st.get(), i));
        c.relation = QString::fromUtf8(meta->getRelation(st.get(), i));
        c.type = meta->getType(st.get(), i) & ~1u;
        c.subType = meta->getSubType(st.get(), i);
        c.scale = meta->getScale(st.get(), i);
        c.length = meta->getLength(st.get(), i);
        c.charSet = meta->getCharSet(st.get(), i);
        c.nullable = meta->isNullable(st.get(), i);
        c.offset = meta->getOffset(st.get(), i);
        c.nullOffset = meta->getNullOffset(st.get(), i);
        st.check();
        if (c.name.isEmpty()) c.name = c.field;
    }
    return cols;
}

bool isColumnNull(const TIBColumn& c, const unsigned char* msg)
{
    std::int16_t n;
    std::memcpy(&n, msg + c.nullOffset, 2);
    return n != 0;
}

Variant readColumn(const TIBColumn& c, const unsigned char* msg, const FbValueContext& ctx)
{
    if (isColumnNull(c, msg)) return Variant::null();
    const unsigned char* p = msg + c.offset;
    switch (c.type) {
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
        return scaledToVariant(readScaled(c, p), c.scale, c.type == SQL_INT64);
    case SQL_FLOAT: { float f; std::memcpy(&f, p, 4); return Variant(static_cast<double>(f)); }
    case SQL_DOUBLE: case SQL_D_FLOAT: { double d; std::memcpy(&d, p, 8); return Variant(d); }
    case SQL_TYPE_DATE: { ISC_DATE d; std::memcpy(&d, p, 4); return Variant::fromDateTime(fbDateToDays(d)); }
    case SQL_TYPE_TIME: { ISC_TIME t; std::memcpy(&t, p, 4); return Variant::fromDateTime(fbTimeToDays(t)); }
    case SQL_TIMESTAMP: { ISC_TIMESTAMP ts; std::memcpy(&ts, p, 8); return Variant::fromDateTime(fbTimestampToDays(ts)); }
    case SQL_BOOLEAN: return Variant(*p != 0);
    case SQL_TEXT: {
        if (static_cast<int>(c.charSet) == kCharsetOctets)
            return Variant(QByteArray(reinterpret_cast<const char*>(p), static_cast<int>(c.length)));
        int len = static_cast<int>(c.length);
        while (len > 0 && p[len - 1] == ' ') --len;  // CHAR comes padded to its byte length
        return Variant(ctx.codec->decode(reinterpret_cast<const char*>(p), len));
    }
    case SQL_VARYING: {
        std::uint16_t len; std::memcpy(&len, p, 2);
        const char* s = reinterpret_cast<const char*>(p + 2);
        if (static_cast<int>(c.charSet) == kCharsetOctets) return Variant(QByteArray(s, len));
        return Variant(ctx.codec->decode(s, len));
    }
    case SQL_BLOB: {
        const QByteArray data = readBlobColumn(c, msg, ctx);
        if (c.subType == 1) return Variant(ctx.codec->decode(data.constData(), static_cast<int>(data.size())));
        return Variant(data);
    }
    case SQL_NULL: return Variant::null();
    default: raiseClientError(QStringLiteral("Unsupported column type %1 of %2").arg(c.type).arg(c.name));
    }
}

QByteArray readBlobColumn(const TIBColumn& c, const unsigned char* msg, const FbValueContext& ctx)
{
    if (isColumnNull(c, msg) || c.type != SQL_BLOB) return {};
    ISC_QUAD id;
    std::memcpy(&id, msg + c.offset, sizeof id);
    return readBlob(ctx, id);
}

unsigned neededTextLength(const TIBColumn& c, const Variant& v, const fbapi::Codec& codec)
{
    if (v.isNullOrEmpty() || (c.type != SQL_TEXT && c.type != SQL_VARYING && c.type != SQL_NULL)) return 0;
    const unsigned need = static_cast<unsigned>(
        v.type() == Variant::Type::Bytes ? v.toBytes().size() : codec.encode(v.toString()).size());
    if (c.type == SQL_NULL) return std::max(need, 1u);
    return need > c.length ? need : 0;
}

void writeParam(const TIBColumn& c, unsigned char* msg, const Variant& v, const FbValueContext& ctx)
{
    std::int16_t nullFlag = v.isNullOrEmpty() ? -1 : 0;
    std::memcpy(msg + c.nullOffset, &nullFlag, 2);
    if (nullFlag) return;
    unsigned char* p = msg + c.offset;
    switch (c.type) {
    case SQL_SHORT: {
        const std::int64_t x = variantToScaled(v, c.scale);
        if (x < INT16_MIN || x > INT16_MAX) raiseClientError(QStringLiteral("Value out of range for %1").arg(c.name));
        const std::int16_t s = static_cast<std::int16_t>(x); std::memcpy(p, &s, 2); break;
    }
    case SQL_LONG: {
        const std::int64_t x = variantToScaled(v, c.scale);
        if (x < INT32_MIN || x > INT32_MAX) raiseClientError(QStringLiteral("Value out of range for %1").arg(c.name));
        const std::int32_t s = static_cast<std::int32_t>(x); std::memcpy(p, &s, 4); break;
    }
    case SQL_INT64: { const std::int64_t x = variantToScaled(v, c.scale); std::memcpy(p, &x, 8); break; }
    case SQL_FLOAT: { const float f = static_cast<float>(v.toDouble()); std::memcpy(p, &f, 4); break; }
    case SQL_DOUBLE: case SQL_D_FLOAT: { const double d = v.toDouble(); std::memcpy(p, &d, 8); break; }
    case SQL_TYPE_DATE: { const ISC_DATE d = daysToFbDate(v.toDateTime()); std::memcpy(p, &d, 4); break; }
    case SQL_TYPE_TIME: { const ISC_TIME t = daysToFbTime(v.toDateTime()); std::memcpy(p, &t, 4); break; }
    case SQL_TIMESTAMP: { const ISC_TIMESTAMP ts = daysToFbTimestamp(v.toDateTime()); std::memcpy(p, &ts, 8); break; }
    case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; break;
    case SQL_TEXT: case SQL_VARYING: case SQL_NULL: {
        const QByteArray b = (v.type() == Variant::Type::Bytes) ? v.toBytes() : ctx.codec->encode(v.toString());
        if (static_cast<unsigned>(b.size()) > c.length)
            raiseClientError(QStringLiteral("Text too long for parameter %1").arg(c.name));
        if (c.type == SQL_TEXT) {
            std::memset(p, ' ', c.length);
            std::memcpy(p, b.constData(), static_cast<size_t>(b.size()));
        } else {
            const std::uint16_t len = static_cast<std::uint16_t>(b.size());
            std::memcpy(p, &len, 2);
            std::memcpy(p + 2, b.constData(), static_cast<size_t>(b.size()));
        }
        break;
    }
    case SQL_BLOB: {
        const QByteArray b = (v.type() == Variant::Type::Bytes) ? v.toBytes() : ctx.codec->encode(v.toString());
        const ISC_QUAD id = writeBlob(ctx, b);
        std::memcpy(p, &id, sizeof id);
        break;
    }
    default: raiseClientError(QStringLiteral("Unsupported parameter type %1 of %2").arg(c.type).arg(c.name));
    }
}

QByteArray readBlob(const FbValueContext& ctx, const ISC_QUAD& id)
{
    fbapi::Status st;
    ISC_QUAD blobId = id;
    IBlob* blob = ctx.att->openBlob(st.get(), ctx.tra, &blobId, 0, nullptr);
    checkBlob(st, blob);
    QByteArray data;
    char buf[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(st.get(), sizeof buf, buf, &got);
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
            data.append(buf, static_cast<int>(got));
            continue;
        }
        if (rc == IStatus::RESULT_NO_DATA) break;
        checkBlob(st, blob);
        break;
    }
    blob->close(st.get());
    checkBlob(st, blob);
    return data;
}

ISC_QUAD writeBlob(const FbValueContext& ctx, const QByteArray& data)
{
    fbapi::Status st;
    ISC_QUAD id{};
    IBlob* blob = ctx.att->createBlob(st.get(), ctx.tra, &id, 0, nullptr);
    checkBlob(st, blob);
    constexpr int kSegment = 32768;
    for (qsizetype pos = 0; pos < data.size(); pos += kSegment) {
        const unsigned n = static_cast<unsigned>(std::min<qsizetype>(kSegment, data.size() - pos));
        blob->putSegment(st.get(), n, data.constData() + pos);
        if (st.failed()) {
            fbapi::Status cancel;
            blob->cancel(cancel.get());
            if (cancel.failed()) blob->release();
            st.check();
        }
    }
    blob->close(st.get());
    checkBlob(st, blob);
    return id;
}
