// The arena deck that the device keeps, the choice of a card for an empty slot, the card detail and the page's other
// buttons.

#include <algorithm>

#include "base/enum.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena.h"
#include "net/packets/card_data.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/pvp/card_choice.h"
#include "screens/pvp/page_arena.h"
#include "screens/pvp/popup_arena_reward.h"
#include "screens/pvp/ui_arena_deck.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_card_quick_selection_item.h"

namespace zqd {

namespace {

// The common click of this file's buttons; OnAdviceClicked plays the tooltip sound instead.
void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace

// Stores the choice as soon as it is made; Begin reads it back when the page is entered again.
void PAGE_Arena::OnChangeDeck(uint8_t deck_idx) {
    SaveData::Instance().SetArenaLastSelectedDeckIdx(deck_idx);
}

// Called for a slot of the deck. A number above 0 is a card and opens its detail; anything else
// counts as an empty slot and opens the list of owned cards.
void PAGE_Arena::OnCardClicked(int card_idn) {
    if (card_idn > 0) {
        // Remembered before the detail opens, so that leaving the page from within it still brings
        // it back on return.
        ArenaMemory().OpenPopupCardDetailIDN = card_idn;
        return OpenCardDetail(card_idn, false);
    }
    SaveUserData& save = SaveData::Instance();
    save.SetLastSelectedCardDeckIdx(save.ArenaLastSelectedDeckIdx());
    List<Shared<CardPairDataInfo>> cards = StrongestOwnedCards();
    POPUP_QuickSelection::OpenPopupMiddle(false, "PAGE_Arena_CardSelectionTitle", "", "", std::move(cards),
                                          POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
                                          Bind(this, &PAGE_Arena::OnCardSelected),
                                          Bind(this, &PAGE_Arena::OnCheckedCard), {});
}

// Keeps the choice popup, because OpenCardDetail takes its arrows from it and CardDetailPopupClose
// goes back to it.
void PAGE_Arena::OnCardSelected(Ref<PopupBase> popup, CardPickerRowRole& item) {
    mQuickSelectionPopup = popup;
    ArenaMemory().OpenPopupCardDetailIDN = item.CardIDN();
    OpenCardDetail(item.CardIDN(), true);
}

// Steps through the deck's cards, or through the choice's list when the detail was opened from it.
void PAGE_Arena::OpenCardDetail(int card_idn, bool from_choice) {
    // A local reference for the arrow callbacks to capture by value, so they hold the deck
    // themselves and do not depend on this call's variables.
    const Ref<UIArena_Deck> deck = m_MyDeck;
    POPUP_CardDetail::Handler prev;
    POPUP_CardDetail::Handler next;
    // The type is checked too: when the stored popup is gone or is of another kind, the arrows
    // fall back to the deck.
    if (from_choice && As<POPUP_QuickSelection>(mQuickSelectionPopup)) {
        const ChoiceArrows arrows = ArrowsThroughChoice(*this, mQuickSelectionPopup);
        prev = arrows.prev;
        next = arrows.next;
    } else {
        prev = Bind(this, [deck](int idn) { return deck->GetPrevCardIDN(idn); });
        next = Bind(this, [deck](int idn) { return deck->GetNextCardIDN(idn); });
    }
    // The detail gets two ways back: one callback redraws the deck while it is open, the other
    // runs when it closes.
    POPUP_CardDetail::OpenPopup(
        card_idn, eBattleMode::Arena, deck->NowSelectDeck(), Bind(this, &PAGE_Arena::OnRefreshOnDetail), prev, next, {},
        Bind(this, &PAGE_Arena::CardDetailPopupClose), POPUP_CardDetail::eFORCE_DECK_STATE::None);
}

void PAGE_Arena::OnCheckedCard(CardPickerRowRole& item) {
    // The selected deck may be missing; then no card is marked as belonging to it.
    const auto deck = SaveData::Instance().GetArenaSelected();
    MarkCardChoice(item, deck && deck->card_idns.Contains(item.CardIDN()), "PAGE_Arena_CardMark", "6E4620",
                   "PAGE_RaidRoom_SupporterMark", "503C6E");
}

void PAGE_Arena::CardDetailPopupClose(int button, const ValueList&) {
    // Cleared whichever button closed the detail, or the next Begin would open it again.
    ArenaMemory().OpenPopupCardDetailIDN = 0;
    // The deck is redrawn only when ReturnToChoice reports true.
    if (ReturnToChoice(button, mQuickSelectionPopup)) OnRefreshOnDetail();
}

void PAGE_Arena::OnRefreshOnDetail() {
    m_MyDeck->OnRefresh();
}

void PAGE_Arena::OnInitDeck() {
    Click();
    // Empties the stored deck itself, not a copy, so the save must follow the clearing and the
    // redraw comes last. With no selected deck there is nothing to clear, and the other two steps
    // still run.
    if (const auto deck = SaveData::Instance().GetArenaSelected()) deck->card_idns.Clear();
    SaveData::Instance().DoSave();
    OnRefreshOnDetail();
}

// Other buttons

void PAGE_Arena::OnSettingClicked() {
    Click();
    // Opening and closing only change the alpha, which HandleBackKeyClicked tests to see whether
    // the panel is open.
    m_SettingPanel->SetAlpha(1);
}

void PAGE_Arena::OnSettingClosed() {
    Click();
    m_SettingPanel->SetAlpha(0);
}

// The options live in the season record alone and go with every search.
void PAGE_Arena::ToggleOption(eArenaPlayerOptionFlag flag, const Ref<UISprite>& check) {
    Click();
    if (!mArenaInfo) return;
    // The exclusive or turns just this one bit. With NotMatchAI set, a click on NotMatchPrevUser
    // adds that flag and leaves the other alone; a second click takes it off again.
    mArenaInfo->option_flags = mArenaInfo->option_flags ^ flag;
    // The mark is set from the new flags, not turned on its own, so it cannot drift from the
    // record.
    check->SetAlpha(HasAnyFlag(mArenaInfo->option_flags, flag) ? 1.0f : 0.0f);
}

void PAGE_Arena::OnSettingMatchNotPrevUserClicked() {
    ToggleOption(eArenaPlayerOptionFlag::NotMatchPrevUser, m_SettingNotMatchPrevUserChecked);
}

void PAGE_Arena::OnSettingMatchNotAIClicked() {
    ToggleOption(eArenaPlayerOptionFlag::NotMatchAI, m_SettingNotMatchAIChecked);
}

void PAGE_Arena::OnAdviceClicked(Ref<UIWidget> button) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // The names of the tiers are put into the help text, so the tooltip follows the season's
    // configuration.
    property->Setup(button, {GlobalData::GetLocalizeText("PAGE_Arena_HelpTooltip", CurrentTierTooltipText())});
    property->SetCharacterSpacing(0, 17);
    property->SetFontSizes({28});
    TooltipManager::Instance().Open(property);
}

void PAGE_Arena::OnClickedChangeKeyCard() {
    Click();
    // The popup and what follows from it are left to PlayerData; the empty argument gives it no
    // callback into this page.
    PlayerData::Instance().OpenPopupChangeKeyCard({});
}

void PAGE_Arena::OnRewardListClicked() {
    Click();
    POPUP_ArenaReward::OpenPopup();
}

}  // namespace zqd
