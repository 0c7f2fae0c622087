// Blocks that the objects and components of a copied subtree are placed in together. Only the files of this folder
// include it.
#pragma once

#include <cstddef>
#include <utility>

namespace zqd {

// Each object or component placed in a block holds it until that one is freed, whenever and in whatever order that
// happens; the block goes with the last.
class CopyBlock {
public:
    // Every part is placed at a multiple of this.
    static constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) & ~(kAlignment - 1); }

    // Room for `bytes`, held by the caller until its `Release`.
    static CopyBlock* Make(std::size_t bytes);

    // Room for a part of `size` bytes, a `Rounded` size, or null where the block has no more.
    void* Take(std::size_t size) {
        if (size > static_cast<std::size_t>(end_ - next_)) return nullptr;
        return std::exchange(next_, next_ + size);
    }
    // For a part that stands in the room it took.
    void Hold() { ++holders_; }
    // For a part of `size` bytes placed here, once it is destroyed. Under the address checker its bytes may not be
    // read or written again.
    void Release(void* part, std::size_t size);
    void Release();

private:
    CopyBlock(std::byte* begin, std::byte* end) : next_(begin), end_(end) {}

    std::byte* next_;
    std::byte* end_;
    std::size_t holders_ = 1;
};

// Where a copy places its parts, one after the other, in the order and of the sizes that it was planned with. The
// blocks are at most `kMostBytes` each, so that one part that outlives its neighbours holds little memory.
class CopyMemory {
public:
    static constexpr std::size_t kMostBytes = 16 << 10;

    // For parts of `bytes` in all, a sum of `CopyBlock::Rounded` sizes.
    explicit CopyMemory(std::size_t bytes) : remaining_(bytes) {}
    CopyMemory(const CopyMemory&) = delete;
    CopyMemory& operator=(const CopyMemory&) = delete;
    ~CopyMemory() {
        if (block_) block_->Release();
    }

    // Room for a part of `size` bytes, a `Rounded` size, in `block`; null once the parts planned are all placed.
    void* Take(std::size_t size, CopyBlock*& block) {
        if (size > remaining_) return nullptr;
        void* room = block_ ? block_->Take(size) : nullptr;
        if (!room) [[unlikely]]
            room = TakeFromNewBlock(size);
        remaining_ -= size;
        block = block_;
        return room;
    }

private:
    void* TakeFromNewBlock(std::size_t size);

    CopyBlock* block_ = nullptr;
    std::size_t remaining_;
};

}  // namespace zqd
