/*
 * Runs the raid tutorial in the lobby as a chain. The check starts talk 901, whose end scrolls the
 * dungeon list and points at one entry; finishing that pointer selects the dungeon and starts talk
 * 902, whose end points at m_Guide_FastEnter. The guide row for scene 901, step 3 joins the steps,
 * since its GuideValue both finds the entry and selects the dungeon. Each later step looks the
 * page up again and stops if the lobby is no longer shown.
 */
#include "tutorial/dialogue_raid_lobby.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "player/player_data.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/current_page.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

namespace {

constexpr auto kRaid = eFORCED_DIALOGUE_TYPE::Raid;

Shared<DialogueGuideInfo> RaidRow() {
    return DialogueGuideInfoManager::Instance().GetDialogueGuide(901, 3);
}

}  // namespace

ZQD_DESCRIBE(Dialogue_RaidLobby) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_RaidLobby::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!DialogueManager::CheckForcedDialogue(forced_dialogue) || forced_dialogue != kRaid ||
        PlayerData::Instance().GetForcedDialogueLastStep(kRaid) != 0)
        return false;
    Talk(901, &Object(), true, false, false);
    return true;
}

void Dialogue_RaidLobby::OnDialogueTalkFinished(int finished_talk_scene) {
    const Ref<PAGE_RaidLobby> page = CurrentPageAs<PAGE_RaidLobby>();
    if (!page || !CurrentPageIs("PAGE_RaidLobby")) return;
    if (finished_talk_scene == 902) return Guide(902, 1, page->m_Guide_FastEnter, true);
    if (finished_talk_scene != 901) return;
    // The index passed is that of the last entry, 4 for a list of five; the test for an empty list
    // keeps it from becoming -1.
    if (page->m_DungeonScroll && !page->RaidIDNList().IsEmpty()) {
        page->m_DungeonScroll->AdjustConstrainHeadIndex(page->RaidIDNList().Count() - 1, true);
        page->m_DungeonScroll->UpdateScrollbars();
    }
    const Shared<DialogueGuideInfo> row = RaidRow();
    if (!row) return;
    const Ref<SceneObject> item = page->GetDungeonScrollItemObject(row->GuideValue);
    // An entry that is not found skips the pointer but not the chain: the step counts as finished,
    // so the dungeon is still selected and talk 902 follows.
    if (!item) return OnGuideFinished(901, 3);
    GuideWithoutButton(901, 3, item->Position(), Bind(this, &Dialogue_RaidLobby::OnGuideFinished), item);
}

void Dialogue_RaidLobby::OnGuideFinished(int scene, int step) {
    const Ref<PAGE_RaidLobby> page = CurrentPageAs<PAGE_RaidLobby>();
    if (scene != 901 || step != 3 || !page || !CurrentPageIs("PAGE_RaidLobby")) return;
    if (const Shared<DialogueGuideInfo> row = RaidRow()) page->OnDungeonSelected(row->GuideValue, true);
    Talk(902, &Object(), true, false, false);
}

}  // namespace zqd
