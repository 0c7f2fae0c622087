/*
 * Turns encoded picture bytes into a texture that is ready to draw, on request enlarged to
 * power-of-two sides. The overloads for a name, an asset and raw bytes all end in
 * ImageLoadInternal, which logs a warning and returns null when decoding fails.
 */
#include <bit>

#include "base/checked.h"
#include "core/debug.h"
#include "engine/assets/asset_store.h"
#include "engine/render/texture.h"
#include "qjlib/qjx_bytes.h"

namespace zqd {
namespace {

// Puts the picture into the top left corner. Its right and bottom edges are repeated once, so that filtering does not
// mix them with the empty rest.
Shared<Texture> Enlarged(const Texture& picture, int full_width, int full_height) {
    const int width = picture.Width();
    const int height = picture.Height();
    // Rows count from the bottom, so the picture starts above the empty rows. A 100 by 60 picture
    // in a 128 by 64 texture starts at row 4; its last column is repeated at x 100, its lowest row
    // at y 3, and its corner pixel at (100, 3).
    const int bottom = full_height - height;
    const auto result = MakeShared<Texture>(full_width, full_height, picture.Format());
    result->SetPixels32(0, bottom, width, height, picture.GetPixels32());
    if (full_width > width) result->SetPixels32(width, bottom, 1, height, picture.GetPixels32(width - 1, 0, 1, height));
    if (bottom > 0) result->SetPixels32(0, bottom - 1, width, 1, picture.GetPixels32(0, 0, width, 1));
    if (full_width > width && bottom > 0) result->SetPixel32(width, bottom - 1, picture.GetPixel32(width - 1, 0));
    return result;
}

}  // namespace

Shared<Texture> QJX_Bytes::ImageLoad(std::string_view strResourceName, bool useCeilPowOf2) {
    const Shared<TextAsset> asset = Assets::Load<TextAsset>(strResourceName);
    if (asset) return ImageLoad(asset, useCeilPowOf2);
    Debug::LogWarningFormat("ByteImage: Load texture 2D failed! - {0}", strResourceName);
    return {};
}

Shared<Texture> QJX_Bytes::ImageLoad(const Shared<TextAsset>& asset, bool useCeilPowOf2) {
    return ImageLoadInternal(asset ? ByteSpan(asset->Data()) : ByteSpan(), useCeilPowOf2);
}

Shared<Texture> QJX_Bytes::ImageLoad(ByteSpan bytes, bool useCeilPowOf2) {
    return ImageLoadInternal(bytes, useCeilPowOf2);
}

int QJX_Bytes::CeilPowOf2(int value) {
    // A power of two stays as it is: 64 gives 64, 65 gives 128. Zero and negative values give 1,
    // before the cast could turn them into huge numbers.
    return value <= 1 ? 1 : Narrow<int>(std::bit_ceil(static_cast<uint32_t>(value)));
}

Shared<Texture> QJX_Bytes::ImageLoadInternal(ByteSpan bytes, bool useCeilPowOf2) {
    Shared<Texture> texture = Texture::Decode(bytes);
    if (!texture) {
        Debug::LogWarning("ByteImage: Load texture 2D from bytes failed!");
        return {};
    }
    const int width = CeilPowOf2(texture->Width());
    const int height = CeilPowOf2(texture->Height());
    if (useCeilPowOf2 && (width != texture->Width() || height != texture->Height())) {
        texture = Enlarged(*texture, width, height);
    }
    texture->SetFilter(FilterMode::Bilinear);
    texture->SetWrap(WrapMode::Clamp);
    // This comes last because Enlarged has to read the decoded pixels.
    texture->MakeUnreadable();
    return texture;
}

}  // namespace zqd
