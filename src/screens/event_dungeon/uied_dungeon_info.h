#pragma once

#include "base/date_time.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class PAGE_EventDungeon;
class QJUI_ImageLoader;
class UIED_Monsters;
class UIED_PaidGameItem;
class UIED_Rewards;
class UILabel;
class UIPageEventDungeonCost;
class UIProgressBar;
class UIScrollView;
class UIWidget;

// The information of the chosen dungeon: its title with the difficulty, the server's texts, its monsters, rewards and
// paid items, the battle event that runs now, when the day's entries start again, and what entering costs.
class UIED_DungeonInfo : public Component {
    ZQD_COMPONENT(UIED_DungeonInfo, Component);

public:
    void Init(const Ref<PAGE_EventDungeon>& page);
    void UnInit();
    void SetVisible(bool visible);
    void SetTitle(const std::string& key, uint8_t level);
    void SetDungeonCostVisibleOff();
    void UpdateInfo(const Shared<CS_EventDungeonData>& data);
    void UpdateDailyTimeDescription();

    bool HasResetTime() const { return mHasResetTime; }

    Ref<UILabel> m_DungeonName;
    Ref<QJUI_ImageLoader> m_BGLoader;
    std::string m_BGAsset;
    Ref<UIPageEventDungeonCost> m_EventDungeonCost;
    Ref<UIWidget> m_TimeDescriptionParent;
    Ref<UIProgressBar> m_TimeProgress;
    Ref<UILabel> m_TimeProgressText;
    Ref<UIScrollView> m_ScrollView;
    Ref<UIWidget> m_DetailTable;
    Ref<UIWidget> m_DetailWidget;
    Ref<SceneObject> m_InfoObj;
    Ref<LocalizeText> m_Info;
    Ref<SceneObject> m_WinConditionObj;
    Ref<LocalizeText> m_WinCondition;
    Ref<SceneObject> m_EnterConditionObj;
    Ref<LocalizeText> m_EnterCondition;
    Ref<UIED_Monsters> m_Monster;
    Ref<UIED_Rewards> m_Reward;
    Ref<UIED_PaidGameItem> m_PaidGameItem;
    Ref<SceneObject> m_BattleEventObj;
    Ref<UILabel> m_BattleEventDescription;

private:
    void OnLateUpdate() override;

    Ref<PAGE_EventDungeon> mPage;
    bool mHasResetTime = false;
    DateTime mHasPrevResetTime = DateTime::MinValue();
    DateTime mHasNextResetTime = DateTime::MinValue();
    float tmpSeconds = 0;
};

}  // namespace zqd
