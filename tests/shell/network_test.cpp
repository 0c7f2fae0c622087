#include <optional>

#include "base/xml.h"
#include "client/connectors.h"
#include "client/network_content.h"
#include "engine/assets/asset_store.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "net/content_server.h"
#include "net/net_clock.h"
#include "net/packets/account.h"
#include "net/packets/content_server.h"
#include "net/packets/currency.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "shell/game_main.h"
#include "tests/support/game/online_test.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRL::DisconnectErrorCode;

// Adds a list in which handlers leave a name as they run. Comparing the whole list checks their
// order and their number at once.
class NetworkTest : public OnlineTest {
protected:
    static bool IsLogin() { return PlayerDataBaseManager::Instance().IsLogin(); }

    // The name is captured by value, as the handler outlives the argument. Whoever wants to remove
    // the handler later has to keep the returned object.
    auto Note(std::string name) {
        return Bind(&listener_, [this, name](const G2C_CouponInputAck&) { calls_.Add(name); });
    }

    List<std::string> calls_;
};

TEST_F(NetworkTest, TheLoginFillsTheStateBeforeAnyScreenHearsOfIt) {
    // The handler reads the nickname at the moment the reply is passed on, so the right name shows
    // that PlayerData was filled before. It is added ahead of LogIn because the reply comes during
    // it.
    NetworkHandler::Instance().Add_G2C_Handler(
        Bind(&listener_, [&](const G2C_AccountLoginAck&) { calls_.Add(PlayerData::Instance().AccountNickName()); }));
    LogIn();
    EXPECT_THAT(calls_, ElementsAre("Ashenvow"));
    EXPECT_TRUE(IsLogin());
    EXPECT_GT(PlayerCardData::Instance().GetHaveCardCount(), 0);

    // The flag is read on the next line, so this Ask has to last until the reply has been handled.
    Ask<G2C_CheckUpdateDataAck>(C2G_CheckUpdateData());
    EXPECT_TRUE(PlayerData::Instance().HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::TimeSyncEnable));
    EXPECT_THAT(disconnects_, IsEmpty());
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(NetworkTest, AFastLoginAfterADropSendsWhatWasHeld) {
    LogIn("newcomer");
    standin_.Command("drop game KickUser");
    PumpUntil([&] { return !disconnects_.IsEmpty(); });
    EXPECT_THAT(disconnects_, ElementsAre(DisconnectErrorCode::KickUser));
    EXPECT_FALSE(IsLogin());

    // Noted before the fast login, because the first login may have sent some already. Only the
    // growth by one is checked at the end.
    const int syncs = std::stoi(standin_.Command("count C2G_TimeSync"));
    // Sent while the connection is down: the count stays at 0 until the fast login and is 1 after
    // it, so the packet was held and neither lost nor doubled.
    Network::Instance().SendPacket(C2G_CheckUpdateData());
    EXPECT_EQ(standin_.Command("count C2G_CheckUpdateData"), "0");
    FastLogIn();
    EXPECT_TRUE(IsLogin());
    EXPECT_EQ(standin_.Command("count C2G_CheckUpdateData"), "1");
    EXPECT_EQ(std::stoi(standin_.Command("count C2G_TimeSync")), syncs + 1);
}

