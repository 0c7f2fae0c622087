// The panels beside the second tower's floors: the star achievement, a defeat buff and a limit icon.

#include <gmock/gmock.h>

#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/battle_enums.h"
#include "net/packets/mission.h"
#include "player/player_achieve_data.h"
#include "screens/soul_tower/ui_soul_tower2_achievement.h"
#include "screens/soul_tower/ui_soul_tower2_defeat_buff_content.h"
#include "screens/soul_tower/ui_soul_tower2_limit.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "tables/function_types.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/set_resolution.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {
namespace {

using enum eACHIEVE_GROUP_TYPE;
using testing::ElementsAre;

// What an entry shows: taken, covered, and whether it would take the reward.
struct StepLook {
    bool received;
    bool disabled;
    bool take;
    // ElementsAre compares looks through this operator, and a mismatch is printed with the stream
    // operator below, where {true, true, false} reads "received disabled" and a look with no flag
    // set prints nothing.
    bool operator==(const StepLook&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const StepLook& look) {
        return out << (look.received ? "received " : "") << (look.disabled ? "disabled " : "")
                   << (look.take ? "take" : "");
    }
};

// The widgets are built on their own, without the tower page. Achievement panels take their
// progress from the player's achievement singleton, so a test reports the progress first and calls
// Init after it.
class SoulTower2SidePanelsTest : public ShellTest {
protected:
    SoulTower2SidePanelsTest() { LoadPlainPage(); }

    // Instantiates a template under the UI root, so that the widget belongs to a live tree. The
    // name picks the template, and T must be a component found on it.
    template <class T>
    static Ref<T> Make(const std::string& name) {
        return Template::Get(name)->Instantiate<T>(&SetResolution::Instance().m_UIRoot->Object());
    }
    // Feeds progress in as the container packet the server would send, merged into the player's
    // achievements.
    static void Report(std::string_view json) {
        PlayerAchieveData::Instance().UpdateAchievement(RecordOf<CS_AchievementContainer>(json));
    }
    // Returns the looks in step order. A slot of the scroll view is not the step it shows, so each
    // step is searched for by its item's Index: step index 2 held by slot 5 is found at i = 5 and
    // still comes third. A step that no slot shows adds nothing, and the shorter list then fails
    // ElementsAre.
    static List<StepLook> Looks(const Ref<UISoulTower2Achievement>& panel) {
        List<StepLook> looks;
        for (int index = 0; index < panel->AchievementStepInfoList().Count(); ++index) {
            for (int i = 0; i < 8; ++i) {
                const Shared<DP2ListItemBase> item = panel->m_ScrollView->GetItem(i);
                if (!item || item->Index() != index) continue;
                const auto entry = item->ItemComponent<UISoulTowerAchievementContent>();
                looks.Add({entry->m_ReceivedMark->Alpha() == 1, entry->m_Disable->IsDisabled(), entry->IsEnableTake()});
            }
        }
        return looks;
    }
    // The same search for a single step, by its index from 0; null when none of the first eight
    // slots shows it.
    static Ref<UISoulTowerAchievementContent> Entry(const Ref<UISoulTower2Achievement>& panel, int index) {
        for (int i = 0; i < 8; ++i) {
            const Shared<DP2ListItemBase> item = panel->m_ScrollView->GetItem(i);
            if (item && item->Index() == index) return item->ItemComponent<UISoulTowerAchievementContent>();
        }
        return nullptr;
    }
    static bool TooltipShown() { return TooltipManager::Instance().PrimaryHost()->IsShown(); }
};

// Step 3 is reported complete but not finished, so indexes 0 and 1 are received, index 2 can be
// taken, and index 3 is covered without being received.
TEST_F(SoulTower2SidePanelsTest, TheCurrentStepTakesItsRewardWhileTheEarlierOnesAreTaken) {
    // The idn is looked up by group, so the test does not depend on the table's numbering. In the
    // JSON below, doubled braces are Format's escape for single ones, and {0} takes the idn.
    const int idn = AchievementInfoManager::Instance().GetInfoByGroupType(SoulTower2_ClearStar)->IDN;
    Report(Format(R"({{"updated_list": [{{"achievement_idn": {0}, "achieve_step": 3, "progress_value": 31,
                       "is_completed": true}}]}})",
                  idn));
    const auto panel = Make<UISoulTower2Achievement>("UISoulTower2Achievement");
    panel->Init(SoulTower2_ClearStar);
    Settle();
    EXPECT_EQ(panel->m_Title->GetText(),
              GlobalData::GetLocalizeText(
                  AchievementInfoManager::Instance().GetInfoByGroupType(SoulTower2_ClearStar)->NameKey));
    EXPECT_THAT(Looks(panel), ElementsAre(StepLook{true, true, false}, StepLook{true, true, false},
                                          StepLook{false, false, true}, StepLook{false, true, false}));
    // The maximum is the player state's, which the last step sets.
    EXPECT_EQ(panel->m_StarCount->GetText(), "31 / 45");
    const Ref<UISoulTowerAchievementContent> third = Entry(panel, 2);
    // Index 2 is the third step. Its 30 stars are reached by the 31 reported, while the last
    // step's 45 are not.
    EXPECT_EQ(third->m_StarLabel->GetText(), "x30");
    EXPECT_TRUE(third->m_TakeEnable->Alpha() == 1);
    // The scale tween runs on the entry that can be taken and rests on the one still closed, so
    // the movement points at the reward.
    EXPECT_TRUE(third->m_ScaleTween->Enabled());
    EXPECT_FALSE(Entry(panel, 3)->m_ScaleTween->Enabled());
}

