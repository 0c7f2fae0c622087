#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zqd {

// What a byte is made from when it is to be written over at once, as by a read: it is left as the memory held it.
struct UnsetByte {};

// The standard allocation, but a byte made from `UnsetByte` is not set. Every other byte is made as in any vector:
// new bytes of a resize or of a vector of a size are zero.
template <class T>
struct ByteAllocator {
    using value_type = T;

    ByteAllocator() = default;
    template <class U>
    constexpr ByteAllocator(const ByteAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* block, std::size_t count) noexcept { std::allocator<T>().deallocate(block, count); }

    template <class U>
    void construct(U* place, UnsetByte) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
        std::construct_at(place, std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const ByteAllocator<U>&) const noexcept {
        return true;
    }
};

using Bytes = std::vector<uint8_t, ByteAllocator<uint8_t>>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace zqd
