/*
 * Sets up a result deck from the cards of a held battle and checks the slots it builds, their hit
 * points and whether the grey effect starts; the fixture shares the battle's own cards, so a test
 * changes their hit points before Setup and reads the slots after it.
 */
#include "base/guards.h"
#include "battle/card.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "screens/battle/ui_battle_card.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/anim/tween_shader.h"
#include "ui/widgets/ui_battle_result_user_card.h"
#include "ui/widgets/ui_battle_result_user_deck.h"

namespace zqd {
namespace {

class BattleResultDeckTest : public LoadedBattlePageTest {
protected:
    BattleResultDeckTest() {
        HoldBattle();
        deck_ = Template::Get("UIBattleResultUserDeck")->Instantiate<UIBattleResultUserDeck>(&page_->Object());
        // A constructor cannot use ASSERT, which returns a value-less return, so a failed
        // instantiation runs on and the destructor checks deck_ before UnInit.
        EXPECT_TRUE(deck_);
        for (int i = 0; i < 3; ++i) cards_.Add(CardView(0, i)->GetCard());
    }
    ~BattleResultDeckTest() override {
        if (deck_) deck_->UnInit();
    }

    Ref<UIBattleResultUserDeck> deck_;
    List<Shared<Card>> cards_;
};

TEST_F(BattleResultDeckTest, EachCardShowsTheHitPointsItKeptAndTheDeadTurnGrey) {
    Card& hurt = *cards_[0];
    // Multiplied before the integer division, which drops the remainder: of 1000 hit points 456
    // stay, so HPPercent gives 45.6, the bar stands at 0.456 and the text rounds to 46%.
    hurt.SetHP(hurt.HPMax() * 456 / 1000, false);
    cards_[2]->SetHP(0, false);
    deck_->Setup(PlayerText("Wayfarer"), cards_);
    ASSERT_EQ(deck_->CardList().Count(), 3);
    EXPECT_EQ(deck_->m_UserName->Text(), PlayerText("Wayfarer").ToString());
    EXPECT_FALSE(deck_->m_Template->Object().ActiveSelf());
    const Ref<UIBattleResultUserCard>& first = deck_->CardList()[0];
    EXPECT_NEAR(first->m_HP->GetValue(), hurt.HPPercent() / 100, 1e-6);
    EXPECT_EQ(first->m_HPText->Text(), Format("{0:P0}", hurt.HPPercent() / 100));
    EXPECT_EQ(deck_->CardList()[2]->m_HPText->Text(), "0%");
    EXPECT_TRUE(deck_->GrayScaleFX()) << "a dead card turns grey";
}

TEST_F(BattleResultDeckTest, ALivingDeckStartsNoGreyAndNoCardsShowNoSlot) {
    deck_->Setup(cards_);
    EXPECT_EQ(deck_->CardList().Count(), 3);
    EXPECT_FALSE(deck_->GrayScaleFX());
    // The same deck is set up twice here, with UnInit between; the destructor's UnInit then ends
    // the second setup.
    deck_->UnInit();

    deck_->Setup({});
    EXPECT_TRUE(deck_->CardList().IsEmpty());
    EXPECT_FALSE(deck_->m_Template->Object().ActiveSelf());
}

}  // namespace
}  // namespace zqd
