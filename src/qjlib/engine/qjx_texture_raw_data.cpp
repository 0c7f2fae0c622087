/*
 * Splits a texture into four colour planes, writes them as a graph of numbered records, and
 * rebuilds them from such bytes. The writer puts out the root object, then the planes, then their
 * columns, tied together by ids. The reader works in two stages: `ObjectReader` parses all records
 * into a map by id, then `Read` takes objects out of it from the root down. Writer and reader
 * share the names and codes below, so a change to the layout must be made on both sides.
 */
#include <map>

#include "base/byte_stream.h"
#include "qjlib/engine/qjx_texture.h"

namespace zqd {
namespace {

// `Read` compares the stored name with this one, so after a change here, data saved before would
// read as another class and give nothing.
constexpr std::string_view kClassName = "QJX_Texture+TextureRawData";
constexpr std::string_view kFormatTypeName = "zqd.TextureFormat";
constexpr std::string_view kFormatMember = "value__";
constexpr std::string_view kPlaneNames[] = {"_r", "_g", "_b", "_a"};

enum Record : uint8_t {
    kHeader = 0,
    kClass = 5,
    kArray = 7,
    kReference = 9,
    kEnd = 11,
    kLibrary = 12,
    kPrimitiveArray = 15,
};
enum MemberKind : uint8_t { kPrimitiveMember = 0, kSystemClassMember = 3, kClassMember = 4, kPrimitiveArrayMember = 7 };
enum Primitive : uint8_t { kByte = 2, kInt32 = 8 };
constexpr uint8_t kJagged = 1;

// The writer's ids must not overlap, as the reader keeps objects by id. The planes take 5 to 8,
// one for each colour, and the columns take everything from 9 up.
constexpr int kRootId = 1;
constexpr int kOwnLibraryId = 2;
constexpr int kEngineLibraryId = 3;
constexpr int kFormatId = 4;
constexpr int kFirstPlaneId = 5;
constexpr int kFirstColumnId = 9;

// The C++ type of an argument decides its stored form: one-byte enums and constants take one byte,
// an int is written as an int, and text gets its length in front. Passing a code as an int would
// shift all that follows.
class ObjectWriter {
public:
    template <class... Values>
    void Put(const Values&... values) {
        (PutOne(values), ...);
    }
    Bytes Take() { return out_.Take(); }

private:
    template <class Code>
        requires(sizeof(Code) == 1)
    void PutOne(Code code) {
        out_.Write<uint8_t>(code);
    }
    void PutOne(int value) { out_.Write(value); }
    void PutOne(std::string_view name) { out_.WriteCountedText(name); }
    void PutOne(const Bytes& column) { out_.Append(column); }

    ByteWriter out_;
};

[[noreturn]] void Damaged(std::string_view what) {
    throw Error("Damaged raw texture data: " + std::string(what));
}

// Reads the kinds of record that a raw texture consists of, in any order. It allocates only for bytes that it has read.
class ObjectReader {
public:
    // One type serves three kinds of record: a class fills the name and members, an array of
    // arrays the elements, and a byte array the bytes. Names and bytes are views, so the input
    // must outlive the object.
    struct Object {
        std::string_view class_name;
        std::map<std::string_view, int> members;  // An integer, or the id of an object.
        List<int> elements;
        ByteSpan bytes;

        int Member(std::string_view name) const {
            const auto found = members.find(name);
            if (found == members.end()) Damaged("a member is missing");
            return found->second;
        }
    };

    explicit ObjectReader(ByteSpan bytes) : input_(bytes) {
        if (Byte() != kHeader) Damaged("no header");
        root_id_ = Int();
        // Passes over the three integers that follow the root id in the header, which `Write` puts
        // out as -1, 1 and 0.
        input_.Skip(12);
        for (uint8_t record; (record = Byte()) != kEnd;) ReadRecord(record, 0);
    }

    Object TakeRoot() { return TakeObject(root_id_); }
    // Each object can be taken once, so that a small file cannot stand for a huge picture.
    Object TakeObject(int id) {
        auto node = objects_.extract(id);
        if (!node) Damaged("an object is missing");
        return std::move(node.mapped());
    }

private:
    // Nested values recurse through `ReadValue`, so this bounds the stack that the data can use. A
    // root at depth 0 with its planes and columns written in place needs only depth 2.
    static constexpr int kMaxDepth = 4;

