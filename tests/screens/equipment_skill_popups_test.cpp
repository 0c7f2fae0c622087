#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/equipment.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/equipment/popup_equipment_skill.h"
#include "screens/equipment/ui_equipment_skill_parts.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The veteran's Dragonfang (107) is piece -1 at upgrade 6: its first skill slot holds skill 401, unchanged, and its
// change prices step 1,000, 2,000, 4,000 gold or 10, 15, 20 gems; its second slot is open to activation for 10,000
// gold. Both slots draw from skill group 1, four skills. The price asked for a change is the table's step for the
// count of changes made plus one, looked up as the number after it: the second step, as the server also charges.
class EquipmentSkillPopupsTest : public OnlineTest {
protected:
    static constexpr int kDragonfang = 107;

    EquipmentSkillPopupsTest() {
        LogIn("veteran");
        LoadPlainPage();
        C2G_SkillGroupListGet group;
        group.skill_group_idn = 1;
        Ask<G2C_SkillGroupListGetAck>(group);
    }

    Ref<POPUP_EquipmentSkill> Open(uint8_t slot) {
        POPUP_EquipmentSkill::OpenPopup(0, kDragonfang, slot, PlayerEquipData::Instance().FindExpandEquipData(-1),
                                        Unowned([this](int button, const ValueList& params) {
                                            results_.Add(button);
                                            params_ = params;
                                        }));
        Settle();
        return As<POPUP_EquipmentSkill>(PopupManager::Instance().CurrentPopup());
    }
    static std::string CostShown(const Ref<UIEquipSkillCostItem>& box) {
        return box->m_Root->ActiveSelf() ? box->m_CostCounts[0]->Text() : "hidden";
    }
    // Changes the first slot's skill with its first price, and gives the candidate that the server drew.
    Shared<CS_EquipmentSkillData> DrawCandidate() {
        Open(1);
        Press("ApplySkill");
        Press("OK");
        Exchange();
        PumpUntil([this] { return !results_.IsEmpty(); });
        const auto drawn = params_[0].Get<Shared<G2C_EquipmentSkillActiveAck>>();
        results_.Clear();
        return drawn ? drawn->update_skill : nullptr;
    }
    // The choice between the first slot's skill and the candidate.
    Ref<POPUP_EquipmentSkillChangeSelect> OpenChoice(const Shared<CS_EquipmentSkillData>& candidate) {
        POPUP_EquipmentSkillChangeSelect::OpenPopup(0, PlayerEquipData::Instance().FindExpandEquipData(-1), candidate,
                                                    Unowned([this](int button, const ValueList& params) {
                                                        results_.Add(button);
                                                        params_ = params;
                                                    }));
        Settle();
        return As<POPUP_EquipmentSkillChangeSelect>(PopupManager::Instance().CurrentPopup());
    }
    int Asked(const char* request) { return std::stoi(standin_.Command(std::string("count ") + request)); }
    static void SetGold(int gold) { PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, gold); }

    List<int> results_;
    ValueList params_;
};

TEST_F(EquipmentSkillPopupsTest, ASlotWithASkillChangesWithTwoPricesAndAnEmptyOneOpensWithOne) {
    const struct {
        const char* name;
        uint8_t slot;
        int gold;
        const char* title;
        const char* caption;
        std::string first_cost;
        const char* second_cost;
    } cases[] = {
        {"change", 1, 248500, "POPUP_EquipmentSkill_ChangeSkillTitle", "Changes made: 0", "2,000", "15"},
        {"activation", 2, 248500, "POPUP_EquipmentSkill_SkillActiveTitle", "The price of opening", "10,000", "hidden"},
        {"activation, short of gold", 2, 9000, "POPUP_EquipmentSkill_SkillActiveTitle", "The price of opening",
         UIColor::GetColorizePreSetString("10,000", UIColor::eCOLOR_PRE_SET::RedGra), "hidden"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        SetGold(each.gold);
        const Ref<POPUP_EquipmentSkill> popup = Open(each.slot);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->m_Title->InternalKey(), each.title);
        EXPECT_EQ(popup->m_ChangeCountText->GetText(), each.caption);
        EXPECT_EQ(CostShown(popup->m_Costs[0]), each.first_cost);
        EXPECT_EQ(CostShown(popup->m_Costs[1]), each.second_cost);
        EXPECT_TRUE(popup->m_Costs[0]->IsSelected());
        const bool change = each.slot == 1;
        EXPECT_FLOAT_EQ(popup->m_ChangeSkillWidget->Alpha(), change ? 1 : 0);
        const auto& list = change ? popup->m_ChangeSkillScroll : popup->m_ActiveSkillScroll;
        int rows = 0;
        for (const auto& item : list->GetList()) rows += item->Index() >= 0;
        EXPECT_EQ(rows, 4) << "the slot's skill group";

        // The second price is chosen only where there is one; an index beyond the boxes is ignored.
        for (const int idx : {1, 5, -1}) popup->OnChangeCostClicked(idx);
        EXPECT_EQ(popup->m_Costs[1]->IsSelected(), change);
        EXPECT_EQ(popup->m_Costs[0]->IsSelected(), !change);
        PressBack();
    }
}