// A request made as the game connection comes up, before the account's login has gone out, would be refused by the
// server. It waits for the login's reply and is answered then, on a first login and after a drop alike.
TEST_F(NetworkTest, ARequestMadeBeforeTheLoginWaitsForIt) {
    // The second round builds on the first: it drops the connection that the first login left and
    // comes back with the fast login.
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast login" : "first login");
        if (fast) {
            standin_.Command("drop game KickUser");
            PumpUntil([&] { return !disconnects_.IsEmpty(); });
        }
        bool is_answered = false;
        bool is_done = false;
        const auto progress = Bind(&listener_, [&](bool success, eLoginProgress stage, DisconnectErrorCode,
                                                   const std::string& message) {
            ASSERT_TRUE(success) << message;
            // At this stage the game connection is up, but the login has not finished, which is
            // the moment the test needs for its early request.
            if (stage == eLoginProgress::Login) {
                EXPECT_TRUE(Network::Instance().is_Connected());
                // The handler stores the value of is_done, not simply true. A reply that came
                // before the last stage would leave is_answered false, and the PumpUntil below
                // would not be satisfied.
                Network::Instance().Ask(C2G_CheckUpdateData(),
                                        Bind(&listener_, [&](const G2C_CheckUpdateDataAck&) { is_answered = is_done; }),
                                        eAskLock::None);
            }
            is_done |= stage == eLoginProgress::Finished || stage == eLoginProgress::FastFinished;
        });
        if (fast) {
            ZQDLogin::Instance().LoginToServer(progress, true);
        } else {
            ZQDLogin::Instance().PlatformLogin("veteran", "", "veteran", eLoginTypeFlag::Normal, LoginPlatform::Guest,
                                               progress);
        }
        PumpUntil([&] { return is_answered; });
        CollectDisconnects();
        EXPECT_TRUE(IsLogin());
        // One request reaches the server in each round, so the total is 1 after the first login
        // and 2 after the fast one.
        EXPECT_EQ(standin_.Command("count C2G_CheckUpdateData"), fast ? "2" : "1");
        EXPECT_EQ(standin_.TakeErrors(), "");
    }
    // Once logged in, nothing is held back.
    Ask<G2C_CheckUpdateDataAck>(C2G_CheckUpdateData());
    // The two rounds made 2, and this request, sent with the login complete, makes 3.
    EXPECT_EQ(standin_.Command("count C2G_CheckUpdateData"), "3");
}

TEST_F(NetworkTest, AFailedConnectIsReportedAndQuittingIsNot) {
    LogIn();
    Network::Instance().DisconnectAll(DisconnectErrorCode::ClientQuit, "");
    EXPECT_FALSE(IsLogin());
    EXPECT_THAT(disconnects_, IsEmpty());

    // With the login server no longer listening, the connect below has to fail.
    standin_.Command("listen login off");
    Network::Instance().ConnectToLoginServer();
    PumpUntil([&] { return !disconnects_.IsEmpty(); });
    // The list holds this one code, so the quit above was not reported late either.
    EXPECT_THAT(disconnects_, ElementsAre(DisconnectErrorCode::ConnectFail));
}

TEST_F(NetworkTest, TheNewestOneShotHandlerRunsFirstAndMayAskAgain) {
    NetworkHandler& replies = NetworkHandler::Instance();
    const auto lasting = Note("lasting");
    replies.Add_G2C_Handler(lasting);
    // This handler never runs: the one-shot handler added after it takes its place for the same
    // packet.
    replies.Add_G2C_Handler(Note("replaced"), true);
    replies.Add_G2C_Handler(Bind(&listener_,
                                 [&](const G2C_CouponInputAck&) {
                                     calls_.Add("first");
                                     // Added while the one-shot handler is still running. It must
                                     // neither run for the same reply nor be lost as the running
                                     // one is taken away.
                                     replies.Add_G2C_Handler(Note("second"), true);
                                 }),
                            true);
    replies.Received_G2C_Packet(G2C_CouponInputAck());
    // The first reply ran "first" and then "lasting". With the lasting handler removed, the second
    // reply finds only "second".
    replies.Remove_G2C_Handler(lasting);
    replies.Received_G2C_Packet(G2C_CouponInputAck());
    replies.Add_G2C_Handler(Note("of the last page"), true);
    // Clears the one-shot handler just added, so the third reply adds nothing to the list.
    replies.OnceHandlerClear();
    replies.Received_G2C_Packet(G2C_CouponInputAck());
    EXPECT_THAT(calls_, ElementsAre("first", "lasting", "second"));
}

// The reply follows from the request's name; a request answered otherwise names its reply.
struct C2G_Sample : VRL::Packet {};
struct G2C_SampleAck : VRL::Packet {};
struct G2C_Other : VRL::Packet {};
// Has the name that C2G_Odd's reply would get from the naming rule, to show that the Reply alias
// overrules it.
struct G2C_OddAck : VRL::Packet {};
struct C2G_Odd : VRL::Packet {
    using Reply = G2C_Other;
};
// Checked as the file is compiled, so a broken rule stops the build.
static_assert(VRL::ReplyTo<G2C_SampleAck, C2G_Sample>);
static_assert(!VRL::ReplyTo<G2C_Other, C2G_Sample>);
static_assert(VRL::ReplyTo<G2C_Other, C2G_Odd>);
static_assert(!VRL::ReplyTo<G2C_OddAck, C2G_Odd>);
// The rule on bare names: the two sides of the prefix change places and a single Ack is added. A
// second Ack does not fit, nor does a reply given in place of the request.
static_assert(VRL::detail::NamesReply("C2CS_RaidRoomJoin", "CS2C_RaidRoomJoinAck"));
static_assert(!VRL::detail::NamesReply("C2G_CardMake", "G2C_CardMakeAckAck"));
static_assert(!VRL::detail::NamesReply("G2C_CardMakeAck", "G2C_CardMakeAck"));

