/*
 * Drives a talk bubble over a card by stepping time and checks its text, opacity, step and
 * callbacks. AddTalk queues a text, which runs through Show and Hide before the next one takes its
 * place, and the callbacks are held until the queue has drained. The tests count on fixed times:
 * 0.2 s of fade-in, 1 s shown and 0.2 s of fade-out. Losing the card or uninitialising ends the
 * queue early but still runs the callbacks, so that nothing waits on the bubble for good.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_talk.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "ui/set_resolution.h"

namespace zqd {
namespace {

using Step = UIBattle_Talk::eTalkStep;

class BattleTalkTest : public ShellTest {
protected:
    BattleTalkTest() {
        const Ref<SceneObject> root = &SetResolution::Instance().m_UIRoot->Object();
        talk_ = Template::Get("UIBattle_Talk")->Instantiate<UIBattle_Talk>(root);
        card_ = SceneObject::Create("Card", root)->AddComponent<UIBattle_Card>();
        talk_->Init(card_);
    }

    // Reads the label itself, so a text key shows up here as the words it was turned into.
    std::string Shown() const { return talk_->GetComponentInChildren<LocalizeText>()->Label()->Text(); }

    Ref<UIBattle_Talk> talk_;
    Ref<UIBattle_Card> card_;
    int finished_ = 0;
};

TEST_F(BattleTalkTest, TwoTextsFollowEachOtherAndEveryCallbackRunsOnceAfterTheLast) {
    List<std::string> order;
    talk_->AddTalk("POPUP_OK", Bind(this, [&] { order.Add("first"); }));
    talk_->AddTalk("The bridge holds!", Bind(this, [&] { order.Add("second"); }));
    EXPECT_EQ(talk_->CurrStep(), Step::Show);
    // The first text left the queue as soon as it was added, so only the second still waits.
    EXPECT_EQ(talk_->QueuedCount(), 1);
    EXPECT_EQ(Shown(), "OK");

    // Halfway through the fade-in; the wide bounds leave room for whole frames.
    StepFor(0.1f);
    EXPECT_GT(talk_->Alpha(), 0.2f);
    EXPECT_LT(talk_->Alpha(), 0.8f);
    StepFor(0.5f);
    EXPECT_EQ(talk_->Alpha(), 1);
    // 0.2 s in, 1 s shown, then a fade-out of 0.2 s.
    StepFor(0.65f);
    // 0.1 + 0.5 + 0.65 = 1.25 s have passed, and the fade-out runs from 1.2 s to 1.4 s.
    EXPECT_EQ(talk_->CurrStep(), Step::Hide);
    StepFor(0.25f);
    EXPECT_EQ(talk_->CurrStep(), Step::Show);
    EXPECT_EQ(Shown(), "The bridge holds!");
    // The first text is over, but its callback is held back while another text follows.
    EXPECT_TRUE(order.IsEmpty());

    // The second text began at about 1.4 s and needs 1.4 s, so it is over by 2.8 s; this step goes
    // on to 3.2 s.
    StepFor(1.7f);
    EXPECT_EQ(talk_->CurrStep(), Step::None);
    EXPECT_EQ(talk_->Alpha(), 0);
    EXPECT_EQ(order, (List<std::string>{"first", "second"}));
    StepFor(1);
    EXPECT_EQ(order.Count(), 2);
}

TEST_F(BattleTalkTest, ATextAddedDuringTheFadeOutCutsItShort) {
    talk_->AddTalk("First words");
    StepFor(1.25f);
    ASSERT_EQ(talk_->CurrStep(), Step::Hide);
    talk_->AddTalk("Second words");
    EXPECT_EQ(talk_->CurrStep(), Step::Show);
    EXPECT_EQ(Shown(), "Second words");
    // A fresh fade-in is only about a tenth done after 0.02 s, so a low opacity shows that it
    // began again.
    StepFor(0.02f);
    EXPECT_LT(talk_->Alpha(), 0.3f);
}

TEST_F(BattleTalkTest, ABubbleWithoutItsCardDropsItsTextsAndStillReleasesItsWaiter) {
    talk_->SetBattleCard(nullptr);
    talk_->AddTalk("The boss awakens", Bind(this, [this] { ++finished_; }));
    EXPECT_EQ(talk_->CurrStep(), Step::None);
    EXPECT_EQ(talk_->QueuedCount(), 0);
    // The callback ran inside AddTalk itself, without a frame in between.
    EXPECT_EQ(finished_, 1);
    StepFor(2);
    EXPECT_EQ(talk_->Alpha(), 0);
    EXPECT_EQ(finished_, 1);

    // Uninitialising does not leave a waiter behind either.
    talk_->SetBattleCard(card_);
    talk_->AddTalk("Again", Bind(this, [this] { ++finished_; }));
    talk_->AddTalk("And again");
    talk_->UnInit();
    // Neither text got to its end, yet the one callback given has run, taking the count from 1 to
    // 2.
    EXPECT_EQ(finished_, 2);
}

TEST_F(BattleTalkTest, AChatMessageIsShownAsWrittenAndNeverLookedUp) {
    const Ref<UILabel> label = talk_->GetComponentInChildren<LocalizeText>()->Label();
    // The first is a real text key, which a lookup would shorten from 8 characters to the 2 of
    // "OK"; the second holds tags that would drop out of the count if they were parsed.
    const std::string messages[] = {"POPUP_OK", "[url=skilltag@1]tap[/url] [b]me[/b]"};
    for (const std::string& message : messages) {
        talk_->AddChat(message);
        // Every character printed as it was typed: no text looked up, no link, no bold.
        EXPECT_EQ(label->CharacterCount(), static_cast<int>(message.size())) << message;
        EXPECT_EQ(label->GetUrlAtPosition(label->Object().Position()), "") << message;
        // Clears the bubble so that the next message does not meet the one before it.
        talk_->HideTalk(true);
    }
}

}  // namespace
}  // namespace zqd
