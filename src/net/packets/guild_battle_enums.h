/*
 * Gives the guild battle packets their type, result and flag values, where a zero-initialised
 * field reads as None or Success.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for guild supporters and guild boss raids.
namespace zqd {

ZQD_ENUM(eGuildBattleType, uint8_t, None, GuildBossRaid, GuildCrackBossRaid);

ZQD_ENUM(eRaidOpenResult, uint8_t, Success, InvalidRaid, AlreadyOpend);

// Values count up from 0, so a name inserted before JoinTimeLimit (7) renumbers those after it.
ZQD_ENUM(eGuildCrackBossEnterResult, uint8_t, Success, Maintenance, SupportNotFound, GuildFriendNotFound, NotFoundGuild,
         ExpiredRaid, BossDefeat, JoinTimeLimit);

ZQD_FLAGS(eGuildCrackBossRaidInfoFlag, uint8_t, None = 0, ConfigReset = 1, IsSeasonCurrent = 2, IsSeasonNext = 4,
          IsSeasonPrev = 8);

ZQD_FLAGS(eGuildCrackBossRaidConfigFlag, uint8_t, None = 0, SupportDisable = 1, MercenaryEnable = 2);

}  // namespace zqd
