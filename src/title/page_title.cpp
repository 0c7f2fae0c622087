/*
 * Runs the title screen from its pictures and music through the download and the sign-in to the
 * touch that enters the game. PostInit prepares the page, Begin plays the logo, and the end of
 * that animation opens the download popup, whose close chooses a sign-in. DoLogin starts the
 * page's sign-ins; reports come to OnLoginHandler or, from the ID popup, to OnLoginFinished, and
 * then the terms, touch-to-start and the world choice follow. Failures lead back to DoLogin with
 * QuickSDK. The alpha of the touch-to-start text and the pending world change decide whether a
 * touch counts.
 */
#include "title/page_title.h"

#include "base/log.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "client/player_data_base.h"
#include "engine/assets/asset_bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/device/device_facts.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account_login.h"
#include "net/packets/login_server.h"
#include "platform/zqd_native.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "qjlib/engine/qj_audio.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_path.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/app_settings.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "system/save/save_main_data.h"
#include "system/url_data.h"
#include "tables/app_property_info.h"
#include "title/login/popup_login.h"
#include "title/login/popup_world_select.h"
#include "title/popup_download.h"
#include "title/popup_terms_and_conditions.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/title.h"
#include "ui/services/game_menu.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Title::TitleGlobalData) {
    ZQD_FIELDS(m_GlobalType, m_BIImageAsset, m_BIImagePosition, m_BIImagePixelPerfect, m_BITitleAsset,
               m_BITitlePosition, m_BITitlePixelPerfect, m_IsCBT);
}

ZQD_DESCRIBE(PAGE_Title) {
    ZQD_FIELDS(m_Root, m_VersionText, m_BackgroundCollider, m_LoggingInText, m_TouchToStartText, m_TouchToStartTween,
               m_BGImageLoader, m_GameRating, m_LoginBtnParent, m_LoginMulti, m_LoginBtnGrid, m_LoginPlatform,
               m_LoginIDPW, m_LoginGuest, m_LoginSinglePlatform, m_EffectPanel, m_PatchRecovery, m_AccountSelect,
               m_BIEffectParent, m_BIImage, m_BITitle, m_BI_Part2, m_BINE, m_BICNCBT, m_BICN, m_GlobalBIList);
    ZQD_OPTIONAL_FIELDS(m_TitleBGMClip);
    ZQD_HANDLERS(OnTouchToStart, OnGuestClicked, OnIDPWClicked, OnPlatformClicked, OnSinglePlatformClicked,
                 LoginBtnParentEnabled, OnPatchRecoveryClicked, OnAccountSelectClicked);
}

namespace {

using Code = VRL::DisconnectErrorCode;

// Pause before the one repeated attempt after a failed connection.
constexpr float kLoginRetrySeconds = 0.5f;

// The single-platform editions: each allow flag, the state of the large button and its platform.
struct SinglePlatform {
    eLoginAllowFlag flag;
    const char* state;
    LoginPlatform platform;
};
constexpr SinglePlatform kSinglePlatforms[] = {
    {eLoginAllowFlag::Naver, "login_full_naver", LoginPlatform::Naver},
    {eLoginAllowFlag::Facebook, "login_full_facebook", LoginPlatform::Facebook},
    {eLoginAllowFlag::Google, "login_full_google", LoginPlatform::Google},
    {eLoginAllowFlag::AppleGameCenter, "login_full_applegamecenter", LoginPlatform::AppleGameCenter},
    {eLoginAllowFlag::Line, "login_full_line", LoginPlatform::Line},
    {eLoginAllowFlag::QuickSDK, "login_full_quicksdk", LoginPlatform::QuickSDK},
    {eLoginAllowFlag::HMS, "login_full_hms", LoginPlatform::HMS},
};

// Rows are matched by the whole flag value, so an edition that allows Naver and Facebook together
// finds none here and gets the layout with several buttons.
const SinglePlatform* FindSinglePlatform(eLoginAllowFlag flags) {
    for (const SinglePlatform& single : kSinglePlatforms) {
        if (single.flag == flags) return &single;
    }
    return nullptr;
}

DateTime AppPropertyLoadTime() {
    return AppPropertyInfoManager::Instance().LastLoadTime();
}

Routine CallAfter(float seconds, Action action) {
    co_await WaitSeconds(seconds);
    action();
}

// Raises the widget from its current alpha to 1, so a caller hides it first. Without a widget
// nothing happens, and the finished action does not run either.
void FadeIn(const Ref<UIWidget>& widget, float delay, float seconds, Action finished = {}) {
    if (!widget) return;
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(&widget->Object(), seconds, 1);
    fade->delay = delay;
    if (finished) fade->on_finished_once += std::move(finished);
}

}  // namespace

// Setting up

