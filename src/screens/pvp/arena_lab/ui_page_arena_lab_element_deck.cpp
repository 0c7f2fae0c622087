/*
 * Shows a player's arena lab cards as one scroll row per deck group, with the ways to switch group
 * and to save. `Refresh` copies the play cards into `mCardList` and refreshes the scroll, whose
 * callbacks build the rows, hand each one the cards of its group and tear them down. The shown
 * group is kept by the page: the change button, the tabs and a swipe write it there, and
 * `OnChagneDeckGroupIDX` brings the scroll and the tabs into line with it. Groups and slots count
 * from 1, scroll items from 0.
 */
#include "screens/pvp/arena_lab/ui_page_arena_lab_element_deck.h"

#include "base/checked.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena_lab.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_card.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

ZQD_DESCRIBE(UIPageArenaLabElementDeckContent) {
    ZQD_FIELDS(m_Grid);
}

ZQD_DESCRIBE(UIPageArenaLabElementDeck) {
    ZQD_FIELDS(m_AssetBackGround, m_BackGroundLeft, m_BackGroundRight, m_DeckScroll, m_TabButtonRoot,
               m_TabButtonManager, m_DeckGroupButton_1, m_DeckGroupButton_2, m_DeckChangeBtn, m_DeckSaveBtn);
    ZQD_HANDLERS(OnDeckGroupIDXChangeClick, OnClickedTheme, OnClickedVoteBanCard, OnClickedSaveDeck);
}

