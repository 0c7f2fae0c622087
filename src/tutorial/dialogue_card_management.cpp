/*
 * Drives four forced guides on the card page. CheckForcedDialogue starts or resumes a guide from
 * its last reported step and puts its name in mRunGuide, without which CustomEvent handles nothing
 * but the opening of the card detail. From there a finished talk shows a pointer or reports a
 * step, the acknowledgement of a step brings the next talk or pointer, and popups opened on the
 * way supply the objects to point at. Where a card, slot or cover is missing, several branches
 * report the step or the whole guide as done instead of waiting.
 */
#include "tutorial/dialogue_card_management.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/page_card_management.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_card_disassemble.h"
#include "screens/cards/popup_card_level_up.h"
#include "screens/cards/ui_card_management_card_in_deck.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "screens/cards/ui_card_management_deck.h"
#include "screens/cards/ui_card_management_deck_scroll.h"
#include "screens/cards/ui_popup_card_detail_equipment_list.h"
#include "screens/cards/ui_popup_card_detail_information.h"
#include "screens/equipment/popup_equipment.h"
#include "screens/equipment/ui_popup_equipment.h"
#include "screens/equipment/ui_popup_equipment_information.h"
#include "screens/inventory/popup_item_management.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/dialogue_guide_info.h"
#include "tables/equipment_info.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/game_menu.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;

// Callers test the result before they use it, since a guide row may be missing.
Shared<DialogueGuideInfo> Row(int scene, int step) {
    return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
}

Ref<SceneObject> ObjectOf(const Ref<UIWidget>& widget) {
    return widget ? Ref<SceneObject>(&widget->Object()) : nullptr;
}

// Moves the first entry that `matches` to `position`, or to the end when the list is shorter; nothing when none does.
template <class Entry, class Matches>
void MoveTo(List<Entry>& list, int position, Matches matches) {
    const auto found = std::ranges::find_if(list, matches);
    if (found == list.end()) return;
    Entry entry = *found;
    list.RemoveAt(static_cast<int>(found - list.begin()));
    // The position counts after the removal: moving D to 1 in A, B, C, D gives A, D, B, C, and a
    // lone entry sent to 1 ends at 0.
    list.Insert(std::min(position, list.Count()), std::move(entry));
}

bool IsCard(const Shared<CardPairDataInfo>& entry, int card_idn) {
    return entry && entry->m_Info && entry->m_Info->IDN == card_idn;
}

// The slot that a new hero takes: the named card's, or, when the deck does not hold it, the weakest card's, so that
// the guide never swaps out the deck's best hero.
int PlaceToTake(const UICardManagementDeck& group, int card_idn) {
    if (group.GetGuideCardObject(card_idn)) return group.GetGuideCardIndex(card_idn);
    // Slot 0 is also the answer when no slot yields a card.
    int weakest = 0;
    Shared<CS_CardData> lowest;
    for (int i = 0; i < group.m_Decks.Count(); ++i) {
        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(group.m_Decks[i]->CardIDN());
        // A tie keeps the earlier slot, so powers 500, 300, 300 give slot 1. Slots without card
        // data are passed over.
        if (card && (!lowest || card->fighting_power < lowest->fighting_power)) {
            lowest = card;
            weakest = i;
        }
    }
    return weakest;
}

}  // namespace

ZQD_DESCRIBE(Dialogue_CardManagement) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

Ref<PAGE_CardManagement> Dialogue_CardManagement::Page() {
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    // On another page the cast fails, so callers get null and leave the page alone.
    return page ? Ref<PAGE_CardManagement>(dynamic_cast<PAGE_CardManagement*>(&*page)) : nullptr;
}

// The gacha guide has not begun and is not due: what it introduces stays switched off.
bool Dialogue_CardManagement::IsGachaUntouched() {
    // The base version is called by name because the override below would start the guide when it
    // is merely being asked about.
    return LastStep(Forced::GachaGuide) == 0 && !DialogueManager::CheckForcedDialogue(Forced::GachaGuide);
}

