#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/window/input.h"
#include "engine/window/screen.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/dialogue_guide_info.h"
#include "tests/support/game/shell_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct RecordingTutorial : Tutorial {
    void OnGuidePointerFinished(int scene, int step) override { finished.emplace_back(scene, step); }
    std::optional<Bounds> AccountMigrationPlace(const SceneObject& /*root*/) override { return account_button; }

    std::vector<std::pair<int, int>> finished;
    std::optional<Bounds> account_button;
};

class GuideTest : public ShellTest {
protected:
    GuideTest() {
        SetText("Guide", "Touch here to fight stage {0}.");
        row_->Scene = 4;
        row_->Step = 2;
        row_->TextKey = "Guide";
        row_->GuideValue = 3;
        row_->GuideImage = "aldric";
        row_->GuidePosition = {0, 310, 0};
        guide_->Init(tutorial_);
    }
    bool TextShows() const { return guide_->GetComponentInChildren<UILabel>()->IsVisible(); }
    // A touch on the screen beside the guide's place, in the units of the interface's root.
    void Tap(Vector3 at = {300, -200, 0}) {
        const SceneObject& root = GameMain::Instance().GetRoot()->Object();
        const Vector2 pixels = UIRoot::First()->FittedCamera()->WorldToScreenPoint(root.TransformPoint(at)).XY();
        Input::Post(InputEvent::TouchDown(pixels));
        Step();
        Input::Post(InputEvent::TouchUp(pixels));
        Step();
    }
    // A popup of its own template, opened: the object in it named Target.
    Ref<SceneObject> OpenWithTarget(const std::string& popup, const std::string& xml) {
        AddTemplate(popup, xml);
        PopupManager::Instance().OpenPopup(MakeShared<PopupProperty>(popup));
        Settle();
        const Ref<PopupBase> opened = PopupManager::Instance().CurrentPopup();
        return opened ? opened->Object().FindDescendant("Target") : nullptr;
    }

    Shared<DialogueGuideInfo> row_ = MakeShared<DialogueGuideInfo>();
    Ref<RecordingTutorial> tutorial_ = Add<RecordingTutorial>();
    Ref<UIGuide> guide_ = Template::Get("UIGuide")->Instantiate<UIGuide>(GameMain::Instance().m_CommonRoot);
};

TEST_F(GuideTest, ClosedWhileFadingInItStaysHiddenAndReportsOnce) {
    row_->FocusOnly = true;
    guide_->Show(row_, {}, false);
    Step(2);
    guide_->Close(false);
    StepFor(1);
    EXPECT_FALSE(TextShows());
    guide_->Close(true);
    EXPECT_THAT(tutorial_->finished, ElementsAre(Pair(4, 2)));
    StepFor(1);
    EXPECT_THAT(tutorial_->finished, ElementsAre(Pair(4, 2), Pair(0, 0)));

    // Closed while its picture is on its way, it stays closed when the picture would have come.
    row_->FocusOnly = false;
    guide_->Show(row_, {}, false);
    guide_->Close(false);
    StepFor(1);
    EXPECT_FALSE(TextShows());
    EXPECT_EQ(tutorial_->finished.size(), 3u);
}

// Without a button the finger stays hidden and a touch anywhere closes the guide at once; with one the finger taps and
// the rings ripple one after another, the second half a second after the first.
TEST_F(GuideTest, WithoutAButtonATouchAnywhereClosesItAndWithOneTheFingerTapsAndTheRingsRippleInTurn) {
    const Ref<UISprite> finger = guide_->Object().FindDescendant("m_Finger")->GetComponent<UISprite>();
    List<Ref<ClipPlayer>> rings;
    for (const Ref<UISprite>& sprite : guide_->GetComponentsInChildren<UISprite>()) {
        if (sprite->Object().Name() == "m_Point") rings.Add(sprite->GetComponent<ClipPlayer>());
    }
    ASSERT_EQ(rings.Count(), 2);
    row_->FocusOnly = true;

    guide_->Show(row_, {}, true);
    StepFor(1);
    EXPECT_TRUE(TextShows());
    EXPECT_EQ(finger->Alpha(), 0);
    EXPECT_FALSE(finger->GetComponent<ClipPlayer>()->IsPlaying());
    Tap();
    EXPECT_THAT(tutorial_->finished, ElementsAre(Pair(4, 2)));
    EXPECT_FALSE(guide_->IsShow());
    EXPECT_FALSE(TextShows()) << "at once, not faded";
    EXPECT_FALSE(rings[0]->IsPlaying());

    guide_->Show(row_, {}, false);
    StepFor(0.3f);
    EXPECT_EQ(finger->Alpha(), 1);
    EXPECT_TRUE(finger->GetComponent<ClipPlayer>()->IsPlaying());
    EXPECT_TRUE(rings[0]->IsPlaying());
    EXPECT_FALSE(rings[1]->IsPlaying());
    StepFor(0.3f);
    EXPECT_TRUE(rings[1]->IsPlaying());
    guide_->Close(false);
    EXPECT_FALSE(rings[0]->IsPlaying());
    EXPECT_FALSE(finger->GetComponent<ClipPlayer>()->IsPlaying());
}

// Put aside, as while a question is asked over it, a guide without a button neither shades the screen nor takes a
// touch; brought back, it does both again.
TEST_F(GuideTest, PutAsideAGuideWithoutAButtonLeavesTheScreenToWhatIsAskedMeanwhile) {
    const Ref<UISprite> shade = guide_->Object().FindDescendant("m_GuideBG")->GetComponent<UISprite>();
    row_->FocusOnly = true;
    guide_->Show(row_, {}, true);
    StepFor(1);
    guide_->Hide();
    EXPECT_EQ(shade->Alpha(), 0);
    Tap();
    EXPECT_TRUE(tutorial_->finished.empty());
    guide_->Show();
    EXPECT_EQ(shade->Alpha(), 1);
    EXPECT_TRUE(TextShows());
    Tap();
    EXPECT_THAT(tutorial_->finished, ElementsAre(Pair(4, 2)));
}

