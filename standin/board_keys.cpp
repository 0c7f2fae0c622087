/*
 * Hands out one random key for each account and finds the account again by it; two maps, filled
 * together, serve the two directions.
 */
#include "standin/board_keys.h"

#include <random>

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "tables/player_text_rules.h"

namespace zqd::standin {

const std::string& BoardKeys::KeyOf(int64_t account_idx) {
    // A first lookup inserts an empty string, which marks a key still to be made.
    std::string& key = keys_[account_idx];
    if (key.empty()) {
        std::random_device source;
        key = prefix_;
        // Four 32-bit draws of eight hex digits each.
        for (int i = 0; i < 4; ++i) key += Format("{0:X8}", static_cast<uint32_t>(source()));
        holders_[key] = account_idx;
    }
    return key;
}

std::optional<int64_t> BoardKeys::HolderOf(const std::string& key) const {
    const auto holder = holders_.find(key);
    if (holder == holders_.end()) return std::nullopt;
    return holder->second;
}

bool FitsBoard(std::string_view text, int max_characters) {
    return !IsBlank(text) && Utf16Length(text) <= max_characters && IsPlainPlayerText(text);
}

}  // namespace zqd::standin
