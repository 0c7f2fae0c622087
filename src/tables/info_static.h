#pragma once

#include <string>

#include "net/packets/account_enums.h"
#include "net/packets/guild_enums.h"

namespace zqd {

// Texts and facts of the things that have no table in the client.
class InfoStatic {
public:
    ZQD_NESTED_ENUM(eGachaInfoCategory, int32_t, Name, IconID);
    ZQD_NESTED_ENUM(eGiftBoxCategory, int32_t, Name, IconID);

    static std::string GetGachaInfo(int idn, eGachaInfoCategory category, bool key_only = false);
    static std::string GetGiftBoxInfo(int idn, eGiftBoxCategory category, bool key_only = false);
    static eGameBuffType GetGuildSkillGameBuffType(eGuildSkillGroupType group);
};

}  // namespace zqd
