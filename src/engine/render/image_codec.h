// PNG and JPEG, to and from rows of red, green, blue and alpha bytes that count from the bottom.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace zqd {

struct ImageHeader {
    int width = 0;
    int height = 0;
    bool has_alpha = false;
    bool is_png = false;
};

// None for other bytes, and for a picture larger than a texture can be.
std::optional<ImageHeader> ReadImageHeader(ByteSpan encoded);
// Whether every part of the picture is there and, where the format keeps checksums, as it was written: what a cut or
// garbled file fails, without the cost of decoding it.
bool IsWholeImage(ByteSpan encoded, const ImageHeader& header);
// Tells two encoded pictures apart as a checksum of all their bytes would: of a PNG it reads only the lengths and the
// checksums that its chunks keep, which a whole one's data matches.
uint32_t ImageFingerprint(ByteSpan encoded);
// None for a damaged picture.
std::optional<Bytes> DecodeImage(ByteSpan encoded, const ImageHeader& header);
Bytes EncodePng(ByteSpan pixels, int width, int height);
// A picture's bytes of zero, made by one optimised fill wherever the code around it is built without optimising.
Bytes PixelBytes(size_t count);

}  // namespace zqd
