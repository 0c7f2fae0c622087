#include "core/random.h"

#include "base/checked.h"
#include "base/date_time.h"

namespace zqd::VRL {

Random::Random() : value(DateTime::Now().ToBinary()) {}

Random& Random::Instance() {
    static Random shared;
    return shared;
}

Random& Random::BattleSeeds() {
    static Random seeds;
    return seeds;
}

int64_t Random::NextValue(int64_t state) {
    auto bits = static_cast<uint64_t>(state);
    bits ^= bits << 21;
    bits ^= static_cast<uint64_t>(static_cast<int64_t>(bits) >> 35);  // shifts the sign in, as the server does
    bits ^= bits << 4;
    return static_cast<int64_t>(bits);
}

int64_t Random::_Next() {
    value = NextValue(value);
    return value < 0 ? -value : value;  // no step leads to the one value that cannot be negated
}

int32_t Random::Next() {
    return static_cast<int32_t>(_Next() / 10 % (int64_t{1} << 31));
}

int64_t Random::_NextRange(int64_t min, int64_t max) {
    if (min >= max) return min;
    const int64_t draw = _Next() / 10;
    const int64_t span = WrapAdd(WrapSub(max, min), 1);
    // Only the whole 64-bit range wraps to 0, and every draw fits into that.
    return min + (span == 0 ? draw : draw % span);
}

}  // namespace zqd::VRL
