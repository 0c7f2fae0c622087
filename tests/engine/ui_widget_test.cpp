/*
 * Draws widgets, panels, anchors, sprites and textures on a small stage and reads the result back
 * pixel by pixel. Boxes of plain colours overlap on purpose, so the colour at one point tells
 * which was drawn last, clipped or faded. Many tests take a first picture or step before the
 * change they are about, so that panels, alpha, geometry and textures already kept from an earlier
 * frame have to be found out of date. Others count draw calls and geometry fills, or ask whether a
 * texture is on the graphics device.
 */
#include "base/guards.h"
#include "base/resources.h"
#include "engine/assets/asset_store.h"
#include "engine/render/loaded_pictures.h"
#include "engine/render/material.h"
#include "engine/toolkit/panel_geometry.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_texture.h"
#include "tests/support/engine/ui_test.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using UIWidgetTest = UITest;
using Sprite = UIBasicSprite;

// Written as ColorAt returns them. The last is the background, which shows where nothing is drawn.
constexpr char kRed[] = "FF0000";
constexpr char kGreen[] = "00FF00";
constexpr char kBlue[] = "0000FF";
constexpr char kGround[] = "000000";

// Its left half has one colour and its right half another.
Shared<Texture> Halves(Color left, Color right) {
    const auto texture = MakeShared<Texture>(16, 16);
    // The index counts along rows of 16: the remainder is the column and the quotient the row.
    for (int i = 0; i < 256; ++i) texture->SetPixel(i % 16, i / 16, i % 16 < 8 ? left : right);
    return texture;
}

Shared<UIAtlas> AtlasOf(Color color) {
    const auto atlas = MakeShared<UIAtlas>();
    atlas->SetTexture(Halves(color, color));
    // The sprite takes the whole sheet. Its size on screen is its pixels divided by the last
    // number: 16 / 0.5 = 32 units.
    atlas->AddSprite({"mark", {0, 0, 16, 16}, {}, 0.5f});
    return atlas;
}

TEST_F(UIWidgetTest, DrawsByPanelThenDepthThenHierarchy) {
    const auto red = AddBox(Color::Red());
    const auto green = AddBox(Color::Green());
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kGreen);

    // At equal depth the later sibling is drawn on top, so moving green to the front of the list
    // puts it under red.
    green->Object().SetSiblingIndex(0);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kRed);

    green->SetDepth(5);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kGreen);

    const auto panel = Add<UIPanel>();
    red->Object().SetParent(&panel->Object());
    Shoot();
    // Red is on top although green has depth 5 and red has none: depths of widgets count within
    // their panel, and the panel comes first.
    EXPECT_EQ(ColorAt(0, 0), kRed);

    panel->SetDepth(-1);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kGreen);

    green->Object().Destroy();
    // Just the component goes. Its object and the red box stay, and the box has to find the next
    // panel up.
    panel->DestroyComponent();
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kRed);
}

// The widgets of a subtree draw through the nearest panel above them however they came there: moved together, switched
// off and on again, or given a panel of their own in between.
TEST_F(UIWidgetTest, WidgetsMovedOrSwitchedOnTogetherFollowTheNearestPanel) {
    const auto back = Add<UIPanel>();
    const auto front = Add<UIPanel>();
    front->SetDepth(1);
    AddBox(Color::Green(), {}, &front->Object());
    // Not the panel's own object, so that only the widgets that come can tell the panel.
    const auto stand = Add<UIWidget>({}, &front->Object());
    const auto holder = Add<UIWidget>({}, &back->Object());
    const auto red = AddBox(Color::Red(), {}, &holder->Object());
    // Depth 5 does not help red while its panel is behind the other; it decides once both boxes
    // share a panel.
    red->SetDepth(5);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kGreen);

    // Off, on and moved with no frame in between, so the panel must be right at the end, whichever
    // steps led there.
    holder->Object().SetActive(false);
    holder->Object().SetActive(true);
    holder->Object().SetParent(&stand->Object());
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kRed);

    holder->Object().SetActive(false);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kGreen);
    holder->Object().SetActive(true);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kRed);

    holder->Object().SetParent(&back->Object());
    holder->Object().SetActive(false);
    holder->Object().SetActive(true);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kGreen);

    const auto own = holder->Object().AddComponent<UIPanel>();
    // Depth 2 puts this panel before the front one, whose depth is 1, so red shows wherever the
    // holder hangs.
    own->SetDepth(2);
    holder->Object().SetActive(false);
    holder->Object().SetActive(true);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kRed);

    // A panel takes the widgets that it draws along wherever it goes, and they keep their order there.
    holder->Object().SetParent(&stand->Object());
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kRed);
    const auto blue = AddBox(Color::Blue(), {}, &holder->Object());
    // Red and blue now have the same depth in the same panel, so their order among siblings
    // decides: blue as the later one, then red once blue is moved to the start.
    blue->SetDepth(5);
    holder->Object().SetParent(&back->Object());
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kBlue);
    blue->Object().SetSiblingIndex(0);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kRed);
    // Depth 0 is below the front panel's 1, so all that this panel draws falls behind green.
    own->SetDepth(0);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kGreen);
}