bool Dialogue_CardManagement::IsUpgradeUntouched() {
    return LastStep(Forced::EquipmentUpgradeGuide) == 0 &&
           !DialogueManager::CheckForcedDialogue(Forced::EquipmentUpgradeGuide);
}

bool Dialogue_CardManagement::CheckAllDialogue() {
    if (IsGachaUntouched()) {
        const Ref<PAGE_CardManagement> page = Page();
        // While the gacha guide is untouched, no guide is looked for until the page is up.
        if (!page || !OnPage("PAGE_CardManagement")) return false;
        if (const Ref<UIDraggablePanel2> pages = page->m_DeckScroll ? page->m_DeckScroll->m_ScrollView : nullptr) {
            // The page beyond the one shown too, which the list may not have made yet.
            pages->MakeSpareLine();
            for (const Shared<DP2ListItemBase>& item : pages->GetList()) {
                if (const Ref<UICardManagementDeck> deck = item->ItemComponent<UICardManagementDeck>())
                    deck->ResetButtonEnable(false);
            }
        }
    }
    return DialogueManager::CheckAllDialogue();
}

Ref<SceneObject> Dialogue_CardManagement::CardOfRow(int scene, int step, bool second_value) const {
    const Ref<PAGE_CardManagement> page = Page();
    const Shared<DialogueGuideInfo> row = Row(scene, step);
    if (!page || !page->m_ViewCardList || !row) return nullptr;
    // A row can name two cards: the gacha guide takes the second one of row 404/1 to be
    // disassembled.
    return page->m_ViewCardList->FindCard(second_value ? row->GuideValue2 : row->GuideValue);
}

bool Dialogue_CardManagement::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    const Ref<PAGE_CardManagement> page = Page();
    if (!page || !OnPage("PAGE_CardManagement") || !DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    // The last reported step picks the point to resume at, so a guide broken off midway goes on
    // with the talk or pointer of that step.
    const int step = LastStep(forced_dialogue);
    const Ref<UICardManagementCardList> list = page->m_ViewCardList;
    // Stays true in the branches that report a single step for want of an object, as the guide
    // goes on from there: reporting 5 for the basic guide brings talk 324 with the
    // acknowledgement.
    bool started = true;
    if (forced_dialogue == Forced::BasicGuide && step == 1) {
        TalkHere(203);
    } else if (forced_dialogue == Forced::BasicGuide && step == 4) {
        if (const Ref<SceneObject> card = CardOfRow(323, 6, false)) {
            GuideAt(323, 6, card);
        } else {
            Report(Forced::BasicGuide, 5);
        }
    } else if (forced_dialogue == Forced::BasicGuide && (step == 6 || step == 7)) {
        const Ref<UICardManagementDeck> group =
            page->m_DeckScroll ? page->m_DeckScroll->GetCurrentSelectGroup() : nullptr;
        const Ref<UICardManagementCardInDeck> slot = group && !group->m_Decks.IsEmpty() ? group->m_Decks[0] : nullptr;
        if (slot) {
            GuideAt(361, 5, &slot->Object());
        } else {
            Report(Forced::BasicGuide, 8);
        }
    } else if (forced_dialogue == Forced::GachaGuide && step == 2) {
        // The list takes the guide's order before a card of it is chosen: once it does, its rows show other cards.
        mRunGuide = EnumName(forced_dialogue);
        // CustomEvent drops the list's refresh event while mRunGuide is empty, so the name must be
        // set before this call.
        if (list) list->Refresh(false);
        const Shared<CS_CardDeckData> deck =
            PlayerCardData::Instance().GetCardDeck(SaveData::Instance().LastSelectedCardDeckIdx());
        const Ref<SceneObject> card = list && deck ? list->GetCardForGuide(*deck) : nullptr;
        if (card) {
            GuideAt(403, 2, card);
        } else {
            Report(Forced::GachaGuide, 3);
        }
    } else if (forced_dialogue == Forced::GachaGuide && step == 3) {
        TalkHere(404);
    } else if (forced_dialogue == Forced::EquipmentUpgradeGuide && step == 0) {
        TalkHere(522);
    } else if (forced_dialogue == Forced::EquipmentUpgradeGuide && (step == 1 || step == 2)) {
        const Ref<SceneObject> card = list ? list->GetCard(0) : nullptr;
        // With no card in the list the guide is not started and nothing is reported, which leaves
        // it to a later check.
        started = card != nullptr;
        if (started) GuideAt(522, 2, card);
    } else if (forced_dialogue == Forced::CardPieceGuide && step == 2) {
        const Ref<SceneObject> card = CardOfRow(604, 2, false);
        started = card != nullptr;
        if (started) {
            GuideAt(604, 2, card);
        } else {
            // With no card to train the guide is reported complete, and started stays false so
            // that mRunGuide is not set.
            ReportComplete(Forced::CardPieceGuide);
        }
    } else {
        started = false;
    }
    if (started) mRunGuide = EnumName(forced_dialogue);
    return started;
}

