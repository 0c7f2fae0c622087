#pragma once

#include <string>

#include "base/date_time.h"
#include "base/enum.h"
#include "net/packets/fwd.h"
#include "screens/lobby/ui_page_main_sliding_menu.h"

namespace zqd {

// The lobby's tray of events with rewards: those taken by hand, or those of counted values. A touch asks the server
// for the events first, unless it did so today since the tray opened.
class UIPageMainEvent : public UIPageMainSlidingMenu {
    ZQD_COMPONENT(UIPageMainEvent, UIPageMainSlidingMenu);

public:
    ZQD_NESTED_ENUM(ePageMainEventType, int32_t, Event, Attendance);

    static constexpr int kRewardEventButton = -1;
    static constexpr int kValueEventButton = -2;

    using UIPageMainSlidingBase::Init;
    void Init(const Ref<PAGE_Main>& page, ePageMainEventType type);
    void UnInit() override;
    bool Open() override;
    void UpdateButtons() override;

    void AddButton(int idn, const std::string& title, const std::string& icon, int sort_index);
    void OnEventClicked(int idn);
    void CheckOpenPlayerRewardEvent();
    void OnValueEventClicked();
    void OnCafeEventClicked();
    void G2C_PlayerEventGetAckHandler(const G2C_PlayerEventGetAck& packet);
    void G2C_PlayerEventValueGetAckHandler(const G2C_PlayerEventValueGetAck& packet);

    int m_AddButtonStartIndex = 21;

private:
    void RequestValueEvents();

    int mLastClickedEventIDN = 0;
    ePageMainEventType mMainType = ePageMainEventType::Attendance;
    DateTime mLastGetTime = DateTime::MinValue();
};

}  // namespace zqd
