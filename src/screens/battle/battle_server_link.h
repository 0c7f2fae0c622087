#pragma once

#include <string>

#include "base/list.h"
#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/value.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

namespace VRL {
struct Record;
}  // namespace VRL

class ContentServer;
class PAGE_Battle;

// The battle page's link to its battle server. The server's clock ticks the page, its batches bring the actions and
// the cards' states, and a batch that opens a command window holds the batches behind it until the playback has
// drained. It tells the server of the player's begin, exit, pause and automatic play, reconnects a dropped
// connection, and reports the client-played crack boss's damage and a second duel's decks to the servers.
class BattleServerLink : public Trackable {
public:
    explicit BattleServerLink(Ref<PAGE_Battle> page);

    // The lasting handlers of a networked mode and the battle chat, added and removed in the same order.
    void RegisterServerHandlers(bool add);
    // The content's player state holds the disconnect callback, once.
    void ListenForDisconnect();
    void StopListening();
    // The battle's begin, or a rejoined battle's reconnect.
    void SendBattleBegin();
    // Returns whether the exit could be sent.
    bool SendPlayerExit();
    void SendApplicationPause(bool is_pause);
    void Send2ServerAutoBattle(bool is_begin);
    // Once a second: the crack boss's damage, or a second duel's decks when their time has come.
    void SendSyncDataToServerOneSeconds();
    // The seconds until a second duel's first report.
    void SetSyncDataTimeout(float seconds) { mSyncDataTimeout = seconds; }
    void UpdateNetworkState(int disconnected_timeout);
    void ForgetRejoinedBegin() {
        mReturnBattleStarted = false;
        mHeldReconnect = nullptr;
        mStepChangeQueued = false;
        mRejoinAcknowledgementOwed = false;
    }
    // A rejoined raid whose board the reconnect has not begun yet.
    bool IsRejoinBoardPending() const;
    // After each playback step: once the playback has drained, a reconnect reply that waited for a step change
    // takes effect.
    void OnPlaybackStepped();

    // Once the playback queue has drained: hands on the held batches in their order of arrival, and returns whether
    // it did.
    bool HandOnHeldBatches();
    // Tells the server that the playback of its batch is over.
    void AcknowledgeBatch();
    // The states and card actions that a batch of a next wave brought, for the wave's begin.
    void ApplyHeldCardStates();
    // Returns whether there were any.
    bool ApplyHeldCardActions();

    // --- The server's packets ---
    void CS2C_BattleCommandSelectAckHandler(const CS2C_BattleCommandSelectAck& packet);
    void CS2C_BattleTimeSyncNotifyHandler(const CS2C_BattleTimeSyncNotify& packet);
    void CS2C_BattleWaitingCommandNotifyHandler(const CS2C_BattleWaitingCommandNotify& packet);
    void CS2C_BattleActionNotifyHandler(const CS2C_BattleActionNotify& packet);
    void CS2C_BattleAutoBattleChangedNotifyHandler(const CS2C_BattleAutoBattleChangedNotify& packet);
    void CS2C_BattlePlayerExitNotifyHandler(const CS2C_BattlePlayerExitNotify& packet);
    void CS2C_BattlePlayerConnectNotifyHandler(const CS2C_BattlePlayerConnectNotify& packet);
    void CS2C_BattlePlayerAppPausedNotifyHandler(const CS2C_BattlePlayerAppPausedNotify& packet);
    void CS2C_RaidGuildCrackBossPlayerNotifyHandler(const CS2C_RaidGuildCrackBossPlayerNotify& packet);
    void CS2C_RaidGuildCrackBossCardSyncAckHandler(const CS2C_RaidGuildCrackBossCardSyncAck& packet);
    void CS2C_RaidGuildCrackBossCardSyncNotifyHandler(const CS2C_RaidGuildCrackBossCardSyncNotify& packet);
    void CS2C_RaidGuildCrackBossBattleActionNotifyHandler(const CS2C_RaidGuildCrackBossBattleActionNotify& packet);
    void CS2C_BattleReconnentAckHandler(const CS2C_BattleReconnentAck& packet);
    // The card states and card actions that the server sent for the step that begins.
    void Sync_CurrCardStat(const List<Shared<CS_CardStateSync>>& states);
    void Sync_CurrCardActions(const List<Shared<CS_CardActions>>& actions);
    void OnChattingMessageCallback(const Shared<CS_Chatting>& message);

