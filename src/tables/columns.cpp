#include "tables/columns.h"

#include <algorithm>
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

// Puts the columns of the family into `cells` by rising number, the first of a number only, and answers how many.
// `cells` has room for one a attribute.
size_t Collect(const NumberedColumn& column, std::span<const XmlAttribute> attributes, NumberedColumn::Cell* cells) {
    size_t count = 0;
    for (const auto& [name, text] : attributes) {
        const int number = NumberOf(column, name);
        if (number < 1 || static_cast<size_t>(number) > attributes.size()) continue;
        size_t place = count;
        while (place > 0 && cells[place - 1].number >= number) --place;
        if (place < count && cells[place].number == number) continue;
        std::move_backward(cells + place, cells + count, cells + count + 1);
        cells[place] = {number, text};
        ++count;
    }
    return count;
}

// Calls `use` with the cells of the row. A row asks for several families, so they are gathered on the stack.
template <class Use>
auto WithCells(const NumberedColumn& column, const VRL::XmlSelector& row, Use use) {
    const std::span<const XmlAttribute> all = row.Attributes();
    constexpr size_t kOnStack = 32;
    if (all.size() <= kOnStack) {
        NumberedColumn::Cell cells[kOnStack];
        return use(std::span<const NumberedColumn::Cell>(cells, Collect(column, all, cells)));
    }
    std::vector<NumberedColumn::Cell> cells(all.size());
    return use(std::span<const NumberedColumn::Cell>(cells.data(), Collect(column, all, cells.data())));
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

RowKeys::RowKeys(const VRL::XmlSelector& row) : idn(Column<int>(row, "IDN")), id(Column<std::string>(row, "ID")) {}

void RowKeys::Warn(std::string_view format) const {
    Debug::LogWarningFormat(format, idn, id);
}

}  // namespace zqd
