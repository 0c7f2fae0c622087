/*
 * Checks how the card slots of a battle's result show experience and level, both at once and while
 * they count up. The fixture signs in, makes the group of slots and initialises it, and each test
 * hands it records of cards as they stood before the battle through Setup. Updates then start
 * animations that run on stepped time, and Reset puts the slots back to those records. Text and
 * bar are read separately, since a card at a limit shows words in place of a percentage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/checked.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"
#include "ui/widgets/uipwdr_card_result.h"
#include "ui/widgets/uipwdr_card_result_group.h"

namespace zqd {
namespace {

// The sample account "victor": card 1 stands at the level cap, cards 3 and 5 far below it.
class CardResultTest : public OnlineTest {
protected:
    CardResultTest() {
        LogIn("victor");
        LoadPlainPage();
        group_ = Template::Get("UIPWDR_CardResultGroup")->Instantiate<UIPWDR_CardResultGroup>(root_);
        group_->Init();
    }

    static Shared<BattleData::PrevBattleCardData> Before(int card_idn, float amount) {
        const auto card = MakeShared<BattleData::PrevBattleCardData>();
        card->m_CardData = PlayerCardData::Instance().GetCard(card_idn);
        // The level is copied here, while m_CardData refers to the player's own record. A test
        // that changes the record's level must do so before it calls this.
        card->m_Level = card->m_CardData->level;
        card->m_ExpAmount = amount;
        return card;
    }

    const UIPWDR_CardResult& Slot(int index) const { return *group_->m_CardResults[index]; }
    std::string Percent(int index) const { return Slot(index).m_ExpPercentText->Text(); }
    float Bar(int index) const { return Slot(index).m_ExpProgress->GetValue(); }

    Ref<UIPWDR_CardResultGroup> group_;
};

TEST_F(CardResultTest, ADeckOfTwoShowsTwoSlotsAndACappedCardIsFullFromTheStart) {
    group_->Setup(1, {Before(1, 0.3f), Before(3, NAN)});
    EXPECT_TRUE(Slot(0).IsActive());
    EXPECT_TRUE(Slot(1).IsActive());
    EXPECT_FALSE(Slot(2).IsActive());
    EXPECT_EQ(Percent(0), "Highest level");
    EXPECT_FLOAT_EQ(Bar(0), 1);
    EXPECT_EQ(Percent(1), "0%") << "a fraction that is not a number counts as none";
}

TEST_F(CardResultTest, ThreeLevelsSweepTheBarThriceAndThenRollToTheNewFraction) {
    const int level = PlayerCardData::Instance().GetCard(3)->level;
    group_->Setup(1, {Before(3, 0.4f)});
    group_->UpdateExpAndLevel(3, 0.5f, level + 3, 0.5f, "UI_CardLevelUp");
    // No slot holds card 99, so this update must leave slot 0 alone.
    group_->UpdateExpAndLevel(99, 0.9f, 40, 0.5f, "UI_CardLevelUp");

    StepFor(0.3f);
    EXPECT_GT(Slot(0).ShownLevel(), level);
    EXPECT_LT(Slot(0).ShownLevel(), level + 3) << "the level counts up over 0.6 s";
    // The 0.7 s so far pass the 0.6 s of the level count, but not the roll to the new fraction
    // that follows. The next 0.6 s end that too, at 1.3 s in all.
    StepFor(0.4f);
    EXPECT_EQ(Slot(0).ShownLevel(), level + 3);
    EXPECT_TRUE(Slot(0).IsAnimating()) << "the last level's part follows the sweeps";
    StepFor(0.6f);
    EXPECT_FALSE(Slot(0).IsAnimating());
    EXPECT_FLOAT_EQ(Bar(0), 0.5f);
    EXPECT_EQ(Percent(0), "50%");

    group_->Reset();
    EXPECT_EQ(Slot(0).ShownLevel(), level);
    EXPECT_FLOAT_EQ(Bar(0), 0.4f);
}

// The sample world holds cards to the account's level: one that has reached it says so, not "0%" or "99.99%".
TEST_F(CardResultTest, ACardHeldAtTheAccountsLevelSaysSoBesideItsExperienceLabel) {
    ASSERT_TRUE(PlayerCardData::Instance().HasCardLevelMaxAccountMax());
    PlayerCardData::Instance().GetCard(3)->level = Narrow<int16_t>(PlayerData::Instance().AccountLevel());
    // Card 5 stays below the account's level, so its 0.25 still reads as "25%" next to the card
    // that is held.
    group_->Setup(1, {Before(3, 0), Before(5, 0.25f)});
    EXPECT_EQ(Percent(0), "At account level");
    EXPECT_FLOAT_EQ(Bar(0), 0) << "the bar keeps what the card has";
    EXPECT_EQ(Percent(1), "25%");
    group_->Reset();
    EXPECT_EQ(Percent(0), "At account level");

    EXPECT_EQ(Slot(1).m_ExpCaption->Text(), "EXP") << "the percent is named";
    EXPECT_TRUE(Slot(1).m_ExpCaption->Object().ActiveSelf());
    EXPECT_FALSE(Slot(0).m_ExpCaption->Object().ActiveSelf()) << "the reason stands alone";
}

}  // namespace
}  // namespace zqd
