/*
 * Runs raid, tower and shop flows over a connection to a scripted server and checks what each one
 * reports to its caller. A test first tells the server how to answer the next request, then starts
 * the flow and pumps until it reports or releases the input lock. Codes gather in one list over
 * the whole test, so a single comparison covers both their order and their number.
 */
#include "battle/battle.h"
#include "battle/card_deck.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "net/packets/guild_battle.h"
#include "net/packets/purchase.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_package_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class ConnectedFlowsTest : public OnlineTest {
protected:
    ConnectedFlowsTest() { LogIn(); }

    template <class Ticket>
    Ticket RaidTicket() {
        Ticket ticket;
        ticket.host_name = "127.0.0.1";
        ticket.port = static_cast<int16_t>(standin_.Ports().content);
        // The key comes from the server as text, and a new one is requested for each ticket.
        ticket.raid_key = std::stoll(standin_.Command("key content veteran"));
        return ticket;
    }

    // Runs a flow until it reports, and then on, so that a second report would show.
    template <class Start>
    void Await(Start start) {
        // Codes of earlier flows stay in the list, so the wait compares with the count from before
        // the start.
        const int before = codes_.Count();
        start(Bind(&listener_, [this](bool, int code) { codes_.Add(code); }));
        PumpUntil([&] { return codes_.Count() > before; });
        Exchange();
        // A flow that has reported must also have given the input back, whether it succeeded or
        // failed.
        EXPECT_FALSE(UICamera::LockInputNotify);
    }

    void JoinRoom() {
        Await([&](auto report) { raids_.DoRoomConnect(RaidTicket<CS_RaidRoomConnectionData>(), 1, report); });
    }

    // The toast that the reply leads to.
    std::string ToastAfterReply() {
        // Call this straight after the request: the input must still be locked, because its
        // release is the sign that the reply was handled.
        EXPECT_TRUE(UICamera::LockInputNotify);
        PumpUntil([] { return !UICamera::LockInputNotify; });
        return AlarmManager::Instance().ShownText();
    }

    PlayerRaidData& raids_ = PlayerRaidData::Instance();
    List<int> codes_;
};

TEST_F(ConnectedFlowsTest, AnotherRoomCanBeJoinedWhileTheLastConnectionIsStillUp) {
    standin_.Command("refuse C2CS_RaidRoomEnter");
    JoinRoom();
    // Despite its name, the command can carry a reply of its own. This one says success, so the
    // second join ends with 0 where the bare refusal gave -204.
    standin_.Command(R"(refuse C2CS_RaidRoomEnter {"is_success": true, "enter_data": {"raid_key": 7}})");
    JoinRoom();
    ASSERT_THAT(codes_, ElementsAre(-204, 0));
    EXPECT_EQ(raids_.RaidKey(), 7);
    EXPECT_EQ(raids_.RoomData()->raid_player_list.Count(), 1);

    // The room is left before the battle connection is made, which must then report 0 as well.
    raids_.ExitRaidRoom(true);
    Await([&](auto report) { raids_.DoRaidBattleConnect(RaidTicket<CS_RaidBattleConnectionData>(), report); });
    EXPECT_THAT(codes_, ElementsAre(-204, 0, 0));
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(ConnectedFlowsTest, EachRaidFailureIsReportedOnceWithItsCode) {
    const auto come_back = [&](auto report) {
        raids_.DoRaidRoomBattleConnect(RaidTicket<CS_RaidRoomConnectionData>(), report);
    };
    standin_.Command("refuse C2CS_RaidBattleReturn");
    Await(come_back);
    standin_.Command("reject content KickUser");
    JoinRoom();

    // From here on the content port takes no connection, so the cases that need an answer come
    // first. Tickets can still be made, since keys come through the command channel. A failed
    // connection gives -203 for the room and for the return, but -205 for the battle.
    standin_.Command("listen content off");
    JoinRoom();
    Await([&](auto report) { raids_.DoRaidBattleConnect(RaidTicket<CS_RaidBattleConnectionData>(), report); });
    Await(come_back);
    EXPECT_THAT(codes_, ElementsAre(-204, ToNumber(VRL::DisconnectErrorCode::KickUser), -203, -205, -203));
}

// The battle is built from the reply alone; the server plays the only card, which is not the player's.
TEST_F(ConnectedFlowsTest, ABattleWithoutACardOfThePlayersIsReturnedToWithTheRoomCardItHad) {
    standin_.Command(R"(refuse C2CS_RaidRoomEnter {"is_success": true, "enter_data": {"raid_key": 7}})");
    JoinRoom();
    // The room card is kept for comparison, because the battle reply below holds no card that
    // could replace it.
    const Shared<CS_CardData> room_card = raids_.RaidCard();
    ASSERT_TRUE(room_card);
    // The player_idx of -1 marks the card as the server's. The raid key changes from 7 to 9, which
    // shows that the room data is taken from this reply.
    standin_.Command(
        "refuse C2CS_RaidBattleReturn "
        R"({"is_success": true, "roomData": {"raid_key": 9}, )"
        R"("player_card_list": [{"player_idx": -1, "card_idn": 4, "level": 1, "max_hp": 9, "active_time": 5}], )"
        R"("monster_card_list": [{"card_idn": 101, "level": 1, "max_hp": 50, "active_time": 5, "stage_step": 1}]})");
    Await([&](auto report) { raids_.DoRaidRoomBattleConnect(RaidTicket<CS_RaidRoomConnectionData>(), report); });
    EXPECT_THAT(codes_, ElementsAre(0, 0));
    EXPECT_EQ(raids_.RaidCard(), room_card);
    EXPECT_EQ(raids_.RaidKey(), 9);
    const Shared<Battle> battle = BattleData::Instance().GetBattle();
    ASSERT_TRUE(battle);
    EXPECT_TRUE(battle->IsReturnBattle);
    EXPECT_EQ(battle->GetPlayerDeck_1()->CardList().Count(), 1);
}

TEST_F(ConnectedFlowsTest, TheSecondTowerNamesTheFloorThatOpensIt) {
    // The floor in the toast comes from req_tower_1_floor in the reply, not from a text with a
    // fixed number.
    standin_.Command(R"(refuse C2G_SoulTower_2_InfoGet {"play_2_data": {"max_floor": 1, "req_tower_1_floor": 5}})");
    PlayerSoulTowerData::Instance().OnSoulTowerPortalSelected(ePORTAL_CONTENS::SoulTower2, false);
    EXPECT_EQ(ToastAfterReply(), "Clear floor 5 of the first tower to enter the second.");
}

TEST_F(ConnectedFlowsTest, AnOfferThatIsNoLongerSoldReleasesItsCaller) {
    PlayerPackageData& store = PlayerPackageData::Instance();
    store.UpdatePackagePopupData(
        RecordsOf<CS_IAPPackagePopupData>({R"({"package_idn": 1, "condition_list": [{"condition": "DailyLogin"}]})"}));
    standin_.Command(R"(refuse C2G_InAppPackagePageInfoListGet {"package_flag": "IsReset"})");
    // True means that the caller now waits for the callback, so the callback must come even if no
    // offer can be shown.
    ASSERT_TRUE(store.CheckPackagePopupShowCondition(eIAPPackagePopupCondition::DailyLogin,
                                                     Bind(&listener_, [this](int button) { codes_.Add(button); })));
    EXPECT_EQ(ToastAfterReply(), "");
    // The withdrawn offer counts as a No, given once and without a toast.
    EXPECT_THAT(codes_, ElementsAre(kNo));
}

}  // namespace
}  // namespace zqd
