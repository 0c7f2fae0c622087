#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// The chat knows its players by their accounts: a line carries the sender's own name and a whisper finds its
// addressee by the name that the account holds, in any case of its letters, whatever either entered the chat with.
TEST_F(TwoMembers, TheChatNamesAndFindsPlayersByTheirAccounts) {
    const auto listed = OrEmpty(MembersInfo().user_list);
    const auto idx_of = [&](const char* nickname) {
        const auto member = listed.Find([&](const auto& each) { return each->nickname == nickname; });
        return member ? member->account_idx : 0;
    };
    std::vector<CS2C_ChatMessageReceive> heard;
    std::vector<CS2C_ChatMessageReceive> echoed;
    const auto writer = Chat("veteran", "Stale", idx_of("Ashenvow"), echoed);
    const auto reader = Chat("victor", "Older", idx_of("Brightmarch"), heard);
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            writer->Update();
            reader->Update();
            standin.Sync();
        }
    };
    pump();
    C2CS_ChatMessageSend whisper;
    whisper.chat_message = MakeShared<CS_Chatting>();
    whisper.chat_message->message_type = eCHATTING_MESSAGE_TYPE::Whisper;
    whisper.chat_message->receiver = "Brightmarch";
    whisper.chat_message->message_txt = "Ready?";
    EXPECT_EQ(writer->SendPacket(whisper), VRL::SendPacketResult::Success);
    pump();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].chat_message->sender, "Ashenvow");
    EXPECT_EQ(heard[0].chat_message->message_txt, "Ready?");
    EXPECT_TRUE(echoed.empty());
    // A name is one player's in any case of its letters. The line comes at the configuration's pace.
    standin.Step(1);
    whisper.chat_message->receiver = "bRIGHTMARCH";
    whisper.chat_message->message_txt = "Now?";
    writer->SendPacket(whisper);
    pump();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].chat_message->message_txt, "Now?");
    EXPECT_TRUE(echoed.empty()) << "no word that the addressee is away";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A guild line from a player of no guild, as one whom the guild removed while it was still in the chat, reaches
