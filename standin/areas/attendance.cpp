// The daily attendance and its sequence: one check-in a day, for the next day of the period, and the sequence's
// rewards taken in day order once enough days are attended. Both live in the account's login completion.

#include "standin/areas/attendance.h"
#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// Hands out the account's own record, not a copy, so what Check writes through the reference is
// the account's new state.
CS_AttendnaceData& Attendance(Player& player) {
    const Shared<CS_AttendnaceData>& data = player.PostState().attendance_data;
    if (!data) Refuse("The account has no attendance.");
    return *data;
}

// The first entry for the day wins and null entries are skipped; a day without an entry gives
// null, which Check must test for.
Shared<CS_RewardData> RewardOf(const List<Shared<CS_AttendanceRewardData>>& rewards, int day) {
    for (const auto& reward : rewards) {
        if (reward && reward->attendance_num == day) return reward;
    }
    return nullptr;
}

void Check(Peer& peer, const C2G_AttendanceCheck& request) {
    Player player(peer);
    CS_AttendnaceData& data = Attendance(player);
    const DateTime now = peer.GetServer().Now();
    // This must come before the tests below: a successful check clears is_today_enabled, and
    // without the roll the flag could still be the last check's.
    RollAttendance(data, now);
    G2C_AttendanceCheckAck reply;
    reply.server_time = now;
    // A finished period answers Reset whatever number is asked: with a maximum of 7 and 7 days
    // checked, even a request for day 8 ends here.
    if (data.last_checked_num >= data.max_checked_num) {
        reply.result = eAttendanceResult::Reset;
        return peer.Send(reply);
    }
    // Only the very next day passes. After day 3, a request for 4 is taken, while 3 or 5 gets the
    // stored number and time back and changes nothing.
    if (!data.is_today_enabled || request.check_num != data.last_checked_num + 1) {
        reply.result = eAttendanceResult::CannotTake;
        reply.last_checked_num = data.last_checked_num;
        reply.last_checked_time = data.last_checked_time;
        return peer.Send(reply);
    }
    data.last_checked_num = request.check_num;
    data.last_checked_time = now;
    data.is_today_enabled = false;
    reply.result = eAttendanceResult::Success;
    reply.last_checked_num = data.last_checked_num;
    reply.last_checked_time = now;
    reply.reward_data = MakeShared<CS_RewardApplyData>();
    // A day without a reward still counts as checked; its reply just carries no granted rewards.
    if (const Shared<CS_RewardData> reward = RewardOf(data.reward_list, request.check_num))
        reply.real_reward_list = player.Grant({reward}, *reply.reward_data);
    if (const Shared<CS_SequenceAttendanceData>& sequence = player.PostState().seq_attendance_data) {
        // The sequence keeps a date of its own, so it grows by at most one per calendar day, and
        // only through a successful check.
        if (sequence->seq_last_time.Date() < now.Date()) {
            ++sequence->seq_num;
            sequence->seq_last_time = now;
        }
        reply.seq_data = MakeShared<_P_AttendanceCheck_SEQ_DATA>();
        reply.seq_data->seq_num = sequence->seq_num;
    }
    peer.Send(reply);
}

void SeqCheck(Peer& peer, const C2G_SeqAttendanceCheck& request) {
    Player player(peer);
    const Shared<CS_SequenceAttendanceData>& sequence = player.PostState().seq_attendance_data;
    if (!sequence || sequence->table_idn != request.table_idn) Refuse("There is no such attendance sequence.");
    // Finds the smallest reward day above take_num, whatever the list's order; 0 means none is
    // left. With rewards on days 3, 7 and 5 and take_num 3, next becomes 7, then 5.
    int next = 0;
    for (const auto& reward : sequence->reward_list) {
        if (reward && reward->attendance_num > sequence->take_num && (next == 0 || reward->attendance_num < next))
            next = reward->attendance_num;
    }
    // Days attended must reach the reward's day: for day 5, a seq_num of 4 is refused and 5
    // passes.
    if (next == 0 || request.take_num != next || next > sequence->seq_num)
        Refuse("That day of the sequence cannot be taken now.");
    sequence->take_num = next;
    G2C_SeqAttendanceCheckAck reply;
    reply.take_num = next;
    reply.reward_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list = player.Grant({RewardOf(sequence->reward_list, next)}, *reply.reward_data);
    peer.Send(reply);
}

void Refresh(Peer& peer, const C2G_AttendanceRefresh&) {
    Player player(peer);
    G2C_AttendanceRefreshAck reply;
    if (const Shared<CS_AttendnaceData>& data = player.PostState().attendance_data) {
        // Rolled before replying, so that the client sees today's check-in open.
        RollAttendance(*data, peer.GetServer().Now());
        reply.attendance_data = data;
    }
    reply.seq_attendance_data = player.PostState().seq_attendance_data;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(Check);
    routes.On(SeqCheck);
    routes.On(Refresh);
});

}  // namespace

// Dates are compared, not elapsed hours: a check at 23:59 allows another at 00:01. The number
// stays as it was, so missed days skip no reward.
void RollAttendance(CS_AttendnaceData& data, DateTime now) {
    if (data.last_checked_time.Date() < now.Date() && data.last_checked_num < data.max_checked_num)
        data.is_today_enabled = true;
}

}  // namespace zqd::standin
