/*
 * Checks the decks of a loaded battle page: which cards may be aimed at, where cards stand, and
 * what their bars and large views show, followed by the prologue's skip question and pause menu.
 * The targeting tests all go through one call, which returns the default target and also renews
 * the marks on the cards and the curves the page draws. Those marks and curves are therefore read
 * after the call whose result they describe.
 */
#include "battle/card.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_enums.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_battle_front.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "tables/card_info.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

class BattleDeckTargetTest : public LoadedBattlePageTest {
protected:
    BattleDeckTargetTest() { HoldBattle(); }

    Trackable listener_;

    // Side 0 is the player's deck and side 1 the enemy's.
    Ref<UIBattle_Deck> Deck(int side) const { return page_->CardDecks()[side]; }
    // Which cards of the side may be aimed at, by their places.
    List<int> Selectable(int side) const {
        List<int> places;
        for (int i = 0; i < Deck(side)->CardCount(); ++i) {
            if (CardView(side, i)->TargetSelectionEnabled()) places.Add(i);
        }
        return places;
    }
    // The function is set on the card behind the view, so a test aims again afterwards to see how
    // the choice of targets changes.
    void SetFunction(int side, int card, eFUNCTION_TYPE type) {
        CardView(side, card)->GetCard()->SetFunctionValue(type, 1, false);
    }
    // Returns the card aimed at by default, or null when there is none. The card passed as last is
    // the one aimed at before, which the deck prefers if it may still be chosen.
    Ref<UIBattle_Card> Aim(int side, eSKILL_TARGET_TYPE type, Ref<UIBattle_Card> owner,
                           Ref<UIBattle_Card> last = nullptr) {
        return Deck(side)->TargetSelectionActive(type, std::move(owner), nullptr, std::move(last));
    }
};

TEST_F(BattleDeckTargetTest, TauntingEnemiesAndThoseWithAimAreTheOnlyTargets) {
    const Ref<UIBattle_Card> owner = CardView(0, 0);
    EXPECT_EQ(Aim(1, eSKILL_TARGET_TYPE::Enemy, owner), CardView(1, 0));
    EXPECT_EQ(Selectable(1), (List<int>{0, 1, 2}));
    ASSERT_TRUE(page_->CurveInfo().m_Draw);
    EXPECT_EQ(page_->CurveInfo().m_EndPositions->Count(), 1);

    SetFunction(1, 2, eFUNCTION_TYPE::Taunt);
    // With no earlier target given, the choice was card 0 while all three were open; the taunt
    // leaves only card 2.
    EXPECT_EQ(Aim(1, eSKILL_TARGET_TYPE::Enemy, owner), CardView(1, 2));
    EXPECT_EQ(Selectable(1), (List<int>{2}));
    SetFunction(1, 0, eFUNCTION_TYPE::Aim);
    // The card aimed at last wins whenever it may be chosen.
    EXPECT_EQ(Aim(1, eSKILL_TARGET_TYPE::Enemy, owner, CardView(1, 0)), CardView(1, 0));
    EXPECT_EQ(Selectable(1), (List<int>{0, 2}));
    // Card 1 was aimed at last but may not be chosen now. The choice then falls on the taunting
    // card 2, although card 0 may be chosen too and stands before it.
    EXPECT_EQ(Aim(1, eSKILL_TARGET_TYPE::Enemy, owner, CardView(1, 1)), CardView(1, 2));
}

TEST_F(BattleDeckTargetTest, AFriendSkillDefaultsToAnOwnerThatComesFirst) {
    EXPECT_EQ(Aim(0, eSKILL_TARGET_TYPE::Friend, CardView(0, 0)), CardView(0, 0));
    // An owner in place 2 is not its own default: the first card is taken, and above that was the
    // owner only because it stood there.
    EXPECT_EQ(Aim(0, eSKILL_TARGET_TYPE::Friend, CardView(0, 2)), CardView(0, 0));
    // A skill on oneself leaves the owner as the sole target, wherever it stands.
    EXPECT_EQ(Aim(0, eSKILL_TARGET_TYPE::Self, CardView(0, 1)), CardView(0, 1));
    EXPECT_EQ(Selectable(0), (List<int>{1}));
}

