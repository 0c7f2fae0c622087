#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // Makes room in a cache that has run full, and gives true: all text must then be drawn again. The
    // texture grows, keeping the glyphs it holds, while it can; at its largest it is emptied.
    bool MakeRoom();

    const Shared<Texture>& GetTexture() const { return texture_; }

private:
    GlyphCache();
    // None when there is no room for it.
    std::optional<CachedGlyph> Store(FontFace& face, uint32_t index, int raster_size, float stroke_pixels);
    // The place of a block, or none when there is no room for it.
    std::optional<std::pair<int, int>> Place(int width, int height);
    void Grow(int side);

    // A row of glyphs that is closed, with room left at its end.
    struct Shelf {
        int x;
        int y;
        int height;
    };

    Shared<Texture> texture_;
    std::unordered_map<uint64_t, CachedGlyph> glyphs_;
    std::vector<Shelf> closed_shelves_;
    int shelf_x_ = 0;
    int shelf_y_ = 0;
    int shelf_height_ = 0;
    bool full_ = false;
};

}  // namespace zqd
