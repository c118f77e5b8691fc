// The grid's pure parts: the ORDER BY rewrite of a select and the stored column layout format.
#include "ColumnLayout.h"
#include "GridSort.h"

#include <gtest/gtest.h>

namespace {

const SortKey nameUp{QStringLiteral("NAME"), SortMarker::Up};
const SortKey codeDown{QStringLiteral("CODE"), SortMarker::Down};

struct RewriteCase {
    const char* what;
    QString select;
    std::vector<SortKey> keys;
    QString expected;
};

TEST(GridSort, RewritesTheOrderByLineOrAppendsIt)
{
    const std::vector<RewriteCase> cases = {
        {"NAME up then CODE down, existing clause replaced", QStringLiteral("select ID, NAME, CODE from T\norder by ID"),
         {nameUp, codeDown}, QStringLiteral("select ID, NAME, CODE from T\norder by NAME desc, CODE")},
        {"no clause: appended as the last line", QStringLiteral("select * from T\nwhere A = 1"), {codeDown},
         QStringLiteral("select * from T\nwhere A = 1\norder by CODE")},
        {"single line without clause", QStringLiteral("select * from T"), {nameUp},
         QStringLiteral("select * from T\norder by NAME desc")},
        {"every line holding ORDER BY (any case) is replaced, the lines after stay",
         QStringLiteral("select * from (select * from T Order By A)\n  ORDER BY B, C\nrows 10"), {codeDown},
         QStringLiteral("order by CODE\norder by CODE\nrows 10")},
        {"no marker left: the old clause stays", QStringLiteral("select * from T\norder by ID"), {},
         QStringLiteral("select * from T\norder by ID")},
        {"keys without a marker are left out", QStringLiteral("select * from T\norder by ID"),
         {{QStringLiteral("ID"), SortMarker::None}, codeDown}, QStringLiteral("select * from T\norder by CODE")},
        {"CRLF lines keep their breaks", QStringLiteral("select *\r\nfrom T\r\norder by ID\r\n"), {nameUp},
         QStringLiteral("select *\r\nfrom T\r\norder by NAME desc\r\n")},
        {"appended with CRLF after a trailing break", QStringLiteral("select *\r\nfrom T\r\n"), {nameUp},
         QStringLiteral("select *\r\nfrom T\r\norder by NAME desc\r\n")},
        {"names that are not plain upper-case identifiers are quoted", QStringLiteral("select * from T"),
         {{QStringLiteral("Name"), SortMarker::Down}, {QStringLiteral("A\"B"), SortMarker::Up}},
         QStringLiteral("select * from T\norder by \"Name\", \"A\"\"B\" desc")},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(rewriteOrderBy(c.select, c.keys), c.expected) << c.what;
    EXPECT_EQ(orderByClause({nameUp, codeDown}), QStringLiteral("order by NAME desc, CODE"));
    EXPECT_EQ(orderByClause({}), QString());
}

std::vector<GridColumn> sampleColumns()
{
    GridColumn name;
    name.fieldName = QStringLiteral("NAME");
    name.title = QStringLiteral("Название \"товара\"");
    name.width = 180;
    name.sortMarker = SortMarker::Up;
    name.sortIndex = 5;
    GridColumn id;
    id.fieldName = QStringLiteral("ID");
    id.visible = false;
    GridColumn code;
    code.fieldName = QStringLiteral("CODE");
    code.width = 60;
    code.sortMarker = SortMarker::Down;
    code.sortIndex = 2;
    return {name, id, code};
}

TEST(ColumnLayout, RoundTripsEveryColumnSettingAndRenumbersTheSort)
{
    const std::vector<GridColumn> columns = sampleColumns();
    const QByteArray stored = writeColumnLayout(columns);
    EXPECT_TRUE(stored.startsWith("{")) << stored.constData();
    EXPECT_TRUE(stored.contains("\"version\":1"));
    const std::vector<GridColumn> back = readColumnLayout(stored);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].title, columns[0].title);
    EXPECT_EQ(back[0].width, 180);
    EXPECT_FALSE(back[1].visible);
    // CODE (index 2) sorts before NAME (index 5): renumbered 1 and 2.
    EXPECT_EQ(back[2].sortIndex, 1);
    EXPECT_EQ(back[0].sortIndex, 2);
    EXPECT_EQ(back[1].sortIndex, 0);
    const std::vector<SortKey> keys = sortKeysOf(back);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].fieldName, QStringLiteral("CODE"));
    EXPECT_EQ(rewriteOrderBy(QStringLiteral("select * from T"), keys), QStringLiteral("select * from T\norder by CODE, NAME desc"));
    EXPECT_EQ(readColumnLayout(writeColumnLayout(back)), back);

    // Members left out take their defaults; members this version does not know are ignored.
    const std::vector<GridColumn> minimal = readColumnLayout(
        R"({"format":"nelvo.grid.columns","version":1,"columns":[{"field":"NAME","colour":"red"}],"extra":1})");
    ASSERT_EQ(minimal.size(), 1u);
    EXPECT_TRUE(minimal[0].visible);
    EXPECT_EQ(minimal[0].width, 0);
    EXPECT_EQ(minimal[0].sortMarker, SortMarker::None);
}

TEST(ColumnLayout, RejectsBadStoredDataWithAClearError)
{
    const auto wrap = [](const char* columns) {
        return QByteArray(R"({"format":"nelvo.grid.columns","version":1,"columns":)") + columns + "}";
    };
    const std::vector<std::pair<QByteArray, const char*>> cases = {
        {"TPF0\x0bTColumnsEh", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"format":"other","version":1,"columns":[]})", "not a column layout"},
        {R"({"format":"nelvo.grid.columns","version":2,"columns":[]})", "version 2 is newer"},
        {R"({"format":"nelvo.grid.columns","columns":[]})", "no valid version"},
        {R"({"format":"nelvo.grid.columns","version":1,"columns":{}})", "no column list"},
        {wrap(R"([{"title":"x"}])"), "column 1 has no field name"},
        {wrap(R"([{"field":"A"},{"field":"B","width":-5}])"), "column 2: width"},
        {wrap(R"([{"field":"A","width":"wide"}])"), "column 1: width"},
        {wrap(R"([{"field":"A","visible":"yes"}])"), "visible"},
        {wrap(R"([{"field":"A","sort":"sideways"}])"), "sort is not"},
        {wrap(R"([{"field":"A"},{"field":"A"}])"), "appears twice"},
    };
    for (const auto& [data, message] : cases) {
        try {
            readColumnLayout(data);
            ADD_FAILURE() << "accepted: " << data.constData();
        } catch (const ColumnLayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
