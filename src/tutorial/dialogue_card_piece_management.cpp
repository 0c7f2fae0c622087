/*
 * Steps the player through two forced guides on the card-piece page, one for summoning and one for
 * extracting two pieces. CheckForcedDialogue starts a guide by talking a scene and storing the
 * guide's name in mRunGuide. From then on a finished talk points at a button, a finished pointer
 * leads to the next one or reports a step, and CustomEvent turns named events of the lists, popups
 * and animation into the next move. mRunGuide decides which guide's events are heard, and LastStep
 * decides where a guide is taken up again.
 */
#include "tutorial/dialogue_card_piece_management.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "screens/cards/page_card_piece_management.h"
#include "screens/cards/ui_card_piece_management_lists.h"
#include "screens/cards/ui_card_piece_management_slots.h"
#include "screens/inventory/popup_item_management.h"
#include "screens/inventory/popup_pick_up_item.h"
#include "shell/game_main.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/dialogue_guide_info.h"
#include "ui/services/game_menu.h"
#include "ui/widgets/ui_have_item_info.h"

namespace zqd {

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;

constexpr const char* kPiecePage = "PAGE_CardPieceManagement";

Shared<DialogueGuideInfo> Row(int scene, int step) {
    return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
}

// Gives 0 for a missing entry or one without info, so matching and sorting need no null checks of
// their own.
int IdnOf(const Shared<CardPiecePairDataInfo>& entry) {
    return entry && entry->m_Info ? entry->m_Info->IDN : 0;
}

// The two pieces of the guide come first, the higher card id first; the others keep their order.
void PutGuidePiecesFirst(Records<CardPiecePairDataInfo>& pieces) {
    // GuideOnPiece later points at fixed places: index 1 for row 601/2 and index 0 for row 602/1.
    // With the higher id in front, this fits as long as row 601/2 names the lower id. With values
    // 10 and 20, a list of 5, 10, 7, 20 becomes 20, 10, 5, 7, and index 1 holds 10.
    const Shared<DialogueGuideInfo> first = Row(601, 2);
    const Shared<DialogueGuideInfo> second = Row(602, 1);
    const auto named = [&](const Shared<CardPiecePairDataInfo>& entry) {
        const int idn = IdnOf(entry);
        return (first && idn == first->GuideValue) || (second && idn == second->GuideValue);
    };
    // Both groups are gathered before the list is cleared, since both are read from it.
    Records<CardPiecePairDataInfo> front = pieces.FindAll(named);
    std::ranges::stable_sort(front, [](const auto& a, const auto& b) { return IdnOf(a) > IdnOf(b); });
    const Records<CardPiecePairDataInfo> rest = pieces.FindAll([&](const auto& entry) { return !named(entry); });
    pieces.Clear();
    pieces.AddRange(front);
    pieces.AddRange(rest);
}

}  // namespace

ZQD_DESCRIBE(Dialogue_CardPieceManagement) {
    ZQD_FIELDS(m_Guide_ExtractBtn, m_Guide_SummonBtn);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

// Null stands both for no current page and for a page of another class, so callers need only one
// test.
Ref<PAGE_CardPieceManagement> Dialogue_CardPieceManagement::PiecePage() {
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    return page ? Ref<PAGE_CardPieceManagement>(dynamic_cast<PAGE_CardPieceManagement*>(&*page)) : nullptr;
}

bool Dialogue_CardPieceManagement::CheckAllDialogue() {
    // The qualified call asks the base check. The override below returns false for the gacha guide
    // in every case, so calling it here would leave LastStep alone to decide about the button.
    if (!DialogueManager::CheckForcedDialogue(Forced::GachaGuide) && LastStep(Forced::GachaGuide) == 0) {
        const Ref<PAGE_CardPieceManagement> page = PiecePage();
        // Without the page the check stops here, before the base looks for a dialogue to start.
        if (!page) return false;
        page->ExtractBtnEnable(false);
    }
    return DialogueManager::CheckAllDialogue();
}

bool Dialogue_CardPieceManagement::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!OnPage(kPiecePage) || !DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    // A guide is taken up at one exact step only: 1 for the card-piece guide, 3 for the basic one.
    // At another step the result is false and mRunGuide stays as it was.
    const int step = LastStep(forced_dialogue);
    if (forced_dialogue == Forced::CardPieceGuide && step == 1) {
        TalkHere(601);
    } else if (forced_dialogue == Forced::BasicGuide && step == 3) {
        TalkHere(322);
    } else {
        return false;
    }
    mRunGuide = EnumName(forced_dialogue);
    return true;
}

