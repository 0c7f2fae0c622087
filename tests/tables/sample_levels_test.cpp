#include "tables/account_level_info.h"
#include "tables/dialogue_guide_info.h"
#include "tables/equipment_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

// The levels at which the sample world opens its contents pace a new player: the guide that a content's opening brings
// teaches only what is open by then, and what it has the player make can be used at once.
class SampleLevels : public TableTest {
protected:
    SampleLevels() { LoadSampleWorld(); }

    static int Opens(const std::string& content) {
        const int level = AccountLevelInfoManager::Instance().GetAllowContentLevel(content);
        EXPECT_GT(level, 0) << content << " opens at no level";
        return level;
    }
};

// A guide leads through other contents, which must be open when it comes: the forge's guide makes a piece that the
// card detail lets a hero wear only once the upgrade's guide is due, the summons are sold in the shop, and the arena
// lab, the second tower and the ranked duels are entered where the arena, the first tower and the duels are.
TEST_F(SampleLevels, AGuideLeadsOnlyThroughContentsOpenByItsLevel) {
    const struct {
        const char* guided;
        const char* needed;
    } cases[] = {
        {"Equipment", "EquipmentUpgrade"}, {"GachaShop", "ItemShop"}, {"PvP_ArenaLab", "PvP_Arena"},
        {"SoulTower2", "SoulTower"},       {"PvP_Duel2", "PvP_Duel"},
    };
    for (const auto& each : cases) {
        EXPECT_LE(Opens(each.needed), Opens(each.guided)) << each.guided << " leads through " << each.needed;
    }
}

// A hero rises no higher than its account, so a piece that a guide makes or puts on a hero asks for no higher level
// than the one at which its guide comes: the forge's first weapon and the weapon that the upgrade's guide has a hero
// wear.
TEST_F(SampleLevels, APieceThatAGuideMakesOrWearsFitsAHeroOfItsLevel) {
    const struct {
        int scene, step;
        const char* content;
    } cases[] = {{502, 1, "Equipment"}, {522, 4, "EquipmentUpgrade"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.content);
        const Shared<DialogueGuideInfo> guide =
            DialogueGuideInfoManager::Instance().GetDialogueGuide(each.scene, each.step);
        ASSERT_TRUE(guide);
        const Shared<EquipmentInfo> piece = EquipmentInfoManager::Instance().GetInfoByIntKey(guide->GuideValue);
        ASSERT_TRUE(piece) << guide->GuideValue;
        EXPECT_LE(piece->Level, Opens(each.content)) << piece->ID;
    }
}

}  // namespace
}  // namespace zqd
