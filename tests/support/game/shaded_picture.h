// How a picture reads through a shade that fades in towards its bottom edge, as a list row lays one over its banner.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_widget.h"
#include "qjlib/engine/qjui_image_loader.h"

namespace zqd {

// The luminance, in levels of 255, by which the middle pixel of the picture that `shown` holds stands out from the bare
// shade of the widget laid next over it: a fade over the whole picture, clear at the top and of its own colour and
// alpha at the bottom.
inline float MiddleAboveFadingShade(const QJUI_ImageLoader& shown) {
    const SceneObject& object = shown.Object();
    const UIWidget& fade = *object.Parent()->Children()[object.SiblingIndex() + 1]->GetComponent<UIWidget>();
    const Texture& picture = *shown.GetTexture();
    const auto luminance = [](float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; };
    const Color shade = fade.GetColor();
    const float bare = 255 * luminance(shade.r, shade.g, shade.b);
    const std::vector<Color32> pixels = picture.GetPixels32();
    const int width = picture.Width(), height = picture.Height();
    std::vector<float> seen;
    seen.reserve(pixels.size());
    for (int row = 0; row < height; ++row) {
        // Rows count from the bottom, where the shade is thickest.
        const float alpha = shade.a * (1 - static_cast<float>(row) / std::max(1, height - 1));
        for (int x = 0; x < width; ++x) {
            const Color32& pixel = pixels[row * width + x];
            seen.push_back(alpha * bare + (1 - alpha) * luminance(pixel.r, pixel.g, pixel.b));
        }
    }
    std::ranges::nth_element(seen, seen.begin() + seen.size() / 2);
    return seen[seen.size() / 2] - bare;
}

}  // namespace zqd
