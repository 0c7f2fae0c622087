/*
 * Draws the rewards of a timed event as rows and keeps their open, next, taken and missed states
 * in step with the clock. Refresh picks mCurrentReward and mNextReward, then updates the countdown
 * and the scroll view, whose row callback compares the rewards with those two. About once a second
 * OnLateUpdate either refreshes or moves the countdown on. A take starts in a row, which switches
 * that check off, asks the server, and switches it on again after a refusal that leaves the popup
 * open or once the reward has been shown.
 */
#include "screens/events/popup_time_event.h"

#include "screens/events/event_popup_parts.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "net/packets/event.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupTimeEventContent) {
    ZQD_FIELDS(m_NextFrames, m_TimeIcon, m_TimeText, m_Reward, m_TakeButton, m_TakeButtonText, m_ResultCircle,
               m_RewardCircleAnim, m_Disable);
    ZQD_HANDLERS(OnTakeButtonClicked);
}

ZQD_DESCRIBE(POPUP_TimeEvent) {
    ZQD_FIELDS(m_Title, m_NextRewardTable, m_NextRewardText, m_NextRewardTimeText, m_Description,
               m_TimeRewardScrollView, m_TimeProgress, m_TimeProgressText);
}

namespace {

using Flag = HalvTime::eParseDatetimFlag;

constexpr Flag kWindowFlags = Flag::HOUR | Flag::MINUTES | Flag::MINUTES_CHECK;
constexpr Flag kDayWindowFlags = Flag::DAY | Flag::HOUR | Flag::MINUTES | Flag::MINUTES_CHECK;

// Goes by the time alone and ignores already_taked, so a reward that has been taken can still be
// the open one. Setup adds the test for taken rewards where the button needs it.
bool IsTakeable(const CS_PlayerEventRewardData& reward, DateTime now) {
    return reward.EnableTakeOnTime(now);
}

// A reward without a window has none to end or begin.
bool IsPast(const CS_PlayerEventRewardData& reward, DateTime now) {
    // The end itself is not yet past: with an end of 14:00:00, the result is false at 14:00:00 and
    // true at 14:00:01.
    return reward.time_take_info && reward.time_take_info->GetEndTime(now) < now;
}

}  // namespace

// A reward

void UIPopupTimeEventContent::Init(const Ref<POPUP_TimeEvent>& popup) {
    mPopup_TimeEvent = popup;
    m_Reward->Init(nullptr, {}, false);
    // The circle's clip has to wait for a take; PlayTakeRewardAnimation starts it.
    m_RewardCircleAnim->Stop();
}

void UIPopupTimeEventContent::UnInit() {
    m_Reward->UnInit();
}

// The popup works out past, open and next, because they depend on the other rewards or on its last
// refresh. The row itself decides only mEnable_Take, which is as fresh as the latest Setup.
void UIPopupTimeEventContent::Setup(DateTime now, const Shared<CS_PlayerEventData>& event,
                                    const Shared<CS_PlayerEventRewardData>& reward, bool past, bool open, bool next) {
    mEventData = event;
    mRewardData = reward;
    mEnable_Take = IsTakeable(*reward, now) && !reward->already_taked;
    for (const Ref<UISpriteMulti>& frame : m_NextFrames) frame->SetActiveIndex(next ? 1 : 0);

    if (const Shared<CS_PlayerEventTimeTakeInfo>& window = reward->time_take_info) {
        const DateTime begin = window->GetBeginTime(now);
        const std::string begin_text = HalvTime::ParseDatetimeGracefull(begin, kWindowFlags);
        const std::string end_text = HalvTime::ParseDatetimeGracefull(window->GetEndTime(now), kWindowFlags);
        // An open window shows its begin and end. A closed one shows both only while its begin is
        // less than one day away by CalcDays; from one day on, the begin is printed with its day,
        // since the hours alone would not tell which day is meant.
        if (open) {
            m_TimeIcon->SetActiveIndex(1);
            m_TimeText->SetText("POPUP_TimeEvent_OnTime", {begin_text, end_text});
        } else {
            m_TimeIcon->SetActiveIndex(0);
            if (HalvTime::CalcDays(begin, now) < 1) {
                m_TimeText->SetText("POPUP_TimeEvent_OffTime", {begin_text, end_text});
            } else {
                m_TimeText->SetText("POPUP_TimeEvent_OffTimeNotToday",
                                    {HalvTime::ParseDatetimeGracefull(begin, kDayWindowFlags)});
            }
        }
    } else {
        // Without a window there are no hours to print, but the text of a reward drawn here
        // earlier still has to go.
        m_TimeIcon->SetActiveIndex(open ? 1 : 0);
        m_TimeText->SetText("");
    }

    m_Reward->Setup(reward->key_reward);
    SetupTakeButton(mEnable_Take);
    m_Disable->SetAlpha(past ? 1 : 0);
    // A past reward always gets a circle, with index 1 if it was taken and 0 if it was missed. Any
    // other reward gets one only once taken, so the picture can stay at index 1 even while it is
    // hidden.
    if (past) {
        SetupResultCircle(true, reward->already_taked);
    } else {
        SetupResultCircle(reward->already_taked, true);
    }
}

