/*
 * Drives the toolkit's controls with posted touches, drags, keys and wheel turns, then checks
 * positions, values and a running text of what was heard. Clicks, drops, tooltips, keys and
 * submitted text append to the shared string `notes`, so one comparison proves both what happened
 * and in what order, and that nothing else was noted. The fixture clears that string before each
 * test and builds the buttons and lists that several tests share. Time moves only as a test steps
 * it, so each wait is chosen against a delay or an animation.
 */
#include <gmock/gmock.h>

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/controls/ui_text_list.h"
#include "engine/toolkit/controls/ui_toggle.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "tests/support/engine/touch_test.h"

namespace zqd {
namespace {

// Shared by the handlers, the callbacks and the checks. Entries mostly end in a space, so the
// expected strings do too.
std::string notes;

// Nothing here calls these methods directly. They are listed as handlers below, and run when
// messages of those names arrive.
class Spy : public Component {
    ZQD_COMPONENT(Spy, Component);

    // Sets the delay that the long-press test measures against: 0.4 seconds is too short, 0.6 is
    // enough.
    void Tooltip_PreDraw() { UICamera::g_PressingTooltipDelayTime = 0.5f; }
    void Tooltip_DrawAdvance(eTooltipMessageType type) { notes += EnumName(type) + " "; }
    void OnClick() { notes += "spied "; }
};
ZQD_DESCRIBE(Spy) {
    ZQD_HANDLERS(Tooltip_PreDraw, Tooltip_DrawAdvance, OnClick);
}

// Notes the surface before handing the drop on to the base class, which still has to finish the
// drag. A drop on no object is noted as "on nothing ".
class Token : public UIDragDropItem {
    ZQD_COMPONENT(Token, UIDragDropItem);

    void OnDragDropRelease(Ref<SceneObject> surface) override {
        notes += "on " + (surface ? surface->Name() : "nothing") + " ";
        UIDragDropItem::OnDragDropRelease(surface);
    }
};
ZQD_DESCRIBE(Token) {}

class ControlsTest : public TouchTest {
protected:
    // `notes` is a global and outlives a test, so what one test left would otherwise show up in
    // the next.
    ControlsTest() { notes.clear(); }

