/*
 * Compresses bytes into one LZ4 frame and decompresses such frames from a file or from memory.
 * Both ways back first read the content size from the frame header and then run the same `Inflate`
 * loop, each with a reader and a sink of its own, so they share their checks and result codes. The
 * declared size caps the output: a piece that would exceed it never reaches the sink. File output
 * is committed only after the whole frame has passed.
 */
#include "qjlib/lz4_file.h"

#include <lz4frame.h>

#include <cstdio>
#include <memory>

#include "base/error.h"
#include "base/files.h"
#include "base/partial_file.h"

namespace zqd {
namespace {

constexpr size_t kReadSize = 64 * 1024;

struct ContextDeleter {
    void operator()(LZ4F_dctx* context) const { LZ4F_freeDecompressionContext(context); }
};
using Context = std::unique_ptr<LZ4F_dctx, ContextDeleter>;

Context MakeContext() {
    LZ4F_dctx* context = nullptr;
    if (LZ4F_isError(LZ4F_createDecompressionContext(&context, LZ4F_VERSION))) throw Error("LZ4 has no memory");
    return Context(context);
}

// Feeds the frame piece by piece; `sink` takes every decompressed piece. Returns a result code.
template <class Read, class Sink>
int Inflate(Read read, Sink sink, int64_t declared, const std::atomic<bool>* stop) {
    Context context = MakeContext();
    Bytes input(kReadSize);
    // Four times 64 KB is 256 KB, the largest block that `Compress` produces. Bigger blocks of
    // other frames come out over several calls.
    Bytes output(kReadSize * 4);
    int64_t written = 0;
    size_t expect = 1;
    bool frame_ended = false;
    while (true) {
        // Looked at once per read, so a stop takes effect after at most 64 KB of further input.
        if (stop && stop->load()) return LZ4File::kStopped;
        const size_t got = read(input.data(), input.size());
        if (got == 0) break;
        if (frame_ended) return LZ4File::kDamaged;  // bytes after the frame
        size_t offset = 0;
        while (offset < got) {
            size_t in_size = got - offset;
            size_t out_size = output.size();
            // Both sizes go in as the room or bytes available and come back as the bytes produced
            // or consumed. The result is 0 at the end of the frame, an error code for bad data or
            // a wrong checksum, and otherwise a hint for the next read.
            expect = LZ4F_decompress(context.get(), output.data(), &out_size, input.data() + offset, &in_size, nullptr);
            if (LZ4F_isError(expect)) return LZ4File::kDamaged;
            offset += in_size;
            written += static_cast<int64_t>(out_size);
            // Tested before the sink sees the piece. With 300000 bytes declared and pieces of
            // 262144 and 65536, the sum of 327680 ends the run and the second piece is not
            // written.
            if (written > declared) return LZ4File::kWrongSize;
            if (out_size > 0) sink(ByteSpan(output.data(), out_size));
            if (expect == 0) {
                frame_ended = true;
                // Catches bytes behind the frame in the same buffer; the test after the read
                // catches those that arrive with a later one.
                if (offset != got) return LZ4File::kDamaged;
                break;
            }
        }
    }
    // The input ran out before the frame did, or there was none at all.
    if (!frame_ended) return LZ4File::kDamaged;
    return written == declared ? LZ4File::kSuccess : LZ4File::kWrongSize;
}

}  // namespace

Bytes LZ4File::Compress(ByteSpan content) {
    LZ4F_preferences_t preferences{};
    // `DeclaredSize` turns away a frame that does not state its size, so it has to be recorded
    // here.
    preferences.frameInfo.contentSize = content.size();
    preferences.frameInfo.contentChecksumFlag = LZ4F_contentChecksumEnabled;
    preferences.frameInfo.blockSizeID = LZ4F_max256KB;
    // Sized for the worst case, then cut down to what was written.
    Bytes frame(LZ4F_compressFrameBound(content.size(), &preferences));
    const size_t size = LZ4F_compressFrame(frame.data(), frame.size(), content.data(), content.size(), &preferences);
    if (LZ4F_isError(size)) throw Error(std::string("LZ4 compression failed: ") + LZ4F_getErrorName(size));
    frame.resize(size);
    return frame;
}

std::optional<int64_t> LZ4File::DeclaredSize(ByteSpan header) {
    Context context = MakeContext();
    LZ4F_frameInfo_t info{};
    size_t size = header.size();
    const size_t result = LZ4F_getFrameInfo(context.get(), &info, header.data(), &size);
    // LZ4 reports 0 when a frame states no size, so 0 counts as none. A size above INT64_MAX would
    // turn negative in the cast.
    if (LZ4F_isError(result) || info.contentSize == 0 || info.contentSize > INT64_MAX) return std::nullopt;
    return static_cast<int64_t>(info.contentSize);
}

std::optional<int64_t> LZ4File::DeclaredSize(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    Bytes header(LZ4F_HEADER_SIZE_MAX);
    // A file shorter than the longest possible header leaves only the bytes that were read.
    header.resize(std::fread(header.data(), 1, header.size(), file.get()));
    return DeclaredSize(header);
}

int LZ4File::DecompressFile(const std::string& from, const std::string& to, std::atomic<int64_t>* progress,
                            const std::atomic<bool>* stop) {
    const std::optional<int64_t> declared = DeclaredSize(from);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(from.c_str(), "rb"), std::fclose);
    // Tested before the size, because `DeclaredSize` also gives none for a file that cannot be
    // opened, and that must not be reported as damage.
    if (!file) return kUnreadable;
    if (!declared) return kDamaged;
    try {
        PartialFile output(to);
        const int result =
            Inflate([&](uint8_t* buffer, size_t size) { return std::fread(buffer, 1, size, file.get()); },
                    [&](ByteSpan piece) {
                        output.Append(piece);
                        if (progress) *progress += static_cast<int64_t>(piece.size());
                    },
                    *declared, stop);
        if (result != kSuccess) return result;
        if (std::ferror(file.get())) return kUnreadable;
        output.Commit();
        return kSuccess;
    } catch (const FileError& failure) {
        if (failure.IsDiskFull()) throw;
        return kWriteFailed;
    }
}

std::optional<Bytes> LZ4File::Decompress(ByteSpan frame, int64_t limit) {
    const std::optional<int64_t> declared = DeclaredSize(frame);
    // The limit is held against the declared size before anything is decompressed. As `Inflate`
    // never passes on more than that size, it bounds the real content too.
    if (!declared || *declared > limit) return std::nullopt;
    Bytes content;
    size_t offset = 0;
    const int result = Inflate(
        [&](uint8_t* buffer, size_t size) {
            // At the end of the frame the count is 0, which ends the loop in `Inflate`.
            const size_t count = std::min(size, frame.size() - offset);
            std::copy_n(frame.data() + offset, count, buffer);
            offset += count;
            return count;
        },
        [&](ByteSpan piece) { content.insert(content.end(), piece.begin(), piece.end()); }, *declared, nullptr);
    if (result != kSuccess) return std::nullopt;
    return content;
}

}  // namespace zqd
