// Well-formed packets with arbitrary values reach a client with all its screens: each is applied or ends in an error,
// never in a crash.

#include <random>

#include "base/xml.h"
#include "client/connectors.h"
#include "client/network_content.h"
#include "client/reply_table.h"
#include "engine/assets/asset_store.h"
#include "net/codec/packet_registry.h"
#include "net/content_server.h"
#include "tests/support/game/online_test.h"
#include "tests/support/standin/arbitrary_values.h"

namespace zqd {
namespace {

TEST_F(OnlineTest, ArbitraryRepliesNeverCrashALoggedInClient) {
    LogIn();
    const XmlDocument configuration = XmlDocument::Parse(Assets::Load<TextAsset>("NetworkConfig-NE")->Text());
    GameServer game("Local", configuration, CurrentClientVersion());
    ReplyTable::Install(game);
    const List<VRL::Session*> connections{&game, NetworkContent::Instance().GetServer(eContentServerFlags::Raid).Get()};

    std::mt19937 random(1);
    ArbitraryValues values([&] { return static_cast<uint32_t>(random()); });
    int applied = 0;
    int refused = 0;
    for (int round = 0; round < 10; ++round) {
        for (const VRL::RecordType* type : VRL::PacketRegistry::All()) {
            // Another login would leave too little state for the rest to reach.
            if (std::string_view(type->name).starts_with("G2C_AccountLogin")) continue;
            for (VRL::Session* connection : connections) {
                if (type->packet->IdType() != &connection->RecvPacketIdType()) continue;
                const Shared<VRL::Packet> packet = type->CreatePacket();
                values.Fill(*type, packet.Get());
                try {
                    connection->PacketHandlerManager().handle_packet(*connection, {.packet = packet});
                    ++applied;
                } catch (const std::exception&) {
                    ++refused;
                }
            }
        }
    }
    EXPECT_GT(applied, 5 * refused);
}

}  // namespace
}  // namespace zqd
