#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A ready player whose room waits only for another who then leaves it goes into the battle: its ready is not lost.
TEST_F(ThreePlayers, TheBattleIsAnnouncedWhenTheOnlyPlayerNotReadyLeavesTheRoom) {
    // The index of a player is asked through somebody else's client: `game` is signed in as
    // Ashenvow, so `member` looks that name up, and `game` looks up Brightmarch.
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t room = CreateRoom(game);
    // Zero marks a lookup or a room creation that failed. Going on with it would put 0 into the
    // keys and indices of later packets and make the later failures hard to read.
    ASSERT_TRUE(veteran != 0 && victor != 0 && room != 0);
    std::vector<std::string> veteran_heard, victor_heard;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    // Both connections receive answers and notices about readiness that this test does not look
    // at, so these handlers take them without recording anything.
    for (auto* connection : {leader.get(), guest.get()}) {
        connection->AddDummyHandler<CS2C_RaidRoomReadyAck>();
        connection->AddDummyHandler<CS2C_RaidRoomReadyNotify>();
    }
    int announced = 0;
    // Counted on the leader's connection, because the guest is gone from the room by the time the
    // announcement is due.
    leader->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidBattlePrepareNotify&) { ++announced; }));
    const auto pump = [&] { PumpWith({leader.get(), guest.get()}); };
    // The pump at the top of each round lets the earlier entry be handled before the next is sent,
    // so Ashenvow is in the room before Brightmarch. The pump after the loop carries the last
    // entry.
    for (const auto& [connection, player_idx] : {std::pair{leader.get(), veteran}, std::pair{guest.get(), victor}}) {
        pump();
        EnterRoom(*connection, room, player_idx);
    }
    pump();
    C2CS_RaidRoomReady ready;
    ready.raid_key = room;
    ready.player_idx = veteran;
    ready.is_ready = true;
    leader->SendPacket(ready);
    pump();
    // This zero matters to the final count: it shows that the leader's own ready did not announce
    // the battle, so the later 1 can come from the guest's exit alone.
    EXPECT_EQ(announced, 0) << "the guest is not ready";
    C2CS_RaidRoomExit leaving;
    leaving.raid_key = room;
    leaving.player_idx = victor;
    guest->SendPacket(leaving);
    pump();
    EXPECT_THAT(veteran_heard, ElementsAre(Format("{0} left", victor)));
    // No ready packet was sent since the count was 0. The exit itself has to make the server look
    // again at whether all who remain are ready.
    EXPECT_EQ(announced, 1);

    // The last player leaves: the room closes, and its announced battle goes with it.
    leaving.player_idx = veteran;
    leader->SendPacket(leaving);
    pump();
    // The command answers with text, hence the comparison with "0" rather than a number.
    EXPECT_EQ(standin.Command("room-leftovers"), "0");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The leader who leaves a room of three hands the lead to the player who came in next, and all who stay hear who it is;
