/*
 * Checks tables for levels, achievements, items, recipes and forbidden words. Each test feeds rows
 * to Load and queries the manager it returns; several rows repeat a key or leave out attributes to
 * pin down which value counts. Achievements also ask a hook for the player's version, and items
 * accept an update at run time.
 */
#include "net/packets/account_login.h"
#include "net/packets/config.h"
#include "tables/abuse_text_info.h"
#include "tables/account_level_info.h"
#include "tables/achievement_info.h"
#include "tables/game_item_info.h"
#include "tables/item_mix_info.h"
#include "tables/player_hooks.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Trackable lets the tests bind callbacks to the fixture's lifetime.
class AccountTables : public TableTest, public Trackable {};

TEST_F(AccountTables, LevelsFollowExperienceAndUnlockContents) {
    const auto& levels = Load<AccountLevelInfoManager>(R"(<Row Level="1" Exp="100" ClientUnlockContent="#Off"/>
        <Row Level="2" Exp="300" MaxSP="30"/><Row Level="2" MaxSP="40" ClientUnlockContent="Guild"/>)");
    // Exp is an upper bound that is itself excluded: 99 is level 1, 100 is level 2, and 300 lies
    // beyond the last level. Level 2 appears twice, and MaxSP comes from the later row.
    EXPECT_EQ(levels.GetInfoByExp(99)->Level, 1);
    EXPECT_EQ(levels.GetInfoByExp(100)->MaxSP, 40);
    EXPECT_FALSE(levels.GetInfoByExp(300));
    EXPECT_EQ(levels.GetUnlockContentList()->Count(), 1);
    EXPECT_TRUE(levels.IsAllowContent("Guild", 2));
    // A content name starting with # counts as absent, at level 99 too.
    EXPECT_FALSE(levels.IsAllowContent("Guild", 1) || levels.IsAllowContent("#Off", 99));
    EXPECT_EQ(levels.GetAllowContentLevel("#Off"), -1);
}

TEST_F(AccountTables, AnAchievementsTargetDependsOnThePlayersVersion) {
    const auto info = Load<AchievementInfoManager>(R"(<Row IDN="1" AchieveGroup="56" AchieveStep="1"/>
        <Row IDN="1" AchieveStep="5" AchieveValue="50" Version="2"/><Row IDN="1" AchieveStep="5" AchieveValue="9"/>
        <Row IDN="1" AchieveStep="3"/>)")
                          .GetInfoByIntKey(1);
    EXPECT_EQ(info->AchieveGroup, eACHIEVE_GROUP_TYPE::SoulTower2_ClearStar);
    int version = 1;
    // The hook is asked on each call and reads the local by reference, so changing version needs
    // no reload. Version 1 gives 0, and the repeated step's 9 is used for neither version.
    TablePlayerHooks::Current().achievement_version = Bind(this, [&] { return version; });
    EXPECT_EQ(info->GetProgressMax(), 0);
    version = 2;
    EXPECT_EQ(info->GetProgressMax(), 50);
}

TEST_F(AccountTables, ItemsStackAndLoseTheirDeletionDates) {
    auto& items =
        Load<GameItemInfoManager>(R"(<Row IDN="1" OptionValue="10" OptionValueAdd="2"/><Row IDN="1"/><Row IDN="2"/>)");
    // Three stacked items give (10 + 2) * 3 = 36; the later empty row with the same IDN does not
    // reset the values. A negative count gives 0.
    EXPECT_EQ(items.GetBuffValue(1, 3), 36);
    EXPECT_EQ(items.GetBuffValue(1, -1), 0);

    const auto update = MakeShared<CS_GameConfig_GameItemUpdate>();
    update->idn = 2;
    items.UpdateItemInfo(update);
    // Queried at exactly the deletion time, which already counts as deleted.
    EXPECT_THAT(items.GetDeletedItemIdns(update->delete_time), ElementsAre(2));
    items.ResetUpdateInfoToOriginal();
    EXPECT_FALSE(items.GetInfoByIntKey(2)->IsTimeLimiteItem());
}

TEST_F(AccountTables, RecipesSkipEmptyIngredients) {
    const auto& recipes = Load<ItemMixInfoManager>(R"(
        <Row IDN="1" CategoryType="Event" CategoryIDN="5" ReqItemType_1="Gold" ReqItemType_3="GameItem"
             ReqItemValue_3="12" ReqItemCount_3="4"/>
        <Row IDN="2" CategoryType="Event" CategoryIDN="3"/><Row IDN="3" CategoryType="Event" CategoryIDN="5"/>)");
    // Slot 1 names a type but no count and slot 2 is missing, so only slot 3 remains.
    EXPECT_THAT(recipes.GetInfoByIntKey(1)->ReqItemList,
                ElementsAre(testing::FieldsAre(eREWARD_TYPE::GameItem, 12, 4)));
    // Categories keep the order of their first row, and 5 is listed once.
    EXPECT_THAT(recipes.GetCategoryIDNs(eItemMixCategoryType::Event), ElementsAre(5, 3));
}

TEST_F(AccountTables, ForbiddenWordsFallBackToTheStandardFilters) {
    // Must run before Load: without a table any name is allowed.
    EXPECT_TRUE(AbuseTextInfoManager::Instance().IsNameAllow("", "anything"));
    const auto& words = Load<AbuseTextInfoManager>(R"(<Row Filter="Empty"/>
        <Row Filter="Nickname"><Data>Game Master</Data><Data Check_Name="false">cat</Data></Row>
        <Row Filter="Chat" ReplaceText="#"><Data>toad</Data></Row>)");
    // A filter without words falls back to Nickname, and letter case is ignored.
    EXPECT_FALSE(words.IsNameAllow("Empty", "The game master"));
    EXPECT_FALSE(words.IsNameAllow("", "a\uE001"));
    EXPECT_TRUE(words.IsNameAllow("", "cat\uE000"));
    // An unknown filter falls back to Chat. The inserted character does not hide the word and is
    // swallowed with it: four letters give four signs, and "s!" remains.
    EXPECT_EQ(words.FilteredReplaceMessage("Unknown", "To\uE001ads!"), "####s!");
    EXPECT_FALSE(words.IsMessageWordAllow("", "you TOAD there"));
    EXPECT_TRUE(words.IsMessageWordAllow("", "toadstool"));
    // The default check matches whole words only, while naming Chat also finds the word inside a
    // longer one.
    EXPECT_FALSE(words.IsMessageWordAllow("Chat", "toadstool"));
}

}  // namespace
}  // namespace zqd
