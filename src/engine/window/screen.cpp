/*
 * Stores the picture's sides, kept above zero because callers divide by them.
 */
#include "engine/window/screen.h"

#include <algorithm>

namespace zqd {

void Screen::SetSize(int width, int height) {
    width_ = std::clamp(width, 1, kMaxSide);
    height_ = std::clamp(height, 1, kMaxSide);
}

}  // namespace zqd