// A widget keeps the panel that it found until the way up to it changes: a panel given to or taken from an object on
// the way, an object on the way moved, or a copy put under another panel. What is made or changed elsewhere keeps it.
TEST_F(UIWidgetTest, AWidgetFindsItsPanelAgainOnceTheWayUpChanges) {
    const auto outer = Add<UIPanel>();
    const auto holder = Add<UIWidget>({}, &outer->Object());
    const Ref<SceneObject> between = SceneObject::Create("Between", &holder->Object());
    const auto inner = Add<UIWidget>({}, between);
    const auto leaf = Add<UIWidget>({}, &inner->Object());
    // Asking makes the widget look for its panel. The first round of questions matters for that
    // reason: what comes after has to undo an answer already found.
    const auto panel_of = [](const Ref<UIWidget>& widget) { return widget->Panel().Get(); };
    EXPECT_EQ(panel_of(holder), outer.Get());
    EXPECT_EQ(panel_of(inner), outer.Get());
    EXPECT_EQ(panel_of(leaf), outer.Get());

    const auto elsewhere = Add<UIPanel>();
    // A widget and a panel made in another branch must not disturb the answer here.
    Add<UIWidget>({}, &elsewhere->Object())->Object().AddComponent<UIPanel>();
    EXPECT_EQ(panel_of(leaf), outer.Get());

    // Between two widgets that have found theirs.
    const Ref<UIPanel> own = between->AddComponent<UIPanel>();
    EXPECT_EQ(panel_of(leaf), own.Get());
    EXPECT_EQ(panel_of(inner), own.Get());
    // The holder is above the new panel, so it keeps the outer one while the two widgets below
    // change.
    EXPECT_EQ(panel_of(holder), outer.Get());
    own->DestroyComponent();
    EXPECT_EQ(panel_of(inner), outer.Get());
    EXPECT_EQ(panel_of(leaf), outer.Get());

    // On the widget's own object, and taken from the panel found.
    const Ref<UIPanel> on_leaf = leaf->Object().AddComponent<UIPanel>();
    EXPECT_EQ(panel_of(leaf), on_leaf.Get());
    on_leaf->DestroyComponent();
    EXPECT_EQ(panel_of(leaf), outer.Get());
    // The root has a panel of its own, which is the last one left when the outer panel goes.
    const Ref<UIPanel> top = root_->GetComponent<UIPanel>();
    outer->DestroyComponent();
    EXPECT_EQ(panel_of(leaf), top.Get());
    EXPECT_EQ(panel_of(holder), top.Get());

    // Moved, by itself or with what is above it.
    between->SetParent(&elsewhere->Object());
    EXPECT_EQ(panel_of(leaf), elsewhere.Get());
    leaf->Object().SetParent(&holder->Object());
    // The leaf has left the moved branch for the holder, whose nearest panel is now the root's.
    EXPECT_EQ(panel_of(leaf), top.Get());
    EXPECT_EQ(panel_of(inner), elsewhere.Get());

    // Copies take the panel of the place that they are put in, or their own.
    const Ref<SceneObject> copy = between->Clone(&holder->Object());
    // The copy was made from a branch under another panel, and that answer must not come along
    // with it.
    EXPECT_EQ(panel_of(copy->Child(0).GetComponent<UIWidget>()), top.Get());
    const Ref<UIPanel> copied_panel = copy->AddComponent<UIPanel>();
    const Ref<SceneObject> second = copy->Clone(&elsewhere->Object());
    // A copied panel serves the widgets copied with it: the second copy's child points to its own
    // panel, not to the one it was cloned from.
    EXPECT_EQ(panel_of(second->Child(0).GetComponent<UIWidget>()), second->GetComponent<UIPanel>().Get());
    EXPECT_EQ(panel_of(copy->Child(0).GetComponent<UIWidget>()), copied_panel.Get());
}

TEST_F(UIWidgetTest, AlphaMultipliesDownAndZeroCostsNothing) {
    const auto holder = Add<UIWidget>();
    const auto panel = Add<UIPanel>({}, &holder->Object());
    const auto inner = Add<UIWidget>({}, &panel->Object());
    const auto box = AddBox(Color::White(), {}, &inner->Object());
    Step();
    for (const Ref<UIRect>& rect : List<Ref<UIRect>>{holder, panel, inner}) rect->SetAlpha(0.5f);
    Shoot();
    // Three halves multiply to 0.125. White at that alpha over black gives 0.125 * 255, about 32,
    // which is 20 in hexadecimal.
    EXPECT_EQ(box->FinalAlpha(), 0.125f);
    EXPECT_EQ(ColorAt(0, 0), "202020");

    // Each level in turn, from the top holder to the box itself, is set to 0 and must stop all
    // drawing, then goes back to 1 so that the next one is tested alone.
    for (const Ref<UIRect>& rect : List<Ref<UIRect>>{holder, panel, inner, box}) {
        rect->SetAlpha(0);
        Step();
        EXPECT_FALSE(box->IsVisible());
        EXPECT_EQ(Renderer::Stats().draw_calls, 0);
        rect->SetAlpha(1);
    }
    box->SetAlpha(0.01f);
    // Very faint is still visible; it takes an alpha of exactly 0 here to skip the box.
    EXPECT_TRUE(box->IsVisible());
}

