/*
 * Runs the text functions of GlobalData on known cards, rewards and points and compares the
 * wording, including colour tags and links. Where a wording depends on the tables, such as a
 * dungeon's name or a grade's colour, the expected text is made from the same data instead of
 * being written out.
 */
#include <gmock/gmock.h>

#include "base/enum.h"
#include "net/packets/reward.h"
#include "system/global_data.h"
#include "tables/dungeon_info.h"
#include "tests/system/game_texts_fixture.h"
#include "ui/ui_color.h"

namespace zqd {
namespace {

// The texts that the interface composes from the game's texts: tags, rewards and currencies.
TEST_F(GameTextsTest, EveryWellFormedTagIsReplaced) {
    const std::string dungeon = DungeonInfo::GetDungeonInfo(1, DungeonInfo::eDungeonInfoCategory::Name);
    // This card's name is a tag for the card itself, so replaced text must not be searched again,
    // or the work would never end.
    SetText(std::string(Card(3)->NameKey), "[#card:3]");
    // Tags that are malformed or name an unknown card stay as written, yet a whole tag inside a
    // broken one is still replaced: [#card:[#card:2] gives [#card:Bo. An unknown grade gives
    // nothing, and a raid type without a text gives its key.
    const std::pair<std::string, std::string> kCases[] = {
        {"[#card:1] and [#card: 2 ], [#card:1]", "Ann and Bo, Ann"},
        {"[#card:abc][#card:99999][#card:[#card:2][#card:1", "[#card:abc][#card:99999][#card:Bo[#card:1"},
        {"[#card:3]", "[#card:3]"},
        {"[#wdungeon:1|0] [#zuriredir:1|3] [#wdungeon:1|300]", dungeon + " " + dungeon + "-3 " + dungeon},
        {"[#reward:gold] [#reward:CardPieceIDN|2][#reward:junk]", "Gold Bo Piece"},
        {"[#cgrade:3][#egrade:99]", "Rare"},
        {"[#raidtype:Odd]", "POPUP_RaidPortal_Title_Odd"},
    };
    for (const auto& [text, expected] : kCases) EXPECT_EQ(GlobalData::GetLocalizeTextParse(text), expected);

    const std::string grade =
        UIColor::GetColorizeCardString(Format("COMMON_CardGrade_{0}", Card(1)->Grade), Card(1)->Grade, false);
    EXPECT_EQ(GlobalData::GetLocalizeTextParse("[#card:1]", true, true, false, "FF0000"),
              "[url=card@1][FF0000]Ann[-] (" + grade + ")[/url]");
}

TEST_F(GameTextsTest, Rewards) {
    using enum eREWARD_TYPE;
    EXPECT_EQ(GlobalData::GetRewardText(Gold, 0, 1'000'000), "Gold ×1,000,000");
    // A count of 0 is shown as a question mark, and false as the last argument adds the colour
    // tags.
    EXPECT_EQ(GlobalData::GetRewardText(Gold, 0, 0, false), "[E2B960]Gold ×?[-]");
    EXPECT_EQ(GlobalData::GetRewardText(CardIDN, 1, 2, false),
              UIColor::GetColorizeCardString("Ann ×2", Card(1)->Grade, true));
    EXPECT_EQ(GlobalData::GetRewardText(CardIDN, 99999, 1, false), "[E2B960]_invalid_ ×1[-]");
    EXPECT_THAT(GlobalData::GetRewardText(EquipmentGR, 150, 2), testing::EndsWith("Jewel ×2"));
    EXPECT_EQ(GlobalData::GetRewardText(GuildEventPoint, 0, 2), "");
    // For a card the count stands alone, while mileage also needs its name.
    EXPECT_EQ(GlobalData::GetRewardCountText(MakeShared<CS_RewardData>(CardIDN, 1, 5), true), "×5");
    EXPECT_EQ(GlobalData::GetRewardCountText(MakeShared<CS_RewardData>(MileagePoint, 1, 5), true),
              "Extraction Mileage ×5");
    EXPECT_EQ(GlobalData::GetRewardNameText(nullptr, false), "");
}

TEST_F(GameTextsTest, EveryCurrencyAndLeaderBuffHasItsWording) {
    for (const ePOINT_TYPE type : EnumValues<ePOINT_TYPE>()) {
        if (CS_Point::RewardTypeOf(type) == eREWARD_TYPE::None) continue;
        // Text keys contain underscores, so one in the result betrays a missing text.
        EXPECT_THAT(GlobalData::GetPointNameText(type, true), testing::Not(testing::HasSubstr("_")));
        EXPECT_NE(GlobalData::Tooltip_Point(type), "");
    }
    EXPECT_EQ(GlobalData::Tooltip_Point(ePOINT_TYPE::None), "");
    for (int idn = 1; idn <= 24; ++idn) {
        // A brace left over would be a placeholder that was not filled in.
        EXPECT_THAT(GlobalData::GetLeaderBuffDesc(idn), testing::Not(testing::ContainsRegex("[_{]")));
    }
}

}  // namespace
}  // namespace zqd
