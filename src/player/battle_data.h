#pragma once

#include <functional>
#include <string>

#include "base/date_time.h"
#include "base/delegate.h"
#include "client/player_data_base.h"
#include "net/packets/battle_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"

namespace zqd {

namespace VRL {
struct Packet;
}

class Battle;
class BattleSetup;
class CardDeck;
struct DungeonBattleSetup;

// Owns the current battle and what its page needs beside it, builds it from each mode's start reply,
// and asks the server for the start of a dungeon stage.
class BattleData : public PlayerDataSingleton<BattleData> {
public:
    ZQD_NESTED_ENUM(eNetworkBattlePlayerState, int32_t, None, Online, Offline, AppPause, Begin);
    using delWorldDungeonStartCallback = Delegate<void(eWorldDungeonStageStartAckResult)>;
    // Hears whether the battle was built.
    using delEventDungeonStartCallback = Delegate<void(bool)>;

    struct NetworkBattlePlayerData {
        int64_t account_idx = 0;
        eNetworkBattlePlayerState current_state = eNetworkBattlePlayerState::None;
    };

    // What the result screen's bars start from.
    struct PrevBattleCardData {
        Shared<CS_CardData> m_CardData;
        int m_Level = 0;
        int m_Exp = 0;
        float m_ExpAmount = 0;
    };
    struct PrevBattleInfo {
        eBattleMode m_BattleMode{};
        int m_AccountLevel = 0;
        int m_AccountExp = 0;
        int m_AccountNowSP = 0;
        int m_AccountMaxSP = 0;
        float m_AccountExpAmount = 0;
        int m_StageRuneCount = 0;
        Records<PrevBattleCardData> m_BattleCardList;
    };
    struct PrevStageInfo {
        int m_DungeonIdn = 0;
        uint8_t m_StageIdx = 0;
        eDUNGEON_DIFFICULTY m_Difficulty{};
        int m_RuneCount = 0;
        bool m_IsWin = false;
    };

    // Seconds that a card's view waits after its health changed.
    static constexpr float MONITOR_UPDATE_TIME = 0.5f;

    BattleData();

    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
    // Drops the battle and what belongs to its mode.
    void Clear();

    const Shared<CS_BattleConfig>& BattleConfig() const { return mBattleConfig; }
    const Shared<Battle>& GetBattle() const { return mBattle; }
    static bool HasBattleFlag(eBattleFlags src_flags, eBattleFlags check_flag) {
        return HasAnyFlag(src_flags, check_flag);
    }
    // Sets the game's speed to the configured one of that number, from 1, and returns the number; 0 is normal speed.
    int UpdateBattleTimeScale(int idx, float& scale_value) const;
    int UpdateBattleTimeScale(int idx) const;
    const Records<NetworkBattlePlayerData>& InNetworkBattlePlayerList() const { return mInNetworkBattlePlayerList; }
    void SetInNetworkPlayerState(int64_t account_idx, eNetworkBattlePlayerState state);

    // --- Set-ups (battle_data_setups.cpp). False means that no battle was built and none is held. ---
    void SetupBattleCommon(const Shared<Battle>& battle) const;
    void SetupBattleUseItem(const Shared<CardDeck>& deck, const Shared<CS_UseItemBagData>& useitem_bag) const;
    // The bonuses of the completed collections, followed by `added_list`.
    static SharedRecords<CS_DeckBuffFuctionData> CollectDeckBuff(
        const SharedRecords<CS_DeckBuffFuctionData>& added_list = nullptr);