// The card detail switches off what the tutorials have not introduced, whatever runs.
void Dialogue_CardManagement::OnCardDetailBegin(const Ref<POPUP_CardDetail>& popup) {
    if (IsGachaUntouched()) {
        const int basic = LastStep(Forced::BasicGuide);
        // Steps 1 and 4 are the ones whose pointers below aim at the deck button, so it is not
        // switched off for them.
        if (basic != 1 && basic != 4) popup->SetEquipBtnEnable(false);
        popup->SetDisassembleBtnEnable(false);
    }
    if (IsUpgradeUntouched()) popup->SetItemEquipBtnEnable(false);
    // The pointers below need a running guide; the switching off above does not.
    if (mRunGuide.empty()) return;

    const int step = LastStep(Forced::BasicGuide);
    if (mRunGuide == "BasicGuide") {
        if (step == 6 || step == 7) return GuideAt(361, 6, popup->GetEnableEnchantButton());
        if (step == 4) return GuideAt(323, 7, popup->m_Guide_DeckEquip);
        if (step != 1) return;
        // Deck 1 tells how far the first guide is: empty means that the first card is being put
        // in, a free second place means the second card, and with both filled no pointer is shown.
        const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(1);
        if (!deck || deck->IsEmpty()) return GuideAt(203, 2, popup->m_Guide_DeckEquip);
        if (deck->card_idn_2 == 0) GuideAt(203, 4, popup->m_Guide_DeckEquip);
    } else if (mRunGuide == "GachaGuide") {
        const int gacha = LastStep(Forced::GachaGuide);
        if (gacha == 3) GuideAt(404, 2, popup->m_Guide_Disassemble);
        if (gacha == 2) GuideAt(403, 3, popup->m_Guide_DeckEquip);
    } else if (mRunGuide == "EquipmentUpgradeGuide") {
        const int upgrade = LastStep(Forced::EquipmentUpgradeGuide);
        // Step 2 goes to talk 523, which leads on to the upgrade, while step 1 still has the
        // equipment to put on.
        if (upgrade == 2) TalkHere(523);
        if (upgrade == 1) GuideAt(522, 3, popup->m_Guide_Equipment);
    } else if (mRunGuide == "CardPieceGuide" && LastStep(Forced::CardPieceGuide) == 2) {
        const Vector3 at = popup->m_Guide_LevelUP ? popup->m_Guide_LevelUP->Position() : Vector3{};
        // Ends in OnCardPieceGuideCallback, which carries out the level-up button's click for the
        // player.
        GuideWithoutButton(604, 3, at, Bind(this, &Dialogue_CardManagement::OnCardPieceGuideCallback),
                           popup->m_Guide_LevelUP);
    }
}

