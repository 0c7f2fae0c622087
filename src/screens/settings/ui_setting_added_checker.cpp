/*
 * Runs a check row in one of two modes, kept in mAddedType. SetupPointMix and SetupNormal activate
 * the row, record the state it starts with and draw the mark; a click then flips the current state
 * alone, so IsChanged compares against the start and is false again after two clicks.
 * SetupNormalEmpty switches a spare row off and drops the owner's callback and parameter.
 */
#include "screens/settings/ui_setting_added_checker.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/currency.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UISettingAddedChecker) {
    ZQD_FIELDS(m_Text, m_Checker, m_ButtonText);
    ZQD_OPTIONAL_FIELDS(m_BG, m_Button, m_TextWidthWithButton);
    ZQD_HANDLERS(OnCheckClicked, OnLocalizeUpdate);
}

void UISettingAddedChecker::SetHighlight(bool highlight) {
    if (m_BG) m_BG->SetAlpha(highlight ? 1.f : 0.f);
}

void UISettingAddedChecker::SetChecked(bool checked) {
    mIsChecked = checked;
    m_Checker->SetAlpha(checked ? 1.f : 0.f);
}

void UISettingAddedChecker::SetupPointMix(const Shared<CS_PointMixConfig>& mix_config, bool bg_highlight) {
    Object().SetActive(true);
    mAddedType = eAddedType::PointMix;
    mPointMixConfig = mix_config;
    SetHighlight(bg_highlight);
    ShowPointMixText();
    // The mark means the opposite of the question asked: while the popup is still to be shown for
    // this source the row starts unchecked, otherwise checked.
    mSetupChecked =
        !SaveData::Instance().IsShowPointMixPopup(mix_config->source_type, mix_config->alarm_expire_minutes);
    SetChecked(mSetupChecked);
    if (m_Button) m_Button->Object().SetActive(false);
}

// Names just the first target of the mix, even when the list holds more; an empty list gives an
// empty name.
void UISettingAddedChecker::ShowPointMixText() {
    const std::string target =
        mPointMixConfig->mix_target_list.IsEmpty()
            ? std::string()
            : GlobalData::GetPointNameText(mPointMixConfig->mix_target_list[0]->point_type, false);
    m_Text->SetText(GlobalData::GetLocalizeText(
        "POPUP_Setting_PointMix", GlobalData::GetPointNameText(mPointMixConfig->source_type, false), target));
}

void UISettingAddedChecker::OnLocalizeUpdate() {
    if (mAddedType == eAddedType::PointMix && mPointMixConfig) ShowPointMixText();
}

void UISettingAddedChecker::SetupNormal(bool highlight, const std::string& text, bool is_checked,
                                        const std::string& btn_text, Value param, delToggle toggle,
                                        Action button_click) {
    Object().SetActive(true);
    mAddedType = eAddedType::Normal;
    SetHighlight(highlight);
    m_Text->SetText(text);
    mSetupChecked = is_checked;
    SetChecked(is_checked);
    mParam = std::move(param);
    if (m_Button) {
        // An empty button text means a row without a button; the text then keeps the width it has.
        if (btn_text.empty()) {
            m_Button->Object().SetActive(false);
        } else {
            m_Button->Object().SetActive(true);
            m_ButtonText->SetText(btn_text);
            if (button_click) m_Button->click += button_click;
            m_Text->SetWidth(ToInt(m_TextWidthWithButton.y));
        }
    }
    mClickedCallback = std::move(toggle);
}

void UISettingAddedChecker::SetupNormalEmpty() {
    mAddedType = eAddedType::Normal;
    mParam = {};
    mClickedCallback = {};
    Object().SetActive(false);
}

void UISettingAddedChecker::OnCheckClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Flipped before the rest, so the value stored and the one the owner's callback reads from
    // IsChecked are the new state.
    SetChecked(!mIsChecked);
    if (mAddedType == eAddedType::PointMix && mPointMixConfig)
        SaveData::Instance().SetPointMixChecked(mPointMixConfig->source_type, mIsChecked);
    if (mClickedCallback) mClickedCallback(this);
}

}  // namespace zqd
