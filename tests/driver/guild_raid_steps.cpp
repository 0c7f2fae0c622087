// A step that stands for the guild page's battle tab, which reloads the guild's crack boss and opens its raid lobby.
#include "client/network.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "player/player_raid_data.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

// guild crack boss: as the crack boss's entry on the guild's battle tab, whose page has fetched the guild with its
// members and then the guild's battles.
void OpenCrackBossLobby(Journey& journey, const Arguments&) {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    Network::Instance().Ask(C2G_GuildInfoGet(), Bind(&raids, [&raids](const G2C_GuildInfoGetAck&) {
                                Network::Instance().Ask(
                                    C2G_GuildBattleListGet(), Bind(&raids, [&raids](const G2C_GuildBattleListGetAck&) {
                                        Network::Instance().Ask(
                                            C2G_GuildCrackBossRaidInfoGet(),
                                            Bind(&raids, &PlayerRaidData::G2C_GuildCrackBossRaidInfoGetAckHandler),
                                            eAskLock::UntilHandlerUnlocks);
                                    }));
                            }));
    journey.Frame();
}

const Step kSteps[] = {
    {"guild crack boss", OpenCrackBossLobby},
};

}  // namespace
}  // namespace zqd::driver
