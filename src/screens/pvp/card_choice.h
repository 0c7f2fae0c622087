#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"

namespace zqd {

struct CardPairDataInfo;
class CardPickerRowRole;

// Every owned card with its table row, for a card choice: the strongest first, then the higher grade, the higher
// level and the later card.
List<Shared<CardPairDataInfo>> StrongestOwnedCards();

// Marks a card of the choice that the deck holds already, or that supports the guild, and takes its row out of the
// choice; any other row is left unmarked and open. The colours are hexadecimal.
void MarkCardChoice(CardPickerRowRole& item, bool in_deck, const std::string& deck_mark, const std::string& deck_colour,
                    const std::string& supporter_mark, const std::string& supporter_colour);

}  // namespace zqd
