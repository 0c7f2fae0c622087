/*
 * Runs the Enter, Ready and InBattle steps of the arena lab by passing each call on to the
 * elements that make up the step. The base `Init` must come first, because it switches the object
 * on and has its content built before the elements are used; the base `UnInit` comes last, after
 * the elements are closed. Clicks go back to the page. The base also keeps a list of the kinds of
 * time that can be shown and the one chosen from it, which the derived steps fill by the state of
 * the round.
 */
#include "screens/pvp/arena_lab/ui_page_arena_lab_step.h"

#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena_lab.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_element.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_element_deck.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_modes.h"
#include "system/save/save_data.h"
#include "tables/card_pair_data_info.h"
#include "ui/alarm_manager.h"
#include "ui/services/card_picker_roles.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(UIPageArenaLabStep) {
    // `m_Root` may be unset, so its uses test it first.
    ZQD_OPTIONAL_FIELDS(m_Root);
    ZQD_HANDLERS(OnClickedStartBattle, OnClickedPrevTimeInfoType, OnClickedNextTimeInfoType);
}

ZQD_DESCRIBE(UIPageArenaLabStepEnter) {
    ZQD_FIELDS(m_BigPcitrue, m_EnterInformation);
}

ZQD_DESCRIBE(UIPageArenaLabStepReady) {
    ZQD_FIELDS(m_Deck, m_TabButtons, m_PointCard, m_DupCard);
}

ZQD_DESCRIBE(UIPageArenaLabStepInBattle) {
    ZQD_FIELDS(m_Deck, m_TabButtons, m_InBattle);
}

namespace {

PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

bool HasDailyWindows() {
    const auto& round = Lab().ArenaLab_round_data();
    // Asks whether the list is set, not whether it has entries.
    return round && round->daily_open_time_list;
}

}  // namespace

// The base

void UIPageArenaLabStep::Init(const Ref<PAGE_ArenaLab>& page) {
    mPageArenaLab = page;
    // The deck's steps start switched off and empty, so that they are neither built nor laid out before they are first
    // shown: switched on, a step takes its content, and from then on only the alpha shows and hides it.
    const bool first_show = !Object().IsBuilt();
    // `first_show` has to be read before this call: once the object is switched on, it no longer
    // tells whether its content is new.
    Object().SetActive(true);
    if (first_show) {
        page->AdoptElements(Object());
        // In its place at once, as the guide may point into it in the same frame.
        LayoutBox::Flush();
    }
    if (m_Root) m_Root->SetAlpha(1);
}

void UIPageArenaLabStep::UnInit() {
    // With the list empty, the previous and next buttons change nothing until the step is
    // initialised again.
    mShowTimeInfoList.Clear();
    SetHide();
}

void UIPageArenaLabStep::SetHide() {
    // Hides by alpha alone and leaves the object active, so that a later `Init` finds it already
    // built.
    if (m_Root) m_Root->SetAlpha(0);
}

void UIPageArenaLabStep::OnClickedStartBattle() {
    if (mPageArenaLab) mPageArenaLab->OnClickedStartBattle();
}

void UIPageArenaLabStep::OnClickedPrevTimeInfoType() {
    if (mPageArenaLab) mPageArenaLab->OnClickedPrevTimeInfoType();
}

void UIPageArenaLabStep::OnClickedNextTimeInfoType() {
    if (mPageArenaLab) mPageArenaLab->OnClickedNextTimeInfoType();
}

void UIPageArenaLabStep::SetTimeInfoList(List<eTimeCheckType> list) {
    mShowTimeInfoList = std::move(list);
    // The first entry becomes the one shown, so the order of the list is also a priority. An empty
    // list leaves the earlier choice in place.
    if (!mShowTimeInfoList.IsEmpty()) mCurrentShowTimeInfo = mShowTimeInfoList[0];
}

void UIPageArenaLabStep::SetRoundTimeInfoList() {
    // Where the round has daily opening times, those are shown first and the round's own time is
    // one step away.
    if (HasDailyWindows()) return SetTimeInfoList({eTimeCheckType::RoundOpen, eTimeCheckType::Round});
    SetTimeInfoList({eTimeCheckType::Round});
}