// A panel keeps what it found above it from frame to frame: a move of an object above it, a widget added or taken
// away there and an alpha changed there all count in the next frame.
TEST_F(UIWidgetTest, APanelFollowsTheAlphaAboveItWhereverItIs) {
    const auto dim = Add<UIWidget>();
    dim->SetAlpha(0.5f);
    const auto hidden = Add<UIWidget>();
    hidden->SetAlpha(0);
    // The panel hangs two levels below the dimmed widget, so a change at either level has to reach
    // it.
    const Ref<SceneObject> between = &Add<UIWidget>({}, &dim->Object())->Object();
    const auto panel = Add<UIPanel>({}, between);
    AddBox(Color::White(), {}, &panel->Object());
    const auto drawn = [&] {
        Shoot();
        return ColorAt(0, 0);
    };
    // Half of white is 80 in hexadecimal. This first picture also gives the panel an alpha to
    // remember.
    EXPECT_EQ(drawn(), "808080");

    between->SetParent(&hidden->Object());
    EXPECT_EQ(drawn(), kGround);
    between->SetParent(&dim->Object());
    EXPECT_EQ(drawn(), "808080");

    const Ref<UIPanel> added = between->AddComponent<UIPanel>();
    // The new panel sits between the dimmed widget and the one that draws, so the lower panel has
    // to look up the way again to find the 0.
    added->SetAlpha(0);
    EXPECT_EQ(drawn(), kGround);
    added->DestroyComponent();
    EXPECT_EQ(drawn(), "808080");

    // A change elsewhere keeps what was found; one further up counts.
    Add<UIWidget>()->Object().AddComponent<UIPanel>()->SetAlpha(0);
    EXPECT_EQ(drawn(), "808080");
    // One level further up, on the dimmed widget's own object.
    const Ref<UIPanel> far_above = dim->Object().AddComponent<UIPanel>();
    far_above->SetAlpha(0);
    EXPECT_EQ(drawn(), kGround);
    far_above->DestroyComponent();
    EXPECT_EQ(drawn(), "808080");

    dim->SetAlpha(1);
    EXPECT_EQ(drawn(), "FFFFFF");
    dim->SetAlpha(0);
    EXPECT_EQ(drawn(), kGround);
}

TEST_F(UIWidgetTest, APanelIsClippedByThePanelsAboveItWhereverItIs) {
    const auto frame = Add<UIPanel>();
    frame->SetClipping(UIPanel::Clipping::SoftClip);
    // The frame shows 100 units to each side of its middle, so the point at 150 lies outside it.
    frame->SetBaseClipRegion({0, 0, 200, 200});
    const auto open = Add<UIWidget>();
    const Ref<SceneObject> between = &Add<UIWidget>({}, &open->Object())->Object();
    const auto panel = Add<UIPanel>({}, between);
    AddBox(Color::Red(), {}, &panel->Object())->SetDimensions(800, 800);
    const auto shown_beyond_frame = [&] {
        // The box of 800 units covers both points. The answer is true when nothing cuts it, and
        // false once a panel above clips the outer point.
        Shoot();
        return ColorAt(150, 0) == kRed && ColorAt(0, 0) == kRed;
    };
    // Asked first with no clipping panel but the root's above it, so that the move has an old
    // answer to replace.
    EXPECT_TRUE(shown_beyond_frame());

    between->SetParent(&frame->Object());
    EXPECT_FALSE(shown_beyond_frame());
    between->SetParent(&open->Object());
    EXPECT_TRUE(shown_beyond_frame());

    const Ref<UIPanel> added = between->AddComponent<UIPanel>();
    // Here the way up gains a clipping panel without any object being moved.
    added->SetClipping(UIPanel::Clipping::SoftClip);
    added->SetBaseClipRegion({0, 0, 200, 200});
    EXPECT_FALSE(shown_beyond_frame());
    added->DestroyComponent();
    EXPECT_TRUE(shown_beyond_frame());
}

TEST_F(UIWidgetTest, RebuildsOnlyWhatChangedAndGetsTheSamePicture) {
    const auto panel = Add<UIPanel>();
    List<Ref<UILabel>> labels;
    for (int i = 0; i < 5; ++i) labels.Add(AddLabel("Label", {0, 50.0f * i}, &panel->Object()));
    labels[4]->SetText("A much longer text");  // so that no later change needs new glyphs
    // Counts how many widgets had their geometry filled by the change and the two steps after it.
    const auto fills = [](auto change) {
        const int64_t before = PanelGeometry::FillCount();
        change();
        Step(2);
        return PanelGeometry::FillCount() - before;
    };
    // Lets the first fills and the new glyphs settle, so the counts below hold the changes alone.
    Step(2);
    EXPECT_EQ(fills([] {}), 0);
    EXPECT_EQ(fills([&] { panel->Object().SetLocalPosition({5, 5, 0}); }), 0);
    // A panel's place and its alpha apply to all that it draws, without filling any label again.
    EXPECT_EQ(fills([&] { panel->SetAlpha(0.9f); }), 0);
    EXPECT_EQ(fills([&] { labels[1]->SetText("A much longer text"); }), 1);
    EXPECT_EQ(fills([&] { labels[0]->SetText("x"); }), 1);
    // Hiding a label takes its geometry away and fills nothing, while moving one in its panel
    // fills that label alone.
    EXPECT_EQ(fills([&] { labels[2]->SetAlpha(0); }), 0);
    EXPECT_EQ(fills([&] { labels[3]->Object().SetLocalPosition({200, 0, 0}); }), 1);

    Shoot();
    // The picture made by patching is kept and compared with one drawn after a full refresh; a
    // patch put in the wrong place would differ.
    const auto patched = picture_->GetPixels32();
    panel->Refresh();
    Shoot();
    EXPECT_TRUE(patched == picture_->GetPixels32());
}