// Runs after talk 203 and again after an equip animation at step 1. An empty deck gives pointer
// 203/1, a deck with one card 203/3, and once card_idn_2 is set talk 204 follows, whose end
// reports step 2.
void Dialogue_CardManagement::ContinueFirstDeck() {
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(1);
    if (deck && deck->card_idn_2 != 0) return TalkHere(204);
    const Ref<PAGE_CardManagement> page = Page();
    if (!page || !page->m_ViewCardList || !deck) return;
    if (const Ref<SceneObject> card = page->m_ViewCardList->GetCardForGuide(*deck))
        GuideAt(203, deck->IsEmpty() ? 1 : 3, card);
}

// Clears the guide without waiting for the acknowledgement, so CustomEvent drops the guide's later
// events at once.
void Dialogue_CardManagement::ReportAndStop(eFORCED_DIALOGUE_TYPE type) {
    ReportComplete(type);
    mRunGuide.clear();
}

void Dialogue_CardManagement::CustomEvent(const std::string& callScriptName, const Value& script) {
    // Handled ahead of the mRunGuide test, since the detail's buttons are switched off even when
    // no guide runs.
    if (callScriptName == "POPUP_CardDetail_Begin") {
        if (const Ref<POPUP_CardDetail> popup = ScriptAs<POPUP_CardDetail>(script)) OnCardDetailBegin(popup);
        return;
    }
    if (mRunGuide.empty() || callScriptName.empty()) return;
    const std::string& name = callScriptName;
    const bool basic = mRunGuide == "BasicGuide", gacha = mRunGuide == "GachaGuide",
               upgrade = mRunGuide == "EquipmentUpgradeGuide", pieces = mRunGuide == "CardPieceGuide";

    if (name == "POPUP_CardDetail_EquipListAniFinish" && upgrade && LastStep(Forced::EquipmentUpgradeGuide) == 1) {
        // OnGuideFinished locks the input after pointer 522/3; the end of the list's animation
        // releases it before the item is pointed at.
        GameMain::UnlockInput();
        const Ref<POPUP_CardDetail> popup = ScriptAs<POPUP_CardDetail>(script);
        const Shared<DialogueGuideInfo> row = Row(522, 4);
        const Ref<SceneObject> item = popup && popup->m_EquipmentList && row
                                          ? popup->m_EquipmentList->GetGuideEquipment(row->GuideValue)
                                          : nullptr;
        if (item) return GuideAt(522, 4, item);
        // Without the named item the step counts as done, and the acknowledgement goes on to talk
        // 523.
        return Report(Forced::EquipmentUpgradeGuide, 2);
    }
    // One event serves two steps: at 4 it completes the step, at 1 it moves the first deck along.
    if (name == "PAGE_CardManagement_PlayEquipAnimation" && basic) {
        if (LastStep(Forced::BasicGuide) == 4) return Report(Forced::BasicGuide, 5);
        if (LastStep(Forced::BasicGuide) == 1) return ContinueFirstDeck();
        return;
    }
    if (name == "POPUP_CardDisassemble_Begin" && gacha) {
        if (const Ref<POPUP_CardDisassemble> popup = ScriptAs<POPUP_CardDisassemble>(script))
            GuideAt(404, 3, popup->m_Guide_OKBtn);
        return;
    }
    // Backing out of the disassembly reports step 4 as well, so the guide goes on even if no card
    // is given up.
    if ((name == "POPUP_CardDisassemble_Cancel" || name == "POPUP_CardDisassemble_CardExtractionAck") && gacha)
        return Report(Forced::GachaGuide, 4);
    if (name == "EquipEndAni" && gacha && LastStep(Forced::GachaGuide) == 2) return Report(Forced::GachaGuide, 3);
    if (name == "UICardManagementCardList_Refreash" && (gacha || upgrade)) return OnCardListRefresh(script);
    if (name == "UIPopupCardDetailEquipmentList_Refreash" && upgrade) {
        const Ref<UIPopupCardDetailEquipmentList> list = ScriptAs<UIPopupCardDetailEquipmentList>(script);
        const Shared<DialogueGuideInfo> row = Row(522, 4);
        if (!list || !row || list->EquipPairList().IsEmpty()) return;
        // Taken by reference, so the move changes the list's own order; OnCardListRefresh works on
        // a copy and has to hand it back.
        auto& pairs = list->EquipPairList();
        const bool named = pairs.Exists(
            [&](const auto& pair) { return pair && pair->m_Info && pair->m_Info->IDN == row->GuideValue; });
        if (named) {
            MoveTo(pairs, 0,
                   [&](const auto& pair) { return pair && pair->m_Info && pair->m_Info->IDN == row->GuideValue; });
        }
        return;
    }
    // The item can be put on from this popup or from the equipment popup below, so both show
    // pointer 522/5.
    if (name == "POPUP_ItemManagement_Begin" && upgrade) {
        if (const Ref<POPUP_ItemManagement> popup = ScriptAs<POPUP_ItemManagement>(script))
            GuideAt(522, 5, popup->Guide_EquipBtn());
        return;
    }
    if (name == "POPUP_Equipment_Equip_Begin" && upgrade) {
        if (const Ref<POPUP_Equipment> popup = ScriptAs<POPUP_Equipment>(script))
            GuideAt(522, 5, ObjectOf(popup->m_EquipEquipmentButton));
        return;
    }
    if (name == "POPUP_CardDetail_EquipAck" && upgrade) return Report(Forced::EquipmentUpgradeGuide, 2);
    // Follows pointer 523/1 at the worn equipment and leads on to its upgrade button.
    if (name == "POPUP_Equipment_Equiped_Begin" && upgrade) {
        const Ref<POPUP_Equipment> popup = ScriptAs<POPUP_Equipment>(script);
        if (popup && popup->m_EquipedEquipment && popup->m_EquipedEquipment->m_Information)
            GuideAt(523, 2, ObjectOf(popup->m_EquipedEquipment->m_Information->m_EquipmentUpgradeButton));
        return;
    }
    if (name == "UIChangeCover_Setup" && (gacha || pieces)) return OnChangeCoverSetup();
    if (name == "POPUP_CardLevelUp_Begin" && pieces && LastStep(Forced::CardPieceGuide) == 2) return TalkHere(605);
    if (name == "POPUP_CardLevelUp_Success" && pieces) {
        const Ref<POPUP_CardDetail> popup = ScriptAs<POPUP_CardDetail>(script);
        if (!popup) return ReportAndStop(Forced::CardPieceGuide);
        // Step 4 is reported before the deck is looked at, so the guide's progress does not depend
        // on the hero being put into it.
        Report(Forced::CardPieceGuide, 4);
        // A hero whom the deck already holds keeps his place: the deck button would take him out of it.
        const Ref<PAGE_CardManagement> page = Page();
        const Ref<UICardManagementDeck> group =
            page && page->m_DeckScroll ? page->m_DeckScroll->GetCurrentSelectGroup() : nullptr;
        const Shared<DialogueGuideInfo> hero = Row(604, 2);
        if (group && hero && hero->GuideValue > 0 && group->GetGuideCardObject(hero->GuideValue)) {
            popup->Close();
            return TalkHere(606);
        }
        // If the change cover comes up after this, OnChangeCoverSetup shows the next pointer.
        return GuideAt(605, 2, popup->m_Guide_DeckEquip);
    }
    if (name == "POPUP_CardLevelUp_Failed" && pieces) return ReportAndStop(Forced::CardPieceGuide);
}

