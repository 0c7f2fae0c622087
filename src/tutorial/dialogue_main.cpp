/*
 * Starts and resumes the tutorials that begin in the lobby. A forced tutorial's type and last step
 * pick a row of kLobbySteps, which talks, reports a step or points at a button; the
 * acknowledgement of a first report comes back through the packet handler, which points according
 * to kAckGuides. CheckAllDialogue refreshes the content icons through Setup before anything points
 * at them, and introduces newly unlocked content if no guide runs. mRunGuide names the running
 * guide and lets the raid and dungeon portals continue it.
 */
#include "tutorial/dialogue_main.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_raid_data.h"
#include "screens/lobby/page_main.h"
#include "screens/lobby/ui_main_background_scroll.h"
#include "screens/lobby/ui_main_contents_icon_item.h"
#include "screens/portal/popup_raid_portal.h"
#include "shell/game_main.h"
#include "title/login/popup_nickname.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;

// Serves as both the test for the lobby and the access to it: null without a page, under another
// page name, or if the page is not a PAGE_Main.
Ref<PAGE_Main> MainPage() {
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    if (!page || page->m_PageName != "PAGE_Main") return nullptr;
    return dynamic_cast<PAGE_Main*>(&*page);
}

enum class Scroll { Stay, ToStart, ToEnd };

// One row of what the lobby does: for a type whose last step lies in [first, last], a talk, a report with waiting,
// or a guide at one of the lobby's buttons.
struct LobbyStep {
    Forced type;
    // Both ends are included: {BasicGuide, 4, 5} serves last steps 4 and 5.
    int first, last;
    // Zero means that the row has no talk, and likewise for report. StartForced tries the talk
    // first, then the report, then the pointer.
    int talk = 0;
    int report = 0;
    int scene = 0, step = 0;
    // A pointer to a member, not to an object: the table is static, while the icons are known only
    // once a lobby has made them.
    Ref<SceneObject> Dialogue_Main::*button = nullptr;
    Scroll scroll = Scroll::Stay;
};

using D = Dialogue_Main;
// The ranges of one type do not overlap, so the order of rows does not decide which one matches;
// keep it so when adding rows. A step without a row, such as CardPieceGuide at 3 or Achievement at
// 0, starts nothing in the lobby.
const LobbyStep kLobbySteps[] = {
    {Forced::BasicGuide, 0, 0, 201},
    {Forced::BasicGuide, 1, 1, 0, 0, 202, 1, &D::m_Guide_CardManagement},
    {Forced::BasicGuide, 2, 2, 0, 0, 205, 1, &D::m_Guide_WorldDungeon, Scroll::ToStart},
    {Forced::BasicGuide, 3, 3, 0, 0, 321, 3, &D::m_Guide_CardPieceManagement},
    {Forced::BasicGuide, 4, 5, 0, 0, 323, 2, &D::m_Guide_WorldDungeon, Scroll::ToStart},
    {Forced::BasicGuide, 6, 7, 0, 0, 361, 4, &D::m_Guide_CardManagement},
    {Forced::GachaGuide, 0, 0, 0, 1},
    {Forced::GachaGuide, 1, 1, 0, 0, 401, 1, &D::m_Guide_GachaBox},
    {Forced::GachaGuide, 2, 3, 0, 0, 403, 1, &D::m_Guide_CardManagement},
    {Forced::EquipmentUpgradeGuide, 0, 2, 0, 0, 522, 1, &D::m_Guide_CardManagement},
    {Forced::EquipmentUpgradeGuide, 3, 3, 0, 0, 525, 1, &D::m_Guide_WorldDungeon, Scroll::ToStart},
    {Forced::EquipmentGuide, 0, 0, 0, 1},
    {Forced::EquipmentGuide, 1, 2, 0, 0, 500, 1, &D::m_Guide_EquipManagement},
    {Forced::SoulTower, 0, 0, 0, 0, 701, 1, &D::mGuide_SoulTower, Scroll::ToEnd},
    {Forced::PvP_Duel, 0, 0, 0, 0, 801, 1, &D::mGuide_Duel, Scroll::ToStart},
    {Forced::Raid, 0, 0, 0, 0, 901, 1, &D::mGuide_Raid, Scroll::ToStart},
    {Forced::PvP_Arena, 0, 0, 0, 0, 1001, 1, &D::mGuide_Arena, Scroll::ToEnd},
    {Forced::Achievement, 1, 1, 0, 0, 1101, 1, &D::m_Guide_Quest},
    {Forced::Achievement, 2, 2, 0, 0, 1103, 1, &D::m_Guide_WorldDungeon, Scroll::ToStart},
    {Forced::CardPieceGuide, 0, 0, 0, 1},
    {Forced::CardPieceGuide, 1, 1, 0, 0, 601, 1, &D::m_Guide_CardPieceManagement},
    {Forced::CardPieceGuide, 2, 2, 0, 0, 604, 1, &D::m_Guide_CardManagement},
    {Forced::CardPieceGuide, 4, 4, 0, 0, 606, 1, &D::m_Guide_WorldDungeon, Scroll::ToStart},
    {Forced::Guild, 0, 0, 0, 0, 1201, 1, &D::m_Guide_Guild},
    {Forced::World1_Ending, 0, 0, 1301},
    {Forced::ZuriredirOpenGuide, 1, 1, 0, 0, 9921, 3, &D::m_Guide_WorldDungeon, Scroll::ToStart},
};

