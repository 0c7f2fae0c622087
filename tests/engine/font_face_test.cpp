#include "engine/toolkit/text/font_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/resources.h"

namespace zqd {
namespace {

// The coverage at a pixel, counted from the pen: x to the right, y up to the pixel's top.
int CoverageAt(const GlyphBitmap& bitmap, int x, int y) {
    const int column = x - bitmap.left;
    const int row = bitmap.top - y;
    if (column < 0 || row < 0 || column >= bitmap.width || row >= bitmap.height) return 0;
    return bitmap.pixels[row * bitmap.width + column];
}

constexpr double kFar = 1e12;  // farther than any cell of a glyph

// Squared distances along a line of cells, given each cell's squared distance within its own column or row: the
// lower envelope of the parabolas rooted at the cells.
void SquaredDistancesAlong(std::vector<double>& cells) {
    const int count = static_cast<int>(cells.size());
    std::vector<int> roots(count);
    std::vector<double> bounds(count + 1);
    const auto meeting = [&](int a, int b) { return ((cells[b] + b * b) - (cells[a] + a * a)) / (2.0 * (b - a)); };
    int last = 0;
    bounds[0] = -kFar;
    bounds[1] = kFar;
    for (int cell = 1; cell < count; ++cell) {
        double bound = meeting(roots[last], cell);
        while (bound <= bounds[last]) bound = meeting(roots[--last], cell);
        roots[++last] = cell;
        bounds[last] = bound;
        bounds[last + 1] = kFar;
    }
    std::vector<double> result(count);
    for (int cell = 0, at = 0; cell < count; ++cell) {
        while (bounds[at + 1] < cell) ++at;
        result[cell] = cells[roots[at]] + static_cast<double>(cell - roots[at]) * (cell - roots[at]);
    }
    cells = std::move(result);
}

// The coverage of a glyph grown by a disc of `width` pixels, found independently of the grower: the glyph drawn
// `kFine` times as large, each of its cells in the glyph or not, grown by the distance from it, and counted back
// into pixels. Laid out as `like`.
GlyphBitmap GrownByDistance(FontFace& face, uint32_t index, int size, float width, const GlyphBitmap& like) {
    constexpr int kFine = 8;
    const GlyphBitmap fine = face.Rasterize(index, size * kFine, 0);
    const int columns = like.width * kFine;
    const int rows = like.height * kFine;
    std::vector<double> distances(static_cast<size_t>(columns) * rows, kFar);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The fine cell's place in the fine glyph's pixels.
            const int x = like.left * kFine + column;
            const int y = like.top * kFine - row;
            if (CoverageAt(fine, x, y) >= 128) distances[row * columns + column] = 0;
        }
    }
    std::vector<double> line;
    for (int row = 0; row < rows; ++row) {
        line.assign(distances.begin() + row * columns, distances.begin() + (row + 1) * columns);
        SquaredDistancesAlong(line);
        std::copy(line.begin(), line.end(), distances.begin() + row * columns);
    }
    for (int column = 0; column < columns; ++column) {
        line.resize(rows);
        for (int row = 0; row < rows; ++row) line[row] = distances[row * columns + column];
        SquaredDistancesAlong(line);
        for (int row = 0; row < rows; ++row) distances[row * columns + column] = line[row];
    }
    GlyphBitmap grown = like;
    const double reach = width * kFine;
    for (int row = 0; row < like.height; ++row) {
        for (int column = 0; column < like.width; ++column) {
            int inside = 0;
            for (int y = 0; y < kFine; ++y) {
                for (int x = 0; x < kFine; ++x) {
                    inside += distances[(row * kFine + y) * columns + column * kFine + x] <= reach * reach;
                }
            }
            grown.pixels[row * like.width + column] = static_cast<uint8_t>(inside * 255 / (kFine * kFine));
        }
    }
    return grown;
}