// A picture that cannot be shown leaves the words at the row's place, and the guide still comes in.
TEST_F(GuideTest, APictureThatIsNotShownLeavesTheWordsAtTheRowsPlace) {
    row_->GuideImage = "nobody_at_all";
    row_->GuidePosition = {-330, 200, 0};
    guide_->Show(row_, {}, false);
    StepFor(1);
    EXPECT_TRUE(TextShows());
    const Bounds text =
        RelativeWidgetBounds(guide_->Object(), *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
    EXPECT_NEAR(text.center.x, -330, 1);
    EXPECT_NEAR(text.center.y, 200, 1);
    guide_->Close(false);
}

// It comes in to lie whole on the screen, a margin in from its edges.
TEST_F(GuideTest, APictureBeyondTheRightEdgeIsPulledIn) {
    row_->GuidePosition.x = 5000;
    guide_->Show(row_, {}, false);
    StepFor(1);
    EXPECT_TRUE(TextShows());
    const SceneObject& picture = guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object();
    const Bounds placed = RelativeWidgetBounds(guide_->Object(), picture);
    const float half = guide_->GetComponent<UIWidget>()->Size().x / 2;
    EXPECT_GE(placed.Min().x, -half + 16 - 1);
    EXPECT_LE(placed.Max().x, half - 16 + 1);
}

// With its picture the text box moves with the row's place for the picture, above it or, when the picture lies below
// the object, below it: it covers neither the object, nor the picture, nor what lies beside the object.
TEST_F(GuideTest, TheTextGoesWithThePictureAwayFromTheObject) {
    const struct {
        Vector3 place;
        bool text_above;
    } cases[] = {{{-330, 60, 0}, true}, {{330, 60, 0}, true}, {{-330, -60, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place.x);
        row_->GuidePosition = c.place;
        guide_->Show(row_, {}, false);
        StepFor(1);
        const Bounds picture =
            RelativeWidgetBounds(guide_->Object(), guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object());
        const Bounds text = RelativeWidgetBounds(
            guide_->Object(), *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
        EXPECT_NEAR(text.center.x, picture.center.x, 1);
        if (c.text_above) {
            EXPECT_GE(text.Min().y, picture.Max().y);
        } else {
            EXPECT_LE(text.Max().y, picture.Min().y);
        }
        // The object's own place, and a label of its width just above or below it.
        EXPECT_FALSE(text.Intersects({{}, {280, 160, 0}}));
        guide_->Close(false);
    }
}

// Words of two lines, at the row's place below a button that would clear a box of one line: the box holds both lines,
// keeps off the button and, above its picture, stands on its edge.
TEST_F(GuideTest, TheWordsBoxGrowsWithItsLines) {
    SetText("Guide", "Touch here\nto fight stage {0}.");
    AddTemplate("GuideBelowAButton", R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="120 80"/>
  <Sprite name="Above" class="UIButton" sprite="panel_gold" size="400 60" position="0 280 0"/>
</Widget>)");
    const Ref<UIWidget> screen =
        Template::Get("GuideBelowAButton")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds above = RelativeWidgetBounds(root, *screen->Object().FindDescendant("Above"));
    for (const bool focus_only : {true, false}) {
        SCOPED_TRACE(focus_only);
        row_->FocusOnly = focus_only;
        row_->GuidePosition = focus_only ? Vector3(0, 200, 0) : Vector3(0, -130, 0);
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(1);
        const Ref<UILabel> label = guide_->GetComponentInChildren<UILabel>();
        ASSERT_EQ(label->LineCount(), 2);
        const Bounds words = RelativeWidgetBounds(root, label->Object());
        const Bounds box = RelativeWidgetBounds(root, *label->Object().Parent()->Parent());
        EXPECT_TRUE(box.Contains(words.Min()) && box.Contains(words.Max()))
            << "lines of " << words.size.y << " in a box of " << box.size.y;
        EXPECT_GE(box.size.y, words.size.y + 16);
        EXPECT_FALSE(box.Intersects(above)) << box.Min().y << ".." << box.Max().y;
        EXPECT_FALSE(box.Intersects(RelativeWidgetBounds(root, *target)));
        if (!focus_only) {
            // The box stands on the picture's edge, over none of it.
            const Bounds picture =
                RelativeWidgetBounds(root, guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object());
            EXPECT_LE(guide_measures::OverlapArea(box, picture), 0);
            EXPECT_NEAR(std::min(std::abs(box.Min().y - picture.Max().y), std::abs(picture.Min().y - box.Max().y)), 0,
                        1);
        }
        guide_->Close(false);
    }
}

// A back arrow in the corner, with a bar beside it and a row of panels below that leave a band about as tall as one
// line: the words, too long for the room beside the arrow on one line, take two in a box snug enough for the band.
TEST_F(GuideTest, TwoLinesTakeASnugBoxWhereABarLeavesRoomForLittleMoreThanOne) {
    SetText("Guide", "Back, or on to what is new.");
    const Vector2 half = guide_->GetComponent<UIWidget>()->Size() / 2;
    // Below the guide's margin inside the screen, room for 91 units of words beside a panel's edge.
    constexpr float kBand = 115;
    constexpr float kTile = 200;
    std::string parts =
        Format(R"(<Sprite name="Target" class="UIButton" sprite="panel_gold" size="72 64" position="{0} {1} 0"/>)",
               -half.x + 46, half.y - 42);
    // The bar from 380 beyond the arrow to the screen's right edge, and the panels below the band.
    for (float x = -half.x + 460; x + 60 < half.x; x += 140) {
        parts += Format(R"(<Sprite class="UIButton" sprite="panel_gold" size="120 60" position="{0} {1} 0"/>)", x + 60,
                        half.y - 40);
    }
    for (float x = -half.x; x + kTile / 2 < half.x; x += kTile + 20) {
        parts += Format(R"(<Sprite class="UIButton" sprite="panel_gold" size="{0} {0}" position="{1} {2} 0"/>)", kTile,
                        x + kTile / 2, half.y - kBand - kTile / 2);
    }
    AddTemplate("BandBesideTheArrow", R"(<Widget anchor="Fill">)" + parts + "</Widget>");
    const Ref<UIWidget> screen =
        Template::Get("BandBesideTheArrow")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    row_->FocusOnly = true;
    row_->GuidePosition = {150, -300, 0};
    guide_->Show(row_, target->Position(), true, {}, target);
    StepFor(1);
    const Ref<UILabel> label = guide_->GetComponentInChildren<UILabel>();
    EXPECT_EQ(label->LineCount(), 2);
    const Bounds box = RelativeWidgetBounds(root, *label->Object().Parent()->Parent());
    const Bounds words = RelativeWidgetBounds(root, label->Object());
    EXPECT_TRUE(box.Contains(words.Min()) && box.Contains(words.Max()));
    // In the band, beside the arrow and over none of the panels or the bar.
    EXPECT_GE(box.Min().y, half.y - kBand) << box.Min().y << ".." << box.Max().y;
    EXPECT_FALSE(box.Intersects(RelativeWidgetBounds(root, *target)));
    for (int i = 0; i < screen->Object().ChildCount(); ++i) {
        EXPECT_FALSE(box.Intersects(RelativeWidgetBounds(root, screen->Object().Child(i))));
    }
    guide_->Close(false);
}

// A button where the row would put the picture, and a text that the row's place for a text alone would cover: the guide
// goes where it covers neither them nor the object it points at, its picture and its text alike.
TEST_F(GuideTest, TheGuideKeepsClearOfTheObjectAndOfWhatLiesBesideIt) {
    AddTemplate("GuideNeighbours", R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="120 80"/>
  <Sprite name="Beside" class="UIButton" sprite="panel_gold" size="240 320" position="-330 60 0"/>
  <Sprite name="Above" class="UIButton" sprite="panel_gold" size="400 120" position="0 190 0"/>
</Widget>)");
    const Ref<UIWidget> screen =
        Template::Get("GuideNeighbours")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const auto bounds_of = [&](const char* name) {
        return RelativeWidgetBounds(root, *screen->Object().FindDescendant(name));
    };
    const struct {
        Vector3 place;
        bool focus_only;
    } cases[] = {{{-330, 60, 0}, false}, {{0, 0, 0}, true}, {{0, 190, 0}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place.y);
        row_->GuidePosition = c.place;
        row_->FocusOnly = c.focus_only;
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(1);
        List<Bounds> parts{
            RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent())};
        if (!c.focus_only) {
            parts.Add(RelativeWidgetBounds(root, guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object()));
        }
        for (const Bounds& part : parts) {
            for (const char* name : {"Target", "Beside", "Above"}) {
                EXPECT_FALSE(part.Intersects(bounds_of(name))) << name;
            }
        }
        guide_->Close(false);
    }
}

// Where no gap beside the object holds it, the guide stays beside the object and covers least there, rather than go to
// a gap at the other end of the screen, where the player would not see what it speaks of.
TEST_F(GuideTest, WhereNoGapBesideTheObjectHoldsItTheGuideStaysBesideIt) {
    constexpr float kWidth = 160;
    constexpr float kHeight = 72;
    const Vector2 half = guide_->GetComponent<UIWidget>()->Size() / 2;
    const int columns = static_cast<int>(2 * half.x / kWidth);
    const int rows = static_cast<int>(2 * half.y / kHeight);
    std::string buttons;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The gap: the top row's right half, across the screen from the object at the bottom left.
            if (row == 0 && column < columns / 2) continue;
            const char* name = row == rows - 1 && column == columns - 1 ? "Target" : "Button";
            buttons += Format(
                R"(<Sprite name="{0}" class="UIButton" sprite="panel_gold" size="{1} {2}" position="{3} {4} 0"/>)",
                name, kWidth - 20, kHeight - 20, half.x - (column + 0.5f) * kWidth, half.y - (row + 0.5f) * kHeight);
        }
    }
    AddTemplate("CrowdedWithoutGap", R"(<Widget anchor="Fill">)" + buttons + "</Widget>");
    const Ref<UIWidget> screen =
        Template::Get("CrowdedWithoutGap")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    row_->GuidePosition = {0, 200, 0};
    guide_->Show(row_, target->Position(), false, {}, target);
    StepFor(1);
    const Bounds button = RelativeWidgetBounds(root, *target);
    const Bounds text =
        RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
    const Bounds picture = RelativeWidgetBounds(root, guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object());
    for (const Bounds& part : {text, picture}) {
        EXPECT_FALSE(part.Intersects(button));
        // Within a box and a half of the object, as far as the row's place or a little farther.
        EXPECT_LT((part.center - button.center).Magnitude(), 600) << part.center.x << " " << part.center.y;
    }
    guide_->Close(false);
}

