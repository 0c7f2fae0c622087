#pragma once

#include <array>
#include <utility>

#include "base/list.h"
#include "net/packets/battle_enums.h"

namespace zqd {

// One number for each effect function, 0 until set. Reading is the battle's most frequent step.
class FunctionValues {
public:
    using Entry = std::pair<eFUNCTION_TYPE, float>;

    float Get(eFUNCTION_TYPE type) const { return IsDense(type) ? dense_[ToNumber(type)] : GetSparse(type); }
    void Set(eFUNCTION_TYPE type, float value);
    void Clear();
    // In the order of the types.
    List<Entry> NonZero() const;

private:
    // All types but `AutoResurrection` and those that only a server knows.
    static constexpr size_t kDenseCount = ToNumber(eFUNCTION_TYPE::RemoveSolidarity) + 1;

    static bool IsDense(eFUNCTION_TYPE type) { return static_cast<size_t>(type) < kDenseCount; }
    float GetSparse(eFUNCTION_TYPE type) const;

    std::array<float, kDenseCount> dense_{};
    List<Entry> sparse_;
};

}  // namespace zqd
