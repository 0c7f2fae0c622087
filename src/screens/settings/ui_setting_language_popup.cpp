/*
 * Builds a row for each language in the account's app configuration, sizes the scroller to fit and
 * starts out hidden. Showing and hiding only change the panel's alpha; the rows stay as Init made
 * them. The marks are worked out again at each showing, so a language chosen in the meantime is
 * marked correctly. Init has to run first, because it fills the list that SetShow walks through.
 */
#include "screens/settings/ui_setting_language_popup.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "screens/settings/ui_setting_info.h"
#include "screens/settings/ui_setting_language.h"
#include "system/global_data.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UISettingLanguagePopup) {
    ZQD_FIELDS(m_Panel, m_LanguagePopRoot, m_BackCollider, m_Scroller, m_Scroll, m_Grid, m_LanuageTemplate);
    ZQD_OPTIONAL_FIELDS(m_CellHeight);
    ZQD_HANDLERS(OnSideClicked);
}

void UISettingLanguagePopup::Init(const Ref<UISettingInfo>& setting_info) {
    const Shared<CS_AppConfig> app_config = PlayerData::Instance().GetAppConfig();
    List<Shared<CS_LocalizeConfig>> languages =
        app_config ? app_config->support_localize : List<Shared<CS_LocalizeConfig>>();
    // A missing configuration and an empty list end up here alike. One row for the default
    // language keeps the popup from being empty; its name and alias keep their default values.
    if (languages.IsEmpty()) {
        const auto fallback = MakeShared<CS_LocalizeConfig>();
        fallback->localize = GlobalData::g_DefaultLocalize();
        languages.Add(fallback);
    }

    mLanguageList.Clear();
    Ref<UISettingLanguage> selected;
    for (const Shared<CS_LocalizeConfig>& config : languages) {
        Ref<UISettingLanguage> row = m_LanuageTemplate;
        // The template itself becomes the first row and only later languages are cloned, so three
        // languages need two clones.
        if (!mLanguageList.IsEmpty())
            row = m_LanuageTemplate->Object().Clone(&m_Grid->Object())->GetComponent<UISettingLanguage>();
        row->Init(setting_info, config);
        mLanguageList.Add(row);
        if (UISettingInfo::IsCurrentLanguage(*config)) selected = row;
    }

    LayoutBox::LayOutUnder(m_Grid->Object());
    m_BackCollider->SetDimensions(m_LanguagePopRoot->Width(), m_LanguagePopRoot->Height());
    // With the default cell height, five children make 72 * 5 = 360.
    m_Scroller->SetHeight(m_CellHeight * m_Grid->Object().Children().Count());
    if (selected) {
        selected->SetSelected();
        m_Scroll->CenterOn(selected->Object(), true);
    }
    SetShow(false);
}

bool UISettingLanguagePopup::IsShown() const {
    return m_Panel->Alpha() > 0;
}

void UISettingLanguagePopup::SetShow(bool show) {
    m_Panel->SetAlpha(show ? 1.f : 0.f);
    // Hiding leaves the marks alone, since the next showing sets every row again.
    if (!show) return;
    for (const Ref<UISettingLanguage>& row : mLanguageList) {
        if (UISettingInfo::IsCurrentLanguage(*row->LocalizeConfig())) {
            row->SetSelected();
        } else {
            row->UnSelected();
        }
    }
}

void UISettingLanguagePopup::OnSideClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    SetShow(false);
}

}  // namespace zqd