    uint8_t Byte() { return input_.Read<uint8_t>(); }
    int Int() { return input_.Read<int32_t>(); }
    std::string_view Text() { return input_.ReadCountedText(); }
    void Expect(uint8_t code) {
        if (Byte() != code) Damaged("an unexpected type");
    }

    // The id of the object that stands or is referred to here.
    int ReadValue(int depth) {
        uint8_t record = Byte();
        // Library records may stand before a value. They are read and dropped, and do not count as
        // the value itself.
        for (; record == kLibrary; record = Byte()) ReadRecord(record, depth);
        return ReadRecord(record, depth + 1);
    }

    int ReadRecord(uint8_t record, int depth) {
        if (depth > kMaxDepth) Damaged("nested too deeply");
        // Each record kind accepted below starts with an id. For a reference it is the id of the
        // target.
        const int id = Int();
        switch (record) {
            // Nothing is looked up yet, because the target may come later in the input, as the
            // planes do after the root.
            case kReference: break;
            case kLibrary: Text(); break;
            // A nested object is stored under its own id and its parent keeps just that id. A
            // repeated id replaces the earlier object.
            case kClass: objects_[id] = ReadClass(depth); break;
            case kArray: objects_[id] = ReadJaggedArray(depth); break;
            case kPrimitiveArray: objects_[id] = ReadByteArray(); break;
            default: Damaged("an unknown record");
        }
        return id;
    }

    // The layout is all names, then one kind byte per name, then the extra detail of each kind,
    // then the library id, and last the values. Every group follows the order of the names, so
    // none can be skipped or swapped.
    Object ReadClass(int depth) {
        Object object;
        object.class_name = Text();
        List<std::string_view> names;
        for (int count = Int(); count > 0; --count) names.Add(Text());
        // The length comes from the names actually read, so a negative count yields an empty list
        // and no kinds.
        const ByteSpan kinds = input_.Take(names.Count());
        for (const uint8_t kind : kinds) SkipKindDetail(kind);
        Int();  // The library.
        for (int i = 0; i < names.Count(); ++i) {
            object.members[names[i]] = kinds[i] == kPrimitiveMember ? Int() : ReadValue(depth);
        }
        return object;
    }

    void SkipKindDetail(uint8_t kind) {
        // Integers are the only plain members accepted, since `members` holds nothing wider or of
        // another type.
        if (kind == kPrimitiveMember) return Expect(kInt32);
        if (kind != kSystemClassMember && kind != kClassMember) Damaged("an unexpected type");
        // Both class kinds carry a type name, but only `kClassMember` adds a library id after it.
        Text();
        if (kind == kClassMember) Int();
    }

    Object ReadJaggedArray(int depth) {
        Expect(kJagged);
        if (Int() != 1) Damaged("an unexpected rank");
        int count = Int();
        Expect(kPrimitiveArrayMember);
        Expect(kByte);
        Object object;
        for (; count > 0; --count) object.elements.Add(ReadValue(depth));
        return object;
    }

    Object ReadByteArray() {
        const int count = Int();
        Expect(kByte);
        Object object;
        object.bytes = input_.Take(count);
        return object;
    }

    ByteReader input_;
    int root_id_ = 0;
    std::map<int, Object> objects_;
};

List<Bytes> ReadPlane(ObjectReader& reader, int id, int width, int height) {
    const List<int> columns = reader.TakeObject(id).elements;
    // Checked before any column is taken, so that all four planes end up with the same shape.
    if (columns.Count() != width) Damaged("a plane does not match the width");
    List<Bytes> plane;
    for (const int column_id : columns) {
        const ByteSpan column = reader.TakeObject(column_id).bytes;
        if (std::ssize(column) != height) Damaged("a plane does not match the height");
        // Copied because the span only points into the input, while the plane must live on with
        // the data.
        plane.Add(Bytes(column.begin(), column.end()));
    }
    return plane;
}

}  // namespace

bool QJX_Texture::TextureRawData::Create(const Shared<Texture>& texture) {
    const std::vector<Color32> pixels = texture->GetPixels32();
    _width = texture->Width();
    _height = texture->Height();
    _format = texture->Format();
    _r = _g = _b = _a = Plane::Filled(_width, Bytes(_height));
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y) {
            // The pixels come row by row while the planes are indexed by column first. In a
            // texture 3 wide, `x` 2 and `y` 1 is pixel 1 * 3 + 2 = 5.
            const Color32 pixel = pixels[y * _width + x];
            _r[x][y] = pixel.r;
            _g[x][y] = pixel.g;
            _b[x][y] = pixel.b;
            _a[x][y] = pixel.a;
        }
    }
    return true;
}

