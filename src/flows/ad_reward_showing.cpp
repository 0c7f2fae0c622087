// Showing a rewarding advert: its preparation on the server, the video, the claim and the outcome.

#include "client/input_lock.h"
#include "client/network.h"
#include "core/random.h"
#include "net/packets/purchase.h"
#include "platform/zqd_native.h"
#include "player/player_ad_reward_data.h"
#include "player/player_data.h"
#include "system/shell.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {
namespace {

// Carries one rewarded advert from the request to the caller's callback. DoAdRewardPrepare asks
// the server, whose acceptance starts the video through RequestVideo, and a video closed with a
// reward leads to ClaimReward and a second answer from the server. The key, the string value and
// the callback stay in members between these steps. Once the request is sent, success and failure
// alike finish in ClearRuntimData, which undoes the waiting state and the video mode and then
// calls back.
void ShowLoadFailure(int error_code, const std::string& error) {
    std::string text = GlobalData::GetLocalizeText("COMMON_AdRewardLoadFailed", error_code);
    if (!error.empty()) text += "\n(" + error + ")";
    POPUP_Message::OpenPopup(text);
}

// EndWaiting undoes these three one for one, so anything added here needs its counterpart there.
void BeginWaiting() {
    InputLock::Lock();
    Shell::Current().ShowIndicator(true);
    AlarmManager::Instance().ShowRepeat(-1, "COMMON_AdRewardLoading");
}

void EndWaiting() {
    InputLock::Unlock();
    Shell::Current().ShowIndicator(false);
    AlarmManager::Instance().CloseAlarm();
}

// A video puts the game in the background, which must not count as a pause or as a dead connection.
void SetVideoUnderWay(bool under_way) {
    ZQDNative::Instance().SetGamesServiceForwardsPause(!under_way);
    Network::Instance().SetPingCheckEnable(!under_way, 0);
}

}  // namespace

void PlayerAdRewardData::DoAdRewardPrepare(int ad_idn, eAdType ad_type, delOnAdRewardCallback callback,
                                           std::string value) {
    // An unknown advert is answered before any member is touched. The callback still runs, with
    // false for "no error" and false for "rewarded", so the caller is not left waiting.
    if (!FindConfig(ad_idn, ad_type)) {
        ShowLoadFailure(ToNumber(eAdRewardResult::NotFoundAd), "");
        return callback(false, false);
    }
    mStringValue = std::move(value);
    mAdRewardCallback = std::move(callback);
    // The same key goes out with the prepare request and again with the claim, so it has to stay
    // unchanged until ClearRuntimData resets it.
    _RewardKey = VRL::Random::Instance()._Next();

    C2G_AdRewardPrepare request;
    request.ad_idn = ad_idn;
    request.ad_type = ad_type;
    request.ad_key = _RewardKey;
    Network::Instance().Ask(request, Bind(this, &PlayerAdRewardData::G2C_AdRewardPrepareAckHandler));
}

void PlayerAdRewardData::G2C_AdRewardPrepareAckHandler(const G2C_AdRewardPrepareAck& packet) {
    if (packet.result != eAdRewardResult::Success) return ClearRuntimData(true, ToNumber(packet.result), "", false);
    // Set before the video is requested, so that the pause forwarding and the ping check are
    // already off when it comes up.
    SetVideoUnderWay(true);
    BeginWaiting();
    // False covers both an advert type other than AdMob and a request the native layer turned
    // down. Either way the player sees the InvalidPrepare code.
    if (!RequestVideo(packet)) ClearRuntimData(true, ToNumber(eAdRewardResult::InvalidPrepare), "", false);
}

bool PlayerAdRewardData::RequestVideo(const G2C_AdRewardPrepareAck& packet) {
    using State = ZQDNative::eAdMobState;
    if (packet.ad_type != eAdType::AdMob) return false;
    // The advert's number is captured by copy because the states arrive after the packet reference
    // has gone.
    const auto on_state = [this, ad_idn = packet.ad_idn](State state, int error_code, const std::string& error,
                                                         const std::string& reward_item, int reward_count) {
        if (state == State::Loaded) EndWaiting();
        if (state == State::Closed) ClearRuntimData(false, 0, "", false);
        // Nothing is cleared yet, since the claim still needs the key. The ping check therefore
        // stays off until the server has answered the claim.
        if (state == State::ClosedWithReward) ClaimReward(ad_idn, reward_item, reward_count);
        if (state == State::LoadFailed) ClearRuntimData(true, error_code, error, false);
    };
    return ZQDNative::Instance().AdMob_RequestRewardBasedVideo(packet.ad_unit_id, Bind(this, on_state));
}

void PlayerAdRewardData::ClaimReward(int ad_idn, const std::string& reward_item, int reward_count) {
    C2G_AdRewardExecute request;
    request.ad_idn = ad_idn;
    request.ad_type = eAdType::AdMob;
    request.ad_key = _RewardKey;
    request.ad_unit_id = ZQDNative::Instance().AdMob_GetRewardedVideoUnitID();
    request.reward_type = reward_item;
    request.reward_amount = reward_count;
    if (!mStringValue.empty()) request.value = mStringValue;
    Network::Instance().Ask(request, Bind(this, &PlayerAdRewardData::G2C_AdRewardExecuteAckHandler));
}

void PlayerAdRewardData::G2C_AdRewardExecuteAckHandler(const G2C_AdRewardExecuteAck& packet) {
    // A refused claim shows its own message here and passes no error on, so the callback gets
    // (true, false), just as for a video closed without a reward.
    const bool rewarded = packet.result == eAdRewardResult::Success;
    if (!rewarded) {
        POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("COMMON_AdRewardExecFailed", ToNumber(packet.result)));
    } else if (packet.real_reward_list) {
        Shell::Current().Main()->StartRoutine(PlayerData::Instance().RealRewardProcess(
            packet.real_reward_list, packet.reward_apply_data, false, eREWARD_EFFECT_ID::UI_GetItem, nullptr));
    }
    ClearRuntimData(false, 0, "", rewarded);
}

void PlayerAdRewardData::ClearRuntimData(bool has_error, int error_code, const std::string& error, bool rewarded) {
    _RewardKey = 0;
    EndWaiting();
    SetVideoUnderWay(false);
    if (has_error) ShowLoadFailure(error_code, error);
    // Comes last so that a callback which starts another advert does not have its new key wiped or
    // its waiting state ended by the lines above.
    mAdRewardCallback.Take()(!has_error, rewarded);
}

}  // namespace zqd
