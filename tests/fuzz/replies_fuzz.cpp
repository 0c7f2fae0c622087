// Hands the game and raid servers' packets to the reply handlers of a client that is logged in at its own stand-in.
// The input chooses the packet and every value in it; the packet is well-formed, so each one must be applied or end in
// an error that is reported, never in a crash.

#include <cstdlib>
#include <memory>

#include "base/folders.h"
#include "base/xml.h"
#include "client/connectors.h"
#include "client/network_content.h"
#include "client/reply_table.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/frame_loop.h"
#include "net/codec/packet_registry.h"
#include "net/content_server.h"
#include "shell/game_main.h"
#include "tests/support/game/client_run.h"
#include "tests/support/standin/arbitrary_values.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/temp_folder.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

struct Target {
    const VRL::RecordType* type;
    VRL::Session* connection;
};

class LoggedInClient {
public:
    LoggedInClient() {
        setenv("LC_ALL", "en_US.UTF-8", 1);
        Folders::SetDocuments(documents_ / "documents");
        Folders::SetCache(documents_ / "cache");
        FrameLoop::UseSteppedTime();
        standin_ = std::make_unique<StandinProcess>();
        StartClientWithoutTitle([] { FrameLoop::Step(); });
        LogInOrAbort("fuzz");

        const XmlDocument configuration = XmlDocument::Parse(Assets::Load<TextAsset>("NetworkConfig-NE")->Text());
        game_ = std::make_unique<GameServer>("Local", configuration, CurrentClientVersion());
        ReplyTable::Install(*game_);
        const List<VRL::Session*> connections{game_.get(),
                                              NetworkContent::Instance().GetServer(eContentServerFlags::Raid).Get()};
        for (const VRL::RecordType* type : VRL::PacketRegistry::All()) {
            // Another login would leave too little state for the rest to reach.
            if (std::string_view(type->name).starts_with("G2C_AccountLogin")) continue;
            for (VRL::Session* connection : connections) {
                if (type->packet->IdType() == &connection->RecvPacketIdType()) targets_.Add({type, connection});
            }
        }
    }

    void Play(const uint8_t* data, size_t size) {
        InputBytes input(data, size);
        const Target& target = targets_[static_cast<int>(input.Next16() % targets_.Count())];
        const Shared<VRL::Packet> packet = target.type->CreatePacket();
        ArbitraryValues values([&] { return input.Next(); });
        values.Fill(*target.type, packet.Get());
        try {
            target.connection->PacketHandlerManager().handle_packet(*target.connection, {.packet = packet});
        } catch (const std::exception&) {
            // Refused, as a malformed packet is: the connection would end with its code.
        }
        // What the handlers started runs on, and what it opened goes again, so that the next input finds a calm client.
        FrameLoop::Step();
        if (++plays_ % 64 == 0) PopupManager::Instance().CloseAll();
    }

private:
    TempFolder documents_;
    std::unique_ptr<StandinProcess> standin_;
    std::unique_ptr<GameServer> game_;
    List<Target> targets_;
    int plays_ = 0;
};

}  // namespace
}  // namespace zqd

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and kept to the end of the process: the graphics driver leaks when it is unloaded.
    static auto* client = new zqd::LoggedInClient();
    client->Play(data, size);
    return 0;
}
