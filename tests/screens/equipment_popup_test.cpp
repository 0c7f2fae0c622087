#include <optional>

#include <gmock/gmock.h>

#include "battle/game_calculator.h"
#include "client/network_handler.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/equipment/page_equipment_resource_equip.h"
#include "screens/equipment/popup_equipment.h"
#include "screens/equipment/ui_popup_equipment.h"
#include "screens/equipment/ui_popup_equipment_information.h"
#include "screens/equipment/ui_popup_equipment_set_effect.h"
#include "screens/equipment/ui_popup_equipment_skill.h"
#include "shell/game_main.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_have_item_info.h"

namespace zqd {
namespace {

// Dragonfang (107) has two sockets and two skill slots; Vanguard Blade (104) dissolves and has a recipe; Iron Ingot
// (401) is a resource; Dragon's Eye (505) is a jewel that cannot be sold.
class EquipmentPopupTest : public ShellTest {
protected:
    EquipmentPopupTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "point_data": {"gold": 100000},
            "equipment_config": {"upgrade_config": [{"min_grade": 1, "max_grade": 5, "max_upgrade": 10}],
                                 "unequip_configs": [{"grade": 3, "unequip_point": {"point_type": "Gold", "point": 1000}}]},
            "card_data_list": [{"card_idn": 1, "level": 12, "equipment_list": [
                {"expand_idn": -9, "equipment_idn": 104, "socket_type": "Weapon"}]}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        PlayerEquipData::Instance().SetupFromLogin(*login);
        PlayerEquipData::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(R"({
            "equipment_data_list": [{"idn": 104, "count": 2}, {"idn": 401, "count": 9}, {"idn": 505, "count": 1},
                                    {"idn": 501, "count": 3}],
            "equipment_expand_list": [{"expand_idn": -1, "equipment_idn": 107, "socket_type": "Weapon",
                "upgrade_data": {"upgrade_value": 6}, "equip_skill_list": [{"slot_idx": 1, "skill_idn": 401}]}]})"));
    }

    Ref<POPUP_Equipment> Open(const Shared<PopupEquipmentProperty>& request) {
        request->m_Callback = Unowned([this](int button) { results_.Add(button); });
        PopupManager::Instance().OpenPopup(request);
        Settle();
        return As<POPUP_Equipment>(PopupManager::Instance().CurrentPopup());
    }
    Ref<POPUP_Equipment> OpenInInventory(int equipment_idn, int expand_idn) {
        const auto request = MakeShared<PopupEquipmentProperty>();
        request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::InInventory;
        request->m_EquipmentIDN = equipment_idn;
        request->m_ExpandIDN = expand_idn;
        return Open(request);
    }
    // Dragonfang to equip on card 1, which wears a weapon already, so that the two are compared.
    static Shared<PopupEquipmentProperty> DragonfangForTheCard() {
        const auto request = MakeShared<PopupEquipmentProperty>();
        request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::Equip;
        request->m_EquipmentIDN = 107;
        request->m_ExpandIDN = -1;
        request->m_CardIDN = 1;
        return request;
    }
    static bool Shown(const Ref<UIWidget>& button) { return button->Object().ActiveSelf() && button->Alpha() > 0; }
    // Card 1 wears the Vanguard Blade, and the take-off's discounts are known already, so that a take-off asks the
    // server nothing first.
    static void KnowTheTakeOffDiscounts() {
        PlayerCardData::Instance().SetupFromLogin(
            *RecordOf<G2C_AccountLoginAck>(R"({"card_config": {"card_extraction_drop_exp_get_timeout_minutes": 60},
                "card_data_list": [{"card_idn": 1, "level": 12, "equipment_list": [
                    {"expand_idn": -9, "equipment_idn": 104, "socket_type": "Weapon"}]}]})"));
        PlayerCardData::Instance().UpdateCardExtractionDropExpInfo(false, DateTime::MaxValue(), {}, {});
        ASSERT_FALSE(PlayerCardData::Instance().NeedCardExtractionDropInfoInfoGet());
    }

