/*
 * Reports step 1 of the guild tutorial when it is due on the guild page, and returns false
 * throughout, so no guide run starts here.
 */
#include "tutorial/dialogue_guild.h"

#include "engine/scene/describe.h"
#include "tutorial/current_page.h"

namespace zqd {

ZQD_DESCRIBE(Dialogue_Guild) {}

bool Dialogue_Guild::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (CurrentPageIs("PAGE_Guild") && forced_dialogue == eFORCED_DIALOGUE_TYPE::Guild &&
        DialogueManager::CheckForcedDialogue(forced_dialogue))
        SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Guild, 1, true);
    return false;
}

}  // namespace zqd
