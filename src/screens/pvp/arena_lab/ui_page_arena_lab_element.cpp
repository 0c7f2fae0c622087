/*
 * Runs the panels of the arena-lab page: the season picture with its tabs, the separate tab row,
 * the entry panel, the in-battle panel and the shared base of the modes. Their Init first calls
 * the base, which keeps the page and shows m_Root, and their UnInit ends with the base, which
 * hides it. Season, round and play data are read from PlayerArenaData, while time states and step
 * changes go through PAGE_ArenaLab. In the timed panels mCheckTime switches the checks on and off,
 * and tmpLastResult keeps a button text from being set again for an unchanged state.
 */
#include "screens/pvp/arena_lab/ui_page_arena_lab_element.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena_lab.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_modes.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_tab_body.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/skill_info.h"
#include "tables/talk_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/ui_tabs.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIPageArenaLabElement) {
    ZQD_FIELDS(m_Root);
}

ZQD_DESCRIBE(UIPageArenaLabElementBigPicture) {
    ZQD_FIELDS(m_Picture, m_BlockPicture, m_TabManager, m_RewardDisable, m_MissionDisable, m_RankingDisable);
}

ZQD_DESCRIBE(UIPageArenaLabElementBigTabButtons) {
    ZQD_FIELDS(m_TabManager);
}

ZQD_DESCRIBE(UIPageArenaLabModeBase) {
    ZQD_FIELDS(m_RoundTimeBar, m_RoundTimeBarText, m_StartBtnText);
}

ZQD_DESCRIBE(UIPageArenaLabElementEnterInformation::EnterBtnBase) {
    ZQD_FIELDS(m_EnterTable, m_EnterTxt, m_EnterCostReward, m_EnterCostText);
}

ZQD_DESCRIBE(UIPageArenaLabElementEnterInformation) {
    ZQD_FIELDS(m_InfoTxt, m_TablePointsWidget, m_TablePoints, m_TemplateGradePoint, m_Description, m_DescriptionText,
               m_RoundTimeBar, m_RoundTimeBarText, m_EnterBtnBase);
    ZQD_OPTIONAL_FIELDS(m_DescriptionSize);
    ZQD_HANDLERS(OnClickedEnter, OnClicekdVoteBanCard);
}

ZQD_DESCRIBE(UIPageArenaLabElementInBattle) {
    ZQD_FIELDS(m_WinCount, m_GridDefeats, m_RoundTimeBar, m_RoundTimeBarText, m_StartBtnText);
    ZQD_HANDLERS(OnClickedStopBattle, OnClickedTakeReward, OnClickedRightRewardBox);
}

namespace {

using eTimeCheckResult = PAGE_ArenaLab::eTimeCheckResult;

PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

// The theme's first skill as the season describes it, or empty.
std::string ThemeText() {
    // Empty covers three cases: no season, no theme skill, and a skill number the table doesn't
    // know.
    const auto& season = Lab().ArenaLab_season_data();
    if (!season || IsNullOrEmpty(season->theme_skill_list)) return {};
    const auto skill = SkillInfoManager::Instance().GetInfoByIntKey((*season->theme_skill_list)[0]);
    if (!skill) return {};
    return GlobalData::GetLocalizeText("PAGE_ArenaLab_EnterThemeDescriptionPrefix",
                                       GlobalData::GetLocalizeText(skill->NameKey), skill->GetDescription(true));
}

}  // namespace

// Puts a fixed text in place of an empty theme, so callers need no check of their own.
std::string ArenaLabThemeText() {
    const std::string text = ThemeText();
    return text.empty() ? GlobalData::GetLocalizeText("PAGE_ArenaLab_ThemeEmpty") : text;
}

// The base

void UIPageArenaLabElement::Init(const Ref<PAGE_ArenaLab>& page) {
    mPageArenaLab = page;
    m_Root->SetAlpha(1);
}

void UIPageArenaLabElement::UnInit() {
    Hide();
}

void UIPageArenaLabElement::Hide() {
    // Hiding tolerates a missing root, unlike Init, which needs one.
    if (m_Root) m_Root->SetAlpha(0);
}