// A row whose place lies across the screen from the object, as one laid out for another screen: where room right
// beside the object is free, the words stand there rather than at the row's place, which the eye would not tie to it.
TEST_F(GuideTest, WordsThatTheRowSetsFarOffStandBesideTheObjectWhereRoomThereIsFree) {
    AddTemplate("Lone", R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="160 64" position="-400 -200 0"/>
</Widget>)");
    const Ref<UIWidget> screen = Template::Get("Lone")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    row_->FocusOnly = true;
    for (const Vector3 place : {Vector3(700, 0, 0), Vector3(0, -600, 0), Vector3(500, 500, 0)}) {
        SCOPED_TRACE(place.x);
        row_->GuidePosition = place;
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(1);
        const Bounds button = RelativeWidgetBounds(root, *target);
        const Bounds text =
            RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
        EXPECT_FALSE(text.Intersects(button));
        const float dx = std::max({button.Min().x - text.Max().x, text.Min().x - button.Max().x, 0.0f});
        const float dy = std::max({button.Min().y - text.Max().y, text.Min().y - button.Max().y, 0.0f});
        EXPECT_LE(std::hypot(dx, dy), UIGuide::kWordsReach) << text.center.x << " " << text.center.y;
        guide_->Close(false);
    }
}

// A screen full of counts but for one large button, as a card's picture in its detail: where every place covers
// something, the guide lies over a part of the large button rather than hide counts whole.
TEST_F(GuideTest, WhereEveryPlaceCoversSomethingTheGuideHidesNoCountWhole) {
    constexpr float kWidth = 120;
    constexpr float kHeight = 72;
    const Bounds large{{200, 0, 0}, {320, 420, 0}};
    const Vector2 half = guide_->GetComponent<UIWidget>()->Size() / 2;
    const int columns = static_cast<int>(2 * half.x / kWidth);
    const int rows = static_cast<int>(2 * half.y / kHeight);
    std::string parts =
        Format(R"(<Sprite name="Large" class="UIButton" sprite="panel_gold" size="{0} {1}" position="{2} {3} 0"/>)",
               large.size.x, large.size.y, large.center.x, large.center.y);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vector3 place{half.x - (column + 0.5f) * kWidth, half.y - (row + 0.5f) * kHeight, 0};
            if (large.Intersects({place, {kWidth, kHeight, 0}})) continue;
            if (row == rows - 1 && column == 0) {
                parts += Format(
                    R"(<Sprite name="Target" class="UIButton" sprite="panel_gold" size="100 64" position="{0} {1} 0"/>)",
                    place.x, place.y);
                continue;
            }
            parts += Format(R"(<Label name="Count" text="{0}" position="{1} {2} 0"/>)", 100 + row * columns + column,
                            place.x, place.y);
        }
    }
    AddTemplate("CountsAndOneLargeButton", R"(<Widget anchor="Fill">)" + parts + "</Widget>");
    const Ref<UIWidget> screen =
        Template::Get("CountsAndOneLargeButton")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    row_->GuidePosition = {0, 200, 0};
    guide_->Show(row_, target->Position(), false, {}, target);
    StepFor(1);
    const Bounds text =
        RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
    const Bounds picture = RelativeWidgetBounds(root, guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object());
    EXPECT_TRUE(text.Intersects(RelativeWidgetBounds(root, *screen->Object().FindDescendant("Large"))));
    for (const Ref<UILabel>& count : screen->GetComponentsInChildren<UILabel>()) {
        const Bounds bounds = RelativeWidgetBounds(root, count->Object());
        const auto hides = [&](const Bounds& part) {
            return part.Min().x <= bounds.Min().x && part.Max().x >= bounds.Max().x && part.Min().y <= bounds.Min().y &&
                   part.Max().y >= bounds.Max().y;
        };
        EXPECT_FALSE(hides(text) || hides(picture)) << count->Text();
    }
    guide_->Close(false);
}

