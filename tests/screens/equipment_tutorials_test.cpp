// The equipment guides' controllers on their pages: the guided piece is brought to the front of the page's list and
// pointed at, and where the piece or the whole list is missing nothing is shown and nothing is locked.

#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/equipment/page_equipment_resource_equip.h"
#include "screens/equipment/page_equipment_upgrade.h"
#include "screens/equipment/ui_equipment_upgrade_parts.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/ui_inventory_equipment_menu_product_list.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "shell/game_main.h"
#include "tables/equipment_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "tutorial/dialogue_equipment_resource_equip.h"
#include "tutorial/dialogue_equipment_upgrade.h"
#include "tutorial/dialogue_inventory.h"
#include "tutorial/guided_equipment.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/widgets/ui_guide.h"

namespace zqd {
namespace {

// The sample guide rows name the Bearded Axe (103) as the made piece and the Militia Sword (101) as the upgrade's
// material; the Vanguard Blade (104) is the piece upgraded.
constexpr int kAxe = 103;
constexpr int kSword = 101;
constexpr int kBlade = 104;

class EquipmentTutorialsTest : public ShellTest {
protected:
    // An account in the middle of both guides, with the post's pieces; card 1 wears the blade.
    static void LogIn(int equipment_step, int upgrade_step, std::string_view pieces, int upgrade_complete = 100) {
        const auto login = RecordOf<G2C_AccountLoginAck>(Format(R"({{"level": 30, "point_data": {{"gold": 100000}},
            "game_config": {{"forced_dialogue_complete_list": [
                {{"dialogue_type": "EquipmentGuide", "complete_step": 3}},
                {{"dialogue_type": "EquipmentUpgradeGuide", "complete_step": {0}}}]}},
            "card_data_list": [{{"card_idn": 1, "level": 30, "equipment_list": [
                {{"expand_idn": -9, "equipment_idn": 104, "socket_type": "Weapon"}}]}}]}})",
                                                                upgrade_complete));
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        PlayerEquipData::Instance().SetupFromLogin(*login);
        const auto post = RecordOf<G2C_AccountLoginPostNotify>(Format(
            R"({{"forced_dialogue_list": [{{"dialogue_type": "EquipmentGuide", "last_step": {0}}},
                                          {{"dialogue_type": "EquipmentUpgradeGuide", "last_step": {1}}}],
                "locked_content_list": [{{"unlock_content": "Equipment", "unlocked_level": 2}},
                                        {{"unlock_content": "EquipmentUpgrade", "unlocked_level": 3}}],
                "equipment_data_list": [{2}]}})",
            equipment_step, upgrade_step, pieces));
        PlayerData::Instance().SetupFromLoginPost(*post);
        PlayerEquipData::Instance().SetupFromLoginPost(*post);
    }

    // Through the relay, so that a page shown already is made anew.
    template <class Page>
    static Ref<Page> Open(const std::string& name, ValueList params) {
        params.Insert(0, name);
        GameMain::Instance().LoadPage("PAGE_PageRelay", std::move(params));
        Settle();
        return As<Page>(GameMain::Instance().CurrentPage());
    }

    // Reads the talk on the screen to its end, as the player's touches would.
    static void ReadTalk(const Ref<DialogueManager>& controller) {
        const Ref<UITalk> talk = controller->GetDialog()->m_Talk;
        for (int touches = 0; talk->IsShow(); ++touches) {
            ASSERT_LT(touches, 40) << "the talk does not end";
            talk->OnTalkClicked();
            Settle();
        }
    }

    static bool NothingGuided(const Ref<DialogueManager>& controller) {
        return !controller->IsShow() && !UICamera::LockInputExceptObject;
    }
};

TEST_F(EquipmentTutorialsTest, ANamedPieceMovesToTheFrontAndTheOthersKeepTheirOrder) {
    const auto pairs = [](std::initializer_list<int> idns) {
        List<Shared<EquipmentPairDataInfo>> list;
        for (const int idn : idns) {
            const auto pair = MakeShared<EquipmentPairDataInfo>();
            pair->m_Info = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
            list.Add(pair);
        }
        list.Add(MakeShared<EquipmentPairDataInfo>());  // a pair without a row is passed over
        return list;
    };
    const auto order = [](const List<Shared<EquipmentPairDataInfo>>& list) {
        List<int> idns;
        for (const auto& pair : list) idns.Add(pair->m_Info ? pair->m_Info->IDN : 0);
        return idns;
    };
    struct Case {
        std::initializer_list<int> named;
        bool found;
        List<int> order;
    };
    const Case cases[] = {
        {{kAxe}, true, {kAxe, kSword, kBlade, kAxe, 0}},   {{999, kBlade}, true, {kBlade, kSword, kAxe, kAxe, 0}},
        {{kSword}, true, {kSword, kAxe, kBlade, kAxe, 0}}, {{999}, false, {kSword, kAxe, kBlade, kAxe, 0}},
        {{0}, false, {kSword, kAxe, kBlade, kAxe, 0}},
    };
    for (const Case& c : cases) {
        List<Shared<EquipmentPairDataInfo>> list = pairs({kSword, kAxe, kBlade, kAxe});
        EXPECT_EQ(MoveEquipmentToFront(list, c.named), c.found);
        EXPECT_EQ(order(list), c.order);
    }
}

