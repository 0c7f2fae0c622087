/*
 * Fills the account page from the player's, login's and save's data and turns its button clicks
 * into popups, server requests or a return to the title. Init sets every part of the page once;
 * after that the handlers run on their own, many of them stopping first at IsAllowClickThisPage. A
 * step that needs an answer is split in two, the click opening a question or sending a request and
 * a bound method going on with the reply. Paths that log out or change the world call AllSave on
 * the owning popup before they leave, because the page goes away with them.
 */
#include "screens/settings/ui_setting_info.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "platform/device_services.h"
#include "platform/qjn_system.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "screens/settings/popup_setting.h"
#include "screens/settings/ui_popup_setting_button.h"
#include "screens/settings/ui_setting_language_popup.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "system/save/save_user_data.h"
#include "tables/edition.h"
#include "title/popup_download.h"
#include "title/popup_terms_and_conditions.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_input_text.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

// The macros take the members' own names, so a widget or handler that is renamed in the class has
// to be renamed here too.
ZQD_DESCRIBE(UISettingInfo) {
    ZQD_FIELDS(m_GameVersion, m_AccountPlatformID, m_PlatformLoginButton, m_PlatformLoginBtnText, m_PlatformLoadingIcon,
               m_PlatformLoadingTween, m_PlatformConnected, m_PlatformSingleConnected, m_LogoutBtn, m_AddedBtn,
               m_LogoutBtnOnly, m_LanguagePopup, m_LanguageTable, m_LanguageIcon, m_LanguageNameText,
               m_LanguageChangeBtn, m_ServerChangeBtn, m_ServerGroupText, m_TextForOneServer, m_PolicyButtonTable);
    ZQD_OPTIONAL_FIELDS(m_PlatformLoginInfo);
    ZQD_HANDLERS(OnClickedCopy, OnPlatformLoginClicked, OnPlatformSingleLoginClicked, OnLogoutClicked,
                 OnAddedBtnClicked, OnClickedLocalizeChange, OnClickedGameGuide, OnClickedCommunity, OnClickedCoupon,
                 OnClickedAgreement, OnClickedPolicy, OnClickedSupport, OnRecoveryClicked, OnServerGroupChangeClicked,
                 OnNPLUGClicked);
}

namespace {

// Compared with the current page's name in IsAllowClickThisPage; if that page were renamed and
// this were not, clicks would no longer be refused during a battle.
constexpr const char* kBattlePage = "PAGE_Battle";
constexpr float kRecoveryBlockAlpha = 0.7f;

void ButtonSound() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
}

}  // namespace

bool UISettingInfo::IsGameCenterBuild() {
    using enum ApplicationIdentifier;
    // An edition for Apple devices that is missing here is treated as any other: OnAddedBtnClicked
    // and ShowPlatformConnectedIcon then go on to their Google Play test.
    constexpr ApplicationIdentifier kApple[] = {zqd_publisher_qa_ios, zqd_qacn_ios, zqd_kr_ios, zqd_jp_ios,
                                                zqd_publisher_ios};
    return std::ranges::find(kApple, GlobalData::g_ApplicationIdentifier) != std::end(kApple);
}

void UISettingInfo::SetAlpha(const Ref<UIWidget>& widget, float alpha) {
    if (widget) widget->SetAlpha(alpha);
}

