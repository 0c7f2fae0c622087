#include "net/packets/account.h"
#include "net/packets/card.h"
#include "net/packets/item.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_game_item_data.h"
#include "player/player_guild_data.h"
#include "player/player_mileage_data.h"
#include "player/player_use_item_data.h"
#include "standin/player.h"
#include "standin/server.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "tests/support/player/player_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

using enum eREWARD_TYPE;
using testing::ElementsAre;

// So that the client shares no record with the stand-in.
template <class T>
Shared<T> Sent(const T& record) {
    // Writing the record out and reading it back yields a separate object with the same fields.
    return VRL::FromJson<T>(VRL::ToJson(record));
}

class SampleAccountsTest : public PlayerTest {
protected:
    // The folder outlives the server, so the new one finds the accounts as they were last saved,
    // with its clock back at kStart. Changes that were not saved are lost.
    void Restart() {
        server_.reset();
        server_.emplace(
            standin::ServerOptions{.state_folder = state_.Path(), .manual_clock = true, .start_time = kStart});
    }

    // Starts the server on first use. The name must exist, as the result of Find is used
    // unchecked. After a Restart, ask for the account again: an earlier one was made from the
    // server that is gone.
    standin::Player Account(const std::string& name) {
        if (!server_) Restart();
        return {*server_, *server_->GetAccounts().Find(name)};
    }

    void LogIn(const std::string& name) {
        // The reply lays the base state and the second message completes it, so they are applied
        // in this order.
        PlayerDataBaseManager::Instance().SetupFromLogin(*Sent(Account(name).LoginReply()));
        PlayerDataBaseManager::Instance().SetupFromLoginPost(*Sent(Account(name).LoginPost()));
    }

    // How much the client holds of everything that can be held.
    static std::string Holdings() {
        const PlayerData& player = PlayerData::Instance();
        std::string text = Format("{0} {1} {2} {3}\n{4}", player.AccountPlayerIdx(), player.AccountNickName(),
                                  player.AccountLevel(), player.AccountExp(), player.PointDebug());
        for (const eREWARD_TYPE type : {CardIDN, CardPieceIDN, EquipmentIDN, UseItem, GameItem, MileagePoint}) {
            // Asks for ids 1 to 599 of each type and writes only those with a count. Anything with
            // a higher id would not show in a comparison.
            for (int idn = 1; idn < 600; ++idn) {
                if (const int count = player.GetHaveItemCount(type, idn))
                    text += Format("{0} {1}: {2}\n", type, idn, count);
            }
        }
        for (const auto& card : PlayerCardData::Instance().CardList()) text += VRL::ToJson(*card).ToIndentedString();
        for (const auto& pieces : PlayerCardData::Instance().CardPieceList())
            text += VRL::ToJson(*pieces).ToIndentedString();
        return text + VRL::ToJson(*PlayerUseItemData::Instance().UseItemBag()).ToIndentedString();
    }

    // Declared before the server, so it is destroyed after it: the folder still exists while the
    // server shuts down.
    TempFolder state_;
    std::optional<standin::Server> server_;
};