Routine PAGE_Title::PostInit() {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    GameMain::SetCriticalBugIgnore(true);
    HalvTime::SetTimeSyncEnable(false);

    // When the game was already running, the page has been returned to: the waiting packets,
    // player data, battle data and chat of the last session go before the next sign-in.
    if (GameMain::Instance().IsGameInit()) {
        Network::Instance().ClearSendWaitPackets();
        NetworkContent::Instance().ClearSendWaitPackets();
        PlayerDataBaseManager::Instance().ClearFromLogout();
        BattleData::Instance().Clear();
        ChattingManager::Instance().Clear();
        if (const Ref<GameMenu> menu = GameMain::Instance().GetGameMenu()) menu->ClearGlobalNotifyAll();
    }

    if (const TitleGlobalData* data = ChooseTitleData(IsClosedBeta())) ShowTitleImages(*data);
    ShowLogoGroups();
    SetupProperty();
    // RefreshBackground is stepped by hand, one step a frame, so PostInit does not go on until the
    // background and the title effect have been dealt with.
    for (const Routine background = RefreshBackground(false); background.Step();) co_await NextFrame();

    m_BackgroundCollider->SetEnabled(false);
    UpdateLoggingText("");
    m_TouchToStartText->SetAlpha(0);
    m_VersionText->SetText(GlobalData::VERSION_TEXT());
    m_PatchRecovery->SetDisable(true);
    m_AccountSelect->SetAlpha(0);
    RefreshTitltUI();
    GameMain::SetCriticalBugIgnore(false);
    // The page's first parameter, false when none was given; when true it keeps ChooseSignIn from
    // going to Google by itself.
    mFromLogout = mParams.AtOr(0).GetOr(false);
    co_await NextFrame();
}

// Holds only in the CN edition and only for these four application identifiers; the result selects
// between the entries of a region in m_GlobalBIList.
bool PAGE_Title::IsClosedBeta() const {
    if (GlobalData::g_GlobalType() != eGlobalType::CN) return false;
    const int identifier = static_cast<int>(GlobalData::g_ApplicationIdentifier);
    return identifier == 15 || identifier == 121 || identifier == 123 || identifier == 401;
}

// Without an entry of its region the page shows that of NE, and without that no logo at all.
const PAGE_Title::TitleGlobalData* PAGE_Title::ChooseTitleData(bool closed_beta) const {
    for (const TitleGlobalData& data : m_GlobalBIList) {
        if (data.m_GlobalType == GlobalData::g_GlobalType() && data.m_IsCBT == closed_beta) return &data;
    }
    for (const TitleGlobalData& data : m_GlobalBIList) {
        if (data.m_GlobalType == eGlobalType::NE) return &data;
    }
    return nullptr;
}

void PAGE_Title::ShowTitleImages(const TitleGlobalData& data) {
    const auto show = [](QJUI_ImageLoader& loader, const std::string& asset, Vector3 position, bool pixel_perfect) {
        loader.SetMakePixelPerfect(pixel_perfect);
        loader.Object().SetLocalPosition(position);
        loader.UnSet();
        if (const Shared<Texture> texture = QJX_Bytes::ImageLoad(asset, false)) {
            loader.SetupByTexture(texture);
        } else {
            loader.SetAlpha(0);
        }
    };
    show(*m_BIImage, data.m_BIImageAsset, data.m_BIImagePosition, data.m_BIImagePixelPerfect);
    show(*m_BITitle, data.m_BITitleAsset, data.m_BITitlePosition, data.m_BITitlePixelPerfect);
}

// Exactly one of the three groups is active: NE for every region but CN, the CBT group for CN with
// identifier 401, and the CN group for the other CN identifiers.
void PAGE_Title::ShowLogoGroups() {
    const bool cn = GlobalData::g_GlobalType() == eGlobalType::CN;
    const bool channel_store = static_cast<int>(GlobalData::g_ApplicationIdentifier) == 401;
    m_BINE->SetActive(!cn);
    m_BICNCBT->SetActive(cn && channel_store);
    m_BICN->SetActive(cn && !channel_store);
}

// Takes the title's values from the property row and tells whether the effect or one of the two
// pictures differs from before. PostInit ignores the answer because it loads the background right
// afterwards; OnDownloadFinished uses it to decide on a reload. A different resource path, effect
// bundle or part number is taken over but does not count as a change.
bool PAGE_Title::SetupProperty() {
    const Shared<AppPropertyInfo> row = AppPropertyInfoManager::Instance().TitleAppInfo();
    bool changed = false;
    if (row && row->TitleProperty) {
        const AppPropertyInfo::TitleInfo& title = *row->TitleProperty;
        changed = title.TITLE_EFFECT != mTITLE_EFFECT || title.BG_IMAGE_DAY != mBG_IMAGE_DAY ||
                  title.BG_IMAGE_NIGHT != mBG_IMAGE_NIGHT;
        mTITLE_EFFECT = title.TITLE_EFFECT;
        mBG_IMAGE_DAY = title.BG_IMAGE_DAY;
        mBG_IMAGE_NIGHT = title.BG_IMAGE_NIGHT;
        mBG_RESOURCE_PATH = title.BG_RESOURCE_PATH;
        mTITLE_EFFECT_RESOURCE = title.TITLE_EFFECT_RESOURCE;
        mPartNum = title.PartNumber;
    } else {
        // Without a row only the part number is reset; names read earlier stay, and the steps
        // below fill those that are empty.
        mPartNum = 2;
    }
    if (mBG_IMAGE_DAY.empty()) mBG_IMAGE_DAY = DEFAULT_BG_IMAGE_DAY;
    if (mBG_IMAGE_NIGHT.empty()) mBG_IMAGE_NIGHT = DEFAULT_BG_IMAGE_NIGHT;
    if (mBG_RESOURCE_PATH.empty()) mBG_RESOURCE_PATH = DEFAULT_BG_RESOURCE_PATH;
    return changed;
}

