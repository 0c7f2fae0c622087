/*
 * Checks how the player's cards, collections and items follow server records, without a server.
 * JSON texts become packet records, which go in through the login or update methods, and the
 * getters are then compared. The player objects are singletons reached through Instance(), so a
 * second login in a test acts on the state left by the first. Several tests hold a pointer across
 * an update to see whether the object itself changed.
 */
#include "net/packets/account_login.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/item.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_game_item_data.h"
#include "player/player_use_item_data.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class CardStateTest : public GameTest {
protected:
    void LogIn(std::string_view json) { cards_.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(json)); }

    PlayerCardData& cards_ = PlayerCardData::Instance();
};
using ItemStateTest = GameTest;

TEST_F(CardStateTest, ACardKeepsItsIdentityAndLeavesARecord) {
    // The 50 pieces are held before the card exists. Once UpdateCard has stored the card,
    // GetCardPiece finds no pieces for it.
    LogIn(
        R"({"card_piece_list": [{"card_idn": 1, "piece_count": 50}], "card_maked_list": [{"card_idn": 1, "enchant_count": 254}]})");
    const auto sent = RecordOf<CS_CardData>(
        R"({"card_idn": 1, "enchant": 3, "equipment_list": [{"expand_idn": -1, "socket_type": "Weapon"}]})");
    cards_.UpdateCard(sent);
    const auto stored = cards_.GetCard(1);
    EXPECT_FALSE(cards_.GetCardPiece(1));
    // Returns the equipment taken off and stores the 77 as the card's new fighting power. The sent
    // record still has its one item afterwards, so the stored card does not share its list.
    EXPECT_EQ(cards_.RemoveCardEquipment(1, 77, -1)->expand_idn, -1);
    EXPECT_EQ(sent->equipment_list->Count(), 1);
    EXPECT_EQ(stored->fighting_power, 77);

    sent->level = 9;
    cards_.UpdateCard(sent);
    // The pointer fetched before the second update sees level 9, so an update writes into the
    // existing card and does not replace it.
    EXPECT_EQ(stored->level, 9);
    // Building the pairs with these arguments also uses up the new mark, so the same call reports
    // the card as new only once.
    EXPECT_TRUE(cards_.CreatePairData(false, true).First()->m_IsNew);
    EXPECT_FALSE(cards_.CreatePairData(false, true).First()->m_IsNew);

    cards_.RemoveCard(1);
    EXPECT_FALSE(cards_.GetCard(1));
    // The record outlives the card. It came from login as 254 and now stands at 255.
    EXPECT_EQ(cards_.GetMakedRecordData(1)->enchant_count, 255);
    // The same call ends with an entry the first time and with none the second, so its result
    // depends on the pieces already held.
    cards_.UpdateCardPiece(1, 0, 50);
    EXPECT_TRUE(cards_.GetCardPiece(1));
    cards_.UpdateCardPiece(1, 0, 50);
    EXPECT_FALSE(cards_.GetCardPiece(1));
}

TEST_F(CardStateTest, TheStrongestAreTheEarliestOfEqualPower) {
    LogIn(
        R"({"card_data_list": [{"card_idn": 1, "level": 30, "fighting_power": 5}, {"card_idn": 2, "level": 9, "fighting_power": 8},
                                 {"card_idn": 3, "level": 9, "fighting_power": 8}],
              "card_deck_list": [{"deck_idx": 1, "card_idn_1": 1, "card_idn_2": 99}, {"deck_idx": 2, "card_idn_3": 3}, {"deck_idx": 3, "card_idn_1": 2}]})");
    // Decks 2 and 3 each hold one card of power 8, and the earlier deck wins the tie. Deck 1
    // reaches only 5, because card 99 is not owned and is left out of its list.
    EXPECT_EQ(cards_.FindBestPowerDeck(), 2);
    EXPECT_EQ(cards_.GetDeckCardList(1)->Count(), 1);
    EXPECT_FALSE(cards_.GetDeckCardList(4));
    EXPECT_THAT(FieldsOf(cards_.GetTopCardList(9, true), &CS_CardData::card_idn), ElementsAre(2, 3, 1));
    // The number is the lowest level allowed: card 1, the weakest, is the only one at level 30.
    // Above that the result is null.
    EXPECT_EQ(cards_.GetTopCard(30)->card_idn, 1);
    EXPECT_FALSE(cards_.GetTopCard(31));
}

TEST_F(CardStateTest, FilterOverridesLastForOneLogin) {
    // The row belongs to the shared card table, and a login writes its overrides into it. That is
    // why the next login has to put the old values back.
    const auto row = CardInfoManager::Instance().GetInfoByIntKey(1);
    LogIn(
        R"({"card_config": {"filter_update_list": [{"idn": 1, "manage_filter": 0, "card_filter": -1}, {"idn": 9999}]}})");
    // A manage_filter of 0 is a real value and is applied, while a card_filter of -1 leaves the
    // original in force.
    EXPECT_EQ(row->ManageFilter, 0);
    EXPECT_EQ(row->CardFilter, row->OriginalCardFilter);
    LogIn("{}");
    EXPECT_NE(row->ManageFilter, 0);
}

