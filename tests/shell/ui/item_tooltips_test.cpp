/*
 * Long-presses equipment, set and skill icons and checks which texts the tooltip shows, or that
 * none opens. A test builds its icon through the fixture, sets it up with data, presses it and
 * reads the shown texts back. What a press opens is looked for in the primary host; a tooltip
 * drawn from inside another goes to the secondary one.
 */
#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_camera.h"
#include "net/packets/card_data.h"
#include "tables/equipment_set_info.h"
#include "tables/skill_enums.h"
#include "tables/skill_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "tests/ui/item_icons_fixture.h"
#include "ui/tooltips/tooltip_message.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_equip_set.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_skill.h"

namespace zqd {
namespace {

// The item icons' tooltips, whose host names the friend's tooltip, which the shell holds.
using ItemIconsTest = ItemIconsFixture<ShellTest>;

TEST_F(ItemIconsTest, TheBattleShowsEquipmentAsTextsOnly) {
    const Ref<UI_Equip> equip = Icon<UI_Equip>("UI_Equip");
    equip->TooltipEnable = true;
    equip->ShowTooltipTextOnly(true);
    equip->Setup(105, "heartwood_staff", 4, 2, 1, nullptr,
                 RecordsOf<CS_EquipmentResourceData>({R"({"position": 1, "resource_idn": 501})"}));
    LongPress(equip);
    const List<std::string> texts = ShownTexts();
    ASSERT_EQ(texts.Count(), 4);
    EXPECT_THAT(texts[0], testing::HasSubstr("Heartwood Staff"));
    EXPECT_THAT(texts[3], testing::HasSubstr("Attack +3%"));

    // Shown from inside a tooltip, it opens over that one.
    equip->DrawTooltip(true);
    EXPECT_TRUE(Primary().IsShown());
    EXPECT_TRUE(TooltipManager::Find()->SecondaryHost()->IsShown());

    // The staff's tooltip has to be gone before the next press, since the last check reads only
    // whether the primary host is shown, not what it shows.
    TooltipManager::Instance().Close();
    equip->Setup(9999);
    LongPress(equip);
    EXPECT_FALSE(Primary().IsShown());
}

TEST_F(ItemIconsTest, ASetListsItsBonusesWithoutALeadingBreak) {
    // Works on a copy of the table's row, because the bonus list is replaced below and the row
    // itself must keep its own.
    const auto set = MakeShared<EquipmentSetInfo>(*EquipmentSetInfoManager::Instance().GetInfoByIntKey(1));
    // This entry comes first but leaves no text, so the third text has to begin with the bonus for
    // 3 pieces; a break written for the skipped entry would fail StartsWith.
    const auto missing_skill = MakeShared<EquipmentSetApplyInfo>();
    missing_skill->SetCount = 2;
    missing_skill->ApplyType = eEQUIP_SET_APPLY_TYPE::Skill;
    missing_skill->ApplyValue = 99999;
    const auto function = MakeShared<EquipmentSetApplyInfo>();
    function->SetCount = 3;
    function->ApplyType = eEQUIP_SET_APPLY_TYPE::Function;
    function->ApplyFunctionType = eFUNCTION_TYPE::AddAttackPower;
    function->ApplyValue = 40;
    set->ApplyList = {missing_skill, function};

    const Ref<UI_EquipSet> icon = Icon<UI_EquipSet>("UI_EquipSet");
    LongPress(icon);
    EXPECT_FALSE(Primary().IsShown()) << "nothing before a set";
    icon->Setup(set);
    LongPress(icon);
    const List<std::string> texts = ShownTexts();
    ASSERT_EQ(texts.Count(), 3);
    EXPECT_THAT(texts[2], testing::StartsWith("3 pieces: Attack"));
}

TEST_F(ItemIconsTest, SkillsShowTheirLevelFromTwoAndAQuestionMarkWithoutARow) {
    const Ref<UI_Skill> skill = Icon<UI_Skill>("UI_Skill");
    skill->TooltipEnable = true;
    skill->Setup(nullptr, 1, eSKILL_TYPE::Passive);
    EXPECT_EQ(skill->m_SkillIcon->IconName(), "icon_skill_QuestionMark");
    EXPECT_EQ(skill->m_SkillLevel->Text(), "1");
    // The label holds its level even at 1; only its alpha hides it.
    EXPECT_EQ(skill->m_SkillLevel->Alpha(), 0);
    EXPECT_EQ(skill->GetSkillTooltipProperty(), nullptr);
    LongPress(skill);
    EXPECT_FALSE(Primary().IsShown());

    skill->Setup(SkillInfoManager::Instance().GetInfoByIntKey(5), 2, eSKILL_TYPE::None);
    EXPECT_EQ(skill->m_SkillLevel->Alpha(), 1);
    LongPress(skill);
    EXPECT_THAT(ShownTexts()[2], testing::HasSubstr("Casts in"));
    // Releasing leaves the tooltip up and dragging takes it down, so the release has to be tried
    // first, while there is still a tooltip to keep.
    skill->Object().SendMessage("Tooltip_DrawAdvance", eTooltipMessageType::ReleaseHide);
    EXPECT_TRUE(Primary().IsShown());
    skill->Object().SendMessage("Tooltip_DrawAdvance", eTooltipMessageType::DragHide);
    EXPECT_FALSE(Primary().IsShown());
}

}  // namespace
}  // namespace zqd
