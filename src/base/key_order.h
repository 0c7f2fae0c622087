#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace zqd {

// The order of entries by keys of `N` whole numbers, compared as tuples are, entries with equal keys in the order in
// which they were added. Where the ranges of the keys' numbers fit in 64 bits together, as grades, kinds and ids do,
// each key is packed into one number and the packed keys are sorted by their bytes, in time in step with the count;
// otherwise the keys are sorted as they are.
template <size_t N>
class KeyOrder {
public:
    using Key = std::array<int, N>;

    void Reserve(size_t count) { keys_.reserve(count); }
    // The keys added.
    size_t Count() const { return keys_.size(); }

    void Add(const Key& key) {
        if (keys_.empty()) {
            lowest_ = highest_ = key;
        } else {
            for (size_t part = 0; part < N; ++part) {
                lowest_[part] = std::min(lowest_[part], key[part]);
                highest_[part] = std::max(highest_[part], key[part]);
            }
        }
        keys_.push_back(key);
    }

    // The places, in the order of adding, of the entries in the order of their keys.
    std::vector<uint32_t> Places() const {
        std::vector<uint32_t> places(keys_.size());
        std::iota(places.begin(), places.end(), uint32_t{0});
        if (keys_.size() < 2) return places;
        std::array<int, N> widths{};
        int total = 0;
        for (size_t part = 0; part < N; ++part) {
            widths[part] = static_cast<int>(std::bit_width(Offset(highest_[part], part)));
            total += widths[part];
        }
        if (total > 64) {
            std::stable_sort(places.begin(), places.end(), [&](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
            return places;
        }
        std::vector<Packed> packed(keys_.size());
        for (size_t place = 0; place < keys_.size(); ++place) {
            uint64_t bits = 0;
            for (size_t part = 0; part < N; ++part) bits = bits << widths[part] | Offset(keys_[place][part], part);
            packed[place] = {bits, static_cast<uint32_t>(place)};
        }
        // Least significant byte first; each pass keeps the order of the one before among equal bytes.
        std::vector<Packed> spare(packed.size());
        for (int shift = 0; shift < total; shift += 8) {
            std::array<size_t, 257> starts{};
            for (const Packed& entry : packed) ++starts[ByteOf(entry, shift) + 1];
            if (starts[ByteOf(packed.front(), shift) + 1] == packed.size()) continue;
            for (size_t byte = 1; byte < starts.size(); ++byte) starts[byte] += starts[byte - 1];
            for (const Packed& entry : packed) spare[starts[ByteOf(entry, shift)]++] = entry;
            packed.swap(spare);
        }
        for (size_t at = 0; at < packed.size(); ++at) places[at] = packed[at].place;
        return places;
    }

    // The order of members, each of which has the key added at its `group_of`: their places, from 0 in the order of
    // `group_of`, by their keys, members with equal keys in their own order. For many members that share few keys,
    // which are put in order once each.
    std::vector<uint32_t> PlacesOfMembers(const std::vector<uint32_t>& group_of) const {
        const std::vector<uint32_t> by_key = Places();
        // Equal keys share a rank, so that their members keep their order.
        std::vector<uint32_t> rank(keys_.size());
        uint32_t ranks = 0;
        for (size_t at = 0; at < by_key.size(); ++at) {
            if (at > 0 && keys_[by_key[at]] != keys_[by_key[at - 1]]) ++ranks;
            rank[by_key[at]] = ranks;
        }
        std::vector<uint32_t> starts(size_t{ranks} + 2);
        for (const uint32_t group : group_of) ++starts[rank[group] + 1];
        for (size_t at = 1; at < starts.size(); ++at) starts[at] += starts[at - 1];
        std::vector<uint32_t> places(group_of.size());
        for (size_t member = 0; member < group_of.size(); ++member)
            places[starts[rank[group_of[member]]]++] = static_cast<uint32_t>(member);
        return places;
    }

private:
    struct Packed {
        uint64_t bits;
        uint32_t place;
    };

    static size_t ByteOf(const Packed& entry, int shift) { return (entry.bits >> shift) & 0xFF; }

    uint32_t Offset(int value, size_t part) const {
        return static_cast<uint32_t>(int64_t{value} - int64_t{lowest_[part]});
    }

    std::vector<Key> keys_;
    Key lowest_{};
    Key highest_{};
};

}  // namespace zqd
