#include "shell/chatting_manager.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/network_content.h"
#include "engine/scene/describe.h"
#include "net/content_server.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/page_base.h"
#include "ui/services/chat_window.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Type = eCHATTING_MESSAGE_TYPE;

// Records what the chat client asks of its window. A running animation ignores an opening that is not forced.
class FakeChatWindow : public ChatWindow {
    ZQD_COMPONENT(FakeChatWindow, ChatWindow);

public:
    bool IsShow() const override { return is_shown; }
    void ChatOpen(bool open, bool force, int) override {
        if (is_animating && !force) return;
        is_shown = open;
    }
    void SetWhisper(const std::string& nickname) override { calls.Add("whisper " + nickname); }
    void PushMessageToChattingWindow(const Shared<Chatting_Message_Data>& entry, bool is_broadcasting) override {
        // The prefix tells the three kinds of delivery apart in the shared list: "broadcast " and
        // "line " come from here, "toast " from RecivedMessage.
        calls.Add((is_broadcasting ? "broadcast " : "line ") + entry->Chatting->message_txt);
    }
    void RecivedMessage(const Shared<Chatting_Message_Data>& entry) override {
        calls.Add("toast " + entry->Chatting->message_txt);
    }
    eCHATTING_MESSAGE_TYPE InputMode() const override { return input_mode; }

    bool is_shown = false;
    bool is_animating = false;
    Type input_mode = Type::General;
    // Openings are not recorded here, only messages and whisper names. Tests clear the list
    // between steps, so each expectation covers one step.
    List<std::string> calls;
};

ZQD_DESCRIBE(FakeChatWindow) {}

// Sets only type, sender and text. The invitation data and the broadcast index stay unset, and
// tests add them by hand where a case needs them; an invitation pushed without its data is itself
// a tested case.
Shared<CS_Chatting> Message(Type type, const std::string& sender, const std::string& text) {
    const auto message = MakeShared<CS_Chatting>();
    message->message_type = type;
    message->sender = sender;
    message->message_txt = text;
    return message;
}

class ChatTest : public OnlineTest {
protected:
    static ChattingManager& Chat() { return ChattingManager::Instance(); }
    static SaveUserData& Saved() { return SaveData::Instance(); }

    // Waits for a first line as well as the connection, because being connected does not yet mean
    // that the channel was entered. Tests rely on that join line being present: a later count of 2
    // means exactly one new line.
    void LogInAndEnter() {
        LogIn();
        PumpUntil([] { return Chat().IsConnectedChattingServer() && !Lines().IsEmpty(); });
        Exchange();
    }
    // The texts of the chat list, oldest first.
    static List<std::string> Lines() {
        // Builds a fresh list on every call, so a predicate given to PumpUntil sees the current
        // state. The entries come through GetAllMessage, which no longer returns invitations that
        // have lapsed.
        List<std::string> texts;
        for (const auto& entry : Chat().GetAllMessage()) texts.Add(entry->Chatting->message_txt);
        return texts;
    }
    // The total so far, not the number since the last call. Tests that care about new requests
    // take a count beforehand and compare with it.
    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
    // Frames of a quarter second, the chat's timers run on the frame time.
    static void RunFor(float seconds) {
        // Rounds up to whole frames, and a quarter is exact in binary, so the sum does not drift:
        // 5.25 gives 21 frames. A zero or negative time runs none.
        for (float passed = 0; passed < seconds; passed += 0.25f) FrameLoop::Step(0.25f);
    }
    // An address reply that lets veteran onto the stand-in's content server by that host name.
    G2C_ChatConnectionInfoAck Accepted(int channel, const std::string& host) {
        G2C_ChatConnectionInfoAck reply;
        reply.channel = channel;
        reply.connectionKey = std::stoll(standin_.Command("key content veteran"));
        reply.chat_host_name = host;
        reply.port = standin_.Ports().content;
        return reply;
    }
    // The reference points at a component owned by the scene object created here. Install before
    // logging in if the window is to be there for the whole session, and clear its calls
    // afterwards.
    FakeChatWindow& InstallWindow() {
        const Ref<FakeChatWindow> window = SceneObject::Create("Chat")->AddComponent<FakeChatWindow>();
        ChatWindow::Install(window);
        return *window;
    }

