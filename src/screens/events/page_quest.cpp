/*
 * Shows daily, weekly and monthly missions next to the achievements under one row of tabs, grants
 * their rewards and counts down to the next reset. The page picks the opening tab from its
 * parameters or from what can be claimed, and the tab manager switches between the bodies. One
 * mission body serves the three cycles: at each Refresh it derives the cycle from the selected tab
 * and takes that cycle's missions from PlayerMissionData. A check about once a second moves the
 * countdown and fetches new missions when the stored ones are out of date. mTimeCheck pauses that
 * check while a mission request or claim is under way, and the ends of both switch it on again.
 */
#include "screens/events/page_quest.h"

#include "base/format.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/common.h"
#include "net/packets/config.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "player/player_mission_data.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_util.h"
#include "screens/events/ui_page_quest_achievement.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageQuestTabButton) {
    ZQD_FIELDS(m_QuestType);
}

ZQD_DESCRIBE(UIPageQuestMissionContent) {
    ZQD_FIELDS(m_MissionIcon, m_MissionName, m_MissionDescription, m_ProgressBar, m_Progress, m_MissiontRewardText,
               m_RewardIcon, m_TakeButton, m_TakeButtonIcon, m_Disable);
    ZQD_HANDLERS(OnTakeButtonClicked);
}

ZQD_DESCRIBE(UIPageQuestMission) {
    ZQD_FIELDS(m_Root, m_MissionCycleTitle, m_ActiveMissionCycleReward, m_MissionCycleCompleteReward,
               m_MissionCycleCompleteRewardText, m_MissionCycleCompleteProgressBar, m_MissionCycleCompleteProgressText,
               m_MissionCycleCompleteButtonMultiSprite, m_MissionCycleCompleteButtonText, m_UnActiveMissionCycleReward,
               m_UnActiveMissionText, m_MissionScrollView, m_TimeProgress, m_TimeProgressText);
    ZQD_HANDLERS(OnMissionCycleCompleteRewardTakeClicked, OnUnActiveMissionCycleCompleteRewardTakeClicked);
}

ZQD_DESCRIBE(PAGE_Quest) {
    ZQD_FIELDS(m_TabGrid, m_TabManager, m_AchievementBody, m_MissionBody);
}

namespace {

using eQUEST_TYPE = UIPageQuestTabButton::eQUEST_TYPE;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace

// A tab

void UIPageQuestTabButton::Init(Delegate<void(Ref<UITabButton>)> clicked) {
    // The label is optional. Its text key ends in the enum member's name, so MissionDaily looks up
    // PAGE_Quest_Tab_MissionDaily.
    if (m_TabName) m_TabName->SetText(GlobalData::GetLocalizeText("PAGE_Quest_Tab_" + EnumName(m_QuestType)));
    UITabButton::Init(std::move(clicked));
}

// A mission row

void UIPageQuestMissionContent::Init(const Ref<UIPageQuestMission>& body) {
    m_RewardIcon->Init(nullptr);
    mUIPageQuestMission = body;
}

void UIPageQuestMissionContent::UnInit() {
    m_RewardIcon->UnInit();
}

// Sets each part of the row, because the row is reused for other missions while scrolling.
// is_enable marks a reward that can be claimed now, is_disable one that has been taken.
void UIPageQuestMissionContent::Setup(int mission_idn, const std::string& icon_name, const std::string& mission_name,
                                      const std::string& description, int progress, int progress_max,
                                      const Shared<CS_RewardData>& reward_data, bool is_enable, bool is_disable) {
    mMissionIDN = mission_idn;
    m_MissionIcon->SetupMissionIcon(icon_name);
    m_MissionName->SetText(mission_name);
    m_MissionDescription->SetText(description);
    m_Progress->SetText(Format("{0:N0} / {1:N0}", progress, progress_max));
    // The comparison caps the bar at full and also keeps a maximum of 0 away from the division: 3
    // of 4 gives 0.75, while 5 of 4 and 0 of 0 give 1. Without the casts, integer division would
    // turn 3 of 4 into 0.
    m_ProgressBar->SetValue(progress < progress_max ? static_cast<float>(progress) / static_cast<float>(progress_max)
                                                    : 1.0f);
    m_MissiontRewardText->SetText("PAGE_Quest_QuestReward", {GlobalData::GetRewardText(reward_data, true)});
    m_RewardIcon->Setup(reward_data);
    // The index changes the look alone. The button still reports clicks on an unfinished mission,
    // where they lead to the mission's shortcut.
    m_TakeButton->SetActiveIndex(is_enable ? 1 : 0);
    m_TakeButtonIcon->SetActiveIndex(is_enable ? 1 : 0);
    m_Disable->SetAlpha(is_disable ? 1 : 0);
}

void UIPageQuestMissionContent::OnTakeButtonClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // Passes on the identifier whatever the row shows; OnMissionRewardTake decides from the stored
    // mission what the click does.
    if (mUIPageQuestMission) mUIPageQuestMission->OnMissionRewardTake(mMissionIDN);
}

