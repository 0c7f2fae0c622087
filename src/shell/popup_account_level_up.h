#pragma once

#include "base/routine.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/reward.h"

namespace zqd {

class LocalizeText;
class UILabel;

// Celebrates a new account level: the level, the stamina before and after, and what it means for card levels. Once
// closed it records the contents that the level unlocks, so that their popups follow, in place of the caller's
// callback.
class POPUP_AccountLevelUp : public PopupOf<POPUPAccountLevelUpProperty> {
    ZQD_COMPONENT(POPUP_AccountLevelUp, PopupBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_AccountLevelUp);
    static constexpr const char* EFFECT_ID = "UI_AccountLevelUp";

    static void OpenPopup(int preLevel, int nextLevel, int preStaminaNow, int nextStaminaNow, int preStaminaMax,
                          int nextStaminaMax, delegatePopupCallback closed, delegatePopupCallback unlockPopupClosed);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void Close() override;
    void OnCloseAnimFinished() override;
    void UnInit() override;

    Ref<UIPanel> m_Panel;
    Ref<UILabel> m_NextLevel;
    Ref<UILabel> m_PreStaminaNow;
    Ref<UILabel> m_NextStaminaNow;
    Ref<UILabel> m_PreStaminaMax;
    Ref<UILabel> m_NextStaminaMax;
    Ref<UILabel> m_PreCardLevelUp;
    Ref<UILabel> m_NextCardLevelUp;
    Ref<LocalizeText> m_ThirdText;

private:
    Routine OfferPackages(float delay);

    int mLevel = 0;
    int mUpLevel = 0;
};

}  // namespace zqd
