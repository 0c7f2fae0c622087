/*
 * Compares the plain reading of a row table with what the full XML parser makes of the same text,
 * and checks which texts the plain reading turns down. Parsed and Read bring both sides into one
 * shape, a list whose first entry is the header's attributes and whose later entries are the rows
 * in order. A table shows its header until the first NextRow, and from then on the row it stands
 * on.
 */
#include "core/plain_xml_table.h"

#include <gmock/gmock.h>

namespace zqd::VRL {
namespace {

using namespace std::string_view_literals;
using Row = std::vector<std::pair<std::string, std::string>>;

// Copies the names and values, so that a row can still be compared after the table has moved on to
// the next.
Row Listed(std::span<const XmlAttribute> attributes) {
    Row row;
    for (const auto& [name, value] : attributes) row.emplace_back(name, value);
    return row;
}

// The header and the rows as the full parser reads them.
std::vector<Row> Parsed(std::string_view text) {
    const XmlNode root = XmlDocument::Parse(text).Root();
    const auto listed = [](const XmlNode& node) {
        // The list has to live until Listed has copied from the span.
        const List<XmlAttribute> attributes = node.Attributes();
        return Listed(std::span(attributes.data(), attributes.size()));
    };
    std::vector<Row> rows{listed(root)};
    for (const XmlNode& row : root.Children()) rows.push_back(listed(row));
    return rows;
}

// Uses the table up: it ends behind the last row, and reading it again would give no rows.
std::vector<Row> Read(PlainXmlTable& table) {
    std::vector<Row> rows{Listed(table.Attributes())};
    EXPECT_EQ(table.CurrentNumber(), 0);
    while (table.NextRow()) {
        rows.push_back(Listed(table.Attributes()));
        // rows holds the header too, so after the first row it has 2 entries and the number is 1.
        EXPECT_EQ(table.CurrentNumber(), static_cast<int>(rows.size()) - 1);
    }
    EXPECT_EQ(table.RowCount(), static_cast<int>(rows.size()) - 1);
    // Asking again at the end has to stay false.
    EXPECT_FALSE(table.NextRow());
    return rows;
}

TEST(PlainXmlTable, ReadsWhatTheParserReads) {
    for (const std::string_view text : {
             R"(<DataList data_id="T"></DataList>)",
             "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- a note -->\n"
             "<DataList data_id=\"T\" version='2'>\n  <!-- rows -->\n"
             "  <Row IDN=\"1\" ID=\"a\"\n       Text='say \"hi\"' Quote=\"it's\" More=\"1 > 0\" Empty=\"\"/>\n"
             "  <Row/>\n  <Row   ID=\"\xED\x95\x9C\" />\n</DataList >  \n",
             // Names that begin like the one before them at their position, and a name given twice.
             R"(<?xml version='1.0'?><DataList><Row ID="1" IDN="2" ID_2="x"/><Row IDN="3" ID="4" ID_2="y" ID_2="z"/>)"
             R"(<Row I="5" IDNX="6"/></DataList>)",
         }) {
        SCOPED_TRACE(text);
        std::optional<PlainXmlTable> table = PlainXmlTable::Open(text);
        ASSERT_TRUE(table);
        EXPECT_EQ(Read(*table), Parsed(text));
    }
}

// What the plain reading does not cover is left to the full parser, damaged texts too: nothing of them is read.
TEST(PlainXmlTable, LeavesEveryOtherTextToTheParser) {
    // The element type is spelled out because plain literals and views stand side by side. The
    // last two texts are views so that their length counts the zero byte, at which a plain literal
    // would end.
    for (const std::string_view text : std::initializer_list<std::string_view>{
             "",
             R"(<DataList><Row A="x &amp; y"/></DataList>)",
             "<DataList><Row A=\"x\ty\"/></DataList>",
             "<DataList><Row A=\"x\ny\"/></DataList>",
             R"(<DataList><Row A="x<y"/></DataList>)",
             R"(<DataList><Row A="1"><Data/></Row></DataList>)",
             R"(<DataList><Row A="1"></Row></DataList>)",
             R"(<DataList><Note A="1"/></DataList>)",
             R"(<DataList><Row A="1"/>text</DataList>)",
             R"(<DataList><Row A="1"/><![CDATA[x]]></DataList>)",
             R"(<DataList><!-- a -- b --><Row A="1"/></DataList>)",
             R"(<DataList><Row A="1"/></DataList><!-- after -->)",
             R"(<DataList><Row A="1"/></DataList>x)",
             R"(<DataList><Row A="1"/><Row B="2")",
             R"(<DataList><Row A="1"/><Row B="2)",
             R"(<DataList><Row A="1"/>)",
             R"(<DataList><Row A="1"B="2"/></DataList>)",
             R"(<DataList><Row A = "1"/></DataList>)",
             R"(<DataList><Row A=1/></DataList>)",
             R"(<DataList><Row x:A="1"/></DataList>)",
             R"(<DataList><Row 1A="1"/></DataList>)",
             R"(<DataList><Rows A="1"/></DataList>)",
             R"(<DataList/>)",
             R"(<DataListX></DataListX>)",
             R"(<DataList></DataList x>)",
             R"(<Other><Row A="1"/></Other>)",
             R"(<?xml version="1.0" encoding="ISO-8859-1"?><DataList><Row A="1"/></DataList>)",
             R"(<?xml-stylesheet href="a"?><DataList></DataList>)",
             R"( <?xml version="1.0"?><DataList></DataList>)",
             "<DataList><Row A=\"1\"/>\0</DataList>"sv,
             "<DataList><Row A=\"1\0\"/></DataList>"sv,
         }) {
        SCOPED_TRACE(text);
        // Open has to look through the whole text first: a fault behind a good row, such as a
        // missing end tag, already gives no table here, before a row is handed out.
        EXPECT_FALSE(PlainXmlTable::Open(text));
    }
}

TEST(PlainXmlTable, KeepsTheTextItViews) {
    const std::string text = R"(<DataList id="T"><Row A="1"/></DataList>)";
    Bytes bytes(text.begin(), text.end());
    std::optional<PlainXmlTable> table = PlainXmlTable::Open(AsText(bytes));
    ASSERT_TRUE(table);
    // Keep takes over the bytes the table already points into; they must stay valid through the
    // move and the end of the first table.
    table->Keep(std::move(bytes));
    PlainXmlTable moved = std::move(*table);
    table.reset();
    EXPECT_THAT(Read(moved), testing::ElementsAre(Row{{"id", "T"}}, Row{{"A", "1"}}));
    // Two tables of one text still get different ids.
    EXPECT_NE(PlainXmlTable::Open(text)->Id(), PlainXmlTable::Open(text)->Id());
}

}  // namespace
}  // namespace zqd::VRL
