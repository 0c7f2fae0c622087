/*
 * Keeps a picture as encoded file bytes until its pixels are needed, then as pixels in memory.
 * Block reads and writes pass through RequireBlock, which checks the bounds and has Data decode;
 * writes then end in MarkRows, which notes the rows that changed. After decoding, the file bytes
 * are kept until the first write, so the pixels can be dropped and decoded again. A set of weak
 * handles lets device copies of pictures that are not drawn be released.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "base/checked.h"
#include "base/error.h"
#include "base/log.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/asset_type.h"
#include "engine/render/image_codec.h"
#include "engine/render/loaded_pictures.h"

namespace zqd {
namespace {

void RequireSides(int width, int height) {
    if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
        throw Error("A texture cannot be " + std::to_string(width) + " x " + std::to_string(height));
    }
}

TextureFormat FormatOf(const ImageHeader& header) {
    return header.has_alpha ? TextureFormat::ARGB32 : TextureFormat::RGB24;
}

// `%` keeps the sign of the index, hence the second step: for size 4, index -1 gives 3 and index 4
// gives 0. Clamping gives 0 and 3.
int WrapIndex(int index, int size, WrapMode wrap) {
    return wrap == WrapMode::Clamp ? std::clamp(index, 0, size - 1) : (index % size + size) % size;
}

// The pictures read from the resources, and those handed over by holders of their bytes, while somebody holds them;
// each once. Main thread only, as the resources are.
using Pictures = std::set<std::weak_ptr<Texture>, std::owner_less<>>;
// Allocated and not freed, so the set still exists while other static objects are destroyed at
// exit.
Pictures& LoadedPictures() {
    static auto& pictures = *new Pictures;
    return pictures;
}

// Takes the content out of `file`. Just the header is read here, so damage further on shows up at
// the first decoding.
Shared<Texture> LoadTexture(AssetFile& file) {
    Shared<Texture> texture = Texture::DecodeLater(std::move(file.content));
    if (!texture) throw Error(file.path + " is no PNG or JPEG picture");
    if (&file.store == &Assets::Store()) LoadedPictures().insert(texture.Pointer());
    return texture;
}

const AssetType kTextureType({".png", ".jpg", ".jpeg"}, LoadTexture);

}  // namespace

Texture::Texture(int width, int height, TextureFormat format) {
    Resize(width, height, format);
}

// Has a size but no pixels in memory, so RequireBlock throws for it.
Texture::Texture(NoPixels, int width, int height) : width_(width), height_(height), readable_(false) {
    RequireSides(width, height);
}

Shared<Texture> Texture::Decode(ByteSpan encoded) {
    auto texture = MakeShared<Texture>(1, 1);
    if (!texture->LoadImage(encoded)) return {};
    return texture;
}

Shared<Texture> Texture::DecodeLater(Bytes encoded) {
    const auto header = ReadImageHeader(encoded);
    if (!header) return {};
    auto texture = MakeShared<Texture>(1, 1);
    // Reset clears `encoded_`, so the bytes must be set after it.
    texture->Reset(header->width, header->height, FormatOf(*header), {});
    texture->encoded_ = MakeShared<const Bytes>(std::move(encoded));
    return texture;
}

bool Texture::LoadImage(ByteSpan encoded, bool known_whole) {
    const auto header = ReadImageHeader(encoded);
    if (!header || !(known_whole || IsWholeImage(encoded, *header))) return false;
    // Whether the image is whole has been settled above, so the bytes are copied after the check
    // and it is not repeated.
    return LoadImage(MakeShared<const Bytes>(encoded.begin(), encoded.end()), true);
}

bool Texture::LoadImage(Shared<const Bytes> encoded, bool known_whole) {
    const auto header = encoded ? ReadImageHeader(*encoded) : std::nullopt;
    // A refused image leaves the texture as it was.
    if (!header || !(known_whole || IsWholeImage(*encoded, *header))) return false;
    Reset(header->width, header->height, FormatOf(*header), {});
    encoded_ = std::move(encoded);
    return true;
}

Bytes Texture::EncodeToPNG() const {
    // Besides checking, this decodes the picture, so `pixels_` is filled before it is read
    // directly below.
    RequireBlock(0, 0, width_, height_);
    if (BytesPerPixel() == 4) return EncodePng(pixels_, width_, height_);
    const std::vector<Color32> pixels = GetPixels32();
    return EncodePng({reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4}, width_, height_);
}

void Texture::Resize(int width, int height, TextureFormat format) {
    RequireSides(width, height);
    Reset(width, height, format, {});
    // Offset uses the new width and format, so this has to follow Reset. The offset of the row
    // past the last is the size of the whole picture: 24 bytes for 3 x 2 at four bytes a pixel.
    pixels_ = PixelBytes(Offset(0, height));
    if (format != TextureFormat::RGB24) return;
    // RGB24 also takes four bytes a pixel here, with the fourth held at 255; Store keeps to the
    // same rule.
    for (size_t alpha = 3; alpha < pixels_.size(); alpha += 4) pixels_[alpha] = 255;
}

// Both handles to file bytes go, so an earlier picture cannot come back, and all rows count as
// changed because the device copy is dropped.
void Texture::Reset(int width, int height, TextureFormat format, Bytes pixels) {
    width_ = width;
    height_ = height;
    format_ = format;
    readable_ = true;
    pixels_ = std::move(pixels);
    encoded_ = nullptr;
    decoded_from_ = nullptr;
    handle_.Reset();
    dirty_begin_ = 0;
    dirty_end_ = height;
}

// Decodes on the first call, though const. A failed decoding is not tried again: `encoded_` is
// cleared either way, and a buffer of full size stands in so that offsets stay valid. The view
// holds until the pixels are replaced or dropped.
ByteSpan Texture::Data() const {
    if (!encoded_) return pixels_;
    auto pixels = DecodeImage(*encoded_, ReadImageHeader(*encoded_).value());
    if (pixels) decoded_from_ = encoded_;
    encoded_ = nullptr;
    pixels_ = pixels ? std::move(*pixels) : PixelBytes(Offset(0, height_));
    if (!pixels) LogError("The picture " + Name() + " is damaged");
    return pixels_;
}

// Does nothing while decoded pixels are held; ForgetDecodedPixels has to bring `encoded_` back
// first. All rows are marked, since a new device copy needs the whole picture.
void Texture::ReleaseDeviceCopy() {
    if (!encoded_) return;
    handle_.Reset();
    dirty_begin_ = 0;
    dirty_end_ = height_;
}

void Texture::ForgetDecodedPixels() {
    // Empty when nothing was decoded, when decoding failed, or after a write, whose result the
    // file bytes could not restore.
    if (!decoded_from_) return;
    encoded_ = std::exchange(decoded_from_, nullptr);
    pixels_ = Bytes();
}

size_t Texture::Offset(int x, int y) const {
    // Widened before multiplying, so that large pictures do not overflow an int.
    return (static_cast<size_t>(y) * width_ + x) * BytesPerPixel();
}

void Texture::RequireBlock(int x, int y, int width, int height) const {
    if (!readable_) throw Error("The pixels of the texture " + Name() + " are not in memory");
    // Subtracting instead of adding x and width avoids overflow, as x is known not to be negative
    // by then. An empty block passes, even at the far edge.
    if (x < 0 || y < 0 || width < 0 || height < 0 || width > width_ - x || height > height_ - y) {
        throw Error("Pixels outside the texture " + Name());
    }
    Data();
}

// Does not check or decode; callers go through RequireBlock first. Alpha8 reads as white with the
// stored alpha.
Color32 Texture::Fetch(size_t offset) const {
    const uint8_t* pixel = pixels_.data() + offset;
    if (format_ == TextureFormat::Alpha8) return {255, 255, 255, *pixel};
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Texture::Store(size_t offset, Color32 color) {
    if (format_ == TextureFormat::Alpha8) {
        pixels_[offset] = color.a;
        return;
    }
    if (format_ == TextureFormat::RGB24) color.a = 255;
    std::memcpy(pixels_.data() + offset, &color, sizeof color);
}

void Texture::MarkRows(int first, int count) {
    // The pixels are no longer those of the file.
    decoded_from_ = nullptr;
    // Equal ends mean that no row is waiting. The new range then replaces the old; otherwise both
    // are joined, gap included: rows 2 to 4 and 7 to 9 become 2 to 9.
    const bool clean = dirty_begin_ == dirty_end_;
    dirty_begin_ = clean ? first : std::min(dirty_begin_, first);
    dirty_end_ = clean ? first + count : std::max(dirty_end_, first + count);
}

Color Texture::GetPixel(int x, int y) const {
    return GetPixel32(x, y);
}

Color32 Texture::GetPixel32(int x, int y) const {
    RequireBlock(x, y, 1, 1);
    return Fetch(Offset(x, y));
}

// Whole coordinates fall exactly on a pixel: with width 4, u = 0.375 gives x = 1.5, half of pixel
// 1 and half of pixel 2. At the edge the neighbour follows the wrap mode.
Color Texture::GetPixelBilinear(float u, float v) const {
    const float x = u * static_cast<float>(width_);
    const float y = v * static_cast<float>(height_);
    const int left = WrapIndex(ToInt(std::floor(x)), width_, wrap_);
    const int right = WrapIndex(ToInt(std::floor(x) + 1), width_, wrap_);
    const auto row = [&](float at) {
        const int index = WrapIndex(ToInt(at), height_, wrap_);
        return Lerp(GetPixel(left, index), GetPixel(right, index), x - std::floor(x));
    };
    return Lerp(row(std::floor(y)), row(std::floor(y) + 1), y - std::floor(y));
}

std::vector<Color32> Texture::GetPixels32(int x, int y, int width, int height) const {
    RequireBlock(x, y, width, height);
    std::vector<Color32> block;
    block.reserve(static_cast<size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) block.push_back(Fetch(Offset(column, row)));
    }
    return block;
}

void Texture::SetPixel(int x, int y, Color color) {
    // Clamped first, as converting a float outside the byte's range is undefined. The fraction is
    // cut off: 0.5 becomes 127.
    const auto byte = [](float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255); };
    SetPixel32(x, y, {byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
}

void Texture::SetPixel32(int x, int y, Color32 color) {
    SetPixels32(x, y, 1, 1, {&color, 1});
}

void Texture::SetPixels32(int x, int y, int width, int height, std::span<const Color32> pixels) {
    RequireBlock(x, y, width, height);
    // Comes after RequireBlock, which has ruled out negative sides that the cast would turn into
    // huge ones. Both checks precede the first write, so a throw leaves the pixels unchanged.
    if (pixels.size() != static_cast<size_t>(width) * height) throw Error("The pixels do not fill the block");
    auto next = pixels.begin();
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) Store(Offset(column, row), *next++);
    }
    MarkRows(y, height);
}

void Texture::SetAlphas(int x, int y, int width, int height, ByteSpan alphas) {
    RequireBlock(x, y, width, height);
    if (format_ != TextureFormat::Alpha8) throw Error("The texture " + Name() + " has colour channels");
    if (alphas.size() != static_cast<size_t>(width) * height) throw Error("The pixels do not fill the block");
    for (int row = 0; row < height; ++row) {
        // Alpha8 has one byte a pixel, so a row can be copied in one go.
        std::copy_n(alphas.data() + static_cast<size_t>(row) * width, width, pixels_.data() + Offset(x, y + row));
    }
    MarkRows(y, height);
}

void ReleaseWhenNotDrawn(const Shared<Texture>& picture) {
    // The set holds each picture once, so handing one over again is harmless.
    if (picture) LoadedPictures().insert(picture.Pointer());
}

void ReleaseLoadedPicturesNotDrawn() {
    std::erase_if(LoadedPictures(), [](const std::weak_ptr<Texture>& held) {
        // The lock keeps the picture alive while it is examined; entries whose picture is gone are
        // erased.
        const std::shared_ptr<Texture> texture = held.lock();
        if (texture && !texture->TakeDrawn()) texture->ReleaseDeviceCopy();
        return !texture;
    });
}

}  // namespace zqd
