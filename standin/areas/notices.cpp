// The notices of the update check, from "notices.json", which the control port's `notices on` hands out and
// `notices off` holds back; off at the start, so that a client's lobby opens without them. Each account keeps which
// read-once notices it has seen and which rewards it has taken.

#include "standin/areas/notices.h"

#include "base/text.h"
#include "net/codec/describe.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// The notices that the server has.
struct NoticeBoard : VRL::Record {
    ZQD_RECORD;
    List<Shared<CS_NoticeAlertData>> notices;
};
ZQD_DESCRIBE_RECORD(NoticeBoard, Record, ZQD_FIELD(notices));

// What one account has done with them.
struct NoticeMarks : VRL::Record {
    ZQD_RECORD;
    List<int64_t> read;
    List<int64_t> taken;
};
ZQD_DESCRIBE_RECORD(NoticeMarks, Record, ZQD_FIELD(read), ZQD_FIELD(taken));

namespace {

struct NoticeSwitch {
    bool on = false;
};

NoticeMarks& Marks(Peer& peer) {
    return peer.GetAccount().Section<NoticeMarks>("notice_marks");
}

Shared<CS_NoticeAlertData> FindNotice(Peer& peer, int64_t notice_idx) {
    const auto board = peer.GetServer().Data().Load<NoticeBoard>("notices");
    return board->notices.Find([&](const auto& notice) { return notice->notice_idx == notice_idx; });
}

std::string Switch(Server& server, const std::string& words) {
    const std::string word = Trim(words);
    if (word != "on" && word != "off") throw Error("notices takes on or off");
    server.State<NoticeSwitch>().on = word == "on";
    return "";
}

void ReadOrTake(Peer& peer, const C2G_NoticeReadOrTake& request) {
    G2C_NoticeReadOrTakeAck reply;
    reply.notice_idx = request.notice_idx;
    reply.is_read_only = request.is_read_only;
    NoticeMarks& marks = Marks(peer);
    const Shared<CS_NoticeAlertData> notice = FindNotice(peer, request.notice_idx);
    if (request.is_read_only) {
        if (notice && !marks.read.Contains(notice->notice_idx)) marks.read.Add(notice->notice_idx);
        return peer.Send(reply);
    }
    if (!notice || !notice->reward || notice->is_reward_in_post) {
        reply.take_result = eNoticeTakeResult::Invalid;
    } else if (marks.taken.Contains(notice->notice_idx)) {
        reply.take_result = eNoticeTakeResult::AlreadyTaked;
    } else if (notice->end_time <= peer.GetServer().Now()) {
        reply.take_result = eNoticeTakeResult::Expired;
    } else {
        marks.taken.Add(notice->notice_idx);
        reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
        reply.real_reward_list = Player(peer).Grant({notice->reward}, *reply.reward_apply_data);
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.commands["notices"] = Switch;
    routes.On(ReadOrTake);
});

}  // namespace

SharedList<Shared<CS_NoticeAlertData>> NoticeAlerts(Peer& peer, int64_t last_idx) {
    if (!peer.GetServer().State<NoticeSwitch>().on) return nullptr;
    const auto board = peer.GetServer().Data().Load<NoticeBoard>("notices");
    const NoticeMarks& marks = Marks(peer);
    auto alerts = ShareList<Shared<CS_NoticeAlertData>>();
    for (const auto& notice : board->notices) {
        if (notice->notice_idx <= last_idx) continue;
        if (notice->is_read_once && marks.read.Contains(notice->notice_idx)) continue;
        const auto alert = MakeShared<CS_NoticeAlertData>(*notice);
        alert->is_reward_taked = marks.taken.Contains(notice->notice_idx);
        alerts->Add(alert);
    }
    return alerts->IsEmpty() ? nullptr : alerts;
}

}  // namespace zqd::standin
