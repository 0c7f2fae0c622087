/*
 * Runs steps 6 to 8 of the basic guide on the enchant page. Talk 362 ends in the report of step 7,
 * whose acknowledgement points at the first piece; OnGuideFinished then moves on to the second
 * piece and the button. The page's own event reports step 8, and that acknowledgement brings talk
 * 363 and the return to the main page.
 */
#include "tutorial/dialogue_card_enchant.h"

#include "engine/scene/describe.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "screens/cards/page_card_enchant.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

constexpr auto kBasic = eFORCED_DIALOGUE_TYPE::BasicGuide;

}  // namespace

ZQD_DESCRIBE(Dialogue_CardEnchant) {
    ZQD_FIELDS(m_Guide_EnchantBtn);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_CardEnchant::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!CurrentPageAs<PAGE_CardEnchant>() || forced_dialogue != kBasic ||
        !DialogueManager::CheckForcedDialogue(forced_dialogue))
        return false;
    switch (PlayerData::Instance().GetForcedDialogueLastStep(kBasic)) {
        case 6: Talk(362, &Object(), true, false, false); break;
        case 7: GuidePiece(1, 0); break;
        default: return false;
    }
    // CustomEvent ignores the page's events until this name is set.
    mRunGuide = EnumName(kBasic);
    return true;
}

void Dialogue_CardEnchant::OnDialogueTalkFinished(int finished_talk_scene) {
    if (finished_talk_scene == 362) SetForcedDialogueStep(kBasic, 7, true);
    if (finished_talk_scene == 363) SetForceGotoMainPage();
}

void Dialogue_CardEnchant::OnGuideFinished(int scene, int step) {
    // Pointer 3 has no follow-up here: the page's enchant events take over from it.
    if (!CurrentPageAs<PAGE_CardEnchant>() || scene != 362) return;
    if (step == 1) GuidePiece(2, 1);
    if (step == 2) Guide(362, 3, m_Guide_EnchantBtn, true);
}

void Dialogue_CardEnchant::CustomEvent(const std::string& callScriptName, const Value&) {
    if (mRunGuide != EnumName(kBasic)) return;
    // A cancelled enchanting counts as done too, so the player is not held at step 7.
    if (callScriptName == "PAGE_CardEnchant_EnchantCancel" || callScriptName == "PAGE_CardEnchant_EnchantAniFinish")
        SetForcedDialogueStep(kBasic, 8, true);
}

void Dialogue_CardEnchant::G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) {
    DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
    if (packet.dialogue_type != kBasic) return;
    if (CurrentPageAs<PAGE_CardEnchant>()) {
        if (packet.complete_step == 8) Talk(363, &Object(), true, false, false);
        if (packet.complete_step == 7) GuidePiece(1, 0);
    }
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    if (config && config->IsForcedDialogueCompleted(kBasic, packet.complete_step)) mRunGuide.clear();
}

void Dialogue_CardEnchant::GuidePiece(int step, int index) {
    const Ref<PAGE_CardEnchant> page = CurrentPageAs<PAGE_CardEnchant>();
    const Ref<SceneObject> piece = page ? page->GetCardPieceItem(index) : nullptr;
    // If the list yields just one piece, pointer 1 is shown and the call for pointer 2 turns into
    // the report of step 8, as after a real enchanting.
    if (!piece) return SetForcedDialogueStep(kBasic, 8, true);
    Guide(362, step, piece, true);
}

}  // namespace zqd
