#pragma once

#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class PAGE_Quest;
class UIDraggablePanel2;
class UIIcon;
class UILabel;
class UIPageQuestAchievement;
class UIProgressBar;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UIWidget;
struct AchievementClientData;
enum class eACHIEVEMENT_CATEGORY_TYPE : int32_t;
enum class eACHIEVE_GROUP_TYPE : int32_t;

// A category tab of the quest page's achievements.
class UIPageQuestAchievementTabButton : public UITabButton {
    ZQD_COMPONENT(UIPageQuestAchievementTabButton, UITabButton);

public:
    void Init(Delegate<void(Ref<UITabButton>)> clicked) override;

    eACHIEVEMENT_CATEGORY_TYPE m_AchievementCategory{};
};

// One achievement on the quest page, at its current step.
class UIPageQuestAchievementContent : public Component {
    ZQD_COMPONENT(UIPageQuestAchievementContent, Component);

public:
    void Init(const Ref<UIPageQuestAchievement>& body);
    void UnInit();
    void Setup(int achievement_idn, const std::string& icon_name, const std::string& achievement_name,
               const std::string& achievement_description, int progress, int progress_max,
               const Shared<CS_RewardData>& reward_data, bool is_enable, bool is_disable, bool is_closed);
    // A row whose achievement is unknown shows nothing and takes nothing.
    void SetupBlank();
    void OnTakeButtonClicked();

    int Achievement() const { return mAchievement; }
    bool IsTakeEnabled() const { return mIsEnable; }

    Ref<UIIcon> m_AchievementIcon;
    Ref<UILabel> m_AchievementName;
    Ref<UILabel> m_AchievementDescription;
    Ref<UIProgressBar> m_ProgressBar;
    Ref<UILabel> m_Progress;
    Ref<LocalizeText> m_QuestRewardText;
    Ref<UIRewardListItem> m_RewardIcon;
    Ref<UISpriteMulti> m_TakeButton;
    Ref<UISprite> m_TakeButtonIcon;
    Ref<UISprite> m_Disable;

private:
    int mAchievement = 0;
    bool mIsEnable = false;
    Ref<UIPageQuestAchievement> mUIPageQuestAchievement;
};

// The achievement tab of the quest page: one category at a time, with the current step of each achievement.
class UIPageQuestAchievement : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageQuestAchievement, UITabButtonBodyBase);

public:
    // A step of the campaign or of the second world that waits for a dungeon not yet released.
    static bool IsStepWaitUpdate(eACHIEVE_GROUP_TYPE group, int target);
    // The progress and target that a row shows for a step whose target is `target`: a league counts as one goal, a
    // dungeon of the second world by its place in that world, and a progress never reads past its target.
    struct ShownProgress {
        int progress = 0;
        int target = 0;
    };
    static ShownProgress ProgressOf(const AchievementClientData& data, int target);

    void Init(const Ref<PAGE_Quest>& page);
    void UnInit();
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh(bool reset_position);
    void OnTabChangedCallback(Ref<UITabButton> tab_button, bool is_begin);
    void OnAchievementRewardTake(int achievement_idn);
    // The take button of that achievement's row, brought into view; none when no row shows it.
    Ref<SceneObject> Dialogue_FindTakeBtn(int achievement_idn);

    Ref<UIWidget> m_Root;
    Ref<UITabManager> m_CategoryTabManager;
    Ref<UIDraggablePanel2> m_AchievementSrcollView;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void OnChangeAchievemenListCallback(const Items& items);
    void G2C_AchievementGetAckHandler(const G2C_AchievementGetAck& packet);
    void G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet);
    Routine AppearAchievementReward(SharedRecords<CS_RewardData> real_reward_list,
                                    Shared<CS_RewardApplyData> reward_apply_data);

    Ref<PAGE_Quest> mPage_Quest;
    Records<AchievementClientData> mAchievementDataList;
};

}  // namespace zqd
