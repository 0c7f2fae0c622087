/*
 * Checks texts that PlayerEquipData composes: a jewel's line per socket, a socket type's name and
 * the empty text for an unknown grade.
 */
#include <gmock/gmock.h>

#include "player/player_equip_data.h"
#include "tables/equipment_info.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using EquipmentTextsTest = GameTest;

TEST_F(EquipmentTextsTest, AJewelHasALinkedLineForEachSocket) {
    // Dots match the tags' square brackets, which would open a set in a regular expression.
    EXPECT_THAT(
        PlayerEquipData::GetAbilityDesc(*EquipmentInfoManager::Instance().GetInfoByIntKey(505), 0, true),
        testing::MatchesRegex(".url=skilltag@[A-Za-z]+.In a weapon: .*/url.\n.url.*In armour: .*\n.*accessory.*/url."));
    EXPECT_EQ(PlayerEquipData::GetEquipmentType(eEQUIP_SOCKET_TYPE::Accessary), "Accessory");
    EXPECT_EQ(PlayerEquipData::GetGradeDesc(99), "");
}

}  // namespace
}  // namespace zqd
