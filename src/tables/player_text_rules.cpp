/*
 * Checks names and chat messages against the server's settings. A name must pass the forbidden
 * symbols, the name pattern and the abuse filter, in that order, and the first failure ends the
 * check. A message has a pattern of its own and no symbol check. The chat type decides separately
 * which length limit holds.
 */
#include "tables/player_text_rules.h"

#include "base/log.h"
#include "base/pattern.h"
#include "base/text.h"
#include "net/packets/config.h"
#include "net/packets/social.h"
#include "tables/abuse_text_info.h"

namespace zqd {

bool MatchesServerPattern(std::string_view text, const std::string& pattern) {
    if (pattern.empty()) return false;
    const std::optional<Pattern> compiled = Pattern::TryCompile(pattern);
    // The warning comes with every call that uses the malformed pattern, not just the first.
    if (!compiled) LogWarning("The server's text pattern is malformed: " + pattern);
    return compiled && compiled->IsMatch(text);
}

std::optional<char16_t> ForbiddenSymbolIn(std::string_view text, std::string_view symbols) {
    const std::u16string units = ToUtf16(text);
    const size_t found = units.find_first_of(ToUtf16(symbols));
    if (found == std::u16string::npos) return std::nullopt;
    return units[found];
}

bool IsNameAllowed(std::string_view name, std::string_view symbols, const CS_AppConfig& config) {
    // The space is added here, so it is refused even when `symbols` is empty.
    return !ForbiddenSymbolIn(name, " " + std::string(symbols)) &&
           !MatchesServerPattern(name, config.name_disallow_regex_pattern) &&
           AbuseTextInfoManager::Instance().IsNameAllow(config.abuse_filter_type, name);
}

bool IsMessageAllowed(std::string_view text, const CS_AppConfig& config, bool abuse_check) {
    // Without `abuse_check` the pattern still applies.
    return !MatchesServerPattern(text, config.input_disallow_regex_pattern) &&
           (!abuse_check || AbuseTextInfoManager::Instance().IsMessageWordAllow(config.abuse_filter_type, text));
}

bool IsSystemChatType(eCHATTING_MESSAGE_TYPE type) {
    using enum eCHATTING_MESSAGE_TYPE;
    // A type not listed here counts as written by players, so a new type for the game's own
    // messages has to be added.
    return type == System || type == GMChat || type == GMNotice || type == SBroadcast || type == Invite;
}

int MaxInputCharacter(const CS_ChattingConfig& config, eCHATTING_MESSAGE_TYPE type) {
    // Narrower than the system types: System, SBroadcast and Invite fall under the ordinary limit.
    const bool is_game_masters = type == eCHATTING_MESSAGE_TYPE::GMChat || type == eCHATTING_MESSAGE_TYPE::GMNotice;
    return is_game_masters ? config.gm_max_input_character : config.max_input_character;
}

}  // namespace zqd