TEST_F(SampleAccountsTest, ALoginFillsTheStateAndTheNextCarriesNothingOver) {
    PlayerData& player = PlayerData::Instance();
    PlayerCardData& cards = PlayerCardData::Instance();
    LogIn("newcomer");
    // Kept to compare with the second login of the same account, after another one has been in
    // between.
    const std::string fresh = Holdings();
    EXPECT_TRUE(PlayerDataBaseManager::Instance().IsLogin());
    EXPECT_EQ(cards.GetDeckCardList(1)->Count(), 3);
    EXPECT_GT(cards.GetCard(8)->fighting_power, 0);
    EXPECT_TRUE(player.IsLockedContent("Guild"));
    EXPECT_TRUE(player.IsContentOpenWait("HallOfFame", false));
    EXPECT_FALSE(player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide));

    LogIn("veteran");
    const auto& update = server_->GetAccounts().Find("veteran")->Section<G2C_CheckUpdateDataAck>("update_check");
    PlayerGameBuffData::Instance().UpdateBuff(update.game_buff_list);
    // The account's buffs raise a base of 100 to 120.
    EXPECT_EQ(PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::DungeonGoldUp, 100), 120);
    EXPECT_NEAR(player.GetAccountNextLevelExpAmount(), 0.6, 0.01);
    EXPECT_FALSE(player.GetPointData(ePOINT_TYPE::SP)->IsMax());
    EXPECT_FALSE(AnyWhere(player.LockedContentList(),
                          [&](const auto& lock) { return player.IsLockedContent(lock.unlock_content); }));
    ASSERT_TRUE(player.AttendanceData());
    EXPECT_FALSE(player.IsAttendanceEnabled()) << "the sample has checked in today";
    EXPECT_TRUE(cards.GetCard(1)->HasEquipment());
    EXPECT_EQ(cards.CreatePairData(true, false).Count(), cards.GetHaveCardCount() + 1);
    EXPECT_EQ(cards.GetTopCardList(99, true).Count(), cards.GetHaveCardCount() - 1);
    EXPECT_EQ(PlayerUseItemData::Instance().GetUseItemPairList().Count(), 8);
    EXPECT_FALSE(PlayerGameItemData::Instance().CheckAndRemoveExpiredItems());
    // A collection is complete exactly when its ratio is 1, so the flag and the value may not
    // drift apart.
    for (const auto& pair : *PlayerCollectionData::Instance().GetCollectionInfoProgress()) {
        EXPECT_EQ(pair->m_IsComplete, pair->m_ValueRatio == 1) << pair->m_CollectionInfo->ID;
    }

    const std::string rich = Holdings();
    // The fast login brings no new data, so everything held must come through unchanged.
    PlayerDataBaseManager::Instance().SetLogin(false);
    PlayerDataBaseManager::Instance().SetupFromFastLogin();
    EXPECT_EQ(Holdings(), rich);

    // The veteran's state is cleared before the newcomer logs in. What the new login does not set
    // would otherwise show up in the comparison.
    PlayerDataBaseManager::Instance().ClearFromLogout();
    LogIn("newcomer");
    EXPECT_EQ(Holdings(), fresh);
    // These questions go to state that the snapshot does not write out, such as buffs, guild
    // supporters and attendance, where leftovers of the veteran would pass unseen.
    EXPECT_TRUE(PlayerGameBuffData::Instance().IsEmpty());
    EXPECT_TRUE(PlayerGameItemData::Instance().GetCopiedUsedItemList().IsEmpty());
    EXPECT_TRUE(PlayerGuildData::Instance().GuildSupporterSlotList().IsEmpty());
    EXPECT_FALSE(PlayerEquipData::Instance().FindExpandEquipData(-1));
    EXPECT_FALSE(PlayerCollectionData::Instance().IsExistsCollectionComplete());
    EXPECT_FALSE(player.SeqAttendanceData());
    EXPECT_FALSE(cards.IsMakedRecordCard(107));
}

TEST_F(SampleAccountsTest, AppliedChangesLeaveTheClientAsALoginAfterARestartFindsIt) {
    LogIn("newcomer");
    const std::string before = Holdings();
    standin::Player account = Account("newcomer");
    CS_RewardApplyData applied;
    // 3001 is more gold than the newcomer has. For CardLevelUp gems can make up the difference,
    // but 3151 is too much even so; for EquipUpgrade they cannot. A negative price is refused as
    // well.
    EXPECT_FALSE(account.Pay({Gold, 0, 3001}, applied));
    EXPECT_FALSE(account.Pay({Gold, 0, 3151}, applied, ePointMixDisableContents::CardLevelUp));
    EXPECT_FALSE(account.Pay({Gold, 0, 3001}, applied, ePointMixDisableContents::EquipUpgrade));
    EXPECT_FALSE(account.Pay({Gold, 0, -5}, applied));
    // A refused payment must leave no trace, or the client would be told of a change that never
    // happened.
    EXPECT_FALSE(applied.update_point_list);

    // The gold does not reach to 3050, so gems cover the rest, and 100 of them are left.
    EXPECT_TRUE(account.Pay({Gold, 0, 3050}, applied, ePointMixDisableContents::CardLevelUp));
    EXPECT_EQ(account.Point(ePOINT_TYPE::Gem), 100);
    EXPECT_TRUE(account.Pay({UseItem, 1, 3}, applied));
    EXPECT_TRUE(account.Pay({EquipmentIDN, 201, 1}, applied));
    // Cards, pieces and equipment are granted both by id and by grade. Card 8 is already held, and
    // the pieces of card 3 come twice, so repeated rewards have to add up the same on both sides.
    for (const CS_RewardData& reward : List<CS_RewardData>{{CardIDN, 11, 1},
                                                           {CardIDN, 8, 1},
                                                           {CardPieceIDN, 3, 4},
                                                           {CardPieceIDN, 3, 2},
                                                           {CardGrade, 4, 1},
                                                           {CardPieceGrade, 3, 5},
                                                           {EquipmentGR, 20, 2},
                                                           {GameItem, 2, 1},
                                                           {MileagePoint, 1, 7},
                                                           {SweepTicket, 0, 2}}) {
        account.Grant(reward, applied);
    }
    // All payments and grants were gathered in one record, which the client applies in a single
    // step.
    PlayerData::Instance().ApplyReward(Sent(applied));
    // The account's level first: the cards' experience is held to it.
    PlayerData::Instance().UpdateExpData(Sent(*account.GainExp(150)), true, false);
    PlayerData::Instance().UpdateExpData(Sent(*account.GainExp(0, {8, 9}, 500)), true, false);

    PlayerCardData& cards = PlayerCardData::Instance();
    EXPECT_EQ(PlayerData::Instance().AccountLevel(), 3);
    EXPECT_GT(cards.GetCard(8)->level, 1);
    EXPECT_EQ(cards.GetCardPieceCount(8), 20);
    EXPECT_EQ(cards.GetCardPieceCount(11), 12);
    EXPECT_EQ(cards.GetCardPiece(3)->product_piece_count, 80);
    EXPECT_TRUE(cards.HasNewCard());
    const std::string after = Holdings();
    EXPECT_NE(after, before);

    // Saving has to come before the restart, as the new server knows only what is in the folder.
    // The login then builds the client's state from there, and it must equal the one reached by
    // applying the changes.
    server_->GetAccounts().Save();
    Restart();
    LogIn("newcomer");
    EXPECT_EQ(Holdings(), after);
}

