/*
 * Works out which tutorial is due from the server's step counts, the save file and the content
 * locks, and shows talks and guides on an overlay taken at first need. CheckAllDialogue goes
 * through the virtual CheckForcedDialogue and CheckClientDialogue, so a page's controller can
 * start its tutorial in the very call where the base only answers whether one is due. A talk
 * without a callback of its own ends in OnTalkFinished, which messages the target and releases a
 * waiting event; a guide at a button ends in the virtual OnGuideFinished. The way back to the
 * lobby is a static flag, so that it outlives the controller of the page that set it.
 */
#include "tutorial/dialogue_manager.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <variant>

#include "base/log.h"
#include "battle/battle.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/lobby/popup_unlock_contents.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/game_menu.h"
#include "ui/widgets/ui_guide.h"

namespace zqd {

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;

bool IsOpen(const std::string& content) {
    return !PlayerData::Instance().IsLockedContent(content);
}

// The tutorial that a content's opening starts: a forced one that the server counts, a client one that the save file
// keeps, or an introduction that is due while its flag is not saved. Some wait for the content's level as well.
struct UnlockTutorial {
    std::string_view content;
    std::variant<Forced, eClientDialogueType, eClientDialogueFlagV2> tutorial;
    // With this set, the entry also waits until the account level reaches the record's
    // unlocked_level; without it CheckUnLockContent lets the level pass unseen.
    bool after_level = false;
};

// The content names are matched exactly, and a content without a row starts nothing. The type of
// the second value picks the check: "Guild" holds a Forced and goes to CheckForcedDialogue,
// "ItemShop" an eClientDialogueType and goes to CheckClientDialogue. When several are due, the
// order of the player's content list decides, not the order here.
const UnlockTutorial kUnlockTutorials[] = {
    {"GachaShop", Forced::GachaGuide},
    {"CardPiece", Forced::CardPieceGuide},
    {"EquipmentUpgrade", Forced::EquipmentUpgradeGuide},
    {"Equipment", Forced::EquipmentGuide},
    {"PvP_Duel", Forced::PvP_Duel},
    {"SoulTower", Forced::SoulTower},
    {"Raid_1", Forced::Raid},
    {"PvP_Arena", Forced::PvP_Arena},
    {"PvP_ArenaLab", eClientDialogueFlagV2::ArenaLabIntroduce, true},
    {"SpecialDungeon", eClientDialogueType::SpecialDungeon, true},
    {"ItemShop", eClientDialogueType::ItemShop},
    {"Guild", Forced::Guild},
    {"AutoBattle", eClientDialogueType::AutoBattle},
    {"PvP_Duel2", eClientDialogueFlagV2::Duel2Introduce, true},
};

bool OnMainPage() {
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    return page && page->m_PageName == "PAGE_Main";
}

// A talk on the battle page, while no popup stands over it, leaves the cards of both sides in sight, with their names
// and bars, where it can besides what it tells of.
List<Ref<SceneObject>> KeptInSightOnThePage() {
    List<Ref<SceneObject>> kept;
    const Ref<PAGE_Battle> battle = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
    if (!battle || PopupManager::Instance().CurrentPopup()) return kept;
    for (const Ref<UIBattle_Deck>& deck : {battle->GetEnemyDeck(), battle->GetSelfDeck()}) {
        if (!deck) continue;
        // The picture, with its name, and the bars: the card's whole holds more, which stands wider.
        for (const Ref<UIBattle_Card>& card : deck->GetBattleCards()) {
            if (!card) continue;
            for (const Ref<UIWidget>& part : {card->MiddleRoot(), card->GaugesRoot()}) {
                if (part) kept.Add(&part->Object());
            }
        }
    }
    // And the buttons of the commands and the items, though the talk takes every touch while it shows.
    for (const Ref<UIBattle_CommandContainer>& column : {battle->CommandContainer(), battle->UseItemCmdContainer()}) {
        if (!column) continue;
        for (const Ref<UIBattle_Command>& command : column->Commands()) {
            if (command && command->Group()) kept.Add(command->Group());
        }
    }
    return kept;
}

}  // namespace

ZQD_DESCRIBE(DialogueManager) {}

