/*
 * Feeds server records into PlayerArenaData and into the lab's season, mode and deck records, then
 * reads back the resulting state or result code. The fixture loads one lab record into the shared
 * instance before each test, and its limits and card lists are what the deck and vote tests run
 * into. The vote test also goes through the shell's popups, with a fake list row that keeps the
 * text it is given.
 */
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "net/packets/content_server.h"
#include "player/player_arena_data.h"
#include "tables/card_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/services/card_picker_roles.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using PlayCard = CS_ArenaLabPlayCardData;

struct FakeRow final : CardPickerRowRole {
    explicit FakeRow(int card_idn) : card(card_idn) {}
    int CardIDN() const override { return card; }
    void SetRedBlock(bool) override {}
    void SetTag(bool, const std::string& text, const std::string&) override { tag = text; }
    void SetTagkImg(const std::string&) override {}
    // A hidden mark leaves the tag alone, so a text set earlier through SetTag survives.
    void SetBanMark(bool show, const std::string&, const std::string& text) override {
        if (show) tag = text;
    }

    int card;
    std::string tag;
};

class ArenaStateTest : public ShellTest {
protected:
    // The round allows one ban vote and already has card 3 on its voted list. The season lists
    // cards 1 to 3 and excludes card 4 and equipment 106.
    ArenaStateTest() {
        arena_.UpdateArenaLabData(*RecordOf<G2C_ArenaLabDataGetAck>(R"({"res_flags": 3,
            "round_data": {"max_ban_vote": 1, "end_time": "max", "voted_ban_card_list": [3]},
            "season_data": {"card_equip_offer_data": {
                "managed_list": [{"_type": "EquipmentGR", "values": [40, 50], "manage_filter": "General"}],
                "static_list": [{"_type": "CardIDN", "values": [1, 2, 3]}],
                "exclude_list": [{"_type": "CardIDN", "values": [4]}, {"_type": "EquipmentIDN", "values": [106]}]}}})"));
    }

    static Shared<PlayCard> Card(int card_idn, uint8_t group = 1, int weapon = 0, int jewel = 0) {
        const auto card = MakeShared<PlayCard>();
        card->card_idn = card_idn;
        card->deck_group_idx = group;
        card->AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE::Weapon, weapon, 0, jewel);
        return card;
    }
    static SharedRecords<PlayCard> Deck(Records<PlayCard> cards) { return ShareList(std::move(cards)); }

    PlayerArenaData& arena_ = PlayerArenaData::Instance();
};

TEST_F(ArenaStateTest, ABattleKeepsTheRankingPagesOnlyWhileTheRankStays) {
    arena_.UpdateArenaInfo(*RecordOf<G2C_ArenaInfoGetAck>(R"({"arena_info": {"ranking": 4}})"));
    arena_.UpdateUserList(RecordOf<CS_ArenaUserPage>(R"({"current_page": 1, "user_list": [{}, {"is_player": true}]})"),
                          nullptr);
    const auto finish = [&](const char* json) {
        arena_.UpdateFromBattleFinished(*RecordOf<CS2C_ArenaBattleFinishedNotify>(json));
    };
    finish(R"({"ranking": 4, "update_rating_point": 30, "is_victory": true})");
    EXPECT_THAT(FieldsOf(arena_.GetUserListPage(1)->user_list, &CS_ArenaUser::rating_point), ElementsAre(0, 30));
    // The changed rank drops the page. As is_victory is absent, this battle is also the one defeat
    // counted below.
    finish(R"({"ranking": 5, "update_rating_point": 20})");
    EXPECT_FALSE(arena_.GetUserListPage(1));
    // The reset notice carries no points, and the 20 points and single defeat from before must
    // outlast it.
    finish(R"({"need_cache_reset": true})");
    EXPECT_EQ(arena_.ArenaPlayerInfo()->rating_point, 20);
    EXPECT_EQ(arena_.ArenaPlayerInfo()->defeat_count, 1);
    arena_.ClearFromBattle();
    EXPECT_TRUE(arena_.IsArenaClosed());
}

TEST_F(ArenaStateTest, ALabRoundRunsFromEntryToReward) {
    using enum PlayerArenaData::eArenaLabStep;
    EXPECT_EQ(arena_.CheckArenaLabStep(), Enter);
    arena_.ArenaLabEnter(*RecordOf<G2C_ArenaLabEnterAck>(R"({"update_enter_time": "now", "play_round_data": {}})"));
    EXPECT_EQ(arena_.CheckArenaLabStep(), Ready);
    arena_.UpdateArenaLabFromBattleEnter();
    EXPECT_EQ(arena_.CheckArenaLabStep(), InBattle);
    arena_.ArenaLabStopBattleAck(false);
    EXPECT_EQ(arena_.CheckArenaLabStep(), Enter);
}

