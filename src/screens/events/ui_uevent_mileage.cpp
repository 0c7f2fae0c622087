/*
 * Shows one mileage event as a scrolling list of objectives and a point bar with a marker for each
 * point reward. Setup takes in the objectives, then RefreshViewList sorts them, refreshes the
 * scroll and ends by redrawing the bar; the scroll has its rows filled through the Scroll
 * delegates. Rows and markers read progress and taken marks from PlayerEventData at each redraw
 * and keep only what that redraw worked out. Presses are passed on to PAGE_UEvent, so a row or
 * marker needs Init, which supplies the page, before Setup.
 */
#include "screens/events/ui_uevent_mileage.h"

#include <algorithm>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/common.h"
#include "net/packets/event.h"
#include "player/player_event_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/events/page_uevent.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIUEventMileageItem) {
    ZQD_FIELDS(m_FlagSprite, m_FlagText, m_Title, m_PointValue, m_Progress, m_ProgressText, m_Reward, m_BtnDisabler,
               m_BtnSprite, m_BtnIcon, m_DisableWhenTaked);
    ZQD_HANDLERS(OnBtnClicked);
}

ZQD_DESCRIBE(UIUEventMileagePointItem) {
    ZQD_FIELDS(m_DotSprite, m_PointText, m_Disable, m_Taked, m_Reward, m_RewardTakeTween);
}

ZQD_DESCRIBE(UIUEventMileage) {
    ZQD_FIELDS(m_PointProgress, m_PointProgressValueText, m_ImageLoader, m_PointProductArea, m_PointProductMinMax,
               m_PointItemTemplate);
}

using Kind = eUEventObjectKindType;

// An objective

void UIUEventMileageItem::Init(const Ref<PAGE_UEvent>& page) {
    mPage = page;
    m_Reward->Init(nullptr);
}

void UIUEventMileageItem::UnInit() {
    m_Reward->UnInit();
    // With the data and the page let go, a late press finds nothing to report and OnBtnClicked
    // returns at once.
    mData = nullptr;
    mPage = nullptr;
}

void UIUEventMileageItem::Setup(int event_idn, const Shared<CS_UEventObject_Mileage>& objective) {
    mEventIDN = event_idn;
    mData = objective;
    // The index picks the flag's picture, 0 for daily, 1 for once and 2 for repeat, so the sprites
    // on the widget have to stand in that order.
    switch (objective->kind) {
        case Kind::Repeat:
            m_FlagSprite->SetActiveIndex(2);
            m_FlagText->SetText("PAGE_UEvent_Mileage_Kind_Repeat");
            break;
        case Kind::Once:
            m_FlagSprite->SetActiveIndex(1);
            m_FlagText->SetText("PAGE_UEvent_Mileage_Kind_Once");
            break;
        case Kind::Daily:
            m_FlagSprite->SetActiveIndex(0);
            m_FlagText->SetText("PAGE_UEvent_Mileage_Kind_Daily");
            break;
        default: break;
    }
    m_Title->SetText(GlobalData::GetLocalizeTextParse(objective->title));
    m_PointValue->SetText("PAGE_UEvent_MileagePointValue", {objective->complete_add_point});
    m_Reward->Setup(objective->reward);
    // Has to follow the assignments above, as RefreshUI reads mEventIDN and mData. It can also be
    // called alone to redraw the row when just the progress has changed.
    RefreshUI();
}

