#pragma once

#include <string>

#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "ui/requests/card.h"

namespace zqd {

struct CardPairDataInfo;
class CardPickerRowRole;
class PopupBase;
class Trackable;

// Every owned card with its table row, for a card choice: the strongest first, then the higher grade, the higher
// level and the later card.
List<Shared<CardPairDataInfo>> StrongestOwnedCards();

// Marks a card of the choice that the deck holds already, or that supports the guild, and takes its row out of the
// choice; any other row is left unmarked and open. The colours are hexadecimal.
void MarkCardChoice(CardPickerRowRole& item, bool in_deck, const std::string& deck_mark, const std::string& deck_colour,
                    const std::string& supporter_mark, const std::string& supporter_colour);

// The card detail's arrows through the list of the choice that opened it, held by `owner`; once the choice is gone
// they stay on the card.
struct ChoiceArrows {
    PopupCardDetailProperty::delPrevCardHandler prev;
    PopupCardDetailProperty::delPrevCardHandler next;
};
ChoiceArrows ArrowsThroughChoice(const Trackable& owner, const Ref<PopupBase>& choice);

// The choice, once the detail that it opened has closed, and forgotten: a detail closed by one of its buttons has
// changed the deck, and the choice closes with it without its sound; one closed otherwise goes back to the choice,
// redrawn. True when the deck changed.
bool ReturnToChoice(int button, Ref<PopupBase>& choice);

}  // namespace zqd
