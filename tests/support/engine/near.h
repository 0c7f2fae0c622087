/*
 * Lets a GoogleTest assertion compare two points by the straight distance between them, not axis
 * by axis.
 */
#pragma once

#include <gtest/gtest.h>

#include "base/vector.h"

namespace zqd {

inline ::testing::AssertionResult IsNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    if (Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace zqd