// A repeat count needs the objective's points to be above 0.
void UIUEventMileageItem::RefreshUI() {
    // Cleared before anything else because the branch without progress does not set them; a reused
    // row would otherwise keep the state of its last objective.
    mIsCompleted = mIsTaked = false;
    if (!mData) return;
    const PlayerEventData& events = PlayerEventData::Instance();
    const auto progress = events.UEvent_FindObjectPlayerData(mEventIDN, mData->idx);
    const int goal = mData->complete_value;
    if (progress) {
        const bool repeat = mData->kind == Kind::Repeat;
        // With a goal of 5 and a count of 7, a once or daily objective reads "5 / 5", while a
        // repeat one reads "7 / 5".
        const int value = repeat ? progress->current_value : std::min(progress->current_value, goal);
        std::string suffix;
        if (repeat && !events.HasUEventFlag(eUEventFlag::HideRepeatCount) && progress->mileage_point_data &&
            mData->complete_add_point > 0) {
            // The number of completions is worked out from the points earned: 30 added points at
            // 10 each give 3 and the suffix " (3)". A single completion gets no suffix.
            const int times = progress->mileage_point_data->added_point / mData->complete_add_point;
            if (times > 1) suffix = Format(" ({0})", times);
        }
        // A repeat count can pass its goal, so 7 of 5 gives 1.4 and is cut to a full bar. A goal
        // of 0 is drawn full and is not divided by. The cast keeps 3 of 4 at 0.75, where whole
        // numbers would give 0.
        m_Progress->SetValue(goal > 0 ? std::min(1.0f, static_cast<float>(value) / goal) : 1.0f);
        m_ProgressText->SetText(Format("{0} / {1}", value, goal) + suffix);
        mIsCompleted = progress->current_value >= goal;
        mIsTaked = progress->HasFlag(eUEventObjectPlayerFlag::IsTaked);
    } else {
        m_Progress->SetValue(0);
        m_ProgressText->SetText(Format("{0} / {1}", 0, goal));
    }
    m_DisableWhenTaked->SetAlpha(mIsTaked ? 1 : 0);
    // Being taken counts on its own, so the button keeps its take look even if the count now reads
    // below the goal.
    const bool take = mIsCompleted || mIsTaked;
    m_BtnSprite->SetActiveIndex(take ? 1 : 0);
    m_BtnIcon->SetActiveIndex(take ? 1 : 0);
    // The one button has two uses. In its take state it is disabled once the reward is taken;
    // before the goal is met it is a shortcut, disabled when the objective has none.
    m_BtnDisabler->SetDisable(take ? mIsTaked : !mData->shortcut_jump);
}

void UIUEventMileageItem::OnBtnClicked() {
    if (!mPage || !mData) return;
    // The page gets both flags as of the last RefreshUI and chooses what the press does.
    mPage->OnObjectButton(mEventIDN, *mData, mIsCompleted, mIsTaked);
}

// A marker

void UIUEventMileagePointItem::Init(const Ref<PAGE_UEvent>& page) {
    mPage = page;
    m_Reward->Init(nullptr);
}

void UIUEventMileagePointItem::UnInit() {
    m_Reward->UnInit();
    mData = nullptr;
    mPage = nullptr;
}

void UIUEventMileagePointItem::Setup(int event_idn, const Shared<CS_UEventMileagePointData>& data, float x, bool taken,
                                     bool reached) {
    mEventIDN = event_idn;
    mData = data;
    Object().SetActive(true);
    m_Reward->Setup(data->reward);
    m_PointText->SetText(ToText(data->complete_point, "N0"));
    // Just x changes; y and z stay as the template had them, so the markers remain on one line.
    const Vector3 at = Object().LocalPosition();
    Object().SetLocalPosition({x, at.y, at.z});
    m_Disable->SetAlpha(reached ? 0 : 1);
    m_Taked->SetAlpha(taken ? 1 : 0);
    // This flag decides both the pulsing reward and what a press does, so the two cannot disagree.
    mIsTakeEnabled = reached && !taken;
    if (mIsTakeEnabled) {
        m_Reward->SetTooltipCallback(Bind(this, &UIUEventMileagePointItem::OnTooltipCallback));
        m_RewardTakeTween->SetEnabled(true);
        m_RewardTakeTween->ResetToBeginning();
        m_RewardTakeTween->PlayForward();
    } else {
        // Rewound before it is switched off, so that a reused marker does not stay at a scale from
        // the middle of the pulse.
        m_RewardTakeTween->ResetToBeginning();
        m_RewardTakeTween->SetEnabled(false);
    }
    // A taken reward lights its dot even when the points now read below its mark.
    m_DotSprite->SetActiveIndex(reached || taken ? 1 : 0);
}

void UIUEventMileagePointItem::SetInactive() {
    Object().SetActive(false);
}

