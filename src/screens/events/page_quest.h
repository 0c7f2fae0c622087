#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "net/packets/mission_enums.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class PAGE_Quest;
class UIButton;
class UIDraggablePanel2;
class UIGrid;
class UIIcon;
class UILabel;
class UIPageQuestAchievement;
class UIPageQuestMission;
class UIProgressBar;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UIWidget;

// A tab of the quest page, for one kind of quest.
class UIPageQuestTabButton : public UITabButton {
    ZQD_COMPONENT(UIPageQuestTabButton, UITabButton);

public:
    ZQD_NESTED_ENUM(eQUEST_TYPE, int32_t, None, Achievement, MissionDaily, MissionWeekly, MissionMonthly);

    void Init(Delegate<void(Ref<UITabButton>)> clicked) override;

    eQUEST_TYPE m_QuestType = eQUEST_TYPE::None;
};

// One mission of a cycle: its progress and reward, and a button that takes the reward or goes to the content.
class UIPageQuestMissionContent : public Component {
    ZQD_COMPONENT(UIPageQuestMissionContent, Component);

public:
    void Init(const Ref<UIPageQuestMission>& body);
    void UnInit();
    void Setup(int mission_idn, const std::string& icon_name, const std::string& mission_name,
               const std::string& description, int progress, int progress_max, const Shared<CS_RewardData>& reward_data,
               bool is_enable, bool is_disable);
    void OnTakeButtonClicked();

    Ref<UIIcon> m_MissionIcon;
    Ref<UILabel> m_MissionName;
    Ref<UILabel> m_MissionDescription;
    Ref<UIProgressBar> m_ProgressBar;
    Ref<UILabel> m_Progress;
    Ref<LocalizeText> m_MissiontRewardText;
    Ref<UIRewardListItem> m_RewardIcon;
    Ref<UISpriteMulti> m_TakeButton;
    Ref<UISpriteMulti> m_TakeButtonIcon;
    Ref<UISprite> m_Disable;

private:
    int mMissionIDN = 0;
    Ref<UIPageQuestMission> mUIPageQuestMission;
};

// The body of the three mission tabs: the missions of the tab's cycle, the reward for completing the cycle, and the
// countdown to the cycle's reset. It fetches the missions again on a new day.
class UIPageQuestMission : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageQuestMission, UITabButtonBodyBase);

public:
    void Init(const Ref<PAGE_Quest>& page);
    void UnInit();
    void Begin() override;
    void Show() override;
    void Hide() override;

    void GetMissionData();
    void Refresh(bool reset_position);
    void UpdateMissionCycleComplete(eMISSION_CYCLE_TYPE cycle_type, const Shared<CS_RewardData>& reward, int progress,
                                    int progress_max, bool is_take_enable);
    void UpdateUnActiveMissionCycleComplete(eMISSION_CYCLE_TYPE cycle_type, const Shared<CS_MissionData>& mission);
    void SetMissionCycleReward(bool is_active);
    void UpdateResetTime();
    void OnMissionRewardTake(int mission_idn);
    void OnMissionCycleCompleteRewardTakeClicked();
    void OnUnActiveMissionCycleCompleteRewardTakeClicked();

    // The start and end of a cycle that holds the time.
    static std::pair<DateTime, DateTime> CycleBounds(eMISSION_CYCLE_TYPE cycle, DateTime now, bool begins_sunday);

    const Records<CS_MissionData>& MissionList() const { return mMissionList; }
    bool HasResetTime() const { return mHasResetTime; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_MissionCycleTitle;
    Ref<UIWidget> m_ActiveMissionCycleReward;
    Ref<UIRewardListItem> m_MissionCycleCompleteReward;
    Ref<UILabel> m_MissionCycleCompleteRewardText;
    Ref<UIProgressBar> m_MissionCycleCompleteProgressBar;
    Ref<UILabel> m_MissionCycleCompleteProgressText;
    Ref<UISpriteMulti> m_MissionCycleCompleteButtonMultiSprite;
    Ref<UILabel> m_MissionCycleCompleteButtonText;
    Ref<UIWidget> m_UnActiveMissionCycleReward;
    Ref<LocalizeText> m_UnActiveMissionText;
    Ref<UIDraggablePanel2> m_MissionScrollView;
    Ref<UIProgressBar> m_TimeProgress;
    Ref<UILabel> m_TimeProgressText;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    eMISSION_CYCLE_TYPE CurrentCycle() const;
    void OnRowsChanged(const Items& items);
    void G2C_MissionGetAckHandler(const G2C_MissionGetAck& packet);
    void G2C_MissionTakeRewardAckHandler(const G2C_MissionTakeRewardAck& packet);
    Routine AppearMissionReward(SharedRecords<CS_RewardData> real_reward_list,
                                Shared<CS_RewardApplyData> reward_apply_data);

    bool mHasResetTime = false;
    DateTime mHasPrevResetTime = DateTime::MinValue();
    DateTime mHasNextResetTime = DateTime::MinValue();
    Ref<PAGE_Quest> mPage_Quest;
    Records<CS_MissionData> mMissionList;
    bool mTimeCheck = true;
    bool mForceTimeUpdate = false;
    float tmpCheckSeconds = 0;
};

// The quest page: a tab for the achievements and one for each cycle of missions. It opens on the tab that has
// something to take.
class PAGE_Quest : public PageBase {
    ZQD_COMPONENT(PAGE_Quest, PageBase);

public:
    using eQUEST_TYPE = UIPageQuestTabButton::eQUEST_TYPE;

    Routine PostInit() override;
    void Begin() override;
    ValueList ConvertShortcutParams(const std::string& text) override;
    void Refresh() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;
    void UnInit() override;

    Ref<UIPageQuestTabButton> CurrentSelectbutton() const;
    bool IsAlreadyMissionDataGet() const { return mIsAlreadyMissionDataGet; }
    void SetIsAlreadyMissionDataGet(bool value) { mIsAlreadyMissionDataGet = value; }
    static eMISSION_CYCLE_TYPE ConvertQuestType2MissionCycleType(eQUEST_TYPE quest_type);
    // The tab that the page opens on without a parameter.
    static eQUEST_TYPE ChooseFirstQuestType();

    Ref<UIGrid> m_TabGrid;
    Ref<UITabManager> m_TabManager;
    Ref<UIPageQuestAchievement> m_AchievementBody;
    Ref<UIPageQuestMission> m_MissionBody;

private:
    void G2C_MissionGetAckHandler(const G2C_MissionGetAck& packet);
    void G2C_QuestDataRefreshAckHandler(const G2C_QuestDataRefreshAck& packet);

    bool mIsAlreadyMissionDataGet = false;
};

}  // namespace zqd
