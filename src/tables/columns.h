#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml_util.h"

// What the row classes read their columns with. A column that is absent, empty or unreadable gives
// its default, the last with a warning.
namespace zqd {

template <class T>
T Column(const VRL::XmlSelector& row, std::string_view name, T default_value = {}) {
    return VRL::XMLUtil::ParseAttribute<T>(row, name, std::move(default_value));
}

// Reads into a field of a new row, whose initial value is the column's default.
template <class T>
void ReadColumn(const VRL::XmlSelector& row, std::string_view name, T& field) {
    field = Column<T>(row, name, std::move(field));
}

inline void ReadColumn(const VRL::XmlSelector& row, std::string_view name, std::string& field) {
    const std::string_view text = row.FindAttribute(name).value_or("");
    if (!text.empty()) field = text;
}

// The same for a column declared once (`VRL::TableColumn`), which a load finds only once. A row class that
// reads many takes the row's cells once (`XmlSelector::Cells`) and reads them from there.
template <class T>
T Column(VRL::RowCells& row, const VRL::TableColumn& column, T default_value = {}) {
    return VRL::XMLUtil::SafeParse<T>(row.TextOf(column), std::move(default_value));
}

template <class T>
T Column(const VRL::XmlSelector& row, const VRL::TableColumn& column, T default_value = {}) {
    return Column<T>(row.Cells(), column, std::move(default_value));
}

template <class T>
void ReadColumn(VRL::RowCells& row, const VRL::TableColumn& column, T& field) {
    field = Column<T>(row, column, std::move(field));
}

inline void ReadColumn(VRL::RowCells& row, const VRL::TableColumn& column, std::string& field) {
    const std::string_view text = row.TextOf(column);
    if (text.empty()) return;
    // A field without a default, as most are, takes the text without the checks of a replacement.
    if (field.empty()) {
        field.append(text);
    } else {
        field = text;
    }
}

template <class T>
void ReadColumn(const VRL::XmlSelector& row, const VRL::TableColumn& column, T& field) {
    ReadColumn(row.Cells(), column, field);
}

// A family of columns that differ by a number, such as "ActiveSkillID_" or "G", "_Exp"; one that a row class
// reads at every row is best declared once (`Declared`).
struct NumberedColumn : VRL::ColumnFamily {
    using Cell = VRL::RowCells::NumberedCell;

    // `prefix` and `suffix` must outlive the column: literals.
    static NumberedColumn Declared(std::string_view prefix, std::string_view suffix = {}) {
        return {VRL::ColumnFamily::Declared(prefix, suffix)};
    }

    std::string Name(int number) const;
    // The text of the column of that number, found without making its name.
    std::optional<std::string_view> TextIn(const VRL::XmlSelector& row, int number) const {
        return TextIn(row.Cells(), number);
    }
    std::optional<std::string_view> TextIn(VRL::RowCells& row, int number) const {
        return row.FindNumbered(*this, number);
    }
    // The columns that the row has, by rising number. Numbers above its count of attributes do not count.
    List<Cell> CellsIn(const VRL::XmlSelector& row) const;
    // The same, one by one, without a list.
    template <class Visit>
    void ForEachCell(const VRL::XmlSelector& row, Visit visit) const {
        ForEachCell(row.Cells(), visit);
    }
    template <class Visit>
    void ForEachCell(VRL::RowCells& row, Visit visit) const {
        WithCells(row, [&](std::span<const Cell> cells) {
            for (const Cell& cell : cells) visit(cell);
        });
    }
    List<int> NumbersIn(const VRL::XmlSelector& row) const;
    // Without the empty ones.
    List<std::string> TextsIn(const VRL::XmlSelector& row) const {
        List<std::string> texts;
        TextsIn(row, texts);
        return texts;
    }
    // The same into `texts`, a `List` or `RowList`, which it replaces.
    template <class Texts>
    void TextsIn(const VRL::XmlSelector& row, Texts& texts) const {
        TextsIn(row.Cells(), texts);
    }
    template <class Texts>
    void TextsIn(VRL::RowCells& row, Texts& texts) const {
        texts.Clear();
        int filled = 0;
        row.ForEachNumbered(*this, [&](const Cell& cell) { filled += !cell.text.empty(); });
        if (filled == 0) return;
        texts.Reserve(filled);
        row.ForEachNumbered(*this, [&](const Cell& cell) {
            if (cell.text.empty()) return;
            if constexpr (requires { texts.Emplace(cell.text); }) {
                texts.Emplace(cell.text);
            } else {
                texts.Add(std::string(cell.text));
            }
        });
    }
    // The same for a list within a row's entry, whose numbers stay below the count of attributes.
    List<std::string> InnerTextsIn(const VRL::XmlSelector& row) const;
    // The values of 1 or more.
    List<int> IdnsIn(const VRL::XmlSelector& row) const;

    // Calls `use` with the cells of the row, a span by rising number. A row asks for several families, so they are
    // gathered on the stack.
    template <class Use>
    auto WithCells(const VRL::XmlSelector& row, Use use) const {
        return WithCells(row.Cells(), use);
    }
    template <class Use>
    auto WithCells(VRL::RowCells& row, Use use) const {
        constexpr size_t kOnStack = 32;
        Cell cells[kOnStack];
        const size_t count = row.Numbered(*this, cells);
        if (count <= kOnStack) return use(std::span<const Cell>(cells, count));
        std::vector<Cell> more(count);
        row.Numbered(*this, more);
        return use(std::span<const Cell>(more));
    }
};

inline std::string Numbered(std::string_view prefix, int number, std::string_view suffix = {}) {
    return NumberedColumn{prefix, suffix}.Name(number);
}

// The "IDN" and "ID" columns by which most tables are keyed.
struct RowKeys {
    static const VRL::TableColumn kIDN;
    static const VRL::TableColumn kID;

    explicit RowKeys(const VRL::XmlSelector& row) : RowKeys(row.Cells()) {}
    explicit RowKeys(VRL::RowCells& row);

    bool IsValid() const { return idn != 0 && !id.empty(); }
    // Logs why the row is skipped; the format takes the IDN and the ID.
    void Warn(std::string_view format) const;

    int idn;
    std::string id;
};

// The members of a flag enumeration whose bits are all set.
template <FlagEnum E>
E KnownFlags(int bits) {
    int64_t known = 0;
    for (const EnumInfo::Member& member : EnumInfoOf<E>().Members()) {
        if ((bits & member.value) == member.value) known |= member.value;
    }
    return static_cast<E>(known);
}

}  // namespace zqd
