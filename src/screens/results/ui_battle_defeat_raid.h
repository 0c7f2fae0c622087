#pragma once

#include "base/list.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

class TextAsset;
class UIButton;
class UICostButton;
class UI_BattleDefeat_PlayerSlot;

// A lost raid battle: the room's members with their battle chat, and the ways on: the raid lobby, the room again, the
// main page or a paid continue. After an instance boss the server counts down while the leader chooses between trying
// again and leaving.
class UI_BattleDefeat_Raid : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleDefeat_Raid, BattleEndPanel);

public:
    void Init() override;
    void Uninit() override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;
    void OnUpdate() override;

    void OnRaidLobbyClick();
    void OnRaidRoomClick();
    void OnMainLobbyClick();
    void OnResurrectionClick();
    void OnChatClick();
    void OnCloseUnlockPopup(int button, const ValueList& params);
    void OnGotoLobbyPopupClose(int button, const ValueList& params);
    void OnRaidRoomEntered(bool success, int error_code);

    void CS2C_RaidBattleRewardTimeNotifyHandler(const CS2C_RaidBattleRewardTimeNotify& packet);
    void CS2C_RaidBattleResultSelectNotifyHandler(const CS2C_RaidBattleResultSelectNotify& packet);
    void G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet);
    void G2C_RaidRoomCreateAckHandler(const G2C_RaidRoomCreateAck& packet);
    void CS2C_BattleContinueAckHandler(const CS2C_BattleContinueAck& packet);

    bool IsInstanceBoss() const { return mIsInstanceBoss; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_Description;
    Ref<LocalizeText> m_DescriptionLeader;
    Ref<LocalizeText> m_DescriptionInstanceBoss;
    Ref<QJUI_ImageLoader> m_ImageLoader;
    Ref<UIWidget> m_DefaultButton;
    // Among the default buttons: offered only while the battle still has a continue to sell, with its price.
    Ref<UIButton> m_ContinueButton;
    Ref<UICostButton> m_ContinuePrice;
    Ref<UIWidget> m_InstanceRaidButton;
    Ref<LocalizeText> m_CountDown;
    Shared<TextAsset> m_BGImageAsset;
    Ref<UIWidget> m_InstanceBossWidget;
    List<Ref<UI_BattleDefeat_PlayerSlot>> player_slot;
    Action m_BattleFinish;

private:
    void Goto_Lobby();
    void Finish() const;

    bool mIsInstanceBoss = false;
};

}  // namespace zqd
