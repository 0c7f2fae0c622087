#pragma once

#include "base/shared.h"
#include "net/packets/raid.h"
#include "standin/server.h"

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

}  // namespace zqd::standin
