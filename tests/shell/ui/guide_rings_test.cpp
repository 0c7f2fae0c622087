// The guide's rings as they are drawn: where the picture's line lands on the screen, and what it leaves readable.
#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/window/screen.h"
#include "tables/dialogue_guide_info.h"
#include "tests/support/game/shell_test.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/ui_guide_measures.h"

namespace zqd {
namespace {

struct QuietTutorial : Tutorial {};

class GuideRingsTest : public ShellTest {
protected:
    GuideRingsTest() {
        SetText("Guide", "Touch here.");
        row_->Scene = 4;
        row_->Step = 2;
        row_->TextKey = "Guide";
        row_->FocusOnly = true;
        row_->GuidePosition = {0, 310, 0};
        guide_->Init(tutorial_);
    }
    ~GuideRingsTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // The rings, still and unseen, and the hand hidden, so that a picture shows only what a ring then draws.
    List<Ref<UISprite>> StillRings() {
        List<Ref<UISprite>> rings;
        for (const Ref<UISprite>& sprite : guide_->GetComponentsInChildren<UISprite>()) {
            if (sprite->Object().Name() == "m_Finger") sprite->SetAlpha(0);
            if (sprite->Object().Name() != "m_Point") continue;
            if (const Ref<ClipPlayer> player = sprite->GetComponent<ClipPlayer>()) player->Stop();
            sprite->SetAlpha(0);
            rings.Add(sprite);
        }
        return rings;
    }
    // A picture of the screen as it stands now, its meshes brought up to date without a step of the clock.
    static Shared<Texture> Picture() {
        FrameLoop::Step(0);
        return Renderer::Screenshot();
    }
    // The pixels of a part of the screen in which one picture differs from another, as a drawn line shows.
    template <typename Seen>
    static void EachDrawn(const Texture& shown, const Texture& bare, Rect part, Seen&& seen) {
        const int low_x = std::max(0, FloorToInt(part.x));
        const int low_y = std::max(0, FloorToInt(part.y));
        const int high_x = std::min(shown.Width(), CeilToInt(part.XMax()));
        const int high_y = std::min(shown.Height(), CeilToInt(part.YMax()));
        for (int y = low_y; y < high_y; ++y) {
            for (int x = low_x; x < high_x; ++x) {
                const Color a = shown.GetPixel(x, y);
                const Color b = bare.GetPixel(x, y);
                if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > kDrawn) seen(x, y);
            }
        }
    }
    static Vector3 PixelOf(const SceneObject& object, Vector3 local) {
        return Camera::ForLayer(object.Layer())->WorldToScreenPoint(object.TransformPoint(local));
    }

    // A change of a twentieth of full brightness in a channel: the faintest edge that the eye takes for the line.
    static constexpr float kDrawn = 0.05f;