    void TearDown() override { EXPECT_EQ(standin_.TakeErrors(), ""); }
};

TEST_F(ChatTest, TheLoginEntersTheSavedChannelAndAnOwnWhisperCountsAsOwn) {
    LogInAndEnter();
    EXPECT_THAT(Lines(), ElementsAre("You joined channel 1."));
    const std::string entered = standin_.Command("last C2CS_ChatEnter");
    EXPECT_THAT(entered, testing::HasSubstr("Ashenvow"));
    EXPECT_THAT(entered, testing::HasSubstr(R"("guild_idx":"1")"));
    // The block list arrives with the login. The push from Mirelash further down is dropped only
    // because the name is already on it.
    EXPECT_EQ(Chat().BlockUserList(), List<std::string>{"Mirelash"});

    // A whisper that the player sent from another device comes back as the player's own.
    Push(R"(chat CS2C_ChatMessageReceive {"chat_message": {"message_type": "Whisper", "sender": "Ashenvow",)"
         R"( "receiver": "Brightmarch", "message_txt": "Meet me at the gate"}})");
    ASSERT_EQ(Chat().GetAllMessage().Count(), 2);
    const auto& echo = Chat().GetAllMessage()[1];
    // Ownership follows from the sender's name matching the player's, although the line came in as
    // a server push and is addressed to somebody else.
    EXPECT_TRUE(echo->IsMine);
    EXPECT_EQ(echo->Chatting->sender, "Ashenvow");

    // Pushed by the server: a blocked sender is dropped, a forbidden word is masked but kept as it came, and a
    // system line is never filtered.
    Push(R"(chat CS2C_ChatMessageReceive {"chat_message": {"message_type": "General", "sender": "Mirelash",)"
         R"( "message_txt": "hello"}})");
    Push(R"(chat CS2C_ChatMessageReceive {"chat_message": {"message_type": "General", "sender": "Thornwick",)"
         R"( "message_txt": "what an idiot"}})");
    Push(R"(chat CS2C_ChatMessageReceive {"chat_message": {"message_type": "General", "sender": "",)"
         R"( "message_txt": "the idiot tax is due"}})");
    // Two lines were there and three were pushed, but the blocked one leaves no entry: 2 + 2 = 4.
    // Thornwick's line is therefore at index 2 and the system line at index 3.
    ASSERT_EQ(Chat().GetAllMessage().Count(), 4);
    const auto& filtered = Chat().GetAllMessage()[2];
    EXPECT_NE(filtered->Chatting->message_txt, "what an idiot");
    EXPECT_EQ(filtered->OriginalMessage, "what an idiot");
    EXPECT_FALSE(filtered->IsMine);
    EXPECT_EQ(Chat().GetAllMessage()[3]->Chatting->message_txt, "the idiot tax is due");
    EXPECT_THAT(disconnects_, IsEmpty());
}

TEST_F(ChatTest, ALostConnectionIsTriedAgainSoonerOrLaterOrNotAtAll) {
    LogInAndEnter();
    struct Case {
        const char* drop;
        float wait;
    };
    // The three errors are retried after a tenth of a second, a kick only after five.
    for (const Case& each : {Case{"drop chat HeartbeatError", 0.1f}, Case{"drop chat PingCheckError", 0.1f},
                             Case{"drop chat UnknownError", 0.1f}, Case{"drop chat KickUser", 5}}) {
        SCOPED_TRACE(each.drop);
        // Taken before the drop, so that the request made by the reconnect is the only one that
        // can raise it.
        const int asked = Count("C2G_ChatConnectionInfo");
        standin_.Command(each.drop);
        PumpUntil([] { return !Chat().IsConnectedChattingServer(); });
        EXPECT_NEAR(Chat().WaitingReconnectTime(), each.wait, 0.05);
        // Stops one frame short of the wait to show that nothing is asked early. For a kick that
        // is 4.75 seconds, or 19 frames; for the 0.1 second cases the time is negative and no
        // frame runs.
        RunFor(each.wait - 0.25f);
        EXPECT_EQ(Count("C2G_ChatConnectionInfo"), asked);
        PumpUntil([] { return Chat().IsConnectedChattingServer(); });
        EXPECT_EQ(Count("C2G_ChatConnectionInfo"), asked + 1);
    }

    const int asked = Count("C2G_ChatConnectionInfo");
    // A normal close is final. Twenty seconds is four times the longest wait in the table above,
    // so a planned retry would have shown itself by then.
    standin_.Command("drop chat Normal");
    PumpUntil([] { return !Chat().IsConnectedChattingServer(); });
    RunFor(20);
    EXPECT_EQ(Count("C2G_ChatConnectionInfo"), asked);
    EXPECT_FALSE(Chat().IsConnectingChattingServer());
}

