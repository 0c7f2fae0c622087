/*
 * Caches the state of this duel mode and answers the page's questions from it. LoadDuel2 asks only
 * for the parts that are not held, UpdateInfo merges such an answer, and the other Update methods
 * patch single rounds, cards or price ranges. A null pointer means "not held", so a null round
 * list and an empty one differ: only the null one is requested again. The reset deadline is
 * computed from the config, which therefore has to be stored before the enter time.
 */
#include "player/player_duel2_data.h"

#include "client/network.h"
#include "net/packets/duel.h"
#include "player/content_entry.h"
#include "system/halv_time.h"
#include "system/shell.h"

namespace zqd {
namespace {

template <class Card>
void ApplyRuntimeData(const Records<Card>& cards, const SharedRecords<CS_Duel2SyncRuntimeCardData>& states) {
    // States are matched by card_idn; one whose card is not in the list is dropped.
    for (const auto& state : OrEmpty(states)) {
        if (const auto card = FirstWith(cards, &Card::card_idn, state->card_idn)) {
            card->runtime_card_data = state->runtime_card_data;
        }
    }
}

// Reads runtime_card_data without a check, so each entered card must carry it.
bool IsAlive(const CS_Duel2EnterCardData& card) {
    return card.runtime_card_data->IsAlive();
}

}  // namespace

Shared<CS_Duel2CardShortData> PlayerDuel2Data::RoundContainer::GetCard(int deck_idx) const {
    return FirstWith(enemy_card_list, &CS_Duel2CardShortData::deck_idx, deck_idx);
}

void PlayerDuel2Data::SetupFromLogin(const G2C_AccountLoginAck&) {
    // Null makes the next LoadDuel2 ask for both again. The config is left alone, so once received
    // it is not requested after another login.
    mEnterData = nullptr;
    mRoundContainerList = nullptr;
    // With MaxValue the time test in EnableResetChallenge stays false until an enter time arrives.
    mNextResetChallengeTime = DateTime::MaxValue();
    mResetChallengeCount = 0;
    mRoundChangeEnemyDataList.Clear();
}

void PlayerDuel2Data::LoadDuel2() {
    if (!CheckContentUnlocked("PvP_Duel2")) return;
    C2G_Duel2InfoGet request;
    if (!mRealConfig) request.req_flags |= eDuel2Flag::ReqConfig;
    if (!mEnterData) request.req_flags |= eDuel2Flag::ReqEnter;
    if (!mRoundContainerList) request.req_flags |= eDuel2Flag::ReqRound;
    // Sent even when no part is missing, because the reply is what opens the page.
    Network::Instance().Ask(request, Bind(this, &PlayerDuel2Data::G2C_Duel2InfoGetAckHandler));
}

void PlayerDuel2Data::G2C_Duel2InfoGetAckHandler(const G2C_Duel2InfoGetAck&) {
    Shell::Current().LoadPage("PAGE_Duel2");
}

const Shared<CS_Duel2ConfigData>& PlayerDuel2Data::Config() {
    if (!mConfig) {
        mConfig = MakeShared<CS_Duel2ConfigData>();
        // Lets UpdateLastEnterTime work out a deadline before the server's config is there.
        mConfig->reset_type = eDUEL2_RESET_TIME_TYPE::Daily;
    }
    return mConfig;
}

const Shared<CS_Duel2EnterData>& PlayerDuel2Data::EnterData() {
    if (!mEnterData) mEnterData = MakeShared<CS_Duel2EnterData>();
    return mEnterData;
}

int PlayerDuel2Data::MaxRound() {
    return Config()->max_round;
}

int PlayerDuel2Data::MaxDeckCount() {
    return Config()->max_deck_count;
}

int PlayerDuel2Data::MaxCardCount() {
    return Config()->max_card_count;
}

Shared<PlayerDuel2Data::RoundContainer> PlayerDuel2Data::GetRoundContainer(int round_idx) const {
    return FirstWhere(mRoundContainerList, [&](const auto& round) { return round.round_data->round_idx == round_idx; });
}

Shared<CS_Duel2RoundChangeEnemyData> PlayerDuel2Data::GetRoundChangeEnemyData(int round_idx) const {
    return FirstWhere(mRoundChangeEnemyDataList, [&](const auto& prices) {
        // Both ends belong to the range: 1 to 5 covers round 5 but not round 6.
        return prices.round_begin <= round_idx && round_idx <= prices.round_end;
    });
}

bool PlayerDuel2Data::IsEnableBattle(int deck_group_idx) const {
    return mEnterData && AnyWhere(mEnterData->enter_card_list, [&](const auto& card) {
               return card.deck_group_idx == deck_group_idx && IsAlive(card);
           });
}

// A passed deadline is enough by itself. Otherwise the config flag must allow an early reset, and
// either no entered card is alive or a round numbered max_round or higher is held.
bool PlayerDuel2Data::EnableResetChallenge() const {
    if (HalvTime::REAL_TIME() > mNextResetChallengeTime) return true;
    if (!mConfig || !mConfig->HasFlag(eDuel2ConfigFlag::ResetEnableWhenCannotBattle) || !mEnterData) return false;
    if (!AnyWhere(mEnterData->enter_card_list, IsAlive)) return true;
    return AnyWhere(mRoundContainerList,
                    [&](const auto& round) { return round.round_data->round_idx >= mConfig->max_round; });
}

void PlayerDuel2Data::UpdateInfo(const G2C_Duel2InfoGetAck& packet) {
    mDuel2Flags = packet.duel2_flags;
    mResetChallengeCount = packet.reset_challenge_count;
    // Comes first because UpdateLastEnterTime below reads the config's reset type and value.
    if (packet.update_config_data) mRealConfig = mConfig = packet.update_config_data;
    UpdateEnterData(packet.enter_data);
    // Makes the list even if the packet brings no rounds, after which LoadDuel2 counts the rounds
    // as held.
    Records<RoundContainer>& rounds = Ensured(mRoundContainerList);
    if (packet.round_info_data) {
        UpdateLastEnterTime(packet.round_info_data->last_enter_time);
        rounds.Clear();
        for (const auto& round : OrEmpty(packet.round_info_data->round_data_list)) {
            rounds.Add(MakeShared<RoundContainer>())->round_data = round;
        }
    }
    // Has to follow the rebuilding above, whose Clear would otherwise throw away the enemy cards
    // of the round in play.
    UpdatePlayRoundData(packet.play_round_data);
    UpdateRoundChangeEnemyData(packet.change_enemy_config_data, packet.HasFlag(eDuel2Flag::ResetChangeEnemy));
}

void PlayerDuel2Data::UpdateLastEnterTime(DateTime time) {
    mLastEnterTime = time;
    const CS_Duel2ConfigData& config = *Config();
    if (config.reset_type == eDUEL2_RESET_TIME_TYPE::AfterEnterMinutes) {
        // Entering at 10:00 with a reset_value of 90 gives 11:30. A daily reset ignores the value
        // and takes the next midnight. Other types leave the deadline as it was.
        mNextResetChallengeTime = mLastEnterTime.AddMinutes(config.reset_value);
    } else if (config.reset_type == eDUEL2_RESET_TIME_TYPE::Daily) {
        mNextResetChallengeTime = mLastEnterTime.Date().AddDays(1);
    }
}

void PlayerDuel2Data::UpdatePlayRoundData(const Shared<_P_Duel2PlayRoundEnemyData>& play_round) {
    if (!play_round) return;
    const auto played = MakeShared<RoundContainer>();
    played->round_data = play_round->round_data;
    played->enemy_card_list = ShareList(play_round->enemy_card_short_list);
    played->enemy_power_ratio = play_round->enemy_power_ratio;

    Records<RoundContainer>& rounds = Ensured(mRoundContainerList);
    // Keeps one container per round. The new one goes to the end, so list order is not round
    // order, and battle cards stored in the old container go with it.
    rounds.RemoveAll([&](const auto& round) { return round->round_data->round_idx == played->round_data->round_idx; });
    rounds.Add(played);
}

void PlayerDuel2Data::UpdateRoundChangeEnemyData(const Shared<CS_Duel2RoundChangeEnemyData>& prices, bool is_reset) {
    // The reset applies even when no new range comes with it.
    if (is_reset) mRoundChangeEnemyDataList.Clear();
    if (!prices) return;
    // Only a range with the same two ends is replaced; one that merely overlaps stays.
    mRoundChangeEnemyDataList.RemoveAll([&](const auto& held) {
        return held->round_begin == prices->round_begin && held->round_end == prices->round_end;
    });
    mRoundChangeEnemyDataList.Add(prices);
}

void PlayerDuel2Data::UpdateEnterData(const Shared<CS_Duel2EnterData>& enter_data) {
    if (enter_data) mEnterData = enter_data;
}

void PlayerDuel2Data::UpdateResetChallenge(int reset_count) {
    AddFlag(eDuel2Flag::EnterSet);
    // Emptied but not set to null, so LoadDuel2 does not request the rounds again.
    if (mRoundContainerList) mRoundContainerList->Clear();
    if (mEnterData) {
        for (const auto& card : mEnterData->enter_card_list) card->runtime_card_data->Init();
    }
    mResetChallengeCount = reset_count;
}

void PlayerDuel2Data::UpdateBattleCards(int round_idx, const Records<CS_Duel2BattleCardData>& cards) {
    if (const auto round = GetRoundContainer(round_idx)) round->enemy_battle_card_list = ShareList(cards);
}

void PlayerDuel2Data::UpdateRuntimeSyncData(int round_idx, const Shared<_P_Duel2BattleResultSyncData>& sync_data) {
    if (!sync_data) return;
    if (mEnterData) ApplyRuntimeData(mEnterData->enter_card_list, sync_data->mine_runtime_sync_data);
    // The player's own cards are updated even if this round is unknown; only the enemy states are
    // then dropped.
    if (const auto round = GetRoundContainer(round_idx)) {
        ApplyRuntimeData(OrEmpty(round->enemy_card_list), sync_data->enemy_runtime_sync_data);
    }
}

void PlayerDuel2Data::SetRoundClear(int round_idx) {
    if (const auto round = GetRoundContainer(round_idx)) round->round_data->is_clear = true;
}

}  // namespace zqd
