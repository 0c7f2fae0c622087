#pragma once

#include <string_view>

#include "base/shared.h"
#include "engine/math/rect.h"

namespace zqd {

class Texture;

// A picture of an atlas, for those that draw it without a widget.
struct SpriteImage {
    // By "Atlas/name", or by "name" in the default atlas. Without a texture for an empty path, and for a missing
    // picture, which is logged as an error.
    static SpriteImage Find(std::string_view path, std::string_view default_atlas);

    Shared<Texture> texture;
    Rect uv;
};

}  // namespace zqd
