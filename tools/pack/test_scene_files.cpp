/*
 * Draws two card pictures in memory, encodes each as a PNG and packs each into its own bundle,
 * then writes both bundles and a third that holds a font. CardPicture builds the pixel rows,
 * Stored wraps them as a zlib stream, and PutChunk frames each part of the PNG. They append to
 * byte vectors, so the order of calls is the order of bytes in the picture.
 */
#include "tools/pack/test_scene_files.h"

#include <algorithm>

#include "base/digest.h"
#include "base/files.h"
#include "base/guards.h"
#include "engine/assets/asset_bundle.h"

namespace zqd::pack {

namespace {

constexpr int kSide = 112;

void PutBigEndian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    // The length counts the data alone, but the CRC also covers the four type letters, so `start`
    // is taken between the two.
    PutBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, Crc32(ByteSpan(png.data() + start, png.size() - start)));
}

// A zlib stream of stored blocks.
Bytes Stored(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    size_t at = 0;
    // A block's length field has 16 bits, so longer input is split. A picture has 112 * (1 + 112 *
    // 4) = 50288 bytes and fits in one block. Empty input still gets its final block, as the test
    // comes last.
    do {
        const size_t length = std::min<size_t>(raw.size() - at, 65535);
        out.push_back(at + length == raw.size() ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(at),
                   raw.begin() + static_cast<ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    // The Adler-32 of the raw bytes goes high byte first, unlike the block lengths above.
    PutBigEndian(out, (b << 16) | a);
    return out;
}

// A card face: a gold frame round a red to violet ground with a disc in the middle.
Bytes CardPicture(uint8_t disc_green) {
    Bytes raw;
    for (int y = 0; y < kSide; ++y) {
        // Each row starts with filter type 0, so its pixels are stored as they are.
        raw.push_back(0);
        for (int x = 0; x < kSide; ++x) {
            const bool frame = x < 6 || y < 6 || x >= kSide - 6 || y >= kSide - 6;
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            const bool disc = dx * dx + dy * dy < 30 * 30;
            // With y at most 111, red ends at 89 and blue at 191, so neither wraps.
            uint8_t r = static_cast<uint8_t>(200 - y), g = 60, b = static_cast<uint8_t>(80 + y);
            if (disc) r = 243, g = disc_green, b = 204;
            if (frame) r = 226, g = 185, b = 96;
            raw.insert(raw.end(), {r, g, b, 255});
        }
    }
    Bytes header;
    PutBigEndian(header, kSide);
    PutBigEndian(header, kSide);
    // Eight bits a channel and colour type 6, RGBA, match the four bytes pushed per pixel.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Stored(raw));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace

void WriteTestSceneFiles(const std::string& output, const std::string& font) {
    const std::string picture = "Assets/Bundle/Images/Card/ISIZE/FireMage.bytes";
    const Bytes good = AssetBundle::Write({{picture, CardPicture(231)}});
    // The same bundle with another disc: whole, but not the bundle that was asked for.
    const Bytes damaged = AssetBundle::Write({{picture, CardPicture(120)}});
    MakeFolder(JoinPath(output, "TestBundles/a"));
    MakeFolder(JoinPath(output, "TestFonts"));
    WriteFileAtomically(JoinPath(output, "TestBundles/card_bundle.vexpak"), damaged);
    WriteFileAtomically(JoinPath(output, "TestBundles/a/card_bundle.vexpak"), good);
    WriteFileAtomically(JoinPath(output, "TestFonts/test_font.vexpak"),
                        AssetBundle::Write({{"Fonts/TestFont.ttf", ReadFile(font)}}));
}

}  // namespace zqd::pack
