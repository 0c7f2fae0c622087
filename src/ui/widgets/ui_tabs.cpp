/*
 * Runs a row of tabs and tracks the selected one. After Init has bound the buttons and Begin has
 * picked a first tab, a click travels from the button through its callback to OnTabButton, which
 * deselects the old tab, selects the new one and then tells the screen. The button itself shows or
 * hides its body and repaints its frames, widgets, alarm and name.
 */
#include "ui/widgets/ui_tabs.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_icon_alarm.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UITabButtonBodyBase) {
    ZQD_HANDLERS(OnTabButtonActive);
}

void UITabButtonBodyBase::Show() {
    // A body may wait for its first show to take its content.
    Object().EnsureBuilt();
    // The base Begin sets this flag, so an override that does not call it would run again at every
    // Show.
    if (!mIsBeginRun) Begin();
    mIsShow = true;
}

void UITabButtonBodyBase::OnTabButtonActive() {
    if (mTabButton) mTabButton->OnTabButtonActive();
}

ZQD_DESCRIBE(UITabButton) {
    ZQD_FIELDS(m_ActiveColorPreset, m_DeActiveColorPreset, m_IsDefaultSelected, m_UseDepthChangeWhenSelection,
               m_SelectedDepth, m_UnSelectedDepth);
    ZQD_OPTIONAL_FIELDS(m_TabName, m_OnOffFrames, m_AlphaWidgets, m_Alarm, m_Body, m_DepthWidget);
    ZQD_HANDLERS(OnClick);
}

void UITabButton::Init(Delegate<void(Ref<UITabButton>)> clicked) {
    mClickedCallback = std::move(clicked);
    if (m_Body) m_Body->SetTabbuton(this);
    if (m_Alarm) m_Alarm->Init();
    // Forced, because the flag already starts as false and the deselected look would otherwise not
    // be applied.
    Selected(false, true);
}

void UITabButton::UnInit() {
    mClickedCallback = nullptr;
    if (m_Alarm) m_Alarm->UnInit();
}

void UITabButton::Selected(bool select, bool force) {
    // The new state is stored before the body runs. If the body's Show switches to another tab, a
    // nested call clears mIsSelected, and the lines below paint this tab as off, where `select`
    // would still say on.
    if (std::exchange(mIsSelected, select) == select && !force) return;
    if (m_UseDepthChangeWhenSelection && m_DepthWidget) {
        m_DepthWidget->SetDepth(select ? m_SelectedDepth : m_UnSelectedDepth);
    }
    // A body that waits for its first show has nothing to hide.
    if (m_Body && (select || m_Body->Object().IsBuilt())) select ? m_Body->Show() : m_Body->Hide();
    // The body may have selected another tab.
    for (const Ref<UISpriteMulti>& frame : m_OnOffFrames) frame->SetActiveIndex(mIsSelected ? 1 : 0);
    for (const Ref<UIWidget>& widget : m_AlphaWidgets) widget->SetAlpha(mIsSelected ? 1 : 0);
    if (m_Alarm) m_Alarm->StateUpdate();
    if (m_TabName) m_TabName->ApplyColorPreset(EnumName(mIsSelected ? m_ActiveColorPreset : m_DeActiveColorPreset));
}

void UITabButton::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    OnTabButtonActive();
}

// Only the frames vanish; the name, the alpha widgets and the click handling stay as they are.
void UITabButton::SetHidden(bool hidden) {
    for (const Ref<UISpriteMulti>& frame : m_OnOffFrames) frame->Sprite()->SetAlpha(hidden ? 0 : 1);
}

void UITabButton::SetActiveTab(bool active) {
    Object().SetActive(active);
}

ZQD_DESCRIBE(UITabManager) {
    ZQD_FIELDS(m_EnableOnOff, m_TabButtons);
    ZQD_OPTIONAL_FIELDS(m_Root);
}

void UITabManager::Init(delegateTabChangedCallback changed) {
    selected_ = nullptr;
    mTabChangedCallback = std::move(changed);
    for (const Ref<UITabButton>& button : m_TabButtons) button->Init(Bind(this, &UITabManager::OnTabButtonClicked));
}

void UITabManager::UnInit() {
    selected_ = nullptr;
    mTabChangedCallback = nullptr;
    for (const Ref<UITabButton>& button : m_TabButtons) button->UnInit();
}

void UITabManager::Begin(Ref<UITabButton> button) {
    if (!button) button = m_TabButtons.Find([](const auto& each) { return each->m_IsDefaultSelected; });
    if (!button && !m_EnableOnOff) button = m_TabButtons.AtOr(0);
    // Where deselecting is allowed and no tab is the default, null arrives here: nothing gets
    // selected, but the screen still hears of the start.
    OnTabButton(button, true, true);
}

void UITabManager::OnTabButton(Ref<UITabButton> button, bool run_callback, bool is_begin) {
    if (button == selected_) {
        if (!m_EnableOnOff) return;
        button = nullptr;
    }
    if (selected_) selected_->Selected(false, false);
    // Set before the button is told, so that a body which selects another tab from its Show finds
    // this one as the tab to deselect.
    selected_ = button;
    if (button) button->Selected(true, false);
    if (run_callback) mTabChangedCallback(selected_, is_begin);
}

void UITabManager::SetHideAll() {
    for (const Ref<UITabButton>& button : m_TabButtons) button->Selected(false, false);
    selected_ = nullptr;
}

}  // namespace zqd
