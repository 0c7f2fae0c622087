#pragma once

#include "base/delegate.h"

namespace zqd {

// Reports the height of the on-screen keyboard in pixels, 0 when it closes, to one replaceable receiver. Where the
// device has no on-screen keyboard the height stays 0 unless a height is injected.
class SoftKeyboard {
public:
    using delKeyboardHeight = Delegate<void(int height)>;

    static void SetHeightCallback(delKeyboardHeight callback);
    static void ClearHeightCallback();
    // The keyboard opened with this height, or closed with 0; the receiver hears of it at once.
    static void ReportHeight(int height);
    static int Height();
};

}  // namespace zqd
