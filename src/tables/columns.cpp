#include "tables/columns.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "core/debug.h"

namespace zqd {
namespace {

// Calls `use` with the cells of the row. A row asks for several families, so they are gathered on the stack.
template <class Use>
auto WithCells(const NumberedColumn& column, const VRL::XmlSelector& row, Use use) {
    constexpr size_t kOnStack = 32;
    NumberedColumn::Cell cells[kOnStack];
    const size_t count = row.NumberedCells(column.prefix, column.suffix, cells);
    if (count <= kOnStack) return use(std::span<const NumberedColumn::Cell>(cells, count));
    std::vector<NumberedColumn::Cell> more(count);
    row.NumberedCells(column.prefix, column.suffix, more);
    return use(std::span<const NumberedColumn::Cell>(more));
}

}  // namespace

std::string NumberedColumn::Name(int number) const {
    const std::string digits = std::to_string(number);
    std::string name;
    name.reserve(prefix.size() + digits.size() + suffix.size());
    name.append(prefix).append(digits).append(suffix);
    return name;
}

std::optional<std::string_view> NumberedColumn::TextIn(const VRL::XmlSelector& row, int number) const {
    char name[64];
    const size_t fixed = prefix.size() + suffix.size();
    if (fixed + 12 > sizeof name) return row.FindAttribute(Name(number));
    char* end = std::copy(prefix.begin(), prefix.end(), name);
    end = std::to_chars(end, name + sizeof name, number).ptr;
    end = std::copy(suffix.begin(), suffix.end(), end);
    return row.FindAttribute(std::string_view(name, static_cast<size_t>(end - name)));
}

void NumberedColumn::ForEachCell(const VRL::XmlSelector& row, const std::function<void(const Cell&)>& visit) const {
    WithCells(*this, row, [&](std::span<const Cell> cells) {
        for (const Cell& cell : cells) visit(cell);
    });
}

List<NumberedColumn::Cell> NumberedColumn::CellsIn(const VRL::XmlSelector& row) const {
    return WithCells(*this, row, [](std::span<const Cell> cells) { return List<Cell>(cells.begin(), cells.end()); });
}

List<int> NumberedColumn::NumbersIn(const VRL::XmlSelector& row) const {
    return WithCells(*this, row, [](std::span<const Cell> cells) {
        List<int> numbers;
        numbers.Reserve(static_cast<int>(cells.size()));
        for (const Cell& cell : cells) numbers.Add(cell.number);
        return numbers;
    });
}

List<std::string> NumberedColumn::TextsIn(const VRL::XmlSelector& row) const {
    return WithCells(*this, row, [](std::span<const Cell> cells) {
        List<std::string> texts;
        const auto filled = std::ranges::count_if(cells, [](const Cell& cell) { return !cell.text.empty(); });
        if (filled == 0) return texts;
        texts.Reserve(static_cast<int>(filled));
        for (const Cell& cell : cells) {
            if (!cell.text.empty()) texts.Add(std::string(cell.text));
        }
        return texts;
    });
}

List<std::string> NumberedColumn::InnerTextsIn(const VRL::XmlSelector& row) const {
    const int attribute_count = row.AttributeCount();
    return WithCells(*this, row, [&](std::span<const Cell> cells) {
        List<std::string> texts;
        for (const Cell& cell : cells) {
            if (!cell.text.empty() && cell.number < attribute_count) texts.Add(std::string(cell.text));
        }
        return texts;
    });
}

List<int> NumberedColumn::IdnsIn(const VRL::XmlSelector& row) const {
    List<int> idns;
    for (const Cell& cell : CellsIn(row)) {
        if (const int idn = VRL::XMLUtil::SafeParse(cell.text, 0); idn >= 1) idns.Add(idn);
    }
    return idns;
}

const VRL::TableColumn RowKeys::kIDN("IDN");
const VRL::TableColumn RowKeys::kID("ID");

RowKeys::RowKeys(const VRL::XmlSelector& row) : idn(Column<int>(row, kIDN)), id(Column<std::string>(row, kID)) {}

void RowKeys::Warn(std::string_view format) const {
    Debug::LogWarningFormat(format, idn, id);
}

}  // namespace zqd
