// What the player does advances its missions and achievements, and the player hears at once of each one completed,
// on its game connection, wherever the deed was done.

#include "standin/areas/quest_progress.h"

#include "base/shared_list.h"
#include "net/packets/mission.h"
#include "standin/areas/achievements.h"
#include "standin/areas/missions.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

using enum eACHIEVE_GROUP_TYPE;

// The achievements that count the deed too.
eACHIEVE_GROUP_TYPE GroupOf(Deed deed) {
    switch (deed) {
        case Deed::StageClear: return StageClear;
        case Deed::KillMonster: return KillDungeonMonster;
        case Deed::CardLevelUp: return GoldLevelUp;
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

Peer* GameConnectionOf(Server& server, const Account& account) {
    for (const Ref<Peer>& peer : server.Peers(ServerKind::Game)) {
        if (peer && peer->HasAccount() && &peer->GetAccount() == &account) return peer.Get();
    }
    return nullptr;
}

}  // namespace

void CountDeed(Server& server, Account& account, Deed deed, int amount) {
    G2C_MissionCompleteNotify missions;
    if (deed != Deed::Holdings) missions.complete_list = AdvanceMissions(server, account, deed, amount);
    const List<std::pair<int, int>> steps = AdvanceAchievements(server, account, GroupOf(deed), amount);

    Peer* const player = GameConnectionOf(server, account);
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

void NoteHoldings(Server& server, Account& account) {
    AdvanceAchievements(server, account, None, 0);
}

}  // namespace zqd::standin
