#pragma once

#include "base/version.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"
#include "player/player_data_base.h"

namespace zqd {

// The state of the account.
class PlayerData : public PlayerDataSingleton<PlayerData> {
public:
    void Init() override;
    Shared<CS_PageMainConfig> PageMainConfig() const;
    bool HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG flag) const;
    bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type) const;
    bool IsLockedContent(const std::string& content_name, int& level) const;
    std::string GetPlayerTextParse(const std::string& text) const;
    void SetAddictionRuntimeOfflineTime(int seconds);
    Version ServerVersion() const;
    Shared<CS_AppConfig> GetAppConfig() const { return mAppConfig; }
    Shared<CS_GameConfig> GameConfig() const;
    Shared<CS_PointChargeConfig> GetPointChargetConfig(ePOINT_TYPE type) const;

private:
    Shared<CS_AppConfig> mAppConfig = MakeShared<CS_AppConfig>();
};

}  // namespace zqd
