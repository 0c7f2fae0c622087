/*
 * Turns PNG and JPEG bytes into bottom-first RGBA rows and back, with checks that need no
 * decoding. ReadImageHeader tells the format by the first bytes; its result, read from the same
 * bytes, is what IsWholeImage and DecodeImage then rely on. DecodeImage has libpng write a PNG
 * straight into the result, while a JPEG goes through an SDL surface that is converted and copied.
 * EncodePng collects SDL_image's output through a stream that appends to a vector.
 */
#include "engine/render/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "base/digest.h"
#include "base/error.h"
#include "engine/render/texture.h"

namespace zqd {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

uint32_t BigEndian(ByteSpan bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (const uint8_t byte : bytes.subspan(at, count)) value = value << 8 | byte;
    return value;
}

bool HasText(ByteSpan bytes, size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// The limits are compared while the sizes are still unsigned, so a stored width of 0x80000000 is
// refused rather than cast to a negative int.
std::optional<ImageHeader> CheckedHeader(uint32_t width, uint32_t height, bool has_alpha, bool is_png) {
    if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) return std::nullopt;
    return ImageHeader{static_cast<int>(width), static_cast<int>(height), has_alpha, is_png};
}

std::optional<ImageHeader> ReadPngHeader(ByteSpan png) {
    // 33 bytes are the signature's 8 and a whole IHDR chunk: 4 of length, 4 of name, 13 of data
    // and 4 of checksum. That puts the width at 16, the height at 20 and the colour type at 25.
    if (png.size() < 33 || !HasText(png, 12, "IHDR")) return std::nullopt;
    constexpr uint8_t kAlphaChannel = 4;
    // Colour types 4 and 6 have this bit. The others can still be transparent through a tRNS
    // chunk, which must come before the pixels, so the walk stops at the first IDAT.
    bool has_alpha = (png[25] & kAlphaChannel) != 0;
    // A chunk is its length, its name, its data and a checksum.
    for (size_t at = 8; at + 8 <= png.size() && !HasText(png, at + 4, "IDAT");
         at += size_t{12} + BigEndian(png, at, 4)) {
        has_alpha = has_alpha || HasText(png, at + 4, "tRNS");
    }
    return CheckedHeader(BigEndian(png, 16, 4), BigEndian(png, 20, 4), has_alpha, true);
}

std::optional<ImageHeader> ReadJpegHeader(ByteSpan jpeg) {
    // Starts behind the two bytes of the start marker. Each turn needs nine bytes, because a frame
    // keeps its height 5 and its width 7 bytes from its start, two bytes each.
    size_t at = 2;
    while (at + 9 <= jpeg.size() && jpeg[at] == 0xFF) {
        const uint8_t marker = jpeg[at + 1];
        const bool is_frame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (is_frame) return CheckedHeader(BigEndian(jpeg, at + 7, 2), BigEndian(jpeg, at + 5, 2), false, false);
        // Markers without a length would let this walk and the decoder's find different frames.
        if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xDA)) break;
        // A segment's length counts its own two bytes but not the marker's, so a length of 16
        // moves 18 on. A second FF is filling and is passed by one byte. Even a length of 0 moves
        // 2 on, so the walk ends.
        at += marker == 0xFF ? 1 : 2 + BigEndian(jpeg, at + 2, 2);
    }
    return std::nullopt;
}

// Every chunk whole and matching its checksum, up to the last one.
bool IsWholePng(ByteSpan png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = BigEndian(png, at, 4);
        // Written as a subtraction, which the loop's condition keeps from wrapping, so the spans
        // below stay inside the file whatever length a chunk claims.
        if (length > png.size() - at - 12) return false;
        if (Crc32(png.subspan(at + 4, length + 4)) != BigEndian(png, at + 8 + length, 4)) return false;
        if (HasText(png, at + 4, "IEND")) return true;
        at += 12 + length;
    }
    return false;
}

uint32_t PngFingerprint(ByteSpan png) {
    uint32_t fingerprint = 0;
    size_t at = 8;
    for (; at + 12 <= png.size(); at += 12 + BigEndian(png, at, 4)) {
        const size_t length = BigEndian(png, at, 4);
        // `at` stays at the start of a chunk that claims more than there is, so everything from
        // there on is hashed below.
        if (length > png.size() - at - 12) break;
        fingerprint = Crc32(png.subspan(at, 4), fingerprint);
        fingerprint = Crc32(png.subspan(at + 8 + length, 4), fingerprint);
    }
    // What is not a whole chunk counts byte by byte.
    return Crc32(png.subspan(std::min(at, png.size())), fingerprint);
}

// A JPEG keeps no checksums; a whole one ends with its end marker, perhaps followed by a little padding.
bool IsWholeJpeg(ByteSpan jpeg) {
    constexpr size_t kMostPadding = 64;
    // With 1000 bytes the search runs from 998 down to 934, where the marker has exactly 64 bytes
    // behind it. The lower bound of 2 leaves out the start marker and ends the loop before `at`
    // could wrap.
    const size_t from = jpeg.size() > kMostPadding + 2 ? jpeg.size() - kMostPadding - 2 : 2;
    for (size_t at = jpeg.size() - 2; at >= from; --at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xD9) return true;
    }
    return false;
}

