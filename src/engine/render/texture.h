#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/enum.h"
#include "base/shared.h"
#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/render/device_handle.h"

namespace zqd {

// The numbers are stored in raw texture files. In memory `Alpha8` takes one byte a pixel and reads as white with that
// alpha; every other format takes four, in the order red, green, blue, alpha.
ZQD_ENUM(TextureFormat, int32_t, Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5);
ZQD_ENUM(FilterMode, int32_t, Point = 0, Bilinear = 1);
ZQD_ENUM(WrapMode, int32_t, Repeat = 0, Clamp = 1);

// A picture in memory. Rows, and the v coordinate, count from the bottom, and alpha is not premultiplied. Changes reach
// the graphics device when the texture is next drawn, so nothing here needs a graphics context.
class Texture : public Asset {
public:
    static constexpr int kMaxSide = 8192;

    // Transparent, or black without an alpha channel. Throws for a side outside 1..kMaxSide.
    Texture(int width, int height, TextureFormat format = TextureFormat::ARGB32);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG or JPEG, decoded as `LoadImage` does; empty when the bytes are not a whole one.
    static Shared<Texture> Decode(ByteSpan encoded);
    // For the application's own pictures: reads only the size now, and decodes when the pixels are needed. Once the
    // device has them, the decoded pixels leave memory until they are read or written.
    static Shared<Texture> DecodeLater(Bytes encoded);
    // Takes the size and format of a PNG or JPEG, and its pixels as `DecodeLater` does: decoded when they are first
    // drawn or read, so that a picture which is bound but never shown costs no decoding. False, for bytes that are not
    // a whole picture, leaves the texture as it was. `known_whole`, for bytes that have passed that test before, skips
    // it.
    bool LoadImage(ByteSpan encoded, bool known_whole = false);
    // The same with bytes that their holders share and none changes: the texture keeps them instead of a copy.
    bool LoadImage(Shared<const Bytes> encoded, bool known_whole = false);
    Bytes EncodeToPNG() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter) { filter_ = filter; }
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode wrap) { wrap_ = wrap; }

    // Drops the content.
    void Resize(int width, int height, TextureFormat format);

    // Places and blocks outside the texture throw.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color32> GetPixels32() const { return GetPixels32(0, 0, width_, height_); }
    std::vector<Color32> GetPixels32(int x, int y, int width, int height) const;
    // Cuts off the fraction of each byte: 0.999 becomes 254.
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    void SetPixels32(std::span<const Color32> pixels) { SetPixels32(0, 0, width_, height_, pixels); }
    void SetPixels32(int x, int y, int width, int height, std::span<const Color32> pixels);
    // Writes a block of an `Alpha8` texture, one byte a pixel. Only the changed rows are uploaded again.
    void SetAlphas(int x, int y, int width, int height, ByteSpan alphas);

    // Frees the pixels in memory once the device has them. From now on reading or writing them throws.
    void MakeUnreadable() {
        readable_ = false;
        decoded_from_ = nullptr;
    }
    bool IsReadable() const { return readable_; }

    // The stored bytes, bottom row first, for as long as they are in memory.
    ByteSpan Data() const;

    // Whether the texture was drawn since the last call.
    bool TakeDrawn() { return std::exchange(drawn_, false); }
    bool IsOnDevice() const { return handle_.texture != 0; }
    // Lets the graphics device drop its copy of a picture whose pixels can be decoded again from its file; drawn
    // again, it is uploaded anew. Other textures keep theirs.
    void ReleaseDeviceCopy();

protected:
    // For a texture that exists only on the device.
    struct NoPixels {};
    Texture(NoPixels, int width, int height);

private:
    friend class GraphicsDevice;

    int BytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    // Once the device has them, the pixels of a picture that were decoded from its file and not changed since leave
    // memory; reading them decodes the file again. Pixels that were written stay.
    void ForgetDecodedPixels();
    void Reset(int width, int height, TextureFormat format, Bytes pixels);
    size_t Offset(int x, int y) const;
    void RequireBlock(int x, int y, int width, int height) const;
    void Store(size_t offset, Color32 color);
    Color32 Fetch(size_t offset) const;
    void MarkRows(int first, int count);

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::ARGB32;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    bool readable_ = true;
    bool drawn_ = false;
    mutable Shared<const Bytes> encoded_;
    // The file that `pixels_` were decoded from, for as long as they are as it has them.
    mutable Shared<const Bytes> decoded_from_;
    mutable Bytes pixels_;
    int dirty_begin_ = 0;
    int dirty_end_ = 0;
    DeviceHandle handle_;
};

}  // namespace zqd
