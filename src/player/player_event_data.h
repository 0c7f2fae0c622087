#pragma once

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/common_enums.h"
#include "net/packets/event_enums.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

// The running events: those with rewards or values, the main page's event buttons, the descriptions
// of battle events, and the U-events with the player's progress and rankings.
class PlayerEventData : public PlayerDataSingleton<PlayerEventData> {
public:
    static constexpr char EVENT_IMAGE_PATH[] = "playerevent";
    // For `CheckAlarm`: any event with rewards; the events with values.
    static constexpr int REWARD_TAKE_IDN = -1;
    static constexpr int REWARD_VALUE_IDN = -2;
    static constexpr char UEventDailyAlameName[] = "UEvent_DailyAlarm";

    // The last ranking fetched for one object of a U-event.
    struct UEvent_RankingDataContainer {
        UEvent_RankingDataContainer(eGameRankingType type, int event, int object)
            : rank_type(type), event_idn(event), object_idx(object) {}

        bool AutoRefreshAvailable() const;

        eGameRankingType rank_type;
        int event_idn;
        int object_idx;
        DateTime last_get_time;
        int total_ranker = 0;
        int in_ranker_value = 0;
        Records<CS_GameRankingDataBase> rank_list;
        Shared<CS_GameRankingDataBase> my_rank;
    };

    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
    // Forgets all but the battle events, so that the texts are fetched again.
    void DataReset();

    // --- Events with rewards or values ---
    const SharedRecords<CS_PlayerEventData>& EventDataList() const { return mEventData; }
    const Records<CS_PlayerRewardEventNameData>& RewardEventNameList() const { return mRewardEventNameList; }
    Shared<CS_PlayerEventData> GetEventData(int event_idn) const;
    bool HasRewardEvent(ePlayerEventType event_type) const;
    bool HasValueEvent() const;
    bool ExistRewardTakeTakeEnable() const;
    bool ExistRewardTakeEvent() const;
    bool ExistRewardValueEvent() const;
    // The badge of one event button.
    bool CheckAlarm(int event_idn) const;

    void UpdateEventNameList(const SharedRecords<CS_PlayerRewardEventNameData>& names);
    void UpdatePlayerEventData(bool is_reset, const SharedRecords<CS_PlayerEventData>& events);
    void UpdateValueEventData(bool is_reset, const SharedRecords<CS_PlayerEventData>& events);
    void CheckMainHasRewardTakeEnable();
    void UpdateEventRewardTakeInfo(const SharedRecords<P_PlayerEventGetTakeEnableData>& entries);
    void UpdateTaked(int event_idn, int reward_idx, const SharedList<int>& enabled_reward_idx_list);
    void UpdateEventValueInfo(const SharedRecords<P_PlayerEventValueUpdateData>& entries);

    // Whether the main page has yet to show the event popup by itself.
    bool IsOpenWhenFirst() const { return mIsOpenWhenFirst; }
    void SetIsOpenWhenFirst(bool value) { mIsOpenWhenFirst = value; }
    bool HasRewardTakeEnable() const { return mHasRewardTakeEnable; }
    void SetHasRewardTakeEnable(bool value) { mHasRewardTakeEnable = value; }
    bool HasValueUpdated() const { return mHasValueUpdated; }
    void SetHasValueUpdated(bool value) { mHasValueUpdated = value; }

    // --- Battle events ---
    void UpdateBattleEventCommon(const SharedRecords<CS_BattleEventDescriptionContainer>& descriptions);
    Shared<CS_BattleEventDescriptionData> FindCurrentBattleEvent(int common_idn, DateTime time) const;

    // --- U-events (player_event_data_uevents.cpp) ---
    void LoadUEvent();

    const SharedRecords<CS_PlayerUEventNameData>& UEventNameList() const { return mUEventNameList; }
    const Records<CS_UEventListData>& UEventList() const { return mUEventList; }
    const Records<CS_UEventObjectPlayerData>& UEventObjectPlayerDataList() const { return mUEventObjectPlayerDataList; }
    const Shared<CS_UEventConfig>& UEventConfig() const { return mUEventConfig; }
    bool HasUEventFlag(eUEventFlag flag) const;
    bool UEvent_HasNewOrTakeEnabled() const;
    bool UEvent_HasTakeEnabledAlarm(int event_idn) const;
    // 0 for a reward to take, 1 for work to do, 2 for what is done.
    int UEvent_OrderBy(int event_idn, int object_idx) const;
    Shared<CS_UEventDetailData> UEvent_GetDetailData(int event_idn) const;
    Shared<CS_UEventObjectPlayerData> UEvent_FindObjectPlayerData(int event_idn, int object_idx) const;
    int UEvent_GetAllMileagePoints(int event_idn) const;
    // For steps from the second on that wait for a time; all others count as locked for ever.
    bool UEvent_IsStepLocked(int event_idn, const CS_UEventObject_Step& step, DateTime& unlock_time) const;
    Shared<UEvent_RankingDataContainer> UEvent_FindRankingData(int event_idn, int object_idx) const;

    void UpdateUEventName(const SharedRecords<CS_PlayerUEventNameData>& names);
    void UEvent_RemoveExpired();
    void UEvent_UpdateCompleteIdns(const SharedList<int>& event_idns);
    void UEvent_UpdateList(const Shared<CS_UEventConfig>& config, const SharedRecords<CS_UEventListData>& events);
    void UEvent_UpdateDetail(const Shared<CS_UEventDetailData>& detail);
    void UEvent_UpdateObjectPlayerDataList(Shared<CS_UEventObjectPlayerData> progress);
    // Starts the daily tasks of an earlier day again, and returns whether there were any.
    bool UEvent_CheckMileageObjectDailyCheck();
    void UEvent_UpdateRankingData(const G2C_UEventRankingGetAck& packet);

    int UEvent_LAST_SELECTED_EVENT = 0;
    int UEvent_LAST_SELECTED_OBJECT = 0;

private:
    using EventKindTest = bool (CS_PlayerEventData::*)() const;

    void ReplaceEvents(EventKindTest is_of_kind, const SharedRecords<CS_PlayerEventData>& events);
    bool HasMainRewardToTake() const;
    void EnableReward(const CS_PlayerEventData& event, CS_PlayerEventRewardData& reward);
    void G2C_UEventListGetAckHandler(const G2C_UEventListGetAck& packet);

    SharedRecords<CS_PlayerEventData> mEventData;
    bool mIsOpenWhenFirst = false;
    bool mHasRewardTakeEnable = false;
    bool mHasValueUpdated = false;
    Records<CS_PlayerRewardEventNameData> mRewardEventNameList;
    SharedRecords<CS_PlayerUEventNameData> mUEventNameList;
    bool mUEventPageOpened = false;
    Records<CS_UEventListData> mUEventList;
    // The events with a completed object whose progress has not been fetched since.
    List<int> mUEventHasCompleteObjectIdns;
    Records<CS_UEventDetailData> mUEventDetailDataList;
    Records<CS_UEventObjectPlayerData> mUEventObjectPlayerDataList;
    Shared<CS_UEventConfig> mUEventConfig;
    Records<UEvent_RankingDataContainer> mUEventRankingContainerList;
    SharedRecords<CS_BattleEventDescriptionContainer> mBattleEventCommonDescriptionList;
};

}  // namespace zqd