// The registered tutorial is taken when it is a DialogueManager; otherwise the scene is searched
// for one. The result can still be null, after a warning, so callers have to test it.
Ref<DialogueManager> DialogueManager::Instance() {
    if (Tutorial::Exists()) {
        if (auto* current = dynamic_cast<DialogueManager*>(&Tutorial::Current())) return current;
    }
    const Ref<DialogueManager> found = Scene::FindComponent<DialogueManager>();
    if (!found) LogWarning("DialogueManager instancing failed!");
    return found;
}

// The way back to the lobby is left alone here: it is shared by all controllers and may have been
// set on the page before.
void DialogueManager::Init() {
    mRunGuide.clear();
}

// Once the overlay is let go, the methods that only test mDialogue do nothing, while a new talk or
// guide takes an overlay again through GetDialog.
void DialogueManager::UnInit() {
    mDialogue.Reset();
    mRunGuide.clear();
}

// Takes the overlay at the first talk or guide and keeps it until UnInit. The controller is set on
// it right after it is taken. The result is null when none could be taken, and callers handle that
// case.
Ref<UI_Dialogue> DialogueManager::GetDialog() {
    if (!mDialogue) {
        mDialogue = PrefabManager::Instance().TakeUI<UI_Dialogue>(GameMain::Instance().m_CommonRoot);
        if (mDialogue) mDialogue->SetController(this);
    }
    return mDialogue;
}

void DialogueManager::CustomEvent(const std::string&, const Value&) {}

void DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck&) {
    GameMain::UnlockInput();
}

// True means that the tutorial is still to be shown: CheckUnlockedPopup adds the entry when a
// content opens. The V2 flags below work the other way round, as a saved flag means that the
// introduction is done.
bool DialogueManager::CheckClientDialogue(eClientDialogueType client_dialogue) {
    return SaveData::Instance().ExistClientDialogue(client_dialogue);
}

bool DialogueManager::IsCompleteClientDialogueV2(eClientDialogueFlagV2 flag) {
    return SaveData::Instance().ClientDialogueFlagV2_Has(flag);
}

bool DialogueManager::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    const PlayerData& account = PlayerData::Instance();
    const Shared<CS_GameConfig> config = account.GameConfig();
    const int last_step = account.GetForcedDialogueLastStep(forced_dialogue);
    // The steps count upwards, and reaching the complete step ends the tutorial: with a complete
    // step of 3, a last step of 2 goes on to the switch and a last step of 3 is refused. Without
    // the config nothing is due.
    if (!config || last_step >= config->GetForcedDialogueCompleteStep(forced_dialogue)) return false;
    switch (forced_dialogue) {
        case Forced::BasicGuide: return true;
        case Forced::GachaGuide: return IsOpen("GachaShop");
        case Forced::EquipmentUpgradeGuide: return IsOpen("EquipmentUpgrade");
        case Forced::EquipmentGuide: return IsOpen("Equipment");
        case Forced::SoulTower: return IsOpen("SoulTower");
        case Forced::PvP_Duel: return IsOpen("PvP_Duel");
        case Forced::Raid: return IsOpen("Raid_1");
        case Forced::PvP_Arena: return IsOpen("PvP_Arena");
        // Needs a first step already counted, so a player at step 0 is not due here. The quest
        // page raises the step to 1 itself before it asks this check.
        case Forced::Achievement: return last_step >= 1;
        case Forced::CardPieceGuide: return IsOpen("CardPiece");
        case Forced::Guild: return IsOpen("Guild");
        // Compared for equality, so this is due only while the dungeon named by the guide row is
        // the last one completed; completing another one ends it.
        case Forced::World1_Ending: {
            const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(1301, 1);
            return row && row->GuideValue == PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN();
        }
        // Due only inside the battle that the guide row names. The stage index is compared with
        // the low byte of GuideValue2 alone: a value of 0x0203 would match stage index 3.
        case Forced::World1_Story_1_Guide: {
            const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(10061, 1);
            const Shared<Battle>& battle = BattleData::Instance().GetBattle();
            return row && battle && battle->BattleMode() == eBattleMode::WorldDungeon &&
                   battle->DungeonIDN == row->GuideValue && battle->DungeonStageIdx == (row->GuideValue2 & 0xFF);
        }
        case Forced::ZuriredirOpenGuide: return last_step >= 1;
        default: return false;
    }
}