// The finger hangs below the object it points at; for a button at the foot of the screen it points down from above,
// and stays on the screen, while the rings still lie on the button. Higher up it hangs below again.
TEST_F(GuideTest, AtTheFootOfTheScreenTheFingerPointsFromAbove) {
    const Vector2 half = guide_->GetComponent<UIWidget>()->Size() / 2;
    AddTemplate("ButtonAtTheFoot", Format(R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="240 64" position="0 {0} 0"/>
</Widget>)",
                                          -half.y + 40));
    const Ref<UIWidget> screen =
        Template::Get("ButtonAtTheFoot")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds screen_bounds = RelativeWidgetBounds(root, screen->Object());
    const auto finger = [&] {
        for (const Ref<UISprite>& sprite : guide_->GetComponentsInChildren<UISprite>()) {
            if (sprite->Object().Name() == "m_Finger") return RelativeWidgetBounds(root, sprite->Object());
        }
        return Bounds{};
    };
    for (const float rise : {0.0f, 400.0f}) {
        SCOPED_TRACE(rise);
        target->SetLocalPosition({0, -half.y + 40 + rise, 0});
        const Bounds button = RelativeWidgetBounds(root, *target);
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(1);
        const Bounds pointer = finger();
        EXPECT_GE(pointer.Min().y, screen_bounds.Min().y);
        EXPECT_EQ(pointer.center.y > button.center.y, rise == 0);
        const Bounds ring = RelativeWidgetBounds(root, guide_->GetComponentInChildren<ClipPlayer>()->Object());
        EXPECT_NEAR(ring.center.y, button.center.y, 1);
        guide_->Close(false);
    }
}

// When the screen turns from landscape to portrait, the page lays out anew and the guide goes with the object it rings:
// its rings stay on it and its text on the screen, and back again.
TEST_F(GuideTest, TheGuideFollowsItsObjectWhenTheScreenChangesItsSize) {
    AddTemplate("TabAtTheTop", R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="200 64" anchor="TopLeft" margin="480 160 0 0"/>
</Widget>)");
    const Ref<UIWidget> screen = Template::Get("TabAtTheTop")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    row_->FocusOnly = true;
    StepFor(1);
    guide_->Show(row_, target->Position(), false, {}, target);
    StepFor(1);
    for (const auto& [width, height] :
         {std::pair{720, 1000}, std::pair{Screen::kDefaultWidth, Screen::kDefaultHeight}}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        StepFor(1);
        const Bounds button = RelativeWidgetBounds(root, *target);
        const Bounds ring = RelativeWidgetBounds(root, guide_->GetComponentInChildren<ClipPlayer>()->Object());
        EXPECT_NEAR(ring.center.x, button.center.x, 1);
        EXPECT_NEAR(ring.center.y, button.center.y, 1);
        const Bounds text =
            RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
        const Bounds whole = RelativeWidgetBounds(root, screen->Object());
        EXPECT_GE(text.Min().x, whole.Min().x - 1);
        EXPECT_LE(text.Max().x, whole.Max().x + 1);
        EXPECT_FALSE(text.Intersects(button));
    }
}

