#pragma once

#include <string>

#include "base/value.h"
#include "engine/scene/component.h"

namespace zqd {

class UIPageInventoryMenuManager;
class UIRect;

// One menu of a stack of menus in an inventory tab. A subclass names itself in its `Init`; the manager shows one menu
// at a time and keeps the way back.
class UIPageInventoryMenu : public Component {
    ZQD_COMPONENT(UIPageInventoryMenu, Component);

public:
    virtual void Init(const Ref<UIPageInventoryMenuManager>& manager);
    virtual void UnInit() {}
    virtual void Show(const Shared<ValueList>& prams);
    virtual void Hide(bool param_reset);
    virtual void Refresh() {}
    // The menus compare the very array: one with equal values is another showing.
    virtual bool IsCheckSameParams(const Shared<ValueList>& prams) const { return prams == mParam; }
    // Whether the menu stepped back inside itself.
    virtual bool HandleBackButtonProcess() { return false; }
    // The back control of a menu that takes its content when first shown, which has no manager above it where its
    // template is built: the manager's own back click.
    void OnBackButtonClicked();

    const std::string& MenuName() const { return m_MenuName; }
    void SetMenuName(std::string name) { m_MenuName = std::move(name); }
    const Shared<ValueList>& Param() const { return mParam; }
    const Ref<UIPageInventoryMenuManager>& MenuManager() const { return mMenuManager; }

    Ref<UIRect> m_Root;
    bool IsDefualt = false;

protected:
    // A menu may take its content when first shown (`content="@..."`). What its `Init` sets up inside the content
    // (`SetUpContent`) is set up at `Init` when the content is there, else as the menu is first shown: until then
    // nothing reads it. `ContentSetUp` says whether that has run since the last `UnInit`.
    void SetUpContentWhenThere();
    void SetUpContentNow();
    virtual void SetUpContent() {}
    bool ContentSetUp() const { return mContentSetUp; }
    void ForgetContentSetUp() { mContentSetUp = false; }

    std::string m_MenuName;
    Ref<UIPageInventoryMenuManager> mMenuManager;
    Shared<ValueList> mParam;

private:
    bool mContentSetUp = false;
};

// Runs the menus of a tab: the default one, the current one and the history of those left by going deeper.
class UIPageInventoryMenuManager : public Component {
    ZQD_COMPONENT(UIPageInventoryMenuManager, Component);

public:
    using delegateMenuChangePostCallback = Delegate<void(Ref<UIPageInventoryMenu>)>;

    void Init(delegateMenuChangePostCallback post_callback);
    void UnInit();
    void TabChange(const std::string& menu_name, const Shared<ValueList>& prams);
    void TabChange(const std::string& menu_name, ValueList prams = {}) {
        TabChange(menu_name, MakeShared<ValueList>(std::move(prams)));
    }
    void Refresh();
    // Whether the back key was taken.
    bool OnBackButtonProcess();
    void OnBackButtonClicked();

    const Ref<UIPageInventoryMenu>& CurrentMenu() const { return mCurrentMenu; }

    List<Ref<UIPageInventoryMenu>> m_MenuTabs;

private:
    Ref<UIPageInventoryMenu> mCurrentMenu;
    Ref<UIPageInventoryMenu> mDefaultMenu;
    List<Ref<UIPageInventoryMenu>> m_EquipmentManageStack;
    delegateMenuChangePostCallback mDelegateMenuChangePostCallback;
};

}  // namespace zqd
