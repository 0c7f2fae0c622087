#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/xml.h"

namespace zqd::VRL {

// A table's XML text in the plain shape that tables are written in, read one row at a time without a
// tree: after at most a byte-order mark and a declaration in UTF-8, a "DataList" element that holds only
// empty "Row" elements, with comments between them, whose attributes are written name="value" (or with
// single quotes) and need no decoding: no "&", "<", tab or line end in a value. Every other text, a
// damaged one too, is for the full parser, which reads a plain one to the same attributes.
class PlainXmlTable {
public:
    // Empty unless the whole of `text` has that shape, which is checked before any row is read. The
    // text must outlive the table, unless the table keeps it.
    static std::optional<PlainXmlTable> Open(std::string_view text);
    // The bytes that the text views, kept by the table.
    void Keep(Bytes text) { kept_ = std::move(text); }

    // The header's attributes before the first row is read, then those of the row read last: as a list, made
    // when asked for, or one by one.
    std::span<const XmlAttribute> Attributes() const;
    size_t AttributeCount() const { return current_ == 0 ? header_.size() : row_end_ - row_start_; }
    XmlAttribute AttributeAt(size_t index) const {
        return current_ == 0 ? header_[index] : AttributeOf(cells_[row_start_ + index]);
    }
    // Calls `visit` with each of those attributes in turn, which is quicker than asking for them one by one.
    template <class Visit>
    void ForEachAttribute(Visit visit) const {
        if (current_ == 0) {
            for (const XmlAttribute& attribute : header_) visit(attribute);
            return;
        }
        cells_.ForEach(row_start_, row_end_, [&](const Cell& cell) { visit(AttributeOf(cell)); });
    }
    // 0 for the header, then the rows' from 1.
    int CurrentNumber() const { return current_; }
    // Unlike any other table opened in the process.
    uint64_t Id() const { return id_; }
    int RowCount() const { return row_count_; }
    // Reads the next row; false after the last.
    bool NextRow();

private:
    // An attribute of a row, by where its name and value lie in the text.
    struct Cell {
        uint32_t name;
        uint32_t value;
        uint16_t name_size;
        uint16_t value_size;
    };
    // The cells of a whole text, in blocks below the size from which the allocator maps pages of its own, which
    // it would have to fault in.
    class Cells {
    public:
        size_t size() const { return size_; }
        const Cell& operator[](size_t index) const { return blocks_[index / kBlockCells][index % kBlockCells]; }
        // Those from `first` to before `end`, block by block.
        template <class Visit>
        void ForEach(size_t first, size_t end, Visit visit) const {
            while (first < end) {
                const Cell* const block = blocks_[first / kBlockCells].get();
                const size_t stop = std::min(end, (first / kBlockCells + 1) * kBlockCells);
                for (const Cell *cell = block + first % kBlockCells, *last = cell + (stop - first); cell != last;
                     ++cell) {
                    visit(*cell);
                }
                first = stop;
            }
        }
        void push_back(const Cell& cell) {
            if (next_ == block_end_) NextBlock();
            *next_++ = cell;
            ++size_;
        }
        // Keeps the blocks.
        void clear();

    private:
        static constexpr size_t kBlockCells = 4096;
        void NextBlock();

        std::vector<std::unique_ptr<Cell[]>> blocks_;
        Cell* next_ = nullptr;
        Cell* block_end_ = nullptr;
        size_t size_ = 0;
    };
    class Cursor;

    PlainXmlTable() = default;
    XmlAttribute AttributeOf(const Cell& cell) const {
        return {std::string_view(text_ + cell.name, cell.name_size),
                std::string_view(text_ + cell.value, cell.value_size)};
    }

    Bytes kept_;
    const char* text_ = nullptr;
    std::vector<XmlAttribute> header_;
    // Those of every row in turn, and where each row's end.
    Cells cells_;
    std::vector<uint32_t> row_ends_;
    // The current row's cells, and its list once asked for.
    size_t row_start_ = 0;
    size_t row_end_ = 0;
    mutable std::vector<XmlAttribute> row_;
    mutable int listed_ = 0;
    int row_count_ = 0;
    int current_ = 0;
    uint64_t id_ = 0;
};

}  // namespace zqd::VRL