bool DialogueManager::CheckAllDialogue() {
    // Arriving on the lobby ends the way back to it, also when the lobby goes on with a tutorial of its own at once,
    // so that no later page points back at it again.
    if (OnOwnMainPage()) mRunForceGoToMain = false;
    // These four hang on no content's opening, so the walk over the contents below would not find
    // them. The first one that is due ends the check, because an override may already have started
    // it and a second would be shown over it.
    for (const Forced type :
         {Forced::BasicGuide, Forced::Achievement, Forced::World1_Ending, Forced::ZuriredirOpenGuide}) {
        if (CheckForcedDialogue(type)) return true;
    }
    const SharedRecords<CS_ClientUnlockContent> locked = PlayerData::Instance().LockedContentList();
    if (!locked) return false;
    for (const Shared<CS_ClientUnlockContent>& record : List(*locked)) {
        if (!CheckUnLockContent(record)) continue;
        // An introduction that this page shows nothing for, such as the lobby's of the second duels, still holds the
        // page's own arrival back, but not the way back to the lobby that a tutorial left: every page on the way points
        // at its back button until the lobby is reached, and the lobby lets the way go.
        if (!IsShow() && !IsRunGuide()) CheckGoToMain();
        return true;
    }
    // Reached only when no tutorial is due, so a tutorial of the page itself goes before the guide
    // at the back button.
    return CheckGoToMain();
}

// Tells whether the content's tutorial is due; through the virtual checks it may also start it. A
// null record, an empty name and a content without a row in the table give false.
bool DialogueManager::CheckUnLockContent(const Shared<CS_ClientUnlockContent>& lock_content) {
    if (!lock_content || lock_content->unlock_content.empty()) return false;
    const std::string& name = lock_content->unlock_content;
    const bool level_reached = PlayerData::Instance().AccountLevel() >= lock_content->unlocked_level;
    const auto found = std::ranges::find(kUnlockTutorials, name, &UnlockTutorial::content);
    if (found == std::end(kUnlockTutorials) || (found->after_level && !level_reached)) return false;
    bool due = false;
    if (const Forced* forced = std::get_if<Forced>(&found->tutorial)) {
        due = CheckForcedDialogue(*forced);
    } else if (const auto* client = std::get_if<eClientDialogueType>(&found->tutorial)) {
        due = CheckClientDialogue(*client);
    } else {
        due = !SaveData::Instance().ClientDialogueFlagV2_Has(std::get<eClientDialogueFlagV2>(found->tutorial));
    }
    if (!due) return false;
    // The tutorial takes the place of the popup that announces the content, so the saved entry is
    // dropped. This happens only when the tutorial is due; otherwise CheckAllUnlockedPopup can
    // still show the popup.
    SaveData::Instance().RemoveUnlockedPopup(name);
    return true;
}

bool DialogueManager::CheckUnLockContent(const std::string& content_name) {
    const SharedRecords<CS_ClientUnlockContent> locked = PlayerData::Instance().LockedContentList();
    if (!locked) return false;
    // A name that is not in the list needs no test here, since the other overload answers false
    // for a null record.
    return CheckUnLockContent(locked->Find([&](const Shared<CS_ClientUnlockContent>& record) {
        return record && record->unlock_content == content_name;
    }));
}

// Opens at most one popup per call and returns true for it; the remaining entries wait for a later
// call. Entries that show nothing are removed on the way.
bool DialogueManager::CheckAllUnlockedPopup(delegatePopupCallback closed_callback) {
    const SaveUserData& save = SaveData::Instance();
    if (PopupManager::Instance().IsAlreadyOpen("POPUP_UnlockContents") || save.UnlockedPopupList().IsEmpty())
        return false;
    // The walk goes over a list of its own, because CheckUnlockedPopup removes entries from the
    // saved one while unlock_data still refers to an element of this list.
    for (const SaveUserData::UnlockedPopupSavedData& entry : List(save.UnlockedPopupList())) {
        if (CheckUnlockedPopup(entry, closed_callback)) return true;
    }
    return false;
}

