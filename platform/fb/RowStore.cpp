#include "RowStore.h"

#include "FbValues.h"
#include "IBError.h"

#include <cstring>

namespace {

size_t fixedSize(TStoreKind k)
{
    switch (k) {
    case TStoreKind::Int16: return 2;
    case TStoreKind::Int32: case TStoreKind::Float32: case TStoreKind::Date: case TStoreKind::Time: return 4;
    case TStoreKind::Int64: case TStoreKind::Float64: case TStoreKind::TimeStamp: return 8;
    case TStoreKind::Boolean: return 1;
    default: return 0;
    }
}

std::uint64_t readVarint(const std::uint8_t*& p)
{
    std::uint64_t n = 0;
    int shift = 0;
    for (;;) {
        const std::uint8_t b = *p++;
        n |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return n;
        shift += 7;
    }
}

// The first byte after the value that starts at p.
const std::uint8_t* skip(const std::uint8_t* p, TStoreKind k)
{
    if (const size_t n = fixedSize(k)) return p + n;
    if (k == TStoreKind::Blob && *p++ == 0) return p + 8;
    const std::uint64_t len = readVarint(p);
    return p + len;
}

template <typename T> T load(const std::uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

size_t bitmapBytes(size_t columns) { return (columns + 7) / 8; }

}  // namespace

// ------------------------------------------------------------------------------------------ writer

void RowWriter::begin(size_t columns)
{
    buf_.assign(bitmapBytes(columns), 0);
}

void RowWriter::varint(std::uint64_t n)
{
    while (n >= 0x80) {
        buf_.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    buf_.push_back(static_cast<std::uint8_t>(n));
}

void RowWriter::fixed(const void* p, size_t n)
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    buf_.insert(buf_.end(), b, b + n);
}

void RowWriter::bytes(const char* p, size_t n)
{
    varint(n);
    fixed(p, n);
}

void RowWriter::blobRef(std::uint64_t id)
{
    buf_.push_back(0);
    fixed(&id, 8);
}

void RowWriter::blobData(const char* p, size_t n)
{
    buf_.push_back(1);
    bytes(p, n);
}

void RowWriter::value(size_t column, const TStoreColumn& c, const Variant& v, const TRowContext& ctx,
                      const QString& name)
{
    if (v.isNullOrEmpty()) {
        null(column);
        return;
    }
    try {
        switch (c.kind) {
        case TStoreKind::Int16: case TStoreKind::Int32: {
            const std::int64_t x = variantToScaled(v, c.scale);
            const bool small = c.kind == TStoreKind::Int16;
            if (small ? (x < INT16_MIN || x > INT16_MAX) : (x < INT32_MIN || x > INT32_MAX))
                raiseClientError(QStringLiteral("Value %1 out of range for field %2").arg(v.toString(), name));
            if (small) { const std::int16_t s = static_cast<std::int16_t>(x); fixed(&s, 2); }
            else { const std::int32_t s = static_cast<std::int32_t>(x); fixed(&s, 4); }
            break;
        }
        case TStoreKind::Int64: { const std::int64_t x = variantToScaled(v, c.scale); fixed(&x, 8); break; }
        case TStoreKind::Float32: { const float f = static_cast<float>(v.toDouble()); fixed(&f, 4); break; }
        case TStoreKind::Float64: { const double d = v.toDouble(); fixed(&d, 8); break; }
        case TStoreKind::Date: { const ISC_DATE d = daysToFbDate(v.toDateTime()); fixed(&d, 4); break; }
        case TStoreKind::Time: { const ISC_TIME t = daysToFbTime(v.toDateTime()); fixed(&t, 4); break; }
        case TStoreKind::TimeStamp: { const ISC_TIMESTAMP ts = daysToFbTimestamp(v.toDateTime()); fixed(&ts, 8); break; }
        case TStoreKind::Boolean: { const std::uint8_t b = v.toBool() ? 1 : 0; fixed(&b, 1); break; }
        case TStoreKind::Text: {
            const QByteArray b = v.type() == Variant::Type::Bytes ? v.toBytes() : ctx.encodeText(v.toString());
            bytes(b.constData(), static_cast<size_t>(b.size()));
            break;
        }
        case TStoreKind::Bytes: {
            const QByteArray b = v.toBytes();
            bytes(b.constData(), static_cast<size_t>(b.size()));
            break;
        }
        case TStoreKind::Blob: {
            const QByteArray b = c.textBlob && v.type() != Variant::Type::Bytes ? ctx.encodeText(v.toString()) : v.toBytes();
            blobData(b.constData(), static_cast<size_t>(b.size()));
            break;
        }
        }
    } catch (const VariantCastError&) {
        raiseClientError(QStringLiteral("'%1' is not a valid value for field %2").arg(v.toString(), name));
    }
}

void RowWriter::copy(size_t column, const std::vector<TStoreColumn>& cols, const std::uint8_t* row)
{
    const std::uint8_t* p = rowcodec::find(row, cols, column);
    if (!p) {
        null(column);
        return;
    }
    fixed(p, static_cast<size_t>(skip(p, cols[column].kind) - p));
}

// ------------------------------------------------------------------------------------------ reader

bool rowcodec::isNull(const std::uint8_t* row, size_t column)
{
    return (row[column >> 3] >> (column & 7)) & 1;
}

const std::uint8_t* rowcodec::find(const std::uint8_t* row, const std::vector<TStoreColumn>& cols, size_t column)
{
    if (isNull(row, column)) return nullptr;
    const std::uint8_t* p = row + bitmapBytes(cols.size());
    for (size_t j = 0; j < column; ++j)
        if (!isNull(row, j)) p = skip(p, cols[j].kind);
    return p;
}

bool rowcodec::isBlobRef(const std::uint8_t* row, const std::vector<TStoreColumn>& cols, size_t column)
{
    if (cols[column].kind != TStoreKind::Blob) return false;
    const std::uint8_t* p = find(row, cols, column);
    return p && *p == 0;
}

Variant rowcodec::read(const std::uint8_t* row, const std::vector<TStoreColumn>& cols, size_t column,
                       const TRowContext& ctx)
{
    const std::uint8_t* p = find(row, cols, column);
    if (!p) return Variant::null();
    const TStoreColumn& c = cols[column];
    switch (c.kind) {
    case TStoreKind::Int16: return scaledToVariant(load<std::int16_t>(p), c.scale, false);
    case TStoreKind::Int32: return scaledToVariant(load<std::int32_t>(p), c.scale, false);
    case TStoreKind::Int64: return scaledToVariant(load<std::int64_t>(p), c.scale, true);
    case TStoreKind::Float32: return Variant(static_cast<double>(load<float>(p)));
    case TStoreKind::Float64: return Variant(load<double>(p));
    case TStoreKind::Date: return Variant::fromDateTime(fbDateToDays(load<ISC_DATE>(p)));
    case TStoreKind::Time: return Variant::fromDateTime(fbTimeToDays(load<ISC_TIME>(p)));
    case TStoreKind::TimeStamp: return Variant::fromDateTime(fbTimestampToDays(load<ISC_TIMESTAMP>(p)));
    case TStoreKind::Boolean: return Variant(*p != 0);
    case TStoreKind::Text: case TStoreKind::Bytes: {
        const std::uint64_t len = readVarint(p);
        const char* s = reinterpret_cast<const char*>(p);
        if (c.kind == TStoreKind::Bytes) return Variant(QByteArray(s, static_cast<qsizetype>(len)));
        return Variant(ctx.decodeText(s, static_cast<int>(len)));
    }
    case TStoreKind::Blob: {
        QByteArray data;
        if (*p++ == 0) {
            data = ctx.loadBlob(load<std::uint64_t>(p));
        } else {
            const std::uint64_t len = readVarint(p);
            data = QByteArray(reinterpret_cast<const char*>(p), static_cast<qsizetype>(len));
        }
        if (c.textBlob) return Variant(ctx.decodeText(data.constData(), static_cast<int>(data.size())));
        return Variant(data);
    }
    }
    return Variant::null();
}

Variant rowcodec::normalize(const TStoreColumn& c, const Variant& v, const TRowContext& ctx, const QString& name)
{
    if (v.isNullOrEmpty()) return Variant::null();
    RowWriter w;
    w.begin(1);
    w.value(0, c, v, ctx, name);
    return read(w.data().data(), {c}, 0, ctx);
}

// ------------------------------------------------------------------------------------------- store

const std::uint8_t* RowStore::store(const std::vector<std::uint8_t>& row)
{
    const size_t n = row.size();
    if (n > kBlock / 4) {  // a large row gets a block of its own
        blocks_.push_back(std::make_unique<std::uint8_t[]>(n));
        blockBytes_ += n;
        std::uint8_t* p = blocks_.back().get();
        std::memcpy(p, row.data(), n);
        // Keep filling the previous block: move the big one before it.
        if (blocks_.size() >= 2) std::swap(blocks_[blocks_.size() - 1], blocks_[blocks_.size() - 2]);
        return p;
    }
    if (used_ + n > kBlock) {
        blocks_.push_back(std::make_unique<std::uint8_t[]>(kBlock));
        blockBytes_ += kBlock;
        used_ = 0;
    }
    std::uint8_t* p = blocks_.back().get() + used_;
    std::memcpy(p, row.data(), n);
    used_ += n;
    return p;
}

std::uint32_t RowStore::appendFetched(const std::vector<std::uint8_t>& row)
{
    const std::uint32_t serial = fetched_++;
    rows_.push_back(Entry{store(row), static_cast<std::uint32_t>(row.size()), serial});
    return serial;
}

std::uint32_t RowStore::insertNew(size_t pos, const std::vector<std::uint8_t>& row)
{
    const std::uint32_t serial = 0x80000000u | made_++;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(pos), Entry{store(row), static_cast<std::uint32_t>(row.size()), serial});
    return serial;
}

void RowStore::replace(size_t i, const std::vector<std::uint8_t>& row)
{
    rows_[i].data = store(row);
    rows_[i].size = static_cast<std::uint32_t>(row.size());
}

long RowStore::find(std::uint32_t serial) const
{
    // Fetched rows mostly stand at their fetch position; look there first.
    if (serial < rows_.size() && rows_[serial].serial == serial) return static_cast<long>(serial);
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].serial == serial) return static_cast<long>(i);
    return -1;
}

void RowStore::clear()
{
    rows_.clear();
    rows_.shrink_to_fit();
    blocks_.clear();
    blockBytes_ = 0;
    used_ = kBlock;
    fetched_ = 0;
    made_ = 0;
}

size_t RowStore::memoryUsage() const
{
    return blockBytes_ + rows_.capacity() * sizeof(Entry);
}