    Ref<SceneObject> Button(std::string name, Vector2 centre = {}, Ref<SceneObject> parent = {}) {
        const Ref<SceneObject> object = Box(name, centre, {200, 100}, parent);
        // The name is captured by value, because the click comes long after this call has
        // returned.
        object->AddComponent<UIButton>()->click += Unowned([name] { notes += name + " "; });
        return object;
    }
    // Twenty rows of 100 in a view of 400.
    Ref<UIScrollView> ButtonList() {
        // Row i is centred at 150 - 100 * i, so rows 0 to 3 fill the view from 200 down to -200.
        // The twenty rows are 2000 high, which leaves 2000 - 400 = 1600 to scroll.
        const Ref<SceneObject> view = ClippingPanel({200, 400});
        for (int i = 0; i < 20; ++i) Button("row" + std::to_string(i), {0, 150.f - 100 * i}, view);
        return view->AddComponent<UIScrollView>();
    }
    static std::string TakeNotes() { return std::exchange(notes, ""); }
};

// The notes in order: the later of two buttons at equal depth, then `deep` once its depth is 1,
// then the button on the raised panel. The tap at 80 is inside that button, which reaches to 100,
// but outside the panel's clip, which ends at 25, so `deep` gets it. At alpha 0.01 the panel still
// takes touches; at 0 they fall through to `deep`.
TEST_F(ControlsTest, ATouchGoesToWhatIsDrawnOnTop) {
    const Ref<UIWidget> deep = Button("deep")->GetComponent<UIWidget>();
    Button("later");
    Tap({});
    deep->SetDepth(1);
    Tap({});
    const Ref<SceneObject> panel = ClippingPanel({50, 50});
    panel->GetComponent<UIPanel>()->SetDepth(1);
    Button("clipped", {}, panel);
    Tap({});
    Tap({80, 0});
    for (float alpha : {0.01f, 0.f}) {
        panel->GetComponent<UIPanel>()->SetAlpha(alpha);
        Tap({});
    }
    // Pressed on a button but let go away from it, so it adds no note.
    Drag({}, {400, 0});
    EXPECT_EQ(notes, "later deep clipped deep clipped deep ");
}

TEST_F(ControlsTest, TheLocksHoldMessagesBack) {
    const Ref<SceneObject> left = Button("left", {-200, 0});
    Button("right", {200, 0});
    UICamera::on_key = [](Ref<SceneObject>, KeyCode key) { notes += EnumName(key) + " "; };

    // The lock falls between press and release for the left button, and covers only the press for
    // the right one. Neither half of a touch may make a click by itself.
    Down({-200, 0});
    UICamera::LockInputNotify = true;
    Up({-200, 0});
    Post(InputEvent::KeyDown(KeyCode::Escape));
    Down({200, 0});
    UICamera::LockInputNotify = false;
    Up({200, 0});
    // Taking the notes also empties them, so the last check covers only what follows.
    EXPECT_EQ(TakeNotes(), "");
    // The left button must not stay pressed although its release came while input was locked.
    EXPECT_EQ(left->GetComponent<UIButton>()->GetState(), UIButton::State::Normal);

    UICamera::LockInputExceptObject = left;
    // The spy sits on an object of its own, not on a button, so "spied" shows that the callback
    // object hears the click too, before the button's own callback runs. The right button's tap
    // must leave no click note.
    UICamera::LockInputExceptCallback = &Make<Spy>()->Object();
    Tap({200, 0});
    Tap({-200, 0});
    Post(InputEvent::KeyDown(KeyCode::Escape));
    EXPECT_EQ(notes, "ReleaseHide spied left Escape ");
}

TEST_F(ControlsTest, AButtonShrinksWhilePressedAfterAnyTimeAtRest) {
    const Ref<SceneObject> object = Button("button");
    object->GetComponent<UIButton>()->pressed_scale = 0.9f;
    // Without a rest the press follows at once; with one the button has been idle for seconds. The
    // scale has to reach 0.9 and return to 1 in both cases.
    for (float rest : {0.f, 2.f}) {
        StepFor(rest);
        Down({});
        StepFor(0.5f);
        EXPECT_FLOAT_EQ(object->LocalScale().x, 0.9f) << rest;
        Up({});
        StepFor(0.5f);
        EXPECT_FLOAT_EQ(object->LocalScale().x, 1) << rest;
    }
    // Switched off and on while it was shrunk, it shows its own size, and shrinks again at the next press.
    Down({});
    StepFor(0.5f);
    object->SetActive(false);
    object->SetActive(true);
    Up({});
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1);
    Down({});
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 0.9f);
}

// The spy sets the delay to 0.5 seconds. After 0.4 nothing shows, after 0.6 the tooltip does, and
// the slide hides it. The release is off the button, so neither "spied" nor "button" follows.
TEST_F(ControlsTest, ALongPressShowsAfterItsDelayAndHidesOnADrag) {
    Button("button")->AddComponent<Spy>();
    Down({});
    StepFor(0.4f);
    EXPECT_EQ(notes, "");
    StepFor(0.2f);
    Slide({}, {400, 0});
    Up({400, 0});
    EXPECT_EQ(notes, "Show DragHide ");
}

