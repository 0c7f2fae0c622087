#include <utility>

#include "net/packets/dungeon.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

class BattleContinueStandinTest : public OnlineTest {
protected:
    BattleContinueStandinTest() { LogIn(); }

    static C2G_BattleContinue Request(eBattleMode mode, const std::string& args) {
        C2G_BattleContinue request;
        request.battle_mode = mode;
        request.args = args;
        return request;
    }
    static int Gems() { return PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem); }
};

TEST_F(BattleContinueStandinTest, AContinueCostsTheRowOfItsNumberAndAShortageIsRefused) {
    const int gems = Gems();
    ASSERT_GE(gems, 70) << "the sample account pays the first two continues";
    Ask<G2C_BattleContinueAck>(Request(eBattleMode::EventDungeon, "7/1"));
    EXPECT_EQ(Gems(), gems - 30);
    // The third continue costs the second row's price.
    Ask<G2C_BattleContinueAck>(Request(eBattleMode::EventDungeon, "7/3"));
    EXPECT_EQ(Gems(), gems - 80);

    // Paying on until the gems run short.
    for (int i = 0; i < gems / 50 + 1 && disconnects_.IsEmpty(); ++i) {
        // With 200 gems at the start the loop's bound is 200 / 50 + 1 = 5 requests, worth 250, so
        // the gems must run out before the count does.
        Network::Instance().SendPacket(Request(eBattleMode::EventDungeon, "7/2"));
        Exchange();
    }
    PumpUntil([&] { return !disconnects_.IsEmpty(); });
    EXPECT_EQ(disconnects_[0], VRL::DisconnectErrorCode::InGameError);
    EXPECT_GE(Gems(), 0);
    EXPECT_LT(Gems(), 50) << "refused only once the price was more than the account held";
}

// A raid's continue is paid only for a fallen party whose raid took the player's yes, so one without a raid battle
// takes nothing either.
TEST_F(BattleContinueStandinTest, AContinueThatTheBattleDoesNotOfferIsRefused) {
    // The number after the slash is the continue's: 1 to 3 are accepted above, so 4 and 0 lie just
    // outside. The other rows change or drop what surrounds that number, or ask in raid mode.
    for (const auto& [mode, args] : {std::pair{eBattleMode::EventDungeon, "7/4"},
                                     {eBattleMode::EventDungeon, "7/0"},
                                     {eBattleMode::EventDungeon, "99/1"},
                                     {eBattleMode::EventDungeon, "7"},
                                     {eBattleMode::EventDungeon, "x/1"},
                                     {eBattleMode::Raid, "1/1"}}) {
        SCOPED_TRACE(args);
        const int gems = Gems();
        Network::Instance().SendPacket(Request(mode, args));
        PumpUntil([&] { return !disconnects_.IsEmpty(); });
        EXPECT_EQ(disconnects_[0], VRL::DisconnectErrorCode::InGameError);
        EXPECT_EQ(Gems(), gems);
        // A refusal costs the connection, so each round signs in again. Without the clear, the
        // next wait would end at once on the old entry.
        disconnects_.Clear();
        FastLogIn();
    }
    standin_.TakeErrors();
}

}  // namespace
}  // namespace zqd
