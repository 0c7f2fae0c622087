#pragma once

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/event_dungeon_enums.h"
#include "net/packets/fwd.h"
#include "player/flow_answer.h"
#include "player/record_lists.h"

namespace zqd {

// The open event dungeons, the player's plays in them, and the rules for entering. A linked dungeon
// is another difficulty of a main one, and borrows some of what it lacks from it.
class PlayerEventDungeonData : public PlayerDataSingleton<PlayerEventDungeonData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
    void Clear();

    void LoadEventDungeon(int custom_dungeon_idn = 0) const;

    const SharedRecords<CS_EventDungeonListData>& ListCached() const { return mListCached; }
    DateTime LastListGetTime() const { return mLastListGetTime; }
    int EventDungeonDeckMaxCount() const { return mEventDungeonDeckMaxCount; }
    // Whether the list is from an earlier day.
    bool IsNeedReset() const;
    bool IsListUpdateAll() const { return !mListCached || mIsListUpdateAll || IsNeedReset(); }
    // Asks for every list again at the next look.
    void ResetDailyEnter() { mIsListUpdateAll = true; }

    void UpdateList(bool is_reset, const SharedRecords<CS_EventDungeonListData>& dungeons);
    void UpdatePlayData(bool is_reset, const SharedRecords<CS_EventDungeonPlayData>& plays);
    void UpdatePlayData(int dungeon_idn, uint8_t daily_play_count, uint8_t time_play_count);
    void UpdateDataCached(const SharedRecords<CS_EventDungeonData>& dungeons);
    Shared<CS_EventDungeonPlayData> GetPlayData(int dungeon_idn) const;
    Shared<CS_EventDungeonListData> GetDungeonListData(int dungeon_idn) const;
    Shared<CS_EventDungeonData> GetDungeonData(int dungeon_idn) const;

    // The dungeon's own, or for a linked one without a list those of its main dungeon.
    SharedRecords<CS_EventDungeonWinConditionData> WinConditionsOf(const CS_EventDungeonData& dungeon) const;
    // Whether the battle counts as won.
    bool CheckWinCondition(bool is_win, int dungeon_idn, int alive_card_count, int defeat_enemy_count) const;
    bool IsExistWinCondition(int dungeon_idn, eEVENTDUNGEON_WIN_CONDITION_TYPE condition_type) const;
    // The battle event running now in the dungeon, from its own descriptions or from the shared ones it names.
    static Shared<CS_BattleEventDescriptionData> CurrentBattleEvent(const CS_EventDungeonData& dungeon);

    // These two tell the player what is wrong.
    bool CheckDungeonEntry(int dungeon_idn, const delegatePopupCallback& callback) const;
    bool IsAvailableDeck(int dungeon_idn, const List<int>& card_idns) const;
    bool IsAvailableCard(int dungeon_idn, int card_idn, int level, int enchant) const;
    bool IsAvailableCard(int dungeon_idn, int card_idn) const;
    bool IsAvailableCard(int dungeon_idn, const CS_CardBaseShortData& card) const;
    static void ErrConditionAlarm(const CS_EventDungeonEnterConditionData& condition);
    // What a condition allows: a number or a range, or the allowed races, types or grades joined by ",". The alarms
    // name a grade by its text, the panels by its number.
    static std::string ConditionValueText(const CS_EventDungeonEnterConditionData& condition, bool grade_as_number);

    int LAST_SELECTED_DUNGEON_IDN = 0;
    int LAST_SELECTED_LIST_DUNGEON_IDN = 0;

private:
    Shared<CS_EventDungeonData> ConditionSourceOf(int dungeon_idn) const;
    bool CheckOpenTime(const CS_EventDungeonData& dungeon) const;
    bool CheckEnterLimits(const Shared<CS_EventDungeonData>& dungeon) const;
    bool CheckAccountLevel(int dungeon_idn) const;

    SharedRecords<CS_EventDungeonListData> mListCached;
    SharedRecords<CS_EventDungeonData> mDataCached;
    SharedRecords<CS_EventDungeonPlayData> mPlayCached;
    bool mIsListUpdateAll = false;
    DateTime mLastListGetTime;
    int mEventDungeonDeckMaxCount = 5;
};

}  // namespace zqd
