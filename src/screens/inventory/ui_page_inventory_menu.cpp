/*
 * Switches between the menus of an inventory tab, showing one at a time by setting the alpha of
 * its root. Opening a menu other than the default puts the one being left on a history stack, and
 * stepping back takes it off again. A menu keeps its parameters while it waits there, so it can
 * reopen as it was. The callback runs after each real change of menu, in both directions, and also
 * for the default menu opened by Init.
 */
#include "screens/inventory/ui_page_inventory_menu.h"

#include <utility>

#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_rect.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIPageInventoryMenu) {
    ZQD_FIELDS(m_Root, IsDefualt);
    ZQD_HANDLERS(OnBackButtonClicked);
}

ZQD_DESCRIBE(UIPageInventoryMenuManager) {
    ZQD_FIELDS(m_MenuTabs);
    ZQD_HANDLERS(OnBackButtonClicked);
}

// A menu

void UIPageInventoryMenu::Init(const Ref<UIPageInventoryMenuManager>& manager) {
    mMenuManager = manager;
    Hide(true);
}

void UIPageInventoryMenu::SetUpContentWhenThere() {
    if (Object().IsBuilt()) SetUpContentNow();
}

void UIPageInventoryMenu::SetUpContentNow() {
    if (!Object().IsBuilt()) {
        Object().EnsureBuilt();
        // In its place at once, as the guide may point into it in the same frame.
        LayoutBox::Flush();
    }
    // The flag is set before the set-up runs, so a nested call returns at once. Later calls do
    // nothing until ForgetContentSetUp clears it.
    if (std::exchange(mContentSetUp, true)) return;
    SetUpContent();
}

void UIPageInventoryMenu::OnBackButtonClicked() {
    if (mMenuManager) mMenuManager->OnBackButtonClicked();
}

void UIPageInventoryMenu::Show(const Shared<ValueList>& prams) {
    mParam = prams;
    if (m_Root) m_Root->SetAlpha(1);
}

void UIPageInventoryMenu::Hide(bool param_reset) {
    if (param_reset) mParam = nullptr;
    if (m_Root) m_Root->SetAlpha(0);
}

// The manager

void UIPageInventoryMenuManager::Init(delegateMenuChangePostCallback post_callback) {
    mDelegateMenuChangePostCallback = std::move(post_callback);
    m_EquipmentManageStack.Clear();
    // Has to be null before the TabChange below; otherwise a default that was already current
    // would count as the same menu and skip the callback.
    mCurrentMenu = nullptr;
    mDefaultMenu = nullptr;
    for (const Ref<UIPageInventoryMenu>& menu : m_MenuTabs) {
        menu->Init(this);
        // The first menu is the fallback and the last flagged one wins: with A, B flagged, C and D
        // flagged, the choice goes A, B, B, D.
        if (!mDefaultMenu || menu->IsDefualt) mDefaultMenu = menu;
    }
    if (mDefaultMenu) TabChange(mDefaultMenu->MenuName());
}

void UIPageInventoryMenuManager::UnInit() {
    for (const Ref<UIPageInventoryMenu>& menu : m_MenuTabs) menu->UnInit();
    m_EquipmentManageStack.Clear();
    mCurrentMenu = nullptr;
}

void UIPageInventoryMenuManager::TabChange(const std::string& menu_name, const Shared<ValueList>& prams) {
    if (mCurrentMenu && mCurrentMenu->MenuName() == menu_name) {
        // The overload taking a plain ValueList makes a new array per call, so with the base
        // comparison it leads to Show and not to Refresh. History and callback are untouched here.
        if (mCurrentMenu->IsCheckSameParams(prams)) {
            mCurrentMenu->Refresh();
        } else {
            mCurrentMenu->Show(prams);
        }
        return;
    }
    const Ref<UIPageInventoryMenu> found =
        m_MenuTabs.Find([&](const Ref<UIPageInventoryMenu>& menu) { return menu->MenuName() == menu_name; });
    // Only the names of the tab's own menus are asked for; another leaves the menu as it is.
    if (!found) return;
    if (mCurrentMenu) mCurrentMenu->Hide(false);
    if (found == mDefaultMenu) {
        // The default menu is the root, so reaching it leaves nothing to go back to. From default
        // A, opening B and then C stores A, B; two steps back show B, then A.
        m_EquipmentManageStack.Clear();
    } else if (mCurrentMenu) {
        m_EquipmentManageStack.Add(mCurrentMenu);
    }
    mCurrentMenu = found;
    mCurrentMenu->Show(prams);
    if (mDelegateMenuChangePostCallback) mDelegateMenuChangePostCallback(mCurrentMenu);
}

void UIPageInventoryMenuManager::Refresh() {
    if (mCurrentMenu) mCurrentMenu->Refresh();
}

bool UIPageInventoryMenuManager::OnBackButtonProcess() {
    // False tells the caller that the back key was not used, because the tab is already at its
    // root.
    if (!mCurrentMenu || mCurrentMenu == mDefaultMenu) return false;
    if (mCurrentMenu->HandleBackButtonProcess()) return true;
    // Drops the parameters of the menu being closed, while TabChange keeps those of a menu it
    // covers.
    mCurrentMenu->Hide(true);
    if (m_EquipmentManageStack.IsEmpty()) {
        mCurrentMenu = mDefaultMenu;
    } else {
        mCurrentMenu = m_EquipmentManageStack.TakeLast();
    }
    mCurrentMenu->Show(mCurrentMenu->Param());
    if (mDelegateMenuChangePostCallback) mDelegateMenuChangePostCallback(mCurrentMenu);
    return true;
}

void UIPageInventoryMenuManager::OnBackButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    OnBackButtonProcess();
}

}  // namespace zqd
