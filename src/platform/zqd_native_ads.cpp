/*
 * Loads and shows rewarded videos and reports each step to the callback of the current request.
 * AdMob_Init binds the service's events and enables ads; until then the other entry points refuse.
 * A request loads an ad, or takes one that is ready, and OnAdLoaded shows it, while a preload uses
 * the same path but leaves the ad waiting. Every event passes through AdMob_ChangeState, which
 * records the state and calls the callback. A request ends when the ad closes, fails to load or
 * times out.
 */
#include "base/log.h"
#include "core/md5_string.h"
#include "net/packets/config.h"
#include "platform/qjn_system.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "system/shell.h"
#include "tables/app_property_info.h"

namespace zqd {

namespace {

constexpr int kDefaultLoadSeconds = 30;
constexpr int kLoadTimedOut = -7;

bool IsRelease() {
    return GlobalData::g_ServiceType == eServiceType::Release;
}

}  // namespace

void ZQDNative::AdMob_Init() {
    // Reset before the app table is read, so an app without an ad entry ends with ads disabled and
    // no flag left from an earlier start.
    _is_admob_show_when_loaded = _is_admob_rewarded = _is_check_load_expire = _is_pause_preload_check = false;
    mIsAdMobEnabled = UseAdMobPreload = false;
    const auto app = AppPropertyInfoManager::Instance().CurrentAppInfo();
    mAds = app && app->AdMobProperty ? DeviceServices::Instance().ads : nullptr;
    if (!mAds) return;

    mAds->Init();
    if (Text placement = app->AdMobProperty->VunglePlacement; !placement.empty()) mAds->StartMediation(placement);
    mAds->on_loaded = Bind(this, &ZQDNative::OnAdLoaded);
    mAds->on_load_failed = Bind(this, &ZQDNative::OnAdLoadFailed);
    mAds->on_opened = Bind(this, [this] { AdMob_ChangeState(eAdMobState::Opened); });
    mAds->on_started = Bind(this, [this] { AdMob_ChangeState(eAdMobState::Started); });
    mAds->on_rewarded = Bind(this, [this](Text item, int count) {
        // Remembered until the ad closes, because the closing event does not say whether a reward
        // was earned.
        _is_admob_rewarded = true;
        AdMob_ChangeState(eAdMobState::Rewarded, 0, "", item, count);
    });
    mAds->on_closed = Bind(this, &ZQDNative::OnAdClosed);
    mAds->on_left_application = Bind(this, [this] {
        _is_pause_preload_check = false;
        AdMob_ChangeState(eAdMobState::LeftApplication);
    });
    mIsAdMobEnabled = true;
}

bool ZQDNative::AdMob_SetTestDevice() {
    // A filled AdMob_TestID means the device has already been registered, so that happens once.
    // Release builds register none.
    if (IsRelease() || !AdMob_TestID.empty()) return true;
    AdMob_TestID = VRL::MD5String::GetHashString(QJN_System::Instance().GetDeviceAdID());
    mAds->AddTestDevice(AdMob_TestID);
    return true;
}

std::string ZQDNative::AdMob_PreloadRewardBasedVideo(Text ad_unit_id, Text ad_unit_test_id, bool is_first_load) {
    // The test unit is used only outside release and when one is given; otherwise the real unit
    // applies.
    const std::string unit = IsRelease() || ad_unit_test_id.empty() ? ad_unit_id : ad_unit_test_id;
    if (unit.empty() || !IsAdMobInitialized() || !mIsAdMobEnabled) return {};
    // Nothing new is loaded while an ad is ready or on show, but the caller still gets the unit
    // name.
    if (mAds->IsLoaded() || _is_pause_preload_check) return unit;
    if (is_first_load) AdMob_SetTestDevice();
    mAds->unit_id = unit;
    UseAdMobPreload = true;
    _is_admob_show_when_loaded = false;
    mAds->Load();
    return unit;
}

bool ZQDNative::AdMob_RequestRewardBasedVideo(Text ad_unit_id, AdMob_Callback callback) {
    if (!IsAdMobInitialized() || !mIsAdMobEnabled || !AdMob_SetTestDevice()) return false;
    ++mAdRequestCount;
    AdMob_CallbackHandler = std::move(callback);
    AdMob_ChangeState(eAdMobState::LoadBegin);
    mAds->unit_id = ad_unit_id;
    _is_admob_rewarded = false;
    // Both flags must be set before the IsLoaded check, because OnAdLoaded reads this one to
    // decide whether to show the ad.
    _is_admob_show_when_loaded = true;
    if (mAds->IsLoaded()) {
        OnAdLoaded();
        return true;
    }
    const auto config = PlayerData::Instance().GameConfig();
    const int seconds = config ? config->adreward_loading_timeout : 0;
    // Armed before Load, so that an answer given during Load can switch the check off again. A
    // missing config or a timeout of 0 gives 30 seconds.
    AdMob_LoadExpireCheck(static_cast<float>(seconds > 0 ? seconds : kDefaultLoadSeconds));
    mAds->Load();
    return true;
}

void ZQDNative::AdMob_LoadExpireCheck(float seconds) {
    _is_check_load_expire = true;
    // The timer is not withdrawn, so it carries its request number. If request 1 loads and request
    // 2 starts before the first timer fires, 1 no longer equals 2 and the newer request is left
    // alone.
    Shell::Current().Main()->CallLater(seconds, Bind(this, [this, request = mAdRequestCount] {
                                           if (request == mAdRequestCount && _is_check_load_expire && !mAds->IsLoaded())
                                               OnAdLoadFailed(kLoadTimedOut, "");
                                       }));
}

void ZQDNative::AdMob_ChangeState(eAdMobState state, int error_code, Text error, Text reward_item, int reward_count) {
    AdMob_State = state;
    const bool is_last =
        state == eAdMobState::Closed || state == eAdMobState::ClosedWithReward || state == eAdMobState::LoadFailed;
    (is_last ? AdMob_CallbackHandler.Take() : AdMob_CallbackHandler)(state, error_code, error, reward_item,
                                                                     reward_count);
}

void ZQDNative::OnAdLoaded() {
    _is_check_load_expire = false;
    const bool show = std::exchange(_is_admob_show_when_loaded, false);
    if (show) _is_pause_preload_check = true;
    // Reported before Show, so the caller hears Loaded ahead of Opened.
    AdMob_ChangeState(eAdMobState::Loaded);
    if (show) mAds->Show();
}

void ZQDNative::OnAdLoadFailed(int code, Text error) {
    // Clearing the show flag also means that an ad arriving after a timeout is not shown unasked.
    _is_check_load_expire = _is_admob_show_when_loaded = _is_pause_preload_check = false;
    mAds->unit_id.clear();
    AdMob_ChangeState(eAdMobState::LoadFailed, code, error);
}

void ZQDNative::OnAdClosed() {
    _is_pause_preload_check = false;
    AdMob_ChangeState(std::exchange(_is_admob_rewarded, false) ? eAdMobState::ClosedWithReward : eAdMobState::Closed);
    // Runs after the caller has been told, and fetches the next ad for the unit already set.
    if (UseAdMobPreload) mAds->Load();
}

}  // namespace zqd
