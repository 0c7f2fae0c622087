#include <gtest/gtest.h>

#include "engine/debug_gui/debug_gui.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {
namespace {

class DebugGuiTest : public SceneTest {};

// A row that comes and goes moves every later control to a slot of another kind, scroll views among them; the
// content of one that is made again must not be the content of one that is gone.
TEST_F(DebugGuiTest, AScrollViewMadeAgainInASlotGetsContentOfItsOwn) {
    DebugGui gui(SceneObject::Create("Screen"));
    const auto pass = [&](bool connected) {
        gui.BeginPass();
        if (connected) gui.Label("Connected");
        gui.Button(connected ? "Logout" : "Login");
        gui.BeginScrollView({});
        gui.Label("Inside");
        gui.EndScrollView();
        gui.EndPass();
        Step();
    };
    for (const bool connected : {true, false, true, false, true}) {
        SCOPED_TRACE(connected);
        EXPECT_NO_THROW(pass(connected));
    }
}

}  // namespace
}  // namespace zqd
