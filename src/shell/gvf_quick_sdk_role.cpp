// What the channel's kit is told of the player, which the shell knows whole.

#include "base/format.h"
#include "net/packets/guild.h"
#include "platform/gvf_quick_sdk_handler.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "shell/zqd_login.h"

namespace zqd {

// The create flag goes through to ReportRole unchanged: the login reply passes whether the account
// is new, the level-up popup passes false.
void GVFQuickSDKHandler::GameRoleInfoUpdate(bool create) {
    const PlayerData& player = PlayerData::Instance();
    const auto& guild = PlayerGuildData::Instance().GuildData();
    ChannelRole role;
    const ZQDLogin& login = ZQDLogin::Instance();
    role.server_id = ToText(login.CurrentWorldIDN());
    role.server_name = login.GetWorldName();
    role.name = player.AccountNickName();
    role.id = ToText(player.AccountPlayerIdx());
    role.level = ToText(player.AccountLevel());
    // A player without a guild has a null guild here, so name and id both fall back to the text
    // "0".
    role.party_name = guild ? guild->guild_name : "0";
    role.party_id = guild ? ToText(guild->guild_idx) : "0";
    // Whole seconds since 1970, as text: an account created on 2 January 1970 at midnight gives
    // "86400".
    role.create_time = ToText(ToInt((player.AccountPlayerCreateTime() - DateTime(1970, 1, 1)).TotalSeconds()));
    role.balance = role.vip_level = role.gender = role.power = role.profession_id = role.profession =
        role.party_role_id = role.party_role_name = role.friend_list = "0";
    mKit->ReportRole(role, create);
}

}  // namespace zqd
