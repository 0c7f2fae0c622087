#include "tables/columns.h"

#include <charconv>

#include "core/debug.h"

namespace zqd {
namespace {

// The number between the column's prefix and suffix; 0 for a name of another family.
int NumberOf(const NumberedColumn& column, std::string_view name) {
    if (!name.starts_with(column.prefix)) return 0;
    name.remove_prefix(column.prefix.size());
    if (!name.ends_with(column.suffix) || name.starts_with('0')) return 0;
    name.remove_suffix(column.suffix.size());

    int number = 0;
    const char* end = name.data() + name.size();
    return std::from_chars(name.data(), end, number).ptr == end ? number : 0;
}

}  // namespace

std::string NumberedColumn::Name(int number) const {
    std::string name(prefix);
    name.append(std::to_string(number)).append(suffix);
    return name;
}

List<int> NumberedColumn::NumbersIn(const VRL::XmlSelector& row) const {
    const auto& attributes = row.Attributes();
    List<int> numbers;
    for (const XmlAttribute& attribute : attributes) {
        const int number = NumberOf(*this, attribute.name);
        if (number >= 1 && number <= attributes.Count() && !numbers.Contains(number)) numbers.Add(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

List<std::string> NumberedColumn::TextsIn(const VRL::XmlSelector& row) const {
    List<std::string> texts;
    for (int number : NumbersIn(row)) {
        auto text = Column<std::string>(row, Name(number));
        if (!text.empty()) texts.Add(std::move(text));
    }
    return texts;
}

RowKeys::RowKeys(const VRL::XmlSelector& row) : idn(Column<int>(row, "IDN")), id(Column<std::string>(row, "ID")) {}

void RowKeys::Warn(std::string_view format) const {
    Debug::LogWarningFormat(format, idn, id);
}

}  // namespace zqd