    List<int> results_;
};

TEST_F(EquipmentPopupTest, TheUnequipPriceRoundsHalvesToEven) {
    struct Case {
        int cost;
        float rate;
        int expected;
    };
    for (const Case& c : {Case{10, 0.25f, 8}, Case{10, 0.75f, 2}, Case{10, 1.0f, 0}, Case{10, 0.0f, 10},
                          Case{10, -0.5f, 10}, Case{0, 0.5f, 0}, Case{1000, 0.1f, 900}}) {
        EXPECT_EQ(GameCalculator::CaclUnEquipEquipmentCost(c.cost, c.rate), c.expected) << c.cost << " " << c.rate;
    }
}

TEST_F(EquipmentPopupTest, EachModeShowsExactlyItsButtons) {
    struct Case {
        int equipment_idn;
        bool dissolve, sell, drop_guide, recipe;
    };
    for (const Case& c : {Case{104, true, false, false, true}, Case{401, false, true, true, false},
                          Case{505, false, true, false, true}}) {
        const Ref<POPUP_Equipment> popup = OpenInInventory(c.equipment_idn, 0);
        ASSERT_TRUE(popup) << c.equipment_idn;
        EXPECT_EQ(Shown(popup->m_DissolveButton), c.dissolve) << c.equipment_idn;
        EXPECT_EQ(Shown(popup->m_ItemSellButton), c.sell) << c.equipment_idn;
        EXPECT_EQ(Shown(popup->m_DropGuideButton), c.drop_guide) << c.equipment_idn;
        EXPECT_EQ(Shown(popup->m_RecipeButton), c.recipe) << c.equipment_idn;
        EXPECT_FALSE(Shown(popup->m_EquipEquipmentButton)) << "only equipping shows it";
        PressBack();
    }
    // A socket that is empty: neither body, and nothing to press.
    const auto request = MakeShared<PopupEquipmentProperty>();
    request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::Equiped;
    request->m_CardIDN = 1;
    request->m_SocketType = eEQUIP_SOCKET_TYPE::Armor;
    const Ref<POPUP_Equipment> popup = Open(request);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->m_TargetEquipment->IsInit());
    EXPECT_FALSE(popup->m_EquipedEquipment->IsInit());
    for (const auto& button : {popup->m_DissolveButton, popup->m_ItemSellButton, popup->m_RecipeButton})
        EXPECT_FALSE(Shown(button));
}

// The growth buttons stand in the middle under the description: a piece without jewel sockets shows the upgrade alone
// there, rather than at the left of an empty place that the hidden jewels' button keeps.
TEST_F(EquipmentPopupTest, TheGrowthButtonsShownStandInTheMiddleUnderTheDescription) {
    for (const auto& [equipment_idn, jewels] : {std::pair{101, false}, {104, true}, {107, true}}) {
        const Ref<POPUP_Equipment> popup = OpenInInventory(equipment_idn, 0);
        ASSERT_TRUE(popup) << equipment_idn;
        const Ref<UIPopupEquipmentInformation> body = popup->m_TargetEquipment->m_Information;
        EXPECT_EQ(Shown(body->m_EquipResourceButton), jewels) << equipment_idn;
        const Ref<SceneObject> description = body->m_EquipmentDescription->Object().Parent();
        ASSERT_TRUE(description);
        const Bounds box = RelativeWidgetBounds(popup->Object(), *description);
        std::optional<Bounds> shown;
        for (const auto& button : {body->m_EquipmentUpgradeButton, body->m_EquipResourceButton}) {
            if (!Shown(button)) continue;
            const Bounds bounds = RelativeWidgetBounds(popup->Object(), button->Object());
            shown ? shown->Encapsulate(bounds) : void(shown = bounds);
        }
        ASSERT_TRUE(shown) << equipment_idn;
        EXPECT_NEAR(shown->center.x, box.center.x, 1) << equipment_idn;
        PressBack();
    }
}

