#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zqd::standin {

// Keys of two texts kept in order, each at most once, that tell the place of a key and the key at a place without
// walking through those before it: in blocks of a bounded size, with the count of the keys before each block.
class RankedKeys {
public:
    using Key = std::pair<std::string, std::string>;

    // From keys already in order.
    void Assign(std::vector<Key> keys);
    void Insert(Key key);
    void Erase(const Key& key);
    size_t Size() const { return size_; }
    // How many keys come before `key`.
    size_t CountBefore(const Key& key) const;
    // How many keys have a first text up to `text`.
    size_t CountUpTo(const std::string& text) const;
    // The key at that place, counted from 0; the place must be below Size.
    const Key& At(size_t index) const;

private:
    // Counts again the keys before each block from that one on.
    void Recount(size_t from);

    std::vector<std::vector<Key>> blocks_;
    // The keys before each block.
    std::vector<size_t> before_;
    size_t size_ = 0;
};

}  // namespace zqd::standin
