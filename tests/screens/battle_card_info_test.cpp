#include <gtest/gtest.h>

#include "base/format.h"
#include "battle/card.h"
#include "battle/skill_base.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/card_data.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card_detail.h"
#include "screens/battle/ui_battle_card_info.h"
#include "screens/battle/ui_battle_card_info_buff.h"
#include "screens/battle/ui_battle_card_info_equip.h"
#include "screens/battle/ui_battle_card_info_skill.h"
#include "screens/battle/ui_battle_ui.h"
#include "system/app_settings.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/skill_info.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

class BattleCardInfoTest : public LoadedBattlePageTest {
protected:
    explicit BattleCardInfoTest(const BattlePageTest::DressCard& dress = {}) : LoadedBattlePageTest(dress) {
        HoldBattle();
        hud_ = page_->BattleUI();
        hud_->SetBattleCardInfoEnabled(true);
        // An automatic fire held by the pause may have paused the panel's refresh.
        hud_->SetBattleCardInfoUpdatePause(false);
        panel_ = hud_->BattleCardInfo();
    }

    void Show(int deck, int card) {
        hud_->ShowBattleCardInfo(CardView(deck, card));
        panel_ = hud_->BattleCardInfo();
        StepFor(0.7f);
    }

    static std::string Text(const Ref<UILabel>& label) { return label->Text(); }

    Ref<UIBattle_UI> hud_;
    Ref<UI_BattleCardInfo> panel_;
};

// The panel takes the height below the back button; its arrows and the button follow it.
TEST_F(BattleCardInfoTest, TheArrowsAndTheBackButtonStayWithinThePanel) {
    Show(0, 0);
    const Bounds panel = AbsoluteWidgetBounds(panel_->m_MainRoot->Object());
    for (const Ref<UIWidget>& widget : {panel_->m_TopArrow, panel_->m_BottomArrow, panel_->m_BackToGameButton}) {
        const Bounds bounds = AbsoluteWidgetBounds(widget->Object());
        EXPECT_GE(bounds.Min().y, panel.Min().y - 0.5f) << widget->Object().Name();
        EXPECT_LE(bounds.Max().y, panel.Max().y + 0.5f) << widget->Object().Name();
    }
}

