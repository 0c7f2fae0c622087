#include "core/des_cipher.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>

#include "base/error.h"
#include "base/text.h"

namespace zqd::des {
namespace {

using Cipher = struct CBC_CTX(des_ctx, DES_BLOCK_SIZE);

// A key is read as text: one byte for each UTF-16 unit, and a question mark for any beyond ASCII.
Bytes KeyBytes(std::string_view key) {
    Bytes bytes;
    for (const char16_t unit : ToUtf16(key)) bytes.push_back(unit > 0x7F ? '?' : static_cast<uint8_t>(unit));
    return bytes;
}

Cipher MakeCipher(std::string_view key) {
    const Bytes key_bytes = KeyBytes(key);
    if (key_bytes.size() != DES_KEY_SIZE) {
        throw Error("The cipher key must be 8 characters long");
    }
    Cipher cipher{};
    if (des_set_key(&cipher.ctx, key_bytes.data()) == 0) {
        throw Error("The cipher key is a known weak key");
    }
    std::ranges::copy(key_bytes, cipher.iv);
    return cipher;
}

void EncryptBlocks(const void* context, size_t size, uint8_t* to, const uint8_t* from) {
    des_encrypt(static_cast<const des_ctx*>(context), size, to, from);
}

void DecryptBlocks(const void* context, size_t size, uint8_t* to, const uint8_t* from) {
    des_decrypt(static_cast<const des_ctx*>(context), size, to, from);
}

}  // namespace

bool HasKeyLength(std::string_view key) {
    return KeyBytes(key).size() == DES_KEY_SIZE;
}

Bytes Encrypt(ByteSpan plain, std::string_view key) {
    Cipher cipher = MakeCipher(key);
    const size_t padding = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    Bytes data(plain.size() + padding, static_cast<uint8_t>(padding));
    std::ranges::copy(plain, data.begin());
    cbc_encrypt(&cipher.ctx, EncryptBlocks, DES_BLOCK_SIZE, cipher.iv, data.size(), data.data(), data.data());
    return data;
}

Bytes Decrypt(ByteSpan cipher_text, std::string_view key) {
    Cipher cipher = MakeCipher(key);
    if (cipher_text.empty() || cipher_text.size() % DES_BLOCK_SIZE != 0) {
        throw Error("The encrypted data is not a whole number of blocks");
    }
    Bytes data(cipher_text.size());
    cbc_decrypt(&cipher.ctx, DecryptBlocks, DES_BLOCK_SIZE, cipher.iv, data.size(), data.data(), cipher_text.data());

    const uint8_t padding = data.back();
    if (padding < 1 || padding > DES_BLOCK_SIZE || std::count(data.end() - padding, data.end(), padding) != padding) {
        throw Error("The encrypted data has bad padding");
    }
    data.resize(data.size() - padding);
    return data;
}

}  // namespace zqd::des
