#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// What the stand-in's web boards share: the key that the game server hands each account in a board's configuration,
// by which the board knows who asks, and the rule for a text that other players read.
namespace zqd::standin {

// One board's keys, one for each account, made when the account first asks for the configuration in the run. They
// last as long as the run: the client asks for the configuration each time it opens the board.
class BoardKeys {
public:
    explicit BoardKeys(std::string prefix) : prefix_(std::move(prefix)) {}

    // The account's key, made at its first call.
    const std::string& KeyOf(int64_t account_idx);
    // The account that the key was handed to; none for a key that the board did not hand out.
    std::optional<int64_t> HolderOf(const std::string& key) const;

private:
    std::string prefix_;
    std::map<int64_t, std::string> keys_;
    std::map<std::string, int64_t> holders_;
};

// Who asks, by the request's key: its holder when the board handed the key out and the request names no other
// account than the holder's.
struct BoardAsker {
    enum class Refusal { None, UnknownKey, OtherAccount };
    int64_t account_idx = 0;
    Refusal refusal = Refusal::None;
};

template <class Request>
BoardAsker AskerOf(const BoardKeys& keys, const Request& request) {
    const std::optional<int64_t> holder = keys.HolderOf(request.public_key);
    if (!holder) return {.refusal = BoardAsker::Refusal::UnknownKey};
    // Only some requests name their asker.
    if constexpr (requires { request.account_idx; }) {
        if (request.account_idx != *holder) return {.refusal = BoardAsker::Refusal::OtherAccount};
    }
    return {.account_idx = *holder};
}

// Not blank, at most `max_characters` UTF-16 units, and one line of characters that show as they are.
bool FitsBoard(std::string_view text, int max_characters);

}  // namespace zqd::standin
