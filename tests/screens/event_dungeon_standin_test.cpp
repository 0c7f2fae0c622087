// The stand-in's event-dungeon battles for the veteran: the finish of a started battle, and sweeps.

#include "net/packets/card_data.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_event_dungeon_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

class EventDungeonStandinTest : public OnlineTest {
protected:
    EventDungeonStandinTest() { LogIn(); }

    // Three of the account's cards that the hunt, for humans, fairies and angels, lets in.
    static List<int> HuntDeck() {
        List<int> cards;
        for (const auto& pair : PlayerCardData::Instance().CreatePairData(false, false)) {
            const int race = ToNumber(pair->m_Info->RaceType);
            if (cards.Count() < 3 && (race == 1 || race == 3 || race == 6)) cards.Add(pair->m_Card->card_idn);
        }
        return cards;
    }

    G2C_EventDungeonBattleStartAck Start(int dungeon_idn, List<int> cards, int sweeps = 0) {
        C2G_EventDungeonBattleStart request;
        request.dungeon_idn = dungeon_idn;
        request.is_sweep = sweeps > 0;
        request.sweep_count = static_cast<uint8_t>(std::max(sweeps, 1));
        request.selected_card_idn_list = std::move(cards);
        return Ask<G2C_EventDungeonBattleStartAck>(request);
    }

    G2C_EventDungeonBattleFinishedAck Finish(int dungeon_idn, List<int> cards, int alive) {
        C2G_EventDungeonBattleFinished request;
        request.dungeon_idn = dungeon_idn;
        request.alive_card_count = alive;
        request.card_idn_list = std::move(cards);
        return Ask<G2C_EventDungeonBattleFinishedAck>(request);
    }

    void ExpectRefused(const std::function<void()>& send) {
        send();
        PumpUntil([&] { return !disconnects_.IsEmpty(); });
        EXPECT_EQ(disconnects_[0], VRL::DisconnectErrorCode::InGameError);
        disconnects_.Clear();
        standin_.TakeErrors();
        FastLogIn();
    }

    static int Points(ePOINT_TYPE type) { return PlayerData::Instance().GetPoint(type); }
};

TEST_F(EventDungeonStandinTest, AStartedBattleIsFinishedOnceWithItsRewardsUnlessTooFewCardsStood) {
    // The third level of the caverns wants three cards standing; it pays its own rewards, the battle event's and its
    // experience, and counts on the caverns' entries.
    const List<int> deck = {1, 2, 3};
    ASSERT_EQ(Start(22, deck).result, eEventDungeonStartResult::Success);
    const int gold = Points(ePOINT_TYPE::Gold);
    const auto won = Finish(22, deck, 3);
    EXPECT_FALSE(won.is_win_condition_failed);
    ASSERT_TRUE(won.finish_data);
    const P_EventDungeonFinishData& finish = *won.finish_data;
    ASSERT_TRUE(finish.real_reward_list);
    ASSERT_EQ(finish.real_reward_list->Count(), 2);
    EXPECT_EQ((*finish.real_reward_list)[0]->reward_count, 4000);
    ASSERT_TRUE(finish.battle_event_reward_list);
    EXPECT_EQ(finish.battle_event_reward_list->Count(), 1);
    ASSERT_TRUE(finish.exp_data);
    EXPECT_EQ(finish.exp_data->reward_exp, 320);
    EXPECT_EQ(finish.play_data_dungeon_idn, 20);
    EXPECT_EQ(Points(ePOINT_TYPE::Gold), gold + 4000);
    EXPECT_EQ(PlayerEventDungeonData::Instance().GetPlayData(20)->time_play_count, finish.time_play_count);

    // The same battle cannot be finished twice.
    ExpectRefused([&] { Network::Instance().SendPacket(C2G_EventDungeonBattleFinished{}); });

    ASSERT_EQ(Start(22, deck).result, eEventDungeonStartResult::Success);
    const int gold_before_loss = Points(ePOINT_TYPE::Gold);
    const auto failed = Finish(22, deck, 2);
    EXPECT_TRUE(failed.is_win_condition_failed);
    ASSERT_TRUE(failed.finish_data);
    EXPECT_TRUE(IsNullOrEmpty(failed.finish_data->real_reward_list));
    EXPECT_EQ(Points(ePOINT_TYPE::Gold), gold_before_loss);

    // The hunt has no conditions of its own: a party that fell in it has lost, and is paid nothing.
    const List<int> hunters = HuntDeck();
    ASSERT_EQ(Start(7, hunters).result, eEventDungeonStartResult::Success);
    const auto fallen = Finish(7, hunters, 0);
    EXPECT_TRUE(fallen.is_win_condition_failed);
    EXPECT_EQ(Points(ePOINT_TYPE::Gold), gold_before_loss);
}

TEST_F(EventDungeonStandinTest, ASweepPaysEveryRunAtOnceOrTakesNothing) {
    const List<int> deck = HuntDeck();
    ASSERT_FALSE(deck.IsEmpty());
    const int tickets = Points(ePOINT_TYPE::SweepTicket);
    const int gold = Points(ePOINT_TYPE::Gold);
    const auto swept = Start(7, deck, 2);
    ASSERT_EQ(swept.result, eEventDungeonStartResult::Success);
    EXPECT_TRUE(swept.is_sweep);
    // One entry was made earlier today.
    EXPECT_EQ(swept.daily_play_count, 3);
    EXPECT_EQ(swept.update_dungeon_sweep_ticket, tickets - 2);
    ASSERT_TRUE(swept.finish_data);
    EXPECT_EQ((*swept.finish_data->real_reward_list)[0]->reward_count, 4000);
    EXPECT_EQ(Points(ePOINT_TYPE::SweepTicket), tickets - 2);
    EXPECT_EQ(Points(ePOINT_TYPE::Gold), gold + 4000);

    // One more run would pass the three entries of the day: nothing is spent.
    const int stamina = Points(ePOINT_TYPE::SP);
    EXPECT_EQ(Start(7, deck, 1).result, eEventDungeonStartResult::TimeNotAvailable);
    Exchange();
    EXPECT_EQ(Points(ePOINT_TYPE::SweepTicket), tickets - 2);
    EXPECT_EQ(Points(ePOINT_TYPE::SP), stamina);

    // The caverns cannot be swept at all.
    ExpectRefused([&] {
        C2G_EventDungeonBattleStart request;
        request.dungeon_idn = 20;
        request.is_sweep = true;
        request.sweep_count = 1;
        request.selected_card_idn_list = {1};
        Network::Instance().SendPacket(request);
    });
}

}  // namespace
}  // namespace zqd
