#pragma once

#include <string_view>

#include "base/shared.h"
#include "base/vector.h"
#include "engine/tween/ease.h"

namespace zqd {

// Up to four numbers that change over time. Written as "time values [ease], ...", such as
// "0 0.8, 0.2 1 OutBack"; a key's ease shapes the way to it, and a single value stands for all four.
class KeyCurve {
public:
    struct Key {
        float time = 0;
        Vector4 value;
        Ease ease = Ease::Linear;
    };

    KeyCurve() = default;
    // The keys are in the order of their times.
    explicit KeyCurve(List<Key> keys) : keys_(ShareList(std::move(keys))) {}

    bool IsEmpty() const { return OrEmpty(keys_).IsEmpty(); }
    float EndTime() const { return IsEmpty() ? 0 : keys_->Last().time; }
    // Holds the first and the last value outside the keys.
    Vector4 At(float time) const;

private:
    SharedList<Key> keys_;
};

void ParseField(std::string_view text, KeyCurve& curve);

}  // namespace zqd
