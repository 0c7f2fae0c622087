#pragma once

#include "base/list.h"
#include "base/routine.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

class LocalizeText;
class TweenRotation;
class TweenScale;
class UIDisable;
class UIRect;
class UIScrollBar;
class UISoulTower2Achievement;
class UIWidget;
enum class eACHIEVE_GROUP_TYPE : int32_t;
struct AchievementStepInfo;
struct G2C_AchievementTakeRewardAck;

// One step of the tower's star achievement: the stars it needs and its reward, marked once taken, covered while it
// is not the step being worked on, and pulsing while its reward can be taken.
class UISoulTowerAchievementContent : public UIRewardListItem {
    ZQD_COMPONENT(UISoulTowerAchievementContent, UIRewardListItem);

public:
    using UIRewardListItem::Init;
    using UIRewardListItem::Setup;
    void Init(const Ref<UISoulTower2Achievement>& owner);
    void Setup(const AchievementStepInfo& step, bool received, bool disabled, bool take_enabled);
    void OnClick();

    bool IsEnableTake() const { return mIsEnableTake; }

    Ref<UIWidget> m_StarTable;
    Ref<LocalizeText> m_StarLabel;
    Ref<TweenScale> m_ScaleTween;
    Ref<UIDisable> m_Disable;
    Ref<UIWidget> m_ReceivedMark;
    Ref<UIWidget> m_TakeEnable;
    List<Ref<TweenRotation>> m_RotationTweens;

private:
    Ref<UISoulTower2Achievement> mSoulTowerAchievement;
    bool mIsEnableTake = false;
};

// The steps of one achievement group beside the second tower's floors, with the progress towards the next step and
// the taking of its reward.
class UISoulTower2Achievement : public Component {
    ZQD_COMPONENT(UISoulTower2Achievement, Component);

public:
    // Without a row for the group the panel stays as it is.
    void Init(eACHIEVE_GROUP_TYPE group);
    void Refresh(bool instant);
    void UnInit();
    void SetShow(bool show);
    void UpdateWidgetsAchors();
    void OnTakeReward();

    eACHIEVE_GROUP_TYPE AchievementGroupType() const { return mAchievementGroupType; }
    const List<Shared<AchievementStepInfo>>& AchievementStepInfoList() const { return mAchievementStepInfoList; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_Title;
    Ref<UIWidget> m_StarTable;
    Ref<LocalizeText> m_StarCount;
    List<Ref<UIRect>> m_NeedUpdateAchors;
    Ref<UIScrollBar> m_ScrollBar;
    Ref<UIDraggablePanel2> m_ScrollView;

private:
    using Items = UIDraggablePanel2::Items;
    void OnInitAchievement(const Items& items);
    void OnChangeAchievement(const Items& items);
    void OnUnInitAchievement(const Items& items);
    void G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet);
    Routine TakeRewardProcess(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> reward_data);

    eACHIEVE_GROUP_TYPE mAchievementGroupType{};
    List<Shared<AchievementStepInfo>> mAchievementStepInfoList;
};

}  // namespace zqd