TEST_F(ChatTest, ARefusalTellsTheWaitingPartyAndATimeOutGivesUp) {
    standin_.Command(
        R"(refuse C2G_ChatConnectionInfo G2C_ChatConnectionInfoAck {"channel": 3, "is_channel_usermax": true})");
    List<std::string> results;
    LogIn();
    Exchange();
    EXPECT_THAT(Lines(), ElementsAre("Every chat channel is full. You will join one as soon as there is room."));
    EXPECT_FALSE(Chat().IsConnectingChattingServer());
    EXPECT_NEAR(Chat().WaitingReconnectTime(), 5, 0.2);
    EXPECT_EQ(Count("C2G_ChatConnectionInfo"), 1);

    // No reply at all: after thirty seconds the attempt is given up, and a late reply connects nothing.
    standin_.Command("ignore C2G_ChatConnectionInfo");
    // One frame more than the five second wait, so the second attempt starts within this run. The
    // ignore is used up by that one request, which is why a later attempt gets its answer.
    RunFor(5.25f);
    EXPECT_EQ(Count("C2G_ChatConnectionInfo"), 2);
    // Set after the refusal, so that one is not in the results. The time-out does not report here
    // either and leaves the callback in place: the only result at the end is the successful entry.
    Chat().ChattingEnterCallback =
        Bind(&listener_, [&](int channel, bool success, bool is_max, const std::optional<std::string>&) {
            results.Add(Format("{0} {1} {2}", channel, success ? "in" : "out", is_max ? "full" : "-"));
        });
    // The attempt may already be up to a frame old, which makes it at most 29.75 seconds old after
    // this run, still under thirty. The loop below then allows up to four more frames for the
    // time-out to fall.
    RunFor(29.5f);
    EXPECT_TRUE(Chat().IsConnectingChattingServer());
    for (int frame = 0; frame < 4 && Chat().IsConnectingChattingServer(); ++frame) FrameLoop::Step(0.25f);
    EXPECT_FALSE(Chat().IsConnectingChattingServer());
    // Can be compared exactly because the loop stops on the very frame that gave up, before any of
    // the new wait has run off.
    EXPECT_FLOAT_EQ(Chat().WaitingReconnectTime(), 5);
    G2C_ChatConnectionInfoAck late;
    late.channel = 1;
    late.connectionKey = 42;
    late.chat_host_name = "127.0.0.1";
    late.port = standin_.Ports().content;
    // Calls the reply handler directly. The address names a port that is really listening, so it
    // is the ended attempt, not a bad address, that keeps the server object from connecting.
    Chat().ConnectServer(late);
    EXPECT_FALSE(NetworkContent::Instance().GetServer(eContentServerFlags::Chat)->Connecting());

    // The next attempt goes through, and the party that waits hears of the entry.
    PumpUntil([] { return Chat().IsConnectedChattingServer(); });
    PumpUntil([&] { return !results.IsEmpty(); });
    EXPECT_THAT(results, ElementsAre("1 in -"));
}

