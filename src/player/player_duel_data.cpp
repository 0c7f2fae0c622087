/*
 * Login stores the duel rules and arms a flag that lets the next deck list replace the held decks;
 * later lists only cause the held cards to be checked again. Decks are padded to the size in the
 * config before a position is written, so the deck updates need a config from login. The version
 * of the rules decides whether GetDuelDeck returns a held deck or builds one from the regular
 * cards.
 */
#include "player/player_duel_data.h"

#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/duel.h"
#include "player/content_entry.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/shell.h"

namespace zqd {
namespace {

// Under these rules the player fights with a regular deck.
constexpr int kRegularDeckVersion = 1;

Shared<CS_DuelDeckData> MakeDeck(eDuelDeckType deck_type) {
    const auto deck = MakeShared<CS_DuelDeckData>();
    deck->deck_type = deck_type;
    return deck;
}

bool CanFight(int card_idn) {
    return PlayerCardData::Instance().IsExistCard(card_idn) &&
           !PlayerGuildData::Instance().IsUsingGuildSupport(card_idn);
}

}  // namespace

void PlayerDuelData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    mDuelConfig = login_packet.duel_config;
    mDuelDeckList.Clear();
    mCurrentDuelDeckNeedReset = true;
    // MaxValue means that no challenge time is known; IsDuelPlayAvailable tests for it before
    // adding the wait.
    mLastChallengeTime = DateTime::MaxValue();
    mLastSetTotalRanker = 0;
    mLastSetInRankerValue = 0;
}

void PlayerDuelData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    mChallengeAvailableFromLogin =
        HasAnyFlag(login_post_packet.login_post_has_flag, eLOGINPOST_HAS_FLAG::DuelChallengeAvailable);
}

void PlayerDuelData::LoadDuel() const {
    if (CheckContentUnlocked("PvP_Duel")) Shell::Current().LoadPage("PAGE_Duel");
}

bool PlayerDuelData::IsDuelPlayAvailable() const {
    if (!mDuelConfig) return false;
    const DateTime now = HalvTime::REAL_TIME();
    if (mDuelConfig->daily_free_challenge_count != 0 &&
        PlayerData::Instance().GetDailyCountCheckCount(eDailyCountCheckType::DuelFreeChallenge, now) < 2) {
        return true;
    }
    // A challenge at 12:00:00 with a wait of 600 seconds is due again at exactly 12:10:00.
    const bool has_waited = mLastChallengeTime < DateTime::MaxValue() &&
                            mLastChallengeTime.AddSeconds(mDuelConfig->challenge_wait_seconds) <= now;
    return has_waited || mChallengeAvailableFromLogin;
}

void PlayerDuelData::DuelDeckListUpdate(const SharedRecords<CS_DuelDeckData>& decks) {
    // Reads and clears the flag in one step, so a null first list uses it up too and leaves no
    // decks.
    if (std::exchange(mCurrentDuelDeckNeedReset, false)) mDuelDeckList = OrEmpty(decks);
    for (const auto& deck : mDuelDeckList) {
        FillPositions(*deck);
        for (int position = 0; position < mDuelConfig->deck_card_max; ++position) {
            int& card_idn = deck->card_idns[position];
            // Set to 0 instead of removed, so that the other cards keep their positions.
            if (card_idn > 0 && !CanFight(card_idn)) card_idn = 0;
        }
    }
}

void PlayerDuelData::DuelDeckUpdate(eDuelDeckType deck_type, int card_position, int card_idn) {
    const auto deck = EnsureDeck(deck_type);
    FillPositions(*deck);
    // A position outside the padded deck is ignored, though the deck itself has been made by then.
    if (deck->card_idns.HasIndex(card_position)) deck->card_idns[card_position] = card_idn;
}

Shared<CS_DuelDeckData> PlayerDuelData::GetDuelDeck(eDuelDeckType deck_type) {
    if (!mDuelConfig || mDuelConfig->version != kRegularDeckVersion) return EnsureDeck(deck_type);
    // Built anew on each call and not added to mDuelDeckList, so changes to it do not reach the
    // held decks.
    const auto deck = MakeDeck(eDuelDeckType::Attack);
    const auto cards =
        PlayerCardData::Instance().GetDeckCardList(SaveData::Instance().LastSelectedCardDeckIdx_OnDuel());
    // No padding here: the list is as long as the regular deck, which may be less than
    // deck_card_max.
    for (const auto& card : OrEmpty(cards)) deck->card_idns.Add(card->card_idn);
    return deck;
}

// Returns the deck held in the list, adding one when the type is missing, so edits to the result
// persist.
Shared<CS_DuelDeckData> PlayerDuelData::EnsureDeck(eDuelDeckType deck_type) {
    const auto deck = FirstWith(mDuelDeckList, &CS_DuelDeckData::deck_type, deck_type);
    return deck ? deck : mDuelDeckList.Add(MakeDeck(deck_type));
}

void PlayerDuelData::FillPositions(CS_DuelDeckData& deck) const {
    // Only ever grows a deck: with a maximum of 3, two positions become three, while five stay
    // five and no card is cut off.
    deck.card_idns.Resize(std::max<int>(deck.card_idns.Count(), mDuelConfig->deck_card_max));
}

}  // namespace zqd