// nobody, and its sender hears why.
TEST_F(ThreePlayers, AGuildLineOfAPlayerOfNoGuildReachesNobodyAndSaysSo) {
    std::vector<CS2C_ChatMessageReceive> members_heard;
    std::vector<CS2C_ChatMessageReceive> drifter_heard;
    const auto member_chat = Chat("veteran", "Ashenvow", IdxOf(third, "Ashenvow"), members_heard);
    const auto drifter_chat = Chat("drifter", "Tamsin", IdxOf(game, "Tamsin"), drifter_heard);
    PumpWith({member_chat.get(), drifter_chat.get()});
    C2CS_ChatMessageSend line;
    line.chat_message = MakeShared<CS_Chatting>();
    line.chat_message->message_type = eCHATTING_MESSAGE_TYPE::Guild;
    line.chat_message->message_txt = "Anyone there?";
    drifter_chat->SendPacket(line);
    PumpWith({member_chat.get(), drifter_chat.get()});
    EXPECT_TRUE(members_heard.empty());
    ASSERT_EQ(drifter_heard.size(), 1u);
    EXPECT_EQ(drifter_heard[0].chat_message->message_type, eCHATTING_MESSAGE_TYPE::System);
    EXPECT_EQ(drifter_heard[0].chat_message->message_txt, "You are not in a guild, so nobody heard that.");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A shout reaches everyone and costs its sender the configured gems, which its game connection is told of.
TEST_F(TwoMembers, AShoutCostsItsSenderItsPrice) {
    std::vector<G2C_PointUpdateNotify> points;
    game.Keep(points);
    std::vector<CS2C_ChatMessageReceive> heard;
    std::vector<CS2C_ChatMessageReceive> echoed;
    const auto writer = Chat("veteran", "Ashenvow", 0, echoed);
    const auto reader = Chat("victor", "Brightmarch", 0, heard);
    C2CS_ChatMessageSend shout;
    shout.chat_message = MakeShared<CS_Chatting>();
    shout.chat_message->message_type = eCHATTING_MESSAGE_TYPE::Shouting;
    shout.chat_message->message_txt = "Onward!";
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            writer->Update();
            reader->Update();
            PumpBoth();
        }
    };
    pump();
    // Two shouts at the configuration's pace, a second apart.
    for (int i = 0; i < 2; ++i) {
        if (i > 0) standin.Step(1);
        writer->SendPacket(shout);
        pump();
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].chat_message->message_txt, "Onward!");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].point_type, ePOINT_TYPE::Gem);
    EXPECT_EQ(points[0].update_point - points[1].update_point, 5);
    EXPECT_TRUE(echoed.empty());
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A chat line that the client would not send (a type that players do not write, a text empty, longer than the
// configuration's 80 characters, with control characters or what the input pattern forbids, or a line sooner than
// the configuration's pace allows) reaches nobody, and its sender hears why. Lines at the pace reach on.
TEST_F(ThreePlayers, AChatLineThatTheRulesRefuseReachesNobodyAndItsSenderHearsWhy) {
    std::vector<CS2C_ChatMessageReceive> heard;
    std::vector<CS2C_ChatMessageReceive> told;
    const auto writer = Chat("veteran", "Ashenvow", 0, told);
    const auto reader = Chat("victor", "Brightmarch", 0, heard);
    // The room that the writer leads, to invite to.
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t room = CreateRoom(game);
    ASSERT_TRUE(veteran != 0 && room != 0);
    std::vector<std::string> in_room;
    const auto leader = RoomConnection(room, veteran, in_room);
    PumpWith({leader.get()});
    EnterRoom(*leader, room, veteran);
    PumpWith({leader.get()});
    // A line, or with a room an invitation to it.
    const auto say = [&](eCHATTING_MESSAGE_TYPE type, const std::string& text, int64_t invited = 0) {
        C2CS_ChatMessageSend line;
        line.chat_message = MakeShared<CS_Chatting>();
        line.chat_message->message_type = type;
        line.chat_message->message_txt = text;
        if (invited != 0) {
            line.chat_message->raid_invite_data = MakeShared<CS_ChattingRaidInvite>();
            line.chat_message->raid_invite_data->raid_idn = 1;
            line.chat_message->raid_invite_data->raid_key = invited;
        }
        writer->SendPacket(line);
        for (int frame = 0; frame < 8; ++frame) {
            writer->Update();
            reader->Update();
            PumpBoth();
        }
    };
    // What the reader heard and the writer was told since the last look.
    const auto outcome = [&] {
        std::string seen;
        for (const auto& line : heard) seen += "heard " + line.chat_message->message_txt + "; ";
        for (const auto& line : told) seen += "told " + line.chat_message->message_txt + "; ";
        heard.clear();
        told.clear();
        return seen;
    };
    say(eCHATTING_MESSAGE_TYPE::General, "");
    outcome();  // both have entered by now

    using enum eCHATTING_MESSAGE_TYPE;
    const std::string unusable = "told That text cannot be used.; ";
    struct Case {
        eCHATTING_MESSAGE_TYPE type;
        std::string text;
        std::string outcome;
    };
    const Case cases[] = {
        {General, "", unusable},
        {General, std::string(81, 'a'), "told A message holds at most 80 characters.; "},
        {General, "\x1b[2J", unusable},
        {General, std::string("a\0b", 3), unusable},
        {General, "\uE001", unusable},
        {General, "a\u2029b", unusable},
        {General, "a\u200Eb", unusable},
        {General, "Ash\u200Benvow", unusable},
        {General, "a\u2060b", unusable},
        {General,
         "a\xff\xfe"
         "b",
         unusable},
        {System, "The server closes.", "told You cannot write that kind of message.; "},
        {Invite, "Join us", "told You cannot write that kind of message.; "},
        {General, std::string(80, 'a'), "heard " + std::string(80, 'a') + "; "},
        // Lengths count in UTF-16 units: each of these is two.
        {General, Repeat("\U0001F409", 41), "told A message holds at most 80 characters.; "},
        {General, "Ann's \"room\"", "heard Ann's \"room\"; "},
    };
    for (const Case& c : cases) {
        say(c.type, c.text);
        EXPECT_EQ(outcome(), c.outcome) << c.text;
        standin.Step(1);
    }

    // The configuration's pace is a line a second: of a burst one line goes, and of lines 0.4 s apart every second
    // line. A line held up on its way by less than half a second does not stop the next one, which comes on time.
    const std::string too_fast = "told You are writing too fast. Wait a moment.; ";
    for (int i = 0; i < 5; ++i) say(General, Format("burst{0}", i));
    EXPECT_EQ(outcome(), "heard burst0; " + Repeat(too_fast, 4));
    for (int i = 0; i < 5; ++i) {
        standin.Step(i == 0 ? 1 : 0.4);
        say(General, Format("half{0}", i));
    }
    EXPECT_EQ(outcome(), "heard half0; heard half2; heard half4; " + Repeat(too_fast, 2));
    standin.Step(1.45);
    say(General, "late");
    standin.Step(0.55);
    say(General, "on time");
    EXPECT_EQ(outcome(), "heard late; heard on time; ");
    for (int i = 0; i < 30; ++i) {
        standin.Step(1);
        say(General, "steady");
    }
    EXPECT_EQ(outcome(), Repeat("heard steady; ", 30)) << "a line a second, as the client writes them";

    // An invitation carries its room's title as the room shows it: it holds to the length and the characters of a
    // line, and to the configuration's wait between invitations, ten seconds, rather than to the pace of lines.
    const std::string title = "[pre]Ashenvow[/pre]'s room";
    standin.Step(1);
    say(Invite, std::string(81, 'a'), room);
    say(Invite, "\x1b[2J", room);
    say(Invite, std::string("a\0b", 3), room);
    EXPECT_EQ(outcome(), "told A message holds at most 80 characters.; " + Repeat(unusable, 2));
    say(Invite, title, room);
    say(General, "beside it");
    for (int i = 0; i < 3; ++i) say(Invite, title, room);
    EXPECT_EQ(outcome(), "heard " + title + "; heard beside it; " + Repeat(too_fast, 3));
    standin.Step(10);
    say(Invite, title, room);
    EXPECT_EQ(outcome(), "heard " + title + "; ");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A chat line before its connection has entered a channel is the client's bad request.
TEST_F(TwoMembers, AChatLineBeforeTheChannelIsEnteredIsTheClientsBadRequest) {
    auto chat = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Chat,
                                                VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
    chat->ConnectTo(kHost, standin.Ports().content, Parse<int64_t>(standin.Command("key content veteran")), 0,
                    ToNumber(eContentServerFlags::Chat), "English");
    C2CS_ChatMessageSend line;
    line.chat_message = MakeShared<CS_Chatting>();
    line.chat_message->message_txt = "early";
    chat->SendPacket(line);
    for (int frame = 0; frame < 8; ++frame) {
        chat->Update();
        standin.Sync();
    }
    EXPECT_EQ(standin.Command("errors"), "");
    EXPECT_THAT(standin.TakeErrors(),
                AllOf(HasSubstr("bad requests: the Content server, connection "),
                      HasSubstr(", account veteran: C2CS_ChatMessageSend: A chat message came before the channel")));
}

}  // namespace
}  // namespace zqd::standin
