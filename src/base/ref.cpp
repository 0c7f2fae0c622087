#include "base/ref.h"

#include <mutex>

namespace zqd {

// Lifetime records are made and let go with nearly every object, so they are carved from blocks of their own and
// each thread keeps those let go for the next ones, without the allocator. Plain data, so that it stays usable after
// its thread's destructors have run: handles that objects of static storage hold are let go after them.
struct LifetimePool {
    using State = Lifetime::State;

    State* first_free = nullptr;
    // What the newest block has not handed out yet.
    State* unused = nullptr;
    State* unused_end = nullptr;
    bool leaves_at_exit = false;

    void Refill();
    void Leave();
};

namespace {

using State = LifetimePool::State;

constexpr int kBlockRecords = 255;

struct Block {
    Block* next;
    State records[kBlockRecords];
};

thread_local constinit LifetimePool pool;

// Every block made, so that none is lost, and the records that ended threads left for the others.
struct Blocks {
    std::mutex mutex;
    Block* all = nullptr;
    State* left_free = nullptr;
};

Blocks& AllBlocks() {
    // Never destroyed: handles are let go until the very end.
    static auto& blocks = *new Blocks;
    return blocks;
}

struct PoolLeaver {
    ~PoolLeaver() { pool.Leave(); }
};

}  // namespace

void LifetimePool::Refill() {
    Blocks& blocks = AllBlocks();
    const std::scoped_lock lock(blocks.mutex);
    if (blocks.left_free) {
        first_free = std::exchange(blocks.left_free, nullptr);
        return;
    }
    auto* block = new Block;
    block->next = std::exchange(blocks.all, block);
    unused = block->records;
    unused_end = block->records + kBlockRecords;
    if (!std::exchange(leaves_at_exit, true)) thread_local PoolLeaver leaver;
}

// The thread ends: what it kept goes to the others.
void LifetimePool::Leave() {
    while (unused != unused_end) {
        State* state = unused++;
        state->next_free = std::exchange(first_free, state);
    }
    if (!first_free) return;
    State* last = first_free;
    while (last->next_free) last = last->next_free;
    Blocks& blocks = AllBlocks();
    const std::scoped_lock lock(blocks.mutex);
    last->next_free = std::exchange(blocks.left_free, std::exchange(first_free, nullptr));
}

Lifetime::State* Lifetime::Make(Trackable* object) {
    if (!pool.first_free && pool.unused == pool.unused_end) pool.Refill();
    State* state = pool.first_free;
    if (state) {
        pool.first_free = state->next_free;
    } else {
        state = pool.unused++;
    }
    state->object = object;
    state->holders = 1;
    return state;
}

void Lifetime::Recycle(State* state) {
    state->next_free = std::exchange(pool.first_free, state);
}

}  // namespace zqd