void UIPageArenaLabStep::OnPrevTimeInfo() {
    if (mShowTimeInfoList.IsEmpty()) return;
    const int at = mShowTimeInfoList.IndexOf(mCurrentShowTimeInfo);
    const int count = mShowTimeInfoList.Count();
    // One test covers both the first entry and a choice that is not in the list: each goes to the
    // last entry. With two entries, 1 goes to 0 and 0 goes to 1.
    mCurrentShowTimeInfo = mShowTimeInfoList[at <= 0 ? count - 1 : at - 1];
}

void UIPageArenaLabStep::OnNextTimeInfo() {
    if (mShowTimeInfoList.IsEmpty()) return;
    const int at = mShowTimeInfoList.IndexOf(mCurrentShowTimeInfo);
    // The last entry and a choice not in the list both go to the first one.
    mCurrentShowTimeInfo = mShowTimeInfoList[at < 0 || at + 1 >= mShowTimeInfoList.Count() ? 0 : at + 1];
}

// Enter

void UIPageArenaLabStepEnter::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabStep::Init(page);
    m_BigPcitrue->Init(page);
    m_EnterInformation->Init(page);
    Tutorial::Current().CustomEvent("EnterEnterStep");
    BuildTimeInfoList(page->GetRoundTimeState());
}

void UIPageArenaLabStepEnter::BuildTimeInfoList(PAGE_ArenaLab::eTimeCheckResult state) {
    using enum PAGE_ArenaLab::eTimeCheckResult;
    // The state is remembered so that `UpdateTime` rebuilds the list only on a change. A rebuild
    // on every call would throw the player back to the first entry each time.
    mCurrentTimeSaveListType = state;
    // Tested before the state, so without round data the list holds the round's time even if the
    // season is over.
    if (!Lab().ArenaLab_round_data()) return SetTimeInfoList({eTimeCheckType::Round});
    if (state == SeasonFinished) return SetTimeInfoList({eTimeCheckType::Season});
    if (state == RoundFinished) return SetTimeInfoList({eTimeCheckType::Round});
    SetRoundTimeInfoList();
}

void UIPageArenaLabStepEnter::UpdateTime() {
    const auto state = mPageArenaLab->GetRoundTimeState();
    // The list is brought up to date before the panel, so both follow the same change of state.
    if (state != mCurrentTimeSaveListType) BuildTimeInfoList(state);
    m_EnterInformation->UpdateTime();
}

void UIPageArenaLabStepEnter::UnInit() {
    m_BigPcitrue->UnInit();
    m_EnterInformation->UnInit();
    UIPageArenaLabStep::UnInit();
}

// Ready

void UIPageArenaLabStepReady::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabStep::Init(page);
    const auto& season = Lab().ArenaLab_season_data();
    const bool duel = season && season->IsDeckTypeDuel();
    // At most one limit panel is opened, and points win if the season has data for both. `Refresh`
    // tests in the same order and must keep doing so, or it would fill the panel that was not
    // opened.
    if (season && season->mode_pointcard_data) {
        m_PointCard->Init(page);
    } else if (season && season->mode_dupcard_data) {
        m_DupCard->Init(page);
    }
    // The deck can be edited here, and a duel season gives it two groups.
    m_Deck->Init(page, true, duel);
    m_TabButtons->Init(page);
    SetRoundTimeInfoList();
    Tutorial::Current().CustomEvent("EnterReadyStep");
    // While a guide runs the ban popup is left out, and nothing is recorded as shown, so those
    // cards remain due for a later entry. The test follows the event, so that a guide started by
    // it would count.
    if (!Tutorial::Current().IsRunGuide()) ShowBanCardsOnce();
}