TEST_F(CardStateTest, ExperienceStopsShortOfTheLevelAboveTheAccounts) {
    const auto end_of = [](int level) { return CardLevelExpInfoManager::Instance().GetInfoByLevel(level, 4)->Exp; };
    // Until a login has brought the card configuration, no experience can be added, not even from
    // 0.
    EXPECT_FALSE(cards_.IsCardExpAddPossible(1, 0));
    LogIn(R"({"card_config": {"card_level_max": 60}})");
    // With a maximum level of 60, a card is full once it has reached end_of(59), the point where
    // level 60 begins. One point less still leaves room.
    EXPECT_TRUE(cards_.IsCardExpAddPossible(1, end_of(59) - 1));
    EXPECT_FALSE(cards_.IsCardExpAddPossible(1, end_of(59)));

    PlayerData::Instance().UpdateExpData(RecordOf<CS_ExpData>(R"({"account_level_data": {"account_level": 30}})"),
                                         false, false);
    LogIn(R"({"card_config": {"card_level_max": 60, "has_flags": "LevelMaxAccountMax"}})");
    // The account's level 30 is now the limit. A card may fill level 30 but not enter 31, so the
    // highest total is end_of(30) - 1, and with 10 already gained end_of(30) - 11 remains.
    EXPECT_EQ(cards_.LeftCardMaxExp(1, 10), end_of(30) - 11);
    EXPECT_FALSE(cards_.IsCardExpAddPossible(1, end_of(30) - 1));
}

TEST_F(CardStateTest, GuaranteesFollowTheValueAndRunOutOnePeriodAtATime) {
    LogIn(R"({"cardpiece_extraction_config": {"cpextraction_max_create_grade": 4, "cpextraction_maintain_hour": 6,
                                              "cpextraction_point": 10, "cpextraction_inc_point": 5}})");
    cards_.UpdateCardExtractionList(kStart, 2,
                                    RecordsOf<CS_CardPieceExtractionGuaranteeInfo>(
                                        {R"({"grade": 3, "need_value": 100})", R"({"grade": 4, "need_value": 200})",
                                         R"({"grade": 4, "need_value": 150})", R"({"grade": 5})"}));
    int total = 0;
    const auto pieces =
        RecordsOf<CS_CardPieceShortData>({R"({"card_idn": 1, "piece_count": 18})", R"({"piece_count": 99})"});
    // The 18 pieces of card 1 are worth 180, and the entry without a card adds nothing. 180
    // reaches the needs of 100 and 150 but not 200, and grade 5 lies above the maximum grade of 4,
    // so 150 is chosen.
    EXPECT_EQ(cards_.GetCardPieceExtGuaranteeOnExtraction(*pieces, total)->need_value, 150);
    EXPECT_EQ(total, 180);
    // The base of 10 plus 2 increases of 5 each.
    EXPECT_EQ(cards_.GetCardPieceExtracionRefreshPoint()->point, 20);

    // Exactly six hours is not yet late enough for a refresh.
    SetServerTime(kStart.AddHours(6));
    EXPECT_FALSE(cards_.IsCardpieceExtractionRefreshTime());
    // Three whole periods of six hours have passed against two increases, so the points are back
    // at the base of 10 and go no lower. The refresh time itself still reads as six hours after
    // the start.
    SetServerTime(kStart.AddHours(20));
    EXPECT_EQ(cards_.GetCardPieceExtracionRefreshPoint()->point, 10);
    EXPECT_TRUE(cards_.IsCardpieceExtractionRefreshTime());
    EXPECT_EQ(cards_.CardPieceExtractionRefreshTime(), kStart.AddHours(6));
}

TEST_F(CardStateTest, ANamedOfferReplacesAGradesAndAnExclusionComesLast) {
    LogIn(R"({"card_config": {"card_active_time_base": 3}})");
    const auto pairs = cards_.CreatePairDataFromOffer(RecordOf<CS_CardEquipOfferData>(R"({
        "managed_list": [{"_type": "CardGrade", "level": 10, "values": [5], "manage_filter": "All"}],
        "static_list": [{"_type": "CardIDN", "level": 20, "values": [3, 7]}],
        "exclude_list": [{"_type": "CardIDN", "values": [7]}]})"));
    // The card named by number comes after those chosen by grade.
    EXPECT_EQ(pairs->Last()->m_Card->card_idn, 3);
    EXPECT_GT(pairs->Last()->m_Card->max_hp, 0);
    // Counts both numbers together: card 3 must not appear a second time through its grade, and
    // card 7 must be gone although the static list names it.
    EXPECT_EQ(AllWhere(*pairs, [](const auto& pair) { return pair.m_Info->IDN == 3 || pair.m_Info->IDN == 7; }).Count(),
              1);
    EXPECT_EQ(pairs->First()->m_Card->level, 10);
    EXPECT_FALSE(cards_.CreatePairDataFromOffer(MakeShared<CS_CardEquipOfferData>()));
}

