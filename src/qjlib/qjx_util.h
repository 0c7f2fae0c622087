#pragma once

#include <cstdint>

#include "base/value.h"

namespace zqd {

// Small helpers for parameters, numbers, colours and directions.
class QJX_Util {
public:
    // The parameter at `idx` if it is exactly a `T` (or an object of a class derived from it), else the default.
    template <class T>
    static T SafeCast(const ValueList& parms, int idx, T default_value = T()) {
        return HasParameter(parms, idx) ? parms[idx].GetOr<T>(std::move(default_value)) : default_value;
    }

    static constexpr int Seconds2Minutes(int seconds) { return seconds / 60; }
    // The unsigned reading of the bits, except that -1 stays -1.
    static constexpr int64_t Int32ToInt64(int32_t value) {
        return value == -1 ? -1 : int64_t{static_cast<uint32_t>(value)};
    }

private:
    static bool HasParameter(const ValueList& parms, int idx);
};

}  // namespace zqd