void UISettingInfo::Init(const Ref<POPUP_Setting>& popup) {
    UISettingContent::Init(popup);
    m_GameVersion->SetText(GlobalData::VERSION_TEXT());

    const PlayerData& account = PlayerData::Instance();
    std::string code = account.AccountPlayerIdxCode();
    // Outside release the numeric index follows the code, so code AB12 with index 345 reads
    // "AB12(345)".
    if (GlobalData::g_ServiceType != eServiceType::Release) code += Format("({0})", account.AccountPlayerIdx());
    m_AccountPlatformID->SetText(code);

    const ZQDLogin& login = ZQDLogin::Instance();
    // Exactly one entry counts as one world. An empty list takes the other branch, just as two or
    // more do, and shows the name from GetWorldName.
    const bool one_world = login.LoginV2DataList().Count() == 1;
    // Only the text that is shown takes a place in the world's row, so that it starts where the row's other values do.
    m_ServerGroupText->Object().SetActive(!one_world);
    m_TextForOneServer->Object().SetActive(one_world);
    if (one_world) {
        m_ServerChangeBtn->SetAlpha(0);
        m_ServerGroupText->SetText("");
        // By its key, so that a change of language reaches it.
        m_TextForOneServer->GetComponent<LocalizeText>()->SetText("POPUP_Setting_TextForOneServer");
    } else {
        m_ServerGroupText->SetText(login.GetWorldName());
        m_TextForOneServer->GetComponent<LocalizeText>()->SetText("");
    }

    // The starting state shows the plain logout button alone. After an account has moved to a
    // platform, G2C_AccountMigrationAckHandler raises m_LogoutBtn and one of the two connected
    // marks.
    m_PlatformLoginButton->SetAlpha(0);
    m_PlatformConnected->Object().GetComponent<UIWidget>()->SetAlpha(0);
    m_PlatformSingleConnected->Object().GetComponent<UIWidget>()->SetAlpha(0);
    m_LogoutBtn->SetAlpha(0);
    m_LogoutBtnOnly->SetAlpha(1);

    RefreshSelectedLanguage();
    m_LanguagePopup->Init(this);

    const eSettingPolicyUI_ButtonFlag flags = account.SettingPolicyUIButtonFlags();
    for (const Ref<SceneObject>& child : m_PolicyButtonTable->Object().Children()) {
        const Ref<UIPopupSettingButton> button = child->GetComponent<UIPopupSettingButton>();
        // A child without the component counts as None, and None is hidden whatever the flags say.
        // An object added to this table therefore needs a UIPopupSettingButton with a type before
        // it can show.
        const eSettingPolicyUI_ButtonFlag type =
            button ? button->m_PolicyButtonType : eSettingPolicyUI_ButtonFlag::None;
        bool shown = type != eSettingPolicyUI_ButtonFlag::None && HasAnyFlag(flags, type);
        // Coupon has to pass two tests: with its flag set but CouponEnabled false, the button
        // stays hidden.
        if (type == eSettingPolicyUI_ButtonFlag::Coupon) shown = shown && account.CouponEnabled();
        child->SetActive(shown);
    }
    // Runs once after the loop, when it is settled which children are active, instead of after
    // each change.
    LayoutBox::LayOutUnder(m_PolicyButtonTable->Object());
}

bool UISettingInfo::DoSave() {
    return SaveData::Instance().Localize() != mPrevLocalize;
}

// Without a current page there is no battle to protect, so the click is allowed. A refusal shows
// its own warning here, which is why callers simply return on false.
bool UISettingInfo::IsAllowClickThisPage() const {
    const GameMain& game = GameMain::Instance();
    if (!game.CurrentPage() || game.CurrentPageName() != kBattlePage) return true;
    AlarmManager::Instance().Show("POPUP_Setting_InBattleWarning");
    return false;
}

void UISettingInfo::OnClickedCopy() {
    ButtonSound();
    // Copies the bare code, without the index in brackets that the label may show outside release.
    QJN_System::Instance().SetClipboard(PlayerData::Instance().AccountPlayerIdxCode());
    AlarmManager::Instance().Show("POPUP_Setting_CopyIDToClipBoard");
}

void UISettingInfo::OnAddedBtnClicked() {
    ButtonSound();
    if (!IsAllowClickThisPage()) return;
    if (IsGameCenterBuild()) {
        // A service that is absent is handled like one that is not connected: both lead to a
        // connection attempt. Either way an Apple edition returns inside this block and does not
        // reach the Google test below.
        const Shared<GamesService>& center = DeviceServices::Instance().game_center;
        if (center && center->IsConnected()) return center->ShowAchievements();
        return ZQDNative::Instance().GameCenterSilentConnect(true);
    }
    if (GlobalData::g_IsGooglePlaySupport() && GlobalData::g_LoginPlatform == LoginPlatform::Google) {
        if (const Shared<GamesService>& games = DeviceServices::Instance().play_games) games->ShowAchievements();
    }
}

void UISettingInfo::OnClickedLocalizeChange() {
    ButtonSound();
    if (!IsAllowClickThisPage()) return;
    m_LanguagePopup->SetShow(true);
}

