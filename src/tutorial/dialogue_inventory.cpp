/*
 * Leads the equipment guide through the inventory, entering at talk 501 for last step 1 or at talk
 * 503 for last step 2. Talks and pointers alternate: OnDialogueTalkFinished points after a talk,
 * and CustomEvent reacts to the menus that the player opens by pointing again or starting the next
 * talk. The first half makes a piece and reports step 2; the second finds that piece in the list
 * and goes on in its popup. mRunGuide must hold the guide's name for CustomEvent to react.
 */
#include "tutorial/dialogue_inventory.h"

#include "engine/scene/describe.h"
#include "player/player_data.h"
#include "screens/equipment/popup_equipment.h"
#include "screens/equipment/ui_popup_equipment.h"
#include "screens/equipment/ui_popup_equipment_information.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/ui_inventory_equipment_menu_product.h"
#include "screens/inventory/ui_inventory_equipment_menu_product_list.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/current_page.h"
#include "tutorial/guided_equipment.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

namespace {

constexpr auto kEquipment = eFORCED_DIALOGUE_TYPE::EquipmentGuide;
constexpr const char* kRunGuide = "EquipmentGuide";

Shared<DialogueGuideInfo> Row(int scene, int step) {
    return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
}

int EquipmentStep() {
    return PlayerData::Instance().GetForcedDialogueLastStep(kEquipment);
}

}  // namespace

ZQD_DESCRIBE(Dialogue_Inventory) {
    ZQD_FIELDS(m_Guide_CreateTab);
    // Optional because CustomEvent fills it from the recipe menu when it is still unset.
    ZQD_OPTIONAL_FIELDS(m_Guide_Product);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_Inventory::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!CurrentPageIs("PAGE_Inventory") || !DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    if (forced_dialogue != kEquipment) return false;
    // Resumes by progress: 1 means that the piece is still to be made, 2 that it was made. Other
    // steps leave mRunGuide untouched.
    switch (EquipmentStep()) {
        case 1: TalkHere(501); break;
        case 2: TalkHere(503); break;
        default: return false;
    }
    mRunGuide = kRunGuide;
    return true;
}

void Dialogue_Inventory::OnDialogueTalkFinished(int finished_talk_scene) {
    switch (finished_talk_scene) {
        case 501: return Guide(501, 1, m_Guide_CreateTab, true);
        case 502: {
            const Shared<DialogueGuideInfo> row = Row(502, 1);
            // The list was stored by the grade change that started talk 502; without it or the row
            // there is no product to point at.
            if (!mInventoryEquipmentMenuProductList || !row) return;
            if (const Ref<SceneObject> product = mInventoryEquipmentMenuProductList->GetProduct(row->GuideValue))
                Guide(502, 1, product, true);
            return;
        }
        case 503: return GuideToMadePiece();
        default: return;
    }
}

// The made piece is the first of the list by now; without it the guide ends here and the player goes on unguided.
void Dialogue_Inventory::GuideToMadePiece() {
    // The guide may no longer be needed by the time talk 503 ends; clearing the name also stops
    // CustomEvent from reacting.
    if (!PlayerData::Instance().NeedForcedDialogue(kEquipment)) {
        mRunGuide.clear();
        return;
    }
    const Ref<PAGE_Inventory> page = CurrentPageAs<PAGE_Inventory>();
    const Ref<UIPageInventoryTabButton> tab = page && page->m_TabManager ? page->SelectedTabButton() : nullptr;
    const Ref<UIPageInventoryEquipment> view = tab ? As<UIPageInventoryEquipment>(tab->m_Body) : nullptr;
    if (!view) return;
    const Shared<DialogueGuideInfo> row = Row(503, 1);
    // Either of the row's two values identifies the piece, and the first match wins. The index
    // found in the data list is also used for GetItem, so the view has to show its items in the
    // order of that list.
    const int index = row ? view->EquipmentPairDataList().FindIndex([&](const Shared<EquipmentPairDataInfo>& entry) {
        return entry && entry->m_Info &&
               (entry->m_Info->IDN == row->GuideValue || entry->m_Info->IDN == row->GuideValue2);
    })
                          : -1;
    if (index < 0) {
        mRunGuide.clear();
        return;
    }
    Guide(503, 1, view->GetItem(index), true);
}

void Dialogue_Inventory::CustomEvent(const std::string& callScriptName, const Value& script) {
    if (mRunGuide != kRunGuide) return;
    if (callScriptName == "EquipmentMenu_Tabchange") {
        const auto menu = script.GetOr<Ref<UIPageInventoryMenu>>();
        if (!menu) return;
        // The same event reports both menus. The name tells them apart, and the cast then gives
        // access to the button to point at; a failed cast to the list leaves the pointer out.
        if (menu->MenuName() == UIPageInventoryEquipment::MENU_PRODUCT_LIST) {
            if (const auto list = As<UIInventoryEquipmentMenuProductList>(menu))
                Guide(501, 2, list->GetGuideGradeButton(), true);
        } else if (menu->MenuName() == UIPageInventoryEquipment::MENU_PRODUCT) {
            // The recipe's run button comes with the menu's content, which it takes when first shown.
            if (const auto product = As<UIInventoryEquipmentMenuProduct>(menu); product && !m_Guide_Product)
                m_Guide_Product = product->m_RunButton;
            Guide(502, 2, m_Guide_Product, true);
        }
    } else if (callScriptName == "OnChangeGradeClicked") {
        // Kept beyond this event, since the end of talk 502 asks this list for the product. An
        // event without a list clears it.
        mInventoryEquipmentMenuProductList = script.GetOr<Ref<UIInventoryEquipmentMenuProductList>>();
        // Talk 502 waits for grade 2 to be chosen while the last step is still 1; other grades, or
        // a change after the piece was made, start nothing.
        if (mInventoryEquipmentMenuProductList && EquipmentStep() == 1 &&
            mInventoryEquipmentMenuProductList->Grade() == 2) {
            if (const Ref<DialogueManager> current = Instance()) current->Talk(502, &Object(), true, false, false);
        }
    } else if (callScriptName == "EquipItemCompositionAck") {
        // Reported from step 1 alone, so that making further pieces does not report step 2 again.
        if (EquipmentStep() == 1) SetForcedDialogueStep(kEquipment, 2, true);
    } else if (callScriptName == "MakeEffect_End") {
        TalkHere(503);
    } else if (callScriptName == "EquipmentListRefresh") {
        const auto view = script.GetOr<Ref<UIPageInventoryEquipment>>();
        const Shared<DialogueGuideInfo> row = Row(503, 1);
        // Uses the same row as GuideToMadePiece, so the pieces moved to the front are the ones
        // that it looks for after talk 503.
        if (view && row) MoveEquipmentToFront(view->EquipmentPairDataList(), {row->GuideValue, row->GuideValue2});
    } else if (callScriptName == "POPUP_Equipment_InInventory_Begin") {
        const auto popup = script.GetOr<Ref<POPUP_Equipment>>();
        const Ref<UIPopupEquipment> target = popup ? popup->m_TargetEquipment : nullptr;
        const Ref<UIPopupEquipmentInformation> information = target ? target->m_Information : nullptr;
        // The popup, its target, the information panel and the button may each be missing, in
        // which case no pointer is shown.
        if (information && information->m_EquipResourceButtonDisable)
            Guide(503, 2, &information->m_EquipResourceButtonDisable->Object(), true);
    }
}

void Dialogue_Inventory::TalkHere(int scene) {
    Talk(scene, &Object(), true, false, false);
}

}  // namespace zqd