// The gacha guide shows its two drawn cards second and third; the upgrade guide the strongest card first.
void Dialogue_CardManagement::OnCardListRefresh(const Value& script) {
    const Ref<UICardManagementCardList> list = ScriptAs<UICardManagementCardList>(script);
    if (!list) return;
    List<Shared<CardPairDataInfo>> cards = list->SharedCardList();
    if (cards.IsEmpty()) return;
    if (mRunGuide == "GachaGuide") {
        const Shared<DialogueGuideInfo> row = Row(404, 1);
        // At other steps of the gacha guide the list keeps the order it came with.
        if (LastStep(Forced::GachaGuide) != 2 || !row) return;
        // Positions count from zero: with cards 7, 8, 9, A, B the first move gives 7, A, 8, 9, B
        // and the second 7, A, B, 8, 9.
        MoveTo(cards, 1, [&](const auto& entry) { return IsCard(entry, row->GuideValue); });
        MoveTo(cards, 2, [&](const auto& entry) { return IsCard(entry, row->GuideValue2); });
    } else {
        const auto power = [](const Shared<CardPairDataInfo>& entry) {
            // An entry without card data ranks at -1, and a best value below zero stops the
            // reordering further down.
            return entry && entry->m_Card ? entry->m_Card->fighting_power : -1;
        };
        const auto strongest =
            std::ranges::max_element(cards, [&](const auto& a, const auto& b) { return power(a) < power(b); });
        if (strongest == cards.end() || power(*strongest) < 0) return;
        // Kept as a number so that the match does not lean on an iterator into the list being
        // changed.
        const int best = power(*strongest);
        MoveTo(cards, 0, [&](const auto& entry) { return power(entry) == best; });
    }
    list->SetSharedCardList(std::move(cards));
}

