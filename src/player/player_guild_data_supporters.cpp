/*
 * Keeps the guild's supporter slots, its support cards and the friends' cards, and works out
 * whether a friend can be supported now, either by waiting or by way of an ad. Some updates
 * replace a whole list, others change single fields of records already held. The support checks
 * need mGuildConfig and its friends_config to be set before a card is checked.
 */
#include "player/player_guild_data.h"

#include "base/checked.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "player/player_ad_reward_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"

namespace zqd {
namespace {

constexpr auto kGuildFriendIdx = &CS_SupportGuildFriendCardData::guild_friend_idx;

}  // namespace

// The saved decks lose the lent cards only in memory; the next save writes them.
void PlayerGuildData::SetupSupporterSlots(const SharedRecords<CS_GuildSupporterSlot>& slots) {
    mGuildSupporterSlotList = OrEmpty(slots);
    // A local list that joins the arena and event dungeon decks. The decks in it are shared with
    // the save data, so taking a card out here reaches the saved decks.
    SaveUserData::DeckList decks = SaveData::Instance().ArenaDeckList();
    decks.AddRange(SaveData::Instance().EventDungeonDeckList());
    for (const auto& slot : mGuildSupporterSlotList) {
        for (const auto& deck : decks) deck->card_idns.Remove(slot->card_idn);
    }
}

bool PlayerGuildData::IsUsingGuildSupport(int card_idn) const {
    return mGuildSupporterSlotList.Exists(
        [&](const Shared<CS_GuildSupporterSlot>& slot) { return slot && slot->card_idn == card_idn; });
}

// Changes only the employment_gold of slots already held. A supporter without a held slot is
// passed over, not added.
void PlayerGuildData::SetSupporterDataList(const SharedRecords<CS_GuildSupporterSlot>& slots) {
    for (const auto& slot : OrEmpty(slots)) {
        const auto held =
            FirstWith(mGuildSupporterSlotList, &CS_GuildSupporterSlot::supporter_idn, slot->supporter_idn);
        if (held) held->employment_gold = slot->employment_gold;
    }
}

void PlayerGuildData::SetSupporterCardList(bool is_reset, const SharedRecords<CS_GuildSupportCardData>& cards) {
    if (is_reset) mGuildSupporterCardList = cards;
}

void PlayerGuildData::UpdateGuildFriendSupport(
    const SharedRecords<CS_SupportGuildFriendCardData>& friend_support_list) {
    PutAllLast(mGuildFriendSupportList, kGuildFriendIdx, OrEmpty(friend_support_list));
}

void PlayerGuildData::UpdateGuildFriendSupportTime(const Shared<CS_GuildFriendUpdateData>& friend_data) {
    if (!friend_data) return;
    // The held card is changed in place, and a friend without one is ignored.
    const auto card = FirstWith(mGuildFriendSupportList, kGuildFriendIdx, friend_data->guild_friend_idx);
    if (!card) return;
    card->last_supported_time = friend_data->last_supported_time;
    card->decrease_minutes_supported_time = friend_data->decrease_minutes_supported_time;
}

bool PlayerGuildData::IsSupportEnable(const CS_SupportGuildFriendCardData& card, DateTime now) const {
    return card.GetEnableSupportTime(mGuildConfig->friends_config->support_timeout_minutes) <= now;
}

bool PlayerGuildData::IsSupportADEnable(const CS_SupportGuildFriendCardData& card, DateTime now) const {
    const CS_GuildFriendsConfig& config = *mGuildConfig->friends_config;
    // The ad shortens the wait: with a timeout of 240 minutes and enable_ad_left_minutes of 60,
    // the card is asked for its time with a timeout of 180.
    const int minutes = SaturatingSub(config.support_timeout_minutes, config.enable_ad_left_minutes);
    return PlayerAdRewardData::Instance().IsAdEnabled(config.ad_idn) != eAdType::None &&
           card.GetEnableSupportTime(minutes) < now;
}

bool PlayerGuildData::HasGuildFriendSupportEnable() const {
    // Read once, so that all cards are measured against the same moment.
    const DateTime now = HalvTime::REAL_TIME();
    return AnyWhere(mGuildFriendSupportList, [&](const auto& card) { return IsSupportEnable(card, now); });
}

}  // namespace zqd
