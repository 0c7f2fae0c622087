/*
 * Starts two separate introductions on the soul tower page. The forced one comes through
 * CheckForcedDialogue and marks itself in mRunGuide; the second tower's comes through a page
 * event, and its talk 9920 ends in a pointer at the ranking. The event is ignored while mRunGuide
 * is set, so the two do not overlap.
 */
#include "tutorial/dialogue_soul_tower.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/soul_tower/page_soul_tower.h"
#include "screens/soul_tower/ui_soul_tower2_floor_panel.h"
#include "system/save/save_data.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

constexpr auto kSoulTower = eFORCED_DIALOGUE_TYPE::SoulTower;
constexpr auto kTower2 = eClientDialogueFlagV2::SoulTower2Introduce;

}  // namespace

ZQD_DESCRIBE(Dialogue_SoulTower) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_SoulTower::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!CurrentPageAs<PAGE_SoulTower>() || !DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    // Other forced tutorials keep the base class's answer and start no talk here.
    if (forced_dialogue != kSoulTower) return true;
    PlayerData& player = PlayerData::Instance();
    const PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    // When both season flags are set the introduction is skipped: the step is set to the config's
    // completion step, or to 0 without a config, and no talk starts.
    if (tower.HasFlag(eSoultowerFlag::SeasonFinished) && tower.HasFlag(eSoultowerFlag::UseSeasonFinishedInfo)) {
        const Shared<CS_GameConfig> config = player.GameConfig();
        player.UpdateForcedDialogueStep(kSoulTower, config ? config->GetForcedDialogueCompleteStep(kSoulTower) : 0);
        return false;
    }
    mRunGuide = EnumName(kSoulTower);
    // Step 1 is recorded only when no step has been reached, so a player already further on is not
    // set back.
    if (player.GetForcedDialogueLastStep(kSoulTower) <= 0) SetForcedDialogueStep(kSoulTower, 1, false);
    Talk(701, &Object(), true, false, false);
    return true;
}

void Dialogue_SoulTower::CustomEvent(const std::string& callScriptName, const Value& script) {
    if (callScriptName != "PAGE_SoulTower_Tower2Begin" || !mRunGuide.empty() || IsCompleteClientDialogueV2(kTower2))
        return;
    const auto page = script.GetOr<Ref<PAGE_SoulTower>>();
    if (!page || page->ContentType() != ePORTAL_CONTENS::SoulTower2) return;
    // The flag is completed before the talk starts, so an introduction broken off midway does not
    // come again.
    SaveData::Instance().ClientDialogueFlagV2_Complete(kTower2);
    Talk(9920, &Object(), true, false, false);
}

void Dialogue_SoulTower::OnDialogueTalkFinished(int finished_talk_scene) {
    const Ref<PAGE_SoulTower> page = CurrentPageAs<PAGE_SoulTower>();
    if (!page || finished_talk_scene != 9920 || mRunGuide == EnumName(kSoulTower)) return;
    const Ref<SceneObject>& guide = page->Tower2Panel().m_Guide_Tower2_Rank;
    // Without the ranking object the pointer still appears, at the zero position and with no
    // parent to ring.
    const Vector3 at = guide ? guide->Position() : Vector3();
    // The ranking's place stands on its button, which the rings ring.
    GuideWithoutButton(9920, 1, at, Bind(this, &Dialogue_SoulTower::GuideButtonClick),
                       guide ? guide->Parent() : nullptr);
}

void Dialogue_SoulTower::GuideButtonClick(int, int) {}

}  // namespace zqd
