#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A raid battle's begin is paid in its room alone, once: a prepare from a player who sits in no room of the raid, as
// right after a sign-in, is refused and takes nothing, and so is a second payment for the same battle. The instance
// boss's begin takes its entry ticket from each player and from its leader the key and points too; the check before
// it takes nothing.
TEST_F(ThreePlayers, ARaidBattlesBeginIsPaidInItsRoomAloneAndOnce) {
    auto& prepared = game.Kept<G2C_RaidBattlePrepareAck>();
    auto& prepared_by_member = member.Kept<G2C_RaidBattlePrepareAck>();
    auto& created = game.Kept<G2C_RaidRoomCreateAck>();
    game.Kept<G2C_PointUpdateNotify>();
    member.Kept<G2C_PointUpdateNotify>();
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const auto held = [](const G2C_RaidBattlePrepareAck& reply) {
        List<std::string> left;
        if (!reply.reward_apply_data) return left;
        for (const auto& item : OrEmpty(reply.reward_apply_data->update_gameitem_list)) {
            left.Add(Format("item {0}: {1}", item->item_idn, item->item_count));
        }
        for (const auto& point : OrEmpty(reply.reward_apply_data->update_point_list)) {
            if (point->point_type == ePOINT_TYPE::RP || point->point_type == ePOINT_TYPE::RP2)
                left.Add(Format("{0}: {1}", EnumName(point->point_type), point->point));
        }
        return left;
    };
    const auto prepare = [&](Client<VRL::VersionKeyConnector>& client, int raid_idn, bool check, bool leader) {
        C2G_RaidBattlePrepare request;
        request.raid_idn = raid_idn;
        request.is_only_check = check;
        request.is_leader = leader;
        client.SendPacket(request);
        PumpAll();
    };

    prepare(game, 4, false, true);
    EXPECT_THAT(game.events.back(), HasSubstr("The player sits in no room of that raid."));
    EXPECT_THAT(prepared, IsEmpty());
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    PumpAll();

    C2G_RaidRoomCreate create;
    create.raid_idn = 4;
    create.stage = 1;
    game.SendPacket(create);
    PumpAll();
    ASSERT_TRUE(created.size() == 1 && created[0].raid_room_connection);
    Seat leader = TakeSeat(created[0].raid_room_connection->raid_key, veteran);
    ASSERT_NE(*leader.room, 0);
    C2G_RaidRoomEnter enter;
    enter.raid_idn = 4;
    enter.raid_key = *leader.room;
    enter.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
    const G2C_RaidRoomEnterAck entered = Ask(member, room_entries_, enter);
    ASSERT_TRUE(entered.raid_room_connection);
    Seat guest = TakeSeat(entered.raid_room_connection->raid_key, victor);
    Ready(*leader.connection, *leader.room, veteran);
    Ready(*guest.connection, *leader.room, victor);
    PumpWith({leader.connection.get(), guest.connection.get()});
    ASSERT_EQ(*leader.announced, 1);

    prepare(game, 4, true, true);
    prepare(game, 4, false, true);
    prepare(member, 4, false, false);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_THAT(held(prepared[0]), IsEmpty()) << "a check";
    EXPECT_FALSE(prepared[1].is_only_check);
    EXPECT_THAT(held(prepared[1]), UnorderedElementsAre("RP: 4", "item 13: 2", "RP2: 2"));
    ASSERT_EQ(prepared_by_member.size(), 1u);
    const List<std::string> member_paid = held(prepared_by_member[0]);
    ASSERT_EQ(member_paid.Count(), 1);
    EXPECT_THAT(member_paid[0], HasSubstr("RP: ")) << "a member pays its entry alone";
    prepare(game, 4, false, true);
    EXPECT_THAT(game.events.back(), HasSubstr("The begin of that battle is paid already."));
    EXPECT_EQ(prepared.size(), 2u);

    EXPECT_EQ(standin.TakeErrors(), "");
}

