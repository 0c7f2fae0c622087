/*
 * Checks the short texts that describe rewards, deck buffs and rising costs, including those that
 * give no record at all.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "net/packets/battle_card.h"
#include "net/packets/common.h"
#include "net/packets/reward.h"

namespace zqd {
namespace {

TEST(RewardTexts, RewardsNeedATypeAndACount) {
    // Empty fields are skipped, a type may be a number, and an unreadable middle field becomes 0,
    // but a bad count fails.
    const std::pair<const char*, const char*> cases[] = {
        {"Gold;0;500", "Gold:0:500"},
        {"gold;;0;500", "Gold:0:500"},
        {"9;x;5", "Gold:0:5"},
        {"Gold;0;0", ""},
        {"None;3;1", ""},
        {"Gold;0;500;1", ""},
        {"Gold;0;x", ""},
        {"", ""},
    };
    for (const auto& [text, reward] : cases) EXPECT_EQ(ToText(CS_RewardData::Parse(text)), reward) << text;

    EXPECT_EQ(CS_DeckBuffFuctionData::Parse("Attack;1.5")->func_value, 1.5f);
    EXPECT_FALSE(CS_DeckBuffFuctionData::Parse("Attack;0"));
}

TEST(RewardTexts, CostsRiseWithThePlayCount) {
    const auto cost = CS_PriorityRequireItemData::Parse("Gold;0;100,0,,200,300");
    EXPECT_EQ(cost->ToString(), "Gold:0:100 - [3]200 [4]300 ");
    // Plays 1 and 2 have no price of their own and keep 100. The lookup must not depend on the
    // list's order.
    cost->count_list->Reverse();
    for (const auto& [plays, count] : {std::pair(0, 100), {2, 100}, {3, 200}, {9, 300}}) {
        EXPECT_EQ(cost->GetCount(plays), count) << plays;
    }
    EXPECT_EQ(cost->Copy()->ToString(), "Gold:0:100");
    EXPECT_FALSE(CS_PriorityRequireItemData::Parse("Gold;0;0,150"));
    EXPECT_FALSE(CS_PriorityRequireItemData::Parse("Gold;0;5")->count_list);
}

}  // namespace
}  // namespace zqd
