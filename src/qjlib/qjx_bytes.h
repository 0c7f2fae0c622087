#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

namespace zqd {

// Byte arrays through the cipher and into files. A failing operation answers false, leaves its
// output or file as it was and describes the failure in `ErrorMessage`.
class QJX_Bytes {
public:
    static bool BytesDESEncrypt(ByteSpan input, std::string_view key, Bytes& output);
    static bool BytesDESDecrypt(ByteSpan input, std::string_view key, Bytes& output);

    // Missing folders are made.
    static bool BytesToFile(const std::string& filepath, ByteSpan bytes);
    static bool BytesToFileDESEncrypt(const std::string& filepath, std::string_view key, ByteSpan bytes);

    // Of the calling thread's last operation; empty after a success.
    static std::string ErrorMessage() { return mErrorMessage; }

private:
    static thread_local std::string mErrorMessage;
};

}  // namespace zqd
