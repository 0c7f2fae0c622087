/*
 * Checks the binary table format in both directions: a document written byte for byte, and tables
 * read whole, enciphered, header only or one row at a time. A file holds the header with its
 * attributes, then the columns as pairs of id and name, then the rows, whose values name their
 * column by id. Reading drops a single bad value with a warning, while a file that is cut short or
 * misnamed fails with an Error.
 */
#include "core/xml_binary.h"

#include <gmock/gmock.h>

#include "base/guards.h"
#include "base/text.h"
#include "core/des_cipher.h"
#include "core/log.h"
#include "core/row_cells.h"
#include "tests/support/temp_folder.h"

namespace zqd::VRL {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

const std::string kHeader = "\10DataList\1\0\0\0\7version\0013"s + "\2\0\0\0\1\0\2ID\2\1\4Name"s;
// Name has the id 258, written low byte first as 2, 1. The length 200 takes two bytes of seven
// bits each, lowest first: \310 is 72 with the high bit set, and \1 adds 128. The closing zeros
// are the id 0 and an empty text.
const std::string kTable = kHeader + "\1\0\0\0\3Row\2\0\0\0\2\1\310\1"s + Repeat("n", 200) + "\0\0\0"s;

TEST(XmlBinary, WritesTheDocumentByteForByte) {
    const auto document = XmlDocument::Parse("<DataList version='3'><Note/><Row Name='" + Repeat("n", 200) +
                                             "' Unknown='lost'/></DataList>");
    Bytes bytes;
    // Unknown is not in the dictionary, so its value is lost although it still counts as the row's
    // second attribute; Note is not a Row and is left out.
    XmlBinary::WriteXml(bytes, document, {{1, "ID"}, {258, "Name"}});
    EXPECT_EQ(AsText(bytes), kTable);
    EXPECT_THROW(XmlBinary::WriteXml(bytes, XmlDocument(), {}), Error);
}

TEST(XmlBinary, ReadsAnEncipheredFile) {
    const TempFolder folder;
    WriteFileAtomically(folder / "table", des::Encrypt(AsBytes(kTable), "key4test"));
    const XmlBinary table(std::nullopt, folder / "table", false, true, "key4test");
    EXPECT_EQ(table.DebugInfo(), "DataList\n[version:3]\nRow\n[Name:" + Repeat("n", 200) + "]\n");
    EXPECT_THROW(XmlBinary(std::nullopt, folder / "table", false, true, "otherkey"), Error);
}

TEST(XmlBinary, DropsSingleBadValuesWithAWarning) {
    List<std::string> warnings;
    Log::_LogWarning = Unowned([&](const std::string& text) { warnings.Add(text); });
    // The ids 1 and 2 both name "A"; a repeated id, a negative one and an empty name are ignored.
    const std::string header = "\10DataList\0\0\0\0\5\0\0\0\1\0\1A\2\0\1A\1\0\1B\377\377\1C\3\0\0"s;
    // The first row gives A through id 1, again through id 2, and a value for id -1: the first
    // stands and each of the others warns.
    const std::string rows = "\2\0\0\0\3Row\3\0\0\0\1\0\1x\2\0\1y\377\377\1z\3Row\1\0\0\0\2\0\1w"s;
    const XmlBinary table(AsBytes(header + rows));
    // The callback refers to the local list and must be gone before the list is.
    Log::_LogWarning = nullptr;

    EXPECT_THAT(table.Header().FieldDic().Keys(), ElementsAre(1, 2));
    EXPECT_EQ(table.RowList()[0].DebugInfo(), "Row\n[A:x]");
    EXPECT_EQ(table.RowList()[1].GetAttribute("A"), "w");
    EXPECT_THAT(warnings, ElementsAre("-XmlBinary Data Already Key:A", "-XmlBinary Data Invalid!"));
}

TEST(XmlBinary, ReadsTheSameRowsOneAtATime) {
    const std::string header = "\10DataList\1\0\0\0\7version\0013\3\0\0\0\1\0\1A\2\0\1A\1\0\1B"s;
    const std::string rows = "\2\0\0\0\3Row\3\0\0\0\1\0\1x\2\0\1y\377\377\1z\3Row\1\0\0\0\2\0\1w"s;
    const std::string file = header + rows;  // Not copied.
    // Listed by the table, and taken straight into a reader's cells.
    for (const bool into_cells : {false, true}) {
        SCOPED_TRACE(into_cells);
        List<std::string> warnings;
        Log::_LogWarning = Unowned([&](const std::string& text) { warnings.Add(text); });
        RowCells cells;
        RowCells* const reader = into_cells ? &cells : nullptr;
        std::optional<XmlBinary::Node> kept;
        {
            XmlBinary table(XmlBinary::OneRowAtATime{}, AsBytes(file));
            EXPECT_TRUE(table.RowList().IsEmpty());
            EXPECT_EQ(table.RowCount(), 2);
            const XmlBinary::Node* first = table.NextRow(reader);
            ASSERT_NE(first, nullptr);
            if (into_cells) {
                EXPECT_EQ(cells.Find("A"), "x");
                EXPECT_EQ(cells.Find("B"), std::nullopt);
                EXPECT_EQ(cells.AttributeCount(), 1);
            }
            // Checked before the next NextRow, because one node shows each row in turn.
            EXPECT_EQ(first->DebugInfo(), "Row\n[A:x]");
            EXPECT_EQ(first->RowNumber(), 1u);
            const XmlBinary::Node* second = table.NextRow(reader);
            ASSERT_NE(second, nullptr);
            // A copy outlives the table with its attributes.
            kept = *second;
            EXPECT_EQ(second->RowNumber(), 2u);
            if (into_cells) EXPECT_EQ(cells.Find("A"), "w");
            EXPECT_EQ(table.NextRow(reader), nullptr);
            Log::_LogWarning = nullptr;
            EXPECT_EQ(table.Header().GetAttribute("version"), "3");
        }
        EXPECT_EQ(kept->DebugInfo(), "Row\n[A:w]");
        EXPECT_THAT(warnings, ElementsAre("-XmlBinary Data Already Key:A", "-XmlBinary Data Invalid!"));
    }
    // A table read whole has its rows in RowList and none to step through.
    EXPECT_EQ(XmlBinary(AsBytes(kTable)).NextRow(), nullptr);
}

// Read one row at a time, a file cut short fails at its header or at the row where it ends.
void ReadEveryRow(ByteSpan bytes) {
    XmlBinary table(XmlBinary::OneRowAtATime{}, bytes);
    RowCells cells;
    while (table.NextRow(&cells)) {
    }
}

TEST(XmlBinary, RefusesDamagedFiles) {
    // Each length from nothing to one byte short of the whole file.
    for (size_t size = 0; size < kTable.size(); ++size) {
        EXPECT_THROW(XmlBinary(AsBytes(kTable).first(size)), Error) << size;
        EXPECT_THROW(ReadEveryRow(AsBytes(kTable).first(size)), Error) << size;
    }
    EXPECT_NO_THROW(ReadEveryRow(AsBytes(kTable)));
    // A row count of 2147483647 with no row behind it.
    const std::string endless = kHeader + "\377\377\377\177";
    for (const std::string& file :
         {Replace(kTable, "Row", "Raw"), Replace(kTable, "DataList", "DataLost"), endless, "\377\377\377\377\377\1"s}) {
        EXPECT_THROW(XmlBinary(AsBytes(file)).DebugInfo(), Error);
    }
    // Reading only the header does not fail on the row count, so the same file is good enough
    // here.
    EXPECT_EQ(XmlBinary(AsBytes(endless), "", true).Header().GetAttribute("version"), "3");
    // A negative row count, -1 here, gives no rows.
    EXPECT_TRUE(XmlBinary(AsBytes(kHeader + "\377\377\377\377")).RowList().IsEmpty());
}

}  // namespace
}  // namespace zqd::VRL
