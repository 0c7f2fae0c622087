#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/list.h"

namespace zqd::VRL {

// The memory of the rows that one load makes, handed out in order from a few large blocks, and given back with
// them (`LoadRows`). A row class constructible from `RowMemory` gets the arena, for its texts and lists
// (`RowString`, `RowList`); what they free stays taken until the arena goes.
class RowArena {
public:
    // `alignment` is a power of two.
    void* Allocate(size_t size, size_t alignment);

private:
    // Below the size from which the allocator maps pages of its own, which it would have to fault in.
    static constexpr size_t kBlockSize = 60 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
};

// What a row class takes in a constructor to keep its texts and lists in its load's arena.
struct RowMemory {
    RowArena* arena;
};

// The memory of a row's text or list: its load's arena, where freeing is nothing, or, for one made otherwise or
// copied, the heap. Known at compile time, so that neither taking nor freeing is a call through a table.
template <class T>
class RowMemoryAllocator {
public:
    using value_type = T;
    // A copy or an assignment keeps the memory it had, as a text of its own.
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::false_type;
    using is_always_equal = std::false_type;

    RowMemoryAllocator() = default;
    explicit RowMemoryAllocator(RowArena* arena) : arena_(arena) {}
    template <class U>
    RowMemoryAllocator(const RowMemoryAllocator<U>& other) : arena_(other.arena_) {}

    T* allocate(size_t count) {
        if (!arena_) return std::allocator<T>().allocate(count);
        return static_cast<T*>(arena_->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* memory, size_t count) noexcept {
        if (!arena_) std::allocator<T>().deallocate(memory, count);
    }
    // A copy of a row's text or list has memory of its own.
    RowMemoryAllocator select_on_container_copy_construction() const { return {}; }

    template <class U>
    bool operator==(const RowMemoryAllocator<U>& other) const {
        return arena_ == other.arena_;
    }

private:
    template <class U>
    friend class RowMemoryAllocator;

    RowArena* arena_ = nullptr;
};

// The rows that one load made in its arena. Every handle to one of them shares the count of this whole (an aliasing
// handle), so that making or letting go of a handle changes one count that stays in the cache, and no row needs a
// count of its own; the rows are destroyed together, in the order they were made, when the last handle to any of them
// is gone. A row kept across a reload therefore keeps its load's rows.
template <class T>
class LoadRows {
public:
    LoadRows() = default;
    LoadRows(const LoadRows&) = delete;
    LoadRows& operator=(const LoadRows&) = delete;
    ~LoadRows() {
        // They lie one after another in the arena, out of the cache by the time a later load lets them go.
        constexpr size_t kAhead = 4;
        constexpr size_t kLine = 64;
        for (size_t i = 0; i < made_.size(); ++i) {
            if (i + kAhead < made_.size()) {
                const auto* ahead = reinterpret_cast<const char*>(made_[i + kAhead]);
                for (size_t offset = 0; offset < sizeof(T); offset += kLine) __builtin_prefetch(ahead + offset, 1);
            }
            // Each was made a `T` exactly.
            made_[i]->T::~T();
        }
    }

    RowArena& Arena() { return arena_; }

    // Takes a row made in `Arena()` from here on.
    void Adopt(T* row) { made_.push_back(row); }
    void Reserve(size_t count) { made_.reserve(count); }

private:
    RowArena arena_;
    std::vector<T*> made_;
};

}  // namespace zqd::VRL

namespace zqd {

// A row's text whose memory, in a row that a load made, lies in that load's blocks. A copy has memory of its
// own, as any text; moved out of a row, it stays the row's.
using RowString = std::basic_string<char, std::char_traits<char>, VRL::RowMemoryAllocator<char>>;

// A row's list, whose memory, in a row that a load made, lies in that load's blocks. It reads as a `List` and
// turns into one; a copy has memory of its own.
template <class T>
class RowList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T, VRL::RowMemoryAllocator<T>>::const_iterator;
    using iterator = const_iterator;

    RowList() = default;
    explicit RowList(VRL::RowArena* arena) : items_(VRL::RowMemoryAllocator<T>(arena)) {}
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
    std::vector<T, VRL::RowMemoryAllocator<T>> items_;
};

}  // namespace zqd
