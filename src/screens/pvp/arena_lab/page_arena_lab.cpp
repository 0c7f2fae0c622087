/*
 * Drives the arena lab page: one of three step panels, a set of scrolling tabs, the opponent
 * search and the end of a round with its reward. PostInit gathers the widgets and picks the first
 * step, Begin fills them, and MoveToStep swaps panels later on. OnLateUpdate does the clock work
 * about once a second and the search timers every frame. When a round ends, ProcessRoundFinished
 * stops the round watch and asks for the reward; the reply leads through a popup or a plain reward
 * routine to EndRewardFlow, which returns to the Enter step and restores the watch.
 */
#include "screens/pvp/arena_lab/page_arena_lab.h"

#include "base/enum.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena_lab.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_mission_data.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_element.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_step.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_tab_body.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_reward_pack.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_ArenaLab) {
    ZQD_FIELDS(m_RootWidget, m_Title, m_ParentElements, m_ScrollMessagetext, m_BigScrollWidgetPosition,
               m_SmalScrollWidgetPosition, m_ScrollReward, m_ScrollMission, m_ScrollRanking2, m_StepEnter, m_StepReady,
               m_StepInBattle, m_SearchPanel, m_SearchBlock, m_SearchFrame, m_SearchText, m_SearchProgress);
    ZQD_OPTIONAL_FIELDS(m_SearchBlockAlpha);
    ZQD_HANDLERS(OnClickedStartBattle, OnSearchingCancelClicked, OnClickedHelpTooltip, OnClickedShowOpenTimeInformation,
                 OnClickedPrevTimeInfoType, OnClickedNextTimeInfoType);
}

namespace {

// The same instance that the search code uses for its battle key and server callbacks, so lab and
// arena share that state.
PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

void ShowHelp(const std::string& text) {
    TooltipManager::Instance().ShowHelpTooltip(text, nullptr, TooltipProperty::eTooltipPivot::Auto);
}

std::string TimeOfDay(DateTime time) {
    return time.ToString("HH:mm:ss");
}

}  // namespace

// Builds the text key from the result's name: SeasonFinished gives
// "PAGE_ArenaLab_TimeCheck_SeasonFinished". Renaming a value of the enum therefore needs its text
// key renamed too.
std::string PAGE_ArenaLab::TimeCheckKey(eTimeCheckResult result) {
    return Format("PAGE_ArenaLab_TimeCheck_{0}", EnumName(result));
}

// Start-up

Routine PAGE_ArenaLab::PostInit() {
    if (const auto& season = Lab().ArenaLab_season_data()) m_Title->SetText(season->title);
    mCurrentDeckGroupIDX = 1;
    // These three are static and so shared by every tab body. They are set before the scrolls are
    // initialised, and UnInit clears them so that they do not point to a page that is gone.
    UIPageArenaLabTabBodyScroll::m_ScrollMessagetext = m_ScrollMessagetext;
    UIPageArenaLabTabBodyScroll::m_BigScrollWidgetPosition = m_BigScrollWidgetPosition;
    UIPageArenaLabTabBodyScroll::m_SmalScrollWidgetPosition = m_SmalScrollWidgetPosition;
    // Inactive objects are included, since an element that is switched off in the scene would
    // otherwise be missed here and in UnInit.
    mAllElements = m_ParentElements->GetComponentsInChildren<UIPageArenaLabElement>(Inactive::Include);
    for (const auto& element : mAllElements) element->Hide();
    m_StepEnter->SetHide();
    m_StepReady->SetHide();
    m_StepInBattle->SetHide();
    m_ScrollReward->Init(this, 444, 350);
    m_ScrollMission->Init(this, 524, 432);
    m_ScrollRanking2->Init(this, 335, 262);
    InitSearch({m_RootWidget, m_SearchPanel, m_SearchBlock, m_SearchFrame, m_SearchText, m_SearchProgress},
               m_SearchBlockAlpha);
    RegisterSearchHandlers(true);
    RefreshTime();
    eArenaLabStep first = Lab().CheckArenaLabStep();
    // A finished season overrides the step that the player's data names: someone left in Ready or
    // InBattle starts at Enter.
    if (GetRoundTimeState() == eTimeCheckResult::SeasonFinished) first = eArenaLabStep::Enter;
    // Passing true leaves out the refresh inside MoveToStep, as Begin refreshes the page itself.
    MoveToStep(first, true);
    co_await NextFrame();
}

