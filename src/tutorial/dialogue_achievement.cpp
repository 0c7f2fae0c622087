/*
 * Runs a short guide on the achievement page. CheckForcedDialogue points at the Adventure tab, the
 * end of that guide starts talk 1102, and the end of the talk records step 1 through Finish. A
 * reward event can finish it earlier.
 */
#include "tutorial/dialogue_achievement.h"

#include "engine/scene/describe.h"
#include "player/player_data.h"
#include "screens/events/page_achievement.h"
#include "tables/achievement_info.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

constexpr auto kAchievement = eFORCED_DIALOGUE_TYPE::Achievement;

int AchievementStep() {
    return PlayerData::Instance().GetForcedDialogueLastStep(kAchievement);
}

}  // namespace

ZQD_DESCRIBE(Dialogue_Achievement) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_Achievement::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    const Ref<PAGE_Achievement> page = CurrentPageAs<PAGE_Achievement>();
    // The page and type are tested first, so the base check runs only for this sequence.
    if (!page || forced_dialogue != kAchievement || !DialogueManager::CheckForcedDialogue(forced_dialogue) ||
        AchievementStep() != 0)
        return false;
    // Opens General first, so the Adventure tab that the guide points at is not the one already
    // open.
    page->OnClickedTab(eACHIEVEMENT_CATEGORY_TYPE::General, false);
    const Ref<UIAchieveTabButton> adventure = page->TabButtons().Find(
        [](const Ref<UIAchieveTabButton>& tab) { return tab->Category() == eACHIEVEMENT_CATEGORY_TYPE::Adventure; });
    Guide(1101, 2, adventure ? Ref<SceneObject>(&adventure->Object()) : Ref<SceneObject>(), true);
    mRunGuide = EnumName(kAchievement);
    return true;
}

void Dialogue_Achievement::OnGuideFinished(int scene, int step) {
    if (scene == 1101 && step == 2) Talk(1102, &Object(), true, false, false);
}

void Dialogue_Achievement::OnDialogueTalkFinished(int finished_talk_scene) {
    if (finished_talk_scene == 1102 && CurrentPageAs<PAGE_Achievement>()) Finish();
}

void Dialogue_Achievement::CustomEvent(const std::string& callScriptName, const Value&) {
    // A filled mRunGuide means the guide was started here. Finish clears it, so a later reward
    // event does nothing.
    if (callScriptName == "PAGE_Achievement_AppearReward" && !mRunGuide.empty() && AchievementStep() == 0) Finish();
}

void Dialogue_Achievement::Finish() {
    SetForcedDialogueStep(kAchievement, 1, true);
    mRunGuide.clear();
}

}  // namespace zqd
