#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/digest.h"
#include "base/text.h"

namespace zqd::VRL {

// The MD5 digest as 32 upper-case hexadecimal digits. Safe on any thread.
class MD5String {
public:
    static std::string GetHashString(ByteSpan bytes) { return ToHex(Md5(bytes), HexDigits::Upper); }
    static std::string GetHashString(std::string_view text) { return GetHashString(AsBytes(text)); }
};

}  // namespace zqd::VRL
