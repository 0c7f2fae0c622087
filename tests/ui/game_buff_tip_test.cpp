/*
 * Checks when a buff tip shows beside a cost and which text, icon and end time it takes. A test
 * holds buffs, runs the check for the types that concern the cost and reads the tip, moving the
 * server's clock where a buff is to run out. Percentages are added up on the tip, while a discount
 * is shown as the cost that remains.
 */
#include "base/format.h"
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
    // SetupBuffOnly shows what PreSetupBuffOnly was given before it, so without that call the tip
    // has to stay hidden.
    tip_->SetupBuffOnly();
    EXPECT_FALSE(TipShown()) << "nothing was prepared";
    Check(false, {eGameBuffType::DungeonEnterSPDiscount});
    EXPECT_FALSE(TipShown()) << "no buff of the type is held";
}

TEST_F(GameBuffTipTest, PercentsAddUpAndTheSoonestEndChoosesTheIcon) {
    const DateTime soon = kStart + TimeSpan::FromMinutes(5);
    // The gold buff ends first, in 5 minutes against 2 hours, so it chooses the icon although it
    // comes second in both lists. The label adds both: 10 + 5.5 = 15.5.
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
    // No new check is made: the tip watches the time by itself, and 1.1 s lets its next look at
    // the clock come round.
    StepFor(1.1f);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(tip_->m_Label->Text(), "+10%");
    EXPECT_EQ(tip_->IconCategory(), eGameBuffIconCategory::gamebuff_expup);
}

TEST_F(GameBuffTipTest, ABuffWithoutEndNeedsNoCheckAndAPartialDiscountShowsTheNewCost) {
    Hold({Buff(eGameBuffType::DungeonEnterSPDiscount, 20)});
    // Two types are asked for but only the discount is held, so it alone decides the icon and the
    // text.
    Check(false, {eGameBuffType::DungeonExpUp, eGameBuffType::DungeonEnterSPDiscount});
    EXPECT_TRUE(TipShown());
    EXPECT_FALSE(tip_->ChecksTime());
    EXPECT_EQ(tip_->IconCategory(), eGameBuffIconCategory::gamebuff_event);
    // The cost of 30 less 20 percent is 24.
    EXPECT_EQ(tip_->m_Label->Text(), "24");

    UIGameBuffTip::HideUI(&cost_->Object());
    EXPECT_FALSE(TipShown());
}

// A tip is made whole at its first show; it stands beside its cost where one made whole from the start stands.
TEST_F(GameBuffTipTest, ATipMadeAtItsFirstShowStandsWhereItsCostPlacesIt) {
    // This is the same tip written out in full. Its sizes, padding and gap have to agree with
    // those of UIGameBuffTip, or the positions compared below would differ.
    AddTemplate("WholeTip", R"(
        <Stack class="UIGameBuffTip ClickArea">
          <Row bind="m_Root m_Table" sprite="pill" height="44" padding="6 0 14 0" gap="6">
            <Sprite bind="m_MainIcon" class="UIIcon" sprite="icon_none" size="36"/>
            <Sprite bind="m_Icon" class="UIIcon" sprite="icon_gamebuff_free" size="36"/>
            <Label bind="m_Label" style="small" color="$good"/>
          </Row>
        </Stack>)");
    for (const char* tip : {"UIGameBuffTip", "WholeTip"}) {
        AddTemplate(
            std::string("CostWith") + tip,
            Format(R"(<Label literal="30"><Include template="{0}" anchor="Right" offset="76 0"/></Label>)", tip));
    }
    const Ref<UILabel> made = Template::Get("CostWithUIGameBuffTip")->Instantiate<UILabel>(cost_->Object().Parent());
    const Ref<UILabel> whole = Template::Get("CostWithWholeTip")->Instantiate<UILabel>(cost_->Object().Parent());
    // Both labels get a frame while no buff is held, so the tips are first shown by the checks
    // below and not while they are being built.
    Step();
    Hold({Buff(eGameBuffType::DungeonEnterSPDiscount, 20)});
    for (const Ref<UILabel>& cost : {made, whole}) {
        UIGameBuffTip::CheckGameBuffTip(&cost->Object(), 30, false, {eGameBuffType::DungeonEnterSPDiscount});
    }
    // The layout needs a frame after the show before positions can be compared.
    Step();
    const Ref<UIGameBuffTip> made_tip = made->GetComponentInChildren<UIGameBuffTip>();
    const Ref<UIGameBuffTip> whole_tip = whole->GetComponentInChildren<UIGameBuffTip>();
    ASSERT_TRUE(made_tip && whole_tip);
    EXPECT_EQ(made_tip->m_Label->Text(), "24");
    EXPECT_EQ(made_tip->Object().LocalPosition(), whole_tip->Object().LocalPosition());
    // The root is compared as well, since a shift inside the tip would not show in the position of
    // the tip itself.
    EXPECT_EQ(made_tip->m_Root->Object().LocalPosition(), whole_tip->m_Root->Object().LocalPosition());
}

TEST_F(GameBuffTipTest, APreparedTipShowsOnlyThePercent) {
    // The buffs are handed straight to the tip and not held by the player. No cost is involved
    // either, so only the percentage can be shown.
    tip_->PreSetupBuffOnly({Buff(eGameBuffType::DungeonGoldUp, 25)}, eGameBuffIconCategory::gamebuff_goldup);
    tip_->SetupBuffOnly();
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(tip_->m_Label->Text(), "+25%");
}

}  // namespace
}  // namespace zqd
