#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/scene/scene_object.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_buff_effect.h"
#include "screens/battle/ui_battle_deck.h"
#include "tests/screens/battle_parts_fixture.h"
#include "tests/support/game/shell_test.h"

namespace zqd {
namespace {

// The cards controller by itself: two bare deck views and pools of bare buff widgets, without a battle page.
class BattleCardsControllerTest : public ShellTest {
protected:
    BattleCardsControllerTest() {
        pool_parent_ = SceneObject::Create("Pool");
        pool_parent_->SetLayer(kPoolLayer);
        for (const char* name : {"SelfDeck", "EnemyDeck"})
            decks_.Add(SceneObject::Create(name)->AddComponent<UIBattle_Deck>());
        decks_[1]->SetIsEnemy(true);
        buff_source_ = SceneObject::Create("Buff")->AddComponent<UIBattle_Buff>();
        effect_source_ = SceneObject::Create("BuffEffect")->AddComponent<UIBattle_BuffEffect>();
        cards_.Attach(decks_, pool_parent_);
        cards_.MakeBuffPools(buff_source_, effect_source_);
    }

    int Waiting() const { return pool_parent_->ChildCount(); }

    static constexpr int kPoolLayer = 7;
    BattleCardsController cards_;
    Ref<SceneObject> pool_parent_;
    List<Ref<UIBattle_Deck>> decks_;
    Ref<UIBattle_Buff> buff_source_;
    Ref<UIBattle_BuffEffect> effect_source_;
};

// A simulation swaps the sides: the own deck is then the second view.
TEST_F(BattleCardsControllerTest, TheOwnDeckIsTheViewThatIsNotTheEnemys) {
    EXPECT_EQ(cards_.GetSelfDeck(), decks_[0]);
    EXPECT_EQ(cards_.GetEnemyDeck(), decks_[1]);
    decks_[0]->SetIsEnemy(true);
    decks_[1]->SetIsEnemy(false);
    EXPECT_EQ(cards_.GetSelfDeck(), decks_[1]);
    EXPECT_EQ(cards_.GetEnemyDeck(), decks_[0]);
    // Without card decks no battle index matches the first view.
    EXPECT_EQ(cards_.GetBattleDeck(0), decks_[1]);
}

// Fifteen buff icons and five buff effects wait ahead; one that comes back is switched off under the pool's parent,
// on its layer and no longer greyed, and the pool makes more when it runs dry.
TEST_F(BattleCardsControllerTest, PooledWidgetsComeOutSwitchedOnAndGoBackSwitchedOffOnThePoolsLayer) {
    EXPECT_EQ(Waiting(), 20);
    const Ref<UIBattle_Buff> buff = cards_.PopBuff();
    ASSERT_TRUE(buff);
    EXPECT_TRUE(buff->Object().ActiveSelf());
    EXPECT_EQ(buff->Object().Layer(), kPoolLayer);

    const Ref<SceneObject> elsewhere = SceneObject::Create("Card");
    buff->Object().SetParent(elsewhere);
    buff->Object().SetLayer(kPoolLayer + 1);
    buff->SetDisable(true);
    cards_.PushBuff(buff);
    EXPECT_FALSE(buff->Object().ActiveSelf());
    EXPECT_EQ(buff->Object().Parent(), pool_parent_);
    EXPECT_EQ(buff->Object().Layer(), kPoolLayer);
    EXPECT_FALSE(buff->IsDisable());

    List<Ref<UIBattle_BuffEffect>> effects;
    for (int i = 0; i < 6; ++i) effects.Add(cards_.PopBuffEffect());
    EXPECT_EQ(Waiting(), 21) << "a sixth buff effect is made on demand";
    for (const Ref<UIBattle_BuffEffect>& effect : effects) {
        EXPECT_TRUE(effect->Object().ActiveSelf());
        cards_.PushBuffEffect(effect);
        EXPECT_FALSE(effect->Object().ActiveSelf());
    }
    cards_.PushBuff(nullptr);
    cards_.PushBuffEffect(nullptr);
}

// The decks filled from a battle that the battle server drives, whose own side has battle index 1.
class BattleCardsControllerDecksTest : public BattlePartsTest {
protected:
    BattleCardsControllerDecksTest() { BuildPvPBattle(); }
};

// Each view holds a card view for each card of its side in their order, knows the other view as its enemy, and a
// card view is found by the side's battle index, which is not the view's place; the deck actions with none queued
// end at once.
TEST_F(BattleCardsControllerDecksTest, TheViewsHoldTheSidesCardsAndAreFoundByTheirBattleIndex) {
    const Shared<CardDeck> sides[] = {battle_->GetPlayerDeck_1(), battle_->GetPlayerDeck_2()};
    ASSERT_EQ(sides[0]->m_BattleIndex, 1);
    for (int view = 0; view < 2; ++view) {
        SCOPED_TRACE(view);
        EXPECT_EQ(decks_[view]->GetCardDeck(), sides[view]);
        EXPECT_EQ(decks_[view]->IsEnemy(), view == 1);
        EXPECT_EQ(decks_[view]->EnemyBattleDeck(), decks_[1 - view]);
        const List<Shared<Card>>& side_cards = sides[view]->CardList();
        ASSERT_EQ(decks_[view]->GetBattleCards().Count(), side_cards.Count());
        for (int i = 0; i < side_cards.Count(); ++i) {
            EXPECT_EQ(decks_[view]->GetCard(i)->GetCard(), side_cards[i]);
            EXPECT_EQ(cards().CardViewAt(sides[view]->m_BattleIndex, i), decks_[view]->GetCard(i));
        }
    }
    EXPECT_EQ(cards().GetBattleDeck(1), decks_[0]);
    EXPECT_EQ(cards().GetBattleDeck(0), decks_[1]);
    EXPECT_FALSE(cards().CardViewAt(1, 3));
    EXPECT_FALSE(cards().DoRoutine_DeckActions().Step());
}

}  // namespace
}  // namespace zqd