// Notes the load time of the property table, which OnDownloadFinished compares to see whether
// another load has happened. Then sets the rating mark and the sign-in buttons for the edition,
// leaving the buttons hidden until ShowLoginButtons.
void PAGE_Title::RefreshTitltUI() {
    mAppPropertyLoadTime = AppPropertyLoadTime();

    m_GameRating->Sprite()->SetAlpha(1);
    m_GameRating->SetActiveIndex(1);
    if (const Shared<AppPropertyInfo> row = AppPropertyInfoManager::Instance().CurrentAppInfo()) {
        if (row->GameRatingIndex == -1) {
            m_GameRating->Sprite()->SetAlpha(0);
        } else {
            m_GameRating->SetActiveIndex(row->GameRatingIndex);
        }
    }

    const eLoginAllowFlag allowed = GlobalData::g_LoginAllowFlag();
    if (const SinglePlatform* single = FindSinglePlatform(allowed)) {
        m_LoginSinglePlatform->Sprite()->SetAlpha(1);
        m_LoginMulti->SetAlpha(0);
        m_LoginSinglePlatform->SetActiveName(single->state);
    } else {
        m_LoginMulti->SetAlpha(1);
        m_LoginSinglePlatform->Sprite()->SetAlpha(0);
        m_LoginPlatform->Object().SetActive(HasAnyFlag(allowed, eLoginAllowFlag::PlatformAll));
        m_LoginIDPW->Object().SetActive(HasAnyFlag(allowed, eLoginAllowFlag::IDPW));
        m_LoginGuest->Object().SetActive(HasAnyFlag(allowed, eLoginAllowFlag::Guest));
        m_LoginBtnGrid->Reposition();
    }
    m_LoginBtnParent->SetAlpha(0);
}

// Background, title effect and logo

void PAGE_Title::Begin() {
    mPlayMainMusic = false;
    PageBase::Begin();
    SoundManager::Instance().StopMainMusic();
    if (m_TitleBGMClip) {
        mTitleBGMObject = QJ_Audio::PlayMusic(m_TitleBGMClip, true, true, QJ_Audio::AudioFade::Both, 1);
    }
    PlayTitleEffect();
    PlayLogoAnimation(true);
}

void PAGE_Title::PlayTitleEffect() {
    if (mTITLE_EFFECT.empty()) return;
    FxParticleCamera::Instance().PlayEffectAll(mTITLE_EFFECT, true, m_BIEffectParent);
}

// With two parts outside CN the title fades in from 0.5 to 2 seconds and the second part from 2 to
// 2.2, so the action runs as the second part appears. In the other layout the title ends at 2
// seconds and the logo at 0.5 + 2 = 2.5, and the action waits for the logo. A reload passes false,
// which replays the logo without opening the download popup again.
void PAGE_Title::PlayLogoAnimation(bool call_completed) {
    Action completed = call_completed ? Bind(this, &PAGE_Title::OnBIAnimCompleted) : Action();
    const Ref<UIWidget> logo = m_BIImage->GetUITexture();
    const Ref<UIWidget> title = m_BITitle->GetUITexture();
    if (!GlobalData::IsGlobal(eGlobalType::CN) && mPartNum == 2) {
        FadeIn(m_BI_Part2, 2, 0.2f);
        FadeIn(title, 0.5f, 1.5f, std::move(completed));
        return;
    }
    // One sequence: both start after half a second, and it ends with the longer fade.
    FadeIn(logo, 0.5f, 2);
    FadeIn(title, 0.5f, 1.5f);
    if (completed) StartRoutine(CallAfter(2.5f, std::move(completed)), "OnBIAnimCompleted");
}

void PAGE_Title::OnBIAnimCompleted() {
    POPUP_Download::OpenPopup(false, 0.01f, Bind(this, &PAGE_Title::OnDownloadFinished),
                              Bind(this, &PAGE_Title::OnGameInitCallback));
}

// Both end hours belong to the day: 6:00 and 17:59 give the day picture, 18:00 and 5:59 the night
// picture.
std::string PAGE_Title::BackgroundImageFor(int local_hour) const {
    return local_hour >= 6 && local_hour <= 17 ? mBG_IMAGE_DAY : mBG_IMAGE_NIGHT;
}

void PAGE_Title::LoadBackgroundImage(const Shared<WaitEventDelegate>& wait) {
    const URLData::Image image = URLData::GetUIImage(BackgroundImageFor(DateTime::Now().Hour()));
    m_BGImageLoader->UnSet();
    m_BGImageLoader->SetMakeScreenPerfect(static_cast<float>(m_Root->Width()), static_cast<float>(m_Root->Height()));
    if (wait) {
        // Set before Setup begins the load, so that a picture that is ready at once still ends the
        // caller's wait. The result is not passed on: RefreshBackground looks at the loader's
        // texture instead.
        m_BGImageLoader->SetCallbackApply(Bind(this, [done = wait->GetCallback()](bool) { done(); }));
    }
    m_BGImageLoader->Setup(image.tag, image.url, image.file_path);
}

