#include "engine/templates/layout_box.h"

#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/window/screen.h"
#include "tests/support/engine/template_test.h"

namespace zqd {

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << " " << rect.y << " " << rect.width << " " << rect.height;
}

namespace {

class Layouts : public TemplateTest {
protected:
    ~Layouts() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // From the screen's centre.
    Rect RectOf(std::string_view name) const {
        const Ref<UIRect> rect = Named<UIRect>(name);
        return TransformRect(RelativeMatrix(rect->Object(), root_.Get()), rect->LocalRect());
    }
    Vector2 OwnSize() const { return built->GetComponent<UIWidget>()->Size(); }
};

TEST_F(Layouts, ShareARowByGrowthAndMinimum) {
    Build(R"(
        <Row size="640 100" padding="10 20" gap="10">
          <Widget name="Fixed" size="90 20" pivot="TopLeft"/>
          <Widget name="One" grow="1" align_self="Stretch"/>
          <Widget name="Two" grow="2" height="20" align_self="End"/>
          <Widget name="Least" grow="1" min_width="200" height="20" align_self="Start"/>
        </Row>)");
    EXPECT_EQ(RectOf("Fixed"), (Rect{-310, -10, 90, 20}));
    EXPECT_EQ(RectOf("One"), (Rect{-210, -30, 100, 60}));
    EXPECT_EQ(RectOf("Two"), (Rect{-100, -30, 200, 20}));
    EXPECT_EQ(RectOf("Least"), (Rect{110, 10, 200, 20}));
}

TEST_F(Layouts, FollowTheirContent) {
    Build(R"(
        <Column padding="10" gap="4">
          <Widget name="Back" anchor="Fill" margin="2"/>
          <Widget name="Wide" size="400 80" scale="0.5"/>
          <Row name="Ends" justify="SpaceBetween"><Widget size="10"/><Widget name="Last" size="10"/></Row>
        </Column>)");
    EXPECT_EQ(OwnSize(), Vector2(220, 74));
    EXPECT_EQ(RectOf("Back"), (Rect{-108, -35, 216, 70}));
    EXPECT_EQ(RectOf("Last"), (Rect{90, -27, 10, 10}));

    Named<UIWidget>("Wide")->Object().SetActive(false);
    Step();
    EXPECT_EQ(OwnSize(), Vector2(40, 30));

    Named<UIWidget>("Last")->SetWidth(50);
    Make<UIWidget>("Added", built)->SetDimensions(20, 20);
    Step();
    EXPECT_EQ(OwnSize(), Vector2(80, 54));
    EXPECT_EQ(RectOf("Added"), (Rect{-10, -17, 20, 20}));
}

// A copy's boxes follow the sizes of the copy's own widgets, and the original stays as it was.
TEST_F(Layouts, FollowTheSizesInACopy) {
    Build(R"(<Column padding="5"><Widget name="Item" size="10"/><Label name="Text" literal="Hi"/></Column>)");
    const Ref<SceneObject> copy = built->Clone(root_);
    Step();
    const Vector2 before = OwnSize();
    copy->FindDescendant("Item")->GetComponent<UIWidget>()->SetWidth(300);
    Step();
    EXPECT_EQ(copy->GetComponent<UIWidget>()->Width(), 310);
    copy->FindDescendant("Text")->GetComponent<UILabel>()->SetText("A text much wider than the item that is above it");
    Step();
    EXPECT_GT(copy->GetComponent<UIWidget>()->Width(), 310);
    EXPECT_EQ(OwnSize(), before);
}

// An object without a widget takes the room of what it holds, wherever that has moved or grown to since.
TEST_F(Layouts, LineUpWhatAnObjectWithoutAWidgetHolds) {
    Build(
        R"(<Row><Node name="Holder"><Widget name="Inner" size="40 20"/></Node><Widget name="Next" size="10"/></Row>)");
    EXPECT_EQ(RectOf("Inner"), (Rect{-25, -10, 40, 20}));
    EXPECT_EQ(RectOf("Next").x, 15);

    const Ref<UIWidget> inner = Named<UIWidget>("Inner");
    const Ref<UIWidget> next = Named<UIWidget>("Next");
    inner->SetWidth(60);
    next->SetWidth(20);
    Step();
    EXPECT_EQ(RectOf("Inner"), (Rect{-40, -10, 60, 20}));
    EXPECT_EQ(RectOf("Next").x, 20);

    inner->Object().SetLocalPosition(inner->Object().LocalPosition() + Vector3(10, 30, 0));
    next->SetHeight(30);
    Step();
    EXPECT_EQ(RectOf("Inner"), (Rect{-40, -10, 60, 20}));
    EXPECT_EQ(RectOf("Next"), (Rect{20, -15, 20, 30}));

    // Its widget taken away, the next box takes the room of what it holds, which is none.
    next->DestroyComponent();
    Step();
    LayoutBox::LayOutUnder(*built);
    EXPECT_EQ(RectOf("Inner").x, -30);
}

TEST_F(Layouts, WrapTextAtTheWidthThatIsLeft) {
    Build(R"(
        <Column width="300">
          <Row gap="20"><Widget size="80 10"/><Label name="Text" grow="1" text_align="Left" literal="Hi"/></Row>
          <Widget name="Below" height="10"/>
        </Column>)");
    const Ref<UILabel> text = Named<UILabel>("Text");
    EXPECT_EQ(RectOf("Text").x, -50);

    text->SetText("A text that is much too long for a single line");
    Step();
    EXPECT_GT(text->LineCount(), 2);
    EXPECT_LE(text->Width(), 200);
    EXPECT_EQ(RectOf("Text").x, -50);
    EXPECT_EQ(RectOf("Below").YMax(), RectOf("Text").y);
    EXPECT_EQ(OwnSize().y, text->Height() + 10);
}

TEST_F(Layouts, GrowAndShrinkWithAText) {
    Build(R"(<Column sprite="panel" padding="8"><Label name="Text" literal="Hi"/></Column>)");
    const Ref<UILabel> text = Named<UILabel>("Text");
    for (const char* words : {"A good deal longer than before", "Short", "Onewordwithoutanybreak"}) {
        text->SetText(words);
        Step();
        EXPECT_EQ(text->LineCount(), 1);
        EXPECT_EQ(OwnSize(), text->Size() + Vector2(16, 16));
    }
}

// A label that shrinks a long text into its width is full size again for a short one, in a box of its own size, in
// one whose height follows it, and in one whose width follows its text within the room of its column.
TEST_F(Layouts, FitALabelToEachNewText) {
    for (const char* box :
         {R"(<Column><Label name="Text" width="200" max_lines="1" overflow="ShrinkContent" literal="Hi"/></Column>)",
          R"(<Column><Label name="Text" size="200 40" max_lines="1" overflow="ShrinkContent" literal="Hi"/></Column>)",
          R"(<Column width="200" align="Start"><Label name="Text" max_lines="1" overflow="ShrinkContent" literal="Hi"/>
            </Column>)"}) {
        Build(box);
        const Ref<UILabel> text = Named<UILabel>("Text");
        Step();
        const float full = text->Scale();
        text->SetText("A good deal longer than the room it has");
        Step();
        EXPECT_LT(text->Scale(), full) << box;
        text->SetText("Hi");
        Step();
        EXPECT_FLOAT_EQ(text->Scale(), full) << box;
    }
}

TEST_F(Layouts, KeepToTheEdgesOfAnyScreen) {
    Build(R"(
        <Node>
          <Row name="Bar" anchor="FillTop" height="80" justify="End"><Widget name="Gear" size="64"/></Row>
          <Widget anchor="Left" size="100"><Widget name="Dim" anchor="Fill" anchor_to="Screen"/></Widget>
        </Node>)");
    for (const auto& [width, view] : {std::pair(1440, Vector2(1440, 960)), {2400, {2400, 960}}, {1280, {1440, 1080}}}) {
        Screen::SetSize(width, 960);
        Step();
        EXPECT_EQ(RectOf("Gear"), (Rect{view.x / 2 - 64, view.y / 2 - 72, 64, 64}));
        EXPECT_EQ(RectOf("Dim"), Rect::FromCenter({}, view));
    }
}

// Frames in which nothing changes pass by the anchors; a change after them still reaches each kind: one anchored to the
// screen inside a box that a column moves, one that follows a widget above a plain object, and the view itself.
TEST_F(Layouts, FollowWhatTheyAreAnchoredToAfterStillFrames) {
    Build(R"(
        <Node>
          <Column name="Column">
            <Widget name="Top" size="100 40"/>
            <Widget name="Holder" size="100 40"><Widget name="Dim" anchor="Fill" anchor_to="Screen"/></Widget>
          </Column>
          <Widget name="Frame" size="100"><Node><Widget name="Back" anchor="Fill"/></Node></Widget>
        </Node>)");
    const auto still_frames = [&] {
        for (int frame = 0; frame < 30; ++frame) Step();
    };
    const Rect view = Rect::FromCenter({}, {1440, 960});
    still_frames();
    ASSERT_EQ(RectOf("Dim"), view);
    ASSERT_EQ(RectOf("Back"), (Rect{-50, -50, 100, 100}));

    const Rect holder = RectOf("Holder");
    Named<UIWidget>("Top")->SetHeight(100);
    Step();
    EXPECT_NE(RectOf("Holder"), holder);
    EXPECT_EQ(RectOf("Dim"), view);

    still_frames();
    Named<UIWidget>("Frame")->SetDimensions(300, 200);
    Step();
    EXPECT_EQ(RectOf("Back"), (Rect{-150, -100, 300, 200}));

    still_frames();
    Screen::SetSize(2400, 960);
    Step();
    EXPECT_EQ(RectOf("Dim"), Rect::FromCenter({}, {2400, 960}));
    EXPECT_EQ(RectOf("Back"), (Rect{-150, -100, 300, 200}));
}

// A box below a plain object follows the first rectangle above it, whichever that becomes.
TEST_F(Layouts, FollowTheRectangleAboveAsTheHierarchyChanges) {
    Build(R"(
        <Node>
          <Widget name="Small" size="100"><Node><Widget name="Back" anchor="Fill"/></Node></Widget>
          <Widget name="Large" size="300 200"/>
        </Node>)");
    EXPECT_EQ(RectOf("Back"), (Rect{-50, -50, 100, 100}));

    SceneObject& holder = *Named<UIWidget>("Back")->Object().RawParent();
    holder.SetParent(&Named<UIWidget>("Large")->Object());
    Step();
    EXPECT_EQ(RectOf("Back"), (Rect{-150, -100, 300, 200}));

    const Ref<UIWidget> own = holder.AddComponent<UIWidget>();
    own->SetDimensions(40, 40);
    Step();
    EXPECT_EQ(RectOf("Back"), (Rect{-20, -20, 40, 40}));

    own->DestroyComponent();
    Step();
    EXPECT_EQ(RectOf("Back"), (Rect{-150, -100, 300, 200}));
}

// A move lays out again only the boxes that follow a rectangle outside the moved object. Each pass sets a wrapped
// text's limit, so a limit set by hand shows which box was not laid out.
TEST_F(Layouts, LayOutAgainOnlyWhatFollowsARectangleOutsideAMovedObject) {
    Build(R"(
        <Node>
          <Widget name="Holder" size="300 200"/>
          <Node name="Moved">
            <Label name="Outside" anchor="FillTop" overflow="ResizeFreely" literal="Hi"/>
            <Widget name="Card" size="100 60">
              <Label name="Inside" anchor="FillBottom" margin="0 0 0 4" overflow="ResizeFreely" literal="Hi"/>
            </Widget>
          </Node>
        </Node>)");
    const Ref<UILabel> outside = Named<UILabel>("Outside");
    const Ref<UILabel> inside = Named<UILabel>("Inside");
    EXPECT_EQ(inside->MaxWidth(), 100);
    for (const Ref<UILabel>& label : {outside, inside}) label->SetMaxWidth(1000);
    const Rect inside_before = RectOf("Inside");

    built->FindDescendant("Moved")->SetParent(&Named<UIWidget>("Holder")->Object());
    Step();
    EXPECT_EQ(outside->MaxWidth(), 300);
    EXPECT_EQ(inside->MaxWidth(), 1000);
    EXPECT_EQ(RectOf("Outside").YMax(), 100);
    EXPECT_EQ(RectOf("Inside"), inside_before);

    // Where a whole new pass puts them.
    const Rect outside_moved = RectOf("Outside");
    LayoutBox::LayOutUnder(*built);
    EXPECT_EQ(inside->MaxWidth(), 100);
    EXPECT_EQ(RectOf("Outside"), outside_moved);
    EXPECT_EQ(RectOf("Inside"), inside_before);
}

// An anchored box that moves under a parent of the same rectangle stands where a pass would put it, and is not laid out
// again; under another rectangle it is, and so is one anchored to the screen under a parent placed elsewhere.
TEST_F(Layouts, LayOutAMovedAnchoredBoxAgainOnlyWhereWhatItFollowsDiffers) {
    Build(R"(
        <Node>
          <Widget name="First" size="300 200">
            <Widget name="Filling" anchor="Fill">
              <Label name="Inside" anchor="FillBottom" overflow="ResizeFreely" literal="Hi"/>
            </Widget>
          </Widget>
          <Widget name="Same" size="300 200"/>
          <Widget name="Smaller" size="200 100"/>
          <Widget name="Aside" anchor="Left" size="100"/>
          <Node name="Plain"><Widget name="Dim" anchor="Fill" anchor_to="Screen"/></Node>
        </Node>)");
    const Ref<UILabel> inside = Named<UILabel>("Inside");
    const auto move = [&](std::string_view name, std::string_view under) {
        built->FindDescendant(name)->SetParent(built->FindDescendant(under));
        Step();
    };
    EXPECT_EQ(inside->MaxWidth(), 300);
    inside->SetMaxWidth(1000);

    move("Filling", "Same");
    EXPECT_EQ(inside->MaxWidth(), 1000);
    EXPECT_EQ(RectOf("Filling"), RectOf("Same"));

    move("Filling", "Smaller");
    EXPECT_EQ(inside->MaxWidth(), 200);
    EXPECT_EQ(RectOf("Filling"), RectOf("Smaller"));

    const Rect screen = RectOf("Dim");
    move("Dim", "Aside");
    EXPECT_EQ(RectOf("Dim"), screen);
}

// A copy made while a `CopyingLaidOut` lives keeps the layout that it was copied with, but for the boxes that follow a
// rectangle outside it that differs, or whose widget has another size. Limits set by hand show which were laid out.
TEST_F(Layouts, CopiesKeepTheirLayoutUnlessWhatTheyReadDiffers) {
    Build(R"(
        <Node>
          <Widget name="Holder" size="300 200"/>
          <Node name="Off" active="false"/>
          <Widget name="Card" size="100 60">
            <Label name="Inside" anchor="FillBottom" overflow="ResizeFreely" literal="Hi"/>
          </Widget>
          <Label name="Outside" anchor="FillTop" overflow="ResizeFreely" literal="Hi"/>
        </Node>)");
    for (const char* name : {"Outside", "Inside"}) Named<UILabel>(name)->SetMaxWidth(1000);
    const auto copy = [&](std::string_view name, std::string_view under) {
        const LayoutBox::CopyingLaidOut copying;
        return built->FindDescendant(name)->Clone(under.empty() ? built : built->FindDescendant(under));
    };
    const auto limit = [](const Ref<SceneObject>& object, std::string_view name = {}) {
        return (name.empty() ? object : object->FindDescendant(name))->GetComponent<UILabel>()->MaxWidth();
    };

    const Ref<SceneObject> same = copy("Outside", "");
    const Ref<SceneObject> held = copy("Outside", "Holder");
    const Ref<SceneObject> card = copy("Card", "Holder");
    const Ref<SceneObject> off = copy("Card", "Off");
    Step();
    EXPECT_EQ(limit(same), 1000);
    EXPECT_EQ(limit(held), 300);
    EXPECT_EQ(limit(card, "Inside"), 1000);
    EXPECT_EQ(same->GetComponent<UILabel>()->LocalRect(), Named<UILabel>("Outside")->LocalRect());
    // Switched on later, it may have changed in between.
    built->FindDescendant("Off")->SetActive(true);
    Step();
    EXPECT_EQ(limit(off, "Inside"), 100);

    // A template's copy whose widget was given another size before its box could hear of it.
    Template resized("Line", R"(<Row><Widget name="Cell" size="20"/><Widget name="Next" size="10"/></Row>)",
                     "test.xml");
    resized.Prototype()->FindDescendant("Cell")->GetComponent<UIWidget>()->SetWidth(50);
    built = resized.Instantiate(root_);
    EXPECT_EQ(RectOf("Next").x, 20);
}

// A copy moved under a parent that is off after its copying keeps its layout when it is switched on before the frame's
// layout, but for the boxes that read what changed while it was off; switched on after that layout, it is laid out
// anew.
TEST_F(Layouts, ACopyMovedOffKeepsItsLayoutWhenSwitchedOnWithinTheFrame) {
    Build(R"(
        <Node>
          <Widget name="Card" size="100 60">
            <Label name="Inside" anchor="FillBottom" overflow="ResizeFreely" literal="Hi"/>
          </Widget>
          <Node name="Off" active="false"/>
        </Node>)");
    Named<UILabel>("Inside")->SetMaxWidth(1000);
    const Ref<SceneObject> off = built->FindDescendant("Off");
    const auto moved_off = [&] {
        Ref<SceneObject> copy;
        {
            const LayoutBox::CopyingLaidOut copying;
            copy = built->FindDescendant("Card")->Clone(built);
        }
        copy->SetParent(off);
        LayoutBox::KeepCopiedLayoutUntilFlush(*copy);
        return copy;
    };
    const auto limit = [](const Ref<SceneObject>& copy) {
        return copy->FindDescendant("Inside")->GetComponent<UILabel>()->MaxWidth();
    };

    const Ref<SceneObject> kept = moved_off();
    const Ref<SceneObject> resized = moved_off();
    resized->GetComponent<UIWidget>()->SetWidth(160);
    off->SetActive(true);
    Step();
    EXPECT_EQ(limit(kept), 1000);
    EXPECT_EQ(limit(resized), 160);

    off->SetActive(false);
    const Ref<SceneObject> later = moved_off();
    Step();
    off->SetActive(true);
    Step();
    EXPECT_EQ(limit(later), 100);
}

// A copy takes what its original's boxes found inside it and lays out as the original does, following its own widgets.
// What lies above the copy is found anew: under a panel of another size, the boxes whose way up leaves the copy follow
// that panel.
TEST_F(Layouts, ACopyLaysOutAsItsOriginalAndFollowsWhatLiesAboveItsNewPlace) {
    Build(R"(
        <Node>
          <Widget size="300 200">
            <Panel name="Wide" clipping="SoftClip" anchor="Fill">
              <Node name="Original">
                <Node><Widget name="Back" anchor="Fill" margin="4"/></Node>
                <Widget name="Card" size="100 60">
                  <Node><Label name="Title" anchor="FillTop" overflow="ResizeFreely" literal="Hi"/></Node>
                  <Widget name="Mark" anchor="BottomRight" size="10"/>
                </Widget>
              </Node>
            </Panel>
          </Widget>
          <Widget size="120 80"><Panel name="Narrow" clipping="SoftClip" anchor="Fill"/></Widget>
        </Node>)");
    const Ref<SceneObject> original = built->FindDescendant("Original");
    const auto rect_in = [](const Ref<SceneObject>& tree, std::string_view name) {
        const Ref<UIRect> rect = tree->FindDescendant(name)->GetComponent<UIRect>();
        return TransformRect(RelativeMatrix(rect->Object(), tree.Get()), rect->LocalRect());
    };
    const Ref<SceneObject> copy = original->Clone(built->FindDescendant("Narrow"));
    Step();
    EXPECT_EQ(rect_in(original, "Back"), (Rect{-146, -96, 292, 192}));
    EXPECT_EQ(rect_in(copy, "Back"), (Rect{-56, -36, 112, 72}));
    for (const char* name : {"Card", "Title", "Mark"}) EXPECT_EQ(rect_in(copy, name), rect_in(original, name)) << name;

    copy->FindDescendant("Card")->GetComponent<UIWidget>()->SetWidth(160);
    Step();
    EXPECT_EQ(rect_in(copy, "Mark"), (Rect{70, -30, 10, 10}));
    EXPECT_EQ(copy->FindDescendant("Title")->GetComponent<UILabel>()->MaxWidth(), 160);
    EXPECT_EQ(original->FindDescendant("Title")->GetComponent<UILabel>()->MaxWidth(), 100);
    EXPECT_EQ(rect_in(original, "Mark"), (Rect{40, -30, 10, 10}));
}

// A template's copy comes laid out within itself, also where it fills a parent of another size than its own. What else
// waits, the column that takes it in too, is laid out before the frame is drawn.
TEST_F(Layouts, ACopyIsLaidOutWithinItselfAndTheRestWithTheFrame) {
    Build(R"(
        <Node>
          <Widget name="Holder" size="300 200"/>
          <Column name="List"><Widget size="100 20"/></Column>
          <Widget name="Other" size="50"><Widget name="Pinned" anchor="TopLeft" size="10"/></Widget>
        </Node>)");
    Template filling("Filling", R"(<Widget anchor="Fill"><Widget name="Mark" anchor="Right" size="10"/></Widget>)",
                     "test.xml");
    Template line("Line", R"(<Widget size="100 30"/>)", "test.xml");
    const auto rect_of = [&](const Ref<SceneObject>& object) {
        return TransformRect(RelativeMatrix(*object, root_.Get()), object->GetComponent<UIWidget>()->LocalRect());
    };
    const Rect pinned = RectOf("Pinned");
    Named<UIWidget>("Other")->SetWidth(70);
    const Ref<SceneObject> filled = filling.Instantiate(built->FindDescendant("Holder"));
    const Ref<SceneObject> added = line.Instantiate(built->FindDescendant("List"));
    const Rect mark = RectOf("Mark");
    const Rect added_before = rect_of(added);
    EXPECT_EQ(filled->GetComponent<UIWidget>()->Size(), Vector2(300, 200));
    EXPECT_EQ(mark.x + mark.width, rect_of(filled).x + 300);
    EXPECT_EQ(RectOf("Pinned"), pinned);

    Step();
    EXPECT_EQ(RectOf("Mark"), mark);
    EXPECT_NE(RectOf("Pinned"), pinned);
    const Rect list = RectOf("List");
    EXPECT_EQ(list.height, 50);
    EXPECT_EQ(rect_of(added), (Rect{list.x, list.y, 100, 30}));
    EXPECT_NE(rect_of(added), added_before);
}

// A stack of its own size gives each child the same room, so it lays out no child when it loses one and only the new
// one when it gains one. Limits set by hand show which labels were laid out.
TEST_F(Layouts, PlaceOnlyANewChildOfAStackOfItsOwnSize) {
    Build(R"(
        <Node>
          <Stack name="Stack" size="400 300" padding="10">
            <Label name="Kept" overflow="ResizeFreely" align_self="Start" literal="Hi"/>
            <Widget name="Lost" size="100 50" align_self="End"/>
            <Widget name="Corner" anchor="TopRight" size="30"/>
          </Stack>
          <Widget name="Elsewhere" size="200"><Label name="Moved" overflow="ResizeFreely" literal="Hi"/></Widget>
        </Node>)");
    SceneObject& stack = Named<UIWidget>("Stack")->Object();
    const Ref<UILabel> kept = Named<UILabel>("Kept");
    const Ref<UILabel> moved = Named<UILabel>("Moved");
    const Rect kept_before = RectOf("Kept");
    kept->SetMaxWidth(1000);

    Named<UIWidget>("Lost")->Object().Destroy();
    Named<UIWidget>("Corner")->Object().SetParent(&Named<UIWidget>("Elsewhere")->Object());
    Step();
    EXPECT_EQ(kept->MaxWidth(), 1000);
    EXPECT_EQ(RectOf("Kept"), kept_before);

    moved->Object().SetParent(&stack);
    const Ref<UILabel> added = Make<UILabel>("Added", &stack);
    added->SetOverflow(UILabel::Overflow::ResizeFreely);
    added->SetText("Hi");
    Step();
    EXPECT_EQ(kept->MaxWidth(), 1000);
    EXPECT_EQ(moved->MaxWidth(), 380);
    EXPECT_EQ(added->MaxWidth(), 380);
    const std::vector<Rect> placed = {RectOf("Kept"), RectOf("Moved"), RectOf("Added")};
    EXPECT_EQ(placed[0], kept_before);

    // Where a whole new pass puts them.
    LayoutBox::LayOutUnder(*built);
    EXPECT_EQ(kept->MaxWidth(), 380);
    EXPECT_EQ((std::vector{RectOf("Kept"), RectOf("Moved"), RectOf("Added")}), placed);
}

// What a pass moves may ask for layout and flush again, as a listener may: the pass goes on with all that it had,
// queued inner boxes first, and puts each where a whole pass would; what was asked for on the way follows in the next
// round.
class FlushesWhenMoved : public Component {
public:
    Ref<LayoutBox> then;

