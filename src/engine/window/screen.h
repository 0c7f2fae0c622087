#pragma once

namespace zqd {

// The size of the picture in pixels. It follows the window while that is shown.
class Screen {
public:
    static constexpr int kDefaultWidth = 1440;
    static constexpr int kDefaultHeight = 960;
    static constexpr int kMaxSide = 8192;

    static int Width() { return width_; }
    static int Height() { return height_; }
    // Sides are limited to 1..kMaxSide.
    static void SetSize(int width, int height);

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace zqd
