/*
 * Draws glyphs on demand and packs them into one alpha texture, in rows that fill from y 0 upward.
 * `Find` answers from the map; on a miss `Store` has the face draw the glyph and `Place` finds its
 * spot. A failed `Place` sets `full_`, and new glyphs then come out blank until `MakeRoom` grows
 * or empties the texture, which makes earlier uvs stale.
 */
#include "engine/toolkit/text/glyph_cache.h"

#include <algorithm>

#include "base/checked.h"
#include "engine/render/texture.h"
#include "engine/toolkit/text/font_face.h"

namespace zqd {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
constexpr int kMargin = 1;  // keeps the filter from reading a neighbour
constexpr float kStrokeSteps = 4;
constexpr int kLargestStrokeStep = 255;

}  // namespace

GlyphCache& GlyphCache::Instance() {
    static auto* cache = new GlyphCache;
    return *cache;
}

GlyphCache::GlyphCache() : texture_(MakeShared<Texture>(kFirstSide, kFirstSide, TextureFormat::Alpha8)) {}

int GlyphCache::RasterSize(float pixels) {
    // Up to about two texels a pixel, which is the most that a bilinear filter averages evenly.
    constexpr float kOversampling = 1.7f;
    constexpr int kSizes[] = {12, 16, 20, 26, 34, 42, 52, 66, 84, 106};
    // 24 pixels ask for 40.8 and get 42; 63 ask for 107.1, beyond the list, and get 132.
    for (const int size : kSizes) {
        if (pixels * kOversampling <= static_cast<float>(size)) return size;
    }
    // Large letters are sharp enough with less.
    return pixels <= 110 ? 132 : pixels <= 180 ? 200 : 300;
}

const CachedGlyph& GlyphCache::Find(FontFace& face, uint32_t index, int raster_size, float stroke) {
    static const CachedGlyph kBlank;
    // Quarter-pixel steps let near strokes share a glyph: 0.05 em at size 42 is 8.4, so step 8, or
    // 2 pixels. At least 1 keeps a thin stroke from sharing the plain glyph's key.
    const int step =
        stroke > 0 ? Clamp(RoundToInt(stroke * static_cast<float>(raster_size) * kStrokeSteps), 1, kLargestStrokeStep)
                   : 0;
    // Index in bits 0 to 27, step in 28 to 35, size in 36 to 47, face id from 48. A value wider
    // than its field would mix up glyphs, hence the largest step of 255.
    const uint64_t key = static_cast<uint64_t>(face.Id()) << 48 | static_cast<uint64_t>(raster_size) << 36 |
                         static_cast<uint64_t>(step) << 28 | index;
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    // A glyph that found no room is not remembered, so that it is drawn once room is made.
    if (full_) return kBlank;
    std::optional<CachedGlyph> stored = Store(face, index, raster_size, static_cast<float>(step) / kStrokeSteps);
    if (!stored) return kBlank;
    return glyphs_.emplace(key, *stored).first->second;
}

std::optional<CachedGlyph> GlyphCache::Store(FontFace& face, uint32_t index, int raster_size, float stroke_pixels) {
    const GlyphBitmap bitmap = face.Rasterize(index, raster_size, stroke_pixels);
    // Having no pixels is not a failure: the empty entry is remembered and takes no room.
    if (bitmap.pixels.empty()) return CachedGlyph{};

    const int side = texture_->Width();
    const int width = bitmap.width + 2 * kMargin;
    const int height = bitmap.height + 2 * kMargin;
    const std::optional<std::pair<int, int>> place = Place(width, height);
    full_ = !place;
    if (full_) return std::nullopt;
    const auto [x, y] = *place;

    Bytes block(static_cast<size_t>(width) * height);
    for (int row = 0; row < bitmap.height; ++row) {
        // Turns the rows over: of 3 rows in a block of 5, the top one goes to block row 3 and the
        // last to row 1.
        std::copy_n(bitmap.pixels.begin() + row * bitmap.width, bitmap.width,
                    block.begin() + (height - 1 - kMargin - row) * width + kMargin);
    }
    texture_->SetAlphas(x, y, width, height, block);

    const auto scaled = [&](int left, int bottom, int unit) {
        const float scale = 1 / static_cast<float>(unit);
        return Rect{left * scale, bottom * scale, width * scale, height * scale};
    };
    // With top 30, height 40 and size 42 the box starts 11/42 em below the pen.
    return CachedGlyph{scaled(bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin, raster_size),
                       scaled(x, y, side)};
}

std::optional<std::pair<int, int>> GlyphCache::Place(int width, int height) {
    const int side = texture_->Width();
    // Room left at the end of a closed row, when the block is not much lower than the row.
    for (Shelf& shelf : closed_shelves_) {
        if (shelf.x + width > side || height > shelf.height || 2 * height < shelf.height) continue;
        return std::pair(std::exchange(shelf.x, shelf.x + width), shelf.y);
    }
    if (shelf_x_ + width > side) {
        if (shelf_x_ < side) closed_shelves_.push_back({shelf_x_, shelf_y_, shelf_height_});
        shelf_x_ = 0;
        shelf_y_ += std::exchange(shelf_height_, 0);
    }
    // On failure the open row may already be closed, with height 0; `Grow` then does not record it
    // again.
    if (width > side || shelf_y_ + height > side) return std::nullopt;
    shelf_height_ = std::max(shelf_height_, height);
    return std::pair(std::exchange(shelf_x_, shelf_x_ + width), shelf_y_);
}

void GlyphCache::Grow(int side) {
    const int old_side = texture_->Width();
    const Bytes kept(texture_->Data().begin(), texture_->Data().end());
    texture_->Resize(side, side, TextureFormat::Alpha8);
    texture_->SetAlphas(0, 0, old_side, old_side, kept);
    const float scale = static_cast<float>(old_side) / static_cast<float>(side);
    // From 1024 to 2048 a uv of 0.5 becomes 0.25; boxes are in ems and stay.
    for (auto& [key, glyph] : glyphs_) {
        glyph.uv = {glyph.uv.x * scale, glyph.uv.y * scale, glyph.uv.width * scale, glyph.uv.height * scale};
    }
    // The rows below the old side stay as they are; each gains the new width at its end.
    if (shelf_height_ > 0) closed_shelves_.push_back({shelf_x_, shelf_y_, shelf_height_});
    shelf_x_ = 0;
    shelf_y_ += std::exchange(shelf_height_, 0);
}

bool GlyphCache::MakeRoom() {
    if (!full_) return false;
    full_ = false;
    if (texture_->Width() < kLargestSide) {
        Grow(std::min(texture_->Width() * 2, kLargestSide));
        return true;
    }
    texture_->Resize(kLargestSide, kLargestSide, TextureFormat::Alpha8);
    // References that `Find` gave end here; growing keeps them valid.
    glyphs_.clear();
    closed_shelves_.clear();
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
    return true;
}

}  // namespace zqd
