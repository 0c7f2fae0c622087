/*
 * Replaces the program's plain operator new and delete, so that each thread counts its own
 * allocations while zqd::AllocateBlock supplies the memory.
 */
#include "bench/allocations.h"

#include <cstdlib>
#include <new>

#include "base/freed_memory.h"

namespace {
thread_local int64_t allocations = 0;
}

int64_t zqd::AllocationCount() {
    return allocations;
}

void* operator new(size_t size) {
    ++allocations;
    return zqd::AllocateBlock(size);
}

void operator delete(void* memory) noexcept {
    zqd::FreeBlock(memory);
}
void operator delete(void* memory, size_t) noexcept {
    zqd::FreeBlock(memory);
}
