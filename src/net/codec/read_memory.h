#pragma once

#include <sys/single_threaded.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zqd::VRL {

// The memory of one reading: the records that it makes and the objects that hold its lists lie one after the other
// in a few large blocks, each with a count of its own beside it. A handle copied or let go changes only its own
// object's count, and an object that goes costs the heap nothing; the blocks go with the last object in them, on
// whatever thread that is.
class ReadMemory {
public:
    // The first block has room for `size` bytes. The reader holds the memory until it calls Done.
    static ReadMemory& Start(size_t size);
    // Lets go of the reader's hold, and answers the bytes that the reading took.
    size_t Done();

    void* Take(size_t size, size_t alignment) {
        const auto at = (reinterpret_cast<uintptr_t>(at_) + alignment - 1) & ~uintptr_t{alignment - 1};
        if (at + size > reinterpret_cast<uintptr_t>(end_)) return TakeInNewBlock(size, alignment);
        at_ = reinterpret_cast<std::byte*>(at + size);
        return reinterpret_cast<void*>(at);
    }

    // For the counts beside the objects.
    template <class T>
    struct Allocator {
        using value_type = T;

        explicit Allocator(ReadMemory* owner) : memory(owner) {}
        template <class U>
        Allocator(const Allocator<U>& other) : memory(other.memory) {}

        T* allocate(size_t count) {
            memory->holds_.store(memory->holds_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            return static_cast<T*>(memory->Take(count * sizeof(T), alignof(T)));
        }
        void deallocate(T*, size_t) { memory->Release(); }
        // An object made here is of the class it was made as, so its end needs no virtual call.
        template <class U>
        void destroy(U* object) {
            object->U::~U();
        }
        bool operator==(const Allocator& other) const { return memory == other.memory; }

        ReadMemory* memory;
    };

private:
    struct Block;

    ReadMemory(std::byte* at, std::byte* end) : at_(at), end_(end) {}
    void* TakeInNewBlock(size_t size, size_t alignment);
    // One object gone, or the reader's hold. The count needs no lock where no other thread can lower it.
    void Release() {
        if (reading_ || __libc_single_threaded) {
            const size_t left = holds_.load(std::memory_order_relaxed) - 1;
            holds_.store(left, std::memory_order_relaxed);
            if (left == 0) Free();
        } else if (holds_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            Free();
        }
    }

    void Free();

    std::byte* at_;
    std::byte* end_;
    // The blocks after the first, which holds this, the last first.
    Block* more_ = nullptr;
    // What the blocks before the one in use hold.
    size_t filled_ = 0;
    std::byte* block_start_ = at_;
    // The objects and the reader. Only the reader makes objects, and nothing else reaches them before it is done,
    // so until then it counts without a lock.
    std::atomic<size_t> holds_ = 1;
    bool reading_ = true;
};

}  // namespace zqd::VRL
