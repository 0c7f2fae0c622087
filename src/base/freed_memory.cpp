#include "base/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zqd {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace zqd
