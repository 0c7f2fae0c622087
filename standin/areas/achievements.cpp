// Achievements: the step each one stands at is kept, and the progress of the campaign's ones is read from what the
// account has won on the map, that of the second tower's from its floors' stars. Other progress is not followed and
// stays at zero.

#include "standin/areas/achievements.h"
#include "base/checked.h"
#include "base/shared_list.h"
#include "net/packets/dungeon.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "standin/accounts.h"
#include "standin/areas/towers.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/achievement_info.h"
#include "tables/dungeon_info.h"

namespace zqd::standin {

namespace {

using enum eACHIEVE_GROUP_TYPE;

CS_AchievementContainer& Taken(Peer& peer) {
    return peer.GetAccount().Section<CS_AchievementContainer>("achievements");
}

int StarsOf(Peer& peer, int dungeon_idn) {
    int stars = 0;
    const auto& progress = peer.GetAccount().Section<G2C_DungeonStageInfoGetAck>("world_dungeon");
    for (const auto& dungeon : OrEmpty(progress.dungeon_data_list)) {
        if (dungeon->dungeon_idn != dungeon_idn) continue;
        for (const auto& stage : OrEmpty(dungeon->stage_data_list)) {
            if (stage->is_complete) stars += stage->result_star;
        }
    }
    return stars;
}

int ProgressOf(Peer& peer, eACHIEVE_GROUP_TYPE group) {
    const int number = ToNumber(group);
    if (group == DungeonClear) return Player(peer).State().world_dungeon_last_complete_idn;
    if (group == SoulTower2_ClearStar) {
        const auto& play = SecondTower(peer).play_2_data;
        return play ? play->GetAllStartCount() : 0;
    }
    if (number >= ToNumber(Dungeon1_ClearStar) && number <= ToNumber(DungeonMaxClearStar))
        return StarsOf(peer, number - ToNumber(Dungeon1_ClearStar) + 1);
    if (number >= ToNumber(Zuriredir1_ClearStar) && number <= ToNumber(ZuriredirMaxClearStar))
        return StarsOf(peer, number - ToNumber(Zuriredir1_ClearStar) + DungeonInfoManager::ZURIREDIR_BEGIN_IDN + 1);
    return 0;
}

bool IsFinished(const CS_AchievementContainer& taken, int achievement_idn) {
    return OrEmpty(taken.finished_list).Exists([&](const auto& entry) {
        return entry->achievement_idn == achievement_idn;
    });
}

int StepOf(const CS_AchievementContainer& taken, int achievement_idn) {
    for (const auto& entry : OrEmpty(taken.updated_list)) {
        if (entry->achievement_idn == achievement_idn) return entry->achieve_step;
    }
    return 1;
}

Shared<CS_AchievementData> Report(Peer& peer, const AchievementInfo& row) {
    const CS_AchievementContainer& taken = Taken(peer);
    const auto report = MakeShared<CS_AchievementData>();
    report->achievement_idn = row.IDN;
    report->achieve_step = Narrow<uint8_t>(StepOf(taken, row.IDN));
    report->progress_value = ProgressOf(peer, row.AchieveGroup);
    const auto step = row.GetStepInfo(report->achieve_step, 1);
    report->is_completed = step && report->progress_value >= step->AchieveValue;
    return report;
}

Shared<CS_AchievementContainer> Everything(Peer& peer) {
    const CS_AchievementContainer& taken = Taken(peer);
    auto container = MakeShared<CS_AchievementContainer>();
    container->updated_list = ShareList<Shared<CS_AchievementData>>();
    container->finished_list = ShareList<Shared<CS_AchievementFinishedData>>();
    for (const auto& row : AchievementInfoManager::Instance().Values()) {
        if (!IsFinished(taken, row->IDN)) {
            container->updated_list->Add(Report(peer, *row));
            continue;
        }
        const auto finished = MakeShared<CS_AchievementFinishedData>();
        finished->achievement_idn = row->IDN;
        container->finished_list->Add(finished);
    }
    return container;
}

}  // namespace

Shared<CS_AchievementContainer> AchievementUpdate(Peer& peer, eACHIEVE_GROUP_TYPE group) {
    const CS_AchievementContainer& taken = Taken(peer);
    auto container = MakeShared<CS_AchievementContainer>();
    container->updated_list = ShareList<Shared<CS_AchievementData>>();
    for (const auto& row : AchievementInfoManager::Instance().Values()) {
        if (row->AchieveGroup == group && !IsFinished(taken, row->IDN))
            container->updated_list->Add(Report(peer, *row));
    }
    return container;
}

namespace {

void SendAchievements(Peer& peer, const C2G_AchievementGet&) {
    G2C_AchievementGetAck reply;
    reply.server_time = peer.GetServer().Now();
    reply.close_list = ShareList<Shared<CS_AchievementCloseConfig>>();
    reply.container = Everything(peer);
    peer.Send(reply);
}

// A completed step pays its reward once; the achievement then stands at its next step, or is finished.
void TakeReward(Peer& peer, const C2G_AchievementTakeReward& request) {
    const auto row = AchievementInfoManager::Instance().GetInfoByIntKey(request.achievement_idn);
    if (!row) Refuse("There is no such achievement.");
    CS_AchievementContainer& taken = Taken(peer);
    const auto report = Report(peer, *row);
    if (IsFinished(taken, row->IDN) || !report->is_completed) Refuse("The achievement is not complete.");

    const auto step = row->GetStepInfo(report->achieve_step, 1);
    G2C_AchievementTakeRewardAck reply;
    reply.achievement_idn = row->IDN;
    reply.complete_step = report->achieve_step;
    reply.reward_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list = Player(peer).Grant(
        {MakeShared<CS_RewardData>(step->RewardType, step->RewardValue, step->RewardCount)}, *reply.reward_data);

    if (taken.updated_list)
        taken.updated_list->RemoveAll([&](const auto& entry) { return entry->achievement_idn == row->IDN; });
    reply.container = MakeShared<CS_AchievementContainer>();
    if (report->achieve_step >= row->GetLastStep()) {
        const auto finished = MakeShared<CS_AchievementFinishedData>();
        finished->achievement_idn = row->IDN;
        AddToList(taken.finished_list, finished);
        reply.container->finished_list = ShareList<Shared<CS_AchievementFinishedData>>({finished});
    } else {
        const auto next = MakeShared<CS_AchievementData>();
        next->achievement_idn = row->IDN;
        next->achieve_step = Narrow<uint8_t>(report->achieve_step + 1);
        AddToList(taken.updated_list, next);
        reply.container->updated_list = ShareList<Shared<CS_AchievementData>>({Report(peer, *row)});
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SendAchievements);
    routes.On(TakeReward);
});

}  // namespace

}  // namespace zqd::standin
