// The account page's language: the current one with its icon, and its change, which loads the new texts and font at
// once or, when the server asks for it, signs in again in the new language.

#include "base/format.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "player/player_package_data.h"
#include "screens/settings/popup_setting.h"
#include "screens/settings/ui_setting_info.h"
#include "screens/settings/ui_setting_language.h"
#include "screens/settings/ui_setting_language_popup.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

// Without an app configuration the icons count as shown.
bool IconsHidden() {
    const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig();
    return config && config->HasFlag(eAppConfigFlag::HideLanguageIcon);
}

bool ReloginWhenLanguageChange() {
    return PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::ReloginWhenLanguageChange);
}

}  // namespace

// Language and font must both match. Two entries may share a language and differ in font, and then
// only the one whose font is in use is current, so the other can still be chosen.
bool UISettingInfo::IsCurrentLanguage(const CS_LocalizeConfig& config) {
    SaveUserData& settings = SaveData::Instance();
    return config.localize == settings.Localize() && config.font_asset_name == settings.FontName();
}

// Tries the entry's own icon name, then the region's code, then the default code. If the default
// code "aa" had the region "BB", the result would be "BB" only when the icon's atlas holds a
// sprite of that name, and otherwise "aa". No value means hidden icons, which differs from an
// empty code.
std::optional<std::string> UISettingInfo::LanguageIconCode(const CS_LocalizeConfig& config, const Ref<UIIcon>& icon) {
    if (IconsHidden()) return std::nullopt;
    if (!config.icon_name.empty()) return config.icon_name;
    const std::string region = LocalizeManager::FindLanguageRegionCode(config.localize_default_code);
    // The icon may be null here; a missing icon, sprite or atlas just leads to the default code.
    const Ref<UISprite> sprite = icon ? icon->Object().GetComponent<UISprite>() : Ref<UISprite>();
    const Shared<UIAtlas> atlas = sprite ? sprite->Atlas() : nullptr;
    if (atlas && atlas->GetSprite(region)) return region;
    return config.localize_default_code;
}

// Without a configuration the code is empty.
void UISettingInfo::SetLanguageIcon(const Ref<UIIcon>& icon, const CS_LocalizeConfig* config) {
    if (IconsHidden()) {
        icon->Object().SetActive(false);
        return;
    }
    // Switched on again each time, because an earlier call may have hidden the icon. Unlike in
    // LanguageIconCode, the icon must not be null.
    icon->Object().SetActive(true);
    const std::optional<std::string> code = config ? LanguageIconCode(*config, icon) : std::string();
    icon->SetupLanguageIcon(code.value_or(""));
}

void UISettingInfo::RefreshSelectedLanguage() {
    const Shared<CS_AppConfig> app_config = PlayerData::Instance().GetAppConfig();
    Shared<CS_LocalizeConfig> current;
    if (app_config) {
        // Takes the first entry that matches both the saved language and the saved font.
        current = app_config->support_localize.Find(
            [](const Shared<CS_LocalizeConfig>& config) { return IsCurrentLanguage(*config); });
    }
    if (current) {
        std::string name = current->localize_name;
        // The alias goes on a second line in smaller markup: "Name" with the alias "N" becomes
        // "Name", a line break and "[sub]N[/sub]".
        if (!current->alias.empty()) name += Format("\n[sub]{0}[/sub]", current->alias);
        m_LanguageNameText->SetText(name);
    } else {
        // When no supported entry matches, the manager's language code is shown as it is, and the
        // icon below gets a null configuration.
        m_LanguageNameText->SetText(LocalizeManager::Instance().GetLocalize());
    }
    SetLanguageIcon(m_LanguageIcon, current.Get());
    // Comes last, after the name and the icon's visibility have been set.
    LayoutBox::LayOutUnder(m_LanguageTable->Object());
}

void UISettingInfo::OnLocalizeChange(const Ref<UISettingLanguage>& row) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!row || IsCurrentLanguage(*row->LocalizeConfig())) return;
    const bool relogin = ReloginWhenLanguageChange();
    // Only a change made in place is refused during a battle; one that signs in again leaves for
    // the title anyway, and its question says so with a text of its own.
    if (!relogin && !IsAllowClickThisPage()) return;
    // The row travels with the question and comes back as params[0] in OnPOPUPLocalizeChange.
    POPUP_Message::OpenPopup(GlobalData::GetLocalizeText(relogin ? "POPUP_Setting_ConfirmLocalizeChangeRelogin"
                                                                 : "POPUP_Setting_ConfirmLocalizeChange"),
                             {{kNo, "POPUP_Cancel", true}, {kYes, "POPUP_OK", true}},
                             Bind(this, &UISettingInfo::OnPOPUPLocalizeChange), {row});
}

void UISettingInfo::OnPOPUPLocalizeChange(int button, const ValueList& params) {
    if (button != kYes || params.Count() < 1 || !params[0].Is<Ref<UISettingLanguage>>()) return;
    const Ref<UISettingLanguage> row = params[0].Get<Ref<UISettingLanguage>>();
    if (!row) return;
    row->UnSelected();
    m_LanguagePopup->SetShow(false);

    const bool relogin = ReloginWhenLanguageChange();
    // Loaded before the paths part, so both the return to the title and the change in place go on
    // with the chosen language.
    LocalizeManager::Instance().LoadConfig(*row->LocalizeConfig());
    if (relogin) {
        // Stores the settings first, as a logout does, so that nothing changed in this visit is lost.
        if (mPopup) mPopup->AllSave();
        GameMain::Instance().GoToTitle(GameMain::ErrorCode::ClientDisconnect);
        return;
    }
    // Only the change in place gets here. The page is redrawn after LoadConfig, so that
    // IsCurrentLanguage compares against the settings as they now stand.
    PlayerPackageData::Instance().DataReset();
    PlayerEventData::Instance().DataReset();
    RefreshSelectedLanguage();
}

}  // namespace zqd
