/*
 * Scrambles and descrambles frames with eight key bytes taken from a running generator. Both ends
 * step the generator once per frame, so frames must be processed in the order in which they were
 * sent. The receiver calls DecryptHeader, learns the length, then passes the whole frame to
 * Decrypt, which steps the key.
 */
#include "net/encryptor.h"

#include "net/disconnect_error_code.h"
#include "net/frame.h"
#include "net/packet_exception.h"

namespace zqd::VRL {

Encryptor::Encryptor(const ScramblerSettings& shared_settings, int64_t seed)
    : settings(shared_settings), generator_key(seed) {
    NextKey();
}

int64_t Encryptor::NextValue(const ScramblerSettings& settings, int64_t value) {
    const uint64_t sum = static_cast<uint64_t>(value) * static_cast<uint64_t>(settings.multiplier) +
                         static_cast<uint64_t>(settings.addend);
    // A negative result is negated: multiplier 3, addend 4 and value -5 give -11, hence 11.
    return static_cast<int64_t>(static_cast<int64_t>(sum) < 0 ? 0 - sum : sum);
}

void Encryptor::NextKey() {
    ++keyIndex;
    generator_key = NextValue(settings, generator_key);
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i] = static_cast<uint8_t>(static_cast<uint64_t>(generator_key) >> (8 * i));
    }
}

Bytes Encryptor::Encrypt(ByteSpan plain) {
    Bytes wire;
    wire.reserve(plain.size() + kKeyIndexSize);
    AppendInt16(wire, static_cast<int16_t>(keyIndex));
    wire.insert(wire.end(), plain.begin(), plain.end());

    for (size_t p = 0; p < wire.size(); ++p) {
        // The header is only XORed, because the receiver must read it before it knows the size
        // that is added to the other bytes. That size counts modulo 256, so 300 adds 44.
        const size_t addend = p < kHeaderSize ? 0 : wire.size();
        wire[p] = static_cast<uint8_t>((wire[p] ^ keys[p % keys.size()]) + addend);
    }
    NextKey();
    return wire;
}

void Encryptor::DecryptHeader(Bytes& wire) const {
    for (size_t p = 0; p < kHeaderSize; ++p) wire.at(p) ^= keys[p];
    if (ReadInt16(wire, 0) != static_cast<int16_t>(keyIndex)) {
        throw PacketException(DisconnectErrorCode::DecryptError, "Decrypt Error");
    }
}

Bytes Encryptor::Decrypt(Bytes wire) {
    for (size_t p = kHeaderSize; p < wire.size(); ++p) {
        wire[p] = static_cast<uint8_t>((wire[p] - wire.size()) ^ keys[p % keys.size()]);
    }
    wire.erase(wire.begin(), wire.begin() + kKeyIndexSize);
    NextKey();
    return wire;
}

}  // namespace zqd::VRL