TEST_F(ChatTest, TheSameAddressOnlyEntersTheNewChannel) {
    LogInAndEnter();
    // The address is asked for again even though the connection stands, hence two requests of each
    // kind. As the reply names the server already in use, the connection is kept and only the
    // entry is sent anew.
    Chat().TryConnectChattingServer(7);
    PumpUntil([] { return Lines().Count() == 2; });
    EXPECT_EQ(Count("C2G_ChatConnectionInfo"), 2);
    EXPECT_EQ(Count("C2CS_ChatEnter"), 2);
    EXPECT_EQ(Saved().LastConnectedChannel(), 7);
    EXPECT_EQ(Lines()[1], "You joined channel 7.");
    EXPECT_TRUE(Chat().IsConnectedChattingServer());

    // A failed entry: the line, the connection closed, and a new attempt later.
    standin_.Command(R"(refuse C2CS_ChatEnter CS2C_ChatEnterAck {"channel": 8})");
    Chat().TryConnectChattingServer(8);
    Exchange();
    EXPECT_EQ(Lines().Last(), "Could not enter channel 8. Trying again shortly.");
    // The refused entry closes a connection that was working until then, so the next attempt
    // starts from the address request again.
    EXPECT_FALSE(Chat().IsConnectedChattingServer());
    EXPECT_NEAR(Chat().WaitingReconnectTime(), 5, 0.2);
}

// The old connection's close may be reported at once or later: either way the attempt that moves on goes on.
TEST_F(ChatTest, AMoveToAnotherServerGoesOnWhateverTheOldConnectionReports) {
    LogInAndEnter();
    standin_.Command("ignore C2G_ChatConnectionInfo");
    Chat().TryConnectChattingServer(2);
    Exchange();
    ASSERT_TRUE(Chat().IsConnectingChattingServer());
    Chat().ConnectServer(Accepted(2, "localhost"));
    // The connecting state covers the whole attempt, from the address request through the change
    // of server, and must not lapse when the old connection goes down.
    EXPECT_TRUE(Chat().IsConnectingChattingServer());
    EXPECT_FALSE(Chat().IsConnectedChattingServer());
    FrameLoop::Step(0.25f);
    // One frame may or may not be enough to finish the connect, so either state is accepted; only
    // having neither would mean that the attempt was lost.
    EXPECT_TRUE(Chat().IsConnectingChattingServer() || Chat().IsConnectedChattingServer());
    PumpUntil([] { return Lines().Last() == "You joined channel 2."; });
    EXPECT_TRUE(Chat().IsConnectedChattingServer());
    EXPECT_FALSE(Chat().IsConnectingChattingServer());
}

// A lost connection ends the attempt whose reply is still on its way and starts another, so two accepted replies can
// come one after the other: the first connects, and the second leaves that connect alone.
TEST_F(ChatTest, ASecondReplyWhileTheFirstConnectsLeavesThatConnectAlone) {
    LogInAndEnter();
    const int entered = Count("C2CS_ChatEnter");
    standin_.Command("ignore C2G_ChatConnectionInfo");
    standin_.Command("drop chat UnknownError");
    PumpUntil([] { return Chat().IsConnectingChattingServer(); });
    const G2C_ChatConnectionInfoAck reply = Accepted(1, "127.0.0.1");
    Chat().ConnectServer(reply);
    // Without a connect really under way, the second reply would prove nothing.
    ASSERT_TRUE(NetworkContent::Instance().GetServer(eContentServerFlags::Chat)->Connecting());
    EXPECT_NO_THROW(Chat().ConnectServer(reply));
    PumpUntil([] { return Chat().IsConnectedChattingServer(); });
    PumpUntil([] { return Lines().Count() == 2; });
    EXPECT_EQ(Lines().Last(), "You joined channel 1.");
    EXPECT_FALSE(Chat().IsConnectingChattingServer());
    // One entry for two replies: the second neither restarted the connect nor sent an entry of its
    // own.
    EXPECT_EQ(Count("C2CS_ChatEnter"), entered + 1);
    EXPECT_THAT(disconnects_, IsEmpty());
}

