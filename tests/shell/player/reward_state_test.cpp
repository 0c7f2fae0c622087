/*
 * Checks how ads, mileage and event rankings change the player's state, using records parsed from
 * JSON in place of a server's answers. Each test fills the singletons through the calls that login
 * data or replies would use, applies one more change and reads the result back. Several tests
 * apply updates in sequence, where a later one has to leave part of the earlier state standing.
 */
#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/event.h"
#include "net/packets/purchase.h"
#include "net/packets/shop.h"
#include "player/player_ad_reward_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "player/player_mileage_data.h"
#include "system/global_data.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"

namespace zqd {
namespace {

using RewardStateTest = ShellTest;
using testing::ElementsAre;

TEST_F(RewardStateTest, AnUnknownAdFailsAtOnce) {
    PlayerAdRewardData& ads = PlayerAdRewardData::Instance();
    // Only ad 1 is configured, so the request for ad 2 below has nothing to prepare. It must both
    // show the failure and call back exactly once with false, or its caller would be left waiting.
    ads.SetupFromLoginPost(
        *RecordOf<G2C_AccountLoginPostNotify>(R"({"adreward_config_list": [{"ad_idn": 1, "ad_types": ["AdMob"]}]})"));
    List<bool> successes;
    ads.DoAdRewardPrepare(2, eAdType::AdMob, Unowned([&](bool success, bool) { successes.Add(success); }), "");
    Settle();
    EXPECT_TRUE(PopupShows(GlobalData::GetLocalizeText("COMMON_AdRewardLoadFailed", -1)));
    EXPECT_THAT(successes, ElementsAre(false));
}

TEST_F(RewardStateTest, AnAdShortensOnlyTheRestsThatItNames) {
    PlayerFriendData& friends = PlayerFriendData::Instance();
    friends.UpdateFriendSupportCardList(
        RecordsOf<CS_SupportFriendCardData>({R"({"friend_idx": 1})", R"({"friend_idx": 2})"}));
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // The support was used at this very moment and rests for 60 minutes, so asking again at kStart
    // succeeds only if the reset action has cleared the rest.
    dungeons.m_LastGMSupportTime = kStart;
    dungeons.m_GMSupportTimeoutMin = 60;

    // The first action names no supporter and must be passed over. The second names index 1 but is
    // meant for guild supporters, so the friend with the same index keeps 0. Only the third
    // reaches a friend, taking 30 minutes off friend 2.
    PlayerAdRewardData::Instance().DoAction(
        RecordsOf<CS_AdRewardActionData>({R"({"action_type": "FriendSupportTimeDecrease"})",
                                          R"({"action_type": "GuildFriendSupportTimeDecrease",
            "supporter_data": {"supporter_idx": 1, "update_decrease_minutes_supported_time": 10}})",
                                          R"({"action_type": "FriendSupportTimeDecrease",
            "supporter_data": {"supporter_idx": 2, "update_decrease_minutes_supported_time": 30}})",
                                          R"({"action_type": "DungeonGMSupportReset"})"}));
    EXPECT_THAT(FieldsOf(friends.FriendSupportCardList(), &CS_SupportFriendCardData::decrease_minutes_supported_time),
                ElementsAre(0, 30));
    EXPECT_TRUE(dungeons.IsGMSupportEnable(kStart));
}

TEST_F(RewardStateTest, MileageIsCappedByTheShopWhileTheSystemIsOn) {
    PlayerMileageData& mileage = PlayerMileageData::Instance();
    mileage.UpdateMileagePointData(1, 40);
    mileage.UpdateMiilagePointShopData(true,
                                       RecordsOf<CS_MileagePointShopData>({R"({"mileage_idn": 1, "max_value": 50})"}));
    // Switching the system off with a null list must not discard the limits. The maximum reads as
    // 0 while it is off, and the 50 loaded above applies again once it is back on.
    mileage.UpdateMiilagePointShopData(false, nullptr);
    EXPECT_EQ(mileage.GetMileagePointShopMaxPoint(1), 0);
    mileage.SetUseMileageSystem(true);
    // The player has 40 of 50 points here; reaching exactly 50 already counts as full.
    EXPECT_FALSE(mileage.IsMileageMax(1));
    mileage.UpdateMileagePointData(1, 50);
    EXPECT_TRUE(mileage.IsMileageMax(1));
}

TEST_F(RewardStateTest, AnEventRankingFindsTheOwnGuildAndKeepsItWhenALaterPageLacksIt) {
    // The login data is where the client learns that its own guild is 5, which the ranking pages
    // are searched for.
    PlayerGuildData::Instance().SetupFromLoginPost(
        *RecordOf<G2C_AccountLoginPostNotify>(R"({"checked_guild_idx": 5})"));
    PlayerEventData& events = PlayerEventData::Instance();
    // Every call updates the same event and object, so the three expectations form a sequence. The
    // first page contains guild 5 at rank 2, the second lacks it and must keep that 2, and the
    // third states the own rank separately, so 9 wins although its list is empty.
    const auto own_rank_after = [&](const std::string& guilds) {
        events.UEvent_UpdateRankingData(*RecordOf<G2C_UEventRankingGetAck>(
            R"({"event_idn": 1, "object_idx": 1, "guild_rank_data": )" + guilds + "}"));
        return events.UEvent_FindRankingData(1, 1)->my_rank->ranking;
    };
    EXPECT_EQ(
        own_rank_after(R"({"guild_rank_list": [{"guild_idx": 4, "ranking": 1}, {"guild_idx": 5, "ranking": 2}]})"), 2);
    EXPECT_EQ(own_rank_after(R"({"guild_rank_list": [{"guild_idx": 4, "ranking": 1}]})"), 2);
    EXPECT_EQ(own_rank_after(R"({"guild_rank_list": [], "guild_rank_mine": {"ranking": 9}})"), 9);
}

}  // namespace
}  // namespace zqd
