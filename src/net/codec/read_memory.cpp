#include "net/codec/read_memory.h"

#include <algorithm>
#include <new>

namespace zqd::VRL {

struct ReadMemory::Block {
    Block* next;
    size_t size;
};

ReadMemory& ReadMemory::Start(size_t size) {
    auto* const block = static_cast<std::byte*>(::operator new(sizeof(ReadMemory) + size));
    return *::new (block) ReadMemory(block + sizeof(ReadMemory), block + sizeof(ReadMemory) + size);
}

size_t ReadMemory::Done() {
    const size_t used = filled_ + static_cast<size_t>(at_ - block_start_);
    reading_ = false;
    Release();
    return used;
}

void* ReadMemory::TakeInNewBlock(size_t size, size_t alignment) {
    const size_t last_size = static_cast<size_t>(end_ - block_start_);
    // The first block is sized by the reading before of the same kind, so one after it is rare.
    const size_t block_size = std::max({sizeof(Block) + alignment + size, last_size, size_t{1024}});
    auto* const block = static_cast<Block*>(::operator new(block_size));
    *block = {.next = more_, .size = block_size};
    more_ = block;
    filled_ += static_cast<size_t>(at_ - block_start_);
    block_start_ = reinterpret_cast<std::byte*>(block + 1);
    at_ = block_start_;
    end_ = reinterpret_cast<std::byte*>(block) + block_size;
    return Take(size, alignment);
}

void ReadMemory::Free() {
    for (Block* block = more_; block;) {
        Block* const next = block->next;
        ::operator delete(static_cast<void*>(block));
        block = next;
    }
    this->~ReadMemory();
    ::operator delete(static_cast<void*>(this));
}

}  // namespace zqd::VRL