void Dialogue_CardManagement::OnChangeCoverSetup() {
    const bool gacha = mRunGuide == "GachaGuide";
    // Each guide has its own row, whose GuideValue names the card whose slot PlaceToTake looks for
    // first.
    const Shared<DialogueGuideInfo> row = gacha ? Row(403, 4) : Row(605, 3);
    const Ref<PAGE_CardManagement> page = OnPage("PAGE_CardManagement") ? Page() : nullptr;
    if (gacha && (!row || !page)) return;
    const Ref<UICardManagementDeck> group =
        page && page->m_DeckScroll ? page->m_DeckScroll->GetCurrentSelectGroup() : nullptr;
    const Ref<SceneObject> cover = group && row && page->m_UIChangeCover
                                       ? page->m_UIChangeCover->GetFocusCover(PlaceToTake(*group, row->GuideValue))
                                       : nullptr;
    if (cover) return GuideAt(gacha ? 403 : 605, gacha ? 4 : 3, cover);
    if (gacha) return Report(Forced::GachaGuide, 4);
    // The card-piece guide reports its step 4 at the level-up's success, so a missing cover just
    // ends it here.
    mRunGuide.clear();
}

void Dialogue_CardManagement::OnDialogueTalkFinished(int finished_talk_scene) {
    const Ref<PAGE_CardManagement> page = Page();
    if (!page || !OnPage("PAGE_CardManagement")) return;
    switch (finished_talk_scene) {
        case 203: ContinueFirstDeck(); break;
        case 204: Report(Forced::BasicGuide, 2); break;
        case 324: GuideAt(324, 1, GameMenu::Current().BackButtonGuideAnchor()); break;
        case 404:
            if (const Ref<SceneObject> card = CardOfRow(404, 1, true)) {
                GuideAt(404, 1, card);
            } else {
                // Without the second card there is nothing to disassemble, so step 4 is reported
                // and its acknowledgement points at the back button.
                Report(Forced::GachaGuide, 4);
            }
            break;
        case 522: Report(Forced::EquipmentUpgradeGuide, 1); break;
        case 523: {
            const Ref<POPUP_CardDetail> popup = Scene::FindComponent<POPUP_CardDetail>();
            if (!popup) {
                ReportComplete(Forced::EquipmentUpgradeGuide);
            } else if (!PlayerData::Instance().NeedForcedDialogue(Forced::EquipmentUpgradeGuide)) {
                // The account no longer needs the guide, so talk 524 takes the place of the
                // pointer at the equipment.
                TalkHere(524);
            } else if (const auto body = ScriptAs<UIPopupCardDetailInformation>(Value(popup->CurrentBody()));
                       body && body->m_EquipedWeapon) {
                // Returns past the clearing below: the equipment popup's event must still find the
                // guide running to show pointer 523/2.
                return GuideAt(523, 1, &body->m_EquipedWeapon->Object());
            } else {
                ReportComplete(Forced::EquipmentUpgradeGuide);
            }
            mRunGuide.clear();
            break;
        }
        case 605: Report(Forced::CardPieceGuide, 3); break;
        case 606: SetForceGotoMainPage(); break;
        default: break;
    }
}