    bool SetupBattleProlog(const std::string& background_image, const std::string& board_image,
                           const std::string& screen_effect, const Records<CS_CardBaseData>& self_card_list,
                           const Records<CS_CardBaseData>& enemy_card_list);
    bool SetupBattleDuel(const std::string& background_image, const std::string& board_image,
                         const std::string& screen_effect, const List<int>& self_card_idns,
                         const Shared<CS_DuelUser>& duel_user, int64_t duel_ranking, eBattleFlags battle_flags);
    bool SetupBattleDuel2(const Shared<_P_Duel2BattleStartData>& start_data, bool is_resume);
    bool SetupBattleArena(const std::string& background_image, const std::string& board_image,
                          const std::string& screen_effect, float cmd_waiting_timeout, float cmd_waiting_alert_time,
                          bool is_clone_battle, eBattleFlags battle_flags, const Shared<CS_ArenaBattleUser>& arena_self,
                          const Shared<CS_ArenaBattleUser>& arena_enemy);
    bool SetupBattlePvP(const std::string& background_image, const std::string& board_image,
                        const std::string& screen_effect, float cmd_waiting_timeout, float cmd_waiting_alert_time,
                        eBattleFlags battle_flags, const Shared<CS_PvPBattleUser>& self_user,
                        const Shared<CS_PvPBattleUser>& enemy_user);
    bool SetupBattleArenaLab(int64_t battle_key, const std::string& background_image, const std::string& board_image,
                             const std::string& screen_effect, float cmd_waiting_timeout, float cmd_waiting_alert_time,
                             eBattleFlags battle_flags, const Shared<CS_ArenaLabBattleUser>& arenalab_self,
                             const Shared<CS_ArenaLabBattleUser>& arenalab_enemy,
                             const SharedList<int>& theme_skill_list, const SharedList<std::string>& self_penalty_skill,
                             const SharedList<std::string>& enemy_penalty_skill, bool is_decktype_duel);
    bool SetupBattleSoulTower(uint8_t self_deck_idx, const SharedRecords<CS_MonsterCardData>& monster_list,
                              int floor_max, int64_t soultower_key, eCheckBattleTimeType time_type,
                              eBattleFlags battle_flags);
    bool SetupResumeBattleSoulTower(const Shared<P_SoulTowerResumeData>& resume_data);
    bool SetupBattleSoulTower2(int floor, const Records<CS_CardData>& deck_card_list, eBattleFlags battle_flags,
                               const SharedRecords<CS_MonsterCardData>& monster_list,
                               const SharedRecords<CS_SupportCardData>& support_list,
                               const SharedRecords<CS_DeckBuffFuctionData>& defeat_buff_function_list);
    bool SetupBattleRaid(const Shared<P_RaidRoomEnterData>& room_data, int play_timeout, int cmd_timeout,
                         eBattleFlags battle_flags, const Records<CS_RaidMonsterCardData>& monster_list,
                         const Records<CS_RaidPlayerCardData>& player_cards);
    bool SetupBattleRaidGuildCrackBoss(int64_t raid_key, int raid_idn, uint8_t self_deck_idx,
                                       const SharedRecords<CS_SupportCardData>& support_card_list,
                                       const Shared<_P_RaidGuildCrackBossBattleInfoData>& battle_info,
                                       const Shared<SC_RGCB_SYNC_BATTLE_DATA>& sync_battle_data,
                                       const SharedList<int>& ignore_enemy_skill_list);
    bool SetupWorldDungeonBattle(eBattleMode battle_mode, int dungeon_idn, uint8_t stage_idx,
                                 eDUNGEON_DIFFICULTY difficulty, int step_max, uint8_t self_deck_idx,
                                 const SharedRecords<CS_SupportCardData>& support_card_list,
                                 const Records<CS_MonsterCardData>& enemy_card_list,
                                 const Shared<CS_UseItemBagData>& useitem_bag, eBattleFlags battle_flags,
                                 const Shared<CS_RewardData>& selected_require_item);
    bool SetupBattleEventDungeon(int dungeon_idn, const std::string& dungeon_name, int step_max,
                                 const std::string& background_image, const std::string& board_image,
                                 const std::string& screen_effect, const Records<CS_CardData>& selected_cards,
                                 const SharedRecords<CS_SupportCardData>& support_card_list,
                                 const Records<CS_MonsterCardData>& monster_cards, int play_timeout,
                                 eBattleFlags battle_flags, const Shared<CS_BattleEventGroupData>& battle_event);
    // The player's key card and collection bonuses are added to the party.
    bool SetupDungeonBattle(DungeonBattleSetup setup, const Shared<CS_UseItemBagData>& useitem_bag,
                            const Shared<CS_RewardData>& selected_require_item,
                            const Shared<CS_BattleEventGroupData>& battle_event);

    // --- Starting a stage (battle_data_starts.cpp) ---
    // Again, from the battle page. After a battle with a supporter it answers that one must be chosen.
    void WorldDungeonStageStart(eBattleMode battle_mode, int dungeon_idn, uint8_t stage_idx,
                                eDUNGEON_DIFFICULTY difficulty, uint8_t deck_idx, const Shared<CS_RewardData>& req_item,
                                delWorldDungeonStartCallback callback);
    void WorldDungeonStageStart(eBattleMode battle_mode, int dungeon_idn, uint8_t stage_idx,
                                eDUNGEON_DIFFICULTY difficulty, uint8_t deck_idx,
                                const Shared<CS_SupportSelectData>& supporter, eREWARD_TYPE req_item_type,
                                delWorldDungeonStartCallback callback);
    // The toast's text key for a start that did not succeed. A result that the texts have no words for under its name
    // shows that the battle could not be prepared, rather than its bare name.
    static std::string WorldDungeonStartRefusalKey(eWorldDungeonStageStartAckResult result);
    void EventDungeonStageStart(int dungeon_idn, const List<int>& deckList,
                                const Shared<CS_SupportSelectData>& supporter, delEventDungeonStartCallback callback);
    void EventDungeonStageStartFromBattle(int dungeon_idn, const List<int>& deckList,
                                          delEventDungeonStartCallback callback);
    void G2C_WorldDungeonStageStartAckHandler(const G2C_WorldDungeonStageStartAck& packet);
    void G2C_EventDungeonBattleStartAckHandler(const G2C_EventDungeonBattleStartAck& packet);

