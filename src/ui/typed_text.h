#pragma once

#include <string>
#include <string_view>

namespace zqd {

// The one rule for what a player types to send or keep: the text without what `QJX_Text::CleanTypedText` drops
// (double quotes, backslashes, line breaks and other control characters). A player whose text loses anything to it
// is told so, once, as the text goes; a text that goes as typed says nothing.
std::string TypedTextToSend(std::string_view typed);

// Tells the player, when `sent` is not what was typed, that the rule changed it.
void TellTypedTextChanged(std::string_view typed, std::string_view sent);

// The text of that key followed by the words of the rule, for a toast that would replace the rule's own.
std::string TypedTextChangedToo(const std::string& key);

}  // namespace zqd
