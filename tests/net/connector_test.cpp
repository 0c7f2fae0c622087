/*
 * Drives the client connectors over a scripted socket, with the test playing the server. Link
 * joins a client, its handler manager and the server's half of the scrambling: Give puts frames on
 * the wire, Update lets the client read, dispatch and write, and Take cuts what it wrote back into
 * frames. Many tests begin with Open, which runs the handshake in the order connect, heartbeat,
 * verify. Replies, connect results and disconnect codes gather in Link's lists, and time moves
 * just when a test moves it. The relay test works on the wire buffers directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/log.h"
#include "net/codec/packet_read_formatter.h"
#include "net/codec/packet_write_formatter.h"
#include "net/packet_exception.h"
#include "net/packets/account.h"
#include "net/packets/login_server.h"
#include "tests/support/scripted_socket.h"

namespace zqd::VRL {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Key of the first heartbeat and also the seed of the client's scrambler, so Heartbeat and
// from_client_ have to use the same one.
constexpr int64_t kHeartbeatKey = 4711;
constexpr PacketFormatterConfig kAnyVersion{.protocol_version = kAnyProtocolVersion};

template <class T>
Shared<T> Decode(const Bytes& frame) {
    EXPECT_EQ(FrameId(frame), PACKET<T>::Attr().GetPacketIdRaw());
    WireReader body(FrameBody(frame));
    return PacketReadFormatter::Serialize<T>(body, kAnyVersion);
}

C2L_Test Request(int number) {
    C2L_Test request;
    request.number = number;
    return request;
}

L2C_TestAck Reply(int number) {
    L2C_TestAck reply;
    reply.ack_number = number;
    return reply;
}

// A connector with the test as its server.
class Link : public Trackable {
public:
    using Client = Scripted<PassedConnector>;
    using Manager = PacketHandlerManagerRemovable<Client>;

    explicit Link(WireSettings wire_settings = {})
        : settings(wire_settings),
          client(ConnectorSetup{"Local", XmlDocument::Parse(settings.ToXml()), "Test", "ZQD", manager,
                                kPacketIdType<PID_C2L>}) {
        NetClock::SetManual(true);
        manager->AddHandler(Bind(this, [this](Client&, const L2C_TestAck& reply) {
            // on_reply runs first, so a reply whose handler throws is not recorded, and a reply
            // dispatched from inside another would be listed before it.
            if (on_reply) on_reply(reply.ack_number);
            replies.push_back(reply.ack_number);
        }));
        client.SetOnConnectedCallback(Bind(this, [this](bool success) { connects.push_back(success); }));
        client.AddDisconnectedCallback(Bind(this, [this](Session&, int code, const std::string& text) {
            codes.push_back(code);
            message = text;
        }));
    }

    // Each connection starts with new scrambler states. The server's begins at a fixed seed; the
    // client's needs the heartbeat key, so a scrambled client writes nothing before the first
    // heartbeat.
    void Connect() {
        client.ConnectTo("127.0.0.1", 1);
        client.Update();
        to_client_.emplace(WireSettings::kScrambler, WireSettings::kScrambler.initial_seed);
        from_client_.emplace(WireSettings::kScrambler, kHeartbeatKey);
    }
    void Heartbeat(int64_t key = kHeartbeatKey) {
        PacketHeartbeat heartbeat;
        heartbeat.heartbeat_key = key;
        Give(heartbeat);
        client.Update();
    }
    void Verify(int16_t version = 97) {
        PacketVerified verified;
        verified.protocol_version = version;
        Give(verified);
        client.Update();
    }
    // The closing Take removes the handshake frames, so a test sees just its own, and leads
    // from_client_ through them in order.
    void Open() {
        Connect();
        Heartbeat();
        Verify();
        Take();
    }
    void Pass(double seconds) {
        NetClock::Advance(seconds);
        client.Update();
    }

    void Give(const Packet& packet) { Give(PacketWriteFormatter::Serialize(packet, kAnyVersion)); }
    // Scrambles in the order of the calls, and nothing reaches the client until its next Update.
    // With scrambling on, Connect must come first, since to_client_ is empty before it.
    void Give(const Bytes& frame) {
        const Bytes bytes = settings.scrambled ? to_client_->Encrypt(frame) : frame;
        client.wire.to_client.insert(client.wire.to_client.end(), bytes.begin(), bytes.end());
    }
    // The frames that the client has written since the last call.
    std::vector<Bytes> Take() {
        const Bytes bytes = std::exchange(client.wire.from_client, {});
        std::vector<Bytes> frames;
        for (ByteSpan input = bytes; !input.empty();) {
            if (auto frame = cutter_.Cut(input, settings.scrambled ? &*from_client_ : nullptr))
                frames.push_back(*frame);
        }
        return frames;
    }

    // settings, manager and client keep this order: members are built as declared, and the
    // construction of client reads the other two.
    WireSettings settings;
    Shared<Manager> manager = MakeShared<Manager>(kPacketIdType<PID_L2C>);
    Client client;
    std::function<void(int)> on_reply;
    std::vector<int> replies;
    std::vector<bool> connects;
    std::vector<int> codes;
    std::string message;

private:
    std::optional<Encryptor> to_client_;
    std::optional<Encryptor> from_client_;
    FrameCutter cutter_;
};

class PlainAndScrambled : public testing::TestWithParam<bool> {
protected:
    Link link{{.scrambled = GetParam()}};
    Link::Client& client = link.client;
};
INSTANTIATE_TEST_SUITE_P(Connector, PlainAndScrambled, testing::Bool());

TEST_P(PlainAndScrambled, HandshakeReleasesHeldPacketsInOrder) {
    // Refused by its result but kept: this request comes out as frames[2], ahead of the one sent
    // while connected.
    EXPECT_EQ(client.SendPacket(Request(1)), SendPacketResult::NotConnected);
    link.Connect();
    EXPECT_EQ(client.SendPacket(Request(2)), SendPacketResult::Success);
    client.Update();
    EXPECT_EQ(client.wire.from_client.empty(), GetParam());

    link.Give(Reply(7));
    link.Heartbeat();
    // Until the server's answer the client works at version 22. After it the lower of both sides
    // counts: 90 from the server gives 90, 120 gives the client's own 97. Verification also lets
    // the waiting reply 7 through to its handler.
    EXPECT_EQ(client.PacketFormatterConfig().protocol_version, 22);
    EXPECT_THAT(link.replies, IsEmpty());
    link.Verify(GetParam() ? 90 : 120);
    EXPECT_EQ(client.PacketFormatterConfig().protocol_version, GetParam() ? 90 : 97);
    EXPECT_THAT(link.replies, ElementsAre(7));
    link.Heartbeat(5);

    const auto frames = link.Take();
    ASSERT_EQ(frames.size(), 5u);
    const auto verify = Decode<PassedPacketVerify>(frames[0]);
    EXPECT_EQ(verify->verify_string, "ZQD.PID_C2L");
    EXPECT_EQ(verify->protocol_version, 97);
    EXPECT_EQ(Decode<PacketHeartbeatAck>(frames[1])->heartbeat_key,
              Encryptor::NextValue(WireSettings::kScrambler, kHeartbeatKey));
    EXPECT_EQ(Decode<C2L_Test>(frames[2])->number, 1);
    EXPECT_EQ(Decode<C2L_Test>(frames[3])->number, 2);
    EXPECT_EQ(Decode<PacketHeartbeatAck>(frames[4])->heartbeat_key, Encryptor::NextValue(WireSettings::kScrambler, 5));
}

TEST_P(PlainAndScrambled, FramesSurviveAnySplit) {
    link.Open();
    for (int number : {1, 2, 3}) {
        link.Give(Reply(number));
        link.Give(Session::MakePingPacket());
    }
    // One byte for each Update, so the frames and the two-byte pings between them are cut at each
    // possible place.
    for (uint8_t byte : std::exchange(client.wire.to_client, {})) {
        client.wire.to_client = {byte};
        client.Update();
    }
    for (int number = 4; number <= 40; ++number) link.Give(Reply(number));
    client.Update();
    ASSERT_EQ(link.replies.size(), 40u);
    EXPECT_TRUE(std::ranges::is_sorted(link.replies));

    C2L_LoginV2 large;
    large.curr_localize = std::string(5000, 'x');
    client.SendPacket(large);
    client.SendPacket(Request(9));
    // 101 bytes a round come to 6060 in 60 rounds, enough for both frames, and the large one has
    // to go out in many pieces.
    for (int pump = 0; pump < 60; ++pump) {
        client.wire.write_room = 101;
        client.Update();
    }
    const auto frames = link.Take();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Decode<C2L_LoginV2>(frames[0])->curr_localize, large.curr_localize);
    EXPECT_EQ(Decode<C2L_Test>(frames[1])->number, 9);
}

TEST_P(PlainAndScrambled, OversizedFrameEndsWithAReadableNotice) {
    link.Open();
    const size_t limit = GetParam() ? kMaxScrambledFrameSize : kMaxFrameSize;
    C2L_LoginV2 packet;
    // The other bytes of the frame are 19: four of header, four and eight for the two numbers,
    // three for the text's length. The first packet meets the limit exactly; one letter more
    // passes it, and the client sends a disconnect notice instead.
    packet.curr_localize.resize(limit - 19, 'x');
    client.SendPacket(packet);
    packet.curr_localize += 'x';
    client.SendPacket(packet);
    client.Update();

    const auto frames = link.Take();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].size(), limit);
    EXPECT_EQ(Decode<PacketDisconnect>(frames[1])->error_code, -1);
    EXPECT_THAT(link.codes, ElementsAre(-1));
    EXPECT_EQ(link.message, "[C2L_LoginV2] is Too Big : 32768");
}

TEST_P(PlainAndScrambled, BadInputEndsTheConnectionOnce) {
    // A length of 3 is less than the header, and 0x8000 is negative as a signed number. Id 99 is
    // unknown, id 1 has no handler. The reply needs four body bytes, so two are too few and five
    // leave one over. 0xFED2 is -302.
    const struct {
        Bytes frame;
        int code;
        const char* message;
    } cases[] = {
        {{3, 0, 0}, -3, "Invalid packet length"},
        {{0, 0x80}, -3, "Invalid packet length"},
        {{4, 0, 99, 0}, -3, "Invalid PacketId : 99, recvIndex:2"},
        {{4, 0, 1, 0}, -3, "Packet type doesn't exist(1) : PID_L2C.LoginV2Ack"},
        {{6, 0, 0, 0, 1, 1}, -3, "length : 6, recvIndex : 2"},
        {{9, 0, 0, 0, 1, 1, 1, 1, 1}, -3, "[L2C_TestAck] Stream Left : 1"},
        {{4, 0, 0xD2, 0xFE}, -4, "wrong packet in handle_packet : -302"},
    };
    for (const auto& [frame, code, message] : cases) {
        link.Open();
        link.Give(frame);
        client.Update();
        EXPECT_FALSE(client.Connected());
        client.Update();
        EXPECT_THAT(std::exchange(link.codes, {}), ElementsAre(code)) << message;
        EXPECT_THAT(link.message, HasSubstr(message));
    }
}

TEST_P(PlainAndScrambled, PingsWhenIdleAndGivesUpOnSilence) {
    NetClock::Advance(1000);  // silence counts from the connect
    link.Connect();
    client.Update();
    link.Heartbeat();
    link.Take();

    link.Pass(11);
    link.Pass(0);
    EXPECT_THAT(link.Take(), ElementsAre(Bytes{0, 0}));

    client.SetEnablePingCheck(false, 100);
    link.Pass(101);
    client.SetTempPingCheckTime(TimeSpan::FromSeconds(60));
    link.Pass(45);
    // 157 seconds of silence have gone by, first under the SetEnablePingCheck call and then under
    // the temporary 60 seconds. Taking the temporary time back ends the connection at the next
    // Update, with the clock standing still.
    EXPECT_TRUE(client.Connected());
    client.ResetTempPingCheckTime();
    link.Pass(0);
    EXPECT_THAT(link.codes, ElementsAre(109));
}

TEST(Connector, WithoutVersionsOrPingsNothingIsHeldOrWatched) {
    // The reply comes with no handshake before it and still reaches its handler, and 1000 seconds
    // of silence do not end the connection. The server's version 50 has no effect later: the
    // client stays at -1.
    Link link({.versioned = false, .async = false, .ping_seconds = 0});
    link.Connect();
    link.client.SendPacket(Request(1));
    link.Give(Reply(2));
    link.Pass(0);
    link.Pass(1000);
    EXPECT_EQ(link.Take().size(), 2u);
    EXPECT_THAT(link.replies, ElementsAre(2));
    link.Heartbeat();
    link.Verify(50);
    EXPECT_EQ(link.client.PacketFormatterConfig().protocol_version, -1);
}

TEST(Connector, WrongKeyIndexIsAnInputError) {
    Link link({.scrambled = true});
    link.Open();
    link.Give(Reply(1));
    link.client.wire.to_client[0] ^= 1;
    link.client.Update();
    EXPECT_THAT(link.codes, ElementsAre(-3));
    EXPECT_EQ(link.message, "Decrypt Error");
}

TEST(Connector, FailingHandlerReportsItsOwnCodeHoweverLongItsText) {
    Link link({.scrambled = true});
    link.on_reply = [](int code) {
        if (code == 0) throw Error("broken");
        // Three bytes a character make 60000, more than one frame can carry, so the notice is
        // shortened. Its last character must still be whole, which shows that the cut falls
        // between characters.
        throw PacketException(code, Repeat("語", 20000));
    };
    for (int code : {0, 2001}) {
        link.Open();
        link.Give(Reply(code));
        link.Give(Reply(5));
        link.client.Update();
    }
    EXPECT_THAT(link.codes, ElementsAre(-4, 2001));
    const auto notice = Decode<PacketDisconnect>(link.Take().at(0));
    EXPECT_EQ(notice->error_code, 2001);
    EXPECT_TRUE(notice->error_string.ends_with("語"));
}

TEST(Connector, ServersNoticeDropsUndispatchedPacketsAndABareCloseDoesNot) {
    Link link;
    link.on_reply = [&](int) { link.client.Update(); };
    link.Open();
    PacketDisconnect notice;
    notice.error_code = 110;
    notice.error_string = "Kicked";
    // Reply 1 and the notice arrive in the same Update. The notice ends the connection before the
    // reply is dispatched, so 1 is missing from replies below, while 2 and 3 are still delivered
    // when the socket merely closes.
    link.Give(Reply(1));
    link.Give(notice);
    for (int pump = 0; pump < 3; ++pump) link.client.Update();
    EXPECT_EQ(link.client.DisconnectedInfo().error_detail_string, "Kicked");
    EXPECT_FALSE(link.client.Disconnect(5, "too late"));
    EXPECT_FALSE(link.client.IsElapsedFromDisconnected(10));

    link.Open();
    link.Give(Reply(2));
    link.Give(Reply(3));
    link.client.wire.is_closed_by_server = true;
    for (int pump = 0; pump < 3; ++pump) link.client.Update();
    EXPECT_THAT(link.replies, ElementsAre(2, 3));
    EXPECT_THAT(link.codes, ElementsAre(110, 100));
}

TEST(Connector, PauseKeepsOrderAndStillAnswersHeartbeats) {
    Link link;
    link.Open();
    link.client.SetPauseHandlePackets(true);
    link.Give(Reply(1));
    link.Heartbeat();
    link.Give(Reply(2));
    link.client.Update();
    EXPECT_THAT(link.replies, IsEmpty());
    EXPECT_EQ(link.Take().size(), 1u);

    link.client.SetPauseHandlePackets(false);
    // Arrives after the pause, yet has to wait behind the two held back.
    link.Give(Reply(3));
    link.client.Update();
    EXPECT_THAT(link.replies, ElementsAre(1, 2, 3));
}

TEST(Connector, HandlersMaySendAndDisconnect) {
    Link link;
    link.Open();
    link.on_reply = [&](int number) {
        link.client.SendPacket(Request(number));
        // This nested Update must write the request but not dispatch the next reply, or 2 would be
        // listed before 1.
        link.client.Update();
        EXPECT_EQ(link.Take().size(), 1u);
        if (number < 3) return;
        // Runs the disconnected callback before it returns, as the check on codes inside the
        // handler shows. Reply 4 is dropped.
        link.client.Disconnect(12, "bye");
        EXPECT_THAT(link.codes, ElementsAre(12));
    };
    for (int number : {1, 2, 3, 4}) link.Give(Reply(number));
    link.client.Update();
    link.client.Update();
    EXPECT_THAT(link.replies, ElementsAre(1, 2, 3));
    EXPECT_THAT(link.codes, ElementsAre(12));
}

TEST(Connector, CallbacksMayConnectAgain) {
    for (bool async : {true, false}) {
        Link link({.async = async});
        link.client.AddConnectedCallback(true, Unowned([&](bool success) {
                                             link.client.wire.connect = Socket::ConnectState::Connected;
                                             if (!success) link.client.ConnectTo("127.0.0.1");
                                         }));
        link.client.AddDisconnectedCallback(
            Unowned([&](Session&, int, const std::string&) { link.client.ConnectTo("127.0.0.1"); }));

        link.client.wire.connect = Socket::ConnectState::Failed;
        link.Connect();
        link.client.Update();
        // Length 1 is invalid, which ends the connection with -3 and starts a new one from the
        // disconnected callback.
        link.Give(Bytes{1, 0});
        link.client.Update();
        link.client.Update();
        EXPECT_TRUE(link.client.Connected());

        // Ends the running connection with code 0, and the callback for that asks for the first
        // host again. The outer call has to win, so the second host remains.
        link.client.ConnectTo("127.0.0.2", 2);
        link.client.Update();
        EXPECT_TRUE(link.client.Connected());
        EXPECT_EQ(link.client.Hostname(), "127.0.0.2");
        EXPECT_THAT(link.connects, testing::Contains(false).Times(1));
        EXPECT_THAT(link.codes, ElementsAre(-3, 0));
    }
}

TEST(Connector, ConnectsThatCannotSucceedAreReported) {
    Link link;
    // An empty host and the all-zero one are reported through the callback, not by an exception;
    // with the timeout below they make the three false results.
    link.client.ConnectTo("", 1);
    link.client.ConnectTo("0.0.0.0", 1);
    link.client.wire.connect = Socket::ConnectState::Pending;
    link.Connect();
    EXPECT_THAT([&] { link.client.ConnectTo("127.0.0.1"); }, ThrowsMessage<Error>("Already trying connect"));
    // 4.9 seconds are within the timeout of 5, and 0.2 more pass it. No disconnect code follows,
    // since there was no connection to lose.
    link.Pass(4.9);
    EXPECT_TRUE(link.client.Connecting());
    link.Pass(0.2);
    EXPECT_THAT(link.connects, ElementsAre(false, false, false));
    EXPECT_THAT(link.codes, IsEmpty());
}

TEST(Connector, PacketsSentWhileDownWaitUntilAskedFor) {
    Link link;
    link.Open();
    link.client.Disconnect(0, "");
    EXPECT_EQ(link.client.SendPacket(Request(1)), SendPacketResult::NotConnected);
    // Reconnecting alone does not send request 1. It goes out when ProcessSendWaitPackets is
    // called, hence after request 2.
    link.Open();
    link.client.SendPacket(Request(2));
    link.client.ProcessSendWaitPackets();
    link.client.Update();
    const auto frames = link.Take();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Decode<C2L_Test>(frames[1])->number, 1);

    EXPECT_THROW(link.client.SendPacket(C2G_TimeSync()), Error);
    link.Verify(-2);  // older than every packet
    EXPECT_EQ(link.client.SendPacket(Request(3)), SendPacketResult::VersionLower);
}

TEST(Connector, FaultyConfigurationFailsConstruction) {
    const auto manager = MakeShared<PacketHandlerManager<Connector>>(kPacketIdType<PID_L2C>);
    // Each edit spoils one part of settings that are valid as they stand. A text not found in the
    // XML would leave it valid, and the check would fail.
    const std::pair<const char*, const char*> edits[] = {
        {"Local=", "Dev="},     {"Send=\"64", "Send=\"0"}, {"Timeout=\"5", "Timeout=\"soon"},
        {"<Packet", "<Parcel"}, {"<Scrambler", "<Other"},  {"Manual", "Exception"}};
    for (const auto& [from, to] : edits) {
        const XmlDocument document = XmlDocument::Parse(Replace(WireSettings().ToXml(), from, to));
        EXPECT_THROW(Connector({"Local", document, "Test", "ZQD", manager, kPacketIdType<PID_C2L>}), Error) << to;
    }

    // The manager serves Connector, not PassedConnector. Construction accepts that; ConnectTo is
    // where it fails.
    PassedConnector other(
        {"Local", XmlDocument::Parse(WireSettings().ToXml()), "Test", "ZQD", manager, kPacketIdType<PID_C2L>});
    EXPECT_THAT([&] { other.ConnectTo("127.0.0.1", 1); }, ThrowsMessage<Error>(HasSubstr("Session Type is wrong")));
}

TEST(Connector, LogFollowsTheConnectionsLevel) {
    Link link;
    link.Open();
    std::string log;
    Log::_Log = Bind(&link, [&](const std::string& line) { log += line + "\n"; });
    const auto exchange = [&](SessionLogType level) {
        link.client.SetSessionLogType(level);
        link.client.SendPacket(Request(5));
        link.Give(Reply(6));
        link.client.Update();
        return std::exchange(log, {});
    };
    EXPECT_EQ(exchange(SessionLogType::None), "");
    // The index starts at zero and counts unlogged packets too: the verify packet, the heartbeat
    // answer and the request at level None took 0 to 2.
    EXPECT_THAT(exchange(SessionLogType::NameOnly), HasSubstr("[Test] Send to server : C2L_Test, sendIndex : 3"));
    EXPECT_THAT(exchange(SessionLogType::Detail),
                HasSubstr(R"([Test] Receive from server : "L2C_TestAck":{"ack_number":"6"})"));
}

TEST(PacketHandlerManager, RegistrationHooksAndRemoval) {
    Link link;
    Link::Manager& manager = *link.manager;
    EXPECT_THAT([&] { manager.AddDummyHandler<L2C_TestAck>(); },
                ThrowsMessage<Error>("Already exist packetId : L2C_TestAck"));
    EXPECT_THAT([&] { manager.CheckEmptyHandler(CheckEmptyHandlerType::Exception); },
                ThrowsMessage<Error>("PacketHandler Empty : PID_L2C.LoginV2Ack"));
    // Removes itself while it runs. The post hook still fires for that packet; the second one
    // finds no handler and ends the connection with -4, without a call to either hook.
    manager.AddHandler(
        Unowned([&](Link::Client&, const Shared<L2C_LoginV2Ack>&) { manager.RemoveHandler<L2C_LoginV2Ack>(); }));
    manager.AddNullHandler(PID_L2C::GetServerListAck);
    manager.CheckEmptyHandler(CheckEmptyHandlerType::Exception);

    std::vector<int> hooks;
    manager.SetOnPreHandle(Unowned([&](int16_t id, const Shared<Packet>&) { hooks.push_back(id); }));
    manager.SetOnPostHandle(Unowned([&](int16_t id, const Shared<Packet>&) { hooks.push_back(-id); }));
    link.Open();
    link.Give(L2C_LoginV2Ack());
    link.Give(L2C_LoginV2Ack());
    link.client.Update();
    EXPECT_THAT(hooks, ElementsAre(1, -1));
    EXPECT_THAT(link.codes, ElementsAre(-4));
    EXPECT_THAT(link.message, HasSubstr("Packet handler doesn't exist:"));
}

TEST(RelayConnector, WrapsAndUnwrapsPacketsOfOtherUsers) {
    using Client = Scripted<RelayConnector>;
    const auto relayed = MakeShared<RelayPacketHandlerManager<Client>>(kPacketIdType<PID_C2L>);
    std::vector<std::string> heard;
    relayed->AddHandler(Unowned([&](int sender, bool is_broadcast, const C2L_Test& packet) {
        heard.push_back(Format("{0} {1} {2}", sender, is_broadcast, packet.number));
    }));
    Client client(ConnectorSetup{"Local", XmlDocument::Parse(WireSettings{.versioned = false, .async = false}.ToXml()),
                                 "Test", "ZQD", MakeShared<DummyPacketHandlerManager<Client>>(kPacketIdType<PID_L2C>),
                                 kPacketIdType<PID_C2L>},
                  relayed);

    client.BroadcastRelayPacket(Request(1));  // dropped: not connected
    client.ConnectTo("127.0.0.1", 1, 77);
    client.Update();
    const auto verify = Decode<RelayPacketVerify>(std::exchange(client.wire.from_client, {}));
    EXPECT_EQ(verify->connection_key, 77);
    EXPECT_EQ(verify->relay_protocol_version, 97);

    client.SendRelayPacket(3, Request(9));
    client.BroadcastRelayPacket(Request(8));
    client.Update();
    // The first frame goes to one user: 14 bytes, with the receiver 3 in four of them, the
    // packet's own id 0 in two and the number 9 in four. A broadcast has another outer id and no
    // receiver, which makes 10.
    EXPECT_EQ(client.wire.from_client, (Bytes{14, 0, 0x06, 0xFD, 3, 0, 0, 0, 0, 0, 9, 0, 0, 0,  //
                                              10, 0, 0x05, 0xFD, 0, 0, 8, 0, 0, 0}));

    // The dummy manager drops the first frame, whose id it knows but nobody registered.
    client.wire.to_client = {4, 0, 1, 0, 14, 0, 0x05, 0xFD, 2, 0, 1, 0, 0, 0, 6, 0, 0, 0};
    client.Update();
    // The sender bytes 2, 0, 1, 0 are 0x00010002, or 65538, and the broadcast id gives True.
    EXPECT_THAT(heard, ElementsAre("65538 True 6"));

    // The sender is there but the wrapped packet is not. The outer frame is whole, so the fault
    // arises while it is handled: code -4, not -3.
    client.wire.to_client = {8, 0, 0x06, 0xFD, 2, 0, 0, 0};
    client.Update();
    EXPECT_EQ(client.DisconnectedInfo().error_code, -4);
}

}  // namespace
}  // namespace zqd::VRL
