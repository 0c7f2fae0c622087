/*
 * Checks how pictures are decoded, enlarged, resized, filtered, pooled and stored as raw bytes.
 * The inputs are mostly small textures whose pixels encode their own coordinates, so a shifted,
 * swapped or lost pixel shows in the expected colour. Raw data goes from a texture to bytes,
 * optionally through compression and a file written in the background, and back to a data object
 * that is read pixel by pixel. Failing calls are expected to return an empty result, and several
 * cases also check the captured warnings.
 */
#include "qjlib/engine/qjx_texture.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "qjlib/engine/qjx_image.h"
#include "qjlib/engine/qjx_texture_pool.h"
#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_zip.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using namespace std::string_view_literals;

// Each pixel holds its place.
Shared<Texture> Numbered(int width, int height) {
    // Width and height must stay within 255, since the byte counters would wrap before reaching a
    // larger bound. The alpha of 200 shows whether transparency survives a round trip.
    const auto texture = MakeShared<Texture>(width, height);
    for (uint8_t y = 0; y < height; ++y) {
        for (uint8_t x = 0; x < width; ++x) texture->SetPixel32(x, y, {x, y, 7, 200});
    }
    return texture;
}

Color32 Stored(const Texture& texture, int x, int y) {
    // Reads the stored bytes directly, which also works for a texture that is not readable. The
    // offset holds only for formats of four bytes a pixel: in a texture 128 wide, (5, 3) begins at
    // (3 * 128 + 5) * 4 = 1556.
    const ByteSpan pixel = texture.Data().subspan((y * texture.Width() + x) * 4);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(QJX_BytesImage, EnlargesToPowersOfTwoWithRepeatedEdges) {
    // Zero also gives 1, so a size is never rounded to nothing.
    for (const auto& [value, power] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}}) {
        EXPECT_EQ(QJX_Bytes::CeilPowOf2(value), power);
    }
    const Bytes png = Numbered(100, 60)->EncodeToPNG();
    EXPECT_EQ(QJX_Bytes::ImageLoad(png, false)->Width(), 100);

    const Shared<Texture> texture = QJX_Bytes::ImageLoad(png, true);
    ASSERT_EQ(std::pair(texture->Width(), texture->Height()), std::pair(128, 64));
    EXPECT_FALSE(texture->IsReadable());
    // The 60 rows are moved up by 64 - 60 = 4, so row 63 holds source row 59 and row 10 holds
    // source row 6.
    EXPECT_EQ(Stored(*texture, 5, 63), (Color32{5, 59, 7, 200}));
    EXPECT_EQ(Stored(*texture, 100, 10), (Color32{99, 6, 7, 200}));
    // Row 3, just below the picture, repeats source row 0, and column 100 repeats column 99. This
    // keeps filtering at the border from blending in empty pixels.
    EXPECT_EQ(Stored(*texture, 5, 3), (Color32{5, 0, 7, 200}));
    EXPECT_EQ(Stored(*texture, 100, 3), (Color32{99, 0, 7, 200}));
    // The repeated edge is one pixel wide; the column after it stays empty.
    EXPECT_EQ(Stored(*texture, 101, 10), Color32());
    // Enlarging only one side must still repeat the edge on that side.
    EXPECT_EQ(Stored(*QJX_Bytes::ImageLoad(Numbered(128, 60)->EncodeToPNG(), true), 127, 3).r, 127);
    EXPECT_EQ(Stored(*QJX_Bytes::ImageLoad(Numbered(100, 64)->EncodeToPNG(), true), 100, 0).r, 99);
}

TEST(QJX_BytesImage, FailuresWarnAndGiveNothing) {
    LogCapture log;
    EXPECT_FALSE(QJX_Bytes::ImageLoad("No/Such", false));
    EXPECT_FALSE(QJX_Bytes::ImageLoad(ToBytes("junk"), false));
    EXPECT_FALSE(QJX_Texture::LoadImageIntoTexture(Numbered(1, 1), ToBytes("junk")));
    // The whole list is compared, so each failing call must warn exactly once and in this order.
    // Only the load by name puts the name in its warning.
    EXPECT_EQ(log.warnings, (List<std::string>{"ByteImage: Load texture 2D failed! - No/Such",
                                               "ByteImage: Load texture 2D from bytes failed!",
                                               "Load texture 2D from bytes failed!"}));
}

