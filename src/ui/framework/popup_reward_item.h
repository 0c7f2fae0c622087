#pragma once

#include "base/routine.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/reward.h"

namespace zqd {

class GameTweenContainer;
class LocalizeText;
class UILabel;
class UIRewardListItem;

// Announces rewards one at a time in a large slot, with what was gained; a next button steps through several. An effect
// may bring the frame in.
class POPUP_RewardItem : public PopupOf<PopupRewardItemProperty> {
    ZQD_COMPONENT(POPUP_RewardItem, PopupBase);

public:
    static void OpenPopup(const Shared<CS_RewardData>& reward, eREWARD_EFFECT_ID effect,
                          delegatePopupCallback callback);
    // `gainText` is a text key that replaces the gain line.
    static void OpenPopup(const Shared<CS_RewardData>& reward, eREWARD_EFFECT_ID effect, std::string gainText,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void UnInit() override;
    void OnNextRewardClicked();

    // How many rewards have been shown.
    int ShowCount() const { return mShowCount; }

    Ref<UIPanel> m_EffectBackPanel;
    Ref<UIPanel> m_EffectFrontPanel;
    List<Ref<GameTweenContainer>> m_FrameAnims;
    Ref<UILabel> m_ItemText;
    Ref<UIRewardListItem> m_Reward;
    Ref<LocalizeText> m_GainText;
    Ref<UIWidget> m_ButtonsRoot;
    Ref<UIWidget> m_SingleBtn;
    Ref<UIWidget> m_DoubleBtn;
    Ref<LocalizeText> m_NextBtnText;
    Ref<LocalizeText> m_achievementTitle;

private:
    void OnLateUpdate() override;
    Routine PlayEffect();
    void OnFrameOpened();
    void SwitchReward(const Shared<CS_RewardData>& reward, bool at_once);
    void ShowReward();
    void ShowRemaining();

    std::string mEffectID;
    int mLastUpdateEffectRenderQ = -1;
    Ref<UIPanel> mCurrentEffectPanel;
    int mShowCount = 0;
    Shared<CS_RewardData> mTmpRewardData;
};

}  // namespace zqd
