// Friends: each account's book of friends, of requests it has received and of those it has sent, and the players that
// the server knows of. Those are the sample players of "friend_players.json", who never answer and so are never
// online, and the players of the server's accounts, signed in or away, whose books a request, an answer, a deletion
// and a gift change as well as the asker's. The gem store's gifts go to the friends of the book.

#include <utility>

#include "base/checked.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "net/codec/describe.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/purchase.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "standin/accounts.h"
#include "standin/areas/friends.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/player_rows.h"
#include "standin/server.h"

namespace zqd::standin {

// What one account keeps of its friends.
struct FriendBook : VRL::Record {
    ZQD_RECORD;
    List<Shared<CS_Friend>> friends;
    // Requests that the account has received and not yet answered.
    List<Shared<CS_FriendWaitAccept>> waiting;
    // Whom it has asked.
    List<int64_t> sent;
    // Friends who have removed the account since its last look at the list, which then learns it.
    List<int64_t> gone;
    int32_t today_delete_count = 0;
    DateTime last_deleted_time;
};
ZQD_DESCRIBE_RECORD(FriendBook, Record, ZQD_FIELD(friends), ZQD_FIELD(waiting), ZQD_FIELD(sent), ZQD_FIELD(gone),
                    ZQD_FIELD(today_delete_count), ZQD_FIELD(last_deleted_time));

// The sample players, whom a search finds and the recommendations offer.
struct FriendPlayers : VRL::Record {
    ZQD_RECORD;
    List<Shared<CS_FriendRecommend>> players;
};
ZQD_DESCRIBE_RECORD(FriendPlayers, Record, ZQD_FIELD(players));

namespace {

// The server's answers to a request or an accept.
constexpr int kNotFound = ToNumber(eFriendAnswerCode::NotFound);
constexpr int kListFull = ToNumber(eFriendAnswerCode::ListFull);
constexpr int kTheirListFull = ToNumber(eFriendAnswerCode::TheirListFull);
constexpr int kTheyHaveTooManyRequests = ToNumber(eFriendAnswerCode::TooManyRequests);
constexpr int kRequestExists = ToNumber(eFriendAnswerCode::RequestExists);
constexpr int kAlreadyFriend = ToNumber(eFriendAnswerCode::AlreadyFriend);
constexpr int kBefriended = ToNumber(eFriendAnswerCode::Befriended);
constexpr int kRequestGone = ToNumber(eFriendAnswerCode::RequestGone);
constexpr int kMostRecommendations = 6;

FriendBook& Book(Peer& peer) {
    return peer.GetAccount().Section<FriendBook>("friends");
}

const CS_FriendConfig& Config(Peer& peer) {
    static const CS_FriendConfig none;
    const auto& config = Player(peer).Config().friend_config;
    return config ? *config : none;
}

int64_t IdxOf(Peer& peer) {
    return Player(peer).State().player_idx;
}

// What the other player keeps of its friends, also while it is away, so that what one does reaches the other.
FriendBook* BookOf(Server& server, int64_t player_idx) {
    Account* account = PlayerAccount(server, player_idx);
    return account ? &account->Section<FriendBook>("friends") : nullptr;
}

// Fills the fields that every list shows from a player's account, signed in or away.
template <class Record>
Shared<Record> Describe(Server& server, Account& account) {
    const G2C_AccountLoginAck& state = Player(server, account).State();
    const auto record = MakeShared<Record>();
    record->friend_idx = state.player_idx;
    record->nickname = state.nick_name;
    record->account_level = state.level;
    record->key_card_idn = state.key_card_idn;
    record->last_connected_time = LastSeen(server, account).value_or(DateTime::MinValue());
    record->is_online = SignedIn(server, account) != nullptr;
    return record;
}

// The same from the row that the player's summary keeps, without reading its account.
template <class Record>
Shared<Record> Describe(Server& server, const PlayerRow& row) {
    const auto record = MakeShared<Record>();
    record->friend_idx = row.player_idx;
    record->nickname = row.nick_name;
    record->account_level = row.level;
    record->key_card_idn = row.key_card_idn;
    record->last_connected_time = row.last_seen;
    record->is_online = SignedIn(server, row.player_idx) != nullptr;
    return record;
}

template <class Record>
Shared<Record> Describe(Peer& peer) {
    return Describe<Record>(peer.GetServer(), peer.GetAccount());
}

// A player signed in shows as they are now, one who is away as it was when it left; a sample player as the data has
// them, also in a book kept from before the data last changed, but never online, for it answers no invitation.
template <class Record>
void Refresh(Server& server, Record& record) {
    Shared<CS_FriendBase> now;
    if (const std::optional<PlayerRow> row = RowOfPlayer(server, record.friend_idx))
        now = Describe<CS_FriendBase>(server, *row);
    if (now) {
        record.nickname = now->nickname;
        record.account_level = now->account_level;
        record.key_card_idn = now->key_card_idn;
        if (now->last_connected_time != DateTime::MinValue()) record.last_connected_time = now->last_connected_time;
        record.is_online = now->is_online;
    } else if (const auto sample =
                   server.Data().Load<FriendPlayers>("friend_players")->players.Find([&](const auto& player) {
                       return player->friend_idx == record.friend_idx;
                   })) {
        record.nickname = sample->nickname;
        record.account_level = sample->account_level;
        record.key_card_idn = sample->key_card_idn;
        record.is_online = false;
    } else {
        // A player of an account that is no longer kept.
        record.is_online = false;
    }
}

// A sample player as the lists show it: never signed in, whatever the data says.
Shared<CS_FriendRecommend> Sample(const CS_FriendRecommend& player) {
    const auto copy = MakeShared<CS_FriendRecommend>(player);
    copy->is_online = false;
    return copy;
}

// The players signed in, then those away, of this run or kept by an earlier one, and then the sample players.
Shared<CS_FriendRecommend> FindPlayer(Peer& asker, const std::string& nickname) {
    Server& server = asker.GetServer();
    for (Peer* peer : SignedInPlayers(server)) {
        if (peer != &asker && EqualsIgnoreCase(Player(*peer).State().nick_name, nickname))
            return Describe<CS_FriendRecommend>(*peer);
    }
    Shared<CS_FriendRecommend> away;
    const auto& by_name = server.GetAccounts().SummaryValues("nick_name");
    if (const auto names = by_name.find(Json(ToUpper(nickname)).ToString()); names != by_name.end()) {
        for (const std::string& name : names->second) {
            if (away || name == asker.GetAccount().Name()) continue;
            if (const std::optional<PlayerRow> row = RowOf(server, name))
                away = Describe<CS_FriendRecommend>(server, *row);
        }
    }
    if (away) return away;
    const auto players = asker.GetServer().Data().Load<FriendPlayers>("friend_players")->players;
    const auto found = players.Find([&](const auto& player) { return EqualsIgnoreCase(player->nickname, nickname); });
    return found ? Sample(*found) : nullptr;
}

Shared<CS_FriendRecommend> FindPlayer(Peer& asker, int64_t player_idx) {
    if (const std::optional<PlayerRow> row = RowOfPlayer(asker.GetServer(), player_idx))
        return Describe<CS_FriendRecommend>(asker.GetServer(), *row);
    const auto players = asker.GetServer().Data().Load<FriendPlayers>("friend_players")->players;
    const auto found = players.Find([&](const auto& player) { return player->friend_idx == player_idx; });
    return found ? Sample(*found) : nullptr;
}

bool IsFriend(const FriendBook& book, int64_t player_idx) {
    return book.friends.Exists([&](const auto& entry) { return entry->friend_idx == player_idx; });
}

bool IsWaiting(const FriendBook& book, int64_t player_idx) {
    return book.waiting.Exists([&](const auto& entry) { return entry->friend_idx == player_idx; });
}

// Whether the player may be asked: no friend yet, and no request either way.
bool CanAsk(Peer& peer, int64_t player_idx) {
    const FriendBook& book = Book(peer);
    return player_idx != IdxOf(peer) && !IsFriend(book, player_idx) && !IsWaiting(book, player_idx) &&
           !book.sent.Contains(player_idx);
}

Shared<CS_Friend> AsFriend(const CS_FriendBase& player) {
    const auto entry = MakeShared<CS_Friend>();
    static_cast<CS_FriendBase&>(*entry) = player;
    entry->friendship_type = eFRIEND_FRIENDSHIP_TYPE::Normal;
    return entry;
}

// The day's deletions start again on a new calendar day.
void RollDeletions(Server& server, FriendBook& book) {
    if (book.last_deleted_time.Date() != server.Now().Date()) book.today_delete_count = 0;
}

// A change of the player's friend list, with the rules and the day's deletions that every one carries.
G2C_FriendInGameListGetAck ListChange(Peer& peer) {
    FriendBook& book = Book(peer);
    RollDeletions(peer.GetServer(), book);
    G2C_FriendInGameListGetAck change;
    change.friend_config = Player(peer).Config().friend_config;
    change.today_delete_count = book.today_delete_count;
    change.today_last_deleted_time = book.last_deleted_time;
    change.updated_friend_list = ShareList<Shared<CS_Friend>>();
    return change;
}

void InGameList(Peer& peer, const C2G_FriendInGameListGet&) {
    FriendBook& book = Book(peer);
    G2C_FriendInGameListGetAck reply = ListChange(peer);
    for (const auto& entry : book.friends) {
        Refresh(peer.GetServer(), *entry);
        reply.updated_friend_list->Add(entry);
    }
    for (const int64_t friend_idx : std::exchange(book.gone, {})) {
        const auto removed = MakeShared<CS_Friend>();
        removed->friend_idx = friend_idx;
        removed->removed = true;
        reply.updated_friend_list->Add(removed);
    }
    peer.Send(reply);
}

void WaitAcceptList(Peer& peer, const C2G_FriendWaitAcceptListGet&) {
    G2C_FriendWaitAcceptListGetAck reply;
    reply.friend_config = Player(peer).Config().friend_config;
    reply.wait_accept_list = ShareList<Shared<CS_FriendWaitAccept>>();
    for (const auto& entry : Book(peer).waiting) {
        Refresh(peer.GetServer(), *entry);
        reply.wait_accept_list->Add(entry);
    }
    peer.Send(reply);
}

// The players signed in first, then the sample players, each once and only if they may be asked.
void RecommendList(Peer& peer, const C2G_FriendRecommendListGet&) {
    G2C_FriendRecommendListGetAck reply;
    reply.recommend_list = ShareList<Shared<CS_FriendRecommend>>();
    const auto offer = [&](const Shared<CS_FriendRecommend>& player) {
        if (reply.recommend_list->Count() >= kMostRecommendations || !CanAsk(peer, player->friend_idx)) return;
        if (reply.recommend_list->Exists([&](const auto& other) { return other->friend_idx == player->friend_idx; }))
            return;
        player->enable_request = true;
        reply.recommend_list->Add(player);
    };
    for (Peer* other : SignedInPlayers(peer.GetServer())) {
        if (other != &peer) offer(Describe<CS_FriendRecommend>(*other));
    }
    const auto samples = peer.GetServer().Data().Load<FriendPlayers>("friend_players");
    for (const auto& player : samples->players) offer(Sample(*player));
    peer.Send(reply);
}

void Search(Peer& peer, const C2G_FriendSearch& request) {
    G2C_FriendSearchAck reply;
    reply.searched_friend = FindPlayer(peer, request.nickname);
    if (reply.searched_friend) reply.searched_friend->enable_request = CanAsk(peer, reply.searched_friend->friend_idx);
    peer.Send(reply);
}

// Whether either book lists the other as a friend. A friend whom only the other's book lists joins this one, so that
// the two books agree again.
bool AreFriends(Peer& peer, int64_t friend_idx) {
    FriendBook& book = Book(peer);
    if (IsFriend(book, friend_idx)) return true;
    const FriendBook* theirs = BookOf(peer.GetServer(), friend_idx);
    if (!theirs || !IsFriend(*theirs, IdxOf(peer))) return false;
    if (const auto player = FindPlayer(peer, friend_idx)) book.friends.Add(AsFriend(*player));
    return true;
}

int RequestError(Peer& peer, int64_t friend_idx) {
    const FriendBook& book = Book(peer);
    const CS_FriendConfig& config = Config(peer);
    if (!FindPlayer(peer, friend_idx)) return kNotFound;
    if (AreFriends(peer, friend_idx)) return kAlreadyFriend;
    if (book.friends.Count() >= config.ingame_friend_max) return kListFull;
    if (IsWaiting(book, friend_idx) || book.sent.Contains(friend_idx)) return kRequestExists;
    if (const FriendBook* theirs = BookOf(peer.GetServer(), friend_idx)) {
        if (theirs->friends.Count() >= config.ingame_friend_max) return kTheirListFull;
        if (theirs->waiting.Count() >= config.wait_accept_max) return kTheyHaveTooManyRequests;
    }
    return 0;
}

// Forgets a request between the two, in both books.
void ForgetRequest(Peer& peer, int64_t friend_idx) {
    FriendBook& book = Book(peer);
    book.waiting.RemoveAll([&](const auto& entry) { return entry->friend_idx == friend_idx; });
    book.sent.Remove(friend_idx);
    if (FriendBook* theirs = BookOf(peer.GetServer(), friend_idx)) {
        theirs->sent.Remove(IdxOf(peer));
        theirs->waiting.RemoveAll([&](const auto& entry) { return entry->friend_idx == IdxOf(peer); });
    }
}

// The player who asked first, when signed in, hears at once of the friend who has answered, as a change of its friend
// list: its screens show the friend at their next look, as the answerer's do, without asking the server again.
void TellNewFriend(Server& server, int64_t player_idx, const Shared<CS_Friend>& entry) {
    Peer* other = SignedIn(server, player_idx);
    if (!other) return;
    G2C_FriendInGameListGetAck change = ListChange(*other);
    change.updated_friend_list->Add(entry);
    other->Send(change);
}

// Ends the request that the player has received from friend_idx; without an error the two are friends.
int Befriend(Peer& peer, const Shared<CS_FriendWaitAccept>& waiting, Shared<CS_Friend>& new_friend) {
    FriendBook& book = Book(peer);
    const int64_t friend_idx = waiting->friend_idx;
    Refresh(peer.GetServer(), *waiting);
    new_friend = AsFriend(*waiting);
    FriendBook* theirs = BookOf(peer.GetServer(), friend_idx);
    int error = 0;
    if (book.friends.Count() >= Config(peer).ingame_friend_max) {
        error = kListFull;
    } else if (theirs && theirs->friends.Count() >= Config(peer).ingame_friend_max) {
        error = kTheirListFull;
    }
    ForgetRequest(peer, friend_idx);
    if (error == 0) {
        book.friends.Add(new_friend);
        if (theirs) {
            const Shared<CS_Friend> asker = AsFriend(*Describe<CS_FriendBase>(peer));
            theirs->friends.Add(asker);
            TellNewFriend(peer.GetServer(), friend_idx, asker);
        }
    }
    return error;
}

// An answer to a request that has gone, because the two are friends already or for any other reason, says which.
void Accept(Peer& peer, const C2G_FriendAccept& request) {
    G2C_FriendAcceptAck reply;
    const auto waiting =
        Book(peer).waiting.Find([&](const auto& entry) { return entry->friend_idx == request.friend_idx; });
    if (!waiting) {
        reply.error_code = AreFriends(peer, request.friend_idx) ? kAlreadyFriend : kRequestGone;
        reply.remove_friend_idx = request.friend_idx;
        return peer.Send(reply);
    }
    reply.error_code = Befriend(peer, waiting, reply.new_friend_data);
    peer.Send(reply);
}

// A player signed in finds the request among theirs at the next look.
void Request(Peer& peer, const C2G_FriendRequest& request) {
    G2C_FriendRequestAck reply;
    reply.friend_idx = request.friend_idx;
    // Asking a player who has already asked answers their request: the two become friends, which the answer says.
    const auto asked_first =
        Book(peer).waiting.Find([&](const auto& entry) { return entry->friend_idx == request.friend_idx; });
    if (asked_first && !AreFriends(peer, request.friend_idx)) {
        Shared<CS_Friend> new_friend;
        const int error = Befriend(peer, asked_first, new_friend);
        reply.error_code = error == 0 ? kBefriended : error;
        return peer.Send(reply);
    }
    reply.error_code = RequestError(peer, request.friend_idx);
    // Friends have no request left between them.
    if (reply.error_code == kAlreadyFriend) ForgetRequest(peer, request.friend_idx);
    if (reply.error_code == 0) {
        Book(peer).sent.Add(request.friend_idx);
        if (FriendBook* theirs = BookOf(peer.GetServer(), request.friend_idx))
            theirs->waiting.Add(Describe<CS_FriendWaitAccept>(peer));
    }
    peer.Send(reply);
}

void Reject(Peer& peer, const C2G_FriendReject& request) {
    ForgetRequest(peer, request.friend_idx);
    G2C_FriendRejectAck reply;
    reply.friend_idx = request.friend_idx;
    peer.Send(reply);
}

void RejectAll(Peer& peer, const C2G_FriendRejectAll& request) {
    G2C_FriendRejectAllAck reply;
    for (const int64_t friend_idx : request.friend_idx_list) {
        if (!IsWaiting(Book(peer), friend_idx)) continue;
        ForgetRequest(peer, friend_idx);
        ++reply.remove_count;
    }
    peer.Send(reply);
}

// Both lose each other; the asker counts one more deletion of the day.
void Delete(Peer& peer, const C2G_FriendDelete& request) {
    FriendBook& book = Book(peer);
    Server& server = peer.GetServer();
    RollDeletions(server, book);
    G2C_FriendDeleteAck reply;
    reply.friend_idx = request.friend_idx;
    if (book.today_delete_count >= Config(peer).daily_delete_max) {
        reply.is_error_by_max = true;
    } else if (book.friends.RemoveAll([&](const auto& entry) { return entry->friend_idx == request.friend_idx; }) > 0) {
        ++book.today_delete_count;
        book.last_deleted_time = server.Now();
        if (FriendBook* theirs = BookOf(server, request.friend_idx)) {
            if (theirs->friends.RemoveAll([&](const auto& entry) { return entry->friend_idx == IdxOf(peer); }) > 0)
                theirs->gone.Add(IdxOf(peer));
        }
    }
    reply.today_delete_count = book.today_delete_count;
    reply.last_deleted_time = book.last_deleted_time;
    peer.Send(reply);
}

int GiftOf(const CS_FriendConfig& config, eFRIEND_FRIENDSHIP_TYPE grade) {
    switch (grade) {
        case eFRIEND_FRIENDSHIP_TYPE::Best: return config.best_bp;
        case eFRIEND_FRIENDSHIP_TYPE::Good: return config.good_bp;
        default: return config.normal_bp;
    }
}

// The friend gets BP by the grade of the friendship, which each gift raises by one up to the best. A gift whose wait
// has not run out is refused.
Shared<CS_FriendshipUpdateData> Gift(Peer& peer, CS_Friend& entry) {
    Server& server = peer.GetServer();
    const CS_FriendConfig& config = Config(peer);
    if (entry.last_send_bp_time.AddMinutes(config.send_bp_timeout_minutes) >= server.Now()) return nullptr;
    entry.last_send_bp_time = server.Now();
    if (entry.friendship_type < eFRIEND_FRIENDSHIP_TYPE::Best)
        entry.friendship_type = static_cast<eFRIEND_FRIENDSHIP_TYPE>(ToNumber(entry.friendship_type) + 1);
    if (Account* account = PlayerAccount(server, entry.friend_idx)) {
        CS_RewardApplyData applied;
        Player(server, *account)
            .Grant(CS_RewardData(eREWARD_TYPE::BP, 0, GiftOf(config, entry.friendship_type)), applied);
        // The friend's screens show the gift at once; one who is away has it at the next sign-in.
        if (Peer* other = SignedIn(server, entry.friend_idx)) Player(*other).NotifyOtherPoints(*other, applied);
        const auto& theirs = account->Section<FriendBook>("friends").friends;
        if (const auto mine = theirs.Find([&](const auto& f) { return f->friend_idx == IdxOf(peer); }))
            mine->friendship_type = entry.friendship_type;
    }
    const auto update = MakeShared<CS_FriendshipUpdateData>();
    update->friend_idx = entry.friend_idx;
    update->friendship_type = entry.friendship_type;
    update->last_send_time = entry.last_send_bp_time;
    return update;
}

void SendBP(Peer& peer, const C2G_FriendSendBP& request) {
    G2C_FriendSendBPAck reply;
    const auto entry =
        Book(peer).friends.Find([&](const auto& found) { return found->friend_idx == request.friend_idx; });
    if (entry) reply.friendship_data = Gift(peer, *entry);
    reply.send_failed = !reply.friendship_data;
    peer.Send(reply);
    if (reply.friendship_data) CountDeed(peer, Deed::SendBP);
}

void SendAllBP(Peer& peer, const C2G_FriendAllSendBP&) {
    G2C_FriendAllSendBPAck reply;
    reply.friendship_data_list = ShareList<Shared<CS_FriendshipUpdateData>>();
    for (const auto& entry : Book(peer).friends) {
        if (const auto update = Gift(peer, *entry)) reply.friendship_data_list->Add(update);
    }
    peer.Send(reply);
    CountDeed(peer, Deed::SendBP, reply.friendship_data_list->Count());
}

// The gem store's gifts go to the player's friends, as its friend list shows them.
void GemGiftFriends(Peer& peer, const C2G_GemStoreFriendGet&) {
    G2C_GemStoreFriendGetAck reply;
    reply.friend_list = ShareList<Shared<CS_GemStoreFriends>>();
    for (const auto& entry : Book(peer).friends) {
        Refresh(peer.GetServer(), *entry);
        const auto listed = MakeShared<CS_GemStoreFriends>();
        listed->friend_idn = entry->friend_idx;
        listed->friend_face_card_idn = entry->key_card_idn;
        listed->friend_nick_name = entry->nickname;
        reply.friend_list->Add(listed);
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(InGameList);
    routes.On(WaitAcceptList);
    routes.On(RecommendList);
    routes.On(Search);
    routes.On(Request);
    routes.On(Accept);
    routes.On(Reject);
    routes.On(RejectAll);
    routes.On(Delete);
    routes.On(SendBP);
    routes.On(SendAllBP);
    routes.On(GemGiftFriends);
});

}  // namespace

bool IsFriendOf(Peer& peer, int64_t player_idx) {
    return IsFriend(Book(peer), player_idx);
}

List<int64_t> FriendsOf(Peer& peer) {
    List<int64_t> numbers;
    for (const auto& entry : Book(peer).friends) numbers.Add(entry->friend_idx);
    return numbers;
}

std::string SamplePlayerName(Server& server, int64_t player_idx) {
    const auto found = server.Data().Load<FriendPlayers>("friend_players")->players.Find([&](const auto& player) {
        return player->friend_idx == player_idx;
    });
    return found ? found->nickname : std::string();
}

}  // namespace zqd::standin
