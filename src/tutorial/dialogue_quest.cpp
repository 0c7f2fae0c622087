/*
 * Leads the player through the achievement tutorial on the quest page as a chain of callbacks.
 * CheckForcedDialogue opens the achievement tab and guides to the Adventure category; the end of
 * that guide starts talk 1102, and the end of the talk guides to the reward button or finishes the
 * tutorial. Taking up the reward event, CustomEvent reports the step and, for a tutorial begun
 * elsewhere, starts talk 1103, whose end sets off the way back to the lobby. The flag
 * mIsForcedRunAchievementDialogue decides between completing at once and reporting step 2.
 */
#include "tutorial/dialogue_quest.h"

#include "engine/scene/describe.h"
#include "net/packets/config.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "screens/events/page_quest.h"
#include "screens/events/ui_page_quest_achievement.h"
#include "tables/achievement_info.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;
using eQUEST_TYPE = PAGE_Quest::eQUEST_TYPE;

int AchievementStep() {
    return PlayerData::Instance().GetForcedDialogueLastStep(Forced::Achievement);
}

// Gives the first tab that is a Button and that the test accepts. Tabs of another class are passed
// over, and a null manager or no match gives an empty reference.
template <class Button>
Ref<Button> FindTab(const Ref<UITabManager>& tabs, auto matches) {
    if (!tabs) return {};
    for (const Ref<UITabButton>& tab : tabs->m_TabButtons) {
        if (const Ref<Button> button = As<Button>(tab); button && matches(*button)) return button;
    }
    return {};
}

}  // namespace

ZQD_DESCRIBE(Dialogue_Quest) {
    // The talk's end arrives as a message by this name, so the method has to be registered to be
    // found.
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_Quest::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    const Ref<PAGE_Quest> page = CurrentPageAs<PAGE_Quest>();
    if (!page || !CurrentPageIs("PAGE_Quest")) return false;
    PlayerData& player = PlayerData::Instance();
    const Shared<CS_GameConfig> config = player.GameConfig();
    // At step 0 the base check would refuse, as it wants at least 1. The step is therefore raised
    // in the player data, with no report from here: with a complete step of 2, a last step of 0
    // becomes 1, and 1 passes the base check.
    if (forced_dialogue == Forced::Achievement && AchievementStep() == 0 && config &&
        config->GetForcedDialogueCompleteStep(Forced::Achievement) >= 1) {
        player.UpdateForcedDialogueStep(Forced::Achievement, 1);
        mIsForcedRunAchievementDialogue = true;
    }
    if (!DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    // The base check can be true for other tutorials too, but this page runs only the achievement
    // one, and only from step 1.
    if (forced_dialogue != Forced::Achievement || AchievementStep() != 1) return false;
    const Ref<UIPageQuestTabButton> selected = page->CurrentSelectbutton();
    // Clicks the tab only when another one is selected, and before the guide points into the
    // achievement body.
    if (!selected || selected->m_QuestType != eQUEST_TYPE::Achievement) {
        const auto tab = FindTab<UIPageQuestTabButton>(page->m_TabManager, [](const UIPageQuestTabButton& b) {
            return b.m_QuestType == eQUEST_TYPE::Achievement;
        });
        if (tab) page->m_TabManager->OnTabButtonClicked(tab);
    }
    const Ref<UITabManager> categories =
        page->m_AchievementBody ? page->m_AchievementBody->m_CategoryTabManager : Ref<UITabManager>();
    const auto adventure = FindTab<UIPageQuestAchievementTabButton>(
        categories, [](const auto& b) { return b.m_AchievementCategory == eACHIEVEMENT_CATEGORY_TYPE::Adventure; });
    Guide(1101, 2, adventure ? Ref<SceneObject>(&adventure->Object()) : Ref<SceneObject>(), true);
    // CustomEvent ignores the reward event while this is empty, so it has to be set for the
    // tutorial to move on.
    mRunGuide = "Achievement";
    return true;
}

void Dialogue_Quest::OnGuideFinished(int scene, int step) {
    if (scene == 1101 && step == 2) Talk(1102, &Object(), true, false, false);
}

void Dialogue_Quest::OnDialogueTalkFinished(int finished_talk_scene) {
    if (!CurrentPageIs("PAGE_Quest")) return;
    if (finished_talk_scene == 1103) {
        SetForceGotoMainPage();
        mRunGuide.clear();
        return;
    }
    if (finished_talk_scene != 1102) return;
    const Ref<PAGE_Quest> page = CurrentPageAs<PAGE_Quest>();
    if (const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(1102, 1)) {
        const Shared<AchievementClientData> achievement =
            PlayerAchieveData::Instance().GetAchievementData(row->GuideValue);
        // The button is pointed at only while the reward that the row means is still the current
        // one: with GuideValue2 at 1, an achievement already at step 2 fails here.
        if (achievement && achievement->is_completed && achievement->achieve_step == row->GuideValue2 && page &&
            page->m_AchievementBody) {
            if (const Ref<SceneObject> take = page->m_AchievementBody->Dialogue_FindTakeBtn(row->GuideValue)) {
                Guide(1102, 1, take, true);
                return;
            }
        }
    }
    // With no reward to point at, the tutorial ends here, without talk 1103 and without the way
    // back to the lobby.
    FinishAchievement();
    mRunGuide.clear();
}

void Dialogue_Quest::CustomEvent(const std::string& callScriptName, const Value&) {
    // The step must still be 1, so a reward that appears after the tutorial has moved on neither
    // reports nor talks again.
    if (callScriptName != "PAGE_Quest_AppearReward" || mRunGuide.empty() || AchievementStep() != 1) return;
    if (mIsForcedRunAchievementDialogue) return ForceCompleteForcedDialogue(Forced::Achievement);
    SetForcedDialogueStep(Forced::Achievement, 2, true);
    Talk(1103, &Object(), true, false, false);
}

// A tutorial begun here completes at once; one begun elsewhere reports its next step.
void Dialogue_Quest::FinishAchievement() {
    if (mIsForcedRunAchievementDialogue) return ForceCompleteForcedDialogue(Forced::Achievement);
    SetForcedDialogueStep(Forced::Achievement, 2, true);
}

}  // namespace zqd
