/*
 * Runs DES and file writing so that a thrown `Error` becomes a false result, with its text kept
 * per thread.
 */
#include "qjlib/qjx_bytes.h"

#include "base/error.h"
#include "base/guards.h"
#include "core/des_cipher.h"

namespace zqd {
namespace {

template <typename Action>
bool Attempt(std::string& error, Action action) {
    // Cleared first, so a success leaves no text from an earlier failure. Exceptions other than
    // `Error` pass through.
    error.clear();
    try {
        action();
        return true;
    } catch (const Error& failure) {
        error = failure.what();
        return false;
    }
}

void CheckCipherArguments(ByteSpan input, std::string_view key) {
    if (input.empty() || !des::HasKeyLength(key)) {
        throw Error("Invalid input or key!");
    }
}

}  // namespace

thread_local std::string QJX_Bytes::mErrorMessage;

bool QJX_Bytes::BytesDESEncrypt(ByteSpan input, std::string_view key, Bytes& output) {
    return Attempt(mErrorMessage, [&] {
        CheckCipherArguments(input, key);
        // The assignment happens only once the cipher has returned, so a throw leaves the caller's
        // output as it was.
        output = des::Encrypt(input, key);
    });
}

bool QJX_Bytes::BytesDESDecrypt(ByteSpan input, std::string_view key, Bytes& output) {
    return Attempt(mErrorMessage, [&] {
        CheckCipherArguments(input, key);
        output = des::Decrypt(input, key);
    });
}

bool QJX_Bytes::BytesToFile(const std::string& filepath, ByteSpan bytes) {
    return Attempt(mErrorMessage, [&] { WriteFileAtomically(filepath, bytes); });
}

bool QJX_Bytes::BytesToFileDESEncrypt(const std::string& filepath, std::string_view key, ByteSpan bytes) {
    Bytes encrypted;
    // When encryption fails the file is not touched, and its message survives because
    // `BytesToFile`, which would clear it, is not called.
    return BytesDESEncrypt(bytes, key, encrypted) && BytesToFile(filepath, encrypted);
}

}  // namespace zqd
