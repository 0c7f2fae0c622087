/*
 * Pages through the player's valid reward-take events and lets rewards be taken from their rows.
 * Init gathers the events and prepares the dots and the row list, Begin picks a page, and
 * UpdateChange draws it, while OnRewardItemsChanged fills the rows from the selected event. A
 * click on a row hands the take to EventPopupParts; a successful answer starts a routine on the
 * popup that shows the reward, then either stamps the row or goes back through UpdateChange. The
 * selected index and the selected event describe the same page, so they have to change together.
 */
#include "screens/events/popup_event.h"

#include "screens/events/event_popup_parts.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/event.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIEventRewardContents) {
    ZQD_FIELDS(m_Title, m_Reward, m_Lights, m_LightTweens, m_TakedBG, m_TakedCircle);
    // SetLights tests both of these for null before use, while the required fields above are used
    // untested.
    ZQD_OPTIONAL_FIELDS(m_TakeButton, m_TakeButtonText);
    ZQD_HANDLERS(OnTakeClicked);
}

ZQD_DESCRIBE(POPUP_Event) {
    ZQD_FIELDS(m_Title, m_ImageLoader, m_LeftArrowBtn, m_RightArrowBtn, m_DotsGrid, m_DotTemplate, m_Description,
               m_TimeProgress, m_TimeProgressText, m_RewardScroll);
    ZQD_HANDLERS(OnLeftClicked, OnRightClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// A null entry in the list counts as a reward that cannot be taken, so callers need not filter the
// list first.
bool AnyTakeEnable(const CS_PlayerEventData& event) {
    return OrEmpty(event.reward_list).Exists([](const auto& reward) { return reward && reward->take_enable; });
}

}  // namespace

// A reward

void UIEventRewardContents::Init(const Ref<POPUP_Event>& popup) {
    mPopup = popup;
    m_Reward->Init(nullptr);
    SetLights(false);
}

void UIEventRewardContents::SetLights(bool on) {
    for (const Ref<UISprite>& light : m_Lights) light->SetAlpha(on ? 1 : 0);
    for (const Ref<TweenRotation>& tween : m_LightTweens) tween->SetEnabled(on);
    if (m_TakeButton) m_TakeButton->SetActiveIndex(on ? 1 : 0);
    if (m_TakeButtonText) {
        UIColor::SetLabelTextColorCode(
            m_TakeButtonText, EnumName(on ? UIColor::eCOLOR_PRE_SET::WhiteGra : UIColor::eCOLOR_PRE_SET::BeigeStrong));
    }
}

// `reward` must not be null, as it is read at once. A row can be given another reward later, so
// the lights and both taken marks are set in both directions here and nothing of the previous
// reward stays visible.
void UIEventRewardContents::Setup(const Shared<CS_PlayerEventData>& event,
                                  const Shared<CS_PlayerEventRewardData>& reward) {
    mEventData = event;
    mRewardData = reward;
    m_Title->SetText(reward->title);
    m_Reward->Setup(reward->key_reward);
    SetLights(reward->take_enable);
    m_TakedBG->SetAlpha(reward->already_taked ? 1 : 0);
    m_TakedCircle->SetAlpha(reward->already_taked ? 1 : 0);
}

// Once mPopup is cleared, an answer that still arrives neither starts the reward display nor
// closes the popup.
void UIEventRewardContents::UnInit() {
    m_Reward->UnInit();
    mEventData = nullptr;
    mRewardData = nullptr;
    mPopup = nullptr;
}

void UIEventRewardContents::OnTakeClicked() {
    EventPopupParts::TakeFromRow(mEventData, mRewardData, "POPUP_Event_TakeResultAlarm_",
                                 Bind(this, &UIEventRewardContents::G2C_PlayerEventRewardTakeAckHandler));
}

// The player state has the take, or the fresh event list, by now.
void UIEventRewardContents::G2C_PlayerEventRewardTakeAckHandler(const G2C_PlayerEventRewardTakeAck& packet) {
    if (packet.result == ePlayerEventRewardTakeResult::Success) {
        // The popup runs the display, for the row may show another reward before it ends.
        if (mPopup) mPopup->StartRoutine(AppearReward(packet.real_reward_list, packet.reward_apply_data), "Reward");
        return;
    }
    // The popup closes only for those refusals where RefusedTake returns true; after the others it
    // stays open on the same page.
    if (EventPopupParts::RefusedTake(packet, "POPUP_Event_TakeResultAlarm_") && mPopup) mPopup->Close();
}

// The parameters are taken by value so that the coroutine keeps its own handles after the packet
// that carried them is gone. The popup and the row are likewise held in locals, because UnInit can
// clear mPopup during the wait; after the wait the code goes through these locals and tests them
// before use.
Routine UIEventRewardContents::AppearReward(SharedRecords<CS_RewardData> real_reward_list,
                                            Shared<CS_RewardApplyData> reward_apply_data) {
    const Ref<POPUP_Event> popup = mPopup;
    const Ref<UIEventRewardContents> row = this;
    SetLights(false);
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    // Input is unlocked before the popup is tested, so the early return below cannot leave it
    // locked.
    GameMain::UnlockInput();
    if (!popup) co_return;
    // This is the first event in list order with something to take, not the next one after the
    // current page. With events 0, 1 and 2, a take on page 2 moves to page 0 if that still has a
    // reward to take. At -1 no event has one left, so the page stays and just this row is marked
    // by hand.
    const int next = popup->GetTakeEanbleEventIndex();
    if (next == -1) {
        if (row) {
            row->m_TakedBG->SetAlpha(1);
            if (const Ref<ClipPlayer> stamp = row->m_TakedCircle->GetComponent<ClipPlayer>()) {
                row->m_TakedCircle->SetAlpha(0);
                stamp->Play();
            } else {
                row->m_TakedCircle->SetAlpha(1);
            }
        }
    } else {
        // The taken reward and those that it enabled are drawn again, also when the same event stays on show.
        popup->UpdateChange(next, true);
    }
    // UpdateChange skips the countdown when the page stays the same, and the stamp branch never
    // calls it, so it is brought up to date here for both.
    popup->OnTaked();
}

// The popup

void POPUP_Event::OpenPopup(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupEventProperty>();
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_Event::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_TimeProgressText->SetText("");
    InitRowList<UIEventRewardContents>(*m_RewardScroll, this, Bind(this, &POPUP_Event::OnRewardItemsChanged));

    mEventList.Clear();
    for (const Shared<CS_PlayerEventData>& event : OrEmpty(PlayerEventData::Instance().EventDataList())) {
        if (event && event->event_type == ePlayerEventType::RewardTake && event->IsRewardValid()) mEventList.Add(event);
    }

    m_DotTemplate->SetActiveIndex(0);
    mDotSpriteList.Clear();
    // The template itself serves as dot 0, so clones start at index 1: three events make two
    // clones and three dots. Dot i belongs to event i, and UnInit relies on the same layout.
    mDotSpriteList.Add(m_DotTemplate);
    if (mEventList.Count() >= 2) {
        for (int i = 1; i < mEventList.Count(); ++i) {
            const Ref<UISpriteMulti> dot = CloneObjectOf(m_DotTemplate, Ref<SceneObject>(&m_DotsGrid->Object()));
            dot->SetActiveIndex(0);
            mDotSpriteList.Add(dot);
        }
        m_DotsGrid->Reposition();
    }
    // With two or more events both arrows stay as they are, even on the first and last page, where
    // UpdateChange ignores the step.
    if (mEventList.Count() == 1) {
        m_LeftArrowBtn->SetIsEnabled(false);
        m_RightArrowBtn->SetIsEnabled(false);
    }
}

void POPUP_Event::OnRewardItemsChanged(const Items& items) {
    // No event is selected until UpdateChange has run, and the list is dereferenced just below, so
    // both cases have to leave here.
    if (!mCurrentSelectedEvent || OrEmpty(mCurrentSelectedEvent->reward_list).IsEmpty()) return;
    const auto& rewards = *mCurrentSelectedEvent->reward_list;
    FillFoundRows<UIEventRewardContents>(items, rewards, [this](UIEventRewardContents& row, const auto& reward) {
        row.Setup(mCurrentSelectedEvent, reward);
    });
}

void POPUP_Event::Begin() {
    PopupBase::Begin();
    tmpCheckSeconds = 1;
    const int first = GetTakeEanbleEventIndex();
    // With nothing to take the first page is shown. If there are no events at all, index 0 is
    // already out of range and UpdateChange draws nothing.
    UpdateChange(first == -1 ? 0 : first);
}

int POPUP_Event::GetTakeEanbleEventIndex() const {
    for (int i = 0; i < mEventList.Count(); ++i) {
        if (AnyTakeEnable(*mEventList[i])) return i;
    }
    return -1;
}

// An index out of range is ignored, which is what stops the arrows at both ends. For the page
// already shown, `redraw` refreshes the rows alone: title, picture and scroll head are not set
// again.
void POPUP_Event::UpdateChange(int index, bool redraw) {
    if (index < 0 || index >= mEventList.Count()) return;
    if (index == mCurrentSelectedIdx) {
        if (redraw) m_RewardScroll->Refresh();
        return;
    }
    // The index is -1 before the first page is shown, so there may be no old dot to switch off.
    if (mDotSpriteList.HasIndex(mCurrentSelectedIdx)) mDotSpriteList[mCurrentSelectedIdx]->SetActiveIndex(0);
    mCurrentSelectedIdx = index;
    if (mDotSpriteList.HasIndex(index)) mDotSpriteList[index]->SetActiveIndex(1);

    // This has to be set before the scroll list is refreshed, because OnRewardItemsChanged reads
    // the rewards from it.
    mCurrentSelectedEvent = mEventList[index];
    const CS_PlayerEventData& event = *mCurrentSelectedEvent;
    m_Title->SetText(event.title);
    if (event.use_time_progress) {
        m_TimeProgress->Object().SetActive(true);
        m_Description->SetText("");
    } else {
        m_TimeProgress->Object().SetActive(false);
        m_Description->SetText(event.description);
    }
    CheckResetTime();

    const std::string save_path = GlobalData::WebImageSavePath(PlayerEventData::EVENT_IMAGE_PATH, event.image_url);
    // Pages with the same picture address keep the loaded picture instead of dropping it and
    // loading it again.
    if (m_ImageLoader->ImageTag() != event.image_url) {
        m_ImageLoader->UnSet();
        m_ImageLoader->Setup(event.image_url, event.image_url, save_path);
    }

    const int count = OrEmpty(event.reward_list).Count();
    m_RewardScroll->Refresh(count);
    // Only a list that scrolls is moved: to the first reward to take, or past the last one taken.
    if (count <= m_RewardScroll->constrainMaxCol()) return;
    // A missing list counts as 0 rewards and leaves at the return above, so this dereference must
    // stay below it.
    const auto& rewards = *event.reward_list;
    int head = rewards.FindIndex([](const auto& reward) { return reward && reward->take_enable; });
    if (head < 0) {
        int last_taken = -1;
        for (int i = 0; i < rewards.Count(); ++i) {
            if (rewards[i] && rewards[i]->already_taked) last_taken = i;
        }
        // With ten rewards, none to take and the first four taken, last_taken is 3 and the head is
        // 4. With all ten taken, min(10, 9) keeps it on the last reward; with none taken it is 0.
        head = std::min(last_taken + 1, count - 1);
    }
    m_RewardScroll->AdjustConstrainHeadIndex(head, true);
}

void POPUP_Event::OnLeftClicked() {
    Sound(eSoundPreload::UI_Button_A);
    UpdateChange(mCurrentSelectedIdx - 1);
}

// On the last of three pages this asks for index 3, which UpdateChange ignores: the sound plays,
// but the pages do not wrap round.
void POPUP_Event::OnRightClicked() {
    Sound(eSoundPreload::UI_Button_A);
    UpdateChange(mCurrentSelectedIdx + 1);
}

void POPUP_Event::OnTaked() {
    CheckResetTime();
}

// The Countdown is a temporary made for one call, so nothing kept in the object itself lasts until
// the next one.
EventPopupParts::Countdown POPUP_Event::ResetCountdown() {
    return {mHasResetTime,   mHasPrevResetTime,   mHasNextResetTime,
            *m_TimeProgress, *m_TimeProgressText, "POPUP_Event_NextRewardResetTime"};
}

// A reward waiting to be taken goes before the countdown, so the bar shows full until no reward of
// this event can be taken, and only then does the countdown start. Events without a time progress
// are left alone, as UpdateChange hides their bar.
void POPUP_Event::CheckResetTime() {
    if (!mCurrentSelectedEvent || !mCurrentSelectedEvent->use_time_progress) return;
    if (AnyTakeEnable(*mCurrentSelectedEvent)) return ResetCountdown().ShowFull("POPUP_Event_NowTakeEnable");
    ResetCountdown().StartToday();
}

void POPUP_Event::UpdateResetTime() {
    ResetCountdown().Draw();
}

// Nothing is asked of the server at the reset: the countdown just ends.
void POPUP_Event::OnLateUpdate() {
    ResetCountdown().Tick(tmpCheckSeconds);
}

void POPUP_Event::UnInit() {
    m_RewardScroll->ItemDestroy();
    m_ImageLoader->UnSet();
    mCurrentSelectedEvent = nullptr;
    // Index 0 is the template, which belongs to the layout and must survive; only the clones made
    // in Init are destroyed.
    for (int i = 1; i < mDotSpriteList.Count(); ++i) {
        if (mDotSpriteList[i]) mDotSpriteList[i]->Object().Destroy();
    }
    mDotSpriteList.Clear();
    mEventList.Clear();
    PopupBase::UnInit();
}

}  // namespace zqd