TEST_F(BattleCardInfoTest, ACardsHitPointsShieldAndValuesFollowTheModel) {
    EXPECT_FALSE(panel_) << "made when a card is first shown";
    const Shared<Card> card = CardView(0, 0)->GetCard();
    Show(0, 0);
    ASSERT_TRUE(panel_);
    ASSERT_TRUE(hud_->IsOpenUIBattleCardInfo());
    EXPECT_EQ(panel_->m_NowHP->Text(), ToText(card->m_HP()));
    EXPECT_EQ(panel_->m_MaxHP->Text(), "/ " + ToText(card->HPMax()));
    EXPECT_EQ(panel_->m_ShieldGaugeText->Text(), "");
    EXPECT_FLOAT_EQ(panel_->m_ShieldGauge->GetValue(), 0);
    EXPECT_EQ(panel_->m_Attack->Text(), ToText(card->AttackPower()));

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

// Every name of the status sheet stands whole beside its value and bonus, on a wide screen too, where "Damage
// reduction" was cut short.
TEST_F(BattleCardInfoTest, TheStatusSheetNamesEveryValueWholeOnAWideScreen) {
    const Shared<Card> card = CardView(0, 0)->GetCard();
    card->SetFunctionValue(eFUNCTION_TYPE::DecDamage, 0.125f, false);
    card->SetFunctionValue(eFUNCTION_TYPE::RatioDamageReflection, 0.125f, false);
    for (const auto& [width, height] : {std::pair{2560, 1080}, {1600, 1000}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        Screen::SetSize(width, height);
        Show(0, 0);
        panel_->OnClickedDetail();
        StepFor(0.5f);
        ASSERT_TRUE(panel_->m_Detail->IsShow());
        int named = 0;
        for (const Ref<UIBattleCardInfoStatus>& row : panel_->m_Detail->StatusList()) {
            if (!row->Object().ActiveInHierarchy()) continue;
            ++named;
            EXPECT_FALSE(row->m_StatName->Label()->IsTextCut()) << row->m_StatName->Label()->Text();
        }
        EXPECT_GT(named, 10);
        panel_->m_Detail->SetShow(false, true);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// Two buffs of one frame rebuild the rows once, in the card's order and framed by their kind; a count that drops is
// rewritten in place.
TEST_F(BattleCardInfoTest, TheBuffRowsFollowTheCardAndACountChangesInPlace) {
    Show(0, 0);
    const Ref<UIBattle_Card> view = CardView(0, 0);
    view->AddBuff(1, eCardActionDamageFlag::None, eFUNCTION_TYPE::Stun, eSKILL_BUFF_TYPE::DeBuff, 5, 0, nullptr);
    view->AddBuff(2, eCardActionDamageFlag::None, eFUNCTION_TYPE::EvadeChance, eSKILL_BUFF_TYPE::Buff, 0, 3, nullptr);
    EXPECT_TRUE(panel_->m_Buff->UpdateState(false));
    EXPECT_FALSE(panel_->m_Buff->UpdateState(false));
    const List<Ref<UIBattleCardInfoBuffContent>>& rows = panel_->m_Buff->Buffs();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows[0]->Frame()->ActiveIndex(), 2);
    EXPECT_EQ(rows[1]->Frame()->ActiveIndex(), 1);
    EXPECT_EQ(rows[0]->BuffTimeText()->GetText(), GlobalData::GetLocalizeText("UI_BattleCardInfo_BuffLeftTime", "5.0"));
    EXPECT_EQ(rows[1]->BuffText()->GetText(), GlobalData::GetLocalizeText("UI_BattleCardInfo_BF_EvadeChance", "3"));

    view->UIBuffList()[1]->PlayProcessActive(nullptr, 2);
    EXPECT_FALSE(panel_->m_Buff->UpdateState(false));
    EXPECT_EQ(rows[1]->BuffText()->GetText(), GlobalData::GetLocalizeText("UI_BattleCardInfo_BF_EvadeChance", "2"));
}

// A card that carries an effect when its panel opens lays out every section within the scroll's width: the effect's
// row is measured once its words have been laid out, not before, when it would push the other sections aside.
TEST_F(BattleCardInfoTest, EverySectionStandsWithinTheScrollWhenTheCardCarriesAnEffect) {
    const Ref<UIBattle_Card> view = CardView(0, 0);
    view->AddBuff(1, eCardActionDamageFlag::None, eFUNCTION_TYPE::Attack, eSKILL_BUFF_TYPE::DeBuff, 2.9f, 1.5f,
                  nullptr);
    Show(0, 0);
    ASSERT_EQ(panel_->m_Buff->Buffs().Count(), 1);
    // The title's band spans the panel's column, as the sections do.
    const SceneObject& root = panel_->m_MainRoot->Object();
    const Bounds column = RelativeWidgetBounds(root, panel_->m_TitleBG->Object());
    for (const Ref<SceneObject>& section : panel_->m_Table->Object().Children()) {
        if (!section->ActiveSelf()) continue;
        const Bounds bounds = RelativeWidgetBounds(root, *section);
        EXPECT_GE(bounds.Min().x, column.Min().x - 0.5f) << section->Name() << " leaves the column at the left";
        EXPECT_LE(bounds.Max().x, column.Max().x + 0.5f) << section->Name() << " leaves the column at the right";
    }
}

// The first own card wears the whole of the sample tables' Vanguard set (104, 204, 304), whose three pieces bring a
// skill, a skill on its weapon's first slot, and in the weapon a jewel of the Dragonfire set, which stays incomplete.
class BattleCardInfoEquipmentTest : public BattleCardInfoTest {
protected:
    BattleCardInfoEquipmentTest() : BattleCardInfoTest(&Dress) {}

    static void Dress(CS_CardBaseData& card) {
        const auto wear = [&](int idn, eEQUIP_SOCKET_TYPE socket) {
            const auto item = MakeShared<CS_EquipmentExpandData>();
            item->expand_idn = -idn;
            item->equipment_idn = idn;
            item->socket_type = socket;
            AddToList(card.equipment_list, item);
            return item;
        };
        const Shared<CS_EquipmentExpandData> weapon = wear(104, eEQUIP_SOCKET_TYPE::Weapon);
        wear(204, eEQUIP_SOCKET_TYPE::Armor);
        wear(304, eEQUIP_SOCKET_TYPE::Accessary);
        const auto skill = MakeShared<CS_EquipmentSkillData>();
        skill->slot_idx = 1;
        skill->skill_idn = kWeaponSkill;
        AddToList(weapon->equip_skill_list, skill);
        const auto jewel = MakeShared<CS_EquipmentResourceData>();
        jewel->position = 1;
        jewel->resource_idn = 505;
        AddToList(weapon->equipment_resource_list, jewel);
    }

    static constexpr int kWeaponSkill = 102;
    static constexpr int kVanguardSkill = 451;
};

TEST_F(BattleCardInfoEquipmentTest, EachSocketShowsItsSkillsAndOnlyASetWithASkillHasARow) {
    ASSERT_EQ(OrEmpty(CardView(0, 0)->GetCard()->EquipmentSetList()).Count(), 2);
    Show(0, 0);
    ASSERT_EQ(panel_->m_Equips.Count(), 3);
    const Ref<UIBattleCardInfoEquip>& weapon = panel_->m_Equips[0];
    ASSERT_TRUE(weapon->m_Skill_1->Object().ActiveSelf());
    ASSERT_TRUE(weapon->m_Skill_1->Skill());
    EXPECT_EQ(weapon->m_Skill_1->Skill()->m_SkillInfo->IDN, kWeaponSkill);
    EXPECT_FALSE(weapon->m_Skill_2->Object().ActiveSelf());
    EXPECT_FALSE(panel_->m_Equips[1]->m_Skill_1->Object().ActiveSelf());

    ASSERT_TRUE(panel_->m_EquipSetRoot->ActiveSelf());
    const Ref<UIBattleCardInfoEquipSet>& first = panel_->m_EquipSetSource;
    ASSERT_TRUE(first->Object().ActiveSelf());
    ASSERT_TRUE(first->m_Skills[0]->Skill());
    EXPECT_EQ(first->m_Skills[0]->Skill()->m_SkillInfo->IDN, kVanguardSkill);
    EXPECT_FALSE(first->m_Skills[1]->Object().ActiveSelf());
    int shown = 0;
    for (const Ref<SceneObject>& child : panel_->m_EquipSetGrid->Object().Children())
        shown += child->ActiveSelf() && child->GetComponent<UIBattleCardInfoEquipSet>() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    // A card without a set skill hides the whole section.
    Show(0, 1);
    EXPECT_FALSE(panel_->m_EquipSetRoot->ActiveSelf());
}

}  // namespace
}  // namespace zqd