void PAGE_ArenaLab::Begin() {
    PageBase::Begin();
    Tutorial::Current().CheckAllDialogue();
    Tutorial::Current().CustomEvent("PAGE_ArenaLab_Begin");
    Refresh();
    // A play left over from the previous round is claimed on opening the page. Its own result type
    // keeps the reply from changing the current step.
    if (const auto& prev = Lab().ArenaLab_play_round_data_prev()) ProcessRoundReward(prev);
    // If the mission tab is the current one, Refresh has just gone to it. Otherwise its missions
    // are asked for here, so that the tab has them before it is opened.
    if (mCurrentScroll != m_ScrollMission.Get()) m_ScrollMission->GetMissionsData();
}

void PAGE_ArenaLab::UnInit() {
    UIPageArenaLabTabBodyScroll::m_ScrollMessagetext = nullptr;
    UIPageArenaLabTabBodyScroll::m_BigScrollWidgetPosition = nullptr;
    UIPageArenaLabTabBodyScroll::m_SmalScrollWidgetPosition = nullptr;
    RegisterSearchHandlers(false);
    // The player's arena data outlives the page, so the callbacks that the search stored there are
    // taken back.
    Lab().SetOnServerConnectedCallback({});
    Lab().SetOnServerDisconnectedCallback({});
    m_ScrollReward->UnInit();
    m_ScrollMission->UnInit();
    m_ScrollRanking2->UnInit();
    for (const auto& element : mAllElements) {
        // An element may have been destroyed before the page, so each is checked first.
        if (element) element->UnInit();
    }
    if (mCurrentProcessStep) mCurrentProcessStep->UnInit();
    PageBase::UnInit();
}

void PAGE_ArenaLab::Refresh() {
    if (mCurrentScroll) mCurrentScroll->Refresh();
    if (mCurrentProcessStep) mCurrentProcessStep->Refresh();
    PageBase::Refresh();
}

// Steps and tabs

void PAGE_ArenaLab::MoveToStep(eArenaLabStep step, bool is_first) {
    // A move to the current step does nothing, so callers can ask for a step without testing where
    // the page is, and the panel is not initialised twice.
    if (step == eArenaLabStep::None || step == mCurrentStep) return;
    if (mCurrentProcessStep) mCurrentProcessStep->UnInit();
    switch (step) {
        case eArenaLabStep::Enter: mCurrentProcessStep = m_StepEnter.Get(); break;
        case eArenaLabStep::Ready: mCurrentProcessStep = m_StepReady.Get(); break;
        // Every step other than Enter and Ready shows the battle panel.
        default: mCurrentProcessStep = m_StepInBattle.Get(); break;
    }
    // Stored before Init, so a panel that asks the page for its step while starting gets the new
    // one.
    mCurrentStep = step;
    mCurrentProcessStep->Init(this);
    if (!is_first) Refresh();
    Tutorial::Current().CustomEvent("CalledMoveToStep");
    // Makes the next late update do its clock work at once, so the new panel does not show old
    // times for up to a second.
    mForceTimeUpdate = true;
}

// Takes in elements that were not found at start-up. Known ones are skipped, so they stay as
// visible as they are; new ones start hidden and are covered by UnInit like the rest.
void PAGE_ArenaLab::AdoptElements(const SceneObject& step) {
    for (const auto& element : step.GetComponentsInChildren<UIPageArenaLabElement>(Inactive::Include)) {
        if (mAllElements.Contains(element)) continue;
        element->Hide();
        mAllElements.Add(element);
    }
}

void PAGE_ArenaLab::SetCurrentDeckGroupIDX(uint8_t value) {
    // The panel is told only of a real change, so choosing the same deck group again costs
    // nothing.
    if (value == mCurrentDeckGroupIDX) return;
    mCurrentDeckGroupIDX = value;
    if (mCurrentProcessStep) mCurrentProcessStep->OnChagneDeckGroupIDXCallback();
}

void PAGE_ArenaLab::SetScroll(const Ref<UITabButtonBodyBase>& body, bool is_big) {
    if (m_ScrollMessagetext) m_ScrollMessagetext->SetText("");
    // A body that is not a lab scroll leaves no current scroll, which Refresh and the next line
    // allow for.
    mCurrentScroll = As<UIPageArenaLabTabBodyScroll>(body);
    if (mCurrentScroll) mCurrentScroll->Setup(is_big);
}

