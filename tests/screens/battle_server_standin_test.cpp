/*
 * Speaks to the arena's battle server in raw packets, with no battle page in between. The fixture
 * logs in and searches for an enemy; the reply's host, port and key open the content connection,
 * and a listener then gathers the types of the actions that the server sends. The tests put their
 * requests through AskArena and let ForBattle fill in the mode and key. They follow a battle from
 * entry to a refused command, compare both sides with the ranking that Ask brings, and try to
 * reconnect before a battle has begun.
 */
#include "base/enum.h"
#include "base/format.h"
#include "client/network_content.h"
#include "net/packets/arena.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

// The stand-in's battle server of the arena, spoken to packet by packet.
class BattleServerStandinTest : public OnlineTest {
protected:
    BattleServerStandinTest() {
        LogIn();
        C2G_ArenaSearchEnemy search;
        search.card_list = {1, 3, 5};
        const auto found = Ask<G2C_ArenaSearchEnemyAck>(search);
        key_ = found.arena_key;
        NetworkContent& content = NetworkContent::Instance();
        content.ConnectContent(eContentServerFlags::Arena, found.arena_host_name, found.arena_port, key_);
        // Waits for the connection here, so that a test can send its first packet at once.
        PumpUntil([&] { return content.IsConnected(eContentServerFlags::Arena); });
        // Registered before a test sends its begin, so the batch that answers the begin is caught
        // too.
        NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                         [this](const CS2C_BattleActionNotify& batch) {
                                                             for (const auto& action : OrEmpty(batch.action_list))
                                                                 kinds_.Add(action->action_type);
                                                         }),
                                                    false);
    }

    template <class Reply, class Request>
    Reply AskArena(const Request& request) {
        return AskContent<Reply>(eContentServerFlags::Arena, request);
    }

    // Request appears in no parameter, so the caller must name it. It suits packets with both
    // battle_mode and battle_key; C2CS_ArenaEnter carries an arena_key and is filled by hand.
    template <class Request>
    Request ForBattle() const {
        Request request;
        request.battle_mode = eBattleMode::Arena;
        request.battle_key = key_;
        return request;
    }

    int64_t key_ = 0;
    // Action types in order of arrival over the whole test. Nothing clears the list, so index 0 is
    // the first action heard.
    List<eBattleActionType> kinds_;
};

TEST_F(BattleServerStandinTest, TheBattleBeginsWaitsForItsPlaybackAndRefusesALateCommand) {
    C2CS_ArenaEnter enter;
    enter.arena_key = key_;
    enter.player_idx = PlayerData::Instance().AccountPlayerIdx();
    const auto entered = AskArena<CS2C_ArenaEnterAck>(enter);
    ASSERT_TRUE(entered.arena_self && entered.arena_enemy);
    EXPECT_EQ(entered.arena_self->battle_index, 1) << "the player's side is not the first";
    // One card for each of the three in the constructor's search, {1, 3, 5}.
    EXPECT_EQ(entered.arena_self->card_list.Count(), 3);

    NetworkContent::Instance().SendPacket(ForBattle<C2CS_BattleBegin>(), eContentServerFlags::Arena);
    // The begin is sent without waiting for a reply of its own; its effect arrives as a batch
    // through the listener.
    PumpUntil([&] { return !kinds_.IsEmpty(); });
    EXPECT_EQ(kinds_[0], eBattleActionType::BattleBegin);
    // Nothing moves until the begin's playback is acknowledged.
    Exchange();
    standin_.Command("step 2");
    Exchange();
    // Still the begin alone: neither the step command nor the two exchanges added an action.
    EXPECT_EQ(kinds_.Count(), 1);

    // No command window is open, so a command is late.
    auto command = ForBattle<C2CS_BattleCommandSelect>();
    // The player's own side, by the index that the entry reply gave it.
    command.owner_battle_idx = 1;
    command.command_type = eCOMMAND_TYPE::Attack;
    EXPECT_FALSE(AskArena<CS2C_BattleCommandSelectAck>(command).is_success);
}

// Both sides of the battle stand as the arena's ranking has them: the player with its league, rating and place, the
// rival with its row's level, rating, place and cards.
TEST_F(BattleServerStandinTest, BothSidesStandInTheBattleAsTheArenasRankingHasThem) {
    const auto standing = Ask<G2C_ArenaInfoGetAck>(C2G_ArenaInfoGet()).arena_info;
    C2G_ArenaUserListGet first_page;
    first_page.request_page = 1;
    const auto page = Ask<G2C_ArenaUserListGetAck>(first_page).page_user;
    C2CS_ArenaEnter enter;
    enter.arena_key = key_;
    enter.player_idx = PlayerData::Instance().AccountPlayerIdx();
    const auto entered = AskArena<CS2C_ArenaEnterAck>(enter);
    // Asserted together because the code below dereferences all four.
    ASSERT_TRUE(standing && page && entered.arena_self && entered.arena_enemy);
    // Card 3 at level 10 with enchant 2 becomes " 3 Lv.10+2"; the leading space parts it from the
    // card before.
    const auto cards = [](const auto& list) {
        std::string text;
        for (const auto& card : list) text += Format(" {0} Lv.{1}+{2}", card->card_idn, card->level, card->enchant);
        return text;
    };
    // Folds a whole side into one string, so a single comparison covers its fields and a failure
    // prints them all.
    const auto side = [&](const CS_ArenaBattleUser& user) {
        return Format("{0} Lv.{1} {2} {3}, {4} points, No.{5}, key card {6}:{7}", user.user_nickname, user.user_level,
                      EnumName(user.tier), user.division, user.rating_point, user.ranking, user.key_card_idn,
                      cards(user.card_list));
    };
    const CS_ArenaBattleUser& self = *entered.arena_self;
    EXPECT_EQ(
        Format("{0} {1}, {2} points, No.{3}", EnumName(self.tier), self.division, self.rating_point, self.ranking),
        Format("{0} {1}, {2} points, No.{3}", EnumName(standing->tier), standing->division, standing->rating_point,
               standing->ranking));
    const CS_ArenaBattleUser& rival = *entered.arena_enemy;
    // The nickname links the battle's rival to its ranking row, so the rival must stand on the
    // first page.
    const auto row = page->user_list.Find([&](const auto& user) { return user->user_nickname == rival.user_nickname; });
    ASSERT_TRUE(row) << rival.user_nickname;
    // The league is written out as Gold 1 rather than read from the row, and the key card must be
    // the first of the row's cards.
    EXPECT_EQ(side(rival),
              Format("{0} Lv.{1} Gold 1, {2} points, No.{3}, key card {4}:{5}", row->user_nickname, row->user_level,
                     row->rating_point, row->ranking, row->card_list[0]->card_idn, cards(row->card_list)));
}

TEST_F(BattleServerStandinTest, AReconnectFindsOnlyItsOwnBattle) {
    auto reconnect = ForBattle<C2CS_BattleReconnent>();
    // Before the begin there is nothing to take over.
    EXPECT_FALSE(AskArena<CS2C_BattleReconnentAck>(reconnect).is_success);
    // The mode stays as ForBattle set it; just the key changes, to one that the search did not
    // give.
    reconnect.battle_key = key_ + 1000;
    EXPECT_FALSE(AskArena<CS2C_BattleReconnentAck>(reconnect).is_success);
}

}  // namespace
}  // namespace zqd
