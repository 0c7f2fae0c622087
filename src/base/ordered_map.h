/*
 * Keeps entries in a vector of slots in the order of adding, beside a hash index from each key to
 * its serial number and the address of its value. Removing a key empties its slot and leaves it
 * standing until enough have gathered to compact, and a binary search by serial number finds a
 * slot wherever it has moved. Entries live behind shared pointers, so values stay put when the
 * slots move, and a walk can hold an entry that has been removed. New keys enter through `Append`,
 * whose callers must rule out a key already present.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/list.h"

namespace zqd {

namespace detail {
[[noreturn]] void ThrowDuplicateKey();
[[noreturn]] void ThrowMissingKey();
}  // namespace detail

// A hash map that is walked in the order in which its keys were added. It may be changed during a
// walk: removed entries are passed over and new ones are not visited. A reference to a value stays
// valid until its key is removed.
template <typename K, typename V, typename Hash = std::hash<K>, typename Equal = std::equal_to<K>>
class OrderedMap {
public:
    using Entry = std::pair<const K, V>;

    // A default walk holds no entry and serves as the end, which a running walk equals once
    // `Settle` finds nothing more. The limit is the next serial number at the start: with serials
    // 0 to 2 it is 3, so an entry added during the loop gets 3 or more and is not visited.
    template <typename Item>
    class Walk {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        Walk() = default;
        explicit Walk(const OrderedMap* map) : map_(map), limit_(map->next_serial_) { Settle(); }

        Item& operator*() const { return *entry_; }
        Item* operator->() const { return entry_.get(); }
        bool operator==(const Walk& other) const { return entry_ == other.entry_; }

        Walk& operator++() {
            const auto& slots = map_->slots_;
            // A compaction may have shifted the slots. If serial 12 stood at position 12 and now
            // stands at 3, the slot at 12 no longer matches, and the search for serial 13 finds
            // the way on. A slot that was only emptied keeps its serial and still matches.
            bool in_place = position_ < slots.size() && slots[position_].serial == serial_;
            position_ = in_place ? position_ + 1 : map_->PositionOf(serial_ + 1);
            Settle();
            return *this;
        }
        Walk operator++(int) { return std::exchange(*this, ++Walk(*this)); }

    private:
        void Settle() {
            const auto& slots = map_->slots_;
            while (position_ < slots.size() && !slots[position_].entry) ++position_;
            if (position_ == slots.size() || slots[position_].serial >= limit_) {
                entry_.reset();
                return;
            }
            serial_ = slots[position_].serial;
            entry_ = slots[position_].entry;
        }

        const OrderedMap* map_ = nullptr;
        std::shared_ptr<Entry> entry_;  // shared, so that the loop body may remove it
        size_t position_ = 0;
        uint64_t serial_ = 0;
        uint64_t limit_ = 0;
    };

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) Add(key, value);
    }
    // Only live entries are walked, so the copy has no empty slots and numbers its entries from 0.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) Append(key, value);
    }
    OrderedMap(OrderedMap&& other) noexcept { Swap(other); }
    OrderedMap& operator=(OrderedMap other) noexcept {
        Swap(other);
        return *this;
    }

    // Counted in the index, since the slots include emptied ones.
    int Count() const { return static_cast<int>(index_.size()); }
    bool IsEmpty() const { return index_.empty(); }
    bool ContainsKey(const K& key) const { return index_.contains(key); }

    // Null for a missing key.
    V* Find(const K& key) { return ValueOf(key); }
    const V* Find(const K& key) const { return ValueOf(key); }
    V GetOr(const K& key, V fallback = V()) const {
        const V* value = Find(key);
        return value ? *value : std::move(fallback);
    }
    // Throws for a missing key.
    V& At(const K& key) { return Require(key); }
    const V& At(const K& key) const { return Require(key); }
    // Adds a default value for a missing key.
    V& operator[](const K& key) {
        V* value = Find(key);
        return value ? *value : Append(key, V());
    }

    // Throws for a key that is present.
    V& Add(const K& key, V value) {
        if (ContainsKey(key)) detail::ThrowDuplicateKey();
        return Append(key, std::move(value));
    }
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    // Adds or replaces; a replaced value keeps its place in the order.
    V& Set(const K& key, V value) {
        V* present = Find(key);
        return present ? (*present = std::move(value)) : Append(key, std::move(value));
    }

    bool Remove(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        // Destroyed last: the value's destructor may use the map.
        auto removed = std::move(slots_[PositionOf(found->second.serial)].entry);
        index_.erase(found);
        // Compacts once the empty slots outnumber the live ones by more than 8: with 5 keys left,
        // 19 slots are compacted and 18 are not. Waiting spreads the cost over many removals.
        if (slots_.size() > 2 * index_.size() + 8) {
            std::erase_if(slots_, [](const Slot& slot) { return !slot.entry; });
        }
        return true;
    }
    void Clear() {
        // The old entries are destroyed on return, when the map is already empty. The serial
        // counter is not set back, so a walk under way takes entries added afterwards for new
        // ones.
        auto removed = std::exchange(slots_, {});
        index_.clear();
    }

    List<K> Keys() const {
        List<K> keys;
        for (const Entry& entry : *this) keys.Add(entry.first);
        return keys;
    }
    List<V> Values() const {
        List<V> values;
        for (const Entry& entry : *this) values.Add(entry.second);
        return values;
    }

    // The order counts too: the same pairs added in another order are not equal.
    bool operator==(const OrderedMap& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

    Walk<Entry> begin() { return Walk<Entry>(this); }
    Walk<Entry> end() { return {}; }
    Walk<const Entry> begin() const { return Walk<const Entry>(this); }
    Walk<const Entry> end() const { return {}; }

private:
    // Serial numbers rise along `slots_`, so a walk finds its place again after a compaction.
    struct Slot {
        uint64_t serial;
        std::shared_ptr<Entry> entry;
    };
    // The pointer gives lookups the value without a search through the slots; the serial is there
    // for removal.
    struct Place {
        uint64_t serial;
        V* value;
    };

    V* ValueOf(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : found->second.value;
    }
    V& Require(const K& key) const {
        V* value = ValueOf(key);
        if (!value) detail::ThrowMissingKey();
        return *value;
    }
    V& Append(const K& key, V value) {
        auto entry = std::make_shared<Entry>(key, std::move(value));
        V& stored = entry->second;
        // With a key already present this would insert nothing, and the slot added next would be
        // unknown to the index.
        index_.emplace(key, Place{next_serial_, &stored});
        slots_.push_back({next_serial_++, std::move(entry)});
        return stored;
    }
    // Gives the first slot whose serial is not below `serial`, or the slot count if there is none.
    // For serials 2, 5, 9, asking for 5 gives 1, 6 gives 2 and 10 gives 3.
    size_t PositionOf(uint64_t serial) const {
        auto before = [serial](const Slot& slot) { return slot.serial < serial; };
        return static_cast<size_t>(std::partition_point(slots_.begin(), slots_.end(), before) - slots_.begin());
    }
    // The value pointers in the index stay right, because the entries they point into change hands
    // along with the slots.
    void Swap(OrderedMap& other) noexcept {
        slots_.swap(other.slots_);
        index_.swap(other.index_);
        std::swap(next_serial_, other.next_serial_);
    }

    std::vector<Slot> slots_;
    std::unordered_map<K, Place, Hash, Equal> index_;
    uint64_t next_serial_ = 0;
};

}  // namespace zqd