// The mission body

void UIPageQuestMission::Init(const Ref<PAGE_Quest>& page) {
    mPage_Quest = page;
    m_MissionCycleCompleteReward->Init(nullptr);
    m_MissionCycleCompleteReward->SetIsIconOnly(true);
    m_TimeProgress->SetValue(0);
    m_TimeProgressText->SetText("");
    // A null reward and a maximum of 0 take the empty branches, so the panel starts without a
    // reward, with an empty bar and with the button in its idle look.
    UpdateMissionCycleComplete(eMISSION_CYCLE_TYPE::None, nullptr, 0, 0, false);
}

void UIPageQuestMission::UnInit() {
    m_MissionCycleCompleteReward->UnInit();
    m_MissionScrollView->ItemDestroy();
}

void UIPageQuestMission::Begin() {
    UITabButtonBodyBase::Begin();
    // The row list has to exist before Refresh, which hands it the number of missions, whether
    // that runs right here or after the server's reply.
    InitRowList<UIPageQuestMissionContent>(*m_MissionScrollView, this, Bind(this, &UIPageQuestMission::OnRowsChanged));
    // If the page has already fetched the missions, the stored ones are drawn at once. Otherwise
    // the request goes out, and its reply does the two steps below.
    if (mPage_Quest && !mPage_Quest->IsAlreadyMissionDataGet()) return GetMissionData();
    mTimeCheck = true;
    Refresh(true);
}

void UIPageQuestMission::Show() {
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
    // While this flag is set, the clock and the first fill are left to Begin, which starts them
    // directly or through the server's reply.
    if (mIsPassThroughBegine) return;
    mTimeCheck = true;
    Refresh(true);
}

void UIPageQuestMission::Hide() {
    UITabButtonBodyBase::Hide();
    // The body is hidden by its alpha, so its clock has to be stopped separately.
    m_Root->SetAlpha(0);
    mTimeCheck = false;
}

void UIPageQuestMission::GetMissionData() {
    // The check is off until the reply. Otherwise OnLateUpdate could send the same request again
    // each second while the stored missions are still out of date.
    mTimeCheck = false;
    Network::Instance().Ask(C2G_MissionGet{}, Bind(this, &UIPageQuestMission::G2C_MissionGetAckHandler));
}

// The check of a body never shown lands here too; it then fills a list without rows.
void UIPageQuestMission::G2C_MissionGetAckHandler(const G2C_MissionGetAck&) {
    mTimeCheck = true;
    Refresh(true);
}

// Without a page or a selected tab the quest type is None, which converts to the cycle None. The
// achievement tab gives None as well.
eMISSION_CYCLE_TYPE UIPageQuestMission::CurrentCycle() const {
    const Ref<UIPageQuestTabButton> tab = mPage_Quest ? mPage_Quest->CurrentSelectbutton() : nullptr;
    return PAGE_Quest::ConvertQuestType2MissionCycleType(tab ? tab->m_QuestType : eQUEST_TYPE::None);
}

