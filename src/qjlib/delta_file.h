#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace zqd {

// Delta files, which turn one version of a file into the next. A delta is a header that states the result's
// size and SHA-256, followed by an rsync-style delta of copy and literal commands against the older file.
// Applying it writes under a temporary name and keeps the result only when its size and hash are those stated.
class DeltaFile {
public:
    struct Header {
        int64_t result_size = 0;
        Bytes result_sha256;
    };

    // Position and total, as the work goes on.
    using Progress = std::function<void(int64_t position, int64_t total)>;

    static constexpr size_t kHeaderSize = 52;

    // The delta from `basis` to `result`.
    static Bytes Make(ByteSpan basis, ByteSpan result);
    // None when the bytes do not begin with a sound header.
    static std::optional<Header> ReadHeader(ByteSpan bytes);
    // Writes the result of applying the delta file to the basis file at `output`. Throws `Error` for a damaged
    // delta, a basis that does not fit it and a result that is not the one stated, and `FileError` when a file
    // cannot be read or written; nothing is left at `output` then. `stop` ends it early with an `Error`.
    static void Apply(const std::string& basis, const std::string& delta, const std::string& output,
                      const Progress& apply_progress, const Progress& hash_progress,
                      const std::atomic<bool>* stop = nullptr);
    // The same in memory, for tests and fuzzing; `limit` bounds the result.
    static std::optional<Bytes> ApplyBytes(ByteSpan basis, ByteSpan delta, int64_t limit);
};

}  // namespace zqd