TEST_F(ControlsTest, AListFollowsTheFingerGlidesAndSpringsBack) {
    const Ref<UIScrollView> view = ButtonList();
    const auto scrolled = [&] { return view->Object().LocalPosition().y; };
    Down({0, -150});
    // The finger rises from -150 to 50, and the content follows it by the same 200.
    Slide({0, -150}, {0, 50});
    EXPECT_NEAR(scrolled(), 200, 1);
    Up({0, 50});
    StepFor(3);
    // The release came at 200, so passing 400 proves the glide. No row may count the drag as a
    // click.
    EXPECT_GT(scrolled(), 400);
    EXPECT_EQ(notes, "");

    // Starts from the very end, at 1600, so that the next drag pulls past it. The view gives way
    // beyond 1650 and then springs back to 1600.
    view->SetDragAmount(0, 1, true);
    Drag({0, -150}, {0, 150});
    EXPECT_GT(scrolled(), 1650);
    StepFor(3);
    EXPECT_NEAR(scrolled(), 1600, 1);

    Post(InputEvent::Wheel(Pixels({}), 100));
    StepFor(2);
    EXPECT_NEAR(scrolled(), 0, 1);
    // Row 7 lies at 150 - 700 = -550, so the content has to move up by 550 to bring it to the
    // centre, where the tap then finds it.
    view->CenterOn(*view->Object().Find("row7"));
    StepFor(2);
    Tap({});
    EXPECT_EQ(notes, "row7 ");
}

// A wide picture on an unclipped panel, as the lobby's world: the screen is the view, however far it has moved.
TEST_F(ControlsTest, AnUnclippedViewSpringsBackToItsEdges) {
    const Ref<SceneObject> panel = &Make<UIPanel>("World", root)->Object();
    const float width = 2 * UIRoot::ViewSize().x;
    Box("picture", {}, {width, 100}, panel);
    const Ref<UIScrollView> view = panel->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Horizontal;
    // The picture is twice the screen's width, so half a screen overhangs on each side. With a
    // screen 1000 wide, the picture is 2000 and the view may move 500 either way.
    const float edge = (width - UIRoot::ViewSize().x) / 2;
    for (float way : {-1.f, 1.f, -1.f}) {
        for (int i = 0; i < 5; ++i) Drag({0, 0}, {way * 400, 0});
        StepFor(3);
        EXPECT_NEAR(view->Object().LocalPosition().x, way * edge, 1) << way;
    }
}

TEST_F(ControlsTest, AHeldItemIsDraggedAsACopyAndAQuickDragScrolls) {
    const Ref<UIScrollView> view = ButtonList();
    Button("slot", {400, 0});
    const Ref<Token> token = view->Object().Find("row1")->AddComponent<Token>();
    token->restriction = Token::Restriction::PressAndHold;
    token->press_and_hold_delay = 0.2f;
    token->clone_on_drag = true;

    // Row 1 is centred at 50. Held for 0.3 seconds, longer than the 0.2 asked for, the token comes
    // loose instead of scrolling the list.
    Down({0, 50});
    StepFor(0.3f);
    Slide({0, 50}, {400, 0});
    // The copy is found under "Dragged" below the root, outside the list's clip, and must be gone
    // after the drop.
    EXPECT_NEAR(Distance(root->Find("Dragged/row1")->LocalPosition(), {400, 0, 0}), 0, 1);
    Up({400, 0});
    EXPECT_FALSE(root->Find("Dragged"));
    EXPECT_EQ(view->Object().LocalPosition().y, 0);

    // The same row dragged without the hold scrolls the list instead. The single "on slot " at the
    // end shows that no second drop took place.
    Drag({0, 50}, {0, 190}, 5);
    EXPECT_GT(view->Object().LocalPosition().y, 100);
    EXPECT_EQ(notes, "on slot ");
}

TEST_F(ControlsTest, AnItemDestroyedInMidDragLeavesNothingBehind) {
    const Ref<Token> token = Box("token", {}, {100, 100})->AddComponent<Token>();
    // Counted before the press, so that a panel made for the drag and left behind would show as a
    // difference.
    const int panels = UIPanel::All().Count();
    Down({});
    Slide({}, {200, 0});
    ASSERT_TRUE(token->IsBeingDragged());
    token->Object().Destroy();
    StepFor(0.1f);
    EXPECT_EQ(UIPanel::All().Count(), panels);
    // The release comes when the token is already gone, and has to pass without trouble.
    Up({200, 0});
}

