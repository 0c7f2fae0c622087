// Duels, the arena and its lab, challenges between players, and their halls of fame.

#include "client/network.h"
#include "client/reply_table.h"
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "net/packets/duel.h"
#include "net/packets/mission.h"
#include "net/packets/pvp.h"
#include "net/packets/social.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_duel_data.h"
#include "player/player_friend_data.h"
#include "player/player_hall_of_fame_data.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"

namespace zqd {
namespace {

// The full duel info replaces the ranking values and the last challenge time. The deck list is
// optional, and without it the decks already held are kept.
void G2C_DuelInfoGetAckHandler(const G2C_DuelInfoGetAck& packet) {
    PlayerDuelData& duel = PlayerDuelData::Instance();
    // Cleared on every info reply, so from here on the hint set at login no longer counts and the
    // challenge time below takes its place.
    duel.SetChallengeAvailableFromLogin(false);
    duel.SetLastSetTotalRanker(packet.ranker_total);
    duel.SetLastSetInRankerValue(packet.in_ranker_value);
    if (packet.my_deck_list) duel.DuelDeckListUpdate(packet.my_deck_list);
    duel.SetLastChallengeTime(packet.last_challenge_time);
}

void G2C_DuelBattleStartAckHandler(const G2C_DuelBattleStartAck& packet) {
    PlayerData::Instance().UpdateDailyCountCheckData(packet.daily_count_check_data);
}

void G2C_DuelBattleResultAckHandler(const G2C_DuelBattleResultAck& packet) {
    // Reward data is applied without looking at the battle's outcome, and the server's challenge
    // time replaces the local one.
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    PlayerDuelData::Instance().SetLastChallengeTime(packet.last_challenge_time);
}

// The daily count and the reward data are applied whatever the result, while the waiting time is
// lifted only on success.
void G2C_DuelChallengeResetAckHandler(const G2C_DuelChallengeResetAck& packet) {
    PlayerData::Instance().UpdateDailyCountCheckData(packet.daily_count_data);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    if (packet.result == eDuelChallengeResetResult::Success) {
        // The earliest possible date stands for no recent challenge: a wait counted from it has
        // long run out.
        PlayerDuelData::Instance().SetLastChallengeTime(DateTime::MinValue());
    }
}

void G2C_Duel2InfoGetAckHandler(const G2C_Duel2InfoGetAck& packet) {
    PlayerDuel2Data::Instance().UpdateInfo(packet);
}

// Entering clears the EnterSet flag and takes over time, enemy data and reset count from each
// reply. Round and enter data are optional and keep their old values when missing.
void G2C_Duel2EnterAckHandler(const G2C_Duel2EnterAck& packet) {
    PlayerDuel2Data& duel = PlayerDuel2Data::Instance();
    duel.RemoveFlag(eDuel2Flag::EnterSet);
    duel.UpdateLastEnterTime(packet.update_enter_time);
    if (packet.play_round_data) duel.UpdatePlayRoundData(packet.play_round_data);
    if (packet.update_enter_data) duel.UpdateEnterData(packet.update_enter_data);
    duel.UpdateRoundChangeEnemyData(packet.change_enemy_config_data, true);
    duel.SetResetChallengeCount(packet.reset_challenge_count);
}

void G2C_Duel2BattleStartAckHandler(const G2C_Duel2BattleStartAck& packet) {
    // Without start data the battle cards stay as they were. An empty or missing enemy list still
    // goes through for its round.
    if (const auto& start = packet.battle_start_data) {
        PlayerDuel2Data::Instance().UpdateBattleCards(start->round_idx, EntriesOf(start->enemy_card_list));
    }
}

void G2C_Duel2BattleResultAckHandler(const G2C_Duel2BattleResultAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // The round is marked as cleared only on a win that clears it, but the runtime state is synced
    // after every battle, so card state carried between rounds follows lost ones too.
    if (packet.is_clear) PlayerDuel2Data::Instance().SetRoundClear(packet.round_idx);
    PlayerDuel2Data::Instance().UpdateRuntimeSyncData(packet.round_idx, packet.result_sync_data);
}

void G2C_Duel2ResetChallengeAckHandler(const G2C_Duel2ResetChallengeAck& packet) {
    // Unlike the older duel's reset, a refusal here changes nothing, not even through the reward
    // data.
    if (packet.result != eDuel2ResetResult::Success) return;
    PlayerDuel2Data::Instance().UpdateResetChallenge(packet.reset_challenge_count);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_Duel2ChangeEnemyAckHandler(const G2C_Duel2ChangeEnemyAck& packet) {
    // No result is checked: the reward data and the changed round are both taken as they come.
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    PlayerDuel2Data::Instance().UpdatePlayRoundData(packet.play_round_data);
}

// Sets the health of each entered card in the given deck group to 0, changing the held enter data
// in place. With cards in groups 1, 1 and 2 and group 1 forfeited, the first two drop to 0 and the
// third keeps its health. Config and enter data must be present beforehand, since both are
// dereferenced.
void ForfeitDeckGroup(int deck_group_idx) {
    PlayerDuel2Data& duel = PlayerDuel2Data::Instance();
    // This config flag spares the cards, so a cancelled resume then costs no health.
    if (duel.Config()->HasFlag(eDuel2ConfigFlag::NoDeadWhenResumeCancel)) return;
    for (const auto& card : EntriesOf(duel.EnterData()->enter_card_list)) {
        if (card->deck_group_idx == deck_group_idx) card->runtime_card_data->runtime_card_hp = 0;
    }
}

void G2C_Duel2BattleResumeAckHandler(const G2C_Duel2BattleResumeAck& packet) {
    // Cleared before the result is looked at, so any answer, a failure included, ends the pending
    // resume.
    PlayerDuel2Data::Instance().RemoveFlag(eDuel2Flag::ResumeExist);
    // Cancelling gives up the deck group that was fighting. Resuming restores the enemy cards the
    // same way a battle start does, provided the data came along. Other results change nothing
    // further.
    if (packet.result == eDuel2ResumeResult::CancelSuccess) {
        ForfeitDeckGroup(packet.cancel_deck_group_idx);
    } else if (packet.result == eDuel2ResumeResult::Success && packet.resume_data) {
        PlayerDuel2Data::Instance().UpdateBattleCards(packet.resume_data->round_idx,
                                                      EntriesOf(packet.resume_data->enemy_card_list));
    }
}

void G2C_ArenaInfoGetAckHandler(const G2C_ArenaInfoGetAck& packet) {
    PlayerArenaData::Instance().UpdateArenaInfo(packet);
}

void G2C_ArenaUserListGetAckHandler(const G2C_ArenaUserListGetAck& packet) {
    PlayerArenaData::Instance().UpdateUserList(packet.page_user, packet.my_data);
}

void G2C_ArenaRewardInfoGetAckHandler(const G2C_ArenaRewardInfoGetAck& packet) {
    PlayerArenaData::Instance().UpdateRewardInfo(packet.reward_info);
}

void G2C_ArenaPortalListGetAckHandler(const G2C_ArenaPortalListGetAck& packet) {
    PlayerArenaData::Instance().UpdateAreanPortal(packet.portal_list);
}

void G2C_ArenaBattleRewardApplyHandler(const G2C_ArenaBattleRewardApply& packet) {
    PlayerData::Instance().ApplyReward(packet.apply_data);
}

void G2C_ArenaLabDataGetAckHandler(const G2C_ArenaLabDataGetAck& packet) {
    PlayerArenaData::Instance().UpdateArenaLabData(packet);
}

void G2C_ArenaLabEnterAckHandler(const G2C_ArenaLabEnterAck& packet) {
    // A failed entry stops here, so neither the lab state nor the reward data is touched.
    if (packet.result != eArenaLabResultType::Success) return;
    PlayerArenaData::Instance().ArenaLabEnter(packet);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_ArenaLabBanCardVoteAckHandler(const G2C_ArenaLabBanCardVoteAck& packet) {
    if (packet.result != eArenaLabResultType::Success) return;
    // Votes are passed on one card at a time, and cards not in the list are left out of the
    // update. An empty list changes nothing.
    for (const auto& vote : packet.vote_card_list) {
        PlayerArenaData::Instance().UpdateArenaLabBanVote(vote->card_idn, vote->vote_count);
    }
}

void G2C_ArenaLabBattleSearchAckHandler(const G2C_ArenaLabBattleSearchAck& packet) {
    // Acts on one failure only: when the server finds no cards, the locally held play cards are
    // cleared as well. Other results, success among them, leave them alone.
    if (packet.result == eArenaLabResultType::NotExistsCards) PlayerArenaData::Instance().ClearArenaLabPlayCards();
}

void G2C_ArenaLabRoundRewardAckHandler(const G2C_ArenaLabRoundRewardAck& packet) {
    // Two results count as success. SuccessPrevRoundReward gives true, plain Success gives false,
    // and anything else leaves at the next line before a reward or a stop is applied.
    const bool is_prev_round = packet.result == eArenaLabResultType::SuccessPrevRoundReward;
    if (!is_prev_round && packet.result != eArenaLabResultType::Success) return;
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // Ends the lab battle state after the reward is in, telling it whether the reward belonged to
    // the previous round.
    PlayerArenaData::Instance().ArenaLabStopBattleAck(is_prev_round);
}

void G2C_ArenaLabGetUserRankingAckHandler(const G2C_ArenaLabGetUserRankingAck& packet) {
    PlayerArenaData::Instance().UpdateArenaLabUserList(packet.page_data, packet.my_data);
}

// Tells whether a challenge can be met at all. If the config allows a random deck the saved decks
// aren't looked at. Otherwise one deck with cards is enough: of three saved decks with only the
// third filled, the answer is true. Without a config the decks decide, and with no decks the
// answer is false.
bool HasDeckForChallenge() {
    const auto config = PlayerFriendData::Instance().FriendConfig();
    if (config && config->HasFlag(eFriendFlag::PvPUseRandomDeck)) return true;
    const auto decks = SaveData::Instance().ArenaDeckList();
    return EntriesOf(decks).Exists([](const auto& deck) { return !deck->IsEmpty(); });
}

void G2C_PvPRequestNotifyHandler(const G2C_PvPRequestNotify& packet) {
    // The challenge is shown only to a player who could play it. Otherwise the code below answers
    // at once and opens nothing.
    if (HasDeckForChallenge()) {
        GameMain::Instance().PvPRequestNotifyOpen(packet);
        return;
    }
    // The refusal repeats the type, account and nickname of the request, so that it names the
    // challenge it answers. EmptyCards gives the reason.
    C2G_PvPResponse refusal;
    refusal.result = ePvPRequestResult::EmptyCards;
    refusal.pvp_type = packet.pvp_type;
    refusal.req_account_idx = packet.req_account_idx;
    refusal.req_nickname = packet.req_nickname;
    Network::Instance().SendPacket(refusal);
}

void G2C_PvPBlockUserGetAckHandler(const G2C_PvPBlockUserGetAck& packet) {
    // One page of the block list at a time, with the total and the page size needed to place it.
    PlayerFriendData::Instance().UpdatePvPBlockUser(packet.total_count, packet.count_per_page, packet.block_user_list);
}

void G2C_PvPBlockUserUnblockAckHandler(const G2C_PvPBlockUserUnblockAck& packet) {
    // Both the all mark and the id list are handed over, and a failed unblock leaves the local
    // list unchanged.
    if (packet.is_success)
        PlayerFriendData::Instance().UnblockPvPBlockUser(packet.is_all, packet.unblock_account_idx_list);
}

void G2C_HallOfFameArenaAckHandler(const G2C_HallOfFameArenaAck& packet) {
    // The time is stored only when the reply resets the list. Further pages pass their rows on
    // without moving it, so it dates the list's last reset and not its last page.
    if (packet.reset) PlayerHallOfFameData::Instance().m_LastArenaUpdate = packet.last_update_time;
    PlayerHallOfFameData::Instance().UpdateArenaData(packet.myInfo, packet.info_list, packet.last_row, packet.reset);
}

void G2C_HallOfFameDuelAckHandler(const G2C_HallOfFameDuelAck& packet) {
    // Follows the same rule as the arena hall, with a time of its own, so one hall's reset doesn't
    // make another look fresh.
    if (packet.reset) PlayerHallOfFameData::Instance().m_LastDuelUpdate = packet.last_update_time;
    PlayerHallOfFameData::Instance().UpdateDuelData(packet.myInfo, packet.info_list, packet.last_row, packet.reset);
}

void G2C_HallOfFameSoulTowerAckHandler(const G2C_HallOfFameSoulTowerAck& packet) {
    if (packet.reset) PlayerHallOfFameData::Instance().m_LastSoulTowerUpdate = packet.last_update_time;
    PlayerHallOfFameData::Instance().UpdateSoultowerData(packet.myInfo, packet.info_list, packet.last_row,
                                                         packet.reset);
}

void G2C_HallOfFameArenaLabAckHandler(const G2C_HallOfFameArenaLabAck& packet) {
    // This reply is handled without a reset mark or an entry for the player, so the time moves
    // with each page.
    PlayerHallOfFameData::Instance().m_LastArenaLabUpdate = packet.last_update_time;
    PlayerHallOfFameData::Instance().UpdateArenaLabData(packet.info_list, packet.last_row);
}

// Most rows use Apply. The battle reward and the challenge request are registered with Consume,
// the latter because its handler itself decides what is opened or answered.
void AddRows(ReplyTable& table) {
    table.Apply(G2C_DuelInfoGetAckHandler);
    table.Apply(G2C_DuelBattleStartAckHandler);
    table.Apply(G2C_DuelBattleResultAckHandler);
    table.Apply(G2C_DuelChallengeResetAckHandler);
    table.Apply(G2C_Duel2InfoGetAckHandler);
    table.Apply(G2C_Duel2EnterAckHandler);
    table.Apply(G2C_Duel2BattleStartAckHandler);
    table.Apply(G2C_Duel2BattleResultAckHandler);
    table.Apply(G2C_Duel2ResetChallengeAckHandler);
    table.Apply(G2C_Duel2ChangeEnemyAckHandler);
    table.Apply(G2C_Duel2BattleResumeAckHandler);
    table.Apply(G2C_ArenaInfoGetAckHandler);
    table.Apply(G2C_ArenaUserListGetAckHandler);
    table.Apply(G2C_ArenaRewardInfoGetAckHandler);
    table.Apply(G2C_ArenaPortalListGetAckHandler);
    table.Consume(G2C_ArenaBattleRewardApplyHandler);
    table.Apply(G2C_ArenaLabDataGetAckHandler);
    table.Apply(G2C_ArenaLabEnterAckHandler);
    table.Apply(G2C_ArenaLabBanCardVoteAckHandler);
    table.Apply(G2C_ArenaLabBattleSearchAckHandler);
    table.Apply(G2C_ArenaLabRoundRewardAckHandler);
    table.Apply(G2C_ArenaLabGetUserRankingAckHandler);
    table.Consume(G2C_PvPRequestNotifyHandler);
    table.Apply(G2C_PvPBlockUserGetAckHandler);
    table.Apply(G2C_PvPBlockUserUnblockAckHandler);
    table.Apply(G2C_HallOfFameArenaAckHandler);
    table.Apply(G2C_HallOfFameDuelAckHandler);
    table.Apply(G2C_HallOfFameSoulTowerAckHandler);
    table.Apply(G2C_HallOfFameArenaLabAckHandler);
    // These replies change no data here and have no handler above. One that starts to carry state
    // needs a handler and a row of its own instead.
    table.PassOn<G2C_DuelHistoryGetAck, G2C_DuelRewardInfoGetAck, G2C_ArenaSearchEnemyAck, G2C_ArenaSearchCancelAck,
                 G2C_ArenaOpenTimeCheckAck, G2C_ArenaLabDeckSaveAck, G2C_ArenaLabSearchCancelAck, G2C_PvPRequestAck,
                 G2C_PvPRequestCancelAck, G2C_PvPResponseNotify>();
}

// Hands AddRows over during static initialisation, so its constructor must not count on objects
// from other source files being ready, as their order of construction isn't fixed.
const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