    Shared<DialogueGuideInfo> row_ = MakeShared<DialogueGuideInfo>();
    Ref<Tutorial> tutorial_ = Add<QuietTutorial>();
    Ref<UIGuide> guide_ = Template::Get("UIGuide")->Instantiate<UIGuide>(GameMain::Instance().m_CommonRoot);
};

// The ring's line lands on the screen where the guide reckons it: round or drawn out, larger or smaller than its
// picture, on a large screen and on a small one. A ring drawn smaller than its picture, and drawn out, softens further
// in along its length than the picture's own line.
TEST_F(GuideRingsTest, TheRingsLineIsDrawnWhereTheGuideReckonsIt) {
    AddTemplate("ARingedButton", R"(<Widget anchor="Fill">
  <Button name="Target" style="primary" size="200 64" position="0 -100 0" literal="Go"/>
</Widget>)");
    const Ref<UIWidget> screen = Template::Get("ARingedButton")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    for (const auto& [width, height] : {std::pair{1440, 960}, std::pair{720, 480}}) {
        Screen::SetSize(width, height);
        StepFor(1);
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(2);
        const List<Ref<UISprite>> rings = StillRings();
        ASSERT_FALSE(rings.IsEmpty());
        const Ref<UISprite>& ring = rings[0];
        const Shared<Texture> bare = Picture();
        const float texels = ring->GetAtlasSprite()->area.width;
        for (const auto& [across, down] : {std::pair{128, 128}, std::pair{400, 160}, std::pair{300, 100},
                                           std::pair{360, 90}, std::pair{200, 50}, std::pair{120, 60}}) {
            SCOPED_TRACE(Format("{0}x{1} on {2}x{3}", across, down, width, height));
            ring->SetDimensions(across, down);
            ring->Object().SetLocalScale({1, 1, 1});
            ring->SetAlpha(1);
            const Shared<Texture> shown = Picture();
            const Bounds oval = RelativeWidgetBounds(root, ring->Object(), Inactive::Include);
            const Vector3 middle = PixelOf(ring->Object(), {});
            const Vector2 half{std::abs(PixelOf(ring->Object(), {across / 2.0f, 0, 0}).x - middle.x),
                               std::abs(PixelOf(ring->Object(), {0, down / 2.0f, 0}).y - middle.y)};
            const guide_measures::RingLine line =
                guide_measures::RingLineOf(texels, std::min(oval.size.x, oval.size.y) * UIRoot::PixelsPerUnit());
            float innermost = 2;
            float outermost = 0;
            const Rect near = Rect::FromEdges(middle.x - 1.5f * half.x, middle.y - 1.5f * half.y,
                                              middle.x + 1.5f * half.x, middle.y + 1.5f * half.y);
            EachDrawn(*shown, *bare, near, [&](int x, int y) {
                const float reach = std::hypot((x + 0.5f - middle.x) / half.x, (y + 0.5f - middle.y) / half.y);
                if (reach > 1.5f) return;
                innermost = std::min(innermost, reach);
                outermost = std::max(outermost, reach);
            });
            ASSERT_LT(innermost, outermost) << "the ring is drawn";
            // Within half a pixel of the reckoned line, at the oval's shorter axis.
            const float pixel = 0.5f / std::min(half.x, half.y);
            EXPECT_GE(innermost, line.inner - pixel);
            EXPECT_LE(outermost, std::max(line.outer, 1.0f) + pixel);
            ring->SetAlpha(0);
        }
        guide_->Close(false);
        StepFor(1);
    }
}

// A wide button between two others, as Start below a row of buttons or Put in deck in a card's popup: the rings keep
// off its label by a margin as they are drawn, all through their ripple, on a large screen and on small ones, where
// each ring is drawn from a smaller level of its picture.
TEST_F(GuideRingsTest, TheRingsOnAWideButtonKeepOffItsWordsAsTheyAreDrawn) {
    // The least room between a ring's line and the box of the words, in units of the root: the three that the guide
    // keeps, less the rounding of the pixels.
    constexpr float kLeastRoom = 2.5f;
    struct Case {
        int width;
        int height;
        int across;
        int down;
        int font;
        const char* words;
    };
    int count = 0;
    for (const Case& c : {Case{1440, 960, 232, 48, 24, "Free"}, Case{1440, 960, 300, 56, 22, "Put in deck"},
                          Case{1024, 768, 232, 48, 24, "Deliver earlier purchases"},
                          Case{720, 480, 320, 88, 30, "Deliver earlier purchases"},
                          Case{720, 480, 232, 48, 24, "Put in deck"}, Case{720, 480, 300, 56, 22, "Summon now"}}) {
        SCOPED_TRACE(Format("{0} on {1}x{2}", c.words, c.width, c.height));
        Screen::SetSize(c.width, c.height);
        const std::string name = Format("AWideButton{0}", ++count);
        AddTemplate(name, Format(R"(<Widget anchor="Fill">
  <Button name="Above" style="quiet" size="{0} {1}" position="0 {4} 0" literal="Edit deck"/>
  <Button name="Target" style="primary" size="{0} {1}" position="0 -100 0">
    <Label style="strong" font_size="{2}" color="$ink" literal="{3}"/>
  </Button>
  <Button name="Below" style="quiet" size="{0} {1}" position="0 {5} 0" literal="Key card"/>
</Widget>)",
                                 c.across, c.down, c.font, c.words, -100 + c.down + 8, -100 - c.down - 8));
        const Ref<UIWidget> screen = Template::Get(name)->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
        const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
        StepFor(1);
        guide_->Show(row_, target->Position(), false, {}, target);
        StepFor(2);
        const List<Ref<UISprite>> rings = StillRings();
        ASSERT_FALSE(rings.IsEmpty());
        const bool framed = rings[0]->SpriteName() == "guide_frame";
        const Shared<Texture> bare = Picture();
        const Ref<UILabel> label = target->GetComponentInChildren<UILabel>();
        List<Rect> lines;
        Rect near;
        for (const Rect& line : label->SelectionRects(0, static_cast<int>(label->Text().size()))) {
            const Vector3 a = PixelOf(label->Object(), {line.x, line.y, 0});
            const Vector3 b = PixelOf(label->Object(), {line.XMax(), line.YMax(), 0});
            lines.Add(Rect::FromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
        }
        ASSERT_FALSE(lines.IsEmpty());
        // Around the words, as far as the room that matters.
        const float reach = 2 * kLeastRoom * UIRoot::PixelsPerUnit() + 2;
        for (const Rect& line : lines) {
            near = near.width > 0
                       ? Rect::FromEdges(std::min(near.x, line.x - reach), std::min(near.y, line.y - reach),
                                         std::max(near.XMax(), line.XMax() + reach),
                                         std::max(near.YMax(), line.YMax() + reach))
                       : Rect::FromEdges(line.x - reach, line.y - reach, line.XMax() + reach, line.YMax() + reach);
        }
        const Vector3 button = PixelOf(*target, {});
        const Rect around = Rect::FromEdges(button.x - 300, button.y - 150, button.x + 300, button.y + 150);
        float room = std::numeric_limits<float>::infinity();
        int drawn = 0;
        const Ref<UISprite>& ring = rings[0];
        const Ref<ClipPlayer> ripple = ring->GetComponent<ClipPlayer>();
        for (const float share : framed ? List<float>{0} : List<float>{0, 0.1f, 0.25f, 0.5f}) {
            if (framed) {
                ring->SetAlpha(1);
            } else {
                ripple->Sample({}, share * ripple->Length());
            }
            const Shared<Texture> shown = Picture();
            if (share == 0) EachDrawn(*shown, *bare, around, [&](int, int) { ++drawn; });
            EachDrawn(*shown, *bare, near, [&](int x, int y) {
                for (const Rect& line : lines) {
                    const float dx = std::max({line.x - (x + 0.5f), x + 0.5f - line.XMax(), 0.0f});
                    const float dy = std::max({line.y - (y + 0.5f), y + 0.5f - line.YMax(), 0.0f});
                    room = std::min(room, std::hypot(dx, dy) / UIRoot::PixelsPerUnit());
                }
            });
        }
        EXPECT_GT(drawn, 0) << "the rings show";
        EXPECT_GE(room, kLeastRoom) << (framed ? "framed" : "ringed");
        guide_->Close(false);
        screen->Object().Destroy();
        StepFor(1);
    }
}

}  // namespace
}  // namespace zqd
