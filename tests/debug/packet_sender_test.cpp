#include <gtest/gtest.h>

#include "debug/test_packet.h"
#include "debug/test_packet_sender.h"
#include "net/packets/account.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "net/packets/guild_battle.h"
#include "net/packets/social.h"

namespace zqd {
namespace {

using Field = PacketSenderBase::PacketField;

Field& Named(List<Field>& fields, const std::string& name) {
    for (Field& field : fields) {
        if (field.m_FieldName == name) return field;
    }
    throw Error("no field " + name);
}

TEST(PacketSenderTest, FillsNumbersEnumsByNameAndNestedRecords) {
    PacketSender sender(C2G_GuildCrackBossEnterInfoGet::kType, VRL::ServerType::GameServer);
    List<Field>& fields = sender.m_FieldList;
    ASSERT_EQ(fields.Count(), 4);
    Named(fields, "raid_idn").m_StringFieldValue = "42";
    Named(fields, "selected_deck_idx").m_StringFieldValue = "3";
    Named(fields, "req_item_type").m_StringFieldValue = "gold";
    Field& support = Named(fields, "support_select");
    ASSERT_TRUE(support.m_SubFieldList) << "a record is edited through its own fields";
    Named(*support.m_SubFieldList, "supporter_type").m_StringFieldValue = "Friend";
    Named(*support.m_SubFieldList, "supporter_idx").m_StringFieldValue = "9000000000";

    std::string failure;
    const Shared<VRL::Packet> made = sender.MakePacket(failure);
    ASSERT_EQ(failure, "");
    const auto& packet = *Cast<C2G_GuildCrackBossEnterInfoGet>(made);
    EXPECT_EQ(packet.raid_idn, 42);
    EXPECT_EQ(packet.selected_deck_idx, 3);
    EXPECT_EQ(packet.req_item_type, eREWARD_TYPE::Gold) << "enumerations by name, in any case";
    ASSERT_TRUE(packet.support_select);
    EXPECT_EQ(packet.support_select->supporter_type, eSUPPORTER_TYPE::Friend);
    EXPECT_EQ(packet.support_select->supporter_idx, 9000000000);
}

TEST(PacketSenderTest, TextsHaveABoxAndListsGoOutEmpty) {
    PacketSender texts(C2G_NicknameCreate::kType, VRL::ServerType::GameServer);
    Field& nickname = Named(texts.m_FieldList, "user_nickname");
    EXPECT_FALSE(nickname.m_SubFieldList);
    nickname.m_StringFieldValue = "Quill Ashford";
    Named(texts.m_FieldList, "create_type").m_StringFieldValue = "Create";
    Named(texts.m_FieldList, "selected_gameitem_idn").m_StringFieldValue = "0";
    std::string failure;
    const Shared<VRL::Packet> named = texts.MakePacket(failure);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(Cast<C2G_NicknameCreate>(named)->user_nickname, "Quill Ashford");

    PacketSender lists(C2G_CardExtractionPackage::kType, VRL::ServerType::GameServer);
    ASSERT_TRUE(Named(lists.m_FieldList, "card_idn_list").m_SubFieldList);
    const Shared<VRL::Packet> empty = lists.MakePacket(failure);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(Cast<C2G_CardExtractionPackage>(empty)->card_idn_list.Count(), 0);
}

// Each failure names the field, and no packet is made.
TEST(PacketSenderTest, AFieldThatIsEmptyOrDoesNotConvertSendsNothing) {
    const struct {
        const char* raid;
        const char* deck;
        const char* type;
        std::string failure;
    } cases[] = {
        {"", "1", "Gold", "Invalid Field Value : raid_idn"},
        {"1", "", "Gold", "Invalid Field Value : selected_deck_idx"},
        {"twelve", "1", "Gold", "raid_idn: \"twelve\" does not convert"},
        {"1", "256", "Gold", "selected_deck_idx: \"256\" does not convert"},
        {"1", "1", "Diamonds", "req_item_type: \"Diamonds\" is no eREWARD_TYPE"},
    };
    for (const auto& each : cases) {
        PacketSender sender(C2G_GuildCrackBossEnterInfoGet::kType, VRL::ServerType::GameServer);
        Named(sender.m_FieldList, "raid_idn").m_StringFieldValue = each.raid;
        Named(sender.m_FieldList, "selected_deck_idx").m_StringFieldValue = each.deck;
        Named(sender.m_FieldList, "req_item_type").m_StringFieldValue = each.type;
        std::string failure;
        EXPECT_FALSE(sender.MakePacket(failure)) << each.failure;
        EXPECT_EQ(failure, each.failure);
    }
}

TEST(PacketSenderTest, AMakerGivesItsPacketWithoutFields) {
    PacketSender sender(C2G_CardExtractionPackage::kType, VRL::ServerType::GameServer,
                        Unowned([] { return TestPacket::C2G_CardExtractionPackage_Maker(); }));
    EXPECT_EQ(sender.m_FieldList.Count(), 0);
    std::string failure;
    const Shared<VRL::Packet> made = sender.MakePacket(failure);
    EXPECT_EQ(Cast<C2G_CardExtractionPackage>(made)->card_idn_list, (List<int32_t>{1, 3, 5, 6, 8, 9}));
}

TEST(PacketSenderTest, ShortTypeNames) {
    EXPECT_EQ(TestPacket::TypeShortName("zqd.CS_CardData"), "CS_CardData");
    EXPECT_EQ(TestPacket::TypeShortName("a.b.Last"), "Last");
    EXPECT_EQ(TestPacket::TypeShortName("int32"), "int32");
    EXPECT_EQ(TestPacket::TypeShortName(".Hidden"), ".Hidden");
}

}  // namespace
}  // namespace zqd
