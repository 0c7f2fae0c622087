// Blocks that the objects and components of a copied subtree are placed in together. Only the files of this folder
// include it.
#pragma once

#include <cstddef>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQD_CHECKS_ADDRESSES 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZQD_CHECKS_ADDRESSES 1
#endif

namespace zqd {

// Each object or component placed in a block holds it until that one is freed, whenever and in whatever order that
// happens; the block goes with the last.
//
// Under the address checker every byte of a block that no living part stands on may not be read or written: a part's
// bytes until it is placed and once it is freed, the bytes that round it up, and a gap after each part and after the
// block's own header, so that running off one part's end or start into its neighbour is caught as on the heap.
// Elsewhere the parts lie side by side, without gaps.
class CopyBlock {
public:
    // Every part is placed at a multiple of this.
    static constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
#if defined(ZQD_CHECKS_ADDRESSES)
    static constexpr std::size_t kGapBytes = kAlignment;
#else
    static constexpr std::size_t kGapBytes = 0;
#endif
    static constexpr std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) & ~(kAlignment - 1); }
    // The room that a part of `size` bytes takes in a block, with the gap after it. An empty list takes none.
    static constexpr std::size_t Footprint(std::size_t size) {
        return kGapBytes == 0 || size == 0 ? Rounded(size) : Rounded(size) + kGapBytes;
    }

    // Room for `bytes`, a sum of `Footprint`s, held by the caller until its `Release`.
    static CopyBlock* Make(std::size_t bytes);

    // Room for a part of `size` bytes, or null where the block has no more.
    void* Take(std::size_t size) {
        const std::size_t footprint = Footprint(size);
        if (footprint > static_cast<std::size_t>(end_ - next_)) return nullptr;
        std::byte* const room = std::exchange(next_, next_ + footprint);
#if defined(ZQD_CHECKS_ADDRESSES)
        Open(room, size);
#endif
        return room;
    }
    // For a part that stands in the room it took.
    void Hold() { ++holders_; }
    // For a part of `size` bytes placed here, once it is destroyed. Under the address checker its bytes may not be
    // read or written again.
    void Release(void* part, std::size_t size);
    void Release();

private:
    CopyBlock(std::byte* begin, std::byte* end) : next_(begin), end_(end) {}
#if defined(ZQD_CHECKS_ADDRESSES)
    static void Open(void* room, std::size_t size);
#endif

    std::byte* next_;
    std::byte* end_;
    std::size_t holders_ = 1;
};

// Where a copy places its parts, one after the other, in the order and of the sizes that it was planned with. The
// blocks are at most `kMostBytes` each, so that one part that outlives its neighbours holds little memory.
class CopyMemory {
public:
    static constexpr std::size_t kMostBytes = 16 << 10;

    // For parts of `bytes` in all, a sum of their `CopyBlock::Footprint`s.
    explicit CopyMemory(std::size_t bytes) : remaining_(bytes) {}
    CopyMemory(const CopyMemory&) = delete;
    CopyMemory& operator=(const CopyMemory&) = delete;
    ~CopyMemory() {
        if (block_) block_->Release();
    }

    // Room for a part of `size` bytes in `block`; null once the parts planned are all placed.
    void* Take(std::size_t size, CopyBlock*& block) {
        const std::size_t footprint = CopyBlock::Footprint(size);
        if (footprint > remaining_) return nullptr;
        void* room = block_ ? block_->Take(size) : nullptr;
        if (!room) [[unlikely]]
            room = TakeFromNewBlock(size);
        remaining_ -= footprint;
        block = block_;
        return room;
    }

private:
    void* TakeFromNewBlock(std::size_t size);

    CopyBlock* block_ = nullptr;
    std::size_t remaining_;
};

}  // namespace zqd