TEST_F(EquipmentSkillPopupsTest, AChangeIsAskedAfterItsConfirmationWithThePriceChosen) {
    Ref<POPUP_EquipmentSkill> popup = Open(1);
    popup->OnChangeCostClicked(1);
    Press("ApplySkill");
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("Cancel");
    Exchange();
    EXPECT_EQ(Asked("C2G_EquipmentSkillActive"), 0);
    EXPECT_EQ(TopPopup(), "POPUP_EquipmentSkill");

    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    Press("ApplySkill");
    Press("OK");
    Exchange();
    PumpUntil([this] { return !results_.IsEmpty(); });
    EXPECT_THAT(results_, ElementsAre(1));
    const std::string request = standin_.Command("last C2G_EquipmentSkillActive");
    EXPECT_THAT(request, HasSubstr(R"("is_change":"True")"));
    EXPECT_THAT(request, HasSubstr(R"("selected_cost_idx":"1")"));
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems - 15) << "the second price, as shown";
    ASSERT_EQ(params_.Count(), 1);
    const auto reply = params_[0].Get<Shared<G2C_EquipmentSkillActiveAck>>();
    ASSERT_TRUE(reply && reply->update_skill);
    EXPECT_NE(reply->update_skill->skill_idn, 401) << "a candidate other than the skill held";
    EXPECT_EQ(PlayerEquipData::Instance().FindExpandEquipData(-1)->GetSkill(1)->skill_idn, 401)
        << "the candidate waits for the choice";
}

TEST_F(EquipmentSkillPopupsTest, AnActivationShortOfGoldSendsNothing) {
    SetGold(9000);
    Open(2);
    Press("ApplySkill");
    Press("OK");
    Exchange();
    Settle();
    EXPECT_EQ(Asked("C2G_EquipmentSkillActive"), 0);
    EXPECT_TRUE(results_.IsEmpty());
}

// The candidate is offered chosen; keeping the old skill sends the choice as unchanged.
TEST_F(EquipmentSkillPopupsTest, TheCandidateIsOfferedChosenAndKeepingTheOldSkillSaysSo) {
    const Ref<POPUP_EquipmentSkillChangeSelect> select = OpenChoice(DrawCandidate());
    ASSERT_TRUE(select);
    EXPECT_FLOAT_EQ(select->m_SkilAssets[1]->m_Selected->Alpha(), 1);
    EXPECT_FLOAT_EQ(select->m_SkilAssets[0]->m_Selected->Alpha(), 0);
    select->OnSkillSelected(0);
    EXPECT_FLOAT_EQ(select->m_SkilAssets[0]->m_Selected->Alpha(), 1);
    Press("KeepSkill");
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Keep " + select->m_SkilAssets[0]->SkillName() + " in this slot?"));
    Press("OK");
    Exchange();
    PumpUntil([this] { return !results_.IsEmpty(); });
    EXPECT_THAT(standin_.Command("last C2G_EquipmentSkillApply"), HasSubstr(R"("is_changed":"False")"));
    ASSERT_EQ(params_.Count(), 2);
    EXPECT_EQ(params_[0].Get<int>(), 401);
    EXPECT_EQ(params_[1].Get<int>(), -1);
    EXPECT_EQ(PlayerEquipData::Instance().FindExpandEquipData(-1)->GetSkill(1)->skill_idn, 401);
}

// An activation or a choice made while the game connection is down waits for the login that follows, and its popup
// stays until the reply. Another one from there would assume a slot still empty, or a candidate still waiting, which
// the server refuses and drops the player for: each goes once.
TEST_F(EquipmentSkillPopupsTest, AnActivationOrAChoiceHeldForTheLoginIsMadeOnce) {
    const Ref<POPUP_EquipmentSkill> popup = Open(2);
    ASSERT_TRUE(popup);
    DropGameConnection();
    TouchTwice([&] { popup->OnApplyClicked(); }, "OK");
    FastLogIn();
    PumpUntil([this] { return !results_.IsEmpty(); });
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Asked("C2G_EquipmentSkillActive"), 1);

    results_.Clear();
    const Shared<CS_EquipmentSkillData> candidate = DrawCandidate();
    ASSERT_TRUE(candidate);
    const Ref<POPUP_EquipmentSkillChangeSelect> select = OpenChoice(candidate);
    ASSERT_TRUE(select);
    DropGameConnection();
    TouchTwice([&] { select->OnOKClicked(); }, "OK");
    FastLogIn();
    PumpUntil([this] { return !results_.IsEmpty(); });
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Asked("C2G_EquipmentSkillApply"), 1);
    EXPECT_EQ(PlayerEquipData::Instance().FindExpandEquipData(-1)->GetSkill(1)->skill_idn, candidate->skill_idn);
}

}  // namespace
}  // namespace zqd