// Deep Prison's battle takes its own sigils, not the Prison's keys, and its reply carries the sigils' recharge time as
// the server restarted it, spending from a full purse: every player's client counts down from the same moment.
TEST_F(ThreePlayers, ADeepPrisonBattleTakesItsSigilsAndTellsWhenTheyRecharge) {
    auto& prepared = game.Kept<G2C_RaidBattlePrepareAck>();
    auto& created = game.Kept<G2C_RaidRoomCreateAck>();
    const auto& recharges = game.Kept<G2C_PointUpdateNotify>();
    const int64_t veteran = IdxOf(member, "Ashenvow");
    standin.Command("clock +10m");
    C2G_RaidRoomCreate create;
    create.raid_idn = 2;
    create.stage = 1;
    game.SendPacket(create);
    PumpAll();
    ASSERT_TRUE(created.size() == 1 && created[0].raid_room_connection);
    Seat alone = TakeSeat(created[0].raid_room_connection->raid_key, veteran);
    Ready(*alone.connection, *alone.room, veteran);
    PumpWith({alone.connection.get()});
    ASSERT_EQ(*alone.announced, 1);
    C2G_RaidBattlePrepare prepare;
    prepare.raid_idn = 2;
    Ask(game, prepared, prepare);
    ASSERT_EQ(prepared.size(), 1u);
    const G2C_RaidBattlePrepareAck& reply = prepared[0];
    EXPECT_EQ(reply.point_type, ePOINT_TYPE::RP2);
    EXPECT_EQ(reply.update_point, 1);
    EXPECT_EQ(reply.last_charge_time.ToString(), standin.Command("clock"));
    ASSERT_TRUE(reply.reward_apply_data);
    List<std::string> spent;
    for (const auto& point : OrEmpty(reply.reward_apply_data->update_point_list))
        spent.Add(Format("{0}: {1}", EnumName(point->point_type), point->point));
    EXPECT_THAT(spent, ElementsAre("RP2: 1"));
    ASSERT_EQ(recharges.size(), 1u);
    EXPECT_EQ(recharges[0].last_charge_time, reply.last_charge_time);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A battle's begin takes the gold of each mercenary hired into it, in the order asked, while the player holds it; a
// mercenary whose gold is no longer there stays out of the battle and takes nothing, and one after it that the rest
// pays for still comes, and one named again comes and is paid once. Ellery begins with 6,000 gold; the three
// mercenaries ask 1,500, 800 and 300.
TEST_F(ThreePlayers, AMercenaryWhoseGoldThePlayerLacksStaysOutOfTheBattle) {
    const Replies replies{game.Kept<G2C_RaidRoomCreateAck>(), game.Kept<G2C_RaidBattlePrepareAck>()};
    game.Kept<G2C_PointUpdateNotify>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game apprentice")));
    PumpAll();
    const int64_t ellery = IdxOf(member, "Ellery");
    ASSERT_NE(ellery, 0);
    const auto hired = [](const G2C_RaidBattlePrepareAck& reply) {
        List<std::string> names;
        for (const auto& card : OrEmpty(reply.support_mercenary_card_list)) names.Add(card->nickname);
        return names;
    };

    const G2C_RaidBattlePrepareAck repeated = BattleAlone(replies, ellery, {9003, 9003, 9003});
    EXPECT_THAT(hired(repeated), ElementsAre("Old Garrick"));
    EXPECT_EQ(repeated.supporter_update_point, 5700);
    for (const int left : {3100, 500}) {
        SCOPED_TRACE(left);
        const G2C_RaidBattlePrepareAck reply = BattleAlone(replies, ellery, {9001, 9002, 9003});
        EXPECT_THAT(hired(reply), ElementsAre("Dain the Sellsword", "Ryssa Nightblade", "Old Garrick"));
        EXPECT_EQ(reply.supporter_point_type, ePOINT_TYPE::Gold);
        EXPECT_EQ(reply.supporter_update_point, left);
    }
    const G2C_RaidBattlePrepareAck short_of_gold = BattleAlone(replies, ellery, {9001, 9002, 9003});
    EXPECT_THAT(hired(short_of_gold), ElementsAre("Old Garrick")) << "Dain and Ryssa ask more than the 500 left";
    EXPECT_EQ(short_of_gold.supporter_update_point, 200);
    const G2C_RaidBattlePrepareAck penniless = BattleAlone(replies, ellery, {9001, 9002, 9003});
    EXPECT_THAT(hired(penniless), IsEmpty()) << "the 200 left pays for none";
    EXPECT_EQ(penniless.supporter_update_point, 0) << "nothing paid, nothing told";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A guild supporter is paid for from the gold that the mercenaries leave, at the battle's begin: one that the rest
// does not pay for stays out of the battle, leaving its seat, takes nothing, and earns its owner nothing. Ellery, a
// newcomer, hires the supporter that Tamsin lends and a mercenary, each of which the gold left pays for alone.
TEST_F(ThreePlayers, AGuildSupporterThatTheMercenariesLeaveNoGoldForStaysOutAndEarnsNothing) {
    auto& prepared = game.Kept<G2C_RaidBattlePrepareAck>();
    auto& created = game.Kept<G2C_RaidRoomCreateAck>();
    auto& joins = game.Kept<G2C_GuildJoinRequestAck>();
    auto& others_joins = third.Kept<G2C_GuildJoinRequestAck>();
    auto& offers = game.Kept<G2C_GuildSupporterListGetAck>();
    auto& hires = game.Kept<G2C_GuildSupporterEmployAck>();
    auto& slots = third.Kept<G2C_GuildMySupporterListGetAck>();
    game.Kept<G2C_PointUpdateNotify>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game apprentice")));
    PumpAll();
    const int64_t ellery = IdxOf(member, "Ellery");
    ASSERT_NE(ellery, 0);
    C2G_GuildJoinRequest join;
    join.guild_idx = 2;  // a guild that takes anyone at once
    ASSERT_EQ(Ask(third, others_joins, join).result, eGuildResult::Success);
    ASSERT_EQ(Ask(game, joins, join).result, eGuildResult::Success);
    auto& dispatched = third.Kept<G2C_GuildSupporterDispatchAck>();
    C2G_GuildSupporterDispatch dispatch;
    dispatch.supporter_idn = 1;
    dispatch.card_idn = 3;
    ASSERT_EQ(Ask(third, dispatched, dispatch).result, eGuildResult::Success);
    const auto earned = [&] {
        const auto mine = OrEmpty(Ask(third, slots, C2G_GuildMySupporterListGet()).my_supporter_list);
        return mine.IsEmpty() ? -1 : mine[0]->employment_gold;
    };
    const int earned_before = earned();
    const auto card =
        OrEmpty(Ask(game, offers, C2G_GuildSupporterListGet()).supporter_card_list).Find([](const auto& each) {
            return each->nickname == "Tamsin";
        });
    ASSERT_TRUE(card);
    // An earlier battle with all three mercenaries leaves Ellery 3,400.
    ASSERT_EQ(BattleAlone({created, prepared}, ellery, {9001, 9002, 9003}).supporter_update_point, 3400);
    const int gold = Parse<int>(standin.Command("holds Ellery Gold"));
    ASSERT_EQ(gold, 3400);
    const int cost = card->fighting_power * (card->use_count + 1);
    ASSERT_LE(cost, gold);
    ASSERT_GT(cost + 1500, gold) << "Dain asks 1,500";

    Seat alone = OwnRoom(created, ellery);
    ASSERT_NE(*alone.room, 0);
    List<int64_t> left;
    alone.connection->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidRoomExitNotify& notice) {
        left.AddRange(OrEmpty(notice.exit_player_idx_list));
    }));
    C2G_GuildSupporterEmploy hire;
    hire.raid_idn = 1;
    hire.raid_key = *alone.room;
    hire.account_idx = card->account_idx;
    hire.card_idn = card->card_idn;
    hire.position = 2;
    ASSERT_EQ(Ask(game, hires, hire).result, eGuildResult::Success);
    EXPECT_EQ(earned(), earned_before) << "a hire earns nothing before it is paid";
    Ready(*alone.connection, *alone.room, ellery);
    PumpWith({alone.connection.get()});

    C2G_RaidBattlePrepare prepare;
    prepare.raid_idn = 1;
    prepare.is_leader = true;
    prepare.is_only_check = true;
    prepare.mercenary_support_list = Mercenaries({9001});
    const G2C_RaidBattlePrepareAck checked = Ask(game, prepared, prepare);
    ASSERT_EQ(OrEmpty(checked.support_mercenary_card_list).Count(), 1);
    PumpWith({alone.connection.get()});
    ASSERT_EQ(left.Count(), 1) << "the supporter leaves its seat";
    EXPECT_LT(left[0], 0);
    prepare.is_only_check = false;
    const G2C_RaidBattlePrepareAck begun = Ask(game, prepared, prepare);
    EXPECT_EQ(begun.supporter_update_point, gold - 1500) << "Dain alone is paid";
    EXPECT_EQ(Parse<int>(standin.Command("holds Ellery Gold")), gold - 1500);
    EXPECT_EQ(earned(), earned_before) << "Tamsin earns nothing of a hire not paid";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Battle chat goes to the other players of the raid room that it names, and only from one of them, whom a line that
