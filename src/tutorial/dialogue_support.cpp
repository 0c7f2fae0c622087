/*
 * Decides which tutorial runs on the page before a battle and moves it along. CheckAllDialogue
 * lets the base class's checks go first and then weighs the mercenary introduction; forced
 * tutorials are matched by type and last step, mostly through a table. From there talks and
 * pointers alternate: OnDialogueTalkFinished turns a finished talk into a pointer, and
 * OnGuideFinished turns a finished pointer into the next pointer or talk. mRunGuide holds the
 * running guide's name and also switches on the button limits in the card detail.
 */
#include "tutorial/dialogue_support.h"

#include "engine/scene/describe.h"
#include "player/player_dungeon_data.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/preparation/page_support.h"
#include "screens/preparation/ui_page_support_card_deck_scroll.h"
#include "screens/preparation/ui_page_support_deck.h"
#include "screens/preparation/ui_page_support_supporter_list.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "tables/dialogue_guide_info.h"

namespace zqd {

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;
using Client = eClientDialogueType;
using Tab = UIPageSupportSupporterList::eListTabType;

constexpr const char* kSupportPage = "PAGE_Support";

// A forced tutorial's battle: at its last step the page reports the next one (none for 0), then points at the start.
struct StartGuide {
    Forced type;
    int step;
    int report;
    int scene, guide_step;
};

// A row applies only when the tutorial's last step equals its step exactly. With
// EquipmentUpgradeGuide at step 3, the second row reports step 4 and then points at the start
// button as scene 525, guide step 4.
const StartGuide kStartGuides[] = {
    {Forced::BasicGuide, 2, 0, 205, 4},
    {Forced::EquipmentUpgradeGuide, 3, 4, 525, 4},
    {Forced::Achievement, 2, 3, 1103, 4},
    {Forced::CardPieceGuide, 4, 5, 606, 4},
};

}  // namespace