// the battle waits until all who stay are ready, the new leader too, who was ready before it led.
TEST_F(ThreePlayers, TheNextPlayerLeadsWhenTheLeaderLeavesAndTheBattleWaitsForAllWhoStay) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> veteran_heard, victor_heard, drifter_heard;
    // All three connect with the same room key. Who leads next depends on the order in which they
    // enter further down, not on the order of these lines.
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto next = RoomConnection(room, victor, victor_heard);
    const auto last = RoomConnection(room, drifter, drifter_heard);
    // Both maps are keyed by the player who hears the notice, not by the player whom it names, so
    // that what each connection was told can be checked apart.
    std::map<int64_t, List<int64_t>> leaders;
    std::map<int64_t, int> announced;
    for (const auto& [connection, player_idx] :
         {std::pair{leader.get(), veteran}, std::pair{next.get(), victor}, std::pair{last.get(), drifter}}) {
        connection->AddDummyHandler<CS2C_RaidRoomReadyAck>();
        connection->AddDummyHandler<CS2C_RaidRoomReadyNotify>();
        // The index is captured by value since the loop's binding ends with its round, while the
        // handler runs later, during a pump. The map is captured by reference so that the test
        // sees what is added.
        connection->AddHandler(
            Unowned([&leaders, player_idx](ContentServer&, const CS2C_RaidRoomLeaderChangeNotify& n) {
                leaders[player_idx].Add(n.new_leader_player_idx);
            }));
        connection->AddHandler(Unowned([&announced, player_idx](ContentServer&, const CS2C_RaidBattlePrepareNotify&) {
            ++announced[player_idx];
        }));
    }
    const auto pump = [&] { PumpWith({leader.get(), next.get(), last.get()}); };
    // Entry order is what this test turns on: Ashenvow leads, Brightmarch comes second and so is
    // next to lead, Tamsin comes last. Pumping between entries keeps that order on the server.
    for (const auto& [connection, player_idx] :
         {std::pair{leader.get(), veteran}, std::pair{next.get(), victor}, std::pair{last.get(), drifter}}) {
        pump();
        EnterRoom(*connection, room, player_idx);
    }
    pump();
    const auto ready = [&](ContentServer& connection, int64_t player_idx) {
        Ready(connection, room, player_idx);
        pump();
    };
    // Brightmarch readies while still a guest and sends no ready again after taking the lead. The
    // announcement at the end therefore proves that this readiness outlived the change of leader.
    ready(*next, victor);
    C2CS_RaidRoomExit leaving;
    leaving.raid_key = room;
    leaving.player_idx = veteran;
    leader->SendPacket(leaving);
    pump();
    EXPECT_THAT(victor_heard, ElementsAre(Format("{0} left", veteran)));
    EXPECT_THAT(drifter_heard, ElementsAre(Format("{0} left", veteran)));
    // The whole list is compared, so a second notice to the same player would fail here just as a
    // wrong leader would.
    EXPECT_EQ(leaders[victor], List<int64_t>{victor});
    EXPECT_EQ(leaders[drifter], List<int64_t>{victor});
    // Checked before any lookup by index below, because operator[] on a map inserts a missing key
    // and the map would no longer be empty.
    EXPECT_TRUE(announced.empty()) << "the last to come is not ready";

    ready(*last, drifter);
    EXPECT_EQ(announced[victor], 1);
    EXPECT_EQ(announced[drifter], 1);
    // A player who heard nothing has no entry, and the lookup then creates one with the value 0,
    // which is what is expected here.
    EXPECT_EQ(announced[veteran], 0) << "the leader who left hears nothing of the room";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// An invitation to a raid room is the leader's to take back, as only the leader's seat offers it: a guest's cancel is