// The once-a-second work

void PAGE_ArenaLab::OnLateUpdate() {
    // Counted in unscaled time, so the game's time scale does not slow the clocks. The count
    // restarts from 0 and drops the remainder, so the work runs slightly less often than once a
    // second.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds > 1 || mForceTimeUpdate) {
        tmpCheckSeconds = 0;
        mForceTimeUpdate = false;
        if (m_ScrollMission->CheckMission() && PlayerMissionData::Instance().IsNeedRefreshMission())
            m_ScrollMission->Refresh();
        if (mCheckRoundTime) {
            const DateTime now = HalvTime::REAL_TIME();
            if (mNextBeginTime < now) {
                // The watch is switched off before the new round is handled, so the same begin
                // time does not set it off again a second later. The return ends this frame's
                // work, the search timers included.
                mCheckRoundTime = false;
                ProcessNewRoundStart();
                return;
            }
            if (mRefreshTime < now) RefreshTime();
            if (mCurrentProcessStep) mCurrentProcessStep->UpdateTime();
        }
    }
    // Outside the once-a-second block, so the search bar moves smoothly and the time-out is
    // noticed within a frame.
    UpdateSearchTimers();
}

// Round end and its reward

// The Ready step and the mode panels both report the end: it is saved and claimed once, and the watch returns to
// what it was before the end arrived.
void PAGE_ArenaLab::ProcessRoundFinished() {
    // The watch is saved only on the first report. If it was on, that report saves true and then
    // switches it off; saving again on a second report would store false, and the watch would
    // never come back.
    if (!mRoundFinishProcessing) {
        mRoundFinishProcessing = true;
        mTmpCheckRoundTime = mCheckRoundTime;
    } else if (!mTmpRoundFinishedReserve) {
        return;
    }
    mCheckRoundTime = false;
    mTmpRoundFinishedReserve = false;
    // A search is not broken off by the end of the round. The reserve flag lets a later report
    // pass the test above and finish the job once the search is over.
    if (mSearching) {
        mTmpRoundFinishedReserve = true;
        return;
    }
    if (mCurrentStep != eArenaLabStep::Ready && mCurrentStep != eArenaLabStep::InBattle) return;
    if (Lab().ArenaLab_round_data() && Lab().ArenaLab_play_round_data()) {
        // The step and the watch are left alone here, because EndRewardFlow sees to both after the
        // reward has been shown. Without play data there is nothing to claim, and the lines below
        // do it at once.
        return ProcessRoundReward(Lab().ArenaLab_play_round_data());
    }
    MoveToStep(eArenaLabStep::Enter, false);
    RestoreRoundWatch();
}

void PAGE_ArenaLab::RestoreRoundWatch() {
    // Outside of a round's end the saved value means nothing, so the watch keeps the one it has.
    if (mRoundFinishProcessing) mCheckRoundTime = mTmpCheckRoundTime;
    mRoundFinishProcessing = false;
}

// Season, round and play index together name the play to be paid out. Both the finished round and
// the one before it come through here, and null data asks for nothing.
void PAGE_ArenaLab::ProcessRoundReward(const Shared<CS_ArenaLabPlayRoundData>& data) {
    if (!data) return;
    C2G_ArenaLabRoundReward request;
    request.season_idx = data->season_idx;
    request.round_idx = data->round_idx;
    request.play_idx = data->play_idx;
    Network::Instance().Ask(request, Bind(this, &PAGE_ArenaLab::G2C_ArenaLabRoundRewardAckHandler));
}

void PAGE_ArenaLab::G2C_ArenaLabRoundRewardAckHandler(const G2C_ArenaLabRoundRewardAck& packet) {
    using enum eArenaLabResultType;
    if (packet.result != Success && packet.result != SuccessPrevRoundReward) {
        // A refused claim lets battles start again and shows the reason. The page stays on its
        // step.
        mBattleStartDisable = false;
        PlayerArenaData::ArenaLabResultMessage(packet.result);
        return;
    }
    // Without reward packs the plain rewards are shown by a routine. An earlier run of it is
    // stopped first, so two do not play at once.
    if (!packet.reward_pack_list) {
        mRewardRoutine.Stop();
        mRewardRoutine = StartRoutine(
            AppearDefaultReward(packet.real_reward_list, packet.reward_apply_data, packet.result), "LabReward");
        return;
    }
    // Copied out because the popup's callback runs later, when the packet may be gone.
    const eArenaLabResultType result = packet.result;
    POPUP_RewardPack::OpenPopup(GlobalData::GetLocalizeText("PAGE_ArenaLab_WinCount", packet.win_count),
                                packet.reward_pack_list, packet.reward_apply_data,
                                Bind(this, [this, result](int) { EndRewardFlow(result); }));
}

