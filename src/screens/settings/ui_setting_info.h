#pragma once

#include <optional>
#include <string>

#include "base/routine.h"
#include "base/value.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/config_enums.h"
#include "net/packets/fwd.h"
#include "screens/settings/ui_setting_content.h"

namespace zqd {

class LocalizeText;
class UIIcon;
class UILabel;
class UISettingLanguage;
class UISettingLanguagePopup;
class UISprite;
class UISpriteMulti;
class TweenRotation;
class UIWidget;

// The account page of the settings: version and player code, the world, the platform connection and logout, the
// language, the links and forms that the server allows, and the repair of downloaded resources. While a battle shows,
// whatever would leave it is refused.
class UISettingInfo : public UISettingContent {
    ZQD_COMPONENT(UISettingInfo, UISettingContent);

public:
    void Init(const Ref<POPUP_Setting>& popup) override;
    void UnInit() override {}
    // Writes nothing; tells whether the language differs from the one noted.
    bool DoSave() override;

    bool IsAllowClickThisPage() const;

    void OnClickedCopy();
    void OnPlatformLoginClicked();
    void OnPlatformSingleLoginClicked();
    void OnLogoutClicked();
    void OnAddedBtnClicked();
    void OnClickedLocalizeChange();
    void OnClickedGameGuide();
    void OnClickedCommunity();
    void OnClickedCoupon();
    void OnClickedAgreement();
    void OnClickedPolicy();
    void OnClickedSupport();
    void OnRecoveryClicked();
    void OnServerGroupChangeClicked();
    void OnNPLUGClicked();

    void PlatformLogging(bool busy);
    void ShowPlatformConnectedIcon(const Ref<UISpriteMulti>& icon);
    void LogoutAndRelogin(LoginPlatform platform);
    void OnPlatformLoginFinished(LoginPlatform platform, const std::string& error, const std::string& id,
                                 const std::string& key, const std::string& name);
    void G2C_AccountMigrationAckHandler(const G2C_AccountPlatformMigrationAck& reply);
    void G2C_CouponInputAckHandler(const G2C_CouponInputAck& reply);
    void G2C_CustomerServiceConfigGetAckHandler(const G2C_CustomerServiceConfigGetAck& reply);

    // The language (see ui_setting_info_language.cpp).
    void RefreshSelectedLanguage();
    void OnLocalizeChange(const Ref<UISettingLanguage>& row);
    void OnPOPUPLocalizeChange(int button, const ValueList& params);
    // The code of a language's icon, or nothing when icons are hidden.
    static std::optional<std::string> LanguageIconCode(const CS_LocalizeConfig& config, const Ref<UIIcon>& icon);
    static void SetLanguageIcon(const Ref<UIIcon>& icon, const CS_LocalizeConfig* config);
    static bool IsCurrentLanguage(const CS_LocalizeConfig& config);

    // The address that the support link opens, with each value put into its query escaped by itself.
    static std::string SupportAddress(const std::string& link);

    Ref<UILabel> m_GameVersion;
    Ref<UILabel> m_AccountPlatformID;
    Ref<UIWidget> m_PlatformLoginButton;
    Ref<UIWidget> m_PlatformLoginInfo;
    Ref<LocalizeText> m_PlatformLoginBtnText;
    Ref<UIWidget> m_PlatformLoadingIcon;
    Ref<TweenRotation> m_PlatformLoadingTween;
    Ref<UISpriteMulti> m_PlatformConnected;
    Ref<UISpriteMulti> m_PlatformSingleConnected;
    Ref<UIWidget> m_LogoutBtn;
    Ref<UISpriteMulti> m_AddedBtn;
    Ref<UIWidget> m_LogoutBtnOnly;
    Ref<UISettingLanguagePopup> m_LanguagePopup;
    Ref<UIWidget> m_LanguageTable;
    Ref<UIIcon> m_LanguageIcon;
    Ref<UILabel> m_LanguageNameText;
    Ref<UIWidget> m_LanguageChangeBtn;
    Ref<UIWidget> m_ServerChangeBtn;
    Ref<UILabel> m_ServerGroupText;
    Ref<UILabel> m_TextForOneServer;
    Ref<UIWidget> m_PolicyButtonTable;

private:
    void OnPlatformChosen(int button, const ValueList& params);
    Routine FinishPlatformLogin(LoginPlatform platform, std::string error, std::string id, std::string key,
                                std::string name);
    void OnNeedReloginAnswer(int button, const ValueList& params);
    void OnLogoutAnswer(int button);
    void OnRecoveryAnswer(int button);
    void OnServerGroupChangeAnswer(int button);
    bool OnCouponSubmit(const std::string& code, const std::string& default_text, int number, bool choice,
                        bool checked);
    void OpenLink(eLinkURLType type);
    static void SetAlpha(const Ref<UIWidget>& widget, float alpha);
    // The editions for Apple devices, which show Game Center's achievements.
    static bool IsGameCenterBuild();

    std::string mPrevLocalize;
    // The platform of the sign-in under way, which a failure names.
    LoginPlatform mTriedPlatform = LoginPlatform::None;
};

}  // namespace zqd