    // --- The connection ---
    bool OnServerConnected(ContentServer& server, bool bConnected, bool is_fast_connect);
    bool OnServerDisconnected(ContentServer& server, int error_code, const std::string& error_msg);
    // The disconnect popup's answer: to the page before the battle, or a reconnect.
    void OnDisconnectPopupClosed(int button, const ValueList& params);
    // Waits for the game connection and connects the content server again; the reply comes to OnServerConnected.
    Routine ProcessReconnect(Ref<ContentServer> server);

    // State that the handlers keep between packets.
    bool mServerBattleSyncStart = false;
    bool mServerBattlePlayerExit = false;
    float mSyncDataTimeout = 0;
    SharedList<Shared<CS_CardStateSync>> tmpSBCardStateSyncForNextBattle;
    SharedList<Shared<CS_CardActions>> tmpSBCardActionSyncForNextBattle;
    bool tmpSBBattleActionNotifyWaiting = false;
    List<Shared<CS2C_BattleActionNotify>> tmpSBBattleActionNotifyWaitingQueue;
    // The phase's synchronisation data that the battle server sent with the phase change.
    Shared<VRL::Record> _ChangePhaseDataObject;

private:
    void StartReconnect(ContentServer& server);
    // Whether a batch's actions hold the batches behind it, and whether its card actions play at once.
    void QueueBatchActions(const CS2C_BattleActionNotify& packet, bool& deck_actions, bool& next_battle);
    // A used item's report to the game server, for a fire of the own deck.
    void ReportUsedItem(const BattleAction& action) const;
    // A rejoined raid, or one whose begin the drop interrupted, begins its board and HUD on the reconnect.
    void BeginRaidOnReconnect();
    void ApplyReconnect(const CS2C_BattleReconnentAck& packet);
    // A batch that a command window holds back moves the board on to another step.
    bool HeldBatchChangesStep() const;
    // Whether a reconnect begins the raid's board and HUD: the drop interrupted its begin, or the player rejoined.
    bool IsRaidBeginPending() const;
    // The damage and healing that the guild boss's cards took since the last report.
    void SendCrackBossDamage();
    void SendDuel2Sync();
    bool IsCrackBossPhase(uint8_t phase) const;
    // A phase change of the crack boss: unless the battle is finishing anyway, the board moves on to the phase.
    void QueueCrackBossPhase(const _P_RaidGuildCrackBossBattleActionData& item);
    Shared<BattleAction> QueueAction(eBattleActionType type, int owner, int value);
    bool IsFinishQueued() const;

    static constexpr int kDisconnectGoMain = 0;
    static constexpr int kDisconnectReconnect = 1;

    Ref<PAGE_Battle> mPage;
    bool mHandlingHeldBatch = false;
    Routine mReconnect;
    // A rejoined raid has begun its board and HUD on this page.
    bool mReturnBattleStarted = false;
    // A batch with a step change has come and its playback has not drained yet; a reconnect reply that comes
    // meanwhile names the cards of the step that begins, so it waits for it.
    bool mStepChangeQueued = false;
    Shared<CS2C_BattleReconnentAck> mHeldReconnect;
    // A rejoined raid played a step change before its board began; its playback is told once the board shows it.
    bool mRejoinAcknowledgementOwed = false;
    std::string mDisconnectReturnPage;
    Ref<ContentServer> mDisconnectedServer;
};

}  // namespace zqd
