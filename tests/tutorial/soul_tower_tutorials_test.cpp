// The soul tower's controller on the first tower's page: when its forced introduction runs, what a finished season
// does to it, and the second tower's introduction, which the first tower's page never starts.

#include <gmock/gmock.h>

#include "net/packets/soul_tower.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/soul_tower/page_soul_tower.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "tests/support/game/online_test.h"
#include "tutorial/dialogue_soul_tower.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"

namespace zqd {
namespace {

using Forced = eFORCED_DIALOGUE_TYPE;

// The veteran, who has done every tutorial, on the first tower.
class SoulTowerTutorialsTest : public OnlineTest {
protected:
    SoulTowerTutorialsTest() {
        LogIn("veteran");
        LoadPlainPage();
        PlayerSoulTowerData::Instance().OnSoulTowerPortalSelected(ePORTAL_CONTENS::SoulTower1, false);
        for (int i = 0; i < 3; ++i) {
            Exchange();
            Settle();
        }
        page_ = As<PAGE_SoulTower>(GameMain::Instance().CurrentPage());
        controller_ = As<Dialogue_SoulTower>(DialogueManager::Instance());
    }

    static int TalkShown() {
        const Ref<UITalk> talk = DialogueManager::Instance()->GetDialog()->m_Talk;
        return talk->IsShow() ? talk->SceneNumber() : 0;
    }
    int Reported() { return std::stoi(standin_.Command("count C2G_ForcedDialogueCompleteStep")); }

    Ref<PAGE_SoulTower> page_;
    Ref<Dialogue_SoulTower> controller_;
};

// The introduction is due again (its last step 0): it reports step 1 and talks, unless the season has finished and
// its information is used, when the step is only marked complete here.
TEST_F(SoulTowerTutorialsTest, TheIntroductionTalksUnlessTheSeasonHasFinished) {
    ASSERT_TRUE(page_);
    ASSERT_TRUE(controller_);
    struct Case {
        eSoultowerFlag flags;
        bool shown;
    };
    const Case cases[] = {
        {eSoultowerFlag::SeasonFinished | eSoultowerFlag::UseSeasonFinishedInfo, false},
        {eSoultowerFlag::SeasonFinished, true},
        {eSoultowerFlag{}, true},
    };
    for (const Case& each : cases) {
        controller_->Init();
        G2C_SoulTowerInfoGetAck info;
        info.flags = each.flags;
        PlayerSoulTowerData::Instance().UpdateInfo(info);
        PlayerData::Instance().UpdateForcedDialogueStep(Forced::SoulTower, 0);
        const int reported = Reported();

        EXPECT_EQ(controller_->CheckForcedDialogue(Forced::SoulTower), each.shown) << EnumName(each.flags);
        Settle();
        Exchange();
        EXPECT_EQ(TalkShown(), each.shown ? 701 : 0) << EnumName(each.flags);
        EXPECT_EQ(controller_->IsRunGuide(), each.shown) << EnumName(each.flags);
        EXPECT_EQ(Reported() - reported, each.shown ? 1 : 0) << EnumName(each.flags);
        EXPECT_EQ(PlayerData::Instance().GetForcedDialogueLastStep(Forced::SoulTower), 1) << EnumName(each.flags);
        if (each.shown) DialogueManager::Instance()->GetDialog()->m_Talk->OnSkipClicked();
        Settle();
    }
}

// Another due type answers true with nothing shown, so that nothing after it runs.
TEST_F(SoulTowerTutorialsTest, AnotherTypeStopsTheCheckWithNothingShown) {
    PlayerData::Instance().UpdateForcedDialogueStep(Forced::BasicGuide, 0);
    ASSERT_TRUE(controller_->DialogueManager::CheckForcedDialogue(Forced::BasicGuide)) << "due";
    EXPECT_TRUE(controller_->CheckForcedDialogue(Forced::BasicGuide));
    Settle();
    EXPECT_EQ(TalkShown(), 0);
    EXPECT_FALSE(controller_->IsRunGuide());
}

// The second tower's introduction starts on the second tower only; the end of its talk points at the ranking unless
// the forced introduction runs.
TEST_F(SoulTowerTutorialsTest, TheSecondTowersIntroductionKeepsToTheSecondTower) {
    SaveData::Instance().ClientDialogueFlagV2_Update(eClientDialogueFlagV2::None);
    controller_->CustomEvent("PAGE_SoulTower_Tower2Begin", Ref(page_));
    Settle();
    EXPECT_EQ(TalkShown(), 0) << "the first tower's page";
    EXPECT_FALSE(controller_->IsCompleteClientDialogueV2(eClientDialogueFlagV2::SoulTower2Introduce));

    PlayerData::Instance().UpdateForcedDialogueStep(Forced::SoulTower, 0);
    ASSERT_TRUE(controller_->CheckForcedDialogue(Forced::SoulTower));
    Settle();
    DialogueManager::Instance()->GetDialog()->m_Talk->OnSkipClicked();
    Settle();
    controller_->OnDialogueTalkFinished(9920);
    Settle();
    EXPECT_FALSE(controller_->IsShow()) << "no guide while the forced introduction runs";

    controller_->Init();
    controller_->OnDialogueTalkFinished(9920);
    Settle();
    EXPECT_TRUE(controller_->IsShow()) << "the guide to the ranking";
}

}  // namespace
}  // namespace zqd