    void OnTransformChanged(const SceneObject&) override {
        if (!then) return;
        std::exchange(then, {})->SetGap(8);
        LayoutBox::Flush();
    }
};

TEST_F(Layouts, LayOutAllThatWasQueuedThoughAFlushIsAskedForOnTheWay) {
    Build(R"(
        <Node>
          <Widget name="Holder" size="300">
            <Widget size="200"><Column name="Deep"><Widget size="10"/><Widget name="DeepLast" size="10"/></Column></Widget>
          </Widget>
          <Column name="Outer" padding="5">
            <Widget name="Wide" size="40 10"/>
            <Widget name="Filler" anchor="Fill"><Column name="Inside"><Widget size="10"/><Widget size="10"/></Column></Widget>
          </Column>
          <Column name="Moving"><Widget size="10"/><Widget name="Mover" size="10"/></Column>
          <Column name="Later"><Widget size="10"/><Widget name="LaterLast" size="10"/></Column>
        </Node>)");
    const auto column = [&](std::string_view name) { return built->FindDescendant(name)->GetComponent<LayoutBox>(); };
    Named<UIWidget>("Mover")->Object().AddComponent<FlushesWhenMoved>()->then = column("Later");

    column("Inside")->SetGap(3);
    column("Deep")->SetGap(4);
    column("Moving")->SetGap(6);
    Named<UIWidget>("Wide")->SetWidth(90);
    Step();
    const std::vector<Rect> placed = {RectOf("DeepLast"), RectOf("Mover"), RectOf("LaterLast"), RectOf("Filler")};
    EXPECT_EQ(RectOf("DeepLast").y, RectOf("Deep").y);
    EXPECT_EQ(RectOf("Deep").height, 24);
    EXPECT_EQ(RectOf("Moving").height, 26);
    EXPECT_EQ(RectOf("Later").height, 28);
    EXPECT_EQ(RectOf("Filler").width, 100);
    EXPECT_EQ(RectOf("Inside").height, 23);

    LayoutBox::LayOutUnder(*built);
    EXPECT_EQ((std::vector{RectOf("DeepLast"), RectOf("Mover"), RectOf("LaterLast"), RectOf("Filler")}), placed);
}

// A column of its own size lays out nothing when it loses an anchored child or one that is off, and closes up when it
// loses one that takes room.
TEST_F(Layouts, CloseUpAColumnOfItsOwnSizeOnlyWhereItsLineChanged) {
    Build(R"(
        <Column size="300 400" justify="Start">
          <Widget name="Top" size="100 50"/>
          <Widget name="Off" size="100 70" active="false"/>
          <Widget name="Gone" size="100 60"/>
          <Label name="Last" overflow="ResizeFreely" literal="Hi"/>
          <Widget name="Badge" anchor="TopRight" size="20"/>
        </Column>)");
    const Ref<UILabel> last = Named<UILabel>("Last");
    const Rect last_before = RectOf("Last");
    last->SetMaxWidth(1000);

    for (const char* name : {"Badge", "Off"}) Named<UIWidget>(name)->Object().Destroy();
    Step();
    EXPECT_EQ(last->MaxWidth(), 1000);
    EXPECT_EQ(RectOf("Last"), last_before);

    Named<UIWidget>("Gone")->Object().Destroy();
    Step();
    EXPECT_EQ(last->MaxWidth(), 300);
    EXPECT_EQ(RectOf("Last").YMax(), RectOf("Top").y);
}

TEST_F(Layouts, LineUpAReusedItemThatCodePutAtTheOrigin) {
    Build(R"(<Row><Widget size="100"/><Widget name="Item" size="100"/></Row>)");
    SceneObject& item = Named<UIWidget>("Item")->Object();
    for (bool active : {true, false}) {
        item.SetActive(active);
        Step();
        item.ResetLocalPlace();
        item.SetActive(true);
        Step();
        EXPECT_EQ(RectOf("Item"), (Rect{0, -50, 100, 100}));
    }
}

TEST_F(Layouts, PlaceWhatMovesUnderAFreeBoxShownOrNot) {
    Build(R"(
        <Node>
          <Widget name="Area" size="400 200" pivot="TopLeft"><Widget anchor="TopLeft" size="50"/></Widget>
          <Widget name="Shelf" size="10" anchor="Right">
            <Widget name="Shown" anchor="Bottom" size="100 20"/>
            <Widget name="Hidden" anchor="TopRight" size="30" active="false"/>
          </Widget>
        </Node>)");
    SceneObject& area = Named<UIWidget>("Area")->Object();
    for (const char* name : {"Shown", "Hidden"}) Named<UIWidget>(name)->Object().SetParent(&area);
    Step();
    EXPECT_EQ(RectOf("Shown"), (Rect{150, -200, 100, 20}));
    Named<UIWidget>("Hidden")->Object().SetActive(true);
    EXPECT_EQ(RectOf("Hidden"), (Rect{370, -30, 30, 30}));
}

// What a template switches off is laid out when a copy switches it on, as if it had been on from the start.
TEST_F(Layouts, LayOutWhatATemplateSwitchesOffOnceItIsSwitchedOn) {
    constexpr std::string_view kTemplate = R"(
        <Stack size="600 400">
          <Column name="Layout" anchor="Fill" margin="20" padding="10" gap="8" align="Stretch" active="$on">
            <Row gap="12"><Widget name="Cell" size="60 40"/><Label name="Title" grow="1" literal="Days"/></Row>
            <Widget name="Grid" height="120"><Widget name="Corner" anchor="BottomRight" size="30"/></Widget>
          </Column>
        </Stack>)";
    const auto rects = [&](std::string_view on) {
        std::string xml(kTemplate);
        xml.replace(xml.find("$on"), 3, on);
        Build(xml);
        Named<UIWidget>("Layout")->Object().SetActive(true);
        Step();
        return std::vector{RectOf("Layout"), RectOf("Cell"), RectOf("Title"), RectOf("Grid"), RectOf("Corner")};
    };
    EXPECT_EQ(rects("false"), rects("true"));
    EXPECT_EQ(rects("false")[4], (Rect{240, 2, 30, 30}));
}

