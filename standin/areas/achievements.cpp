// Achievements: the step each one stands at is kept with its progress. An achievement that counts what the account
// does (gold earned, monsters defeated, duels won) adds to its progress as the areas report it; one that reads what
// the account holds (its cards, its level, the stages it has won, its arena league, its tower stars) takes it from
// there, never going back below the best it has seen. The arena league is the best that the account's arena battles
// have brought it to. A step newly complete is announced to the player at once.

#include "standin/areas/achievements.h"

#include <algorithm>

#include "base/checked.h"
#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/config.h"
#include "net/packets/dungeon.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "standin/accounts.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/achievement_info.h"
#include "tables/dungeon_info.h"

namespace zqd::standin {

namespace {

using enum eACHIEVE_GROUP_TYPE;

// The step that each achievement stands at, with its progress and whether the player has been told that the step is
// complete (`is_completed`), and the achievements whose every step has paid.
CS_AchievementContainer& Taken(Account& account) {
    return account.Section<CS_AchievementContainer>("achievements");
}

int Version(Server& server, Account& account) {
    const auto& config = Player(server, account).Config().game_config;
    return config ? std::max<int>(config->achievement_version, 1) : 1;
}

bool IsStarGroup(eACHIEVE_GROUP_TYPE group) {
    const int number = ToNumber(group);
    return (number >= ToNumber(Dungeon1_ClearStar) && number <= ToNumber(DungeonMaxClearStar)) ||
           (number >= ToNumber(Zuriredir1_ClearStar) && number <= ToNumber(ZuriredirMaxClearStar));
}

// Groups whose progress is what the account holds, rather than a count of what it has done.
bool ReadsHoldings(eACHIEVE_GROUP_TYPE group) {
    switch (group) {
        case CardCount:
        case AccountLevelUp:
        case AccountLevelUp_2:
        case DungeonClear:
        case ZuriredirClear:
        case SoulTower2_ClearStar: return true;
        default: return IsStarGroup(group);
    }
}

const G2C_DungeonStageInfoGetAck& WorldDungeon(Account& account) {
    return account.Section<G2C_DungeonStageInfoGetAck>("world_dungeon");
}

int StarsOf(Account& account, int dungeon_idn) {
    int stars = 0;
    for (const auto& dungeon : OrEmpty(WorldDungeon(account).dungeon_data_list)) {
        if (dungeon->dungeon_idn != dungeon_idn) continue;
        for (const auto& stage : OrEmpty(dungeon->stage_data_list)) {
            if (stage->is_complete) stars += stage->result_star;
        }
    }
    return stars;
}

// The last second-world dungeon whose last stage has been won, by its number.
int LastZuriredirCleared(Account& account) {
    int last = 0;
    for (const auto& dungeon : OrEmpty(WorldDungeon(account).dungeon_data_list)) {
        if (dungeon->dungeon_idn <= DungeonInfoManager::ZURIREDIR_BEGIN_IDN) continue;
        const int last_stage = DungeonInfoManager::Instance().GetLastStageIdx(dungeon->dungeon_idn);
        const bool cleared = OrEmpty(dungeon->stage_data_list).Exists([&](const auto& stage) {
            return stage->is_complete && stage->stage_idx >= last_stage;
        });
        if (cleared) last = std::max(last, dungeon->dungeon_idn);
    }
    return last;
}

// The league as an achievement names it: a hundred for each tier, and within the tier one more for each division
// climbed, the lowest division counting one.
int LeagueValue(Server& server, Account& account) {
    const auto& standing = account.Section<G2C_ArenaInfoGetAck>("arena").arena_info;
    if (!standing) return 0;
    const auto& config = Player(server, account).Config().arena_config;
    int max_division = config ? config->default_max_division : 0;
    if (config) {
        for (const auto& league : OrEmpty(config->league_config_list)) {
            if (league->tier == standing->tier) max_division = league->max_division;
        }
    }
    return ToNumber(standing->tier) * 100 + std::max(0, max_division + 1 - standing->division);
}

int Holding(Server& server, Account& account, eACHIEVE_GROUP_TYPE group) {
    const int number = ToNumber(group);
    const G2C_AccountLoginAck& state = Player(server, account).State();
    switch (group) {
        case CardCount: return state.card_data_list.Count();
        case AccountLevelUp:
        case AccountLevelUp_2: return state.level;
        case DungeonClear: return state.world_dungeon_last_complete_idn;
        case ZuriredirClear: return LastZuriredirCleared(account);
        case SoulTower2_ClearStar: {
            const auto& play = account.Section<G2C_SoulTower_2_InfoGetAck>("soul_tower_2").play_2_data;
            return play ? play->GetAllStartCount() : 0;
        }
        default: break;
    }
    if (number >= ToNumber(Dungeon1_ClearStar) && number <= ToNumber(DungeonMaxClearStar))
        return StarsOf(account, number - ToNumber(Dungeon1_ClearStar) + 1);
    if (number >= ToNumber(Zuriredir1_ClearStar) && number <= ToNumber(ZuriredirMaxClearStar))
        return StarsOf(account, number - ToNumber(Zuriredir1_ClearStar) + DungeonInfoManager::ZURIREDIR_BEGIN_IDN + 1);
    return 0;
}

bool IsFinished(const CS_AchievementContainer& taken, int achievement_idn) {
    return OrEmpty(taken.finished_list).Exists([&](const auto& entry) {
        return entry->achievement_idn == achievement_idn;
    });
}

Shared<CS_AchievementData> EntryOf(const CS_AchievementContainer& taken, int achievement_idn) {
    return OrEmpty(taken.updated_list).Find([&](const auto& entry) {
        return entry->achievement_idn == achievement_idn;
    });
}

Shared<CS_AchievementData> Report(Server& server, Account& account, const AchievementInfo& row) {
    const Shared<CS_AchievementData> entry = EntryOf(Taken(account), row.IDN);
    const auto report = MakeShared<CS_AchievementData>();
    report->achievement_idn = row.IDN;
    report->achieve_step = entry ? entry->achieve_step : 1;
    const int kept = entry ? entry->progress_value : 0;
    report->progress_value =
        ReadsHoldings(row.AchieveGroup) ? std::max(kept, Holding(server, account, row.AchieveGroup)) : kept;
    // The league reached is at least the one that the arena's standing holds now.
    if (row.AchieveGroup == ArenaLeague)
        report->progress_value = std::max(report->progress_value, LeagueValue(server, account));
    const auto step = row.GetStepInfo(report->achieve_step, Version(server, account));
    report->is_completed = step && report->progress_value >= step->AchieveValue;
    return report;
}

// The account's entry for the achievement, made on first sight with what it holds: a step that is complete by then
// is no news.
CS_AchievementData& Entry(Server& server, Account& account, const AchievementInfo& row) {
    CS_AchievementContainer& taken = Taken(account);
    if (const Shared<CS_AchievementData> entry = EntryOf(taken, row.IDN)) return *entry;
    const Shared<CS_AchievementData> entry = Report(server, account, row);
    AddToList(taken.updated_list, entry);
    return *entry;
}

}  // namespace

Shared<CS_AchievementContainer> AchievementReport(Server& server, Account& account) {
    const CS_AchievementContainer& taken = Taken(account);
    auto container = MakeShared<CS_AchievementContainer>();
    container->updated_list = ShareList<Shared<CS_AchievementData>>();
    container->finished_list = ShareList<Shared<CS_AchievementFinishedData>>();
    for (const auto& row : AchievementInfoManager::Instance().Values()) {
        if (!IsFinished(taken, row->IDN)) {
            container->updated_list->Add(Report(server, account, *row));
            continue;
        }
        const auto finished = MakeShared<CS_AchievementFinishedData>();
        finished->achievement_idn = row->IDN;
        container->finished_list->Add(finished);
    }
    return container;
}

Shared<CS_AchievementContainer> AchievementUpdate(Peer& peer, eACHIEVE_GROUP_TYPE group) {
    Server& server = peer.GetServer();
    Account& account = peer.GetAccount();
    auto container = MakeShared<CS_AchievementContainer>();
    container->updated_list = ShareList<Shared<CS_AchievementData>>();
    for (const auto& row : AchievementInfoManager::Instance().Values()) {
        if (row->AchieveGroup == group && !IsFinished(Taken(account), row->IDN))
            container->updated_list->Add(Report(server, account, *row));
    }
    return container;
}

List<std::pair<int, int>> AdvanceAchievements(Server& server, Account& account, eACHIEVE_GROUP_TYPE group, int amount) {
    List<std::pair<int, int>> completed;
    for (const auto& row : AchievementInfoManager::Instance().Values()) {
        const bool holds = ReadsHoldings(row->AchieveGroup);
        if ((!holds && row->AchieveGroup != group) || IsFinished(Taken(account), row->IDN)) continue;
        CS_AchievementData& entry = Entry(server, account, *row);
        if (!holds && row->AchieveGroup != ArenaLeague) {
            entry.progress_value = SaturatingAdd(entry.progress_value, std::max(amount, 0));
        }
        const Shared<CS_AchievementData> report = Report(server, account, *row);
        entry.progress_value = report->progress_value;
        if (!report->is_completed || entry.is_completed) continue;
        entry.is_completed = true;
        completed.Add({row->IDN, entry.achieve_step});
    }
    return completed;
}

namespace {

void SendAchievements(Peer& peer, const C2G_AchievementGet&) {
    G2C_AchievementGetAck reply;
    reply.server_time = peer.GetServer().Now();
    reply.close_list = ShareList<Shared<CS_AchievementCloseConfig>>();
    reply.container = AchievementReport(peer.GetServer(), peer.GetAccount());
    peer.Send(reply);
}

// A completed step pays its reward once; the achievement then stands at its next step with the progress it has, or
// is finished.
void TakeReward(Peer& peer, const C2G_AchievementTakeReward& request) {
    Server& server = peer.GetServer();
    Account& account = peer.GetAccount();
    const auto row = AchievementInfoManager::Instance().GetInfoByIntKey(request.achievement_idn);
    if (!row) Refuse("There is no such achievement.");
    CS_AchievementContainer& taken = Taken(account);
    const auto report = Report(server, account, *row);
    if (IsFinished(taken, row->IDN) || !report->is_completed) Refuse("The achievement is not complete.");

    const auto step = row->GetStepInfo(report->achieve_step, Version(server, account));
    G2C_AchievementTakeRewardAck reply;
    reply.achievement_idn = row->IDN;
    reply.complete_step = report->achieve_step;
    reply.reward_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list = Player(peer).Grant(
        {MakeShared<CS_RewardData>(step->RewardType, step->RewardValue, step->RewardCount)}, *reply.reward_data);

    reply.container = MakeShared<CS_AchievementContainer>();
    if (report->achieve_step >= row->GetLastStep()) {
        if (taken.updated_list)
            taken.updated_list->RemoveAll([&](const auto& entry) { return entry->achievement_idn == row->IDN; });
        const auto finished = MakeShared<CS_AchievementFinishedData>();
        finished->achievement_idn = row->IDN;
        AddToList(taken.finished_list, finished);
        reply.container->finished_list = ShareList<Shared<CS_AchievementFinishedData>>({finished});
    } else {
        CS_AchievementData& entry = Entry(server, account, *row);
        entry.achieve_step = Narrow<uint8_t>(report->achieve_step + 1);
        entry.progress_value = report->progress_value;
        // The reply shows the next step as it stands, so that its being complete already is no news either.
        const Shared<CS_AchievementData> next = Report(server, account, *row);
        entry.is_completed = next->is_completed;
        reply.container->updated_list = ShareList<Shared<CS_AchievementData>>({next});
    }
    peer.Send(reply);
}

// The login tells of an achievement whose step is complete and unpaid, before the achievements are asked for.
void MarkWaitingAchievements(Peer& peer) {
    const Shared<CS_AchievementContainer> report = AchievementReport(peer.GetServer(), peer.GetAccount());
    const bool waits = OrEmpty(report->updated_list).Exists([](const auto& entry) { return entry->is_completed; });
    Player(peer).MarkAtLogin(eLOGIN_HAS_FLAG::CompleteAchievement, waits);
}

const Area kArea([](Routes& routes) {
    routes.on_login.push_back(MarkWaitingAchievements);
    routes.On(SendAchievements);
    routes.On(TakeReward);
});

}  // namespace

}  // namespace zqd::standin
