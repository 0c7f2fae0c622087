/*
 * Runs the inventory page from loading to leaving. PostInit sets up the tabs and bodies, Begin
 * chooses the tab and may reopen an equipment popup, and UnInit records the tab that was shown.
 * PageInventoryMemory carries the last tab and the open popups' ids from one visit to the next,
 * while mParams carries the tab asked for and is kept in step with the shown one. PostInit has to
 * run before Begin, which looks only at tabs that are switched on.
 */
#include "screens/inventory/page_inventory.h"

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "player/player_data.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "system/global_data.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageInventoryTabButton) {
    ZQD_FIELDS(m_TabContents, m_InventoryIcon);
}

ZQD_DESCRIBE(PAGE_Inventory::UIKeyPair) {
    ZQD_FIELDS(key, tab_button);
}

ZQD_DESCRIBE(UIPageInventoryTabBody) {}

ZQD_DESCRIBE(PAGE_Inventory) {
    ZQD_FIELDS(m_UIList, m_TabManager);
    // These may be missing from the scene, so the code tests each before use. The tab manager is
    // required and is used without a test.
    ZQD_OPTIONAL_FIELDS(m_TabButtonGrid, m_TabButtonScrollView, m_Equipment, m_UseItem, m_GameItem, m_ItemMix, m_Point);
}

namespace {

using Contents = eINVENTORY_CONTENTS;

// The word of a tab's icon sprites.
std::string IconWord(Contents content) {
    switch (content) {
        case Contents::Equipment: return "Equip";
        case Contents::Jewel: return "Jewel";
        case Contents::Resource: return "Material";
        case Contents::UseItem: return "Portion";
        case Contents::GameItem: return "Item";
        case Contents::ItemMix: return "ItemMix";
        case Contents::Point: return "Money";
        default: return {};
    }
}

// These three contents share the equipment body, and only they can have equipment popups to
// reopen.
bool IsEquipmentContent(Contents content) {
    return content == Contents::Equipment || content == Contents::Jewel || content == Contents::Resource;
}

}  // namespace

// A tab

void UIPageInventoryTabButton::Init(Delegate<void(Ref<UITabButton>)> clicked) {
    if (m_TabName) m_TabName->SetText(GlobalData::GetLocalizeText("PAGE_Inventory_" + EnumName(m_TabContents)));
    if (m_InventoryIcon) {
        // For Jewel the sprites are "icon_tabJewel_off" in slot 0 and "icon_tabJewel_on" in slot
        // 1. Each slot is written only if the sprite list has it.
        const std::string word = IconWord(m_TabContents);
        if (m_InventoryIcon->Count() > 0)
            m_InventoryIcon->m_SpriteDataList[0].m_SpriteName = "icon_tab" + word + "_off";
        if (m_InventoryIcon->Count() > 1) m_InventoryIcon->m_SpriteDataList[1].m_SpriteName = "icon_tab" + word + "_on";
        m_InventoryIcon->UpdateSprite(false);
    }
    UITabButton::Init(std::move(clicked));
}

// Arriving

Routine PAGE_Inventory::PostInit() {
    // The tab manager's clicks keep the parameters that the back stack copies in step with the shown tab.
    m_TabManager->Init(Bind(this, &PAGE_Inventory::OnTabChanged));
    // UnInit releases the tab manager and the bodies only once this is set, so a page that leaves
    // before reaching this point skips both.
    mTabsInitialised = true;
    const eInventoryUI_Top enabled = PlayerData::Instance().InventoryUITopFlags();
    for (const UIKeyPair& pair : m_UIList) {
        if (pair.tab_button) pair.tab_button->SetActiveTab(HasFlag(enabled, pair.key));
    }
    // The grid is laid out after every listed tab has been switched on or off, so it works from
    // the final set, and the scroll position is reset after that.
    if (m_TabButtonGrid) m_TabButtonGrid->Reposition();
    if (m_TabButtonScrollView) m_TabButtonScrollView->ResetPosition();
    const Ref<PAGE_Inventory> self(this);
    for (const Ref<UIPageInventoryTabBody>& body : Bodies()) body->Init(self);
    co_await NextFrame();
}

// Leaves out the bodies that the scene lacks, so callers can use each entry without a null test.
List<Ref<UIPageInventoryTabBody>> PAGE_Inventory::Bodies() const {
    List<Ref<UIPageInventoryTabBody>> bodies;
    for (const Ref<UIPageInventoryTabBody>& body : {m_Equipment, m_UseItem, m_Point, m_ItemMix, m_GameItem}) {
        if (body) bodies.Add(body);
    }
    return bodies;
}

// A tab marked as default wins if it is active. Otherwise the first active one in button order is
// taken, and the result is null when none is active.
Ref<UITabButton> PAGE_Inventory::FirstEnabledButton() const {
    const Ref<UITabButton> marked = m_TabManager->m_TabButtons.Find(
        [](const Ref<UITabButton>& button) { return button->m_IsDefaultSelected && button->Object().ActiveSelf(); });
    if (marked) return marked;
    return m_TabManager->m_TabButtons.Find(
        [](const Ref<UITabButton>& button) { return button->Object().ActiveSelf(); });
}

