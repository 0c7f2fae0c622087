/*
 * Holds the table that gives each page its flags and the point types shown with it.
 * SetPageAttribute builds the whole table, AddPageAttribute adds or replaces one entry, and
 * GetAttribute looks one up by name. They share one list, and building it overwrites what was
 * there, so entries added earlier are lost and have to be added after it.
 */
#include "shell/game_main.h"
#include "system/global_data.h"

namespace zqd {

namespace {

using Slots = List<ePOINT_TYPE>;

// The first is that of "PAGE_Default".
List<PageAttribute> g_PageAttriubte;

}  // namespace

void GameMain::SetPageAttribute() {
    using enum ePOINT_TYPE;
    using enum eGlobalType;
    // The region is read while the table is built, so a change of region shows only once
    // SetPageAttribute runs again.
    const auto by_region = [](Slots korea, Slots elsewhere) { return GlobalData::IsGlobal(KR) ? korea : elsewhere; };
    const Slots wallet{SP, Gold, BlueGem, Gem};
    const Slots usual = by_region({SP, Gold, Gem, BP}, wallet);
    const Slots ether = by_region({SP, Ether, Gold, Gem}, wallet);
    const Slots raid = by_region({SP, RP, Gold, Gem}, {SP, RP, BlueGem, Gem});
    const Slots guild{SP, GCP, Gold, Gem};

    // Each set builds on the one before it. kUsual comes to PushStack, ShowMenu, ShowBackBtn and
    // ShowBackground, and kNoReturn is the same without PushStack.
    constexpr auto kLobby = ePAGE_FLAGS::PushStack | ePAGE_FLAGS::ShowMenu;
    constexpr auto kOwnBackground = kLobby | ePAGE_FLAGS::ShowBackBtn;
    constexpr auto kUsual = kOwnBackground | ePAGE_FLAGS::ShowBackground;
    constexpr auto kNoReturn = kUsual & ~ePAGE_FLAGS::PushStack;

    g_PageAttriubte = {
        {"PAGE_Default", ePAGE_FLAGS::None, {}},
        {"PAGE_Main", kLobby, usual},
        {"PAGE_WorldDungeonMap", kOwnBackground, usual},
        {"PAGE_Friend", kUsual, {SP, BP, Gold, Gem}},
        {"PAGE_EventDungeon", kUsual, usual},
        {"PAGE_SoulTower", kOwnBackground, GlobalData::IsGlobal({NE, CN}) ? wallet : Slots{SP, TP, Gold, Gem}},
        {"PAGE_GuildWaiting", kUsual, guild},
        {"PAGE_GuildInformation", kNoReturn, guild},
        {"PAGE_Guild", kUsual, guild},
        {"PAGE_Support", kUsual, usual},
        {"PAGE_Duel", kUsual, usual},
        {"PAGE_Duel2", kUsual, usual},
        {"PAGE_Arena", kUsual, by_region({SP, AP, Gold, Gem}, {SP, AP, BlueGem, Gem})},
        {"PAGE_RaidLobby", kUsual, raid},
        {"PAGE_RaidRoom", kNoReturn | ePAGE_FLAGS::ConfirmPageExit, raid},
        {"PAGE_ArenaLab", kUsual, wallet},
        {"PAGE_CardPieceManagement", kUsual, usual},
        {"PAGE_CardManagement", kUsual, ether},
        {"PAGE_EquipmentUpgrade", kNoReturn, usual},
        {"PAGE_EquipmentResourceEquip", kNoReturn, usual},
        {"PAGE_Inventory", kUsual, usual},
        {"PAGE_InAppPackage", kUsual, ether},
        {"PAGE_Quest", kUsual, usual},
        {"PAGE_Achievement", kUsual, usual},
        {"PAGE_CardBook", kUsual, usual},
        {"PAGE_GachaShop", kUsual, by_region({SP, Ether, Gold, Gem}, {SP, BP, BlueGem, Gem})},
        {"PAGE_Shop", kUsual, by_region({SP, BP, Gold, Gem}, {BP, Gold, BlueGem, Gem})},
        {"PAGE_CardEnchant", kUsual, ether},
        {"PAGE_HallOfFame", kUsual, usual},
        {"PAGE_UEvent", kUsual, usual},
        {"PAGE_Collection", kUsual, usual},
    };
}

// Removing the old entry first keeps names unique, so the new flags and points win. The new entry
// goes to the end, which leaves the fallback at the front in place for any name but
// "PAGE_Default".
void GameMain::AddPageAttribute(const std::string& pageName, ePAGE_FLAGS flags, List<ePOINT_TYPE> points) {
    g_PageAttriubte.RemoveAll([&](const PageAttribute& entry) { return entry.PageName == pageName; });
    g_PageAttriubte.Add({pageName, flags, std::move(points)});
}

// An unknown or empty name gives index -1, which max turns into 0, the default entry. The caller
// gets a copy, so changing it does not touch the table.
PageAttribute GameMain::GetAttribute(std::string_view pageName) {
    const int index = g_PageAttriubte.FindIndex([&](const PageAttribute& entry) { return entry.PageName == pageName; });
    return g_PageAttriubte.AtOr(std::max(index, 0));
}

}  // namespace zqd
