#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

#include "base/bytes.h"
#include "base/error.h"

namespace zqd {

// Reads little-endian file formats. Reading past the end throws.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : rest_(bytes) {}

    ByteSpan Rest() const { return rest_; }
    bool AtEnd() const { return rest_.empty(); }

    ByteSpan Take(uint64_t count) {
        if (count > rest_.size()) throw Error("The data ends too early");
        return std::exchange(rest_, rest_.subspan(count)).first(count);
    }
    void Skip(uint64_t count) { Take(count); }

    template <std::integral T>
    T Read() {
        const ByteSpan bytes = Take(sizeof(T));
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{bytes[i]} << (8 * i);
        return static_cast<T>(value);
    }

    // A text after its length in bytes, which comes in groups of seven bits, the lowest first.
    std::string_view ReadCountedText() {
        // Most texts are shorter than 128 bytes, so that their length is one group.
        if (!rest_.empty() && rest_[0] < 0x80 && rest_[0] < rest_.size()) {
            const size_t short_length = rest_[0];
            const std::string_view text = AsText(rest_.subspan(1, short_length));
            rest_ = rest_.subspan(short_length + 1);
            return text;
        }
        uint64_t length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const auto group = Read<uint8_t>();
            length |= uint64_t{group & 0x7Fu} << shift;
            if (group < 0x80) return AsText(Take(length));
        }
        throw Error("The data has a malformed text length");
    }

private:
    ByteSpan rest_;
};

// Writes what `ByteReader` reads.
class ByteWriter {
public:
    void Append(ByteSpan bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    template <std::integral T>
    void Write(T value) {
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    }

    void WriteCountedText(std::string_view text) {
        size_t length = text.size();
        for (; length >= 0x80; length >>= 7) Write(static_cast<uint8_t>(length | 0x80));
        Write(static_cast<uint8_t>(length));
        Append(AsBytes(text));
    }

    Bytes Take() { return std::exchange(bytes_, {}); }

private:
    Bytes bytes_;
};

}  // namespace zqd
