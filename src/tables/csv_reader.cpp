/*
 * Splits a text file into column names and rows of fields. `Load` goes through the lines in order
 * and lets `TakeField` eat each from the front until nothing is left; the first line becomes the
 * index from name to position, the later ones become rows.
 */
#include "tables/csv_reader.h"

#include "base/files.h"
#include "base/format.h"
#include "base/text.h"

namespace zqd::VRL {
namespace {

// Takes one field, and the comma behind it, off the line.
std::string TakeField(std::string_view& line) {
    // For the line `a,"b,c"` the first call returns `a` and leaves `"b,c"`; the second returns
    // `b,c`, because the comma between the quotes does not end the field.
    std::string field;
    bool quoted = false;
    while (!line.empty()) {
        // This is tested before the plain quote, or the first half of a doubled quote would close
        // the text. Outside quotes a pair just opens and closes an empty stretch.
        const bool is_escape = quoted && (line.starts_with("\\\"") || line.starts_with("\"\""));
        const char next = line.front();
        line.remove_prefix(is_escape ? 2 : 1);
        if (is_escape) {
            field += '"';
        } else if (next == '"') {
            quoted = !quoted;
        } else if (next == ',' && !quoted) {
            break;
        } else {
            field += next;
        }
    }
    return field;
}

}  // namespace

CSVReader::CSVReader(const std::string& filepath, int check_row_count) : CSVReader(filepath) {
    // The header line is not counted as a row.
    if (RowCount() != check_row_count) {
        throw Error(Format("{0} RowCount{1} Error should be {2}", filepath, RowCount(), check_row_count));
    }
}

void CSVReader::Load(const std::string& filepath) {
    // Empty headers are also the sign that the next line is the header, so a second load must
    // clear them.
    m_ColumnHeaders.Clear();
    m_Rows.Clear();
    for (std::string_view line : SplitLines(ReadTextFile(filepath))) {
        if (IsBlank(line)) break;
        RowData fields;
        while (!line.empty()) fields.Add(TakeField(line));

        if (m_ColumnHeaders.IsEmpty()) {
            for (int i = 0; i < fields.Count(); ++i) m_ColumnHeaders.Add(fields[i], i);
        } else {
            m_Rows.Add(std::move(fields));
        }
    }
}

}  // namespace zqd::VRL
