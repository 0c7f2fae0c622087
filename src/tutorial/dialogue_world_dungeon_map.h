#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

class PAGE_WorldDungeonMap;
class POPUP_WorldDungeonStage;

// The tutorial controller of the campaign map and of the stage popup over it: it points at the dungeon and the start
// button of the forced tutorials' battles, opens the second world, and introduces the bonus box, the harder
// difficulties and the second dungeon.
class Dialogue_WorldDungeonMap : public DialogueManager {
    ZQD_COMPONENT(Dialogue_WorldDungeonMap, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

private:
    static Ref<PAGE_WorldDungeonMap> MapPage();
    void OnNewDungeonOpen();
    void OnStagePopupClientTutorials(const Ref<POPUP_WorldDungeonStage>& popup);
    void OnStagePopupForcedGuides(const Ref<POPUP_WorldDungeonStage>& popup);
    void GuideOnDifficulty(int scene, int index);

    Ref<POPUP_WorldDungeonStage> mWorldStage;
};

}  // namespace zqd