TEST_F(NetworkTest, AskLocksInputUntilTheReplyAndTheHandlerRunsUnlocked) {
    LogIn();
    for (const eAskLock lock : {eAskLock::UntilReply, eAskLock::UntilHandlerUnlocks, eAskLock::None}) {
        SCOPED_TRACE(static_cast<int>(lock));
        // Empty until the handler has run, so that "not yet called" differs from "called with
        // input free".
        std::optional<bool> locked_in_handler;
        Network::Instance().Ask(
            C2G_CheckUpdateData(),
            Bind(&listener_, [&](const G2C_CheckUpdateDataAck&) { locked_in_handler = UICamera::LockInputNotify; }),
            lock);
        // Both locking kinds take effect at once, before any reply.
        EXPECT_EQ(UICamera::LockInputNotify, lock != eAskLock::None);
        PumpUntil([&] { return locked_in_handler.has_value(); });
        // Only UntilHandlerUnlocks still holds the lock inside the handler; with UntilReply it is
        // released before the handler runs.
        EXPECT_EQ(*locked_in_handler, lock == eAskLock::UntilHandlerUnlocks);
        // The handler here does not unlock, so this call does. Otherwise the round with None,
        // which follows UntilHandlerUnlocks, would start with input locked.
        GameMain::UnlockInput();
    }
}

// A screen that is gone before its reply does not keep the input locked.
TEST_F(NetworkTest, AskUnlocksEvenWhenItsScreenIsGone) {
    LogIn();
    bool called = false;
    {
        // Ends with the block while its request is still out. The reply then releases the lock but
        // no longer calls the handler bound to this object.
        Trackable screen;
        Network::Instance().Ask(C2G_CheckUpdateData(),
                                Bind(&screen, [&](const G2C_CheckUpdateDataAck&) { called = true; }));
    }
    EXPECT_TRUE(UICamera::LockInputNotify);
    PumpUntil([&] { return !UICamera::LockInputNotify; });
    EXPECT_FALSE(called);
}

TEST_F(NetworkTest, AScreensFailureOpensTheErrorReport) {
    NetworkHandler::Instance().Add_G2C_Handler(
        Bind(&listener_, [](const G2C_CouponInputAck&) { throw Error("broken screen"); }));
    // The error must not come out of this call, or the test would end here. It is shown in a popup
    // instead, which Settle gives time to open.
    NetworkHandler::Instance().Received_G2C_Packet(G2C_CouponInputAck());
    Settle();
    EXPECT_TRUE(PopupShows("broken screen"));
}

TEST_F(NetworkTest, AOneShotHandlerThatThrowsRunsAgainAtTheNextReply) {
    NetworkHandler& replies = NetworkHandler::Instance();
    int runs = 0;
    // Added once but run by two replies: a one-shot handler that throws stays in place, where one
    // that returns is used up.
    replies.Add_G2C_Handler(Bind(&listener_,
                                 [&](const G2C_CouponInputAck&) {
                                     ++runs;
                                     throw Error("broken reply");
                                 }),
                            true);
    replies.Received_G2C_Packet(G2C_CouponInputAck());
    replies.Received_G2C_Packet(G2C_CouponInputAck());
    EXPECT_EQ(runs, 2);
    Settle();
    EXPECT_TRUE(PopupShows("broken reply"));
    // One that asked anew before it threw keeps its new request.
    replies.OnceHandlerClear();
    // The handler from above is still registered because it threw, hence the clearing before this
    // one.
    replies.Add_G2C_Handler(Bind(&listener_,
                                 [&](const G2C_CouponInputAck&) {
                                     replies.Add_G2C_Handler(Note("asked anew"), true);
                                     throw Error("broken reply");
                                 }),
                            true);
    // The first reply registers "asked anew" and throws, the second runs the new handler, and the
    // third finds none. The handler that threw is not put back over the new one.
    replies.Received_G2C_Packet(G2C_CouponInputAck());
    replies.Received_G2C_Packet(G2C_CouponInputAck());
    replies.Received_G2C_Packet(G2C_CouponInputAck());
    EXPECT_THAT(calls_, ElementsAre("asked anew"));
}