TEST_F(UIWidgetTest, NestedPanelsClipPictureAndPoints) {
    const auto outer = Add<UIPanel>();
    outer->SetClipping(UIPanel::Clipping::SoftClip);
    outer->SetBaseClipRegion({0, 0, 200, 400});
    // The inner panel is moved up by 50 and its clip offset goes down by 50, so its region is
    // centred on the root again. It lets through 100 up and down, the outer one 100 left and
    // right.
    const auto inner = Add<UIPanel>({0, 50}, &outer->Object());
    inner->SetClipping(UIPanel::Clipping::SoftClip);
    inner->SetBaseClipRegion({0, 0, 400, 200});
    inner->SetClipOffset({0, -50});
    inner->SetClipSoftness({0, 20});
    AddBox(Color::Red(), {}, &inner->Object())->SetDimensions(800, 800);
    Shoot();

    // The first point is inside both regions, the second beyond the outer one's side, the third
    // beyond the inner one's top. IsVisible must agree with the picture at all three.
    for (const auto& [place, shown] : {std::pair{Vector2(90, -70), true}, {{110, 0}, false}, {{0, 110}, false}}) {
        EXPECT_EQ(ColorAt(place.x, place.y), shown ? kRed : kGround);
        EXPECT_EQ(inner->IsVisible(root_->TransformPoint(Vector3(place))), shown);
    }
    // The soft edge is 20 units high and ends at 100, so at 90 the red is half faded: neither full
    // colour nor background.
    EXPECT_NE(ColorAt(0, 90), kRed);
    EXPECT_NE(ColorAt(0, 90), kGround);

    // The view reaches from -130 to 30 within its soft edges.
    EXPECT_EQ(inner->CalculateConstrainOffset({0, -500}, {10, 0}), Vector3(0, 30, 0));
    // Content from -500 to 100 covers the whole view, so nothing has to move.
    EXPECT_EQ(inner->CalculateConstrainOffset({0, -500}, {10, 100}), Vector3());
    // The region has no softness sideways and ends at 200. Content that reaches 260 goes back by
    // 60, and its height already fits.
    EXPECT_EQ(inner->CalculateConstrainOffset({250, 0}, {260, 10}), Vector3(-60, 0, 0));
}

TEST_F(UIWidgetTest, RenderQueuesLeaveGapsForEffects) {
    const auto high = Add<UIPanel>();
    const auto low = Add<UIPanel>();
    high->SetDepth(10);
    // The free numbers between two panels let effects be drawn between them.
    EXPECT_GT(high->StartingRenderQueue(), low->LastRenderQueue() + 20);

    const int before = high->StartingRenderQueue();
    high->SetStartingRenderQueueAddForAuto(100);
    EXPECT_EQ(high->StartingRenderQueue(), before + 100);

    low->SetRenderQueueMode(UIPanel::RenderQueue::StartAt);
    // In this mode the panel uses the number given to it and takes no turn in the automatic order.
    low->SetStartingRenderQueue(9000);
    EXPECT_EQ(low->StartingRenderQueue(), 9000);
}

TEST_F(UIWidgetTest, AnchorsFollowTheScreenAtEveryShape) {
    // This box was made before the frame it is anchored to. The frame therefore has to be settled
    // first, or the corner would follow one frame late.
    const auto corner = AddBox(Color::Green());
    const auto frame = AddBox(Color::Red());
    const auto frozen = Add<UIWidget>();
    corner->SetDepth(1);
    // With just the right and top sides anchored, the box moves with the corner and keeps its 100
    // x 100.
    corner->SetAnchor(UIRect::Side::Right, {&frame->Object(), 1, 0});
    corner->SetAnchor(UIRect::Side::Top, {&frame->Object(), 1, 0});
    frame->SetPivot(UIWidget::Pivot::TopLeft);
    frame->SetAnchor(root_, 10, 10, -10, -10);
    frozen->SetAnchorUpdate(UIRect::AnchorUpdate::OnDemand);
    frozen->SetAnchor(root_);

    for (const auto& [screen, view] : {std::pair{Vector2(640, 480), Vector2(1440, 1080)}, {{1200, 480}, {2400, 960}}}) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Shoot();
        EXPECT_EQ(frame->Size(), view - Vector2(20, 20));
        EXPECT_EQ(corner->Size(), Vector2(100, 100));
        // The frame ends 10 units inside the screen. 15 units in from the corner is therefore
        // green, 5 units in is still background, and 15 units in from the opposite corner is the
        // red frame.
        EXPECT_EQ(ColorAt(view.x / 2 - 15, view.y / 2 - 15), kGreen);
        EXPECT_EQ(ColorAt(view.x / 2 - 5, view.y / 2 - 5), kGround);
        EXPECT_EQ(ColorAt(15 - view.x / 2, 15 - view.y / 2), kRed);
    }
    // Anchored on demand, it keeps the width of the first shape through the change to the second,
    // until it is told to update.
    EXPECT_EQ(frozen->Width(), 1440);
    frozen->UpdateAnchors();
    EXPECT_EQ(frozen->Width(), 2400);
}

