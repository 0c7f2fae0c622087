#include "tutorial/dialogue_main.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "screens/lobby/ui_main_contents_icon_item.h"

namespace zqd {

ZQD_DESCRIBE(Dialogue_Main) {
    ZQD_OPTIONAL_FIELDS(m_Guide_WorldDungeon, m_Guide_GachaBox, m_Guide_CardManagement, m_Guide_EquipManagement,
                        m_Guide_CardPieceManagement, m_Guide_Quest, m_Guide_Shop, m_Guide_Guild);
}

void Dialogue_Main::Setup(const List<Ref<UIMainContentsIconItem>>& contentsList) {
    for (const Ref<UIMainContentsIconItem>& icon : contentsList) {
        if (!icon) continue;
        const Ref<SceneObject> sprite = &icon->m_IconSprite->Object();
        switch (icon->ContentsType()) {
            case eMainContentsType::EventDungeon: mGuide_SpecialDungeon = sprite; break;
            case eMainContentsType::Raid: mGuide_Raid = sprite; break;
            case eMainContentsType::Duel: mGuide_Duel = sprite; break;
            case eMainContentsType::Arena: mGuide_Arena = sprite; break;
            case eMainContentsType::SoulTower: mGuide_SoulTower = sprite; break;
            default: break;
        }
    }
}

// The lobby's own talks and guides come with its tutorials; until then a due tutorial holds nothing back.
bool Dialogue_Main::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (DialogueManager::CheckForcedDialogue(forced_dialogue)) NotBuilt("the lobby's tutorials");
    return false;
}

bool Dialogue_Main::CheckClientDialogue(eClientDialogueType client_dialogue) {
    if (DialogueManager::CheckClientDialogue(client_dialogue)) NotBuilt("the lobby's tutorials");
    return false;
}

}  // namespace zqd