TEST_F(EquipmentPopupTest, EquippingAboveTheCardsLevelIsRefusedAndTheFitOneReplacesAfterAQuestion) {
    const auto request = DragonfangForTheCard();
    Ref<POPUP_Equipment> popup = Open(request);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->m_EquipedEquipment->IsInit()) << "the card wears a weapon, so both are compared";
    popup->OnEquipEquipmentClicked();
    Settle();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("level is too low"));
    EXPECT_EQ(TopPopup(), "POPUP_Equipment");

    request->m_EquipmentIDN = 104;
    request->m_ExpandIDN = 0;
    popup = Open(request);
    popup->OnEquipEquipmentClicked();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    Press("Equip");
    EXPECT_THAT(results_, testing::ElementsAre(static_cast<int>(PopupEquipmentProperty::eCLOSE_TYPE::EquipEquipment)));
}

// Side by side, the worn body keeps room for the row of actions that only the target has, so that both boxes end on
// one line; alone it takes none.
TEST_F(EquipmentPopupTest, ComparedBodiesEndTheirBoxesOnOneLine) {
    const auto bottom = [](const Ref<UIPopupEquipment>& body) {
        return body->m_Information->Object().GetComponent<UIWidget>()->WorldCorners()[0].y;
    };
    const auto request = DragonfangForTheCard();
    Ref<POPUP_Equipment> popup = Open(request);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_EquipedEquipment->IsInit());
    EXPECT_TRUE(Shown(popup->m_EquipedEquipment->m_ActionsRoom));
    EXPECT_NEAR(bottom(popup->m_TargetEquipment), bottom(popup->m_EquipedEquipment), 0.001f);
    PressBack();

    request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::Equiped;
    request->m_EquipmentIDN = 0;
    request->m_SocketType = eEQUIP_SOCKET_TYPE::Weapon;
    popup = Open(request);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_EquipedEquipment->IsInit());
    EXPECT_FALSE(Shown(popup->m_EquipedEquipment->m_ActionsRoom));
}

// What a piece alone does not offer waits in its templates: the worn piece's body and the tabs without a button. A
// tab that is offered is ready at the opening, and a body set up later shows its piece.
TEST_F(EquipmentPopupTest, WhatThePieceDoesNotOfferWaitsInItsTemplates) {
    Ref<POPUP_Equipment> popup = OpenInInventory(401, 0);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->m_EquipedEquipment->Object().IsBuilt());
    EXPECT_FALSE(popup->m_TargetEquipment->m_Skill->Object().IsBuilt()) << "a resource has no skills";
    EXPECT_FALSE(popup->m_TargetEquipment->m_SetEffect->Object().IsBuilt());
    PressBack();

    popup = OpenInInventory(107, -1);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_TargetEquipment->m_Skill->Object().IsBuilt()) << "Dragonfang offers its skills";
    EXPECT_TRUE(popup->m_TargetEquipment->m_Skill->m_Skill_1);
    PressBack();

    popup = Open(DragonfangForTheCard());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_EquipedEquipment->m_Frame);
    EXPECT_GT(popup->m_EquipedEquipment->m_Frame->Alpha(), 0);
    EXPECT_THAT(popup->m_EquipedEquipment->HaveItemInfo()->m_ItemName->Text(), testing::HasSubstr("Vanguard Blade"));
}

// Each arena-lab jewel button chooses its own socket, so that a piece with one socket gets its jewel there.
TEST_F(EquipmentPopupTest, EachJewelButtonChoosesItsOwnSocket) {
    const Ref<POPUP_Equipment> popup = OpenInInventory(107, -1);
    ASSERT_TRUE(popup);
    const Ref<UIPopupEquipmentInformation> information = popup->m_TargetEquipment->m_Information;
    information->OnEquipResource_1_Clicked();
    EXPECT_EQ(information->SelectedResourcePosition(), 1);
    information->OnEquipResource_2_Clicked();
    EXPECT_EQ(information->SelectedResourcePosition(), 2);
}

