/*
 * Finds the reported event in the caller's table and starts its talk. The first row with that
 * event decides: when its flag is already complete the search stops there, and a later row for the
 * same event is not tried.
 */
#include "tutorial/introductions.h"

#include "engine/scene/scene_object.h"
#include "system/save/save_data.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

bool StartIntroduction(DialogueManager& controller, std::span<const Introduction> introductions,
                       const std::string& event) {
    for (const Introduction& introduction : introductions) {
        if (event != introduction.event) continue;
        SaveUserData& save = SaveData::Instance();
        if (save.ClientDialogueFlagV2_Has(introduction.flag)) return false;
        save.ClientDialogueFlagV2_Complete(introduction.flag);
        controller.Talk(introduction.talk, &controller.Object(), true, false, false);
        return true;
    }
    return false;
}

}  // namespace zqd
