/*
 * Turns the numbered cells of a row into lists, and reads the IDN and ID by which a row is keyed.
 * The span that WithCells hands to its callback may lie on the stack, so it must not be kept, and
 * each method copies out what it returns.
 */
#include "tables/columns.h"

#include <algorithm>

#include "core/debug.h"

namespace zqd {

std::string NumberedColumn::Name(int number) const {
    const std::string digits = std::to_string(number);
    std::string name;
    // The exact length is reserved first: "G", 12 and "_Exp" make "G12_Exp", 1 + 2 + 4 = 7
    // characters.
    name.reserve(prefix.size() + digits.size() + suffix.size());
    name.append(prefix).append(digits).append(suffix);
    return name;
}

List<NumberedColumn::Cell> NumberedColumn::CellsIn(const VRL::XmlSelector& row) const {
    return WithCells(row, [](std::span<const Cell> cells) { return List<Cell>(cells.begin(), cells.end()); });
}

List<int> NumberedColumn::NumbersIn(const VRL::XmlSelector& row) const {
    return WithCells(row, [](std::span<const Cell> cells) {
        List<int> numbers;
        numbers.Reserve(static_cast<int>(cells.size()));
        for (const Cell& cell : cells) numbers.Add(cell.number);
        return numbers;
    });
}

List<std::string> NumberedColumn::InnerTextsIn(const VRL::XmlSelector& row) const {
    const int attribute_count = row.AttributeCount();
    return WithCells(row, [&](std::span<const Cell> cells) {
        List<std::string> texts;
        for (const Cell& cell : cells) {
            // The number must be below the count of attributes: in a row with 5 of them, number 4
            // is kept and number 5 is not.
            if (!cell.text.empty() && cell.number < attribute_count) texts.Add(std::string(cell.text));
        }
        return texts;
    });
}

List<int> NumberedColumn::IdnsIn(const VRL::XmlSelector& row) const {
    List<int> idns;
    for (const Cell& cell : CellsIn(row)) {
        // Unreadable text parses to 0 and so drops out together with zeros and negative numbers.
        if (const int idn = VRL::XMLUtil::SafeParse(cell.text, 0); idn >= 1) idns.Add(idn);
    }
    return idns;
}

const VRL::TableColumn RowKeys::kIDN("IDN");
const VRL::TableColumn RowKeys::kID("ID");

// Absent columns give 0 and an empty text, which IsValid rejects.
RowKeys::RowKeys(VRL::RowCells& row) : idn(Column<int>(row, kIDN)), id(Column<std::string>(row, kID)) {}

void RowKeys::Warn(std::string_view format) const {
    Debug::LogWarningFormat(format, idn, id);
}

}  // namespace zqd
