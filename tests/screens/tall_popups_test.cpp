// The tall popups of the lobby stand clear of the menu bar's counters on every screen shape: lowered into the room
// below them where they would lie over them, and in the middle of the screen where they do not.

#include <gtest/gtest.h>

#include <functional>

#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "screens/post/popup_post.h"
#include "screens/shop/popup_gem_store.h"
#include "shell/game_main.h"
#include "tests/support/game/online_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/game_menu.h"

namespace zqd {
namespace {

struct Shape {
    int width;
    int height;
};

class TallPopupsTest : public OnlineTest {
protected:
    TallPopupsTest() {
        LogIn("veteran");
        GameMain::Instance().LoadPage("PAGE_Main");
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Main"; });
        Settle();
    }
    ~TallPopupsTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // A widget's own rectangle, in the root's units.
    static Bounds Own(const UIWidget& widget) {
        const SceneObject& root = GameMain::Instance().GetRoot()->Object();
        const Rect own = TransformRect(RelativeMatrix(widget.Object(), &root), widget.LocalRect());
        return Bounds::FromCorners({own.x, own.y, 0}, {own.XMax(), own.YMax(), 0});
    }
    // The frame of the popup on top, and the screen that it fills.
    static std::pair<Bounds, Bounds> Frame() {
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        if (!popup || !popup->FrameRoot()) return {};
        return {Own(*popup->FrameRoot()), Own(*popup->GetComponent<UIWidget>())};
    }
};

TEST_F(TallPopupsTest, TheMailboxAndTheGemStoreStandBelowTheCounters) {
    const std::pair<const char*, std::function<void()>> popups[] = {
        {"POPUP_Post", [] { POPUP_Post::OpenPopup(); }}, {"POPUP_GemStore", [] { POPUP_GemStore::OpenPopup({}); }}};
    for (const Shape shape : {Shape{1440, 960}, Shape{2160, 960}, Shape{1024, 768}}) {
        Screen::SetSize(shape.width, shape.height);
        StepFor(1);
        for (const auto& [name, open] : popups) {
            SCOPED_TRACE(testing::Message() << name << " at " << shape.width << "x" << shape.height);
            open();
            Settle();
            StepFor(1);
            const SceneObject& root = GameMain::Instance().GetRoot()->Object();
            const std::optional<Bounds> counters = GameMenu::Current().CountersBounds(root);
            ASSERT_TRUE(counters) << "the bar shows its counters";
            const auto [frame, screen] = Frame();
            EXPECT_LE(frame.Max().y, counters->Min().y + 0.5f) << "the frame reaches up to " << frame.Max().y;
            EXPECT_GE(frame.Min().y, screen.Min().y - 0.5f) << "the frame leaves the screen";
            PopupManager::Instance().CurrentPopup()->Close();
            Settle();
        }
    }
}

// A popup that stands clear of the counters in the middle of the screen stays there.
TEST_F(TallPopupsTest, AShortPopupStaysInTheMiddle) {
    POPUP_Message::OpenPopup("Ready?");
    Settle();
    StepFor(1);
    const auto [frame, screen] = Frame();
    EXPECT_NEAR(frame.center.y, screen.center.y, 0.5f);
}

}  // namespace
}  // namespace zqd