TEST_F(ChatTest, BlockResultsChangeTheListOnlyWhenTheyShouldAndSayWhatTheyDid) {
    LogInAndEnter();
    List<std::string> seen;
    // Copies the list while the reply is being handed out. It already holds the new name, so other
    // listeners for this reply can read the updated list.
    NetworkHandler::Instance().Add_G2C_Handler(
        Bind(&listener_, [&](const G2C_ChatBlockUserAck&) { seen = Chat().BlockUserList(); }));
    C2G_ChatBlockUser block;
    block.block_nickname = "Thornwick";
    EXPECT_EQ(Ask<G2C_ChatBlockUserAck>(block).result, eChatBlockUserResult::BlockSuccess);
    EXPECT_THAT(seen, ElementsAre("Mirelash", "Thornwick"));
    EXPECT_EQ(Ask<G2C_ChatBlockUserAck>(block).result, eChatBlockUserResult::AlreadyBlocked);
    EXPECT_EQ(Lines().Last(), "You blocked " + PlayerText("Thornwick").ToString() + ". Their messages stay hidden.");

    using R = eChatBlockUserResult;
    using C = eChatBlockUserCommand;
    // None of these three changes anything: the name is already listed, the list is full, or the
    // result is an error. The count stays at 2, the join line and the first block line, so the
    // AlreadyBlocked reply above added none either.
    Chat().UpdateBlockUser(R::BlockSuccess, C::Block, "Thornwick", false);
    Chat().UpdateBlockUser(R::OverMax, C::Block, "Brackwater", false);
    Chat().UpdateBlockUser(R::UnknownError, C::UnBlock, "Thornwick", false);
    EXPECT_THAT(Chat().BlockUserList(), ElementsAre("Mirelash", "Thornwick"));
    EXPECT_EQ(Lines().Count(), 2);
    // The server does not know the name, yet it is still removed here and reported as unblocked,
    // which brings the local list in line with the server's.
    Chat().UpdateBlockUser(R::NotFoundRemoveUser, C::UnBlock, "Thornwick", false);
    EXPECT_THAT(Chat().BlockUserList(), ElementsAre("Mirelash"));
    EXPECT_EQ(Lines().Last(), "You unblocked " + PlayerText("Thornwick").ToString() + ".");

    // Replaces the whole list instead of adding to it, and keeps a repeated name once. No line is
    // written, so the count stays at 3.
    Chat().SetupBlockUser(ShareList<std::string>({"Brackwater", "Brackwater", "Mirelash"}));
    EXPECT_THAT(Chat().BlockUserList(), ElementsAre("Brackwater", "Mirelash"));
    EXPECT_EQ(Lines().Count(), 3);

    // With the block option off, a blocked sender is shown.
    Chat().PushMessage(Message(Type::General, "Brackwater", "first"), false, false);
    // Saves the abuse filter as the only option, which switches blocking off. "first" was dropped
    // before this and does not come back; "second" brings the count from 3 to 4.
    Saved().SetLastChatOption(ToNumber(eCHATTING_OPTION_TYPE::AbuseFilterOn));
    Chat().PushMessage(Message(Type::General, "Brackwater", "second"), false, false);
    EXPECT_EQ(Lines().Last(), "second");
    EXPECT_EQ(Lines().Count(), 4);
    Chat().UpdateBlockUser(R::Empty, C::Clear, "", false);
    EXPECT_THAT(Chat().BlockUserList(), IsEmpty());

    // A name is told as typed, its markup not read.
    Chat().UpdateBlockUser(R::BlockSuccess, C::Block, "[b]Rook", false);
    EXPECT_EQ(Lines().Last(), "You blocked " + PlayerText("[b]Rook").ToString() + ". Their messages stay hidden.");
}

