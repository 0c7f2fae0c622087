#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zqd::VRL {

// The places of a table's rows by a key: an open hash in two arrays, so that a load adds a key
// without an allocation of its own and a lookup touches two cache lines. Keys stay in the order
// they were added.
template <class Key>
class RowIndex {
public:
    struct Entry {
        Key key;
        int place;
    };

    void Reserve(size_t count) {
        entries_.reserve(count);
        if (SlotsFor(count) > slots_.size()) Rehash(SlotsFor(count));
    }

    // What a key is hashed to, for an `Add` after a `Prefetch` of it.
    template <class Probe>
    static uint32_t Tag(const Probe& key) {
        return TagOf(key);
    }

    // False, and nothing added, when the key is taken.
    template <class Probe>
    bool Add(const Probe& key, int place) {
        return Add(key, place, TagOf(key));
    }
    // The same with the key's `Tag`.
    template <class Probe>
    bool Add(const Probe& key, int place, uint32_t tag) {
        if (SlotsFor(entries_.size() + 1) > slots_.size()) Rehash(SlotsFor(entries_.size() + 1));
        for (size_t at = tag >> shift_;; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.entry == 0) {
                entries_.push_back({Key(key), place});
                slot = {static_cast<uint32_t>(entries_.size()), tag};
                return true;
            }
            if (slot.tag == tag && entries_[slot.entry - 1].key == key) return false;
        }
    }

    // Has the slot where a key is first looked for brought into the cache, for an `Add` or `Find`
    // of it a little later.
    template <class Probe>
    void Prefetch(const Probe& key) const {
        PrefetchTag(TagOf(key));
    }
    void PrefetchTag(uint32_t tag) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[tag >> shift_]);
    }

    // Null on a miss.
    template <class Probe>
    const int* Find(const Probe& key) const {
        if (entries_.empty()) return nullptr;
        const uint32_t tag = TagOf(key);
        for (size_t at = tag >> shift_;; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[at];
            if (slot.entry == 0) return nullptr;
            if (slot.tag == tag) {
                const Entry& entry = entries_[slot.entry - 1];
                if (entry.key == key) return &entry.place;
            }
        }
    }
    template <class Probe>
    bool Contains(const Probe& key) const {
        return Find(key) != nullptr;
    }

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    // `entry` is the entry's index plus one, 0 in an empty slot; `tag` the top half of its key's hash,
    // whose top bits are also the slot where the key is first looked for, so that growing needs no key.
    struct Slot {
        uint32_t entry = 0;
        uint32_t tag = 0;
    };

    // At most half full, so that a miss ends soon.
    static size_t SlotsFor(size_t count) { return count == 0 ? 0 : std::bit_ceil(std::max<size_t>(count * 2, 16)); }

    // Spread over all 32 bits: the slot is taken from the top ones.
    static uint32_t TagOf(int key) { return Mix(static_cast<uint32_t>(key)); }
    static uint32_t TagOf(std::string_view key) { return Mix(std::hash<std::string_view>{}(key)); }
    static uint32_t Mix(uint64_t value) { return static_cast<uint32_t>((value * 0x9E3779B97F4A7C15ull) >> 32); }

    void Rehash(size_t size) {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        shift_ = 32 - std::countr_zero(size);
        for (const Slot& slot : old) {
            if (slot.entry == 0) continue;
            size_t at = slot.tag >> shift_;
            while (slots_[at].entry != 0) at = (at + 1) & (size - 1);
            slots_[at] = slot;
        }
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    int shift_ = 32;
};

}  // namespace zqd::VRL
