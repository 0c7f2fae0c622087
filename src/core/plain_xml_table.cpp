#include "core/plain_xml_table.h"

#include <array>
#include <atomic>
#include <cstring>
#include <limits>

namespace zqd::VRL {
namespace {

enum CharClass : uint8_t {
    kSpace = 1,
    kNameStart = 2,
    kName = 4,
    // Stands for itself in a value.
    kValue = 8,
    // May stand in a declaration.
    kDeclaration = 16,
};

constexpr std::array<uint8_t, 256> kClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int c = 0x20; c < 0x100; ++c) classes[c] |= kValue;
    for (const char c : {'"', '\'', '&', '<'}) classes[static_cast<uint8_t>(c)] &= ~kValue;
    for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<uint8_t>(c)] |= kSpace | kDeclaration;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] |= kNameStart | kName | kDeclaration;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= kNameStart | kName | kDeclaration;
    for (int c = '0'; c <= '9'; ++c) classes[c] |= kName | kDeclaration;
    classes['_'] |= kNameStart | kName | kDeclaration;
    for (const char c : {'.', '-'}) classes[static_cast<uint8_t>(c)] |= kName | kDeclaration;
    for (const char c : {'=', '"', '\''}) classes[static_cast<uint8_t>(c)] |= kDeclaration;
    return classes;
}();

bool Is(char c, CharClass kind) {
    return (kClasses[static_cast<uint8_t>(c)] & kind) != 0;
}

constexpr std::string_view kEndTag = "</DataList";

// Where the end tag of the root starts, when the text ends with it; 0 otherwise.
size_t EndTagAt(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && Is(text[end - 1], kSpace)) --end;
    if (end == 0 || text[end - 1] != '>') return 0;
    const size_t start = text.rfind('<', end - 1);
    if (start == std::string_view::npos || text.substr(start, kEndTag.size()) != kEndTag) return 0;
    for (size_t at = start + kEndTag.size(); at < end - 1; ++at) {
        if (!Is(text[at], kSpace)) return 0;
    }
    return start;
}

}  // namespace

// Reads the text up to the root's end tag, one piece at a time; each step answers false where the text
// leaves the plain shape. No class of characters that a step runs over holds "<", with which that tag
// starts, so a run stops there at the latest and needs no check of the end of its own.
class PlainXmlTable::Cursor {
public:
    Cursor(std::string_view text, size_t limit) : base_(text.data()), at_(text.data()), limit_(text.data() + limit) {}

    bool AtLimit() const { return at_ == limit_; }

    bool Skip(std::string_view expected) {
        if (!StartsWith(expected)) return false;
        at_ += expected.size();
        return true;
    }
    bool StartsWith(std::string_view expected) const {
        return static_cast<size_t>(limit_ - at_) >= expected.size() &&
               std::string_view(at_, expected.size()) == expected;
    }

    void SkipSpace() {
        while (Is(*at_, kSpace)) ++at_;
    }

    // White space and comments, as between elements. False for a comment that is not plain.
    bool SkipSpaceAndComments() {
        for (;;) {
            SkipSpace();
            if (!Skip("<!--")) return true;
            const std::string_view rest(at_, static_cast<size_t>(limit_ - at_));
            const size_t dashes = rest.find("--");
            if (dashes == std::string_view::npos || rest.substr(dashes, 3) != "-->") return false;
            at_ += dashes + 3;
        }
    }

    // `<?xml ...?>` of UTF-8, if there is one.
    bool SkipDeclaration() {
        if (!Skip("<?xml")) return true;
        if (!Is(*at_, kSpace)) return false;
        const char* start = at_;
        while (Is(*at_, kDeclaration)) ++at_;
        const std::string_view declaration(start, static_cast<size_t>(at_ - start));
        if (!Skip("?>")) return false;
        const size_t encoding = declaration.find("encoding");
        if (encoding == std::string_view::npos) return true;
        std::string_view value = declaration.substr(encoding + 8);
        while (!value.empty() && Is(value.front(), kSpace)) value.remove_prefix(1);
        if (!value.starts_with('=')) return false;
        value.remove_prefix(1);
        while (!value.empty() && Is(value.front(), kSpace)) value.remove_prefix(1);
        if (value.size() < 7) return false;
        const std::string_view name = value.substr(1, 5);
        return (value[0] == '"' || value[0] == '\'') && value[6] == value[0] && (name == "utf-8" || name == "UTF-8");
    }