TEST_F(ChatTest, TheListsKeepTheirCapAndTheNewestBroadcast) {
    LogInAndEnter();
    Chat().Clear();
    Chat().ChattingConfig()->max_save_message = 3;
    Chat().ChattingConfig()->invite_expire_sec = 60;
    // With a cap of 3 the list settles at four entries, so the fifth push drops "1". Numbering
    // starts again at 0 after Clear: "1" had 0 and can no longer be found, while "2" has 1 and "5"
    // has 4.
    for (int i = 1; i <= 5; ++i) Chat().PushMessage(Message(Type::General, "Thornwick", ToText(i)), false, false);
    EXPECT_THAT(Lines(), ElementsAre("2", "3", "4", "5"));
    EXPECT_EQ(Chat().GetAllMessage()[0]->IDX, 1);
    EXPECT_EQ(Chat().FindMessageData(4)->Chatting->message_txt, "5");
    EXPECT_FALSE(Chat().FindMessageData(0));

    // Invitations are not counted, and lapse once their time is over. One without its data is dropped.
    const auto invite = Message(Type::Invite, "Thornwick", "Come along");
    // Pushes a copy, so that the data added to the original below cannot reach the entry meant to
    // be dropped.
    Chat().PushMessage(invite->Copy(), false, false);
    invite->raid_invite_data = MakeShared<CS_ChattingRaidInvite>();
    Chat().PushMessage(invite, false, false);
    // This line pushes out "2" although an invitation was added too: four ordinary lines remain,
    // with the invitation beside them.
    Chat().PushMessage(Message(Type::General, "Thornwick", "6"), false, false);
    EXPECT_THAT(Lines(), ElementsAre("3", "4", "5", "Come along", "6"));
    AdvanceServerTime(TimeSpan::FromSeconds(61));
    EXPECT_THAT(Lines(), ElementsAre("3", "4", "5", "6"));

    CS2C_ChatEnterAck entered;
    entered.is_success = true;
    entered.channel = 2;
    entered.broadcast_saved_list = ShareList<Shared<CS_Chatting>>();
    // Given out of order on purpose. Sorting goes by group first and then by index, so (2, 1)
    // comes after (1, 9). The order is a, e, b, c, d, of which the newest four stay: "a" falls
    // out, and "none", which has no index, is not kept either.
    for (const auto& [group, idx, text] : {std::tuple(2, 1, "c"), std::tuple(1, 9, "b"), std::tuple(0, 0, "none"),
                                           std::tuple(1, 3, "a"), std::tuple(2, 4, "d"), std::tuple(1, 5, "e")}) {
        const auto saved = Message(Type::SBroadcast, "Thornwick", text);
        if (group != 0) {
            saved->index_container = MakeShared<CS_ChattingIndex>();
            saved->index_container->idx_group = group;
            saved->index_container->message_idx = idx;
        }
        entered.broadcast_saved_list->Add(saved);
    }
    Chat().ChatEnterAck(entered);
    List<std::string> broadcasts;
    for (const auto& entry : Chat().GetBroadcastingMessage()) broadcasts.Add(entry->Chatting->message_txt);
    EXPECT_THAT(broadcasts, ElementsAre("e", "b", "c", "d"));
    // The next entry request names the newest broadcast held, here "d" with group 2 and index 4,
    // so a wrong sort would show up in the request as well.
    Chat().TryConnectChattingServer(2);
    Exchange();
    const std::string asked = standin_.Command("last C2CS_ChatEnter");
    EXPECT_THAT(asked, testing::HasSubstr(R"("broadcast_last_group_idx":"2")"));
    EXPECT_THAT(asked, testing::HasSubstr(R"("broadcast_last_idx":"4")"));
}

