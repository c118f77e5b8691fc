#pragma once
// Server-side sorting of grids: the ORDER BY clause built from the columns' sort markers, and the
// rewrite of a select statement's text that puts it in. Both are pure functions of their input.

#include <QString>

#include <vector>

// A column's sort marker. The down marker sorts ascending, the up marker descending.
enum class SortMarker { None, Down, Up };

struct SortKey {
    QString fieldName;
    SortMarker marker = SortMarker::None;
};

// The field name as it may stand in the statement: plain upper-case names as they are, any other
// name as a quoted identifier.
QString sqlFieldReference(const QString& fieldName);

// "order by NAME desc, CODE" for NAME up and CODE down, keys in the order given; keys without a
// marker are left out. Empty when no key has a marker.
QString orderByClause(const std::vector<SortKey>& keys);

// The select with the clause of `keys` in it. When the statement (upper-cased) contains "ORDER BY",
// every line that does is replaced by the clause and the lines after it stay; otherwise the clause is
// added as a new last line. With no marked key the statement comes back unchanged. Line breaks
// (LF or CRLF) are kept as they are.
QString rewriteOrderBy(const QString& select, const std::vector<SortKey>& keys);