Color QJX_Texture::TextureRawData::GetPixel(int x, int y) const {
    // Only `y` is tested by hand; a bad `x` or a dropped plane is left to the indexing of the
    // planes.
    if (y < 0 || y >= _height) ThrowBadIndex(y, _height);
    return Color32{_r[x][y], _g[x][y], _b[x][y], _a[x][y]};
}

Bytes QJX_Texture::TextureRawData::Write() const {
    ObjectWriter out;
    out.Put(kHeader, kRootId, -1, 1, 0);
    out.Put(kLibrary, kOwnLibraryId, "qjlib", kLibrary, kEngineLibraryId, "engine");

    out.Put(kClass, kRootId, kClassName, 7, "_width", "_height", "_format");
    for (const std::string_view name : kPlaneNames) out.Put(name);
    // These seven kinds must match the order of the names above: two integers, the format, four
    // planes. The details that follow keep the same order.
    out.Put(kPrimitiveMember, kPrimitiveMember, kClassMember);
    for (int plane = 0; plane < 4; ++plane) out.Put(kSystemClassMember);
    out.Put(kInt32, kInt32, kFormatTypeName, kEngineLibraryId);
    for (int plane = 0; plane < 4; ++plane) out.Put("System.Byte[][]");
    out.Put(kOwnLibraryId);

    out.Put(_width, _height);
    // The format stands in place as the third member's value, an object with a single integer. The
    // planes are only referred to and follow after the root.
    out.Put(kClass, kFormatId, kFormatTypeName, 1, kFormatMember, kPrimitiveMember, kInt32, kEngineLibraryId,
            static_cast<int>(_format));
    for (int plane = 0; plane < 4; ++plane) out.Put(kReference, kFirstPlaneId + plane);

    for (int plane = 0; plane < 4; ++plane) {
        out.Put(kArray, kFirstPlaneId + plane, kJagged, 1, _width, kPrimitiveArrayMember, kByte);
        // Each plane owns a run of `_width` ids. With width 3, column 2 of plane 1 gets 9 + 1 * 3
        // + 2 = 14.
        for (int x = 0; x < _width; ++x) out.Put(kReference, kFirstColumnId + plane * _width + x);
    }
    // Counting up must reproduce the ids referred to above, so the planes go in the order red,
    // green, blue, alpha with `x` rising inside each. With width 3, red takes 9 to 11 and green 12
    // to 14.
    int column_id = kFirstColumnId;
    for (const Plane* plane : {&_r, &_g, &_b, &_a}) {
        for (int x = 0; x < _width; ++x) out.Put(kPrimitiveArray, column_id++, _height, kByte, (*plane)[x]);
    }
    out.Put(kEnd);
    return out.Take();
}

Shared<QJX_Texture::TextureRawData> QJX_Texture::TextureRawData::Read(ByteSpan bytes) {
    ObjectReader reader(bytes);
    const ObjectReader::Object root = reader.TakeRoot();
    // Tested before any member is asked for, so a foreign object gives an empty result and not an
    // error about missing members.
    if (root.class_name != kClassName) return {};

    const auto data = MakeShared<TextureRawData>();
    const int width = data->_width = root.Member("_width");
    const int height = data->_height = root.Member("_height");
    // Bounds the size before the planes are compared with it. A side of 0 is refused as well, so
    // data written from an empty texture does not read back.
    if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) Damaged("a bad size");
    data->_format = static_cast<TextureFormat>(reader.TakeObject(root.Member("_format")).Member(kFormatMember));
    Plane* const planes[] = {&data->_r, &data->_g, &data->_b, &data->_a};
    // The pointers above must stay in the order of `kPlaneNames`, or colours would change places.
    for (int i = 0; i < 4; ++i) *planes[i] = ReadPlane(reader, root.Member(kPlaneNames[i]), width, height);
    return data;
}

}  // namespace zqd
