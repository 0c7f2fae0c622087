#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The event dungeons' tutorial controller: the special-dungeon introduction, a talk and a pointer at the dungeon that
// the guide names and, in the editions that prepare one, a deck made from the first deck and a pointer at Ready.
class Dialogue_EventDungeon : public DialogueManager {
    ZQD_COMPONENT(Dialogue_EventDungeon, DialogueManager);

public:
    bool CheckAllDialogue() override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
    void OnCloseUnlockPopup(int btnId, const ValueList& parms);

    Ref<SceneObject> m_EnterDungeonBtn;

private:
    void EndTutorial();
    void PrepareFirstDeck();

    // The pointer at the named dungeon was shown.
    bool mIsOnSelectedDungeon = false;
};

}  // namespace zqd