// Pings still pass, but the reply is lost: after the connection's silence limit the request ends as a lost connection
// does, and the wait indicator does not stay for good.
TEST_F(NetworkTest, AReplyThatNeverComesEndsAsALostConnection) {
    LogIn();
    standin_.Command("ignore C2G_CouponInput");
    Network::Instance().Ask(C2G_CouponInput(), Note("reply"));
    VRL::NetClock::SetManual(true);
    // Eight steps of 5 s, so the connection must still stand at 40 s. The next loop allows four
    // more, up to 60 s, for the drop.
    for (int step = 0; step < 8 && disconnects_.IsEmpty(); ++step) {
        VRL::NetClock::Advance(5);
        Exchange();
        EXPECT_THAT(disconnects_, IsEmpty()) << "within the limit, at " << 5 * (step + 1) << " s";
    }
    for (int step = 0; step < 4 && disconnects_.IsEmpty(); ++step) {
        VRL::NetClock::Advance(5);
        Exchange();
    }
    VRL::NetClock::SetManual(false);
    // The lost reply is reported with the code of a failed ping check, and the handler of the
    // request is not called.
    EXPECT_THAT(disconnects_, ElementsAre(DisconnectErrorCode::PingCheckError));
    EXPECT_THAT(calls_, IsEmpty());
}

// A request lost with its connection, as the connection went down before the server read it, is not answered on the
// connection that the sign-in after it makes either: its wait has ended one connection and ends no other. The player is
// not dropped again each silence limit for it, until a page changes.
TEST_F(NetworkTest, AReplyThatNeverCameEndsOneConnectionOnly) {
    LogIn();
    standin_.Command("ignore C2G_CouponInput");
    Network::Instance().Ask(C2G_CouponInput(), Note("reply"));
    // Lets up to the given seconds pass in steps of 5 and stops at the first disconnect, so 60
    // makes at most 12 steps. The clock is manual only inside, as the fast login between the two
    // waits runs in real time.
    const auto wait = [&](int seconds) {
        VRL::NetClock::SetManual(true);
        for (int step = 0; step < seconds / 5 && disconnects_.IsEmpty(); ++step) {
            VRL::NetClock::Advance(5);
            Exchange();
        }
        VRL::NetClock::SetManual(false);
    };
    wait(60);
    EXPECT_THAT(disconnects_, ElementsAre(DisconnectErrorCode::PingCheckError));
    // Must be emptied, or the second wait would stop before its first step and prove nothing.
    disconnects_.Clear();
    FastLogIn();
    // Twice the time in which the first connection was dropped, so a wait left over from the old
    // request would show here.
    wait(120);
    EXPECT_THAT(disconnects_, IsEmpty());
    EXPECT_THAT(calls_, IsEmpty());
    EXPECT_TRUE(IsLogin());
}

// A request whose reply is lost as the server drops the connection is not answered on the connection that the sign-in
// makes. Its wait lasts until that sign-in, so that a screen asks nothing again from what it showed meanwhile, and ends
// there, rather than ending the new connection a silence limit later. A request made while the connection was down
// waits for the sign-in and is answered.
TEST_F(NetworkTest, AReplyLostWithADropEndsItsWaitAtTheSignIn) {
    LogIn();
    // Here the server drops the connection on receiving the request, where "ignore" keeps it up
    // and stays silent.
    standin_.Command("cut C2G_CouponInput");
    Network::Instance().Ask(C2G_CouponInput(), Note("lost"));
    PumpUntil([&] { return !disconnects_.IsEmpty(); });
    // Emptied so that the loop below can run, and so that a later entry can only be a new drop.
    disconnects_.Clear();
    const NetworkHandler& handlers = NetworkHandler::Instance();
    EXPECT_TRUE(handlers.IsAwaited_G2C<G2C_CouponInputAck>()) << "while the connection is down";
    // Asked while the connection is down. It is to go out with the sign-in, unlike the lost one,
    // whose wait the sign-in ends.
    Network::Instance().Ask(C2G_CheckUpdateData(),
                            Bind(&listener_, [&](const G2C_CheckUpdateDataAck&) { calls_.Add("held"); }));
    FastLogIn();
    EXPECT_FALSE(handlers.IsAwaited_G2C<G2C_CouponInputAck>());
    VRL::NetClock::SetManual(true);
    // Twelve steps of 5 s make 60 s, enough for the lost request to end the new connection if it
    // were still awaited.
    for (int step = 0; step < 12 && disconnects_.IsEmpty(); ++step) {
        VRL::NetClock::Advance(5);
        Exchange();
    }
    VRL::NetClock::SetManual(false);
    EXPECT_THAT(disconnects_, IsEmpty());
    EXPECT_THAT(calls_, ElementsAre("held"));
    EXPECT_TRUE(IsLogin());
}

