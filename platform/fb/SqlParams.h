#pragma once
// Named parameter markers in SQL text. The server takes "?" placeholders; statements are written
// with ":NAME" markers, which are replaced by "?" in order of appearance. Markers inside string
// literals, quoted identifiers and comments are left alone; in an EXECUTE BLOCK only the input
// declarations before its AS are markers (the body's ":variable" references belong to the block).

#include <QString>
#include <QStringList>

struct ParsedSql {
    QString text;       // the SQL with "?" in place of each marker
    QStringList names;  // the marker names in order of appearance (one entry per marker)
};

ParsedSql parseSqlParams(const QString& sql);
