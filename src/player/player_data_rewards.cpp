// Applying rewards, and the reward lists that the server has sent.

#include "net/packets/item.h"
#include "net/packets/mission.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "player/player_mileage_data.h"
#include "player/player_use_item_data.h"

namespace zqd {

// Currency amounts here are new totals, not gains: UpdatePoint sets them, so applying the same
// record again leaves them unchanged.
void PlayerData::ApplyReward(const Shared<CS_RewardApplyData>& reward_apply_data) {
    if (!reward_apply_data) return;
    // UpdatePoint calls listeners while the record is being worked through. The copy keeps this
    // run on the lists it started with, even if one of them changes or frees the caller's record.
    const CS_RewardApplyData totals = *reward_apply_data;
    for (const auto& point : OrEmpty(totals.update_point_list)) UpdatePoint(point);
    for (const auto& ticket : OrEmpty(totals.update_ticket_list)) {
        // Only sweep tickets are kept here; an entry of another type is passed over.
        if (ticket->ticket_type == eTICKET_TYPE::DungeonSweep) SetDungeonSweepTicket(ticket->count);
    }

    PlayerCardData& cards = PlayerCardData::Instance();
    for (const auto& card : OrEmpty(totals.new_card_list)) cards.UpdateCard(card);
    // Runs after the new cards are added, so a card that stands in both lists ends up removed.
    for (const int card_idn : OrEmpty(totals.remove_card_list)) cards.RemoveCard(card_idn);
    for (const auto& pieces : OrEmpty(totals.new_cardpiece_list)) cards.UpdateCardPiece(pieces);
    // These entries have a shorter form than those of the list before, and so need their own
    // update method. They come last and have the final say on a piece found in both.
    for (const auto& pieces : OrEmpty(totals.update_cardpiece_list)) cards.UpdateCardPieceShort(pieces);

    for (const auto& stack : OrEmpty(totals.update_equipment_list)) PlayerEquipData::Instance().UpdateEquipmentX(stack);
    for (const auto& item : OrEmpty(totals.update_useitem_list)) PlayerUseItemData::Instance().UpdateUseItem(item);
    for (const auto& item : OrEmpty(totals.update_gameitem_list)) PlayerGameItemData::Instance().UpdateItem(item);
    for (const auto& mileage : OrEmpty(totals.update_mileage_list))
        PlayerMileageData::Instance().UpdateMileagePointData(*mileage);
}

// The reward type and value form the key together, since the same value can occur under several
// types.
Shared<PlayerData::ServerRewardCachedData> PlayerData::FindServerReward(eREWARD_TYPE reward_type,
                                                                        int reward_value) const {
    return FirstWhere(mServerRewardCachedList, [&](const ServerRewardCachedData& entry) {
        return entry.reward_type == reward_type && entry.reward_value == reward_value;
    });
}

void PlayerData::UpdateServerReward(eREWARD_TYPE reward_type, int reward_value,
                                    const SharedRecords<CS_ServerRewardData>& reward_list) {
    // Null means that no list was sent, so the cached one stays. A list without entries is
    // different: it replaces the cached contents and leaves them empty.
    if (!reward_list) return;
    // An existing entry keeps its list object and only has the contents replaced, so a list handed
    // out earlier by GetServerRewardDataList shows the new rewards as well. Holders that need a
    // fixed state must copy it.
    Shared<ServerRewardCachedData> entry = FindServerReward(reward_type, reward_value);
    if (!entry)
        entry = mServerRewardCachedList.Add(
            MakeShared<ServerRewardCachedData>(ServerRewardCachedData{reward_type, reward_value}));
    *entry->reward_list = *reward_list;
}

SharedRecords<CS_ServerRewardData> PlayerData::GetServerRewardDataList(eREWARD_TYPE reward_type,
                                                                       int reward_value) const {
    const Shared<ServerRewardCachedData> entry = FindServerReward(reward_type, reward_value);
    // Null tells the caller that nothing was ever stored under this key, as opposed to an empty
    // list that the server did send.
    return entry ? entry->reward_list : nullptr;
}

void PlayerData::UpdateServerGiftBoxReward(int gameitem_idn, uint8_t select_max,
                                           const SharedRecords<CS_GiftBoxRewardData>& reward_list) {
    using Box = ServerGiftBoxRewardCachedData;
    // As with the other rewards, a missing list leaves the cached box untouched.
    if (!reward_list) return;
    Shared<Box> box = FirstWith(mServerGiftBoxCachedData, &Box::gameitem_idn, gameitem_idn);
    if (!box) box = mServerGiftBoxCachedData.Add(MakeShared<Box>(Box{gameitem_idn, select_max}));
    *box->reward_list = *reward_list;
}

bool PlayerData::TryGetServerGiftBoxReward(int gameitem_idn, SharedRecords<CS_GiftBoxRewardData>& giftbox_reward_list,
                                           uint8_t& select_max) const {
    const auto box = FirstWith(mServerGiftBoxCachedData, &ServerGiftBoxRewardCachedData::gameitem_idn, gameitem_idn);
    // A box whose list is empty counts as unknown, so a caller that gets true can rely on at least
    // one reward.
    const bool is_known = box && !box->reward_list->IsEmpty();
    // Both outputs are written in either case, so values left from an earlier call cannot be taken
    // for an answer. The list is the cached one itself, not a copy.
    giftbox_reward_list = is_known ? box->reward_list : nullptr;
    select_max = is_known ? box->select_max : 0;
    return is_known;
}

// Drops the tables that have become stale and then stores the new one, if there is one. Without
// is_reset the cache is left alone, even when data is given.
void PlayerData::UpdateRankRewardCache(bool is_reset, eRankRewardKindType kind, int rank_reward_idn,
                                       const Shared<CS_RankRewardData>& data) {
    if (!is_reset) return;
    // The number inside the new table takes precedence over the one asked for, so that the table
    // it replaces is the one removed.
    const int stale_idn = data ? data->rank_reward_idn : rank_reward_idn;
    mRankRewardCached.RemoveAll([&](const Shared<CS_RankRewardData>& table) {
        // A number below 1 clears the whole kind. With tables 3 and 5 cached, number 0 and new
        // table 7 leave only 7; number 5 and new table 5 replace 5 and keep 3.
        return table->kind_type == kind && (rank_reward_idn < 1 || table->rank_reward_idn == stale_idn);
    });
    // Added after the removal, which would otherwise take out the new table too. With null data
    // the call only removes.
    if (data) mRankRewardCached.Add(data);
}

Shared<CS_RankRewardData> PlayerData::FindRankRewardData(eRankRewardKindType get_type, int rank_reward_idn) const {
    return FirstWhere(mRankRewardCached, [&](const CS_RankRewardData& table) {
        return table.kind_type == get_type && table.rank_reward_idn == rank_reward_idn;
    });
}

SharedList<int> PlayerData::GetRankRewardCached(eRankRewardKindType get_type) const {
    SharedList<int> idns;
    for (const Shared<CS_RankRewardData>& table : mRankRewardCached) {
        // The list is created at the first match, so the caller gets null, not an empty list, when
        // no table of this kind is cached.
        if (table->kind_type == get_type) Ensured(idns).Add(table->rank_reward_idn);
    }
    return idns;
}

}  // namespace zqd