// refused and leaves the invited seat as it was, the leader's empties it.
TEST_F(ThreePlayers, OnlyTheLeaderTakesAnInvitationToTheRoomBack) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);

    std::vector<std::string> veteran_heard, victor_heard;
    // The answers are kept in one list per connection, so the guest's refusal cannot be mistaken
    // for the leader's success.
    std::vector<CS2C_RaidRoomFriendInviteCancelAck> leader_answers, guest_answers;
    std::vector<CS2C_RaidRoomInviteRejectNotify> guest_told;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    leader->AddHandler(Unowned(
        [&](ContentServer&, const CS2C_RaidRoomFriendInviteCancelAck& answer) { leader_answers.push_back(answer); }));
    guest->AddHandler(Unowned(
        [&](ContentServer&, const CS2C_RaidRoomFriendInviteCancelAck& answer) { guest_answers.push_back(answer); }));
    guest->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidRoomInviteRejectNotify& told) { guest_told.push_back(told); }));
    guest->AddDummyHandler<CS2C_RaidRoomInviteNotify>();
    // A round updates both raid connections and then the rest. Repeating it gives a packet time to
    // reach the server and its notice time to come back to the other connection.
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            leader->Update();
            guest->Update();
            PumpAll();
        }
    };
    pump();
    EnterRoom(*leader, room, veteran);
    EnterRoom(*guest, room, victor);
    pump();
    // Seat 3 is free, as the leader and the guest hold the first two. The cancel below has to name
    // the same player and seat.
    InviteTamsin(*leader, room, drifter, 3);
    pump();

    C2CS_RaidRoomFriendInviteCancel cancel;
    cancel.raid_key = room;
    cancel.player_idx = drifter;
    cancel.position = 3;
    // The guest and the leader send the very same packet, so the sender is the one thing that can
    // make the answers differ.
    guest->SendPacket(cancel);
    pump();
    ASSERT_EQ(guest_answers.size(), 1u);
    EXPECT_FALSE(guest_answers[0].is_success);
    leader->SendPacket(cancel);
    pump();
    ASSERT_EQ(leader_answers.size(), 1u);
    EXPECT_TRUE(leader_answers[0].is_success) << "the guest's cancel left the invitation standing";
    // Looked at after both cancels: one notice in total means that the refused cancel told the
    // room nothing and the leader's told it once.
    ASSERT_EQ(guest_told.size(), 1u);
    EXPECT_EQ(guest_told[0].player_idx, drifter);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A seat that an invitation or a hire names is one of the room's: another is the client's bad request, and an
// invitation to a seat that another player holds seats nobody.
TEST_F(ThreePlayers, AnInvitationOrAHireNamesASeatOfTheRoom) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    const int64_t room = CreateRoom(game);
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0 && room != 0);
    std::vector<std::string> veteran_heard, victor_heard;
    std::vector<int> seats;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    // The guest's connection serves as the witness: a seat number is recorded when the room is
    // told that an invitation now holds that seat.
    guest->AddHandler(Unowned(
        [&](ContentServer&, const CS2C_RaidRoomInviteNotify& notice) { seats.push_back(notice.invite_position); }));
    PumpWith({leader.get(), guest.get()});
    EnterRoom(*leader, room, veteran);
    EnterRoom(*guest, room, victor);
    PumpWith({leader.get(), guest.get()});
    // Seat 1 is the leader's and seat 2 the guest's. Neither invitation may be announced, yet
    // neither counts as a bad request, as the empty error text further down shows.
    for (const int taken : {1, 2}) {
        InviteTamsin(*leader, room, drifter, taken);
        PumpWith({leader.get(), guest.get()});
    }
    EXPECT_TRUE(seats.empty()) << "the leader's and the guest's seats are taken";
    // The same invitation to a free seat is heard, which shows that the silence before came from
    // the taken seats and not from a notice that never arrives.
    InviteTamsin(*leader, room, drifter, 3);
    PumpWith({leader.get(), guest.get()});
    EXPECT_THAT(seats, ElementsAre(3));
    // Read before the two bad requests that follow, since those are meant to leave error text
    // behind.
    EXPECT_EQ(standin.TakeErrors(), "");

    // Seat 9 lies above the range of 1 to 4. Unlike a taken seat, it is reported as an error that
    // names the packet and the value.
    InviteTamsin(*leader, room, drifter, 9);
    PumpWith({leader.get(), guest.get()});
    EXPECT_THAT(standin.TakeErrors(),
                HasSubstr("C2CS_RaidRoomFriendInvite: The seat is 9, out of the range from 1 to 4."));
    // No position is set here, so the request arrives with seat 0, just below the range. It goes
    // through the game server, where the invitation went through the raid connection, so both ways
    // in are held to the same range.
    C2G_RaidSupportMercenaryEmploy hire;
    hire.raid_idn = 1;
    hire.raid_key = room;
    game.SendPacket(hire);
    PumpAll();
    EXPECT_THAT(standin.TakeErrors(),
                HasSubstr("C2G_RaidSupportMercenaryEmploy: The seat is 0, out of the range from 1 to 4."));
}