// Hides the logo parts, loads the picture and then the effect, and falls back to the picture at
// mBG_RESOURCE_PATH if none arrived. PostInit runs it before Begin plays the animation; after a
// property change it runs beside the page and therefore replays effect and logo itself.
Routine PAGE_Title::RefreshBackground(bool when_property_change) {
    m_BIImage->SetAlpha(0);
    m_BITitle->SetAlpha(0);
    m_BI_Part2->SetAlpha(0);

    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    LoadBackgroundImage(wait);
    while (wait->IsWaitting()) co_await NextFrame();

    if (when_property_change && mTitleBundle) {
        // The bundle goes before LoadTitleEffect overwrites the reference to it;
        // OnDownloadFinished has already destroyed the effect that used it.
        mTitleBundle->Unload(true);
        mTitleBundle = nullptr;
    }
    for (const Routine effect = LoadTitleEffect(); effect.Step();) co_await NextFrame();

    if (!m_BGImageLoader->GetTexture()) {
        m_BGImageLoader->UnSet();
        m_BGImageLoader->SetupByResource(mBG_RESOURCE_PATH, true);
    }
    // Assets that nothing holds any more are freed with their last reference.
    if (when_property_change) {
        PlayTitleEffect();
        PlayLogoAnimation(false);
    }
}

// An effect that is neither cached nor in the named bundle file is not shown.
Routine PAGE_Title::LoadTitleEffect() {
    if (mTITLE_EFFECT.empty()) co_return;
    FxParticleCamera& effects = FxParticleCamera::Instance();
    const int queue = m_EffectPanel->StartingRenderQueue();
    if (effects.LoadEffectImmediate(mTITLE_EFFECT, queue) || mTITLE_EFFECT_RESOURCE.empty()) co_return;

    // The application's own folder is a plain folder here, as on every platform but Android.
    const std::string path = QJX_Path::GetStreamingAssetsPath(mTITLE_EFFECT_RESOURCE);
    mTitleBundle = ZQDBundleManager::LoadAssetBundle(path, mTITLE_EFFECT_RESOURCE);
    if (mTitleBundle) effects.LoadEffectImmediate(mTITLE_EFFECT, queue, false, 0, {}, mTitleBundle);
}

// The download and the choice of a sign-in

void PAGE_Title::OnGameInitCallback(int, const ValueList&) {
    // Makes the table loaded so far count as known, so OnDownloadFinished rebuilds the page only
    // for a load after this point.
    mAppPropertyLoadTime = AppPropertyLoadTime();
}

void PAGE_Title::OnDownloadFinished(int, const ValueList&) {
    if (AppPropertyLoadTime() != mAppPropertyLoadTime) {
        RefreshTitltUI();
        // Kept because SetupProperty overwrites the name, and the old effect is destroyed by name.
        const std::string old_effect = mTITLE_EFFECT;
        if (SetupProperty()) {
            if (!old_effect.empty()) FxParticleCamera::Instance().DestroyEffect(old_effect);
            StartRoutine(RefreshBackground(true), "RefreshBackground");
        }
    }
    CheckFirstLanguage();
    m_PatchRecovery->SetDisable(false);
    mDownloadFinished = true;
    ChooseSignIn();
}

// Loads the edition's default language once. The mark is saved before the load, and a non-empty
// mark ends the method on later visits, so a language loaded afterwards is not replaced here.
void PAGE_Title::CheckFirstLanguage() {
    SaveMainData& saved = SaveMainData::Instance();
    const std::string language = GlobalData::g_DefaultLocalize();
    if (saved.LastLoadedLocalize() == language || !saved.LastLoadedLocalizeIsFirstCheck().empty()) return;
    saved.SetLastLoadedLocalizeIsFirstCheck(language);
    LocalizeManager::Instance().Load(language, saved.LastLoadedFontName(), false);
}

// Picks the first sign-in after the download. In JP on Android, unless the page came from a
// logout, a missing or disallowed saved platform leads straight to Google. Otherwise the saved
// platform is used again if it succeeded last time and is still allowed: a saved Guest that
// succeeded signs in as Guest at once, while one without success goes to QuickSDK. In the editor
// and on a local service the last of these rules gives QuickSDK even after a success.
void PAGE_Title::ChooseSignIn() {
    const LoginPlatform saved = SaveMainData::Instance().LastLoginPlatform();
    const bool android = AppSettings::Current().platform == RuntimePlatform::Android;
    if (GlobalData::IsGlobal(eGlobalType::JP) && !mFromLogout && android &&
        (saved == LoginPlatform::None || !GlobalData::IsAllowLogin(saved))) {
        return DoLogin(LoginPlatform::Google);
    }
    const bool fresh = GlobalData::IsEditor() || GlobalData::g_ServiceType == eServiceType::Local ||
                       !SaveMainData::Instance().LastLoginPlatformSuccess();
    DoLogin(fresh || !GlobalData::IsAllowLogin(saved) ? LoginPlatform::QuickSDK : saved);
}

// An edition without the channel SDK signs in through the page's own buttons.
void PAGE_Title::ShowLoginButtons() {
    UpdateLoggingText("");
    m_LoginBtnParent->SetAlpha(1);
}

