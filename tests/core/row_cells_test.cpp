#include "core/row_cells.h"

#include <gmock/gmock.h>

#include "core/xml_selector.h"
#include "tests/support/log_capture.h"

namespace zqd::VRL {
namespace {

// Rows that change their columns' order, lose and gain columns, and name one twice, so that what a
// row expects from the one before is often wrong.
constexpr std::string_view kTable = R"(<DataList data_id="T" version="2">
  <Row IDN="1" ID="a" S_1="x" S_2="y" Level="3"/>
  <Row IDN="2" ID="b" S_1="x" S_2="y" Level="4"/>
  <Row ID="c" IDN="3" S_2="z" Level="5" S_1=""/>
  <Row IDN="4" ID="d" Late="new" S_3="w" S_1="v"/>
  <Row IDN="5" ID="e" ID="twice" S_9="far" S_10="above" S_01="zero" S_1x="bad" G2_Exp="9" G1_Exp="8"/>
  <Row/>
  <Row IDN="7" ID="g" S_1="x" S_2="y" Level="3" Late="again"/>
</DataList>)";

const TableColumn kIDN("IDN");
const TableColumn kLate("Late");
const TableColumn kNever("Never");
const ColumnFamily kSkills = ColumnFamily::Declared("S_");
const ColumnFamily kExp = ColumnFamily::Declared("G", "_Exp");

// What a search of the row's own list finds: the first attribute of the name.
std::optional<std::string_view> Searched(std::span<const XmlAttribute> attributes, std::string_view name) {
    for (const auto& [found, value] : attributes) {
        if (found == name) return value;
    }
    return std::nullopt;
}

List<RowCells::NumberedCell> Numbered(const XmlSelector& row, const ColumnFamily& family) {
    RowCells::NumberedCell cells[2];
    const size_t count = row.NumberedCells(family, cells);
    if (count <= 2) return List<RowCells::NumberedCell>(cells, cells + count);
    std::vector<RowCells::NumberedCell> more(count);
    row.NumberedCells(family, more);
    return List<RowCells::NumberedCell>(more.begin(), more.end());
}

// Every row read through the places of the load agrees with a plain search of its attributes.
void ExpectRowsAsSearched(XmlSelector& row, const std::function<bool()>& next_row) {
    int rows = 0;
    while (next_row()) {
        ++rows;
        SCOPED_TRACE(rows);
        // A family asked for before any row has its columns, and one asked for later.
        if (rows == 1) EXPECT_THAT(Numbered(row, {"G", "_Exp"}), testing::IsEmpty());
        const std::span<const XmlAttribute> attributes = row.Attributes();
        EXPECT_EQ(row.AttributeCount(), static_cast<int>(attributes.size()));
        for (const std::string_view name : {"IDN", "ID", "S_1", "S_2", "S_3", "Level", "Late", "Never", "S_10"}) {
            EXPECT_EQ(row.FindAttribute(name), Searched(attributes, name)) << name;
        }
        // Asked again out of order: the guess of the next column misses.
        EXPECT_EQ(row.FindAttribute("IDN"), Searched(attributes, "IDN"));
        EXPECT_EQ(row.FindAttribute(kIDN), Searched(attributes, "IDN"));
        EXPECT_EQ(row.FindAttribute(kLate), Searched(attributes, "Late"));
        EXPECT_EQ(row.FindAttribute(kNever), std::nullopt);

        // A family named at each read, and the same declared, which shares what the load knows of it.
        for (const ColumnFamily& skills : {ColumnFamily{"S_"}, kSkills}) {
            SCOPED_TRACE(skills.number);
            // One column of a family, whatever the row's count.
            for (int number = 0; number <= 11; ++number) {
                EXPECT_EQ(row.FindNumbered(skills, number), Searched(attributes, "S_" + std::to_string(number)))
                    << number;
            }

            List<RowCells::NumberedCell> expected;
            for (int number = 1; number <= static_cast<int>(attributes.size()); ++number) {
                if (const auto text = Searched(attributes, "S_" + std::to_string(number))) {
                    expected.Add({number, *text});
                }
            }
            const List<RowCells::NumberedCell> cells = Numbered(row, skills);
            ASSERT_EQ(cells.Count(), expected.Count());
            for (int i = 0; i < cells.Count(); ++i) {
                EXPECT_EQ(cells[i].number, expected[i].number);
                EXPECT_EQ(cells[i].text, expected[i].text);
            }
        }
        if (rows == 5) {
            const List<RowCells::NumberedCell> levels = Numbered(row, kExp);
            ASSERT_EQ(levels.Count(), 2);
            EXPECT_EQ(levels[0].text, "8");
            EXPECT_EQ(levels[1].text, "9");
        }
    }
    EXPECT_EQ(rows, 7);
}

TEST(RowCells, FindWhatASearchOfEachRowFinds) {
    const XmlDocument document = XmlDocument::Parse(kTable);
    {
        XmlSelector row;
        const List<XmlNode> rows = document.Root().Children();
        int next = 0;
        ExpectRowsAsSearched(row, [&] {
            if (next == rows.Count()) return false;
            row.m_XmlNode = rows[next++];
            return true;
        });
    }
    {
        XmlSelector row;
        row.m_XmlReader = MakeShared<XmlReader>(document);
        ExpectRowsAsSearched(row, [&] { return row.m_XmlReader->ReadToFollowing("Row"); });
    }
    {
        XmlSelector row;
        row.m_PlainTable = MakeShared<PlainXmlTable>(PlainXmlTable::Open(kTable).value());
        ExpectRowsAsSearched(row, [&] { return row.m_PlainTable->NextRow(); });
    }
    {
        const LogCapture log;  // The binary form drops the second "ID".
        XmlBinary::FieldDictionary columns;
        for (const std::string_view name :
             {"IDN", "ID", "S_1", "S_2", "S_3", "Level", "Late", "S_9", "S_10", "S_01", "S_1x", "G1_Exp", "G2_Exp"}) {
            columns.Add(static_cast<int16_t>(columns.Count() + 1), std::string(name));
        }
        Bytes bytes;
        XmlBinary::WriteXml(bytes, document, columns);
        XmlSelector row;
        row.m_XmlBinary = MakeShared<XmlBinary>(bytes);
        int next = 0;
        ExpectRowsAsSearched(row, [&] {
            if (next == row.m_XmlBinary->RowList().Count()) return false;
            row.m_XmlBinaryCurrNode = &row.m_XmlBinary->RowList()[next++];
            return true;
        });

        // Read one at a time, every row is shown by the same node.
        XmlSelector streamed;
        streamed.m_XmlBinary = MakeShared<XmlBinary>(XmlBinary::OneRowAtATime{}, bytes);
        ExpectRowsAsSearched(streamed, [&] {
            streamed.m_XmlBinaryCurrNode = streamed.m_XmlBinary->NextRow();
            return streamed.m_XmlBinaryCurrNode != nullptr;
        });

        // Taken into the selector's cells while each row is read, and listed only when asked for.
        XmlSelector taken;
        taken.m_XmlBinary = MakeShared<XmlBinary>(XmlBinary::OneRowAtATime{}, bytes);
        ExpectRowsAsSearched(taken, [&] { return taken.NextBinaryRow(); });
    }
}

TEST(RowCells, FollowTheSourceWhenItChanges) {
    const XmlDocument first = XmlDocument::Parse(R"(<Row A="1" B="2"/>)");
    const XmlDocument second = XmlDocument::Parse(R"(<Row B="3" A="4"/>)");
    XmlSelector row;
    row.m_XmlNode = first.Root();
    EXPECT_EQ(row.FindAttribute("B"), "2");
    row.m_XmlNode = second.Root();
    EXPECT_EQ(row.FindAttribute("B"), "3");
    EXPECT_EQ(row.FindAttribute("A"), "4");
    row.m_XmlNode = {};
    EXPECT_EQ(row.FindAttribute("A"), std::nullopt);
    EXPECT_EQ(row.AttributeCount(), 0);

    // A copy reads the same, from caches of its own.
    row.m_XmlNode = first.Root();
    const XmlSelector copy = row;
    EXPECT_EQ(copy.FindAttribute("A"), "1");
    EXPECT_EQ(row.FindAttribute("A"), "1");
}

}  // namespace
}  // namespace zqd::VRL
