/*
 * Reads and writes the little-endian numbers of a frame and cuts a byte stream into whole frames.
 * FrameCutter first collects just enough bytes to learn the length, then the rest, and keeps a
 * partial frame between calls. With a scrambler, the header is descrambled before the length is
 * read, and the body once the frame is complete.
 */
#include "net/frame.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "net/encryptor.h"

namespace zqd::VRL {
namespace {

void RequireSize(ByteSpan bytes, size_t size) {
    if (bytes.size() < size) throw Error("Frame is too short : " + std::to_string(bytes.size()));
}

// The length field does not count the key index: length 10 with a 2-byte prefix takes 12 bytes on
// the wire. A ping's 0 stands for the length field alone, and 1 to 3 or a negative length throws.
size_t WireSize(int length, int prefix_size) {
    if (length == 0) return prefix_size + kFrameLengthSize;
    if (length < kFrameHeaderSize || length + prefix_size > kMaxFrameSize) {
        throw Error("Invalid packet length : " + std::to_string(length));
    }
    return prefix_size + length;
}

}  // namespace

int16_t ReadInt16(ByteSpan bytes, size_t offset) {
    RequireSize(bytes, offset + 2);
    return static_cast<int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

int32_t ReadInt32(ByteSpan bytes, size_t offset) {
    // The low half goes through uint16_t so that its sign bits do not fill the high half: FF FF 01
    // 00 gives 131071.
    return static_cast<uint16_t>(ReadInt16(bytes, offset)) | ReadInt16(bytes, offset + 2) << 16;
}

void AppendInt16(Bytes& bytes, int16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendInt32(Bytes& bytes, int32_t value) {
    AppendInt16(bytes, static_cast<int16_t>(value));
    AppendInt16(bytes, static_cast<int16_t>(value >> 16));
}

bool IsPingFrame(ByteSpan frame) {
    return frame.size() == kFrameLengthSize;
}

int16_t FrameId(ByteSpan frame) {
    return ReadInt16(frame, kFrameLengthSize);
}

ByteSpan FrameBody(ByteSpan frame) {
    RequireSize(frame, kFrameHeaderSize);
    return frame.subspan(kFrameHeaderSize);
}

std::optional<Bytes> FrameCutter::Cut(ByteSpan& input, Encryptor* scrambler) {
    if (wire_size_ == 0) {
        const int prefix_size = scrambler ? Encryptor::kKeyIndexSize : 0;
        if (!FillTo(prefix_size + kFrameLengthSize, input)) return std::nullopt;
        if (scrambler) scrambler->DecryptHeader(frame_);
        wire_size_ = WireSize(ReadInt16(frame_, prefix_size), prefix_size);
    }
    if (!FillTo(wire_size_, input)) return std::nullopt;

    wire_size_ = 0;
    Bytes frame = std::exchange(frame_, {});
    if (scrambler) return scrambler->Decrypt(std::move(frame));
    return frame;
}

void FrameCutter::Reset() {
    frame_.clear();
    wire_size_ = 0;
}

bool FrameCutter::FillTo(size_t size, ByteSpan& input) {
    // Takes no more than the frame lacks, so the bytes of the next frame stay in `input`.
    const ByteSpan taken = input.first(std::min(size - frame_.size(), input.size()));
    frame_.insert(frame_.end(), taken.begin(), taken.end());
    input = input.subspan(taken.size());
    return frame_.size() == size;
}

}  // namespace zqd::VRL
