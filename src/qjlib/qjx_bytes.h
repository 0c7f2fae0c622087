#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/shared.h"

namespace zqd {

class TextAsset;
class Texture;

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

    // A PNG or JPEG as a new, unreadable texture; a failure is a warning and gives none. `useCeilPowOf2` enlarges the
    // sides to powers of two, with the picture at the top left. These need the engine layer.
    static Shared<Texture> ImageLoad(std::string_view strResourceName, bool useCeilPowOf2);
    static Shared<Texture> ImageLoad(const Shared<TextAsset>& asset, bool useCeilPowOf2);
    static Shared<Texture> ImageLoad(ByteSpan bytes, bool useCeilPowOf2);
    static int CeilPowOf2(int value);

private:
    static Shared<Texture> ImageLoadInternal(ByteSpan bytes, bool useCeilPowOf2);

    static thread_local std::string mErrorMessage;
};

}  // namespace zqd
