#include "screens/battle/ui_battle_waiting_deck.h"

#include "base/log.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_WaitingDeck) {}

void UIBattle_WaitingDeck::Init() {}

void UIBattle_WaitingDeck::UnInit() {}

void UIBattle_WaitingDeck::SetupDeck(const Shared<CardDeck>& /*deck*/) {
    NotBuilt("waiting decks of an arena battle");
}

void UIBattle_WaitingDeck::Open(const Shared<WaitEventDelegate>& /*wait*/) {
    NotBuilt("waiting decks of an arena battle");
}

void UIBattle_WaitingDeck::Close(const Shared<WaitEventDelegate>& /*wait*/) {
    NotBuilt("waiting decks of an arena battle");
}

}  // namespace zqd
