#include "tests/standin/raw_client.h"
#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(Program, ShakesHandsPlainAndScrambled) {
    ASSERT_FALSE(login.UseEncrypt());
    ASSERT_TRUE(game.UseEncrypt());
    EXPECT_LT(standin.Ports().content, 32768);

    C2L_Test test;
    test.number = 42;
    login.SendPacket(test);
    game.SendPacket(C2G_TimeSync());
    const std::string port = Configuration().SelectSingleNode("Configs/LoginConnector/PortInfo").Attribute("Release");
    login.ConnectTo(kHost, Parse<int>(LocalPorts::Current().Expand(port)));
    standin.Command("version 90");
    EnterGame();

    EXPECT_THAT(login.events, ElementsAre("connected", "verified"));
    EXPECT_THAT(game.events, ElementsAre("connected", "verified"));
    EXPECT_EQ(game.PacketFormatterConfig().protocol_version, 90);
    EXPECT_EQ(tests.at(0).ack_number, 42);
    EXPECT_EQ(times.at(0).server_time, DateTime(2030, 5, 1, 12));
    EXPECT_EQ(standin.TakeErrors(), "");
}

TEST_F(Program, TurnsConnectionsAway) {
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key content")));
    login.SetVerifyString("Other");
    login.ConnectTo(kHost, standin.Ports().login);
    Pump();
    EXPECT_THAT(game.TakeEvents(), ElementsAre("connected", "108 Unknown connection key"));
    EXPECT_THAT(login.events, ElementsAre("connected", HasSubstr("-5 ")));

    standin.Command("listen game off");
    EnterGame();
    standin.Command("listen game on");
    standin.Command("reject game ServerMaintenance Back at noon|12:00");
    EnterGame();
    EnterGame();
    standin.Command("drop game KickUser Bye");
    Pump();
    EnterGame();
    standin.Command("drop game");
    Pump();
    EXPECT_THAT(game.events, ElementsAre("failed", "connected", "107 Back at noon|12:00", "connected", "verified",
                                         "110 Bye", "connected", "verified", "100 Unknown Error"));
}

// A content key opens one connection at a time: a second one beside the first is turned away, and once the first has
// ended the key opens a connection again, for a player who lost its own.
TEST_F(Program, AContentKeyOpensOneConnectionAtATime) {
    std::vector<std::string> ends;
    ContentServerHooks hooks;
    const Trackable owner;
    hooks.on_raid_disconnected = Bind(&owner, [&](ContentServer&, int code, const std::string& text) {
        ends.push_back(Format("{0} {1}", code, text));
    });
    const int64_t key = Parse<int64_t>(standin.Command("key content veteran"));
    const auto connect = [&] {
        auto raid = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Raid,
                                                    VRL::ClientVersion{.version = "1.2"}, hooks);
        raid->ConnectTo(kHost, standin.Ports().content, key, 7, ToNumber(eContentServerFlags::Raid), "English");
        return raid;
    };
    const auto pump = [&](std::initializer_list<ContentServer*> connections) {
        for (int frame = 0; frame < 8; ++frame) {
            for (ContentServer* connection : connections) connection->Update();
            standin.Sync();
        }
    };
    auto first = connect();
    pump({first.get()});
    ASSERT_TRUE(first->Verified());
    auto second = connect();
    pump({first.get(), second.get()});
    EXPECT_THAT(ends, ElementsAre("108 The connection key is in use"));
    EXPECT_TRUE(first->Verified()) << "the first connection goes on";

    first->Disconnect(VRL::DisconnectErrorCode::Normal, "Left");
    first.reset();
    pump({});
    auto again = connect();
    pump({again.get()});
    EXPECT_TRUE(again->Verified());
    EXPECT_EQ(standin.TakeErrors(), "");
}

