#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "player/player_game_buff_data.h"
#include "tests/support/ui/interface_test.h"
#include "tests/ui/game_buff_tip_fixture.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

using GameBuffTipTest = GameBuffTipFixture<InterfaceTest>;

TEST_F(GameBuffTipTest, AnUnusedTipHidesItself) {
    Step();
    EXPECT_FALSE(TipShown());
    tip_->SetupBuffOnly();
    EXPECT_FALSE(TipShown()) << "nothing was prepared";
    Check(false, {eGameBuffType::DungeonEnterSPDiscount});
    EXPECT_FALSE(TipShown()) << "no buff of the type is held";
}

TEST_F(GameBuffTipTest, PercentsAddUpAndTheSoonestEndChoosesTheIcon) {
    const DateTime soon = kStart + TimeSpan::FromMinutes(5);
    Hold({Buff(eGameBuffType::DungeonExpUp, 10, kStart + TimeSpan::FromHours(2)),
          Buff(eGameBuffType::DungeonGoldUp, 5.5f, soon)});
    Check(true, {eGameBuffType::DungeonExpUp, eGameBuffType::DungeonGoldUp});
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(tip_->m_Label->Text(), "+15.5%");
    EXPECT_EQ(tip_->IconCategory(), eGameBuffIconCategory::gamebuff_goldup);
    EXPECT_EQ(tip_->m_MainIcon->IconName(), "icon_gamebuff_goldup");
    EXPECT_EQ(tip_->MinEndTime(), soon);
    EXPECT_EQ(cost_->Text(), "30") << "a percentage leaves the number alone";

    // When the first runs out, the tip goes on with the other.
    AdvanceServerTime(TimeSpan::FromMinutes(6));
    StepFor(1.1f);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(tip_->m_Label->Text(), "+10%");
    EXPECT_EQ(tip_->IconCategory(), eGameBuffIconCategory::gamebuff_expup);
}

TEST_F(GameBuffTipTest, ABuffWithoutEndNeedsNoCheckAndAPartialDiscountShowsTheNewCost) {
    Hold({Buff(eGameBuffType::DungeonEnterSPDiscount, 20)});
    Check(false, {eGameBuffType::DungeonExpUp, eGameBuffType::DungeonEnterSPDiscount});
    EXPECT_TRUE(TipShown());
    EXPECT_FALSE(tip_->ChecksTime());
    EXPECT_EQ(tip_->IconCategory(), eGameBuffIconCategory::gamebuff_event);
    EXPECT_EQ(tip_->m_Label->Text(), "24");

    UIGameBuffTip::HideUI(&cost_->Object());
    EXPECT_FALSE(TipShown());
}

TEST_F(GameBuffTipTest, APreparedTipShowsOnlyThePercent) {
    tip_->PreSetupBuffOnly({Buff(eGameBuffType::DungeonGoldUp, 25)}, eGameBuffIconCategory::gamebuff_goldup);
    tip_->SetupBuffOnly();
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(tip_->m_Label->Text(), "+25%");
}

}  // namespace
}  // namespace zqd
