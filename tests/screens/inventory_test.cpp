#include <optional>

#include <gmock/gmock.h>

#include "base/format.h"

#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/window/screen.h"
#include "net/packets/account_login.h"
#include "net/packets/item.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "player/player_use_item_data.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/popup_gift_box_select_open.h"
#include "screens/inventory/popup_item_management.h"
#include "screens/inventory/popup_item_sell.h"
#include "screens/inventory/ui_inventory_equipment_menu_product.h"
#include "screens/inventory/ui_inventory_equipment_menu_product_list.h"
#include "screens/inventory/ui_management_package_sell.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "screens/inventory/ui_page_inventory_equipment_dissolve.h"
#include "screens/inventory/ui_page_inventory_game_item.h"
#include "screens/inventory/ui_page_inventory_point.h"
#include "screens/inventory/ui_page_inventory_use_item.h"
#include "shell/game_main.h"
#include "tables/equipment_info.h"
#include "tables/use_item_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/set_resolution.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_have_item_info.h"
#include "ui/widgets/ui_resource_info.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using Contents = eINVENTORY_CONTENTS;

// The constructor puts a plain page up before each test, so that opening the inventory is a real
// page change. Tests load the plain page again to leave the inventory, either to open it a second
// time or to end without it.
class InventoryTest : public ShellTest {
protected:
    InventoryTest() { LoadPlainPage(); }

    // Login data comes in two records: the acknowledgement is applied first, then the notification
    // that follows it. Game items take part in both, so a test that owns boosters or boxes passes
    // their list in the second argument. PlayerEquipData is not filled here; a test that needs
    // equipment hands it over itself.
    static void LogInWith(std::string_view login, std::string_view post = "{}") {
        const auto ack = RecordOf<G2C_AccountLoginAck>(login);
        const auto notify = RecordOf<G2C_AccountLoginPostNotify>(post);
        PlayerData::Instance().SetupFromLogin(*ack);
        PlayerUseItemData::Instance().SetupFromLogin(*ack);
        PlayerGameItemData::Instance().SetupFromLogin(*ack);
        PlayerData::Instance().SetupFromLoginPost(*notify);
        PlayerGameItemData::Instance().SetupFromLoginPost(*notify);
    }

    // The page as it opens, on its equipment tab.
    Ref<UIPageInventoryEquipment> OpenOnEquipment() {
        // The page is current only once Settle has run. The result is null where another page is
        // current, so callers assert it before use.
        GameMain::Instance().LoadPage("PAGE_Inventory", {});
        Settle();
        const auto page = As<PAGE_Inventory>(GameMain::Instance().CurrentPage());
        return page ? As<UIPageInventoryEquipment>(page->EquipmentBody()) : nullptr;
    }
    // The forge's list of weapons, for a player of level 30.
    Ref<UIInventoryEquipmentMenuProductList> OpenForgesWeapons() {
        LogInWith(R"({"level": 30, "point_data": {"gold": 100000}})");
        const Ref<UIPageInventoryEquipment> view = OpenOnEquipment();
        if (!view) return nullptr;
        const Ref<UIPageInventoryMenuManager> menus = view->MenuManager();
        // The list is given its socket type as the tab's parameter, which is what limits it to
        // weapons. Its content is built by this first show, so the tab is read after Settle.
        menus->TabChange(UIPageInventoryEquipment::MENU_PRODUCT_LIST, {eEQUIP_SOCKET_TYPE::Weapon});
        Settle();
        return As<UIInventoryEquipmentMenuProductList>(menus->m_MenuTabs[1]);
    }
};

// A shortcut is a content and a selection parted by a bar. Without the bar the selection is 0, an
// unknown name gives None and a selection that is no number gives 0, so "Nowhere|x" still yields
// two parameters.
TEST_F(InventoryTest, AShortcutNamesItsTabByNameInAnyCaseOrByNumber) {
    PAGE_Inventory page;
    const struct {
        const char* text;
        Contents content;
        int selected;
    } cases[] = {{"ItemMix|3", Contents::ItemMix, 3},
                 {"point", Contents::Point, 0},
                 {"5", Contents::GameItem, 0},
                 {"Nowhere|x", Contents::None, 0}};
    for (const auto& each : cases) {
        const ValueList params = page.ConvertShortcutParams(each.text);
        ASSERT_EQ(params.Count(), 2) << each.text;
        EXPECT_EQ(params[0].Get<Contents>(), each.content) << each.text;
        EXPECT_EQ(params[1].Get<int>(), each.selected) << each.text;
    }
    // Empty text yields no parameters at all, which a caller can tell from the pair of None and 0
    // that an unknown name gives.
    EXPECT_TRUE(page.ConvertShortcutParams("").IsEmpty());
}

// ShownPoints takes the currencies to leave out, so an empty argument gives the full row of 13.
// The whole order is compared, since the tab lays them out as the list has them.
TEST_F(InventoryTest, TheCurrenciesStandInTheirOrderWithoutTheHiddenOnes) {
    const List<ePOINT_TYPE> all = UIPageInventoryPoint::ShownPoints({});
    EXPECT_THAT(
        all, ElementsAre(ePOINT_TYPE::Gold, ePOINT_TYPE::Gem, ePOINT_TYPE::BlueGem, ePOINT_TYPE::Ether, ePOINT_TYPE::BP,
                         ePOINT_TYPE::Honor, ePOINT_TYPE::SweepTicket, ePOINT_TYPE::SP, ePOINT_TYPE::RP,
                         ePOINT_TYPE::RP2, ePOINT_TYPE::AP, ePOINT_TYPE::TP, ePOINT_TYPE::GCP));
    // Hiding two of the 13 leaves 11. Ether and Honor stand inside the row, so the first and the
    // last entry must be the same as before.
    const List<ePOINT_TYPE> some = UIPageInventoryPoint::ShownPoints({ePOINT_TYPE::Ether, ePOINT_TYPE::Honor});
    EXPECT_EQ(some.Count(), 11);
    EXPECT_EQ(some.First(), ePOINT_TYPE::Gold);
    EXPECT_EQ(some.Last(), ePOINT_TYPE::GCP);
}

// Boosters stand by their effect kind, then by id, both from the highest.
TEST_F(InventoryTest, BoostersOrderByEffectKindThenIdFromTheHighest) {
    using Function = eGameItem_FunctionType;
    // Fills just the two values the order depends on, the id and the effect kind.
    const auto owned = [](Function function, int idn) {
        auto item = MakeShared<CS_GameItemData>();
        item->item_idn = idn;
        auto row = MakeShared<GameItemInfo>();
        row->OptionFunction = function;
        return UIPageInventoryGameItem::GameItemContainer{item, row};
    };
    List<UIPageInventoryGameItem::GameItemContainer> items = {
        owned(Function::DungeonGold_AddRate, 30), owned(Function::EXP_User, 12), owned(Function::EXP_User, 20)};
    UIPageInventoryGameItem::SortOwned(items);
    List<int> order;
    for (const auto& item : items) order.Add(item.m_GameItemData->item_idn);
    // Id 30 is the highest and still comes last: its kind ranks below EXP_User, and ids are
    // compared only within one kind, which puts 20 before 12.
    EXPECT_THAT(order, ElementsAre(20, 12, 30));
}