void PAGE_Title::DoLogin(LoginPlatform login_platform) {
    m_LoginBtnParent->SetAlpha(0);
    // This return comes before anything is saved. It makes DoLogin with QuickSDK the common way
    // back to the sign-in choice: the channel SDK signs in where there is one, and the page's own
    // buttons appear elsewhere.
    if (login_platform == LoginPlatform::QuickSDK && !ZQDNative::Instance().ChannelSDK()) return ShowLoginButtons();

    // Each sign-in gets one quiet repeat of a failed connection, which OnLoginHandler uses up.
    mLoginConnnectRetryCount = 1;
    SaveMainData::Instance().SetLastLoginPlatform(login_platform);
    // The ID popup reports straight to OnLoginFinished, so OnLoginHandler gets no report of the
    // end when the world is changed after it; EndWorldChange reads this flag to go on by itself.
    mSignInThroughLoginManager =
        login_platform != LoginPlatform::ID_PW && login_platform != LoginPlatform::ID_PW_CANTREGIST;
    switch (login_platform) {
        case LoginPlatform::ID_PW:
        case LoginPlatform::ID_PW_CANTREGIST:
            return POPUP_Login::OpenPopupIDPW(Bind(this, &PAGE_Title::OnLoginFinished), true);
        case LoginPlatform::DeviceKey:
        case LoginPlatform::Guest: {
            // Both platforms sign in as Guest, with the device identifier in the place of id, key
            // and name; there is no platform sign-in to wait for.
            const std::string id = DeviceFacts::UniqueIdentifier();
            ZQDLogin::Instance().PlatformLogin(id, id, id, eLoginTypeFlag::Normal, LoginPlatform::Guest,
                                               Bind(this, &PAGE_Title::OnLoginHandler));
            return;
        }
        default:
            UpdateLoggingText("PAGE_Title_LoggingPlatform", {ZQDLogin::GetLoginPlatformName(login_platform)});
            ZQDLogin::Instance().CheckPlatformLogin(login_platform, Bind(this, &PAGE_Title::OnPlatformLoginFinished));
    }
}

void PAGE_Title::ForgetLastLogin() {
    SaveMainData::Instance().UpdateAuthNode("", LoginPlatform::None);
}

void PAGE_Title::UpdateLoggingText(const std::string& text) {
    UpdateLoggingText(text, {});
}

void PAGE_Title::UpdateLoggingText(const std::string& text, const ValueList& params) {
    m_LoggingInText->SetText(text, params);
}

// The sign-in's reports

void PAGE_Title::OnPlatformLoginFinished(LoginPlatform platform, const std::string& error_msg,
                                         const std::string& user_id, const std::string& access_token,
                                         const std::string& user_name, ZQDLogin::ePlatformLoginExtra extra,
                                         const std::string& added_msg) {
    if (extra == ZQDLogin::ePlatformLoginExtra::AddedMsg && !added_msg.empty()) {
        const std::string name = ZQDLogin::GetLoginPlatformName(platform);
        return UpdateLoggingText(GlobalData::GetLocalizeText("PAGE_Title_LoggingPlatform", name) + added_msg);
    }
    StartRoutine(OnPlatformLoginFinishedNextFrame(platform, error_msg, user_id, access_token, user_name),
                 "OnPlatformLoginFinishedNextFrame");
}

// Takes its strings by value because it goes on after the report has returned, when references to
// the caller's strings might no longer hold.
Routine PAGE_Title::OnPlatformLoginFinishedNextFrame(LoginPlatform platform, std::string error_msg, std::string user_id,
                                                     std::string access_token, std::string user_name) {
    co_await EndOfFrame();
    SaveMainData& saved = SaveMainData::Instance();
    if (error_msg.empty()) {
        saved.SetLastLoginPlatformSuccess(true);
        // The saved platform is the one DoLogin stored at the start of this sign-in; the platform
        // argument serves only the failure text.
        ZQDLogin::Instance().PlatformLogin(user_id, access_token, user_name, GlobalData::g_LoginTypeFlag,
                                           saved.LastLoginPlatform(), Bind(this, &PAGE_Title::OnLoginHandler));
        co_return;
    }
    UpdateLoggingText("");
    LogWarning(error_msg);
    saved.SetLastLoginPlatform(LoginPlatform::None);
    const std::string text = GlobalData::GetLocalizeText("PAGE_Title_PlatformLoginFailed",
                                                         ZQDLogin::GetLoginPlatformName(platform), error_msg);
    // Any answer leads back to DoLogin. With a channel SDK that starts the next attempt at once,
    // so the message also keeps repeated failures from running on by themselves.
    POPUP_Message::OpenPopup(text, Bind(this, [this](int) { DoLogin(LoginPlatform::QuickSDK); }));
}

