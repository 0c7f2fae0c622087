#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/xml.h"
#include "core/plain_xml_table.h"
#include "core/xml_binary.h"

namespace zqd::VRL {

// A column that row classes read by a name fixed in the code, declared once at namespace scope. A
// load finds its place once, where a name is looked up at every read.
class TableColumn {
public:
    // `name` must outlive the column: a literal.
    explicit TableColumn(std::string_view name);

    std::string_view Name() const { return name_; }
    // Among all columns of the program, from 0.
    size_t Number() const { return number_; }

private:
    std::string_view name_;
    size_t number_;
};

// A family of columns such as "ActiveSkillID_1", "ActiveSkillID_2": `prefix`, a number from 1 without
// leading zeros, and `suffix`. One declared once at namespace scope (`Declared`) is found by a load
// only once, where one named at each read is looked up by its texts.
struct ColumnFamily {
    static constexpr size_t kNotDeclared = SIZE_MAX;

    // `prefix` and `suffix` must outlive the family: literals.
    static ColumnFamily Declared(std::string_view prefix, std::string_view suffix = {});

    std::string_view prefix;
    std::string_view suffix;
    // Among all declared families of the program, from 0.
    size_t number = kNotDeclared;
};

// The attributes of the row that a selector stands on, each in the place that its name has for the
// whole load. A table's rows mostly name the same columns in the same order, so a row is taken in by
// comparing each name with the one at its position in the row before, and a column is found by its
// place instead of by searching the row. Copies start empty: what it holds is only a cache.
class RowCells {
public:
    // A column of a family such as "ActiveSkillID_1", "ActiveSkillID_2".
    struct NumberedCell {
        int number;
        std::string_view text;
    };

    RowCells() = default;
    RowCells(const RowCells&) {}
    RowCells& operator=(const RowCells&);
    RowCells(RowCells&&) = default;
    RowCells& operator=(RowCells&&) = default;

    // Makes that row the current one, unless it already is. The element's document, or the binary
    // table, must outlive the reads.
    void Show(const XmlNode& element) {
        if (!shown_ || binary_row_ || plain_table_ || element != element_) Take(element);
    }
    void Show(const PlainXmlTable& table) {
        if (!shown_ || plain_table_ != table.Id() || plain_row_ != table.CurrentNumber()) Take(table);
    }
    void Show(const XmlBinary::Node& row) {
        if (!shown_ || binary_row_ != &row || binary_row_number_ != row.RowNumber() || !row.SameTable(table_)) {
            Take(row);
        }
    }
    // A row without attributes.
    void ShowNone();

    // Every attribute, also a second one of a name.
    int AttributeCount() const { return static_cast<int>(count_); }
    // The first attribute of that name.
    std::optional<std::string_view> Find(std::string_view name);
    std::optional<std::string_view> Find(const TableColumn& column) {
        if (column.Number() < column_places_.size()) {
            if (const int place = column_places_[column.Number()]; place >= 0) {
                const Slot& slot = slots_[static_cast<size_t>(place)];
                return slot.row == row_ ? std::optional(slot.value) : std::nullopt;
            }
        }
        return FindFirstTime(column);
    }
    // The same, but empty also when the row lacks the column.
    std::string_view TextOf(const TableColumn& column) {
        if (column.Number() < column_places_.size()) {
            if (const int place = column_places_[column.Number()]; place >= 0) {
                const Slot& slot = slots_[static_cast<size_t>(place)];
                return slot.row == row_ ? slot.value : std::string_view();
            }
        }
        return FindFirstTime(column).value_or("");
    }
    // The columns of the family that the row has, by rising number; numbers above its count of
    // attributes do not count. Fills as many as `cells` holds and answers how many there are.
    size_t Numbered(const ColumnFamily& family, std::span<NumberedCell> cells);
    // The same, cell by cell without a list. `visit` must not read the row.
    template <class Visit>
    void ForEachNumbered(const ColumnFamily& family, Visit visit) {
        for (const auto& [number, place] : FamilyOf(family).members) {
            if (static_cast<size_t>(number) > count_) break;
            const Slot& slot = slots_[static_cast<size_t>(place)];
            if (slot.row == row_) visit(NumberedCell{number, slot.value});
        }
    }
    // The column of that family and number, whatever the row's count of attributes.
    std::optional<std::string_view> FindNumbered(const ColumnFamily& family, int number);

private:
    // Which hands over a binary row cell by cell as it reads it.
    friend class XmlBinary;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // What the row holds in a place: its value is current only if `row` is the current row's stamp.
    struct Slot {
        std::string_view value;
        uint32_t row = 0;
        uint32_t position = 0;
    };
    // Where the current row, and after it the next one, is expected to hold each name.
    struct Expected {
        const char* name = nullptr;
        int place = -1;
    };
    struct Family {
        struct Member {
            int number;
            int place;
        };
        std::string prefix;
        std::string suffix;
        // By rising number.
        std::vector<Member> members;
    };

    // Takes in a row of a binary table read one at a time while it is read, cell by cell by its columns' ids, which
    // keep the places of their names for the whole table.
    class BinaryRowTaker {
    public:
        enum class Taken { kYes, kRepeated, kUnbound };

