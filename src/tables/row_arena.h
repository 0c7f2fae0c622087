#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zqd::VRL {

// The memory of the rows that one load makes, handed out in order from a few large blocks. It is given
// back at once when the last of those rows is gone, so a row kept across a reload keeps its load's
// blocks; each row is still destroyed on its own.
class RowArena {
public:
    void* Allocate(size_t size, size_t alignment);

private:
    // Below the size from which the allocator maps pages of its own, which it would have to fault in.
    static constexpr size_t kBlockSize = 60 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
};

// Hands out `RowArena` memory to `std::allocate_shared`, keeping the arena alive.
template <class T>
class RowAllocator {
public:
    using value_type = T;

    explicit RowAllocator(std::shared_ptr<RowArena> arena) : arena_(std::move(arena)) {}
    template <class U>
    RowAllocator(const RowAllocator<U>& other) : arena_(other.arena_) {}

    T* allocate(size_t count) { return static_cast<T*>(arena_->Allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T*, size_t) noexcept {}

    template <class U>
    bool operator==(const RowAllocator<U>& other) const {
        return arena_ == other.arena_;
    }

private:
    template <class U>
    friend class RowAllocator;

    std::shared_ptr<RowArena> arena_;
};

}  // namespace zqd::VRL