// The big picture

void UIPageArenaLabElementBigPicture::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabElement::Init(page);
    const auto& season = Lab().ArenaLab_season_data();
    // The old picture goes before the season is looked at, so without season data none is left
    // showing.
    m_Picture->UnSet();
    if (season) {
        const URLData::Image image = URLData::GetUIImage(season->enter_image);
        if (m_Picture->ImageTag() != image.tag) {
            m_Picture->UnSet();
            m_Picture->Setup(image.tag, image.url, image.file_path);
        }
    }
    m_BlockPicture->SetAlpha(0);
    m_TabManager->Init(Bind(this, &UIPageArenaLabElementBigPicture::OnTabChanged));
    m_TabManager->Begin(Ref<UITabButton>());
    const DateTime now = HalvTime::SERVER_TIME();
    // The start belongs to the season and the finish doesn't. For a season from 10:00 to 12:00,
    // all three tabs are open at 10:00; at 12:00 missions and ranking close while rewards stay
    // open. No season counts as not started, which disables all three.
    const bool not_started = !season || now < season->start_time;
    const bool finished = season && now >= season->finish_time;
    m_RewardDisable->SetDisable(not_started);
    m_MissionDisable->SetDisable(not_started || finished);
    m_RankingDisable->SetDisable(not_started || finished);
}

void UIPageArenaLabElementBigPicture::OnTabChanged(Ref<UITabButton> button, bool) {
    // No button means that no tab is open: the cover over the picture goes and the page's scroll
    // is emptied.
    if (!button) {
        m_BlockPicture->SetAlpha(0);
        mPageArenaLab->SetScroll(nullptr, true);
        return;
    }
    m_BlockPicture->SetAlpha(1);
    mPageArenaLab->SetScroll(button->m_Body, true);
}

void UIPageArenaLabElementBigPicture::UnInit() {
    m_Picture->UnSet();
    m_BlockPicture->SetAlpha(0);
    m_TabManager->SetHideAll();
    m_TabManager->UnInit();
    UIPageArenaLabElement::UnInit();
}

// The tabs of the other steps

void UIPageArenaLabElementBigTabButtons::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabElement::Init(page);
    // These tabs come with their step, built apart from the page's bodies: they show the rewards, the missions and the
    // ranking in turn.
    const Ref<UITabButtonBodyBase> bodies[] = {page->m_ScrollReward, page->m_ScrollMission, page->m_ScrollRanking2};
    // Bodies are matched to tabs by position, so the order of the tabs in the scene matters. A
    // body that is already set is kept, and the loop ends at the shorter of the two lists. This
    // has to precede the tab manager's start, because OnTabChanged hands m_Body to the page.
    for (size_t i = 0; i < std::size(bodies) && i < static_cast<size_t>(m_TabManager->m_TabButtons.Count()); ++i) {
        if (!m_TabManager->m_TabButtons[i]->m_Body) m_TabManager->m_TabButtons[i]->m_Body = bodies[i];
    }
    m_TabManager->Init(Bind(this, &UIPageArenaLabElementBigTabButtons::OnTabChanged));
    m_TabManager->Begin(Ref<UITabButton>());
}

void UIPageArenaLabElementBigTabButtons::OnTabChanged(Ref<UITabButton> button, bool) {
    mPageArenaLab->SetScroll(button ? button->m_Body : nullptr, false);
}

void UIPageArenaLabElementBigTabButtons::UnInit() {
    m_TabManager->SetHideAll();
    m_TabManager->UnInit();
    UIPageArenaLabElement::UnInit();
}

// The mode base

void UIPageArenaLabModeBase::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabElement::Init(page);
    // Going back to Normal makes the first other state count as a change, so that it writes the
    // button text.
    tmpLastResult = eTimeCheckResult::Normal;
    UpdateRoundTime();
    mCheckTime = true;
}

void UIPageArenaLabModeBase::UnInit() {
    mCheckTime = false;
    UIPageArenaLabElement::UnInit();
}

