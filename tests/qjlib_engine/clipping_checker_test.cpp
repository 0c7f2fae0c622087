/*
 * Checks a component that reports when an item enters or leaves a clipped scroll view, and a combo
 * box drawn in immediate mode. The first test uses real touches and lets the content glide on; the
 * second replaces the drawing interface with scripted answers, so that each call of the list
 * stands for one frame.
 */
#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_scroll_view.h"
#include "qjlib/engine/qjui_clipping_checker.h"
#include "qjlib/engine/qjx_gui_layout.h"
#include "tests/support/engine/touch_test.h"

namespace zqd {
namespace {

using ClippingCheckerTest = TouchTest;

TEST_F(ClippingCheckerTest, ReportsAnItemThatGlidesThroughTheView) {
    using State = QJUI_ClippingChecker::CLIPPING_STATE;
    const Ref<SceneObject> view = ClippingPanel({200, 200});
    Box("content", {0, -1900}, {200, 4000}, view);
    const Ref<SceneObject> item = Box("item", {0, -450}, {200, 100}, view);
    // The item stays off until the checker has its view, direction and handler, so it can't run
    // half configured.
    item->SetActive(false);
    const auto checker = item->AddComponent<QJUI_ClippingChecker>();
    checker->m_DraggableObject = view;
    checker->m_ScrollView = view->AddComponent<UIScrollView>();
    checker->m_ScrollVertical = true;
    List<State> states;
    checker->OnChangeClippingStateHandler = Unowned([&](State state) { states.Add(state); });
    item->SetActive(true);
    checker->Init();
    EXPECT_FALSE(checker->InArea());

    // The drag itself covers 180 units, too few to bring the item into view. Both reports come
    // from the glide after the finger is lifted.
    Drag({0, -90}, {0, 90}, 4);
    EXPECT_TRUE(states.IsEmpty());
    StepFor(3);
    EXPECT_THAT(states, testing::ElementsAre(State::InClippingArea, State::OutClippingArea));
}

struct ScriptedGui : ImmediateGui {
    int NextControlId() override { return 1; }
    float ItemHeight(std::string_view, std::string_view) override { return 20; }
    // A click is used up by the first button that asks, so it can't open and close the box on
    // successive passes.
    bool Button(Rect, std::string_view, std::string_view) override { return std::exchange(click, false); }
    void Box(Rect, std::string_view) override { ++lists_drawn; }
    int SelectionGrid(Rect, int, const List<std::string>&, std::string_view) override { return choice; }
    Vector2 BeginScrollView(Rect, Vector2 position, Rect) override { return position; }
    void EndScrollView() override {}

    bool click = false;
    int choice = 0;
    int lists_drawn = 0;
};

TEST(ImmediateComboBox, StaysOpenUntilAnotherEntryIsChosen) {
    ScriptedGui gui;
    QJX_GUILayout::ComboBox box;
    const auto pass = [&] { return box.List(gui, {0, 0, 100, 20}, "Pick", {"a", "b"}, "list"); };
    pass();
    gui.click = true;
    pass();
    EXPECT_EQ(pass(), 0);
    gui.choice = 1;
    EXPECT_EQ(pass(), 1);
    pass();
    // The list is drawn on the pass with the click, on the one that returns the entry already
    // chosen, and on the one that picks entry 1. The first and last passes find the box closed.
    EXPECT_EQ(gui.lists_drawn, 3);
}

}  // namespace
}  // namespace zqd
