/*
 * Runs the login popup, which has two faces: a form for ID and password that can also register,
 * and a grid of platform buttons. The platform list in the property decides which one Init shows.
 * The form sends its own login through ZQDLogin and follows it in OnLoginHandler, whereas a
 * platform button closes the popup and leaves the login to the callback. mClickEnabled holds back
 * the form's two buttons during a resize or a running login. The last login and host in
 * SaveMainData fill the fields, drive the host chooser and decide where the form connects.
 */
#include "title/login/popup_login.h"

#include "base/checked.h"
#include "base/log.h"
#include "base/text.h"
#include "client/network.h"
#include "core/xml_util.h"
#include "engine/device/device_facts.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "system/app_settings.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_main_data.h"
#include "tables/edition.h"
#include "title/login/ui_login_btn.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/widget_tween_shortcuts.h"
#include "ui/framework/popup_input_text.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Login) {
    ZQD_FIELDS(m_Frame, m_TitleText, m_BottomWarningText, m_IDPW, m_ContentsFrame, m_PW, m_PWCheck, m_IDField,
               m_PWField, m_PWCheckField, m_LeftBtnDisabler, m_LeftBtnText, m_RightBtnText, m_InfoText, m_Platform,
               m_PlatformGrid, m_PlatformLoginBtnSrc, ID_HEIGHT, ID_PW_HEIGHT, ID_PW_PWC_HEIGHT, m_SmoothTime,
               m_LocalComboPanel, m_LocalComboBox, m_LocalComboItemSource);
    ZQD_HANDLERS(OnLeftBtnClicked, OnRightBtnClicked, OnIDFieldChanged);
}

namespace {

using ContentType = POPUP_Login::eLoginIDPWContentType;

// Keys of the host chooser. A saved host's key is its index in the saved list, so the fixed
// entries take numbers far above the first indices.
constexpr int kComboDefault = 99;
constexpr int kComboNewHost = 98;
constexpr int kComboLastEntry = 90;
constexpr float kIDPWBlockAlpha = 0.5f;
constexpr float kPlatformBlockAlpha = 0.85f;

// One flag may open several platforms: YSDK stands for three buttons, the others for one each.
struct AllowedPlatform {
    eLoginAllowFlag flag;
    List<LoginPlatform> platforms;
};

const List<AllowedPlatform>& PlatformsByFlag() {
    using enum LoginPlatform;
    // The order here is the order of the buttons, since AllowedPlatforms walks the table from the
    // top and InitPlatform keeps its order.
    static const List<AllowedPlatform> kTable{
        {eLoginAllowFlag::Naver, {Naver}},   {eLoginAllowFlag::Facebook, {Facebook}},
        {eLoginAllowFlag::Google, {Google}}, {eLoginAllowFlag::AppleGameCenter, {AppleGameCenter}},
        {eLoginAllowFlag::Line, {Line}},     {eLoginAllowFlag::QuickSDK, {QuickSDK}},
        {eLoginAllowFlag::HMS, {HMS}},       {eLoginAllowFlag::YSDK, {YSDK_QQ, YSDK_WX, YSDK_Guest}},
    };
    return kTable;
}

// An empty name means that the platform has no button of its own, as with ID_PW; SetupLoginBtn
// then leaves the button alone.
std::string IconOf(LoginPlatform platform) {
    switch (platform) {
        case LoginPlatform::Naver: return "login_icon_naver";
        case LoginPlatform::Facebook: return "login_icon_facebook";
        case LoginPlatform::Google: return "login_icon_google";
        case LoginPlatform::AppleGameCenter: return "login_icon_applegamecenter";
        case LoginPlatform::Line: return "login_icon_line";
        case LoginPlatform::QuickSDK: return "login_icon_quicksdk";
        case LoginPlatform::HMS: return "login_icon_hms";
        case LoginPlatform::YSDK_QQ: return "login_icon_ysdk_qq";
        case LoginPlatform::YSDK_WX: return "login_icon_ysdk_wx";
        case LoginPlatform::YSDK_Guest: return "login_icon_ysdk_guest";
        default: return {};
    }
}

void Show(const Ref<UIWidget>& group, bool shown) {
    group->SetAlpha(shown ? 1 : 0);
    // A hidden group would still take its room in the frame.
    group->Object().SetActive(shown);
}

}  // namespace

