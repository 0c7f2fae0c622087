// The flows that the player state and the device start, installed as the program starts.

#include "flows/portal_choice.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "player/player_package_data.h"
#include "shell/chatting_manager.h"
#include "system/shell.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Carries calls made through the PlayerFlows interface to the screens and managers that answer
// them, so the caller needs no knowledge of the shell or the UI. The object holds no state and
// looks up the singletons at the time of a call, so it can be created before they are. One
// instance is installed during static initialisation, at the end of the file.
class ScreenFlows final : public PlayerFlows {
public:
    void ShowToast(const std::string& text) override { AlarmManager::Instance().Show(text); }
    void RefreshBadges() override { IconAlarmManager::Instance().AllUpdate(); }
    void SetTalkTypingSpeed(int speed) override { Tutorial::Current().SetTalkTypingSpeed(speed); }
    bool CheckUnLockContent(const std::string& content_name) override {
        return Tutorial::Current().CheckUnLockContent(content_name);
    }
    void OpenPortalChoice(ePORTAL_TYPE type) override { OpenPortalPopup(type); }
    void SetupBlockUser(const SharedList<std::string>& names) override {
        ChattingManager::Instance().SetupBlockUser(names);
    }
    void EnterBattleChannel(bool enter) override { ChattingManager::Instance().EnterBattleChannel(enter); }
    void CheckPointAlarm() override { GameMenu::Current().CheckPointAlarm(); }
    void OfferPackagesOnPopupOpen(const std::string& popup_name) override {
        PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::POPUPOpen, 0, 0, 0,
                                                                     popup_name, nullptr);
    }
    void PlayClickSound() override { SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A); }
    void ShowRealRewards(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> reward_apply_data,
                         eREWARD_EFFECT_ID effect_id) override {
        // The rewards run as a routine on the shell's main object, so the caller does not wait
        // here for them to finish.
        Shell::Current().Main()->StartRoutine(PlayerData::Instance().RealRewardProcess(
            std::move(real_reward_list), std::move(reward_apply_data), false, effect_id));
    }
};

// The comma expression gives the constant a value, so Install runs while the program's statics are
// set up. Their order across files is not fixed, so the ScreenFlows constructor must not lean on
// another file's objects.
[[maybe_unused]] const bool kIsInstalled = (PlayerFlows::Install(std::make_unique<ScreenFlows>()), true);

}  // namespace
}  // namespace zqd
