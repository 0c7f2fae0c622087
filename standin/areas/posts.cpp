// The mailbox: each account's posts and the notices delivered to it, from its "posts" section. A take gives the
// rewards and drops the posts; an expired post is refused and dropped as well, and a take of all refuses the gifts,
// which are taken one by one.

#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// What an account's mailbox holds.
struct Mailbox : VRL::Record {
    ZQD_RECORD;
    List<Shared<CS_PostData>> post_list;
    List<Shared<CS_NoticePostData>> notice_post_list;
};
ZQD_DESCRIBE_RECORD(Mailbox, Record, ZQD_FIELD(post_list), ZQD_FIELD(notice_post_list));

namespace {

// What another player sent: a friend's gift, or what the player's supporters earned it.
bool IsFromAnotherPlayer(const CS_PostData& post) {
    return post.send_user_type == ePOST_SENDER_TYPE::Friend ||
           post.send_user_type == ePOST_SENDER_TYPE::SupporterReward;
}

// A player of its own begins with the sample's mail from the game, but with nothing from the sample player's friends
// and supporters, whom it does not have.
Mailbox& Posts(Peer& peer) {
    Account& account = peer.GetAccount();
    const bool is_new = !account.HasBegun("posts");
    Mailbox& box = account.Section<Mailbox>("posts");
    if (is_new && account.IsOwnPlayer())
        box.post_list.RemoveAll([](const auto& post) { return IsFromAnotherPlayer(*post); });
    return box;
}

template <class T>
bool Expired(Peer& peer, const T& post) {
    return post.expire_time <= peer.GetServer().Now();
}

// Drops what has expired, as the client does.
void Sweep(Peer& peer) {
    Mailbox& box = Posts(peer);
    box.post_list.RemoveAll([&](const auto& post) { return Expired(peer, *post); });
    box.notice_post_list.RemoveAll([&](const auto& post) { return Expired(peer, *post); });
}

void Info(Peer& peer, const C2G_PostInfoGet&) {
    Sweep(peer);
    const Mailbox& box = Posts(peer);
    G2C_PostInfoGetAck reply;
    reply.is_add = false;
    reply.last_get_time = peer.GetServer().Now();
    reply.post_list = ShareList<Shared<CS_PostData>>(box.post_list);
    reply.notice_post_list = ShareList<Shared<CS_NoticePostData>>(box.notice_post_list);
    peer.Send(reply);
}

// Takes the posts that the test picks from one list and gives their rewards.
template <class Post, class Test>
ePostTakeResult TakeFrom(Peer& peer, List<Shared<Post>>& posts, Test picked, Player::Rewards& rewards) {
    ePostTakeResult result = ePostTakeResult::Success;
    for (const auto& post : List(posts)) {
        if (!picked(*post)) continue;
        posts.Remove(post);
        if (Expired(peer, *post)) {
            result = ePostTakeResult::Expired;
        } else if (post->GetPostCategory() != ePOST_CATEGORY_TYPE::None) {
            rewards.Add(post->reward);
        }
    }
    return result;
}

void Take(Peer& peer, const C2G_PostTake& request) {
    Mailbox& box = Posts(peer);
    G2C_PostTakeAck reply;
    reply.post_type = request.post_type;
    reply.post_idx = request.post_idx;
    reply.is_all = request.is_all;
    reply.category = request.category;
    reply.last_get_time = peer.GetServer().Now();
    if (request.is_all && request.category == ePOST_CATEGORY_TYPE::Gift) {
        reply.result = ePostTakeResult::CannotTakeAll;
        return peer.Send(reply);
    }
    const auto picked = [&](const CS_PostBaseData& post) {
        if (request.is_all) return post.GetPostCategory() == request.category;
        return post.post_type == request.post_type && post.post_idx == request.post_idx;
    };
    Player::Rewards rewards;
    const ePostTakeResult mail = TakeFrom(peer, box.post_list, picked, rewards);
    const ePostTakeResult notices = TakeFrom(peer, box.notice_post_list, picked, rewards);
    reply.result = mail != ePostTakeResult::Success ? mail : notices;
    if (reply.result == ePostTakeResult::Success && !rewards.IsEmpty()) {
        reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
        reply.post_reward_list = Player(peer).Grant(rewards, *reply.reward_apply_data);
    } else if (reply.result == ePostTakeResult::Success) {
        reply.result = ePostTakeResult::InvalidReward;
    }
    peer.Send(reply);
}

// The login tells of a mailbox that holds anything, before the mailbox is asked for.
void MarkWaitingPosts(Peer& peer) {
    Sweep(peer);
    const Mailbox& box = Posts(peer);
    Player(peer).MarkAtLogin(eLOGIN_HAS_FLAG::NewPost, !box.post_list.IsEmpty() || !box.notice_post_list.IsEmpty());
}

const Area kArea([](Routes& routes) {
    routes.on_login.push_back(MarkWaitingPosts);
    routes.On(Info);
    routes.On(Take);
});

}  // namespace

}  // namespace zqd::standin