TEST_F(Program, RefusesDelaysLosesAndPushes) {
    EnterGame();
    standin.Command("refuse C2G_CouponInput AlreadyUsed");
    Ask(C2G_CouponInput());
    standin.Command(R"(push G2C_CouponInputAck {"result": "ExpiredCode"})");
    Pump();
    ASSERT_EQ(coupons.size(), 2u);
    EXPECT_EQ(coupons[0].result, eCouponResult::AlreadyUsed);
    EXPECT_EQ(coupons[1].result, eCouponResult::ExpiredCode);

    for (const char* fault : {"ignore C2G_TimeSync", "mute *", "delay C2G_TimeSync 5"}) {
        standin.Command(fault);
        Ask(C2G_TimeSync());
    }
    EXPECT_EQ(standin.Command("clock +1d"), "2030-05-02 12:00:00");
    standin.Step(4.5);
    Pump();
    EXPECT_THAT(times, IsEmpty());
    standin.Step(0.5);
    Pump();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].server_time, DateTime(2030, 5, 2, 12, 0, 5));
    EXPECT_EQ(standin.Command("count C2G_TimeSync"), "3");

    for (const char* bad :
         {"", "dance", "refuse C2G_CouponInput", "refuse C2G_CouponInput Nonsense", "delay G2C_TimeSyncAck 1",
          "push G2C_TimeSyncAck {\"wrong\": 1}", "drop raid", "step -1", "account ../www"}) {
        EXPECT_THROW(standin.Command(bad), Error) << bad;
    }
}

// The trouble mode: delays that keep a connection's order, refusals in the reply's own terms, and drops with or
// without the request's effect. The same seed makes the same choices.
TEST_F(Program, MakesTroubleAtRandomFromASeed) {
    login.ConnectTo(kHost, standin.Ports().login);
    EnterGame();
    standin.Command("trouble 7 0 0 100 0");
    for (int number = 1; number <= 5; ++number) {
        C2L_Test test;
        test.number = number;
        login.SendPacket(test);
        Pump();
    }
    EXPECT_THAT(tests, IsEmpty());
    for (int step = 0; step < 20; ++step) {
        standin.Step(Trouble::kLongestDelaySeconds / 4);
        Pump();
    }
    std::vector<int> numbers;
    for (const L2C_TestAck& ack : tests) numbers.push_back(ack.ack_number);
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3, 4, 5));

    standin.Command("trouble 7 0 0 0 100");
    Ask(C2G_CouponInput());
    ASSERT_EQ(coupons.size(), 1u);
    EXPECT_NE(coupons[0].result, eCouponResult::Success);
    EXPECT_EQ(standin.Command("trouble off"), "off drop 0 cut 0 delay 0 refuse 1");
    EXPECT_EQ(standin.Command("trouble on"), "on drop 0 cut 0 delay 0 refuse 1");

    for (const char* drop : {"trouble 7 100 0 0 0", "trouble 7 0 100 0 0"}) {
        EnterGame();
        standin.Command(drop);
        Ask(C2G_TimeSync());
        EXPECT_EQ(game.events.back(), "100 Unknown Error") << drop;
    }
    EXPECT_THAT(times, IsEmpty());
    EXPECT_EQ(standin.Command("count C2G_TimeSync"), "2");

    const auto picks = [](uint32_t seed) {
        Trouble trouble;
        trouble.Start(seed, {10, 10, 30, 30});
        std::string kinds;
        for (int i = 0; i < 40; ++i) {
            const auto fault = trouble.Pick(C2G_CouponInput::kType);
            kinds += fault ? NameOf(fault->kind) : "-";
        }
        return kinds;
    };
    EXPECT_EQ(picks(3), picks(3));
    EXPECT_NE(picks(3), picks(4));

    for (const char* bad : {"trouble x", "trouble 1 50 60 0 0", "trouble 1 -1 0 0 0", "trouble 1 5"}) {
        EXPECT_THROW(standin.Command(bad), Error) << bad;
    }
    EXPECT_EQ(standin.TakeErrors(), "");
    StandinProcess fresh{{"--manual-clock"}};
    EXPECT_THROW(fresh.Command("trouble on"), Error) << "no seed yet";
}

TEST_F(Program, KeepsAnIdleConnectionUpUntilItFallsSilent) {
    EnterGame();
    const auto idle = [&](int seconds) {
        for (; seconds > 0; seconds -= 4) {
            VRL::NetClock::Advance(4);
            standin.Step(4);
            Pump();
        }
    };
    idle(200);
    for (int i = 0; i < 30; ++i) {  // a client that only talks sends no pings
        game.SendPacket(C2G_SetPingCheckEnable());
        idle(4);
    }
    EXPECT_TRUE(game.Connected());
    standin.Command("silence game");
    idle(60);
    EXPECT_EQ(game.events.back(), "109 Ping Check Failed");
}

