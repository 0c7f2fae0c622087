#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/packets/social_enums.h"

namespace zqd {

struct CS_AppConfig;
struct CS_ChattingConfig;

// The rules for what players write, with the patterns and the abuse filter of the server's application settings. The
// client checks them before it sends, and the stand-in checks them again when they come.

// An empty pattern matches nothing, and so does one that does not compile.
bool MatchesServerPattern(std::string_view text, const std::string& pattern);
// The first character (16-bit unit) of the text that `symbols` holds; none when there is none.
std::optional<char16_t> ForbiddenSymbolIn(std::string_view text, std::string_view symbols);
// A name holds no space and none of `symbols` (the client's code text of forbidden symbols), does not match the name
// pattern, and passes the abuse filter as a whole.
bool IsNameAllowed(std::string_view name, std::string_view symbols, const CS_AppConfig& config);
// A message does not match the input pattern and, with `abuse_check`, passes the abuse filter.
bool IsMessageAllowed(std::string_view text, const CS_AppConfig& config, bool abuse_check);

// The chat types that the game writes rather than players (the system's, the game masters' and invitations): their
// texts keep their line breaks and markup, and they keep no pace.
bool IsSystemChatType(eCHATTING_MESSAGE_TYPE type);
// The most characters that a player writes in a chat message of the type: the game masters' types have a limit of
// their own.
int MaxInputCharacter(const CS_ChattingConfig& config, eCHATTING_MESSAGE_TYPE type);

}  // namespace zqd
