// Locked contents, opening times, tutorial steps, attendance and daily counts.

#include "net/packets/account_login.h"
#include "net/packets/common.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "system/halv_time.h"

namespace zqd {

Shared<CS_ClientUnlockContent> PlayerData::GetLockedContent(const std::string& str_content) const {
    return FirstWith(mLockedContentList, &CS_ClientUnlockContent::unlock_content, str_content);
}

bool PlayerData::IsLockedContent(const std::string& game_content) const {
    int unlock_level = 0;
    return IsLockedContent(game_content, unlock_level);
}

// Content without an entry in the list is open. The level is written in either case: the one
// required while locked, and 1 when open.
bool PlayerData::IsLockedContent(const std::string& game_content, int& unlock_level) const {
    const Shared<CS_ClientUnlockContent> lock = GetLockedContent(game_content);
    // Reaching the level is enough: content with unlock level 10 is locked at level 9 and open at
    // 10.
    const bool is_locked = lock && mAccountLevel < lock->unlocked_level;
    unlock_level = is_locked ? lock->unlocked_level : 1;
    return is_locked;
}

SharedRecords<CS_ClientUnlockContent> PlayerData::FindLockedContent(int level) const {
    // Gives what opens exactly at this level: for 10 the range is above 9 up to 10. The
    // subtraction stops at the smallest int instead of wrapping round.
    return FindLockedContent(SaturatingSub(level, 1), level);
}

// The lower bound is left out and the upper one included, so going from level 5 to 8 finds the
// unlock levels 6, 7 and 8 and does not repeat what was open at 5.
SharedRecords<CS_ClientUnlockContent> PlayerData::FindLockedContent(int minLevel, int maxLevel) const {
    if (!mLockedContentList) return nullptr;
    return ShareList(AllWhere(*mLockedContentList, [&](const CS_ClientUnlockContent& lock) {
        return minLevel < lock.unlocked_level && lock.unlocked_level <= maxLevel;
    }));
}

Shared<CS_PageMainContentOpenData> PlayerData::GetContentOpenWait(const std::string& content_name, int value) const {
    if (!mPageMainConfig || value < 0) return nullptr;
    const auto is_named = [&](const CS_PageMainContentOpenData& wait) {
        // The name must match the enumerator's own spelling, as the comparison is between texts.
        return EnumName(wait.content_type) == content_name;
    };
    // Value 0 stands for the content as a whole and has a list of its own; a positive value is
    // looked up among the entries that carry one.
    if (value == 0) return FirstWhere(mPageMainConfig->content_open_list, is_named);
    return FirstWhere(mPageMainConfig->content_openvalue_list, [&](const CS_PageMainContentOpenWithValueData& wait) {
        return is_named(wait) && wait.value == value;
    });
}

bool PlayerData::IsContentOpenWait(const std::string& content_name, int value, bool show_alarm) const {
    const Shared<CS_PageMainContentOpenData> wait = GetContentOpenWait(content_name, value);
    // At the exact opening time the content still counts as waiting; it opens once the clock has
    // passed it.
    if (!wait || wait->open_time < HalvTime::REAL_TIME()) return false;
    if (!show_alarm) return true;

    // The maximum time stands for an opening without a date, so the notice for it names none.
    if (wait->open_time == DateTime::MaxValue()) {
        PlayerFlows::Current().Toast("COMMON_OpenWaitAlarmMax");
    } else {
        PlayerFlows::Current().Toast("COMMON_OpenWaitAlarm", HalvTime::ParseDatetimeGracefull(
                                                                 wait->open_time, HalvTime::eParseDatetimFlag::ALL));
    }
    return true;
}

bool PlayerData::IsContentOpenWait(const std::string& content_name, bool show_alarm) const {
    // Passing 0 asks about the content as a whole. This overload also keeps a bare bool argument
    // from being taken for the value.
    return IsContentOpenWait(content_name, 0, show_alarm);
}

int PlayerData::GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE dialogue) const {
    const auto progress = FirstWith(mForcedDialogueList, &CS_ForcedDialogueData::dialogue_type, dialogue);
    // A dialogue without a record has not been started, which counts as step 0.
    return progress ? progress->last_step : 0;
}

