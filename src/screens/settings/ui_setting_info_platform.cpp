// The account page's connection of the account to a platform: a guest's account moves to the platform, any other
// signs in again with it.

#include "base/guards.h"
#include "base/log.h"
#include "client/network.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account.h"
#include "player/player_data.h"
#include "screens/settings/ui_setting_info.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_main_data.h"
#include "title/login/popup_login.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

// Passed along when the ping check is switched off for a sign-in. FinishPlatformLogin switches the
// check on again itself once the platform has reported.
constexpr float kPingPauseSeconds = 30;

// Gives null for a null sprite, but the callers use the result untested, so the sprites they pass
// must be set and carry a UIWidget.
Ref<UIWidget> WidgetOf(const Ref<UISpriteMulti>& sprite) {
    return sprite ? sprite->Object().GetComponent<UIWidget>() : Ref<UIWidget>();
}

std::string FailureText(LoginPlatform platform, const std::string& error) {
    return GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginFailed", ZQDLogin::GetLoginPlatformName(platform),
                                       PlayerText(error));
}

}  // namespace

void UISettingInfo::OnPlatformLoginClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!IsAllowClickThisPage()) return;
    POPUP_Login::OpenPopupPlatform(Bind(this, &UISettingInfo::OnPlatformChosen), true);
}

void UISettingInfo::OnPlatformSingleLoginClicked() {
    if (!PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::UseLoginPlatformConnected)) return;
    // Opens the popup without a callback, so a choice made there does not come back to
    // OnPlatformChosen.
    POPUP_Login::OpenPopupPlatform({}, false);
}

void UISettingInfo::OnPlatformChosen(int button, const ValueList& params) {
    if (button != kYes || params.Count() < 1) return;
    const LoginPlatform platform = params[0].Get<LoginPlatform>();
    // Kept for the server's CannnotLogin reply, whose handler takes the platform's name from here.
    mTriedPlatform = platform;
    // Input lock, ping pause and busy sign belong together. FinishPlatformLogin undoes the first
    // two as soon as the platform reports, while the busy sign stays until the outcome is known.
    GameMain::LockInput(false, true);
    Network::Instance().SetPingCheckEnable(false, kPingPauseSeconds);
    PlatformLogging(true);
    ZQDLogin::Instance().CheckPlatformLogin(
        platform, Bind(this, [this](LoginPlatform tried, const std::string& error, const std::string& id,
                                    const std::string& key, const std::string& name, ZQDLogin::ePlatformLoginExtra,
                                    const std::string&) { OnPlatformLoginFinished(tried, error, id, key, name); }));
}

void UISettingInfo::OnPlatformLoginFinished(LoginPlatform platform, const std::string& error, const std::string& id,
                                            const std::string& key, const std::string& name) {
    // The routine takes its strings by value, because it goes on after this call has returned and
    // references to the callback's arguments could then be dangling.
    StartRoutine(FinishPlatformLogin(platform, error, id, key, name), "platform");
}

// Acts at the end of the frame, so that a report from a platform's callback is handled in the frame's usual order.
Routine UISettingInfo::FinishPlatformLogin(LoginPlatform platform, std::string error, std::string id, std::string key,
                                           std::string name) {
    co_await EndOfFrame();
    // Undone before the error is looked at, so that a failed sign-in gives input and the ping
    // check back just as a successful one does.
    GameMain::UnlockInput();
    Network::Instance().SetPingCheckEnable(true, 0);
    if (!error.empty()) {
        LogWarning("Connecting the account to a platform failed: " + error);
        POPUP_Message::OpenPopup(FailureText(platform, error));
        PlatformLogging(false);
        co_return;
    }
    SaveMainData::Instance().SetLastLoginPlatformSuccess(true);
    // Moving the account needs a guest and a live game connection. A guest whose connection is
    // gone takes the same way as other accounts: logout and a new sign-in.
    if (Network::Instance().IsGameConnected() && GlobalData::g_LoginPlatform == LoginPlatform::Guest) {
        C2G_AccountPlatformMigration request;
        request.login_platform = platform;
        request.platform_id = id;
        request.platform_key = key;
        request.platform_name = name;
        // The busy sign stays on while the server decides; G2C_AccountMigrationAckHandler or the
        // question it opens takes it off.
        Network::Instance().Ask(request, Bind(this, &UISettingInfo::G2C_AccountMigrationAckHandler));
        co_return;
    }
    LogoutAndRelogin(platform);
}

