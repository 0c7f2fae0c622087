// The lists of an object's children and components.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

namespace zqd {

class CopyBlock;
class CopyMemory;

namespace detail {
// Room that a copy placed in one of its blocks goes back there.
void FreePartRoom(void* room, std::size_t bytes, CopyBlock* block);
// Room in `memory` for `bytes`, and the block it lies in, which it holds; null where the copy planned none.
void* TakePartRoom(CopyMemory& memory, std::size_t bytes, CopyBlock*& block);
}  // namespace detail

// A list like a vector, whose room a copy may have placed among its objects and components. Growing takes room of its
// own, as a vector does; the room in the copy's block goes with the list or with that growth.
template <typename T>
class PartList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    PartList() = default;
    PartList(PartList&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          block_(std::exchange(other.block_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    PartList& operator=(PartList&& other) noexcept {
        if (this != &other) {
            PartList gone(std::move(*this));
            data_ = std::exchange(other.data_, nullptr);
            block_ = std::exchange(other.block_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
        }
        return *this;
    }
    PartList(const PartList&) = delete;
    PartList& operator=(const PartList&) = delete;
    ~PartList() {
        std::destroy(begin(), end());
        FreeRoom();
    }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    std::reverse_iterator<T*> rbegin() { return std::reverse_iterator<T*>(end()); }
    std::reverse_iterator<T*> rend() { return std::reverse_iterator<T*>(begin()); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }
    T& back() { return data_[size_ - 1]; }

    void reserve(std::size_t count) {
        if (count > capacity_) Grow(count);
    }
    // Room for `count` in the copy's memory, for a list that has none yet, or else room of its own.
    void PlaceIn(CopyMemory& memory, std::size_t count) {
        if (data_ || count == 0) return reserve(count);
        CopyBlock* block = nullptr;
        if (void* room = detail::TakePartRoom(memory, count * sizeof(T), block)) {
            data_ = static_cast<T*>(room);
            block_ = block;
            capacity_ = static_cast<std::uint32_t>(count);
        } else {
            reserve(count);
        }
    }

    template <typename... Arguments>
    T& emplace_back(Arguments&&... arguments) {
        if (size_ == capacity_) Grow(capacity_ == 0 ? 1 : 2 * std::size_t{capacity_});
        T* const made = new (data_ + size_) T(std::forward<Arguments>(arguments)...);
        ++size_;
        return *made;
    }
    void push_back(T value) { emplace_back(std::move(value)); }

    T* insert(T* place, T value) {
        const std::size_t index = static_cast<std::size_t>(place - data_);
        if (size_ == capacity_) Grow(capacity_ == 0 ? 1 : 2 * std::size_t{capacity_});
        if (index == size_) {
            emplace_back(std::move(value));
        } else {
            new (data_ + size_) T(std::move(data_[size_ - 1]));
            std::move_backward(data_ + index, data_ + size_ - 1, data_ + size_);
            data_[index] = std::move(value);
            ++size_;
        }
        return data_ + index;
    }
    T* erase(T* place) { return erase(place, place + 1); }
    T* erase(T* first, T* last) {
        T* const kept_end = std::move(last, end(), first);
        std::destroy(kept_end, end());
        size_ = static_cast<std::uint32_t>(kept_end - data_);
        return first;
    }

private:
    void Grow(std::size_t count) {
        T* const room = static_cast<T*>(::operator new(count * sizeof(T)));
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (size_ > 0) std::copy(begin(), end(), room);
        } else {
            std::uninitialized_move(begin(), end(), room);
            std::destroy(begin(), end());
        }
        FreeRoom();
        data_ = room;
        capacity_ = static_cast<std::uint32_t>(count);
    }
    void FreeRoom() {
        if (block_) {
            detail::FreePartRoom(data_, capacity_ * sizeof(T), std::exchange(block_, nullptr));
        } else if (data_) {
            ::operator delete(static_cast<void*>(data_));
        }
        data_ = nullptr;
        capacity_ = 0;
    }

    T* data_ = nullptr;
    CopyBlock* block_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace zqd