TEST_F(UIWidgetTest, BoundsAndCopiesHoldUnderAParentScaledToNothing) {
    const Ref<SceneObject> holder = SceneObject::Create("Holder", root_);
    // With a scale of 0 above them the places cannot be worked out by way of the world, since the
    // scale cannot be divided out again.
    holder->SetLocalScale({});
    const auto frame = AddBox(Color::Red(), {100, 0}, holder);
    const auto cover = Add<UIWidget>({}, &frame->Object());
    // The cover follows the frame with its right side 20 units further out, 120 wide in all.
    cover->SetAnchor(&frame->Object(), 0, 0, 20, 0);
    AddBox(Color::Red(), {0, 500}, &frame->Object())->Object().SetActive(false);

    // The frame reaches from 50 to 150 and the cover on to 170. The box at 500 is switched off and
    // left out here; with inactive ones included it raises the top to 500 + 50.
    EXPECT_EQ(RelativeWidgetBounds(*holder, frame->Object()), Bounds::FromCorners({50, -50, 0}, {170, 50, 0}));
    EXPECT_EQ(RelativeWidgetBounds(frame->Object(), Inactive::Include).Max().y, 550);

    const auto copy = CloneObjectOf(frame, holder);
    copy->SetWidth(300);
    Step();
    EXPECT_EQ(copy->GetColor(), Color::Red());
    // The copied cover is anchored to the copied frame and so becomes 300 + 20 wide, while the
    // original still follows its own.
    EXPECT_EQ(copy->Object().Child(0).GetComponent<UIWidget>()->Width(), 320);
    EXPECT_EQ(cover->Width(), 120);
}

TEST_F(UIWidgetTest, FillsCoverTheirShare) {
    using Direction = Sprite::FillDirection;
    struct Case {
        Direction direction;
        bool invert;
        Vector2 filled;
        Vector2 empty;
    };
    const auto box = AddBox(Color::Red());
    box->SetType(Sprite::Type::Filled);
    // The box reaches 50 units from its middle. 0.3 of its width is 30 units, from -50 to -20 when
    // filled from the left, so -25 is red and -15 is not.
    box->SetFillAmount(0.3f);
    // Radial fills take 0.3 of their angle. The quarter turn covers 27 degrees from the upright
    // about the lower left corner, the half turn 54 from the left about the middle of the bottom
    // edge, the full turn 108 clockwise from the top about the centre. The point (45, -8) is at
    // about 100 degrees and filled, (45, -22) at about 116 and empty. Inverted, the sweep goes the
    // other way round.
    for (const Case& each : {Case{Direction::Horizontal, false, {-25, 0}, {-15, 0}},
                             {Direction::Horizontal, true, {25, 0}, {15, 0}},
                             {Direction::Vertical, false, {0, -25}, {0, -15}},
                             {Direction::Radial90, false, {-20, 40}, {10, 40}},
                             {Direction::Radial180, false, {-40, 0}, {-20, 40}},
                             {Direction::Radial360, false, {45, -8}, {45, -22}},
                             {Direction::Radial360, true, {-45, 45}, {45, 45}}}) {
        SCOPED_TRACE(EnumName(each.direction));
        box->SetFillDirection(each.direction);
        box->SetInvert(each.invert);
        Shoot();
        EXPECT_EQ(ColorAt(each.filled.x, each.filled.y), kRed);
        EXPECT_EQ(ColorAt(each.empty.x, each.empty.y), kGround);
    }
}

TEST_F(UIWidgetTest, TexturesSliceMirrorAndCrop) {
    const auto picture = Add<UITexture>();
    picture->SetMainTexture(Halves(Color::Red(), Color::Blue()));
    EXPECT_EQ(picture->Size(), Vector2(16, 16));
    picture->SetDimensions(200, 200);
    // The left 10 columns keep their size and the middle is stretched. -96 falls on column 4,
    // which is red, and -50 in the stretched part, which is blue; stretched as a whole, the
    // picture would still be red there.
    picture->SetBorder({10, 0, 2, 0});
    Shoot();
    EXPECT_EQ(ColorAt(-96, 0), kRed);
    EXPECT_EQ(ColorAt(-50, 0), kBlue);

    picture->SetFlip(Sprite::Flip::Horizontally);
    // Mirrored, the same two colours show at the same distances from the other side.
    Shoot();
    EXPECT_EQ(ColorAt(96, 0), kRed);
    EXPECT_EQ(ColorAt(50, 0), kBlue);

    picture->SetType(Sprite::Type::Simple);
    // A quarter of the width leaves 4 x 16 pixels. Fitted whole into 200 x 200 they become 50 x
    // 200, so the picture ends 25 units from the middle.
    picture->SetUVRect({0, 0, 0.25f, 1});
    picture->SetFit(Sprite::Fit::Contain);
    Shoot();
    EXPECT_EQ(ColorAt(-20, 0), kRed);
    EXPECT_EQ(ColorAt(-30, 0), kGround);
}

