#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/delegate.h"
#include "base/installed.h"

namespace zqd {

// What the player's state asks of the device: advertisements, push notifications and the store. The platform installs
// its own at start-up; until then nothing is shown or sent, and a load of the store's products fails at once.
class PlayerDevice : public Installed<PlayerDevice> {
public:
    virtual ~PlayerDevice() = default;

    // The unit that is loading, none without advertisements.
    virtual std::string AdMob_PreloadRewardBasedVideo(const std::string& /*ad_unit_id*/,
                                                      const std::string& /*ad_unit_test_id*/, bool /*is_first_load*/) {
        return {};
    }
    virtual bool IsAdMobInitialized() const { return false; }
    virtual bool IsAdMobEnabled() const { return false; }

    virtual void PushSubscription(bool /*enable*/) {}
    virtual void SendPushTags(const std::map<std::string, std::string>& /*tags*/) {}

    // Reads the purchases that were paid but not yet granted.
    virtual void LoadSavedData() {}
    virtual void DoStoreProductLoad(Delegate<void(bool success)> callback) { callback(false); }
};

}  // namespace zqd
