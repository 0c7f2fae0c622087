#pragma once

#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"

namespace zqd {

class Texture;

// 3 x 3 convolution filters. They make a new texture, in which the border and the alpha are the source's.
class QJX_Image {
public:
    ZQD_NESTED_ENUM(EBoxFiltering, int32_t, Smooothing, Sharpening, Raised, MotionBlur, EdgeDetection);

    static Shared<Texture> BoxFiltering(const Shared<Texture>& source, EBoxFiltering filtering);
    // At most nine weights, row by row from the bottom left neighbour. They are divided by their sum.
    static Shared<Texture> BoxFiltering(const Shared<Texture>& source, const List<float>& kernel);
};

}  // namespace zqd
