#pragma once

#include <cstddef>
#include <optional>

#include "base/bytes.h"

// Raw LZF streams, which carry no header and no length.
namespace zqd {

inline constexpr size_t kLzfDefaultLimit = 64 * 1024 * 1024;

Bytes LzfCompress(ByteSpan bytes);
// None for a damaged stream, or one that would unpack to more than `limit` bytes.
std::optional<Bytes> LzfDecompress(ByteSpan bytes, size_t limit = kLzfDefaultLimit);

}  // namespace zqd
