#pragma once

#include <array>
#include <cstdint>

#include "base/bytes.h"

namespace zqd::VRL {

// The numbers that both ends of a connection share, read from the network configuration.
struct ScramblerSettings {
    int64_t multiplier = 0;
    int64_t addend = 0;
    int64_t initial_seed = 0;
};

// Scrambles the frames of one direction with a key that changes with every frame. It hides frames
// from casual inspection and detects lost synchronisation; it is not a cipher.
class Encryptor {
public:
    static constexpr int kKeyIndexSize = 2;
    static constexpr int kHeaderSize = 4;

    Encryptor(const ScramblerSettings& settings, int64_t seed);

    // One generator step, which is also the answer to a heartbeat key.
    static int64_t NextValue(const ScramblerSettings& settings, int64_t value);
    void NextKey();

    Bytes Encrypt(ByteSpan plain);
    // Descrambles the header in place and throws when the key index is not the expected one.
    void DecryptHeader(Bytes& wire) const;
    // Takes a complete frame whose header is already descrambled.
    Bytes Decrypt(Bytes wire);

private:
    ScramblerSettings settings;
    std::array<uint8_t, 8> keys{};
    int64_t generator_key;
    uint32_t keyIndex = 0;
};

}  // namespace zqd::VRL