void CopyUpsideDown(const uint8_t* from, size_t from_pitch, uint8_t* to, size_t to_pitch, size_t width, size_t height) {
    for (size_t y = 0; y < height; ++y) std::memcpy(to + y * to_pitch, from + (height - 1 - y) * from_pitch, width * 4);
}

// A PNG decoded straight into the rows of the picture, bottom row first, four bytes a pixel: the same bytes as the
// library's surface turned into that format, without the surface beside them, the largest of the picture's copies
// in memory while it is read.
struct PngSource {
    ByteSpan bytes;
    size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source.bytes.size() - source.at) png_error(png, "the picture ends early");
    std::memcpy(out, source.bytes.data() + source.at, count);
    source.at += count;
}

void StopOnError(png_structp png, png_const_charp) {
    // libpng must not get control back from an error handler. The jump runs no destructors, so the
    // functions between here and setjmp must hold nothing that needs one.
    std::longjmp(png_jmpbuf(png), 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Nothing here lives past the jump back but the pixels and the row places, which are made before it is set.
bool ReadPngRows(png_structp png, png_infop info, const ImageHeader& header, Bytes& pixels,
                 std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    // `pixels` and `rows` were sized from the caller's header, so a picture of another size would
    // be written outside them.
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(header.width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(header.height))
        return false;
    const int type = png_get_color_type(png, info);
    // From here to png_read_update_info, the different kinds of PNG are steered to 8-bit red,
    // green, blue and alpha: 16-bit samples are cut, smaller ones unpacked, palettes and greys
    // widened.
    png_set_strip_16(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Touches only rows that have no alpha by now, which become opaque.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t pitch = static_cast<size_t>(header.width) * 4;
    if (png_get_rowbytes(png, info) != pitch) return false;
    // The file's first row is the top one: with a height of 3 it goes to the third row of
    // `pixels`.
    for (int y = 0; y < header.height; ++y) rows[y] = pixels.data() + (header.height - 1 - y) * pitch;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels fails too.
    png_read_end(png, nullptr);
    return true;
}

std::optional<Bytes> DecodePng(ByteSpan encoded, const ImageHeader& header) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    PngSource source{encoded};
    Bytes pixels = PixelBytes(static_cast<size_t>(header.width) * header.height * 4);
    std::vector<png_bytep> rows(header.height);
    bool read = false;
    if (info) {
        png_set_read_fn(png, &source, ReadPngBytes);
        read = ReadPngRows(png, info, header, pixels, rows);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!read) return std::nullopt;
    return pixels;
}

size_t AppendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    Bytes& bytes = *static_cast<Bytes*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size * count);
    return count;
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(ByteSpan encoded) {
    // DecodeImage passes the size to SDL as an int.
    if (encoded.size() > INT32_MAX) return std::nullopt;
    if (HasText(encoded, 0, "\x89PNG\r\n\x1A\n")) return ReadPngHeader(encoded);
    if (HasText(encoded, 0, "\xFF\xD8")) return ReadJpegHeader(encoded);
    return std::nullopt;
}

bool IsWholeImage(ByteSpan encoded, const ImageHeader& header) {
    return header.is_png ? IsWholePng(encoded) : IsWholeJpeg(encoded);
}

uint32_t ImageFingerprint(ByteSpan encoded) {
    const std::optional<ImageHeader> header = ReadImageHeader(encoded);
    return header && header->is_png ? PngFingerprint(encoded) : Crc32(encoded);
}

// Every call within is made in place, so that the fill is not the byte-by-byte one of an unoptimised part of the
// program, whose copy of the vector's code the linker may take.
[[gnu::flatten]] Bytes PixelBytes(size_t count) {
    return Bytes(count);
}

std::optional<Bytes> DecodeImage(ByteSpan encoded, const ImageHeader& header) {
    if (header.is_png) return DecodePng(encoded, header);
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!stream) return std::nullopt;
    Surface surface(IMG_LoadJPG_RW(stream), SDL_FreeSurface);
    SDL_RWclose(stream);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The new surface is made before reset frees the old one. A failed conversion leaves null,
        // which the check below catches together with a failed load.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface || surface->w != header.width || surface->h != header.height) return std::nullopt;

    const size_t pitch = static_cast<size_t>(header.width) * 4;
    Bytes pixels = PixelBytes(pitch * header.height);
    CopyUpsideDown(static_cast<const uint8_t*>(surface->pixels), surface->pitch, pixels.data(), pitch, header.width,
                   header.height);
    return pixels;
}

Bytes EncodePng(ByteSpan pixels, int width, int height) {
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface) throw Error(std::string("Cannot encode a picture: ") + SDL_GetError());
    CopyUpsideDown(pixels.data(), static_cast<size_t>(width) * 4, static_cast<uint8_t*>(surface->pixels),
                   surface->pitch, width, height);

    Bytes png;
    SDL_RWops stream{};
    stream.write = AppendBytes;
    stream.hidden.unknown.data1 = &png;
    // The 0 keeps SDL_image from closing the stream, which lives on the stack and has no close
    // function.
    if (IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) {
        throw Error(std::string("Cannot encode a picture: ") + SDL_GetError());
    }
    return png;
}

}  // namespace zqd
