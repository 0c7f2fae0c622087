/*
 * Fills one row of the language list from a configuration and reports a touch on it to the
 * settings page handed over in Init. The row never marks itself as current: Init leaves it
 * unmarked, and its owner switches the mark afterwards.
 */
#include "screens/settings/ui_setting_language.h"

#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/config.h"
#include "screens/settings/ui_setting_info.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UISettingLanguage) {
    ZQD_FIELDS(m_LanguageNameTable, m_LanguageIcon, m_LanguageName, m_AliasText, m_Selected);
    ZQD_HANDLERS(OnClick);
}

void UISettingLanguage::Init(const Ref<UISettingInfo>& setting_info, const Shared<CS_LocalizeConfig>& config) {
    mSettingInfo = setting_info;
    mLocalizeConfig = config;
    UISettingInfo::SetLanguageIcon(m_LanguageIcon, config.Get());
    m_LanguageName->SetText(config->localize_name);
    m_AliasText->SetText(config->alias);
    // An empty alias switches its label off before the layout pass below, so that the pass runs
    // with the final texts and visibility.
    m_AliasText->Object().SetActive(!config->alias.empty());
    LayoutBox::LayOutUnder(m_LanguageNameTable->Object());
    UnSelected();
}

void UISettingLanguage::OnClick() {
    if (mSettingInfo) mSettingInfo->OnLocalizeChange(this);
}

void UISettingLanguage::SetSelected() {
    m_Selected->SetAlpha(1);
}

void UISettingLanguage::UnSelected() {
    m_Selected->SetAlpha(0);
}

}  // namespace zqd