// The guide that each first report's acknowledgement shows, and whether it needs the lobby.
struct AckGuide {
    Forced type;
    int scene;
    Ref<SceneObject> Dialogue_Main::*button;
    // When true, an acknowledgement that arrives after the player has left the lobby shows no
    // pointer.
    bool on_main_only;
};

// Each entry repeats the scene and button of its type's kLobbySteps row for last step 1. A player
// who has just reported and one who comes back later thus see the same pointer, so change both
// tables together.
const AckGuide kAckGuides[] = {
    {Forced::BasicGuide, 202, &D::m_Guide_CardManagement, false},
    {Forced::CardPieceGuide, 601, &D::m_Guide_CardPieceManagement, true},
    {Forced::EquipmentGuide, 500, &D::m_Guide_EquipManagement, true},
    {Forced::GachaGuide, 401, &D::m_Guide_GachaBox, true},
};

}  // namespace

ZQD_DESCRIBE(Dialogue_Main) {
    // The mGuide_ icons are not listed, because Setup takes them from the content icons at run
    // time.
    ZQD_OPTIONAL_FIELDS(m_Guide_WorldDungeon, m_Guide_GachaBox, m_Guide_CardManagement, m_Guide_EquipManagement,
                        m_Guide_CardPieceManagement, m_Guide_Quest, m_Guide_Shop, m_Guide_Guild);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

// The world-dungeon button is itself a content icon, made with the others.
void Dialogue_Main::Setup(const List<Ref<UIMainContentsIconItem>>& contentsList) {
    for (const Ref<UIMainContentsIconItem>& icon : contentsList) {
        // An icon without a sprite offers nothing to point at. Its member keeps its earlier value,
        // as does that of a type not in the list.
        if (!icon || !icon->m_IconSprite) continue;
        const Ref<SceneObject> sprite = &icon->m_IconSprite->Object();
        switch (icon->ContentsType()) {
            case eMainContentsType::WorldDungeon: m_Guide_WorldDungeon = sprite; break;
            case eMainContentsType::EventDungeon: mGuide_SpecialDungeon = sprite; break;
            case eMainContentsType::Raid: mGuide_Raid = sprite; break;
            case eMainContentsType::Duel: mGuide_Duel = sprite; break;
            case eMainContentsType::Arena: mGuide_Arena = sprite; break;
            case eMainContentsType::SoulTower: mGuide_SoulTower = sprite; break;
            default: break;
        }
    }
}

bool Dialogue_Main::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!MainPage() || !DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    return StartForced(forced_dialogue, PlayerData::Instance().GetForcedDialogueLastStep(forced_dialogue));
}

