/*
 * Filters a texture by replacing each inner pixel's colour with a weighted sum of its 3 x 3
 * neighbourhood, using either a preset kernel or the caller's weights.
 */
#include "qjlib/engine/qjx_image.h"

#include <numeric>

#include "base/checked.h"
#include "core/debug.h"
#include "engine/render/texture.h"

namespace zqd {
namespace {

List<float> KernelOf(QJX_Image::EBoxFiltering filtering) {
    using enum QJX_Image::EBoxFiltering;
    switch (filtering) {
        case Smooothing: return {1, 1, 1, 1, 2, 1, 1, 1, 1};
        case Sharpening: return {-1, -1, -1, -1, 9, -1, -1, -1, -1};
        case Raised: return {0, 0, -2, 0, 2, 0, 1, 0, 0};
        case MotionBlur: return {0, 0, 1, 0, 0, 0, 1, 0, 0};
        case EdgeDetection: return {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    }
    // A value outside the enum gets the identity kernel, which leaves the colours as they are.
    return {0, 0, 0, 0, 1, 0, 0, 0, 0};
}

}  // namespace

Shared<Texture> QJX_Image::BoxFiltering(const Shared<Texture>& source, EBoxFiltering filtering) {
    return BoxFiltering(source, KernelOf(filtering));
}

Shared<Texture> QJX_Image::BoxFiltering(const Shared<Texture>& source, const List<float>& kernel) {
    if (!source) {
        Debug::LogWarning("QJX_Image:BoxFiltering - source is empty!");
        return {};
    }
    // A tenth weight would reach two rows up, past the end of the pixels for the topmost inner
    // row.
    if (kernel.Count() > 9) {
        Debug::LogWarning("QJX_Image:BoxFiltering - kernel size must be 9!");
        return {};
    }
    const float weight_sum = std::accumulate(kernel.begin(), kernel.end(), 0.f);
    // The smoothing weights add up to 10, so nine pixels of 100 give 1000 / 10 = 100. Edge
    // detection adds up to 0 and is left undivided.
    const float divisor = weight_sum == 0 ? 1 : weight_sum;
    const int width = source->Width();
    const std::vector<Color32> input = source->GetPixels32();
    // For width 10 and `at` 25, weight 0 reads pixel 14, weight 4 pixel 25 and weight 8 pixel 36.
    // Reading from `input` keeps results already written out of later sums.
    const auto filtered = [&](int at, uint8_t Color32::*channel) {
        float sum = 0;
        for (int k = 0; k < kernel.Count(); ++k)
            sum += kernel[k] * (input[at + (k / 3 - 1) * width + k % 3 - 1].*channel);
        return ToInt<uint8_t>(sum / divisor);
    };

    std::vector<Color32> output = input;
    for (int y = 1; y < source->Height() - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const int at = y * width + x;
            output[at] = {filtered(at, &Color32::r), filtered(at, &Color32::g), filtered(at, &Color32::b), input[at].a};
        }
    }
    const auto result = MakeShared<Texture>(width, source->Height(), source->Format());
    result->SetPixels32(output);
    return result;
}

}  // namespace zqd
