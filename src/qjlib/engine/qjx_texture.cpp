/*
 * Decodes pictures into textures, rescales them and turns their pixels into raw bytes and back.
 * Both loaders end in the longer overload, which decodes first and only then judges the picture.
 * Saving to a file builds on the byte array form, and what is thrown while packing or unpacking
 * ends here as a logged warning and an empty result. The class keeps no state of its own.
 */
#include "qjlib/engine/qjx_texture.h"

#include <cmath>

#include "base/checked.h"
#include "core/debug.h"
#include "engine/render/graphics_device.h"
#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_zip.h"

namespace zqd {
namespace {

constexpr int kMaxPatternTries = 1000;

// The match is exact: one differing pixel, or any size but 8 by 8, makes it an ordinary picture.
bool IsPlaceholder(const Texture& texture) {
    // The red pixels of each row from the top; the others are white.
    constexpr uint8_t kQuestionMark[] = {0x3C, 0x66, 0x66, 0x0C, 0x18, 0x00, 0x18, 0x18};
    if (texture.Width() != 8 || texture.Height() != 8) return false;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The pattern counts rows from the top and `y` from the bottom, hence `7 - y`. The
            // shift binds before the `&`, so `x` 0 tests the highest bit. For `y` 7 the row is
            // 0x3C, binary 00111100, which is red at `x` 2 to 5.
            const bool red = (kQuestionMark[7 - y] & 0x80 >> x) != 0;
            if (texture.GetPixel(x, y) != (red ? Color::Red() : Color::White())) return false;
        }
    }
    return true;
}

// Places the squares one by one, left to right. With a 10 by 10 area and side 5, four squares
// leave a remaining height of 0 and fit; a fifth opens a third row, takes it to -5 and fails.
bool SquaresFit(int width, int height, int count, int side) {
    int64_t remaining_height = height - side;
    int64_t x = 0;
    for (int square = 0; square < count && remaining_height >= 0; ++square) {
        x += side;
        if (x <= width) continue;
        remaining_height -= side;
        // The square that ran over the edge becomes the first of the next row, so the row starts
        // with one side already used.
        x = side;
    }
    return remaining_height >= 0;
}

}  // namespace

bool QJX_Texture::IsValidImage(const Shared<Texture>& tex, int width, int height, bool valid_size_check) {
    if (valid_size_check && (tex->Width() != width || tex->Height() != height)) return false;
    return !IsPlaceholder(*tex);
}

Shared<Texture> QJX_Texture::ResizeTexture(const Shared<Texture>& source, int targetWidth, int targetHeight) {
    if (!source) return {};
    const auto result = MakeShared<Texture>(targetWidth, targetHeight, source->Format());
    // The source size cancels out but for rounding, leaving 1 / `to`. Going from 4 to 8 pixels
    // gives 0.25 * 0.5 = 0.125, so the samples run from 0 to 0.875.
    const auto step = [](float from, float to) { return (1 / from) * (from / to); };
    const float step_u = step(source->Width(), targetWidth);
    const float step_v = step(source->Height(), targetHeight);
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) result->SetPixel(x, y, source->GetPixelBilinear(step_u * x, step_v * y));
    }
    return result;
}

bool QJX_Texture::LoadImageIntoTexture(const Shared<Texture>& texture, ByteSpan bytes) {
    bool checked = true;
    // The span is copied because the longer overload shares ownership of the bytes. Both check
    // flags are off, so only a failed decode returns false.
    return LoadImageIntoTexture(texture, MakeShared<const Bytes>(bytes.begin(), bytes.end()), checked, 0, 0, false,
                                false);
}

bool QJX_Texture::LoadImageIntoTexture(const Shared<Texture>& texture, Shared<const Bytes> bytes, bool& isValidChecked,
                                       int checkWidth, int checkHeight, bool valid_check, bool valid_size_check,
                                       bool known_whole) {
    if (!texture->LoadImage(std::move(bytes), known_whole)) {
        Debug::LogWarning("Load texture 2D from bytes failed!");
        return false;
    }
    // The decode has already happened here, so a rejected picture is in the texture even though
    // the result is false.
    if (valid_check && !isValidChecked && !IsValidImage(texture, checkWidth, checkHeight, valid_size_check)) {
        return false;
    }
    isValidChecked = true;
    return true;
}

// A null texture gives nothing without a warning; a thrown error gives nothing with one.
std::optional<Bytes> QJX_Texture::SerializeToByteArray(const Shared<Texture>& texture, bool compress) {
    if (!texture) return std::nullopt;
    try {
        TextureRawData data;
        data.Create(texture);
        if (compress) return QJX_ZIP::CompressByteArray(data.Write());
        return data.Write();
    } catch (const Error& failure) {
        Debug::LogWarning(failure.what());
        return std::nullopt;
    }
}

bool QJX_Texture::SerializeToFile(const Shared<Texture>& texture, const std::string& filepath, bool compress,
                                  bool background) {
    std::optional<Bytes> bytes = SerializeToByteArray(texture, compress);
    if (!bytes) return false;
    if (background) {
        // True means only that the bytes were handed over. How the write ends is not reported to
        // the caller.
        QJX_File::BytesToFileBackground(filepath, std::move(*bytes));
        return true;
    }
    if (QJX_Bytes::BytesToFile(filepath, *bytes)) return true;
    Debug::LogWarning(QJX_Bytes::ErrorMessage());
    return false;
}

Shared<QJX_Texture::TextureRawData> QJX_Texture::DeserializaFromByteArray(ByteSpan bytes) {
    const std::optional<Bytes> inner = QJX_ZIP::DecompressByteArray(bytes);
    if (!inner) return {};
    try {
        // The result is also empty, with no warning from here, when the data holds an object of
        // another class.
        return TextureRawData::Read(*inner);
    } catch (const Error& failure) {
        Debug::LogWarning(failure.what());
        return {};
    }
}

int QJX_Texture::CalcSizeByPatternCount(int width, int height, int patternCount) {
    // The root of one square's share of the area is the starting side, which then shrinks until
    // the rows fit. For five squares in 10 by 10 the share is 20 and the side starts at 4; that
    // fails, and 3 fits. The product is taken in 64 bits because large sides would overflow an
    // int.
    const int64_t area_of_one = Divide(int64_t{width} * height, patternCount);
    int side = ToInt(std::sqrt(static_cast<float>(area_of_one)));
    for (int tries = 0; tries < kMaxPatternTries; ++tries, --side) {
        // Side 0 ends the search before the fit is tried, and is the answer for no fit.
        if (side == 0 || SquaresFit(width, height, patternCount, side)) return side;
    }
    Debug::LogWarning("Infinity loop");
    return 0;
}

void QJX_Texture::BindTexture(int target, uint32_t textureID) {
    GraphicsDevice::Get().BindTexture(target, textureID);
}

void QJX_Texture::TexSubImage2D(int target, int level, int xoffset, int yoffset, int width, int height, int format,
                                int type, const void* pixels) {
    GraphicsDevice::Get().TexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

}  // namespace zqd
