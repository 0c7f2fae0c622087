#pragma once

#include <cstdint>
#include <memory>

#include "base/bytes.h"

// Checksums, in one call or fed piece by piece. `ToHex` of text.h prints a digest.
namespace zqd {

Bytes Md5(ByteSpan bytes);
Bytes Sha256(ByteSpan bytes);
// Pass the result for the earlier pieces as `previous` to go on.
uint32_t Crc32(ByteSpan bytes, uint32_t previous = 0);

class Digest {
public:
    enum class Kind { Md5, Sha256 };

    explicit Digest(Kind kind);
    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;
    ~Digest();

    void Update(ByteSpan bytes);
    // The digest of all that was fed; the object then starts afresh.
    Bytes Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zqd