void UISettingInfo::G2C_AccountMigrationAckHandler(const G2C_AccountPlatformMigrationAck& reply) {
    switch (reply.result) {
        case eAccountPlatformMigrationResult::MigrationSuccess: {
            PlatformLogging(false);
            m_PlatformLoginButton->SetAlpha(0);
            m_LogoutBtn->SetAlpha(1);
            const bool single =
                PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::UseLoginPlatformConnected);
            // Exactly one of the two marks becomes visible: with the flag set the single one gets
            // 1 and the other 0, without it the reverse.
            WidgetOf(m_PlatformSingleConnected)->SetAlpha(single ? 1.f : 0.f);
            WidgetOf(m_PlatformConnected)->SetAlpha(single ? 0.f : 1.f);
            ShowPlatformConnectedIcon(single ? m_PlatformSingleConnected : m_PlatformConnected);
            return;
        }
        case eAccountPlatformMigrationResult::NeedRelogin:
            // The busy sign is left on while this question is open, and the platform is passed
            // along so that OnNeedReloginAnswer knows which one is meant.
            POPUP_Message::OpenNoYesPopup(
                GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginConfirm",
                                            ZQDLogin::GetLoginPlatformName(reply.login_platform)),
                Bind(this, &UISettingInfo::OnNeedReloginAnswer), {reply.login_platform});
            return;
        case eAccountPlatformMigrationResult::CannnotLogin:
            // This reply comes from the server and not from the platform, so a fixed "1" fills the
            // place of the platform's error text.
            POPUP_Message::OpenPopup(FailureText(mTriedPlatform, "1"));
            PlatformLogging(false);
            return;
    }
}

void UISettingInfo::OnNeedReloginAnswer(int button, const ValueList& params) {
    // Without a platform to act on, the answer can only end the busy sign.
    if (params.Count() < 1 || !params[0].Is<LoginPlatform>()) return PlatformLogging(false);
    const LoginPlatform platform = params[0].Get<LoginPlatform>();
    if (button == kYes) return LogoutAndRelogin(platform);
    PlatformLogging(false);
    // The platform sign-in had already succeeded by the time of the question, so a refusal signs
    // out of the platform again and the game account stays as it was.
    ZQDLogin::Instance().PlatformLogout(platform);
}

void UISettingInfo::PlatformLogging(bool busy) {
    // The label is given a text key, not finished text. Each way out of a sign-in that stays on
    // this page has to call this with false, or the label and the turning icon would remain.
    m_PlatformLoginBtnText->SetText(busy ? "POPUP_Setting_PlatformLogging" : "POPUP_Setting_PlatformBtn");
    if (busy) {
        m_PlatformLoadingIcon->SetAlpha(1);
        m_PlatformLoadingTween->SetEnabled(true);
        m_PlatformLoadingTween->PlayForward();
        return;
    }
    m_PlatformLoadingTween->SetEnabled(false);
    m_PlatformLoadingIcon->SetAlpha(0);
}

void UISettingInfo::ShowPlatformConnectedIcon(const Ref<UISpriteMulti>& icon) {
    if (icon) {
        // Chosen by GlobalData::g_LoginPlatform, which must therefore hold the connected platform
        // before this call. A platform without a case leaves the icon as it was.
        switch (GlobalData::g_LoginPlatform) {
            case LoginPlatform::Naver: icon->SetActiveName("connected_naver"); break;
            case LoginPlatform::Facebook: icon->SetActiveName("connected_facebook"); break;
            case LoginPlatform::Google: icon->SetActiveName("connected_google"); break;
            case LoginPlatform::AppleGameCenter: icon->SetActiveName("connected_applegamecenter"); break;
            case LoginPlatform::Line: icon->SetActiveName("connected_line"); break;
            case LoginPlatform::QuickSDK: icon->SetActiveName("connected_quicksdk"); break;
            default: break;
        }
    }
    const Ref<UIWidget> added = WidgetOf(m_AddedBtn);
    // Hidden first and shown again only under the conditions that OnAddedBtnClicked tests, in the
    // same order, so the button's picture matches what a click does. A null icon skips the choice
    // above but not this part.
    added->SetAlpha(0);
    if (IsGameCenterBuild()) {
        added->SetAlpha(1);
        m_AddedBtn->SetActiveName("gamecenter_btn");
    } else if (GlobalData::g_IsGooglePlaySupport() && GlobalData::g_LoginPlatform == LoginPlatform::Google) {
        added->SetAlpha(1);
        m_AddedBtn->SetActiveName("google_play_btn");
    }
}

}  // namespace zqd