// The upgrade guide's talk leads to the named sword, which the page's refresh has put first; without any candidate the
// talk still ends and leaves the page free.
TEST_F(EquipmentTutorialsTest, TheUpgradeGuidePointsAtTheSwordOrAtNothingInAnEmptyList) {
    for (const bool with_swords : {true, false}) {
        LogIn(3, 2, with_swords ? R"({"idn": 203, "count": 2}, {"idn": 101, "count": 3})" : "");
        const auto page = Open<PAGE_EquipmentUpgrade>("PAGE_EquipmentUpgrade", {kBlade, -9, 1});
        ASSERT_TRUE(page);
        const auto controller = As<Dialogue_EquipmentUpgrade>(DialogueManager::Instance());
        ASSERT_TRUE(controller);
        EXPECT_TRUE(controller->IsShow()) << "the talk";
        EXPECT_TRUE(controller->IsRunGuide());
        ReadTalk(controller);
        if (!with_swords) {
            EXPECT_TRUE(page->EquipPairList().IsEmpty());
            EXPECT_TRUE(NothingGuided(controller));
            continue;
        }
        ASSERT_FALSE(page->EquipPairList().IsEmpty());
        EXPECT_EQ(page->EquipPairList()[0]->m_Info->IDN, kSword);
        const Ref<SceneObject> first = page->GetEquipment(0);
        ASSERT_TRUE(first);
        EXPECT_EQ(UICamera::LockInputExceptObject, first);
        EXPECT_EQ(first->GetComponent<UIEquipmentUpgradeIconContent>()->EquipmentIDN, kSword);
        controller->CloseGuide(true);
    }
}

// On arriving at the second step the inventory talks of the made axe; without one the guide ends there, and the
// equipment popup that the player opens later is left alone.
TEST_F(EquipmentTutorialsTest, TheInventoryPointsAtTheMadeAxeOrEndsTheGuideWithoutIt) {
    for (const bool made : {true, false}) {
        LogIn(2, 100,
              made ? R"({"idn": 101, "count": 3}, {"idn": 103, "count": 1}, {"idn": 203, "count": 1})"
                   : R"({"idn": 101, "count": 3})");
        const auto page = Open<PAGE_Inventory>("PAGE_Inventory", {});
        ASSERT_TRUE(page);
        const auto controller = As<Dialogue_Inventory>(DialogueManager::Instance());
        ASSERT_TRUE(controller);
        ReadTalk(controller);
        const auto view = As<UIPageInventoryEquipment>(page->EquipmentBody());
        if (!made) {
            EXPECT_FALSE(controller->IsRunGuide());
            EXPECT_TRUE(NothingGuided(controller));
            controller->CustomEvent("POPUP_Equipment_InInventory_Begin", {});
            EXPECT_TRUE(NothingGuided(controller));
            continue;
        }
        ASSERT_TRUE(view);
        EXPECT_TRUE(controller->IsRunGuide());
        const Ref<SceneObject> pointed = UICamera::LockInputExceptObject;
        ASSERT_TRUE(pointed);
        EXPECT_EQ(pointed->GetComponent<UIInventoryEquipmentListContent>()->EquipmentIDN(), kAxe);
        controller->CloseGuide(true);
        // From then on each refresh of the list shows the axe first, which its own order puts last.
        view->RefreshRight(true);
        EXPECT_EQ(view->EquipmentPairDataList()[0]->m_Info->IDN, kAxe);
    }
}