// The sample world holds cards to the account's level, as the client reckons it.
TEST_F(SampleAccountsTest, CardExperienceStopsAtTheAccountsLevelAsTheClientReckonsIt) {
    LogIn("newcomer");
    standin::Player newcomer = Account("newcomer");
    PlayerData& player = PlayerData::Instance();
    PlayerCardData& cards = PlayerCardData::Instance();
    ASSERT_TRUE(cards.HasCardLevelMaxAccountMax());

    // A win that raises the account counts the cards' share at the level that it was fought at.
    const int level = newcomer.State().level;
    // Exactly what is missing to the next level, so the account rises by one and no more.
    const int to_next = newcomer.State().level_next_exp - newcomer.State().exp;
    player.UpdateExpData(Sent(*newcomer.GainExp(to_next, {8}, 500)), true, false);
    EXPECT_EQ(player.AccountLevel(), level + 1);
    const Shared<CS_CardData> card = cards.GetCard(8);
    // 500 would carry the card further, but the limit is the account's level before the win. The
    // card stops there, one point short of its next level.
    EXPECT_EQ(card->level, level);
    EXPECT_EQ(card->exp, card->level_next_exp - 1);
    // The account has risen in the meantime, so the same card may take experience again.
    EXPECT_TRUE(cards.IsCardExpAddPossible(8, card->exp));

    // No experience for the account this time: the card reaches the new limit, and nothing more
    // can be added.
    player.UpdateExpData(Sent(*newcomer.GainExp(0, {8}, 500)), true, false);
    EXPECT_EQ(cards.GetCard(8)->level, level + 1);
    EXPECT_FALSE(cards.IsCardExpAddPossible(8, cards.GetCard(8)->exp));
    EXPECT_EQ(cards.LeftCardMaxExp(8, cards.GetCard(8)->exp), 0);

    // A card that stands above the account's level already keeps what it has.
    standin::Player veteran = Account("veteran");
    const Shared<CS_CardData> above = veteran.FindCard(3);
    ASSERT_GT(above->level, veteran.State().level);
    // A copy, because the pointer leads to the account's own record, which would change along with
    // any gain.
    const CS_CardData kept = *above;
    veteran.GainExp(0, {3}, 500);
    EXPECT_EQ(above->exp, kept.exp);
    EXPECT_EQ(above->level, kept.level);
}

TEST_F(SampleAccountsTest, TheStandinRechargesByWholePeriodsUpToTheMaximum) {
    standin::Player account = Account("newcomer");
    CS_RewardApplyData applied;
    const auto recharged_after = [&](int seconds) {
        server_->GetClock().Step(TimeSpan::FromSeconds(seconds));
        account.Recharge(ePOINT_TYPE::SP);
        return account.Point(ePOINT_TYPE::SP);
    };
    // The points are at their maximum of 42 when 5 are paid, so the hour before must not count
    // towards the first period.
    server_->GetClock().Step(TimeSpan::FromHours(1));
    ASSERT_TRUE(account.Pay({SP, 0, 5}, applied));
    // A point takes 120 seconds. After 119 there is none yet; 249 in all make two and leave 9
    // over; 111 more complete the third. The remainder must therefore be carried along, not
    // dropped at each recharge.
    EXPECT_EQ(recharged_after(119), 37);
    EXPECT_EQ(recharged_after(130), 39);
    EXPECT_EQ(recharged_after(111), 40);
    // 9999 seconds would be good for 83 points, but the count stops at the maximum.
    EXPECT_EQ(recharged_after(9999), 42);
}

}  // namespace
}  // namespace zqd
