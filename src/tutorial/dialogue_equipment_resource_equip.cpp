/*
 * Drives the last pointers of the equipment guide on the jewel page. The page's Refresh event
 * moves the named jewel to the front, and RefreshEnd then points at index 0, so the two must come
 * in that order. Answering that pointer leads to the upgrade button, the equip acknowledgement
 * sets step 3, and the end of the effect starts the closing talk.
 */
#include "tutorial/dialogue_equipment_resource_equip.h"

#include "engine/scene/describe.h"
#include "screens/equipment/page_equipment_resource_equip.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/current_page.h"
#include "tutorial/guided_equipment.h"

namespace zqd {

namespace {

constexpr auto kEquipment = eFORCED_DIALOGUE_TYPE::EquipmentGuide;
constexpr const char* kRunGuide = "EquipmentGuide";

}  // namespace

ZQD_DESCRIBE(Dialogue_EquipmentResourceEquip) {
    ZQD_FIELDS(m_Upgrade_btn);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

// Nothing is shown yet: the page's refresh brings the jewel forward and the guide at it.
bool Dialogue_EquipmentResourceEquip::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    // Reset before the tests, so that a check that fails also forgets the answer of an earlier
    // visit.
    select = false;
    if (!CurrentPageIs("PAGE_EquipmentResourceEquip") || !DialogueManager::CheckForcedDialogue(forced_dialogue) ||
        forced_dialogue != kEquipment)
        return false;
    mRunGuide = kRunGuide;
    return true;
}

void Dialogue_EquipmentResourceEquip::CustomEvent(const std::string& callScriptName, const Value& script) {
    if (callScriptName.empty() || mRunGuide != kRunGuide) return;
    const auto page = script.GetOr<Ref<PAGE_EquipmentResourceEquip>>();
    if (callScriptName == "Refresh") {
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(503, 3);
        if (select || !row || !page) return;
        // Without the jewel the step counts as done, so that the player is not held here.
        if (!MoveEquipmentToFront(page->ResourcePairDataList(), {row->GuideValue}))
            SetForcedDialogueStep(kEquipment, 3, false);
    } else if (callScriptName == "RefreshEnd") {
        if (select || !page) return;
        // Only the row's presence matters here: without it Refresh has moved nothing, and index 0
        // would be whichever jewel happens to stand there.
        if (!DialogueGuideInfoManager::Instance().GetDialogueGuide(503, 3)) return;
        const Ref<SceneObject> resource = page->GetResource(0);
        const auto row = resource ? resource->GetComponent<UIEquipmentResourceEquipListContent>() : nullptr;
        if (row) Guide(503, 3, row->m_Guide_SelectBtn, true);
    } else if (callScriptName == "EquipmentResourceEquipAck") {
        if (const Ref<DialogueManager> current = Instance()) current->SetForcedDialogueStep(kEquipment, 3, false);
    } else if (callScriptName == "UpgradeEffectEnd") {
        // Later page events are ignored from here on. The end of talk 504 does not look at
        // mRunGuide, so the way to the main page stays open.
        mRunGuide.clear();
        Talk(504, &Object(), true, false, false);
    }
}

void Dialogue_EquipmentResourceEquip::OnGuideFinished(int scene, int step) {
    if (scene != 503 || step != 3) return;
    // Set before the next pointer, so that a refresh caused by the choice cannot call the player
    // back from the upgrade button to the jewel.
    select = true;
    Guide(503, 4, m_Upgrade_btn, true);
}

void Dialogue_EquipmentResourceEquip::OnDialogueTalkFinished(int finished_talk_scene) {
    if (finished_talk_scene == 504 && CurrentPageAs<PAGE_EquipmentResourceEquip>()) SetForceGotoMainPage();
}

}  // namespace zqd
