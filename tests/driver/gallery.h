#pragma once

#include "tests/driver/journey.h"

namespace zqd::driver {

// Opens every template and saves a picture of it. Returns whether none had a fault.
bool ShowGallery(Journey& journey);

}  // namespace zqd::driver
