#include <gmock/gmock.h>

#include "tests/support/game/shell_test.h"
#include "tests/ui/game_buff_tip_fixture.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

// The buff tip's tooltip, whose host names the friend's tooltip, which the shell holds.
using GameBuffTipTest = GameBuffTipFixture<ShellTest>;

TEST_F(GameBuffTipTest, AFullDiscountIsFreeAndStrikesTheCostThrough) {
    Hold({Buff(eGameBuffType::DungeonEnterSPDiscount, 100, kStart + TimeSpan::FromMinutes(1))});
    Check(false, {eGameBuffType::DungeonEnterSPDiscount});
    EXPECT_TRUE(tip_->m_Icon->Object().ActiveSelf());
    EXPECT_FALSE(tip_->m_Label->Object().ActiveSelf());
    EXPECT_EQ(tip_->m_Icon->IconName(), "icon_gamebuff_free");
    EXPECT_EQ(cost_->Text(), "[s]30[/s]");
    tip_->Tooltip_Draw(true);
    Step();
    const Tooltip& tooltip = *TooltipManager::Find()->PrimaryHost();
    EXPECT_TRUE(tooltip.IsShown());

    // The only buff ends: the tip hides, closes its tooltip and gives the cost back.
    AdvanceServerTime(TimeSpan::FromMinutes(2));
    StepFor(1.1f);
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(tooltip.IsShown());
    EXPECT_FALSE(tip_->ChecksTime());
    EXPECT_EQ(cost_->Text(), "30");
}

}  // namespace
}  // namespace zqd