// In `All` the descending flag gives the ascending order; a kind brings its items forward and keeps the others.
TEST_F(InventoryTest, BattleItemsSortByIdAndBringTheFilteredKindForward) {
    // Both halves of the pair are needed: the id sits in the owned item and the kind in its table
    // row.
    const auto pair = [](int idn, eUSE_ITEM_TYPE type) {
        auto item = MakeShared<UseItemPairDataInfo>();
        item->m_UseItemData = MakeShared<CS_UseItemData>();
        item->m_UseItemData->useitem_idn = idn;
        item->m_UseItemInfo = MakeShared<UseItemInfo>();
        item->m_UseItemInfo->Type = type;
        return item;
    };
    // The list starts in neither order and has its two potions apart, so a sort that left it alone
    // would fail. The four sorts below run one after another on this same list; the ids differ, so
    // no order is left to ties.
    List<Shared<UseItemPairDataInfo>> items = {pair(3, eUSE_ITEM_TYPE::Potion), pair(1, eUSE_ITEM_TYPE::Bomb),
                                               pair(2, eUSE_ITEM_TYPE::Potion), pair(4, eUSE_ITEM_TYPE::Scroll)};
    const auto ids = [&] {
        List<int> found;
        for (const auto& item : items) found.Add(item->m_UseItemData->useitem_idn);
        return found;
    };
    using Order = UIPageInventoryUseItem::eUSEITEM_ORDER_BY;
    UIPageInventoryUseItem::SortUseItems(items, Order::All, true);
    EXPECT_THAT(ids(), ElementsAre(1, 2, 3, 4));
    UIPageInventoryUseItem::SortUseItems(items, Order::All, false);
    EXPECT_THAT(ids(), ElementsAre(4, 3, 2, 1));
    // With a kind chosen the flag means what it says: the potions 3 and 2 come first from the
    // highest, then the others, 4 and 1, from the highest too. Cleared, it turns both groups
    // round, but the potions stay in front.
    UIPageInventoryUseItem::SortUseItems(items, Order::Potion, true);
    EXPECT_THAT(ids(), ElementsAre(3, 2, 4, 1));
    UIPageInventoryUseItem::SortUseItems(items, Order::Potion, false);
    EXPECT_THAT(ids(), ElementsAre(2, 3, 1, 4));
}

// Makes an equipment entry with its own item and table row. An expand_idn of 0 stands for the
// plain stack of a kind, and a negative one for a single piece with an identity of its own. Two
// calls with the same arguments give different objects, which the dissolve test needs to tell
// matching by ids from matching by pointer.
Shared<EquipmentPairDataInfo> Entry(int idn, int grade, eEQUIP_SOCKET_TYPE socket, int expand_idn = 0) {
    auto entry = MakeShared<EquipmentPairDataInfo>();
    entry->m_Item = MakeShared<CS_PossessedEquipData>();
    entry->m_Item->idn = idn;
    entry->m_ExpandIDN = expand_idn;
    entry->m_Info = MakeShared<EquipmentInfo>();
    entry->m_Info->IDN = idn;
    entry->m_Info->Grade = grade;
    entry->m_Info->SocketType = socket;
    return entry;
}

TEST_F(InventoryTest, EquipmentOrdersByGradeSocketAndOwnPiecesAndBringsAChosenKindForward) {
    using Socket = eEQUIP_SOCKET_TYPE;
    using Order = UIPageInventoryEquipment::eEQUIPMENT_ORDER_BY;
    // Three entries share grade 3, so that the later keys decide: 201 differs from the two 102 by
    // socket, and the two 102 differ from each other only by expand id.
    List<Shared<EquipmentPairDataInfo>> entries = {Entry(101, 2, Socket::Weapon), Entry(201, 3, Socket::Armor),
                                                   Entry(102, 3, Socket::Weapon), Entry(102, 3, Socket::Weapon, -4),
                                                   Entry(301, 1, Socket::Accessary)};
    const auto order = [&] {
        List<std::pair<int, int>> found;
        for (const auto& entry : entries) found.Add({entry->m_Item->idn, entry->m_ExpandIDN});
        return found;
    };
    // Grade 3 leads, then 101 with grade 2 and 301 with grade 1. Within grade 3 weapons stand
    // before armor, and the single piece -4 before its plain stack.
    UIPageInventoryEquipment::SortEntries(entries, Contents::Equipment, Order::All, true);
    EXPECT_THAT(order(), ElementsAre(std::pair(102, -4), std::pair(102, 0), std::pair(201, 0), std::pair(101, 0),
                                     std::pair(301, 0)));
    // The flag turns the grade and the place of piece and stack, but not the sockets: within grade
    // 3 the weapons 102 still stand before the armor 201. The ascending order is therefore not the
    // descending one read backwards.
    UIPageInventoryEquipment::SortEntries(entries, Contents::Equipment, Order::All, false);
    EXPECT_THAT(order(), ElementsAre(std::pair(301, 0), std::pair(101, 0), std::pair(102, 0), std::pair(102, -4),
                                     std::pair(201, 0)));
    // The weapon 102 has the same grade as 201 and would lead in the order for all kinds, so 201
    // in front shows that the chosen kind weighs more than the socket order.
    UIPageInventoryEquipment::SortEntries(entries, Contents::Equipment, Order::Armor, true);
    EXPECT_EQ(order().First(), std::pair(201, 0)) << "the chosen kind comes first and the others stay";
    EXPECT_EQ(order().Count(), 5);
}

// The pieces of one kind share their kind's item and row, as the pair lists make them, beside its stack: each kind's
// pieces come before or after its stack and keep their order.
TEST_F(InventoryTest, PiecesOfOneKindKeepTheirOrderBesideTheirStack) {
    using Socket = eEQUIP_SOCKET_TYPE;
    using Order = UIPageInventoryEquipment::eEQUIPMENT_ORDER_BY;
    // These two serve as models for the pieces and are added themselves, last, as the plain
    // stacks.
    const auto weapon = Entry(101, 2, Socket::Weapon);
    const auto armor = Entry(201, 3, Socket::Armor);
    List<Shared<EquipmentPairDataInfo>> entries;
    for (int i = 1; i <= 6; ++i) {
        // Copying the model's entry keeps its item and row pointers, where a new call of Entry
        // would make separate ones. Odd numbers become weapons and even ones armor, so the pieces
        // -1 to -6 enter with the two kinds mixed.
        const auto piece = MakeShared<EquipmentPairDataInfo>(i % 2 == 1 ? *weapon : *armor);
        piece->m_ExpandIDN = -i;
        entries.Add(piece);
    }
    entries.Add(weapon);
    entries.Add(armor);
    const auto order = [&] {
        List<std::pair<int, int>> found;
        for (const auto& entry : entries) found.Add({entry->m_Item->idn, entry->m_ExpandIDN});
        return found;
    };
    // The armor has the higher grade and leads. Its pieces -2, -4 and -6 are equal in grade and
    // socket, so they must come out as they went in; ordering them by expand id in either
    // direction would break one of the two checks or the promise to keep ties.
    UIPageInventoryEquipment::SortEntries(entries, Contents::Equipment, Order::All, true);
    EXPECT_THAT(order(), ElementsAre(std::pair(201, -2), std::pair(201, -4), std::pair(201, -6), std::pair(201, 0),
                                     std::pair(101, -1), std::pair(101, -3), std::pair(101, -5), std::pair(101, 0)));
    // This sort starts from the result of the one above. The grades turn and each stack moves
    // ahead of its pieces, yet -1, -3, -5 and -2, -4, -6 are not reversed: equal entries keep
    // their order in both directions.
    UIPageInventoryEquipment::SortEntries(entries, Contents::Equipment, Order::All, false);
    EXPECT_THAT(order(), ElementsAre(std::pair(101, 0), std::pair(101, -1), std::pair(101, -3), std::pair(101, -5),
                                     std::pair(201, 0), std::pair(201, -2), std::pair(201, -4), std::pair(201, -6)));
}