void UIPageArenaLabModeBase::OnLateUpdate() {
    if (!mCheckTime) return;
    // Adds up unscaled frame time and checks about once a second. With frames of 0.4 seconds the
    // sum reaches 1.2 on the third, which runs the check; the sum then restarts at 0 and the extra
    // 0.2 is dropped.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds <= 1) return;
    tmpCheckSeconds = 0;
    UpdateRoundTime();
}

void UIPageArenaLabModeBase::UpdateRoundTime() {
    mPageArenaLab->SetupTimeInfoProgressBar(m_RoundTimeBar, m_RoundTimeBarText);
    const eTimeCheckResult state = mPageArenaLab->GetRoundTimeState();
    // In the normal state just the time bar is updated; the button text and tmpLastResult stay as
    // they are.
    if (state == eTimeCheckResult::Normal) return;
    if (state != tmpLastResult) m_StartBtnText->SetText(PAGE_ArenaLab::TimeCheckKey(state));
    tmpLastResult = state;
    // Other states change the text and let the checks go on; a finished round ends them and hands
    // over to the page.
    if (state != eTimeCheckResult::RoundFinished) return;
    mCheckTime = false;
    mPageArenaLab->ProcessRoundFinished();
}

// The entry panel

void UIPageArenaLabElementEnterInformation::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabElement::Init(page);
    tmpLastResult = eTimeCheckResult::Normal;
    const auto& season = Lab().ArenaLab_season_data();
    std::string description;
    // A finished season replaces the rules and the theme by its closing message and hides the
    // point table.
    if (page->GetRoundTimeState() == eTimeCheckResult::SeasonFinished) {
        m_TablePointsWidget->SetAlpha(0);
        m_InfoTxt->SetText(GlobalData::GetLocalizeText("PAGE_ArenaLab_Result_SeasonClosed"));
        m_Description->SetHeight(RoundToInt(m_DescriptionSize.y));
        description = season ? season->season_over_message : "";
    } else {
        // m_DescriptionSize holds two heights for the description: x while the season runs and y
        // once it has finished.
        m_Description->SetHeight(RoundToInt(m_DescriptionSize.x));
        if (season && season->mode_pointcard_data) {
            // With the point table shown, the info text gets one line of height 34; without it,
            // two lines of height 68.
            m_InfoTxt->SetHeight(34);
            m_InfoTxt->SetMaxLineCount(1);
            m_InfoTxt->SetText(
                GlobalData::GetLocalizeText("PAGE_ArenaLab_Info_PointCard", season->mode_pointcard_data->max_point));
            m_TablePointsWidget->SetAlpha(1);
            // The rows are kept because UnInit has to destroy them.
            mCopiedGradePointList =
                FillGradePointRows(m_TemplateGradePoint, m_TablePoints, season->mode_pointcard_data->data_list);
        } else {
            // Also taken when there is no season data.
            m_TablePointsWidget->SetAlpha(0);
            m_InfoTxt->SetHeight(68);
            m_InfoTxt->SetMaxLineCount(2);
            m_InfoTxt->SetText(GlobalData::GetLocalizeText("PAGE_ArenaLab_Info_DupCard"));
        }
        description = ArenaLabThemeText();
    }
    m_DescriptionText->SetText(description);
    // UnInit makes the matching call with true.
    UIUrlClick::CHECK_URL_CLICK(m_DescriptionText, false,
                                Bind(this, [](Ref<UILabel> label, const std::string& link, Vector3 world) {
                                    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
                                }));
    m_EnterBtnBase.m_EnterCostReward->Init(nullptr);
    // The button is first filled for the normal state, because UpdateTime leaves it alone while
    // the state is normal. If the state is another one, UpdateTime then writes over it.
    UpdateEnterCost(eTimeCheckResult::Normal);
    UpdateTime();
    mCheckTime = true;
}

