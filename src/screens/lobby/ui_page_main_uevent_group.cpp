/*
 * Fills the tray from the U-event list held by PlayerEventData and answers touches on its buttons.
 * A button carries only its event's idn, so a touch looks the entry up again in the list as it
 * stands at that moment. A takeable entry sends a take request, whose reply plays the rewards and
 * rebuilds the buttons; another entry follows its shortcut. Opening greys the icon's name, and
 * closing gives its colours back.
 */
#include "screens/lobby/ui_page_main_uevent_group.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/event.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "screens/lobby/ui_main_group_button.h"
#include "shell/game_main.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/requests/reward.h"

namespace zqd {

ZQD_DESCRIBE(UIPageMainUEventGroup) {
    ZQD_FIELDS(m_IconName);
}

void UIPageMainUEventGroup::UpdateButtons() {
    SetEmptyAllButtons();
    const auto& entries = PlayerEventData::Instance().UEventNameList();
    // The list may be null as well as empty. Either way an open tray has nothing left to show, so
    // it closes itself and runs the callback.
    if (!entries || entries->IsEmpty()) {
        if (IsShow()) Close(false, true);
        return;
    }
    const int count = entries->Count();
    for (int k = 0; k < count; ++k) {
        const Shared<CS_PlayerUEventNameData>& entry = (*entries)[k];
        // The number after the take flag falls as the place rises: three entries get 3, 2 and 1.
        ButtonAt(k)->Setup(entry->event_idn, entry->event_title, "icon_event_" + entry->icon_id, entry->is_take_enable,
                           count - k, Bind(this, &UIPageMainUEventGroup::OnPackageBtnClicked));
    }
    if (IsShow()) UIPageMainSlidingBase::UpdateButtons();
}

bool UIPageMainUEventGroup::Open() {
    const auto& entries = PlayerEventData::Instance().UEventNameList();
    // The list is tested before the base opens, so a tray without events stays closed and its name
    // keeps its colours.
    if (!entries || entries->IsEmpty() || !UIPageMainSlidingBase::Open()) return false;
    m_IconName->SetApplyGradient(false);
    m_IconName->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    return true;
}

bool UIPageMainUEventGroup::Close(bool forced, bool run_callback) {
    if (!UIPageMainSlidingBase::Close(forced, run_callback)) return false;
    m_IconName->ApplyColorPreset("WhiteGra");
    return true;
}

void UIPageMainUEventGroup::OnPackageBtnClicked(int idn) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const auto& entries = PlayerEventData::Instance().UEventNameList();
    const Shared<CS_PlayerUEventNameData> entry =
        entries ? entries->Find([&](const auto& candidate) { return candidate && candidate->event_idn == idn; })
                : nullptr;
    // The list may have changed since the button was filled; an idn that is no longer in it does
    // nothing.
    if (!entry) return;
    if (!entry->is_take_enable) {
        GameMain::Instance().ShortcutJump(entry->shortcut_jump);
        return;
    }
    // The same as on the events page: the button shows the reward takeable until the reply.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_UEventRewardTakeAck>()) return;
    C2G_UEventRewardTake request;
    request.event_idn = entry->event_idn;
    request.object_idx = entry->object_idx;
    Network::Instance().Ask(request, Bind(this, &UIPageMainUEventGroup::G2C_UEventRewardTakeAckHandler));
}

void UIPageMainUEventGroup::G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& packet) {
    if (packet.result != eUEventResult::Success) {
        AlarmManager::Instance().Show(Format("PAGE_UEvent_TakeFail_{0}", packet.result));
        return;
    }
    StartRoutine(PlayerData::Instance().RealRewardProcess(packet.real_reward_list, packet.reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem));
    // Reads the list again as it is now, which also closes the tray if no event is left.
    UpdateButtons();
}

}  // namespace zqd
