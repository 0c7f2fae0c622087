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
    for (const int size : kSizes) {
        if (pixels * kOversampling <= static_cast<float>(size)) return size;
    }
    // Large letters are sharp enough with less.
    return pixels <= 110 ? 132 : pixels <= 180 ? 200 : 300;
}

const CachedGlyph& GlyphCache::Find(FontFace& face, uint32_t index, int raster_size, float stroke) {
    const int step =
        stroke > 0 ? Clamp(RoundToInt(stroke * static_cast<float>(raster_size) * kStrokeSteps), 1, kLargestStrokeStep)
                   : 0;
    const uint64_t key = static_cast<uint64_t>(face.Id()) << 48 | static_cast<uint64_t>(raster_size) << 36 |
                         static_cast<uint64_t>(step) << 28 | index;
    const auto [entry, is_new] = glyphs_.try_emplace(key);
    if (is_new && !full_) {
        entry->second = Store(face, index, raster_size, static_cast<float>(step) / kStrokeSteps);
    }
    return entry->second;
}

CachedGlyph GlyphCache::Store(FontFace& face, uint32_t index, int raster_size, float stroke_pixels) {
    const GlyphBitmap bitmap = face.Rasterize(index, raster_size, stroke_pixels);
    if (bitmap.pixels.empty()) return {};

    const int side = texture_->Width();
    const int width = bitmap.width + 2 * kMargin;
    const int height = bitmap.height + 2 * kMargin;
    if (shelf_x_ + width > side) {
        shelf_x_ = 0;
        shelf_y_ += std::exchange(shelf_height_, 0);
    }
    full_ = width > side || shelf_y_ + height > side;
    if (full_) return {};

    Bytes block(static_cast<size_t>(width) * height);
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(bitmap.pixels.begin() + y * bitmap.width, bitmap.width,
                    block.begin() + (height - 1 - kMargin - y) * width + kMargin);
    }
    texture_->SetAlphas(shelf_x_, shelf_y_, width, height, block);

    const auto scaled = [&](int x, int y, int unit) {
        const float scale = 1 / static_cast<float>(unit);
        return Rect{x * scale, y * scale, width * scale, height * scale};
    };
    const CachedGlyph glyph{scaled(bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin, raster_size),
                            scaled(shelf_x_, shelf_y_, side)};
    shelf_x_ += width;
    shelf_height_ = std::max(shelf_height_, height);
    return glyph;
}

bool GlyphCache::MakeRoom(bool grow) {
    if (!full_) return false;
    const int side = std::min(texture_->Width() * (grow ? 2 : 1), kLargestSide);
    texture_->Resize(side, side, TextureFormat::Alpha8);
    glyphs_.clear();
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
    full_ = false;
    return true;
}

}  // namespace zqd
