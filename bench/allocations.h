#pragma once

#include <cstdint>

namespace zqd {

// How often this thread has called operator new.
int64_t AllocationCount();

}  // namespace zqd