ZQD_DESCRIBE(Dialogue_Support) {
    ZQD_OPTIONAL_FIELDS(m_BattleStart, m_BattleStart2, m_AttackGauge, m_DeckPower, m_MonsterPower,
                        m_MercenaryRadioButton);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

// Looks the page up afresh on each call and gives null when there is none or it is of another
// type, so callers test the result.
Ref<PAGE_Support> Dialogue_Support::SupportPage() {
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    return page ? Ref<PAGE_Support>(dynamic_cast<PAGE_Support*>(&*page)) : nullptr;
}

// The first button counts only while it is active in the hierarchy; otherwise the second is
// returned untested, and it may be null because both fields are optional.
Ref<SceneObject> Dialogue_Support::StartButton() const {
    return m_BattleStart && m_BattleStart->ActiveInHierarchy() ? m_BattleStart : m_BattleStart2;
}

void Dialogue_Support::LockMercenaries(bool lock) {
    const Ref<PAGE_Support> page = SupportPage();
    if (page && page->m_SupportList) page->m_SupportList->SetupLock(Tab::Mercenary, lock);
}

void Dialogue_Support::ChooseDeckOne() {
    SaveData::Instance().SetLastSelectedCardDeckIdx(1);
}

// Points at a place rather than a button, and passes OnGuideFinished as the callback so that the
// chain goes on. A missing object gives the zero position.
void Dialogue_Support::GuideFree(int scene, int step, const Ref<SceneObject>& at) {
    GuideWithoutButton(scene, step, at ? at->Position() : Vector3{}, Bind(this, &Dialogue_Support::OnGuideFinished),
                       at);
}

bool Dialogue_Support::CheckAllDialogue() {
    const Ref<PAGE_Support> page = SupportPage();
    const bool base = DialogueManager::CheckAllDialogue();
    // Asked even when a base tutorial has started, because a pending mercenary introduction must
    // then keep its tab locked.
    const bool mercenaries = CheckClientDialogue(Client::MercenaryGuide);
    if (base) {
        if (mercenaries) LockMercenaries(true);
        return true;
    }
    if (mercenaries && page) {
        // The row names the dungeon and stage where mercenaries are introduced. If it held dungeon
        // 3, stage 2, then selecting 3-2 starts the introduction, selecting dungeon 4 or having
        // completed it drops the introduction for good, and selecting 3-1 before that only locks
        // the tab.
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(9951, 1);
        const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
        SaveUserData& save = SaveData::Instance();
        if (page->BattleMode() != eBattleMode::WorldDungeon) {
            LockMercenaries(true);
        } else if (!row) {
            save.RemoveClientDialogue(Client::MercenaryGuide);
        } else if (dungeons.LAST_SELECTED_DUNGEON_IDN == row->GuideValue &&
                   dungeons.LAST_SELECTED_STAGE_IDX == row->GuideValue2) {
            // Removed before the talk begins, so the introduction is not offered again if the
            // player leaves partway.
            save.RemoveClientDialogue(Client::MercenaryGuide);
            if (page->m_SupportList) page->m_SupportList->SetDialogue_MercenaryBegin(true);
            TalkHere(9918);
            mRunGuide = "MercenaryGuide";
        } else if (dungeons.LAST_SELECTED_DUNGEON_IDN > row->GuideValue ||
                   dungeons.WorldDungeonLastCompleteIDN() > row->GuideValue) {
            save.RemoveClientDialogue(Client::MercenaryGuide);
        } else {
            LockMercenaries(true);
        }
    }
    // Locking the tab does not count as a running tutorial; only a name in mRunGuide does.
    return !mRunGuide.empty();
}

bool Dialogue_Support::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    const Ref<PAGE_Support> page = SupportPage();
    if (!page || !OnPage(kSupportPage) || !DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    if (page->BattleMode() != eBattleMode::WorldDungeon) return false;
    const int step = LastStep(forced_dialogue);
    // At step 4 the pointer goes to the deck edit button of the selected deck group, and without
    // that button the tutorial does not start.
    if (forced_dialogue == Forced::BasicGuide && step == 4) {
        const Ref<UIPageSupportDeck> deck = page->m_Deck ? page->m_Deck->GetCurrentSelectGroup() : nullptr;
        if (!deck || !deck->m_Guide_DeckEdit) return false;
        GuideAt(323, 5, deck->m_Guide_DeckEdit);
        mRunGuide = EnumName(forced_dialogue);
        return true;
    }
    if (forced_dialogue == Forced::BasicGuide && step == 5) {
        TalkHere(325);
        return false;
    }
    for (const StartGuide& guide : kStartGuides) {
        if (guide.type != forced_dialogue || guide.step != step) continue;
        if (guide.report != 0) Report(forced_dialogue, guide.report);
        // Deck 1 is saved as the last selected before the pointer sends the player into battle.
        ChooseDeckOne();
        GuideAt(guide.scene, guide.guide_step, StartButton());
        mRunGuide = EnumName(forced_dialogue);
        return true;
    }
    return false;
}

bool Dialogue_Support::CheckClientDialogue(eClientDialogueType client_dialogue) {
    if (!DialogueManager::CheckClientDialogue(client_dialogue)) return false;
    // For the mercenary guide this only answers that it is pending; CheckAllDialogue does the
    // rest. The special dungeon guide, by contrast, starts here and removes itself.
    if (client_dialogue == Client::MercenaryGuide) return true;
    const Ref<PAGE_Support> page = SupportPage();
    if (client_dialogue != Client::SpecialDungeon || !page || page->BattleMode() != eBattleMode::EventDungeon)
        return false;
    GuideAt(9941, 3, StartButton());
    SaveData::Instance().RemoveClientDialogue(Client::SpecialDungeon);
    return true;
}

// While a guide runs, the card detail does not lead into contents that are not introduced yet.
void Dialogue_Support::CustomEvent(const std::string& callScriptName, const Value& scripts) {
    if (mRunGuide.empty() || callScriptName != "POPUP_CardDetail_Begin") return;
    const Ref<POPUP_CardDetail> popup = ScriptAs<POPUP_CardDetail>(scripts);
    if (!popup) return;
    // Step 0 means that the tutorial has not been begun. Until the gacha guide has, disassembly is
    // off, and equipping is off too except at basic steps 1 and 4; step 4 is the one that sends
    // the player to edit the deck.
    if (!DialogueManager::CheckForcedDialogue(Forced::GachaGuide) && LastStep(Forced::GachaGuide) == 0) {
        popup->SetDisassembleBtnEnable(false);
        const int basic = LastStep(Forced::BasicGuide);
        if (basic != 1 && basic != 4) popup->SetEquipBtnEnable(false);
    }
    if (!DialogueManager::CheckForcedDialogue(Forced::EquipmentUpgradeGuide) &&
        LastStep(Forced::EquipmentUpgradeGuide) == 0)
        popup->SetItemEquipBtnEnable(false);
}

void Dialogue_Support::OnDialogueTalkFinished(int finished_talk_scene) {
    if (!OnPage(kSupportPage)) return;
    switch (finished_talk_scene) {
        case 325: return GuideAt(325, 1, m_AttackGauge);
        case 326: return GuideAt(326, 1, StartButton());
        // The tab is unlocked before the pointer asks the player to use it.
        case 9918: LockMercenaries(false); return GuideAt(9951, 1, m_MercenaryRadioButton);
        case 9919: return GuideAt(9951, 3, StartButton());
        default: return;
    }
}

// Scene 325 runs through the attack gauge, the deck power and the monster power, then talk 326
// leads to the start button. Scene 9951 goes from the mercenary tab to a button in its list, then
// through talk 9919 to the start button.
void Dialogue_Support::OnGuideFinished(int scene, int step) {
    if (scene == 325 && step == 1) return GuideFree(325, 2, m_DeckPower);
    if (scene == 325 && step == 2) return GuideFree(325, 3, m_MonsterPower);
    if (scene == 325 && step == 3) return TalkHere(326);
    if (scene == 9951 && step == 1) {
        const Ref<PAGE_Support> page = SupportPage();
        if (!page || !page->m_SupportList) return;
        // The tab is selected in code first, since the next pointer's target belongs to the
        // mercenary list.
        page->m_SupportList->OnSelectedTab(Tab::Mercenary);
        return GuideAt(9951, 2, page->m_SupportList->GetMercenaryDialogueBtn());
    }
    if (scene == 9951 && step == 2) TalkHere(9919);
}

}  // namespace zqd
