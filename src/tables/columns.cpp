#include "tables/columns.h"

#include <charconv>
#include <span>

#include "core/debug.h"

namespace zqd {
namespace {

// The number between the column's prefix and suffix; 0 for a name of another family.
int NumberOf(const NumberedColumn& column, std::string_view name) {
    if (name.size() <= column.prefix.size()) return 0;
    const char first_digit = name[column.prefix.size()];
    if (first_digit < '1' || first_digit > '9' || !name.starts_with(column.prefix)) return 0;
    name.remove_prefix(column.prefix.size());
    if (!name.ends_with(column.suffix)) return 0;
    name.remove_suffix(column.suffix.size());

    int number = 0;
    const char* end = name.data() + name.size();
    return std::from_chars(name.data(), end, number).ptr == end ? number : 0;
}

}  // namespace

std::string NumberedColumn::Name(int number) const {
    const std::string digits = std::to_string(number);
    std::string name;
    name.reserve(prefix.size() + digits.size() + suffix.size());
    name.append(prefix).append(digits).append(suffix);
    return name;
}

List<NumberedColumn::Cell> NumberedColumn::CellsIn(const VRL::XmlSelector& row) const {
    const List<XmlAttribute>& attributes = row.Attributes();
    List<Cell> cells;
    for (const auto& [name, text] : std::span(attributes.data(), attributes.size())) {
        const int number = NumberOf(*this, name);
        if (number < 1 || number > attributes.Count()) continue;
        int place = cells.Count();
        while (place > 0 && cells[place - 1].number >= number) --place;
        if (place == cells.Count() || cells[place].number != number) cells.Insert(place, {number, text});
    }
    return cells;
}

List<int> NumberedColumn::NumbersIn(const VRL::XmlSelector& row) const {
    List<int> numbers;
    for (const Cell& cell : CellsIn(row)) numbers.Add(cell.number);
    return numbers;
}

List<std::string> NumberedColumn::TextsIn(const VRL::XmlSelector& row) const {
    const List<Cell> cells = CellsIn(row);
    List<std::string> texts;
    texts.Reserve(cells.Count());
    for (const Cell& cell : cells) {
        if (!cell.text.empty()) texts.Add(std::string(cell.text));
    }
    return texts;
}

List<std::string> NumberedColumn::InnerTextsIn(const VRL::XmlSelector& row) const {
    List<std::string> texts;
    for (const Cell& cell : CellsIn(row)) {
        if (!cell.text.empty() && cell.number < row.AttributeCount()) texts.Add(std::string(cell.text));
    }
    return texts;
}

List<int> NumberedColumn::IdnsIn(const VRL::XmlSelector& row) const {
    List<int> idns;
    for (const Cell& cell : CellsIn(row)) {
        if (const int idn = VRL::XMLUtil::SafeParse(cell.text, 0); idn >= 1) idns.Add(idn);
    }
    return idns;
}

RowKeys::RowKeys(const VRL::XmlSelector& row) : idn(Column<int>(row, "IDN")), id(Column<std::string>(row, "ID")) {}

void RowKeys::Warn(std::string_view format) const {
    Debug::LogWarningFormat(format, idn, id);
}

}  // namespace zqd