void PAGE_Title::OnLoginHandler(bool success, eLoginProgress progress, VRL::DisconnectErrorCode error,
                                const std::string& error_msg) {
    // Success comes in steps: the first two only change the text, a finished or fast login goes on
    // to the terms and touch-to-start, and an account selection ends the connection and starts the
    // sign-in over.
    if (success) {
        switch (progress) {
            case eLoginProgress::Connect: return UpdateLoggingText("PAGE_Title_LoginConnect");
            case eLoginProgress::Login:
                return UpdateLoggingText("PAGE_Title_LoginGetPlayerInfo", {ZQDLogin::Instance().GetWorldName()});
            case eLoginProgress::Finished:
            case eLoginProgress::FastFinished:
                SaveMainData::Instance().SetLastLoginPlatformSuccess(true);
                return OnLoginFinished(kYes, {});
            case eLoginProgress::AccountSelect:
                Network::Instance().DisconnectAll(Code::Normal, "");
                ZQDLogin::Instance().PlatformLogout(GlobalData::g_LoginPlatform);
                ForgetLastLogin();
                UpdateLoggingText("");
                DoLogin(LoginPlatform::QuickSDK);
                SaveMainData::Instance().SetLastLoginPlatformSuccess(false);
                return;
            default: return;
        }
    }

    // A failure also ends a world change that was under way, so its reply handlers and the pending
    // flag do not outlast it.
    EndWorldChange(false);
    const int code = static_cast<int>(error);
    if (code >= 4000) {
        ZQDLogin::Instance().PlatformLogout(GlobalData::g_LoginPlatform);
        ForgetLastLogin();
        UpdateLoggingText("");
        AlarmManager::Instance().Show(error_msg);
        return DoLogin(LoginPlatform::QuickSDK);
    }
    if (error == Code::LoginIncorrectPlatformKey || error == Code::LoginRegistFailed) {
        ForgetLastLogin();
        UpdateLoggingText("");
        AlarmManager::Instance().Show(error_msg);
        return DoLogin(LoginPlatform::QuickSDK);
    }
    if (error == Code::ConnectFail) {
        // Maintenance is reported at once with the text that came with it. Any other failed
        // connection is tried again while the counter lasts: it starts at 1, so the first failure
        // drops it to 0 and waits half a second, and the second shows the general message and
        // returns to the sign-in choice.
        const bool maintenance = progress == eLoginProgress::GameServerMaintenance;
        if (!maintenance && mLoginConnnectRetryCount >= 1) {
            --mLoginConnnectRetryCount;
            StartRoutine(PlatformLoginHackWait(), "PlatformLoginHackWait");
            return;
        }
        ForgetLastLogin();
        UpdateLoggingText("");
        AlarmManager::Instance().Show(maintenance ? error_msg : std::string("COMMON_ServerConnectFailed"));
        return DoLogin(LoginPlatform::QuickSDK);
    }
    ForgetLastLogin();
    GameMain::Instance().CheckDisconnectedReason(error, error_msg, Bind(this, &PAGE_Title::OnLoginHandler));
}

// A re-login that the shell began, for a connection lost before this page came or while the shell held the
// connections, ends here and has taken the place of the page's own sign-in, whose reports no longer come. Past the
// download, the page goes on from it as from its own: a full login leads to touch-to-start, a world choice closed
// without a world to a sign-in anew. A fast one kept the server's session but not the player's state, which this page
// has cleared: the page keeps a touch-to-start that its own login offers, and otherwise signs in anew. Before the
// download has closed, its popup stays, and the page signs in when it closes.
void PAGE_Title::GoOnAfterRelogin(eLoginProgress progress) {
    const bool fast = progress == eLoginProgress::FastFinished;
    if (!mDownloadFinished || (fast && IsTouchToStartOffered())) return;
    HideTouchToStart();
    if (fast) return ChooseSignIn();
    if (progress == eLoginProgress::Finished) {
        // What is still open belongs to the login before this one; OnLoginHandler goes on to open
        // the terms or the world choice anew where they are needed.
        TooltipManager::Instance().Close();
        PopupManager::Instance().CloseAll();
    }
    OnLoginHandler(true, progress, Code::Normal, "");
}

// The wait runs in a routine of its own so that the failed report can return first. The result
// comes back to OnLoginHandler, where a second failure finds the counter used up.
Routine PAGE_Title::PlatformLoginHackWait() {
    co_await WaitSeconds(kLoginRetrySeconds);
    ZQDLogin::Instance().PlatformLoginHack(Bind(this, &PAGE_Title::OnLoginHandler));
}

// Logged in

void PAGE_Title::OnLoginFinished(int button, const ValueList&) {
    // Closes any world change first. When EndWorldChange itself calls here the pending flag is
    // already down, so this call does not start a second round.
    EndWorldChange(false);
    // Only the ID popup can bring another button here; it leads back to the sign-in choice.
    if (button != kYes) return DoLogin(LoginPlatform::QuickSDK);
    if (PlayerData::Instance().AccountNeedAgree()) {
        POPUP_TermsAndConditions::OpenPopup(POPUP_TermsAndConditions::POPUP_TYPE::ACCOUNT_CREATE,
                                            Bind(this, &PAGE_Title::OnCloseTOSPopup));
        return;
    }
    OnCloseTOSPopup(kNoChoice, {});
}

void PAGE_Title::OnCloseTOSPopup(int, const ValueList&) {
    // Touch-to-start begins before the world popup opens, so dismissing the popup leaves the page
    // ready to enter. With one world or none there is nothing to choose and no popup.
    BeginTouchToStart();
    if (ZQDLogin::Instance().LoginV2DataList().Count() < 2) return;
    POPUP_WorldSelect::OpenPopup(PopupWorldSelectProperty::eOpenType::CurrentConnectedWorldInfo,
                                 Bind(this, &PAGE_Title::OnWorldSelected));
}