TEST(QJX_Texture, APictureIsCheckedOnceForSizeAndPlaceholder) {
    constexpr std::string_view kMark = "..RRRR...RR..RR..RR..RR.....RR.....RR..............RR......RR...";
    Texture mark(8, 8);
    // The pattern is written from the top row down while texture rows count from the bottom, so i
    // = 0 goes to (0, 7).
    for (int i = 0; i < 64; ++i) mark.SetPixel(i % 8, 7 - i / 8, kMark[i] == 'R' ? Color::Red() : Color::White());
    const auto good = MakeShared<const Bytes>(Numbered(8, 8)->EncodeToPNG());
    const Shared<Texture> texture = Numbered(1, 1);

    bool checked = false;
    EXPECT_FALSE(QJX_Texture::LoadImageIntoTexture(texture, MakeShared<const Bytes>(mark.EncodeToPNG()), checked, 0, 0,
                                                   true, false));
    // A picture of 8 by 8 is refused when 8 by 9 is asked for, and the flag stays false so that
    // the next picture is checked too.
    EXPECT_FALSE(QJX_Texture::LoadImageIntoTexture(texture, good, checked, 8, 9, true, true));
    EXPECT_FALSE(checked);
    EXPECT_TRUE(QJX_Texture::LoadImageIntoTexture(texture, good, checked, 8, 8, true, true));
    // The accepted picture before this has set the flag, so the same wrong size now passes
    // unchecked.
    EXPECT_TRUE(QJX_Texture::LoadImageIntoTexture(texture, good, checked, 8, 9, true, true));
}

TEST(QJX_Texture, ResizesBilinearlyByTheSourcesWrapMode) {
    const auto source = MakeShared<Texture>(2, 1, TextureFormat::RGB24);
    source->SetPixel(1, 0, Color::White());
    // Column 1 of 4 samples the source at 1 / 4 * 2 = 0.5, halfway between black and white: 127.5,
    // cut to 127.
    EXPECT_EQ(QJX_Texture::ResizeTexture(source, 4, 2)->GetPixel32(1, 1).r, 127);
    EXPECT_EQ(QJX_Texture::ResizeTexture(source, 4, 2)->GetPixel32(3, 0).r, 255);
    source->SetWrap(WrapMode::Repeat);
    // Column 3 samples at 1.5, between the last pixel and the one after it. Clamped, that is white
    // again and gives 255; repeated, it is the black first pixel and gives 127.
    EXPECT_EQ(QJX_Texture::ResizeTexture(source, 4, 2)->GetPixel32(3, 0).r, 127);
    EXPECT_FALSE(QJX_Texture::ResizeTexture({}, 4, 2));
}

TEST(QJX_Texture, FindsTheTileSize) {
    // The answer is the largest square side at which the given number of tiles fits. Three tiles
    // in 100 by 100 get 50, as four do, because at 51 only one fits.
    const int cases[][4] = {{100, 100, 4, 50}, {100, 100, 3, 50}, {10, 10, 1, 10}, {100, 50, 2, 50}, {0, 0, 3, 0}};
    for (const auto& [width, height, count, side] : cases) {
        EXPECT_EQ(QJX_Texture::CalcSizeByPatternCount(width, height, count), side);
    }
    LogCapture log;
    // So long a strip exhausts the search's limit on steps, which gives 0 and a warning instead of
    // a long loop.
    EXPECT_EQ(QJX_Texture::CalcSizeByPatternCount(4'000'000, 1, 1), 0);
    EXPECT_TRUE(log.Has("Infinity loop"));
}

TEST(QJX_Texture, RawBytesHaveTheStoredLayout) {
    // The sv suffix keeps the zero bytes; a plain literal would end at the first one.
    std::string expected(
        "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0"
        "\x0C\2\0\0\0\5qjlib\x0C\3\0\0\0\6engine"
        "\5\1\0\0\0\x1AQJX_Texture+TextureRawData\7\0\0\0\6_width\7_height\7_format\2_r\2_g\2_b\2_a"
        "\0\0\4\3\3\3\3\x08\x08\x11zqd.TextureFormat\3\0\0\0"
        "\x0FSystem.Byte[][]\x0FSystem.Byte[][]\x0FSystem.Byte[][]\x0FSystem.Byte[][]\2\0\0\0"
        "\1\0\0\0\1\0\0\0\5\4\0\0\0\x11zqd.TextureFormat\1\0\0\0\7value__\0\x08\3\0\0\0\5\0\0\0"
        "\x09\5\0\0\0\x09\6\0\0\0\x09\7\0\0\0\x09\x08\0\0\0"sv);
    // One outer array for each colour channel: ids 5 to 8, each pointing to the inner array whose
    // id is 4 higher.
    for (char i = 0; i < 4; ++i)
        expected += {7, char(5 + i), 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 7, 2, 9, char(9 + i), 0, 0, 0};
    // The inner arrays hold one byte each, the channels of pixel (0, 0): red 0, green 0, blue 7,
    // alpha 200.
    for (char i = 0; i < 4; ++i) expected += {15, char(9 + i), 0, 0, 0, 1, 0, 0, 0, 2, "\0\0\7\xC8"[int{i}]};
    expected += '\x0B';
    EXPECT_EQ(AsText(QJX_Texture::SerializeToByteArray(Numbered(1, 1)).value()), expected);
}