void UIPopupTimeEventContent::SetupTakeButton(bool enable) {
    m_TakeButton->SetActiveIndex(enable ? 1 : 0);
    UIColor::SetLabelTextColorCode(
        m_TakeButtonText, EnumName(enable ? UIColor::eCOLOR_PRE_SET::WhiteGra : UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UIPopupTimeEventContent::SetupResultCircle(bool show, bool taken) {
    m_ResultCircle->GetComponent<UISprite>()->SetAlpha(show ? 1 : 0);
    m_ResultCircle->SetActiveIndex(taken ? 1 : 0);
}

// Puts the row into its taken state without a new Setup. Clearing mEnable_Take makes a further
// press end early, even before the popup has set the row up again.
void UIPopupTimeEventContent::PlayTakeRewardAnimation() {
    mEnable_Take = false;
    SetupResultCircle(true, true);
    SetupTakeButton(false);
    m_RewardCircleAnim->Play();
}

void UIPopupTimeEventContent::OnTakeButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The answer from the last Setup counts here, not the clock at the press. If the server sees
    // it differently, the reply handler deals with the refusal.
    if (!mEnable_Take || !mEventData || !mRewardData) return;
    // Keeps the popup's timed check from setting the row up anew while the take is pending. Each
    // way through the reply has to switch the check on again or close the popup.
    if (mPopup_TimeEvent) mPopup_TimeEvent->SetIsTimeCheck(false);
    EventPopupParts::AskRewardTake(*mEventData, *mRewardData,
                                   Bind(this, &UIPopupTimeEventContent::G2C_PlayerEventRewardTakeAckHandler));
}

void UIPopupTimeEventContent::G2C_PlayerEventRewardTakeAckHandler(const G2C_PlayerEventRewardTakeAck& packet) {
    if (packet.result == ePlayerEventRewardTakeResult::Success) {
        StartRoutine(AppearReward(packet.real_reward_list, packet.reward_apply_data), "Reward");
        return;
    }
    // A true result closes the popup. Otherwise it stays open with its rows as they are, and the
    // timed check resumes.
    const bool changed = EventPopupParts::RefusedTake(packet, "POPUP_TimeEvent_TakeResultAlarm_");
    if (!mPopup_TimeEvent) return;
    if (changed) return mPopup_TimeEvent->Close();
    mPopup_TimeEvent->SetIsTimeCheck(true);
}

Routine UIPopupTimeEventContent::AppearReward(SharedRecords<CS_RewardData> real_reward_list,
                                              Shared<CS_RewardApplyData> reward_apply_data) {
    // The routine holds its own reference, so the steps after the wait do not depend on the row's
    // member. It is tested only after the wait, as the popup may have gone in the meantime.
    const Ref<POPUP_TimeEvent> popup = mPopup_TimeEvent;
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    // The row is marked as taken before input is unlocked, so the reward cannot be asked for
    // twice. The refresh comes last and works out the open and the next reward again.
    PlayTakeRewardAnimation();
    GameMain::UnlockInput();
    if (!popup) co_return;
    popup->SetIsTimeCheck(true);
    popup->Refresh(true);
}

// The popup

void POPUP_TimeEvent::OpenPopup(const Shared<CS_PlayerEventData>& event, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupTimeEventProperty>();
    request->m_EventData = event;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_TimeEvent::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mEventData = mProp->m_EventData;
    InitRowList<UIPopupTimeEventContent>(*m_TimeRewardScrollView, this, Bind(this, &POPUP_TimeEvent::OnRowsChanged));
    if (mEventData) {
        m_Title->SetText(mEventData->title);
        m_Description->SetText(mEventData->description);
        // Only one of the two countdown displays stays active: the bar if the event uses it,
        // otherwise the table with its texts. UpdateNextTime branches on the same flag.
        if (mEventData->use_time_progress) {
            m_NextRewardTable->Object().SetActive(false);
        } else {
            m_TimeProgress->Object().SetActive(false);
        }
    }
    // These stay empty if there is no event or it has no rewards, because Refresh then returns
    // before it reaches the countdown.
    m_TimeProgressText->SetText("");
    m_NextRewardText->SetText("");
    m_NextRewardTimeText->SetText("");
}

void POPUP_TimeEvent::Begin() {
    PopupBase::Begin();
    Refresh(true);
    SetIsTimeCheck(true);
}

void POPUP_TimeEvent::SetIsTimeCheck(bool check) {
    mIsTimeCheck = check;
    // The count starts anew on every switch, so the first check after a resume is a full second
    // away.
    tmpCheckSeconds = 0;
}

// Goes by list order, so the earlier entry wins where windows overlap. The caller must have made
// sure that mEventData is set.
Shared<CS_PlayerEventRewardData> POPUP_TimeEvent::FirstTakeable(DateTime now) const {
    for (const Shared<CS_PlayerEventRewardData>& reward : OrEmpty(mEventData->reward_list)) {
        if (reward && IsTakeable(*reward, now)) return reward;
    }
    return nullptr;
}

// With focus the list moves to the open reward. Without it a longer list keeps its scroll
// position, which matters when refreshes follow each other every second.
void POPUP_TimeEvent::Refresh(bool focus) {
    if (!mEventData || OrEmpty(mEventData->reward_list).IsEmpty()) {
        m_TimeRewardScrollView->Refresh(0);
        return;
    }
    const DateTime now = HalvTime::REAL_TIME();
    const List<Shared<CS_PlayerEventRewardData>>& rewards = *mEventData->reward_list;
    mCurrentReward = FirstTakeable(now);
    mNextReward = nullptr;
    if (mCurrentReward) {
        // While a reward is open, the next one is found by its idx and not by its place in the
        // list or its window: an open idx 2 looks for idx 3.
        const int next_idx = mCurrentReward->idx + 1;
        mNextReward = rewards.Find([&](const auto& reward) { return reward && reward->idx == next_idx; });
    } else {
        // With nothing open, the earliest begin after now wins. If the begins are 09:00, 12:00 and
        // 18:00 and it is 13:00, only 18:00 lies ahead and is chosen. Rewards without a window
        // cannot be chosen here.
        DateTime soonest = DateTime::MaxValue();
        for (const Shared<CS_PlayerEventRewardData>& reward : rewards) {
            if (!reward || !reward->time_take_info) continue;
            const DateTime begin = reward->time_take_info->GetBeginTime(now);
            if (begin > now && begin < soonest) {
                soonest = begin;
                mNextReward = reward;
            }
        }
    }
    // Both picks must be settled by now, and mEventData must be set, as UpdateNextTime reads it
    // without a test.
    UpdateNextTime();

    const int count = rewards.Count();
    // Comes after the picks, because OnRowsChanged compares the rows with them.
    m_TimeRewardScrollView->Refresh(count);
    // Up to three rewards go back to the start position. From four on, the open reward is brought
    // to the head of the list, if there is one and focus asks for it.
    if (count <= SCROLL_CENTER_COUNT) {
        m_TimeRewardScrollView->ResetPosition();
    } else if (focus && mCurrentReward) {
        m_TimeRewardScrollView->AdjustConstrainHeadIndex(rewards.IndexOf(mCurrentReward), false);
    }
}

void POPUP_TimeEvent::OnRowsChanged(const Items& items) {
    if (!mEventData) return;
    const DateTime now = HalvTime::REAL_TIME();
    const List<Shared<CS_PlayerEventRewardData>>& rewards = OrEmpty(mEventData->reward_list);
    // Read from the clock once more, so that no row is marked as next while some window is open,
    // even if the last Refresh found none.
    const bool any_takeable = static_cast<bool>(FirstTakeable(now));
    FillFoundRows<UIPopupTimeEventContent>(
        items, rewards, [&](UIPopupTimeEventContent& row, const Shared<CS_PlayerEventRewardData>& reward) {
            const bool open = mCurrentReward && mCurrentReward->idx == reward->idx;
            const bool next = mNextReward && mNextReward->idx == reward->idx && !any_takeable;
            row.Setup(now, mEventData, reward, IsPast(*reward, now), open, next);
        });
}

void POPUP_TimeEvent::UpdateNextTime() {
    // Cleared first so that an earlier countdown does not run on. OnLateUpdate reads this flag to
    // choose between drawing the bar and writing the time text.
    mHasResetTime = false;
    const DateTime now = HalvTime::REAL_TIME();
    const bool use_progress = mEventData->use_time_progress;
    if (!mNextReward) {
        if (use_progress) {
            NextRewardCountdown().ShowFull("POPUP_TimeEvent_NotNextReward");
        } else {
            m_NextRewardText->SetText("POPUP_TimeEvent_NotNextReward");
            m_NextRewardTimeText->SetText("");
            m_NextRewardTable->Reposition();
        }
        return;
    }
    // An open reward takes precedence over the countdown: both displays then say that something
    // can be taken now.
    const bool open_now = mCurrentReward && IsTakeable(*mCurrentReward, now);
    if (use_progress) {
        if (open_now) return NextRewardCountdown().ShowFull("POPUP_TimeEvent_NowTakeEnable");
        // The span runs from the start of today to the begin of the next window: at 15:00, with a
        // window from 18:00, it is 00:00 to 18:00. A reward without a window counts as beginning
        // now.
        NextRewardCountdown().Start(now.Date(),
                                    mNextReward->time_take_info ? mNextReward->time_take_info->GetBeginTime(now) : now);
        return;
    }
    if (open_now) {
        m_NextRewardText->SetText("POPUP_TimeEvent_NowTakeEnable");
        m_NextRewardTimeText->SetText("");
    } else {
        m_NextRewardText->SetText("POPUP_TimeEvent_NextReward");
        const DateTime begin = mNextReward->time_take_info ? mNextReward->time_take_info->GetBeginTime(now) : now;
        m_NextRewardTimeText->SetText(HalvTime::ParserShort(begin - now, false));
    }
    // The table is laid out again after both texts are set, since their widths may have changed.
    m_NextRewardTable->Reposition();
}

EventPopupParts::Countdown POPUP_TimeEvent::NextRewardCountdown() {
    // A new object is built on each call, so whatever must last between frames lives in the
    // popup's three reset-time fields.
    return {mHasResetTime,   mHasPrevResetTime,   mHasNextResetTime,
            *m_TimeProgress, *m_TimeProgressText, "POPUP_TimeEvent_NextRewardResetTime"};
}

void POPUP_TimeEvent::UpdateTimeProgress() {
    NextRewardCountdown().Draw();
}

// Besides the two refreshes that the rules ask for, the popup refreshes once the next window opens, so that its
// countdown does not stand at zero.
void POPUP_TimeEvent::OnLateUpdate() {
    if (!mIsTimeCheck || !mEventData) return;
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds < 1) return;
    const DateTime now = HalvTime::REAL_TIME();
    tmpCheckSeconds = 0;
    // The tests run in order and the first that applies ends the work of this frame. The end of
    // the open window comes first, because both picks are out of date from then on.
    if (mCurrentReward && mCurrentReward->time_take_info && mCurrentReward->time_take_info->GetEndTime(now) < now)
        return Refresh(true);
    // Passes no focus: this holds on every later check too, and moving the list each time would
    // undo the player's scrolling.
    if (mEventData->end_time < now) return Refresh(false);
    if (!mNextReward) return;
    // A reward without a window gets the largest date, so it cannot trigger the refresh below.
    const DateTime next_begin =
        mNextReward->time_take_info ? mNextReward->time_take_info->GetBeginTime(now) : DateTime::MaxValue();
    // Applies only while nothing is open; with an open reward, the end of its window brings the
    // refresh.
    if (!mCurrentReward && next_begin <= now) return Refresh(true);
    if (mHasResetTime) return UpdateTimeProgress();
    const int width = m_NextRewardTimeText->Width();
    m_NextRewardTimeText->SetText(HalvTime::ParserTimeFormat(next_begin - now));
    // The layout is redone only when the new text has another width, not on each tick.
    if (m_NextRewardTimeText->Width() != width) m_NextRewardTable->Reposition();
}

void POPUP_TimeEvent::UnInit() {
    m_TimeRewardScrollView->ItemDestroy();
    PopupBase::UnInit();
}

}  // namespace zqd
