#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"

// A frame is its total length (int16), a packet id (int16) and the packet's fields. The ping is a
// length of 0 and nothing else.
namespace zqd::VRL {

class Encryptor;

constexpr int kFrameLengthSize = 2;
constexpr int kFrameHeaderSize = 4;
constexpr int kMaxFrameSize = 32767;
constexpr int kMaxScrambledFrameSize = kMaxFrameSize - 2;

// Little-endian numbers. Reading past the end throws.
int16_t ReadInt16(ByteSpan bytes, size_t offset);
int32_t ReadInt32(ByteSpan bytes, size_t offset);
void AppendInt16(Bytes& bytes, int16_t value);
void AppendInt32(Bytes& bytes, int32_t value);

bool IsPingFrame(ByteSpan frame);
int16_t FrameId(ByteSpan frame);
ByteSpan FrameBody(ByteSpan frame);

// Cuts a byte stream into plain frames, wherever the reads happen to split it.
class FrameCutter {
public:
    // Takes bytes off the front of `input` until a frame is complete or the input is used up. A
    // plain connection has no scrambler. Throws on a bad length or key index.
    std::optional<Bytes> Cut(ByteSpan& input, Encryptor* scrambler);
    void Reset();

private:
    bool FillTo(size_t size, ByteSpan& input);

    Bytes frame_;
    // The size on the wire, 0 until the header is complete.
    size_t wire_size_ = 0;
};

}  // namespace zqd::VRL