namespace {

PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace

// A row

void UIPageArenaLabElementDeckContent::Init(const Ref<PAGE_ArenaLab>& page, bool enable_modify) {
    // Inactive slots are collected too, and their order under the grid sets their numbers: the
    // first gets 1, the form in which `deck_idx` is matched in `Setup`.
    mCards = m_Grid->Object().GetComponentsInChildren<UIPageArenaLabCard>(Inactive::Include);
    for (int i = 0; i < mCards.Count(); ++i) mCards[i]->Init(page, Narrow<uint8_t>(i + 1), enable_modify);
}

void UIPageArenaLabElementDeckContent::UnInit() {
    for (const auto& card : mCards) card->UnInit();
}

void UIPageArenaLabElementDeckContent::Setup(const List<Shared<CS_ArenaLabPlayCardData>>* card_list,
                                             uint8_t deck_group_idx) {
    // Goes by slot rather than by card, so a slot with no matching entry is still set up, with a
    // null entry. A null `card_list` does this to the whole row. If two entries carry the same
    // `deck_idx`, the slot takes just one of them.
    for (const auto& card : mCards) {
        Shared<CS_ArenaLabPlayCardData> entry;
        if (card_list) {
            entry = card_list->Find([&](const auto& play_card) { return play_card->deck_idx == card->DeckIDX(); });
        }
        card->Setup(entry, deck_group_idx);
    }
}

Ref<UIPageArenaLabCard> UIPageArenaLabElementDeckContent::GetCard(int index) const {
    return mCards.AtOr(index);
}

// The deck

void UIPageArenaLabElementDeck::Init(const Ref<PAGE_ArenaLab>& page, bool enable_modify, bool is_two_groups) {
    UIPageArenaLabElement::Init(page);
    // Both halves show the one picture that the deck keeps as bytes; one that does not decode leaves them empty.
    m_BackGroundLeft->UnSet();
    m_BackGroundRight->UnSet();
    if (const Shared<Texture> picture = m_AssetBackGround ? QJX_Bytes::ImageLoad(m_AssetBackGround, false) : nullptr) {
        m_BackGroundLeft->SetupByTexture(picture);
        m_BackGroundRight->SetupByTexture(picture);
    }
    // Both flags are set before the scroll receives its callbacks, since `OnIntDeckCallback`
    // passes `mIsModify` on to the rows.
    mIsModify = enable_modify;
    mIsTwoGroups = is_two_groups;
    int count = 1;
    if (is_two_groups) {
        m_TabButtonRoot->SetAlpha(1);
        m_TabButtonManager->Init(Bind(this, &UIPageArenaLabElementDeck::OnDeckGroupButtonClickCallback));
        m_TabButtonManager->Begin(Ref<UITabButton>());
        // One row per tab button, the same number that `GroupCount` returns later. A deck without
        // two groups keeps the single row.
        count = m_TabButtonManager->m_TabButtons.Count();
        m_DeckChangeBtn->SetAlpha(1);
    } else {
        m_DeckChangeBtn->SetAlpha(0);
        m_TabButtonRoot->SetAlpha(0);
    }
    m_DeckScroll->Init(count, Bind(this, &UIPageArenaLabElementDeck::OnIntDeckCallback),
                       Bind(this, &UIPageArenaLabElementDeck::OnUnInitDeckCallback),
                       Bind(this, &UIPageArenaLabElementDeck::OnChangeDeckCallback));
    m_DeckScroll->SetSwipeChangeIndexCallback(Bind(this, &UIPageArenaLabElementDeck::OnSwipeChangeIndexCallback));
    // During a battle the save button is made transparent and also switched off; on the other
    // steps both are turned back, as the same object can be initialised again.
    const bool in_battle = Lab().CheckArenaLabStep() == PAGE_ArenaLab::eArenaLabStep::InBattle;
    m_DeckSaveBtn->SetAlpha(in_battle ? 0 : 1);
    m_DeckSaveBtn->Object().SetActive(!in_battle);
}

void UIPageArenaLabElementDeck::UnInit() {
    m_BackGroundLeft->UnSet();
    m_BackGroundRight->UnSet();
    // The tab manager was initialised only for two groups, so the flag must still hold the value
    // that `Init` gave it.
    if (mIsTwoGroups) m_TabButtonManager->UnInit();
    m_DeckScroll->ResetPosition();
    m_DeckScroll->ItemDestroy();
    UIPageArenaLabElement::UnInit();
}

int UIPageArenaLabElementDeck::GroupCount() const {
    return mIsTwoGroups ? m_TabButtonManager->m_TabButtons.Count() : 1;
}

void UIPageArenaLabElementDeck::Refresh() {
    // The rows are filled from this copy, so a change to the play cards shows up only after
    // another `Refresh`. With no play cards the list stays empty and the rows get no entries.
    mCardList.Clear();
    if (const auto cards = Lab().GetArenaLabPlayCards()) mCardList.AddRange(*cards);
    m_DeckScroll->Refresh();
}

void UIPageArenaLabElementDeck::OnIntDeckCallback(const Items& items) {
    for (const auto& item : items) {
        if (const auto row = item->ItemComponent<UIPageArenaLabElementDeckContent>())
            row->Init(mPageArenaLab, mIsModify);
    }
}

void UIPageArenaLabElementDeck::OnUnInitDeckCallback(const Items& items) {
    for (const auto& item : items) {
        if (const auto row = item->ItemComponent<UIPageArenaLabElementDeckContent>()) row->UnInit();
    }
}

void UIPageArenaLabElementDeck::OnChangeDeckCallback(const Items& items) {
    for (const auto& item : items) {
        // Items that the scroll has not marked keep the cards they already show.
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UIPageArenaLabElementDeckContent>();
        if (!row) continue;
        // Item 0 shows group 1 and item 1 shows group 2.
        const auto group = Narrow<uint8_t>(item->Index() + 1);
        List<Shared<CS_ArenaLabPlayCardData>> cards;
        for (const auto& card : mCardList) {
            if (card->deck_group_idx == group) cards.Add(card);
        }
        // The list lives only for this pass of the loop; the row reads it during the call and must
        // not keep the pointer.
        row->Setup(&cards, group);
    }
}

// The shown group

void UIPageArenaLabElementDeck::OnDeckGroupIDXChangeClick() {
    Click();
    // Steps round the groups: with two, 1 goes to 2, and 2 gives 3, which is past the count and
    // returns to 1. With one group the result is 1 again.
    auto next = Narrow<uint8_t>(mPageArenaLab->CurrentDeckGroupIDX() + 1);
    if (next > GroupCount()) next = 1;
    mPageArenaLab->SetCurrentDeckGroupIDX(next);
}

void UIPageArenaLabElementDeck::OnDeckGroupButtonClickCallback(Ref<UITabButton> button, bool is_begin) {
    // Calls flagged as the start of the tabs are not a choice by the player and must not change
    // the page's group.
    if (is_begin) return;
    mPageArenaLab->SetCurrentDeckGroupIDX(button == m_DeckGroupButton_2 ? 2 : 1);
}

void UIPageArenaLabElementDeck::OnSwipeChangeIndexCallback(int index, bool, bool) {
    mPageArenaLab->SetCurrentDeckGroupIDX(Narrow<uint8_t>(index + 1));
}

void UIPageArenaLabElementDeck::OnChagneDeckGroupIDX() {
    const uint8_t group = mPageArenaLab->CurrentDeckGroupIDX();
    // The scroll takes a position from 0, so group 2 is moved to as index 1.
    m_DeckScroll->UpdateHeadIndexMoveOnCenter(group - 1, false);
    // Without two groups the tab manager was never started in `Init`, so it is left alone.
    if (!mIsTwoGroups) return;
    if (group == 2) m_TabButtonManager->OnTabButton(m_DeckGroupButton_2, false, false);
    if (group == 1) m_TabButtonManager->OnTabButton(m_DeckGroupButton_1, false, false);
}

// The other buttons

void UIPageArenaLabElementDeck::OnClickedTheme() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(nullptr, {ArenaLabThemeText()});
    property->SetCharacterSpacing(0, 17);
    property->SetFontSizes({28});
    TooltipManager::Instance().Open(property);
}

