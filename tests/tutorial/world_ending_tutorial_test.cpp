// The end of the first world, played by its controller: the step it reports, the picture it changes, its talk and the
// way back to the lobby.

#include <gmock/gmock.h>

#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/dungeons/page_world_ending.h"
#include "shell/game_main.h"
#include "tests/support/game/online_test.h"
#include "tutorial/dialogue_world_ending.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"

namespace zqd {
namespace {

using Forced = eFORCED_DIALOGUE_TYPE;

class WorldEndingTutorialTest : public OnlineTest {
protected:
    // The veteran with the ending due again.
    WorldEndingTutorialTest() {
        LogIn("veteran");
        PlayerData::Instance().UpdateForcedDialogueStep(Forced::World1_Ending, 0);
    }

    static Ref<PAGE_WorldEnding> Load() {
        GameMain::Instance().LoadPage("PAGE_WorldEnding");
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_WorldEnding"; });
        Settle();
        return As<PAGE_WorldEnding>(GameMain::Instance().CurrentPage());
    }
    static bool Talking(int scene) {
        const Ref<UITalk> talk = DialogueManager::Instance()->GetDialog()->m_Talk;
        return talk->IsShow() && talk->SceneNumber() == scene;
    }
};

TEST_F(WorldEndingTutorialTest, TheEndingReportsItsStepChangesItsPictureTalksAndReturnsToTheLobby) {
    const Ref<PAGE_WorldEnding> page = Load();
    ASSERT_TRUE(page);
    Exchange();
    EXPECT_THAT(standin_.Command("last C2G_ForcedDialogueCompleteStep"), testing::HasSubstr("World1_Ending"));
    EXPECT_EQ(PlayerData::Instance().GetForcedDialogueLastStep(Forced::World1_Ending), 1);
    ASSERT_TRUE(As<Dialogue_WorldEnding>(DialogueManager::Instance())->IsRunGuide());

    PumpUntil([] { return Talking(1303); });
    EXPECT_THAT(page->m_BGImageLoader->ImageTag(), testing::HasSubstr("VurizEnding_Heaven"));
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_WorldEnding") << "the talk first";
    DialogueManager::Instance()->GetDialog()->m_Talk->OnSkipClicked();
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Main"; });
}

// Before the ending runs, the page's events are not its own: the last one does not leave the page.
TEST_F(WorldEndingTutorialTest, TheEventsOfAnEndingThatDoesNotRunAreIgnored) {
    const Ref<PAGE_WorldEnding> page = Load();
    ASSERT_TRUE(page);
    const Ref<Dialogue_WorldEnding> controller = As<Dialogue_WorldEnding>(DialogueManager::Instance());
    controller->Init();
    EXPECT_FALSE(controller->CheckForcedDialogue(Forced::SoulTower)) << "another type";
    controller->CustomEvent("UIEnding_BackgroundEndAniFinish", {});
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_WorldEnding");
}

}  // namespace
}  // namespace zqd
