#include "base/lzf.h"

#include <lzf.h>

#include <algorithm>
#include <cerrno>

#include "base/checked.h"

namespace zqd {

Bytes LzfCompress(ByteSpan bytes) {
    if (bytes.empty()) return {};
    // Input that does not compress grows by one byte in 32.
    Bytes packed(bytes.size() + bytes.size() / 16 + 16);
    packed.resize(
        lzf_compress(bytes.data(), Narrow<unsigned>(bytes.size()), packed.data(), Narrow<unsigned>(packed.size())));
    return packed;
}

std::optional<Bytes> LzfDecompress(ByteSpan bytes, size_t limit) {
    if (bytes.empty()) return Bytes();
    // The stream does not say how large it is, so the room grows until it fits.
    for (size_t room = std::min(bytes.size() * 4, limit);; room = std::min(room * 2, limit)) {
        Bytes plain(room);
        plain.resize(
            lzf_decompress(bytes.data(), Narrow<unsigned>(bytes.size()), plain.data(), Narrow<unsigned>(room)));
        if (!plain.empty()) return plain;
        if (errno != E2BIG || room == limit) return std::nullopt;
    }
}

}  // namespace zqd