TEST_F(UIWidgetTest, MoreTexturesThanOneDrawCallHolds) {
    for (int i = 0; i < 20; ++i) {
        // Each widget has a texture of its own, which forces a second draw call. The last is
        // centred at 380 and has the single blue half, so 384 shows blue only if that widget got
        // the right texture.
        Add<UITexture>({20.0f * i, 0})->SetMainTexture(Halves(Color::Red(), i == 19 ? Color::Blue() : Color::Red()));
    }
    Shoot();
    EXPECT_EQ(ColorAt(384, 0), kBlue);
}

// Boxes side by side that alternate between the plain material and another one share two draw calls, and one that
// comes to cover a box that it was drawn before is drawn after it again.
TEST_F(UIWidgetTest, DrawCallsJoinAcrossWhatTheyDoNotCover) {
    const auto other = MakeShared<Material>(Shader::Plain());
    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    List<Ref<UISprite>> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.Add(AddBox(colors[i], {-300.0f + 200.0f * i, 0}));
        // The odd boxes take the other material, so neighbours in the drawing order never share
        // one. Drawing strictly in order would need four calls.
        if (i % 2 == 1) boxes[i]->SetMaterial(other);
    }
    // The plain shader given to a widget draws as none.
    boxes[2]->SetShader(Shader::Plain());
    Shoot();
    EXPECT_EQ(ColorAt(-100, 0), kGreen);
    EXPECT_EQ(ColorAt(100, 0), kBlue);

    // Out of the panel's plane, where a perspective camera may show it anywhere, it passes nothing and is passed by
    // nothing.
    boxes[2]->Object().SetLocalPosition({100, 0, 5});
    Step();
    // Off the plane the third box can no longer join the first, nor let the fourth join the
    // second, so all four are drawn apart.
    EXPECT_EQ(Renderer::Stats().draw_calls, 4);

    // Blue, after green in the order, is drawn before it until it moves over it; then green as it moves under blue.
    for (const auto& [moved, place, overlap] : {std::tuple{2, -60.0f, -80.0f}, {1, 60.0f, 80.0f}}) {
        // Each turn starts from the places where the boxes are clear of each other; the refresh
        // then joins them into two calls again.
        boxes[1]->Object().SetLocalPosition({-100, 0, 0});
        boxes[2]->Object().SetLocalPosition({100, 0, 0});
        boxes[0]->Panel()->Refresh();
        Step();
        EXPECT_EQ(Renderer::Stats().draw_calls, 2) << moved;
        boxes[moved]->Object().SetLocalPosition({place, 0, 0});
        Shoot();
        EXPECT_EQ(ColorAt(overlap, 0), kBlue) << moved;
        // Red first, green and white together, and blue last, since it now has to follow the green
        // that it covers.
        EXPECT_EQ(Renderer::Stats().draw_calls, 3) << moved;
    }
}

TEST_F(UIWidgetTest, SpritesFollowARepointedAtlasAndReportMissingNamesOnce) {
    const auto reference = MakeShared<UIAtlas>();
    const auto sprite = Add<UISprite>();
    sprite->SetAtlas(reference);
    sprite->SetSpriteName("mark");
    for (const auto& [skin, color] :
         {std::pair{AtlasOf(Color::Red()), kRed}, {nullptr, kGround}, {AtlasOf(Color::Blue()), kBlue}}) {
        // Without a replacement the reference has no picture and the sprite draws nothing, but it
        // recovers as soon as it gets another.
        reference->SetReplacement(skin);
        Shoot();
        EXPECT_EQ(ColorAt(0, 0), color);
    }
    EXPECT_EQ(sprite->Width(), 32);
    // The replacement would point back to the reference, and a search for the real atlas would go
    // round for ever.
    EXPECT_THROW(reference->Replacement()->SetReplacement(reference), Error);

    sprite->SetSpriteName("absent");
    Step();
    // The change makes the sprite draw anew, yet the missing name must not be reported a second
    // time.
    sprite->SetAlpha(0.5f);
    Step();
    EXPECT_EQ(TakeErrors().Count(), 1);
}

// An atlas changes under an original that is switched off, as a template's prototype is: its copies show the picture as
// it is now, and a copy's own later change holds for it alone. A hook is asked by its own sprite only.
TEST_F(UIWidgetTest, CopiesShowTheAtlasAsItIsWhenTheyAreMade) {
    const auto reference = MakeShared<UIAtlas>();
    reference->SetReplacement(AtlasOf(Color::Red()));
    const Ref<SceneObject> holder = SceneObject::Create("Holder", root_);
    const auto original = Add<UISprite>({}, holder);
    original->SetAtlas(reference);
    original->SetSpriteName("mark");
    EXPECT_EQ(original->Width(), 32);
    holder->SetActive(false);

    const auto bigger = MakeShared<UIAtlas>();
    bigger->SetTexture(Halves(Color::Blue(), Color::Blue()));
    // 16 x 8 pixels at 0.25 make 64 x 32 units, so the new atlas shows by size as well as by
    // colour.
    bigger->AddSprite({"mark", {0, 0, 16, 8}, {}, 0.25f});
    reference->SetReplacement(bigger);
    const auto first = CloneObjectOf(original, root_);
    const auto second = CloneObjectOf(original, root_);
    // The missing name leaves this copy its size and raises one error. The other copy still shows
    // the blue picture.
    first->SetSpriteName("absent");
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), kBlue);
    EXPECT_EQ(std::pair(second->Width(), second->Height()), std::pair(64, 32));
    EXPECT_EQ(std::pair(first->Width(), first->Height()), std::pair(64, 32));
    EXPECT_EQ(TakeErrors().Count(), 1);
    holder->SetActive(true);
    // The original catches up once it is switched on.
    EXPECT_EQ(original->Width(), 64);

    int asked = 0;
    const auto hooked = Add<UISprite>({}, holder);
    hooked->SetAtlas(reference);
    hooked->SetSpriteName("mark");
    // The hook gives no sprite data of its own and merely counts the questions.
    hooked->SetOnSetSprite(Bind(hooked, [&] {
        ++asked;
        return Shared<UISpriteData>();
    }));
    EXPECT_EQ(hooked->Width(), 64);
    holder->SetActive(false);
    reference->SetReplacement(AtlasOf(Color::Red()));
    const int asked_before = asked;
    const auto copy = CloneObjectOf(hooked, root_);
    EXPECT_EQ(copy->Width(), 32);
    // The copy takes its new size from the atlas, 16 / 0.5 = 32, without a question to the
    // original's hook.
    EXPECT_EQ(asked, asked_before);
}

