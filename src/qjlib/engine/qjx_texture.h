#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/render/texture.h"

namespace zqd {

// Decoding into textures, resizing them, and storing them as raw pixels. Failures are logged as warnings.
class QJX_Texture {
public:
    class TextureRawData;

    // False for the wrong size, when that is checked, and for the question mark that stands for a broken picture.
    static bool IsValidImage(const Shared<Texture>& tex, int width, int height, bool valid_size_check);
    static Shared<Texture> ResizeTexture(const Shared<Texture>& source, int targetWidth, int targetHeight);

    static bool LoadImageIntoTexture(const Shared<Texture>& texture, ByteSpan bytes);
    // With `valid_check`, tests the picture unless `isValidChecked` says that it has passed before. `known_whole` is as
    // for `Texture::LoadImage`, which keeps the bytes rather than a copy.
    static bool LoadImageIntoTexture(const Shared<Texture>& texture, Shared<const Bytes> bytes, bool& isValidChecked,
                                     int checkWidth, int checkHeight, bool valid_check, bool valid_size_check,
                                     bool known_whole = false);

    // Only the compressed form can be read back.
    static std::optional<Bytes> SerializeToByteArray(const Shared<Texture>& texture, bool compress = false);
    static bool SerializeToFile(const Shared<Texture>& texture, const std::string& filepath, bool compress = false,
                                bool background = false);
    static Shared<TextureRawData> DeserializaFromByteArray(ByteSpan bytes);

    // The side at which that many squares fit the area row by row; 0 when none is found.
    static int CalcSizeByPatternCount(int width, int height, int patternCount);

    // The graphics library's calls of these names. They throw where it is not available.
    static void BindTexture(int target, uint32_t textureID);
    static void TexSubImage2D(int target, int level, int xoffset, int yoffset, int width, int height, int format,
                              int type, const void* pixels);
};

// A texture's pixels as four planes of columns, from which a texture can be filled again without decoding.
class QJX_Texture::TextureRawData {
public:
    bool Create(const Shared<Texture>& texture);
    // Throws outside the picture and after `Clear`.
    Color GetPixel(int x, int y) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsValid(int width, int height) const { return width == _width && height == _height; }
    int GetSize() const { return _r.IsEmpty() ? 0 : _width * _height; }
    TextureFormat GetFormar() const { return _format; }
    // Drops the planes.
    void Clear() { _r = _g = _b = _a = Plane(); }

    // As one object in the format of MS-NRBF. Reading gives none for another class, and throws for damage.
    Bytes Write() const;
    static Shared<TextureRawData> Read(ByteSpan bytes);

private:
    using Plane = List<Bytes>;

    int _width = 0;
    int _height = 0;
    TextureFormat _format{};
    Plane _r;
    Plane _g;
    Plane _b;
    Plane _a;
};

}  // namespace zqd