TEST_F(ArenaStateTest, ADeckIsRefusedWithTheCodeOfItsFirstFault) {
    // The order of the checks shows in the codes. Card 4 is missing from the static list too, yet
    // gives 10 for being excluded and not the 11 of card 5. Card 9999 gives -11, so that check
    // also comes before the list.
    const std::pair<Shared<PlayCard>, int> cases[] = {
        {Card(1, 1, 107, 505), 0}, {Card(1, 2), -1001},   {Card(4), 10},
        {Card(1, 1, 106), 20},     {Card(9999), -11},     {Card(5), 11},
        {Card(1, 1, 999), -21},    {Card(1, 1, 101), 21}, {Card(1, 1, 107, 999), -22},
        {Card(1, 1, 107, 501), 22}};
    for (const auto& [card, code] : cases)
        EXPECT_EQ(arena_.ArenaLab_season_data()->CheckValidCards(Deck({card})), code);
    EXPECT_EQ(arena_.ArenaLab_season_data()->CheckValidCards(nullptr), -1);
}

TEST_F(ArenaStateTest, ModesLimitPointsAndCopies) {
    const auto season = RecordOf<CS_ArenaLabSeasonData>(R"({"mode_dupcard_data": {"max_duplicate": 1},
        "mode_pointcard_data": {"max_point": 10,
            "data_list": [{"card_type": "CardGrade", "point": 3}, {"card_type": "CardIDN", "value": 1, "point": 2}]}})");
    // The grade is read from the card table, so the first entry matches card 1 whatever its grade
    // is.
    season->mode_pointcard_data->data_list[0]->value = CardInfoManager::Instance().GetCardGrade(1);
    // Card 1 matches both entries, worth 3 and 2, but counts 3 and not their sum of 5.
    EXPECT_EQ(season->CalcModePoint(Deck({Card(1)})), 3);
    EXPECT_EQ(season->CheckValidMode(5, Deck({Card(1)})), 0);
    EXPECT_EQ(season->CheckValidMode(3, Deck({Card(1)})), -20);
    EXPECT_EQ(season->CheckValidMode(12, Deck({Card(1)})), -1);
    EXPECT_EQ(season->CheckValidMode(5, Deck({Card(1, 4)})), -996);
    // Without the point mode the duplicate limit of 1 decides, and two copies of card 1 break it
    // even in different groups.
    season->mode_pointcard_data = nullptr;
    EXPECT_EQ(season->CheckValidMode(0, Deck({Card(1), Card(1, 2)})), -1);
}

TEST_F(ArenaStateTest, DecksAreComparedByPlaceDownToTheJewels) {
    CS_ArenaLabPlayData play;
    play.card_list = Deck({Card(1, 1, 107, 505), Card(2, 2)});
    // The order in the list does not matter, as cards are matched by their group.
    EXPECT_TRUE(play.IsCardEqual(Deck({Card(2, 2), Card(1, 1, 107, 505)})));
    EXPECT_FALSE(play.IsCardEqual(Deck({Card(1, 1, 107, 504), Card(2, 2)})));
    EXPECT_FALSE(play.IsCardEqual(nullptr));
}

TEST_F(ArenaStateTest, RandomCompletionTakesTheBestAndTheFreeJewelPositions) {
    const auto card = Card(1, 1, 107, 505);
    EXPECT_FALSE(card->IsSetFullEquips());
    arena_.SetEmptySlotToEquipRandomEquipment(card);
    EXPECT_TRUE(card->IsSetFullEquips());
    EXPECT_THAT(FieldsOf(*card->equipment_list, &CS_CardBaseOfferData_Equip::equipment_idn),
                ElementsAre(107, 207, 307));
    // The jewel that was already there sits at position 2, so the added one takes position 1.
    EXPECT_THAT(FieldsOf(*card->equipment_list->First()->resource_list, &CS_EquipmentResourceData::position),
                ElementsAre(2, 1));
}

TEST_F(ArenaStateTest, ChoosingACardCastsWithdrawsOrMovesTheVote) {
    // Runs the tag check and then the choice for one card. An empty question means that no popup
    // may open; otherwise the popup is answered with No, so that the next call starts without one.
    const auto expect = [&](int card_idn, const std::string& tag, const std::string& question) {
        FakeRow row(card_idn);
        arena_.DelegateVoteCheckCallback(row);
        EXPECT_EQ(row.tag, tag);
        arena_.DelegateVoteSelectCallback(nullptr, row);
        Settle();
        EXPECT_EQ(TopPopup().empty(), question.empty());
        if (question.empty()) return;
        EXPECT_TRUE(PopupShows(question)) << question;
        Press("No");
    };
    expect(3, "PAGE_ArenaLab_Banned", "");
    expect(1, "", "Vote to ban");
    arena_.UpdateArenaLabBanVote(1, 1);
    expect(1, "PAGE_ArenaLab_Voted", "Withdraw your vote");
    // Card 1 holds the single vote, so choosing card 2 offers to move it.
    expect(2, "", "Move one to");
    arena_.UpdateArenaLabBanVote(1, 0);
    EXPECT_TRUE(arena_.IsEnableVoteBanCard());
}

}  // namespace
}  // namespace zqd
