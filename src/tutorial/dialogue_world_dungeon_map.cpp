#include "tutorial/dialogue_world_dungeon_map.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_widget.h"
#include "player/battle_data.h"
#include "player/player_dungeon_data.h"
#include "screens/dungeons/page_world_dungeon_map.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "screens/dungeons/pwdm_dungeon_icon.h"
#include "screens/dungeons/pwdm_dungeon_stage.h"
#include "screens/dungeons/ui_popup_world_dungeon_stage_difficulty_button.h"
#include "screens/dungeons/ui_popup_world_dungeon_stage_icon.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "tables/dialogue_guide_info.h"
#include "tables/dungeon_info.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;
using Client = eClientDialogueType;

constexpr const char* kMapPage = "PAGE_WorldDungeonMap";
constexpr int kZuriredirFirstDungeon = 1001;

Shared<DialogueGuideInfo> Row(int scene, int step) {
    return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
}

Ref<PWDM_DungeonIcon> IconOf(const PAGE_WorldDungeonMap& map, int dungeon_idn) {
    for (const Ref<PWDM_DungeonIcon>& icon : map.DungeonIconList()) {
        if (icon && icon->DungeonIDN() == dungeon_idn) return icon;
    }
    return nullptr;
}

Ref<SceneObject> ObjectOf(const Ref<UIButton>& button) {
    return button ? Ref<SceneObject>(&button->Object()) : nullptr;
}

// A dungeon guide at the map, and the start-button guide that follows it on the stage popup.
struct MapGuide {
    Forced type;
    int first, last;
    int scene, step;
    int dungeon;
};

const MapGuide kMapGuides[] = {
    {Forced::BasicGuide, 2, 2, 205, 2, 1},
    {Forced::BasicGuide, 4, 5, 323, 3, 1},
    {Forced::EquipmentUpgradeGuide, 3, 3, 525, 2, 1},
    {Forced::Achievement, 2, 2, 1103, 2, 2},
    {Forced::CardPieceGuide, 4, 4, 606, 2, 1},
};

// On the stage popup: for a tutorial, its last step, the dungeon and the stage (0 for any).
struct StartGuide {
    const char* tutorial;
    int first, last;
    int dungeon, stage;
    int scene, step;
};

const StartGuide kStartGuides[] = {
    {"BasicGuide", 2, 2, 1, 1, 205, 3},     {"BasicGuide", 4, 5, 1, 2, 323, 4},
    {"CardPieceGuide", 4, 4, 1, 0, 606, 3}, {"EquipmentUpgradeGuide", 3, 3, 1, 0, 525, 3},
    {"Achievement", 2, 2, 2, 0, 1103, 3},
};

}  // namespace

ZQD_DESCRIBE(Dialogue_WorldDungeonMap) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

Ref<PAGE_WorldDungeonMap> Dialogue_WorldDungeonMap::MapPage() {
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    if (!page || page->m_PageName != kMapPage) return nullptr;
    return dynamic_cast<PAGE_WorldDungeonMap*>(&*page);
}

bool Dialogue_WorldDungeonMap::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    mWorldStage = nullptr;
    if (!MapPage() || !DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    const int step = LastStep(forced_dialogue);
    if (forced_dialogue == Forced::ZuriredirOpenGuide && step == 2) {
        TalkHere(9922);
        mRunGuide = EnumName(forced_dialogue);
        return true;
    }
    for (const MapGuide& guide : kMapGuides) {
        if (guide.type != forced_dialogue || step < guide.first || step > guide.last) continue;
        const Ref<PAGE_WorldDungeonMap> map = MapPage();
        const Ref<PWDM_DungeonIcon> icon = IconOf(*map, guide.dungeon);
        const Ref<SceneObject> anchor = icon ? icon->m_Guide_DungeonIcon : nullptr;
        if (!anchor) {
            // Without the second dungeon's icon the achievement guide goes on without its map step.
            if (forced_dialogue == Forced::Achievement) Report(Forced::Achievement, 3);
            return false;
        }
        // The guide lets only the icon take a touch, so a popup over the map would leave the player nothing to touch,
        // as one opened while the connection came back (a request then locks no input, and this check waits for the
        // map's first reply). The guide waits for a visit of the map without one.
        const PopupManager& popups = PopupManager::Instance();
        if (popups.CurrentPopup() || popups.LoadingPopup()) return false;
        // The map opens on the dungeon last played, which may stand off the screen from the one the guide names,
        // and the guide lets no drag through: the map comes to that icon first, and the guide points where it rests.
        // Until then only the icon's place, which takes no touch, is let through, so that no tap leaves the tutorial
        // behind, and the lock goes with the page.
        GameMain::LockInputExcept(icon->m_EffectPosition, nullptr);
        map->DungeonIconOnCenterForce(icon->m_EffectPosition->Position(),
                                      Bind(this, [this, scene = guide.scene, guide_step = guide.step,
                                                  anchor] { GuideAt(scene, guide_step, anchor); }),
                                      true);
        mRunGuide = EnumName(forced_dialogue);
        return true;
    }
    return false;
}

void Dialogue_WorldDungeonMap::CustomEvent(const std::string& callScriptName, const Value& script) {
    if (mRunGuide.empty()) {
        if (callScriptName == "PAGE_WorldDungeonMap_NewDungeonOpen") return OnNewDungeonOpen();
        if (callScriptName == "POPUP_WorldDungeonStage_Begin")
            return OnStagePopupClientTutorials(ScriptAs<POPUP_WorldDungeonStage>(script));
        return;
    }
    if (callScriptName != "POPUP_WorldDungeonStage_Begin") return;
    if (const Ref<POPUP_WorldDungeonStage> popup = ScriptAs<POPUP_WorldDungeonStage>(script))
        OnStagePopupForcedGuides(popup);
}