// The list shown is the pairs in the order chosen, also where an opening takes the order of an earlier one: after the
// items were handed over anew, after the tutorial moved an entry of the earlier list, and after an item went.
TEST_F(InventoryTest, TheEquipmentShownIsThePairsInTheOrderChosenAcrossOpeningsAndHandOvers) {
    using Socket = eEQUIP_SOCKET_TYPE;
    using Order = UIPageInventoryEquipment::eEQUIPMENT_ORDER_BY;
    // Two plain stacks and four single pieces make six entries. Kind 105 has two pieces and no
    // stack, so the order of equal pieces is covered as well. Each call builds new records, so
    // nothing from an earlier hand-over can be matched by pointer.
    const auto hand_over = [] {
        PlayerEquipData::Instance().SetupEquipList(
            *RecordsOf<CS_PossessedEquipData>({R"({"idn": 101, "count": 2})", R"({"idn": 201, "count": 1})"}),
            *RecordsOf<CS_EquipmentExpandData>(
                {R"({"expand_idn": -3, "equipment_idn": 105})", R"({"expand_idn": -4, "equipment_idn": 201})",
                 R"({"expand_idn": -5, "equipment_idn": 101})", R"({"expand_idn": -6, "equipment_idn": 105})"}));
    };
    // Reduces a view to pairs of item id and expand id, which can be compared between openings
    // although the entries themselves are new objects.
    const auto shown = [](const UIPageInventoryEquipment& view) {
        List<std::pair<int, int>> found;
        for (const auto& entry : view.EquipmentPairDataList()) found.Add({entry->m_Item->idn, entry->m_ExpandIDN});
        return found;
    };
    // Works out the right answer without the view: a fresh pair list from the player data, put
    // through the same sort. It reads the data at the time of the call, so it follows a piece that
    // has gone.
    const auto expected = [&](bool descending) {
        auto entries =
            PlayerEquipData::Instance().CreatePairData(List{Socket::Weapon, Socket::Armor, Socket::Accessary});
        UIPageInventoryEquipment::SortEntries(entries, Contents::Equipment, Order::All, descending);
        List<std::pair<int, int>> found;
        for (const auto& entry : entries) found.Add({entry->m_Item->idn, entry->m_ExpandIDN});
        return found;
    };
    // This memory is shared by the views and outlives a page. Clearing it gives the first opening
    // the default order, all kinds from the highest, whatever ran before.
    UIPageInventoryEquipment::InventoryEquipmentMemory() = {};
    hand_over();
    Ref<UIPageInventoryEquipment> view = OpenOnEquipment();
    ASSERT_TRUE(view);
    const auto first = shown(*view);
    EXPECT_EQ(first, expected(true));
    EXPECT_EQ(first.Count(), 6);
    // The reference matters: the change has to reach the view's own list and not a copy. Taking
    // the last entry to the front gives an order no sort would produce, so a later opening that
    // reused this list would be caught.
    List<Shared<EquipmentPairDataInfo>>& moved = view->EquipmentPairDataList();
    moved.Insert(0, moved.TakeLast());

    LoadPlainPage();
    // The same ids arrive in new objects, so the second opening must give the same pairs as the
    // first while holding the new items.
    hand_over();
    view = OpenOnEquipment();
    ASSERT_TRUE(view);
    EXPECT_EQ(shown(*view), first);
    // The click turns the order from descending to ascending, and the view's list must follow at
    // once, without Settle.
    view->OnEquipmentListOrderClicked();
    EXPECT_EQ(shown(*view), expected(false));

    // Piece -6 leaves the bag and six entries become five. The ascending order chosen above has to
    // survive the refresh.
    PlayerEquipData::Instance().UpdateEquipmentX(-6, 0);
    view->Refresh();
    EXPECT_EQ(shown(*view), expected(false));
    EXPECT_EQ(shown(*view).Count(), 5);
    // This third opening has no click of its own: the ascending order can come only from what the
    // earlier view left in the memory.
    LoadPlainPage();
    view = OpenOnEquipment();
    ASSERT_TRUE(view);
    EXPECT_EQ(shown(*view), expected(false));
}

// A rebuilt list makes new entries: the selection is matched again by ids, and what is gone drops out.
TEST_F(InventoryTest, TheDissolveSelectionFollowsARebuiltListByIds) {
    using Socket = eEQUIP_SOCKET_TYPE;
    UIPageInventoryEquipmentDissolve panel;
    // The selection holds three entries: a plain stack, a single piece and an armor that the
    // rebuilt list will no longer have.
    panel.OnEquipmentClicked(Entry(101, 2, Socket::Weapon));
    panel.OnEquipmentClicked(Entry(102, 3, Socket::Weapon, -4));
    panel.OnEquipmentClicked(Entry(201, 3, Socket::Armor));
    const List<Shared<EquipmentPairDataInfo>> rebuilt = {Entry(101, 2, Socket::Weapon),
                                                         Entry(102, 3, Socket::Weapon, -4)};
    // Three entries are held and two find their ids in the new list, so 201 drops out. The check
    // on the first entry compares pointers: keeping the old entry would leave the panel working on
    // an object the list no longer shows.
    panel.MatchSelection(rebuilt);
    ASSERT_EQ(panel.Selection().Count(), 2);
    EXPECT_EQ(panel.Selection()[0], rebuilt[0]) << "the held entries are the new ones";
    EXPECT_TRUE(panel.IsContain(*rebuilt[1]));
    EXPECT_FALSE(panel.IsContain(*Entry(201, 3, Socket::Armor)));
    // Kind 102 is selected as piece -4. Asking for 102 with expand id 0 must fail, so both ids
    // take part in the match and the kind alone is not enough.
    EXPECT_FALSE(panel.IsContain(*Entry(102, 3, Socket::Weapon))) << "a plain stack is not its own piece";
}

TEST_F(InventoryTest, BulkSaleRefusesWhatMayNotBeSoldAndTotalsBeyond32Bits) {
    // Use item 3 is priced below 0 in the sample table; item 2 at 200.
    LogInWith(R"({"useitem_list": [{"useitem_idn": 2, "useitem_count": 20000000}, {"useitem_idn": 3,
        "useitem_count": 4}]})");
    EXPECT_FALSE(UIManagementPackageSell::IsSellable(UIManagementPackageSell::eSellType::UseItem, 3));
    // No count is passed: the price covers the whole stack that the player data holds. 200 times
    // 20000000 is 4000000000, above the signed 32-bit limit of 2147483647. The cast in the
    // expected value makes the product 64 bits wide there too.
    EXPECT_EQ(UIManagementPackageSell::PriceOf(UIManagementPackageSell::eSellType::UseItem, {2, 0}),
              int64_t{200} * 20000000);
}

