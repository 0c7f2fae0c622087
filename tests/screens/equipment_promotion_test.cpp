#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/equipment.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/equipment/popup_equipment_promotion.h"
#include "screens/equipment/ui_popup_equipment_promotion_parts.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/ui_color.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The veteran holds Moonweave (206, at its highest upgrade) as piece -2, whose promotion takes two of 406 and three of
// 405 for 8,000 gold, and piece -3 of 304, whose promotion takes only 3,000 gold; card 3 wears 303 (two of 404 and
// 4,000 gold) in its accessory socket.
class EquipmentPromotionTest : public OnlineTest {
protected:
    EquipmentPromotionTest() {
        LogIn("veteran");
        LoadPlainPage();
    }

    template <class... Where>
    Ref<POPUP_EquipmentPromotion> Open(Where... where) {
        POPUP_EquipmentPromotion::OpnePopup(where..., Unowned([this](int button) { results_.Add(button); }));
        Settle();
        return As<POPUP_EquipmentPromotion>(PopupManager::Instance().CurrentPopup());
    }
    // The material slots in use.
    static List<int> Used(const Ref<POPUP_EquipmentPromotion>& popup) {
        List<int> used;
        for (int slot = 0; slot < popup->m_Materials.Count(); ++slot) {
            if (popup->m_Materials[slot]->m_Widget->Alpha() == 1) used.Add(slot);
        }
        return used;
    }
    static void SetGold(int gold) { PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, gold); }
    int Asked() { return std::stoi(standin_.Command("count C2G_EquipmentPromotion")); }

    List<int> results_;
};

TEST_F(EquipmentPromotionTest, TheMaterialsTakeTheLayoutOfTheirCountAndTheCostTurnsRedWhenShort) {
    const struct {
        const char* name;
        int card;  // 0: the piece of the inventory
        int expand_idn;
        int gold;
        List<int> slots;
        const char* cost;
        bool red;
    } cases[] = {
        {"no requirement", 0, -3, 1200, {0}, "3,000", true},
        {"one requirement, worn by a card", 3, 0, 4000, {1, 2}, "4,000", false},
        {"two requirements", 0, -2, 9000, {3, 4, 5}, "8,000", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        SetGold(each.gold);
        const Ref<POPUP_EquipmentPromotion> popup =
            each.card ? Open(each.card, eEQUIP_SOCKET_TYPE::Accessary) : Open(each.expand_idn);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Used(popup), each.slots);
        EXPECT_EQ(popup->m_Cost->Text(), each.cost);
        EXPECT_EQ(popup->m_Cost->GetColor(),
                  UIColor::GetPresetColor(each.red ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::WhiteGra));
        EXPECT_THAT(popup->m_Title->GetText(), testing::StartsWith("Promote to "));
        PressBack();
    }
}

TEST_F(EquipmentPromotionTest, AMissingMaterialOrGoldSendsNothing) {
    PlayerEquipData::Instance().UpdateEquipmentX(405, 2);
    Ref<POPUP_EquipmentPromotion> popup = Open(-2);
    Press("RunPromotion");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "You do not hold everything this promotion takes.");
    PressBack();

    AlarmManager::Instance().CloseAlarm();
    results_.Clear();
    SetGold(1200);
    popup = Open(-3);
    Press("RunPromotion");
    Exchange();
    EXPECT_THAT(AlarmManager::Instance().ShownText() + TopPopup(),
                testing::AnyOf(HasSubstr("not have enough"), HasSubstr("POPUP_PointMix")));
    EXPECT_EQ(Asked(), 0);
    EXPECT_TRUE(results_.IsEmpty());
}

TEST_F(EquipmentPromotionTest, APromotionShowsThePromotedPieceThenClosesWithOne) {
    const Ref<POPUP_EquipmentPromotion> popup = Open(-2);
    ASSERT_TRUE(popup);
    const int gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold);
    Press("RunPromotion");
    Exchange();
    StepFor(3);  // the effects on the materials and the result
    PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
    EXPECT_TRUE(results_.IsEmpty()) << "the popup waits for the reward to be seen";
    PressBack();
    PumpUntil([this] { return !results_.IsEmpty(); });
    EXPECT_THAT(results_, ElementsAre(1));
    EXPECT_THAT(standin_.Command("last C2G_EquipmentPromotion"), HasSubstr(R"("expand_idn":"-2")"));
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold - 8000);
    EXPECT_FALSE(PlayerEquipData::Instance().FindExpandEquipData(-2)) << "the source piece is gone";
    EXPECT_FALSE(UICamera::LockInputNotify);
}

// Opened for a card's socket, the request names the card and the piece in the socket; a reply without a new piece
// shows no reward popup.
TEST_F(EquipmentPromotionTest, ACardsPieceIsNamedByTheCardAndAReplyWithoutANewPieceShowsNone) {
    standin_.Command(R"(refuse C2G_EquipmentPromotion G2C_EquipmentPromotionAck {"real_reward_list": []})");
    Open(3, eEQUIP_SOCKET_TYPE::Accessary);
    Press("RunPromotion");
    Exchange();
    PumpUntil([this] { return !results_.IsEmpty(); });
    EXPECT_THAT(results_, ElementsAre(1));
    const std::string request = standin_.Command("last C2G_EquipmentPromotion");
    EXPECT_THAT(request, HasSubstr(R"("card_idn":"3")"));
    EXPECT_THAT(request, HasSubstr(R"("expand_idn":"-6")"));
    EXPECT_THAT(request, HasSubstr(R"("equipment_idn":"303")"));
    EXPECT_TRUE(TopPopup().empty()) << "no reward popup";
}

// A promotion made while the game connection is down waits for the login that follows, and until its reply the popup
// shows the piece as it was. Promoted again it would be a piece that the account no longer holds, which the server
// refuses and drops the player for: it is promoted once.
TEST_F(EquipmentPromotionTest, APromotionHeldForTheLoginIsMadeOnce) {
    const Ref<POPUP_EquipmentPromotion> popup = Open(-2);
    ASSERT_TRUE(popup);
    DropGameConnection();
    popup->OnRunPromotionClicked();
    popup->OnRunPromotionClicked();
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Asked(), 1);
    EXPECT_FALSE(PlayerEquipData::Instance().FindExpandEquipData(-2));
}

}  // namespace
}  // namespace zqd
