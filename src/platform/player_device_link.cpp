/*
 * Installs, during static initialisation, a PlayerDevice whose overrides forward to ZQDNative for
 * advertisements and push and to ZQDIAP for saved data and store products. Each override fetches
 * its singleton at the moment of the call, so installing the device touches neither service.
 */
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
#include "player/player_device.h"

namespace zqd {

namespace {

// The player's state reaches the phone's advertisements, push service and store through the platform's services.
class PlatformDevice final : public PlayerDevice {
public:
    std::string AdMob_PreloadRewardBasedVideo(const std::string& ad_unit_id, const std::string& ad_unit_test_id,
                                              bool is_first_load) override {
        return ZQDNative::Instance().AdMob_PreloadRewardBasedVideo(ad_unit_id, ad_unit_test_id, is_first_load);
    }
    bool IsAdMobInitialized() const override { return ZQDNative::Instance().IsAdMobInitialized(); }
    bool IsAdMobEnabled() const override { return ZQDNative::Instance().IsAdMobEnabled(); }

    void PushSubscription(bool enable) override { ZQDNative::Instance().PushSubscription(enable); }
    void SendPushTags(const std::map<std::string, std::string>& tags) override {
        ZQDNative::Instance().SendPushTags(tags);
    }

    void LoadSavedData() override { ZQDIAP::Instance().LoadSavedData(); }
    void DoStoreProductLoad(Delegate<void(bool success)> callback) override {
        ZQDIAP::Instance().DoStoreProductLoad(std::move(callback));
    }
};

// The comma expression runs Install for its effect and yields true. Nothing refers to the constant
// by name, so the object file itself must be linked in for the installation to happen.
[[maybe_unused]] const bool kIsInstalled = (PlayerDevice::Install(std::make_unique<PlatformDevice>()), true);

}  // namespace

}  // namespace zqd