// The season's bans and the round's votes are shown at the first entry into a round, each card once a season.
void UIPageArenaLabStepReady::ShowBanCardsOnce() {
    const auto& season = Lab().ArenaLab_season_data();
    const auto& round = Lab().ArenaLab_round_data();
    if (!season || !round) return;
    SaveUserData& save = SaveData::Instance();
    if (!save.IsFirstEnterIntoArenaLabAtNewRound(season->season_idx, round->round_idx)) return;
    List<int> ids;
    std::string title;
    if (!IsNullOrEmpty(season->system_ban_card_list)) {
        ids.AddRange(*season->system_ban_card_list);
        title = "PAGE_ArenaLab_Title_BanCard";
    }
    if (!IsNullOrEmpty(round->voted_ban_card_list)) {
        ids.AddRange(*round->voted_ban_card_list);
        // When both lists have cards, one popup shows them together and this later title replaces
        // the first.
        title = "PAGE_ArenaLab_Title_AddedBanCardList";
    }
    // Takes out the cards already shown: with bans 11 and 12, a vote for 15 and 11 seen before, 12
    // and 15 remain.
    ids.RemoveAll([&](int id) { return save.LastShowedBanCardList().Contains(id); });
    if (ids.IsEmpty()) return;
    // Recorded before the pair data is looked up, so an id without such data is also marked as
    // shown and does not come up again.
    save.AddArenaLabShowedBanCardList(ids);
    List<Shared<CardPairDataInfo>> pairs;
    for (const int id : ids) {
        if (const auto pair = Lab().GetArenaLabOfferCardPairData(id)) pairs.Add(pair);
    }
    if (pairs.IsEmpty()) return;
    // The popup is for reading only: choosing a card just raises the alarm that it is banned, and
    // each row gets the red block and the ban mark.
    POPUP_QuickSelection::OpenPopupMiddle(
        false, title, "", "", std::move(pairs), POPUP_QuickSelection::eShowTabButtonType::OnlyALL,
        Bind(this,
             [](Ref<PopupBase>, CardPickerRowRole&) { AlarmManager::Instance().Show("PAGE_ArenaLab_IsBanAlarm"); }),
        Bind(this,
             [](CardPickerRowRole& row) {
                 row.SetRedBlock(true);
                 row.SetBanMark(true, "img_tag_red", "PAGE_ArenaLab_Banned");
             }),
        {});
}

void UIPageArenaLabStepReady::Refresh() {
    m_Deck->Refresh();
    const auto& season = Lab().ArenaLab_season_data();
    if (season && season->mode_pointcard_data) {
        m_PointCard->Refresh();
    } else if (season && season->mode_dupcard_data) {
        m_DupCard->Refresh();
    }
}

void UIPageArenaLabStepReady::UpdateTime() {
    using enum PAGE_ArenaLab::eTimeCheckResult;
    // A finished round or season must not leave the player preparing a deck for it, so the page is
    // told to close the round.
    const auto state = mPageArenaLab->GetRoundTimeState();
    if (state == SeasonFinished || state == RoundFinished) mPageArenaLab->ProcessRoundFinished();
}

void UIPageArenaLabStepReady::OnChagneDeckGroupIDXCallback() {
    m_Deck->OnChagneDeckGroupIDX();
    // Both limit panels inherit the empty handler, so at present only the deck reacts to a change
    // of group.
    m_PointCard->OnChagneDeckGroupIDX();
    m_DupCard->OnChagneDeckGroupIDX();
}

void UIPageArenaLabStepReady::UnInit() {
    m_Deck->UnInit();
    m_TabButtons->UnInit();
    // Both limit panels are closed though at most one was opened, so their `UnInit` has to work
    // without an `Init` before it.
    m_PointCard->UnInit();
    m_DupCard->UnInit();
    UIPageArenaLabStep::UnInit();
}

// InBattle

void UIPageArenaLabStepInBattle::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabStep::Init(page);
    const auto& season = Lab().ArenaLab_season_data();
    // The deck is read-only during the battle, but a duel season can still switch between its two
    // groups.
    m_Deck->Init(page, false, season && season->IsDeckTypeDuel());
    m_TabButtons->Init(page);
    m_InBattle->Init(page);
    Tutorial::Current().CustomEvent("EnterInbattleStep");
    SetRoundTimeInfoList();
}

void UIPageArenaLabStepInBattle::Refresh() {
    m_Deck->Refresh();
    m_InBattle->Refresh();
}

void UIPageArenaLabStepInBattle::UpdateTime() {
    // Unlike the Ready step, this one does not look at the round's state itself and leaves the
    // time to the panel.
    m_InBattle->UpdateTime();
}

void UIPageArenaLabStepInBattle::OnChagneDeckGroupIDXCallback() {
    m_Deck->OnChagneDeckGroupIDX();
}

void UIPageArenaLabStepInBattle::UnInit() {
    m_Deck->UnInit();
    m_TabButtons->UnInit();
    m_InBattle->UnInit();
    UIPageArenaLabStep::UnInit();
}

}  // namespace zqd
