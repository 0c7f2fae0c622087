// The deck that the duel is fought with, the choice of a card for an empty slot and the card detail.

#include <algorithm>

#include "net/packets/card_data.h"
#include "net/packets/duel.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_duel_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/pvp/card_choice.h"
#include "screens/pvp/duel/page_duel.h"
#include "screens/pvp/duel/ui_page_duel_deck.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_card_deck_general.h"
#include "ui/widgets/ui_card_quick_selection_item.h"

namespace zqd {

namespace {

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

// Returns 0 while no config is held. The callers test for 1 and 2 only, so 0 leads them to do
// nothing.
int DuelVersion() {
    const Shared<CS_DuelConfig>& config = PlayerDuelData::Instance().DuelConfig();
    return config ? config->version : 0;
}

}  // namespace

// Version 2 redraws the duel's own deck and needs no index. Version 1 shows one of the player's
// general decks, so it first has to settle on an index that still exists.
void PAGE_Duel::Refresh() {
    PageBase::Refresh();
    if (DuelVersion() == 2) return m_DuelDeckVersion_2->Refresh(true);
    if (DuelVersion() != 1) return;
    SaveUserData& save = SaveData::Instance();
    uint8_t deck_idx = save.LastSelectedCardDeckIdx_OnDuel();
    // The usable range is 1 up to the deck count, with 0 standing for no choice yet. With five
    // decks a saved 5 is kept, while 0 or 6 is replaced by the deck of best power. The replacement
    // is saved too, so the next refresh starts from a valid index.
    if (PlayerCardData::Instance().CardDeckCount() < deck_idx || deck_idx == 0) {
        deck_idx = PlayerCardData::Instance().FindBestPowerDeck();
        save.SetLastSelectedCardDeckIdx_OnDuel(deck_idx);
    }
    m_DuelDeckVersion_1->OnRefresh(deck_idx);
}

// Refresh reads this saved index back, so the page returns to the deck last chosen here.
void PAGE_Duel::OnDeckChangeVersion1_Callback(uint8_t deck_idx) {
    SaveData::Instance().SetLastSelectedCardDeckIdx_OnDuel(deck_idx);
}

void PAGE_Duel::OnCardClickedVersion1_Callback(int card_idn) {
    Click();
    // Zero or less means an empty slot. Version 1 has no choice of its own and sends the player to
    // the card page, after copying the duel's deck index into the general one.
    if (card_idn <= 0) {
        SaveUserData& save = SaveData::Instance();
        save.SetLastSelectedCardDeckIdx(save.LastSelectedCardDeckIdx_OnDuel());
        GameMain::Instance().LoadPage("PAGE_CardManagement", {eBattleMode::Duel});
        return;
    }
    // The id is stored while the detail is open and goes back to 0 in
    // OnPopupCardDetailClosedCallback.
    DuelMemory().OpenPopupCardDetailIDN = card_idn;
    OpenPopupCardDetail(card_idn);
}

void PAGE_Duel::OnCardClickedVersion2_Callback(int card_idn) {
    Click();
    if (card_idn >= 1) {
        DuelMemory().OpenPopupCardDetailIDN = card_idn;
        return OpenPopupCardDetail(card_idn);
    }
    // Unlike version 1, an empty slot keeps the player on this page and offers the owned cards in
    // a popup. One callback handles the picked card, the other marks the rows.
    List<Shared<CardPairDataInfo>> cards = StrongestOwnedCards();
    POPUP_QuickSelection::OpenPopupMiddle(false, "PAGE_Duel_CardSelectionTitle", "", "", std::move(cards),
                                          POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
                                          Bind(this, &PAGE_Duel::OnQuickSelectionCardSelectedCallback),
                                          Bind(this, &PAGE_Duel::OnQuickSelectionCardCheckedCallback), {});
}

void PAGE_Duel::OnQuickSelectionCardCheckedCallback(CardPickerRowRole& item) {
    // The deck is looked up again for each row, so the marks follow its present content. Without a
    // deck the row counts as not in it.
    const Shared<CS_DuelDeckData> deck =
        PlayerDuelData::Instance().GetDuelDeck(m_DuelDeckVersion_2->CurrentSelectDeckType());
    MarkCardChoice(item, deck && deck->card_idns.Contains(item.CardIDN()), "PAGE_Duel_CardMark",
                   GlobalData::GetLocalizeText("PAGE_Duel_CardMark_COLOR"), "PAGE_Duel_SupporterMark",
                   GlobalData::GetLocalizeText("PAGE_Duel_SupporterMark_COLOR"));
}

void PAGE_Duel::OnQuickSelectionCardSelectedCallback(Ref<PopupBase> popup, CardPickerRowRole& item) {
    // Kept for OnPopupCardDetailClosedCallback, which needs it to decide between going back to the
    // choice and refreshing the page.
    mQuickSelectionPopup = popup;
    DuelMemory().OpenPopupCardDetailIDN = item.CardIDN();
    // These arrows are made from the choice popup, whereas the ones in OpenPopupCardDetail step
    // through the deck.
    const ChoiceArrows arrows = ArrowsThroughChoice(*this, popup);
    POPUP_CardDetail::OpenPopup(
        item.CardIDN(), eBattleMode::Duel, static_cast<uint8_t>(m_DuelDeckVersion_2->CurrentSelectDeckType()),
        Bind(this, &PAGE_Duel::Refresh), arrows.prev, arrows.next, {},
        Bind(this, &PAGE_Duel::OnPopupCardDetailClosedCallback), POPUP_CardDetail::eFORCE_DECK_STATE::None);
}

void PAGE_Duel::OpenPopupCardDetail(int card_idn) {
    uint8_t deck_idx = 0;
    POPUP_CardDetail::Handler prev;
    POPUP_CardDetail::Handler next;
    if (DuelVersion() == 2) {
        const Ref<UIPageDuelDeck> deck = m_DuelDeckVersion_2;
        deck_idx = static_cast<uint8_t>(deck->CurrentSelectDeckType());
        // The handler holds its own Ref and tests it at each press. If the deck is gone, the same
        // id comes back and the detail stays on its card.
        prev = Bind(this, [deck](int idn) { return deck ? deck->GetPrevCardIDN(idn) : idn; });
        next = Bind(this, [deck](int idn) { return deck ? deck->GetNextCardIDN(idn) : idn; });
    } else if (DuelVersion() == 1) {
        const Ref<UICardDeckGeneral> deck = m_DuelDeckVersion_1;
        deck_idx = deck->NowSelectDeck();
        prev = Bind(this, [deck](int idn) { return deck ? deck->GetPrevCardIDN(idn) : idn; });
        next = Bind(this, [deck](int idn) { return deck ? deck->GetNextCardIDN(idn) : idn; });
    } else {
        // Any other version has no deck to take an index or neighbours from, so no detail opens.
        return;
    }
    POPUP_CardDetail::OpenPopup(card_idn, eBattleMode::Duel, deck_idx, Bind(this, &PAGE_Duel::Refresh), prev, next, {},
                                Bind(this, &PAGE_Duel::OnPopupCardDetailClosedCallback),
                                POPUP_CardDetail::eFORCE_DECK_STATE::None);
}

// A detail closed with its default button left the deck as it was.
void PAGE_Duel::OnPopupCardDetailClosedCallback(int button, const ValueList&) {
    DuelMemory().OpenPopupCardDetailIDN = 0;
    // The page is redrawn only when ReturnToChoice answers true.
    if (ReturnToChoice(button, mQuickSelectionPopup)) Refresh();
}

}  // namespace zqd
