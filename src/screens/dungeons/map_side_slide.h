#pragma once

#include <algorithm>
#include <utility>

namespace zqd {

// How far the words on the campaign map keep from the view's side while they slide along it, in their own units.
inline constexpr float kMapWordsMargin = 8;

// How far words centred at `home`, `half` as wide as they are, slide along x to stand whole between the view's sides,
// `margin` from them, as long as they still reach `margin` over the picture that they name, whose left and right ends
// `picture` gives. Once that picture has all but left the view, they leave it too, rather than show a piece.
inline float SlideIntoView(float home, float half, float margin, std::pair<float, float> view,
                           std::pair<float, float> picture) {
    const auto [left, right] = view;
    if (home - half < left + margin) {
        const float in = left + margin - (home - half);
        if (picture.second - margin - (home - half) >= in) return in;
        return std::min(0.0f, left - margin - (home + half));
    }
    if (home + half > right - margin) {
        const float in = home + half - (right - margin);
        if (home + half - (picture.first + margin) >= in) return -in;
        return std::max(0.0f, right + margin - (home - half));
    }
    return 0;
}

}  // namespace zqd