// The overlay's account button stands at a side of the guide's text, and the guide keeps room for it there: on the
// screen, clear of its picture and of the object, also where the object stands at the screen's right edge.
TEST_F(GuideTest, TheGuideKeepsRoomForTheAccountButtonAtItsText) {
    AddTemplate("TargetAtTheRight", R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="120 80" anchor="Right" margin="0 0 24 0"/>
</Widget>)");
    const Ref<UIWidget> screen =
        Template::Get("TargetAtTheRight")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds whole = RelativeWidgetBounds(root, screen->Object());
    tutorial_->account_button = Bounds{{}, {300, 52, 0}};
    for (const Vector3 place : {Vector3{-300, 150, 0}, Vector3{0, -190, 0}}) {
        SCOPED_TRACE(place.x);
        row_->GuidePosition = place;
        StepFor(1);
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(1);
        const Bounds text =
            RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
        const Bounds buttons = RelativeWidgetBounds(root, *guide_->ButtonsPlace());
        const bool left = buttons.center.x < text.center.x;
        EXPECT_NEAR(buttons.center.x, left ? text.Min().x - 16 : text.Max().x + 16, 1);
        const float near = left ? text.Min().x - 16 - 300 : text.Max().x;
        const Bounds room = Bounds::FromCorners({near, text.center.y - 26, 0}, {near + 316, text.center.y + 26, 0});
        EXPECT_LE(room.Max().x, whole.Max().x + 1);
        EXPECT_GE(room.Min().x, whole.Min().x - 1);
        EXPECT_FALSE(room.Intersects(RelativeWidgetBounds(root, *target)));
        EXPECT_FALSE(
            room.Intersects(RelativeWidgetBounds(root, guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object())));
        guide_->Close(false);
    }
}

// A touch beside the object that input is locked to does nothing there, and the guide's hand taps at once, growing and
// coming back; a touch on the object itself passes on without it.
TEST_F(GuideTest, ATouchBesideTheLockedObjectMakesTheHandTap) {
    AddTemplate("OneButton", R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="120 80" position="-300 0 0"/>
</Widget>)");
    const Ref<UIWidget> screen = Template::Get("OneButton")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    row_->FocusOnly = true;
    guide_->Show(row_, target->Position(), false, {}, target);
    UICamera::LockInputExceptObject = target;
    StepFor(1);
    const SceneObject& finger = *guide_->Object().FindDescendant("m_Finger");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const auto touch = [&](Vector3 at) {
        const Vector2 pixels = UIRoot::First()->FittedCamera()->WorldToScreenPoint(root.TransformPoint(at)).XY();
        Input::Post(InputEvent::TouchDown(pixels));
        StepFor(0.1f);
        const float grown = finger.LocalScale().x;
        Input::Post(InputEvent::TouchUp(pixels));
        StepFor(0.5f);
        EXPECT_FLOAT_EQ(finger.LocalScale().x, 1);
        return grown;
    };
    EXPECT_GT(touch({300, -200, 0}), 1.1f) << "beside it";
    EXPECT_FLOAT_EQ(touch(RelativeWidgetBounds(root, *target).center), 1) << "on it";
    UICamera::LockInputExceptObject = nullptr;
    guide_->Close(false);
}

// The ring of a guide without a button on a count that it names stands around the count rather than ripple over its
// figures: it encloses the count all the while.
TEST_F(GuideTest, TheRingOnACountStandsAroundIt) {
    AddTemplate("ACount", R"(<Widget anchor="Fill">
  <Label name="Count" text="1,109,000" font_size="40" position="0 -100 0"/>
</Widget>)");
    const Ref<UIWidget> screen = Template::Get("ACount")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const SceneObject& count = *screen->Object().FindDescendant("Count");
    row_->FocusOnly = true;
    StepFor(1);
    guide_->Show(row_, count.Position(), true);
    const Bounds words = RelativeWidgetBounds(root, count);
    const float diagonal = std::hypot(words.size.x, words.size.y);
    float smallest = std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 90; ++frame) {
        Step(1);
        for (const Ref<UISprite>& ring : guide_->GetComponentsInChildren<UISprite>()) {
            if (ring->Object().Name() != "m_Point" || ring->FinalAlpha() <= 0) continue;
            smallest = std::min(smallest, RelativeWidgetBounds(root, ring->Object(), Inactive::Include).size.x);
        }
    }
    ASSERT_LT(smallest, std::numeric_limits<float>::infinity()) << "a ring shows";
    EXPECT_GE(smallest, diagonal);
    guide_->Close(false);
}