void POPUP_Login::OpenPopupIDPW(delegatePopupCallback callback, bool is_first_login) {
    const auto request = MakeShared<PopupLoginProperty>();
    request->m_Callback = std::move(callback);
    // Init compares the list with exactly this one to choose the form, so it must hold ID_PW and
    // nothing else.
    request->m_LoginPlatformList = {LoginPlatform::ID_PW};
    request->m_PopupBlockAlpha = kIDPWBlockAlpha;
    request->m_IsFirstLogin = is_first_login;
    PopupManager::Instance().OpenPopup(request);
}

// With Google and YSDK allowed, the result is Google, YSDK_QQ, YSDK_WX and YSDK_Guest. A platform
// reached through two flags would still be listed once.
List<LoginPlatform> POPUP_Login::AllowedPlatforms() {
    List<LoginPlatform> platforms;
    for (const AllowedPlatform& entry : PlatformsByFlag()) {
        if (!GlobalData::ContainAllowLogin(entry.flag)) continue;
        for (const LoginPlatform platform : entry.platforms) {
            if (!platforms.Contains(platform)) platforms.Add(platform);
        }
    }
    return platforms;
}

void POPUP_Login::OpenPopupPlatform(delegatePopupCallback callback, bool is_first_login) {
    List<LoginPlatform> platforms = AllowedPlatforms();
    // With no platform allowed, no popup opens and the callback is not called, so a caller must
    // not count on an answer.
    if (platforms.IsEmpty()) return;
    const auto request = MakeShared<PopupLoginProperty>();
    request->m_Callback = std::move(callback);
    request->m_PopupBlockAlpha = kPlatformBlockAlpha;
    request->m_LoginPlatformList = std::move(platforms);
    request->m_IsFirstLogin = is_first_login;
    PopupManager::Instance().OpenPopup(request);
}

// Puts the shared widgets into a known state first and then chooses the face. Everything after the
// platform branch concerns the form alone.
void POPUP_Login::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    PopupBase::Init(addedPanelDepth, property);

    m_PWCheck->SetAlpha(0);
    for (const Ref<UIInput>& field : {m_IDField, m_PWField, m_PWCheckField}) field->SetText("");
    FillLastLogin();
    m_PWCheckField->SetText("");
    SetInfo("");
    m_LocalComboPanel->SetAlpha(0);
    // Any other list, even one that has ID_PW among several, gets the platform buttons.
    if (mProp->m_LoginPlatformList != List<LoginPlatform>{LoginPlatform::ID_PW}) return InitPlatform();

    // The host chooser shows only in a development version. UnInit looks at this alpha to decide
    // whether to shut the chooser down.
    if (GlobalData::g_IsDevVersion()) m_LocalComboPanel->SetAlpha(1);
    m_TitleText->SetText("POPUP_Login_Title");
    ChangeIDPWContents(ContentType::LOGIN_ID_PW, false);
}

void POPUP_Login::Begin() {
    PopupBase::Begin();
    mClickEnabled = true;
}

void POPUP_Login::SetInfo(const std::string& text) {
    m_InfoText->SetText(text);
}

// The last ID and password typed. A guest's login id is the device's own identifier, which nobody typed: it stays out.
void POPUP_Login::FillLastLogin() {
    const SaveMainData& save = SaveMainData::Instance();
    const bool typed = save.LastLoginID() != DeviceFacts::UniqueIdentifier();
    // The ID is set before the password, because OnIDFieldChanged empties the password fields:
    // should setting the text raise that handler, a password filled in earlier would be lost.
    m_IDField->SetText(typed ? save.LastLoginID() : std::string());
    m_PWField->SetText(typed ? save.LastLoginPW() : std::string());
}

