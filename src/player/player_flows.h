#pragma once

#include <memory>
#include <string>

#include "base/installed.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "player/flow_answer.h"
#include "player/record_lists.h"
#include "system/global_data.h"
#include "system/url_data.h"

namespace zqd {

// What a reply or a change of the player's data asks of the screen. Until the shell installs its own, nothing shows.
class PlayerFlows : public Installed<PlayerFlows> {
public:
    virtual ~PlayerFlows() = default;

    // A toast of the text of a key, or of a text that is no key as it stands. It replaces the one that is showing.
    template <class... Args>
    void Toast(const StringKey& key, const Args&... args) {
        ShowToast(GlobalData::GetLocalizeText(key, args...));
    }
    virtual void ShowToast(const std::string& /*text*/) {}
    // The data behind the badges has changed.
    virtual void RefreshBadges() {}
    // The server's configuration gives how fast the tutorial's talks are typed.
    virtual void SetTalkTypingSpeed(int /*speed*/) {}
    // Whether the tutorial of a content that a level opened is due, as the tutorial then leads the way.
    virtual bool CheckUnLockContent(const std::string& /*content_name*/) { return false; }
    // The server's list of a mode's portals has arrived: the player picks one.
    virtual void OpenPortalChoice(ePORTAL_TYPE /*type*/) {}
    // The chat client takes the players that the account has blocked, and leaves a raid room's battle channel with it.
    virtual void SetupBlockUser(const SharedList<std::string>& /*names*/) {}
    virtual void EnterBattleChannel(bool /*enter*/) {}
    // A purchase has changed the account's points: the menu bar marks them again.
    virtual void CheckPointAlarm() {}
    // A popup whose opening may offer packages has opened.
    virtual void OfferPackagesOnPopupOpen(const std::string& /*popup_name*/) {}
    // A button of a web page was pressed, which sounds as the game's own do.
    virtual void PlayClickSound() {}
    // A purchase's rewards have come, which the popups show one after another; they apply nothing.
    virtual void ShowRealRewards(SharedRecords<CS_RewardData> /*real_reward_list*/,
                                 Shared<CS_RewardApplyData> /*reward_apply_data*/, eREWARD_EFFECT_ID /*effect_id*/) {}
};

}  // namespace zqd
