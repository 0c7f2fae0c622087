/*
 * Keeps a sorted set of keys in sorted blocks, none of them empty, so that a change shifts the
 * keys of one block instead of all. A look-up finds the block by a binary search over the blocks'
 * last keys or over before_, then the place within it. Each change ends in Recount, since the
 * look-ups trust before_ to match blocks_.
 */
#include "standin/ranked_keys.h"

#include <algorithm>
#include <iterator>

namespace zqd::standin {
namespace {

// A block splits in two past twice this many keys.
constexpr size_t kBlock = 256;

}  // namespace

// Neither sorts nor drops duplicates, so the keys must come sorted and unique. With 600 keys the
// blocks hold 256, 256 and 88.
void RankedKeys::Assign(std::vector<Key> keys) {
    blocks_.clear();
    size_ = keys.size();
    for (size_t from = 0; from < keys.size(); from += kBlock) {
        const auto first = keys.begin() + static_cast<ptrdiff_t>(from);
        const auto last = keys.begin() + static_cast<ptrdiff_t>(std::min(keys.size(), from + kBlock));
        blocks_.emplace_back(std::make_move_iterator(first), std::make_move_iterator(last));
    }
    Recount(0);
}

void RankedKeys::Insert(Key key) {
    if (blocks_.empty()) {
        blocks_.push_back({std::move(key)});
        size_ = 1;
        return Recount(0);
    }
    // The first block whose last key is not before it, or the last block.
    auto block = std::ranges::lower_bound(blocks_, key, std::less<>(), [](const auto& each) { return each.back(); });
    if (block == blocks_.end()) --block;
    const auto at = std::ranges::lower_bound(*block, key);
    if (at != block->end() && *at == key) return;
    block->insert(at, std::move(key));
    ++size_;
    // Taken before the split, as inserting a block invalidates the iterator. A block that reaches
    // 513 keys keeps 256 and hands 257 to the new one.
    const size_t index = static_cast<size_t>(block - blocks_.begin());
    if (block->size() > 2 * kBlock) {
        std::vector<Key> upper(std::make_move_iterator(block->begin() + kBlock), std::make_move_iterator(block->end()));
        block->resize(kBlock);
        blocks_.insert(block + 1, std::move(upper));
    }
    Recount(index);
}

void RankedKeys::Erase(const Key& key) {
    const auto block =
        std::ranges::lower_bound(blocks_, key, std::less<>(), [](const auto& each) { return each.back(); });
    if (block == blocks_.end()) return;
    const auto at = std::ranges::lower_bound(*block, key);
    if (at == block->end() || *at != key) return;
    block->erase(at);
    --size_;
    const size_t index = static_cast<size_t>(block - blocks_.begin());
    // An empty block would break the searches, which read the last key of each. If the last block
    // goes, index equals the new block count and Recount only shortens before_.
    if (block->empty()) blocks_.erase(block);
    Recount(index);
}

size_t RankedKeys::CountBefore(const Key& key) const {
    const auto block =
        std::ranges::lower_bound(blocks_, key, std::less<>(), [](const auto& each) { return each.back(); });
    if (block == blocks_.end()) return size_;
    const size_t index = static_cast<size_t>(block - blocks_.begin());
    return before_[index] + static_cast<size_t>(std::ranges::lower_bound(*block, key) - block->begin());
}

size_t RankedKeys::CountUpTo(const std::string& text) const {
    // Blocks ahead of the found one end at or below the text, so they count whole.
    const auto block = std::ranges::upper_bound(
        blocks_, text, std::less<>(), [](const auto& each) -> const std::string& { return each.back().first; });
    if (block == blocks_.end()) return size_;
    const size_t index = static_cast<size_t>(block - blocks_.begin());
    const auto at = std::ranges::upper_bound(*block, text, std::less<>(),
                                             [](const Key& each) -> const std::string& { return each.first; });
    return before_[index] + static_cast<size_t>(at - block->begin());
}

const RankedKeys::Key& RankedKeys::At(size_t index) const {
    // With before_ at 0, 256 and 512, place 300 finds the entry 512, steps back to block 1 and
    // reads its key 44.
    const size_t block = static_cast<size_t>(std::ranges::upper_bound(before_, index) - before_.begin()) - 1;
    return blocks_[block][index - before_[block]];
}

void RankedKeys::Recount(size_t from) {
    before_.resize(blocks_.size());
    for (size_t index = from; index < blocks_.size(); ++index)
        before_[index] = index == 0 ? 0 : before_[index - 1] + blocks_[index - 1].size();
}

}  // namespace zqd::standin
