/*
 * Describes the popups that announce gains: account levels, rewards and newly unlocked contents.
 * The opener hands over reward records it already has, with optional texts, icons or effects that
 * change how they are announced.
 */
#pragma once

#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "ui/requests/popup_property.h"

// The popup requests of rewards and unlocked contents.

namespace zqd {

class AchievementInfo;

struct POPUPAccountLevelUpProperty : PopupProperty {
    POPUPAccountLevelUpProperty() : PopupProperty("POPUP_AccountLevelUp") {}

    // The old and new values travel as pairs, so the opener must keep the old level and stamina
    // before the player's data is updated.
    int m_PreLevel = 0;
    int m_NextLevel = 0;
    int m_PreStaminaNow = 0;
    int m_NextStaminaNow = 0;
    int m_PreStaminaMax = 0;
    int m_NextStaminaMax = 0;
    // Goes to the popups of the contents that the new level unlocks.
    delegatePopupCallback m_OnCloseUnlockPopupHandler;
};

struct PopupMultiRewardItemProperty : PopupProperty {
    PopupMultiRewardItemProperty() : PopupProperty("POPUP_MultiRewardItem") {}

    List<Shared<CS_RewardData>> m_RewardDataList;
    // Lists kinds of reward, not single records, so one entry stands for each record of that type.
    List<eREWARD_TYPE> m_IgnoreRewards;
    bool m_FromTake = true;
};

struct PopupRewardItemProperty : PopupProperty {
    PopupRewardItemProperty() : PopupProperty("POPUP_RewardItem") {}

    std::string m_CustomGainText;
    List<Shared<CS_RewardData>> m_RewardDataList;
    eREWARD_EFFECT_ID m_EffectID{};
    // A shared handle that starts unset; a request for rewards from elsewhere leaves it so.
    Shared<AchievementInfo> m_AchievementInfo;
};

struct PopupRewardPackProperty : PopupProperty {
    PopupRewardPackProperty() : PopupProperty("POPUP_RewardPack") {}

    std::string m_Title;
    Shared<CS_RewardPackListData> m_RewardPackList;
    Shared<CS_RewardApplyData> m_ApplyData;
};

struct POPUPUnlockContentsProperty : PopupProperty {
    POPUPUnlockContentsProperty() : PopupProperty("POPUP_UnlockContents") {}

    List<Shared<CS_ClientUnlockContent>> m_DataList;
    std::string m_CustomIcon;
    std::string m_CustomText;
};

}  // namespace zqd