bool DialogueManager::CheckUnlockedPopup(const SaveUserData::UnlockedPopupSavedData& unlock_data,
                                         delegatePopupCallback closed_callback) {
    SaveUserData& save = SaveData::Instance();
    if (!save.IsUnlockedPopup(unlock_data.content)) return false;
    const Shared<CS_ClientUnlockContent> record = PlayerData::Instance().GetLockedContent(unlock_data.content);
    // An entry can be saved with its popup switched off, and the record can be absent from the
    // player data. In both cases nothing opens and the entry is only removed.
    const bool shows = unlock_data.show_unlock_popup && record;
    if (shows) {
        POPUP_UnlockContents::OpenPopup(record, std::move(closed_callback));
        // The content's name doubles as the name of its client tutorial, whatever the case of its
        // letters: "ItemShop" gives eClientDialogueType::ItemShop, which is then saved as due for
        // CheckClientDialogue. A name that matches no enumerator gives None, and nothing is saved.
        const eClientDialogueType type =
            ParseEnum<eClientDialogueType>(unlock_data.content, LetterCase::Ignore).value_or(eClientDialogueType::None);
        if (type != eClientDialogueType::None) save.AddClientDialogue(type, true);
    }
    // Removed whether or not the popup opened, so that the same entry does not come up again at
    // the next check.
    save.RemoveUnlockedPopup(unlock_data.content);
    return shows;
}

void DialogueManager::SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int step, bool receive_packet) {
    C2G_ForcedDialogueCompleteStep request;
    request.dialogue_type = type;
    request.complete_step = step;
    // Without waiting, the step is sent and the player goes on at once: no input lock is asked
    // for, and the acknowledgement handler is not bound to this request.
    if (!receive_packet) return Network::Instance().SendPacket(request);
    // Input stays locked, without the wait indicator, until the acknowledgement; it is let go also when this
    // controller is gone by then.
    Network::Instance().Ask(request, Bind(this, &DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler),
                            eAskLock::UntilReply, eAskIndicator::Hidden);
}

// Reports the final step directly, skipping those between, and does not wait for the
// acknowledgement. ReportComplete sends the same step but waits.
void DialogueManager::ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    SetForcedDialogueStep(type, config ? config->GetForcedDialogueCompleteStep(type) : 0, false);
}

// Does nothing without a current page or when the lobby is already shown. The first guide is tried
// at once; its result can be ignored, because the flag stays set and the next check tries again
// when a popup was in the way.
void DialogueManager::SetForceGotoMainPage() {
    if (!GameMain::Instance().CurrentPage() || OnMainPage()) return;
    mRunForceGoToMain = true;
    CheckGoToMain();
}

// Returns true only when it has put a guide on the back button. The flag stays set then, so the
// next page on the way points at its own back button too; reaching the lobby clears it.
bool DialogueManager::CheckGoToMain() {
    if (!mRunForceGoToMain || !GameMain::Instance().CurrentPage()) return false;
    if (!OnOwnMainPage()) {
        // The guide lets only the back button take a touch, so a popup over the page would leave the player nothing
        // to touch, as one opened while the connection came back (a request then locks no input, and some pages
        // check after their first reply). The way waits for the page's next check.
        const PopupManager& popups = PopupManager::Instance();
        if (popups.CurrentPopup() || popups.LoadingPopup()) return false;
        Guide(1, 1, GameMenu::Current().BackButton(), true);
        return true;
    }
    mRunForceGoToMain = false;
    return false;
}

// Goes by the page beside this controller first, since the current page can still be the previous
// one while the lobby arrives. A controller without a page of its own falls back on the current
// page.
bool DialogueManager::OnOwnMainPage() const {
    const Ref<PageBase> own_page = GetComponent<PageBase>();
    return own_page ? own_page->m_PageName == "PAGE_Main" : OnMainPage();
}

bool DialogueManager::OnPage(std::string_view page_name) {
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    return page && page->m_PageName == page_name;
}

int DialogueManager::LastStep(eFORCED_DIALOGUE_TYPE type) {
    return PlayerData::Instance().GetForcedDialogueLastStep(type);
}

