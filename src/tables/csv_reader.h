#pragma once

#include <string>

#include "base/list.h"
#include "base/ordered_map.h"

namespace zqd::VRL {

// A file of comma-separated fields under a header line, read up to its first blank line. Between
// double quotes a comma is text, and so is a quote that is doubled or follows a backslash; a quote
// that is not closed runs to the end of its line.
class CSVReader {
public:
    CSVReader() = default;
    explicit CSVReader(const std::string& filepath) { Load(filepath); }
    // Throws unless the file has that many rows.
    CSVReader(const std::string& filepath, int check_row_count);

    // Throws for an unreadable file and for a repeated column name.
    void Load(const std::string& filepath);

    int RowCount() const { return m_Rows.Count(); }
    const OrderedMap<std::string, int>& ColumnHeaders() const { return m_ColumnHeaders; }
    int GetFieldIndex(const std::string& field_name) const { return m_ColumnHeaders.GetOr(field_name, -1); }
    const std::string& GetData(int row_index, int column_index) const { return m_Rows[row_index][column_index]; }

private:
    using RowData = List<std::string>;

    OrderedMap<std::string, int> m_ColumnHeaders;
    List<RowData> m_Rows;
};

}  // namespace zqd::VRL
