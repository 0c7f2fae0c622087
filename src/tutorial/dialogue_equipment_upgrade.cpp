/*
 * Leads the player through one upgrade, between talks 524 and 525. After the first talk the front
 * entry of the list is pointed at twice and then the upgrade button. Running the upgrade sets step
 * 3 of the forced guide, and its acknowledgement starts the second talk, whose end leaves for the
 * main page. The pointers rely on the refresh event having put the named piece at index 0.
 */
#include "tutorial/dialogue_equipment_upgrade.h"

#include "engine/scene/describe.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "screens/equipment/page_equipment_upgrade.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/current_page.h"
#include "tutorial/guided_equipment.h"

namespace zqd {

namespace {

constexpr auto kUpgrade = eFORCED_DIALOGUE_TYPE::EquipmentUpgradeGuide;
constexpr const char* kRunGuide = "EquipmentUpgradeGuide";
constexpr const char* kPageName = "PAGE_EquipmentUpgrade";

}  // namespace

ZQD_DESCRIBE(Dialogue_EquipmentUpgrade) {
    ZQD_FIELDS(m_UpgradeBtn);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_EquipmentUpgrade::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    // The guide begins here only when its last step is exactly 2; at another step no talk starts
    // and mRunGuide is left alone.
    if (!CurrentPageIs(kPageName) || !DialogueManager::CheckForcedDialogue(forced_dialogue) ||
        forced_dialogue != kUpgrade || PlayerData::Instance().GetForcedDialogueLastStep(kUpgrade) != 2)
        return false;
    Talk(524, &Object(), true, false, false);
    mRunGuide = kRunGuide;
    return true;
}

void Dialogue_EquipmentUpgrade::CustomEvent(const std::string& callScriptName, const Value& script) {
    if (mRunGuide != kRunGuide) return;
    if (callScriptName == "PAGE_EquipmentUpgrade_Refresh") {
        const auto page = script.GetOr<Ref<PAGE_EquipmentUpgrade>>();
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(524, 1);
        // Done on each refresh while the guide runs, so the named piece is in front again if the
        // list is rebuilt between the two pointers.
        if (page && row) MoveEquipmentToFront(page->EquipPairList(), {row->GuideValue});
    } else if (callScriptName == "PAGE_EquipmentUpgrade_RunUpgrade") {
        // This 3 counts steps of the forced guide, not pointers of scene 524, which happen to
        // reach 3 as well.
        SetForcedDialogueStep(kUpgrade, 3, true);
    }
}

void Dialogue_EquipmentUpgrade::OnDialogueTalkFinished(int finished_talk_scene) {
    if (!CurrentPageIs(kPageName)) return;
    if (finished_talk_scene == 525) SetForceGotoMainPage();
    if (finished_talk_scene == 524) GuideFirstEquipment(1);
}

void Dialogue_EquipmentUpgrade::OnGuideFinished(int scene, int step) {
    if (scene != 524) return;
    // The second pointer goes to the same place as the first, as the second piece of material is
    // also taken from the front.
    if (step == 1 && CurrentPageIs(kPageName)) GuideFirstEquipment(2);
    if (step == 2) Guide(524, 3, m_UpgradeBtn, true);
}

void Dialogue_EquipmentUpgrade::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
    DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
    if (packet.dialogue_type != kUpgrade) return;
    if (packet.complete_step == 3) Talk(525, &Object(), true, false, false);
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    // The config decides whether the acknowledged step completes the guide. Without a config
    // mRunGuide stays set, and refreshes go on reordering the list.
    if (config && config->IsForcedDialogueCompleted(kUpgrade, packet.complete_step)) mRunGuide.clear();
}

// The first candidate, which the refresh has made the named piece; an empty list shows nothing.
void Dialogue_EquipmentUpgrade::GuideFirstEquipment(int step) {
    const Ref<PAGE_EquipmentUpgrade> page = CurrentPageAs<PAGE_EquipmentUpgrade>();
    Guide(524, step, page ? page->GetEquipment(0) : nullptr, true);
}

}  // namespace zqd
