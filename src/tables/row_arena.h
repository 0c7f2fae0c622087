#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/list.h"

namespace zqd::VRL {

// The memory of the rows that one load makes, handed out in order from a few large blocks. It is given
// back at once when the last of those rows is gone, so a row kept across a reload keeps its load's
// blocks; each row is still destroyed on its own. A row class constructible from `RowMemory` gets the
// arena, for its texts and lists (`RowString`, `RowList`); what they free stays taken until
// the arena goes.
class RowArena : public std::pmr::memory_resource {
public:
    // `alignment` is a power of two.
    void* Allocate(size_t size, size_t alignment);

private:
    void* do_allocate(size_t size, size_t alignment) override { return Allocate(size, alignment); }
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    // Below the size from which the allocator maps pages of its own, which it would have to fault in.
    static constexpr size_t kBlockSize = 60 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
};

// What a row class takes in a constructor to keep its texts and lists in its load's arena.
struct RowMemory {
    std::pmr::memory_resource* resource;
};

// Hands out `RowArena` memory to a row's handle, for its share of the count. It does not keep the arena alive:
// `RowDeleter` does.
template <class T>
class RowAllocator {
public:
    using value_type = T;

    explicit RowAllocator(RowArena& arena) : arena_(&arena) {}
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

    RowArena* arena_;
};

// Destroys a row made in a `RowArena`, whose memory stays taken until the arena goes, and keeps the arena alive for
// as long as the row has handles. A row's handle takes it once, where an allocator that kept the arena is copied
// at several steps of making the handle, each an atomic change of the arena's count.
struct RowDeleter {
    std::shared_ptr<RowArena> arena;

    template <class T>
    void operator()(T* row) const {
        row->~T();
    }
};

}  // namespace zqd::VRL

namespace zqd {

// A row's text whose memory, in a row that a load made, lies in that load's blocks. A copy has memory of its
// own, as any text; moved out of a row, it stays the row's.
using RowString = std::pmr::string;

// A row's list, whose memory, in a row that a load made, lies in that load's blocks. It reads as a `List` and
// turns into one; a copy has memory of its own.
template <class T>
class RowList {
public:
    using value_type = T;
    using const_iterator = typename std::pmr::vector<T>::const_iterator;
    using iterator = const_iterator;

    RowList() = default;
    explicit RowList(std::pmr::memory_resource* memory) : items_(memory) {}
    RowList(const RowList& other) : items_(other.items_.begin(), other.items_.end()) {}
    RowList& operator=(const RowList& other) = default;
    RowList& operator=(const List<T>& other) {
        items_.assign(other.data(), other.data() + other.size());
        return *this;
    }
    operator List<T>() const { return List<T>(items_.begin(), items_.end()); }

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    const T& operator[](std::ptrdiff_t index) const {
        if (static_cast<size_t>(index) >= items_.size()) ThrowBadIndex(index, Count());
        return items_[static_cast<size_t>(index)];
    }
    bool Contains(const T& item) const { return std::ranges::find(items_, item) != items_.end(); }

    T& Add(T item) { return items_.emplace_back(std::move(item)); }
    // Made in its place, without a copy to move from.
    template <class... Args>
    T& Emplace(Args&&... args) {
        return items_.emplace_back(std::forward<Args>(args)...);
    }
    void Reserve(int count) { items_.reserve(static_cast<size_t>(std::max(count, 0))); }
    void Clear() { items_.clear(); }

    bool operator==(const RowList& other) const { return items_ == other.items_; }
    bool operator==(const List<T>& other) const {
        return std::equal(items_.begin(), items_.end(), other.data(), other.data() + other.size());
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T* data() const { return items_.data(); }

private:
    std::pmr::vector<T> items_;
};

}  // namespace zqd
