#pragma once

#include <cstdint>

#include "net/packets/battle_enums.h"

namespace zqd {

class UICardDeckBase;

// What the card list and the deck widgets of the card management page ask of the page that holds them. The page
// derives from it; the widgets hold it as `Ref<CardManagementPageLink>`, made from the page's own handle.
class CardManagementPageLink {
public:
    // The list's order, direction and filters, kept while the application runs and never saved.
    struct CCardManagementMemory {
        int CardListOrderby = 4;  // Grade
        bool IsDescending = true;
        int FilterGrade = 255;
        int FilterRace = 127;
        int FilterType = 31;
        // The card whose detail popup was open when the page was left; 0 for none.
        int OpenPopupCardDetailIDN = 0;
    };

    static CCardManagementMemory& CardManagementMemory() {
        static CCardManagementMemory memory;
        return memory;
    }

    virtual eBattleMode BattleMode() const = 0;
    // The deck view whose selected deck the list marks and the drags fill.
    virtual UICardDeckBase* DeckView() const = 0;
    // Opens the detail of a card of the list or of a slot.
    virtual void OnCardClicked(int card_idn) = 0;
    // Puts the card into that slot (1 to 3) of the selected deck, or into its first empty one.
    virtual void EquipCardSlot(int card_idn, int slot_idx) = 0;
    virtual void EquipCardEmptySlot(int card_idn) = 0;
    // Takes the card out of the selected deck.
    virtual void UnEquipCard(int card_idn) = 0;
    // Empties the selected deck.
    virtual void OnResetClicked() = 0;
    // Another deck was selected, or a deck changed: the list marks it anew.
    virtual void OnListRefresh(uint8_t deck_idx) = 0;

protected:
    ~CardManagementPageLink() = default;
};

}  // namespace zqd
