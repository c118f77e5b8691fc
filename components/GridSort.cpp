#include "GridSort.h"

#include <QRegularExpression>
#include <QStringList>

QString sqlFieldReference(const QString& fieldName)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(fieldName).hasMatch()) return fieldName;
    QString quoted = fieldName;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString orderByClause(const std::vector<SortKey>& keys)
{
    QStringList parts;
    for (const SortKey& k : keys) {
        if (k.marker == SortMarker::None) continue;
        parts << sqlFieldReference(k.fieldName) + (k.marker == SortMarker::Up ? QStringLiteral(" desc") : QString());
    }
    if (parts.isEmpty()) return QString();
    return QStringLiteral("order by ") + parts.join(QStringLiteral(", "));
}

QString rewriteOrderBy(const QString& select, const std::vector<SortKey>& keys)
{
    const QString clause = orderByClause(keys);
    if (clause.isEmpty()) return select;
    static const QString marker = QStringLiteral("ORDER BY");
    if (select.toUpper().contains(marker)) {
        QStringList lines = select.split(QLatin1Char('\n'));
        for (QString& line : lines)
            if (line.toUpper().contains(marker)) line = clause + (line.endsWith(QLatin1Char('\r')) ? QStringLiteral("\r") : QString());
        return lines.join(QLatin1Char('\n'));
    }
    if (select.isEmpty()) return clause;
    const QString br = select.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    if (select.endsWith(QLatin1Char('\n'))) return select + clause + br;
    return select + br + clause;
}
