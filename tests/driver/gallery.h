#pragma once

#include "tests/driver/journey.h"

namespace zqd::driver {

// Opens every template, or those whose names hold `only`, and saves a picture of it. Returns whether none had a fault.
bool ShowGallery(Journey& journey, const std::string& only = "");

}  // namespace zqd::driver