void UIPageQuestMission::Refresh(bool reset_position) {
    const eMISSION_CYCLE_TYPE cycle = CurrentCycle();
    PlayerMissionData& missions = PlayerMissionData::Instance();
    // Kept in a member because OnRowsChanged reads it when the scroll view asks for rows; it has
    // to be replaced before the scroll view is refreshed.
    mMissionList = missions.GetMissionListByCycleType(cycle);
    m_MissionCycleTitle->SetText("PAGE_QUEST_MissionyCycleCompleteRate",
                                 {GlobalData::GetLocalizeText("PAGE_QUEST_CycleType_" + EnumName(cycle))});
    const Shared<CS_MissionData> complete = missions.GetCompleteMission(cycle);
    // The panel for completing the whole cycle is active if the cycle has such a mission and the
    // account has reached its level. With a required level of 10, an account at 9 gets the
    // inactive panel and one at 10 the active one.
    if (complete && PlayerData::Instance().AccountLevel() >= complete->request_level) {
        UpdateMissionCycleComplete(eMISSION_CYCLE_TYPE::None, complete->reward_info, complete->progress_value,
                                   complete->mission_value, complete->is_completed && !complete->is_taked);
    } else {
        UpdateUnActiveMissionCycleComplete(eMISSION_CYCLE_TYPE::None, complete);
    }
    m_MissionScrollView->Refresh(mMissionList.Count());
    if (reset_position) m_MissionScrollView->ResetPosition();
    if (mMissionList.IsEmpty()) {
        // With this cleared, UpdateResetTime returns early and the later checks do not overwrite
        // the text set below with a countdown.
        mHasResetTime = false;
        m_TimeProgress->SetValue(0);
        m_TimeProgressText->SetText(GlobalData::GetLocalizeText("PAGE_Quest_NotMission"));
        return;
    }
    mHasResetTime = true;
    // If the game configuration is not there, the week begins on Monday.
    const bool sunday = PlayerData::Instance().GameConfig() &&
                        PlayerData::Instance().GameConfig()->HasFlag(eGameConfigFlag::WeeklyBeginSunday);
    const auto [begin, end] = CycleBounds(cycle, HalvTime::REAL_TIME(), sunday);
    // MinValue marks a cycle without bounds; the times held before are then left as they are.
    if (begin != DateTime::MinValue()) {
        mHasPrevResetTime = begin;
        mHasNextResetTime = end;
    }
    // Draws the countdown now instead of leaving the old text until the next check.
    UpdateResetTime();
}

// Gives the start of the cycle that contains now and the start of the next one, so the second
// value is the moment of the reset.
std::pair<DateTime, DateTime> UIPageQuestMission::CycleBounds(eMISSION_CYCLE_TYPE cycle, DateTime now,
                                                              bool begins_sunday) {
    switch (cycle) {
        // At 15:30 on the 14th this gives midnight at the start of the 14th and midnight at the
        // start of the 15th.
        case eMISSION_CYCLE_TYPE::Daily: return {now.Date(), now.Date().AddDays(1)};
        case eMISSION_CYCLE_TYPE::Weekly: {
            // The configuration chooses Sunday or Monday as the first day, which moves both
            // bounds, since the end is counted seven days on from the begin.
            const DateTime begin =
                GameCalculator::GetWeeklyBeginTime(now, begins_sunday ? DayOfWeek::Sunday : DayOfWeek::Monday);
            return {begin, begin.AddDays(7)};
        }
        case eMISSION_CYCLE_TYPE::Monthly: {
            // The next month's first day is built from its number, and December has to roll over
            // into January of the next year because there is no month 13.
            const DateTime begin(now.Year(), now.Month(), 1);
            return {begin,
                    now.Month() == 12 ? DateTime(now.Year() + 1, 1, 1) : DateTime(now.Year(), now.Month() + 1, 1)};
        }
        default: return {DateTime::MinValue(), DateTime::MinValue()};
    }
}