TEST_F(BattleDeckTargetTest, AWideSkillAimsAtEveryoneAndNoneClearsTheMarks) {
    const Ref<UIBattle_Card> owner = CardView(0, 1);
    EXPECT_EQ(Aim(0, eSKILL_TARGET_TYPE::Friend_All, owner), CardView(0, 0));
    ASSERT_TRUE(page_->CurveInfo().m_EndPositions);
    // One curve to each target but the owner.
    EXPECT_EQ(page_->CurveInfo().m_EndPositions->Count(), 2);
    // The owner gets no curve but is marked like the others.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(CardView(0, i)->IsTargeted());

    EXPECT_EQ(Aim(0, eSKILL_TARGET_TYPE::None, owner), nullptr);
    EXPECT_TRUE(Selectable(0).IsEmpty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(CardView(0, i)->IsTargeted());
}

TEST_F(BattleDeckTargetTest, EachCardStandsInTheSlotOfItsPlace) {
    const Ref<UIBattle_Deck> deck = Deck(0);
    ASSERT_EQ(deck->CardParents().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        // The slots are compared as objects, because they all bear the same name and could not be
        // told apart by it.
        EXPECT_EQ(CardView(0, i)->Object().Parent(), deck->CardParents()[i]);
        EXPECT_EQ(deck->CardParents()[i]->Name(), "card_parent");
    }
    List<int> totals;
    deck->SetHPChangeCallback(Bind(&listener_, [&](int hp, int hp_max) { totals = {hp, hp_max}; }));
    // Called by hand, so that the totals arrive without a card having to be hit.
    deck->OnCardHPChange();
    ASSERT_EQ(totals.Count(), 2);
    EXPECT_GT(totals[0], 0);
    EXPECT_LE(totals[0], totals[1]);
}

TEST_F(BattleDeckTargetTest, TheDeckLoadsTheEffectsOfItsAttacksAndSkills) {
    const PAGE_Battle::LoadEffectInfo& effects = Deck(0)->CollectEffectInfo();
    ASSERT_FALSE(effects.EffectInfoList().IsEmpty());
    const Card& first = *CardView(0, 0)->GetCard();
    const auto attack = effects.FindEffect(first.m_CardInfo->EffectID);
    ASSERT_TRUE(attack);
    EXPECT_EQ(attack->m_EffectType, PAGE_Battle::eBattleEffectType::NormalAttack);
}

// At a battle's end the result opens over the board: the bars go with their cards, and come back with them.
TEST_F(BattleDeckTargetTest, ReleasedOrHiddenCardsTakeTheirBarsAlong) {
    const Ref<UIBattle_Card> card = CardView(0, 0);
    ASSERT_FLOAT_EQ(card->m_GaugesRoot->Alpha(), 1);
    // The bars have a root of their own beside the card's middle, so the two alphas are checked
    // separately.
    Deck(0)->HideAll(true);
    EXPECT_FLOAT_EQ(card->m_CardMiddleRoot->Alpha(), 0);
    EXPECT_FLOAT_EQ(card->m_GaugesRoot->Alpha(), 0);
    Deck(0)->HideAll(false);
    EXPECT_FLOAT_EQ(card->m_GaugesRoot->Alpha(), 1);
    for (const Ref<UIBattle_Deck>& deck : page_->CardDecks()) deck->ReleaseAll();
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < Deck(side)->CardCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "side " << side << " card " << i);
            EXPECT_FLOAT_EQ(CardView(side, i)->m_CardMiddleRoot->Alpha(), 0);
            EXPECT_FLOAT_EQ(CardView(side, i)->m_GaugesRoot->Alpha(), 0);
        }
    }
}