void UISettingInfo::OpenLink(eLinkURLType type) {
    ButtonSound();
    const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig();
    const Shared<CS_UrlConfig> link = config ? config->GetLinkUrl(type) : nullptr;
    // The battle test stands last on purpose of order: with no configuration, no link or an empty
    // address the click ends silently, and the battle warning appears only when there is something
    // to open.
    if (!link || link->url.empty() || !IsAllowClickThisPage()) return;
    GameMain::Instance().OpenURLText(link->url);
}

void UISettingInfo::OnClickedGameGuide() {
    OpenLink(eLinkURLType::GameGuide);
}

void UISettingInfo::OnClickedCommunity() {
    OpenLink(eLinkURLType::Community);
}

void UISettingInfo::OnClickedPolicy() {
    OpenLink(eLinkURLType::Policy);
}

void UISettingInfo::OnClickedAgreement() {
    ButtonSound();
    POPUP_TermsAndConditions::OpenPopup(POPUP_TermsAndConditions::POPUP_TYPE::SETTING, {});
}

void UISettingInfo::OnNPLUGClicked() {
    ButtonSound();
}

// Coupons

void UISettingInfo::OnClickedCoupon() {
    ButtonSound();
    if (!IsAllowClickThisPage()) return;
    POPUP_InputText::OpenPopup(GlobalData::GetLocalizeText("POPUP_Setting_Coupon_Title"),
                               GlobalData::GetLocalizeText("POPUP_Setting_Coupon_Description"), "", 0,
                               Bind(this, &UISettingInfo::OnCouponSubmit));
}

// A code must be longer than the least length, not merely as long.
bool UISettingInfo::OnCouponSubmit(const std::string& code, const std::string&, int, bool, bool) {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    // Without a game configuration the least length is 0, which still refuses an empty code
    // because 0 <= 0. With a least length of 8, a code of 8 UTF-16 units is refused and one of 9
    // is sent.
    const int least = config ? config->coupon_min_length : 0;
    if (Utf16Length(code) <= least) {
        AlarmManager::Instance().Show("COUPON_ERROR_InvalidCode");
        return false;
    }
    C2G_CouponInput request;
    request.coupon_code = code;
    Network::Instance().Ask(request, Bind(this, &UISettingInfo::G2C_CouponInputAckHandler));
    // True says only that the request went out; whether the code is valid is learnt later, in
    // G2C_CouponInputAckHandler.
    return true;
}

void UISettingInfo::G2C_CouponInputAckHandler(const G2C_CouponInputAck& reply) {
    if (reply.result == eCouponResult::Success) return POPUP_Message::OpenPopup("COUPON_ERROR_Success");
    // The text key is built from the enum's name, so a result named Expired would look up
    // COUPON_ERROR_Expired. A new value in eCouponResult needs a text under the matching key.
    AlarmManager::Instance().Show(Format("COUPON_ERROR_{0}", EnumName(reply.result)));
}

// Customer support

namespace {

// Escapes what an address may not hold and leaves the characters that give it its structure.
std::string EscapeUriText(std::string_view text) {
    std::string escaped;
    // Goes byte by byte, so a character of several UTF-8 bytes becomes several escapes: the two
    // bytes C3 A9 give "%C3%A9". The percent sign is not among the characters kept, so the text is
    // expected to arrive unescaped.
    for (const char character : text) {
        const std::string_view piece(&character, 1);
        escaped += Contains("!#$&'()*+,/:;=?@[]", piece) ? std::string(piece) : PercentEncode(piece);
    }
    return escaped;
}

}  // namespace

// A player's value is escaped by itself, so that an "&", "=" or "#" in a name cannot change the request.
std::string UISettingInfo::SupportAddress(const std::string& link) {
    const List<std::string> parts = Split(link, '?');
    // An address without a query is returned untouched, and tokens are looked for only behind the
    // question mark.
    if (parts.Count() < 2) return link;
    const std::string& query = parts[1];
    std::string result = parts[0] + "?";
    // Marks where the query text not yet copied begins. For the query "n=[#A]&v=1" with the value
    // "x&y", the token spans 2 to 5: "n=" and "x%26y" are appended, this moves to 6, and the last
    // line adds "&v=1".
    size_t plain_begin = 0;
    for (size_t open = query.find("[#"); open != std::string::npos; open = query.find("[#", open + 1)) {
        const size_t close = query.find(']', open);
        // An opening "[#" without its bracket ends the search; the rest is then copied as plain
        // text after the loop.
        if (close == std::string::npos) break;
        const std::string token = query.substr(open, close + 1 - open);
        const std::string value = PlayerData::Instance().GetPlayerTextParse(token);
        // A token that comes back unchanged has no value. As plain_begin stays put, its text is
        // copied along with the next plain stretch.
        if (value == token) continue;
        result += EscapeUriText(std::string_view(query).substr(plain_begin, open - plain_begin)) + PercentEncode(value);
        plain_begin = close + 1;
        // Continues behind the replaced token. The search runs over the query and not over the
        // result, so a player's name that itself contains "[#" is not expanded again.
        open = close;
    }
    return result + EscapeUriText(std::string_view(query).substr(plain_begin));
}

