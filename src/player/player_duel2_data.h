#pragma once

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/duel_enums.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

// The second duel mode: a run of rounds through which the entered cards keep their wounds.
class PlayerDuel2Data : public PlayerDataSingleton<PlayerDuel2Data> {
public:
    // One known round. Only the round in play has more than `round_data`.
    struct RoundContainer {
        Shared<CS_Duel2CardShortData> GetCard(int deck_idx) const;

        Shared<CS_Duel2RoundData> round_data;
        SharedRecords<CS_Duel2CardShortData> enemy_card_list;
        Shared<CS_Duel2EnemyPowerRatio> enemy_power_ratio;
        SharedRecords<CS_Duel2BattleCardData> enemy_battle_card_list;
    };

    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    // Asks for what is not held and opens the page.
    void LoadDuel2();

    // Neither is ever absent: an empty one is made.
    const Shared<CS_Duel2ConfigData>& Config();
    const Shared<CS_Duel2EnterData>& EnterData();
    int MaxRound();
    int MaxDeckCount();
    int MaxCardCount();

    bool HasFlag(eDuel2Flag flag) const { return HasAnyFlag(mDuel2Flags, flag); }
    void AddFlag(eDuel2Flag flag) { mDuel2Flags |= flag; }
    void RemoveFlag(eDuel2Flag flag) { mDuel2Flags &= ~flag; }

    const SharedRecords<RoundContainer>& RoundContainerList() const { return mRoundContainerList; }
    Shared<RoundContainer> GetRoundContainer(int round_idx) const;
    Shared<CS_Duel2RoundChangeEnemyData> GetRoundChangeEnemyData(int round_idx) const;
    bool IsEnableBattle(int deck_group_idx) const;
    bool EnableResetChallenge() const;
    DateTime NextResetChallengeTime() const { return mNextResetChallengeTime; }
    int ResetChallengeCount() const { return mResetChallengeCount; }
    void SetResetChallengeCount(int count) { mResetChallengeCount = count; }

    void UpdateInfo(const G2C_Duel2InfoGetAck& packet);
    void UpdateLastEnterTime(DateTime time);
    void UpdatePlayRoundData(const Shared<_P_Duel2PlayRoundEnemyData>& play_round);
    void UpdateRoundChangeEnemyData(const Shared<CS_Duel2RoundChangeEnemyData>& prices, bool is_reset);
    void UpdateEnterData(const Shared<CS_Duel2EnterData>& enter_data);
    void UpdateResetChallenge(int reset_count);
    void UpdateBattleCards(int round_idx, const Records<CS_Duel2BattleCardData>& cards);
    void UpdateRuntimeSyncData(int round_idx, const Shared<_P_Duel2BattleResultSyncData>& sync_data);
    void SetRoundClear(int round_idx);

private:
    void G2C_Duel2InfoGetAckHandler(const G2C_Duel2InfoGetAck& packet);

    // As the server sent it; `mConfig` may be the empty one.
    Shared<CS_Duel2ConfigData> mRealConfig;
    Shared<CS_Duel2ConfigData> mConfig;
    int mResetChallengeCount = 0;
    eDuel2Flag mDuel2Flags = eDuel2Flag::None;
    Shared<CS_Duel2EnterData> mEnterData;
    SharedRecords<RoundContainer> mRoundContainerList;
    Records<CS_Duel2RoundChangeEnemyData> mRoundChangeEnemyDataList;
    DateTime mNextResetChallengeTime = DateTime::MaxValue();
    DateTime mLastEnterTime;
};

}  // namespace zqd