void UIPageQuestMission::OnRowsChanged(const Items& items) {
    FillFoundRows<UIPageQuestMissionContent>(
        items, mMissionList, [](UIPageQuestMissionContent& row, const auto& entry) {
            // A mission has three looks: in progress has neither flag, completed but not taken
            // lights the button, and taken covers the row. The two flags passed below cannot both
            // be true.
            const CS_MissionData& mission = *entry;
            const std::string name =
                Format("{0} {1}", PlayerMissionData::GetMissionTitle(mission.mission_idn),
                       mission.is_completed ? GlobalData::GetLocalizeText("POPUP_Mission_Complete") : std::string());
            row.Setup(mission.mission_idn, PlayerMissionData::GetMissionIconName(mission.mission_idn), name,
                      PlayerMissionData::GetMissionDescription(mission.mission_idn, mission.mission_value),
                      mission.progress_value, mission.mission_value, mission.reward_info,
                      mission.is_completed && !mission.is_taked, mission.is_taked);
        });
}

// The two panels lie in the same body and exactly one of them is visible, so both alphas are set
// together.
void UIPageQuestMission::SetMissionCycleReward(bool is_active) {
    m_ActiveMissionCycleReward->SetAlpha(is_active ? 1 : 0);
    m_UnActiveMissionCycleReward->SetAlpha(is_active ? 0 : 1);
}

