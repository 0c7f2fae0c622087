#pragma once

#include "base/enum.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "ui/widgets/ui_icon_alarm.h"

namespace zqd {

class POPUP_Progress;
class PopupBase;
class UITweener;
class UIWidget;

// The menu bar's badge for raid invitations. It lights while an invitation waits; a touch asks about the oldest one,
// and accepting it answers the server, connects to the room's raid server and opens the room.
class UIRaidRequestAlarm : public UI_IconAlarm {
    ZQD_COMPONENT(UIRaidRequestAlarm, UI_IconAlarm);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_RaidAlarm);

    void Init() override;
    void UnInit() override;
    void StateUpdate() override;
    void SetShowIcon(bool show) override;
    void OnInviteRequestClicked();

    Ref<UIWidget> m_Parent;
    Ref<UITweener> m_Anim;

private:
    void OnAnswer(int button);
    void Decline();
    void EnterRoom();
    void OnConnectionPopupCreated(const Ref<PopupBase>& popup);
    void OnConnectionPopupClosed(int btn_id);
    void OnRoomEntered(bool is_success, int error_code);
    void G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck& packet);
    void G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet);
    void G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet);
    C2G_RaidRoomInviteResponse Response(bool accepted) const;

    Ref<POPUP_Progress> mConnectionPopup;
    Shared<G2C_RaidRoomInviteRequest> mRequestData;
    bool mIsSoundPlayed = false;
};

}  // namespace zqd
