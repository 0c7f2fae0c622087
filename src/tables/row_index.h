#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

    // False, and nothing added, when the key is taken.
    template <class Probe>
    bool Add(const Probe& key, int place) {
        if (SlotsFor(entries_.size() + 1) > slots_.size()) Rehash(SlotsFor(entries_.size() + 1));
        const uint64_t hash = HashOf(key);
        for (size_t at = hash >> shift_;; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.entry == 0) {
                entries_.push_back({Key(key), place});
                slot = {static_cast<uint32_t>(entries_.size()), static_cast<uint32_t>(hash)};
                return true;
            }
            if (slot.tag == static_cast<uint32_t>(hash) && entries_[slot.entry - 1].key == key) return false;
        }
    }

    // Null on a miss.
    template <class Probe>
    const int* Find(const Probe& key) const {
        if (entries_.empty()) return nullptr;
        const uint64_t hash = HashOf(key);
        for (size_t at = hash >> shift_;; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[at];
            if (slot.entry == 0) return nullptr;
            if (slot.tag == static_cast<uint32_t>(hash)) {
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
    // `entry` is the entry's index plus one, 0 in an empty slot; `tag` the low half of its hash.
    struct Slot {
        uint32_t entry = 0;
        uint32_t tag = 0;
    };

    // At most half full, so that a miss ends soon.
    static size_t SlotsFor(size_t count) { return count == 0 ? 0 : std::bit_ceil(std::max<size_t>(count * 2, 16)); }

    // Spread over all 64 bits: the slot is taken from the top ones.
    static uint64_t HashOf(int key) { return Mix(static_cast<uint32_t>(key)); }
    static uint64_t HashOf(std::string_view key) { return Mix(std::hash<std::string_view>{}(key)); }
    static uint64_t Mix(uint64_t value) { return value * 0x9E3779B97F4A7C15ull; }

    void Rehash(size_t size) {
        slots_.assign(size, {});
        shift_ = 64 - std::countr_zero(size);
        for (size_t index = 0; index < entries_.size(); ++index) {
            const uint64_t hash = HashOf(entries_[index].key);
            size_t at = hash >> shift_;
            while (slots_[at].entry != 0) at = (at + 1) & (size - 1);
            slots_[at] = {static_cast<uint32_t>(index + 1), static_cast<uint32_t>(hash)};
        }
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    int shift_ = 64;
};

}  // namespace zqd::VRL
