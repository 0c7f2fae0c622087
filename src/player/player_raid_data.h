#pragma once

#include <map>
#include <string>
#include "base/date_time.h"
#include "base/routine.h"
#include "client/player_data_base.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "player/content_server_listener.h"
#include "player/record_lists.h"

namespace zqd {

class RaidInfo;

// The raids' rules, the way into their lobbies, and the player's side of a room on the raid server.
class PlayerRaidData : public PlayerDataSingleton<PlayerRaidData>, public ContentServerListener {
public:
    ZQD_NESTED_ENUM(eRAID_FAIL_CLIENT_REASON, int32_t, RAID_CARD_INVALID = -201, ROOM_DISCONNECTED_NORMAL = -202,
                    ROOM_CONNECT_FAIL = -203, ROOM_ENTER_FAIL = -204, BATTLE_CONNECT_FAIL = -205,
                    BATTLE_DISCONNECTED_NORMAL = -206);
    // The code is 0, one of the reasons above, or the server's disconnect code.
    using EnterCallback = Delegate<void(bool success, int code)>;
    using Configs = std::map<eRAID_CONTENT_TYPE, Shared<CS_BaseRaidConfig>>;

    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    // Rules. Without a configuration a raid is open, free and allows nothing.

    const Configs& RaidConfigs() const { return mRaidConfig; }
    // None when the configuration is of another class.
    template <class T = CS_BaseRaidConfig>
    Shared<T> FindConfig(eRAID_CONTENT_TYPE content_type) const {
        return As<T>(ValueAt(mRaidConfig, content_type));
    }
    void UpdateRaidConfig(const G2C_RaidInfoGetAck& packet);
    // With `is_reset`, an absent configuration removes the one that is held.
    void UpdateRaidConfig(eRAID_CONTENT_TYPE content_type, const Shared<CS_BaseRaidConfig>& config, bool is_reset);
    SharedList<int> GetDisabledRaidIDNs(eRAID_CONTENT_TYPE content_type) const;
    bool IsMercenaryEnabled(eRAID_CONTENT_TYPE content_type, int raid_idn) const;
    bool GetAllowBan(eRAID_CONTENT_TYPE content_type, int raid_idn) const;
    Shared<CS_RaidEnterCostData> GetEnterCost(eRAID_CONTENT_TYPE content_type, int raid_idn) const;
    SharedRecords<CS_RaidOpenCostData> GetOpenCosts(eRAID_CONTENT_TYPE content_type, int raid_idn) const;
    // By their continue counts.
    SharedRecords<CS_BattleContinueCostData> GetContinueCostAll(eRAID_CONTENT_TYPE content_type, int raid_idn) const;
    Shared<CS_BattleContinueCostData> FindContinueCost(eRAID_CONTENT_TYPE content_type, int raid_idn,
                                                       int continue_count) const;

    bool IsOpenRaid(eRAID_CONTENT_TYPE content_type, int raid_idn, DateTime curr_time, bool alarm_message) const;
    // An unknown raid is closed.
    bool IsOpenRaid(const Shared<RaidInfo>& raid_info, DateTime curr_time, bool alarm_message) const;
    bool IsOpenRaid(int raid_idn, DateTime curr_time, bool alarm_message) const;
    // When a raid next opens or closes; the largest date for never.
    DateTime GetNextRefreshTime(eRAID_CONTENT_TYPE content_type, DateTime curr_time) const;

    // Offers to buy what is missing, and calls back only when every cost is covered.
    Routine OpenCostCheckRoutine(int raid_idn, int raid_stage, SharedRecords<CS_RaidOpenCostData> open_cost,
                                 Action finished_callback);

    // The room

    const Shared<CS_CardData>& RaidCard() const { return mRaidCard; }
    const Shared<P_RaidRoomEnterData>& RoomData() const { return mRoomData; }
    int64_t RaidKey() const;
    bool IsLeader() const;
    // The text key that tells why the raid connection ended, for the room's end or a ban, as the room says it: a
    // member of an instance boss's room hears that its leader has left. Empty for any other code.
    std::string RoomEndMessage(int disconnect_code) const;
    // Takes a copy, and remembers the choice for the next raid.
    void SetRaidCard(const Shared<CS_CardData>& card_data);
    // Adds the player, whom the server leaves out of the room's list.
    void SetRoomEnterData(const Shared<P_RaidRoomEnterData>& room_data);
    void Clear();
    // With `notify` the server is told and the connection stays; without, it is closed.
    void ExitRaidRoom(bool notify);

    // Connections. Each reports once; starting a flow replaces the caller that was waiting.

    void DoRoomConnect(const CS_RaidRoomConnectionData& connection_data, int req_card_level, EnterCallback callback,
                       const Shared<CS_CardData>& forced_set_card = {});
    // On a connection that is up.
    void DoRaidRoomEnter(int64_t raid_key, EnterCallback callback);
    // To a battle without a room.
    void DoRaidBattleConnect(const CS_RaidBattleConnectionData& connection_data, EnterCallback callback);
    // Back into a room's battle that is still running.
    void DoRaidRoomBattleConnect(const CS_RaidRoomConnectionData& connection_data, EnterCallback callback);

