// The card discussion board: the game server hands out its configuration, and the web host serves its five
// operations as JSON. Every card's board starts with comments of other players; the players' own comments and
// recommendations are kept in the state folder between runs. The configuration's key is each player's own, so the
// board knows who asks by it: a comment is written under the name and level of the key's account, and only its
// writer deletes it.

#include <algorithm>
#include <map>

#include "base/files.h"
#include "base/guards.h"
#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "net/codec/describe.h"
#include "net/codec/record_json.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/web_board.h"
#include "standin/areas/card_discussions.h"
#include "standin/board_keys.h"
#include "standin/client_numbers.h"
#include "standin/json_posts.h"
#include "standin/player.h"
#include "standin/player_rows.h"
#include "standin/server.h"

namespace zqd::standin {

// One comment on a card's board.
struct BoardComment : VRL::Record {
    ZQD_RECORD;
    int32_t idx = 0;
    int32_t card_idn = 0;
    int64_t author = 0;
    int32_t author_level = 0;
    std::string nickname;
    std::string comment;
    double score = 0;
    // Recommendations of players that the stand-in does not know, besides those listed.
    int32_t other_recommends = 0;
    List<int64_t> recommenders;
};
ZQD_DESCRIBE_RECORD(BoardComment, Record, ZQD_FIELD(idx), ZQD_FIELD(card_idn), ZQD_FIELD(author),
                    ZQD_FIELD(author_level), ZQD_FIELD(nickname), ZQD_FIELD(comment), ZQD_FIELD(score),
                    ZQD_FIELD(other_recommends), ZQD_FIELD(recommenders));

struct BoardFile : VRL::Record {
    ZQD_RECORD;
    int32_t next_idx = 1;
    // The cards whose boards have their first comments.
    List<int32_t> seeded_cards;
    List<Shared<BoardComment>> comments;
};
ZQD_DESCRIBE_RECORD(BoardFile, Record, ZQD_FIELD(next_idx), ZQD_FIELD(seeded_cards), ZQD_FIELD(comments));

namespace {

using namespace CardDiscussion;

constexpr const char* kPrefix = "/board/";
constexpr const char* kFileName = "card_discussion.json";
constexpr int kPageSize = 10;
// A client may ask for a page of another size, up to this.
constexpr int kMostRowsOnAPage = 100;
constexpr int kMaxCharacters = 100;
constexpr int kDelaySeconds = 3;
constexpr int kSeededComments = 23;
constexpr int kBestCount = 2;
constexpr int kBestLeast = 5;
// A fourth write of one account within this time is refused.
constexpr int kBurstWrites = 3;
constexpr int kBurstSeconds = 60;
// Authors of the first comments; no account of the stand-in has such an index.
constexpr int64_t kOtherAuthor = 9'000'000'000'000'000'001;

const char* const kOtherNames[] = {"Ria", "Toma", "Seren", "Kaito", "Mira", "Bram", "Yuna"};
const char* const kOtherComments[] = {
    "Strong in the second tower, keep it at the front.",
    "Needs a few enchants before it shines.",
    "Pairs well with a healer.",
    "My favourite card of its race!",
    "Decent early on, falls off later.",
    "Levelled it to the cap and never looked back.",
    "The [pre]art[/pre] is lovely.",
};

struct CardBoard {
    bool loaded = false;
    BoardFile file;
    // By account, the times of its latest writes; not kept between runs.
    std::map<int64_t, List<DateTime>> writes;
    BoardKeys keys{"discussion-"};
};

CardBoard& Load(Server& server) {
    CardBoard& board = server.State<CardBoard>();
    server.NoteStateRead();
    if (!std::exchange(board.loaded, true)) LoadStateFile(server, kFileName, "", board.file);
    return board;
}

void Save(Server& server, const CardBoard& board) {
    SaveStateFile(server, kFileName, board.file);
}

void Seed(CardBoard& board, int card_idn) {
    if (board.file.seeded_cards.Contains(card_idn)) return;
    board.file.seeded_cards.Add(card_idn);
    for (int i = 0; i < kSeededComments; ++i) {
        const auto comment = MakeShared<BoardComment>();
        comment->idx = board.file.next_idx++;
        comment->card_idn = card_idn;
        comment->author = kOtherAuthor + i;
        comment->author_level = 10 + (i * 7) % 50;
        comment->nickname = std::string(kOtherNames[i % std::size(kOtherNames)]) + std::to_string(i + 1);
        comment->comment = kOtherComments[i % std::size(kOtherComments)];
        comment->score = 1 + (i * 3) % 5;
        comment->other_recommends = (i * 5) % 13;
        board.file.comments.Add(comment);
    }
}

int RecommendCount(const BoardComment& comment) {
    return comment.other_recommends + comment.recommenders.Count();
}

Shared<CD_CardDiscussion> Shown(const BoardComment& comment, int64_t asker, int row) {
    const auto shown = MakeShared<CD_CardDiscussion>();
    shown->AccountIdx = comment.author;
    shown->AccountLevel = comment.author_level;
    shown->Comment = comment.comment;
    shown->CommentIdx = comment.idx;
    shown->IsRecommend = comment.recommenders.Contains(asker);
    shown->Nickname = comment.nickname;
    shown->RecommendCount = RecommendCount(comment);
    shown->RowNum = row;
    shown->Score = comment.score;
    return shown;
}

Shared<BoardComment> FindComment(CardBoard& board, int idx) {
    for (const Shared<BoardComment>& comment : board.file.comments) {
        if (comment->idx == idx) return comment;
    }
    return nullptr;
}

List<Shared<BoardComment>> CommentsOf(CardBoard& board, int card_idn) {
    List<Shared<BoardComment>> found;
    for (const Shared<BoardComment>& comment : board.file.comments) {
        if (comment->card_idn == card_idn) found.Add(comment);
    }
    return found;
}

template <class Reply>
HttpResponse Refuse(eCARD_DISCUSSION_ERROR_TYPE code, std::string message) {
    return JsonRefusal<Reply>(ToNumber(code), std::move(message));
}

// The request when it reads and bears a key that the game server handed out, to the account that the request names;
// else none, and the refusal to send. The protocol has one code for a request that the board does not take from its
// asker.
template <class Request, class Reply>
std::optional<Request> Admit(Server& server, const HttpRequest& http, HttpResponse& refusal) {
    std::optional<Request> request = ReadJsonPost<Request>(http);
    if (!request) {
        refusal = Refuse<Reply>(eCARD_DISCUSSION_ERROR_TYPE::NotExistsData, "Unreadable request.");
        return std::nullopt;
    }
    const BoardAsker asker = AskerOf(server.State<CardBoard>().keys, *request);
    if (asker.refusal == BoardAsker::Refusal::UnknownKey) {
        refusal = Refuse<Reply>(eCARD_DISCUSSION_ERROR_TYPE::InvalidApp, "The board does not know this key.");
        request.reset();
    } else if (asker.refusal == BoardAsker::Refusal::OtherAccount) {
        refusal = Refuse<Reply>(eCARD_DISCUSSION_ERROR_TYPE::InvalidApp, "This key is another account's.");
        request.reset();
    }
    return request;
}

// The name and level of the account, as its own state has them now; none for an account that the stand-in does not
// keep.
struct Writer {
    std::string nickname;
    int32_t level = 0;
};

std::optional<Writer> WriterOf(Server& server, int64_t account_idx) {
    std::optional<Writer> writer;
    if (const std::optional<PlayerRow> row = RowOfPlayer(server, account_idx))
        writer = Writer{row->nick_name, row->level};
    return writer;
}

HttpResponse GetList(Server& server, const HttpRequest& http) {
    HttpResponse refusal;
    const auto request = Admit<CD_GetDiscussion, CD_GetDiscussionAck>(server, http, refusal);
    if (!request) return refusal;
    for (const auto& why : {OutOfRange(request->row_size, 1, kMostRowsOnAPage, "The page's size"),
                            OutOfRange(request->last_row_num, 0, INT32_MAX, "The rows already shown")}) {
        if (why) return Refuse<CD_GetDiscussionAck>(eCARD_DISCUSSION_ERROR_TYPE::NotExistsData, *why);
    }
    CardBoard& board = Load(server);
    Seed(board, request->card_idn);
    List<Shared<BoardComment>> comments = CommentsOf(board, request->card_idn);
    CD_GetDiscussionAck reply;
    double total = 0;
    for (const Shared<BoardComment>& comment : comments) total += comment->score;
    reply.TotalScore = comments.IsEmpty() ? 0 : total / comments.Count();

    List<Shared<BoardComment>> best = comments;
    std::stable_sort(best.begin(), best.end(),
                     [](const auto& a, const auto& b) { return RecommendCount(*a) > RecommendCount(*b); });
    for (int i = 0; i < std::min(kBestCount, best.Count()); ++i) {
        if (RecommendCount(*best[i]) >= kBestLeast) reply.BestInfo.Add(Shown(*best[i], request->account_idx, 0));
    }

    // Newest first, or the most recommended first.
    std::stable_sort(comments.begin(), comments.end(), [&](const auto& a, const auto& b) {
        if (request->sort_type == 2 && RecommendCount(*a) != RecommendCount(*b)) {
            return RecommendCount(*a) > RecommendCount(*b);
        }
        return a->idx > b->idx;
    });
    // Rows past the last make an empty page.
    for (int row = request->last_row_num; row < comments.Count() && row - request->last_row_num < request->row_size;
         ++row) {
        reply.DisscussionInfo.Add(Shown(*comments[row], request->account_idx, row + 1));
    }
    return JsonAnswer(reply);
}

HttpResponse GetDetail(Server& server, const HttpRequest& http) {
    HttpResponse refusal;
    const auto request = Admit<CD_GetDiscussionDetail, CD_GetDiscussionDetailAck>(server, http, refusal);
    if (!request) return refusal;
    CD_GetDiscussionDetailAck reply;
    for (const Shared<BoardComment>& comment : CommentsOf(Load(server), request->card_idn)) {
        if (comment->author == request->account_idx) reply.DisscussionDetailInfo.Add(Shown(*comment, 0, 0));
    }
    return JsonAnswer(reply);
}

// One comment a player on each card; a second write changes it. A comment is one line of shown characters, as the
// write popup sends it; a change of the score alone keeps the comment.
HttpResponse Write(Server& server, const HttpRequest& http) {
    HttpResponse refusal;
    const auto request = Admit<CD_WriteDiscussion, CD_WriteDiscussionAck>(server, http, refusal);
    if (!request) return refusal;
    const std::optional<Writer> writer = WriterOf(server, request->account_idx);
    if (!writer || request->score < 0 || request->score > 5 ||
        (request->score_only ? Utf16Length(request->comment) > kMaxCharacters
                             : !FitsBoard(request->comment, kMaxCharacters))) {
        return Refuse<CD_WriteDiscussionAck>(eCARD_DISCUSSION_ERROR_TYPE::NotExistsData, "The comment is refused.");
    }
    CardBoard& board = Load(server);
    List<DateTime>& writes = board.writes[request->account_idx];
    writes.RemoveAll([&](DateTime time) { return time.AddSeconds(kBurstSeconds) <= server.Now(); });
    if (writes.Count() >= kBurstWrites) {
        return Refuse<CD_WriteDiscussionAck>(eCARD_DISCUSSION_ERROR_TYPE::ContinuousThreeRegist, "");
    }
    writes.Add(server.Now());
    Seed(board, request->card_idn);
    Shared<BoardComment> own;
    for (const Shared<BoardComment>& comment : CommentsOf(board, request->card_idn)) {
        if (comment->author == request->account_idx) own = comment;
    }
    if (!own) {
        own = MakeShared<BoardComment>();
        own->idx = board.file.next_idx++;
        own->card_idn = request->card_idn;
        own->author = request->account_idx;
        board.file.comments.Add(own);
    }
    // The name and level that the request gives are the client's word: the account has its own.
    own->author_level = writer->level;
    own->nickname = writer->nickname;
    own->score = request->score;
    if (!request->score_only) own->comment = request->comment;
    Save(server, board);
    CD_WriteDiscussionAck reply;
    reply.CommentIdx = own->idx;
    return JsonAnswer(reply);
}

HttpResponse Delete(Server& server, const HttpRequest& http) {
    HttpResponse refusal;
    const auto request = Admit<CD_DeleteDiscussion, CD_DeleteDiscussionAck>(server, http, refusal);
    if (!request) return refusal;
    CardBoard& board = Load(server);
    const Shared<BoardComment> comment = FindComment(board, request->comment_idx);
    // Only its author may delete a comment.
    if (!comment || comment->author != request->account_idx) {
        return Refuse<CD_DeleteDiscussionAck>(eCARD_DISCUSSION_ERROR_TYPE::NotExistsComment, "");
    }
    board.file.comments.Remove(comment);
    Save(server, board);
    CD_DeleteDiscussionAck reply;
    reply.DeleteCommentIdx = request->comment_idx;
    return JsonAnswer(reply);
}

HttpResponse Recommend(Server& server, const HttpRequest& http) {
    HttpResponse refusal;
    const auto request = Admit<CD_RecommendDiscussion, CD_RecommendDiscussionAck>(server, http, refusal);
    if (!request) return refusal;
    CardBoard& board = Load(server);
    const Shared<BoardComment> comment = FindComment(board, request->comment_idx);
    if (!comment) return Refuse<CD_RecommendDiscussionAck>(eCARD_DISCUSSION_ERROR_TYPE::NotExistsComment, "");
    if (comment->author == request->account_idx) {
        return Refuse<CD_RecommendDiscussionAck>(eCARD_DISCUSSION_ERROR_TYPE::CantRecommendMyComment, "");
    }
    const bool has = comment->recommenders.Contains(request->account_idx);
    if (request->set_recommend && has) {
        return Refuse<CD_RecommendDiscussionAck>(eCARD_DISCUSSION_ERROR_TYPE::DuplicationRecommend, "");
    }
    if (request->set_recommend) comment->recommenders.Add(request->account_idx);
    if (!request->set_recommend) comment->recommenders.Remove(request->account_idx);
    Save(server, board);
    CD_RecommendDiscussionAck reply;
    reply.RecommendCommentIdx = comment->idx;
    reply.RecommendCount = RecommendCount(*comment);
    reply.IsRecommend = request->set_recommend;
    return JsonAnswer(reply);
}

void SendConfig(Peer& peer, const C2G_CardDiscussion&) {
    const auto config = MakeShared<CS_CardDiscussionConfig>();
    config->get_discussion_count_at_time = kPageSize;
    config->max_input_character = kMaxCharacters;
    config->input_delay_time_secound = kDelaySeconds;
    config->public_key = CardDiscussionKey(peer.GetServer(), Player(peer).State().player_idx);
    config->discussion_url = peer.GetServer().Http().Address(kPrefix);
    config->get_best_discussion_list = "best";
    config->get_discussion_list = "list";
    config->write_discussion = "write";
    config->delete_discussion = "delete";
    config->recommend_discussion = "recommend";
    config->detail_discussion = "detail";
    G2C_CardDiscussionAck reply;
    reply.carddiscussion_config = config;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SendConfig);
    routes.http[std::string(kPrefix) + "list"] = GetList;
    routes.http[std::string(kPrefix) + "detail"] = GetDetail;
    routes.http[std::string(kPrefix) + "write"] = Write;
    routes.http[std::string(kPrefix) + "delete"] = Delete;
    routes.http[std::string(kPrefix) + "recommend"] = Recommend;
});

}  // namespace

std::string CardDiscussionKey(Server& server, int64_t account_idx) {
    return server.State<CardBoard>().keys.KeyOf(account_idx);
}

}  // namespace zqd::standin