// Picks the row whose range holds last_step and carries it out. For GachaGuide, last step 0
// reports step 1, 1 points at m_Guide_GachaBox, 2 or 3 at m_Guide_CardManagement, and 4 finds no
// row, so it returns false and leaves mRunGuide alone.
bool Dialogue_Main::StartForced(eFORCED_DIALOGUE_TYPE type, int last_step) {
    const auto row = std::ranges::find_if(kLobbySteps, [&](const LobbyStep& each) {
        return each.type == type && last_step >= each.first && last_step <= each.last;
    });
    if (row == std::end(kLobbySteps)) return false;
    // Scrolling comes before the pointer, so that the icon has been brought into view when GuideAt
    // uses it.
    if (row->scroll != Scroll::Stay) ScrollTo(row->button ? this->*row->button : nullptr);
    if (row->talk != 0) {
        TalkHere(row->talk);
    } else if (row->report != 0) {
        SetForcedDialogueStep(type, row->report, true);
    } else {
        // A row with neither talk nor report must name a button, since going through a null member
        // pointer is undefined.
        GuideAt(row->scene, row->step, this->*row->button);
    }
    mRunGuide = EnumName(type);
    return true;
}

bool Dialogue_Main::CheckAllDialogue() {
    // The lobby asks as it begins, when it has made its content icons.
    if (const Ref<PAGE_Main> page = MainPage()) Setup(page->ContentItems());
    const bool base = DialogueManager::CheckAllDialogue();
    // Introductions wait while a guide is running, including one that the call above has just
    // started.
    if (!mRunGuide.empty()) return base;
    const struct {
        const char* content;
        Ref<SceneObject> Dialogue_Main::*icon;
        Scroll scroll;
    } introductions[] = {{"PvP_ArenaLab", &D::mGuide_Arena, Scroll::ToEnd},
                         {"PvP_Duel2", &D::mGuide_Duel, Scroll::ToStart}};
    // The first unlocked content wins and ends the search, so PvP_ArenaLab goes before PvP_Duel2.
    // Both share guide row 1/1 and differ in the icon, and mRunGuide takes the content's name
    // instead of a dialogue type's.
    for (const auto& introduction : introductions) {
        if (!CheckUnLockContent(introduction.content)) continue;
        if (!MainPage()) return base;
        ScrollTo(this->*introduction.icon);
        GuideAt(1, 1, this->*introduction.icon);
        mRunGuide = introduction.content;
        return true;
    }
    return base;
}

bool Dialogue_Main::CheckClientDialogue(eClientDialogueType client_dialogue) {
    if (!MainPage() || !DialogueManager::CheckClientDialogue(client_dialogue)) return false;
    // Both types share guide row 9901/1 with different targets. The special dungeon is a content
    // icon in the scrolling world and has to be centered first; the shop button needs no scroll.
    switch (client_dialogue) {
        case eClientDialogueType::ItemShop: GuideAt(9901, 1, m_Guide_Shop); return true;
        case eClientDialogueType::SpecialDungeon:
            ScrollTo(mGuide_SpecialDungeon);
            GuideAt(9901, 1, mGuide_SpecialDungeon);
            return true;
        default: return false;
    }
}

void Dialogue_Main::OnDialogueTalkFinished(int finished_talk_scene) {
    switch (finished_talk_scene) {
        case 1301: GameMain::Instance().LoadPage("PAGE_WorldEnding"); break;
        // The pointer at card management is not shown here but when the acknowledgement of this
        // step arrives.
        case 202: SetForcedDialogueStep(Forced::BasicGuide, 1, true); break;
        case 201:
            // Talk 202 follows talk 201 either way: after the nickname popup closes if a name may
            // still be created, otherwise at once.
            if (PlayerData::Instance().AccountNicknameCreateEnable()) {
                POPUP_Nickname::OpenPopupCreate(Bind(this, &Dialogue_Main::OnPopupNicknameClosed));
            } else if (const Ref<DialogueManager> current = Instance()) {
                current->Talk(202, &Object(), true, true, false);
            }
            break;
        default: break;
    }
}

