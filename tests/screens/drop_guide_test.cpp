// The drop guide against the stand-in's veteran, who has finished dungeon 2 of the first world with every Normal
// star of dungeon 1. In the sample tables oak timber drops in dungeons 1 and 3 at two difficulties each, and slimes
// walk in dungeons 1 and 1001.

#include <gmock/gmock.h>

#include "net/packets/dungeon.h"
#include "player/player_dungeon_data.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "tables/dungeon_drop_info.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using enum eDUNGEON_DIFFICULTY;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int kOakTimber = 402;
constexpr int kSlime = 106;
constexpr int kDireWolf = 102;

struct Place {
    int dungeon;
    eDUNGEON_DIFFICULTY difficulty;
    List<uint8_t> stages;
    bool playable = false;

    bool operator==(const Place&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Place& place) {
        out << place.dungeon << " " << ToText(place.difficulty) << " [";
        for (const int stage : place.stages) out << stage << " ";
        return out << "]" << (place.playable ? " playable" : "");
    }
};

List<Place> Places(const POPUP_DropGuide::Entries& entries) {
    List<Place> places;
    for (const auto& entry : entries)
        places.Add({entry->dungeonIdn, entry->dungeonDifficulty, entry->dungeonStageIDXes, entry->is_play_enable});
    return places;
}

class DropGuideTest : public OnlineTest {
protected:
    DropGuideTest() {
        LogIn();
        LoadPlainPage();
    }

    // Shrinks the opened part of each world.
    static void SetMaxima(int world, int zuriredir) {
        PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
        auto first = MakeShared<CS_WorldDungeonConfig>(*dungeons.DungeonConfig());
        first->max_dungeon_idn = world;
        auto second = MakeShared<CS_ZuriredirDungeonConfig>(*dungeons.ZuriredirConfig());
        second->max_dungeon_idn = zuriredir;
        dungeons.UpdateDungeonConfig(first, second);
    }

    Ref<POPUP_DropGuide> OpenCardPiece(int card_idn) {
        POPUP_DropGuide::OpenPopup_CardPiece(card_idn, "PAGE_CardManagement",
                                             Bind(&listener_, [this](int button) { closes_.Add(button); }));
        Settle();
        Exchange();
        Settle();
        return As<POPUP_DropGuide>(PopupManager::Instance().CurrentPopup());
    }
    int ClearChecks() { return std::stoi(standin_.Command("count C2G_WorldDungeonStageClearCheck")); }

    List<int> closes_;
};

TEST_F(DropGuideTest, PlacesFollowTheTablesWithinTheOpenedDungeons) {
    SetMaxima(4, 1002);
    EXPECT_THAT(
        Places(POPUP_DropGuide::EquipDropEntries(kOakTimber)),
        ElementsAre(Place{1, Normal, {1, 4}}, Place{1, Hard, {3}}, Place{3, Normal, {2, 5}}, Place{3, Hard, {1, 4}}));
    // Each step is its own difficulty: the wolf walks only in steps 2 and 3 of the first dungeon.
    SetMaxima(2, 1002);
    EXPECT_THAT(Places(POPUP_DropGuide::CardPieceDropEntries(kDireWolf)),
                ElementsAre(Place{1, Hard, {4}}, Place{1, VeryHard, {4, 5}}));
    EXPECT_THAT(Places(POPUP_DropGuide::EquipDropEntries(kOakTimber)),
                ElementsAre(Place{1, Normal, {1, 4}}, Place{1, Hard, {3}}));
    EXPECT_THAT(Places(POPUP_DropGuide::CardPieceDropEntries(kSlime)),
                ElementsAre(Place{1, Normal, {1, 4}}, Place{1, Hard, {1, 2, 3, 5}}, Place{1, VeryHard, {1, 2, 3, 4}},
                            Place{1001, Normal, {1, 2, 3, 4}}, Place{1001, Hard, {1, 2, 3, 4, 5}},
                            Place{1001, VeryHard, {1, 2, 3, 4}}));
    SetMaxima(0, 1000);
    EXPECT_THAT(POPUP_DropGuide::CardPieceDropEntries(kSlime), testing::IsEmpty());
}

TEST_F(DropGuideTest, AnItemFoundNowhereOnlyToasts) {
    SetMaxima(0, 1000);
    POPUP_DropGuide::OpenPopup_Equip(kOakTimber, 0, "PAGE_Inventory", {});
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "No dungeon open to you yields this item yet.");
}

// The clear records are fetched once; then playable places come first, higher dungeons and difficulties before lower.
TEST_F(DropGuideTest, OpeningFetchesTheClearsOnceAndSortsPlayablePlacesFirst) {
    SetMaxima(4, 1002);
    const Ref<POPUP_DropGuide> popup = OpenCardPiece(kSlime);
    ASSERT_TRUE(popup);
    EXPECT_EQ(ClearChecks(), 1);
    EXPECT_TRUE(PlayerDungeonData::Instance().GetDungeonClearData(1001));
    const List<Place> places = Places(popup->DungeonListItemList());
    List<std::pair<int, eDUNGEON_DIFFICULTY>> order;
    for (const Place& place : places) order.Add({place.dungeon, place.difficulty});
    // Having finished dungeon 2 opens the second world; dungeon 1's Normal stars, as the clear records tell, open its
    // Hard, and nothing opens a Very hard.
    EXPECT_THAT(order, ElementsAreArray(List<std::pair<int, eDUNGEON_DIFFICULTY>>{
                           {1001, Normal}, {1, Hard}, {1, Normal}, {1001, VeryHard}, {1001, Hard}, {1, VeryHard}}));

    // A place that cannot be played yet says so; the rows show their own dungeon.
    bool toasted = false;
    for (const auto& item : popup->m_DragPanel->GetList()) {
        const Ref<UI_DropListItem> row = item->ItemComponent<UI_DropListItem>();
        EXPECT_EQ(row->DungeonIDN(), places[item->Index()].dungeon);
        if (row->PlayEnable() || toasted) continue;
        row->OnClickItem();
        toasted = true;
    }
    EXPECT_TRUE(toasted);
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              "Clear the dungeon before it, or every star of the difficulty below, to play this.");

    PressBack();
    EXPECT_THAT(closes_, ElementsAre(kNoChoice));
    OpenCardPiece(kSlime);
    EXPECT_EQ(ClearChecks(), 1);
}

}  // namespace
}  // namespace zqd
