/*
 * Ties a tab's button, caption and page together, so that SetOn changes all three at once. A touch
 * only reports the tab's type to the popup and switches nothing here. Init must come before TabOn
 * or TabOff, which use the caption colour it reads.
 */
#include "screens/settings/ui_setting_tab.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "screens/settings/ui_setting_content.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UISettingTab) {
    ZQD_FIELDS(m_TabType, m_BtnSprite, m_TabName, m_Content);
    ZQD_HANDLERS(OnClick);
}

void UISettingTab::Init(const Ref<POPUP_Setting>& popup) {
    // Read before SetOn has recoloured the caption; later the colour of a chosen tab could be
    // taken for the resting one.
    mCaptionColor = m_TabName->Object().GetComponent<UILabel>()->GetColor();
    m_Content->Init(popup);
    m_Content->Show(false);
    mPopupSetting = popup;
}

void UISettingTab::UnInit() {
    if (m_Content) m_Content->UnInit();
}

void UISettingTab::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPopupSetting) mPopupSetting->OnClickedTab(m_TabType);
}

void UISettingTab::TabOn() {
    SetOn(true);
}

void UISettingTab::TabOff() {
    SetOn(false);
}

void UISettingTab::SetOn(bool on) {
    m_BtnSprite->SetActiveIndex(on ? 1 : 0);
    m_Content->Show(on);
    UIColor::SetTabLabelColor(m_TabName->Object().GetComponent<UILabel>(), on, mCaptionColor);
}

}  // namespace zqd