TEST_F(InProcess, ContentConnectionsReportToTheirOwner) {
    Start();
    server->GetRoutes().Accept<C2CS_SetPingCheckEnable>();
    std::vector<std::string> heard;
    ContentServerHooks hooks;
    hooks.on_raid_connected = Bind(
        this, [&](ContentServer&, bool success, bool fast) { heard.push_back(Format("up {0} {1}", success, fast)); });
    hooks.on_raid_disconnected =
        Bind(this, [&](ContentServer&, int code, const std::string&) { heard.push_back(Format("down {0}", code)); });
    hooks.on_chat_disconnected = Bind(this, [&](int code) { heard.push_back(Format("chat down {0}", code)); });
    hooks.account_player_idx = []() -> int64_t { return 8; };
    ContentServer raid("Local", Configuration(), eContentServerFlags::Raid, {.version = "1.2"}, hooks);
    const auto reconnect = [&] {
        raid.FastReconnect("French");
        Pump(raid);
    };

    raid.SetDontCheckOnDisconnect(true);  // left over from closing a dead connection
    raid.ConnectTo(kHost, server->Ports().content, server->IssueKey(ServerKind::Content), 7, 2, "English");
    raid.Update();
    EXPECT_THAT(heard, IsEmpty());
    Pump(raid);
    server->Execute("drop raid 2005");
    Pump(raid);

    EXPECT_EQ(raid.SendPacket(C2CS_SetPingCheckEnable()), VRL::SendPacketResult::NotConnected);
    server->Execute("listen content off");
    reconnect();
    EXPECT_EQ(raid.SendWaitPacketCount(), 1);
    server->Execute("listen content on");
    reconnect();
    EXPECT_EQ(server->RequestCount(C2CS_SetPingCheckEnable::kType), 1);
    const auto verify =
        Cast<VRL::ContentsVersionKeyPacketVerify>(server->Peers(ServerKind::Content).First()->VerifyPacket());
    EXPECT_EQ(Format("{0} {1} {2}", verify->version, verify->account_idx, verify->localize), "1.2 8 French");

    for (auto content : {eContentServerFlags::Raid, eContentServerFlags::Chat}) {
        raid.SetContentsType(content);
        if (!raid.Connected()) reconnect();
        raid.SetDontCheckOnDisconnect(true);
        raid.Disconnect(-103, "");
    }
    EXPECT_THAT(heard, ElementsAre("up True False", "down 2005", "up False True", "up True True", "chat down -103"));
}