// reaches nobody tells so; a player's exit empties its own seat alone.
TEST_F(ThreePlayers, BattleChatAndExitsReachThePlayersOfTheirRoomAndSeatAlone) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    const int64_t other_room = CreateRoom(third);
    ASSERT_TRUE(room != 0 && other_room != 0);

    std::vector<std::string> veteran_heard, victor_heard, drifter_heard;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    const auto stranger = RoomConnection(other_room, drifter, drifter_heard);
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            leader->Update();
            guest->Update();
            stranger->Update();
            PumpAll();
        }
    };
    pump();
    const auto enter = [&](ContentServer& connection, int64_t key, int64_t player_idx) {
        EnterRoom(connection, key, player_idx);
        pump();
    };
    enter(*leader, room, veteran);
    enter(*guest, room, victor);
    enter(*stranger, other_room, drifter);
    const auto say = [&](ContentServer& connection, int64_t key, const char* text) {
        C2CS_BattleChat line;
        line.battle_mode = eBattleMode::Raid;
        line.battle_key = key;
        line.chat_message = MakeShared<CS_Chatting>();
        line.chat_message->message_txt = text;
        connection.SendPacket(line);
        pump();
    };
    say(*leader, room, "Ready?");
    const std::string tirade(200, 'a');
    say(*leader, room, tirade.c_str());
    EXPECT_THAT(veteran_heard, ElementsAre(": A message holds at most 80 characters."));
    veteran_heard.clear();
    say(*stranger, room, "Let me in");
    say(*stranger, other_room, "Anyone?");
    EXPECT_THAT(victor_heard, ElementsAre("Ashenvow: Ready?"));
    EXPECT_THAT(veteran_heard, IsEmpty());
    EXPECT_THAT(drifter_heard, ElementsAre(": Nobody heard that: you are in no such battle."));
    drifter_heard.clear();
    EXPECT_EQ(standin.TakeErrors(), "");

    // A player leaves its own seat only: exits that name the leader, from a guest of the room and from a player of
    // another, leave it seated; the guest's own exit is heard by the leader.
    const auto exit = [&](ContentServer& connection, int64_t player_idx) {
        C2CS_RaidRoomExit leaving;
        leaving.raid_key = room;
        leaving.player_idx = player_idx;
        connection.SendPacket(leaving);
        pump();
    };
    exit(*guest, veteran);
    exit(*stranger, veteran);
    EXPECT_THAT(victor_heard, ElementsAre("Ashenvow: Ready?"));
    exit(*guest, victor);
    EXPECT_THAT(veteran_heard, ElementsAre(Format("{0} left", victor)));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A member whose raid connection is lost in the battle comes back on a new one, admitted by the room's key as every