// In the arena lab the popup edits the card record its opener passed in: the player's own card keeps its weapon,
// nothing is sent, and nothing owned can be sold, dissolved or equipped from the player's store.
TEST_F(EquipmentPopupTest, TheArenaLabTakesOffFromTheOpenersRecordAlone) {
    KnowTheTakeOffDiscounts();
    const auto lab_card = RecordOf<CS_CardData>(R"({"card_idn": 1, "level": 12, "equipment_list": [
        {"expand_idn": -9, "equipment_idn": 104, "socket_type": "Weapon"}]})");
    const auto request = MakeShared<PopupEquipmentProperty>();
    request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::Equiped;
    request->m_CardIDN = 1;
    request->m_CardData = lab_card;
    request->m_SocketType = eEQUIP_SOCKET_TYPE::Weapon;
    request->m_BattleMode = eBattleMode::ArenaLab;
    const Ref<POPUP_Equipment> popup = Open(request);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_EquipedEquipment->IsInit());
    for (const auto& widget : popup->m_OffOnlyViewWidgets) EXPECT_FALSE(Shown(widget)) << widget->Object().Name();

    popup->OnUnEquipClicked();
    Settle();
    EXPECT_THAT(results_, testing::ElementsAre(static_cast<int>(PopupEquipmentProperty::eCLOSE_TYPE::UnEquiped)))
        << "closed at once, without a request and its reply";
    EXPECT_FALSE(lab_card->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Weapon));
    EXPECT_TRUE(PlayerCardData::Instance().GetCard(1)->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Weapon));
}

// Taking a piece off asks first, naming the price that the rule of its grade sets; a cancel sends nothing, and only the
// yes asks the server. A piece whose grade has no rule is refused at once, without the question.
TEST_F(EquipmentPopupTest, TakingOffAsksThePriceOfItsGradeFirst) {
    KnowTheTakeOffDiscounts();
    const auto worn = [&] {
        const auto request = MakeShared<PopupEquipmentProperty>();
        request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::Equiped;
        request->m_CardIDN = 1;
        request->m_SocketType = eEQUIP_SOCKET_TYPE::Weapon;
        return Open(request);
    };
    const auto asked = [] { return NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentUnEquipAck>(); };
    const Ref<POPUP_Equipment> popup = worn();
    ASSERT_TRUE(popup);
    popup->OnUnEquipClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Taking the item off costs Gold 1000. Take it off?"));
    Press("Cancel");
    EXPECT_EQ(TopPopup(), "POPUP_Equipment");
    EXPECT_FALSE(asked());
    popup->OnUnEquipClicked();
    Settle();
    Press("Take off");
    EXPECT_TRUE(asked());
    PopupManager::Instance().CloseAll();
    NetworkHandler::Instance().OnceHandlerClear();
    Settle();

    PlayerEquipData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"equipment_config": {
        "unequip_configs": [{"grade": 5, "unequip_point": {"point_type": "Gold", "point": 1000}}]}})"));
    const Ref<POPUP_Equipment> ungraded = worn();
    ASSERT_TRUE(ungraded);
    ungraded->OnUnEquipClicked();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Equipment");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "This item cannot be taken off right now.");
    EXPECT_FALSE(asked());
}

// Closed without a choice, the keep-or-take popup reports nothing and leaves the slot as it was.
TEST_F(EquipmentPopupTest, AChangeClosedWithoutAChoiceChangesNothing) {
    const Ref<POPUP_Equipment> popup = OpenInInventory(107, -1);
    ASSERT_TRUE(popup);
    const auto reply = MakeShared<G2C_EquipmentSkillActiveAck>();
    reply->equipment_idn = 107;
    reply->expand_idn = -1;
    reply->is_change = true;
    reply->update_skill = MakeShared<CS_EquipmentSkillData>();
    reply->update_skill->slot_idx = 1;
    reply->update_skill->skill_idn = 405;
    const std::string before = AlarmManager::Instance().ShownText();
    popup->m_TargetEquipment->m_Skill->G2C_EquipmentSkillActiveAckHandler(reply);
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_EquipmentSkillChangeSelect");
    PressBack();
    EXPECT_EQ(TopPopup(), "POPUP_Equipment");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), before) << "no toast of a change";
    EXPECT_EQ(PlayerEquipData::Instance().FindExpandEquipData(-1)->GetSkill(1)->skill_idn, 401);
}