void PAGE_Title::BeginTouchToStart() {
    ZQDNative::Instance().GameCenterSilentConnect(false);
    ZQDNative::Instance().GooglePlaySilentConnect(true, false);
    UpdateLoggingText("");
    m_LoginBtnParent->SetAlpha(0);
    m_BackgroundCollider->SetEnabled(true);
    // IsTouchToStartOffered reads this alpha, so touches do not count until the text has become
    // visible; the enabled collider alone is not enough.
    m_TouchToStartText->SetAlpha(0);
    if (!m_TouchToStartTween->GetAnim("start_show")) return OnStartFinished();
    m_TouchToStartTween->Play("start_show", Bind(this, &PAGE_Title::OnStartFinished));
}

void PAGE_Title::OnStartFinished() {
    m_TouchToStartTween->Play("start_idle");
}

void PAGE_Title::HideTouchToStart() {
    // Stopped first, since a running animation could raise the alpha again and bring the offer
    // back with it.
    m_TouchToStartTween->StopAll();
    m_TouchToStartText->SetAlpha(0);
    m_BackgroundCollider->SetEnabled(false);
}

// A move to another world offers touch-to-start again only once its login has finished. Dismissing the popup keeps
// the world that is connected.
void PAGE_Title::OnWorldSelected(int button, const ValueList& params) {
    // Decides whether giving up the choice can keep the present world, which takes both a
    // logged-in player and a live game connection.
    const bool connected = PlayerDataBaseManager::Instance().IsLogin() && Network::Instance().IsGameConnected();
    Shared<P_LoginV2Data> world;
    if (button == kYes && params.Count() >= 1) {
        const int world_idn = params[0].GetOr(0);
        world = ZQDLogin::Instance().LoginV2DataList().Find(
            [&](const Shared<P_LoginV2Data>& entry) { return entry->world_idn == world_idn; });
    }
    // A world under maintenance is treated like a dismissed popup, and so is a world_idn that is
    // not in the list.
    if (world && !world->is_maintenance) {
        HideTouchToStart();
        mWorldChangePending = true;
        NetworkHandler& replies = NetworkHandler::Instance();
        // Either a full or a fast login can end the move, so both replies are listened for, and
        // from before the connection is opened so that neither is missed.
        replies.Add_G2C_Handler<G2C_AccountLoginPostNotify>(Bind(this, &PAGE_Title::OnWorldLoginPost));
        replies.Add_G2C_Handler<G2C_AccountFastLoginAck>(Bind(this, &PAGE_Title::OnWorldFastLogin));
        // Works for one event: it puts the login manager's handler back and then passes the event
        // on, as the manager would otherwise not hear of this connection.
        NetworkHandler::Instance().OnServerVerifiedHandler = Bind(this, [this](VRL::ServerType type) {
            OnGameServerReLoginConnected(type);
            ZQDLogin::Instance().OnServerConnected(type);
        });
        ZQDLogin::Instance().ConnectToGameServer(*world, true, true);
        return;
    }
    if (connected) return;
    // With no connection to fall back on, this counts as a failed connection: OnLoginHandler tries
    // again if the counter allows and otherwise returns to the sign-in choice.
    HideTouchToStart();
    OnLoginHandler(false, eLoginProgress::Connect, Code::ConnectFail, "");
}

// The new game server is only verified here: touch-to-start waits for the end of its login, so that a touch cannot
// enter the lobby on the old world's state.
void PAGE_Title::OnGameServerReLoginConnected(VRL::ServerType) {
    NetworkHandler::Instance().OnServerVerifiedHandler = Bind(&ZQDLogin::Instance(), &ZQDLogin::OnServerConnected);
}

void PAGE_Title::OnWorldLoginPost(const G2C_AccountLoginPostNotify&) {
    EndWorldChange(true);
}

void PAGE_Title::OnWorldFastLogin(const G2C_AccountFastLoginAck&) {
    EndWorldChange(true);
}

// After a sign-in through the login manager its own report of the end offers touch-to-start.
void PAGE_Title::EndWorldChange(bool finished) {
    NetworkHandler& replies = NetworkHandler::Instance();
    replies.Remove_G2C_Handler<G2C_AccountLoginPostNotify>(Bind(this, &PAGE_Title::OnWorldLoginPost));
    replies.Remove_G2C_Handler<G2C_AccountFastLoginAck>(Bind(this, &PAGE_Title::OnWorldFastLogin));
    // The flag is lowered before OnLoginFinished runs, because that method calls back into this
    // one; the second call then stops here.
    if (!std::exchange(mWorldChangePending, false)) return;
    // After an ID sign-in a finished change has to go on from here; for the others this would run
    // the terms and touch-to-start twice.
    if (finished && !mSignInThroughLoginManager) OnLoginFinished(kYes, {});
}

bool PAGE_Title::IsTouchToStartOffered() const {
    return m_TouchToStartText->Alpha() > 0 && !mWorldChangePending;
}