TEST_F(CardStateTest, CollectionsFollowTheCardsAndCountACompletionOnce) {
    PlayerCollectionData& collections = PlayerCollectionData::Instance();
    LogIn(R"({"card_data_list": [{"card_idn": 8, "level": 1}]})");
    EXPECT_EQ(collections.GetCollectionInfoPairData(1)->m_ValueRatio, 0.25f);
    // Only the card data is told about card 9, yet the collection's progress moves to 2.
    cards_.UpdateCard(RecordOf<CS_CardData>(R"({"card_idn": 9, "level": 1})"));
    EXPECT_EQ(collections.GetCollectionInfoPairData(1)->m_Progress, 2);

    // The same completion is sent twice in one list but must count once. Reading the total twice
    // below must not change it either.
    collections.UpdateCollectionComplete({1, 1});
    EXPECT_TRUE(collections.GetCollectionInfoPairData(1)->m_IsComplete);
    EXPECT_EQ(collections.GetCollectionInfoProgress(), collections.GetCollectionInfoProgress());

    // 4096 is a single bit, and it switches the bonus off for PvPBattle while Arena keeps it.
    collections.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(
        R"({"game_config": {"collecion_config": {"enable": true, "un_use_battle_mode": 4096}}})"));
    EXPECT_FALSE(collections.IsUseCollectionCompleteBuff(eBattleMode::PvPBattle));
    EXPECT_TRUE(collections.IsUseCollectionCompleteBuff(eBattleMode::Arena));
}

TEST_F(ItemStateTest, AnItemSitsInOneSlotUntilItRunsOut) {
    PlayerUseItemData& items = PlayerUseItemData::Instance();
    EXPECT_EQ(items.GetEmptySlotInBag(), 1);
    items.UpdateUseItem(5, 3);
    items.UpdateBagPosition(1, 5);
    // Putting item 5 into slot 3 empties slot 1, because an item sits in one slot at a time. Item
    // 7 is placed without being owned, so it holds its slot but is missing from the item list.
    items.UpdateBagPosition(3, 5);
    items.UpdateBagPosition(2, 7);
    EXPECT_THAT(items.UseItemBag()->CollectUseItemIDNs(), ElementsAre(7, 5));
    EXPECT_EQ(items.ToBagItemList()->Count(), 1);
    EXPECT_FALSE(items.GetUseItemInBag(2));
    EXPECT_FALSE(items.IsExistInBag(7));

    const auto kept = items.GetUseItem(5);
    items.UpdateUseItem(5, 0);
    // The object held by a caller is set to 0 before the item leaves the inventory and the bag.
    // With no owned item left, the bag list is null, not empty.
    EXPECT_EQ(kept->useitem_count, 0);
    EXPECT_FALSE(items.IsExistInBag(5));
    EXPECT_FALSE(items.ToBagItemList());
}

TEST_F(ItemStateTest, AUseEndsOnItsSecondAndAnItemOneLater) {
    PlayerGameItemData& items = PlayerGameItemData::Instance();
    items.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(
        R"({"game_config": {"gameitem_updatelist": [{"idn": 12, "delete_time": "now"}]}})"));
    items.SetupFromLoginPost(
        *RecordOf<G2C_AccountLoginPostNotify>(R"({"game_item_list": [{"item_idn": 12, "item_count": 3}],
        "game_item_used_list": [{"item_idx": 1, "item_idn": 1, "expire_time": "now"}, {"item_idx": 2, "item_idn": 12}]})"));
    const auto cost = RecordsOf<CS_PaidGameItemData>({R"({"item_idn": 12, "item_count": 3})"});
    // In the very second of its delete time the item still counts, and one second later it does
    // not. A used item is stricter: entry 1 has already ended in its own second, while entry 2 has
    // no expiry and stays.
    EXPECT_TRUE(items.ItemCheck(cost));
    EXPECT_THAT(FieldsOf(items.GetCopiedUsedItemList(), &CS_GameItemUsedData::item_idx), ElementsAre(2));
    AdvanceServerTime(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(items.ItemCheck(cost));

    // A login without an update list drops the delete time of the previous one, so the item can be
    // held again.
    items.SetupFromLogin(G2C_AccountLoginAck());
    items.UpdateItem(12, 3);
    EXPECT_TRUE(items.ItemCheck(cost));
}

}  // namespace
}  // namespace zqd