// Switches the form between login by ID, login by ID and password, and registration. Texts and
// captions change at once; heights and fades either jump to their end values or are tweened there.
// Init uses the jump, the left button the tween.
void POPUP_Login::ChangeIDPWContents(eLoginIDPWContentType type, bool animated) {
    mCurrentContentsIDPWType = type;
    Show(m_IDPW, true);
    Show(m_Platform, false);

    const bool can_register = !GlobalData::g_LoginIDPWCannotRegist;
    Vector2 heights;
    float password_alpha = 1;
    float check_alpha = 0;
    if (type == ContentType::REGIST) {
        heights = ID_PW_PWC_HEIGHT;
        // Registration starts blank, so the saved login is not mistaken for the new account.
        for (const Ref<UIInput>& field : {m_IDField, m_PWField, m_PWCheckField}) field->SetText("");
        m_LeftBtnText->SetText("POPUP_Login_BackBtn");
        m_RightBtnText->SetText("POPUP_Login_DoRegistBtn");
        m_LeftBtnDisabler->SetDisable(false);
        check_alpha = 1;
    } else {
        heights = type == ContentType::LOGIN_ID ? ID_HEIGHT : ID_PW_HEIGHT;
        FillLastLogin();
        m_PWCheckField->SetText("");
        // Comes after the saved login is filled in: if the last host is in the saved list, its own
        // ID and password replace those in the fields.
        UpdateLocalComboBox();
        m_LeftBtnText->SetText("POPUP_Login_RegistBtn");
        m_RightBtnText->SetText("POPUP_Login_LoginBtn");
        // Where registration is barred the button is greyed out, and OnLeftBtnClicked tests the
        // same flag again.
        m_LeftBtnDisabler->SetDisable(!can_register);
        // An ID-only login keeps the password row hidden, and CheckValidation then asks for no
        // password.
        if (type == ContentType::LOGIN_ID) password_alpha = 0;
    }

    // Each height setting is a pair: x is the height of the whole frame, y that of the rows inside
    // it.
    const int frame_height = RoundToInt(heights.x);
    const int rows_height = RoundToInt(heights.y);
    if (!animated) {
        m_Frame->SetHeight(frame_height);
        m_ContentsFrame->SetHeight(rows_height);
        m_PW->SetAlpha(password_alpha);
        m_PWCheck->SetAlpha(check_alpha);
        return;
    }
    // The buttons stay locked while the form changes size. All four tweens last m_SmoothTime, so
    // the end of the frame's tween stands for the end of them all.
    mClickEnabled = false;
    WidgetTweenShortcuts::TweenHeightTo(m_Frame, frame_height, m_SmoothTime)
        .OnComplete(Bind(this, &POPUP_Login::OnSmoothFinished));
    WidgetTweenShortcuts::TweenHeightTo(m_ContentsFrame, rows_height, m_SmoothTime);
    WidgetTweenShortcuts::TweenFadeTo(m_PW, password_alpha, m_SmoothTime);
    WidgetTweenShortcuts::TweenFadeTo(m_PWCheck, check_alpha, m_SmoothTime);
}

void POPUP_Login::InitPlatform() {
    Show(m_IDPW, false);
    Show(m_Platform, true);
    // The platform face is as high as its buttons need.
    m_Frame->GetComponent<LayoutBox>()->SetAutomaticSize(false, true);
    m_TitleText->SetText("POPUP_Login_PlatformTitle");

    for (const LoginPlatform platform : mProp->m_LoginPlatformList) {
        // The first platform takes the layout's own button and the others take clones of it. Three
        // platforms thus need two clones, and UnInit must destroy only those.
        Ref<UI_LoginBtn> button = m_PlatformLoginBtnSrc;
        if (!mPlatformLoginBtnList.IsEmpty()) {
            button = m_PlatformLoginBtnSrc->Object().Clone(&m_PlatformGrid->Object())->GetComponent<UI_LoginBtn>();
        }
        SetupLoginBtn(button, platform);
        mPlatformLoginBtnList.Add(button);
    }
    // The warning belongs to a first login in the NE and CN editions. Elsewhere it is switched off
    // as well as made transparent.
    const bool warns = mProp->m_IsFirstLogin && GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN});
    m_BottomWarningText->SetAlpha(warns ? 1 : 0);
    m_BottomWarningText->Object().SetActive(warns);
    // The grid lines its buttons up again before the next frame is drawn.
}

