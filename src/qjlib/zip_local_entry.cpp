/*
 * Packs bytes into one deflated ZIP entry and unpacks the first entry of such data. Writing
 * compresses first, because the header that precedes the content states the packed size. Reading
 * passes one reader through the header, the content and, if the flags announce it, the trailing
 * descriptor, so each step must leave that reader exactly at the next part. Content is returned
 * only once its checksum matches.
 */
#include "qjlib/zip_local_entry.h"

#define ZLIB_CONST
#include <zlib.h>

#include <limits>
#include <memory>

#include "base/byte_stream.h"
#include "base/digest.h"
#include "base/error.h"

namespace zqd::zip_local_entry {
namespace {

constexpr uint32_t kHeaderSignature = 0x04034B50;
constexpr uint32_t kDescriptorSignature = 0x08074B50;
constexpr uint16_t kVersionNeeded = 20;
constexpr uint16_t kFlagEncrypted = 1 << 0;
constexpr uint16_t kFlagDescriptorFollows = 1 << 3;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint32_t kFirstDay = 0x00210000;  // 1980-01-01 00:00
constexpr uint16_t kWideSizesField = 1;
// This value in the 32-bit size field means that the real size is in the ZIP64 extra field.
constexpr uint32_t kSizeIsWide = 0xFFFFFFFF;
// Negative window bits make zlib work on bare deflate data, without the zlib header and trailer
// that ZIP entries do not have.
constexpr int kRawStream = -MAX_WBITS;
constexpr int kMemoryLevel = 8;
constexpr size_t kMaxSize = std::numeric_limits<int32_t>::max();
constexpr size_t kChunkSize = 64 * 1024;

struct Header {
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t size = 0;
};

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

// The limit keeps the narrowing to `uInt` exact. The stream stores only a pointer, so the input
// must outlive its use.
void SetInput(z_stream& stream, ByteSpan input) {
    if (input.size() > kMaxSize) {
        throw Error("The ZIP data is too large");
    }
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
}

Bytes Deflate(ByteSpan content) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawStream, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw Error("Cannot start compressing");
    }
    // The guard is set only after a successful start, and then ends the stream on every way out,
    // throws included.
    const StreamGuard guard(&stream, deflateEnd);
    SetInput(stream, content);
    // `deflateBound` gives the worst-case size, so one `Z_FINISH` call can complete the stream and
    // any other status is a failure.
    Bytes packed(deflateBound(&stream, content.size()));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        throw Error("Cannot compress the data");
    }
    packed.resize(stream.total_out);
    return packed;
}

// The buffer grows with what really comes out, so a false size in a header allocates nothing.
Bytes Inflate(ByteReader& reader, uint64_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawStream) != Z_OK) {
        throw Error("Cannot start decompressing");
    }
    const StreamGuard guard(&stream, inflateEnd);
    SetInput(stream, reader.Rest());
    Bytes content;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        // Resizing may move the buffer, so the output pointer is set anew each round. After 65536
        // bytes have come out, the buffer grows to 131072 and writing goes on at offset 65536.
        content.resize(stream.total_out + kChunkSize);
        stream.next_out = content.data() + stream.total_out;
        stream.avail_out = kChunkSize;
        status = inflate(&stream, Z_NO_FLUSH);
        // Input that stops too early ends here as well, since zlib reports an error once it can
        // make no progress. The limit is checked after each chunk, so at most one chunk is
        // unpacked beyond it.
        if ((status != Z_OK && status != Z_STREAM_END) || stream.total_out > limit) {
            throw Error("The ZIP data is damaged");
        }
    }
    content.resize(stream.total_out);
    // Deflate data marks its own end, and the count of consumed bytes moves the reader to whatever
    // follows, such as a descriptor.
    reader.Skip(stream.total_in);
    return content;
}

// Walks the extra fields, each an id, a length and that many bytes. For id 1 with length 16, the
// first eight bytes are the uncompressed size. The reader is taken by value, so the caller's
// position stays put.
uint64_t ReadWideSize(ByteReader extra) {
    while (true) {
        const auto id = extra.Read<uint16_t>();
        ByteReader field(extra.Take(extra.Read<uint16_t>()));
        if (id == kWideSizesField) {
            return field.Read<uint64_t>();
        }
    }
}

Header ReadHeader(ByteReader& reader) {
    if (reader.Read<uint32_t>() != kHeaderSignature) {
        throw Error("The data is not ZIP data");
    }
    Header header;
    reader.Skip(2);  // version needed
    header.flags = reader.Read<uint16_t>();
    header.method = reader.Read<uint16_t>();
    reader.Skip(4);  // time
    header.crc = reader.Read<uint32_t>();
    // Not needed: deflated content shows its own end, and stored content is as long as its
    // uncompressed size.
    reader.Skip(4);  // compressed size
    header.size = reader.Read<uint32_t>();
    const auto name_length = reader.Read<uint16_t>();
    const auto extra_length = reader.Read<uint16_t>();
    reader.Skip(name_length);
    const ByteSpan extra = reader.Take(extra_length);
    if (header.size == kSizeIsWide) {
        header.size = ReadWideSize(ByteReader(extra));
    }
    return header;
}

// The signature before a descriptor's checksum is optional, so the first value is either that
// signature or already the checksum.
uint32_t ReadDescriptorChecksum(ByteReader& reader) {
    const auto first = reader.Read<uint32_t>();
    return first == kDescriptorSignature ? reader.Read<uint32_t>() : first;
}

}  // namespace

Bytes Write(ByteSpan content) {
    const Bytes packed = Deflate(content);
    ByteWriter writer;
    writer.Write(kHeaderSignature);
    writer.Write(kVersionNeeded);
    // The type is spelled out because a plain 0 would be an `int` and take up four bytes instead
    // of two.
    writer.Write<uint16_t>(0);  // flags
    writer.Write(kMethodDeflated);
    writer.Write(kFirstDay);
    writer.Write(Crc32(content));
    writer.Write(static_cast<uint32_t>(packed.size()));
    writer.Write(static_cast<uint32_t>(content.size()));
    writer.Write<uint16_t>(0);  // name length
    writer.Write<uint16_t>(0);  // extra length
    writer.Append(packed);
    return writer.Take();
}

Bytes Read(ByteSpan data) {
    ByteReader reader(data);
    const Header header = ReadHeader(reader);
    if ((header.flags & kFlagEncrypted) != 0) {
        throw Error("The ZIP entry is encrypted");
    }
    const bool descriptor_follows = (header.flags & kFlagDescriptorFollows) != 0;

    Bytes content;
    if (header.method == kMethodDeflated) {
        // With a descriptor, the header's size may not be filled in, so only the general maximum
        // applies.
        content = Inflate(reader, descriptor_follows ? kMaxSize : std::min<uint64_t>(header.size, kMaxSize));
    } else if (header.method == kMethodStored) {
        const ByteSpan stored = reader.Take(header.size);
        content.assign(stored.begin(), stored.end());
    } else {
        throw Error("The ZIP entry uses an unknown compression method");
    }

    const bool sound = descriptor_follows ? Crc32(content) == ReadDescriptorChecksum(reader)
                                          : Crc32(content) == header.crc && content.size() == header.size;
    if (!sound) {
        throw Error("The ZIP data is damaged");
    }
    return content;
}

}  // namespace zqd::zip_local_entry