TEST_F(ControlsTest, AToggleOutlivesItsMarks) {
    const Ref<UIToggle> toggle = Box("toggle", {}, {80, 80})->AddComponent<UIToggle>();
    for (int i = 0; i < 2; ++i) toggle->when_off.Add(Make<UISprite>("mark", &toggle->Object()));
    // The list keeps its entry for the destroyed mark, so the survivor is still at index 1. The
    // tap has to pass over the dead entry and hide the live one.
    toggle->when_off[0]->Object().Destroy();
    Step();
    Tap({});
    EXPECT_EQ(toggle->when_off[1]->Alpha(), 0);
}

TEST_F(ControlsTest, TogglesOfAGroupKeepOneChoiceAndASliderSnaps) {
    List<Ref<UIToggle>> toggles;
    for (float x : {-200.f, 200.f}) toggles.Add(Box("toggle", {x, 300}, {80, 80})->AddComponent<UIToggle>())->group = 1;
    // The second toggle is tapped twice: tapping the chosen one of a group must not switch it off.
    for (float x : {-200.f, 200.f, 200.f}) Tap({x, 300});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());

    const Ref<UISlider> slider = Box("slider", {}, {400, 64})->AddComponent<UISlider>();
    slider->foreground = Make<UISprite>("fill", &slider->Object());
    slider->foreground->SetDimensions(400, 16);
    slider->steps = 5;
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1. The drag ends at x = 90 on a slider reaching from
    // -200 to 200, which is 290 / 400 = 0.725 and snaps to 0.75. The finger's height does not
    // matter once the drag has begun.
    Drag({-190, 0}, {90, 200});
    EXPECT_EQ(slider->GetValue(), 0.75f);
    EXPECT_EQ(slider->foreground->DrawRegion().z, 0.75f);
}

TEST_F(ControlsTest, AFieldEditsByCharactersUpToItsLimitAndRefusesWhatNoFontDraws) {
    const Ref<UIInput> input = Box("field", {}, {120, 64})->AddComponent<UIInput>();
    input->label = Make<UILabel>("text", &input->Object());
    input->label->SetOverflow(UILabel::Overflow::ClampContent);
    input->label->SetDimensions(120, 40);
    input->limit = 12;
    input->submit += Unowned([&] { notes += input->Text(); });

    // Posted before the field has been tapped, so it must not enter the text.
    Post(InputEvent::Text("unheard"));
    Tap({});
    Post(InputEvent::Text("[b]가나\n"));
    // Left puts the cursor between the two Korean letters, and Backspace removes the first. Return
    // submits the rest; the line break typed before neither submitted nor stayed in the text.
    for (KeyCode key : {KeyCode::Left, KeyCode::Backspace, KeyCode::End, KeyCode::Return})
        Post(InputEvent::KeyDown(key));
    EXPECT_EQ(notes, "[b]나");

    Post(InputEvent::Text("1234567😀"));
    // These are 11 characters but 13 bytes in UTF-8, so the limit of 12 counts characters. The
    // emoji would have been the twelfth and is left out all the same.
    EXPECT_EQ(input->Text(), "[b]나1234567");
    // The text is wider than the label, which shows the end being typed and not the start.
    EXPECT_THAT(input->label->Text(), testing::AllOf(testing::EndsWith("567"), testing::Not(testing::StartsWith("["))));

    // No font draws an emoji, so typing or pasting one adds nothing; a text that code sets stands as it is.
    input->SetText("");
    // The escape takes exactly eight digits, so the B after it is a letter of its own.
    Post(InputEvent::Text("A\U0001F409B"));
    EXPECT_EQ(input->Text(), "AB");
    input->SetText("\U0001F409");
    EXPECT_EQ(input->Text(), "\U0001F409");
    // What would make a line show otherwise than it was typed is dropped however it comes: a C1 control, a line or
    // paragraph separator, a direction mark, a byte-order mark, a replacement character, and what shows nothing: a
    // zero-width space or joiner, a word joiner, a soft hyphen, a filler, a tag.
    input->SetText("a\u0085b\u009B\u2028c\u2029d\u200E\u200F\u061Ce\uFEFF\uFFFD");
    EXPECT_EQ(input->Text(), "abcde");
    input->SetText("a\u200Bb\u200Dc\u2060d\u00ADe\u3164f\U000E0041g\uFFF0h\U000E0002i");
    EXPECT_EQ(input->Text(), "abcdefghi");

    input->password = true;
    input->SetText("가b");
    // One dot for each character, not for each byte: the Korean letter takes three bytes but gives
    // one dot.
    EXPECT_EQ(input->label->Text(), "••");
    Tap({400, 0});
    EXPECT_FALSE(Input::TextInputActive());
}