// The rings on a button ripple out from around its label, a short one and a long one alike: at their smallest they hold
// the label's corners, so that it stays readable all the while.
TEST_F(GuideTest, TheRingsOnAButtonRippleOutFromAroundItsLabel) {
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    row_->FocusOnly = true;
    for (const char* words : {"OK", "Deliver earlier purchases"}) {
        SCOPED_TRACE(words);
        const std::string name = Format("LabelledButton{0}", std::strlen(words));
        AddTemplate(name, Format(R"(<Widget anchor="Fill">
  <Button name="Target" style="primary" literal="{0}" position="0 -100 0"/>
</Widget>)",
                                 words));
        const Ref<UIWidget> screen = Template::Get(name)->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
        const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
        StepFor(1);
        guide_->Show(row_, target->Position(), false, {}, target);
        const Bounds label = RelativeWidgetBounds(root, target->GetComponentInChildren<UILabel>()->Object());
        int shown = 0;
        for (int frame = 0; frame < 90; ++frame) {
            Step(1);
            for (const Ref<UISprite>& ring : guide_->GetComponentsInChildren<UISprite>()) {
                if (ring->Object().Name() != "m_Point" || ring->FinalAlpha() <= 0) continue;
                ++shown;
                const Bounds bounds = RelativeWidgetBounds(root, ring->Object(), Inactive::Include);
                EXPECT_NEAR(bounds.center.x, label.center.x, 1);
                const float across = (label.size.x / 2) / (bounds.size.x / 2);
                const float down = (label.size.y / 2) / (bounds.size.y / 2);
                ASSERT_LT(across * across + down * down, 1) << "at frame " << frame;
            }
        }
        EXPECT_GT(shown, 0) << "a ring shows";
        guide_->Close(false);
        screen->Object().Destroy();
        StepFor(1);
    }
}

// Where no oval holds an object's label clear of its neighbours, or its middle clear of its icon and its mark, one
// steady frame rings it snugly: a tab whose label spans it between two tabs, and a row of an icon, words and a mark.
TEST_F(GuideTest, WhereNoOvalFitsAFrameHoldsTheObjectAndKeepsOffItsNeighbours) {
    AddTemplate("TabsAndARow", R"(<Widget anchor="Fill">
  <Row gap="6" position="0 -200 0">
    <Stack name="Left" class="ClickArea" sprite="button_quiet" size="112 64">
      <Label style="strong" font_size="22" width="104" max_lines="1" overflow="ShrinkContent" literal="Common"/>
    </Stack>
    <Stack name="Tab" class="ClickArea" sprite="button_quiet" size="112 64">
      <Label style="strong" font_size="22" width="104" max_lines="1" overflow="ShrinkContent" literal="Uncommon"/>
    </Stack>
    <Stack name="Right" class="ClickArea" sprite="button_quiet" size="112 64">
      <Label style="strong" font_size="22" width="104" max_lines="1" overflow="ShrinkContent" literal="Rare"/>
    </Stack>
  </Row>
  <Row name="Product" class="ClickArea" sprite="row" size="456 120" gap="16" position="0 100 0">
    <Sprite name="Icon" sprite="button_quiet" size="104" margin="8 0 0 0"/>
    <Column grow="1" gap="4" align="Start">
      <Label style="strong" literal="Bearded Axe"/>
      <Label style="small" literal="Owned: 0"/>
    </Column>
    <Sprite name="Mark" sprite="check" size="36" margin="0 0 16 0"/>
  </Row>
</Widget>)");
    const Ref<UIWidget> screen = Template::Get("TabsAndARow")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const auto bounds = [&](const char* name) {
        return RelativeWidgetBounds(root, *screen->Object().FindDescendant(name));
    };
    const auto holds = [](const Bounds& whole, const Bounds& part) {
        return whole.Min().x <= part.Min().x && whole.Min().y <= part.Min().y && whole.Max().x >= part.Max().x &&
               whole.Max().y >= part.Max().y;
    };
    const auto apart = [](const Bounds& a, const Bounds& b) {
        return a.Max().x <= b.Min().x || b.Max().x <= a.Min().x || a.Max().y <= b.Min().y || b.Max().y <= a.Min().y;
    };
    row_->FocusOnly = true;
    for (const char* name : {"Tab", "Product"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> target = screen->Object().FindDescendant(name);
        StepFor(1);
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(2);
        List<Bounds> frames;
        for (const Ref<UISprite>& ring : guide_->GetComponentsInChildren<UISprite>()) {
            if (ring->Object().Name() == "m_Point" && ring->FinalAlpha() > 0) {
                EXPECT_EQ(ring->SpriteName(), "guide_frame");
                frames.Add(RelativeWidgetBounds(root, ring->Object(), Inactive::Include));
            }
        }
        ASSERT_EQ(frames.Count(), 1) << "one steady frame shows";
        const Bounds& frame = frames[0];
        EXPECT_TRUE(holds(frame, bounds(name)));
        if (std::strcmp(name, "Tab") == 0) {
            EXPECT_TRUE(apart(frame, bounds("Left")));
            EXPECT_TRUE(apart(frame, bounds("Right")));
        } else {
            EXPECT_TRUE(holds(frame, bounds("Icon")));
            EXPECT_TRUE(holds(frame, bounds("Mark")));
        }
        guide_->Close(false);
        StepFor(1);
        // Closed, the rings are rings again.
        for (const Ref<UISprite>& ring : guide_->GetComponentsInChildren<UISprite>()) {
            if (ring->Object().Name() == "m_Point") EXPECT_EQ(ring->SpriteName(), "guide_ring");
        }
    }
}

// Where the row puts the picture lie the end of a pill with a text at its other end, an icon beside a count, a list in
// a tab that is not shown and the tooltip of a button, which waits unseen: the guide keeps off the pill, and the two
// that the player cannot see leave it where it would be without them.
TEST_F(GuideTest, ThePlateOfATextCountsAndWhatIsNotShownDoesNot) {
    AddTemplate("GuideSurroundings", R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="120 80"/>
  <Sprite name="Pill" sprite="pill" size="360 56" position="-200 310 0" active="false">
    <Label text="Whispering Woods" anchor="Left" margin="16 0"/>
  </Sprite>
  <Sprite name="CountPill" sprite="pill" size="120 56" position="80 310 0" active="false">
    <Sprite sprite="icon_gold" size="40" anchor="Left" margin="12 0"/>
    <Label text="45" anchor="Right" margin="20 0"/>
  </Sprite>
  <Row name="IconRow" gap="8" position="80 310 0" active="false">
    <Sprite sprite="icon_gold" size="40"/>
    <Label text="45"/>
  </Row>
  <Widget name="HiddenTab" size="400 240" position="0 310 0" alpha="0" active="false">
    <Panel name="View" class="ClickArea" clipping="SoftClip" anchor="Fill">
      <Sprite name="Row" sprite="row" size="400 240"/>
    </Panel>
  </Widget>
  <Sprite name="Button" class="UIButton" sprite="panel_gold" size="120 80" position="300 150 0" active="false">
    <Sprite name="Tooltip" sprite="panel" size="400 240" position="-300 160 0" alpha="0">
      <Label text="Strikes one enemy."/>
    </Sprite>
  </Sprite>
</Widget>)");
    const Ref<UIWidget> screen =
        Template::Get("GuideSurroundings")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    row_->GuidePosition = {0, 310, 0};
    const auto place = [&](const char* shown) {
        if (shown) screen->Object().FindDescendant(shown)->SetActive(true);
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(1);
        const Bounds parts[] = {
            RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent()),
            RelativeWidgetBounds(root, guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object())};
        guide_->Close(false);
        if (shown) screen->Object().FindDescendant(shown)->SetActive(false);
        return std::pair{parts[0], parts[1]};
    };
    const auto [text_alone, picture_alone] = place(nullptr);
    const auto [text, picture] = place("Pill");
    const Bounds pill = RelativeWidgetBounds(root, *screen->Object().FindDescendant("Pill"), Inactive::Include);
    EXPECT_TRUE(picture_alone.Intersects(pill));
    EXPECT_FALSE(picture.Intersects(pill));
    EXPECT_FALSE(text.Intersects(pill));
    // A count's pill is wider than its text by the icon beside it, and counts too, although the picture alone lies over
    // its icon only.
    const auto [text_by_count, picture_by_count] = place("CountPill");
    const Bounds count = RelativeWidgetBounds(root, *screen->Object().FindDescendant("CountPill"), Inactive::Include);
    EXPECT_TRUE(picture_alone.Intersects(count));
    EXPECT_FALSE(picture_by_count.Intersects(count));
    EXPECT_FALSE(text_by_count.Intersects(count));
    // So does a plain icon beside a text in a row.
    const auto [text_by_icon, picture_by_icon] = place("IconRow");
    const Bounds icon =
        RelativeWidgetBounds(root, screen->Object().FindDescendant("IconRow")->Child(0), Inactive::Include);
    EXPECT_TRUE(picture_alone.Intersects(icon));
    EXPECT_FALSE(picture_by_icon.Intersects(icon));
    EXPECT_FALSE(text_by_icon.Intersects(icon));
    for (const char* unseen : {"HiddenTab", "Button"}) {
        SCOPED_TRACE(unseen);
        const auto [text_beside, picture_beside] = place(unseen);
        EXPECT_NEAR(picture_beside.center.x, picture_alone.center.x, 1);
        EXPECT_NEAR(picture_beside.center.y, picture_alone.center.y, 1);
        EXPECT_NEAR(text_beside.center.y, text_alone.center.y, 1);
    }
}