// Only the room's leader invites, by the game server or the chat, and each invitation names the leader and its guest as
// their sign-ins name them, and its room as the server holds it, whatever the inviting client wrote.
TEST_F(ThreePlayers, AnInvitationNamesItsLeaderAndGuestAsTheyAreSignedIn) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> veteran_heard, victor_heard;
    std::vector<CS2C_RaidRoomInviteNotify> seated;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    guest->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidRoomInviteNotify& told) { seated.push_back(told); }));
    std::vector<CS2C_ChatMessageReceive> leader_lines, guest_lines, drifter_lines;
    const auto leader_chat = Chat("veteran", "Ashenvow", veteran, leader_lines);
    const auto guest_chat = Chat("victor", "Ashenvow", victor, guest_lines);
    const auto drifter_chat = Chat("drifter", "Tamsin", drifter, drifter_lines);
    // The chat connections have to be pumped along with the raid connections, or the
    // advertisements sent later would not travel.
    const auto pump = [&] {
        PumpWith({leader.get(), guest.get(), leader_chat.get(), guest_chat.get(), drifter_chat.get()});
    };
    pump();
    EnterRoom(*leader, room, veteran);
    EnterRoom(*guest, room, victor);
    pump();

    // `third` is Tamsin's client, the one to which the game server delivers an invitation
    // addressed to her.
    auto& invited = third.Kept<G2C_RaidRoomInviteRequest>();
    // True means that an answer came and that the latest one does not refuse. No answer at all
    // gives false as well, and the check for emptiness has to come first because back() needs an
    // element.
    const auto ask = [&](Client<VRL::VersionKeyConnector>& asker) {
        auto& answers = asker.Kept<G2C_RaidRoomFriendInviteAck>();
        C2G_RaidRoomFriendInvite invite;
        invite.raid_idn = 1;
        invite.raid_key = room;
        invite.player_idx = drifter;
        invite.position = 3;
        asker.SendPacket(invite);
        pump();
        return !answers.empty() && !answers.back().cannot_invite;
    };
    // The guest asks first, while nothing has reached Tamsin yet. The empty list then shows that a
    // refused request is not passed on, and the leader's identical request afterwards shows that
    // nothing else was wrong with it.
    EXPECT_FALSE(ask(member)) << "a guest invited";
    EXPECT_TRUE(invited.empty());
    EXPECT_TRUE(ask(game));
    ASSERT_EQ(invited.size(), 1u);
    // The request has no requester filled in by this test, so the index and the name that Tamsin
    // receives were put there by the server.
    EXPECT_EQ(invited[0].requester_idx, veteran);
    EXPECT_EQ(invited[0].requester_nickname, "Ashenvow");

    C2CS_RaidRoomFriendInvite seat;
    seat.raid_key = room;
    seat.player_idx = drifter;
    seat.position = 3;
    // The name is wrong on purpose: the index is Tamsin's while the nickname says Brightmarch. The
    // room must be told "Tamsin", taken from the index.
    seat.invite_nickname = "Brightmarch";
    leader->SendPacket(seat);
    pump();
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_EQ(seated[0].invite_nickname, "Tamsin");
    // A connection with the room's key that has not entered the room acts for nobody, its maker neither.
    std::vector<std::string> stranger_heard;
    // This connection is never passed to EnterRoom, which is the whole point of it. It is not part
    // of `pump`, so it is named in the PumpWith calls around its packet.
    const auto stranger = RoomConnection(room, drifter, stranger_heard);
    PumpWith({stranger.get(), leader.get(), guest.get()});
    // Seat 3 is held by the invitation above, so the attempts from here on use seat 4.
    seat.position = 4;
    seat.player_idx = victor;
    stranger->SendPacket(seat);
    PumpWith({stranger.get(), leader.get(), guest.get()});
    EXPECT_EQ(seated.size(), 1u) << "a connection that had not entered invited as the room's maker";
    // The invitation of a player who is not signed in holds its seat unheard, until the leader takes it back.
    std::vector<CS2C_RaidRoomFriendInviteCancelAck> taken_back;
    leader->AddHandler(Unowned(
        [&](ContentServer&, const CS2C_RaidRoomFriendInviteCancelAck& answer) { taken_back.push_back(answer); }));
    seat.player_idx = 424242;
    leader->SendPacket(seat);
    pump();
    EXPECT_EQ(seated.size(), 1u) << "the room heard of an invitation that cannot reach its player";
    C2CS_RaidRoomFriendInviteCancel cancel;
    cancel.raid_key = room;
    cancel.player_idx = 424242;
    cancel.position = 4;
    cancel.is_silent = true;
    leader->SendPacket(cancel);
    // A success here proves that the unheard invitation did hold seat 4, because the count of
    // notices stayed at 1 and could not show it.
    pump();
    ASSERT_EQ(taken_back.size(), 1u);
    EXPECT_TRUE(taken_back[0].is_success);

    // Sends an invitation line through the chat as a client would write it. The raid number is a
    // parameter so that a caller can write one that does not match the room.
    const auto advertise = [&](ContentServer& chat, int raid_idn) {
        C2CS_ChatMessageSend line;
        line.chat_message = MakeShared<CS_Chatting>();
        line.chat_message->message_type = eCHATTING_MESSAGE_TYPE::Invite;
        line.chat_message->sender = "Ashenvow";
        line.chat_message->message_txt = "Ashenvow's room";
        line.chat_message->raid_invite_data = MakeShared<CS_ChattingRaidInvite>();
        line.chat_message->raid_invite_data->raid_key = room;
        line.chat_message->raid_invite_data->raid_idn = raid_idn;
        chat.SendPacket(line);
        pump();
    };
    // The guest's line must not reach Tamsin, and the refusal comes back to the guest alone as a
    // chat line.
    advertise(*guest_chat, 1);
    EXPECT_TRUE(drifter_lines.empty()) << "a guest advertised the room";
    ASSERT_EQ(guest_lines.size(), 1u);
    EXPECT_EQ(guest_lines[0].chat_message->message_txt, "Only a raid room's leader invites to it.");
    // The leader writes raid 99 while the room was made for raid 1. What Tamsin reads must say 1,
    // so the server replaces the number and keeps the room's key.
    advertise(*leader_chat, 99);
    ASSERT_EQ(drifter_lines.size(), 1u);
    // The reference points into an element of the list. It stays valid because nothing is pumped,
    // and so nothing is added, after this line.
    const CS_Chatting& heard = *drifter_lines[0].chat_message;
    EXPECT_EQ(heard.sender, "Ashenvow");
    ASSERT_TRUE(heard.raid_invite_data);
    EXPECT_EQ(heard.raid_invite_data->raid_key, room);
    EXPECT_EQ(heard.raid_invite_data->raid_idn, 1) << "the room's own raid";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A leader who takes the room on after its battle ends the others' readiness, as the whole room hears, while the card