TEST_F(BattleDeckTargetTest, ALargeCardTellsTheShieldBeforeItsHitPoints) {
    const Ref<UIBattle_CardLarge> large = CardView(0, 0)->CardLarge();
    ASSERT_TRUE(large);
    // Without a shield the text reads hit points over the maximum, 800/1000. With a shield of 120
    // it reads shield over hit points, 120/800, and the maximum is left out.
    large->UpdateHPMax(1000);
    large->UpdateShield(0, 0);
    large->UpdateHP(800, 0.8f);
    EXPECT_EQ(large->HPText(), "800/1000");
    EXPECT_EQ(large->m_HPText->GetColor(), Color::Rgb(0xFFFFFF));
    // Only the shield is updated here, so the 800 in the text has to be remembered from the
    // UpdateHP before.
    large->UpdateShield(120, 0.12f);
    EXPECT_EQ(large->HPText(), "120/800");
    EXPECT_EQ(large->m_HPText->GetColor(), CardView(0, 0)->m_ShieldTextColor);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

TEST_F(BattleDeckTargetTest, ACasterAndItsTargetStandApartInFront) {
    const Ref<UIBattle_Card> owner = CardView(0, 1);
    const Ref<UIBattle_Card> target = CardView(1, 0);
    // The pair has to be set before the two moves, since it decides where each large card ends up.
    page_->BattleFront()->SetDualParent(owner, target);
    owner->MoveToBattle(nullptr);
    target->MoveToBattle(nullptr);
    // One second lets both moves run to their end before the positions are compared.
    StepFor(1);
    const float left = page_->BattleFront()->m_BattleCardDualParents[0]->Position().x;
    const float right = page_->BattleFront()->m_BattleCardDualParents[1]->Position().x;
    EXPECT_NEAR(owner->CardLarge()->Object().Position().x, left, 1);
    EXPECT_NEAR(target->CardLarge()->Object().Position().x, right, 1);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

using PrologueHudTest = LoadedBattlePageTest;

TEST_F(PrologueHudTest, TheSkipAsksFirstAndAYesLeavesTheBattle) {
    HoldBattle();
    const Ref<UIBattle_UI> hud = page_->BattleUI();
    // Given a value first, so that the Yes at the end can be seen to clear it.
    BattleData::Instance().PrologSceneStep = "101_0";
    hud->OnBattleSkipClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(hud->IsUIPause());
    // The menu cannot open over the question.
    hud->OnPauseClicked();
    EXPECT_EQ(hud->m_Menus.m_PauseMenuParent->Alpha(), 0);
    Press("No");
    EXPECT_FALSE(hud->IsUIPause());
    EXPECT_EQ(page_->PauseExitType(), eBattlePauseMenuType::Continue);

    // A No leaves the battle running and the question free to be asked again, so the same hud
    // serves for the Yes.
    hud->OnBattleSkipClicked();
    Settle();
    Press("Yes");
    EXPECT_EQ(page_->PauseExitType(), eBattlePauseMenuType::BattleExit);
    EXPECT_EQ(BattleData::Instance().PrologSceneStep, "");
}

TEST_F(PrologueHudTest, ThePrologueHidesItsMenuAndOffersNoRestart) {
    const Ref<UIBattle_UI> hud = page_->BattleUI();
    EXPECT_EQ(hud->m_Menus.m_MenuBtnRoot->Alpha(), 0);
    List<std::string> entries;
    for (const Ref<SceneObject>& child : hud->m_Menus.m_PauseMenuGrid->GetChildList()) {
        // Entries that are not offered may still be children of the grid, so only the active ones
        // are gathered; the comparison below also fixes their order.
        if (child->ActiveSelf()) entries.Add(child->Name());
    }
    EXPECT_EQ(entries, (List<std::string>{"Continue", "Leave", "Settings"}));
}

}  // namespace
}  // namespace zqd