void UIPageArenaLabElementEnterInformation::UpdateEnterCost(eTimeCheckResult state) {
    EnterBtnBase& button = m_EnterBtnBase;
    const auto& round = Lab().ArenaLab_round_data();
    const auto& play = Lab().ArenaLab_play_data();
    const int enter_count = play ? play->enter_count : 0;
    const int max_free = round ? round->max_free_enter : 0;
    // The price is hidden first and comes back just for a paid entry whose cost is found, so no
    // old price stays beside a free entry or a time message.
    button.m_EnterCostReward->Object().SetActive(false);
    button.m_EnterCostText->Object().SetActive(false);
    if (state != eTimeCheckResult::Normal) {
        button.m_EnterTxt->SetText(GlobalData::GetLocalizeText(PAGE_ArenaLab::TimeCheckKey(state)));
    } else if (enter_count < max_free) {
        // Shows the free entries left out of the total: with 3 free and 1 used, the text ends in
        // (2/3).
        button.m_EnterTxt->SetText(Format("{0}({1}/{2})", GlobalData::GetLocalizeText("PAGE_ArenaLab_EnterBtn"),
                                          max_free - enter_count, max_free));
    } else {
        button.m_EnterTxt->SetText(GlobalData::GetLocalizeText("PAGE_ArenaLab_EnterBtn"));
        // Paid entries are numbered from 1 after the free ones. With 3 free entries, an
        // enter_count of 3 asks for the cost of paid entry 1, and 5 for that of paid entry 3.
        const auto cost =
            round ? PlayerData::Instance().FindRequireItem(round->enter_require_item_list, enter_count - max_free + 1)
                  : nullptr;
        if (cost) {
            button.m_EnterCostReward->Object().SetActive(true);
            button.m_EnterCostText->Object().SetActive(true);
            button.m_EnterCostReward->Setup(cost);
            button.m_EnterCostReward->SetIsIconOnly(true);
            std::string text = Format("-{0}", cost->reward_count);
            // Red marks a price the player can't cover; owning exactly the amount is enough.
            if (PlayerData::Instance().GetHaveItemCount(cost) < cost->reward_count)
                text = UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::Red);
            button.m_EnterCostText->SetText(text);
        }
    }
}

// A finished round or season just changes the button here; the checks go on and the page isn't
// moved to another step.
void UIPageArenaLabElementEnterInformation::UpdateTime() {
    mPageArenaLab->SetupTimeInfoProgressBar(m_RoundTimeBar, m_RoundTimeBarText);
    const eTimeCheckResult state = mPageArenaLab->GetRoundTimeState();
    if (state == eTimeCheckResult::Normal) return;
    if (state != tmpLastResult) UpdateEnterCost(state);
    tmpLastResult = state;
}

void UIPageArenaLabElementEnterInformation::OnClickedEnter() {
    Click();
    // The page goes on to its deck at the reply: entered again from here, the round would be entered already, which the
    // server refuses, and a paid entry would be paid again.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_ArenaLabEnterAck>()) return;
    // The time is checked again at the tap, since the button may still show the state of the last
    // update.
    const eTimeCheckResult state = mPageArenaLab->TimeCheckResult();
    if (state != eTimeCheckResult::Normal) {
        AlarmManager::Instance().Show(PAGE_ArenaLab::TimeCheckKey(state));
        return;
    }
    // Cleared at the start so that a free entry doesn't send the item type left by an earlier paid
    // attempt.
    mTmpReqItemType = eREWARD_TYPE::None;
    const auto& round = Lab().ArenaLab_round_data();
    const auto& play = Lab().ArenaLab_play_data();
    const int enter_count = play ? play->enter_count : 0;
    const int max_free = round ? round->max_free_enter : 0;
    // A free entry needs no question, so it goes on as if the player had agreed.
    if (enter_count < max_free) return OnEnterReady(kYes);
    // Works out the same paid entry number as UpdateEnterCost, so that the price asked is the
    // price shown. No cost for that number means the round can't be entered again.
    const auto cost =
        round ? PlayerData::Instance().FindRequireItem(round->enter_require_item_list, enter_count - max_free + 1)
              : nullptr;
    if (!cost) {
        AlarmManager::Instance().Show("PAGE_ArenaLab_NotEnoughEnterAlarm");
        return;
    }
    // OnEnterReady receives just a button number, so the item type waits in this member until the
    // request is built.
    mTmpReqItemType = cost->reward_type;
    POPUP_Message::OpenNoYesPopup(true, "PAGE_ArenaLab_NotEnoughRequireConfirm", {cost},
                                  Bind(this, [this, cost](int button) {
                                      if (button != kYes) return;
                                      // Agreeing doesn't send the request by itself: OnEnterReady
                                      // is passed on as the callback and sends it when called with
                                      // kYes. A false result shows the alarm instead.
                                      const bool enough = PlayerData::Instance().CheckEnoughReward(
                                          cost, Bind(this, &UIPageArenaLabElementEnterInformation::OnEnterReady),
                                          ePointMixDisableContents::ArenaLabEnter, false);
                                      if (!enough) AlarmManager::Instance().Show("PAGE_ArenaLab_NotEnoughEnterAlarm");
                                  }));
}