void POPUP_Login::SetupLoginBtn(const Ref<UI_LoginBtn>& button, LoginPlatform platform) {
    const std::string sprite = IconOf(platform);
    if (sprite.empty()) return;
    button->Init(mProp->m_IsFirstLogin, platform, sprite, Bind(this, &POPUP_Login::OnPlatformLoginClicked));
}

// Toggles between login and registration. The sound comes before the lock is tested, so a click
// during a resize is heard but does nothing.
void POPUP_Login::OnLeftBtnClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mClickEnabled) return;
    if (mCurrentContentsIDPWType == ContentType::REGIST) return ChangeIDPWContents(ContentType::LOGIN_ID_PW, true);
    if (!GlobalData::g_LoginIDPWCannotRegist) ChangeIDPWContents(ContentType::REGIST, true);
}

// A password belongs to the ID it was filled in for, so a changed ID discards it along with its
// repetition.
void POPUP_Login::OnIDFieldChanged() {
    m_PWField->SetText("");
    m_PWCheckField->SetText("");
}

// Stops at the first failure and shows one alarm for it. An ID is needed in each mode, a password
// when logging in with one, and both password fields, equal, when registering. Passwords "abc" and
// "abd" pass the test for empty fields and fail the comparison.
bool POPUP_Login::CheckValidation() const {
    AlarmManager& alarm = AlarmManager::Instance();
    if (m_IDField->Text().empty()) {
        alarm.Show("POPUP_Login_Alarm_EmptyID");
        return false;
    }
    if (mCurrentContentsIDPWType == ContentType::LOGIN_ID_PW && m_PWField->Text().empty()) {
        alarm.Show("POPUP_Login_Alarm_EmptyPW");
        return false;
    }
    if (mCurrentContentsIDPWType != ContentType::REGIST) return true;
    if (m_PWField->Text().empty() || m_PWCheckField->Text().empty()) {
        alarm.Show("POPUP_Login_Alarm_EmptyPW");
        return false;
    }
    if (m_PWField->Text() != m_PWCheckField->Text()) {
        alarm.Show("POPUP_Login_Alarm_PWCheckFailed");
        return false;
    }
    return true;
}

// Sends the login or registration. The order matters: the input is checked, the password
// encrypted, the host set and the login saved before PlatformLogin starts.
void POPUP_Login::OnRightBtnClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mClickEnabled || !CheckValidation()) return;
    // Locks the form against a second request. A failed encryption below or a failure reported to
    // OnLoginHandler unlocks it; success closes the popup instead.
    mClickEnabled = false;

    SaveMainData& save = SaveMainData::Instance();
    // Saved first because the PlatformLogin call below reads the platform back from the save.
    save.SetLastLoginPlatform(GlobalData::g_LoginIDPWCannotRegist ? LoginPlatform::ID_PW_CANTREGIST
                                                                  : LoginPlatform::ID_PW);
    const std::string id = m_IDField->Text();
    const std::string password = m_PWField->Text();
    std::string key;
    // The encrypted password goes to PlatformLogin as the key. A failure ends the attempt before
    // the host or the saved login has been touched.
    if (!QJX_Text::DESEncrypt(password, AppSettings::Current().login_password_key, key)) {
        // The key is a setting of the build; without a valid one no login can succeed.
        mClickEnabled = true;
        SetInfo(GlobalData::GetLocalizeText("COMMON_ServerConnectFailed"));
        LogError("The login password key is not eight ASCII characters");
        return;
    }
    SetLoginHost();
    const std::string& host_port = save.LastLoginHostPort();
    // With a chosen host the login is saved under that host, which lets the chooser fill in the
    // matching ID and password later.
    if (host_port.empty()) {
        save.UpdateLastLogin(id, password);
    } else {
        save.UpdateLastLoginByHost(host_port, id, password);
    }
    // Registration and login take the same path and differ only in this flag.
    const eLoginTypeFlag type =
        mCurrentContentsIDPWType == ContentType::REGIST ? eLoginTypeFlag::IDPWNewRegist : eLoginTypeFlag::Normal;
    ZQDLogin::Instance().PlatformLogin(id, key, id, type, save.LastLoginPlatform(),
                                       Bind(this, &POPUP_Login::OnLoginHandler));
}