void Dialogue_CardManagement::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
    DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
    const int step = packet.complete_step;
    const Ref<SceneObject> back = GameMenu::Current().BackButtonGuideAnchor();
    switch (packet.dialogue_type) {
        case Forced::BasicGuide:
            if (step == 2) GuideAt(204, 1, back);
            if (step == 5) TalkHere(324);
            break;
        case Forced::GachaGuide:
            if (step == 3) TalkHere(404);
            if (step == 4) GuideAt(404, 4, back);
            // Asked at each gacha acknowledgement; as long as the guide is needed the name stays,
            // so the page's events are still handled.
            if (!PlayerData::Instance().NeedForcedDialogue(Forced::GachaGuide)) mRunGuide.clear();
            break;
        case Forced::EquipmentUpgradeGuide:
            // A fresh start shows pointer 522/1 here, while CheckForcedDialogue resumes the same
            // step with 522/2.
            if (step == 1 && OnPage("PAGE_CardManagement")) {
                const Ref<PAGE_CardManagement> page = Page();
                if (const Ref<SceneObject> card =
                        page && page->m_ViewCardList ? page->m_ViewCardList->GetCard(0) : nullptr)
                    GuideAt(522, 1, card);
            }
            if (step == 2) TalkHere(523);
            break;
        case Forced::CardPieceGuide:
            // Step 4 needs no answer here: the success event that reports it also shows what comes
            // next.
            if (step != 3) break;
            // Talk 605 began with the level-up popup; if that is no longer the current popup, the
            // guide ends, as there is nothing to point at.
            if (const Ref<POPUP_CardLevelUp> popup =
                    ScriptAs<POPUP_CardLevelUp>(Value(PopupManager::Instance().CurrentPopup()))) {
                GuideAt(605, 1, popup->m_Guide_LevelUP);
            } else {
                ReportAndStop(Forced::CardPieceGuide);
            }
            break;
        default: break;
    }
}

void Dialogue_CardManagement::OnGuideFinished(int scene, int step) {
    // Pointer 605/3 marks a slot on the change cover; talk 606 then leads back to the main page.
    if (scene == 605 && step == 3) return TalkHere(606);
    if (scene == 522 && (step == 2 || step == 3)) GameMain::LockInput();
}

// The end of the free guide at the level-up: the player goes on to the level-up itself.
void Dialogue_CardManagement::OnCardPieceGuideCallback(int scene, int step) {
    if (scene != 604 || step != 3) return;
    // The popup is looked up anew because the current one may have changed since the pointer was
    // shown; another kind gives null and ends the guide.
    const auto popup = ScriptAs<POPUP_CardDetail>(Value(PopupManager::Instance().CurrentPopup()));
    const auto body = popup ? ScriptAs<UIPopupCardDetailInformation>(Value(popup->CurrentBody())) : nullptr;
    // A hero that battles have already raised to the account's level cannot be trained: the press would only say so,
    // and the guide, still at its step, would send the player back here at every return to the lobby. It ends as it
    // does without the popup.
    const Shared<CS_CardData> card = popup ? popup->CurrentCardData() : nullptr;
    // The comparison is strict: with a limit of 30, a card at level 29 goes on to the level-up and
    // one at 30 ends the guide.
    if (body && card && card->level < PlayerData::Instance().MaxEnableCardlevel()) return body->OnClickedLevelUp();
    ReportAndStop(Forced::CardPieceGuide);
}

}  // namespace zqd
