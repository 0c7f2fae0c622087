/*
 * Checks Texture's pixel access and its PNG and JPEG decoding on pictures small enough to verify
 * pixel by pixel. SamplePng encodes a 3 x 2 picture, which the decoding tests read back whole or
 * damage on purpose. Colours are compared exactly, except for the JPEG, whose lossy coding needs a
 * margin.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "tests/support/log_capture.h"

namespace zqd {
namespace {

// 8 x 16, white above black.
constexpr char kJpeg[] =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1RV19iZ2hnPk1x"
    "eXBkeFxlZ2P/2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2P/wAAR"
    "CAAQAAgDASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEG"
    "E1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWG"
    "h4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEB"
    "AQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYk"
    "NOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0"
    "tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD0Civn+igD/9k=";

Bytes SamplePng() {
    Texture texture(3, 2);
    // The two pixels sit in opposite corners and differ in all channels, so swapped rows, columns
    // or channels would show. Were alpha multiplied in, red 10 at alpha 40 would be stored as
    // about 2 and could not come back as 10.
    texture.SetPixel32(2, 0, {10, 20, 30, 40});
    texture.SetPixel32(0, 1, {200, 100, 0, 255});
    return texture.EncodeToPNG();
}

TEST(Texture, PngKeepsRowsAndStraightAlpha) {
    for (const Shared<Texture>& texture : {Texture::Decode(SamplePng()), Texture::DecodeLater(SamplePng())}) {
        EXPECT_EQ(texture->Width(), 3);
        EXPECT_EQ(texture->GetPixel32(2, 0), (Color32{10, 20, 30, 40}));
        EXPECT_EQ(texture->GetPixel32(0, 1), (Color32{200, 100, 0, 255}));
    }
}

TEST(Texture, JpegRowsCountFromTheBottom) {
    const Shared<Texture> texture = Texture::Decode(FromBase64(kJpeg).value());
    EXPECT_EQ(texture->Format(), TextureFormat::RGB24);
    // Of the 16 rows, 0 to 7 are the lower, black half, so row 2 is dark and row 13 light.
    EXPECT_LT(texture->GetPixel32(4, 2).r, 10);
    EXPECT_GT(texture->GetPixel32(4, 13).r, 245);
}

TEST(Texture, DamagedPicturesAreRefusedAndChangeNothing) {
    Bytes huge = SamplePng();
    // A PNG holds its width in bytes 16 to 19, highest first, so this turns 3 into 4194307.
    huge[17] = 0x40;
    const Bytes png = SamplePng();
    const Bytes jpeg = FromBase64(kJpeg).value();
    // The header chunk ends at byte 33, so the size can still be read but the picture is
    // incomplete.
    const Bytes cut(png.begin(), png.begin() + 50);
    // A byte of the pixel data changed: found by its checksum, as the pixels are decoded only when drawn.
    Bytes garbled = png;
    garbled[garbled.size() - 20] ^= 0x5A;
    Texture texture(1, 1);
    for (const Bytes& bytes :
         {Bytes(), ToBytes("GIF89a"), huge, cut, garbled, Bytes(jpeg.begin(), jpeg.begin() + 200)}) {
        EXPECT_FALSE(texture.LoadImage(bytes));
        EXPECT_EQ(texture.Width(), 1);
    }

    LogCapture log;
    // Decoding later does not refuse the bytes up front: the damage shows as clear pixels and a
    // line in the log.
    EXPECT_EQ(Texture::DecodeLater(cut)->GetPixel(2, 1), Color::Clear());
    EXPECT_TRUE(log.Has("is damaged"));
}

TEST(Texture, ChannelsAreCutToBytesWithoutDrift) {
    Texture texture(1, 1);
    // Channels are cut, not rounded: 0.999 * 255 is 254.7 and gives 254, while values outside 0 to
    // 1 end at 255 and 0.
    texture.SetPixel(0, 0, {0.999f, 1.2f, -0.1f, 1});
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{254, 255, 0, 255}));
    // Each byte goes through a float and back. Plain cutting could lose one wherever the float
    // lands just below the whole number.
    for (int value = 0; value < 256; ++value) {
        texture.SetPixel(0, 0, Color32{static_cast<uint8_t>(value)});
        ASSERT_EQ(texture.GetPixel32(0, 0).r, value);
    }
}

TEST(Texture, AccessOutsideOrWithoutPixelsThrows) {
    EXPECT_THROW(Texture(0, 4), Error);
    Texture texture(4, 4);
    EXPECT_THROW(texture.GetPixel(4, 0), Error);
    // 1 + INT32_MAX does not fit an int, so a range check that simply adds the two would overflow.
    EXPECT_THROW(texture.GetPixels32(1, 1, INT32_MAX, 1), Error);
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(15)), Error);
    texture.MakeUnreadable();
    EXPECT_THROW(texture.GetPixel(0, 0), Error);
}

}  // namespace
}  // namespace zqd
