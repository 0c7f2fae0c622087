/*
 * Allocates blocks, counts their holders and frees a block when the count reaches zero.
 * `CopyMemory::Take` comes to `TakeFromNewBlock` when its current block cannot fit a part.
 * `TakePartRoom` then adds a hold for the part and `FreePartRoom` drops it, while the copy's own
 * hold keeps the block alive as it fills.
 */
#include "engine/scene/copy_block.h"

#include "engine/scene/part_list.h"

#include <algorithm>
#include <new>

#if defined(ZQD_CHECKS_ADDRESSES)
#include <sanitizer/asan_interface.h>
#endif

namespace zqd {

namespace {

constexpr std::size_t kHeaderBytes = CopyBlock::Footprint(sizeof(CopyBlock));

}  // namespace

CopyBlock* CopyBlock::Make(std::size_t bytes) {
    auto* const memory = static_cast<std::byte*>(::operator new(kHeaderBytes + bytes));
    auto* const block = new (memory) CopyBlock(memory + kHeaderBytes, memory + kHeaderBytes + bytes);
#if defined(ZQD_CHECKS_ADDRESSES)
    ASAN_POISON_MEMORY_REGION(memory + sizeof(CopyBlock), kHeaderBytes - sizeof(CopyBlock) + bytes);
#endif
    return block;
}

#if defined(ZQD_CHECKS_ADDRESSES)
void CopyBlock::Open(void* room, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(room, size);
}
#endif

void CopyBlock::Release(void* part, std::size_t size) {
#if defined(ZQD_CHECKS_ADDRESSES)
    // Must come before `Release()`, which may free the block that these bytes lie in.
    ASAN_POISON_MEMORY_REGION(part, size);
#else
    (void)part;
    (void)size;
#endif
    Release();
}

void CopyBlock::Release() {
    if (--holders_ > 0) return;
#if defined(ZQD_CHECKS_ADDRESSES)
    auto* const begin = reinterpret_cast<std::byte*>(this);
    ASAN_UNPOISON_MEMORY_REGION(begin, static_cast<std::size_t>(end_ - begin));
#endif
    this->~CopyBlock();
    ::operator delete(static_cast<void*>(this));
}

namespace detail {

void FreePartRoom(void* room, std::size_t bytes, CopyBlock* block) {
    block->Release(room, bytes);
}

void* TakePartRoom(CopyMemory& memory, std::size_t bytes, CopyBlock*& block) {
    void* const room = memory.Take(bytes, block);
    if (room) block->Hold();
    return room;
}

}  // namespace detail

void* CopyMemory::TakeFromNewBlock(std::size_t size) {
    if (block_) block_->Release();
    // Cleared first, so that if `Make` throws, the destructor does not release the old block a
    // second time.
    block_ = nullptr;
    // Without gaps and with 40000 bytes remaining, a part of 100 gets a block of 16384, and one of
    // 20000 a block of just its own size.
    block_ = CopyBlock::Make(std::max(CopyBlock::Footprint(size), std::min(remaining_, kMostBytes)));
    return block_->Take(size);
}

}  // namespace zqd