TEST_F(ChatTest, TheWindowGetsTheLineOrTheToastAndAWhisperWaitsForTheOpening) {
    FakeChatWindow& window = InstallWindow();
    LogInAndEnter();
    // Drops whatever the login itself sent to the window.
    window.calls.Clear();

    // Without a page there is no toast; the title has none either, and on the card piece page the player's own
    // broadcast has none. Listeners hear of each.
    List<std::string> heard;
    Chat().AddMessageCallback(
        Bind(&listener_, [&](const Shared<CS_Chatting>& message) { heard.Add(message->message_txt); }));
    Chat().PushMessage(Message(Type::General, "Thornwick", "no page"), false, true);
    const Ref<PageBase> page = SceneObject::Create("Page")->AddComponent<PageBase>();
    GameMain::Instance().SetCurrentPage(page);
    // One page object is renamed for each round, since the choice depends on the page's name. Only
    // PAGE_Main gives a toast, but all three reach the listener.
    for (const char* name : {"PAGE_Title", "PAGE_CardPieceManagement", "PAGE_Main"}) {
        page->m_PageName = name;
        Chat().PushMessage(Message(Type::SBroadcast, "Ashenvow", name), false, true);
    }
    // Under a gacha result the player's own broadcast reaches nobody; another's still has its toast.
    AddTemplate("POPUP_GachaShopCardResult", R"(<Dialog class="PopupBase"/>)");
    page->m_PageName = "PAGE_GachaShop";
    PopupManager::Instance().OpenPopup("POPUP_GachaShopCardResult", nullptr);
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_GachaShopCardResult");
    // Sent while the popup is on top, and kept back from the listeners too, not just from the
    // toast. That is why "own draw" is the one text absent from both lists below.
    Chat().PushMessage(Message(Type::SBroadcast, "Ashenvow", "own draw"), false, true);
    Chat().PushMessage(Message(Type::SBroadcast, "Thornwick", "their draw"), false, true);
    EXPECT_EQ(Chat().GetBroadcastingMessage().Last()->Chatting->message_txt, "their draw");
    PressBack();
    Chat().PushMessage(Message(Type::General, "Thornwick", "quiet"), false, false);
    // With the window open, a message goes into it as a line or broadcast, and no toast is made
    // even though the push allows one.
    Chat().Open(true, false, 0);
    Chat().PushMessage(Message(Type::SBroadcast, "Thornwick", "shown"), false, true);
    GameMain::Instance().SetCurrentPage({});
    EXPECT_THAT(window.calls, ElementsAre("toast PAGE_Main", "toast their draw", "broadcast shown"));
    EXPECT_THAT(heard, ElementsAre("no page", "PAGE_Title", "PAGE_CardPieceManagement", "PAGE_Main", "their draw",
                                   "quiet", "shown"));

    window.calls.Clear();
    Chat().Open(false, true, 0);
    window.is_animating = true;
    // The opening this asks for is not forced, so the animating window ignores it. The name must
    // then be held until the window really opens.
    Chat().StartToWisper("Thornwick");
    EXPECT_THAT(window.calls, IsEmpty());
    window.is_animating = false;
    // From closed, the three toggles open, close and open again. The name is handed over at the
    // first opening and then forgotten, so the second does not repeat it.
    Chat().OpenToggle(0);
    Chat().OpenToggle(0);
    Chat().OpenToggle(0);
    EXPECT_THAT(window.calls, ElementsAre("whisper Thornwick"));
    // The window is already open, so the name goes through at once.
    Chat().StartToWisper("Brackwater");
    EXPECT_THAT(window.calls, ElementsAre("whisper Thornwick", "whisper Brackwater"));

    window.calls.Clear();
    Chat().Clear();
    // Only a change writes a line. Leaving without having joined and joining twice are both
    // silent, so four calls give two lines.
    Chat().EnterBattleChannel(false);
    Chat().EnterBattleChannel(true);
    window.input_mode = Type::Battle;
    Chat().EnterBattleChannel(true);
    Chat().EnterBattleChannel(false);
    EXPECT_THAT(Lines(), ElementsAre("You joined the battle chat.", "You left the battle chat."));
}

TEST_F(ChatTest, OpeningTheWindowConnectsAtOnceWhileAnAttemptWaits) {
    LogInAndEnter();
    standin_.Command("drop chat KickUser");
    PumpUntil([] { return !Chat().IsConnectedChattingServer(); });
    // Makes sure that much of the five second wait is left, so that the connect below can only
    // come from the opening.
    EXPECT_GT(Chat().WaitingReconnectTime(), 1);
    Chat().Open(true, false, 0);
    // Checked without stepping a frame: Open itself starts the attempt and sets the wait to zero.
    EXPECT_TRUE(Chat().IsConnectingChattingServer());
    EXPECT_FLOAT_EQ(Chat().WaitingReconnectTime(), 0);
    PumpUntil([] { return Chat().IsConnectedChattingServer(); });
}