void UIPageArenaLabElementEnterInformation::OnEnterReady(int button) {
    if (button != kYes) return;
    const auto& play = Lab().ArenaLab_play_data();
    const auto& season = Lab().ArenaLab_season_data();
    const auto& round = Lab().ArenaLab_round_data();
    C2G_ArenaLabEnter request;
    // A player who never entered has no play data yet: the season and the round in force are entered.
    request.season_idx = play ? play->season_idx : (season ? season->season_idx : 0);
    request.round_idx = play ? play->round_idx : (round ? round->round_idx : 0);
    // An index of 0 in the play data counts as unset. With 0 there and a current season 7, the
    // request carries 7; an index other than 0 is kept even if the current season differs.
    if (play && play->season_idx == 0 && season) request.season_idx = season->season_idx;
    if (play && play->round_idx == 0 && round) request.round_idx = round->round_idx;
    request.selected_req_item = mTmpReqItemType;
    Network::Instance().Ask(request, Bind(this, &UIPageArenaLabElementEnterInformation::G2C_ArenaLabEnterAckHandler));
}

// Success moves the page on to the Ready step; another result shows its message and leaves this
// panel open.
void UIPageArenaLabElementEnterInformation::G2C_ArenaLabEnterAckHandler(const G2C_ArenaLabEnterAck& packet) {
    if (packet.result == eArenaLabResultType::Success)
        return mPageArenaLab->MoveToStep(PAGE_ArenaLab::eArenaLabStep::Ready, false);
    PlayerArenaData::ArenaLabResultMessage(packet.result);
}

void UIPageArenaLabElementEnterInformation::OnClicekdVoteBanCard() {
    Click();
    Lab().OpenPopupVoteBanCard();
}

void UIPageArenaLabElementEnterInformation::UnInit() {
    m_EnterBtnBase.m_EnterCostReward->UnInit();
    UIUrlClick::CHECK_URL_CLICK(m_DescriptionText, true);
    // These rows were added by Init. Left in place, they would stand beside the new ones the next
    // time the panel opens.
    for (const auto& row : mCopiedGradePointList) {
        if (row) row->Object().Destroy();
    }
    mCopiedGradePointList.Clear();
    mCheckTime = false;
    UIPageArenaLabElement::UnInit();
}

// The in-battle panel

void UIPageArenaLabElementInBattle::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabElement::Init(page);
    tmpLastResult = eTimeCheckResult::Normal;
    const auto& round = Lab().ArenaLab_play_round_data();
    m_WinCount->SetText("PAGE_ArenaLab_WinCount", {round ? round->win_count : 0});
    // Inactive icons are included, so the count doesn't depend on which ones happen to be switched
    // on.
    mDefeats = m_GridDefeats->Object().GetComponentsInChildren<UISpriteMulti>(Inactive::Include);
    const int defeats = round ? round->defeat_count : 0;
    // Icons from the left show the defeats: with 2 defeats and 3 icons, the first two get index 1
    // and the last index 0. Defeats beyond the number of icons aren't shown.
    for (int i = 0; i < mDefeats.Count(); ++i) mDefeats[i]->SetActiveIndex(i < defeats ? 1 : 0);
    // Has to be set before UpdateTime, which returns at once without it and clears it again if the
    // round is already over.
    mCheckTime = true;
    UpdateTime();
}

