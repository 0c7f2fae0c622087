#include <gmock/gmock.h>

#include "base/format.h"
#include "net/packets/account_login.h"
#include "net/packets/duel.h"
#include "player/player_card_data.h"
#include "player/player_duel_data.h"
#include "player/player_guild_data.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"
#include "tutorial/dialogue_arena.h"
#include "tutorial/dialogue_duel.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The decks that the arena and duel tutorials make for a player who has none: Emberfang (3) and Frostmaw (7) are
// of grade 5, Aldric (1) and Morwen (4) of grade 4, Seraph (5) of grade 3; Sylvae (2), the strongest, is lent to the
// guild.
class PvpTutorialDecksTest : public GameTest {
protected:
    static void LogIn(int duel_version) {
        const auto login = RecordOf<G2C_AccountLoginAck>(Format(
            R"({{"card_data_list": [{{"card_idn": 1, "level": 10, "fighting_power": 500}},
                                    {{"card_idn": 2, "level": 10, "fighting_power": 900}},
                                    {{"card_idn": 3, "level": 10, "fighting_power": 500}},
                                    {{"card_idn": 4, "level": 10, "fighting_power": 500}},
                                    {{"card_idn": 5, "level": 30, "fighting_power": 100}},
                                    {{"card_idn": 7, "level": 5, "fighting_power": 500}}],
                 "slot_list": [{{"supporter_idn": 1, "card_idn": 2}}],
                 "duel_config": {{"version": {0}, "deck_card_max": 8}}}})",
            duel_version));
        PlayerCardData::Instance().SetupFromLogin(*login);
        PlayerGuildData::Instance().SetupFromLogin(*login);
        PlayerDuelData::Instance().SetupFromLogin(*login);
    }
};

// By power, then grade, then level, then the card's number, each from the highest.
TEST_F(PvpTutorialDecksTest, TheArenaDeckTakesTheStrongestCardsThatAreNotLentUpToItsSize) {
    LogIn(2);
    EXPECT_THAT(Dialogue_Arena::DefaultDeck(4), ElementsAre(3, 7, 4, 1));
    EXPECT_THAT(Dialogue_Arena::DefaultDeck(6), ElementsAre(3, 7, 4, 1, 5)) << "all there are";
    EXPECT_TRUE(Dialogue_Arena::DefaultDeck(0).IsEmpty());
}

// Every position of the attack deck is filled, by falling power, and those beyond the cards are emptied.
TEST_F(PvpTutorialDecksTest, TheDuelAttackDeckIsFilledByPowerAndEmptiedBeyondTheCards) {
    LogIn(2);
    PlayerDuelData& duel = PlayerDuelData::Instance();
    for (int position = 0; position < 8; ++position) duel.DuelDeckUpdate(eDuelDeckType::Attack, position, 9);
    Dialogue_Duel::FillAttackDeck();
    const Shared<CS_DuelDeckData> deck = duel.GetDuelDeck(eDuelDeckType::Attack);
    ASSERT_TRUE(deck);
    const List<int> cards = deck->card_idns;
    ASSERT_EQ(cards.Count(), 8);
    EXPECT_THAT(cards.Range(0, 4), UnorderedElementsAre(1, 3, 4, 7))
        << "of equal power, and Sylvae stays with the guild";
    EXPECT_EQ(cards[4], 5) << "the weakest last";
    EXPECT_THAT(cards.Range(5, 3), ElementsAre(0, 0, 0));
}

}  // namespace
}  // namespace zqd