// Tests the choice popup's ticks with no server: the number of picks and the reward list are given
// to Setup directly, so each test sets its own limit.
class GiftBoxTest : public InventoryTest {
protected:
    Ref<POPUP_GiftBoxSelectOpen> Open(uint8_t select_max) {
        // The popup is up only after Settle. Setup then gives it three rewards with the indexes 0
        // to 2, and a null result is passed on for the test to assert.
        POPUP_GiftBoxSelectOpen::OpenPopup(10, {});
        Settle();
        const auto popup = As<POPUP_GiftBoxSelectOpen>(PopupManager::Instance().CurrentPopup());
        if (!popup) return popup;
        popup->Setup(select_max,
                     RecordsOf<CS_GiftBoxRewardData>({R"({"reward_idx": 0, "reward_type": "Gold",
            "reward_count": 5})",
                                                      R"({"reward_idx": 1, "reward_type": "Gem", "reward_count": 5})",
                                                      R"({"reward_idx": 2, "reward_type": "SP",
            "reward_count": 5})"}));
        return popup;
    }
    // Makes a new record with nothing but the index, not one of those handed to Setup. A tick, and
    // the second tap that takes it back, must therefore be matched by index.
    static Shared<CS_GiftBoxRewardData> Reward(uint8_t idx) {
        auto reward = MakeShared<CS_GiftBoxRewardData>();
        reward->reward_idx = idx;
        return reward;
    }
};

TEST_F(GiftBoxTest, TheSelectionIsAQueueOfTheAllowedNumberInTheOrderTicked) {
    const auto popup = Open(2);
    ASSERT_TRUE(popup);
    // With two picks allowed, 0 and 1 fill the queue and 2 pushes out 0, which leaves 1 and 2. The
    // tap on 1 then finds it ticked and removes it, which leaves 2 alone.
    popup->OnClickedCheckBox(Reward(0));
    popup->OnClickedCheckBox(Reward(1));
    popup->OnClickedCheckBox(Reward(2));
    EXPECT_THAT(popup->SelectedIndexList(), ElementsAre(1, 2)) << "the earliest tick drops out";
    popup->OnClickedCheckBox(Reward(1));
    EXPECT_THAT(popup->SelectedIndexList(), ElementsAre(2)) << "a second tap unticks";
}

TEST_F(GiftBoxTest, ABoxThatAllowsNoPickTakesNoTick) {
    const auto popup = Open(0);
    ASSERT_TRUE(popup);
    // With a limit of 0 the queue is full while it is empty. There is no earlier tick to drop for
    // the new one, so the tick itself has to be refused.
    popup->OnClickedCheckBox(Reward(0));
    EXPECT_TRUE(popup->SelectedIndexList().IsEmpty());
}

class ItemSellTest : public InventoryTest {
protected:
    // One popup serves selling, using and opening; the mode chooses between them and the kind says
    // which player data the id belongs to. The item must already be in that data when the popup
    // opens.
    Ref<POPUP_ItemSell> Open(eSELLABLE_POPUP_TYPE mode, eSELLABLE_ITEM_TYPE kind, int idn) {
        POPUP_ItemSell::OpenPopup(mode, kind, idn, 0, {});
        Settle();
        return As<POPUP_ItemSell>(PopupManager::Instance().CurrentPopup());
    }
};

// Game item 5 gives 100 account experience a use; the sample's level rows decide how far that goes.
TEST_F(ItemSellTest, NothingLeftToGainLimitsTheCountToNoneAndNothingIsSent) {
    // The player stands at the configured top level of 60, so another use has no experience left
    // to give. The seven items held make sure that the count of 0 comes from the experience and
    // not from an empty stack.
    LogInWith(R"({"level": 60, "exp": 999999999, "game_config": {"account_level_max": 60}})",
              R"({"game_item_list": [{"item_idn": 5, "item_count": 7}]})");
    const auto popup = Open(eSELLABLE_POPUP_TYPE::Use, eSELLABLE_ITEM_TYPE::GameItem, 5);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetEnableMaxCount(7), 0);
    // The maximum must take the same limit as GetEnableMaxCount, 0 here, rather than fall back to
    // one or to the stack of seven.
    popup->OnClickedMax();
    EXPECT_EQ(popup->NumToSell(), 0);
    popup->OnClickedSell();
    EXPECT_EQ(TopPopup(), "POPUP_ItemSell") << "a count below one sends nothing";
}

TEST_F(ItemSellTest, TheTotalOfALargeSaleIsFigured64Bits) {
    LogInWith(R"({"useitem_list": [{"useitem_idn": 2, "useitem_count": 20000000}]})");
    const auto popup = Open(eSELLABLE_POPUP_TYPE::Sell, eSELLABLE_ITEM_TYPE::UseItem, 2);
    ASSERT_TRUE(popup);
    // The count of 20000000 fits in 32 bits and so does the price of 200; their product,
    // 4000000000, does not fit in a signed one. It therefore has to be widened before it is
    // multiplied.
    popup->OnClickedMax();
    EXPECT_EQ(popup->NumToSell(), 20000000);
    EXPECT_EQ(popup->TotalPrice(), int64_t{200} * 20000000);
}

class ItemPopupsOnlineTest : public OnlineTest {
protected:
    ItemPopupsOnlineTest() {
        LogIn("veteran");
        LoadPlainPage();
    }
    template <class Popup>
    static Ref<Popup> Top() {
        // A popup opened just before becomes the current one during Settle. The result is null if
        // a popup of another kind is on top.
        Settle();
        return As<Popup>(PopupManager::Instance().CurrentPopup());
    }
};

// A sale or an opening made while the game connection is down waits for the login that follows, and until its reply
// the popup shows the count held before it. Another one from there would ask for more than is left, which the server
// refuses and drops the player for: only the first goes out, from the sale popup and from the opening of a last box.
TEST_F(ItemPopupsOnlineTest, ASaleOrAnOpeningHeldForTheLoginIsMadeOnce) {
    constexpr int kScroll = 8, kChest = 9;
    POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Sell, eSELLABLE_ITEM_TYPE::UseItem, kScroll, 0, {});
    const Ref<POPUP_ItemSell> sale = Top<POPUP_ItemSell>();
    ASSERT_TRUE(sale);
    sale->OnClickedMax();
    // The connection goes down after the count is chosen and before the sale, so both clicks fall
    // into the time when a request is held. Once FastLogIn has run, a second one would be sent
    // along with the first.
    DropGameConnection();
    sale->OnClickedSell();
    sale->OnClickedSell();
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    // The server's count tells one sale from two; the client's own count of 0 would not, as the
    // first sale already takes the whole stack.
    EXPECT_EQ(standin_.Command("count C2G_UseItemSell"), "1");
    EXPECT_EQ(PlayerUseItemData::Instance().GetUseItemCount(kScroll), 0);

    // One of the two chests is opened first, so that the other is the last.
    POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Open, eSELLABLE_ITEM_TYPE::GameItem, kChest, 0, {});
    const Ref<POPUP_ItemSell> opening = Top<POPUP_ItemSell>();
    ASSERT_TRUE(opening);
    // The chosen count is set to one of the two chests, and this opening runs with the connection
    // up. The other chest is left for the held opening below.
    opening->ValueUpdate(1);
    opening->OnClickedSell();
    // The reward popup shows that the reply has come. It has to be closed, and the screen free of
    // popups, before the next one opens, because Top takes whatever popup is current.
    PumpUntil([] { return TopPopup() == "POPUP_MultiRewardItem"; });
    Press("OK");
    PumpUntil([] { return TopPopup().empty(); });
    ASSERT_EQ(PlayerGameItemData::Instance().GetItemCount(kChest), 1);
    POPUP_ItemManagement::OpenPopupOnGameItem(kChest, {}, {});
    const Ref<POPUP_ItemManagement> item = Top<POPUP_ItemManagement>();
    ASSERT_TRUE(item);
    DropGameConnection();
    item->OnClickedGameItemOpen();
    item->OnClickedGameItemOpen();
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    // The count runs through the whole test: one for the chest opened first and one for the two
    // clicks made while the connection was down. A third would mean that both clicks were sent.
    EXPECT_EQ(standin_.Command("count C2G_GameItemOpen"), "2");
    EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(kChest), 0);
}