// A grown glyph covers what lies within its width of the glyph and nothing beyond: it matches, edge for edge,
// the glyph grown by distance, within what drawing each on its grid blurs. Round corners, holes that close or
// stay open and the cubic curves of the fallback face are among the cases.
TEST(FontFace, GrowsAGlyphByItsWidthAndNoFurther) {
    struct Case {
        const char* font;
        char32_t letter;
        int size;
        float width;
    };
    const Case cases[] = {
        {"Body", U'o', 42, 1},        {"Body", U'e', 20, 0.5f},       {"BodyBold", U'H', 26, 2},
        {"Title", U'A', 34, 3.5f},    {"Body", U'8', 52, 5},          {"Title", U'W', 26, 3},
        {"Body", U'a', 26, 3.5f},     {"Body", U'B', 16, 6},          {"Fallback", U'S', 34, 2},
        {"Fallback", U'O', 42, 1.5f}, {"Fallback", U'\u5263', 34, 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.font) + " U+" + std::to_string(test.letter) + " " + std::to_string(test.size) +
                     " grown by " + std::to_string(test.width));
        const char* ending = std::string_view(test.font) == "Fallback" ? ".ttc" : ".ttf";
        FontFace& face = *FontFace::Open(Resources::Find(std::string("Fonts/") + test.font, ending).value());
        const uint32_t index = face.Metrics(test.letter).index;
        const GlyphBitmap grown = face.Rasterize(index, test.size, test.width);
        ASSERT_FALSE(grown.pixels.empty());
        // Grown by a margin, so that nothing that should be covered falls outside the bitmap.
        GlyphBitmap frame{grown.width + 4, grown.height + 4, grown.left - 2, grown.top + 2};
        frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
        const GlyphBitmap expected = GrownByDistance(face, index, test.size, test.width, frame);

        int inked = 0;
        int apart = 0;
        int worst = 0;
        long total = 0;
        for (int y = frame.top - frame.height + 1; y <= frame.top; ++y) {
            for (int x = frame.left; x < frame.left + frame.width; ++x) {
                const int want = CoverageAt(expected, x, y);
                const int got = CoverageAt(grown, x, y);
                if (want == 0 && got == 0) continue;
                ++inked;
                const int difference = std::abs(want - got);
                total += difference;
                worst = std::max(worst, difference);
                apart += difference > 32;
            }
        }
        ASSERT_GT(inked, 0);
        // The distances between cells' centres draw the expected edges a little inside: a few levels on average.
        EXPECT_LT(static_cast<double>(total) / inked, 7.0);
        EXPECT_LE(apart, inked / 50 + 2);
        EXPECT_LT(worst, 64);
    }
}

// A glyph comes out the same whatever was drawn before it: another size, its grown form, another glyph or many.
TEST(FontFace, DrawsAGlyphAlikeAfterOthers) {
    FontFace& face = *FontFace::Open(Resources::Find("Fonts/Title", ".ttf").value());
    const GlyphBitmap plain = face.Rasterize(face.Metrics(U'a').index, 26, 0);
    const GlyphBitmap grown = face.Rasterize(face.Metrics(U'a').index, 26, 2.5f);
    ASSERT_FALSE(plain.pixels.empty());
    ASSERT_GT(grown.width, plain.width);
    const auto same = [](const GlyphBitmap& got, const GlyphBitmap& want) {
        return got.width == want.width && got.height == want.height && got.left == want.left && got.top == want.top &&
               got.pixels == want.pixels;
    };
    struct Before {
        std::u32string letters;
        int size;
        float stroke;
    };
    const Before cases[] = {{U"a", 26, 2.5f},
                            {U"a", 42, 0},
                            {U"W", 26, 3.5f},
                            {U"W", 52, 0},
                            {U"bcdefghijklmnopqrstuvwxyz", 26, 0},
                            {U"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 34, 2}};
    for (const Before& before : cases) {
        SCOPED_TRACE(std::to_string(before.letters.size()) + " letters at " + std::to_string(before.size) +
                     " grown by " + std::to_string(before.stroke));
        const auto draw_before = [&] {
            for (const char32_t letter : before.letters)
                face.Rasterize(face.Metrics(letter).index, before.size, before.stroke);
        };
        draw_before();
        EXPECT_TRUE(same(face.Rasterize(face.Metrics(U'a').index, 26, 0), plain));
        draw_before();
        EXPECT_TRUE(same(face.Rasterize(face.Metrics(U'a').index, 26, 2.5f), grown));
    }
}

}  // namespace
}  // namespace zqd