// member is, from the lobby after a restart or at once: it takes its own seat, not the leader's, and the room that its
// return shows holds the others with its own seat apart; it hears who plays on, the leader hears it go and come back,
// and the new connection hears the room.
class RaidMemberComesBack : public ThreePlayers, public testing::WithParamInterface<bool> {};

TEST_P(RaidMemberComesBack, ToItsOwnSeatAndHearsWhoPlaysOn) {
    const bool from_lobby = GetParam();
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t room = CreateRoom(game);
    ASSERT_TRUE(veteran != 0 && victor != 0 && room != 0);
    std::vector<std::string> veteran_heard, victor_heard;
    auto leader = RoomConnection(room, veteran, veteran_heard);
    auto guest = RoomConnection(room, victor, victor_heard);
    std::vector<std::string> presence;
    std::vector<std::string> lost;
    const auto listen = [&](ContentServer& connection, const std::string& who) {
        connection.AddDummyHandler<CS2C_RaidRoomReadyAck>();
        connection.AddDummyHandler<CS2C_RaidRoomReadyNotify>();
        connection.AddDummyHandler<CS2C_RaidBattlePrepareNotify>();
        connection.AddDummyHandler<CS2C_RaidBattleEnterAck>();
        connection.AddDummyHandler<CS2C_BattleActionNotify>();
        connection.AddDummyHandler<CS2C_BattleTimeSyncNotify>();
        connection.AddDummyHandler<CS2C_BattleWaitingCommandNotify>();
        connection.AddHandler(Unowned([&presence, who](ContentServer&, const CS2C_BattlePlayerConnectNotify& notice) {
            presence.push_back(Format("{0} hears {1} play", who, notice.player_idx));
        }));
        connection.AddHandler(Unowned([&presence, who](ContentServer&, const CS2C_BattlePlayerExitNotify& notice) {
            presence.push_back(
                Format("{0} hears {1} {2}", who, notice.exit_player_idx, notice.is_disconnected ? "lost" : "leave"));
        }));
        connection.AddHandler(Unowned([&presence, who](ContentServer&, const CS2C_BattleAutoBattleChangedNotify&) {
            presence.push_back(who + " plays automatically");
        }));
        connection.AddDisconnectedCallback(Unowned([&lost, who](VRL::Session&, int code, const std::string&) {
            lost.push_back(Format("{0} {1}", who, code));
        }));
    };
    listen(*leader, "leader");
    listen(*guest, "guest");
    const auto pump = [&] {
        std::initializer_list<ContentServer*> connections = {leader.get(), guest.get()};
        PumpWith(connections);
    };
    for (const auto& [connection, player_idx] : {std::pair{leader.get(), veteran}, std::pair{guest.get(), victor}}) {
        pump();
        EnterRoom(*connection, room, player_idx);
    }
    pump();
    for (const auto& [connection, player_idx] : {std::pair{leader.get(), veteran}, std::pair{guest.get(), victor}}) {
        C2CS_RaidRoomReady ready;
        ready.raid_key = room;
        ready.player_idx = player_idx;
        ready.is_ready = true;
        connection->SendPacket(ready);
        pump();
    }
    for (ContentServer* connection : {leader.get(), guest.get()}) {
        C2CS_RaidBattleEnter enter;
        enter.raid_key = room;
        enter.card_data = MakeShared<CS_AttributeCardBaseData>();
        enter.card_data->card_idn = 1;
        connection->SendPacket(enter);
        pump();
    }
    for (ContentServer* connection : {leader.get(), guest.get()}) {
        C2CS_BattleBegin begin;
        begin.battle_mode = eBattleMode::Raid;
        begin.battle_key = room;
        connection->SendPacket(begin);
    }
    pump();
    standin.Command("step 1");
    pump();
    presence.clear();

    guest.reset();
    for (int round = 0; round < 20 && presence.empty(); ++round) {
        standin.Command("step 0.5");
        PumpWith({leader.get()});
    }
    EXPECT_THAT(presence, ElementsAre(Format("leader hears {0} lost", victor)));
    presence.clear();

    std::vector<std::string> back_heard;
    const auto back = RoomConnection(room, victor, back_heard);
    listen(*back, "returner");
    std::vector<CS2C_RaidBattleReturnAck> returns;
    std::vector<CS2C_BattleReconnentAck> reconnects;
    back->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidBattleReturnAck& reply) { returns.push_back(reply); }));
    back->AddHandler(
        Unowned([&](ContentServer&, const CS2C_BattleReconnentAck& reply) { reconnects.push_back(reply); }));
    const auto pump_back = [&] { PumpWith({leader.get(), back.get()}); };
    pump_back();
    if (from_lobby) {
        C2CS_RaidBattleReturn again;
        again.raid_key = room;
        back->SendPacket(again);
        for (int round = 0; round < 10 && returns.empty(); ++round) pump_back();
        ASSERT_EQ(returns.size(), 1u);
        ASSERT_TRUE(returns[0].is_success);
        ASSERT_TRUE(returns[0].roomData);
        const P_RaidRoomEnterData& shown = *returns[0].roomData;
        EXPECT_TRUE(shown.GetPlayer(veteran)) << "the others are in the room";
        EXPECT_FALSE(shown.GetPlayer(victor)) << "the player's own seat is apart, as in its entry";
        EXPECT_NE(shown.your_position, 0);
    }

    C2CS_BattleReconnent reconnect;
    reconnect.battle_mode = eBattleMode::Raid;
    reconnect.battle_key = room;
    back->SendPacket(reconnect);
    for (int round = 0; round < 10 && reconnects.empty(); ++round) pump_back();
    ASSERT_EQ(reconnects.size(), 1u);
    EXPECT_TRUE(reconnects[0].is_success);
    pump_back();
    EXPECT_THAT(presence, testing::UnorderedElementsAre(Format("leader hears {0} play", victor),
                                                        Format("returner hears {0} play", veteran)));

    // Each plays its own seat: a switch of automatic play answers the connection that sent it.
    presence.clear();
    C2CS_BattleAutoBattleChanged automatic;
    automatic.battle_mode = eBattleMode::Raid;
    automatic.battle_key = room;
    automatic.is_auto_battle = true;
    leader->SendPacket(automatic);
    pump_back();
    back->SendPacket(automatic);
    pump_back();
    EXPECT_THAT(presence, ElementsAre("leader plays automatically", "returner plays automatically"));

    standin.Command("room-close Brightmarch");
    pump_back();
    EXPECT_THAT(lost, testing::Contains(testing::StartsWith("returner ")))
        << "the room's end reaches the new connection";
    EXPECT_EQ(standin.Command("room-leftovers"), "0") << "the closed room's battle, payments and seats are let go";
    EXPECT_EQ(standin.TakeErrors(), "");
}

