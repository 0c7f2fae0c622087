/*
 * Shows the steps of one event as a scrolling list and keeps each row's state current. Setup on
 * the list stores the steps and refreshes the scroll, whose delegates hand every visible row its
 * step. A row then works out whether it is locked, open, completed or taken from PlayerEventData
 * and paints itself to match. Rows hold no progress of their own, so RefreshUI must run again to
 * show a change. Button clicks are passed on to the page together with the row's state.
 */
#include "screens/events/ui_uevent_step.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/common.h"
#include "net/packets/event.h"
#include "player/player_event_data.h"
#include "screens/events/page_uevent.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIUEventStepItem) {
    ZQD_FIELDS(m_MainIcon, m_Title, m_Progress, m_ProgressText, m_Reward, m_BtnDisabler, m_BtnSprite, m_BtnIcon,
               m_BtnText, m_Disable, m_Lock, m_Completed, m_DisableWaitTimeText);
    ZQD_HANDLERS(OnBtnClicked);
}

ZQD_DESCRIBE(UIUEventStep) {
    ZQD_FIELDS(m_Description);
}

// A step

void UIUEventStepItem::Init(const Ref<PAGE_UEvent>& page) {
    mPage = page;
    m_Reward->Init(nullptr);
}

void UIUEventStepItem::UnInit() {
    m_Reward->UnInit();
    mData = nullptr;
    mPage = nullptr;
    mEventIDN = 0;
}

// All fields are stored before RefreshUI runs, because it reads the event, the step and
// mIsInfoShow together.
void UIUEventStepItem::Setup(int event_idn, const Shared<CS_UEventObject_Step>& step, bool show_information) {
    mEventIDN = event_idn;
    mData = step;
    m_Reward->Setup(step->reward);
    mIsInfoShow = show_information;
    RefreshUI();
}

void UIUEventStepItem::ShowOwnLook() {
    m_MainIcon->SetupEventTypeIcon(mData->icon_name);
    m_Title->SetText(GlobalData::GetLocalizeTextParse(mData->title));
}

// Rebuilds the whole look from scratch: the flags are cleared first, so nothing from the step that
// the row showed before can leak into this one.
void UIUEventStepItem::RefreshUI() {
    mIsLocked = mIsCompleted = mIsTaked = mHasUnlockTime = false;
    m_DisableWaitTimeText->SetText("");
    // UnInit drops the step, and a countdown still running in OnLateUpdate can lead back here
    // afterwards.
    if (!mData) return;
    const PlayerEventData& events = PlayerEventData::Instance();
    const Shared<CS_UEventObjectPlayerData> progress = events.UEvent_FindObjectPlayerData(mEventIDN, mData->idx);
    if (progress) {
        // The clamp is for display only; completion below compares the raw value. With 12 of 10
        // done, the text reads "10 / 10" and the bar is full. A target of 0 also gives a full bar
        // and avoids a division by zero.
        const int value = std::min(progress->current_value, mData->complete_value);
        m_Progress->SetValue(mData->complete_value > 0 ? static_cast<float>(value) / mData->complete_value : 1.0f);
        m_ProgressText->SetText(Format("{0} / {1}", value, mData->complete_value));
        mIsCompleted = progress->current_value >= mData->complete_value;
        mIsTaked = progress->HasFlag(eUEventObjectPlayerFlag::IsTaked);
    } else {
        m_Progress->SetValue(0);
        m_ProgressText->SetText(Format("{0} / {1}", 0, mData->complete_value));
    }
    m_Completed->SetAlpha(mIsTaked ? 1 : 0);
    // Completed steps return before the lock is looked at, so a finished step can't appear locked.
    // The button stays enabled until the reward is taken.
    if (mIsCompleted || mIsTaked) {
        m_BtnSprite->SetActiveIndex(1);
        m_BtnIcon->SetActiveIndex(1);
        m_BtnText->SetText("PAGE_UEvent_TakeEnableBtn");
        m_BtnText->Label()->SetColor(UIColor::GetButtonWordsColor(true));
        m_BtnDisabler->SetDisable(mIsTaked);
        m_Disable->SetAlpha(mIsTaked ? 1 : 0);
        m_Lock->SetAlpha(0);
        ShowOwnLook();
        return;
    }
    m_BtnSprite->SetActiveIndex(0);
    m_BtnIcon->SetActiveIndex(0);
    m_BtnText->SetText("PAGE_UEvent_GotoBtn");
    m_BtnText->Label()->SetColor(UIColor::GetButtonWordsColor(false));
    // An unfinished step's button leads to the content, so it is enabled only when the step has
    // somewhere to jump to.
    m_BtnDisabler->SetDisable(!mData->shortcut_jump);
    // Steps with an idx below 2, or without kind_data, are never locked. The call also supplies
    // mUnlockTime, which the countdown below uses.
    if (mData->idx >= 2 && mData->kind_data) mIsLocked = events.UEvent_IsStepLocked(mEventIDN, *mData, mUnlockTime);
    if (!mIsLocked) {
        m_Disable->SetAlpha(0);
        m_Lock->SetAlpha(0);
        ShowOwnLook();
        return;
    }
    const DateTime now = HalvTime::REAL_TIME();
    // MaxValue stands for no known time. In that case, or when the time has already passed, the
    // row stays locked without a countdown.
    if (mUnlockTime != DateTime::MaxValue() && mUnlockTime > now) {
        mHasUnlockTime = true;
        m_DisableWaitTimeText->SetText(HalvTime::ParserTimeFormat(mUnlockTime - now));
    }
    m_Disable->SetAlpha(1);
    m_Lock->SetAlpha(1);
    // Without the event's information flag, a locked step hides its icon and title, while its
    // reward and progress remain visible.
    if (mIsInfoShow) {
        ShowOwnLook();
    } else {
        m_MainIcon->SetupEventTypeIcon("unknown");
        m_Title->SetText(GlobalData::GetLocalizeText("PAGE_UEvent_Step_LockTitle"));
    }
}