// The target is the controller's own object, so the end of the talk comes back as an
// OnDialogueTalkFinished message; a controller that relies on it must have that handler
// registered.
void DialogueManager::TalkHere(int scene) {
    Talk(scene, &Object(), true, true, false);
}

void DialogueManager::GuideAt(int scene, int step, const Ref<SceneObject>& target) {
    Guide(scene, step, target, true);
}

void DialogueManager::ReportComplete(eFORCED_DIALOGUE_TYPE type) {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    SetForcedDialogueStep(type, config ? config->GetForcedDialogueCompleteStep(type) : 0, true);
}

void DialogueManager::CloseChatWindow() {
    ChattingManager& chat = ChattingManager::Instance();
    if (chat.IsChattingShow()) chat.Open(false, true, 0);
}

void DialogueManager::Talk(int scene, const TalkOptions& options) {
    CloseChatWindow();
    // Set before the overlay is asked for, so that the end of the talk finds its target also when
    // there is no overlay.
    mTalkFinishedTarget = options.target;
    const Ref<UI_Dialogue> overlay = GetDialog();
    // A callback in the options stands in for OnTalkFinished, and the target then gets no message
    // from here.
    const delegateTalkFinished finished =
        options.callback ? options.callback : Bind(this, &DialogueManager::OnTalkFinished);
    // With no overlay the talk counts as finished at once, so that a tutorial that waits for its
    // end goes on instead of stopping.
    if (!overlay) return finished(scene);
    overlay->ShowTalk(scene, finished, options.useBlackBG, options.useName, options.is_battle_talk,
                      options.custom_talk_info, options.check_talk_callback, options.tells_of, KeptInSightOnThePage(),
                      options.stands_within);
}

void DialogueManager::Talk(int talk_scene_number, const Ref<SceneObject>& target, bool useBlackBG, bool useName,
                           bool is_battle_talk, delegateCheckTalkCallback check_talk_callback) {
    TalkOptions options;
    options.target = target;
    options.useBlackBG = useBlackBG;
    options.useName = useName;
    options.is_battle_talk = is_battle_talk;
    options.check_talk_callback = std::move(check_talk_callback);
    Talk(talk_scene_number, options);
}

void DialogueManager::Talk(const Shared<TalkInfo>& custom_talk_info, const Ref<SceneObject>& target,
                           delegateTalkFinished callback, bool useBlackBG, bool useName, bool is_battle_talk,
                           delegateCheckTalkCallback check_talk_callback) {
    TalkOptions options;
    options.target = target;
    options.useBlackBG = useBlackBG;
    options.useName = useName;
    options.is_battle_talk = is_battle_talk;
    options.custom_talk_info = custom_talk_info;
    options.callback = std::move(callback);
    options.check_talk_callback = std::move(check_talk_callback);
    // The scene number is 0 because the talk is given by custom_talk_info; without an overlay the
    // callback receives that 0 as well.
    Talk(0, options);
}

// Holds the waiting event back until the talk is over: the count raised here is lowered in
// OnTalkFinished. The timeout is ignored meanwhile, as the player may read for longer than it
// allows. A null event is accepted, and the talk then holds nothing back.
void DialogueManager::TalkWait(int talk_scene_number, const Shared<WaitEventDelegate>& wait, bool useBlackBG,
                               bool useName, bool is_battle_talk) {
    CloseChatWindow();
    // A target left from an earlier talk would otherwise get the message that this talk has
    // finished.
    mTalkFinishedTarget = nullptr;
    mTalkWait = wait;
    if (wait) {
        wait->IgnoreWaitingTimeout = true;
        wait->IncrementWaitCount();
    }
    const Ref<UI_Dialogue> overlay = GetDialog();
    // Finishing directly gives back the count raised above; without this the event would go on
    // waiting for a talk that never showed.
    if (!overlay) return OnTalkFinished(talk_scene_number);
    overlay->ShowTalk(talk_scene_number, Bind(this, &DialogueManager::OnTalkFinished), useBlackBG, useName,
                      is_battle_talk, nullptr, {}, {}, KeptInSightOnThePage());
}

