/*
 * Fills one event tray with buttons and turns a touch into a server request and then a popup. The
 * same class serves two trays, and mMainType decides which kind of event each lists.
 * OnEventClicked stores the touched id, and the answer's handler reads that id and looks the event
 * up in PlayerEventData, so the id has to be stored before the request goes out. Value events take
 * a separate request and open one popup for all of them.
 */
#include "screens/lobby/ui_page_main_event.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "net/packets/account_enums.h"
#include "net/packets/event.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "screens/lobby/ui_main_group_button.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/events.h"

namespace zqd {

ZQD_DESCRIBE(UIPageMainEvent) {
    ZQD_FIELDS(m_AddButtonStartIndex);
    ZQD_HANDLERS(OnValueEventClicked, OnCafeEventClicked);
}

void UIPageMainEvent::Init(const Ref<PAGE_Main>& page, ePageMainEventType type) {
    // Stored before the base Init, so the type is already in place for whatever that call
    // triggers.
    mMainType = type;
    UIPageMainSlidingBase::Init(page, {});
}

void UIPageMainEvent::UnInit() {
    UIPageMainSlidingMenu::UnInit();
}

bool UIPageMainEvent::Open() {
    if (!UIPageMainSlidingMenu::Open()) return false;
    // Zero means that nothing was touched since the tray opened, which makes the next touch on a
    // reward event ask the server again.
    mLastClickedEventIDN = 0;
    mLastGetTime = DateTime::MinValue();
    return true;
}

void UIPageMainEvent::UpdateButtons() {
    // The buttons are reused, so they are emptied first; otherwise one left over from a longer
    // list would keep its old event.
    SetEmptyAllButtons();
    int sort_index = m_AddButtonStartIndex;
    const PlayerData& account = PlayerData::Instance();
    const bool attendance = mMainType == ePageMainEventType::Attendance;
    if (attendance && account.HasFlag_CheckUpdateData(eCheckUpdateDataFlag::HasEventPlayerRewardTake)) {
        AddButton(kRewardEventButton, GlobalData::GetLocalizeText("Main_RewardEvent"), "icon_event_reward",
                  sort_index++);
    } else if (!attendance && account.HasFlag_CheckUpdateData(eCheckUpdateDataFlag::HasEventPlayerRewardValue)) {
        AddButton(kValueEventButton, GlobalData::GetLocalizeText("Main_ValueEvent"), "icon_event_value", sort_index++);
    }
    for (const Shared<CS_PlayerRewardEventNameData>& entry : PlayerEventData::Instance().RewardEventNameList()) {
        if (!entry) continue;
        const bool value_event = entry->event_type == ePlayerEventType::RewardValue;
        // Skips entries of the other tray. In the attendance tray a RewardValue entry gives true
        // == true and is passed over; in the other tray any other type gives false == false and is
        // passed over too.
        if (value_event == attendance) continue;
        AddButton(entry->event_idn, entry->event_title, "icon_event_" + entry->icon_id, sort_index++);
    }
    UIPageMainSlidingMenu::UpdateButtons();
}

void UIPageMainEvent::AddButton(int idn, const std::string& title, const std::string& icon, int sort_index) {
    // Sort indices start at m_AddButtonStartIndex, so with 21 the entry with index 21 takes slot 0
    // and 22 takes slot 1. As the index rises by one per button, at most one new object is needed
    // each time.
    const int slot = sort_index - m_AddButtonStartIndex;
    const Ref<UIMainGroupButton> button = slot >= mBtnList.Count() ? AddButtonObject() : mBtnList[slot];
    button->Setup(idn, title, icon, false, sort_index, Bind(this, &UIPageMainEvent::OnEventClicked));
    button->WatchEvent(idn);
}

void UIPageMainEvent::OnEventClicked(int idn) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The old id is kept for the test below, while the new one is stored for the handler that runs
    // when the answer arrives.
    const int previous = std::exchange(mLastClickedEventIDN, idn);
    // Value events leave before the day test, so each touch on them asks the server.
    if (idn == kValueEventButton) return RequestValueEvents();
    // Events already requested since the tray opened, less than a day ago, are opened from the
    // stored data without a new request.
    if (previous != 0 && HalvTime::CalcDaysFromNow(mLastGetTime) < 1) return CheckOpenPlayerRewardEvent();
    mLastGetTime = HalvTime::REAL_TIME();
    Network::Instance().Ask(C2G_PlayerEventGet{}, Bind(this, &UIPageMainEvent::G2C_PlayerEventGetAckHandler));
}

// The packet itself is not read; the events are taken from PlayerEventData.
void UIPageMainEvent::G2C_PlayerEventGetAckHandler(const G2C_PlayerEventGetAck&) {
    CheckOpenPlayerRewardEvent();
}

void UIPageMainEvent::CheckOpenPlayerRewardEvent() {
    const PlayerEventData& events = PlayerEventData::Instance();
    if (mLastClickedEventIDN == kRewardEventButton) {
        if (events.HasRewardEvent(ePlayerEventType::RewardTake))
            PopupManager::Instance().OpenPopup(MakeShared<PopupEventProperty>());
        return;
    }
    const Shared<CS_PlayerEventData> event = events.GetEventData(mLastClickedEventIDN);
    // An id that is no longer in the event data opens nothing. The same goes for an event whose
    // type matches neither branch below.
    if (!event) return;
    if (event->event_type == ePlayerEventType::DailyTimeRewardTake) {
        const auto request = MakeShared<PopupTimeEventProperty>();
        request->m_EventData = event;
        PopupManager::Instance().OpenPopup(request);
    } else if (event->event_type == ePlayerEventType::WeeklyRewardTake) {
        const auto request = MakeShared<PopupWeekAttendanceProperty>();
        request->m_EventData = event;
        PopupManager::Instance().OpenPopup(request);
    }
}

void UIPageMainEvent::OnValueEventClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    RequestValueEvents();
}

void UIPageMainEvent::RequestValueEvents() {
    Network::Instance().Ask(C2G_PlayerEventValueGet{}, Bind(this, &UIPageMainEvent::G2C_PlayerEventValueGetAckHandler));
}

void UIPageMainEvent::G2C_PlayerEventValueGetAckHandler(const G2C_PlayerEventValueGetAck&) {
    // The flag that put the button there may be out of date, so the popup opens only if the data
    // holds a value event after the answer.
    if (PlayerEventData::Instance().HasValueEvent())
        PopupManager::Instance().OpenPopup(MakeShared<PopupEventProgressProperty>());
}

void UIPageMainEvent::OnCafeEventClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace zqd