// A screen full of buttons but for a gap just above the object: the guide goes into the gap, covering none of them. A
// gap too low for the picture at its full size takes it smaller; a low one with room above one end only for the
// picture takes it over that end of the text, drawn smaller there to stand clear of the buttons around that end.
TEST_F(GuideTest, OnACrowdedScreenTheGuideFindsTheGapBesideTheObject) {
    constexpr float kWidth = 160;
    constexpr float kHeight = 72;
    // Cells of the lattice from the screen's top right corner: columns to the left, rows down. The object stands
    // below the gap's left column, and the gap's end, when it has one, above that column.
    struct Gap {
        int columns, rows;
        int end_columns = 0, end_rows = 0;
    };
    const struct {
        Gap gap;
        bool smaller;
    } cases[] = {{{4, 4}, false}, {{4, 3}, true}, {{4, 2, 1, 2}, true}};
    const Vector2 half = guide_->GetComponent<UIWidget>()->Size() / 2;
    const int columns = static_cast<int>(2 * half.x / kWidth);
    const int rows = static_cast<int>(2 * half.y / kHeight);
    int count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap.rows);
        std::string buttons;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const bool in_gap =
                    (column < c.gap.columns && row >= c.gap.end_rows && row < c.gap.end_rows + c.gap.rows) ||
                    (column >= c.gap.columns - c.gap.end_columns && column < c.gap.columns && row < c.gap.end_rows);
                if (in_gap) continue;
                const bool target = row == c.gap.end_rows + c.gap.rows && column == c.gap.columns - 1;
                buttons += Format(
                    R"(<Sprite name="{0}" class="UIButton" sprite="panel_gold" size="{1} {2}" position="{3} {4} 0"/>)",
                    target ? "Target" : "Button", kWidth - 20, kHeight - 20, half.x - (column + 0.5f) * kWidth,
                    half.y - (row + 0.5f) * kHeight);
            }
        }
        const std::string name = Format("Crowded{0}", ++count);
        AddTemplate(name, R"(<Widget anchor="Fill">)" + buttons + "</Widget>");
        const Ref<UIWidget> screen = Template::Get(name)->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
        const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
        const SceneObject& root = GameMain::Instance().GetRoot()->Object();
        row_->GuidePosition = {0, 200, 0};
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(1);
        const SceneObject& picture = guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object();
        const Bounds parts[] = {
            RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent()),
            RelativeWidgetBounds(root, picture)};
        for (const Ref<UIWidget>& button : screen->GetComponentsInChildren<UIWidget>()) {
            if (&button->Object() == &screen->Object()) continue;
            const Bounds bounds = RelativeWidgetBounds(root, button->Object());
            for (const Bounds& part : parts) EXPECT_FALSE(part.Intersects(bounds)) << button->Object().Name();
        }
        // A narrower gap takes the picture drawn smaller, or the words on two lines in a snug box.
        const bool fitted = picture.LocalScale().x < 1 || guide_->GetComponentInChildren<UILabel>()->LineCount() > 1;
        EXPECT_EQ(fitted, c.smaller);
        guide_->Close(false);
        screen->Object().Destroy();
    }
}

