#pragma once

#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

class LocalizeText;
class PWDM_ZuriredirDungeonInfo;
class TweenScale;
class UISprite;
enum class eACHIEVE_GROUP_TYPE : int32_t;
struct AchievementStepInfo;

// One step of a second-world dungeon's star achievement: its reward and the stars it needs, marked once taken and
// pulsing while it can be taken.
class PWDM_ZuriredirAchieveReward : public UIRewardListItem {
    ZQD_COMPONENT(PWDM_ZuriredirAchieveReward, UIRewardListItem);

public:
    using UIRewardListItem::Init;
    void Init(eACHIEVE_GROUP_TYPE group, const Shared<AchievementStepInfo>& step,
              const Ref<PWDM_ZuriredirDungeonInfo>& owner);
    void CheckRefresh();
    void OnClick();

    bool IsTakeEnable() const { return mIsTakeEnable; }

    Ref<UIWidget> m_StarTable;
    Ref<LocalizeText> m_StepCountText;
    Ref<TweenScale> m_TakeEnableTween;
    Ref<UISprite> m_FinishedIcon;

private:
    Shared<AchievementStepInfo> mAchieveData;
    eACHIEVE_GROUP_TYPE mAchieveGroupType{};
    bool mIsTakeEnable = false;
    Ref<PWDM_ZuriredirDungeonInfo> mDungeonInfo;
};

}  // namespace zqd
