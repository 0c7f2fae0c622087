/*
 * Holds what the game remembers about battles: the server's battle config, the state of the
 * running modes and snapshots from before the last battle. SetupFromLogin takes the config and
 * then clears the mode state. The SetPrev methods build a new record and replace the old one
 * whole, so that later code can compare the result with how things stood before. The raid getters
 * read the current room and answer 0 without one.
 */
#include "player/battle_data.h"

#include "battle/skill_function_factory_manager.h"
#include "engine/scene/time.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/raid_room.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "system/halv_time.h"

namespace zqd {

// Starts with an empty config, so mBattleConfig can be read before login.
BattleData::BattleData() : mBattleConfig(MakeShared<CS_BattleConfig>()) {}

void BattleData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    // The packet must carry a config, because the next statement reads a flag from it.
    mBattleConfig = login_packet.battle_config;
    SkillFunctionFactoryManager::g_ActSkillRemoveOnCardDeadLegacy =
        mBattleConfig->HasGlobalFlag(eGlobalBattleConfigFlag::ActSkillRemoveOnCardDeadLegacy);
    Clear();
}

// Resets the state of the battle modes but keeps mBattleConfig and the snapshots of the previous
// battle and stage.
void BattleData::Clear() {
    mBattle = nullptr;
    ArenaLabUserSelf = ArenaLabUserEnemy = nullptr;
    DuelRanking = 0;
    DuelUser = nullptr;
    Duel2RoundIndex = 0;
    Duel2EnterDeckGroupIndex = 0;
    Duel2ResumeMineSyncData = Duel2ResumeEnemySyncData = nullptr;
    ArenaUserSelf = ArenaUserEnemy = nullptr;
    RaidPlayerCardList = nullptr;
    RaidRoomData = nullptr;
    RaidRetryChosen = false;
    mInNetworkBattlePlayerList.Clear();
    mLoopBattle = false;
    GuildCrackBossPlayerCount = 0;
    GuildCrackBossBattleHitDropQueue.Clear();
    AppPauseTimeoutSec = 0;
    // The latest possible time, so the deadline is not reached until a real one is set.
    AppPauseTimeoutTime = DateTime::MaxValue();
    SoultowerResumeCardStateSyncList = nullptr;
}

// Applies the speed at a position counted from 1 and returns the position that took effect. With
// speeds 1, 1.5 and 2, index 2 sets 1.5 and returns 2, while 0 or 4 sets normal speed and returns
// 0. Though const, it changes the global time scale.
int BattleData::UpdateBattleTimeScale(int idx, float& scale_value) const {
    const auto& client = mBattleConfig->client_config;
    const SharedList<float> speeds = client ? client->allow_battle_speed_list : nullptr;
    // A missing list counts as empty, so the pointer is not followed when there are no speeds.
    const bool is_offered = idx > 0 && idx <= OrEmpty(speeds).Count();
    scale_value = is_offered ? (*speeds)[idx - 1] : 1;
    HalvTime::SetTimeScale(scale_value);
    if (is_offered) Time::SetInterfaceFollowsScale(true);
    return is_offered ? idx : 0;
}

int BattleData::UpdateBattleTimeScale(int idx) const {
    float scale_value = 1;
    return UpdateBattleTimeScale(idx, scale_value);
}

void BattleData::SetInNetworkPlayerState(int64_t account_idx, eNetworkBattlePlayerState state) {
    // Reuses the entry of a known account, so each account has one entry, holding its latest
    // state.
    auto player = FirstWith(mInNetworkBattlePlayerList, &NetworkBattlePlayerData::account_idx, account_idx);
    if (!player) player = mInNetworkBattlePlayerList.Add(MakeShared<NetworkBattlePlayerData>());
    *player = {account_idx, state};
}

void BattleData::SetPrevBattleInfo(eBattleMode battle_mode, uint8_t battle_deck_idx, int stage_rune_count,
                                   int account_now_sp) {
    const auto cards = PlayerCardData::Instance().GetDeckCardList(battle_deck_idx);
    // An unknown deck leaves the earlier snapshot in place.
    if (!cards) return;
    List<int> card_idns;
    for (const auto& card : *cards) card_idns.Add(card->card_idn);
    SetPrevBattleInfo(battle_mode, card_idns, stage_rune_count, account_now_sp);
}

void BattleData::SetPrevBattleInfo(eBattleMode battle_mode, const List<int>& card_idn_list, int stage_rune_count,
                                   int account_now_sp) {
    PlayerData& player = PlayerData::Instance();
    const auto info = MakeShared<PrevBattleInfo>();
    info->m_BattleMode = battle_mode;
    info->m_AccountLevel = player.AccountLevel();
    info->m_AccountExp = player.AccountExp();
    info->m_AccountNowSP = account_now_sp;
    // Needs the SP point data to be present; there is no fallback here.
    info->m_AccountMaxSP = player.GetPointData(ePOINT_TYPE::SP)->m_MaxPoint;
    info->m_AccountExpAmount = player.GetAccountNextLevelExpAmount();
    info->m_StageRuneCount = stage_rune_count;
    for (const auto& card : OwnedCards(card_idn_list)) {
        // Level and experience are copied next to the card, because the card itself can change
        // after the battle while the snapshot must keep the old numbers.
        info->m_BattleCardList.Add(MakeShared<PrevBattleCardData>(
            PrevBattleCardData{card, card->level, card->exp, card->GetNextLevelExpAmount()}));
    }
    mPrevBattleInfo = info;
}

void BattleData::SetPrevStageInfo(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, bool is_win,
                                  int rune_count) {
    // The record lists the rune count before the win flag, the reverse of the parameters, so keep
    // the order in mind when adding a field.
    mPrevStageInfo = MakeShared<PrevStageInfo>(PrevStageInfo{dungeon_idn, stage_idx, difficulty, rune_count, is_win});
}

Records<CS_CardData> BattleData::OwnedCards(const List<int>& card_idns) {
    Records<CS_CardData> cards;
    for (const int card_idn : card_idns) {
        // Cards the player does not have are skipped, so the result can be shorter than the input;
        // the order and any repeats are kept.
        if (const auto card = PlayerCardData::Instance().GetCard(card_idn)) cards.Add(card);
    }
    return cards;
}

int64_t BattleData::RaidKey() const {
    return RaidRoomData ? RaidRoomData->raid_key : 0;
}

int BattleData::RaidIDN() const {
    return RaidRoomData ? RaidRoomData->raid_idn : 0;
}

int BattleData::RaidStage() const {
    return RaidRoomData ? RaidRoomData->raid_stage : 0;
}

}  // namespace zqd