// Counts unscaled time, so the text changes about once a second even if game time is slowed or
// paused. When the time comes, RefreshUI asks again whether the step is locked rather than simply
// opening it.
void UIUEventStepItem::OnLateUpdate() {
    if (!mHasUnlockTime) return;
    mSeconds += Time::UnscaledDelta();
    if (mSeconds < 1) return;
    mSeconds = 0;
    const DateTime now = HalvTime::REAL_TIME();
    if (mUnlockTime <= now) {
        mHasUnlockTime = false;
        return RefreshUI();
    }
    m_DisableWaitTimeText->SetText(HalvTime::ParserTimeFormat(mUnlockTime - now));
}

void UIUEventStepItem::OnBtnClicked() {
    // The lock has to be checked here as well, since a locked step with a shortcut keeps its
    // button enabled.
    if (!mPage || !mData || mIsLocked) return;
    mPage->OnObjectButton(mEventIDN, *mData, mIsCompleted, mIsTaked);
}

// The steps

void UIUEventStep::UnInit() {
    mObjectList.Clear();
    UEventObjectList::UnInit();
}

// The steps must be in mObjectList before RefreshViewList, which takes the row count and the
// centre row from it.
void UIUEventStep::Setup(const Shared<CS_UEventDetailData>& detail) {
    BeginShow(detail);
    mObjectList = detail->step_data->value_list;
    RefreshViewList();
    m_Title->SetText(detail->step_data->title);
    UpdateRemainText();
    m_Description->SetText(detail->step_data->description);
    EndShow();
}

// Centres the step selected last, if it is in the list. Otherwise it takes the first one completed
// but not taken, or else the one after the last taken. With steps 1 and 2 of 4 taken and 3 in
// progress, i = 1 gives index 2, the third step. With all 4 taken, the minimum keeps it at index
// 3.
void UIUEventStep::RefreshViewList() {
    if (!mData) return;
    m_Scroll->Refresh(mObjectList.Count());
    PlayerEventData& events = PlayerEventData::Instance();
    int center =
        mObjectList.FindIndex([&](const auto& step) { return step->idx == events.UEvent_LAST_SELECTED_OBJECT; });
    if (center < 0) {
        center = 0;
        for (int i = 0; i < mObjectList.Count(); ++i) {
            const auto progress = events.UEvent_FindObjectPlayerData(mData->event_idn, mObjectList[i]->idx);
            const bool taken = progress && progress->HasFlag(eUEventObjectPlayerFlag::IsTaked);
            const bool completed = progress && progress->current_value >= mObjectList[i]->complete_value;
            if (completed && !taken) {
                center = i;
                break;
            }
            if (taken) center = std::min(i + 1, mObjectList.Count() - 1);
        }
    }
    m_Scroll->UpdateHeadIndexMoveOnCenter(center, true);
    // The remembered step counts for one refresh only; later ones go by progress again.
    events.UEvent_LAST_SELECTED_OBJECT = 0;
}

void UIUEventStep::ScrollInitDelegate(const Items& items) {
    EachRow<UIUEventStepItem>(items, [this](UIUEventStepItem& row) { row.Init(mPage); });
}

void UIUEventStep::ScrollRemoveDelegate(const Items& items) {
    EachRow<UIUEventStepItem>(items, [](UIUEventStepItem& row) { row.UnInit(); });
}

void UIUEventStep::ScrollChangeIndexDelegate(const Items& items) {
    const bool info = mData && HasAnyFlag(mData->step_data->flags, eUEventData_Step_Flag::InfoShow);
    SetupRows<UIUEventStepItem>(
        items, mObjectList, [&](UIUEventStepItem& row, const auto& step) { row.Setup(mData->event_idn, step, info); });
}

}  // namespace zqd