void UISettingInfo::OnClickedSupport() {
    ButtonSound();
    if (!IsAllowClickThisPage()) return;
    const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig();
    // A configured support link wins; the customer support popup is used only when there is none.
    if (const Shared<CS_UrlConfig> link = config ? config->GetLinkUrl(eLinkURLType::Support) : nullptr) {
        GameMain::Instance().OpenURLText(SupportAddress(link->url));
        return;
    }
    C2G_CustomerServiceConfigGet request;
    // Forces an answer only while PlayerData holds no customer service configuration yet.
    request.need_force = PlayerData::Instance().CustomerServiceConfig() == nullptr;
    Network::Instance().Ask(request, Bind(this, &UISettingInfo::G2C_CustomerServiceConfigGetAckHandler));
}

// The reply is not read here; its arrival is the signal to open the popup, so the popup does not
// open before the server has answered.
void UISettingInfo::G2C_CustomerServiceConfigGetAckHandler(const G2C_CustomerServiceConfigGetAck&) {
    PopupManager::Instance().OpenPopup("POPUP_CustomerSupport", {});
}

// Leaving for the title

void UISettingInfo::OnRecoveryClicked() {
    ButtonSound();
    if (!IsAllowClickThisPage()) return;
    POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true), "POPUP_Setting_PatchReceoveryConfirm",
                                  Bind(this, &UISettingInfo::OnRecoveryAnswer));
}

void UISettingInfo::OnRecoveryAnswer(int button) {
    if (button != kYes) return;
    // The bundles are destroyed before the download popup opens, and only after a yes; with
    // another answer nothing is touched.
    ZQDBundleManager::DestroyAll();
    POPUP_Download::OpenPopup(true, kRecoveryBlockAlpha, {}, {});
}

void UISettingInfo::OnServerGroupChangeClicked() {
    ButtonSound();
    if (!IsAllowClickThisPage()) return;
    POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true), "POPUP_Setting_ChangeWorldConfirm",
                                  Bind(this, &UISettingInfo::OnServerGroupChangeAnswer));
}

// Stores the settings first, as a logout does, so that nothing changed in this visit is lost.
void UISettingInfo::OnServerGroupChangeAnswer(int button) {
    if (button != kYes) return;
    if (mPopup) mPopup->AllSave();
    // Two save objects each keep a world id of their own. Both are set to 0 before the title
    // opens, since clearing one would leave the old id in the other.
    SaveData::Instance().SetAutoSelectedWorldIDN(0);
    SaveMainData::Instance().SetLastSelectedWorldIDN(0);
    GameMain::Instance().GoToTitle(GameMain::ErrorCode::ClientDisconnect);
}

void UISettingInfo::OnLogoutClicked() {
    ButtonSound();
    if (!IsAllowClickThisPage()) return;
    POPUP_Message::OpenNoYesPopup("POPUP_Setting_LogoutConfirm", Bind(this, &UISettingInfo::OnLogoutAnswer));
}

void UISettingInfo::OnLogoutAnswer(int button) {
    if (button != kYes) return;
    if (mPopup) mPopup->AllSave();
    // None means that no platform is handed on for a new sign-in, unlike LogoutAndRelogin, which
    // passes the one to use next.
    ZQDLogin::Instance().Logout(LoginPlatform::None, eLoginTypeFlag::Normal);
}

// Reached from FinishPlatformLogin when the account cannot be moved, and from OnNeedReloginAnswer
// after a yes. Saving comes first, because the logout ends this visit to the settings.
void UISettingInfo::LogoutAndRelogin(LoginPlatform platform) {
    if (mPopup) mPopup->AllSave();
    ZQDLogin::Instance().Logout(platform, eLoginTypeFlag::Normal);
}

}  // namespace zqd