void UIPageArenaLabElementInBattle::UpdateTime() {
    if (!mCheckTime) return;
    mPageArenaLab->SetupTimeInfoProgressBar(m_RoundTimeBar, m_RoundTimeBarText);
    const eTimeCheckResult state = mPageArenaLab->GetRoundTimeState();
    if (state == eTimeCheckResult::Normal) return;
    if (state != tmpLastResult) m_StartBtnText->SetText(PAGE_ArenaLab::TimeCheckKey(state));
    tmpLastResult = state;
    // Here the end of the season closes the run too, whereas UIPageArenaLabModeBase reacts to the
    // end of the round alone.
    if (state != eTimeCheckResult::SeasonFinished && state != eTimeCheckResult::RoundFinished) return;
    // Cleared before the page is told, so that later calls of UpdateTime return at the top and
    // don't report the same end twice.
    mCheckTime = false;
    mPageArenaLab->ProcessRoundFinished();
}

// Ends the run by itself once the wins or defeats reach the round's limit. Wins are tested first,
// and below both limits nothing happens.
void UIPageArenaLabElementInBattle::Refresh() {
    const auto& round = Lab().ArenaLab_round_data();
    const auto& play_round = Lab().ArenaLab_play_round_data();
    if (!round || !play_round) return;
    std::string line;
    if (play_round->win_count >= round->max_win) {
        line = GlobalData::GetLocalizeText("PAGE_ArenaLab_AutoStopBattleWinConfirm", play_round->win_count);
    } else if (play_round->defeat_count >= round->max_defeat) {
        line = GlobalData::GetLocalizeText("PAGE_ArenaLab_AutoStopBattleDefeatConfirm", play_round->defeat_count);
    } else {
        return;
    }
    // No further battle can be started from here on, and the time check is stopped so that it
    // doesn't process the round's end while the talk is open.
    mPageArenaLab->SetBattleStartDisable(true);
    mCheckTime = false;
    // The talk is built in code with a single sequence and passed as custom_talk_info, with 0
    // given as its number.
    const auto talk = MakeShared<TalkInfo>();
    const auto sequence = MakeShared<TalkSequenceInfo>(0, 1);
    sequence->ActorImage = "DoctorG";
    sequence->ActorPosition = eTALK_ACTOR_POSITION::Left;
    sequence->ActorNameKey = "PAGE_ArenaLab_DoctorG_Name";
    // This holds the finished sentence, already localized and with its count filled in, not a key.
    sequence->ActorDialogueKey = line;
    talk->AddSequence(sequence);
    Tutorial::TalkOptions options;
    options.useBlackBG = true;
    options.useName = true;
    options.is_battle_talk = false;
    options.custom_talk_info = talk;
    // The reward is claimed when the talk calls back, whatever value it passes.
    options.callback = Bind(this, [this](int) { ClaimReward(); });
    Tutorial::Current().Talk(0, options);
}

// Shared by the automatic end in Refresh and the stop button. The play round is read at the time
// of the claim, not when the talk or the question was opened.
void UIPageArenaLabElementInBattle::ClaimReward() {
    mPageArenaLab->ProcessRoundReward(Lab().ArenaLab_play_round_data());
}

void UIPageArenaLabElementInBattle::OnClickedStopBattle() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_C);
    // The time check pauses while the question is open, so the round can't be processed as
    // finished behind it. Any answer but yes resumes it; after yes it stays off, since the claim
    // ends the run.
    mCheckTime = false;
    POPUP_Message::OpenNoYesPopup("PAGE_ArenaLab_StopBattleConfirm", Bind(this, [this](int button) {
                                      if (button == kYes) return ClaimReward();
                                      mCheckTime = true;
                                  }));
}

void UIPageArenaLabElementInBattle::OnClickedTakeReward() {
    Click();
}

void UIPageArenaLabElementInBattle::OnClickedRightRewardBox() {
    Click();
}

void UIPageArenaLabElementInBattle::UnInit() {
    // Keeps UpdateTime from acting on the page after the panel has been closed.
    mCheckTime = false;
    UIPageArenaLabElement::UnInit();
}

}  // namespace zqd
