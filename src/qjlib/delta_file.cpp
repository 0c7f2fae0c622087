/*
 * Makes and applies deltas with librsync. Make passes both inputs through temporary files, derives
 * a signature from the older one and the delta from that signature, and puts the header in front.
 * Apply and ApplyBytes read the header, then share RunPatch, which pulls the delta body through a
 * read callback and pushes the output into a sink. Their sinks hold the output to the stated size,
 * and the hash is compared once the patch has ended.
 */
#include "qjlib/delta_file.h"

#include <librsync.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/digest.h"
#include "base/error.h"
#include "base/files.h"
#include "base/partial_file.h"

namespace zqd {
namespace {

// Header layout: these 8 bytes, a 4-byte version, an 8-byte result size and a 32-byte SHA-256, 52
// in all. The delta body follows at once.
constexpr char kMagic[8] = {'Z', 'Q', 'D', 'D', 'E', 'L', 'T', 'A'};
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kChunk = 64 * 1024;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File OpenFile(const std::string& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode), std::fclose);
    if (!file) throw FileError("open", path);
    return file;
}

File TemporaryFile() {
    File file(std::tmpfile(), std::fclose);
    if (!file) throw FileError("make", "a temporary file");
    return file;
}

void WriteAll(FILE* file, ByteSpan bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) throw Error("A temporary file is full");
    // The library reads from the current position, so the file must stand at its start.
    std::rewind(file);
}

Bytes ReadAll(FILE* file) {
    // The file was just written and stands at its end.
    std::rewind(file);
    Bytes bytes;
    Bytes chunk(kChunk);
    while (const size_t got = std::fread(chunk.data(), 1, chunk.size(), file))
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    return bytes;
}

