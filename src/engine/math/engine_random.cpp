/*
 * Draws from one generator shared by all callers, so each draw shifts the ones that follow,
 * whoever asks for it.
 */
#include "engine/math/engine_random.h"

#include <random>

#include "base/scalar.h"

namespace zqd {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device()()};
    return generator;
}

}  // namespace

void EngineRandom::Seed(uint32_t seed) {
    Generator().seed(seed);
}

float EngineRandom::Value() {
    return std::uniform_real_distribution<float>()(Generator());
}

float EngineRandom::Range(float min, float max) {
    return Lerp(min, max, Value());
}

int EngineRandom::Range(int min, int max) {
    // The distribution includes both its ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

}  // namespace zqd
