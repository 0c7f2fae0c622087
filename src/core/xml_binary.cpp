#include "core/xml_binary.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "base/byte_stream.h"
#include "base/checked.h"
#include "base/files.h"
#include "base/format.h"
#include "core/des_cipher.h"
#include "core/log.h"
#include "core/row_cells.h"

namespace zqd::VRL {
namespace {

// The fewest bytes that each kind of entry takes, against which the counts of a file are checked.
constexpr size_t kLeastHeaderAttributeSize = 2;
constexpr size_t kLeastFieldSize = 3;
constexpr size_t kLeastRowSize = 8;

}  // namespace

struct XmlBinary::Content {
    // Empty when the bytes are borrowed.
    Bytes owned;
    ByteSpan bytes;
    FieldDictionary mFieldDic;
    // Those of the header, then those of every row in turn.
    std::vector<XmlAttribute> attributes;
};

class XmlBinary::Parser {
public:
    // Reads `borrowed` if given, and otherwise `owned`.
    Parser(Bytes owned, std::optional<ByteSpan> borrowed)
        : content_(MakeContent(std::move(owned), borrowed)), input_(content_->bytes) {}

    Node ReadHeader() {
        Node header = StartNode(HEADER);
        std::unordered_set<std::string_view> names;
        for (int left = ReadCount(kLeastHeaderAttributeSize); left > 0; --left) {
            const std::string_view name = input_.ReadCountedText();
            Store(header, name, input_.ReadCountedText(), !names.insert(name).second);
        }
        for (int left = ReadCount(kLeastFieldSize); left > 0; --left) ReadField();
        return header;
    }

    List<Node> ReadRows(bool count_only) {
        List<Node> rows;
        if (count_only) {
            input_.Read<int32_t>();
            return rows;
        }
        const int count = ReadCount(kLeastRowSize);
        rows.Reserve(count);
        // Rows mostly have as many columns as the dictionary, so they are given room for that at once, though no more
        // than the rest of the file can hold.
        const size_t most = input_.Rest().size() / kLeastFieldSize;
        attributes_.reserve(attributes_.size() + std::min(static_cast<size_t>(count) * columns_.size(), most));
        for (int index = 0; index < count; ++index) {
            Node& row = rows.Add(NewNode(ROW));
            ReadRow(row, index, [&](std::string_view name, std::string_view value) {
                attributes_.push_back({name, value});
            });
        }
        return rows;
    }

    // Stands before the first row, which `NextRow` reads. Answers how many there are.
    int StartRows() {
        row_count_ = ReadCount(kLeastRowSize);
        row_ = NewNode(ROW);
        row_start_ = attributes_.size();
        attributes_.reserve(row_start_ + columns_.size());
        return row_count_;
    }

    const Node* NextRow(RowCells* cells, const Node& header) {
        if (next_row_ >= row_count_) return nullptr;
        // The row before gives its place to this one.
        attributes_.resize(row_start_);
        const int index = next_row_++;
        if (!cells) {
            row_.mRows = nullptr;
            ReadRow(row_, index, [&](std::string_view name, std::string_view value) {
                attributes_.push_back({name, value});
            });
            return &row_;
        }
        row_.mRows = this;
        row_listed_ = false;
        row_.mRowNumber = static_cast<size_t>(index) + 1;
        cells->StartBinaryRow(row_, header, columns_.size());
        RowCells::BinaryRowTaker taker(*cells, 0);
        using Taken = RowCells::BinaryRowTaker::Taken;
        ExpectMark(ROW);
        row_.mFirstAttribute = attributes_.size();
        row_cell_count_ = ReadCount(kLeastFieldSize);
        row_cells_ = input_;
        // A column's place is found by its id, and a cell of a column that the row has had, or of none, is warned of
        // as a row listed by the table is.
        ReadCells(row_cell_count_, [&](int16_t id, std::string_view value) {
            // A negative id is beyond them all.
            const auto slot = static_cast<uint16_t>(id);
            if (taker.Take(slot, value) != Taken::kYes) [[unlikely]]
                taker = TakeOther(taker, slot, value);
        });
        taker.End();
        row_.mAttributeCount = taker.Count();
        return &row_;
    }