    // The attributes of a start tag, up to its "/>" or ">", which is left to be read. Rows mostly name the
    // same columns in the same order, so a name that is the one at its position in `previous` is given
    // that one's place in the text: within a text, one place is one name. `previous` are so many cells from
    // `first`.
    bool ReadAttributes(Cells& cells, size_t first = 0, size_t previous = 0) {
        // The cursor is a local, which the text's characters cannot alias.
        const char* at = at_;
        for (size_t position = 0;; ++position) {
            const char* before = at;
            while (Is(*at, kSpace)) ++at;
            if (*at == '/' || *at == '>') {
                at_ = at;
                return true;
            }
            // Attributes are parted by white space, also from the element's name.
            if (at == before || !Is(*at, kNameStart)) return false;
            uint32_t name = Offset(at);
            size_t name_size = 0;
            if (const Cell* known = position < previous ? &cells[first + position] : nullptr;
                known && SameName(at, *known)) {
                name = known->name;
                name_size = known->name_size;
                at += name_size;
            } else {
                const char* start = at;
                while (Is(*at, kName)) ++at;
                name_size = static_cast<size_t>(at - start);
            }
            // The limit's "<" is no "=".
            if (at[0] != '=' || (at[1] != '"' && at[1] != '\'')) return false;
            const char quote = at[1];
            at += 2;
            const char* value = at;
            for (;;) {
                while (Is(*at, kValue)) ++at;
                if (*at == quote) break;
                // The other quote stands for itself; anything else needs decoding.
                if (*at != '"' && *at != '\'') return false;
                ++at;
            }
            const size_t value_size = static_cast<size_t>(at - value);
            constexpr size_t kMost = std::numeric_limits<uint16_t>::max();
            if (name_size > kMost || value_size > kMost) return false;
            cells.push_back({name, Offset(value), static_cast<uint16_t>(name_size), static_cast<uint16_t>(value_size)});
            ++at;
        }
    }

private:
    uint32_t Offset(const char* at) const { return static_cast<uint32_t>(at - base_); }

    // Whether the text here holds that cell's name, and then "=". Names are short, and compared in words.
    [[gnu::always_inline]] bool SameName(const char* at, const Cell& cell) const {
        const size_t size = cell.name_size;
        if (static_cast<size_t>(limit_ - at) <= size || at[size] != '=') return false;
        const char* name = base_ + cell.name;
        const auto same = [&](size_t offset, auto word) {
            decltype(word) other = 0;
            std::memcpy(&word, at + offset, sizeof(word));
            std::memcpy(&other, name + offset, sizeof(word));
            return word == other;
        };
        if (size > 16 && size <= 32) {
            return same(0, uint64_t{}) && same(8, uint64_t{}) && same(size - 16, uint64_t{}) &&
                   same(size - 8, uint64_t{});
        }
        if (size >= 8 && size <= 16) return same(0, uint64_t{}) && same(size - 8, uint64_t{});
        if (size >= 4 && size < 8) return same(0, uint32_t{}) && same(size - 4, uint32_t{});
        return std::memcmp(at, name, size) == 0;
    }

    const char* base_;
    const char* at_;
    const char* limit_;
};

std::optional<PlainXmlTable> PlainXmlTable::Open(std::string_view text) {
    const size_t end_tag = EndTagAt(text);
    if (end_tag == 0 || text.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    Cursor cursor(text, end_tag);
    cursor.Skip("\xEF\xBB\xBF");
    if (!cursor.SkipDeclaration() || !cursor.SkipSpaceAndComments()) return std::nullopt;

    static std::atomic<uint64_t> opened = 0;
    PlainXmlTable table;
    table.id_ = ++opened;
    table.text_ = text.data();
    Cells& cells = table.cells_;
    if (!cursor.Skip("<DataList") || !cursor.ReadAttributes(cells) || !cursor.Skip(">")) return std::nullopt;
    for (size_t i = 0; i < cells.size(); ++i) table.header_.push_back(table.AttributeOf(cells[i]));
    cells.clear();

    // Every row is read before the first is handed out, so that a damaged text is refused as a whole.
    if (!cursor.SkipSpaceAndComments()) return std::nullopt;
    size_t previous = 0;
    while (!cursor.AtLimit()) {
        const size_t start = cells.size();
        if (!cursor.Skip("<Row") || !cursor.ReadAttributes(cells, previous, start - previous) || !cursor.Skip("/>") ||
            !cursor.SkipSpaceAndComments()) {
            return std::nullopt;
        }
        table.row_ends_.push_back(static_cast<uint32_t>(cells.size()));
        previous = start;
    }
    table.row_count_ = static_cast<int>(table.row_ends_.size());
    return table;
}

void PlainXmlTable::Cells::clear() {
    size_ = 0;
    next_ = blocks_.empty() ? nullptr : blocks_[0].get();
    block_end_ = blocks_.empty() ? nullptr : next_ + kBlockCells;
}

void PlainXmlTable::Cells::NextBlock() {
    const size_t block = size_ / kBlockCells;
    if (block == blocks_.size()) blocks_.emplace_back(new Cell[kBlockCells]);
    next_ = blocks_[block].get();
    block_end_ = next_ + kBlockCells;
}

std::span<const XmlAttribute> PlainXmlTable::Attributes() const {
    if (current_ == 0) return header_;
    if (listed_ != current_) {
        row_.resize(AttributeCount());
        for (size_t i = 0; i < row_.size(); ++i) row_[i] = AttributeAt(i);
        listed_ = current_;
    }
    return row_;
}

bool PlainXmlTable::NextRow() {
    if (current_ == row_count_) return false;
    row_start_ = current_ == 0 ? 0 : row_ends_[static_cast<size_t>(current_ - 1)];
    row_end_ = row_ends_[static_cast<size_t>(current_)];
    ++current_;
    return true;
}

}  // namespace zqd::VRL
