/*
 * Writes small CSV files to a temporary folder and checks how quotes, line ends, a byte order mark
 * and bad headers are read.
 */
#include "tables/csv_reader.h"

#include <gtest/gtest.h>

#include "base/guards.h"
#include "tests/support/temp_folder.h"

namespace zqd::VRL {
namespace {

TEST(CSVReader, ReadsFieldsUpToTheFirstBlankLine) {
    const TempFolder folder;
    const std::string path = folder / "table.csv";
    // Row 3 follows a line of spaces and is not counted: a required count of 2 passes and 3
    // throws. An unclosed quote keeps its comma.
    WriteFileAtomically(path,
                        std::string_view("\xEF\xBB\xBFid,name,note\r\n1,,x,\n2,\"a,\\\"b\"\"\",\"open,\n  \n3\n"));
    const CSVReader csv(path, 2);
    EXPECT_EQ(csv.GetFieldIndex("id"), 0);
    EXPECT_EQ(csv.GetFieldIndex("other"), -1);
    EXPECT_EQ(csv.GetData(0, 1), "");
    EXPECT_EQ(csv.GetData(1, 1), "a,\"b\"");
    EXPECT_EQ(csv.GetData(1, 2), "open,");
    EXPECT_THROW(csv.GetData(0, 3), Error);
    EXPECT_THROW(CSVReader(path, 3), Error);

    WriteFileAtomically(path, std::string_view("id,id"));
    EXPECT_THROW(CSVReader{path}, Error);
    EXPECT_THROW(CSVReader{folder / "missing"}, Error);
}

}  // namespace
}  // namespace zqd::VRL