// The index counts places in the extraction list after PutGuidePiecesFirst has ordered it. With no
// item at that place, step 2 is reported at once; its acknowledgement talks scene 604, so the
// guide goes to its end instead of waiting for a tap on nothing.
void Dialogue_CardPieceManagement::GuideOnPiece(int index, int scene, int step) {
    const Ref<PAGE_CardPieceManagement> page = PiecePage();
    const Ref<SceneObject> item =
        page && page->m_CardExtractionList ? page->m_CardExtractionList->GetCardPieceItem(index) : nullptr;
    if (item) return GuideAt(scene, step, item);
    Report(Forced::CardPieceGuide, 2);
}

void Dialogue_CardPieceManagement::OnDialogueTalkFinished(int finished_talk_scene) {
    if (!PiecePage()) return;
    switch (finished_talk_scene) {
        case 322: return GuideAt(322, 1, m_Guide_SummonBtn);
        case 323:
            // Without an anchor for the back button nothing is pointed at, and the guide takes no
            // further step from here.
            if (const Ref<SceneObject> back = GameMenu::Current().BackButtonGuideAnchor()) GuideAt(323, 1, back);
            return;
        case 601: return GuideOnPiece(1, 601, 2);
        case 602: return GuideOnPiece(0, 602, 1);
        case 603:
            // Once a POPUP_CardMake_Begin event has come in during a guide, the pointer at the
            // extract button is withheld. Nothing here sets the flag back.
            if (!mPopupCardMakeBegin) GuideAt(603, 1, m_Guide_ExtractBtn);
            return;
        case 604: return SetForceGotoMainPage();
        default: return;
    }
}

// Carries on scene 322 only. Step 1 ends without a follow-up here, because step 2 waits for the
// summon list's refresh in CustomEvent. The end of step 2 points at the first row's own summon
// button as step 3, and the end of step 3 reports step 4.
void Dialogue_CardPieceManagement::OnGuideFinished(int scene, int step) {
    if (scene != 322 || !OnPage(kPiecePage)) return;
    if (step == 3) return Report(Forced::BasicGuide, 4);
    if (step != 2) return;
    const Ref<PAGE_CardPieceManagement> page = PiecePage();
    const Ref<SceneObject> first = page && page->m_CardSummonList ? page->m_CardSummonList->GetFirstCard() : nullptr;
    const Ref<UICardPieceManagementSummonContent> content =
        first ? first->GetComponent<UICardPieceManagementSummonContent>() : nullptr;
    // If the first row or its button is missing, step 4 is reported directly, just as if step 3
    // had been shown and answered.
    if (content && content->m_Guide_SummonBtn) return GuideAt(322, 3, content->m_Guide_SummonBtn);
    Report(Forced::BasicGuide, 4);
}

void Dialogue_CardPieceManagement::CustomEvent(const std::string& callScriptName, const Value& script) {
    const std::string& name = callScriptName;
    // A count's OK holds input while the card-piece guide is due, also on a visit where the guide does not run; the
    // gauge's rest frees it then too.
    if (name == "UICardPieceManagementExtractAnimation_AnimationEnd" && mRunGuide != "CardPieceGuide" &&
        PlayerData::Instance().NeedForcedDialogue(Forced::CardPieceGuide) && LastStep(Forced::CardPieceGuide) > 0) {
        return GameMain::UnlockInput();
    }
    // The events below belong to a running guide. The unlock above has to come before this test,
    // because it also serves visits on which mRunGuide is empty.
    if (mRunGuide.empty()) return;
    const bool basic = mRunGuide == "BasicGuide", pieces = mRunGuide == "CardPieceGuide";
    if (name == "UICardPieceManagementSummonlist_CardMakeClosed" && basic) return TalkHere(323);
    if (name == "UICardPieceManagementExtractionList_Refreash" && pieces) {
        // The records are passed by reference, so the list's own order changes, and the indexes
        // used by GuideOnPiece refer to that new order.
        if (const Ref<UICardPieceManagementExtractionList> list = ScriptAs<UICardPieceManagementExtractionList>(script))
            PutGuidePiecesFirst(list->CardPieceList());
        return;
    }
    if ((name == "POPUP_ItemManagement_Begin" || name == "POPUP_PickUpItem_Begin") && pieces)
        return OnItemPopup(name, script);
    // Input stays locked while the piece moves; OnExtractionEnd releases it when the matching
    // AnimationEnd event arrives.
    if (name == "UICardPieceManagementExtractAnimation_Start" && pieces) return GameMain::LockInput(false, false);
    if (name == "UICardPieceManagementExtractAnimation_AnimationEnd" && pieces) return OnExtractionEnd();
    if (name == "PAGE_CardPieceManagement_Extraction" && pieces) return Report(Forced::CardPieceGuide, 2);
    // The test for step 3 keeps a refresh that comes after further progress from showing the
    // pointer again.
    if (name == "UICardPieceManagementSummonList_Refresh" && basic && LastStep(Forced::BasicGuide) == 3) {
        const Ref<PAGE_CardPieceManagement> page = PiecePage();
        if (!page) return;
        const Ref<SceneObject> first = page->m_CardSummonList ? page->m_CardSummonList->GetFirstCard() : nullptr;
        // With no card in the list there is nothing to point at, so step 5 is reported and steps 2
        // and 3 of the scene are not shown.
        if (!first) return Report(Forced::BasicGuide, 5);
        // The rings ring the row's count of the card's pieces, which the words tell of, rather than the middle of the
        // row, where only a small icon stands.
        const Ref<UICardPieceManagementSummonContent> row = first->GetComponent<UICardPieceManagementSummonContent>();
        // A row without its count label is ringed as a whole.
        const Ref<SceneObject> count =
            row && row->m_ProductCount ? Ref<SceneObject>(&row->m_ProductCount->Object()) : first;
        return GuideWithoutButton(322, 2, count->Position(), Bind(this, &Dialogue_CardPieceManagement::OnGuideFinished),
                                  count);
    }
    if (name == "POPUP_CardMake_Begin") mPopupCardMakeBegin = true;
}

