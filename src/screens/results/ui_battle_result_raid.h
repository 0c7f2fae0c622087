/*
 * Declares a result panel driven from two sides: clicks on its buttons and cards arrive through
 * the On... methods, while the raid server's packets arrive through the ...Handler methods. Both
 * sides work on the same card list, addressed by an integer position or through the player's own
 * card. The private methods cover the shared steps, such as showing a pick and going back to a
 * room.
 */
#pragma once

#include "base/list.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

// A forward declaration is enough here because the header holds cards through Ref alone; code that
// calls into a card needs the full type.
class UIRaid_RewardCard;

// A won raid battle: every member of the room picks a face-down reward card with the raid server, the cards turn
// over, the leader may pick a bonus, and the panel leads to the next battle, back into the room, to the raid lobby or
// to the main page.
class UI_BattleResult_Raid : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleResult_Raid, BattleEndPanel);

public:
    void Init() override;
    void Uninit() override;
    void SetShow(bool show) override;

    void SetRewardCard(int playerCount, int selectTime, bool is_step_reward, eRAID_CONTENT_TYPE raid_content_type,
                       float addiction_rate);
    // Account indexes are 64-bit, so callers must not narrow them to int.
    List<int64_t> GetRewardSelectedAccountIDXList() const;
    void DoRewardExp();

    void OnNextBattleClicked();
    void OnRoomClick();
    void OnLobbyClick();
    void OnMainLobbyClick();
    void OnRewardCardSelected(int position);
    void OnRewardBonusCardSelected(int position);
    // The button and value list match the shape of a popup callback, so the method can be bound to
    // a popup directly.
    void OnCloseUnlockPopup(int button, const ValueList& params);
    void OnRaidRoomEntered(bool success, int error_code);

    void CS2C_RaidBattleRewardTimeNotifyHandler(const CS2C_RaidBattleRewardTimeNotify& packet);
    void CS2C_RaidBattleRewardSelectNotifyHandler(const CS2C_RaidBattleRewardSelectNotify& packet);
    void CS2C_RaidBattleRewardResultNotifyHandler(const CS2C_RaidBattleRewardResultNotify& packet);
    void CS2C_RaidBattleBonusRewardStartNotifyHandler(const CS2C_RaidBattleBonusRewardStartNotify& packet);
    void CS2C_RaidBattleBonusRewardSelectNotifyHandler(const CS2C_RaidBattleBonusRewardSelectNotify& packet);
    void CS2C_RaidBattleResultSelectNotifyHandler(const CS2C_RaidBattleResultSelectNotify& packet);
    void G2C_RaidBattleRewardApplyHandler(const G2C_RaidBattleRewardApply& packet);

    eRAID_CONTENT_TYPE RaidContentType = eRAID_CONTENT_TYPE::None;

    Ref<UIPanel> m_UIEffectPanel;
    Ref<ClipPlayer> m_Animation;
    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_Title;
    Ref<UIWidget> m_Button;
    Ref<UIWidget> m_NextBattleButton;
    Ref<UIWidget> m_InstanceBossButton;
    // The element type is incomplete at this point, so inline code in this header cannot touch a
    // card's members.
    List<Ref<UIRaid_RewardCard>> m_CardList;
    Ref<UIGrid> m_RewardCardGrid;
    Ref<LocalizeText> m_Description;
    Ref<LocalizeText> m_Description2;
    Ref<UIPanel> m_RewardPanel;

private:
    void OnCardsAppeared();
    void ShowFinalButtons();
    void ShowPick(const Ref<UIRaid_RewardCard>& card, int64_t player_idx, bool mine, bool bonus);
    Ref<UIRaid_RewardCard> CardAt(int position) const;
    Ref<UIRaid_RewardCard> OwnCard() const;
    void Goto_Room();
    void CreateRoom();
    void G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet);
    void G2C_RaidRoomCreateAckHandler(const G2C_RaidRoomCreateAck& packet);
    void CS2C_RaidBattleRewardSelectAckHandler(const CS2C_RaidBattleRewardSelectAck& packet);
    void CS2C_RaidBattleBonusRewardSelectAckHandler(const CS2C_RaidBattleBonusRewardSelectAck& packet);
    // A template without a body in the header can be called just where its definition is visible,
    // which ties its callers to the source file that defines it.
    template <class Call>
    void ForEachHandler(Call call);

    bool mClosed = false;
    bool mIsStepReward = false;
    // Holds 1 until a rate is set; as a multiplier that leaves an amount as it is, where 0 would
    // wipe it out.
    float mAddictionRate = 1;
    // Null until experience data is assigned, so readers must allow for that.
    Shared<CS_ExpData> mRewardExpData;
    bool mRewardExpEffected = false;
};

}  // namespace zqd
