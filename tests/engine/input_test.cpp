/*
 * Posts input events to the queue that the static `Input` holds, then steps frames to check which
 * frame each event reaches.
 */
#include "engine/window/input.h"

#include "tests/support/engine/scene_test.h"

namespace zqd {
namespace {

class InputTest : public SceneTest {
protected:
    // Input's state is shared by all tests, so each starts from a reset one.
    InputTest() { Input::Reset(); }
};

TEST_F(InputTest, AQuickTapLastsAFrameAndKeepsItsOrder) {
    Input::Post(InputEvent::TouchDown({10, 20}));
    Input::Post(InputEvent::TouchMove({11, 21}));
    Input::Post(InputEvent::TouchUp({11, 21}));
    Input::Post(InputEvent::KeyDown(KeyCode::Escape));

    Step();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].position, Vector2(11, 21));
    EXPECT_TRUE(Input::TouchBegan());
    // The release waits a frame, and the key posted after it waits behind it.
    EXPECT_FALSE(Input::TouchEnded() || Input::KeyPressed(KeyCode::Escape));
    Step();
    EXPECT_TRUE(Input::TouchEnded() && Input::KeyPressed(KeyCode::Escape));
    EXPECT_TRUE(Input::Touches().empty());
    Step();
    EXPECT_TRUE(Input::Events().empty());
}

TEST_F(InputTest, CancelledTouchesGiveNoLaterUp) {
    Input::Post(InputEvent::TouchDown({1, 1}, 1));
    Step();
    Input::Post(InputEvent::TouchDown({2, 2}, 2));
    // Touch 1 has reached a frame while touch 2 is still queued; neither may report its up
    // afterwards.
    Input::CancelTouches();
    Input::Post(InputEvent::TouchUp({1, 1}, 1));
    Input::Post(InputEvent::TouchUp({2, 2}, 2));
    while (Input::HasPending()) {
        Step();
        EXPECT_FALSE(Input::TouchEnded());
    }
    EXPECT_TRUE(Input::Touches().empty());
}

}  // namespace
}  // namespace zqd