// "host:port" of the chooser, where a missing, unreadable or zero port means the configured one.
void POPUP_Login::SetLoginHost() {
    Network& network = Network::Instance();
    const std::string& host_port = SaveMainData::Instance().LastLoginHostPort();
    // No chosen host clears any custom one set by an earlier attempt.
    if (host_port.empty()) return network.SetCustomLoginHost("", 0);
    // "alpha : 7000" gives host "alpha" and port 7000, as the pieces are trimmed. "alpha" alone
    // has no second piece, so its port parses to 0 and the configured one is used.
    const List<std::string> pieces = Split(host_port, ':');
    const std::string host = Trim(pieces.AtOr(0));
    int port = VRL::XMLUtil::SafeParse<int>(Trim(pieces.AtOr(1)), 0);
    if (port == 0) port = network.GetLoginServerPort();
    network.SetCustomLoginHost(host, port);
}

// Hears each step of a login, so it may run several times for one click. Successful steps update
// the info line until one of them closes the popup; a failure keeps the popup open for another
// try.
void POPUP_Login::OnLoginHandler(bool success, eLoginProgress progress, VRL::DisconnectErrorCode error,
                                 const std::string& message) {
    if (success) {
        switch (progress) {
            case eLoginProgress::Connect: return SetInfo(GlobalData::GetLocalizeText("POPUP_Login_LoginConnect"));
            case eLoginProgress::Login:
                return SetInfo(
                    GlobalData::GetLocalizeText("POPUP_Login_LoginGetPlayerInfo", ZQDLogin::Instance().GetWorldName()));
            case eLoginProgress::Finished:
            case eLoginProgress::FastFinished:
                SetInfo(GlobalData::GetLocalizeText("POPUP_Login_LoginFinished"));
                // Only a finished login answers the callback with kYes.
                return CloseWith(kYes);
            // Closes without that answer, since the login is not finished at this point.
            case eLoginProgress::AccountSelect: return Close();
            default: return;
        }
    }
    // Reached only on failure, and unlocks the buttons before the error is shown.
    mClickEnabled = true;
    using Code = VRL::DisconnectErrorCode;
    switch (error) {
        case Code::LoginRegistExistID:
        case Code::LoginIncorrectPlatformKey:
        // These errors bring their own text, which is shown as it is.
        case Code::LoginRegistFailed: return SetInfo(message);
        case Code::ConnectFail:
            // Maintenance is reported as a failed connection too; only the progress value tells it
            // apart, and then the message given is shown in place of the general one.
            return SetInfo(progress == eLoginProgress::GameServerMaintenance
                               ? message
                               : GlobalData::GetLocalizeText("COMMON_ServerConnectFailed"));
        // Other errors are left to GameMain, which is given this same handler to report back to.
        default: GameMain::Instance().CheckDisconnectedReason(error, message, Bind(this, &POPUP_Login::OnLoginHandler));
    }
}

// The platform's button has played its sound.
void POPUP_Login::OnPlatformLoginClicked(LoginPlatform platform) {
    // None means that no platform was chosen: the popup closes without kYes and without a
    // platform.
    if (platform == LoginPlatform::None) {
        SetDefaultPlaySoundWhenClosed(false);
        return Close();
    }
    // The alarm leaves the popup open, so another platform can still be picked.
    if (platform == LoginPlatform::AppleGameCenter && !UI_LoginBtn::IsGameCenterEdition()) {
        AlarmManager::Instance().Show("POPUP_Login_NotAllowGameCenter");
        return;
    }
    mDefaultPlaySoundWhenClosed = false;
    // The chosen platform travels as the only parameter of the answer; no login is started here.
    CloseWith(kYes, {platform});
}

