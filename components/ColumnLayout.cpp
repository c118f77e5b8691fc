#include "ColumnLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

const QString kFormat = QStringLiteral("nelvo.grid.columns");
constexpr int kMaxWidth = 100000;

QString markerName(SortMarker m)
{
    switch (m) {
    case SortMarker::Down: return QStringLiteral("down");
    case SortMarker::Up: return QStringLiteral("up");
    default: return QStringLiteral("none");
    }
}

[[noreturn]] void bad(const QString& what)
{
    throw ColumnLayoutError(QStringLiteral("Stored column layout: %1").arg(what).toStdString());
}

// A marker without an index sorts after the numbered ones.
int rank(const GridColumn& c) { return c.sortIndex > 0 ? c.sortIndex : std::numeric_limits<int>::max(); }

// Positions of the marked columns in sort order: by index, ties by column order.
std::vector<size_t> sortOrder(const std::vector<GridColumn>& columns)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].sortMarker != SortMarker::None) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rank(columns[a]) < rank(columns[b]); });
    return order;
}

GridColumn readColumn(const QJsonValue& v, int n)
{
    const QString at = QStringLiteral("column %1").arg(n + 1);
    if (!v.isObject()) bad(at + QStringLiteral(" is not an object"));
    const QJsonObject o = v.toObject();
    GridColumn c;
    const QJsonValue field = o.value(QStringLiteral("field"));
    if (!field.isString() || field.toString().isEmpty()) bad(at + QStringLiteral(" has no field name"));
    c.fieldName = field.toString();
    const auto member = [&](const char* name) { return o.value(QLatin1String(name)); };
    if (const QJsonValue t = member("title"); !t.isUndefined()) {
        if (!t.isString()) bad(at + QStringLiteral(": title is not a text"));
        c.title = t.toString();
    }
    if (const QJsonValue w = member("width"); !w.isUndefined()) {
        const double d = w.toDouble(-1);
        if (!w.isDouble() || d != static_cast<int>(d) || d < 0 || d > kMaxWidth)
            bad(at + QStringLiteral(": width is not a whole number from 0 to %1").arg(kMaxWidth));
        c.width = static_cast<int>(d);
    }
    if (const QJsonValue vis = member("visible"); !vis.isUndefined()) {
        if (!vis.isBool()) bad(at + QStringLiteral(": visible is not true or false"));
        c.visible = vis.toBool();
    }
    if (const QJsonValue s = member("sort"); !s.isUndefined()) {
        const QString m = s.toString();
        if (m == QLatin1String("down")) c.sortMarker = SortMarker::Down;
        else if (m == QLatin1String("up")) c.sortMarker = SortMarker::Up;
        else if (m != QLatin1String("none")) bad(at + QStringLiteral(": sort is not \"none\", \"down\" or \"up\""));
    }
    if (const QJsonValue i = member("sortIndex"); !i.isUndefined()) {
        const double d = i.toDouble(-1);
        if (!i.isDouble() || d != static_cast<int>(d) || d < 0) bad(at + QStringLiteral(": sortIndex is not a whole number"));
        c.sortIndex = static_cast<int>(d);
    }
    return c;
}

}  // namespace

QByteArray writeColumnLayout(const std::vector<GridColumn>& columns)
{
    std::vector<int> index(columns.size(), 0);
    int next = 0;
    for (size_t i : sortOrder(columns)) index[i] = ++next;
    QJsonArray list;
    for (size_t i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns[i];
        QJsonObject o{{QStringLiteral("field"), c.fieldName}, {QStringLiteral("title"), c.title},
                      {QStringLiteral("width"), c.width}, {QStringLiteral("visible"), c.visible},
                      {QStringLiteral("sort"), markerName(c.sortMarker)}};
        if (index[i]) o.insert(QStringLiteral("sortIndex"), index[i]);
        list.append(o);
    }
    const QJsonObject doc{{QStringLiteral("format"), kFormat}, {QStringLiteral("version"), kColumnLayoutVersion},
                          {QStringLiteral("columns"), list}};
    return QJsonDocument(doc).toJson(QJsonDocument::Compact);
}

std::vector<GridColumn> readColumnLayout(const QByteArray& data)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    if (err.error != QJsonParseError::NoError) bad(QStringLiteral("not JSON (%1 at %2)").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject()) bad(QStringLiteral("not a JSON object"));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat) bad(QStringLiteral("not a column layout"));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != version.toInt())
        bad(QStringLiteral("no valid version"));
    if (version.toInt() > kColumnLayoutVersion)
        bad(QStringLiteral("version %1 is newer than this program reads (%2)").arg(version.toInt()).arg(kColumnLayoutVersion));
    const QJsonValue list = root.value(QStringLiteral("columns"));
    if (!list.isArray()) bad(QStringLiteral("no column list"));
    std::vector<GridColumn> columns;
    QSet<QString> seen;
    const QJsonArray items = list.toArray();
    for (int n = 0; n < items.size(); ++n) {
        GridColumn c = readColumn(items.at(n), n);
        if (seen.contains(c.fieldName)) bad(QStringLiteral("field %1 appears twice").arg(c.fieldName));
        seen.insert(c.fieldName);
        columns.push_back(std::move(c));
    }
    // Renumber the marked columns from 1 in their stored order.
    const std::vector<size_t> order = sortOrder(columns);
    for (GridColumn& c : columns) c.sortIndex = 0;
    int next = 0;
    for (size_t i : order) columns[i].sortIndex = ++next;
    return columns;
}

std::vector<SortKey> sortKeysOf(const std::vector<GridColumn>& columns)
{
    std::vector<SortKey> keys;
    for (size_t i : sortOrder(columns)) keys.push_back({columns[i].fieldName, columns[i].sortMarker});
    return keys;
}
