#pragma once

#include "base/version.h"
#include "core/singleton.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"

namespace zqd {

// The state of the account.
class PlayerData : public VRL::Singleton<PlayerData> {
public:
    Version ServerVersion() const;
    Shared<CS_AppConfig> GetAppConfig() const { return mAppConfig; }
    Shared<CS_GameConfig> GameConfig() const;
    Shared<CS_PointChargeConfig> GetPointChargetConfig(ePOINT_TYPE type) const;

private:
    Shared<CS_AppConfig> mAppConfig = MakeShared<CS_AppConfig>();
};

}  // namespace zqd