// that it hired, which nobody readies, stays ready: the next battle waits for each player alone.
TEST_F(ThreePlayers, ALeaderWhoTakesTheRoomOnEndsTheOthersReadinessAndTheRoomHearsIt) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    auto& created = game.Kept<G2C_RaidRoomCreateAck>();
    // The reply to a creation carries the leader's ticket and not the room's own key. The key is
    // found by difference: with {5} listed before and {5, 8} after, removing 5 leaves 8. More or
    // fewer than one new room stops the test.
    const std::set<int64_t> before = ListedRooms();
    C2G_RaidRoomCreate create;
    create.raid_idn = 1;
    create.stage = 1;
    game.SendPacket(create);
    PumpAll();
    ASSERT_TRUE(veteran != 0 && victor != 0 && created.size() == 1 && created[0].raid_room_connection);
    // Kept to be compared with the ticket in the reply to the second request, which shows whether
    // the same room goes on.
    const int64_t ticket = created[0].raid_room_connection->raid_key;
    std::set<int64_t> made = ListedRooms();
    for (const int64_t key : before) made.erase(key);
    ASSERT_EQ(made.size(), 1u);
    const int64_t room = *made.begin();
    std::vector<std::string> veteran_heard, victor_heard;
    std::vector<std::pair<int64_t, bool>> readiness;
    int announced = 0;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    for (auto* connection : {leader.get(), guest.get()}) connection->AddDummyHandler<CS2C_RaidRoomReadyAck>();
    leader->AddDummyHandler<CS2C_RaidRoomReadyNotify>();
    // Recorded in order with the player and the new state, so the test can tell whose readiness
    // changed and that no other seat was mentioned.
    guest->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidRoomReadyNotify& told) {
        readiness.emplace_back(told.player_idx, told.is_ready);
    }));
    guest->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidBattlePrepareNotify&) { ++announced; }));
    const auto pump = [&] { PumpWith({leader.get(), guest.get()}); };
    pump();
    EnterRoom(*leader, room, veteran);
    EnterRoom(*guest, room, victor);
    pump();

    // The offered mercenaries are fetched first because the hire has to name one by the index and
    // card number from that list.
    C2G_BattleSupportMercenaryCardGet offered;
    offered.battle_mode = eBattleMode::Raid;
    auto& lists = game.Kept<G2C_BattleSupportMercenaryCardGetAck>();
    game.SendPacket(offered);
    pump();
    ASSERT_FALSE(lists.empty());
    const auto mercenaries = OrEmpty(lists[0].paid_mercenary_card_list);
    ASSERT_FALSE(mercenaries.IsEmpty());
    C2G_RaidSupportMercenaryEmploy hire;
    hire.raid_idn = 1;
    hire.raid_key = room;
    hire.account_idx = mercenaries[0]->mercenary_idx;
    hire.card_idn = mercenaries[0]->card_idn;
    // The hired card takes the seat after the two players, who hold 1 and 2.
    hire.position = 3;
    auto& hired = game.Kept<G2C_RaidSupportMercenaryEmployAck>();
    game.SendPacket(hire);
    pump();
    ASSERT_TRUE(!hired.empty() && hired[0].is_success);

    const auto ready = [&](ContentServer& connection, int64_t player_idx) {
        Ready(connection, room, player_idx);
        pump();
    };
    // The leader is deliberately not ready yet. Were both ready, the battle would be announced
    // before the room is taken on.
    ready(*guest, victor);
    C2G_RaidRoomCreate again = create;
    // A creation that carries an existing room's key asks to go on with that room instead of
    // making another.
    again.raid_key = room;
    // `created` still holds the reply to the first creation. Without clearing it, the checks on
    // its size and its first element would read the old one.
    created.clear();
    game.SendPacket(again);
    pump();
    ASSERT_EQ(created.size(), 1u);
    ASSERT_TRUE(created[0].raid_room_connection);
    EXPECT_EQ(created[0].raid_room_connection->raid_key, ticket) << "the same room goes on";
    // One entry is expected: Brightmarch going from ready to not ready. An entry for the hired
    // card would mean that it lost its readiness too.
    EXPECT_THAT(readiness, ElementsAre(std::pair{victor, false}));

    // The leader's ready alone must not be enough, since the guest's earlier one was taken away.
    // After the guest readies again the count goes from 0 to 1, although nobody sent a ready for
    // the hired card.
    ready(*leader, veteran);
    EXPECT_EQ(announced, 0) << "the guest is not ready again";
    ready(*guest, victor);
    EXPECT_EQ(announced, 1) << "the hired card held the battle back";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Opening an instance boss asks its leader for the key and points: a room is not made without them, nor is one