TEST_F(UIWidgetTest, AtlasImageIsDecodedWhileItIsUsed) {
    UIAtlas atlas;
    // Without image bytes there is nothing to decode, and the call says so.
    EXPECT_FALSE(atlas.InitAtlasBytesImage(false));
    atlas.SetBytesImageAsset(MakeShared<TextAsset>(Halves(Color::Red(), Color::Red())->EncodeToPNG()));
    EXPECT_TRUE(atlas.InitAtlasBytesImage(false) && atlas.InitAtlasBytesImage(false));
    // Two users came, so the texture outlives the first that leaves and goes with the second.
    atlas.UnInitAtlasBytesImage(false);
    EXPECT_TRUE(atlas.GetTexture());
    atlas.UnInitAtlasBytesImage(false);
    EXPECT_FALSE(atlas.GetTexture());

    EXPECT_TRUE(atlas.InitAtlasBytesImage(true));
    // The flag marks a separate kind of hold: leaving with false does not end one that was taken
    // with true.
    atlas.UnInitAtlasBytesImage(false);
    EXPECT_TRUE(atlas.GetTexture());
    atlas.UnInitAtlasBytesImage(true);
    EXPECT_FALSE(atlas.GetTexture());
}

// A sprite on a later page draws from that page's sheet. The sheet leaves the graphics device when a page change finds
// it undrawn since the last one, and comes back from its file when it is drawn again; so does the first sheet, but for
// the common atlas's.
TEST_F(UIWidgetTest, SpritesOfLaterPagesDrawFromTheirSheetWhichComesAndGoes) {
    const TempFolder folder;
    const auto write = [&](const std::string& path, const Bytes& bytes) { WriteFileAtomically(folder / path, bytes); };
    write("Atlas/Paged.png", Halves(Color::Red(), Color::Red())->EncodeToPNG());
    write("Atlas/Paged_more.png", Halves(Color::Blue(), Color::Blue())->EncodeToPNG());
    // Both sprites take the same rectangle, so nothing but the page decides which sheet, and so
    // which colour, is drawn.
    constexpr std::string_view kSprites =
        R"(<Sprite name="first" x="0" y="0" width="16" height="16"/>
           <Sprite name="later" x="0" y="0" width="16" height="16" page="1"/>)";
    const auto atlas_with = [&](std::string_view pages) {
        return ToBytes(R"(<Atlas texture="Atlas/Paged.png" scale="0.5">)" + std::string(pages) + std::string(kSprites) +
                       "</Atlas>");
    };
    write("Atlas/Paged.atlas", atlas_with(R"(<Page texture="Atlas/Paged_more.png"/>)"));
    write("Atlas/Unpaged.atlas", atlas_with(""));
    Resources::AddRoot(folder.Path());

    const auto sprite_of = [&](const char* path, float x) {
        const auto sprite = Add<UISprite>({x, 0});
        sprite->SetSprite(path);
        sprite->SetDimensions(100, 100);
        return sprite;
    };
    const Ref<UISprite> first = sprite_of("Paged/first", -200);
    const Ref<UISprite> later = sprite_of("Paged/later", 200);
    Shoot();
    EXPECT_EQ(ColorAt(-200, 0), kRed);
    EXPECT_EQ(ColorAt(200, 0), kBlue);

    const Shared<UIAtlas> atlas = UIAtlas::Find("Paged");
    const Shared<Texture> sheet = atlas->GetTexture(*atlas->GetSprite("later"));
    // Known by a second name too, as through a skin's reference: still asked once whether it was drawn.
    const auto reference = MakeShared<UIAtlas>();
    reference->SetName("PagedReference");
    UIAtlas::Register(reference);
    reference->SetReplacement(atlas);
    // Both sheets were drawn since they came, so nothing leaves. The call also starts a new span:
    // the next one asks what was drawn after this.
    UIAtlas::ReleasePagesNotDrawn();
    EXPECT_TRUE(sheet->IsOnDevice());
    later->Object().SetActive(false);
    // A frame without the later sprite, so that its sheet counts as undrawn in this span.
    Shoot();
    UIAtlas::ReleasePagesNotDrawn();
    EXPECT_FALSE(sheet->IsOnDevice());
    EXPECT_TRUE(atlas->GetTexture()->IsOnDevice());
    later->Object().SetActive(true);
    const Ref<UISprite> common = AddBox(Color::Green(), {0, 200});
    Shoot();
    // Drawing the sprite is enough to bring its sheet back; no one has to ask for it.
    EXPECT_EQ(ColorAt(200, 0), kBlue);

    // Ends the span in which all three sheets were drawn. Without it the next release would still
    // count them as in use.
    UIAtlas::ReleasePagesNotDrawn();
    for (const Ref<UISprite>& sprite : {first, later, common}) sprite->Object().SetActive(false);
    Shoot();
    UIAtlas::ReleasePagesNotDrawn();
    EXPECT_FALSE(atlas->GetTexture()->IsOnDevice());
    EXPECT_FALSE(sheet->IsOnDevice());
    // The common sheet stays, although it was not drawn in this span either.
    EXPECT_TRUE(UIAtlas::Common()->GetTexture()->IsOnDevice());
    first->Object().SetActive(true);
    Shoot();
    EXPECT_EQ(ColorAt(-200, 0), kRed);
    EXPECT_TRUE(atlas->GetTexture()->IsOnDevice());
    reference->SetReplacement(nullptr);

    // Its second sprite names page 1, but this atlas lists no further page, so it is refused when
    // it is loaded.
    EXPECT_THROW(UIAtlas::Find("Unpaged"), Error);
    // The folder's files go with the test, so later tests must not look for resources there.
    Resources::RemoveRoot(folder.Path());
}