    // Portals

    const Records<CS_PortalData>& PortalList() const { return mPortalList; }
    void UpdateRaidPortal(const SharedRecords<CS_PortalData>& list);
    void LoadPortal();
    void OnRaidPortalSelected(ePORTAL_CONTENS raid_content, int raid_idn);
    // For a screen that asks for the crack boss's lobby.
    void G2C_GuildCrackBossRaidInfoGetAckHandler(const G2C_GuildCrackBossRaidInfoGetAck& packet);

    // Invitations and mercenaries

    void InviteRequest(const G2C_RaidRoomInviteRequest& notice);
    void InviteCanceled(int64_t raid_key);
    // Takes the oldest.
    Shared<G2C_RaidRoomInviteRequest> POPInviteRequest();
    void ClearRequestList();
    bool HasInviteAlarm() const { return !mInviteRequestList.IsEmpty(); }
    // The strongest first.
    const Records<CS_SupportMercenaryCardData>& MercenaryList() const { return mMercenaryList; }
    void UpdateRaidMercenary(const SharedRecords<CS_SupportMercenaryCardData>& list);
    void ClearMercenaryList() { mMercenaryList.Clear(); }

    // Texts. An unknown raid gives "invalid".

    static std::string GetBossNameKey(const std::string& raid_id, int stage = 1);
    static std::string GetBossNameKey(int raid_idn, int stage);
    static std::string GetBossName(const std::string& raid_id, int stage);
    static std::string GetBossName(int raid_idn, int stage = 1);
    static std::string GetBossNickKey(const std::string& raid_id, int stage = 1);
    static std::string GetBossNickKey(int raid_idn, int stage);
    static std::string GetBossNick(const std::string& raid_id, int stage);
    static std::string GetBossNick(int raid_idn, int stage);
    static std::string GetRaidDescriptionKey(const std::string& raid_id, int stage);
    // A key too.
    static std::string GetRaidDescription(int raid_idn, int stage);
    // These two are empty for what is unknown.
    static std::string GetBossAnnounceKey(int raid_idn, int hp_rate);
    static std::string GetRaidReqIconText(const std::string& req_icon_id);
    static int64_t GetRaidGuildIdx(eRAID_CONTENT_TYPE content);
    static void ShowError(eRaidRoomCreateResult result);

private:
    void OfferOpenItem(int raid_idn, int raid_stage, const Shared<CS_RaidOpenCostData>& cost);
    void BuyOpenItem(int raid_idn, int raid_stage);
    void EndOpenCostWait(bool go_on);
    void G2C_RaidOpenItemBuyAckHandler(const G2C_RaidOpenItemBuyAck& packet);

    bool OnRaidRoomConnectedCallback(ContentServer& server, bool connected, bool is_fast_connect);
    bool OnRaidRoomDisconnectedCallback(ContentServer& server, int error_code, const std::string& error_msg);
    bool OnRaidBattleConnectedCallback(ContentServer& server, bool connected, bool is_fast_connect);
    bool OnRaidBattleDisconnectedCallback(ContentServer& server, int error_code, const std::string& error_msg);
    bool OnRaidRoomBattleConnectedCallback(ContentServer& server, bool connected, bool is_fast_connect);
    bool OnRaidRoomBattleDisconnectedCallback(ContentServer& server, int error_code, const std::string& error_msg);
    void CS2C_ContentReconnectAckHandler_RaidRoom(const CS2C_ContentReconnectAck& packet);
    void CS2C_ContentReconnectAckHandler_RaidBattle(const CS2C_ContentReconnectAck& packet);
    void CS2C_RaidRoomEnterAckHandler(const CS2C_RaidRoomEnterAck& packet);
    void CS2C_RaidBattleReturnAckHandler(const CS2C_RaidBattleReturnAck& packet);
    bool ResumeBattle(const CS2C_RaidBattleReturnAck& packet);

    void G2C_RaidPortalListGetAckHandler(const G2C_RaidPortalListGetAck& packet);
    void G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet);

    Shared<CS_CardData> mRaidCard;
    Shared<P_RaidRoomEnterData> mRoomData;
    Records<G2C_RaidRoomInviteRequest> mInviteRequestList;
    Configs mRaidConfig;
    Records<CS_PortalData> mPortalList;
    Records<CS_SupportMercenaryCardData> mMercenaryList;
    EnterCallback mRaidBattleEnterCallback;
    EnterCallback mRaidRoomEnterCallback;
    int64_t mRaidRoomEnterKey = 0;
    int _tmp_raid_idn_for_guild = 0;
    bool _OpenCostCheckRoutineWait = false;
    bool _OpenCostCheckRoutineBreak = false;
    Action _OpenCostCheckRoutineFinishedCallback;
};

}  // namespace zqd
