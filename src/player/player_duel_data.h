#pragma once

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/duel_enums.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

// The duel mode: its rules, the player's attack and defence decks, and when the next challenge is due.
class PlayerDuelData : public PlayerDataSingleton<PlayerDuelData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) override;

    void LoadDuel() const;
    bool IsDuelPlayAvailable() const;
    void SetLastChallengeTime(DateTime time) { mLastChallengeTime = time; }

    const Records<CS_DuelDeckData>& DuelDeckList() const { return mDuelDeckList; }
    // Only the first list after a login replaces the decks. Each call takes out the cards that were
    // sold or lent to the guild.
    void DuelDeckListUpdate(const SharedRecords<CS_DuelDeckData>& decks);
    void DuelDeckUpdate(eDuelDeckType deck_type, int card_position, int card_idn);
    // Under the first version of the rules, a copy of the regular deck chosen for duels.
    Shared<CS_DuelDeckData> GetDuelDeck(eDuelDeckType deck_type);

    const Shared<CS_DuelConfig>& DuelConfig() const { return mDuelConfig; }
    bool CurrentDuelDeckNeedReset() const { return mCurrentDuelDeckNeedReset; }
    void SetCurrentDuelDeckNeedReset(bool value) { mCurrentDuelDeckNeedReset = value; }
    bool ChallengeAvailableFromLogin() const { return mChallengeAvailableFromLogin; }
    void SetChallengeAvailableFromLogin(bool value) { mChallengeAvailableFromLogin = value; }
    int64_t LastSetTotalRanker() const { return mLastSetTotalRanker; }
    void SetLastSetTotalRanker(int64_t value) { mLastSetTotalRanker = value; }
    int LastSetInRankerValue() const { return mLastSetInRankerValue; }
    void SetLastSetInRankerValue(int value) { mLastSetInRankerValue = value; }

private:
    Shared<CS_DuelDeckData> EnsureDeck(eDuelDeckType deck_type);
    void FillPositions(CS_DuelDeckData& deck) const;

    Shared<CS_DuelConfig> mDuelConfig;
    bool mCurrentDuelDeckNeedReset = false;
    Records<CS_DuelDeckData> mDuelDeckList;
    DateTime mLastChallengeTime = DateTime::MaxValue();
    bool mChallengeAvailableFromLogin = false;
    int64_t mLastSetTotalRanker = 0;
    int mLastSetInRankerValue = 0;
};

}  // namespace zqd
