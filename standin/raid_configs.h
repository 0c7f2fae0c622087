#pragma once

#include "base/shared.h"
#include "net/packets/raid.h"
#include "standin/server.h"
#include "tables/raid_info.h"

namespace zqd::standin {

// The sample configuration of a raid's kind, or none for a kind that has none.
inline Shared<CS_BaseRaidConfig> RaidConfigOf(Server& server, eRAID_CONTENT_TYPE content_type) {
    const auto configs = server.Data().Load<G2C_RaidInfoGetAck>("raids");
    switch (content_type) {
        case eRAID_CONTENT_TYPE::InstanceBoss: return configs->instance_bosss_config;
        case eRAID_CONTENT_TYPE::PrisonBoss: return configs->prison_boss_config;
        case eRAID_CONTENT_TYPE::PrisonBoss2: return configs->prison_boss2_config;
        default: return nullptr;
    }
}

// What opening the raid asks of its leader for each battle, such as an instance boss's key, as its kind's
// configuration gives it.
inline List<Shared<CS_RewardData>> RaidOpenCosts(Server& server, int raid_idn) {
    List<Shared<CS_RewardData>> costs;
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(raid_idn);
    const Shared<CS_BaseRaidConfig> config = raid ? RaidConfigOf(server, raid->ContentType) : nullptr;
    if (!config) return costs;
    for (const auto& cost : OrEmpty(config->open_cost_list)) {
        if (cost->cost_data && cost->raid_idns.Contains(raid_idn)) costs.Add(cost->cost_data);
    }
    return costs;
}

}  // namespace zqd::standin