TEST_F(EquipmentPopupTest, TheJewelPageShowsItsBenchAndNeverChoosesAJewelForMoreSocketsThanOwned) {
    GameMain::Instance().LoadPage("PAGE_EquipmentResourceEquip", {107, -1, 0});
    Settle();
    const auto page = As<PAGE_EquipmentResourceEquip>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->m_LeftBackGroundTexture->GetTexture()) << "the bench behind the piece";
    EXPECT_TRUE(page->m_LeftCoverTexture->GetTexture()) << "the frame over it";
    page->OnClickedReadyResourceEquipSlot(505);
    page->OnClickedReadyResourceEquipSlot(505);
    EXPECT_EQ(page->GetOfferResourceCount(505), 1) << "one Dragon's Eye goes into one socket";
    page->OnClickedReadyResourceEquipSlot(501);
    EXPECT_EQ(page->GetOfferResourceCount(501), 1);
    EXPECT_TRUE(page->CheckValidParam({104, 0, 0})) << "a plain piece with a socket";
    EXPECT_FALSE(page->CheckValidParam({401, 0, 0})) << "a piece without sockets has no jewel page";
    EXPECT_TRUE(page->CheckValidParam({107, -1, 0}));
}

class EquipmentPopupOnlineTest : public OnlineTest {
protected:
    EquipmentPopupOnlineTest() {
        LogIn("veteran");
        LoadPlainPage();
    }
    static Ref<POPUP_Equipment> Top() {
        Settle();
        return As<POPUP_Equipment>(PopupManager::Instance().CurrentPopup());
    }
};

// A piece taken off or dissolved while the game connection is down waits for the login that follows, and until its
// reply the popup still shows it worn or held. Taken off or dissolved again it would be a piece that the card no
// longer wears or the account no longer holds, which the server refuses and drops the player for: it goes once.
TEST_F(EquipmentPopupOnlineTest, APieceTakenOffOrDissolvedWhileTheConnectionComesBackGoesOnce) {
    constexpr int kCard = 1, kStormcaller = 106;
    POPUP_Equipment::OpenPopupEquiped(kCard, eEQUIP_SOCKET_TYPE::Weapon, eBattleMode::_None_, {}, {});
    Ref<POPUP_Equipment> popup = Top();
    ASSERT_TRUE(popup);
    // The take-off's discount is asked for first, while the connection is up.
    popup->OnUnEquipClicked();
    Exchange();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("Cancel");
    DropGameConnection();
    TouchTwice([&] { popup->OnUnEquipClicked(); }, "Take off");
    FastLogIn();
    Settle();
    StepFor(2);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_EquipmentUnEquip"), "1");
    EXPECT_FALSE(PlayerCardData::Instance().GetCard(kCard)->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Weapon));
    PopupManager::Instance().CloseAll();
    Settle();

    POPUP_Equipment::OpenPopupInInventory(kStormcaller, 0, {}, {});
    popup = Top();
    ASSERT_TRUE(popup);
    DropGameConnection();
    TouchTwice([&] { popup->OnEquipmentDissolveClicked(); }, "Yes");
    FastLogIn();
    Settle();
    StepFor(2);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_EquipmentDissolve"), "1");
    EXPECT_EQ(PlayerEquipData::Instance().GetPossessionCount(kStormcaller), 0);
}

// Jewels set while the game connection is down wait for the login that follows, and until the reply they stay on the
// bench. Set again from there they would be jewels that the account no longer holds, which the server refuses and
// drops the player for: they are set once.
TEST_F(EquipmentPopupOnlineTest, JewelsSetTwiceWhileTheConnectionComesBackAreSetOnce) {
    constexpr int kRuby = 501;
    GameMain::Instance().LoadPage("PAGE_EquipmentResourceEquip", {104, 0, 0});
    Settle();
    const auto page = As<PAGE_EquipmentResourceEquip>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const int rubies = PlayerEquipData::Instance().GetPossessionCount(kRuby);
    page->OnClickedReadyResourceEquipSlot(kRuby);
    ASSERT_EQ(page->GetOfferResourceCount(kRuby), 1);
    DropGameConnection();
    TouchTwice([&] { page->OnClickedRunResourceEquip(); }, "Set");
    FastLogIn();
    Settle();
    StepFor(3);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_EquipmentResourceEquip"), "1");
    EXPECT_EQ(PlayerEquipData::Instance().GetPossessionCount(kRuby), rubies - 1);
}

}  // namespace
}  // namespace zqd
