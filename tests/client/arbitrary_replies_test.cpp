// Well-formed packets with arbitrary values: each is applied or ends in an error, never in a crash.

#include <random>

#include "base/xml.h"
#include "client/connectors.h"
#include "client/network_content.h"
#include "client/replies/reply_table.h"
#include "engine/assets/asset_store.h"
#include "net/codec/packet_registry.h"
#include "net/content_server.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

using VRL::ValueKind;

// Fills a record by walking the descriptions of its fields, down into nested records, holders and
// lists. The generator starts from a fixed seed, so a failing run can be repeated with the same
// values.
class ArbitraryValues {
public:
    void Fill(const VRL::RecordType& type, void* record, int depth = 0) {
        type.ForEachField([&](const VRL::ValueInfo& field) {
            // Fields outside the serialized form stay as they were, and so does a nullable one in
            // about a third of the cases, so that handlers meet absent values too.
            if (!field.value_attr.IsSerializable() || (field.value_attr.IsNullable() && Below(3) == 0)) return;
            Fill(*field.valueType, field.In(record), depth);
        });
    }

private:
    int Below(int limit) { return static_cast<int>(random_() % limit); }

    // Mostly small, so that ids and enumerations often mean something.
    int64_t Number() {
        // About one number in four is an extreme or unlikely one; the others run from 0 to 4.
        constexpr int64_t kOdd[] = {-1, 101, 255, INT16_MAX, INT32_MAX, INT32_MIN};
        return Below(4) == 0 ? kOdd[Below(std::size(kOdd))] : Below(5);
    }

    void Fill(const VRL::ValueType& type, void* value, int depth) {
        if (type.IsInteger()) return type.StoreInteger(value, Number());
        switch (type.kind) {
            case ValueKind::Boolean: VRL::ValueAt<bool>(value) = Below(2) == 0; break;
            case ValueKind::Single: VRL::ValueAt<float>(value) = static_cast<float>(Number()); break;
            case ValueKind::String: VRL::ValueAt<std::string>(value) = Below(2) == 0 ? "" : "{0}[b]../"; break;
            case ValueKind::Datetime:
                VRL::ValueAt<DateTime>(value) =
                    Below(8) == 0 ? DateTime::MaxValue() : DateTime(2029 + Below(3), 5, 15, 0, 0, 0);
                break;
            // Just a nested record adds to the depth, which is what ends a type that contains
            // itself: from depth 8 holders are left as they are, and from depth 4 lists get no
            // elements.
            case ValueKind::Record: Fill(*type.record, value, depth + 1); break;
            case ValueKind::Holder:
                if (depth < 8) Fill(*type.element, type.refill(value, 1), depth);
                break;
            case ValueKind::List:
                type.FillElements(value, depth < 4 ? Below(3) : 0,
                                  [&](void* item) { Fill(*type.element, item, depth); });
                break;
            default: break;
        }
    }

    std::mt19937 random_{1};
};

TEST_F(OnlineTest, ArbitraryRepliesNeverCrashALoggedInClient) {
    LogIn();
    const XmlDocument configuration = XmlDocument::Parse(Assets::Load<TextAsset>("NetworkConfig-NE")->Text());
    GameServer game("Local", configuration, CurrentClientVersion());
    ReplyTable::Install(game);
    const List<VRL::Session*> connections{&game, NetworkContent::Instance().GetServer(eContentServerFlags::Raid).Get()};

    ArbitraryValues values;
    int applied = 0;
    int refused = 0;
    // The rounds share one generator and one client, so later rounds bring new values and meet the
    // state that earlier packets left.
    for (int round = 0; round < 10; ++round) {
        for (const VRL::RecordType* type : VRL::PacketRegistry::All()) {
            // Another login would leave too little state for the rest to reach.
            if (std::string_view(type->name).starts_with("G2C_AccountLogin")) continue;
            for (VRL::Session* connection : connections) {
                // A packet goes just to the connection that receives its type of id; the two are
                // compared by address.
                if (type->packet->IdType() != &connection->RecvPacketIdType()) continue;
                const Shared<VRL::Packet> packet = type->CreatePacket();
                values.Fill(*type, packet.Get());
                try {
                    connection->PacketHandlerManager().handle_packet(*connection, {.packet = packet});
                    ++applied;
                } catch (const std::exception&) {
                    // A handler may refuse a packet by throwing, and the client goes on with the
                    // next one.
                    ++refused;
                }
            }
        }
    }
    // Many refusals would mean that the handlers were hardly exercised. With 20 refused packets at
    // least 101 must be applied, and a run that applied none fails.
    EXPECT_GT(applied, 5 * refused);
}

}  // namespace
}  // namespace zqd