INSTANTIATE_TEST_SUITE_P(FromTheLobbyOrAtOnce, RaidMemberComesBack, testing::Bool());

// A raid connection speaks for the player whom the game server handed its ticket, and for nobody else: the room's own
// key, which every room list shows, admits no connection, and a player who names another as it enters is refused,
// while the same ticket enters its own player.
TEST_F(ThreePlayers, ARaidConnectionEntersOnlyThePlayerWhomItsTicketWasHanded) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> heard;
    const auto leader = RoomConnection(room, veteran, heard);
    PumpWith({leader.get()});
    EnterRoom(*leader, room, veteran);
    PumpWith({leader.get()});

    std::vector<std::string> ends;
    ContentServerHooks hooks;
    const Trackable owner;
    hooks.on_raid_disconnected = Bind(&owner, [&](ContentServer&, int code, const std::string& text) {
        ends.push_back(Format("{0} {1}", code, text));
    });
    ContentServer by_room_key("Local", Configuration(), eContentServerFlags::Raid, {.version = "1.2"}, hooks);
    by_room_key.ConnectTo(kHost, standin.Ports().content, room, victor, ToNumber(eContentServerFlags::Raid), "English");
    PumpWith({&by_room_key});
    EXPECT_THAT(ends, ElementsAre(Format("{0} Unknown connection key",
                                         ToNumber(VRL::DisconnectErrorCode::InvalidConnectionKey))));

    const int64_t ticket = Ticket(third, room);
    ASSERT_NE(ticket, 0);
    std::vector<bool> entries;
    const auto impostor = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Raid,
                                                          VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
    impostor->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidRoomEnterAck& reply) { entries.push_back(reply.is_success); }));
    impostor->AddDummyHandler<CS2C_RaidRoomEnterNotify>();
    impostor->ConnectTo(kHost, standin.Ports().content, ticket, victor, ToNumber(eContentServerFlags::Raid), "English");
    PumpWith({leader.get(), impostor.get()});
    EnterRoom(*impostor, ticket, victor);
    PumpWith({leader.get(), impostor.get()});
    EnterRoom(*impostor, room, victor);
    PumpWith({leader.get(), impostor.get()});
    EnterRoom(*impostor, ticket, drifter);
    PumpWith({leader.get(), impostor.get()});
    EXPECT_THAT(entries, ElementsAre(false, false, true));

    C2G_RaidRoomListGet ask;
    ask.raid_idn = 1;
    ask.stage = 1;
    ask.page = 1;
    const auto rows = OrEmpty(Ask(game, room_lists_, ask).room_list);
    const auto row = rows.Find([&](const auto& each) { return each->raid_key == room; });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->user_count, 2) << "the leader and the drifter, and not Brightmarch";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A leader who lets the time to decide run out after a won battle decides for the lobby: every player of the room,