void PAGE_Title::OnTouchToStart() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!IsTouchToStartOffered()) return;
    const bool is_new = PlayerData::Instance().HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::IsNew);
    GameMain::Instance().LoadPage(is_new ? "PAGE_Prolog" : "PAGE_Main");
}

// Buttons

void PAGE_Title::OnGuestClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    POPUP_Message::OpenNoYesPopup(true, "PAGE_Title_GuestConfirm", Bind(this, [this](int button) {
                                      if (button == kYes) DoLogin(LoginPlatform::Guest);
                                  }));
}

void PAGE_Title::OnIDPWClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    DoLogin(LoginPlatform::ID_PW);
}

void PAGE_Title::OnPlatformClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    POPUP_Login::OpenPopupPlatform(Bind(this, &PAGE_Title::OnPopupLoginPlatformSelected), true);
}

void PAGE_Title::OnPopupLoginPlatformSelected(int button, const ValueList& params) {
    // Closing the popup without a platform goes back to the sign-in choice; a yes carries the
    // platform as its first value.
    if (button != kYes || params.Count() < 1) return DoLogin(LoginPlatform::QuickSDK);
    // Set before DoLogin, because the flag is read again when the platform has answered.
    GlobalData::g_LoginTypeFlag = eLoginTypeFlag::Normal;
    DoLogin(params[0].Get<LoginPlatform>());
}

void PAGE_Title::OnSinglePlatformClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Uses the same lookup that gave the button its look; an edition whose flags match no row gets
    // no sign-in from this click.
    if (const SinglePlatform* single = FindSinglePlatform(GlobalData::g_LoginAllowFlag())) DoLogin(single->platform);
}

void PAGE_Title::LoginBtnParentEnabled() {
    DoLogin(LoginPlatform::QuickSDK);
}

void PAGE_Title::OnPatchRecoveryClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_Message::OpenNoYesPopup(true, "PAGE_Title_PatchReceoveryConfirm", Bind(this, [this](int button) {
                                      if (button != kYes) return;
                                      // The page is shut down before the download starts again.
                                      // The button is disabled against a second start,
                                      // mDownloadFinished holds back GoOnAfterRelogin while the
                                      // popup is open, and the zero alpha of the text keeps
                                      // touches from entering the game while the bundles are gone.
                                      m_PatchRecovery->SetDisable(true);
                                      mDownloadFinished = false;
                                      m_TouchToStartTween->StopAll();
                                      m_TouchToStartText->SetAlpha(0);
                                      m_AccountSelect->SetAlpha(0);
                                      ZQDBundleManager::DestroyAll();
                                      m_LoginBtnParent->SetAlpha(0);
                                      POPUP_Download::OpenPopup(true, 0.01f,
                                                                Bind(this, &PAGE_Title::OnPatchRecoveryFinished), {});
                                  }));
}

void PAGE_Title::OnPatchRecoveryFinished(int) {
    m_PatchRecovery->SetDisable(false);
    mDownloadFinished = true;
    // A player who stayed logged in skips the sign-in and gets touch-to-start again, with the
    // world choice where there are several worlds.
    if (!PlayerDataBaseManager::Instance().IsLogin()) return DoLogin(LoginPlatform::QuickSDK);
    OnCloseTOSPopup(kNoChoice, {});
}

void PAGE_Title::OnAccountSelectClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const std::string text =
        GlobalData::GetLocalizeText("PAGE_Title_AccountSelectConfirm",
                                    ZQDLogin::GetLoginPlatformName(SaveMainData::Instance().LastLoginPlatform()));
    POPUP_Message::OpenCancelOkPopup(true, text, Bind(this, [this](int button) {
                                         if (button != kYes) return;
                                         PopupManager::Instance().CloseAll(true);
                                         Network::Instance().DisconnectAll(Code::Normal, "");
                                         ZQDLogin::Instance().PlatformLogout(GlobalData::g_LoginPlatform);
                                         PlayerDataBaseManager::Instance().ClearFromLogout();
                                         SaveMainData::Instance().SetLastLoginPlatformSuccess(false);
                                         // Forgotten before DoLogin, which saves the platform of
                                         // the new sign-in where one begins.
                                         ForgetLastLogin();
                                         UpdateLoggingText("");
                                         DoLogin(LoginPlatform::QuickSDK);
                                         m_AccountSelect->SetAlpha(0);
                                         m_TouchToStartTween->StopAll();
                                         m_TouchToStartText->SetAlpha(0);
                                     }));
}

// Leaving

void PAGE_Title::UnInit() {
    m_BIImage->UnSet();
    m_BITitle->UnSet();
    if (mTitleBGMObject) {
        QJ_Audio::StopAudio(mTitleBGMObject, false, 0.5f);
        mTitleBGMObject = {};
    }
    // The effect goes before its bundle is unloaded, as it may still draw from the bundle's
    // assets.
    if (!mTITLE_EFFECT.empty()) FxParticleCamera::Instance().DestroyEffect(mTITLE_EFFECT);
    if (mTitleBundle) {
        mTitleBundle->Unload(true);
        mTitleBundle = nullptr;
    }
    m_BGImageLoader->UnSet();
    PageBase::UnInit();
}

}  // namespace zqd
