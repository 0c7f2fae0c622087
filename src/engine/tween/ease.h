#pragma once

#include "base/enum.h"

namespace zqd {

// After `Linear`, each family comes as In, Out and InOut.
ZQD_ENUM(Ease, uint8_t, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
         InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
         InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce);

// Progress along the curve: exactly 0 up to the start, and exactly 1 from the end on.
float Eased(Ease ease, float t);

}  // namespace zqd