TEST_F(Layouts, KeepWhatScrollingAndTweensHaveMoved) {
    Build(R"(
        <Column size="200 300">
          <Widget name="Head" height="100"/>
          <Panel name="View" clipping="SoftClip" grow="1">
            <Column name="Content" anchor="FillTop"><Widget name="Item" height="500"/></Column>
          </Panel>
        </Column>)");
    EXPECT_EQ(RectOf("View"), (Rect{-100, -150, 200, 200}));
    EXPECT_EQ(RectOf("Item"), (Rect{-100, -450, 200, 500}));

    const Ref<UIPanel> view = Named<UIPanel>("View");
    view->Object().SetLocalPosition(view->Object().LocalPosition() + Vector3(0, 30, 0));
    view->SetClipOffset({0, -30});
    Named<UIWidget>("Head")->SetHeight(60);
    Step();
    EXPECT_EQ(RectOf("View"), (Rect{-100, -150, 200, 240}));
    EXPECT_EQ(RectOf("Item").YMax(), 120);
}

// What a setter changes of what a box reads is laid out before the next frame, without a change of size or of parent:
// a panel's clip, a pivot, a text in a side that follows it, a table's arrangement in a box that measures it.
TEST_F(Layouts, LayOutWhatASetterChangesOfWhatTheyRead) {
    Build(R"(
        <Node>
          <Widget name="Frame" size="300 200"><Panel name="Clip" clipping="SoftClip" anchor="Fill"/></Widget>
          <Widget name="Area" size="400 200"><Widget name="Corner" anchor="TopLeft" size="50"/></Widget>
          <Row name="Line" anchor="Bottom"><Label name="Text" width="200" max_lines="1" overflow="ShrinkContent"
                                                  literal="Hi"/></Row>
          <Row name="Names" anchor="Left"><Label name="Name" max_lines="1" overflow="ShrinkContent" literal="Hi"/></Row>
          <Column name="Cover" padding="8" anchor="Right"><Widget size="50"/></Column>
          <Stack name="Button" size="400 100" anchor="Top">
            <Node name="Table" class="UITable" columns="2">
              <Label name="First" overflow="ResizeFreely" literal="One"/>
              <Label name="Second" overflow="ResizeFreely" literal="Two"/>
            </Node>
          </Stack>
        </Node>)");
    const Ref<UIPanel> clip = Named<UIPanel>("Clip");
    clip->SetBaseClipRegion({0, 0, 1440, 200});
    LayoutBox::Flush();
    EXPECT_EQ(clip->BaseClipRegion(), Vector4(0, 0, 300, 200));

    Named<UIWidget>("Corner")->SetPivot(UIWidget::Pivot::TopLeft);
    LayoutBox::Flush();
    EXPECT_EQ(RectOf("Corner"), (Rect{-200, 50, 50, 50}));

    const Ref<UILabel> text = Named<UILabel>("Text");
    text->SetFontSize(text->FontSize() * 2);
    LayoutBox::Flush();
    EXPECT_EQ(text->Height(), std::ceil(text->MeasureText().y));

    // A label whose width follows its text takes the width of a new one rather than shrinking it into the old.
    const Ref<UILabel> name = Named<UILabel>("Name");
    const float full = name->Scale();
    name->SetText("A good deal longer");
    LayoutBox::Flush();
    EXPECT_EQ(name->Width(), std::ceil(name->MeasureText().x));
    EXPECT_FLOAT_EQ(name->Scale(), full);

    // Anchored, a box's widget follows its target; let go, it follows its content again.
    const Ref<UIWidget> cover = Named<UIWidget>("Cover");
    cover->SetAnchor(built->FindDescendant("Frame"));
    LayoutBox::Flush();
    EXPECT_EQ(cover->Size(), Vector2(300, 200));
    cover->SetAnchor(nullptr);
    LayoutBox::Flush();
    EXPECT_EQ(cover->Size(), Vector2(66, 66));

    // Arranged anew, the table keeps to the middle of its button.
    Named<UILabel>("Second")->SetText("A good deal longer");
    built->FindDescendant("Table")->GetComponent<UITable>()->Reposition();
    LayoutBox::Flush();
    const Rect first = RectOf("First");
    const Rect second = RectOf("Second");
    const Rect button = RectOf("Button");
    EXPECT_NEAR(first.x - button.x, button.XMax() - second.XMax(), 1);
}

}  // namespace
}  // namespace zqd