// Rebuilds the chooser from the saved hosts and brings the fields and info line into step with the
// last host. It has to run again whenever the list or the last host changes.
void POPUP_Login::UpdateLocalComboBox() {
    const SaveMainData& save = SaveMainData::Instance();
    UIComboBox::Entries entries;
    entries.keys = List<int>{kComboDefault, kComboNewHost};
    entries.titles = {"DEFAULT", "Input New\nHOST:PORT"};
    entries.dynamic = true;
    SetInfo("Connect to DEFAULT");
    FillLastLogin();
    // The default stands unless a saved host matches. With two saved hosts the keys are 99, 98, 0
    // and 1; if the second was used last, its login fills the fields and 1 is selected.
    int initial = kComboDefault;
    const auto& hosts = save.LoginHostPortList();
    for (int i = 0; i < hosts.Count(); ++i) {
        entries.keys->Add(i);
        entries.titles.Add(hosts[i].host_port);
        if (hosts[i].host_port != save.LastLoginHostPort()) continue;
        SetInfo("Connect to " + hosts[i].host_port);
        m_IDField->SetText(hosts[i].login_id);
        m_PWField->SetText(hosts[i].login_pw);
        initial = i;
    }
    m_LocalComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_LocalComboBox->Init(initial, entries, Bind(this, &POPUP_Login::OnChangeLocalHostCombo),
                          Bind(this, &POPUP_Login::OnDeleteLocalHostCombo));
}

void POPUP_Login::OnChangeLocalHostCombo(int key, bool) {
    SaveMainData& save = SaveMainData::Instance();
    // Choosing this entry changes nothing yet. The host is stored in OnCustomHostEntered, once a
    // text has been confirmed.
    if (key == kComboNewHost) {
        const auto keep = [](const std::string&, const std::string&, int, bool, bool) { return true; };
        POPUP_InputText::OpenPopup("LOGIN SERVER", "Input Custom Login Server HOST:PORT", save.LastLoginHostPort(), 999,
                                   Unowned(keep), Bind(this, &POPUP_Login::OnCustomHostEntered));
        return;
    }
    if (key == kComboDefault) {
        SetInfo("Connect to DEFAULT SERVER");
        // An empty host is how the default is stored: SetLoginHost and OnRightBtnClicked both test
        // for it.
        save.SetLastLoginHostPort("");
        FillLastLogin();
        return;
    }
    // A key that matches no saved host is ignored.
    if (key >= kComboLastEntry || !save.LoginHostPortList().HasIndex(key)) return;
    // A copy, so the entry stays intact whatever setting the last host does to the list.
    const SaveMainData::LoginHostPortData entry = save.LoginHostPortList()[key];
    save.SetLastLoginHostPort(entry.host_port);
    m_IDField->SetText(entry.login_id);
    m_PWField->SetText(entry.login_pw);
    SetInfo("Connect to " + entry.host_port);
}

void POPUP_Login::OnCustomHostEntered(int button, const ValueList& params) {
    // Cancelling, or confirming an empty text, keeps the host that was set before.
    if (button != kYes || params.IsEmpty()) return;
    const std::string text = params[0].Get<std::string>();
    if (text.empty()) return;
    SaveMainData::Instance().SetLastLoginHostPort(text);
    UpdateLocalComboBox();
}

void POPUP_Login::OnDeleteLocalHostCombo(int key) {
    const SaveMainData& save = SaveMainData::Instance();
    if (key > kComboLastEntry || !save.LoginHostPortList().HasIndex(key)) return;
    SaveMainData::Instance().RemoveLoginHostPort(save.LoginHostPortList()[key].host_port);
    // Keys are list indices, so a removal shifts those behind it: with index 0 gone, the former 1
    // becomes 0. The entries are therefore built anew.
    UpdateLocalComboBox();
}

// Undoes Init and InitPlatform before the base class closes down.
void POPUP_Login::UnInit() {
    for (const Ref<UI_LoginBtn>& button : mPlatformLoginBtnList) {
        // The source button belongs to the layout and is kept. The test for null passes over
        // clones that are already gone.
        if (button && button != m_PlatformLoginBtnSrc) button->Object().Destroy();
    }
    mPlatformLoginBtnList.Clear();
    if (m_LocalComboPanel->Alpha() > 0) m_LocalComboBox->UnInit();
    // The login handler is bound to this popup, so it is dropped before the popup goes away.
    ZQDLogin::Instance().ClearLoginHandler();
    PopupBase::UnInit();
}

}  // namespace zqd
