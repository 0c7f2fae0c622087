#include "engine/toolkit/text/glyph_cache.h"

#include <gmock/gmock.h>

#include "base/checked.h"
#include "base/list.h"
#include "base/resources.h"
#include "engine/render/texture.h"
#include "engine/toolkit/text/font_face.h"

namespace zqd {
namespace {

// The pixels that a glyph's place on the texture holds.
std::vector<Color32> PixelsAt(const CachedGlyph& glyph) {
    const Texture& texture = *GlyphCache::Instance().GetTexture();
    const auto side = static_cast<float>(texture.Width());
    return texture.GetPixels32(RoundToInt(glyph.uv.x * side), RoundToInt(glyph.uv.y * side),
                               RoundToInt(glyph.uv.width * side), RoundToInt(glyph.uv.height * side));
}

// A full cache grows with its glyphs where they were, until it is at its largest; only then is it emptied.
TEST(GlyphCache, GrowsKeepingItsGlyphsBeforeItEmpties) {
    FontFace& face = *FontFace::Open(Resources::Find("Fonts/Body", ".ttf").value());
    GlyphCache& cache = GlyphCache::Instance();
    const uint32_t first = face.Metrics(U'A').index;
    const CachedGlyph kept = cache.Find(face, first, 300, 0);
    const std::vector<Color32> kept_pixels = PixelsAt(kept);
    ASSERT_FALSE(kept.uv.width == 0);

    List<int> sides = {cache.GetTexture()->Width()};
    bool emptied = false;
    // Strokes of the same glyphs make new entries until the cache runs full again and again.
    for (int stroke = 1; stroke < 255 && !emptied; ++stroke) {
        for (char32_t code = U'B'; code <= U'Z'; ++code)
            cache.Find(face, face.Metrics(code).index, 300, stroke / 1200.f);
        if (!cache.MakeRoom()) continue;
        const int side = cache.GetTexture()->Width();
        emptied = side == sides.Last();
        sides.Add(side);
        if (emptied) break;
        // Grown: the glyph is still known, at its pixels, which are where its new place says.
        const CachedGlyph& again = cache.Find(face, first, 300, 0);
        EXPECT_EQ(again.box, kept.box);
        EXPECT_EQ(PixelsAt(again), kept_pixels) << side;
    }
    EXPECT_TRUE(emptied);
    EXPECT_THAT(sides, testing::IsSupersetOf({2048, 4096}));
    EXPECT_EQ(sides.Last(), 4096);
    // Emptied: drawn again, the glyph looks the same.
    EXPECT_EQ(PixelsAt(cache.Find(face, first, 300, 0)), kept_pixels);
}

}  // namespace
}  // namespace zqd