void DialogueManager::OnTalkFinished(int finished_talk_scene) {
    // The target is taken out of the member before the message goes out, because its handler may
    // begin another talk and set a target of its own, which clearing afterwards would wipe.
    if (const Ref<SceneObject> target = std::exchange(mTalkFinishedTarget, nullptr))
        target->SendMessage("OnDialogueTalkFinished", finished_talk_scene);
    if (const Shared<WaitEventDelegate> wait = std::exchange(mTalkWait, nullptr)) {
        // The timeout counts again before the count is lowered, so the event is back in its usual
        // state when it may go on.
        wait->IgnoreWaitingTimeout = false;
        wait->DecrementWaitCount();
    }
}

// A talk goes before a guide. The back key acts on it like a click, so it moves through the talk
// in the same way; the guide gets the key only when no talk is showing.
void DialogueManager::OnBackKey() {
    if (!mDialogue) return;
    if (mDialogue->m_Talk->IsShow()) return mDialogue->m_Talk->OnTalkClicked();
    mDialogue->m_Guide->OnBackKey();
}

// This overload takes auto_close before added_position, the next one after it, so mind the order
// when changing a call from one to the other.
void DialogueManager::Guide(int scene, int step, const Ref<SceneObject>& guide_object, bool auto_close,
                            Vector3 added_position) {
    Guide(scene, step, guide_object, nullptr, added_position, auto_close);
}

void DialogueManager::Guide(int scene, int step, const Ref<SceneObject>& guide_object,
                            const Ref<SceneObject>& lock_except, Vector3 added_position, bool auto_close) {
    CloseChatWindow();
    if (const Ref<UI_Dialogue> overlay = GetDialog()) {
        overlay->ShowGuide(scene, step, guide_object, lock_except, auto_close, added_position,
                           Bind(this, &DialogueManager::OnGuideFinished));
    }
}

// The callback must be callable: without an overlay it is called at once, untested, so that the
// caller goes on. It also replaces OnGuideFinished, which is not bound for this kind of guide.
void DialogueManager::GuideWithoutButton(int scene, int step, Vector3 world_position, delegateGuideFinished callback,
                                         const Ref<SceneObject>& pointed) {
    CloseChatWindow();
    const Ref<UI_Dialogue> overlay = GetDialog();
    if (!overlay) return callback(scene, step);
    overlay->ShowGuideWithoutButton(scene, step, world_position, std::move(callback), pointed);
}

// Tests the member instead of calling GetDialog, so that closing does not take an overlay just to
// find nothing on it. The methods below do the same.
void DialogueManager::CloseGuide(bool ignore_callback) {
    if (mDialogue) mDialogue->CloseGuide(ignore_callback);
}

// Passes the end of the pointer to the overlay, which holds the callback bound when the guide was
// shown, rather than calling OnGuideFinished from here.
void DialogueManager::OnGuidePointerFinished(int scene, int step) {
    if (mDialogue) mDialogue->OnGuideFinished(scene, step);
}

void DialogueManager::OnGuideFinished(int, int) {}

bool DialogueManager::IsShow() const {
    return mDialogue && mDialogue->IsShow();
}

void DialogueManager::ShowAccountMigration(bool show) {
    if (mDialogue) mDialogue->ShowAccountMigration(show);
}

std::optional<Bounds> DialogueManager::AccountMigrationPlace(const SceneObject& root) {
    return mDialogue ? mDialogue->AccountMigrationPlace(root) : std::nullopt;
}

// The talk's frame relative to the given root, and no value while no talk is showing, even if a
// guide is.
std::optional<Bounds> DialogueManager::TalkFramePlace(const SceneObject& root) {
    if (!mDialogue || !mDialogue->m_Talk->IsShow()) return std::nullopt;
    return RelativeWidgetBounds(root, mDialogue->m_Talk->m_Frame->Object());
}

List<Bounds> DialogueManager::GuideParts() const {
    return mDialogue && mDialogue->m_Guide ? mDialogue->m_Guide->ShownParts() : List<Bounds>();
}

void DialogueManager::HideCurrentDialogue() {
    if (mDialogue) mDialogue->HideCurrentDialogue();
}

void DialogueManager::ReShowCurrentDialogue(bool close) {
    if (mDialogue) mDialogue->ReShowCurrentDialogue(close);
}

}  // namespace zqd
