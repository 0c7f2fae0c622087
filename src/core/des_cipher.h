#pragma once

#include <string_view>

#include "base/bytes.h"

// The one cipher format of encrypted files and texts: DES in CBC mode with PKCS#7 padding, the
// eight characters of the key serving as the initialisation vector too.
namespace zqd::des {

bool HasKeyLength(std::string_view key);

// Both throw for a key of the wrong length and for a weak key. `Decrypt` also throws for a
// ciphertext that is cut short or wrongly padded.
Bytes Encrypt(ByteSpan plain, std::string_view key);
Bytes Decrypt(ByteSpan cipher, std::string_view key);

}  // namespace zqd::des
