/*
 * Walks the packet registry and checks that the ids, names, frames and JSON of the game packets
 * agree with one another. GamePackets picks the records by direction, RandomFiller gives them
 * repeatable values, and Frame turns a packet into bytes. The round trip runs at several protocol
 * versions, so a field such as curr_localize, which starts to travel at 55, is tried both absent
 * and present. A mistake made alike in writer and reader would survive a round trip, so other
 * tests compare frames with fixed bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/version.h"
#include "net/codec/packet_log_formatter.h"
#include "net/codec/packet_read_formatter.h"
#include "net/codec/packet_registry.h"
#include "net/codec/packet_write_formatter.h"
#include "net/codec/record_json.h"
#include "net/packets/account_login.h"
#include "net/packets/content_server.h"
#include "net/packets/login_server.h"
#include "net/packets/packet_ids.h"
#include "net/packets/purchase.h"
#include "net/packets/raid_room.h"
#include "net/packets/social.h"

namespace zqd::VRL {
namespace {

// Contains compares these addresses, so a record counts as a game packet when its IdType() points
// at one of these six objects; records under another id type stay out of the walks.
const List<const PacketIdType*> kDirections = {&kPacketIdType<PID_C2L>,  &kPacketIdType<PID_L2C>,
                                               &kPacketIdType<PID_C2G>,  &kPacketIdType<PID_G2C>,
                                               &kPacketIdType<PID_C2CS>, &kPacketIdType<PID_CS2C>};

List<const RecordType*> GamePackets() {
    return PacketRegistry::All().FindAll(
        [](const RecordType* type) { return kDirections.Contains(type->packet->IdType()); });
}

// Gives random values to the fields that travel at one protocol version. The others stay as a reader leaves them.
class RandomFiller {
public:
    RandomFiller(int16_t version, unsigned seed) : version_(version), random_(seed) {}

    // A field that does not travel must keep its default: the round trip compares the JSON of both
    // ends, and a reader cannot restore a value that was never sent. A nullable field is left out
    // about one time in four, which covers the absent form.
    void FillRecord(const RecordType& type, void* record) {
        type.ForEachField([&](const ValueInfo& field) {
            if (!field.value_attr.IsSerializable() || !field.value_attr.IsVersion(version_)) return;
            if (!field.value_attr.IsNullable() || Below(4) > 0) Fill(*field.valueType, field.In(record));
        });
    }

private:
    int Below(int limit) { return static_cast<int>(random_() % limit); }

    // Works by recursion: a record goes back to FillRecord, a holder or list comes back here for
    // its element type. The result type has to stay void because FAIL() returns without a value.
    void Fill(const ValueType& type, void* value) {
        if (type.IsInteger()) return type.StoreInteger(value, static_cast<int64_t>(random_()));
        switch (type.kind) {
            case ValueKind::Boolean: ValueAt<bool>(value) = Below(2) == 1; return;
            case ValueKind::Single: ValueAt<float>(value) = static_cast<float>(Below(9999)) / 7; return;
            case ValueKind::Double: ValueAt<double>(value) = Below(9999) / -7.0; return;
            // The first character takes three bytes in UTF-8, so a length counted in characters
            // instead of bytes would show.
            case ValueKind::String: ValueAt<std::string>(value) = "검 " + std::to_string(random_()); return;
            case ValueKind::Datetime:
                ValueAt<DateTime>(value) = DateTime(static_cast<int64_t>(random_() % DateTime::kMaxTicks));
                return;
            case ValueKind::Version: ValueAt<Version>(value) = Version(Below(9), Below(9), Below(9), Below(9)); return;
            case ValueKind::Record: return FillRecord(*type.record, value);
            case ValueKind::Holder: return Fill(*type.element, type.refill(value, 1));
            case ValueKind::List:
                return type.FillElements(value, Below(3), [&](void* item) { Fill(*type.element, item); });
            default: FAIL() << "No game packet has this kind of value";
        }
    }

    int16_t version_;
    std::mt19937_64 random_;
};

Bytes Frame(const Packet& packet, int16_t version = kAnyProtocolVersion) {
    return PacketWriteFormatter::Serialize(packet, {.protocol_version = version});
}

// Both ways, so that a packet without an id and an id without a packet show by name.
TEST(Catalogue, EveryIdHasOnePacketOfItsNameAndEveryPacketAnId) {
    // These ids are spelled differently from their packets. They skip the name comparison alone;
    // the lookup by id still has to succeed.
    const List<std::string> respelled = {"BattleReconnect", "EquipmentCompostionUpgradeAck", "AddRewardPrepareAck"};
    for (const PacketIdType* direction : kDirections) {
        EXPECT_EQ(direction->version, 97);
        for (const auto& [name, id] : direction->Info().Members()) {
            const RecordType* type = PacketRegistry::Find(*direction, static_cast<int16_t>(id));
            ASSERT_NE(type, nullptr) << name;
            if (respelled.Contains(name)) continue;
            // substr(4) cuts PID_ off the enum's name: PID_C2L with the member LoginV2 gives
            // C2L_LoginV2.
            EXPECT_EQ(PacketRegistry::Find(direction->Info().Name().substr(4) + "_" + name), type) << name;
        }
    }
    for (const RecordType* type : GamePackets()) {
        const PacketIdType& direction = *type->packet->IdType();
        const int16_t id = type->packet->GetPacketIdRaw();
        const auto& ids = direction.Info().Members();
        EXPECT_TRUE(std::ranges::any_of(ids, [&](const EnumInfo::Member& member) { return member.value == id; }))
            << type->name << " has no id of its direction";
        // If two packets of one direction shared an id, the lookup could return just one of them,
        // and the other would fail here.
        EXPECT_EQ(PacketRegistry::Find(direction, id), type) << type->name;
    }
}

class CatalogueAtVersion : public testing::TestWithParam<int16_t> {};

TEST_P(CatalogueAtVersion, EveryPacketSurvivesTheWireAndJson) {
    const PacketFormatterConfig config{.protocol_version = GetParam()};
    RandomFiller filler(GetParam(), GetParam() + 2);
    for (const RecordType* type : GamePackets()) {
        SCOPED_TRACE(type->name);
        const Shared<Packet> sent = type->CreatePacket();
        filler.FillRecord(*type, sent.Get());
        const Json json = ToJson(*sent);
        const Bytes frame = Frame(*sent, GetParam());

        WireReader reader(frame);
        // The length counts its own two bytes and the id's two. After both reads the reader stands
        // at the body, where Serialize goes on.
        EXPECT_EQ(reader.Read<int16_t>(), static_cast<int>(frame.size()));
        EXPECT_EQ(reader.Read<int16_t>(), sent->GetPacketId());
        EXPECT_EQ(ToJson(*PacketReadFormatter::Serialize(*type, reader, config)).ToString(), json.ToString());
        EXPECT_EQ(reader.Remaining(), 0u);

        const Shared<Packet> parsed = type->CreatePacket();
        ReadJson(json, *parsed);
        EXPECT_EQ(Frame(*parsed, GetParam()), frame);

        if (frame.size() == 4) continue;
        // Leaves out the header and the last byte: a frame of 9 bytes gives 4 of its 5 body bytes.
        // The read must fail, which shows that it needs the body to its end.
        WireReader cut(ByteSpan(frame).subspan(4, frame.size() - 5));
        EXPECT_THROW(PacketReadFormatter::Serialize(*type, cut, config), EndOfStreamError);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, CatalogueAtVersion, testing::Values(-1, 22, 54, 80, 97),
                         [](const auto& info) { return info.param < 0 ? "Any" : std::to_string(info.param); });

TEST(Catalogue, FramesMatchBytesWorkedOutByHand) {
    EXPECT_EQ(Frame(C2L_GetServerList()), (Bytes{4, 0, 2, 0}));
    EXPECT_EQ(Frame(CS2C_RaidBattlePrepareNotify()), (Bytes{4, 0, 0x18, 0}));
    EXPECT_EQ(Frame(CS2C_BattleActionNotify()), (Bytes{7, 0, 4, 0, 1, 1, 1}));

    L2C_GetServerListAck worlds;
    // Nine bytes: four of header, a four-byte number, then the marker 1 for a missing list. The
    // empty list below has the marker 0 and a two-byte count instead, so null and empty stay apart
    // on the wire.
    EXPECT_EQ(Frame(worlds), (Bytes{9, 0, 2, 0, 0, 0, 0, 0, 1}));
    worlds.loginv2_list = ShareList<Shared<P_LoginV2Data>>();
    EXPECT_EQ(Frame(worlds), (Bytes{11, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));

    C2L_LoginV2 login;
    login.world_idn = 0x0102;
    login.gameserver_guid = -2;
    login.curr_localize = "en";
    // The -2 takes eight bytes, low byte first, which makes 4 + 4 + 8 = 16. From version 55 the
    // text follows with one length byte and two letters, 19 in total.
    EXPECT_EQ(Frame(login, 54), (Bytes{16, 0, 1, 0, 2, 1, 0, 0, 0xFE, 255, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(Frame(login, 55), (Bytes{19, 0, 1, 0, 2, 1, 0, 0, 0xFE, 255, 255, 255, 255, 255, 255, 255, 2, 'e', 'n'}));

    // The absent message goes out as a default one, whose two presence markers come with versions 45 and 54.
    EXPECT_EQ(Frame(C2CS_ChatMessageSend(), 44), (Bytes{11, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Frame(C2CS_ChatMessageSend(), 54), (Bytes{13, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
}

TEST(Catalogue, BaseFieldsComeFirstAndOnlyTheDeclaredTypeTravels) {
    const auto reward = MakeShared<CS_RaidRewardData>();
    reward->reward_type = eREWARD_TYPE::Gold;
    reward->reward_count = 5;
    reward->source_reward_value = 77;
    reward->player_idx = 3;

    CS2C_RaidBattleRewardResultNotify result;
    result.reward_list = {reward};
    // The same object is sent through two list types. Here its player_idx 3 follows the reward
    // count 5; in the later list of CS_RewardData it is missing, because the list's element type,
    // not the object's own, decides what is written.
    EXPECT_EQ(Frame(result, 22),
              (Bytes{27, 0, 30, 0, 1, 0, 9, 0, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    G2C_NoticeReadOrTakeAck taken;
    taken.real_reward_list = ShareList<Shared<CS_RewardData>>({reward});
    const Bytes frame = Frame(taken);
    EXPECT_EQ(Bytes(frame.begin() + 14, frame.end()), (Bytes{0, 1, 0, 9, 0, 0, 0, 0, 5, 0, 0, 0, 1}));
}

TEST(Catalogue, SecretsStayOutOfLogTexts) {
    C2G_AccountLogin login;
    login.platform_id = "aldric";
    login.platform_key = login.device_key = login.push_token = "hunter2";
    // Looks for the mask itself, which shows that the key was rendered and hidden; a field left
    // out altogether would also pass the search for the plain value.
    EXPECT_NE(PacketLogFormatter::Serialize(login).find(R"("platform_id":"aldric","platform_key":"***")"),
              std::string::npos);
    EXPECT_EQ(PacketLogFormatter::Serialize(login).find("hunter2"), std::string::npos);

    const auto purchase = MakeShared<P_InAppPurchaseFailData>();
    purchase->token = purchase->receipt = purchase->signature = "hunter2";
    G2C_InAppPurchaseAck refused;
    refused.fail_consume_list = ShareList<Shared<P_InAppPurchaseFailData>>({purchase});
    EXPECT_EQ(PacketLogFormatter::Serialize(refused).find("hunter2"), std::string::npos);
}

}  // namespace
}  // namespace zqd::VRL