// A box of choice opened while the game connection is down waits for the login that follows, and its popup stays
// until the reply. Opened again it would be a box that the account no longer holds, which the server refuses and
// drops the player for: it is opened once.
TEST_F(ItemPopupsOnlineTest, ABoxOfChoiceOpenedTwiceWhileTheConnectionComesBackIsOpenedOnce) {
    constexpr int kGift = 10;
    POPUP_GiftBoxSelectOpen::OpenPopup(kGift, {});
    const Ref<POPUP_GiftBoxSelectOpen> popup = Top<POPUP_GiftBoxSelectOpen>();
    ASSERT_TRUE(popup);
    // The rewards and the number of picks come from the server. They must be in before the ticks
    // below, as a box that knows no number to choose takes none.
    Exchange();
    for (const uint8_t idx : {2, 3}) {
        const auto reward = MakeShared<CS_GiftBoxRewardData>();
        reward->reward_idx = idx;
        popup->OnClickedCheckBox(reward);
    }
    // Both ticks have to be held here, or the OK below would have no full choice to send and the
    // count of requests would prove nothing.
    ASSERT_EQ(popup->SelectedIndexList().Count(), 2);
    DropGameConnection();
    // Both clicks come before the login, while the popup is still open with its two ticks, so the
    // second finds everything as the first did.
    popup->OnClickedOK();
    popup->OnClickedOK();
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_GiftBoxSelectOpen"), "1");
    EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(kGift), 0);
}

// Until its list of rewards has come, a box of choice knows no number to choose: its OK is shown disabled and sends
// no empty choice, which the server refuses and drops the player for. Once the list is in, the box opens as ever.
TEST_F(ItemPopupsOnlineTest, ABoxOfChoiceTakesNoOKBeforeItsListHasCome) {
    constexpr int kGift = 10;
    // The connection goes down before the popup opens, so its reward list cannot arrive until the
    // login further below.
    DropGameConnection();
    POPUP_GiftBoxSelectOpen::OpenPopup(kGift, {});
    const Ref<POPUP_GiftBoxSelectOpen> popup = Top<POPUP_GiftBoxSelectOpen>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->m_DisableOKButton->IsDisabled());
    // This calls the handler itself, past the cover that greys the button. The refusal must
    // therefore be in the handler and not just in the look of the button.
    popup->OnClickedOK();
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    // A click remembered and sent after the login would show here as one request. The popup must
    // also still be open, since the choice is yet to be made.
    EXPECT_EQ(standin_.Command("count C2G_GiftBoxSelectOpen"), "0");
    EXPECT_EQ(TopPopup(), "POPUP_GiftBoxSelectOpen");
    // The list has come with the login, so ticks are taken now; the same two picks go on to open
    // the box.
    for (const uint8_t idx : {2, 3}) {
        const auto reward = MakeShared<CS_GiftBoxRewardData>();
        reward->reward_idx = idx;
        popup->OnClickedCheckBox(reward);
    }
    EXPECT_FALSE(popup->m_DisableOKButton->IsDisabled());
    popup->OnClickedOK();
    PumpUntil([] { return PlayerGameItemData::Instance().GetItemCount(kGift) == 0; });
    // The single request is the one made after the ticks, so the early OK has left nothing behind.
    EXPECT_EQ(standin_.Command("count C2G_GiftBoxSelectOpen"), "1");
}

// A piece made while the game connection is down waits for the login that follows, and until its reply the recipe
// shows the materials as they were. Made again it would need materials that may be spent, which the server refuses
// and drops the player for: it is made once (the veteran holds enough for two Bearded Axes).
TEST_F(ItemPopupsOnlineTest, APieceMadeTwiceWhileTheConnectionComesBackIsMadeOnce) {
    constexpr int kAxe = 103;
    GameMain::Instance().LoadPage("PAGE_Inventory");
    // The page is waited for by name, and Settle then lets it finish before its tabs are read.
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Inventory"; });
    Settle();
    const auto page = As<PAGE_Inventory>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const auto view = As<UIPageInventoryEquipment>(page->EquipmentBody());
    ASSERT_TRUE(view);
    const Ref<UIPageInventoryMenuManager> menus = view->MenuManager();
    menus->TabChange(UIPageInventoryEquipment::MENU_PRODUCT_LIST, {eEQUIP_SOCKET_TYPE::Weapon});
    Settle();
    const auto list = As<UIInventoryEquipmentMenuProductList>(menus->m_MenuTabs[1]);
    const auto recipe = As<UIInventoryEquipmentMenuProduct>(menus->m_MenuTabs[3]);
    ASSERT_TRUE(list && recipe);
    // Choosing a row in the list is what opens the recipe in tab 3 and gives it the piece to make,
    // so the recipe has nothing to show until then.
    list->OnEquipmentClicked(kAxe);
    Settle();
    ASSERT_TRUE(recipe->Shown());
    // The account may already own axes, so the check at the end is for one more than this and not
    // for a fixed number.
    const int axes = PlayerEquipData::Instance().GetPossessionCount(kAxe);
    DropGameConnection();
    TouchTwice([&] { recipe->OnRunProductClicked(); }, "OK");
    FastLogIn();
    Settle();
    // More time passes before the counts are read, so that a second request that went out late
    // would still be seen.
    StepFor(3);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_EquipmentComposite"), "1");
    EXPECT_EQ(PlayerEquipData::Instance().GetPossessionCount(kAxe), axes + 1);
}

// The description makes room for the upgrade and jewel buttons where an equipment piece shows them.
TEST_F(InventoryTest, TheItemDescriptionNarrowsBesideTheExpandButtons) {
    // LogInWith does not pass its record to PlayerEquipData, so the same login is read once more
    // for it. The piece itself comes with the notification that follows, which is applied after
    // the login.
    const auto login = RecordOf<G2C_AccountLoginAck>(R"({"useitem_list": [{"useitem_idn": 2, "useitem_count": 5}]})");
    LogInWith(R"({"useitem_list": [{"useitem_idn": 2, "useitem_count": 5}]})");
    PlayerEquipData::Instance().SetupFromLogin(*login);
    PlayerEquipData::Instance().SetupFromLoginPost(
        *RecordOf<G2C_AccountLoginPostNotify>(R"({"equipment_data_list": [{"idn": 107, "count": 1}]})"));
    // Runs the given opener and returns the popup that is current afterwards, so that both kinds
    // of item are opened in the same way.
    const auto open = [](auto opener) {
        opener();
        Settle();
        return As<POPUP_ItemManagement>(PopupManager::Instance().CurrentPopup());
    };

    const auto use_item = open([] { POPUP_ItemManagement::OpenPopupOnUseItem(2, {}, {}); });
    ASSERT_TRUE(use_item);
    // The full width is 372 units. For the equipment piece further down it is 260, which leaves
    // 112 units to the buttons.
    EXPECT_EQ(use_item->m_DescriptionText->Width(), 372);
    EXPECT_FALSE(use_item->m_ExpandButton_1->Object().ActiveSelf());
    // The same rows serve as the socket lines of an equipment piece, so for a use item they must
    // be hidden. ActiveInHierarchy also counts a row as hidden when one of its parents is.
    for (const auto& row : use_item->m_UseItemInfo->m_ResourceInfo) {
        EXPECT_FALSE(row->Object().ActiveInHierarchy()) << "a use item has no sockets";
    }
    // Without a worn piece to compare, the frame keeps to its one column and its buttons, with no wide margins.
    const Ref<UIWidget> frame = use_item->Object().FindDescendant("Frame")->GetComponent<UIWidget>();
    // The frame may be wider than its item column by at most 40 units on each side.
    EXPECT_LE(frame->Width(), use_item->m_UseItemInfo->Object().GetComponent<UIWidget>()->Width() + 2 * 40);
    // The first popup has to be gone before the next opens, or the current popup read afterwards
    // might still be this one.
    use_item->Close();
    Settle();

    const auto equipment = open([] { POPUP_ItemManagement::OpenPopupOnEquipment(107, 0, 0, {}, {}); });
    ASSERT_TRUE(equipment);
    EXPECT_EQ(equipment->m_DescriptionText->Width(), 260);
    EXPECT_TRUE(equipment->m_ExpandButton_1->Object().ActiveSelf());
    EXPECT_TRUE(equipment->m_ExpandButton_2->Object().ActiveSelf()) << "the piece has jewel slots";
    EXPECT_LE(equipment->m_ExpandButton_1->Object().GetComponent<UIWidget>()->Width(), 156)
        << "the buttons stand beside the description";
    // Each visible row adds one, so piece 107 must show exactly two sockets.
    int sockets = 0;
    for (const auto& row : equipment->m_UseItemInfo->m_ResourceInfo) sockets += row->Object().ActiveInHierarchy();
    EXPECT_EQ(sockets, 2);
}

