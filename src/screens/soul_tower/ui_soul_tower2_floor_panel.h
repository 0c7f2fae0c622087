#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"
#include "screens/soul_tower/page_soul_tower.h"

namespace zqd {

class LocalizeText;
class UIDraggablePanel2;
class UIGrid;
class UILabel;
class UIRewardListItem;
class UISoulTower2Achievement;
class UISoulTower2Limit;
class UISprite;
class UIWidget;

// The second tower's panel beside its floors: the star achievement and the selected floor's title, limits, rewards,
// defeat buffs and entry, which the page fills. It takes its content when the second tower is first shown, so that the
// first tower's page never builds it; its buttons are the page's.
class UISoulTower2FloorPanel : public Component {
    ZQD_COMPONENT(UISoulTower2FloorPanel, Component);

public:
    void OnTower2_EnterClicked();
    void OnTower2_SweepEnterClicked();
    void OnTower2_RankingClicked();
    void OnTower2_HelpTooltipClicked();
    void OnTower2_HelpTooltipBonusFunctionClicked();

    Ref<UISoulTower2Achievement> m_SoulTowerAchievement;
    Ref<SceneObject> m_Guide_Tower2_Rank;
    Ref<LocalizeText> m_Tower2_InfoTitle;
    Ref<UISoulTower2Limit> m_Tower2_LimitTemplate;
    Ref<UIWidget> m_Tower2_LimitRoot;
    Ref<UISprite> m_Tower2_UnLimit;
    Ref<UIGrid> m_Tower2_LimitGrid;
    int m_Tower2_LimitMaxCountLine = 6;
    // x for full-size icons, y for half-size ones.
    Vector2 m_Tower2_LimitGridCellWidth{108, 60};
    Ref<UIRewardListItem> m_Tower2_FirstReward;
    Ref<UISprite> m_Tower2_FirstCleared;
    Ref<UIRewardListItem> m_Tower2_RepeatReward;
    Ref<UILabel> m_DefeatBuffTitle;
    Ref<UIDraggablePanel2> m_DefeatBuffScroll;
    Ref<UISprite> m_NoBattleBuff;
    Ref<UIWidget> m_Tower2_EnterRoot;
    PAGE_SoulTower::EnterBtnBase m_Tower2_EnterSingle;
    Ref<UIWidget> m_Tower2_EnterWithSweepRoot;
    PAGE_SoulTower::EnterBtnBase m_Tower2_SweepEnter;
    PAGE_SoulTower::SweepEnterCost m_Tower2_SweepEnterSweep;

private:
    Ref<PAGE_SoulTower> Page() const;
};

}  // namespace zqd
