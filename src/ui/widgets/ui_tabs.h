#pragma once

#include "engine/scene/component.h"
#include "ui/ui_color.h"

namespace zqd {

class UI_IconAlarm;
class UISpriteMulti;
class UITabButton;

// What a tab shows while it is selected.
class UITabButtonBodyBase : public Component {
    ZQD_COMPONENT(UITabButtonBodyBase, Component);

public:
    // Runs once, from the first `Show`.
    virtual void Begin() { mIsPassThroughBegine = mIsBeginRun = true; }
    virtual void Show();
    virtual void Hide() { mIsShow = mIsPassThroughBegine = false; }
    bool IsShow() const { return mIsShow; }

    void SetTabbuton(Ref<UITabButton> button) { mTabButton = std::move(button); }
    // Selects its tab, without a sound.
    void OnTabButtonActive();

protected:
    // From `Begin` until the next `Hide`.
    bool mIsPassThroughBegine = false;
    bool mIsBeginRun = false;
    Ref<UITabButton> mTabButton;

private:
    bool mIsShow = false;
};

class UITabButton : public Component {
    ZQD_COMPONENT(UITabButton, Component);

public:
    virtual void Init(Delegate<void(Ref<UITabButton>)> clicked);
    virtual void UnInit();
    virtual void Selected(bool select, bool force);
    bool IsSelected() const { return mIsSelected; }
    // A click without its sound.
    void OnTabButtonActive() { mClickedCallback(this); }
    void SetHidden(bool hidden);
    void SetActiveTab(bool active);

    Ref<UILabel> m_TabName;
    UIColor::eCOLOR_PRE_SET m_ActiveColorPreset = UIColor::eCOLOR_PRE_SET::WhiteGra;
    UIColor::eCOLOR_PRE_SET m_DeActiveColorPreset = UIColor::eCOLOR_PRE_SET::TabOff;
    // Their look 1 is the selected one.
    List<Ref<UISpriteMulti>> m_OnOffFrames;
    // Seen only while it is selected.
    List<Ref<UIWidget>> m_AlphaWidgets;
    Ref<UI_IconAlarm> m_Alarm;
    Ref<UITabButtonBodyBase> m_Body;
    bool m_IsDefaultSelected = false;
    bool m_UseDepthChangeWhenSelection = false;
    int m_SelectedDepth = 0;
    int m_UnSelectedDepth = 0;
    Ref<UIWidget> m_DepthWidget;

private:
    void OnClick();

    bool mIsSelected = false;
    Delegate<void(Ref<UITabButton>)> mClickedCallback;
};

// A row of tabs. A screen calls `Init`, then `Begin`, and `UnInit` when it closes.
class UITabManager : public Component {
    ZQD_COMPONENT(UITabManager, Component);

public:
    using delegateTabChangedCallback = Delegate<void(Ref<UITabButton> selected, bool is_begin)>;

    void Init(delegateTabChangedCallback changed);
    void UnInit();
    // Without a tab, or with an index that has none, the default tab is selected.
    void Begin(int index) { Begin(m_TabButtons.AtOr(index)); }
    void Begin(Ref<UITabButton> button);
    void OnTabButton(Ref<UITabButton> button, bool run_callback, bool is_begin);
    void OnTabButtonClicked(Ref<UITabButton> button) { OnTabButton(std::move(button), true, false); }
    // Leaves no tab selected, without the callback.
    void SetHideAll();
    Ref<UITabButton> CurrentSelectedButton() const { return selected_; }

    // A click on the selected tab deselects it, and none needs to be selected.
    bool m_EnableOnOff = false;
    Ref<UIWidget> m_Root;
    List<Ref<UITabButton>> m_TabButtons;

private:
    Ref<UITabButton> selected_;
    delegateTabChangedCallback mTabChangedCallback;
};

}  // namespace zqd
