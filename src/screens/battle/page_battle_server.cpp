#include "base/log.h"
#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "screens/battle/page_battle.h"

namespace zqd {

// What the battle server drives: its clock, its actions, the commands it waits for and the connection.

Routine PAGE_Battle::Process_S_CardActivated(Shared<BattleAction> action) {
    NotBuilt("server card activation");
    return PlainPlayback(action, "Process_S_CardActivated", false);
}

Routine PAGE_Battle::Process_S_CardActivatedTimeout(Shared<BattleAction> action) {
    NotBuilt("server command time-out");
    return PlainPlayback(action, "Process_S_CardActivatedTimeout", true);
}

void PAGE_Battle::SendSyncDataToServerOneSeconds() {
    if (mBattle && (mBattle->WithServerSide() || mBattle->BattleMode() == eBattleMode::RaidGuildCrackBoss ||
                    mBattle->BattleMode() == eBattleMode::Duel2))
        NotBuilt("battle synchronisation");
}

void PAGE_Battle::Send2ServerAutoBattle(bool /*force*/) {
    if (mBattle && mBattle->WithServerSide()) NotBuilt("automatic play on the battle server");
}

void PAGE_Battle::UpdateNetworkState(int /*state*/) {
    if (mBattle && mBattle->WithServerSide()) NotBuilt("network state of the battle's players");
}

bool PAGE_Battle::OnServerDisconnected(ContentServer& /*server*/, int /*error_code*/,
                                       const std::string& /*error_msg*/) {
    NotBuilt("battle server disconnect");
    return true;
}

void PAGE_Battle::CS2C_BattleActionNotifyHandler(const CS2C_BattleActionNotify& /*packet*/) {
    NotBuilt("battle server actions");
}

void PAGE_Battle::CS2C_BattleReconnentAckHandler(const CS2C_BattleReconnentAck& /*packet*/) {
    NotBuilt("battle server reconnect");
}

void PAGE_Battle::Sync_CurrCardStat(const List<Shared<CS_CardStateSync>>& /*states*/) {
    NotBuilt("server card states");
}

void PAGE_Battle::Sync_CurrCardActions(const List<Shared<CS_CardActions>>& /*actions*/) {
    NotBuilt("server card actions");
}

void PAGE_Battle::OnChattingMessageCallback(const Shared<CS_Chatting>& /*message*/) {
    NotBuilt("battle chat");
}

void PAGE_Battle::CS2C_BattleCommandSelectAckHandler(const CS2C_BattleCommandSelectAck& /*packet*/) {
    NotBuilt("battle server commands");
}

void PAGE_Battle::CS2C_BattleTimeSyncNotifyHandler(const CS2C_BattleTimeSyncNotify& /*packet*/) {
    NotBuilt("battle server clock");
}

void PAGE_Battle::CS2C_BattleWaitingCommandNotifyHandler(const CS2C_BattleWaitingCommandNotify& /*packet*/) {
    NotBuilt("battle server commands");
}

void PAGE_Battle::CS2C_BattleAutoBattleChangedNotifyHandler(const CS2C_BattleAutoBattleChangedNotify& /*packet*/) {
    NotBuilt("automatic play on the battle server");
}

void PAGE_Battle::CS2C_BattlePlayerExitNotifyHandler(const CS2C_BattlePlayerExitNotify& /*packet*/) {
    NotBuilt("network state of the battle's players");
}

void PAGE_Battle::CS2C_BattlePlayerConnectNotifyHandler(const CS2C_BattlePlayerConnectNotify& /*packet*/) {
    NotBuilt("network state of the battle's players");
}

void PAGE_Battle::CS2C_BattlePlayerAppPausedNotifyHandler(const CS2C_BattlePlayerAppPausedNotify& /*packet*/) {
    NotBuilt("network state of the battle's players");
}

void PAGE_Battle::CS2C_RaidGuildCrackBossPlayerNotifyHandler(const CS2C_RaidGuildCrackBossPlayerNotify& /*packet*/) {
    NotBuilt("guild crack boss");
}

void PAGE_Battle::CS2C_RaidGuildCrackBossCardSyncAckHandler(const CS2C_RaidGuildCrackBossCardSyncAck& /*packet*/) {
    NotBuilt("guild crack boss");
}

void PAGE_Battle::CS2C_RaidGuildCrackBossCardSyncNotifyHandler(
    const CS2C_RaidGuildCrackBossCardSyncNotify& /*packet*/) {
    NotBuilt("guild crack boss");
}

void PAGE_Battle::CS2C_RaidGuildCrackBossBattleActionNotifyHandler(
    const CS2C_RaidGuildCrackBossBattleActionNotify& /*packet*/) {
    NotBuilt("guild crack boss");
}

}  // namespace zqd