        // Goes on after `count` cells taken. A copy goes on from the same cell, and only one of them may be used.
        BinaryRowTaker(RowCells& cells, size_t count) : cells_(&cells), count_(count) { Refresh(); }

        // Puts the value at the next position: not for an id without a place yet (`Bind`) or a column that the row
        // has had.
        [[gnu::always_inline]] Taken Take(uint16_t id, std::string_view value) {
            const int place = id < id_count_ ? id_places_[id] : -1;
            if (place < 0) return Taken::kUnbound;
            Slot& slot = slots_[place];
            if (slot.row == row_) return Taken::kRepeated;
            slot = {value, row_, static_cast<uint32_t>(count_)};
            // Where a search by name first looks.
            expected_[count_] = {nullptr, place};
            ++count_;
            return Taken::kYes;
        }
        // Gives the id the place of its column's name.
        void Bind(uint16_t id, std::string_view name) {
            cells_->BindId(id, name);
            Refresh();
        }
        // That of a bound id.
        std::string_view NameOf(uint16_t id) const { return cells_->names_[static_cast<size_t>(id_places_[id])]; }
        size_t Count() const { return count_; }
        // Shows the row with the cells taken.
        void End() const { cells_->count_ = count_; }

    private:
        void Refresh() {
            id_places_ = cells_->id_places_.data();
            id_count_ = cells_->id_places_.size();
            slots_ = cells_->slots_.data();
            expected_ = cells_->expected_.data();
            row_ = cells_->row_;
        }

        RowCells* cells_;
        const int* id_places_;
        size_t id_count_;
        Slot* slots_;
        Expected* expected_;
        uint32_t row_;
        size_t count_ = 0;
    };

    void Take(const XmlNode& element);
    void Take(const XmlBinary::Node& row);
    void Take(const PlainXmlTable& table);
    // A row of a binary table read one at a time, taken in while it is read: `header` is a node of its table,
    // and the row has at most `most` attributes. A taker then takes its cells, and the row is shown at its `End`.
    void StartBinaryRow(const XmlBinary::Node& row, const XmlBinary::Node& header, size_t most);
    void BindId(uint16_t id, std::string_view name);
    // A cell of a row whose names are shared with the rows before, by one pointer and length a name.
    void PutSharedName(size_t position, std::string_view name, std::string_view value) {
        Expected& expected = expected_[position];
        if (expected.name != name.data() || names_[static_cast<size_t>(expected.place)].size() != name.size()) {
            expected = {name.data(), PlaceOf(name)};
        }
        Put(position, expected.place, value);
    }
    // Forgets the names expected from another table unless `table` is the one they come from.
    void ExpectNamesOf(const XmlBinary::Node& table);
    // The attributes of a binary table's row, in which one pointer and length are one name.
    template <class AttributeAt>
    void TakeSharedNames(size_t count, AttributeAt attribute_at);
    std::optional<std::string_view> FindFirstTime(const TableColumn& column);
    void StartRow(size_t count);
    void Put(size_t position, int place, std::string_view value) {
        Slot& slot = slots_[static_cast<size_t>(place)];
        // A second attribute of a name is not the column's.
        if (slot.row == row_) return;
        slot = {value, row_, static_cast<uint32_t>(position)};
    }
    // The place of a name, given one if it has none yet.
    int PlaceOf(std::string_view name);
    int PlaceOfNew(std::string_view name);
    static void AddIfMember(Family& family, std::string_view name, int place);
    Family& FamilyOf(const ColumnFamily& family) {
        if (family.number < declared_families_.size()) {
            if (const int index = declared_families_[family.number]; index >= 0) {
                return families_[static_cast<size_t>(index)];
            }
        }
        return FamilyFirstTime(family);
    }
    Family& FamilyFirstTime(const ColumnFamily& family);

    std::unordered_map<std::string, int, NameHash, std::equal_to<>> places_;
    // By place: views of the keys of `places_`.
    std::vector<std::string_view> names_;
    std::vector<Slot> slots_;
    std::vector<Expected> expected_;
    std::vector<Family> families_;
    // By the declared families' numbers: places in `families_`, -1 until one is asked for.
    std::vector<int> declared_families_;
    // By the columns' numbers; -1 until one is asked for.
    std::vector<int> column_places_;
    // By the column ids of the binary table of `table_`: their names' places, -1 until met.
    std::vector<int> id_places_;
    std::vector<XmlRawAttribute> raw_;

    // The row shown: an element, a binary row, or a row of a plain text (by its table's id, 0 for none).
    XmlNode element_;
    const XmlBinary::Node* binary_row_ = nullptr;
    size_t binary_row_number_ = 0;
    uint64_t plain_table_ = 0;
    int plain_row_ = 0;
    // The text, if any, whose names `expected_` holds.
    uint64_t expected_plain_ = 0;
    // A row of the binary table last shown, which keeps the names in `expected_` alive.
    XmlBinary::Node table_;
    bool shown_ = false;
    uint32_t row_ = 0;
    size_t count_ = 0;
    // The position after the last column found, where the next one mostly is.
    size_t next_ = 0;
};

}  // namespace zqd::VRL
