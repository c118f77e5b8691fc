#pragma once
// Compact storage of dataset rows.
//
// A row is one byte string: a bitmap of Null columns (bit set = Null) followed by the values of the
// other columns in column order. Fixed-size kinds keep their Firebird message encoding (integers of a
// scale, floats, ISC_DATE, ISC_TIME, ISC_TIMESTAMP, Boolean); texts and bytes are a varint length and
// the bytes (texts in the dataset's character set); a blob is either a reference to a blob in the
// database (tag 0 and the 8-byte blob id, read when asked for) or its content (tag 1, a varint length
// and the bytes). Rows live in large arena blocks; a changed row is written anew and its entry points
// to the new bytes.

#include "Variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class TStoreKind : std::uint8_t { Int16, Int32, Int64, Float32, Float64, Date, Time, TimeStamp, Boolean, Text, Bytes, Blob };

// How one column is stored and read back.
struct TStoreColumn {
    TStoreKind kind = TStoreKind::Text;
    int scale = 0;          // integers: the decimal scale (value * 10^scale)
    bool textBlob = false;  // blobs: the content is text
};

// The dataset services the codec needs: the text encoding and the reading of referenced blobs.
struct TRowContext {
    std::function<QByteArray(const QString&)> encodeText;
    std::function<QString(const char*, int)> decodeText;
    std::function<QByteArray(std::uint64_t blobId)> loadBlob;
};

// Builds one row in a reusable buffer. Columns are given in order; a Null column writes nothing but
// its bit.
class RowWriter {
public:
    void begin(size_t columns);
    void null(size_t column) { buf_[column >> 3] |= static_cast<std::uint8_t>(1u << (column & 7)); }
    void fixed(const void* p, size_t n);
    void bytes(const char* p, size_t n);
    void blobRef(std::uint64_t id);
    void blobData(const char* p, size_t n);
    // Writes a value of the column's kind, converted from the Variant (Null and Empty write Null).
    // Raises a client error when the value does not convert; `name` goes into the message.
    void value(size_t column, const TStoreColumn& c, const Variant& v, const TRowContext& ctx, const QString& name);
    // Copies column `column` of another row of the same layout as it is stored (keeps blob references).
    void copy(size_t column, const std::vector<TStoreColumn>& cols, const std::uint8_t* row);
    const std::vector<std::uint8_t>& data() const { return buf_; }

private:
    void varint(std::uint64_t n);
    std::vector<std::uint8_t> buf_;
};

// Reading a stored row.
namespace rowcodec {
bool isNull(const std::uint8_t* row, size_t column);
// The bytes of column `column` (nullptr when Null).
const std::uint8_t* find(const std::uint8_t* row, const std::vector<TStoreColumn>& cols, size_t column);
// Whether column `column` holds a reference to a blob in the database (not its content).
bool isBlobRef(const std::uint8_t* row, const std::vector<TStoreColumn>& cols, size_t column);
Variant read(const std::uint8_t* row, const std::vector<TStoreColumn>& cols, size_t column, const TRowContext& ctx);
// A value converted to what the column would store and read back (Null stays Null).
Variant normalize(const TStoreColumn& c, const Variant& v, const TRowContext& ctx, const QString& name);
}  // namespace rowcodec

// The rows of a dataset in their order, each with a serial number that stays with it (the bookmark).
class RowStore {
public:
    struct Entry {
        const std::uint8_t* data;
        std::uint32_t size;
        std::uint32_t serial;
    };

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Entry& operator[](size_t i) const { return rows_[i]; }
    // A fetched row goes to the end; its serial is its fetch position (0, 1, ...), so the same serial
    // names the same position again after the rows are fetched anew.
    std::uint32_t appendFetched(const std::vector<std::uint8_t>& row);
    // A row made by the dataset (an insert) goes to pos; its serial is from a range of its own.
    std::uint32_t insertNew(size_t pos, const std::vector<std::uint8_t>& row);
    // Replaces the bytes of row i (the serial stays).
    void replace(size_t i, const std::vector<std::uint8_t>& row);
    void erase(size_t i) { rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i)); }
    // Position of the row with that serial, -1 when it is not held.
    long find(std::uint32_t serial) const;
    void clear();
    // Bytes held for the rows: arena blocks and the row index.
    size_t memoryUsage() const;

private:
    const std::uint8_t* store(const std::vector<std::uint8_t>& row);
    static constexpr size_t kBlock = 1u << 20;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    size_t blockBytes_ = 0;
    size_t used_ = kBlock;  // no room in a block until the first is made
    std::vector<Entry> rows_;
    std::uint32_t fetched_ = 0;
    std::uint32_t made_ = 0;
};
