#pragma once
// Conversion between Firebird message buffers and Variants, for every type the system stores:
// SMALLINT, INTEGER, BIGINT (with scale: NUMERIC/DECIMAL), FLOAT, DOUBLE PRECISION, DATE, TIME,
// TIMESTAMP, CHAR/VARCHAR in the connection character set (OCTETS as bytes), BOOLEAN and BLOB
// (sub-type 1 as text, others as bytes).
//
// Reading: integers of scale 0 give Integer (SMALLINT, INTEGER) or Int64 (BIGINT); a scale from -1 to
// -4 gives Currency, a smaller scale Double. Dates and times give DateTime.

#include "Variant.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

#include <vector>

namespace fbapi {
class Codec;
}

// The description of one column or parameter of a prepared statement.
struct TIBColumn {
    QString name;      // alias (the name a select gives the column)
    QString field;     // the underlying column, empty for expressions
    QString relation;  // the underlying table, empty for expressions
    unsigned type = 0; // SQL_xxx without the nullable bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0;  // bytes in the message
    unsigned charSet = 0;
    bool nullable = true;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool isBlob() const;
    bool isText() const;  // CHAR or VARCHAR that is not OCTETS
};

// Reads the columns of a message description.
std::vector<TIBColumn> describeColumns(Firebird::IMessageMetadata* meta);

// What reading and writing need to reach blobs.
struct FbValueContext {
    Firebird::IAttachment* att = nullptr;
    Firebird::ITransaction* tra = nullptr;
    const fbapi::Codec* codec = nullptr;
};

// The value of column c in a message buffer. Blobs are read through the context.
Variant readColumn(const TIBColumn& c, const unsigned char* msg, const FbValueContext& ctx);
// Only the raw blob content (Null -> empty), for stream readers.
QByteArray readBlobColumn(const TIBColumn& c, const unsigned char* msg, const FbValueContext& ctx);
bool isColumnNull(const TIBColumn& c, const unsigned char* msg);

// Writes a value into parameter c of a message buffer (the parameter's type decides the conversion;
// Null and Empty write NULL). Texts longer than the parameter's length must have been given a larger
// description beforehand (see neededTextLength).
void writeParam(const TIBColumn& c, unsigned char* msg, const Variant& v, const FbValueContext& ctx);
// Bytes a text value needs in parameter c, 0 when it fits or is not text.
unsigned neededTextLength(const TIBColumn& c, const Variant& v, const fbapi::Codec& codec);

// Single values between their message encodings and Variants (also used by row buffers).
// A scaled integer (value * 10^scale) as Integer/Int64 (scale 0), Currency (scale -1 to -4) or Double.
Variant scaledToVariant(std::int64_t v, int scale, bool bigint);
// A Variant as an integer of the given scale, rounded half away from zero.
std::int64_t variantToScaled(const Variant& v, int scale);
double fbDateToDays(ISC_DATE d);
ISC_DATE daysToFbDate(double days);
double fbTimeToDays(ISC_TIME t);
ISC_TIME daysToFbTime(double days);
double fbTimestampToDays(const ISC_TIMESTAMP& ts);
ISC_TIMESTAMP daysToFbTimestamp(double days);

// Blob streams.
QByteArray readBlob(const FbValueContext& ctx, const ISC_QUAD& id);
ISC_QUAD writeBlob(const FbValueContext& ctx, const QByteArray& data);
