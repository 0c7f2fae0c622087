// The guild board: the game server hands out its configuration and the web host serves its five operations as JSON.
// Each guild's posts are kept in the state folder between runs; the sample guilds begin with those of
// "guild_board.json". The configuration's key is each member's own, so the service knows who asks by it: it checks
// that the asker is a member of the guild, writes the name of the member's record, and allows a change only as the
// asker's rights do. And the guild's history, which the board shows, fetched page by page.

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/account_login.h"
#include "net/packets/guild.h"
#include "net/packets/web_board.h"
#include "standin/areas/guilds.h"
#include "standin/board_keys.h"
#include "standin/client_numbers.h"
#include "standin/json_posts.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// One post of a guild's board.
struct GuildPost : VRL::Record {
    ZQD_RECORD;
    int32_t idx = 0;
    int64_t guild_idx = 0;
    int64_t account_idx = 0;
    std::string nickname;
    // 1 a notice, 2 a general post.
    int32_t board_type = 2;
    std::string content;
    DateTime update_time;
};
ZQD_DESCRIBE_RECORD(GuildPost, Record, ZQD_FIELD(idx), ZQD_FIELD(guild_idx), ZQD_FIELD(account_idx),
                    ZQD_FIELD(nickname), ZQD_FIELD(board_type), ZQD_FIELD(content), ZQD_FIELD(update_time));

// The board's numbers; a board of an earlier kind kept every guild's posts here too.
struct GuildBoardFile : VRL::Record {
    ZQD_RECORD;
    int32_t next_idx = 1;
    List<Shared<GuildPost>> posts;
};
ZQD_DESCRIBE_RECORD(GuildBoardFile, Record, ZQD_FIELD(next_idx), ZQD_FIELD(posts));

// One guild's posts, in a file of their own.
struct GuildPostsFile : VRL::Record {
    ZQD_RECORD;
    List<Shared<GuildPost>> posts;
};
ZQD_DESCRIBE_RECORD(GuildPostsFile, Record, ZQD_FIELD(posts));

namespace {

using namespace GuildBoard;

constexpr const char* kPrefix = "/guildboard/";
constexpr const char* kFileName = "guild_board.json";
// Each guild's posts: "guild_board-<number>.json".
constexpr const char* kGuildFilePrefix = "guild_board-";
constexpr int kPageSize = 3;
// A client may ask for a page of another size, up to this.
constexpr int kMostRowsOnAPage = 100;
constexpr int kMaxCharacters = 100;
constexpr int kRequestSeconds = 2;
constexpr int kRefreshSeconds = 3;
constexpr int kNotice = 1;
constexpr int kGeneral = 2;

// A guild's posts by number, and its notices and general posts oldest first, so that a page is a run of them.
struct GuildPosts {
    std::map<int32_t, Shared<GuildPost>> by_idx;
    std::vector<Shared<GuildPost>> notices;
    std::vector<Shared<GuildPost>> general;

