// What the player does advances its missions and achievements, and the player hears at once of each one completed,
// on its game connection, wherever the deed was done.

#include "standin/areas/quest_progress.h"

#include <utility>
#include <vector>

#include "base/shared_list.h"
#include "net/packets/mission.h"
#include "standin/areas/achievements.h"
#include "standin/areas/missions.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

using enum eACHIEVE_GROUP_TYPE;

// The achievements that count the deed too.
eACHIEVE_GROUP_TYPE GroupOf(Deed deed) {
    // Deeds without a case here, such as StageSweep, CardLevelUp and Holdings, give None, which
    // CountDeed still passes on to the achievements.
    switch (deed) {
        case Deed::StageClear: return StageClear;
        case Deed::KillMonster: return KillDungeonMonster;
        case Deed::GoldLevelUp: return GoldLevelUp;
        case Deed::EnchantCard: return EnchantCard;
        case Deed::MakeCard: return MakeCard;
        case Deed::MakeEquipment: return MakeEquipment;
        case Deed::EnchantEquipment: return EnchantEquipment;
        case Deed::SellEquipment: return SellEquipment;
        case Deed::UseItem: return UseItem;
        case Deed::UseGameItem: return UseGameItem;
        case Deed::UseSupporter: return UseSupporter;
        case Deed::SendBP: return SendBP;
        case Deed::WinDuel: return WinDuel;
        case Deed::WinDuel2: return WinDuel2;
        case Deed::ArenaBattle: return ArenaLeague;
        case Deed::WinArena: return WinArena;
        case Deed::KillRaidBoss: return KillRaidBoss;
        case Deed::GainGold: return GetGold;
        case Deed::GainEquipment: return GetEquipment;
        default: return None;
    }
}

struct HeldDeed {
    Account* account;
    Deed deed;
    int amount;
};

// The deeds that a hold keeps back, and how many holds there are.
struct HeldDeeds {
    int holds = 0;
    std::vector<HeldDeed> deeds;
};

}  // namespace

void CountDeed(Server& server, Account& account, Deed deed, int amount) {
    // The holds are the server's, not an account's: while one lasts, the deeds of every account on
    // this server wait.
    if (HeldDeeds& held = server.State<HeldDeeds>(); held.holds > 0) {
        // Only the account's address is kept, so the account must outlive the hold.
        held.deeds.push_back({&account, deed, amount});
        return;
    }
    G2C_MissionCompleteNotify missions;
    if (deed != Deed::Holdings) missions.complete_list = AdvanceMissions(server, account, deed, amount);
    const List<std::pair<int, int>> steps = AdvanceAchievements(server, account, GroupOf(deed), amount);

    // The progress is already made by now; an account that is not signed in merely misses the
    // notices.
    Peer* const player = SignedIn(server, account);
    if (!player) return;
    if (!missions.complete_list.IsEmpty()) player->Send(missions);
    for (const auto& [achievement_idn, step] : steps) {
        G2C_AchievementCompleteNotify notice;
        notice.achievement_idn = achievement_idn;
        notice.complete_step = step;
        player->Send(notice);
    }
}

void CountDeed(Peer& peer, Deed deed, int amount) {
    CountDeed(peer.GetServer(), peer.GetAccount(), deed, amount);
}

DeedsOnHold::DeedsOnHold(Server& server) : server_(server) {
    HeldDeeds& held = server.State<HeldDeeds>();
    ++held.holds;
    // Marks where this hold's deeds begin. With 2 deeds held by an outer hold, an inner one starts
    // at 2, and dropping it cuts the list back to those 2. Holds must therefore end in the reverse
    // order of their start.
    first_ = held.deeds.size();
}

DeedsOnHold::~DeedsOnHold() {
    if (kept_) return;
    HeldDeeds& held = server_.State<HeldDeeds>();
    --held.holds;
    held.deeds.resize(first_);
}

void DeedsOnHold::Keep() {
    // Makes a second call do nothing, and tells the destructor that this hold has already been
    // taken off the count.
    if (std::exchange(kept_, true)) return;
    HeldDeeds& held = server_.State<HeldDeeds>();
    // The deeds of a kept inner hold stay in the list and share the fate of the outer one, which
    // drops them too if it is not kept.
    if (--held.holds > 0) return;
    // No hold is left here, so CountDeed counts at once instead of queuing again. The list is
    // emptied first, so that a hold begun during the replay starts from an empty one.
    for (const HeldDeed& each : std::exchange(held.deeds, {}))
        CountDeed(server_, *each.account, each.deed, each.amount);
}

void NoteHoldings(Server& server, Account& account) {
    // The completed steps that this returns are dropped, so no notice goes out. It also bypasses
    // CountDeed, so a hold does not delay it.
    AdvanceAchievements(server, account, None, 0);
}

}  // namespace zqd::standin