// As a page's backdrop that its template keeps after the page has gone, or a picture that the image cache keeps.
TEST_F(UIWidgetTest, PicturesOfFilesThatNothingDrewLeaveTheDeviceAndComeBack) {
    const TempFolder folder;
    WriteFileAtomically(folder / "Images/Left.png", Halves(Color::Red(), Color::Red())->EncodeToPNG());
    WriteFileAtomically(folder / "Images/Shown.png", Halves(Color::Blue(), Color::Blue())->EncodeToPNG());
    Resources::AddRoot(folder.Path());
    const auto picture_of = [&](const char* path, float x) {
        const auto widget = Add<UITexture>({x, 0});
        widget->SetMainTexture(Assets::Load<Texture>(path));
        widget->SetDimensions(100, 100);
        return widget;
    };
    const Ref<UITexture> left = picture_of("Images/Left", -200);
    const Ref<UITexture> shown = picture_of("Images/Shown", 200);
    // A picture that was made, not read, has no file to come back from.
    const auto made = Add<UITexture>({0, 200});
    made->SetMainTexture(Halves(Color::Green(), Color::Green()));
    made->SetDimensions(100, 100);
    // Decoded from bytes that its holder keeps, and handed over; twice counts once.
    const auto decoded = Add<UITexture>({0, -200});
    decoded->SetMainTexture(Texture::Decode(Halves(Color::Green(), Color::Green())->EncodeToPNG()));
    decoded->SetDimensions(100, 100);
    ReleaseWhenNotDrawn(decoded->MainTexture());
    ReleaseWhenNotDrawn(decoded->MainTexture());
    Shoot();
    // All four were just drawn, so nothing leaves yet, and a new span begins.
    ReleaseLoadedPicturesNotDrawn();
    EXPECT_TRUE(left->MainTexture()->IsOnDevice());
    EXPECT_TRUE(decoded->MainTexture()->IsOnDevice());

    for (const Ref<UITexture>& widget : {left, made, decoded}) widget->Object().SetActive(false);
    Shoot();
    ReleaseLoadedPicturesNotDrawn();
    EXPECT_FALSE(left->MainTexture()->IsOnDevice());
    EXPECT_FALSE(decoded->MainTexture()->IsOnDevice());
    EXPECT_TRUE(shown->MainTexture()->IsOnDevice());
    // Undrawn as well, but neither loaded from a file nor handed over for release, so it stays on
    // the device.
    EXPECT_TRUE(made->MainTexture()->IsOnDevice());

    left->Object().SetActive(true);
    decoded->Object().SetActive(true);
    Shoot();
    // The two that left are back by being drawn, one from its file and one from its kept bytes.
    EXPECT_EQ(ColorAt(-200, 0), kRed);
    EXPECT_EQ(ColorAt(200, 0), kBlue);
    EXPECT_EQ(ColorAt(0, -200), kGreen);
    Resources::RemoveRoot(folder.Path());
}

TEST_F(UIWidgetTest, RenderCallbackChangesOnlyItsOwnWidget) {
    AddBox(Color::Red(), {-200, 0});
    const auto box = AddBox(Color::Red());
    // Draws both boxes with their common material first, so that the callback comes to a widget
    // that already shares one.
    Step();
    box->SetRenderCallback(Bind(this, [](Shared<Material> material) {
        // Changes the material it is handed. The box at -200 staying red shows that this material
        // is not the shared one.
        material->SetShader(Shader::Find(shaders::kWhiteOut));
        material->SetFloat("_Amount", 1);
    }));
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), "FFFFFF");
    EXPECT_EQ(ColorAt(-200, 0), kRed);
}

}  // namespace
}  // namespace zqd
