// The flows that the player state starts, installed as the program starts.

#include "flows/portal_choice.h"
#include "player/player_flows.h"
#include "ui/alarm_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Lets the player state reach the alarms, badges, tutorial and portal popup through the
// PlayerFlows interface, without including the screens' headers itself.
class ScreenFlows final : public PlayerFlows {
public:
    void ShowToast(const std::string& text) override { AlarmManager::Instance().Show(text); }
    void RefreshBadges() override { IconAlarmManager::Instance().AllUpdate(); }
    void SetTalkTypingSpeed(int speed) override { Tutorial::Current().SetTalkTypingSpeed(speed); }
    bool CheckUnLockContent(const std::string& content_name) override {
        return Tutorial::Current().CheckUnLockContent(content_name);
    }
    void OpenPortalChoice(ePORTAL_TYPE type) override { OpenPortalPopup(type); }
};

// Initializing this constant is what performs the installation; the comma expression then yields
// true. Nothing reads the value, but removing the line would leave the flows uninstalled.
[[maybe_unused]] const bool kIsInstalled = (PlayerFlows::Install(std::make_unique<ScreenFlows>()), true);

}  // namespace
}  // namespace zqd
