#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/window/screen.h"
#include "net/packets/account_login.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/game_main.h"
#include "tables/images_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "tutorial/page_prolog_zuriredir.h"

namespace zqd {
namespace {

// The story page over scenes of its own, the sample talks and pictures, and plain pages to go on to.
class StoryPageTest : public ShellTest {
protected:
    StoryPageTest() {
        AddTemplate("PAGE_Main", R"(<Page class="PageBase"/>)");
        AddTemplate("PAGE_WorldDungeonMap", R"(<Page class="PageBase"/>)");
        LogIn(100);
    }

    // The opening guide of the second world at a step, of the 3 that complete it.
    static void LogIn(int guide_step, std::string_view flags = "None") {
        PlayerData& player = PlayerData::Instance();
        player.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(Format(
            R"({{"level": 30, "game_config": {{"gameconfig_flags": "{0}",
                "forced_dialogue_complete_list": [{{"dialogue_type": "ZuriredirOpenGuide", "complete_step": 3}}]}}}})",
            flags)));
        player.SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(
            Format(R"({{"forced_dialogue_list": [{{"dialogue_type": "ZuriredirOpenGuide", "last_step": {0}}}]}})",
                   guide_step)));
    }

    // Scenes as rows of the page's set: the kind, the picture, the talk and the seconds, then any focus points.
    static void Scenes(std::string_view rows) {
        ImagesInfoManager::Instance().ImmediateLoad(
            Format(R"(<DataList data_id="TBC_Images" version="1">{0}</DataList>)", rows));
    }
    static std::string Scene(std::string_view kind, int seconds, std::string_view more = "",
                             std::string_view image = "story_fall") {
        return Format(R"(<Row UIName="PAGE_PrologZuriredir" ID="{0}" Image="{1}" Value_1="8001" Value_2="{2}" {3}/>)",
                      kind, image, seconds, more);
    }

    Ref<PAGE_PrologZuriredir> Open() {
        GameMain::Instance().LoadPage("PAGE_PrologZuriredir");
        Settle();
        return As<PAGE_PrologZuriredir>(GameMain::Instance().CurrentPage());
    }

    // Runs frames of a twentieth of a second until the page leaves its scene, and gives the seconds that took.
    static float UntilNextScene(const Ref<PAGE_PrologZuriredir>& page, float limit = 40) {
        const int scene = page->SceneIndex();
        float elapsed = 0;
        while (page && page->SceneIndex() == scene && elapsed < limit) {
            FrameLoop::Step(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }

    static constexpr float kFrame = 0.05f;
};

// A scene lasts the text's delay, its scroll over the kind's time, a pause and the kind's exit.
TEST_F(StoryPageTest, EachKindRevealsScrollsPausesAndLeavesInItsOwnTime) {
    Scenes(Scene("1", 10) + Scene("2", 10, R"(VecValue_1="300,200")") +
           Scene("3", 20, R"(VecValue_1="300,200" VecValue_2="900,400")") + Scene("4", 10, R"(VecValue_1="900,200")") +
           Scene("5", 10, R"(VecValue_1="1000,300")") + Scene("6", 10, R"(VecValue_1="800,200")") +
           Scene("7", 10, R"(VecValue_1="1100,150")") +
           Scene("8", 24, R"(VecValue_1="300,400" VecValue_2="1200,200" VecValue_3="800,500" VecValue_4="600,200"
                             VecValue_5="1000,300")"));
    const Ref<PAGE_PrologZuriredir> page = Open();
    ASSERT_TRUE(page);
    const float lengths[] = {12, 12, 22, 11, 11, 11, 11, 25};
    for (int scene = 0; scene < 8; ++scene) {
        ASSERT_EQ(page->SceneIndex(), scene);
        EXPECT_TRUE(page->IsPlaying());
        float length = 0;
        if (scene == 3) {
            length = 10.8f;
            FrameLoop::StepFor(length);
            EXPECT_GT(page->m_LightSrc->Alpha(), 0.95f) << "the flash grows out of its point over the picture";
            EXPECT_GT(page->m_LightSrc->Width(), 0.95f * 6 * page->m_Root->Width());
            EXPECT_LT(page->m_Image_1->GetUITexture()->Alpha(), 0.1f);
        }
        length += UntilNextScene(page);
        EXPECT_NEAR(length, lengths[scene], 0.25f) << "kind " << scene + 1;
        if (scene == 4) EXPECT_EQ(page->m_LightSrc->Alpha(), 0) << "and the next scene takes it back";
    }
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Main") << "the second world's guide is done";
}

// The picture is fitted to the screen's height, and a focus point is measured in its pixels from the top left.
TEST_F(StoryPageTest, APointAtTheTopLeftCornerComesToTheMiddleOfTheScreen) {
    // So long a scene that its reveal has not begun to move by the time the page has started.
    Scenes(Scene("2", 1000, R"(VecValue_1="0,0")"));
    const Ref<PAGE_PrologZuriredir> page = Open();
    const Ref<UITexture> picture = page->m_Image_1->GetUITexture();
    EXPECT_EQ(picture->Height(), page->m_Root->Height());
    EXPECT_EQ(picture->Width(), 2160) << "the sample pictures are 1620 by 720 pixels";
    const Vector3 position = picture->Object().LocalPosition();
    EXPECT_NEAR(position.x, 5 * 2160 / 2.f, 8);
    EXPECT_NEAR(position.y, -5 * page->m_Root->Height() / 2.f, 8);
    EXPECT_NEAR(picture->Object().LocalScale().x, 5, 0.01f);
}

// The scene in play keeps its aim on a screen of a new size; the next one is fitted to it.
TEST_F(StoryPageTest, AScreenOfAnotherHeightScalesTheSceneInPlay) {
    Scenes(Scene("1", 4) + Scene("1", 4));
    const Ref<PAGE_PrologZuriredir> page = Open();
    const Ref<SceneObject> pictures = page->m_Image_1->Object().Parent();
    Screen::SetSize(1440, 1080);
    FrameLoop::Step();
    EXPECT_NEAR(pictures->LocalScale().x, 1080 / 960.f, 0.001f);
    EXPECT_EQ(page->m_LightSrc->Object().Parent()->LocalScale(), pictures->LocalScale());
    UntilNextScene(page);
    EXPECT_EQ(pictures->LocalScale().x, 1);
    EXPECT_EQ(page->m_Image_1->GetUITexture()->Height(), 1080);
}

// A kind that there is not takes no time; a picture that is not there leaves the text to scroll alone at the plain
// scale; a time too short for a kind's motions gives them none. Then the guide still due sends the player to the map.
TEST_F(StoryPageTest, WhatTheScenesLackIsPassedOverAndTheMapComesNext) {
    LogIn(1);
    Scenes(Scene("9", 10) + Scene("1", 2, "", "no_such_picture") +
           Scene("3", 4, R"(VecValue_1="300,200" VecValue_2="900,400")") + Scene("8", 6));
    const Ref<PAGE_PrologZuriredir> page = Open();
    ASSERT_EQ(page->SceneIndex(), 1) << "the unknown kind is passed over";
    EXPECT_FALSE(page->m_Image_1->GetTexture());
    EXPECT_EQ(page->m_Image_1->GetUITexture()->Height(), page->m_Root->Height());
    EXPECT_FALSE(page->TextList().IsEmpty());
    EXPECT_NEAR(UntilNextScene(page), 4, 0.25f);
    EXPECT_NEAR(UntilNextScene(page), 6, 0.25f) << "the kind's last zoom takes no time";
    EXPECT_NEAR(UntilNextScene(page), 0.5f + 2 + 0.5f + 4, 0.25f) << "nor do the tour's";
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_WorldDungeonMap");
    EXPECT_EQ(GameMain::Instance().CurrentPage()->Params().AtOr(0), Value(1000));
}

TEST_F(StoryPageTest, SkipEndsTheSceneItIsPressedInOnce) {
    Scenes(Scene("1", 10) + Scene("2", 10) + Scene("1", 10));
    const Ref<PAGE_PrologZuriredir> page = Open();
    FrameLoop::StepFor(2);
    EXPECT_EQ(page->m_SkipBtn->Alpha(), 1);
    page->OnSkipClicked();
    EXPECT_TRUE(page->TextList().IsEmpty()) << "the text goes at once";
    page->OnSkipClicked();
    FrameLoop::Step();
    EXPECT_EQ(page->SceneIndex(), 1) << "a second press in the scene does nothing more";
    EXPECT_FALSE(page->IsSkipped());
    EXPECT_FALSE(page->TextList().IsEmpty());
    EXPECT_NEAR(page->m_Image_1->Object().LocalScale().x, 5, 0.3f) << "the next scene starts from its own state";
    EXPECT_NEAR(UntilNextScene(page), 12, 0.25f) << "and plays in full";
}

TEST_F(StoryPageTest, TheSkipButtonStaysClearWhenTheServerSaysSo) {
    LogIn(100, "DisablePrologZuriredirSkip");
    Scenes(Scene("1", 10));
    const Ref<PAGE_PrologZuriredir> page = Open();
    FrameLoop::StepFor(1);
    EXPECT_TRUE(page->IsPlaying());
    EXPECT_EQ(page->m_SkipBtn->Alpha(), 0);
    page->OnSkipClicked();
    EXPECT_TRUE(page->IsSkipped()) << "the button only looks absent";
}

// Holding hurries the reveal and the text that run; the exit that starts while it is held keeps its pace.
TEST_F(StoryPageTest, HoldingFastForwardDoublesWhatIsRunning) {
    Scenes(Scene("1", 10) + Scene("1", 10));
    const Ref<PAGE_PrologZuriredir> page = Open();
    page->OnFastForwardPressed();
    EXPECT_EQ(page->Speed(), 2);
    EXPECT_NEAR(UntilNextScene(page), (0.5f + 10) / 2 + 0.5f + 1, 0.25f);
    page->OnFastForwardReleased();
    EXPECT_EQ(page->Speed(), 1);
    EXPECT_NEAR(UntilNextScene(page), 12, 0.25f) << "what starts later runs at its own pace";
}

// Each speech is followed by a blank line; more lines than the pool holds add labels, which go with the page.
TEST_F(StoryPageTest, TheTextHasABlankLineAfterEachSpeechAndGrowsThePoolAsItMust) {
    SetText("TBL_Talk_ActorDialogue_8002_1", "One\nTwo\nThree\nFour\nFive\nSix\nSeven\nEight\nNine\nTen");
    Scenes(Scene("1", 10));
    const Ref<PAGE_PrologZuriredir> page = Open();
    page->LoadText(8003);
    EXPECT_EQ(page->TextList().Count(), 6);
    EXPECT_EQ(page->TextList()[1], "");
    EXPECT_EQ(page->TextPool().Count(), 10);
    EXPECT_FALSE(page->TextPool()[6]->Object().ActiveSelf());

    page->LoadText(8002);
    ASSERT_EQ(page->TextList().Count(), 13);
    EXPECT_EQ(page->TextPool().Count(), 13);
    EXPECT_EQ(page->TextPool()[12]->Object().ActiveSelf(), true);
    const Ref<UILabel> copy = page->TextPool()[12];
    page->LoadText(0);
    EXPECT_TRUE(page->TextList().IsEmpty());

    GameMain::Instance().LoadPage("PAGE_Main");
    Settle();
    EXPECT_FALSE(copy) << "the added labels are destroyed";
}

}  // namespace
}  // namespace zqd
