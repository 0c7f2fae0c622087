/*
 * Checks the texts that tell a collection's rewards, both for a share of the completion and for an
 * entry taken from the game's tables.
 */
#include <gmock/gmock.h>

#include "player/player_collection_data.h"
#include "tables/collection_info.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using CollectionTextsTest = GameTest;

TEST_F(CollectionTextsTest, ACompletionTellsItsBuffsAndFunctionsByTheirShare) {
    PlayerCollectionData& collections = PlayerCollectionData::Instance();
    // A buff keeps its fraction: 0.55 of 10 is 5.5.
    EXPECT_EQ(
        collections.GetCollectionCompleted_Buff(CollectionInfo::eCollectionBuffType::CB_GoldUp, 10, 0.55f, false, true),
        "Dungeon gold +(5.5/10)%");
    // A function counts in whole steps: 0.5 of 7 is 3.5, told as 3, not rounded up to 4.
    EXPECT_THAT(collections.GetCollectionCompleted_Func(eFUNCTION_TYPE::AddAttackPower, 7, 0.5f, false, true),
                testing::HasSubstr("(3/7)"));
    // Rests on the table entry with key 1; only the first line is compared.
    EXPECT_THAT(collections.GetCollectionCompleteTooltip(CollectionInfoManager::Instance().GetInfoByIntKey(1), 1, true),
                testing::StartsWith("Dungeon experience +5%\n"));
}

}  // namespace
}  // namespace zqd