// The item and pick-up popups of the two guide pieces point at their buttons; the pick-up one with its count preset.
void Dialogue_CardPieceManagement::OnItemPopup(const std::string& name, const Value& script) {
    // These are the same two table rows that order the list, so a popup counts as part of the
    // guide only when its item is one of the named pieces.
    const Shared<DialogueGuideInfo> first = Row(601, 2);
    const Shared<DialogueGuideInfo> second = Row(602, 1);
    if (name == "POPUP_ItemManagement_Begin") {
        const Ref<POPUP_ItemManagement> popup = ScriptAs<POPUP_ItemManagement>(script);
        if (!popup || !popup->m_UseItemInfo) return;
        const int item = popup->m_UseItemInfo->ItemIDN();
        if (first && item == first->GuideValue) return GuideAt(601, 3, popup->Guide_ExtractBtn());
        if (second && item == second->GuideValue) GuideAt(602, 1, popup->Guide_ExtractBtn());
        return;
    }
    const Ref<POPUP_PickUpItem> popup = ScriptAs<POPUP_PickUpItem>(script);
    if (!popup || !popup->m_UseItemInfo) return;
    const int item = popup->m_UseItemInfo->ItemIDN();
    // If both rows named the same item, the first would win. The chosen row is kept, not just a
    // yes or no, because its GuideValue2 gives the count and its identity gives the scene below.
    const Shared<DialogueGuideInfo>& row = first && item == first->GuideValue     ? first
                                           : second && item == second->GuideValue ? second
                                                                                  : nullptr;
    // A popup for another item stays as it opened. For a guide piece with a GuideValue2 of 30 and
    // only 12 held, the count is preset to 12.
    if (!row) return;
    // An extraction that went through with its reply lost may have spent some of the pieces already.
    popup->ValueUpdate(std::min(row->GuideValue2, popup->m_UseItemInfo->HaveCount()));
    GuideAt(row == first ? 601 : 602, row == first ? 4 : 3, popup->m_Guide_OkBtn);
}

// A piece has landed in its slot: the second slot filled leads to the extraction, the first to the second piece.
void Dialogue_CardPieceManagement::OnExtractionEnd() {
    // The unlock comes before the early returns, so the lock taken at the animation's start is
    // released even if the page has gone or the step has moved on.
    GameMain::UnlockInput();
    const Ref<PAGE_CardPieceManagement> page = PiecePage();
    if (!page || LastStep(Forced::CardPieceGuide) != 1) return;
    // A slot counts as filled when it exists and holds a piece id of at least 1.
    const auto holds = [&](int index) {
        return page->m_ExtractSlot.HasIndex(index) && page->m_ExtractSlot[index] &&
               page->m_ExtractSlot[index]->CardPieceIDN >= 1;
    };
    const Ref<DialogueManager> current = Instance();
    if (!current) return;
    // The second slot is tested first: with both filled, holds(0) is true as well, and testing it
    // first would talk scene 602 again instead of going on to 603.
    if (holds(1)) return current->Talk(603, &page->Object(), true, true, false);
    if (holds(0)) current->Talk(602, &page->Object(), true, true, false);
}

void Dialogue_CardPieceManagement::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
    // The base handles acknowledgements of every guide type; what follows reacts to the card-piece
    // guide alone.
    DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
    if (packet.dialogue_type != Forced::CardPieceGuide) return;
    // The end of scene 604 sends the player to the main page.
    if (packet.complete_step == 2) TalkHere(604);
    // While the player data still asks for the guide, mRunGuide is kept so that its events go on
    // being heard.
    if (!PlayerData::Instance().NeedForcedDialogue(Forced::CardPieceGuide)) mRunGuide.clear();
}

}  // namespace zqd
