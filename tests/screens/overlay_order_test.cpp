#include <gtest/gtest.h>

#include "engine/toolkit/ui_panel.h"
#include "shell/game_main.h"
#include "tests/support/game/shell_test.h"
#include "tutorial/ui_dialogue.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/loading_manager.h"

namespace zqd {
namespace {

class OverlayOrderTest : public ShellTest {};

// With everything up that can stand over a page (two popups, one over the other, the tooltip, the reply wait and its
// indicator, the completion banner), a toast is drawn over all of it, and the tutorial's overlay over the toast.
TEST_F(OverlayOrderTest, AToastStandsAboveEverythingButTheGuide) {
    LoadPlainPage();
    POPUP_Message::OpenPopup("Bring in new stock?");
    POPUP_Message::OpenPopup("Bring in new stock once more?");
    Settle();
    LoadingManager::Instance().WaittingPacket(1);
    StepFor(2.5f);
    GameMain::Instance().ShowIndicator(true);
    const Ref<UI_Dialogue> guide =
        PrefabManager::Instance().GetUI<UI_Dialogue>("UI_Dialogue", GameMain::Instance().m_CommonRoot);
    ASSERT_TRUE(guide);
    AlarmManager::Instance().Show("That name cannot be used.");
    Step();

    const List<Ref<UIPanel>> drawn = UIPanel::All();
    const int toast = drawn.FindIndex([](const Ref<UIPanel>& panel) { return panel->Object().Name() == "Alarm"; });
    ASSERT_GE(toast, 0);
    for (int index = toast + 1; index < drawn.Count(); ++index) {
        EXPECT_TRUE(drawn[index]->Object().IsChildOf(guide->Object()))
            << drawn[index]->Object().Name() << " at depth " << drawn[index]->Depth();
    }
    const int talk = drawn.FindIndex([&](const Ref<UIPanel>& panel) { return &panel->Object() == &guide->Object(); });
    EXPECT_GT(talk, toast) << "the guide and its talk";
}

}  // namespace
}  // namespace zqd