void PAGE_Inventory::Begin() {
    PageBase::Begin();
    CPageInventoryMemory& memory = PageInventoryMemory();
    Contents content = memory.LastContent;
    // The first parameter counts only if it holds a content other than None. A plain number, a
    // missing value or None leaves the remembered tab in place.
    if (const std::optional<Contents> asked = mParams.AtOr(0).TryGet<Contents>(); asked && *asked != Contents::None)
        content = *asked;
    // Kept until tmpCustomSelectedIdn reads it, which also resets it to 0. A missing parameter
    // gives 0 as well.
    _tmpCustomSelectedIdn = mParams.AtOr(1).GetOr<int>(0);

    Ref<UITabButton> chosen;
    for (const Ref<UITabButton>& button : m_TabManager->m_TabButtons) {
        const Ref<UIPageInventoryTabButton> tab = As<UIPageInventoryTabButton>(button);
        if (tab && button->Object().ActiveSelf() && tab->m_TabContents == content) {
            chosen = button;
            break;
        }
    }
    // A tab that the server has not enabled is never the fallback.
    m_TabManager->Begin(chosen ? chosen : FirstEnabledButton());

    // The remembered popup ids are dropped on both of these paths, so they cannot bring up an old
    // popup on a later visit.
    if (Tutorial::Current().CheckAllDialogue()) return memory.ClearIDN();
    if (!IsEquipmentContent(content)) return memory.ClearIDN();
    ReopenEquipmentPopups(chosen);
}

// The memory is cleared by the popups' own close handling, not here.
void PAGE_Inventory::ReopenEquipmentPopups(const Ref<UITabButton>& chosen) {
    const Ref<UIPageInventoryEquipment> body = As<UIPageInventoryEquipment>(m_Equipment);
    // When the wanted tab was not available, chosen is null and a fallback tab is showing, so no
    // equipment popup may open over it.
    if (!body || !chosen || chosen->m_Body != m_Equipment) return;
    CPageInventoryMemory& memory = PageInventoryMemory();
    // Zero means that no popup was open, and either id of a pair is enough. The management popup
    // goes first: the drop guide is considered only when both management ids are zero.
    if (memory.OpenPopupEquipmentIDN != 0 || memory.OpenPopupEquipmentExpandIDN != 0)
        return body->OpenPopupEquipmentManagement(memory.OpenPopupEquipmentIDN, memory.OpenPopupEquipmentExpandIDN);
    if (memory.OpenPopupEquipmentDropGuideIDN != 0 || memory.OpenPopupEquipmentDropGuideExpandIDN != 0)
        body->OpenPopupEquipmentDropGuide(memory.OpenPopupEquipmentDropGuideIDN,
                                          memory.OpenPopupEquipmentDropGuideExpandIDN);
}

// While it is shown

void PAGE_Inventory::OnTabChanged(Ref<UITabButton> selected, bool) {
    if (const Ref<UIPageInventoryTabButton> tab = As<UIPageInventoryTabButton>(selected))
        KeepShownTabInParams(tab->m_TabContents);
}

// Only a tab that was asked for by its content is replaced; the lobby's plain number stays.
void PAGE_Inventory::KeepShownTabInParams(Contents content) {
    // The test is on the stored type. Since a content is written back, it still holds at the next
    // change of tab.
    if (mParams.IsEmpty() || !mParams[0].Is<Contents>()) return;
    mParams[0] = content;
}

void PAGE_Inventory::Refresh() {
    PageBase::Refresh();
    // The item mix body redraws itself.
    for (const Ref<UIPageInventoryTabBody>& body : {m_Equipment, m_UseItem, m_GameItem, m_Point}) {
        // A hidden body is skipped and is not redrawn by this call.
        if (body && body->IsShow()) body->Refresh();
    }
}

bool PAGE_Inventory::HandleBackKeyClicked() {
    // The shown body's answer is final, even when it is false. The remaining tabs do not handle
    // the back key here.
    if (m_Equipment && m_Equipment->IsShow()) return m_Equipment->HandleBackKeyProcess();
    if (m_GameItem && m_GameItem->IsShow()) return m_GameItem->HandleBackKeyProcess();
    return false;
}

// Turns "jewel|12" into Jewel and 12, ignoring the case of the name, and "jewel" alone into Jewel
// and 0. An unknown name is logged and becomes None, for which Begin opens the remembered tab.
// Empty text gives an empty list.
ValueList PAGE_Inventory::ConvertShortcutParams(const std::string& text) {
    if (text.empty()) return {};
    const List<std::string> parts = Split(text, '|');
    std::optional<Contents> content = ParseEnum<Contents>(Trim(parts.AtOr(0)), LetterCase::Ignore);
    if (!content) {
        LogWarning("The inventory has no tab " + parts.AtOr(0));
        content = Contents::None;
    }
    const int selected = TryParse<int>(Trim(parts.AtOr(1))).value_or(0);
    return {*content, selected};
}

// Unlike the search in Begin, this also returns a tab that is switched off. Null means that no
// button has this content.
Ref<UIPageInventoryTabButton> PAGE_Inventory::GetTabButton(Contents content) const {
    for (const Ref<UITabButton>& button : m_TabManager->m_TabButtons) {
        const Ref<UIPageInventoryTabButton> tab = As<UIPageInventoryTabButton>(button);
        if (tab && tab->m_TabContents == content) return tab;
    }
    return nullptr;
}

Ref<UIPageInventoryTabButton> PAGE_Inventory::SelectedTabButton() const {
    return As<UIPageInventoryTabButton>(m_TabManager->CurrentSelectedButton());
}

// Leaving

void PAGE_Inventory::UnInit() {
    // The selection is read before the tab manager is released below, since it is the manager that
    // knows it. With no tab selected, the memory keeps its earlier content.
    if (const Ref<UIPageInventoryTabButton> tab = SelectedTabButton()) {
        PageInventoryMemory().LastContent = tab->m_TabContents;
        KeepShownTabInParams(tab->m_TabContents);
    }
    if (mTabsInitialised) {
        m_TabManager->UnInit();
        for (const Ref<UIPageInventoryTabBody>& body : Bodies()) body->UnInit();
    }
    PageBase::UnInit();
}

}  // namespace zqd