void UIUEventMileagePointItem::OnTooltipCallback(Ref<UIWidget>, Shared<CS_RewardData>) {
    // The flag is tested again here because Setup attaches this callback without detaching it in
    // its other branch. A marker that can no longer be taken falls through to the plain tooltip.
    if (mIsTakeEnabled && mPage && mData) {
        mPage->OnRewardTake(mEventIDN, mData->object_idx);
        return;
    }
    m_Reward->DrawTooltip(true);
}

// The widget

// Its marker and its list are set up when the widget is first shown, as its content is built then.
// The markers stand by the point area's width, which the content's layout has given it by now.
void UIUEventMileage::OnContentBuilt() {
    // The template serves only to be copied; left active, it would show as a marker that belongs
    // to no reward.
    m_PointItemTemplate->Object().SetActive(false);
}

void UIUEventMileage::UnInit() {
    mObjectList.Clear();
    UEventObjectList::UnInit();
}

void UIUEventMileage::ReleaseContent() {
    m_ImageLoader->UnSet();
    for (const Ref<UIUEventMileagePointItem>& marker : mPointItemList) {
        if (marker) marker->UnInit();
    }
    // Emptied so that RefreshPointList clones new markers when the content is built again, instead
    // of reusing ones that have had UnInit.
    mPointItemList.Clear();
}

void UIUEventMileage::Setup(const Shared<CS_UEventDetailData>& detail) {
    BeginShow(detail);
    const CS_UEventData_Mileage& mileage = *detail->mileage_data;
    mObjectList = mileage.value_list;
    const std::string tag = Format("UEvent_IMAGE_{0}", detail->event_idn);
    // Showing the same event again keeps its picture; the loader is reset only when the tag, which
    // carries the event's number, differs.
    if (m_ImageLoader->ImageTag() != tag) {
        m_ImageLoader->UnSet();
        m_ImageLoader->Setup(tag, mileage.image_url, PAGE_UEvent::ImagePath(mileage.image_url));
    }
    RefreshViewList();
    m_Title->SetText(mileage.title);
    UpdateRemainText();
    mHasDailyObject = mObjectList.Exists([](const auto& objective) { return objective->kind == Kind::Daily; });
    // The date without its time plus one day is the coming midnight: a first show at 22:30 on the
    // 5th gives 00:00 on the 6th. Without daily objectives the maximum date means it never comes
    // due.
    mNextRefreshTimeForDailyObject = mHasDailyObject ? HalvTime::REAL_TIME().Date().AddDays(1) : DateTime::MaxValue();
    EndShow();
}

void UIUEventMileage::RefreshViewList() {
    if (!mData) return;
    PlayerEventData& events = PlayerEventData::Instance();
    const int event_idn = mData->event_idn;
    // UEvent_OrderBy ranks first and the objective's idx settles ties, so equal ranks keep the
    // same order at each refresh.
    std::stable_sort(mObjectList.begin(), mObjectList.end(), [&](const auto& a, const auto& b) {
        const int order_a = events.UEvent_OrderBy(event_idn, a->idx);
        const int order_b = events.UEvent_OrderBy(event_idn, b->idx);
        return order_a != order_b ? order_a < order_b : a->idx < b->idx;
    });
    m_Scroll->Refresh(mObjectList.Count());
    const int center = mObjectList.FindIndex(
        [&](const auto& objective) { return objective->idx == events.UEvent_LAST_SELECTED_OBJECT; });
    // The objective picked last is brought to the middle, which keeps the player's place on
    // return; when it is not in this list, the scroll goes back to its start.
    if (center >= 0) {
        m_Scroll->UpdateHeadIndexMoveOnCenter(center, true);
    } else {
        m_Scroll->ResetPosition();
    }
    // Used up once, so that the next refresh does not centre on the same objective again.
    events.UEvent_LAST_SELECTED_OBJECT = 0;
    RefreshPointList();
}