TEST(ChatTextsTest, ColoursSplitAtTheFirstSeparatorAfterTheStart) {
    struct Case {
        const char* text;
        bool splits;
        const char* colour;
        const char* message;
    };
    for (const Case& each : {Case{"FF0000@Hello", true, "FF0000", "Hello"}, Case{"A@b@c", true, "A", "b@c"},
                             Case{"@Hello", false}, Case{"Hello", false}, Case{"", false}}) {
        // Filled beforehand so that a failed parse has to clear both values; leaving them
        // untouched would not pass.
        std::optional<std::string> colour = "x";
        std::optional<std::string> message = "y";
        EXPECT_EQ(ChattingManager::ChattingMessageColorParse(each.text, colour, message), each.splits) << each.text;
        EXPECT_EQ(colour, each.splits ? std::optional<std::string>(each.colour) : std::nullopt);
        EXPECT_EQ(message, each.splits ? std::optional<std::string>(each.message) : std::nullopt);
    }
    // The separator in the message is not escaped. Parsing still gives back "a@b" whole, because
    // only the first separator splits.
    EXPECT_EQ(ChattingManager::CombineColorWithChattingMessage("3FB8AF", "a@b"), "3FB8AF@a@b");
}

TEST_F(ChatTest, OptionsChannelNamesAndInvitationTitles) {
    LogInAndEnter();
    const Shared<CS_ChattingConfig>& config = Chat().ChattingConfig();
    Saved().SetLastChatOption(0);
    EXPECT_FALSE(Chat().IsOnOption(eCHATTING_OPTION_TYPE::AbuseFilterOn));
    // An option named in these flags follows the player's saved choice, and one left out counts as
    // on. With 0 saved and only ChatBlock named, the abuse filter is on and blocking is off.
    config->option_flags = eCHATTING_OPTION_TYPE::ChatBlock;
    EXPECT_TRUE(Chat().IsOnOption(eCHATTING_OPTION_TYPE::AbuseFilterOn));
    EXPECT_FALSE(Chat().IsOnOption(eCHATTING_OPTION_TYPE::ChatBlock));

    Saved().SetLastChatFilter(ToNumber(Type::_ALL_));
    // Takes several types at once as bits and leaves the others alone. Guild and Whisper go off,
    // Whisper comes back, so only the Guild bit is missing at the end.
    Chat().EnableFilter(false, Type::Guild | Type::Whisper);
    Chat().EnableFilter(true, Type::Whisper);
    EXPECT_EQ(Saved().LastChatFilter(), ToNumber(Type::_ALL_) & ~ToNumber(Type::Guild));
    EXPECT_EQ(Chat().GetMessageTypeInfo(Type::Shouting)->input_min_level, 5);
    EXPECT_FALSE(Chat().GetMessageTypeInfo(Type::GMChat));

    config->custom_channel_list = ShareList<Shared<CS_ChatCustomChannelData>>();
    config->custom_channel_list->Add(
        RecordOf<CS_ChatCustomChannelData>(R"({"channel_name": "Traders", "channel_value": 9})"));
    // A channel without a custom entry is shown by its number.
    EXPECT_EQ(Chat().GetChannelName(9), "Traders");
    EXPECT_EQ(Chat().GetChannelName(8), "8");

    CS_Chatting invite = *Message(Type::Invite, "Thornwick", "Bring potions");
    EXPECT_EQ(Chat().GetInviteRaidTitle(invite), "");
    invite.raid_invite_data = MakeShared<CS_ChattingRaidInvite>();
    // An unknown raid gives an empty title, just as missing invitation data does, so neither case
    // needs a check by the caller before asking.
    invite.raid_invite_data->raid_idn = 999;
    EXPECT_EQ(Chat().GetInviteRaidTitle(invite), "");
    invite.raid_invite_data->raid_idn = 1;
    invite.raid_invite_data->raid_stage = 1;
    invite.raid_invite_data->req_level = 20;
    const List<std::string> parts = Split(Chat().GetInviteRaidTitle(invite), '/');
    ASSERT_GE(parts.Count(), 4);
    EXPECT_EQ(parts[0], "Prison Raid");
    // Counted from the end, because the test leaves open how many parts stand between the raid's
    // name and the level. The player's own text comes last.
    EXPECT_EQ(parts[parts.Count() - 2], "Level 20 or higher");
    EXPECT_EQ(parts.Last(), "Bring potions");
}

}  // namespace
}  // namespace zqd
