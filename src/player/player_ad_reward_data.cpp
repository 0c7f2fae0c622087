/*
 * Holds the advert reward configuration and view records that arrive after login, keeps an AdMob
 * video loaded in the background, and applies the effects a reward has on support waiting times.
 * Init starts a one-second timer that does nothing until SetupFromLoginPost has stored a unit id
 * and an interval of at least one second. View records are keyed by advert and network together.
 * Reward effects are written straight into the records and times held by the dungeon, friend and
 * guild data.
 */
#include "player/player_ad_reward_data.h"

#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/config.h"
#include "net/packets/guild_battle.h"
#include "net/packets/purchase.h"
#include "player/content_entry.h"
#include "player/player_data.h"
#include "player/player_device.h"
#include "player/player_dungeon_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

// Overwrites the card's value with the one received instead of subtracting from it, so applying
// the same action twice changes nothing more. A null supporter or a card missing from the list is
// passed over.
template <class Card, class Key>
void ShortenRest(const Records<Card>& cards, Key key, const Shared<CS_AdRewardSupporterData>& supporter) {
    const auto card = supporter ? FirstWith(cards, key, supporter->supporter_idx) : nullptr;
    if (card) card->decrease_minutes_supported_time = supporter->update_decrease_minutes_supported_time;
}

}  // namespace

void PlayerAdRewardData::Init() {
    mAdMobPreloadUnitID.clear();
    mAdMobBackgroundPreloadInterval = 0;
    mAdMobBackgrounPreloadNextTime = HalvTime::REAL_TIME();
    HalvTime::AddOneSecondsTimer(Bind(this, &PlayerAdRewardData::CheckEveryOneSeconds), true);
}

void PlayerAdRewardData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) {
    mAdRewardConfigList = OrEmpty(packet.adreward_config_list);
    mAdRewardUserDataList = OrEmpty(packet.adreward_user_list);
    for (const auto& preload : OrEmpty(packet.adreward_preload_list)) {
        if (preload->ad_type != eAdType::AdMob) continue;
        // The id that comes back is kept for the later background loads. With several AdMob
        // entries the last one wins.
        mAdMobPreloadUnitID =
            PlayerDevice::Current().AdMob_PreloadRewardBasedVideo(preload->ad_unit_id, preload->ad_unit_test_id, true);
        const auto config = PlayerData::Instance().GameConfig();
        // An interval of 0, also used when there is no game config, turns the background loading
        // off.
        mAdMobBackgroundPreloadInterval = config ? config->adreward_background_load_interval : 0;
        mAdMobBackgrounPreloadNextTime = HalvTime::REAL_TIME().AddSeconds(mAdMobBackgroundPreloadInterval);
    }
}

void PlayerAdRewardData::CheckEveryOneSeconds() {
    const DateTime now = HalvTime::REAL_TIME();
    // The comparison is strict: with an interval of 60 set at 12:00:00, the next load comes on the
    // first tick after 12:01:00.
    if (mAdMobPreloadUnitID.empty() || mAdMobBackgroundPreloadInterval < 1 || now <= mAdMobBackgrounPreloadNextTime)
        return;
    // Counted from now and not from the missed deadline, so a long pause leads to one load and not
    // to a burst of them.
    mAdMobBackgrounPreloadNextTime = now.AddSeconds(mAdMobBackgroundPreloadInterval);
    PlayerDevice::Current().AdMob_PreloadRewardBasedVideo(mAdMobPreloadUnitID, mAdMobPreloadUnitID, false);
}

eAdType PlayerAdRewardData::IsAdEnabled(int ad_idn) const {
    const auto config = FirstWith(mAdRewardConfigList, &CS_AdRewardConfigData::ad_idn, ad_idn);
    const bool usable = config && config->ad_types.Contains(eAdType::AdMob) &&
                        PlayerDevice::Current().IsAdMobInitialized() && PlayerDevice::Current().IsAdMobEnabled();
    return usable ? eAdType::AdMob : eAdType::None;
}

Shared<CS_AdRewardConfigData> PlayerAdRewardData::FindConfig(int ad_idn, eAdType ad_type) const {
    return FirstWhere(mAdRewardConfigList, [&](const CS_AdRewardConfigData& config) {
        return config.ad_idn == ad_idn && config.ad_types.Contains(ad_type);
    });
}

Shared<CS_AdRewardUserData> PlayerAdRewardData::FindUserData(int ad_idn, eAdType ad_type) const {
    return FirstWhere(mAdRewardUserDataList, [&](const CS_AdRewardUserData& views) {
        return views.ad_idn == ad_idn && views.ad_type == ad_type;
    });
}

// Removing the old record first keeps one per advert and network, so FindUserData cannot return
// outdated counts.
void PlayerAdRewardData::UpdateUserData(const Shared<CS_AdRewardUserData>& user_data) {
    if (!user_data) return;
    mAdRewardUserDataList.RemoveAll(
        [&](const auto& views) { return views->ad_idn == user_data->ad_idn && views->ad_type == user_data->ad_type; });
    mAdRewardUserDataList.Add(user_data);
}

void PlayerAdRewardData::DoAction(const SharedRecords<CS_AdRewardActionData>& actions) {
    for (const auto& action : OrEmpty(actions)) {
        if (action->action_type == eAdRewardActionType::DungeonGMSupportReset) {
            // The earliest possible time makes any wait counted from the last support already
            // over.
            PlayerDungeonData::Instance().m_LastGMSupportTime = DateTime::MinValue();
        } else if (action->action_type == eAdRewardActionType::FriendSupportTimeDecrease) {
            ShortenRest(PlayerFriendData::Instance().FriendSupportCardList(), &CS_SupportFriendCardData::friend_idx,
                        action->supporter_data);
        } else if (action->action_type == eAdRewardActionType::GuildFriendSupportTimeDecrease) {
            ShortenRest(PlayerGuildData::Instance().GuildFriendSupportList(),
                        &CS_SupportGuildFriendCardData::guild_friend_idx, action->supporter_data);
        }
    }
}

}  // namespace zqd