    // Holds the request that pays for a raid until the battle page begins and calls `CheckBattleEnterPacket`.
    void SetupBattleRaid_EnterPacket(Shared<VRL::Packet> prepare_packet);
    void CheckBattleEnterPacket(eBattleMode battle_mode);

    // --- The state before the battle ---
    void SetPrevBattleInfo(eBattleMode battle_mode, uint8_t battle_deck_idx, int stage_rune_count, int account_now_sp);
    void SetPrevBattleInfo(eBattleMode battle_mode, const List<int>& card_idn_list, int stage_rune_count,
                           int account_now_sp);
    void SetPrevStageInfo(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, bool is_win,
                          int rune_count);
    const Shared<PrevBattleInfo>& GetPrevBattleInfo() const { return mPrevBattleInfo; }
    const Shared<PrevStageInfo>& GetPrevStageInfo() const { return mPrevStageInfo; }
    void ClearPrevBattleInfo() { mPrevBattleInfo = nullptr; }
    void ClearPrevStageInfo() { mPrevStageInfo = nullptr; }

    // Of the raid room; 0 without one.
    int64_t RaidKey() const;
    int RaidIDN() const;
    int RaidStage() const;

    // --- Shared with the battle page and the result panels ---
    std::string LAST_PAGE_ENTER_BATTLE;
    // The raid room's leader has taken the room back from this battle's defeat to try again, as the raid server told.
    bool RaidRetryChosen = false;
    eSUPPORTER_TYPE LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::None;
    Delegate<void(const std::string&)> m_BattleLogCallback;
    bool mLoopBattle = false;
    // How long the application may stay in the background in a battle that a server runs.
    int AppPauseTimeoutSec = 0;
    DateTime AppPauseTimeoutTime = DateTime::MaxValue();
    int64_t DuelRanking = 0;
    Shared<CS_DuelUser> DuelUser;
    int Duel2RoundIndex = 0;
    uint8_t Duel2EnterDeckGroupIndex = 0;
    SharedRecords<CS_CardBattleSyncClient> Duel2ResumeMineSyncData;
    SharedRecords<CS_CardBattleSyncClient> Duel2ResumeEnemySyncData;
    Shared<CS_ArenaBattleUser> ArenaUserSelf;
    Shared<CS_ArenaBattleUser> ArenaUserEnemy;
    float ArenaCommandWaitingTimout = 0;
    float ArenaCommandWaitingAlertTime = 0;
    bool ArenaIsCloneBattle = false;
    Shared<CS_ArenaLabBattleUser> ArenaLabUserSelf;
    Shared<CS_ArenaLabBattleUser> ArenaLabUserEnemy;
    std::string PrologSceneStep;
    std::string GuideSceneStep;
    int RaidCommandTimeout = 0;
    SharedRecords<CS_RaidPlayerCardData> RaidPlayerCardList;
    Shared<P_RaidRoomEnterData> RaidRoomData;
    SharedRecords<CS_CardBattleSyncClient> SoultowerResumeCardStateSyncList;
    bool IsEnemyAutoInBattleTest = false;
    int GuildCrackBossPlayerCount = 0;
    // Oldest first.
    Records<CS_RewardData> GuildCrackBossBattleHitDropQueue;

private:
    static Records<CS_CardData> OwnedCards(const List<int>& card_idns);
    BattleSetup Rules() const;
    void ConnectToClient(Battle& battle) const;
    // Runs a set-up. Records that make no battle are a warning and false.
    bool Build(const std::function<Shared<Battle>()>& make);
    void GiveUseItems(const Shared<CS_UseItemBagData>& useitem_bag) const;
    void Show(const std::string& background_image, const std::string& board_image, const std::string& screen_effect);
    void BeginNetworkDuel(int64_t self_idx, int64_t enemy_idx, float cmd_waiting_timeout, float cmd_waiting_alert_time);
    bool StartWorldDungeonBattle(const G2C_WorldDungeonStageStartAck& packet);
    bool StartEventDungeonBattle(const G2C_EventDungeonBattleStartAck& packet);
    SharedRecords<CS_SupportCardData> TakeSupporter(const Shared<CS_SupportCardData>& support_card);

    Shared<CS_BattleConfig> mBattleConfig;
    Shared<Battle> mBattle;
    Records<NetworkBattlePlayerData> mInNetworkBattlePlayerList;
    Shared<VRL::Packet> mRaidBattleEnterPacket;
    Shared<PrevBattleInfo> mPrevBattleInfo;
    Shared<PrevStageInfo> mPrevStageInfo;
    delWorldDungeonStartCallback mWorldDungeonStartCallback;
    delEventDungeonStartCallback mEventDungeonStartCallback;
};

}  // namespace zqd
