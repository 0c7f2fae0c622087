#pragma once

#include <cstring>

#include "base/bytes.h"
#include "base/error.h"

namespace zqd::VRL {

// The body ended before its description did.
class EndOfStreamError : public Error {
public:
    EndOfStreamError() : Error("Unable to read beyond the end of the stream") {}
};

// Takes little-endian values off the front of bytes that it does not own, and never reads past their end.
class WireReader {
public:
    explicit WireReader(ByteSpan bytes) : rest_(bytes) {}

    size_t Remaining() const { return rest_.size(); }

    ByteSpan Take(size_t size) {
        if (size > rest_.size()) throw EndOfStreamError();
        const ByteSpan taken = rest_.first(size);
        rest_ = rest_.subspan(size);
        return taken;
    }

    template <class Number>
    Number Read() {
        Number number;
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }

private:
    ByteSpan rest_;
};

}  // namespace zqd::VRL
