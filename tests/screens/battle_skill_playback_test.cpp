#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card_deck.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_action.h"
#include "net/packets/card_data.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_deck.h"
#include "shell/game_main.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/game/talk_reader.h"
#include "tests/support/player/sample_records.h"

namespace zqd {
namespace {

// The own deck leads with the bard, whose first skill lifts the whole own deck and whose second one friend.
constexpr int kBard = 13;
constexpr int kHymn = 0;
constexpr int kEncore = 1;

Records<CS_CardBaseData> Cards(std::initializer_list<int> idns) {
    Records<CS_CardBaseData> cards;
    for (const int idn : idns) {
        cards.Add(RecordOf<CS_CardBaseData>(Format(
            R"({{"card_idn": {0}, "level": 10, "max_hp": 5000, "attack_power": 120, "defense_power": 40,
                 "active_time": 3}})",
            idn)));
    }
    return cards;
}

// A prologue battle on a board with its background, so that what a skill lays over the board shows in the picture.
class SkillPlaybackTest : public ShellTest {
protected:
    SkillPlaybackTest() {
        GameMain::Instance().Object().AddComponent<TalkReader>();
        EXPECT_TRUE(
            BattleData::Instance().SetupBattleProlog("woods", "stone", "", Cards({kBard, 1, 3}), Cards({4, 5, 6})));
        GameMain::Instance().LoadPage("PAGE_Battle");
        Settle();
        page_ = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
        for (int i = 0; i < 600 && page_ && !page_->BattleBegun(); ++i) Step();
        StepFor(2);
        // Between two actions, with nothing left in front of the board.
        for (int i = 0; i < 1200 && page_->HasActionProcess(); ++i) Step();
        page_->DoPause(true);
        StepFor(0.5f);
    }

    Ref<UIBattle_Card> Own(int index) const { return page_->GetSelfDeck()->GetCard(index); }
    Ref<UIBattle_Card> Enemy(int index) const { return page_->GetEnemyDeck()->GetCard(index); }

    // The bard fires a skill; the model is left out, so the playback brings no card actions of its own.
    void Fire(int skill_idx, const List<uint8_t>& targets) {
        Battle& battle = *page_->GetBattle();
        battle.ClearActions();
        const Shared<BattleAction> action = battle.POP_BattleAction();
        action->action_type = eBattleActionType::FireSkill;
        action->owner_battle_index = page_->GetSelfDeck()->GetCardDeck()->m_BattleIndex;
        action->owner_card_index = 0;
        action->target_battle_index = action->owner_battle_index;
        action->target_card_list = targets;
        action->target_card_index = targets[0];
        action->skill_idx = static_cast<uint8_t>(skill_idx);
        page_->DoPause(false);
        page_->EnqueueActionProcess(page_->Process_FireSkill(action));
    }

    void PlayToTheEnd() {
        for (int i = 0; i < 1200 && page_->HasActionProcess(); ++i) Step();
        ASSERT_FALSE(page_->HasActionProcess());
    }

    // The mean brightness of the middle half of an object's rectangle in a new picture.
    static float Brightness(const Texture& picture, const SceneObject& object, Vector2 size, Vector2 centre = {}) {
        const Ref<Camera> camera = Camera::ForLayer(object.Layer());
        float sum = 0;
        int count = 0;
        for (float y = -0.25f; y <= 0.25f; y += 0.125f) {
            for (float x = -0.25f; x <= 0.25f; x += 0.125f) {
                const Vector3 point = camera->WorldToScreenPoint(
                    object.TransformPoint({centre.x + size.x * x, centre.y + size.y * y, 0}));
                const Color color = picture.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
                sum += (color.r + color.g + color.b) / 3;
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    }
    static float Brightness(const Texture& picture, const UIBattle_Card& card) {
        return Brightness(picture, card.Object(), {160, 224});
    }

    // The board on both sides between the two decks, where no card stands, large or small.
    float BoardBrightness(const Texture& picture) const {
        return (Brightness(picture, page_->Object(), {80, 80}, {-560, 0}) +
                Brightness(picture, page_->Object(), {80, 80}, {560, 0})) /
               2;
    }

    Ref<PAGE_Battle> page_;
};

TEST_F(SkillPlaybackTest, AWideSkillDimsTheBoardAndTheCardsThatItMissesAndKeepsItsTargetsInSight) {
    const Shared<Texture> before = Renderer::Screenshot();
    Fire(kHymn, {0, 1, 2});
    StepFor(0.3f);
    const Shared<Texture> during = Renderer::Screenshot();

    for (int i = 0; i < 3; ++i) {
        // Its targets are drawn over the blackout, as bright as before; only its effect may brighten them.
        EXPECT_GE(Brightness(*during, *Own(i)), 0.9f * Brightness(*before, *Own(i))) << "own card " << i;
        EXPECT_LE(Brightness(*during, *Enemy(i)), 0.7f * Brightness(*before, *Enemy(i))) << "enemy card " << i;
    }
    // The board behind darkens but still shows.
    const float board = BoardBrightness(*before);
    ASSERT_GT(board, 0.05f);
    EXPECT_LT(BoardBrightness(*during), 0.75f * board);
    EXPECT_GT(BoardBrightness(*during), 0.2f * board);

    PlayToTheEnd();
    StepFor(0.5f);
    page_->DoPause(true);
    const Shared<Texture> after = Renderer::Screenshot();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Brightness(*after, *Enemy(i)), Brightness(*before, *Enemy(i)), 0.05f) << "enemy card " << i;
    EXPECT_NEAR(BoardBrightness(*after), board, 0.05f);
}

TEST_F(SkillPlaybackTest, ASingleTargetSkillShowsCasterAndTargetLargeOverTheBlurredBoard) {
    const Shared<Texture> before = Renderer::Screenshot();
    const float board = BoardBrightness(*before);
    Fire(kEncore, {1});
    StepFor(1.0f);
    ASSERT_TRUE(Own(0)->IsCardLarge());
    ASSERT_TRUE(Own(1)->IsCardLarge());
    const Shared<Texture> during = Renderer::Screenshot();

    for (const int i : {0, 1}) {
        const Ref<UIBattle_CardLarge> large = Own(i)->CardLarge();
        ASSERT_TRUE(large);
        EXPECT_GE(Brightness(*during, large->Object(), {160, 224}), 0.8f * Brightness(*before, *Own(i)))
            << "large card " << i;
    }
    // Half dark and blurred, but there.
    EXPECT_LT(BoardBrightness(*during), 0.75f * board);
    EXPECT_GT(BoardBrightness(*during), 0.2f * board);
    PlayToTheEnd();
    EXPECT_FALSE(Own(0)->IsCardLarge());
    EXPECT_FALSE(Own(1)->IsCardLarge());
}

}  // namespace
}  // namespace zqd