// Two grids below a view arrange their rows one after the other; by the frame's end the view's bar shows them all.
TEST_F(ControlsTest, AViewsBarShowsWhatItsGridsArrangedInTheFrame) {
    const Ref<SceneObject> view_object = ClippingPanel({200, 400});
    const Ref<UIScrollView> view = view_object->AddComponent<UIScrollView>();
    view->vertical_bar = Box("bar", {150, 0}, {20, 400})->AddComponent<UIScrollBar>();
    const Ref<UIRect> shown = view->vertical_bar->GetComponent<UIRect>();
    List<Ref<UIGrid>> grids;
    for (int g = 0; g < 2; ++g) {
        const Ref<SceneObject> column = SceneObject::Create("grid" + std::to_string(g), view_object);
        column->SetLocalPosition({0, 150.f - 300 * g, 0});
        grids.Add(column->AddComponent<UIGrid>());
        grids[g]->arrangement = UIGrid::Arrangement::Vertical;
        grids[g]->cell = {200, 100};
    }
    // With no rows yet there is nothing to scroll, so the bar is hidden.
    Step();
    EXPECT_EQ(shown->Alpha(), 0);

    for (const Ref<UIGrid>& grid : grids) {
        // The rows start on top of each other. Arranged, the first grid's reach from 200 to -100
        // and the second's from -100 to -400: 600 in a view of 400, so the bar shows.
        for (int i = 0; i < 3; ++i) Box("row" + std::to_string(i), {}, {200, 100}, &grid->Object());
        grid->Reposition();
    }
    Step();
    EXPECT_EQ(shown->Alpha(), 1);
    EXPECT_EQ(view->vertical_bar->GetValue(), 0);

    // Only the first grid's 300 remain, which fit in 400, so the bar has to hide again.
    for (const Ref<SceneObject>& row : grids[1]->Object().Children()) row->Destroy();
    Step();
    for (const Ref<UIGrid>& grid : grids) grid->Reposition();
    Step();
    EXPECT_EQ(shown->Alpha(), 0);
}

// Lines laid out before the label had its width from the layout, as in a window opened for the first time, measure a
// column of letters and scroll to its end; once the label has its width they are laid out again and show from the top.
TEST_F(ControlsTest, ATextListLaidOutBeforeItsLabelHadAWidthShowsItsLinesOnceItHasOne) {
    const Ref<SceneObject> view_object = ClippingPanel({400, 200});
    const Ref<UIScrollView> view = view_object->AddComponent<UIScrollView>();
    const Ref<UILabel> label = Make<UILabel>("Text", view_object);
    label->SetPivot(UIWidget::Pivot::Top);
    label->Object().SetLocalPosition({0, 100, 0});
    label->SetDimensions(0, 20);
    const Ref<UITextList> list = view_object->AddComponent<UITextList>();
    list->label = label;
    list->scroll_view = view;
    list->follow_end = true;
    list->Add("You joined channel 1.", false);
    list->Add("Ashenvow: Guild meeting at the tower tonight.");
    // These two make sure that the bad layout really came about; without it the checks below would
    // prove nothing.
    ASSERT_GT(label->Height(), 200) << "one letter a line";
    ASSERT_LT(view->Panel()->ClipOffset().y, -200);

    label->SetWidth(380);
    Step();
    EXPECT_LT(label->Height(), 200);
    EXPECT_FALSE(view->ShouldMove());
    EXPECT_NEAR(view->Panel()->ClipOffset().y, 0, 1) << "the lines show from the top, not past the end";
}

