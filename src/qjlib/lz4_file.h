#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace zqd {

// Files compressed as one standard LZ4 frame that states its content size. Decompressing checks that size and
// the frame's own checksums, never holds more than a block in memory, and writes under a temporary name.
class LZ4File {
public:
    // The results of `DecompressFile`; anything but kSuccess leaves no output.
    static constexpr int kSuccess = 0;
    static constexpr int kUnreadable = 1;
    static constexpr int kDamaged = 2;
    static constexpr int kWrongSize = 3;
    static constexpr int kStopped = 4;
    static constexpr int kWriteFailed = 5;

    // A frame with content size and content checksum.
    static Bytes Compress(ByteSpan content);
    // The content size that the frame at the start of the bytes states; none when it states none or is no frame.
    static std::optional<int64_t> DeclaredSize(ByteSpan header);
    static std::optional<int64_t> DeclaredSize(const std::string& path);
    // Decompresses `from` into `to`, adding the bytes written to `progress` as it goes, and stops early when
    // `stop` becomes true. A full disk throws the `FileError`; every other failure is a result.
    static int DecompressFile(const std::string& from, const std::string& to, std::atomic<int64_t>* progress,
                              const std::atomic<bool>* stop = nullptr);
    // The whole content, for tests and small files; none when it is not one sound frame.
    static std::optional<Bytes> Decompress(ByteSpan frame, int64_t limit);
};

}  // namespace zqd
