#pragma once

#include "engine/math/color.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/widgets/ui_icon_alarm.h"

namespace zqd {

class ClipPlayer;
class DP2ListItemBase;
class LocalizeText;
class PAGE_Achievement;
class UIButton;
class UIDraggablePanel2;
class UIGrid;
class UIIcon;
class UILabel;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
struct AchievementClientData;
enum class eACHIEVEMENT_CATEGORY_TYPE : int32_t;

// The badge of an achievement category: shown while an achievement of it is ready.
class UIAchieveTabAlarm : public UI_IconAlarm {
    ZQD_COMPONENT(UIAchieveTabAlarm, UI_IconAlarm);

public:
    void SetCategory(eACHIEVEMENT_CATEGORY_TYPE category) { mAchievementType = category; }
    void StateUpdate() override;
    void SetShowIcon(bool show) override;

    Ref<UISprite> m_Icon;
    Ref<ClipPlayer> m_NewLabelAnim;

private:
    eACHIEVEMENT_CATEGORY_TYPE mAchievementType{};
};

// A category tab of the achievement page, with its badge.
class UIAchieveTabButton : public Component {
    ZQD_COMPONENT(UIAchieveTabButton, Component);

public:
    void Init(const Ref<PAGE_Achievement>& page, eACHIEVEMENT_CATEGORY_TYPE category);
    void UnInit();
    void OnHighLight(bool is_show);
    void OnClick();

    eACHIEVEMENT_CATEGORY_TYPE Category() const { return mAchieveCategory; }

    Ref<LocalizeText> m_TabName;
    Ref<UISpriteMulti> m_TabSprite;
    Ref<UIAchieveTabAlarm> m_Alarm;

private:
    Ref<PAGE_Achievement> mPageAchievement;
    eACHIEVEMENT_CATEGORY_TYPE mAchieveCategory{};
    // The caption's colour before any tab was chosen, which every tab that is not shown wears.
    Color mCaptionColor;
};

// One achievement of the page, at its current step.
class UIAchieveContent : public Component {
    ZQD_COMPONENT(UIAchieveContent, Component);

public:
    void Init(const Ref<PAGE_Achievement>& page);
    void UnInit();
    void Setup(const Shared<AchievementClientData>& data);
    void OnClickedTake();

    int IDN() const { return mIDN; }
    bool IsTakeEnabled() const { return mTakeEnabled; }

    Ref<UIIcon> m_AchieveIcon;
    Ref<LocalizeText> m_AchieveName;
    Ref<LocalizeText> m_AchieveDescription;
    Ref<LocalizeText> m_AchieveReward;
    Ref<UILabel> m_Progress;
    Ref<UIButton> m_TakeBTN;
    // Dimmed with its button, so that only a reward to take looks ready to be claimed.
    Ref<UILabel> m_TakeText;
    Ref<UIRewardListItem> m_Reward;
    Ref<UISprite> m_Disable;

private:
    Ref<PAGE_Achievement> mPage_Achievement;
    int mIDN = 0;
    bool mTakeEnabled = false;
};

// The achievements by category, on a page of their own: General, Battle and Adventure.
class PAGE_Achievement : public PageBase {
    ZQD_COMPONENT(PAGE_Achievement, PageBase);

public:
    Routine PostInit() override;
    void Begin() override;
    void UnInit() override;

    const List<Ref<UIAchieveTabButton>>& TabButtons() const { return mTabButtons; }
    void OnClickedTab(eACHIEVEMENT_CATEGORY_TYPE category, bool is_play_sound);
    using PageBase::Refresh;
    void Refresh(bool need_reset_position);
    void OnClickedTake(int achieve_idn);

    const Ref<UIAchieveTabButton>& CurrentTab() const { return mCurrentTab; }
    const Records<AchievementClientData>& CurrentList() const { return mCurrentList; }

    Ref<UIGrid> m_TabGrid;
    Ref<UIDraggablePanel2> m_AchieveScrollview;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void G2C_AchievementGetAckHandler(const G2C_AchievementGetAck& packet);
    void G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet);
    Routine AppearAchievementReward(int achievement_idn, int complete_step,
                                    SharedRecords<CS_RewardData> real_reward_list,
                                    Shared<CS_RewardApplyData> reward_apply_data);
    void ScrollInitDelegate(const Items& items);
    void ScrollRemoveDelegate(const Items& items);
    void ScrollChangeIndexDelegate(const Items& items);

    List<Ref<UIAchieveTabButton>> mTabButtons;
    Ref<UIAchieveTabButton> mCurrentTab;
    Records<AchievementClientData> mCurrentList;
};

}  // namespace zqd
