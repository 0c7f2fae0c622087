/*
 * Takes in one table row at a time and answers reads of its attributes by name, declared column or
 * numbered family. Each name has a place, an index shared by several arrays, which it keeps from
 * row to row and from table to table. Showing a row raises a stamp, and each value goes with that
 * stamp into the slot of its name, so a slot with an older stamp counts as empty. Values are views
 * into the row's source, while names are views of the map's own keys.
 */
#include "core/row_cells.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>

namespace zqd::VRL {
namespace {

bool SameName(std::string_view name, std::string_view other) {
    // Columns of one family differ only at their end, so the last letter is compared first.
    return name.size() == other.size() && (name.empty() || name.back() == other.back()) && name == other;
}

// The number between the family's prefix and suffix; 0 for a name of another family.
int NumberOf(std::string_view prefix, std::string_view suffix, std::string_view name) {
    if (name.size() <= prefix.size()) return 0;
    const char first_digit = name[prefix.size()];
    // A sign or a leading zero ends here: for the prefix "ActiveSkillID_", "ActiveSkillID_12"
    // gives 12 and "ActiveSkillID_02" gives 0.
    if (first_digit < '1' || first_digit > '9' || !name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    if (!name.ends_with(suffix)) return 0;
    name.remove_suffix(suffix.size());

    // Stays 0 when nothing is left between prefix and suffix or when the number overflows an int,
    // although parsing reaches the end in both cases. For "1b" it stops before the end.
    int number = 0;
    const char* end = name.data() + name.size();
    return std::from_chars(name.data(), end, number).ptr == end ? number : 0;
}

}  // namespace

TableColumn::TableColumn(std::string_view name) : name_(name) {
    // Local to the constructor, so that columns at namespace scope in different source files get
    // distinct numbers whatever their order of initialization.
    static std::atomic<size_t> count = 0;
    number_ = count++;
}

ColumnFamily ColumnFamily::Declared(std::string_view prefix, std::string_view suffix) {
    static std::atomic<size_t> count = 0;
    return {prefix, suffix, count++};
}

RowCells& RowCells::operator=(const RowCells& other) {
    // The views in `names_` point at the keys of the object's own map, so copying them would tie
    // this object to the other's lifetime.
    if (this != &other) *this = RowCells();
    return *this;
}

void RowCells::Take(const XmlNode& element) {
    if (raw_.empty()) raw_.resize(32);
    size_t count = element.RawAttributes(raw_);
    if (count > raw_.size()) {
        raw_.resize(count);
        element.RawAttributes(raw_);
    }
    element_ = element;
    binary_row_ = nullptr;
    plain_table_ = 0;
    StartRow(count);
    for (size_t position = 0; position < count; ++position) {
        const char* name = raw_[position].name;
        // After a row of a binary or plain table this may point into that table's memory, which
        // may be gone. The pointer comparison below therefore has to come before the `strcmp`,
        // which reads the text.
        Expected& expected = expected_[position];
        // Here the expected name is the kept copy of one read from an element before, which has no zero byte
        // but the one that ends it, so that a single comparison stops at the end of either.
        if (!expected.name || expected.name != names_[static_cast<size_t>(expected.place)].data() ||
            std::strcmp(name, expected.name) != 0) {
            const int place = PlaceOf(name);
            expected = {names_[static_cast<size_t>(place)].data(), place};
        }
        Put(position, expected.place, raw_[position].value);
    }
}

void RowCells::Take(const XmlBinary::Node& row) {
    ExpectNamesOf(row);
    const std::span<const XmlAttribute> attributes = row.Attributes();
    element_ = {};
    binary_row_ = &row;
    // One node can show every row of a table in turn, so its address alone does not tell two rows
    // apart.
    binary_row_number_ = row.RowNumber();
    plain_table_ = 0;
    TakeSharedNames(attributes.size(), [&](size_t position) { return attributes[position]; });
}

void RowCells::StartBinaryRow(const XmlBinary::Node& row, const XmlBinary::Node& header, size_t most) {
    ExpectNamesOf(header);
    element_ = {};
    binary_row_ = &row;
    binary_row_number_ = row.RowNumber();
    plain_table_ = 0;
    // Makes room for `most` cells before a taker is constructed, because the taker caches the
    // array pointers and the stamp and writes without checking bounds. The count is provisional
    // until the taker's `End`.
    StartRow(most);
}

void RowCells::BindId(uint16_t id, std::string_view name) {
    if (id >= id_places_.size()) id_places_.resize(size_t{id} + 1, -1);
    // May move the arrays of ids and slots, so a taker has to refresh its pointers afterwards.
    id_places_[id] = PlaceOf(name);
}

void RowCells::ExpectNamesOf(const XmlBinary::Node& table) {
    const bool same_table = table.SameTable(table_);
    if (same_table && expected_plain_ == 0) return;
    if (!same_table) {
        // Letting go of the old table can free its names, and new ones may then lie at the same
        // addresses. The expected pointers are cleared below so that such an address is not taken
        // for the old name.
        table_ = table;
        id_places_.clear();
    }
    expected_plain_ = 0;
    for (Expected& expected : expected_) expected.name = nullptr;
}

void RowCells::Take(const PlainXmlTable& table) {
    if (expected_plain_ != table.Id()) {
        expected_plain_ = table.Id();
        for (Expected& expected : expected_) expected.name = nullptr;
    }
    element_ = {};
    binary_row_ = nullptr;
    plain_table_ = table.Id();
    plain_row_ = table.CurrentNumber();
    StartRow(table.AttributeCount());
    size_t position = 0;
    table.ForEachAttribute(
        [&](const XmlAttribute& attribute) { PutSharedName(position++, attribute.name, attribute.value); });
}

template <class AttributeAt>
void RowCells::TakeSharedNames(size_t count, AttributeAt attribute_at) {
    StartRow(count);
    for (size_t position = 0; position < count; ++position) {
        const auto [name, value] = attribute_at(position);
        PutSharedName(position, name, value);
    }
}

void RowCells::ShowNone() {
    if (shown_ && !binary_row_ && !plain_table_ && !element_) return;
    element_ = {};
    binary_row_ = nullptr;
    plain_table_ = 0;
    StartRow(0);
}

void RowCells::StartRow(size_t count) {
    shown_ = true;
    // A new stamp empties all slots without touching them. When the 32-bit stamp wraps to 0, slots
    // from long ago could match again, so they are all cleared and counting restarts at 1.
    if (++row_ == 0) {
        for (Slot& slot : slots_) slot.row = 0;
        row_ = 1;
    }
    count_ = count;
    next_ = 0;
    if (expected_.size() < count) expected_.resize(count);
}

std::optional<std::string_view> RowCells::Find(std::string_view name) {
    const Slot* slot = nullptr;
    // Needs no check of the stamp: positions below `count_` were filled by the current row. For a
    // repeated attribute the slot still holds the first one's value and position.
    if (next_ < count_ && SameName(names_[static_cast<size_t>(expected_[next_].place)], name)) {
        slot = &slots_[static_cast<size_t>(expected_[next_].place)];
    } else {
        const auto found = places_.find(name);
        if (found == places_.end()) return std::nullopt;
        slot = &slots_[static_cast<size_t>(found->second)];
        if (slot->row != row_) return std::nullopt;
    }
    next_ = slot->position + 1;
    return slot->value;
}

std::optional<std::string_view> RowCells::FindFirstTime(const TableColumn& column) {
    if (column.Number() >= column_places_.size()) column_places_.resize(column.Number() + 1, -1);
    // A name that no row has had gets a place too, so later reads find an outdated slot without
    // another lookup. It must be recorded before `Find`, which would otherwise come back here.
    column_places_[column.Number()] = PlaceOf(column.Name());
    return Find(column);
}

size_t RowCells::Numbered(const ColumnFamily& family, std::span<NumberedCell> cells) {
    size_t found = 0;
    for (const auto& [number, place] : FamilyOf(family).members) {
        // Members are sorted, so the rest are too high as well. A row of 5 attributes with numbers
        // 1, 3 and 7 yields 1 and 3, while `FindNumbered` still finds 7.
        if (static_cast<size_t>(number) > count_) break;
        const Slot& slot = slots_[static_cast<size_t>(place)];
        if (slot.row != row_) continue;
        if (found < cells.size()) cells[found] = {number, slot.value};
        ++found;
    }
    return found;
}

std::optional<std::string_view> RowCells::FindNumbered(const ColumnFamily& family, int number) {
    const std::vector<Family::Member>& members = FamilyOf(family).members;
    const auto found = std::ranges::lower_bound(members, number, {}, &Family::Member::number);
    if (found == members.end() || found->number != number) return std::nullopt;
    const Slot& slot = slots_[static_cast<size_t>(found->place)];
    return slot.row == row_ ? std::optional(slot.value) : std::nullopt;
}

int RowCells::PlaceOf(std::string_view name) {
    const auto found = places_.find(name);
    return found != places_.end() ? found->second : PlaceOfNew(name);
}

int RowCells::PlaceOfNew(std::string_view name) {
    const int place = static_cast<int>(names_.size());
    // The key is a copy that outlives the table, and its address survives a rehash of the map, so
    // views of it stay valid.
    const std::string_view kept = places_.emplace(std::string(name), place).first->first;
    names_.push_back(kept);
    slots_.emplace_back();
    for (Family& family : families_) AddIfMember(family, kept, place);
    return place;
}

void RowCells::AddIfMember(Family& family, std::string_view name, int place) {
    const int number = NumberOf(family.prefix, family.suffix, name);
    if (number < 1) return;
    // Keeps the order by number that the early stop and the binary search rely on: 3 goes between
    // 2 and 10.
    const auto after = std::ranges::upper_bound(family.members, number, {}, &Family::Member::number);
    family.members.insert(after, {number, place});
}

RowCells::Family& RowCells::FamilyFirstTime(const ColumnFamily& asked) {
    const auto known = std::ranges::find_if(families_, [&](const Family& family) {
        return family.prefix == asked.prefix && family.suffix == asked.suffix;
    });
    // Taken before `emplace_back`, which may invalidate the iterator. If nothing was found, it is
    // the index that the new family gets.
    const size_t index = static_cast<size_t>(known - families_.begin());
    if (known == families_.end()) {
        Family& family = families_.emplace_back(Family{std::string(asked.prefix), std::string(asked.suffix), {}});
        // Catches up on names met before the family was first asked for; later ones are added by
        // `PlaceOfNew`.
        for (size_t place = 0; place < names_.size(); ++place) {
            AddIfMember(family, names_[place], static_cast<int>(place));
        }
    }
    if (asked.number != ColumnFamily::kNotDeclared) {
        if (asked.number >= declared_families_.size()) declared_families_.resize(asked.number + 1, -1);
        declared_families_[asked.number] = static_cast<int>(index);
    }
    // The reference holds only until another family is added, which may move them all.
    return families_[index];
}

}  // namespace zqd::VRL
