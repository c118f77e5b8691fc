#pragma once
// The columns of a data grid and their stored form: the column layout (order, field, title, width,
// visibility, sort marker) as a small versioned JSON text, kept by the grid frames in the database.
// docs/column-layout.md describes the format.

#include "GridSort.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

struct GridColumn {
    QString fieldName;
    QString title;      // empty: the field's display label
    int width = 0;      // pixels; 0: the grid's default width
    bool visible = true;
    SortMarker sortMarker = SortMarker::None;
    int sortIndex = 0;  // 1 for the first sort column, 2 for the next, ...; 0 without a marker

    bool operator==(const GridColumn&) const = default;
};

// A stored layout that cannot be read: not the format, a version this program does not know, or a
// member of the wrong kind.
class ColumnLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kColumnLayoutVersion = 1;

// The layout as stored: UTF-8 JSON, columns in display order.
QByteArray writeColumnLayout(const std::vector<GridColumn>& columns);
// Reads a stored layout; raises ColumnLayoutError and returns nothing for bad data. Sort indexes
// are renumbered 1, 2, ... in their stored order (ties by column order).
std::vector<GridColumn> readColumnLayout(const QByteArray& data);

// The marked columns as sort keys, by sort index.
std::vector<SortKey> sortKeysOf(const std::vector<GridColumn>& columns);
