#include "engine/toolkit/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <map>

#include "base/checked.h"
#include "base/error.h"

namespace zqd {

struct FontFace::Handle {
    ~Handle() {
        if (face) FT_Done_Face(face);
    }

    bool IsUsable() const { return face && FT_IS_SCALABLE(face) && face->units_per_EM > 0; }

    FT_Face face = nullptr;
};

namespace {

constexpr int kSubpixels = 64;
constexpr unsigned kLargestBitmap = 1024;

struct Library {
    Library() {
        if (FT_Init_FreeType(&library) || FT_Stroker_New(library, &stroker)) {
            throw Error("The font library could not be started");
        }
    }

    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> by_path;
    std::map<std::vector<uint8_t>, std::unique_ptr<FontFace>> by_content;
    int next_id = 0;
};

Library& TheLibrary() {
    static auto* library = new Library;
    return *library;
}

GlyphBitmap CopyBitmap(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.pitch <= 0) return {};
    if (source.width > kLargestBitmap || source.rows > kLargestBitmap) return {};

    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), glyph.left, glyph.top,
                       std::vector<uint8_t>(size_t{source.width} * source.rows)};
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(source.buffer + y * source.pitch, bitmap.width, bitmap.pixels.begin() + y * bitmap.width);
    }
    return bitmap;
}

}  // namespace

FontFace* FontFace::Open(const std::string& path) {
    Library& library = TheLibrary();
    if (auto found = library.by_path.find(path); found != library.by_path.end()) {
        return found->second.get();
    }
    auto handle = std::make_unique<Handle>();
    if (FT_New_Face(library.library, path.c_str(), 0, &handle->face)) return nullptr;
    if (!handle->IsUsable()) return nullptr;

    auto& face = library.by_path[path];
    face.reset(new FontFace(std::move(handle)));
    return face.get();
}

FontFace* FontFace::Open(std::span<const uint8_t> bytes) {
    Library& library = TheLibrary();
    const auto [entry, is_new] = library.by_content.try_emplace({bytes.begin(), bytes.end()});
    if (!is_new) return entry->second.get();

    // The face reads from the key of its entry for as long as it lives.
    auto handle = std::make_unique<Handle>();
    if (FT_New_Memory_Face(library.library, entry->first.data(), static_cast<FT_Long>(entry->first.size()), 0,
                           &handle->face) ||
        !handle->IsUsable()) {
        handle.reset();
        library.by_content.erase(entry);
        return nullptr;
    }
    entry->second.reset(new FontFace(std::move(handle)));
    return entry->second.get();
}

FontFace::FontFace(std::unique_ptr<Handle> handle) : handle_(std::move(handle)), id_(TheLibrary().next_id++) {
    for (char32_t code = 0; code < kAscii; ++code) ascii_[code] = LoadMetrics(code);
    if (FT_HAS_KERNING(handle_->face)) kerning_.assign(kAscii * kAscii, kUnknown);
}

FontFace::~FontFace() = default;

GlyphMetrics FontFace::LoadMetrics(char32_t code) {
    const FT_UInt index = FT_Get_Char_Index(handle_->face, code);
    FT_Fixed advance = 0;
    FT_Get_Advance(handle_->face, index, FT_LOAD_NO_SCALE, &advance);
    return {index, static_cast<float>(advance) / handle_->face->units_per_EM};
}

GlyphMetrics FontFace::FindMetrics(char32_t code) {
    const auto [entry, is_new] = others_.try_emplace(code);
    if (is_new) entry->second = LoadMetrics(code);
    return entry->second;
}

float FontFace::FindKerning(char32_t left, char32_t right) {
    FT_Vector kerning{};
    FT_Get_Kerning(handle_->face, ascii_[left].index, ascii_[right].index, FT_KERNING_UNSCALED, &kerning);
    return kerning_[left * kAscii + right] = static_cast<float>(kerning.x) / handle_->face->units_per_EM;
}

GlyphBitmap FontFace::Rasterize(uint32_t index, int size, float stroke) {
    FT_Face face = handle_->face;
    FT_Glyph glyph = nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || FT_Get_Glyph(face->glyph, &glyph)) {
        return {};
    }
    if (stroke > 0) {
        FT_Stroker stroker = TheLibrary().stroker;
        FT_Stroker_Set(stroker, RoundToInt(stroke * kSubpixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
        FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
    }
    GlyphBitmap bitmap;
    if (!FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true)) {
        bitmap = CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace zqd