// An object near the upper edge of a popup, with the row's place for the text above it: the text does not cross the
// popup's frame, but lies wholly inside it or wholly outside, with its picture or without.
TEST_F(GuideTest, TheTextDoesNotCrossThePopupsFrame) {
    LoadPlainPage();
    const Ref<SceneObject> target = OpenWithTarget("POPUP_GuideFramed", R"(<Dialog class="PopupBase" width="1000">
  <Widget size="920 560">
    <Sprite name="Target" class="UIButton" sprite="panel_gold" size="144 64" position="-200 170 0"/>
  </Widget>
</Dialog>)");
    ASSERT_TRUE(target);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds frame = RelativeWidgetBounds(root, PopupManager::Instance().CurrentPopup()->FrameRoot()->Object());
    const Bounds button = RelativeWidgetBounds(root, *target);
    // Without the frame the text would lie across its upper edge.
    ASSERT_GT(button.Max().y + 120, frame.Max().y);
    ASSERT_LT(button.Max().y + 40, frame.Max().y);
    row_->GuidePosition = {0, 150, 0};
    for (const bool focus_only : {true, false}) {
        SCOPED_TRACE(focus_only);
        row_->FocusOnly = focus_only;
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(1);
        const Bounds text =
            RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
        const bool inside = text.Min().x >= frame.Min().x && text.Max().x <= frame.Max().x &&
                            text.Min().y >= frame.Min().y && text.Max().y <= frame.Max().y;
        EXPECT_TRUE(inside || !text.Intersects(frame)) << text.center.x << " " << text.center.y;
        EXPECT_FALSE(text.Intersects(button));
        guide_->Close(false);
    }
    PopupManager::Instance().CloseAll();
}

// Where the row puts the text lie the empty room of a scrolling text in the popup and, beneath the popup's frame, a
// button of the page: the player sees neither, and the text stays at the row's place.
TEST_F(GuideTest, WhatThePopupHidesAndTheRoomOfAScrollingTextDoNotCount) {
    LoadPlainPage();
    AddTemplate("Beneath", R"(<Widget anchor="Fill">
  <Sprite name="Hidden" class="UIButton" sprite="panel_gold" size="240 120" position="0 0 0"/>
</Widget>)");
    Template::Get("Beneath")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = OpenWithTarget("POPUP_GuideScrolling", R"(<Dialog class="PopupBase" width="1000">
  <Widget size="920 560">
    <ScrollView name="Story" size="600 300" position="0 100 0">
      <Column anchor="FillTop"><Label text="A road held by winter." style="body"/></Column>
    </ScrollView>
    <Sprite name="Target" class="UIButton" sprite="panel_gold" size="144 64" position="0 -150 0"/>
  </Widget>
</Dialog>)");
    ASSERT_TRUE(target);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    row_->GuidePosition = {0, 150, 0};
    row_->FocusOnly = true;
    guide_->Show(row_, target->Position(), false, {}, target);
    StepFor(1);
    const Bounds text =
        RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
    const Bounds button = RelativeWidgetBounds(root, *target);
    EXPECT_NEAR(text.center.x, button.center.x, 1);
    EXPECT_NEAR(text.center.y, button.center.y + 150, 1);
    guide_->Close(false);
    PopupManager::Instance().CloseAll();
}

// A popup crowded with texts over a page twice as crowded, where no place beside the object is free: the words rather
// hide the page's texts, which the popup's shade dims, than the popup's own.
TEST_F(GuideTest, BehindAPopupsShadeThePagesTextsWeighLessThanThePopupsOwn) {
    LoadPlainPage();
    const auto lattice = [](float width, float height, float step_x, float step_y, const Bounds& left_free) {
        std::string labels;
        for (float y = -height / 2; y <= height / 2; y += step_y) {
            for (float x = -width / 2; x <= width / 2; x += step_x) {
                if (left_free.Contains({x, y, 0})) continue;
                labels += Format(R"(<Label text="Old road" position="{0} {1} 0"/>)", x, y);
            }
        }
        return labels;
    };
    const Bounds target_place{{0, -128, 0}, {320, 120, 0}};
    AddTemplate("CrowdedPage", R"(<Widget anchor="Fill">)" + lattice(1440, 960, 80, 64, {}) + "</Widget>");
    Template::Get("CrowdedPage")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = OpenWithTarget(
        "POPUP_GuideCrowded",
        R"(<Dialog class="PopupBase" width="800" close="false">
  <Widget size="720 320">)" +
            lattice(560, 256, 160, 64, target_place) +
            R"(<Sprite name="Target" class="UIButton" sprite="panel_gold" size="144 64" position="0 -128 0"/>
  </Widget>
</Dialog>)");
    ASSERT_TRUE(target);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Bounds frame = RelativeWidgetBounds(root, PopupManager::Instance().CurrentPopup()->FrameRoot()->Object());
    row_->GuidePosition = {0, 150, 0};
    row_->FocusOnly = true;
    guide_->Show(row_, target->Position(), true, {}, target);
    StepFor(1);
    const Bounds text =
        RelativeWidgetBounds(root, *guide_->GetComponentInChildren<UILabel>()->Object().Parent()->Parent());
    EXPECT_FALSE(text.Intersects(frame)) << "the words at " << text.center.x << " " << text.center.y
                                         << " over the popup at " << frame.Min().y << ".." << frame.Max().y;
    EXPECT_FALSE(text.Intersects(RelativeWidgetBounds(root, *target)));
    guide_->Close(false);
    PopupManager::Instance().CloseAll();
}

}  // namespace
}  // namespace zqd
