#pragma once

#include <cstddef>
#include <cstdint>

#include "base/enum.h"

namespace zqd::standin {

class Account;
class Peer;
class Server;

// What a player does that missions and achievements count. Each mission of the sample's "mission_counts.json" names
// the deed that advances it; each deed but the last also advances the achievements of its group. `Holdings` counts
// nothing: what the account holds (cards, level, dungeons, league) has changed, which achievements read.
// A card trained by gold is `GoldLevelUp` as well as `CardLevelUp`, which counts every training, by gold or by items.
ZQD_ENUM(Deed, uint8_t, StageClear, StageSweep, KillMonster, CardLevelUp, GoldLevelUp, EnchantCard, MakeCard,
         MakeEquipment, EnchantEquipment, SellEquipment, UseItem, UseGameItem, UseSupporter, SendBP, FightDuel, WinDuel,
         WinDuel2, ArenaBattle, WinArena, JoinRaid, KillRaidBoss, ArenaLabBattle, ArenaLabWin, GainGold, SpendGold,
         GainEquipment, Holdings);

// Counts the deed `amount` times into the account's missions and achievements, and tells the account's game
// connection, when it has one, of every mission and achievement step that this completes.
void CountDeed(Server& server, Account& account, Deed deed, int amount = 1);
void CountDeed(Peer& peer, Deed deed, int amount = 1);

// Holds back what is counted while it lives, for work that may yet be undone: that counts only if it is kept.
class DeedsOnHold {
public:
    explicit DeedsOnHold(Server& server);
    ~DeedsOnHold();
    DeedsOnHold(const DeedsOnHold&) = delete;
    DeedsOnHold& operator=(const DeedsOnHold&) = delete;

    // Counts what was held back, once no other hold is left.
    void Keep();

private:
    Server& server_;
    size_t first_;
    bool kept_ = false;
};

// Takes note of where the account stands at its sign-in, so that only what changes after it is announced.
void NoteHoldings(Server& server, Account& account);

}  // namespace zqd::standin