// Takes its arguments by value, since the routine goes on after the reply handler has returned.
// With no reward list it goes straight to the end of the flow.
Routine PAGE_ArenaLab::AppearDefaultReward(SharedRecords<CS_RewardData> real_reward_list,
                                           Shared<CS_RewardApplyData> apply, eArenaLabResultType result) {
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, apply, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    EndRewardFlow(result);
}

void PAGE_ArenaLab::EndRewardFlow(eArenaLabResultType result) {
    mBattleStartDisable = false;
    // The reward of an earlier round says nothing about the current one, so the step and the round
    // watch stay as they are.
    if (result == eArenaLabResultType::SuccessPrevRoundReward) return;
    MoveToStep(eArenaLabStep::Enter, false);
    RestoreRoundWatch();
}

// Missions come anew when a popup over the page closes after the player did something in it.
void PAGE_ArenaLab::OnReActive(const std::string&, bool hasInteraction) {
    if (!hasInteraction) return;
    // The refresh waits for the reply, so that it draws the new mission data and not the old.
    Network::Instance().Ask(C2G_QuestDataRefresh(), Bind(this, [this](const G2C_QuestDataRefreshAck&) { Refresh(); }));
}

// Help

void PAGE_ArenaLab::OnClickedHelpTooltip() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto& season = Lab().ArenaLab_season_data();
    const auto& round = Lab().ArenaLab_round_data();
    std::string text;
    // The order of the cases matters: a finished season is tested before the plain Enter case,
    // which would otherwise list rounds that are over.
    if (mCurrentStep == eArenaLabStep::Ready || mCurrentStep == eArenaLabStep::InBattle) {
        text = GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Ready", round ? round->max_win : 0,
                                           round ? round->max_defeat : 0);
    } else if (mCurrentStep == eArenaLabStep::Enter && season && HalvTime::REAL_TIME() >= season->finish_time) {
        text =
            GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter_SeasonOver", season->next_season_start_time);
    } else if (mCurrentStep == eArenaLabStep::Enter) {
        const std::string line = GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter_Round");
        // A missing list counts as no rounds, so the help still opens with a count of 0. Rounds
        // are numbered from 1, with a line break between them but none after the last.
        const auto& rounds = OrEmpty(Lab().ArenaLab_round_time_list());
        std::string lines;
        for (int i = 0; i < rounds.Count(); ++i) {
            if (i > 0) lines += "\n";
            lines += Format(line, i + 1, rounds[i]->begin_time, rounds[i]->end_time);
        }
        text = GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Enter", rounds.Count(),
                                           round ? round->max_free_enter : 0, lines);
    }
    ShowHelp(text);
}

void PAGE_ArenaLab::OnClickedShowOpenTimeInformation() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const std::string window = GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Ready_Daily");
    const auto& round = Lab().ArenaLab_round_data();
    std::string body;
    // With no round or no list of windows the lab counts as open all day, shown as one window from
    // 00:00:00 to 23:59:59.
    if (!round || !round->daily_open_time_list) {
        body = "    - " + Format(window, "00:00:00", "23:59:59");
    } else {
        const auto& windows = *round->daily_open_time_list;
        for (int i = 0; i < windows.Count(); ++i) {
            const std::string one = Format(window, TimeOfDay(windows[i]->begin_time), TimeOfDay(windows[i]->end_time));
            // Puts two windows on a row. With four of them, 0 and 2 each start a row with a dash,
            // and 1 and 3 are joined on after a slash; a fifth would stand alone on a third row.
            if (i % 2 == 1) {
                body += " / " + one;
                continue;
            }
            if (i > 0) body += "\n";
            body += "    - " + one;
        }
    }
    ShowHelp(GlobalData::GetLocalizeText("PAGE_ArenaLab_HelpTooltip_Ready_DailyInformation", body));
}

}  // namespace zqd