void Dialogue_Main::OnPopupNicknameClosed(int) {
    PlayerData& player = PlayerData::Instance();
    // Cleared before the check below, so that talk 201 does not open the popup again even if the
    // basic guide is no longer needed.
    player.SetAccountNicknameCreateEnable(false);
    if (!player.NeedForcedDialogue(Forced::BasicGuide)) return;
    if (const Ref<DialogueManager> current = Instance()) current->Talk(202, &Object(), true, true, false);
}

void Dialogue_Main::G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) {
    DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
    // kAckGuides covers first reports alone; after later steps the base handling above is all that
    // happens.
    if (packet.complete_step != 1) return;
    for (const AckGuide& guide : kAckGuides) {
        if (guide.type != packet.dialogue_type) continue;
        if (guide.on_main_only && !MainPage()) return;
        GuideAt(guide.scene, 1, this->*guide.button);
        return;
    }
}

void Dialogue_Main::CustomEvent(const std::string& callScriptName, const Value& script) {
    // Any running guide passes this test; the portal's own type then decides which pointer is
    // shown.
    if (callScriptName == "POPUP_RaidPortal_Begin" && !mRunGuide.empty()) GuideOnPortal(script);
}

// The raid guide goes on at the first prison boss of the raid portals, the second world's at its dungeon portal.
void Dialogue_Main::GuideOnPortal(const Value& script) {
    const std::optional<Ref<POPUP_RaidPortal>> popup = script.TryGet<Ref<POPUP_RaidPortal>>();
    // Covers an event that carries no such popup, a null popup, and one without its scroll view.
    if (!popup || !*popup || !(*popup)->m_RaidPortalScrollView) return;
    int count = 0;
    ePORTAL_CONTENS wanted = ePORTAL_CONTENS::None;
    int scene = 0;
    if ((*popup)->PortalType() == ePORTAL_TYPE::Raid) {
        count = PlayerRaidData::Instance().PortalList().Count();
        wanted = ePORTAL_CONTENS::PrisonBoss;
        scene = 901;
    } else if ((*popup)->PortalType() == ePORTAL_TYPE::Dungeon) {
        const SharedRecords<CS_PortalData>& portals = PlayerDungeonData::Instance().DungeonPortalList();
        // The portal list may be absent; a count of zero then skips the search.
        count = portals ? portals->Count() : 0;
        wanted = ePORTAL_CONTENS::Zuriredir;
        scene = 9921;
    } else {
        return;
    }
    for (int index = 0; index < count; ++index) {
        const Shared<DP2ListItemBase> item = (*popup)->m_RaidPortalScrollView->GetItem(index);
        const Ref<UIPopupRaidPortalContent> content = item ? item->ItemComponent<UIPopupRaidPortalContent>() : nullptr;
        // An index without an item or content component is passed over, and the first portal of
        // the wanted kind ends the search.
        if (!content || content->ContentType() != wanted) continue;
        // These steps continue the lobby's rows: 901/1 at the raid icon leads to 901/2 here, and
        // 9921/3 at the world dungeon to 9921/4.
        GuideAt(scene, scene == 901 ? 2 : 4, content->m_EnterButton);
        return;
    }
}

// The world scrolls to its start or its end, as far as it takes for the icon to be guided to be in the middle.
void Dialogue_Main::ScrollTo(const Ref<SceneObject>& icon) {
    const Ref<PAGE_Main> page = MainPage();
    if (!page || !page->m_BackgroundScroll) return;
    // Without an icon, as when Setup found none of that type, the scroll is reset instead of
    // centered.
    if (!icon) return page->m_BackgroundScroll->ResetPosition();
    page->m_BackgroundScroll->CenterOn(*icon, true);
}

}  // namespace zqd