// An arranger with nothing to do rests through the frames; a new child or a call for later still has it arrange.
TEST_F(ControlsTest, AGridArrangesAfterFramesWithNothingToDo) {
    const Ref<SceneObject> parent = SceneObject::Create("parent", root);
    const Ref<UIGrid> grid = parent->AddComponent<UIGrid>();
    grid->automatic = true;
    grid->cell = {100, 100};
    const Ref<SceneObject> first = Box("first", {}, {10, 10}, parent);
    const auto still_frames = [&] {
        for (int frame = 0; frame < 30; ++frame) Step();
    };
    still_frames();
    // Moved off its cell as a marker: it stays at (7, 7) as long as the grid rests, and jumps back
    // to (0, 0) when the grid arranges.
    first->SetLocalPosition({7, 7, 0});
    still_frames();
    EXPECT_EQ(first->LocalPosition(), Vector3(7, 7, 0));

    const Ref<SceneObject> second = Box("second", {}, {10, 10}, parent);
    Step();
    EXPECT_EQ(first->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(second->LocalPosition(), Vector3(100, 0, 0));

    still_frames();
    first->SetLocalPosition({7, 7, 0});
    grid->RepositionLater();
    Step();
    EXPECT_EQ(first->LocalPosition(), Vector3(0, 0, 0));
}

TEST_F(ControlsTest, GridsAndTablesPlaceActiveChildrenInOrder) {
    const Ref<SceneObject> parent = SceneObject::Create("parent", root);
    // Created out of alphabetical order, and with a large inactive box among them, so that a wrong
    // order or a counted inactive child would change the positions.
    const Ref<SceneObject> c = Box("c", {}, {40, 10}, parent);
    const Ref<SceneObject> a = Box("a", {}, {100, 20}, parent);
    Box("a off", {}, {500, 500}, parent)->SetActive(false);
    const Ref<SceneObject> b = Box("b", {}, {60, 40}, parent);

    const Ref<UIGrid> grid = parent->AddComponent<UIGrid>();
    grid->sorting = UIGrid::Sorting::Alphabetic;
    grid->max_per_line = 2;
    grid->origin = UIWidget::Pivot::Top;
    grid->Reposition();
    // Sorted a, b, c with two to a line. The cells are 200 apart and each line is centred, so a
    // and b stand at -100 and 100, and c begins the next line at -100.
    EXPECT_EQ(b->LocalPosition(), Vector3(100, 0, 0));
    EXPECT_EQ(c->LocalPosition(), Vector3(-100, -200, 0));

    const Ref<UITable> table = parent->AddComponent<UITable>();
    table->columns = 2;
    table->spacing = {5, 5};
    table->Reposition();
    // The table takes the children as created: c and a, then b below. With 5 on each side the
    // first column is 60 + 10 = 70 wide, so a is centred at 70 + 110 / 2 = 125. The first row is
    // 20 + 10 = 30 high, so b is centred at -30 - 50 / 2 = -55.
    EXPECT_EQ(a->LocalPosition(), Vector3(125, -15, 0));
    EXPECT_EQ(b->LocalPosition(), Vector3(35, -55, 0));
}

}  // namespace
}  // namespace zqd