// Each refusal of a connection is logged with its server, its peer and its reason, and the connection closes a
// little after the notice, also for a client that never closes it.
TEST_F(InProcess, RefusedConnectionsAreLoggedAndClosedAfterTheNotice) {
    Start();
    LogCapture log;
    VRL::VersionedPacketVerify good_verify;
    good_verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    VRL::VersionedPacketVerify bad_verify;
    bad_verify.verify_string = "Other";
    VRL::PacketHeartbeatAck bad_answer;
    bad_answer.heartbeat_key = 1;

    RawClient stranger(server->Ports().login);
    stranger.Send(bad_verify);
    RawClient forgetful(server->Ports().login);
    forgetful.Send(good_verify);
    forgetful.Send(bad_answer);
    RawClient scrambled(server->Ports().game, true);
    scrambled.Send(Bytes(8, 0));
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Content));
    for (int frame = 0; frame < 20; ++frame) {
        game.Update();
        server->Poll();
    }

    struct Case {
        RawClient& client;
        VRL::DisconnectErrorCode code;
        const char* line;
    };
    for (const Case& refused :
         {Case{stranger, VRL::DisconnectErrorCode::VerifyError, "Wrong verify string Other"},
          Case{forgetful, VRL::DisconnectErrorCode::HeartbeatFirstError, "Wrong heartbeat answer"},
          Case{scrambled, VRL::DisconnectErrorCode::DecryptError, "Decrypt Error"}}) {
        SCOPED_TRACE(refused.line);
        const auto notice = refused.client.Notice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->error_code, ToNumber(refused.code));
        EXPECT_FALSE(refused.client.IsClosed());
        EXPECT_TRUE(log.warnings.Exists([&](const std::string& line) {
            return line.find("server refuses 127.0.0.1:") != std::string::npos &&
                   line.find(Format("{0} {1}", refused.code, refused.line)) != std::string::npos;
        })) << Join("\n", log.warnings);
    }
    EXPECT_THAT(game.events, ElementsAre("connected", "108 Unknown connection key"));
    EXPECT_TRUE(log.Has("the Game server refuses 127.0.0.1:"));
    EXPECT_TRUE(log.Has("InvalidConnectionKey Unknown connection key"));

    server->GetClock().Step(TimeSpan::FromSeconds(3));
    server->Poll();
    EXPECT_TRUE(stranger.IsClosed());
    EXPECT_TRUE(forgetful.IsClosed());
    EXPECT_TRUE(scrambled.IsClosed());
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// A faulty frame is reported with the connection that sent it and, once its id is read, the packet.
TEST_F(InProcess, AFaultyFrameIsReportedWithItsConnectionAndPacket) {
    Start();
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    Bytes short_body = VRL::PacketWriteFormatter::Serialize(verify, {.protocol_version = VRL::kAnyProtocolVersion});
    short_body.resize(short_body.size() - 3);
    short_body[0] = static_cast<uint8_t>(short_body.size());
    short_body[1] = static_cast<uint8_t>(short_body.size() >> 8);

    RawClient bad_length(server->Ports().login);
    bad_length.Send(Bytes{1, 0});
    RawClient short_packet(server->Ports().login);
    short_packet.Send(short_body);
    for (int frame = 0; frame < 6; ++frame) server->Poll();

    EXPECT_EQ(bad_length.Notice().value().error_code, ToNumber(VRL::DisconnectErrorCode::PacketInputError));
    EXPECT_TRUE(short_packet.Notice());
    const auto connection = [&](int index) {
        return Format("the Login server, connection {0} from 127.0.0.1:", index);
    };
    EXPECT_THAT(server->TakeErrors(),
                ElementsAre(AllOf(HasSubstr(connection(1)), HasSubstr("frame 1: Invalid packet length : 1")),
                            AllOf(HasSubstr(connection(2)), HasSubstr("frame 1: VersionedPacketVerify (id "),
                                  HasSubstr("Unable to read beyond the end"))));
}