// Only choosing the second grade while the axe is still to be made names it in a talk.
TEST_F(EquipmentTutorialsTest, OnlyTheSecondGradeAtTheFirstStepBringsTheTalkOfTheAxe) {
    struct Case {
        int step;
        int grade;
        bool talk;
    };
    for (const Case c : {Case{1, 2, true}, Case{1, 1, false}, Case{2, 2, false}}) {
        LogIn(c.step, 100, R"({"idn": 401, "count": 3}, {"idn": 404, "count": 1}, {"idn": 103, "count": 1})");
        const auto page = Open<PAGE_Inventory>("PAGE_Inventory", {});
        ASSERT_TRUE(page);
        const auto controller = As<Dialogue_Inventory>(DialogueManager::Instance());
        ASSERT_TRUE(controller);
        ReadTalk(controller);
        controller->CloseGuide(true);
        const auto view = As<UIPageInventoryEquipment>(page->EquipmentBody());
        ASSERT_TRUE(view);
        view->MenuManager()->TabChange(UIPageInventoryEquipment::MENU_PRODUCT_LIST, {eEQUIP_SOCKET_TYPE::Weapon});
        Settle();
        const auto list = page->Object().GetComponentInChildren<UIInventoryEquipmentMenuProductList>();
        ASSERT_TRUE(list);
        EXPECT_EQ(UICamera::LockInputExceptObject, list->GetGuideGradeButton()) << "the grade strip's guide";
        controller->CloseGuide(true);
        list->OnChangeGradeClicked(c.grade);
        StepFor(0.5f);
        EXPECT_EQ(controller->IsShow(), c.talk) << "step " << c.step << ", grade " << c.grade;
        if (!c.talk) continue;
        ReadTalk(controller);
        const Ref<SceneObject> pointed = UICamera::LockInputExceptObject;
        ASSERT_TRUE(pointed);
        EXPECT_EQ(pointed->GetComponent<UIInventoryEquipmentMenuProductListContent>()->EquipmentIDN(), kAxe);
        EXPECT_EQ(list->Rows()[0]->IDN, kAxe);
        controller->CloseGuide(true);
        // The recipe takes its content at its first show, and the guide points at its run button.
        pointed->GetComponent<UIInventoryEquipmentMenuProductListContent>()->OnClick();
        Settle();
        const Ref<SceneObject> forge = UICamera::LockInputExceptObject;
        ASSERT_TRUE(forge);
        EXPECT_EQ(forge->Name(), "Forge");
        EXPECT_TRUE(forge->GetComponent<UIButton>());
        EXPECT_EQ(controller->m_Guide_Product, forge);
        controller->CloseGuide(true);
    }
}

// Once the player has answered the guide at the jewel, the page's refreshes keep the list's own order and point at
// nothing more than the set button.
TEST_F(EquipmentTutorialsTest, TheJewelComesFirstUntilItsGuideIsAnswered) {
    LogIn(2, 100, R"({"idn": 103, "count": 1}, {"idn": 501, "count": 1}, {"idn": 502, "count": 1})");
    const auto page = Open<PAGE_EquipmentResourceEquip>("PAGE_EquipmentResourceEquip", {kAxe, 0, 0});
    ASSERT_TRUE(page);
    const auto controller = As<Dialogue_EquipmentResourceEquip>(DialogueManager::Instance());
    ASSERT_TRUE(controller);
    const auto jewels = [&] {
        List<int> idns;
        for (const auto& pair : page->ResourcePairDataList()) idns.Add(pair->m_Info->IDN);
        return idns;
    };
    EXPECT_EQ(jewels(), (List<int>{501, 502})) << "the Ruby before the Sapphire, which its number puts first";
    EXPECT_EQ(UICamera::LockInputExceptObject, page->GetResource(0));
    controller->CloseGuide();
    EXPECT_EQ(UICamera::LockInputExceptObject, controller->m_Upgrade_btn);
    page->Refresh(true, true);
    EXPECT_EQ(jewels(), (List<int>{502, 501}));
    EXPECT_EQ(UICamera::LockInputExceptObject, controller->m_Upgrade_btn);
}