    std::vector<Shared<GuildPost>>* OfType(int board_type) {
        return board_type == kNotice ? &notices : board_type == kGeneral ? &general : nullptr;
    }
    void Add(const Shared<GuildPost>& post) {
        by_idx[post->idx] = post;
        if (auto* kind = OfType(post->board_type)) {
            const auto place =
                std::ranges::upper_bound(*kind, post->idx, {}, [](const auto& each) { return each->idx; });
            kind->insert(place, post);
        }
    }
    void Remove(const GuildPost& post) {
        by_idx.erase(post.idx);
        if (auto* kind = OfType(post.board_type))
            std::erase_if(*kind, [&](const auto& each) { return each.Get() == &post; });
    }
};

struct Board {
    bool loaded = false;
    GuildBoardFile file;
    std::map<int64_t, GuildPosts> guilds;
    // The guilds whose posts are to be written; all of them while the posts are still kept in "guild_board.json".
    std::set<int64_t> touched;
    bool is_split = false;
    BoardKeys keys{"board-"};
};

// A guild's own file takes the place of its posts in "guild_board.json", which a board of an earlier kind kept.
Board& Load(Server& server) {
    Board& board = server.State<Board>();
    server.NoteStateRead();
    if (std::exchange(board.loaded, true)) return board;
    LoadStateFile(server, kFileName, "guild_board", board.file);
    board.is_split = board.file.posts.IsEmpty();
    for (const auto& post : std::exchange(board.file.posts, {})) board.guilds[post->guild_idx].Add(post);
    for (auto& [number, json] : ReadNumberedStateFiles(server, kGuildFilePrefix)) {
        GuildPostsFile kept;
        try {
            VRL::ReadJson(json, kept, {.ignore_unknown_keys = true});
        } catch (const std::exception& error) {
            LogError(Format("Stand-in: the board file {0} does not read: {1}",
                            NumberedStateFile(kGuildFilePrefix, number), error.what()));
            continue;
        }
        GuildPosts& posts = board.guilds[number] = GuildPosts();
        for (const auto& post : kept.posts) posts.Add(post);
    }
    return board;
}

void Save(Server& server, Board& board, std::optional<int64_t> guild_idx) {
    if (guild_idx) board.touched.insert(*guild_idx);
    if (!std::exchange(board.is_split, true)) {
        for (const auto& [number, posts] : board.guilds) board.touched.insert(number);
    }
    for (const int64_t number : std::exchange(board.touched, {})) {
        GuildPostsFile kept;
        for (const auto& [idx, post] : board.guilds[number].by_idx) kept.posts.Add(post);
        SaveStateFile(server, NumberedStateFile(kGuildFilePrefix, number), kept);
    }
    SaveStateFile(server, kFileName, board.file);
}

// The asker's member record in the guild, or null when the asker is no member.
Shared<CS_Guild_User> MemberOf(Server& server, int64_t guild_idx, int64_t account_idx) {
    const Shared<HallGuild> guild = GuildHall::Of(server).Find(guild_idx);
    if (!guild) return nullptr;
    const auto member = guild->members.Find([&](const auto& each) { return each->account_idx == account_idx; });
    return member && !member->IsNotMember() ? member : nullptr;
}

bool Holds(Server& server, eGuildUserType type, eGuildAuthority authority) {
    return HasAnyFlag(GuildHall::Of(server).AuthorityOf(type), authority);
}

// The request when its key is one that the game server handed out, to a member of the guild that the request names,
// and the account that the request names is the key's; else the refusal to send. `asker` becomes the member's record.
template <class Request, class Reply>
std::optional<Request> Admit(Server& server, const HttpRequest& http, HttpResponse& refusal,
                             Shared<CS_Guild_User>* asker = nullptr) {
    const auto request = ReadJsonPost<Request>(http);
    if (!request) {
        refusal = JsonRefusal<Reply>(100, "The request cannot be read.");
        return std::nullopt;
    }
    const BoardAsker holder = AskerOf(server.State<Board>().keys, *request);
    if (holder.refusal == BoardAsker::Refusal::UnknownKey) {
        refusal = JsonRefusal<Reply>(101, "The board does not know this key.");
        return std::nullopt;
    }
    if (holder.refusal == BoardAsker::Refusal::OtherAccount) {
        refusal = JsonRefusal<Reply>(108, "This key is another account's.");
        return std::nullopt;
    }
    const Shared<CS_Guild_User> member = MemberOf(server, request->guild_idx, holder.account_idx);
    if (!member) {
        refusal = JsonRefusal<Reply>(102, "Only the guild's members may use its board.");
        return std::nullopt;
    }
    if (asker) *asker = member;
    return request;
}

Shared<GB_GuildBoardData> Shown(const GuildPost& post) {
    const auto shown = MakeShared<GB_GuildBoardData>();
    shown->GuildIdx = post.guild_idx;
    shown->BoardIdx = post.idx;
    shown->AccountIdx = post.account_idx;
    shown->Nickname = post.nickname;
    shown->Content = post.content;
    shown->UpdateTime = post.update_time;
    return shown;
}

// The guild's posts of one kind, oldest first; none for a guild without posts.
const std::vector<Shared<GuildPost>>& PostsOf(Board& board, int64_t guild_idx, int board_type) {
    static const std::vector<Shared<GuildPost>> none;
    const auto found = board.guilds.find(guild_idx);
    if (found == board.guilds.end()) return none;
    const auto* kind = found->second.OfType(board_type);
    return kind ? *kind : none;
}

Shared<GuildPost> FindPost(Board& board, int64_t guild_idx, int idx) {
    const auto found = board.guilds.find(guild_idx);
    if (found == board.guilds.end()) return nullptr;
    const auto post = found->second.by_idx.find(idx);
    return post == found->second.by_idx.end() ? nullptr : post->second;
}

HttpResponse Notices(Server& server, const HttpRequest& http) {
    HttpResponse refusal;
    const auto request = Admit<GB_GetNoticeLGuildBoardist, GB_GetGuildBoardNoticeListAck>(server, http, refusal);
    if (!request) return refusal;
    GB_GetGuildBoardNoticeListAck reply;
    const auto& notices = PostsOf(Load(server), request->guild_idx, kNotice);
    for (auto post = notices.rbegin(); post != notices.rend(); ++post) reply.NoticeGuildBoardInfo.Add(Shown(**post));
    return JsonAnswer(reply);
}

HttpResponse Posts(Server& server, const HttpRequest& http) {
    HttpResponse refusal;
    const auto request = Admit<GB_GetGuildBoardList, GB_GetGuildBoardListAck>(server, http, refusal);
    if (!request) return refusal;
    const auto& posts = PostsOf(Load(server), request->guild_idx, kGeneral);
    const auto count = static_cast<int64_t>(posts.size());
    GB_GetGuildBoardListAck reply;
    reply.TotalRowCount = static_cast<int32_t>(count);
    if (const auto why = OutOfRange(request->row_size, 1, kMostRowsOnAPage, "The page's size"))
        return JsonRefusal<GB_GetGuildBoardListAck>(100, *why);
    // A page past the last is empty.
    const int64_t first = FirstRowOfPage(request->now_page, request->row_size);
    for (int64_t i = first; i < count && i - first < request->row_size; ++i)
        reply.GuildBoardInfo.Add(Shown(*posts[static_cast<size_t>(count - 1 - i)]));
    return JsonAnswer(reply);
}

HttpResponse Write(Server& server, const HttpRequest& http) {
    HttpResponse refusal;
    Shared<CS_Guild_User> writer;
    const auto request = Admit<GB_WriteGuildBoard, GB_WriteGuildBoardAck>(server, http, refusal, &writer);
    if (!request) return refusal;
    if (request->board_type != kNotice && request->board_type != kGeneral) {
        return JsonRefusal<GB_WriteGuildBoardAck>(103, "The board has no such kind of post.");
    }
    if (request->board_type == kNotice && !Holds(server, writer->guild_user_type, eGuildAuthority::BBSManagement)) {
        return JsonRefusal<GB_WriteGuildBoardAck>(104, "Only the guild's officers may write notices.");
    }
    if (!FitsBoard(request->content, kMaxCharacters))
        return JsonRefusal<GB_WriteGuildBoardAck>(105, "The post is empty or too long.");
    Board& board = Load(server);
    const auto post = MakeShared<GuildPost>();
    post->idx = board.file.next_idx++;
    post->guild_idx = request->guild_idx;
    post->account_idx = writer->account_idx;
    // The name that the request gives is the client's word: the member's record has the account's own.
    post->nickname = writer->nickname;
    post->board_type = request->board_type;
    post->content = request->content;
    post->update_time = server.Now();
    board.guilds[post->guild_idx].Add(post);
    Save(server, board, post->guild_idx);
    GB_WriteGuildBoardAck reply;
    reply.BoardIdx = post->idx;
    return JsonAnswer(reply);
}

// A writer changes and deletes their own posts; an officer with the board's management also the notices of others,
// and deletes their posts with either right.
bool MayChange(Server& server, const GuildPost& post, int64_t account_idx, eGuildUserType type, bool deleting) {
    if (post.account_idx == account_idx) return true;
    if (post.board_type == kNotice) return Holds(server, type, eGuildAuthority::BBSManagement);
    return deleting && Holds(server, type, eGuildAuthority::BBSManagement | eGuildAuthority::BBSDelete);
}

// The post that a change or a deletion names, once the asker may touch it; else none, and the refusal.
template <class Request, class Reply>
Shared<GuildPost> Touched(Server& server, const HttpRequest& http, bool deleting, std::optional<Request>& request,
                          HttpResponse& refusal) {
    Shared<CS_Guild_User> asker;
    request = Admit<Request, Reply>(server, http, refusal, &asker);
    if (!request) return nullptr;
    const Shared<GuildPost> post = FindPost(Load(server), request->guild_idx, request->board_idx);
    if (!post) {
        refusal = JsonRefusal<Reply>(106, "The post is gone.");
    } else if (!MayChange(server, *post, asker->account_idx, asker->guild_user_type, deleting)) {
        refusal = JsonRefusal<Reply>(107, "You may not touch this post.");
    } else {
        return post;
    }
    return nullptr;
}

HttpResponse Modify(Server& server, const HttpRequest& http) {
    std::optional<GB_ModifyGuildBoard> request;
    HttpResponse refusal;
    const Shared<GuildPost> post =
        Touched<GB_ModifyGuildBoard, GB_ModifyGuildBoardAck>(server, http, false, request, refusal);
    if (!post) return refusal;
    if (!FitsBoard(request->content, kMaxCharacters))
        return JsonRefusal<GB_ModifyGuildBoardAck>(105, "The post is empty or too long.");
    post->content = request->content;
    post->update_time = server.Now();
    Save(server, Load(server), request->guild_idx);
    GB_ModifyGuildBoardAck reply;
    reply.ModifyBoardIdx = post->idx;
    return JsonAnswer(reply);
}

HttpResponse Delete(Server& server, const HttpRequest& http) {
    std::optional<GB_DeleteGuildBoard> request;
    HttpResponse refusal;
    const Shared<GuildPost> post =
        Touched<GB_DeleteGuildBoard, GB_DeleteGuildBoardAck>(server, http, true, request, refusal);
    if (!post) return refusal;
    Board& board = Load(server);
    board.guilds[request->guild_idx].Remove(*post);
    Save(server, board, request->guild_idx);
    GB_DeleteGuildBoardAck reply;
    reply.DeletedBoardIdx = post->idx;
    return JsonAnswer(reply);
}

void SendConfig(Peer& peer, const C2G_GuildBoardInfoGet&) {
    const auto config = MakeShared<CS_GuildBoardConfig>();
    config->show_board_count_on_page = kPageSize;
    config->limit_input_character = kMaxCharacters;
    config->re_request_seconds = kRequestSeconds;
    config->public_key = GuildBoardKey(peer.GetServer(), Player(peer).State().player_idx);
    config->guild_board_url = peer.GetServer().Http().Address(kPrefix);
    config->get_notice_guild_board_list = "notices";
    config->get_guild_board_list = "list";
    config->write_guild_board = "write";
    config->delete_guild_board = "delete";
    config->modify_guild_board = "modify";
    config->bbs_refresh_timeout = kRefreshSeconds;
    G2C_GuildBoardInfoGetAck reply;
    // Only a member reaches the board.
    if (MemberGuild(peer)) reply.guild_board_config = config;
    peer.Send(reply);
}

// A look at the board clears the player's mark of unread posts; a new post marks every other member.
void Submit(Peer& peer, const C2G_GuildBBSSubmit& request) {
    const Shared<HallGuild> guild = MemberGuild(peer);
    if (!guild) return;
    const int64_t me = Player(peer).State().player_idx;
    if (request.submit_type == eGuildBBSSubmitType::GetTimeUpdate) {
        guild->board_unread.Remove(me);
    } else {
        for (const auto& member : guild->members) {
            if (member->account_idx != me && !guild->board_unread.Contains(member->account_idx))
                guild->board_unread.Add(member->account_idx);
        }
    }
    GuildHall::Of(peer.GetServer()).Save();
}

// The newest entries of one kind, or those older than the cursor.
void History(Peer& peer, const C2G_GuildHistoryGet& request) {
    G2C_GuildHistoryGetAck reply;
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuild(peer, &member);
    if (!guild) {
        reply.result = eGuildResult::IsNotMember;
        return peer.Send(reply);
    }
    reply.last_user_type = member->guild_user_type;
    const auto& config = Player(peer).Config().guild_config;
    const int most = config && config->read_history_count > 0 ? config->read_history_count : 20;
    reply.history_list = ShareList<Shared<CS_Guild_History>>();
    // The hall keeps them oldest first.
    for (int i = guild->history.Count() - 1; i >= 0 && reply.history_list->Count() < most; --i) {
        const auto& entry = guild->history[i];
        if ((entry->history_type == eGuildHistoryType::User_Donation) != request.get_donation) continue;
        if (request.history_idx > 0 && entry->history_idx >= request.history_idx) continue;
        reply.history_list->Add(entry);
    }
    reply.result =
        request.history_idx > 0 && reply.history_list->IsEmpty() ? eGuildResult::NoMoreHistory : eGuildResult::Success;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    // Read at the start, so that the first reader does not wait for a large board to be read; one that an earlier
    // kind of stand-in kept moves into its files at once, before the players come.
    routes.on_start.push_back([](Server& server) {
        const bool was_kept = !server.StateFolder().empty() && FileExists(JoinPath(server.StateFolder(), kFileName));
        Board& board = Load(server);
        if (!board.is_split && was_kept) Save(server, board, std::nullopt);
    });
    routes.On(SendConfig);
    routes.On(Submit);
    routes.On(History);
    routes.http[std::string(kPrefix) + "notices"] = Notices;
    routes.http[std::string(kPrefix) + "list"] = Posts;
    routes.http[std::string(kPrefix) + "write"] = Write;
    routes.http[std::string(kPrefix) + "modify"] = Modify;
    routes.http[std::string(kPrefix) + "delete"] = Delete;
});

}  // namespace

std::string GuildBoardKey(Server& server, int64_t account_idx) {
    return server.State<Board>().keys.KeyOf(account_idx);
}

}  // namespace zqd::standin