// A client that sends its verify packet and never answers the heartbeat is held to a few requests, kept for the end of
// the handshake, and is closed for its silence however much it sends; the requests reach no handler.
TEST_F(InProcess, AClientThatNeverAnswersTheHeartbeatIsHeldToAFewFramesAndClosedForItsSilence) {
    Start(TimeSpan::FromSeconds(0.3));
    server->GetRoutes().Accept<C2L_Test>();
    LogCapture log;
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    const Bytes small =
        VRL::PacketWriteFormatter::Serialize(C2L_Test(), {.protocol_version = VRL::kAnyProtocolVersion});
    // A request of the largest frame, with a body that is read only once the handshake is over.
    Bytes large;
    VRL::AppendInt16(large, VRL::kMaxFrameSize);
    VRL::AppendInt16(large, VRL::FrameId(small));
    large.resize(VRL::kMaxFrameSize, 0x55);

    RawClient flooding(server->Ports().login);
    flooding.Send(verify);
    RawClient trickling(server->Ports().login);
    trickling.Send(verify);
    for (int frame = 0; frame < 64; ++frame) {
        flooding.Send(large);
        server->Poll();
    }
    const auto flooded = flooding.Notice();
    ASSERT_TRUE(flooded);
    EXPECT_EQ(flooded->error_code, ToNumber(VRL::DisconnectErrorCode::HeartbeatFirstError));
    EXPECT_TRUE(log.Has("and no answer to the heartbeat")) << Join("\n", log.warnings);

    // Pings count among those frames, verified or not: each has its answer kept for a client that may read none.
    for (const bool verifies : {true, false}) {
        RawClient pinging(server->Ports().login);
        if (verifies) pinging.Send(verify);
        pinging.Send(Bytes(2 * 65, 0));
        for (int poll = 0; poll < 4; ++poll) server->Poll();
        const auto refused = pinging.Notice();
        ASSERT_TRUE(refused) << (verifies ? "verified" : "not verified");
        EXPECT_EQ(refused->error_code, ToNumber(VRL::DisconnectErrorCode::HeartbeatFirstError));
    }

    for (int step = 0; step < 6 && !trickling.Notice(); ++step) {
        trickling.Send(small);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server->GetClock().Step(TimeSpan::FromSeconds(0.1));
        server->Poll();
    }
    const auto silent = trickling.Notice();
    ASSERT_TRUE(silent) << "each request counted as heard";
    EXPECT_EQ(silent->error_code, ToNumber(VRL::DisconnectErrorCode::PingCheckError));
    EXPECT_EQ(server->RequestCount(C2L_Test::kType), 0);
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// A client that sends and reads nothing, such as one that only pings, is handled and read no further once answers to
// it wait unsent, so that what it sends waits in the system's buffers rather than the stand-in's answers in its memory:
// also when a read holds many more requests than the bound has room for answers.
TEST_F(InProcess, AClientThatReadsNothingIsReadNoFurther) {
    Start();
    // Each request is answered with a list of worlds that fills a frame.
    server->GetRoutes().On(C2L_Test::kType, [](Peer& peer, const VRL::Packet&) {
        L2C_GetServerListAck worlds;
        const auto world = MakeShared<P_LoginV2Data>();
        world->name = std::string(30000, 'w');
        worlds.loginv2_list = ShareList<Shared<P_LoginV2Data>>({world});
        peer.Send(worlds);
    });
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    RawClient asking(server->Ports().login);
    asking.Send(verify);
    for (int poll = 0; poll < 4; ++poll) server->Poll();
    asking.AnswerHeartbeat(VRL::ConnectorConfig::Load(Configuration(), "LoginConnector", "Local").Scrambler);
    for (int poll = 0; poll < 4; ++poll) server->Poll();
    ASSERT_FALSE(asking.Notice());
    asking.ShrinkBuffers();

    const Bytes request =
        VRL::PacketWriteFormatter::Serialize(C2L_Test(), {.protocol_version = VRL::kAnyProtocolVersion});
    Bytes requests;
    for (int i = 0; i < 1024; ++i) requests.insert(requests.end(), request.begin(), request.end());
    size_t asked = 0;
    for (int idle = 0; asked < 4096 && idle < 20;) {
        const size_t sent = asking.TrySend(requests) / request.size();
        asked += sent;
        idle = sent == 0 ? idle + 1 : 0;
        server->Poll();
    }
    // Each answer takes 30 KB: without a bound the stand-in would keep 120 MB of them. Besides the 4 MB that it keeps,
    // the system holds some for the connection.
    EXPECT_LT(server->RequestCount(C2L_Test::kType), 400) << "every request was answered";
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// A connection of raw bytes that the stand-in may close, with a descriptor of its own alone.
class BareConnection {
public:
    explicit BareConnection(int port) : handle_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, kHost, &address.sin_addr);
        EXPECT_EQ(connect(handle_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << errno;
    }
    BareConnection(const BareConnection&) = delete;
    ~BareConnection() {
        if (handle_ >= 0) close(handle_);
    }

    void Send(const std::string& text) { EXPECT_GT(send(handle_, text.data(), text.size(), MSG_NOSIGNAL), 0); }
    // Whether the stand-in closed it within a second: what it sent before is read and passed over.
    bool IsClosed() {
        char buffer[4096];
        for (int round = 0; round < 100; ++round) {
            pollfd waiting{handle_, POLLIN, 0};
            if (poll(&waiting, 1, 10) <= 0) continue;
            const ssize_t read = recv(handle_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (read == 0 || (read < 0 && errno == ECONNRESET)) return true;
        }
        return false;
    }

private:
    int handle_;
};

// Until it ends, the process may hold only a few more descriptors than it has.
class FewDescriptors {
public:
    explicit FewDescriptors(int more) {
        getrlimit(RLIMIT_NOFILE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = std::min<rlim_t>(old_.rlim_cur, OpenCount() + more);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~FewDescriptors() {
        for (int handle : fillers_) close(handle);
        setrlimit(RLIMIT_NOFILE, &old_);
    }

    // Takes every descriptor that is left.
    void TakeAll() {
        for (int handle; (handle = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers_.push_back(handle);
    }
    void Give(int count) {
        for (; count > 0 && !fillers_.empty(); --count) {
            close(fillers_.back());
            fillers_.pop_back();
        }
    }

private:
    static rlim_t OpenCount() { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); }

    rlimit old_{};
    std::vector<int> fillers_;
};

// The stand-in keeps descriptors back from the connections of its clients: once only those are left, it turns the
// connections that come away, and a player signed in before still has its requests answered, which read and write
// files. Out of descriptors altogether, it turns them away as well and serves on.
TEST_F(InProcess, ARunOutOfDescriptorsTurnsNewConnectionsAwayAndServesOn) {
    constexpr int kKept = 16;
    WriteFileAtomically(folder / "data/accounts/sample/world.json", R"({"user_level": 5})");
    Start(ServerOptions().silence_limit, kKept);
    server->GetRoutes().On(C2G_TimeSync::kType, [&](Peer& peer, const VRL::Packet&) {
        const Json sample = Json::Parse(ReadTextFile(folder / "data/accounts/sample/world.json"));
        peer.GetAccount().Section<P_LoginV2Data>("world").user_level = sample["user_level"].AsInt() + 1;
        peer.Send(G2C_TimeSyncAck());
    });
    game.ConnectTo(kHost, server->Ports().game,
                   server->IssueKey(ServerKind::Game, &server->GetAccounts().Open("ann", "sample")));
    Pump(game);
    ASSERT_THAT(game.TakeEvents(), ElementsAre("connected", "verified"));
    LogCapture log;
    {
        FewDescriptors limit(kKept + 8);
        // Each connection takes two descriptors of this process: the client's and the stand-in's.
        std::vector<std::unique_ptr<BareConnection>> crowd;
        while (crowd.size() < 20 && !log.Has("turned away")) {
            crowd.push_back(std::make_unique<BareConnection>(server->Ports().login));
            server->Poll();
        }
        EXPECT_TRUE(log.Has("the Login server is out of descriptors and turned away 1")) << Join("\n", log.warnings);
        EXPECT_TRUE(crowd.back()->IsClosed());
        EXPECT_FALSE(crowd.front()->IsClosed());

        game.SendPacket(C2G_TimeSync());
        Pump(game);
        EXPECT_EQ(times.size(), 1u);
        EXPECT_THAT(ReadTextFile(folder / "state/account-ann.json"), HasSubstr(R"("user_level": 6)"));

        limit.TakeAll();
        limit.Give(1);
        BareConnection refused(server->Ports().login);
        EXPECT_NO_THROW(server->Poll());
        EXPECT_TRUE(refused.IsClosed());
        EXPECT_EQ(std::ranges::count_if(log.warnings, [](const auto& line) { return Contains(line, "turned away"); }),
                  2);
    }
    EXPECT_TRUE(game.Connected());
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// One client's burst is handled turn by turn: another client's request that comes after it is answered long before the
// burst's end.
TEST_F(InProcess, AnotherClientIsServedBetweenTheTurnsOfABurst) {
    Start();
    std::vector<std::string> handled;
    server->GetRoutes().On(C2L_Test::kType, [&](Peer& peer, const VRL::Packet&) {
        handled.push_back(peer.SocketIndex() == 1 ? "burst" : "other");
    });
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    const VRL::ScramblerSettings settings =
        VRL::ConnectorConfig::Load(Configuration(), "LoginConnector", "Local").Scrambler;
    RawClient bursting(server->Ports().login);
    RawClient other(server->Ports().login);
    for (RawClient* client : {&bursting, &other}) {
        client->Send(verify);
        for (int poll = 0; poll < 4; ++poll) server->Poll();
        client->AnswerHeartbeat(settings);
    }
    for (int poll = 0; poll < 4; ++poll) server->Poll();

    const Bytes request =
        VRL::PacketWriteFormatter::Serialize(C2L_Test(), {.protocol_version = VRL::kAnyProtocolVersion});
    Bytes burst;
    for (int i = 0; i < 2000; ++i) burst.insert(burst.end(), request.begin(), request.end());
    bursting.Send(burst);
    other.Send(request);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server->Settle();

    ASSERT_EQ(std::ranges::count(handled, "burst"), 2000);
    const auto other_at = std::ranges::find(handled, "other") - handled.begin();
    EXPECT_LT(other_at, 100) << "the other client waited for the burst";
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// The journeys' stand-in answers only within a command, and a command on the manual clock handles all that came before
// it, however slowly, so that no answer comes a step later on a busy machine.
TEST_F(InProcess, OnTheManualClockACommandHandlesEveryRequestThatCameAndOnlyThen) {
    answers_in_commands = true;
    Start();
    int handled = 0;
    server->GetRoutes().On(C2L_Test::kType, [&](Peer&, const VRL::Packet&) {
        ++handled;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    const VRL::ScramblerSettings settings =
        VRL::ConnectorConfig::Load(Configuration(), "LoginConnector", "Local").Scrambler;
    RawClient client(server->Ports().login);
    client.Send(verify);
    for (int command = 0; command < 2; ++command) server->Execute("sync");
    client.AnswerHeartbeat(settings);

    const Bytes request =
        VRL::PacketWriteFormatter::Serialize(C2L_Test(), {.protocol_version = VRL::kAnyProtocolVersion});
    Bytes burst;
    for (int i = 0; i < 300; ++i) burst.insert(burst.end(), request.begin(), request.end());
    client.Send(burst);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int poll = 0; poll < 4; ++poll) server->Poll();
    EXPECT_EQ(handled, 0) << "handled between the commands";
    server->Execute("step 0.1");
    EXPECT_EQ(handled, 300) << "60 ms of handlers, past a command's 10 ms";
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// A connection that sends no whole frame for longer than the limit, on the clock and in real time, is closed; one that
// talks stays, and so does one that has turned its pings off for a while, until that while is over.
TEST_F(StandinTest, AConnectionSilentPastTheLimitIsClosed) {
    StandinProcess standin{{"--manual-clock", "--silence-limit", "0.3"}};
    const auto pump = [&] {
        for (int frame = 0; frame < 6; ++frame) {
            login.Update();
            game.Update();
            standin.Sync();
        }
    };
    login.ConnectTo(kHost, standin.Ports().login);
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game")));
    pump();
    C2G_SetPingCheckEnable pause;
    pause.disable_timeout = 1;
    game.SendPacket(pause);
    BareConnection quiet(standin.Ports().login);
    BareConnection half_frame(standin.Ports().game);
    half_frame.Send("\x01");
    pump();

    // The login connection talks just before the clock moves on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    login.SendPacket(C2L_Test());
    login.Update();
    standin.Step(0.5);
    pump();
    EXPECT_TRUE(quiet.IsClosed());
    EXPECT_TRUE(half_frame.IsClosed());
    EXPECT_THAT(login.TakeEvents(), ElementsAre("connected", "verified"));
    EXPECT_THAT(game.TakeEvents(), ElementsAre("connected", "verified"));
    EXPECT_EQ(tests.size(), 1u);

    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    standin.Step(1.5);
    pump();
    EXPECT_THAT(game.TakeEvents(), ElementsAre("109 Silent for too long"));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Slow web clients, that began a request and fell silent or send a byte at a time, hold up no other request. (One
// that sends nothing at all is closed after a few seconds in any case.)
TEST_F(InProcess, SlowWebClientsHoldUpNoOtherRequest) {
    WriteFileAtomically(folder / "data/www/a/b.txt", "content");
    Start();
    const int port = server->Ports().http;
    std::vector<std::unique_ptr<BareConnection>> slow;
    // More than a pool with a thread for each core would have.
    const int count = static_cast<int>(std::max(8u, std::thread::hardware_concurrency())) + 6;
    for (int i = 0; i < count; ++i) {
        slow.push_back(std::make_unique<BareConnection>(port));
        slow.back()->Send("GET /a/");
    }
    // The host has taken them all before the request comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 1; i < count; i += 2) slow[i]->Send("b");

    const auto socket = VRL::Socket::CreateTcp();
    ASSERT_TRUE(socket->Connect(kHost, port));
    socket->Send(AsBytes(std::string("GET /a/b.txt HTTP/1.1\r\nConnection: close\r\n\r\n")));
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (Bytes buffer(4096); std::chrono::steady_clock::now() < deadline;) {
        VRL::WaitUntilReadable({socket->Handle()}, 100);
        const auto read = socket->Receive(buffer);
        if (read.bytes == 0 && !read.would_block) break;
        answer += AsText(ByteSpan(buffer).first(read.bytes));
    }
    EXPECT_THAT(answer, testing::EndsWith("content"));
}

// The whole answer, status line included.
std::string Fetch(int port, const std::string& request, const std::string& rest = "\r\n") {
    const auto socket = VRL::Socket::CreateTcp();
    socket->Connect(kHost, port);
    socket->Send(AsBytes(request + " HTTP/1.1\r\nConnection: close\r\n" + rest));
    std::string answer;
    for (Bytes buffer(4096);;) {
        VRL::WaitUntilReadable({socket->Handle()}, 100);
        const auto read = socket->Receive(buffer);
        if (read.bytes == 0 && !read.would_block) return answer;
        answer += AsText(ByteSpan(buffer).first(read.bytes));
    }
}

// A start on the same state takes every last port again where it is free, the web host's and the control port's too,
// though the last run's web connections linger: a client's line of ports leads to the stand-in started again.
TEST_F(InProcess, AStartWithTheSameStateTakesTheLastPortsAgainWhereFree) {
    WriteFileAtomically(folder / "data/www/a.txt", "content");
    Start();
    const LocalPorts first = server->Ports();
    EXPECT_THAT(Fetch(first.http, "GET /a.txt"), testing::EndsWith("content"));
    Start();
    EXPECT_EQ(server->Ports().ToString(), first.ToString());
    EXPECT_THAT(Fetch(first.http, "GET /a.txt"), testing::EndsWith("content"));

    server.reset();
    const VRL::Listener game(first.game), web(first.http), control(first.control);
    Start();
    const LocalPorts moved = server->Ports();
    EXPECT_NE(moved.game, first.game) << "taken meanwhile";
    EXPECT_NE(moved.http, first.http) << "taken meanwhile";
    EXPECT_NE(moved.control, first.control) << "taken meanwhile";
    EXPECT_EQ(moved.login, first.login);
    EXPECT_EQ(moved.content, first.content);
    EXPECT_THAT(Fetch(moved.http, "GET /a.txt"), testing::EndsWith("content"));
}

TEST_F(InProcess, WebHostServesFilesPostsAndFaults) {
    WriteFileAtomically(folder / "data/www/a/b.txt", "content");
    WriteFileAtomically(folder / "data/secret.txt", "secret");
    Start();
    const int port = server->Ports().http;

    server->Execute("refuse /a/ 503");
    EXPECT_THAT(Fetch(port, "GET /a/b.txt"), HasSubstr(" 503 "));
    EXPECT_THAT(Fetch(port, "GET /a/b.txt"), testing::EndsWith("content"));
    EXPECT_EQ(server->Execute("count /a"), "2");
    for (const char* path : {"GET /missing", "GET /a", "GET /../secret.txt", "GET /%2e%2e/secret.txt"}) {
        EXPECT_THAT(Fetch(port, path), HasSubstr(" 404 ")) << path;
    }
    EXPECT_THAT(Fetch(port, "GET /slow?seconds=0.01"), testing::EndsWith("late"));
    // A request slow on purpose is told while it waits, and only then.
    EXPECT_EQ(server->Execute("web-held"), "0");
    std::thread slow([&] { EXPECT_THAT(Fetch(port, "GET /slow?seconds=0.5"), testing::EndsWith("late")); });
    std::string held = "0";
    for (int look = 0; look < 400 && held == "0"; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        held = server->Execute("web-held");
    }
    EXPECT_EQ(held, "1");
    slow.join();
    EXPECT_EQ(server->Execute("web-held"), "0");
    EXPECT_THAT(Fetch(port, "POST /echo",
                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 7\r\n\r\nk=a%20b"),
                HasSubstr(R"("fields":{"k":"a b"})"));
    EXPECT_THAT(Fetch(port, "POST /echo", "Content-Type: text/json\r\nContent-Length: 3\r\n\r\n[1]"),
                HasSubstr(R"("body":"[1]")"));
}

}  // namespace
}  // namespace zqd::standin