// The recipe's lines are made when the first recipe is shown, which shows those of its number of materials.
TEST_F(InventoryTest, TheRecipeLinesAreMadeForTheFirstRecipeShown) {
    // The tab's template is made directly under the UI root, without loading the page, so nothing
    // has yet shown the recipe or built its content.
    const Ref<SceneObject> root = &SetResolution::Instance().m_UIRoot->Object();
    const Ref<UIPageInventoryEquipment> body =
        Template::Get("UIPageInventoryEquipment")->Instantiate<UIPageInventoryEquipment>(root);
    // The search has to take in inactive objects, as a recipe that waits for its first show may be
    // one.
    const Ref<UIInventoryEquipmentMenuProduct> recipe =
        body->GetComponentInChildren<UIInventoryEquipmentMenuProduct>(Inactive::Include);
    ASSERT_TRUE(recipe);
    EXPECT_FALSE(recipe->Object().IsBuilt()) << "the recipe waits for its first show";
    // Building the recipe makes the link manager but does not build that one's own content. The
    // two wait separately, and the lines stay empty until Setup is called with a piece.
    recipe->Object().EnsureBuilt();
    const Ref<UIInventoryEquipmentMenuLinkManager> lines = recipe->m_LinkManager;
    ASSERT_TRUE(lines);
    EXPECT_FALSE(lines->Object().IsBuilt());
    EXPECT_TRUE(lines->m_Links.IsEmpty());

    const auto info = MakeShared<EquipmentInfo>();
    // Two materials are enough to choose a layout; their ids serve just as entries to count.
    info->ProductionList = {{9001, 1}, {9002, 1}};
    lines->Setup(info);
    ASSERT_TRUE(lines->Object().IsBuilt());
    ASSERT_EQ(lines->m_Links.Count(), 3);
    ASSERT_EQ(lines->m_BackGroundLines.Count(), 3);
    // The layouts for the numbers of materials are made together and one is shown: two materials
    // select index 1, so the alpha is 1 there and 0 at the indexes 0 and 2.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(lines->m_BackGroundLines[k]->Alpha(), k == 1 ? 1 : 0) << k;
        EXPECT_EQ(lines->m_Links[k]->m_ParentWidget->Alpha(), k == 1 ? 1 : 0) << k;
    }
    EXPECT_EQ(lines->m_Links[1]->m_Material_1_2_Widgets.Count(), 1);
}

// The bulk-sell and bulk-dissolve panels take their content when first shown, and work then as they would have.
TEST_F(InventoryTest, TheBulkPanelsTakeTheirContentWhenFirstShown) {
    LogInWith(R"({"level": 30})");
    const Ref<UIPageInventoryEquipment> view = OpenOnEquipment();
    ASSERT_TRUE(view);
    const Ref<UIManagementPackageSell> sell = view->m_PackageSell;
    const Ref<UIPageInventoryEquipmentDissolve> dissolve = view->m_PackageDissolve;
    EXPECT_FALSE(sell->m_SellPanel->Object().IsBuilt());
    EXPECT_FALSE(dissolve->m_Panel->Object().IsBuilt());
    // Looks the button up by name at the time of the click, since it does not exist before the
    // panel is built. ASSERT_TRUE needs a function without a result, and a failure leaves this
    // lambda but not the test.
    const auto click = [](const Ref<SceneObject>& panel, std::string_view name) {
        const Ref<SceneObject> button = panel->FindDescendant(name);
        ASSERT_TRUE(button) << name;
        button->GetComponent<UIButton>()->click();
    };

    // Showing the panel builds its content, so the members checked below are set only from here
    // on. The expectations before this line hold because opening the tab alone does not show the
    // panel.
    sell->SetShow(true);
    ASSERT_TRUE(sell->m_SellPanel->Object().IsBuilt());
    EXPECT_EQ(sell->m_SellPanel->Alpha(), 1);
    ASSERT_TRUE(sell->m_TotalPackageGold);
    EXPECT_EQ(sell->m_TotalPackageGold->Text(), "0");
    ASSERT_TRUE(sell->m_SellPackageButton);
    EXPECT_EQ(sell->m_SellPackageButton->ActiveIndex(), 1) << "the tab's button offers to stop";
    click(&sell->m_SellPanel->Object(), "SellChosen");
    EXPECT_FALSE(sell->IsShow()) << "nothing ticked: the button closes the panel";
    EXPECT_EQ(sell->m_SellPanel->Alpha(), 0);

    dissolve->SetShow(true, false);
    ASSERT_TRUE(dissolve->m_Panel->Object().IsBuilt());
    ASSERT_TRUE(dissolve->m_SelectGrid);
    const int max_grade = EquipmentInfoManager::Instance().GetMaxGrade(eMANAGE_FILTER_FLAG::General);
    int shown = 0;
    // Inactive children are passed over. The active ones must come in the order of their grades
    // from 1, so the running number doubles as the expected grade.
    for (const Ref<SceneObject>& child : dissolve->m_SelectGrid->Object().Children()) {
        if (!child->ActiveSelf()) continue;
        ++shown;
        const auto counter = child->GetComponent<UIPageInventoryEquipmentPackageDissolveSelected>();
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->Grade(), shown);
        EXPECT_EQ(counter->m_SelectedCount->Text(), "0");
    }
    EXPECT_EQ(shown, max_grade) << "a counter for each grade";
    const Shared<EquipmentPairDataInfo> ticked = Entry(101, 2, eEQUIP_SOCKET_TYPE::Weapon);
    dissolve->OnEquipmentClicked(ticked);
    // Counters start at grade 1, so the child at index 1 belongs to grade 2, the grade of the
    // piece ticked above.
    const auto second =
        dissolve->m_SelectGrid->Object().Children()[1]->GetComponent<UIPageInventoryEquipmentPackageDissolveSelected>();
    EXPECT_EQ(second->m_SelectedCount->Text(), "1") << "the ticked piece counts for its grade";
    // A second click on the same entry takes the tick back. That empties the selection again, so
    // the button below has nothing to dissolve.
    dissolve->OnEquipmentClicked(ticked);
    EXPECT_EQ(second->m_SelectedCount->Text(), "0");
    click(&dissolve->m_Panel->Object(), "DissolveChosen");
    EXPECT_FALSE(dissolve->IsShow()) << "nothing ticked: the button closes the panel";
    LoadPlainPage();
}

