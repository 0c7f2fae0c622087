/*
 * Builds the guide, the progress popup and the guild emblem from their templates and reads back
 * what they show. The guide's tests share one table row: a test changes the row first, then calls
 * Show, steps time until the guide has come in, and only then measures where its text and picture
 * stand. Bounds are compared in the space of one common object, as the parts hang under different
 * parents. What the guide reports on closing lands in a recording tutorial, in the order of the
 * calls.
 */
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_sprite.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/dialogue_guide_info.h"
#include "tests/support/game/shell_test.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/popup_progress.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Keeps each report as a pair of scene and step rather than just the last one, so that a report
// made twice shows up as a second entry.
struct RecordingTutorial : Tutorial {
    void OnGuidePointerFinished(int scene, int step) override { finished.emplace_back(scene, step); }

    std::vector<std::pair<int, int>> finished;
};

class GuideTest : public ShellTest {
protected:
    // The members below are already built when this body runs, so the row can be filled and the
    // guide tied to the tutorial here. Scene 4 and step 2 are what a finished guide must report.
    // Tests may still change the row, as long as they do so before Show.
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
    // Looks at the label's real visibility, so a guide that is still there but faded out counts as
    // not showing.
    bool TextShows() const { return guide_->GetComponentInChildren<UILabel>()->IsVisible(); }

    Shared<DialogueGuideInfo> row_ = MakeShared<DialogueGuideInfo>();
    Ref<RecordingTutorial> tutorial_ = Add<RecordingTutorial>();
    Ref<UIGuide> guide_ = Template::Get("UIGuide")->Instantiate<UIGuide>(GameMain::Instance().m_CommonRoot);
};

// Two frames are too few for the guide to come in, so the first Close meets it halfway. The list
// is compared whole: after both calls to Close it holds the pair (4, 2) once, and the pair (0, 0)
// follows only in the second after Close(true).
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
}

// It comes in to lie whole on the screen, a margin in from its edges.
TEST_F(GuideTest, APictureBeyondTheRightEdgeIsPulledIn) {
    row_->GuidePosition.x = 5000;
    guide_->Show(row_, {}, false);
    StepFor(1);
    EXPECT_TRUE(TextShows());
    const SceneObject& picture = guide_->GetComponentInChildren<QJUI_ImageLoader>()->Object();
    const Bounds placed = RelativeWidgetBounds(guide_->Object(), picture);
    // Bounds relative to the guide count from its middle, so its edges lie at minus and plus half
    // its width. With a width of 1440 the picture must stay between -705 and 705: 720 less the
    // margin of 16, and 1 for rounding.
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
        // The label's grandparent is the whole text box. Measuring the label alone would miss the
        // frame around the words.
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
        // The same guide is shown again for the next place, so it has to be closed first.
        guide_->Close(false);
    }
}

// A button where the row would put the picture, and a text that the row's place for a text alone would cover: the guide
// goes where it covers neither them nor the object it points at, its picture and its text alike.
TEST_F(GuideTest, TheGuideKeepsClearOfTheObjectAndOfWhatLiesBesideIt) {
    // Positions are the middles of the sprites. Target covers -60 to 60 across and -40 to 40 up;
    // Beside covers -450 to -210 and -100 to 220; Above covers -200 to 200 and 130 to 250. That
    // leaves free room to the right of the target and below it.
    AddTemplate("GuideNeighbours", R"(<Widget anchor="Fill">
  <Sprite name="Target" class="UIButton" sprite="panel_gold" size="120 80"/>
  <Sprite name="Beside" class="UIButton" sprite="panel_gold" size="240 320" position="-330 60 0"/>
  <Sprite name="Above" class="UIButton" sprite="panel_gold" size="400 120" position="0 190 0"/>
</Widget>)");
    const Ref<UIWidget> screen =
        Template::Get("GuideNeighbours")->Instantiate<UIWidget>(GameMain::Instance().m_PageRoot);
    const Ref<SceneObject> target = screen->Object().FindDescendant("Target");
    // The guide hangs under the common root and these buttons under the page root, so both are
    // measured against the root above them. Local positions could not be compared.
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const auto bounds_of = [&](const char* name) {
        return RelativeWidgetBounds(root, *screen->Object().FindDescendant(name));
    };
    // Each place is one that the guide must not take as it stands: the first would put the picture
    // on Beside, the second the text on Target, the third the text on Above.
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
        // A row that is FocusOnly is checked by its text box alone; the picture counts only in the
        // first case.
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

using ProgressPopupTest = ShellTest;

TEST_F(ProgressPopupTest, TheBarRunsAndIsFullForTheWaitBeforeTheResult) {
    Ref<POPUP_Progress> popup;
    int result = -1;
    const Ref<UISprite> owner = Add<UISprite>();
    POPUP_Progress::OpenPopup(0.2f,
                              Bind(owner, [&](Ref<PopupBase> made) { popup = made->GetComponent<POPUP_Progress>(); }),
                              Bind(owner, [&](int id) { result = id; }));
    // The popup arrives through the callback, so the reference stays empty until this has run; the
    // next line already uses it.
    Settle();
    const Ref<UIProgressBar> bar = popup->GetComponentInChildren<UIProgressBar>();
    SetText("Entering", "Entering the room");
    popup->ShowProgress("Entering", 0.2f, 0.6f, 2);
    StepFor(1);
    // Halfway through the 2 seconds the bar stands halfway between 0.2 and 0.6. The tolerance of
    // 0.03 is 0.15 seconds of its way.
    EXPECT_NEAR(bar->GetValue(), 0.4f, 0.03f);
    // The bar jumps to full at once while the popup waits 1 second: 0.8 seconds in it is full and
    // still open, and 1.8 seconds in the result 7 has come.
    popup->CloseAdvance(7, 1);
    StepFor(0.8f);
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_FALSE(popup->IsClosed());
    StepFor(1);
    EXPECT_EQ(result, 7);
}

using GuildEmblemTest = ShellTest;

TEST_F(GuildEmblemTest, DrawsTheTextAndNothingForIndexesWithoutPictures) {
    const auto emblem = Template::Get("UI_GuildEmblem")->Instantiate<UI_GuildEmblem>(root_);
    emblem->SetShow(false);
    // The number after a key picks the picture and is padded to two digits: E_3 gives
    // guild_emblem_03 and P_5 gives guild_sub_05. The emblem is hidden at this point and must take
    // its setup all the same.
    emblem->Setup("E_3_EC_2_P_5_PC_1_BC_3");
    EXPECT_EQ(emblem->m_EmblemIMG->IconName(), "guild_emblem_03");
    EXPECT_EQ(emblem->m_PatternIMG->IconName(), "guild_sub_05");
    EXPECT_EQ(emblem->m_EmblemIMG->IconSprite()->GetColor().ToHex(true), "E2B960FF");
    EXPECT_EQ(emblem->m_BackGround->GetColor().ToHex(true), "E2574CFF");
    // Neither text names a usable picture: one is empty, the other has numbers out of range and a
    // letter for a number. The first pass follows a full setup, so it also shows that the old
    // picture and colour are cleared instead of left standing.
    for (const char* text : {"", "E_500_P_x_BC_500"}) {
        emblem->Setup(text);
        EXPECT_EQ(emblem->m_EmblemIMG->IconName(), "");
        EXPECT_EQ(emblem->m_BackGround->GetColor(), Color::White());
    }
}

}  // namespace
}  // namespace zqd
