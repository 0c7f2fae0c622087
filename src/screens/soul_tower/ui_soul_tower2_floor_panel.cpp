/*
 * Holds the widgets that the tower page fills and passes the panel's button presses on to that
 * page. No press is handled here: each handler looks up the page above it in the scene and calls
 * the method of the same name, so the rules for entering, sweeping and ranking stay in one place.
 */
#include "screens/soul_tower/ui_soul_tower2_floor_panel.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/soul_tower/ui_soul_tower2_achievement.h"
#include "screens/soul_tower/ui_soul_tower2_limit.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

// These members are public because the page fills them; the code here reads none of them.
ZQD_DESCRIBE(UISoulTower2FloorPanel) {
    ZQD_FIELDS(m_SoulTowerAchievement, m_Guide_Tower2_Rank, m_Tower2_InfoTitle, m_Tower2_LimitTemplate,
               m_Tower2_LimitRoot, m_Tower2_UnLimit, m_Tower2_LimitGrid, m_Tower2_LimitMaxCountLine,
               m_Tower2_LimitGridCellWidth, m_Tower2_FirstReward, m_Tower2_FirstCleared, m_Tower2_RepeatReward,
               m_DefeatBuffTitle, m_DefeatBuffScroll, m_NoBattleBuff, m_Tower2_EnterRoot, m_Tower2_EnterSingle,
               m_Tower2_EnterWithSweepRoot, m_Tower2_SweepEnter, m_Tower2_SweepEnterSweep);
    ZQD_HANDLERS(OnTower2_EnterClicked, OnTower2_SweepEnterClicked, OnTower2_RankingClicked,
                 OnTower2_HelpTooltipClicked, OnTower2_HelpTooltipBonusFunctionClicked);
}

// Searches the parents on every call and keeps nothing, so the panel can be moved under another
// page. The result is null while no page is above it, and the handlers then drop the press.
Ref<PAGE_SoulTower> UISoulTower2FloorPanel::Page() const {
    return GetComponentInParent<PAGE_SoulTower>();
}

void UISoulTower2FloorPanel::OnTower2_EnterClicked() {
    if (const Ref<PAGE_SoulTower> page = Page()) page->OnTower2_EnterClicked();
}

void UISoulTower2FloorPanel::OnTower2_SweepEnterClicked() {
    if (const Ref<PAGE_SoulTower> page = Page()) page->OnTower2_SweepEnterClicked();
}

void UISoulTower2FloorPanel::OnTower2_RankingClicked() {
    if (const Ref<PAGE_SoulTower> page = Page()) page->OnTower2_RankingClicked();
}

void UISoulTower2FloorPanel::OnTower2_HelpTooltipClicked() {
    if (const Ref<PAGE_SoulTower> page = Page()) page->OnTower2_HelpTooltipClicked();
}

void UISoulTower2FloorPanel::OnTower2_HelpTooltipBonusFunctionClicked() {
    if (const Ref<PAGE_SoulTower> page = Page()) page->OnTower2_HelpTooltipBonusFunctionClicked();
}

}  // namespace zqd