// The rings of the guide at the jewel stand on the jewel's icon at the start of its row, rather than on the empty end
// of the row that the whole row's middle is.
TEST_F(EquipmentTutorialsTest, TheRingsStandOnTheJewel) {
    for (const auto& [width, height] : {std::pair{1440, 960}, std::pair{1024, 768}}) {
        Screen::SetSize(width, height);
        LogIn(2, 100, R"({"idn": 103, "count": 1}, {"idn": 501, "count": 1}, {"idn": 502, "count": 1})");
        const auto page = Open<PAGE_EquipmentResourceEquip>("PAGE_EquipmentResourceEquip", {kAxe, 0, 0});
        ASSERT_TRUE(page);
        const auto controller = As<Dialogue_EquipmentResourceEquip>(DialogueManager::Instance());
        ASSERT_TRUE(controller);
        const Ref<UIGuide> guide = controller->GetDialog()->m_Guide;
        PumpUntil([&] { return guide->IsShow(); });
        StepFor(1);
        const Ref<SceneObject> row = page->GetResource(0);
        ASSERT_TRUE(row);
        const SceneObject& root = GameMain::Instance().GetRoot()->Object();
        const Bounds icon = RelativeWidgetBounds(
            root, *row->GetComponent<UIEquipmentResourceEquipListContent>()->m_EquipmnetParent->Parent());
        int rings = 0;
        for (const Ref<UISprite>& sprite : guide->Object().GetComponentsInChildren<UISprite>()) {
            if (sprite->Object().Name() != "m_Point") continue;
            ++rings;
            const Vector3 middle = RelativeWidgetBounds(root, sprite->Object()).center;
            EXPECT_TRUE(icon.Contains({middle.x, middle.y, icon.center.z}))
                << width << "x" << height << ": a ring at " << middle.x << " " << middle.y << ", the jewel at "
                << icon.center.x << " " << icon.center.y;
        }
        EXPECT_GT(rings, 0);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The acknowledgement of the upgrade's step brings the last talk, and ends the guide on the page once it is the step at
// which the guide is complete.
TEST_F(EquipmentTutorialsTest, TheUpgradesAcknowledgementTalksAndEndsTheGuideAtItsLastStep) {
    for (const int complete : {100, 3}) {
        LogIn(3, 2, R"({"idn": 101, "count": 3})", complete);
        Open<PAGE_EquipmentUpgrade>("PAGE_EquipmentUpgrade", {kBlade, -9, 1});
        const auto controller = As<Dialogue_EquipmentUpgrade>(DialogueManager::Instance());
        ASSERT_TRUE(controller);
        ReadTalk(controller);
        controller->CloseGuide(true);
        G2C_ForcedDialogueCompleteStepAck ack;
        ack.dialogue_type = eFORCED_DIALOGUE_TYPE::EquipmentUpgradeGuide;
        ack.complete_step = 3;
        controller->G2C_ForcedDialogueCompleteStepAckHandler(ack);
        StepFor(0.5f);
        EXPECT_TRUE(controller->IsShow()) << "talk 525";
        EXPECT_EQ(controller->IsRunGuide(), complete != 3) << complete;
    }
}

// The anchors that the guides lock input to are the objects that take the touches.
TEST_F(EquipmentTutorialsTest, TheGuidesAnchorsAreTheButtonsThemselves) {
    LogIn(3, 100, R"({"idn": 103, "count": 1}, {"idn": 501, "count": 2})");
    const auto button = [](const Ref<SceneObject>& object) {
        return object && object->GetComponent<UIButton>() ? object->Name() : std::string("no button");
    };
    const auto inventory = Open<PAGE_Inventory>("PAGE_Inventory", {});
    const auto on_inventory = As<Dialogue_Inventory>(DialogueManager::Instance());
    ASSERT_TRUE(on_inventory);
    EXPECT_EQ(button(on_inventory->m_Guide_CreateTab), "MakeWeapon");
    const auto jewels = Open<PAGE_EquipmentResourceEquip>("PAGE_EquipmentResourceEquip", {kAxe, 0, 0});
    ASSERT_TRUE(jewels);
    const auto on_jewels = As<Dialogue_EquipmentResourceEquip>(DialogueManager::Instance());
    ASSERT_TRUE(on_jewels);
    EXPECT_EQ(button(on_jewels->m_Upgrade_btn), "SetJewels");
    const Ref<SceneObject> row = jewels->GetResource(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetComponent<UIEquipmentResourceEquipListContent>()->m_Guide_SelectBtn, row);
    EXPECT_EQ(button(row), "Jewel");
    const auto upgrade = Open<PAGE_EquipmentUpgrade>("PAGE_EquipmentUpgrade", {kBlade, -9, 1});
    const auto on_upgrade = As<Dialogue_EquipmentUpgrade>(DialogueManager::Instance());
    ASSERT_TRUE(on_upgrade);
    EXPECT_EQ(button(on_upgrade->m_UpgradeBtn), "RunUpgrade");
}

// Without the named jewel the jewel page reports the step at once, so that the player is not held there, and an empty
// list shows no guide.
class EquipmentTutorialsOnlineTest : public OnlineTest {};

TEST_F(EquipmentTutorialsOnlineTest, WithoutTheNamedJewelTheStepIsReportedAndNothingIsLocked) {
    standin_.Command("tutorial done");
    standin_.Command("tutorial step EquipmentGuide 2");
    LogIn("veteran");
    const auto post = RecordOf<G2C_AccountLoginPostNotify>(R"({"equipment_data_list": [{"idn": 103, "count": 1}]})");
    PlayerEquipData::Instance().SetupFromLoginPost(*post);
    GameMain::Instance().LoadPage("PAGE_EquipmentResourceEquip", {kAxe, 0, 0});
    Settle();
    const auto page = As<PAGE_EquipmentResourceEquip>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    Exchange();
    EXPECT_EQ(standin_.Command("count C2G_ForcedDialogueCompleteStep"), "1");
    EXPECT_EQ(PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::EquipmentGuide), 3);
    EXPECT_FALSE(page->GetResource(0));
    const Ref<DialogueManager> controller = DialogueManager::Instance();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->IsShow());
    EXPECT_FALSE(UICamera::LockInputExceptObject);
}

}  // namespace
}  // namespace zqd