void UIPageQuestMission::UpdateMissionCycleComplete(eMISSION_CYCLE_TYPE, const Shared<CS_RewardData>& reward,
                                                    int progress, int progress_max, bool is_take_enable) {
    SetMissionCycleReward(true);
    // A reward record of type None counts as no reward, the same as a null one.
    const bool has_reward = reward && reward->reward_type != eREWARD_TYPE::None;
    if (has_reward) {
        m_MissionCycleCompleteReward->Setup(reward);
        m_MissionCycleCompleteRewardText->SetText(GlobalData::GetRewardText(reward, true));
    } else {
        m_MissionCycleCompleteReward->SetupEmpty();
        m_MissionCycleCompleteRewardText->SetText("");
    }
    // A maximum below 1 would make the division meaningless, so the bar is emptied and no
    // percentage is shown. Otherwise 3 of 4 gives 0.75, written as 75 percent.
    if (progress_max < 1) {
        m_MissionCycleCompleteProgressBar->SetValue(0);
        m_MissionCycleCompleteProgressText->SetText("");
    } else {
        const float ratio = static_cast<float>(progress) / static_cast<float>(progress_max);
        m_MissionCycleCompleteProgressBar->SetValue(ratio);
        m_MissionCycleCompleteProgressText->SetText(ToText(ratio, "P0"));
    }
    // A completed cycle without a reward keeps the idle look, because there is nothing to hand
    // out.
    const bool ready = has_reward && is_take_enable;
    m_MissionCycleCompleteButtonMultiSprite->SetActiveIndex(ready ? 1 : 0);
    UIColor::SetLabelTextColorCode(
        m_MissionCycleCompleteButtonText,
        EnumName(ready ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UIPageQuestMission::UpdateUnActiveMissionCycleComplete(eMISSION_CYCLE_TYPE,
                                                            const Shared<CS_MissionData>& mission) {
    SetMissionCycleReward(false);
    // Cleared first, as neither case below applies to a mission whose level has been reached, and
    // an old message would stay.
    m_UnActiveMissionText->SetText("");
    if (!mission) {
        m_UnActiveMissionText->SetText("PAGE_Quest_NotMissionCycleReward");
    } else if (PlayerData::Instance().AccountLevel() < mission->request_level) {
        m_UnActiveMissionText->SetText("PAGE_Quest_MissionyCycleNotLevel", {mission->request_level});
    }
}

// The cycle's own reward belongs to a mission as well, so it takes the same path as a row. If that
// mission is still unfinished, the click follows its shortcut, if it has one.
void UIPageQuestMission::OnMissionCycleCompleteRewardTakeClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (const auto complete = PlayerMissionData::Instance().GetCompleteMission(CurrentCycle()))
        OnMissionRewardTake(complete->mission_idn);
}

// A click on the inactive panel claims nothing and tells why: the cycle has no such mission, or
// the account's level is too low. With the level reached it stays silent.
void UIPageQuestMission::OnUnActiveMissionCycleCompleteRewardTakeClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const auto complete = PlayerMissionData::Instance().GetCompleteMission(CurrentCycle());
    if (!complete) return AlarmManager::Instance().Show("PAGE_Quest_NotMissionCycleReward");
    if (PlayerData::Instance().AccountLevel() < complete->request_level)
        AlarmManager::Instance().Show("PAGE_Quest_MissionyCycleNotLevel", complete->request_level);
}

void UIPageQuestMission::UpdateResetTime() {
    if (!mHasResetTime) return;
    // Held at zero, so a reset that has just passed does not show a negative time until new
    // missions arrive.
    const TimeSpan left = std::max(mHasNextResetTime - HalvTime::REAL_TIME(), TimeSpan::Zero());
    m_TimeProgressText->SetText(
        GlobalData::GetLocalizeText("PAGE_Quest_MissionResetTime", {HalvTime::Parser(left, false)}));
    m_TimeProgress->SetValue(HalvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
}

// It runs also for a body that has never been shown, so that a new day is noticed on the achievement tab.
void UIPageQuestMission::OnLateUpdate() {
    if (!mTimeCheck) return;
    // Unscaled time keeps the check at its pace when the game's time is slowed or paused.
    tmpCheckSeconds += Time::UnscaledDelta();
    // The frame times add up until they exceed one second. mForceTimeUpdate skips the wait once,
    // which AppearMissionReward uses after a reward.
    if (tmpCheckSeconds <= 1.0f && !mForceTimeUpdate) return;
    tmpCheckSeconds = 0;
    mForceTimeUpdate = false;
    // Fetching comes before the countdown: the reply runs a Refresh, which sets the new bounds and
    // draws the time itself.
    if (PlayerMissionData::Instance().IsNeedRefreshMission()) return GetMissionData();
    UpdateResetTime();
    // This follows the drawing, so the countdown is shown once more at zero and then stands still
    // until a Refresh with missions sets the flag again.
    if (HalvTime::REAL_TIME() > mHasNextResetTime) mHasResetTime = false;
}

// Decides by the stored mission and not by the row. A missing or taken one does nothing, a
// completed one is claimed, and an unfinished one jumps to the place where it can be done.
void UIPageQuestMission::OnMissionRewardTake(int mission_idn) {
    const Shared<CS_MissionData> mission = PlayerMissionData::Instance().GetMissionData(mission_idn);
    if (!mission || mission->is_taked) return;
    if (mission->is_completed) {
        // An earlier claim has not been answered yet, so a second click sends nothing.
        if (PlayerMissionData::IsRewardTakeAwaited()) return;
        // Keeps the periodic check from fetching missions in the middle of the claim. Both
        // outcomes of the reply turn it on again.
        mTimeCheck = false;
        C2G_MissionTakeReward request;
        request.mission_idn = mission_idn;
        // The input stays locked until UnlockInput is called, so a reply without a reward has to
        // unlock it as well.
        Network::Instance().Ask(request, Bind(this, &UIPageQuestMission::G2C_MissionTakeRewardAckHandler),
                                eAskLock::UntilHandlerUnlocks);
        return;
    }
    if (!mission->shortcut_data) return;
    // The back stack stores the page's parameters, so the way back opens the same tab.
    const Ref<UIPageQuestTabButton> tab = mPage_Quest ? mPage_Quest->CurrentSelectbutton() : nullptr;
    const eQUEST_TYPE quest = tab ? tab->m_QuestType : eQUEST_TYPE::None;
    // The tab and the page are read into locals before the jump, which may close this page; after
    // it, no member of this body is touched.
    const Ref<PAGE_Quest> page = mPage_Quest;
    GameMain::Instance().ShortcutJump(mission->shortcut_data->contents_name, mission->shortcut_data->contents_param,
                                      {});
    if (page) page->SetParams({quest});
}

void UIPageQuestMission::G2C_MissionTakeRewardAckHandler(const G2C_MissionTakeRewardAck& packet) {
    // Nothing was granted, so the list stays as it is; the clock and the input are given back.
    if (!packet.reward_data) {
        mTimeCheck = true;
        return GameMain::UnlockInput();
    }
    StartRoutine(AppearMissionReward(packet.real_reward_list, packet.reward_data), "Reward");
}

// The parameters are shared pointers taken by value, so the reward data remains alive while the
// routine waits.
Routine UIPageQuestMission::AppearMissionReward(SharedRecords<CS_RewardData> real_reward_list,
                                                Shared<CS_RewardApplyData> reward_apply_data) {
    // Released before the reward is shown, so the lock covers the wait for the server and not the
    // presentation.
    GameMain::UnlockInput();
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    mTimeCheck = true;
    // The next late update then checks at once whether the missions have to be fetched again,
    // without waiting out the second.
    mForceTimeUpdate = true;
    // The scroll position is kept, so the player stays at the mission just claimed.
    Refresh(false);
}

// The page

Routine PAGE_Quest::PostInit() {
    m_TabManager->Init({});
    const PlayerData& account = PlayerData::Instance();
    for (const Ref<UITabButton>& button : m_TabManager->m_TabButtons) {
        const Ref<UIPageQuestTabButton> tab = Cast<UIPageQuestTabButton>(button);
        // The manager's list holds the base type; a button of another kind has no quest type and
        // is skipped.
        if (!tab) continue;
        using Flag = eCheckUpdateDataFlag2;
        // Each mission cycle has its own flag that turns it off. The achievement tab has none and
        // stays.
        const bool hidden = (tab->m_QuestType == eQUEST_TYPE::MissionMonthly &&
                             account.HasFlag_CheckUpdateData2(Flag::MissionMonthlyDisable)) ||
                            (tab->m_QuestType == eQUEST_TYPE::MissionWeekly &&
                             account.HasFlag_CheckUpdateData2(Flag::MissionWeeklyDisable)) ||
                            (tab->m_QuestType == eQUEST_TYPE::MissionDaily &&
                             account.HasFlag_CheckUpdateData2(Flag::MissionDailyDisable));
        if (hidden) tab->Object().SetActive(false);
    }
    // Has to follow the hiding, so that the grid lays out the tabs that are left.
    m_TabGrid->Reposition();
    m_AchievementBody->Init(this);
    m_MissionBody->Init(this);
    // Makes the mission body ask the server when it begins, unless G2C_MissionGetAckHandler sets
    // the flag before that.
    mIsAlreadyMissionDataGet = false;
    co_await NextFrame();
}

// The shortest cycle goes first: with a weekly mission and an achievement both ready, the weekly
// tab opens. None means that nothing can be claimed, and the tab manager is then given no tab.
PAGE_Quest::eQUEST_TYPE PAGE_Quest::ChooseFirstQuestType() {
    const PlayerMissionData& missions = PlayerMissionData::Instance();
    if (missions.IsExistCompleteMission(eMISSION_CYCLE_TYPE::Daily)) return eQUEST_TYPE::MissionDaily;
    if (missions.IsExistCompleteMission(eMISSION_CYCLE_TYPE::Weekly)) return eQUEST_TYPE::MissionWeekly;
    if (missions.IsExistCompleteMission(eMISSION_CYCLE_TYPE::Monthly)) return eQUEST_TYPE::MissionMonthly;
    if (PlayerAchieveData::Instance().IsExistCompleteAchievement()) return eQUEST_TYPE::Achievement;
    return eQUEST_TYPE::None;
}

void PAGE_Quest::Begin() {
    PageBase::Begin();
    eQUEST_TYPE quest = QJX_Util::SafeCast<eQUEST_TYPE>(Params(), 0, eQUEST_TYPE::None);
    // A caller without the page's header passes the number.
    if (quest == eQUEST_TYPE::None && !Params().IsEmpty()) {
        // Accepts 1 to 4 as a quest type. A 0 or a 5 stays None and falls through to the choice by
        // what can be claimed.
        if (const auto number = Params()[0].ToInteger(); number && *number > 0 && *number <= 4)
            quest = static_cast<eQUEST_TYPE>(*number);
    }
    if (quest == eQUEST_TYPE::None) quest = ChooseFirstQuestType();
    Ref<UITabButton> first;
    if (quest != eQUEST_TYPE::None) {
        // A tab switched off in PostInit does not match, so a request for a disabled cycle leaves
        // first null.
        first = m_TabManager->m_TabButtons.Find([&](const Ref<UITabButton>& button) {
            const Ref<UIPageQuestTabButton> tab = Cast<UIPageQuestTabButton>(button);
            return tab && tab->m_QuestType == quest && tab->Object().ActiveSelf();
        });
    }
    m_TabManager->Begin(first);
    // When the page opens on the achievements while a completed mission exists, the missions are
    // fetched ahead. In the other cases the mission body asks for them itself when it begins.
    if (quest != eQUEST_TYPE::Achievement || !PlayerMissionData::Instance().HasCompleteMission()) return;
    Network::Instance().Ask(C2G_MissionGet{}, Bind(this, &PAGE_Quest::G2C_MissionGetAckHandler));
}

void PAGE_Quest::G2C_MissionGetAckHandler(const G2C_MissionGetAck&) {
    // From now on the mission body draws the stored missions in its Begin instead of requesting
    // them again.
    mIsAlreadyMissionDataGet = true;
}

ValueList PAGE_Quest::ConvertShortcutParams(const std::string& text) {
    if (text.empty()) return {};
    // A text that names no quest type becomes None, which Begin treats like a missing parameter.
    return {QJX_Text::SafeParse<eQUEST_TYPE>(text, eQUEST_TYPE::None)};
}

Ref<UIPageQuestTabButton> PAGE_Quest::CurrentSelectbutton() const {
    return Cast<UIPageQuestTabButton>(m_TabManager->CurrentSelectedButton());
}

eMISSION_CYCLE_TYPE PAGE_Quest::ConvertQuestType2MissionCycleType(eQUEST_TYPE quest_type) {
    switch (quest_type) {
        case eQUEST_TYPE::MissionDaily:
        case eQUEST_TYPE::MissionWeekly:
        // This rests on the numbering of the two enums: a mission's quest type is one above its
        // cycle, so quest type 2 becomes cycle 1. Reordering either enum breaks the conversion.
        case eQUEST_TYPE::MissionMonthly: return static_cast<eMISSION_CYCLE_TYPE>(ToNumber(quest_type) - 1);
        default: return eMISSION_CYCLE_TYPE::None;
    }
}

void PAGE_Quest::Refresh() {
    PageBase::Refresh();
    // Redraws the visible body from the stored data and returns it to the top; no request is sent.
    if (m_AchievementBody->IsShow()) {
        m_AchievementBody->Refresh(true);
    } else if (m_MissionBody->IsShow()) {
        m_MissionBody->Refresh(true);
    }
}

void PAGE_Quest::OnReActive(const std::string&, bool hasInteraction) {
    // Nothing is fetched on the return to the page unless there was an interaction meanwhile.
    if (!hasInteraction) return;
    Network::Instance().Ask(C2G_QuestDataRefresh{}, Bind(this, &PAGE_Quest::G2C_QuestDataRefreshAckHandler));
}

void PAGE_Quest::G2C_QuestDataRefreshAckHandler(const G2C_QuestDataRefreshAck&) {
    // Redraws whichever body is visible when the reply arrives, which may differ from the one
    // shown when the request was sent.
    if (m_MissionBody->IsShow()) {
        m_MissionBody->Refresh(true);
    } else if (m_AchievementBody->IsShow()) {
        m_AchievementBody->Refresh(true);
    }
}

void PAGE_Quest::UnInit() {
    // The bodies are closed before the tab manager that switches them, and the base class comes
    // last.
    m_AchievementBody->UnInit();
    m_MissionBody->UnInit();
    m_TabManager->UnInit();
    PageBase::UnInit();
}

}  // namespace zqd
