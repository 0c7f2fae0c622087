/*
 * Plays clips on a model of two parts, an arm and the hand it carries, and checks the drawn pixels
 * and the events raised. The constructor builds the model and gathers event names in one list,
 * which the tests compare after stepping time.
 */
#include "engine/skeleton/skeleton_animation.h"
#include "tests/support/engine/picture_test.h"

namespace zqd {
namespace {

class SkeletonTest : public PictureTest {
protected:
    SkeletonTest() {
        model_->SetParts(
            {{.name = "Arm", .position = {0, -10}},
             {.name = "Hand", .parent = "Arm", .sprite = "Particles/dot", .size = {10, 10}, .position = {40, 0}}});
        // End is listed before Begin, yet the first test expects them in order of time.
        model_->AddClip({.name = "Raise",
                         .tracks = {{.part = "Arm", .angle = {{0, 0}, {1, 90}}}},
                         .events = {{"End", 1}, {"Begin", 0}}});
        model_->AddClip({.name = "Idle", .length = 0.5f, .loop = true, .events = {{"Beat", 0.5f}}});
        model_->on_event += Unowned([this](std::string name) { events_.Add(name); });
    }

    Ref<SkeletonAnimation> model_ = Make<SkeletonAnimation>("Model");
    List<std::string> events_;
};

TEST_F(SkeletonTest, PartsMoveWithTheirParentsAndHoldTheLastPose) {
    EXPECT_TRUE(Shows(40, -10, Color::White()));
    model_->SetAnimationName("Raise");
    StepFor(0.6f);
    // Naming the playing clip again must not restart it: 0.6 + 0.6 passes its end at 1, and the
    // hand holds at y = -10 + 40 = 30.
    model_->SetAnimationName("Raise");
    StepFor(0.6f);
    EXPECT_TRUE(Shows(0, 30, Color::White()));
    EXPECT_EQ(events_, (List<std::string>{"Begin", "End"}));
}

TEST_F(SkeletonTest, ALoopRaisesItsEventsOnceARoundUntilAHandlerChangesTheClip) {
    model_->Play("Idle");
    StepFor(1.7f);
    EXPECT_EQ(events_.Count(), 3);
    model_->on_event += Unowned([this](std::string) { model_->SetAnimationName("Raise"); });
    StepFor(3);
    EXPECT_EQ(events_.Range(3, events_.Count() - 3), (List<std::string>{"Beat", "Begin", "End"}));

    model_->Play("Unknown");
    Step();
    EXPECT_EQ(TakeErrors().Count(), 1);
}

}  // namespace
}  // namespace zqd