void PutNumber(Bytes& bytes, uint64_t value, int width) {
    // Lowest byte first, whatever the machine's own order: 300 in a width of 4 gives 44, 1, 0, 0.
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t GetNumber(ByteSpan bytes, size_t offset, int width) {
    uint64_t value = 0;
    // The cast comes before the shift because a byte promoted to int cannot be shifted by 32 or
    // more. The caller must make sure that offset + width lies within the bytes.
    for (int i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
    return value;
}

// The library's own messages would reach the standard error; our errors carry what it says.
void IgnoreTrace(rs_loglevel, const char*) {}

void QuietLibrary() {
    // A function-local static is initialised once, even with several threads, so the trace
    // function is set a single time.
    static const bool quiet = (rs_trace_to(IgnoreTrace), true);
    (void)quiet;
}

struct JobDeleter {
    void operator()(rs_job_t* job) const { rs_job_free(job); }
};

// Reads of the basis for the copy commands, bounded by its real length.
struct Basis {
    ByteSpan bytes;
};

rs_result CopyFromBytes(void* arg, rs_long_t pos, size_t* len, void** buf) {
    const Basis& basis = *static_cast<Basis*>(arg);
    // A position at or past the end is an error. A read that starts inside but runs over is
    // shortened: 20 bytes at position 90 of 100 give 10.
    if (pos < 0 || static_cast<uint64_t>(pos) >= basis.bytes.size()) return RS_INPUT_ENDED;
    *len = std::min(*len, basis.bytes.size() - static_cast<size_t>(pos));
    std::memcpy(*buf, basis.bytes.data() + pos, *len);
    return RS_DONE;
}

// Runs a patch job over the delta body; `read` fills the input, `sink` takes the output.
template <class Read, class Sink>
void RunPatch(rs_copy_cb* copy, void* copy_arg, Read read, Sink sink, const std::atomic<bool>* stop) {
    QuietLibrary();
    std::unique_ptr<rs_job_t, JobDeleter> job(rs_patch_begin(copy, copy_arg));
    Bytes input(kChunk);
    Bytes output(kChunk);
    rs_buffers_t buffers{};
    buffers.next_in = reinterpret_cast<char*>(input.data());
    while (true) {
        // Looked at once per round, so a stop takes effect after at most one more step of the job.
        if (stop && stop->load()) throw Error("The delta was stopped");
        // The job moves next_in and avail_in as it consumes, so new input is read when the old is
        // used up. A read of 0 bytes marks the end, and read is not called again inside the loop.
        if (buffers.avail_in == 0 && !buffers.eof_in) {
            buffers.next_in = reinterpret_cast<char*>(input.data());
            buffers.avail_in = read(input.data(), input.size());
            buffers.eof_in = buffers.avail_in == 0;
        }
        buffers.next_out = reinterpret_cast<char*>(output.data());
        buffers.avail_out = output.size();
        const rs_result result = rs_job_iter(job.get(), &buffers);
        // The job lowers avail_out by what it wrote. The output goes to the sink before the result
        // is judged, because the last step can also produce bytes.
        const size_t produced = output.size() - buffers.avail_out;
        if (produced > 0) sink(ByteSpan(output.data(), produced));
        if (result == RS_DONE) break;
        if (result != RS_BLOCKED) throw Error(std::string("The delta does not fit: ") + rs_strerror(result));
        // Still blocked with no input left and nothing produced, the job cannot advance, and the
        // loop would not end without this check.
        if (buffers.eof_in && buffers.avail_in == 0 && produced == 0) throw Error("The delta is cut off");
    }
    // The end command must be the last thing in the delta, so neither the buffer nor the source
    // may hold another byte.
    if (buffers.avail_in != 0 || read(input.data(), 1) != 0) throw Error("The delta has bytes after its end");
}

}  // namespace

Bytes DeltaFile::Make(ByteSpan basis, ByteSpan result) {
    QuietLibrary();
    File old_file = TemporaryFile();
    File new_file = TemporaryFile();
    File signature = TemporaryFile();
    File delta = TemporaryFile();
    WriteAll(old_file.get(), basis);
    WriteAll(new_file.get(), result);

    rs_magic_number magic = RS_BLAKE2_SIG_MAGIC;
    // Zero lengths ask rs_sig_args to choose both from the size of the older file.
    size_t block_length = 0;
    size_t strong_length = 0;
    if (rs_sig_args(static_cast<rs_long_t>(basis.size()), &magic, &block_length, &strong_length) != RS_DONE ||
        rs_sig_file(old_file.get(), signature.get(), block_length, strong_length, magic, nullptr) != RS_DONE) {
        throw Error("The signature of the older file failed");
    }
    std::rewind(signature.get());
    rs_signature_t* sums = nullptr;
    if (rs_loadsig_file(signature.get(), &sums, nullptr) != RS_DONE) throw Error("The signature cannot be read");
    // Owned from here on, so the errors below free the signature too.
    const std::unique_ptr<rs_signature_t, void (*)(rs_signature_t*)> owned(sums, rs_free_sumset);
    // The hash table must be built before the delta, which looks up matching blocks in it.
    if (rs_build_hash_table(sums) != RS_DONE || rs_delta_file(sums, new_file.get(), delta.get(), nullptr) != RS_DONE) {
        throw Error("The delta failed");
    }

    Bytes bytes(std::begin(kMagic), std::end(kMagic));
    PutNumber(bytes, kFormatVersion, 4);
    PutNumber(bytes, result.size(), 8);
    const Bytes digest = Sha256(result);
    bytes.insert(bytes.end(), digest.begin(), digest.end());
    const Bytes body = ReadAll(delta.get());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::optional<DeltaFile::Header> DeltaFile::ReadHeader(ByteSpan bytes) {
    // The length check comes first, since the reads below go up to byte 52.
    if (bytes.size() < kHeaderSize || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return std::nullopt;
    if (GetNumber(bytes, 8, 4) != kFormatVersion) return std::nullopt;
    const uint64_t size = GetNumber(bytes, 12, 8);
    // A larger size would turn negative in the signed field.
    if (size > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return Header{static_cast<int64_t>(size), Bytes(bytes.begin() + 20, bytes.begin() + kHeaderSize)};
}

void DeltaFile::Apply(const std::string& basis, const std::string& delta, const std::string& output,
                      const Progress& apply_progress, const Progress& hash_progress, const std::atomic<bool>* stop) {
    File delta_file = OpenFile(delta, "rb");
    File basis_file = OpenFile(basis, "rb");
    const int64_t delta_size = FileSize(delta);
    Bytes header_bytes(kHeaderSize);
    // Cut to what was read, so a file shorter than the header fails the length check in
    // ReadHeader.
    header_bytes.resize(std::fread(header_bytes.data(), 1, header_bytes.size(), delta_file.get()));
    const std::optional<Header> header = ReadHeader(header_bytes);
    if (!header) throw Error("The delta " + delta + " has no sound header");

    PartialFile result(output);
    Digest digest(Digest::Kind::Sha256);
    // The header has already been read, so progress counts from byte 52 and reaches the file's
    // size.
    int64_t consumed = kHeaderSize;
    int64_t written = 0;
    RunPatch(
        rs_file_copy_cb, basis_file.get(),
        [&](uint8_t* buffer, size_t size) {
            const size_t got = std::fread(buffer, 1, size, delta_file.get());
            // A failed read must not pass for the end of the delta, which is also a count of 0.
            if (std::ferror(delta_file.get())) throw FileError("read", delta);
            consumed += static_cast<int64_t>(got);
            if (apply_progress) apply_progress(consumed, delta_size);
            return got;
        },
        [&](ByteSpan piece) {
            written += static_cast<int64_t>(piece.size());
            // Checked before the append: with 100 bytes stated and 90 written, a piece of 20 is
            // refused whole.
            if (written > header->result_size) throw Error("The delta's result is larger than it states");
            result.Append(piece);
            digest.Update(piece);
            if (hash_progress) hash_progress(written, header->result_size);
        },
        stop);
    if (written != header->result_size) throw Error("The delta's result is smaller than it states");
    if (digest.Finish() != header->result_sha256) throw Error("The delta's result is not the one it states");
    // Reports the end even for an empty result, for which the sink is not called.
    if (hash_progress) hash_progress(header->result_size, header->result_size);
    // Comes after both checks, since every error before it must leave the output uncommitted.
    result.Commit();
}

std::optional<Bytes> DeltaFile::ApplyBytes(ByteSpan basis, ByteSpan delta, int64_t limit) {
    const std::optional<Header> header = ReadHeader(delta);
    // The sink below holds the output to the stated size, so this check bounds the memory by limit
    // as well.
    if (!header || header->result_size > limit) return std::nullopt;
    Basis source{basis};
    Bytes result;
    size_t offset = kHeaderSize;
    try {
        RunPatch(
            CopyFromBytes, &source,
            [&](uint8_t* buffer, size_t size) {
                // At the end of the delta this gives 0, which RunPatch takes as the end of input.
                const size_t count = std::min(size, delta.size() - offset);
                std::memcpy(buffer, delta.data() + offset, count);
                offset += count;
                return count;
            },
            [&](ByteSpan piece) {
                if (static_cast<int64_t>(result.size() + piece.size()) > header->result_size)
                    throw Error("The delta's result is larger than it states");
                result.insert(result.end(), piece.begin(), piece.end());
            },
            nullptr);
    } catch (const Error&) {
        return std::nullopt;
    }
    if (static_cast<int64_t>(result.size()) != header->result_size || Sha256(result) != header->result_sha256)
        return std::nullopt;
    return result;
}

}  // namespace zqd