// Being in the finished list is what turns the last step from takeable to received: a completed
// step alone, as in the test above, would still offer its reward.
TEST_F(SoulTower2SidePanelsTest, AFinishedGroupLetsNoStepTakeAndAMissingGroupLeavesThePanelAlone) {
    const int idn = AchievementInfoManager::Instance().GetInfoByGroupType(SoulTower2_ClearStar)->IDN;
    Report(Format(R"({{"updated_list": [{{"achievement_idn": {0}, "achieve_step": 4, "progress_value": 50,
                       "is_completed": true}}], "finished_list": [{{"achievement_idn": {0}}}]}})",
                  idn));
    const auto panel = Make<UISoulTower2Achievement>("UISoulTower2Achievement");
    panel->Init(SoulTower2_ClearStar);
    Settle();
    EXPECT_THAT(Looks(panel), ElementsAre(StepLook{true, true, false}, StepLook{true, true, false},
                                          StepLook{true, true, false}, StepLook{true, true, false}));
    // A touch shows the reward rather than asking for it.
    Entry(panel, 3)->OnClick();
    Settle();
    EXPECT_TRUE(TooltipShown());

    // No achievement exists for this group, so Init leaves before storing anything: the type stays
    // None and the step list empty.
    const auto untouched = Make<UISoulTower2Achievement>("UISoulTower2Achievement");
    untouched->Init(SellEquipment);
    EXPECT_EQ(untouched->AchievementGroupType(), eACHIEVE_GROUP_TYPE::None);
    EXPECT_TRUE(untouched->AchievementStepInfoList().IsEmpty());
}

// Positive values get a plus sign and two decimals, with a percent sign for functions of the
// percent kind; zero, negative values and NaN all become a dash. NaN needs its own case because
// every ordered comparison with it is false, so a check for "zero or less" would let it through to
// the formatting.
TEST_F(SoulTower2SidePanelsTest, DefeatBuffValuesFollowTheirFunctionsKind) {
    struct Case {
        eFUNCTION_TYPE function;
        float value;
        std::string text;
    };
    const eFUNCTION_TYPE value_function = eFUNCTION_TYPE::AddAttackPower;
    const eFUNCTION_TYPE percent_function = eFUNCTION_TYPE::RatioAttackPower;
    // The two sample functions must be of the kinds the cases assume, or the expected texts below
    // would say nothing about the formatting.
    ASSERT_EQ(FunctionTypes::GetValueType(percent_function), eFUNCTION_VALUE_TYPE::Percent);
    ASSERT_EQ(FunctionTypes::GetValueType(value_function), eFUNCTION_VALUE_TYPE::Value);
    for (const Case& c : {Case{value_function, 0, "-"}, Case{value_function, -2, "-"}, Case{value_function, 3, "+3.00"},
                          Case{percent_function, 12.5f, "+12.50%"}, Case{value_function, NAN, "-"}}) {
        EXPECT_EQ(UISoulTower2DefeatBuffContent::ValueText(c.function, c.value), c.text) << c.value;
    }

    const auto entry = Make<UISoulTower2DefeatBuffContent>("UISoulTower2DefeatBuffContent");
    entry->Setup(value_function, 3);
    EXPECT_EQ(entry->m_Value->Text(), "+3.00");
    // The name starts with a link tag, so the label offers it as something to touch rather than as
    // plain text.
    EXPECT_THAT(entry->m_FunctionName->Text(), testing::StartsWith("[url=skilltag@"));
    entry->UnInit();
}

// Sets up one icon twice, half size and then full, so the second half also shows that nothing of
// the first setup remains.
TEST_F(SoulTower2SidePanelsTest, AHalfLimitIconIsHalfTheSizeAndOneWithoutTextStaysSilent) {
    const auto icon = Make<UISoulTower2Limit>("UISoulTower2Limit");
    // Switched off first, so that the active state checked below is the work of Setup.
    icon->SetupActive(false);
    icon->Setup(true, "icon_cardgrade_3", "");
    Settle();
    EXPECT_TRUE(icon->Object().ActiveSelf());
    EXPECT_EQ(icon->m_Root->Width(), 50);
    EXPECT_EQ(icon->m_Root->Height(), 50);
    // The root's size and the scale of its content shrink together, 100 to 50 and 1 to 0.5; the
    // root alone would leave a full-size picture in a half-size frame.
    EXPECT_EQ(icon->m_Scaler->LocalScale().x, 0.5f);
    EXPECT_EQ(icon->m_Scaler->LocalScale().y, 0.5f);
    // This touch comes before the one that does open a tooltip, so none can be left over from it
    // when the check looks.
    icon->OnIconClicked();
    Settle();
    EXPECT_FALSE(TooltipShown());

    icon->Setup(false, "icon_racetype_Human", "Only humans may enter");
    Settle();
    EXPECT_EQ(icon->m_Root->Width(), 100);
    EXPECT_EQ(icon->m_Scaler->LocalScale().x, 1);
    icon->OnIconClicked();
    Settle();
    EXPECT_TRUE(TooltipShown());
}

}  // namespace
}  // namespace zqd