// An equipment entry makes its covers when it first wants one: its tick box with the first bulk panel.
TEST_F(InventoryTest, AnEquipmentEntryMakesItsCoversWhenItFirstWantsOne) {
    using Order = UIPageInventoryEquipment::eEQUIPMENT_ORDER_BY;
    LogInWith(R"({"level": 30})");
    // The three kinds differ in their sockets, so a filter by one kind leaves entries of others to
    // dim.
    PlayerEquipData::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(
        R"({"equipment_data_list": [{"idn": 104, "count": 2}, {"idn": 401, "count": 9}, {"idn": 505, "count": 1}]})"));
    const Ref<UIPageInventoryEquipment> view = OpenOnEquipment();
    ASSERT_TRUE(view);
    // Gathers the entries that show a piece; those with id 0 are empty. It is called anew after
    // each change, as the list may fill its entries differently.
    const auto rows = [&] {
        List<Ref<UIInventoryEquipmentListContent>> shown;
        for (const auto& row : view->Object().GetComponentsInChildren<UIInventoryEquipmentListContent>())
            if (row->EquipmentIDN() != 0) shown.Add(row);
        return shown;
    };
    ASSERT_FALSE(rows().IsEmpty());
    for (const auto& row : rows()) EXPECT_FALSE(row->m_Block) << "nothing is dimmed or ticked yet";
    // The filter is set as the combo box does it, by the number of the order. Armor stays bright
    // and the other kinds are dimmed.
    view->OnChangeOrderByCombo(static_cast<int>(Order::Armor), false);
    Settle();
    int dimmed = 0;
    for (const auto& row : rows()) {
        // An entry that never needed a cover has none, which is allowed. Where one exists, its
        // block, tick box and selection mark were made together, and the tick box stays invisible
        // because no bulk panel is open.
        if (!row->m_Block) continue;
        ASSERT_TRUE(row->m_CheckBox && row->m_Selected);
        EXPECT_TRUE(row->m_Block->Object().IsChildOf(row->Object()));
        EXPECT_EQ(row->m_CheckBox->Alpha(), 0);
        dimmed += row->m_Block->Alpha() > 0;
    }
    EXPECT_GT(dimmed, 0) << "the pieces of the other kinds are dimmed";
    view->OnChangeOrderByCombo(static_cast<int>(Order::All), false);
    Settle();
    // Covers once made are kept, so after the filter is lifted an entry either has none or has one
    // that is fully transparent.
    for (const auto& row : rows()) EXPECT_TRUE(!row->m_Block || row->m_Block->Alpha() == 0);
    LoadPlainPage();
}

// The forge's grade strip names every grade whole, beside the mark that lights where one can be made now: the middle
// buttons are narrower than the ends, and "Uncommon" and "Legendary" were cut there.
TEST_F(InventoryTest, TheForgesGradeStripNamesEachGradeWholeBesideItsMark) {
    const Ref<UIInventoryEquipmentMenuProductList> list = OpenForgesWeapons();
    ASSERT_TRUE(list);
    std::vector<std::string> names;
    for (const Shared<DP2ListItemBase>& item : list->m_GradeButtonScrollView->GetList()) {
        // Items without a button and buttons of grade 0 are passed over, as they name no grade.
        const auto button = item->ItemComponent<UIInventoryEquipmentMenuProductListGradeButton>();
        if (!button || button->Grade() == 0) continue;
        // A button carries several looks and shows one at a time, so only the label in the active
        // one is measured.
        for (const auto& look : button->m_GradeTooltips) {
            if (!look.m_Root->ActiveSelf()) continue;
            const Ref<UILabel> name = look.m_GradeText;
            names.push_back(name->Text());
            EXPECT_FALSE(name->IsTextCut()) << name->Text();
            // The words stand in the middle of the label's box.
            const Vector2 middle = name->LocalRect().Center();
            const Vector2 printed = name->PrintedSize();
            // The box is built from the printed size and not from the label's own, which may reach
            // under the mark with no words there. Words 80 wide around a middle of 0 run from -40
            // to 40. The words and the mark are both brought into the root's space before they are
            // compared.
            const Rect words =
                TransformRect(RelativeMatrix(name->Object(), nullptr),
                              {middle.x - printed.x / 2, middle.y - printed.y / 2, printed.x, printed.y});
            const Ref<UISprite> mark = button->m_EnableIcon;
            const Rect lit = TransformRect(RelativeMatrix(mark->Object(), nullptr), mark->LocalRect());
            EXPECT_FALSE(words.Overlaps(lit)) << name->Text();
        }
    }
    // The checks above run inside a loop that would pass on an empty strip, so at least four names
    // must have been seen.
    EXPECT_GE(names.size(), 4u) << "the strip shows its grades";
}

// The forge's lists and its recipe take their content when first shown, and show then as they would have.
TEST_F(InventoryTest, TheForgesListsAndRecipeTakeTheirContentWhenFirstShown) {
    // The same steps as OpenForgesWeapons, written out because the tabs have to be looked at
    // before the list is first shown.
    LogInWith(R"({"level": 30, "point_data": {"gold": 100000}})");
    const Ref<UIPageInventoryEquipment> view = OpenOnEquipment();
    ASSERT_TRUE(view);
    const Ref<UIPageInventoryMenuManager> menus = view->MenuManager();
    ASSERT_EQ(menus->m_MenuTabs.Count(), 4);
    EXPECT_TRUE(menus->m_MenuTabs[0]->Object().IsBuilt());
    // The tabs exist as objects from the start, with their types and menu names, so they can be
    // found and cast while their content waits.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(menus->m_MenuTabs[i]->Object().IsBuilt()) << i;
    const auto list = As<UIInventoryEquipmentMenuProductList>(menus->m_MenuTabs[1]);
    const auto sets = As<UIInventoryEquipmentMenuProducListSetEquipment>(menus->m_MenuTabs[2]);
    const auto recipe = As<UIInventoryEquipmentMenuProduct>(menus->m_MenuTabs[3]);
    ASSERT_TRUE(list && sets && recipe);
    EXPECT_EQ(list->MenuName(), UIPageInventoryEquipment::MENU_PRODUCT_LIST) << "named before its content";

    menus->TabChange(UIPageInventoryEquipment::MENU_PRODUCT_LIST, {eEQUIP_SOCKET_TYPE::Weapon});
    Settle();
    ASSERT_TRUE(list->Object().IsBuilt());
    EXPECT_EQ(menus->CurrentMenu(), list);
    // Tabs change by their alpha: the shown one has 1 and the one left has 0. The equipment tab
    // stays built behind the list.
    EXPECT_EQ(list->m_Root->Alpha(), 1);
    EXPECT_EQ(menus->m_MenuTabs[0]->m_Root->Alpha(), 0);
    ASSERT_FALSE(list->Rows().IsEmpty());
    // The first item must already be bound to a scene object, and that object must show the first
    // of the list's rows, so the data and the view agree after the first show.
    const Shared<DP2ListItemBase> first = list->m_EquipmentScrollView->GetItem(0);
    ASSERT_TRUE(first && first->Target);
    EXPECT_EQ(first->Target->GetComponent<UIInventoryEquipmentMenuProductListContent>()->EquipmentIDN(),
              list->Rows()[0]->IDN);
    EXPECT_TRUE(list->GetGuideGradeButton()) << "the grade strip was set up";
    EXPECT_FALSE(recipe->Object().IsBuilt());

    // The id is taken before the click, as the recipe has to show this very piece after the list
    // has given way to it.
    const int made = list->Rows()[0]->IDN;
    list->OnEquipmentClicked(made);
    Settle();
    ASSERT_TRUE(recipe->Object().IsBuilt());
    EXPECT_EQ(recipe->m_Root->Alpha(), 1);
    EXPECT_EQ(list->m_Root->Alpha(), 0);
    ASSERT_TRUE(recipe->Shown());
    EXPECT_EQ(recipe->Shown()->IDN, made);
    EXPECT_EQ(recipe->m_EquipmentScollView, view->m_EquipmentScrollView) << "the made piece flies to the tab's list";
    ASSERT_TRUE(recipe->m_RunButton);
    EXPECT_EQ(recipe->m_RunButton->Name(), "Forge");
    EXPECT_EQ(recipe->m_ProductResultParent->ChildCount(), 1) << "the made piece's icon";
    EXPECT_EQ(recipe->GetChildDummyByMeterialCount(1, 0)->m_EquipmentParent->ChildCount(), 1) << "a slot's icon";

    // Back goes the way the tabs were opened: from the recipe to the list, then from the list to
    // the equipment tab.
    menus->OnBackButtonClicked();
    EXPECT_EQ(menus->CurrentMenu(), list);
    menus->OnBackButtonClicked();
    EXPECT_EQ(menus->CurrentMenu(), menus->m_MenuTabs[0]);
    EXPECT_FALSE(sets->Object().IsBuilt()) << "never shown";
    LoadPlainPage();
}