// whose title is longer than the game's configuration allows or holds what a player's text may not: that request is
// refused with its reason. A title change of that kind is passed over whole.
TEST_F(ThreePlayers, ARoomOpensWithItsCostsAndKeepsItsTitlesToTheirLength) {
    auto& made_by_leader = game.Kept<G2C_RaidRoomCreateAck>();
    auto& made_by_member = member.Kept<G2C_RaidRoomCreateAck>();
    auto& lists = room_lists_;
    // The reply list is chosen by the client's address, so this may be called with `game` or
    // `member` and no other client. It is cleared first so that element 0 is this request's reply,
    // and a default reply is returned when none came.
    const auto create = [&](Client<VRL::VersionKeyConnector>& client, int raid_idn, const std::string& title) {
        auto& created = &client == &game ? made_by_leader : made_by_member;
        created.clear();
        C2G_RaidRoomCreate request;
        request.raid_idn = raid_idn;
        request.stage = 1;
        request.room_type = eRAID_ROOM_TYPE::Public;
        request.room_title = title;
        client.SendPacket(request);
        PumpAll();
        return created.empty() ? G2C_RaidRoomCreateAck() : created[0];
    };
    EXPECT_EQ(create(member, 4, "").result, eRaidRoomCreateResult::OpenCostNotEnough) << "Brightmarch has no key";
    EXPECT_FALSE(create(member, 4, "").raid_room_connection);
    // This room belongs to raid 4, while the list below asks for raid 1, so it does not show up
    // among the titles compared later.
    EXPECT_EQ(create(game, 4, "").result, eRaidRoomCreateResult::Success);

    // The rooms' titles by their keys, as the list shows them.
    const auto listed = [&] {
        // Clearing first makes element 0 the answer to this request. If no answer comes, the
        // result is an empty map instead of a read past the end.
        lists.clear();
        C2G_RaidRoomListGet request;
        request.raid_idn = 1;
        request.stage = 1;
        request.page = 1;
        game.SendPacket(request);
        PumpAll();
        std::map<int64_t, std::string> titles;
        for (const auto& row : lists.empty() ? List<Shared<CS_RaidRoomListData>>() : OrEmpty(lists[0].room_list))
            titles[row->raid_key] = row->room_title;
        return titles;
    };
    // A missing room gives a text of its own, so a comparison fails with a readable message rather
    // than an exception from at().
    const auto listed_title = [&](int64_t raid_key) {
        const auto titles = listed();
        return titles.contains(raid_key) ? titles.at(raid_key) : std::string("no room");
    };
    // The key of the room that the title makes, or 0.
    const auto made_room = [&](const std::string& title) -> int64_t {
        // The list has to be read before the creation, as the new room is recognised by a key that
        // was not there. A refused creation returns 0, and so does one whose room is not listed.
        const auto before = listed();
        if (!create(game, 1, title).raid_room_connection) return 0;
        for (const auto& [key, listed_title] : listed())
            if (!before.contains(key)) return key;
        return 0;
    };
    const auto title_of = [&](const std::string& title) { return listed_title(made_room(title)); };
    // The limit is tried from both sides: 24 characters are accepted and listed unchanged, and the
    // same text with one more, 25, is refused.
    const std::string longest(24, 'x');
    EXPECT_EQ(title_of(longest), longest);
    // One title is too long, one holds a control character, and one hides a zero-width space
    // between its letters, which a reader would not see.
    for (const std::string& refused : {longest + "x", std::string("Bell\a"), std::string("Be\u200Bll")}) {
        // Every refused title gets a connection of its own, so its replies and events cannot come
        // from an earlier attempt.
        Client<VRL::VersionKeyConnector> other("GameConnector", VRL::kPacketIdType<PID_G2C>,
                                               VRL::kPacketIdType<PID_C2G>);
        auto& created = other.Kept<G2C_RaidRoomCreateAck>();
        other.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
        const auto before = listed();
        C2G_RaidRoomCreate request;
        request.raid_idn = 1;
        request.stage = 1;
        request.room_type = eRAID_ROOM_TYPE::Public;
        request.room_title = refused;
        other.SendPacket(request);
        // `other` is local to this loop and PumpAll is not given it, so it is updated by hand in
        // every round.
        for (int frame = 0; frame < 8; ++frame) {
            other.Update();
            PumpAll();
        }
        // This refusal has no creation reply, unlike the missing cost above, which comes as a
        // result code. The reason is found among the connection's events.
        EXPECT_TRUE(created.empty()) << refused;
        EXPECT_THAT(other.events, testing::Contains("101 That title cannot be used for a raid room.")) << refused;
        // Comparing the whole map shows that no room was added and that no existing title changed.
        EXPECT_EQ(listed(), before) << refused;
    }

    const int64_t room = made_room("Ann's room");
    ASSERT_NE(room, 0);
    const int64_t veteran = IdxOf(member, "Ashenvow");
    std::vector<std::string> heard;
    const auto leader = RoomConnection(room, veteran, heard);
    leader->AddDummyHandler<CS2C_RaidroomTitleChangeNotify>();
    PumpWith({leader.get()});
    EnterRoom(*leader, room, veteran);
    PumpWith({leader.get()});
    C2CS_RaidRoomTitleChange change;
    change.raid_key = room;
    // The first change uses the 25-character title and must leave the old one standing. The second
    // goes over the same connection and succeeds, so the refusal did not end the connection or the
    // leader's right to change it.
    change.new_title = longest + "x";
    change.req_level = 30;
    leader->SendPacket(change);
    PumpWith({leader.get()});
    EXPECT_EQ(listed_title(room), "Ann's room");
    change.new_title = "Come along";
    leader->SendPacket(change);
    PumpWith({leader.get()});
    EXPECT_EQ(listed_title(room), "Come along");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// An invitation whose player signs off is withdrawn, for the room hears that nobody will answer it; while the player is
// signed in on another connection, as after a lost one, it stands.
TEST_F(ThreePlayers, AnInvitationOfAPlayerWhoSignsOffIsWithdrawn) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> heard;
    std::vector<CS2C_RaidRoomInviteRejectNotify> withdrawn;
    const auto leader = RoomConnection(room, veteran, heard);
    leader->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidRoomInviteRejectNotify& told) { withdrawn.push_back(told); }));
    // A second client for Tamsin's account beside `third`. Her sign-in can then pass from one
    // connection to the other without a gap.
    Client<VRL::VersionKeyConnector> again{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            leader->Update();
            again.Update();
            PumpAll();
        }
    };
    pump();
    EnterRoom(*leader, room, veteran);
    pump();
    // Seat 2 is free here because the leader is alone in the room. The notice at the end has to
    // name this seat.
    InviteTamsin(*leader, room, drifter, 2);
    pump();
    EXPECT_TRUE(withdrawn.empty());

    // The new sign-in has to be complete before the old connection drops. In the other order
    // Tamsin would be signed in nowhere for a moment, and her invitation would be withdrawn.
    again.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game drifter")));
    pump();
    third.Disconnect(0, "lost");
    pump();
    EXPECT_TRUE(withdrawn.empty()) << "signed in again, the player may still answer";
    // Her last connection ends here, and this is the step that has to withdraw the invitation.
    again.Disconnect(0, "away");
    pump();
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(withdrawn[0].player_idx, drifter);
    EXPECT_EQ(withdrawn[0].position, 2);
    // The notice is the same type that tells of a refusal, and this flag tells the two apart: the
    // player did not reject the invitation, she is gone.
    EXPECT_FALSE(withdrawn[0].is_reject);
    EXPECT_EQ(standin.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
