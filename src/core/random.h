#pragma once

#include <cstdint>

namespace zqd::VRL {

// The seeded generator of battles. The battle server draws from the same one, so every detail is
// fixed, its bias and its stuck zero state included.
class Random {
public:
    // Seeded from the clock.
    Random();
    explicit Random(int64_t seed) : value(seed) {}

    // For draws that nobody has to repeat.
    static Random& Instance();
    // Seeds the generator of each battle that is given no seed of its own, one draw a battle. Nothing else draws
    // from it, so that no draw of the interface changes a battle. Seeded from the clock.
    static Random& BattleSeeds();

    void SetSeed(int64_t seed) { value = seed; }
    int64_t Value() const { return value; }

    // The state that follows `state`.
    static int64_t NextValue(int64_t state);

    // Never negative.
    int64_t _Next();
    int32_t Next();

    // Both bounds are included. Equal or reversed bounds give `min` and leave the state as it is.
    int64_t _NextRange(int64_t min, int64_t max);
    int32_t NextRange(int32_t min, int32_t max) { return static_cast<int32_t>(_NextRange(min, max)); }

private:
    int64_t value;
};

}  // namespace zqd::VRL
