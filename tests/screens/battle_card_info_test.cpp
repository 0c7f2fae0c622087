#include <gtest/gtest.h>

#include "app/app_settings.h"
#include "app/global_data.h"
#include "app/localize_text.h"
#include "battle/card.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "screens/battle/ui_battle_card_detail.h"
#include "screens/battle/ui_battle_card_info.h"
#include "screens/battle/ui_battle_card_info_buff.h"
#include "screens/battle/ui_battle_card_info_skill.h"
#include "screens/battle/ui_battle_ui.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

class BattleCardInfoTest : public LoadedBattlePageTest {
protected:
    BattleCardInfoTest() {
        HoldBattle();
        hud_ = page_->BattleUI();
        hud_->SetBattleCardInfoEnabled(true);
        // An automatic fire held by the pause may have paused the panel's refresh.
        hud_->SetBattleCardInfoUpdatePause(false);
        panel_ = hud_->BattleCardInfo();
    }

    void Show(int deck, int card) {
        hud_->ShowBattleCardInfo(CardView(deck, card));
        StepFor(0.7f);
    }

    static std::string Text(const Ref<UILabel>& label) { return label->Text(); }

    Ref<UIBattle_UI> hud_;
    Ref<UI_BattleCardInfo> panel_;
};

TEST_F(BattleCardInfoTest, ACardsHitPointsShieldAndValuesFollowTheModel) {
    ASSERT_TRUE(panel_);
    const Shared<Card> card = CardView(0, 0)->GetCard();
    Show(0, 0);
    ASSERT_TRUE(hud_->IsOpenUIBattleCardInfo());
    EXPECT_EQ(panel_->m_NowHP->Text(), ToText(card->m_HP(), "N0"));
    EXPECT_EQ(panel_->m_MaxHP->Text(), "/ " + ToText(card->HPMax(), "N0"));
    EXPECT_EQ(panel_->m_ShieldGaugeText->Text(), "");
    EXPECT_FLOAT_EQ(panel_->m_ShieldGauge->GetValue(), 0);
    EXPECT_EQ(panel_->m_Attack->Text(), ToText(card->AttackPower(), "N0"));

    // The shield counts up first; the bar shows it against the greatest hit points.
    card->SetHPMax(1200);
    card->SetShield(300);
    StepFor(1.2f);
    EXPECT_EQ(panel_->m_ShieldGaugeText->Text(), "300");
    EXPECT_NEAR(panel_->m_ShieldGauge->GetValue(), 0.25f, 0.01f);

    // Paused by a playing action, the panel keeps what it showed.
    hud_->SetBattleCardInfoUpdatePause(true);
    card->SetShield(0);
    StepFor(1.2f);
    EXPECT_EQ(panel_->m_ShieldGaugeText->Text(), "300");
    hud_->SetBattleCardInfoUpdatePause(false);
    StepFor(1.2f);
    EXPECT_EQ(panel_->m_ShieldGaugeText->Text(), "");

    hud_->HideBattleCardInfo();
    StepFor(0.5f);
    EXPECT_FALSE(hud_->IsOpenUIBattleCardInfo());
}

TEST_F(BattleCardInfoTest, TheArrowsWalkBothDecksAndSkipHiddenCards) {
    // A player's edition, which hides.
    const std::string identifier = AppSettings::Current().bundle_identifier;
    AppSettings::Current().bundle_identifier = GlobalData::AppId2BundleId(static_cast<ApplicationIdentifier>(301));
    GlobalData::Init();
    ASSERT_FALSE(GlobalData::g_IsDevVersion());
    const int own_last = page_->GetSelfDeck()->CardCount() - 1;
    const Ref<UIBattle_Deck> enemy = page_->GetEnemyDeck();
    ASSERT_GE(enemy->CardCount(), 2);
    Show(0, own_last);
    enemy->GetCard(0)->GetCard()->SetSecretValue(eCardSecretValueFlag::BattleCardInfoHidden);
    panel_->OnClickedNext();
    EXPECT_EQ(panel_->BattleCard(), enemy->GetCard(1));
    // Inside a deck the walk does not wrap: with only a hidden card before it, the panel keeps its card.
    panel_->OnClickedPrev();
    EXPECT_EQ(panel_->BattleCard(), enemy->GetCard(1));

    for (const Ref<UIBattle_Card>& card : enemy->GetBattleCards())
        card->GetCard()->SetSecretValue(eCardSecretValueFlag::BattleCardInfoHidden);
    Show(0, own_last);
    panel_->OnClickedNext();
    EXPECT_EQ(panel_->BattleCard(), page_->GetSelfDeck()->GetCard(0));

    // A development edition shows hidden cards too, and says so.
    AppSettings::Current().bundle_identifier = identifier;
    GlobalData::Init();
    ASSERT_TRUE(GlobalData::g_IsDevVersion());
    panel_->OnClickedPrev();
    EXPECT_EQ(panel_->BattleCard(), enemy->GetCard(enemy->CardCount() - 1));
}

TEST_F(BattleCardInfoTest, TheStatusSheetClampsAndShowsTheBonusAgainstTheCardsOwn) {
    const Shared<Card> card = CardView(0, 0)->GetCard();
    card->SetFunctionValue(eFUNCTION_TYPE::RatioActiveTime, -0.7f, false);
    card->SetFunctionValue(eFUNCTION_TYPE::EvadeRate, 0.62f, false);
    Show(0, 0);
    panel_->OnClickedDetail();
    StepFor(0.5f);
    ASSERT_TRUE(panel_->m_Detail->IsShow());
    const auto row_of = [&](const char* name) -> Ref<UIBattleCardInfoStatus> {
        for (const Ref<UIBattleCardInfoStatus>& row : panel_->m_Detail->StatusList()) {
            if (row->m_StatName->GetText().find(name) != std::string::npos) return row;
        }
        return nullptr;
    };
    struct Case {
        const char* name;
        std::string value;
        std::string bonus_part;
    };
    // The turn's ratio is shown as a speed factor of at least one half; evasion is capped at one half.
    for (const Case& c : {Case{"Action speed", ToText(0.5f, "P2"), ToText(-0.7f, "P2")},
                          Case{"Evasion", ToText(0.5f, "P2"), ToText(0.62f, "P2")}}) {
        SCOPED_TRACE(c.name);
        const Ref<UIBattleCardInfoStatus> row = row_of(c.name);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->m_StatValue->Text(), c.value);
        EXPECT_NE(row->m_AddedValue->Text().find(c.bonus_part), std::string::npos) << row->m_AddedValue->Text();
    }
}

}  // namespace
}  // namespace zqd