// The forge's list counts the plain stack of a kind, the pieces its recipes can use as material: an upgraded piece in
// the bag and one a hero wears are no material and stay out, as in the recipe's own count of what it holds.
TEST_F(InventoryTest, TheForgesListCountsThePlainStackItsRecipesUse) {
    const Ref<UIInventoryEquipmentMenuProductList> list = OpenForgesWeapons();
    // Two kinds are needed: one with a plain stack and other pieces beside it, and one with a
    // single piece alone.
    ASSERT_TRUE(list && list->Rows().Count() >= 2);
    const int kind = list->Rows()[0]->IDN;
    const int other = list->Rows()[1]->IDN;
    // Refreshes the list before it reads, since the player data changes between the calls. A kind
    // that has no row gives "no row", so a failed check says so; both results are strings, as the
    // lambda needs one return type.
    const auto owned_line = [&](int idn) {
        list->Refresh();
        Settle();
        for (const Shared<DP2ListItemBase>& item : list->m_EquipmentScrollView->GetList()) {
            const auto row = item->ItemComponent<UIInventoryEquipmentMenuProductListContent>();
            if (row && row->EquipmentIDN() == idn) return row->m_EquipmentHaveCount->Text();
        }
        return std::string("no row");
    };
    // The starting point before any piece is handed over, so the 2 below comes from the data set
    // in this test.
    EXPECT_EQ(owned_line(kind), "Owned: 0");

    // Format takes doubled braces as literal ones and puts the kind's id in place of {0}. The
    // piece -9 is worn by a card and so arrives with the card data, not with the bag.
    const auto login = RecordOf<G2C_AccountLoginAck>(Format(
        R"({{"card_data_list": [{{"card_idn": 1, "level": 30,
             "equipment_list": [{{"expand_idn": -9, "equipment_idn": {0}, "socket_type": "Weapon"}}]}}]}})",
        kind));
    PlayerCardData::Instance().SetupFromLogin(*login);
    // Of the first kind the bag gets a stack of two and the upgraded piece -4, so with the worn
    // one the player has four and the list must say 2. The second kind gets the piece -5 and no
    // stack, so it stays at 0.
    const auto post =
        RecordOf<G2C_AccountLoginPostNotify>(Format(R"({{"equipment_data_list": [{{"idn": {0}, "count": 2}}],
             "equipment_expand_list": [{{"expand_idn": -4, "equipment_idn": {0},
                                         "upgrade_data": {{"upgrade_value": 6}}}},
                                       {{"expand_idn": -5, "equipment_idn": {1}}}]}})",
                                                    kind, other));
    PlayerEquipData::Instance().SetupFromLoginPost(*post);
    EXPECT_EQ(owned_line(kind), "Owned: 2") << "two plain; the upgraded and the worn one are no material";
    EXPECT_EQ(owned_line(other), "Owned: 0") << "an upgraded piece alone";
    // Equipment and cards live in singletons that outlast the page, so what was handed over here
    // is taken out again.
    PlayerEquipData::Instance().SetupEquipList({}, {});
    PlayerCardData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>("{}"));
    LoadPlainPage();
}

// The battle bag's places stand as far below the bag's heading on a higher screen, or in portrait, as on a screen 960
// units high, rather than sinking into the middle of a taller bag.
TEST_F(InventoryTest, TheBattleBagsPlacesKeepUnderItsHeadingOnAHigherScreen) {
    LogInWith("{}", R"({"inventory_ui_top_flags": 65535})");
    // Holds the distance measured at the first size, 1440 by 960, which the other two sizes are
    // compared with.
    std::optional<float> drawn_for;
    for (const auto& [width, height] : {std::pair{1440, 960}, {1440, 1080}, {720, 1000}}) {
        // The size is set before the page is loaded, so that each round lays out a new page for
        // its own screen. The parameters are the content and the selection, the same pair that a
        // shortcut gives.
        Screen::SetSize(width, height);
        GameMain::Instance().LoadPage("PAGE_Inventory", {Contents::UseItem, 0});
        Settle();
        const Ref<PageBase> page = GameMain::Instance().CurrentPage();
        ASSERT_TRUE(page);
        const Ref<UIPageInventoryUseItem> tab = page->GetComponentInChildren<UIPageInventoryUseItem>();
        ASSERT_TRUE(tab);
        ASSERT_EQ(tab->m_EquipedSlots.Count(), 4);
        // Layout still waiting is carried out now; the bounds read below would otherwise be those
        // from before it.
        LayoutBox::Flush();
        // The distance from the top edge of the bag to the top edge of the first place, with y
        // growing upwards: tops at 300 and 240 would give 60. Both are measured in the page's
        // space, so they can be subtracted.
        const float below_top = RelativeWidgetBounds(page->Object(), tab->m_DragEquipArea->Object()).Max().y -
                                RelativeWidgetBounds(page->Object(), tab->m_EquipedSlots[0]->Object()).Max().y;
        if (!drawn_for) drawn_for = below_top;
        EXPECT_NEAR(below_top, *drawn_for, 1) << width << "x" << height;
        // The first place alone could keep its distance while the lower ones ran out of the bag,
        // so the bottom edge of the last is checked against the bag's own.
        const float bag_bottom = RelativeWidgetBounds(page->Object(), tab->m_DragEquipArea->Object()).Min().y;
        EXPECT_GT(RelativeWidgetBounds(page->Object(), tab->m_EquipedSlots[3]->Object()).Min().y, bag_bottom)
            << "the last place stays inside the bag at " << width << "x" << height;
    }
    // The screen size is shared state, so the default is put back for the tests that follow.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace zqd