// the leader too, hears that the raid ends, the room is no longer listed, and no raid connection is ended with the
// code of a closed room, which would tell the members that their leader, who stayed, had left.
TEST_F(ThreePlayers, ALeaderWhoLetsTheTimeToDecideRunOutSendsTheRoomToTheLobbyWithoutAWord) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> veteran_heard, victor_heard, decided, lost;
    const int64_t leader_ticket = Ticket(game, room);
    const int64_t guest_ticket = Ticket(member, room);
    const auto leader = Content(eContentServerFlags::Raid, leader_ticket, veteran, veteran_heard);
    const auto guest = Content(eContentServerFlags::Raid, guest_ticket, victor, victor_heard);
    for (const auto& [connection, who] : {std::pair{leader.get(), "leader"}, std::pair{guest.get(), "guest"}}) {
        connection->AddDummyHandler<CS2C_RaidBattleRewardTimeNotify>();
        connection->AddDummyHandler<CS2C_RaidBattleRewardSelectNotify>();
        connection->AddDummyHandler<CS2C_RaidBattleRewardResultNotify>();
        connection->AddHandler(Unowned([&decided, who](ContentServer&, const CS2C_RaidBattleResultSelectNotify& end) {
            decided.push_back(Format("{0} hears retry {1}", who, end.select_retry));
        }));
        connection->AddDisconnectedCallback(Unowned([&lost, who](VRL::Session&, int code, const std::string&) {
            lost.push_back(Format("{0} {1}", who, code));
        }));
    }
    game.Kept<G2C_RaidBattleRewardApply>();
    member.Kept<G2C_RaidBattleRewardApply>();
    const auto pump = [&] { PumpWith({leader.get(), guest.get()}); };
    pump();
    EnterRoom(*leader, leader_ticket, veteran);
    EnterRoom(*guest, guest_ticket, victor);
    pump();
    for (ContentServer* connection : {leader.get(), guest.get()}) {
        C2CS_RaidBattleRewardReady ready;
        ready.raid_key = room;
        connection->SendPacket(ready);
    }
    pump();
    // Nobody picks: the choice's time, the reveal and then the leader's time to decide run out.
    for (int second = 0; second < 40 && decided.size() < 2; ++second) {
        standin.Command("step 1s");
        pump();
    }
    EXPECT_THAT(decided, UnorderedElementsAre("leader hears retry False", "guest hears retry False"));
    EXPECT_FALSE(ListedRooms().contains(room));
    EXPECT_EQ(standin.Command("room-leftovers"), "0");
    pump();
    EXPECT_THAT(lost, IsEmpty());
    EXPECT_EQ(standin.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
