#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/shared.h"
#include "engine/math/rect.h"

namespace zqd {

class FontFace;
class Texture;

struct CachedGlyph {
    Rect box;  // around the pen, in ems, y up; empty for a blank
    Rect uv;
};

// The one texture that holds the glyphs of all labels. Glyphs are drawn larger than they appear, so
// that they stay sharp between pixels and while they move, and in few sizes, so that they are shared.
class GlyphCache {
public:
    static GlyphCache& Instance();

    // The size to draw glyphs at for a text that is `pixels` to the em on the screen.
    static int RasterSize(float pixels);

    // `stroke` grows the glyph on every side, in ems. A full cache gives blanks until `MakeRoom`.
    const CachedGlyph& Find(FontFace& face, uint32_t index, int raster_size, float stroke);

    // Empties a cache that has run full, and gives true: all text must then be drawn again. With
    // `grow` the texture also becomes larger, while it can.
    bool MakeRoom(bool grow);

    const Shared<Texture>& GetTexture() const { return texture_; }

private:
    GlyphCache();
    CachedGlyph Store(FontFace& face, uint32_t index, int raster_size, float stroke_pixels);

    Shared<Texture> texture_;
    std::unordered_map<uint64_t, CachedGlyph> glyphs_;
    int shelf_x_ = 0;
    int shelf_y_ = 0;
    int shelf_height_ = 0;
    bool full_ = false;
};

}  // namespace zqd
