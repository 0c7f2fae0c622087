/*
 * Builds the sorted card list for a card choice, marks its rows, and links the choice with the
 * card detail opened from it. StrongestOwnedCards drops incomplete pairs before sorting, because
 * the comparison reads each card directly. MarkCardChoice decides row by row between deck, guild
 * supporter and open. ArrowsThroughChoice serves while the detail is open, and ReturnToChoice
 * settles what becomes of the choice once the detail closes.
 */
#include "screens/pvp/card_choice.h"

#include <algorithm>

#include "net/packets/card_data.h"
#include "net/packets/guild_battle.h"
#include "player/flow_answer.h"
#include "player/player_card_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/popup_quick_selection.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/services/card_picker_roles.h"
#include "ui/widgets/ui_card_quick_selection_item.h"

namespace zqd {

namespace {

// A card without a table row counts as grade 0, so it sorts below graded cards of equal power.
int GradeOf(const CardPairDataInfo& pair) {
    return pair.m_Info ? pair.m_Info->Grade : 0;
}

// Each later key matters only on a tie: power 900 at level 1 precedes power 800 at level 50. Both
// cards must be non-null.
bool StrongerFirst(const Shared<CardPairDataInfo>& a, const Shared<CardPairDataInfo>& b) {
    const CS_CardData& x = *a->m_Card;
    const CS_CardData& y = *b->m_Card;
    if (x.fighting_power != y.fighting_power) return x.fighting_power > y.fighting_power;
    if (GradeOf(*a) != GradeOf(*b)) return GradeOf(*a) > GradeOf(*b);
    if (x.level != y.level) return x.level > y.level;
    return x.card_idn > y.card_idn;
}

}  // namespace

List<Shared<CardPairDataInfo>> StrongestOwnedCards() {
    List<Shared<CardPairDataInfo>> cards;
    for (const auto& pair : PlayerCardData::Instance().CreatePairData(false, false)) {
        if (pair && pair->m_Card) cards.Add(pair);
    }
    std::stable_sort(cards.begin(), cards.end(), StrongerFirst);
    return cards;
}

void MarkCardChoice(CardPickerRowRole& item, bool in_deck, const std::string& deck_mark, const std::string& deck_colour,
                    const std::string& supporter_mark, const std::string& supporter_colour) {
    // Null for another kind of row, which then gets its tag but is neither disabled nor enabled.
    auto* row = dynamic_cast<UICardQuickSelectionItem*>(&item);
    // The deck is tested first, so a card that is both in the deck and a supporter shows the deck
    // mark.
    if (in_deck) {
        item.SetTag(true, deck_mark, deck_colour);
        item.SetTagkImg("img_tag_gold");
        if (row) row->SetEnable(false);
        return;
    }
    const int card_idn = item.CardIDN();
    const auto& supporters = PlayerGuildData::Instance().GuildSupporterSlotList();
    const bool supporting = std::any_of(supporters.begin(), supporters.end(),
                                        [&](const auto& slot) { return slot && slot->card_idn == card_idn; });
    if (supporting) {
        item.SetTag(true, supporter_mark, supporter_colour);
        item.SetTagkImg("img_tag_blue");
        if (row) row->SetEnable(false);
        return;
    }
    // Clears a mark left from an earlier call, for example after the card has left the deck.
    item.SetTag(false, "", "");
    if (row) row->SetEnable(true);
}

ChoiceArrows ArrowsThroughChoice(const Trackable& owner, const Ref<PopupBase>& popup) {
    const Ref<POPUP_QuickSelection> choice = As<POPUP_QuickSelection>(popup);
    return {Bind(&owner, [choice](int idn) { return choice ? choice->GetPrevCardIDN(idn) : idn; }),
            Bind(&owner, [choice](int idn) { return choice ? choice->GetNextCardIDN(idn) : idn; })};
}

bool ReturnToChoice(int button, Ref<PopupBase>& popup) {
    // Taken before the caller's reference is cleared, since the choice is still needed below.
    const Ref<POPUP_QuickSelection> choice = As<POPUP_QuickSelection>(popup);
    popup = nullptr;
    if (button == kNoChoice) {
        if (choice) choice->Refresh(true);
        return false;
    }
    if (choice) {
        // Must come before Close, which would otherwise play the sound.
        choice->SetDefaultPlaySoundWhenClosed(false);
        choice->Close();
    }
    return true;
}

}  // namespace zqd