void PlayerData::UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE _type, int complete_step) {
    PutInPlace(mForcedDialogueList, &CS_ForcedDialogueData::dialogue_type,
               MakeShared<CS_ForcedDialogueData>(_type, complete_step));
}

bool PlayerData::NeedForcedDialogue(eFORCED_DIALOGUE_TYPE dialogue) const {
    // With a complete step of 5, a last step of 4 still needs the dialogue and 5 does not.
    return GetForcedDialogueLastStep(dialogue) < mGameConfig->GetForcedDialogueCompleteStep(dialogue);
}

bool PlayerData::AttendanceNeedReset() const {
    // The held records count as out of date once a day or more lies between the last update and
    // now.
    return HalvTime::CalcDaysFromNow(mAttendanceLastUpdateTime) > 0;
}

void PlayerData::SetAttendanceNeedReset(bool value) {
    // The minimum time makes the next check find many days gone by. Passing false changes nothing;
    // only AttendanceUpdate makes the records current again.
    if (value) mAttendanceLastUpdateTime = DateTime::MinValue();
}

bool PlayerData::IsAttendanceEnabled() const {
    // Records that are out of date cannot rule out something to collect today, so they count as
    // enabled until an update arrives.
    return AttendanceNeedReset() || (mAttendanceData && mAttendanceData->IsEnable(HalvTime::REAL_TIME())) ||
           (mSeqAttendanceData && mSeqAttendanceData->IsTakeEnable());
}

void PlayerData::AttendanceUpdate(Shared<CS_AttendnaceData> data,
                                  Shared<CS_SequenceAttendanceData> seq_attendance_data) {
    mAttendanceLastUpdateTime = HalvTime::REAL_TIME();
    // Both records are replaced together, and a null one clears what was held. The check and take
    // methods below then have nothing to change.
    mAttendanceData = std::move(data);
    mSeqAttendanceData = std::move(seq_attendance_data);
}

// Changes the held records in place and leaves the update time alone, so the turn of the day still
// asks for new ones.
void PlayerData::AttendanceChecked(uint8_t last_checked_num, DateTime last_checked_time,
                                   const Shared<_P_AttendanceCheck_SEQ_DATA>& seq_data) {
    if (mAttendanceData) {
        mAttendanceData->last_checked_num = last_checked_num;
        mAttendanceData->last_checked_time = last_checked_time;
        mAttendanceData->is_today_enabled = false;
    }
    // The sequence part may be absent from the answer or from the held state, and is then left
    // out. It shares the check time of the ordinary attendance.
    if (seq_data && mSeqAttendanceData) {
        mSeqAttendanceData->seq_num = seq_data->seq_num;
        mSeqAttendanceData->seq_last_time = last_checked_time;
    }
}

void PlayerData::SeqAttendanceTaked(int seq_num) {
    if (mSeqAttendanceData) mSeqAttendanceData->take_num = seq_num;
}

Shared<CS_DailyCountCheckData> PlayerData::FindDailyCountCheckData(eDailyCountCheckType _type) const {
    return FirstWith(mDailyCountCheckList, &CS_DailyCountCheckData::check_type, _type);
}

int PlayerData::GetDailyCountCheckCount(eDailyCountCheckType _type, DateTime curr_time) const {
    const Shared<CS_DailyCountCheckData> counter = FindDailyCountCheckData(_type);
    // The result is the number of the coming go, not of those done: 2 on the counter gives 3, and
    // no counter gives 1. At the largest int it stays there.
    return SaturatingAdd(counter ? counter->GetCount(curr_time) : 0, 1);
}

void PlayerData::UpdateDailyCountCheckData(const Shared<CS_DailyCountCheckData>& data) {
    if (data) PutLast(mDailyCountCheckList, &CS_DailyCountCheckData::check_type, data);
}

}  // namespace zqd
