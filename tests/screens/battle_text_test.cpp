/*
 * Checks the texts that float over cards in battle, from the spelling of a single number up to the
 * loaded battle page. The container turns a card action into words and numbers, takes a pooled
 * text for each, staggers them by their delays and returns the time at which the next action's
 * texts may start. A finished text goes back to the pool through OnBattleTextFinished, which the
 * tests also call themselves to clear the board between cases. Marks and hits reach the card
 * through callbacks in the target, and the fixture records them there.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_action.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_text.h"
#include "screens/battle/ui_battle_text_container.h"
#include "screens/battle/ui_battle_top.h"
#include "tests/screens/battle_page_fixture.h"
#include "tests/support/game/shell_test.h"
#include "ui/set_resolution.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using Type = eBattleTextType;
using Flag = eCardActionDamageFlag;

TEST(BattleTextTest, NumbersAreSpeltInTheSymbolFontWithAColourLetterBeforeEachSign) {
    // Damage 123 becomes r before the sign m, then r1, r2 and r3. The hidden Block 7 gives an
    // empty text, though its type and number are still passed in.
    const struct {
        Type type;
        int number;
        bool hidden;
        const char* text;
    } cases[] = {
        {Type::Damage, 123, false, "rmr1r2r3"},
        {Type::Critical, 250, false, "rmr2r5r0"},
        {Type::Block, 7, true, ""},
        {Type::Heal, 45, false, "gpg4g5"},
        {Type::Resurrection, 900, false, "gpg9g0g0"},
        {Type::ActiveTimeInc, 3, false, "yty3"},
        {Type::ActiveTimeDec, 12, false, "ptp1p2"},
        {Type::Gold, 5, false, "gg5"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIBattle_Text::SymbolTextOf(c.type, c.number, c.hidden), c.text);

    // Types share clips: a block moves like a damage and a shield like a heal.
    EXPECT_STREQ(UIBattle_Text::GetAnimName(Type::Block), "Anim_Text_Damage");
    EXPECT_STREQ(UIBattle_Text::GetAnimName(Type::Shield), "Anim_Text_Heal");
    EXPECT_STREQ(UIBattle_Text::GetAnimName(Type::MarkerDeBuff), "Anim_Text_Marker");
    EXPECT_STREQ(UIBattle_Text::GetAnimName(Type::Gold), "Anim_Text_State");
    // A type without colours of its own is white on white.
    EXPECT_EQ(UIBattle_Text::ColorsOf(Type::StatusInc).top, Color::White());
    EXPECT_EQ(UIBattle_Text::ColorsOf(Type::StatusInc).bottom, Color::White());
    EXPECT_EQ(UIBattle_Text::ColorsOf(Type::Damage).top.ToBytes(), (Color32{198, 8, 0, 255}));
    EXPECT_EQ(UIBattle_Text::ColorsOf(Type::Shield).bottom.ToBytes(), (Color32{2, 93, 106, 255}));
}

// Holds a container with its own small template and a bare scene object as the card, so texts can
// be shown without a battle page. The target's callbacks write to marks_ and hits_ instead of to a
// real card.
class BattleTextContainerTest : public ShellTest {
protected:
    // What one shown text stands for.
    struct Shown {
        Type type;
        // Seconds left before the text appears, read right after the action is shown and before a
        // frame has passed.
        float delay;
        std::string text;
    };

    BattleTextContainerTest() {
        AddTemplate("TestBattleTexts", R"(<Widget class="UIBattle_TextContainer" size="1380 720"
            m_BattleTextParent="Texts" m_BattleTextSource="Texts/Source">
              <Node name="Texts"><Include template="UIBattle_Text" name="Source"/></Node>
            </Widget>)");
        const Ref<SceneObject> root = &SetResolution::Instance().m_UIRoot->Object();
        container_ = Template::Get("TestBattleTexts")->Instantiate<UIBattle_TextContainer>(root);
        card_ = SceneObject::Create("Card", &container_->Object());
        // Fills the pool from the source text, so it has to come before any text is shown.
        container_->Init();
        target_.transform = card_;
        target_.scale = container_->TextScaleOf(false, true);
        // The time returned here is how long the container holds back the texts of a marked hit;
        // mark_time_ lets a test choose it, and 0 means no wait.
        target_.play_mark_effect = [this](eCARD_STATE_TYPE, int count, float) {
            marks_ += count;
            return mark_time_;
        };
        target_.take_hit = [this](int hit, float) { hits_.Add(hit); };
    }

    // The texts that run, in the order in which they were shown.
    List<Ref<UIBattle_Text>> Running() const {
        List<Ref<UIBattle_Text>> texts;
        // Idle pooled texts sit under the same parent, so those that are not running have to be
        // left out.
        for (const Ref<UIBattle_Text>& text : container_->Object().GetComponentsInChildren<UIBattle_Text>()) {
            if (text->IsRunning()) texts.Add(text);
        }
        return texts;
    }

    List<Shown> ShownTexts() const {
        List<Shown> shown;
        for (const Ref<UIBattle_Text>& text : Running()) {
            // A text has one label for symbols and one for words, and shows one of them; the
            // opacity of the symbol label tells which to read.
            const bool number = text->SymbolText()->Alpha() > 0;
            shown.Add({text->TextType(), text->Delay(), number ? text->SymbolText()->Text() : text->Text()->Text()});
        }
        return shown;
    }

    static void ExpectShown(const List<Shown>& actual, const List<Shown>& expected) {
        // A different count leaves this helper at once, which keeps the loop below from reading
        // past the shorter list. The calling test itself goes on.
        ASSERT_EQ(actual.Count(), expected.Count());
        for (int i = 0; i < actual.Count(); ++i) {
            EXPECT_EQ(actual[i].type, expected[i].type) << i;
            EXPECT_NEAR(actual[i].delay, expected[i].delay, 1e-5f) << i;
            EXPECT_EQ(actual[i].text, expected[i].text) << i;
        }
    }

    static CardAction Damage(int value, Flag flags) {
        CardAction action;
        action.action_type = eCardActionType::Damage;
        action.intValue = value;
        action.damage_flag = flags;
        return action;
    }

    Ref<UIBattle_TextContainer> container_;
    Ref<SceneObject> card_;
    UIBattle_TextContainer::TextTarget target_;
    float mark_time_ = 0;
    int marks_ = 0;
    List<int> hits_;
    // Passed by reference to ShowBattleText, which can set it. No test resets it, so it keeps its
    // value across the calls within one test.
    bool forced_ = false;
};

TEST_F(BattleTextContainerTest, AMarkedCriticalHitWaitsForTheMarkThenShowsItsNumberWithTheIcon) {
    mark_time_ = 0.3f;
    CardAction action = Damage(250, Flag::Critical | Flag::MarkerDamage);
    action.special_state_count = 2;
    const float next = container_->ShowBattleText(target_, action, 0.1f, forced_);

    // The start at 0.1 plus the mark's 0.3 puts the mark's words at 0.4; the number follows 0.5
    // later at 0.9, and the next action may start 0.5 after that, at 1.4.
    EXPECT_NEAR(next, 0.1f + 0.3f + 1.0f, 1e-5f);
    EXPECT_TRUE(forced_);
    EXPECT_EQ(marks_, 2);
    // The hit carries the full damage of 250 and is reported once, although two texts are shown
    // for it.
    EXPECT_EQ(hits_, List<int>{250});
    ExpectShown(ShownTexts(), {{Type::MarkerDamage, 0.4f, "Wound Mark bursts"}, {Type::Critical, 0.9f, "rmr2r5r0"}});
    // The second running text is the number, and it alone carries the icon; the mark's words keep
    // theirs invisible.
    const Ref<UISpriteMulti> icon = Running()[1]->Icon();
    EXPECT_EQ(icon->ActiveIndex(), 0);
    EXPECT_EQ(icon->Sprite()->Alpha(), 1);
    EXPECT_EQ(Running()[0]->Icon()->Sprite()->Alpha(), 0);
}

// The purple words keep their gradient, and stand out against a violet card by a light outline; the others keep the
// template's dark one, also on a pooled text that showed purple words before.
TEST_F(BattleTextContainerTest, PurpleWordsAreOutlinedLightAndTheOthersDark) {
    CardAction aim;
    aim.action_type = eCardActionType::SkillFunction;
    aim.function_type = eFUNCTION_TYPE::Aim;
    container_->ShowBattleText(target_, aim, 0, forced_);
    container_->ShowBattleText(target_, Damage(40, Flag::Counter), 0, forced_);
    const List<Ref<UIBattle_Text>> texts = Running();
    // One text for the aim and two for the counter, its word and its number.
    ASSERT_EQ(texts.Count(), 3);
    EXPECT_EQ(texts[0]->Text()->Text(), "Targeted");
    EXPECT_EQ(texts[0]->Text()->EffectColor().ToBytes(), (Color32{243, 231, 204, 255}));
    EXPECT_EQ(texts[1]->Text()->Text(), "Counter");
    EXPECT_EQ(texts[1]->Text()->EffectColor().ToBytes(), (Color32{11, 14, 31, 255}));

    // Puts all three back, the purple one included, so that the pool holds a text whose outline
    // was changed.
    for (const Ref<UIBattle_Text>& text : texts) container_->OnBattleTextFinished(text);
    FrameLoop::Step();
    for (int i = 0; i < 3; ++i) container_->ShowBattleText(target_, Damage(40, Flag::Counter), 0, forced_);
    for (const Ref<UIBattle_Text>& text : Running()) {
        // A text that shows a number has its word label invisible, and the outline matters only
        // where words can be seen.
        if (text->Text()->Alpha() > 0) EXPECT_EQ(text->Text()->EffectColor().ToBytes(), (Color32{11, 14, 31, 255}));
    }
}

TEST_F(BattleTextContainerTest, TheWordsOfADamageAreStaggeredBeforeItsNumber) {
    // Words come 0.25 apart, at 0 and 0.25; the number waits 0.5 after the last word, to 0.75, and
    // another 0.5 gives the 1.25 returned.
    EXPECT_NEAR(container_->ShowBattleText(target_, Damage(40, Flag::Counter | Flag::Immune), 0, forced_), 1.25f,
                1e-5f);
    EXPECT_FALSE(forced_);
    ExpectShown(ShownTexts(),
                {{Type::Counter, 0, "Counter"}, {Type::Immune, 0.25f, "Immune"}, {Type::Damage, 0.75f, "rmr4r0"}});
}

TEST_F(BattleTextContainerTest, EachKindOfActionShowsItsOwnTexts) {
    // Fills both float fields with the same value, so a case need not say which of them its
    // function reads.
    const auto action = [](eCardActionType type, eFUNCTION_TYPE function, float value = 0, int int_value = 0) {
        CardAction made;
        made.action_type = type;
        made.function_type = function;
        made.floatValue = value;
        made.floatValue2 = value;
        made.intValue = int_value;
        return made;
    };
    using A = eCardActionType;
    using F = eFUNCTION_TYPE;
    // For an immunity, intValue holds the function that was warded off, cast to int. Under
    // ImmuneAll a Stun gives "Unaffected", while AddMaxHP falls to the general "Resisted". The
    // sign of the float value picks between gain and loss for the gauge and attack cases, and an
    // action without a text of its own expects an empty list.
    const struct {
        const char* name;
        CardAction action;
        List<Shown> shown;
    } cases[] = {
        {"evaded", Damage(99, Flag::Evade), {{Type::Miss, 0, "Miss"}}},
        {"blocked, number hidden",
         [&] {
             CardAction hidden = Damage(30, Flag::Block);
             // Hides the number of the blocked hit; the text still runs and takes up its time,
             // only its string is empty.
             hidden.boolValue = true;
             return hidden;
         }(),
         {{Type::Block, 0, ""}}},
        {"exhausted heal", action(A::Heal, F::Exhaust, 0, 80), {{Type::State, 0, "Exhausted"}}},
        {"draining heal",
         action(A::Heal, F::RatioHPDrain, 0, 80),
         {{Type::Heal, 0, "Drain"}, {Type::Heal, 0.25f, "gpg8g0"}}},
        {"revival", action(A::Resurrection, F::None, 0, 500), {{Type::Resurrection, 0, "gpg5g0g0"}}},
        {"bleeding", action(A::AddBuff, F::AttackPierce), {{Type::Damage, 0, "Bleeding"}}},
        {"slowed", action(A::AddBuff, F::GainActive, -1), {{Type::ActiveTimeDec, 0, "Slowed"}}},
        {"charges", action(A::AddBuff, F::EvadeChance, 3), {{Type::SkillFuncDec, 0, "Sure dodge ×3"}}},
        {"buff without text", action(A::AddBuff, F::AddMaxHP), {}},
        {"immune to a state",
         action(A::Immune, F::ImmuneAll, 0, static_cast<int>(F::Stun)),
         {{Type::Immune, 0, "Unaffected"}}},
        {"immune to everything",
         action(A::Immune, F::ImmuneAll, 0, static_cast<int>(F::AddMaxHP)),
         {{Type::Immune, 0, "Resisted"}}},
        {"immune to wounds",
         action(A::Immune, F::ImmuneDotDamage, 0, static_cast<int>(F::Attack)),
         {{Type::Immune, 0, "Wound warded"}}},
        {"stunned", action(A::SkillFunction, F::Stun), {{Type::SkillFuncDec, 0, "Stun"}}},
        {"cleansed", action(A::SkillFunction, F::RemoveStun), {{Type::SkillFuncInc, 0, "Stun lifted"}}},
        {"weakened", action(A::SkillFunction, F::RatioAttackPower, -0.2f), {{Type::SkillFuncDec, 0, "Attack down"}}},
        {"quickened gauge", action(A::SkillFunction, F::GainActive, 0.5f, 20), {{Type::ActiveTimeInc, 0, "yty2y0"}}},
        {"function without text", action(A::SkillFunction, F::HealActSkill), {}},
        {"state", action(A::State, F::Freeze), {{Type::State, 0, "Frozen"}}},
        {"nothing to say", action(A::Dead, F::None), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float next = container_->ShowBattleText(target_, c.action, 0, forced_);
        // The last text's delay plus 0.5: the draining heal ends with 0.25, so it returns 0.75. An
        // action that shows nothing returns 0 and so does not hold up the next one.
        EXPECT_NEAR(next, c.shown.IsEmpty() ? 0 : 0.5f + c.shown.Last().delay, 1e-5f);
        ExpectShown(ShownTexts(), c.shown);
        // Running gives a list of its own, so texts can be handed back while it is walked. Without
        // this the next case would also find the texts of this one.
        for (const Ref<UIBattle_Text>& text : Running()) container_->OnBattleTextFinished(text);
        FrameLoop::Step();
    }
    // Only the hits that landed reached the bars.
    EXPECT_EQ(hits_, List<int>{30});
}

TEST_F(BattleTextContainerTest, ATextWaitsItsDelayFollowsItsCardAndGoesBackToThePoolOnce) {
    BattleData::Instance().BattleConfig()->client_config = MakeShared<P_BattleClientConfig>();
    BattleData::Instance().BattleConfig()->client_config->text_anim_speed = 2;
    // The fixture's constructor has already initialised the container, so it is started anew now
    // that the configuration holds the animation speed.
    container_->UnInit();
    container_->Init();
    const int idle = container_->PoolSize();
    EXPECT_EQ(idle, 10);

    container_->ShowBattleTextDirect(target_, FontStyle::Normal, Type::State, "Timed skill", 0.2f);
    ASSERT_EQ(Running().Count(), 1);
    const Ref<UIBattle_Text> text = Running()[0];
    EXPECT_EQ(text->AnimSpeed(), 2);
    EXPECT_EQ(container_->PoolSize(), idle - 1);
    // 0.8 * 0.7 = 0.56, the scale that the fixture took from TextScaleOf.
    EXPECT_NEAR(text->Object().LocalScale().x, 0.8f * 0.7f, 1e-5f);

    StepFor(0.1f);
    EXPECT_GT(text->Delay(), 0);
    // The card moves while the text still waits, so the position checked below can only match if
    // the text follows the card.
    card_->SetLocalPosition({120, 40, 0});
    StepFor(0.2f);
    // 0.3 s have passed: the delay of 0.2 is used up and clamped to 0, and the clip has been
    // running for about 0.1 s.
    EXPECT_EQ(text->Delay(), 0);
    EXPECT_TRUE(text->IsRunning());
    EXPECT_NEAR(text->Object().Position().x, card_->Position().x, 1e-3f);

    // The state clip lasts a second; at twice the speed it is over in half of one.
    StepFor(0.6f);
    EXPECT_FALSE(text->IsRunning());
    EXPECT_FALSE(text->Object().ActiveSelf());
    // 0.9 s in all, past the 0.2 of delay and the 0.5 of clip, so the text has returned by itself.
    EXPECT_EQ(container_->PoolSize(), idle);
    // More time must not return it a second time; a text listed twice in the pool could be handed
    // to two actions at once.
    StepFor(0.5f);
    EXPECT_EQ(container_->PoolSize(), idle);

    // The idle texts go out oldest first: those made ahead before the one that came back.
    container_->ShowBattleTextDirect(target_, FontStyle::Normal, Type::State, "Timed skill", 0);
    ASSERT_EQ(Running().Count(), 1);
    EXPECT_NE(Running()[0], text);
    EXPECT_EQ(container_->PoolSize(), idle - 1);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// The same texts on a loaded battle page, where the page picks the container and builds the target
// from a real card view.
class BattlePageTextTest : public LoadedBattlePageTest {};

TEST_F(BattlePageTextTest, ACardsActionFloatsItsTextOverThatCard) {
    HoldBattle();
    page_->SetActionPause(true);
    const Ref<UIBattle_Card> view = CardView(1, 0);
    const Shared<CardAction> action = MakeShared<CardAction>();
    action->action_type = eCardActionType::Damage;
    action->intValue = 42;
    bool forced = false;
    const float next = page_->ShowBattleText(view, action, 0.25f, forced);

    // A card in its deck has its texts on the board.
    const Ref<UIBattle_TextContainer> container = page_->BattleBoard()->TextContainer();
    // A plain damage has no words before its number, so the number starts at 0.25 and the next
    // action comes one text delay later.
    EXPECT_FLOAT_EQ(next, 0.25f + container->TextDelayTime());
    EXPECT_FALSE(forced);
    // The page's own playback may show texts too: look for this one.
    List<Ref<UIBattle_Text>> running;
    for (const Ref<UIBattle_Text>& text : container->Object().GetComponentsInChildren<UIBattle_Text>()) {
        // "rmr4r2" is the spelling of 42, which tells this action's number from other running
        // texts.
        if (text->IsRunning() && text->SymbolText()->Text() == "rmr4r2") running.Add(text);
    }
    ASSERT_EQ(running.Count(), 1);
    // The text holds on to the very object of the card view, which is what lets it follow that
    // card.
    EXPECT_EQ(running[0]->TargetTransform().Get(), &view->Object());
    // An enemy on the board gets the smaller text.
    EXPECT_NEAR(running[0]->Object().LocalScale().x, 0.8f * 0.7f, 1e-5f);
}

// Damage shared along a bond names itself over every bonded card at once: each word keeps within its own card's
// width, so that neighbours' words never run into each other.
TEST_F(BattlePageTextTest, AWordOverACardKeepsWithinTheCardsWidth) {
    HoldBattle();
    page_->SetActionPause(true);
    const Shared<CardAction> action = MakeShared<CardAction>();
    action->action_type = eCardActionType::Damage;
    action->damage_flag = eCardActionDamageFlag::Solidarity;
    action->intValue = 42;
    // The first and third corners lie opposite each other, so their x distance is the width. World
    // corners make widgets under different scales comparable.
    const auto width = [](const UIRect& rect) {
        const std::array<Vector3, 4> c = rect.WorldCorners();
        return c[2].x - c[0].x;
    };
    // Text scale depends on the side, so the width has to hold for a card of each deck.
    for (const int deck : {0, 1}) {
        SCOPED_TRACE(deck);
        bool forced = false;
        page_->ShowBattleText(CardView(deck, 0), action, 0, forced);
        StepFor(0.4f);
        const Ref<UIBattle_TextContainer> container = page_->BattleBoard()->TextContainer();
        int words = 0;
        for (const Ref<UIBattle_Text>& text : container->Object().GetComponentsInChildren<UIBattle_Text>()) {
            // The damage's own number runs in the same container and is skipped here; only the
            // bond's words are measured.
            if (!text->IsRunning() || text->Text()->Text() != "Shared pain") continue;
            ++words;
            EXPECT_LE(width(*text->Text()), width(*CardView(deck, 0)->GetComponent<UIWidget>()));
        }
        // With no word found the width check above would never have run, and a second one would
        // mean that the text was shown twice.
        EXPECT_EQ(words, 1);
        // Lets the first deck's word run out, or it would still be counted on the second pass.
        StepFor(2);
    }
}

}  // namespace
}  // namespace zqd