TEST_F(NetworkTest, ThePingCheckIsSwitchedOffEveryTimeAndOnOnce) {
    LogIn();
    // Both calls with false are sent, but only the first with true, which makes 3 requests from 4
    // calls.
    for (const bool enable : {false, false, true, true}) Network::Instance().SetPingCheckEnable(enable, 30);
    EXPECT_EQ(standin_.Command("count C2G_SetPingCheckEnable"), "3");
}

TEST_F(NetworkTest, ARaidConnectionComesBackAfterADropAndEndsSilently) {
    LogIn();
    NetworkContent& content = NetworkContent::Instance();
    // The last argument tells a first connection from a resumed one, recorded as "up" and "back".
    const auto on_connected = Bind(&listener_, [&](ContentServer&, bool, bool is_fast) {
        calls_.Add(is_fast ? "back" : "up");
        return true;
    });
    const auto on_lost = Bind(&listener_, [&](ContentServer&, int, const std::string&) {
        calls_.Add("lost");
        return true;
    });
    PlayerRaidData::Instance().SetOnServerConnectedCallback(on_connected);
    PlayerRaidData::Instance().SetOnServerDisconnectedCallback(on_lost);
    content.ConnectContent(eContentServerFlags::Raid, "127.0.0.1", standin_.Ports().content,
                           std::stoll(standin_.Command("key content veteran")));
    PumpUntil([&] { return calls_.Count() == 1; });
    standin_.Command("drop raid");
    PumpUntil([&] { return calls_.Count() == 2; });
    // With the raid connection down the packet is refused, and the caller learns it from the
    // false.
    EXPECT_FALSE(content.SendRaidPacket(C2CS_ContentReconnect()));

    const Shared<ContentServer> raid = content.GetServer(eContentServerFlags::Raid);
    // A single Step sets the reconnect going; the rest happens as the next line pumps.
    content.ProcessNetworkReconnect(raid.Get(), on_connected).Step();
    PumpUntil([&] { return calls_.Count() == 3; });
    // The battle mode decides which server gets the packet. No connection serves Duel2 here, while
    // RaidGuildCrackBoss goes to the raid server.
    EXPECT_FALSE(content.SendBattlePacket(C2CS_ContentReconnect(), eBattleMode::Duel2));
    EXPECT_TRUE(content.SendBattlePacket(C2CS_ContentReconnect(), eBattleMode::RaidGuildCrackBoss));
    PumpUntil([&] { return raid->PrevSocketUserIndex() != 0; });

    // Set again before the connections are closed, so that an end reported to the screen would add
    // a second "lost" to the list.
    PlayerRaidData::Instance().SetOnServerDisconnectedCallback(on_lost);
    content.DisconnectAll(DisconnectErrorCode::Normal, "");
    EXPECT_THAT(calls_, ElementsAre("up", "lost", "back"));
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// Based on GameTest and not on OnlineTest, as these checks only load and parse assets.
class NetworkConfigTest : public GameTest {};

TEST_F(NetworkConfigTest, EachQABuildFindsItsServers) {
    for (const char* name : {"NetworkConfig-NE-QA", "NetworkConfig-CN-QA"}) {
        const Shared<TextAsset> text = Assets::Load<TextAsset>(name);
        // Stops the test when the asset is missing, because the next line reads its text.
        ASSERT_TRUE(text) << name;
        const XmlDocument configuration = XmlDocument::Parse(text->Text(), name);
        // Building the object is the whole check: a server that cannot be set up from this
        // configuration for the current client version throws.
        EXPECT_NO_THROW(LoginServer("Test", configuration, CurrentClientVersion())) << name;
        EXPECT_NO_THROW(GameServer("Test", configuration, CurrentClientVersion())) << name;
    }
}

}  // namespace
}  // namespace zqd
