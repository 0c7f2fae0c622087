#pragma once

#include <string>

#include "base/value.h"
#include "net/packets/account_login_enums.h"
#include "ui/framework/page_base.h"
#include "ui/requests/inventory.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class PAGE_Inventory;
class UIGrid;
class UIScrollView;
class UISpriteMulti;
class UITabManager;

// What the inventory page asks of each of its tab bodies.
class UIPageInventoryTabBody : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageInventoryTabBody, UITabButtonBodyBase);

public:
    // With the page, once, as it loads.
    virtual void Init(const Ref<PAGE_Inventory>& page) { mPAGE_Inventory = page; }
    // As the page leaves; releases only what was set up.
    virtual void UnInit() {}
    virtual void Refresh() {}
    virtual bool HandleBackKeyProcess() { return false; }

protected:
    Ref<PAGE_Inventory> mPAGE_Inventory;
};

// A tab of the inventory: the content that it opens, its caption and its icon in the looks off and on.
class UIPageInventoryTabButton : public UITabButton {
    ZQD_COMPONENT(UIPageInventoryTabButton, UITabButton);

public:
    void Init(Delegate<void(Ref<UITabButton>)> clicked) override;

    eINVENTORY_CONTENTS m_TabContents = eINVENTORY_CONTENTS::None;
    Ref<UISpriteMulti> m_InventoryIcon;
};

// The inventory: a row of tabs over the bodies of equipment (also jewels and resources), use items, game items, item
// mixing and currencies. It opens the tab asked for or shown last, hides those that the server has not enabled,
// remembers the tab and the equipment popups that were open when the player left, and opens those again on return.
class PAGE_Inventory : public PageBase {
    ZQD_COMPONENT(PAGE_Inventory, PageBase);

public:
    struct UIKeyPair {
        ZQD_SCENE_RECORD(UIKeyPair);
        eInventoryUI_Top key = eInventoryUI_Top::None;
        Ref<UITabButton> tab_button;
    };

    Routine PostInit() override;
    void Begin() override;
    void UnInit() override;
    void Refresh() override;
    bool HandleBackKeyClicked() override;
    ValueList ConvertShortcutParams(const std::string& text) override;

    // Read once: the selection that came with the page's parameters.
    int tmpCustomSelectedIdn() { return std::exchange(_tmpCustomSelectedIdn, 0); }
    Ref<UIPageInventoryTabButton> GetTabButton(eINVENTORY_CONTENTS content) const;
    Ref<UIPageInventoryTabButton> SelectedTabButton() const;
    const Ref<UIPageInventoryTabBody>& EquipmentBody() const { return m_Equipment; }

    List<UIKeyPair> m_UIList;
    Ref<UIGrid> m_TabButtonGrid;
    Ref<UIScrollView> m_TabButtonScrollView;
    Ref<UITabManager> m_TabManager;
    // Equipment, jewels and resources share the first body.
    Ref<UIPageInventoryTabBody> m_Equipment;
    Ref<UIPageInventoryTabBody> m_UseItem;
    Ref<UIPageInventoryTabBody> m_GameItem;
    Ref<UIPageInventoryTabBody> m_ItemMix;
    Ref<UIPageInventoryTabBody> m_Point;

private:
    void OnTabChanged(Ref<UITabButton> selected, bool is_begin);
    void KeepShownTabInParams(eINVENTORY_CONTENTS content);
    Ref<UITabButton> FirstEnabledButton() const;
    // Opens again the equipment popup or drop guide that the memory names, over the equipment body.
    void ReopenEquipmentPopups(const Ref<UITabButton>& chosen);
    // In the order in which the page sets them up.
    List<Ref<UIPageInventoryTabBody>> Bodies() const;

    int _tmpCustomSelectedIdn = 0;
    bool mTabsInitialised = false;
};

}  // namespace zqd