    // Lists the cells of the current row that went straight to a reader, as they would have been listed.
    void ListRow() {
        if (row_listed_) return;
        row_listed_ = true;
        const ByteReader after = input_;
        input_ = row_cells_;
        const int index = next_row_ - 1;
        Column* const* const by_id = columns_by_id_.data();
        const size_t ids = columns_by_id_.size();
        ReadCells(row_cell_count_, [&](int16_t id, std::string_view value) {
            const auto slot = static_cast<uint16_t>(id);
            Column* column = slot < ids ? by_id[slot] : nullptr;
            if (column && column->listed_row != index) {
                column->listed_row = index;
                attributes_.push_back({column->name, value});
            }
        });
        input_ = after;
    }

private:
    // Two ids may share a name, and so a column.
    struct Column {
        std::string_view name;
        int last_row = -1;
        // The last row listed after its cells went to a reader.
        int listed_row = -1;
    };

    static Shared<Content> MakeContent(Bytes owned, std::optional<ByteSpan> borrowed) {
        Shared<Content> content = MakeShared<Content>(Content{std::move(owned)});
        content->bytes = borrowed ? *borrowed : ByteSpan(content->owned);
        return content;
    }

    void ReadField() {
        const auto id = input_.Read<int16_t>();
        const std::string_view name = input_.ReadCountedText();
        if (id <= 0 || name.empty() || !content_->mFieldDic.TryAdd(id, std::string(name))) return;
        if (static_cast<size_t>(id) >= columns_by_id_.size()) columns_by_id_.resize(static_cast<size_t>(id) + 1);
        columns_by_id_[id] = &columns_.try_emplace(name, Column{name}).first->second;
    }

    // A cell that a taker did not take at once: of a column met for the first time, of one that the row has had, or
    // of none.
    // Answers the taker to go on with.
    [[gnu::noinline]] RowCells::BinaryRowTaker TakeOther(RowCells::BinaryRowTaker taker, uint16_t id,
                                                         std::string_view value) {
        using Taken = RowCells::BinaryRowTaker::Taken;
        Taken taken = taker.Take(id, value);
        if (taken == Taken::kUnbound) {
            const Column* column = id < columns_by_id_.size() ? columns_by_id_[id] : nullptr;
            if (!column) {
                Store(row_, "", value, false);
                return taker;
            }
            taker.Bind(id, column->name);
            taken = taker.Take(id, value);
        }
        if (taken == Taken::kRepeated) Store(row_, taker.NameOf(id), value, true);
        return taker;
    }

    // Hands `take` the name and text of each cell of a column that the row has not had yet, and warns of the
    // others.
    template <class Take>
    [[gnu::always_inline]] void ReadRow(Node& row, int index, Take take) {
        ExpectMark(ROW);
        row.mFirstAttribute = attributes_.size();
        row.mAttributeCount = 0;
        row.mRowNumber = static_cast<size_t>(index) + 1;
        Column* const* const by_id = columns_by_id_.data();
        const size_t ids = columns_by_id_.size();
        row_cell_count_ = ReadCount(kLeastFieldSize);
        row_cells_ = input_;
        ReadCells(row_cell_count_, [&](int16_t id, std::string_view value) {
            // A negative id is beyond them all.
            const auto slot = static_cast<uint16_t>(id);
            Column* column = slot < ids ? by_id[slot] : nullptr;
            if (column && column->last_row != index) {
                column->last_row = index;
                take(column->name, value);
                ++row.mAttributeCount;
            } else {
                Store(row, column ? column->name : "", value, column != nullptr);
            }
        });
    }