// Without point rewards the bar stands empty and no marker is placed.
float UIUEventMileage::MarkerX(float width, Vector2 margins, int complete_point, int max_point) {
    // With a width of 600 and a maximum of 1000, a reward at 500 points stands at 300.
    const float share = max_point > 0 ? static_cast<float>(complete_point) / static_cast<float>(max_point) : 0.0f;
    // Margins of 24 pull a marker at 600 back to 576 and push one at 6 out to 24. The inner max
    // matters for a narrow area: at width 40 the upper limit would be 16, below the lower one,
    // which std::clamp does not allow.
    return std::clamp(width * share, margins.x, std::max(margins.x, width - margins.y));
}

void UIUEventMileage::RefreshPointList() {
    if (!mData) return;
    const CS_UEventData_Mileage& mileage = *mData->mileage_data;
    const PlayerEventData& events = PlayerEventData::Instance();
    const int max = mileage.GetMaxMileage();
    // Capped at the highest mileage so that the bar and its number stop there together; a reward
    // at exactly that mileage still counts as reached.
    const int points = std::min(events.UEvent_GetAllMileagePoints(mData->event_idn), max);
    m_PointProgress->SetValue(max > 0 ? static_cast<float>(points) / static_cast<float>(max) : 0.0f);
    m_PointProgressValueText->SetText(ToText(points, "N0"));
    const float width = static_cast<float>(m_PointProductArea->Width());
    const List<Shared<CS_UEventMileagePointData>>& rewards = mileage.mileage_reward_list;
    for (int i = 0; i < rewards.Count(); ++i) {
        // Markers are kept from one refresh to the next and cloned only when there are more
        // rewards than markers. With 3 markers and 5 rewards, two are added.
        if (i >= mPointItemList.Count()) {
            const Ref<UIUEventMileagePointItem> marker =
                CloneObjectOf(m_PointItemTemplate, Ref<SceneObject>(&m_PointProductArea->Object()));
            marker->Object().SetActive(true);
            marker->Init(mPage);
            mPointItemList.Add(marker);
        }
        const CS_UEventMileagePointData& reward = *rewards[i];
        const auto progress = events.UEvent_FindObjectPlayerData(mData->event_idn, reward.object_idx);
        const bool taken = progress && progress->HasFlag(eUEventObjectPlayerFlag::IsTaked);
        // The area's own origin is its middle.
        const float x = MarkerX(width, m_PointProductMinMax, reward.complete_point, max) - width / 2;
        // MarkerX measures from the left edge, so half the width has been taken off: 576 in an
        // area of 600 becomes 276.
        mPointItemList[i]->Setup(mData->event_idn, rewards[i], x, taken, points >= reward.complete_point);
    }
    // Spare markers are hidden, not removed, and Setup switches them on again when a longer list
    // needs them.
    for (int i = rewards.Count(); i < mPointItemList.Count(); ++i) mPointItemList[i]->SetInactive();
}

void UIUEventMileage::OnShownFrame() {
    if (!mHasDailyObject || mNextRefreshTimeForDailyObject > HalvTime::REAL_TIME()) return;
    // Moved on before the check, so it runs once for each midnight and not on every frame. After a
    // jump of several days, each frame steps one day until the time lies ahead again.
    mNextRefreshTimeForDailyObject = mNextRefreshTimeForDailyObject.AddDays(1);
    if (PlayerEventData::Instance().UEvent_CheckMileageObjectDailyCheck()) m_Scroll->Refresh();
}

void UIUEventMileage::ScrollInitDelegate(const Items& items) {
    EachRow<UIUEventMileageItem>(items, [this](UIUEventMileageItem& row) { row.Init(mPage); });
}

void UIUEventMileage::ScrollRemoveDelegate(const Items& items) {
    EachRow<UIUEventMileageItem>(items, [](UIUEventMileageItem& row) { row.UnInit(); });
}

void UIUEventMileage::ScrollChangeIndexDelegate(const Items& items) {
    // Rows take their objectives from mObjectList by place, which is why RefreshViewList sorts the
    // list before it refreshes the scroll.
    SetupRows<UIUEventMileageItem>(items, mObjectList, [&](UIUEventMileageItem& row, const auto& objective) {
        row.Setup(mData->event_idn, objective);
    });
}

}  // namespace zqd