TEST(QJX_Texture, OnlyCompressedRawFilesReadBack) {
    const TempFolder folder;
    EXPECT_TRUE(QJX_Texture::SerializeToFile(Numbered(2, 3), folder / "plain.raw"));
    EXPECT_TRUE(QJX_Texture::SerializeToFile(Numbered(2, 3), folder / "packed.raw", true, true));
    EXPECT_FALSE(QJX_Texture::SerializeToFile(Numbered(2, 3), folder / "plain.raw/inside"));
    EXPECT_FALSE(QJX_Texture::SerializeToFile({}, folder / "none.raw"));
    // Files may be written on another thread, so reading before it is idle could find a missing or
    // partial file.
    QJX_File::FileWriteThread::Instance().WaitUntilIdle();

    EXPECT_FALSE(QJX_Texture::DeserializaFromByteArray(ReadFile(folder / "plain.raw")));
    const auto data = QJX_Texture::DeserializaFromByteArray(ReadFile(folder / "packed.raw"));
    EXPECT_TRUE(data->IsValid(2, 3));
    EXPECT_EQ(data->GetFormar(), TextureFormat::ARGB32);
    EXPECT_EQ(data->GetPixel(1, 2), Color(Color32{1, 2, 7, 200}));
    EXPECT_EQ(data->GetSize(), 6);
    data->Clear();
    EXPECT_EQ(data->GetSize(), 0);
    EXPECT_THROW(data->GetPixel(0, 0), Error);
}

TEST(QJX_Texture, DamagedRawBytesGiveNothingOrAWholePicture) {
    SetConsoleLogLevel(LogLevel::Error);
    const Bytes whole = QJX_Texture::SerializeToByteArray(Numbered(2, 3)).value();
    const auto read = [](ByteSpan bytes) {
        // Compression comes after the damage, so that the damaged bytes reach the parser instead
        // of failing to unpack.
        return QJX_Texture::DeserializaFromByteArray(QJX_ZIP::CompressByteArray(bytes).value());
    };
    for (size_t at = 0; at < whole.size(); ++at) {
        EXPECT_FALSE(read(ByteSpan(whole).first(at)));
        // Neither flip can turn the alpha of 200 into 0: they give 201 and 184. A zero alpha below
        // therefore means a lost pixel.
        for (const uint8_t flip : {0x01, 0x70}) {
            Bytes changed = whole;
            changed[at] ^= flip;
            if (const auto data = read(changed)) EXPECT_TRUE(data->IsValid(2, 3) && data->GetPixel(1, 2).a > 0);
        }
    }
}

TEST(QJX_Image, FiltersInnerPixelsAndClamps) {
    const auto source = MakeShared<Texture>(3, 3);
    source->SetPixels32(std::vector<Color32>(9, {100, 100, 100, 9}));
    source->SetPixel32(1, 1, {130, 80, 100, 50});
    source->SetPixel32(2, 0, {100, 100, 20, 9});
    using enum QJX_Image::EBoxFiltering;
    // Smoothing weighs the centre 2 and its neighbours 1, over 10: red is (2 * 130 + 8 * 100) / 10
    // = 106. Sharpening weighs them 9 and -1, so red 370 and green -80 are clamped. Alpha comes
    // from the centre, and an unknown filter changes nothing.
    const std::pair<QJX_Image::EBoxFiltering, Color32> cases[] = {
        {Smooothing, {106, 96, 92, 50}},   {Sharpening, {255, 0, 180, 50}},
        {Raised, {160, 60, 255, 50}},      {MotionBlur, {100, 100, 60, 50}},
        {EdgeDetection, {240, 0, 80, 50}}, {QJX_Image::EBoxFiltering{9}, {130, 80, 100, 50}}};
    for (const auto& [filtering, expected] : cases) {
        const Shared<Texture> result = QJX_Image::BoxFiltering(source, filtering);
        EXPECT_EQ(result->GetPixel32(1, 1), expected) << static_cast<int>(filtering);
        // A border pixel lacks some neighbours and is copied as it is.
        EXPECT_EQ(result->GetPixel32(2, 0), source->GetPixel32(2, 0));
    }
    LogCapture log;
    EXPECT_FALSE(QJX_Image::BoxFiltering({}, Raised));
    EXPECT_FALSE(QJX_Image::BoxFiltering(source, List<float>::Filled(10, 1)));
    EXPECT_EQ(log.warnings.Count(), 2);
}

TEST(QJX_TexturePool, HandsOutTheOldestAndExpandsOnlyWhenAsked) {
    QJX_TexturePool pool(4, 2, 2);
    const Shared<Texture> first = pool.POP();
    const Shared<Texture> second = pool.POP();
    EXPECT_FALSE(pool.POP());
    pool.PUSH(second);
    pool.PUSH(first);
    // The textures went back in the order second, first, so the one waiting longest comes out.
    EXPECT_EQ(pool.POP(), second);
    pool.Destroy();
    // Destroy empties the store of unused textures but leaves the count of those made.
    EXPECT_EQ(std::pair(pool.UnuseCount(), pool.Size()), std::pair(0, 2));

    QJX_TexturePool growing(4, 2, 0, TextureFormat::Alpha8, true);
    EXPECT_EQ(growing.POP()->Format(), TextureFormat::Alpha8);
    EXPECT_EQ(growing.Size(), 1);
}

}  // namespace
}  // namespace zqd