    // Hands `use` each of so many cells, a column's id and its text. A cell mostly takes two bytes and a text
    // shorter than 128 bytes after its length, and is read here without the general reader.
    template <class Use>
    [[gnu::always_inline]] void ReadCells(int count, Use use) {
        const ByteSpan rest = input_.Rest();
        const uint8_t* at = rest.data();
        const uint8_t* const end = at + rest.size();
        for (int i = 0; i < count; ++i) {
            if (end - at >= 3 && at[2] < 0x80 && at[2] <= end - at - 3) {
                const size_t length = at[2];
                use(static_cast<int16_t>(at[0] | at[1] << 8), AsText(ByteSpan(at + 3, length)));
                at += 3 + length;
            } else {
                input_ = ByteReader(ByteSpan(at, end));
                const auto id = input_.Read<int16_t>();
                use(id, input_.ReadCountedText());
                at = input_.Rest().data();
            }
        }
        input_ = ByteReader(ByteSpan(at, end));
    }

    // `identity` is shorter than 128 bytes, so that its length is one byte.
    [[gnu::always_inline]] void ExpectMark(std::string_view identity) {
        const ByteSpan rest = input_.Rest();
        if (rest.size() > identity.size() && rest[0] == identity.size() &&
            std::memcmp(rest.data() + 1, identity.data(), identity.size()) == 0) {
            input_ = ByteReader(rest.subspan(identity.size() + 1));
            return;
        }
        if (input_.ReadCountedText() != identity) ThrowMarkLacking(identity);
    }
    [[noreturn]] static void ThrowMarkLacking(std::string_view identity) {
        throw Error(Format("The binary table lacks a \"{0}\" mark", identity));
    }

    Node NewNode(std::string_view identity) {
        Node node;
        node.mIdentity = identity;
        node.mContent = content_;
        node.mFirstAttribute = attributes_.size();
        return node;
    }

    Node StartNode(std::string_view identity) {
        ExpectMark(identity);
        return NewNode(identity);
    }

    void Store(Node& node, std::string_view name, std::string_view value, bool repeated) {
        if (name.empty()) {
            Log::WriteWarning("-XmlBinary Data Invalid!");
        } else if (repeated) {
            Log::WriteWarning("-XmlBinary Data Already Key:{0}", name);
        } else {
            attributes_.push_back({name, value});
            ++node.mAttributeCount;
        }
    }

    // A negative count means none.
    [[gnu::always_inline]] int ReadCount(size_t least_entry_size) {
        const int count = std::max(input_.Read<int32_t>(), 0);
        // As `count > size / least`, without a division at every row.
        if (static_cast<size_t>(count) * least_entry_size > input_.Rest().size())
            throw Error("The binary table is cut short");
        return count;
    }