// The second dungeon is introduced once the first is finished.
void Dialogue_WorldDungeonMap::OnNewDungeonOpen() {
    if (!CheckClientDialogue(Client::Dungeon_2_Start) || !MapPage()) return;
    const Shared<DialogueGuideInfo> row = Row(9961, 1);
    if (!row) return SaveData::Instance().RemoveClientDialogue(Client::Dungeon_2_Start);
    if (PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN() == row->GuideValue - 1) TalkHere(1301);
}

// Only the first pending one of the popup's client tutorials is tried. A tutorial without the row that names its
// dungeon is dropped, as the second dungeon's is.
void Dialogue_WorldDungeonMap::OnStagePopupClientTutorials(const Ref<POPUP_WorldDungeonStage>& popup) {
    mWorldStage = popup;
    if (!popup) return;
    SaveUserData& save = SaveData::Instance();
    if (CheckClientDialogue(Client::BonusBox)) {
        if (popup->DungeonBunusPoint() <= popup->MaxPointPerDungeonBunus()) return;
        save.RemoveClientDialogue(Client::BonusBox);
        return TalkHere(9903);
    }
    const int dungeon = popup->GetDungeonInfo() ? popup->GetDungeonInfo()->IDN : 0;
    const struct {
        Client type;
        int scene;
    } difficulties[] = {{Client::Dungeon_9, 9911}, {Client::Dungeon_17, 9915}};
    for (const auto& difficulty : difficulties) {
        if (!CheckClientDialogue(difficulty.type)) continue;
        const Shared<DialogueGuideInfo> row = Row(difficulty.scene, 1);
        if (!row) return save.RemoveClientDialogue(difficulty.type);
        if (row->GuideValue != dungeon) return;
        save.RemoveClientDialogue(difficulty.type);
        return TalkHere(difficulty.scene);
    }
}

void Dialogue_WorldDungeonMap::OnStagePopupForcedGuides(const Ref<POPUP_WorldDungeonStage>& popup) {
    mWorldStage = popup;
    const Ref<UIWidget>& impossible = popup->m_ImpossibleStageSweep;
    const Ref<SceneObject> start =
        ObjectOf(impossible && impossible->Alpha() <= 0 ? popup->m_Guide_ReadyBtnWithSweep : popup->m_Guide_ReadyBtn);
    const std::optional<Forced> type = ParseEnum<Forced>(mRunGuide);
    if (!type) return;
    const int step = LastStep(*type);
    if (*type == Forced::BasicGuide && step == 3) return TalkHere(206);
    const int dungeon = popup->GetDungeonInfo() ? popup->GetDungeonInfo()->IDN : 0;
    const int stage = popup->SelectedStage() ? popup->SelectedStage()->StageIdx() : 0;
    for (const StartGuide& guide : kStartGuides) {
        if (mRunGuide != guide.tutorial || step < guide.first || step > guide.last || dungeon != guide.dungeon)
            continue;
        if (guide.stage != 0 && stage != guide.stage) continue;
        return GuideAt(guide.scene, guide.step, start);
    }
}

void Dialogue_WorldDungeonMap::OnDialogueTalkFinished(int finished_talk_scene) {
    switch (finished_talk_scene) {
        case 9922: {
            Report(Forced::ZuriredirOpenGuide, 3);
            const Ref<PAGE_WorldDungeonMap> map = MapPage();
            if (!map) return;
            BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kMapPage;
            if (map->m_DungeonStage) map->m_DungeonStage->Setup(kZuriredirFirstDungeon, 1, eDUNGEON_DIFFICULTY::Normal);
            return;
        }
        case 1301: {
            SaveData::Instance().RemoveClientDialogue(Client::Dungeon_2_Start);
            const Ref<PAGE_WorldDungeonMap> map = MapPage();
            const Ref<PWDM_DungeonIcon> icon =
                map ? IconOf(*map, PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN() + 1) : nullptr;
            if (icon && icon->m_DungeonIcon)
                Guide(9961, 2, icon->m_EffectPosition, &icon->m_DungeonIcon->Object(), {}, true);
            return;
        }
        case 206:
            if (mWorldStage) GuideAt(206, 1, ObjectOf(mWorldStage->m_Guide_CloseBtn));
            return;
        case 9903:
            if (mWorldStage && mWorldStage->DungeonBunusPoint() > mWorldStage->MaxPointPerDungeonBunus())
                GuideAt(9903, 1, ObjectOf(mWorldStage->m_DungeonBonusObject));
            return;
        case 9911: return GuideOnDifficulty(9911, 1);
        case 9915: return GuideOnDifficulty(9915, 2);
        default: return;
    }
}

void Dialogue_WorldDungeonMap::GuideOnDifficulty(int scene, int index) {
    if (!mWorldStage || !mWorldStage->StageDifficultyButton().HasIndex(index)) return;
    const Ref<UIPopupWorldDungeonStageDifficultyButton>& button = mWorldStage->StageDifficultyButton()[index];
    if (!button) return;
    GuideWithoutButton(scene, 1, button->Object().Position(), Bind(this, &Dialogue_WorldDungeonMap::OnGuideFinished));
}

void Dialogue_WorldDungeonMap::OnGuideFinished(int scene, int step) {
    if (scene == 9911 && step == 1) TalkHere(9912);
    if (scene == 9915 && step == 1) TalkHere(9916);
}

}  // namespace zqd