void UIPageArenaLabElementDeck::OnClickedVoteBanCard() {
    Click();
    Lab().OpenPopupVoteBanCard();
}

void UIPageArenaLabElementDeck::OnClickedSaveDeck() {
    Click();
    const auto& play = Lab().ArenaLab_play_data();
    const auto& season = Lab().ArenaLab_season_data();
    const auto& round = Lab().ArenaLab_round_data();
    // The checks run from the deck itself to the waiting time. A refused deck returns before the
    // cool-down is set, so the player can correct it and save again without a wait.
    if (!play || IsNullOrEmpty(play->card_list)) {
        AlarmManager::Instance().Show("PAGE_ArenaLab_DeckIsEmpty");
        return;
    }
    // With no season data there are no rules to check against, and the code counts as valid.
    const int code = season ? season->CheckValidCards(play->card_list) : 0;
    if (code != 0) {
        AlarmManager::Instance().Show("PAGE_ArenaLab_CardEquipOfferInvalid", code);
        // These two codes also empty the play cards, and `Refresh` then takes the emptied deck
        // into the rows. After other codes the cards stay as they are.
        if (code == -1000 || code == -1001) {
            Lab().ClearArenaLabPlayCards();
            Refresh();
        }
        return;
    }
    // The starting value is the smallest date, so the first save passes. With a timeout of 5
    // seconds, a save sent at 10:00:00 blocks others until 10:00:05, and at exactly that moment
    // the next one passes.
    if (mEnableDeckSaveTime > HalvTime::REAL_TIME()) {
        AlarmManager::Instance().Show("PAGE_ArenaLab_DeckSaveTimeoutAlarm");
        return;
    }
    // The wait starts when the request is sent, not when its answer comes, so quick repeated
    // clicks send one request.
    mEnableDeckSaveTime = HalvTime::REAL_TIME().AddSeconds(season ? season->deck_save_timeout : 0);
    C2G_ArenaLabDeckSave request;
    request.season_idx = season ? season->season_idx : 0;
    request.round_idx = round ? round->round_idx : 0;
    request.mode_point = play->mode_point;
    request.selected_card_list = *play->card_list;
    Network::Instance().Ask(request, Bind(this, &UIPageArenaLabElementDeck::G2C_ArenaLabDeckSaveAckHandler));
}

void UIPageArenaLabElementDeck::G2C_ArenaLabDeckSaveAckHandler(const G2C_ArenaLabDeckSaveAck& packet) {
    if (packet.result != eArenaLabResultType::Success) return PlayerArenaData::ArenaLabResultMessage(packet.result);
    AlarmManager::Instance().Show("PAGE_ArenaLab_WarringMessageOnSetDeck");
}

}  // namespace zqd