    Shared<Content> content_;
    std::vector<XmlAttribute>& attributes_ = content_->attributes;
    ByteReader input_;
    std::unordered_map<std::string_view, Column> columns_;
    std::vector<Column*> columns_by_id_;
    // Rows read one at a time: how many, the next one's index, and the node that shows each in turn,
    // whose attributes follow the header's.
    int row_count_ = 0;
    int next_row_ = 0;
    Node row_;
    size_t row_start_ = 0;
    // Where the cells of the row read last begin, how many the file gives it, and whether they are listed.
    ByteReader row_cells_{ByteSpan()};
    int row_cell_count_ = 0;
    bool row_listed_ = true;
};

XmlBinary::Node::Node(const Node& other) {
    *this = other;
}

XmlBinary::Node& XmlBinary::Node::operator=(const Node& other) {
    if (this == &other) return *this;
    other.Attributes();
    mIdentity = other.mIdentity;
    mFirstAttribute = other.mFirstAttribute;
    mAttributeCount = other.mAttributeCount;
    mRowNumber = other.mRowNumber;
    mContent = other.mContent;
    mRows = nullptr;
    return *this;
}

const XmlBinary::FieldDictionary& XmlBinary::Node::FieldDic() const {
    return mContent->mFieldDic;
}

std::span<const XmlAttribute> XmlBinary::Node::Attributes() const {
    if (mRows) mRows->ListRow();
    if (!mContent) return {};
    return std::span(mContent->attributes).subspan(mFirstAttribute, mAttributeCount);
}

std::optional<std::string_view> XmlBinary::Node::FindAttribute(std::string_view key) const {
    for (const XmlAttribute& entry : Attributes()) {
        if (entry.name == key) return entry.value;
    }
    return std::nullopt;
}

std::string XmlBinary::Node::DebugInfo() const {
    std::string text = Format("{0}\n", mIdentity);
    for (const auto& [name, value] : Attributes()) text += Format("[{0}:{1}]", name, value);
    return text;
}

XmlBinary::XmlBinary(std::optional<ByteSpan> bytes, const std::string& filepath, bool header_only, bool is_encrypted,
                     std::string_view encrypt_key) {
    Bytes content = bytes ? Bytes(bytes->begin(), bytes->end()) : ReadFile(filepath);
    if (is_encrypted && !encrypt_key.empty()) content = des::Decrypt(content, encrypt_key);
    Parser parser(std::move(content), std::nullopt);
    mHeader = parser.ReadHeader();
    mRowList = parser.ReadRows(header_only);
    mRowCount = mRowList.Count();
}

XmlBinary::XmlBinary(OneRowAtATime, std::optional<ByteSpan> bytes, const std::string& filepath, bool is_encrypted,
                     std::string_view encrypt_key) {
    const bool decrypted = is_encrypted && !encrypt_key.empty();
    Bytes content;
    if (decrypted) {
        content = des::Decrypt(bytes ? *bytes : ByteSpan(ReadFile(filepath)), encrypt_key);
    } else if (!bytes) {
        content = ReadFile(filepath);
    }
    mRows = std::make_unique<Parser>(std::move(content), decrypted ? std::nullopt : bytes);
    mHeader = mRows->ReadHeader();
    mRowCount = mRows->StartRows();
}

XmlBinary::~XmlBinary() = default;

const XmlBinary::Node* XmlBinary::NextRow(RowCells* cells) {
    return mRows ? mRows->NextRow(cells, mHeader) : nullptr;
}

std::string XmlBinary::DebugInfo() const {
    std::string text = mHeader.DebugInfo() + "\n";
    for (const Node& row : mRowList) text += row.DebugInfo() + "\n";
    return text;
}

void XmlBinary::WriteXml(Bytes& writer, const XmlDocument& doc, const FieldDictionary& row_field_dic) {
    const XmlNode header = doc.Child(HEADER);
    if (!header) throw Error("The document has no DataList element");
    ByteWriter out;
    out.WriteCountedText(HEADER);
    out.Write<int32_t>(header.AttributeCount());
    for (const auto& [name, value] : header.Attributes()) {
        out.WriteCountedText(name);
        out.WriteCountedText(value);
    }

    std::unordered_map<std::string_view, int16_t> ids;
    out.Write<int32_t>(row_field_dic.Count());
    for (const auto& [id, name] : row_field_dic) {
        out.Write<int16_t>(id);
        out.WriteCountedText(name);
        ids.emplace(name, id);
    }

    const List<XmlNode> rows = header.Children(ROW);
    out.Write<int32_t>(rows.Count());
    for (const XmlNode& row : rows) {
        out.WriteCountedText(ROW);
        out.Write<int32_t>(row.AttributeCount());
        for (const auto& [name, value] : row.Attributes()) {
            const auto id = ids.find(name);
            out.Write<int16_t>(id == ids.end() ? 0 : id->second);
            out.WriteCountedText(id == ids.end() ? "" : value);
        }
    }
    std::ranges::copy(out.Take(), std::back_inserter(writer));
}

}  // namespace zqd::VRL
