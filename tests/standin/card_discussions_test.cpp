// The stand-in's card discussion board: each player's own key, the writer's name, paging, the author's rights and
// comments kept across a restart. The writers are sample accounts: "veteran" (Ashenvow) and "newcomer".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "base/json.h"
#include "net/codec/record_json.h"
#include "net/packets/account_login.h"
#include "net/packets/web_board.h"
#include "standin/areas/card_discussions.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

using namespace CardDiscussion;

constexpr int kCard = 1001;
// No account of the stand-in has it.
constexpr int64_t kNobody = 9'007'199'254'740'993;

// Calls the board's HTTP handlers directly inside the test process, so no socket or client is
// involved. Each helper fills one request record, passes it through Post and hands back the reply
// or just its error code. A test calls Start first: until then the server is null and both account
// numbers are 0, for which Key gives a made-up key.
class CardBoard : public testing::Test {
protected:
    void Start() {
        // The old server has to be gone before the new one is built. With the assignment alone,
        // make_unique would construct the second while the first still held the same state folder.
        server.reset();
        // The folder stays the same for the whole test, so a second Start finds what the first
        // server kept. The manual clock makes time pass only when a test steps it.
        server = std::make_unique<Server>(ServerOptions{.state_folder = folder / "state", .manual_clock = true});
        author = State("veteran").player_idx;
        other = State("newcomer").player_idx;
    }

    const G2C_AccountLoginAck& State(const std::string& sample) {
        return Player(*server, *server->GetAccounts().Find(sample)).State();
    }

    // The key that the board's configuration hands the account, or none for 0.
    std::string Key(int64_t holder) { return holder != 0 ? CardDiscussionKey(*server, holder) : "guess"; }

    // Reply appears in no parameter, so the caller has to name it. The HTTP status is not looked
    // at: a refusal shows in the ErrorCode of the parsed body.
    template <class Reply>
    Reply Post(const std::string& operation, const VRL::Record& request) {
        const HttpResponse answer = server->GetRoutes().http.at("/board/" + operation)(
            *server, {"POST", "/board/" + operation, {}, {}, VRL::ToJson(request).ToString()});
        Reply reply;
        // Keys of the answer that the reply record does not have are skipped instead of failing
        // the parse.
        VRL::ReadJson(Json::Parse(answer.body), reply, {.ignore_unknown_keys = true});
        return reply;
    }

    // An overload, because a default argument cannot name a non-static member such as other. Pages
    // are therefore seen through the newcomer's eyes unless a test says otherwise.
    CD_GetDiscussionAck List(int last_row) { return List(last_row, other); }
    // last_row is the number of rows already read: 0 for the first page, 10 for the second at the
    // default size. The order is by newest, so a comment just written comes first.
    CD_GetDiscussionAck List(int last_row, int64_t asker, std::optional<int64_t> key_holder = {}, int row_size = 10) {
        CD_GetDiscussion request;
        request.account_idx = asker;
        request.card_idn = kCard;
        request.last_row_num = last_row;
        // Leaving key_holder out and passing 0 differ: without it the asker's own key is sent,
        // while 0 counts as a given value and sends the made-up key.
        request.public_key = Key(key_holder.value_or(asker));
        request.row_size = row_size;
        request.sort_type = ToNumber(eCARD_DISCUSSION_ORDER_TYPE::New);
        return Post<CD_GetDiscussionAck>("list", request);
    }

    CD_WriteDiscussionAck Write(const std::string& comment, double score, bool score_only = false) {
        return Write(comment, score, score_only, author);
    }
    CD_WriteDiscussionAck Write(const std::string& comment, double score, bool score_only, int64_t writer,
                                std::optional<int64_t> key_holder = {}) {
        CD_WriteDiscussion request;
        request.account_idx = writer;
        // This level and the 5000-letter nickname below are false claims on purpose. Writes still
        // succeed with them, and the tests compare the kept comment with the account's own name
        // and level.
        request.account_level = 99;
        request.card_idn = kCard;
        request.comment = comment;
        request.nickname = std::string(5000, 'N');
        request.public_key = Key(key_holder.value_or(writer));
        request.score = score;
        request.score_only = score_only;
        return Post<CD_WriteDiscussionAck>("write", request);
    }

    int Delete(int comment, int64_t account, std::optional<int64_t> key_holder = {}) {
        CD_DeleteDiscussion request;
        request.account_idx = account;
        request.comment_idx = comment;
        request.public_key = Key(key_holder.value_or(account));
        return Post<CD_DeleteDiscussionAck>("delete", request).ErrorCode;
    }

    // Returns the whole reply, since tests need the new count as well as the error code. With set
    // false the recommendation is taken back.
    CD_RecommendDiscussionAck Recommend(int comment, int64_t account, bool set,
                                        std::optional<int64_t> key_holder = {}) {
        CD_RecommendDiscussion request;
        request.account_idx = account;
        request.comment_idx = comment;
        request.public_key = Key(key_holder.value_or(account));
        request.set_recommend = set;
        return Post<CD_RecommendDiscussionAck>("recommend", request);
    }

    int Detail(int64_t account, std::optional<int64_t> key_holder = {}) {
        CD_GetDiscussionDetail request;
        request.account_idx = account;
        request.card_idn = kCard;
        request.public_key = Key(key_holder.value_or(account));
        return Post<CD_GetDiscussionDetailAck>("detail", request).ErrorCode;
    }

    // Declared before the server so that it is destroyed after it: members go in reverse order,
    // and the server must not outlive the folder with its state.
    TempFolder folder;
    std::unique_ptr<Server> server;
    int64_t author = 0;
    int64_t other = 0;
};

constexpr int kInvalidApp = ToNumber(eCARD_DISCUSSION_ERROR_TYPE::InvalidApp);
constexpr int kRefused = ToNumber(eCARD_DISCUSSION_ERROR_TYPE::NotExistsData);
constexpr int kNoComment = ToNumber(eCARD_DISCUSSION_ERROR_TYPE::NotExistsComment);

// The key names its holder: every operation is refused with a key that the board did not hand out, or with another
// player's key for the account that the request names; a comment is kept under the name and level of the writer's
// account, whatever the request says.
TEST_F(CardBoard, TheKeyNamesItsHolderWhoseAccountNamesTheComment) {
    Start();
    const int own = Write("Cold and strong.", 4).CommentIdx;
    ASSERT_GT(own, 0);
    // Gives the five operations one signature, so that the loop can try each with the same wrong
    // pairs of account and key. The lambdas aim at the author's comment, which the checks after
    // the loop expect unchanged.
    const std::pair<const char*, std::function<int(int64_t account, int64_t key_holder)>> operations[] = {
        {"list", [&](int64_t account, int64_t holder) { return List(0, account, holder).ErrorCode; }},
        {"detail", [&](int64_t account, int64_t holder) { return Detail(account, holder); }},
        {"write",
         [&](int64_t account, int64_t holder) { return Write("Mine now.", 1, false, account, holder).ErrorCode; }},
        {"delete", [&](int64_t account, int64_t holder) { return Delete(own, account, holder); }},
        {"recommend", [&](int64_t account, int64_t holder) { return Recommend(own, account, true, holder).ErrorCode; }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_EQ(operation(author, 0), kInvalidApp) << "a key that the board did not hand out";
        EXPECT_EQ(operation(author, other), kInvalidApp) << "another player's key names that player";
        EXPECT_EQ(operation(other, author), kInvalidApp);
    }
    EXPECT_EQ(Delete(own, other), kNoComment) << "a player deletes only its own comment";
    // The key matches the account named here, so the request gets past the key check and is
    // refused for the missing account, hence a different code from those above.
    EXPECT_EQ(Write("Who am I?", 3, false, kNobody).ErrorCode, kRefused)
        << "an account that the stand-in does not keep";

    // Read after all the attempts: had one got through, the comment would be gone, carry the text
    // "Mine now." or show a recommendation.
    const CD_GetDiscussionAck page = List(0);
    ASSERT_FALSE(page.DisscussionInfo.IsEmpty());
    const CD_CardDiscussion& newest = *page.DisscussionInfo.First();
    EXPECT_EQ(newest.CommentIdx, own) << "nothing was deleted";
    EXPECT_EQ(newest.Comment, "Cold and strong.");
    EXPECT_EQ(newest.RecommendCount, 0);
    EXPECT_EQ(newest.AccountIdx, author);
    EXPECT_EQ(newest.Nickname, "Ashenvow") << "not the name that the request gave";
    EXPECT_EQ(newest.AccountLevel, State("veteran").level);
}

TEST_F(CardBoard, ACommentIsOneLineOfShownCharactersWithinTheLimit) {
    Start();
    // The string with a NUL needs its explicit length, as the constructor from a plain literal
    // would stop at "a".
    for (const std::string& comment :
         {std::string("   "), std::string(101, 'a'), std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3),
          std::string("a\x1b[2Jb"), std::string("a\u202Eb"), std::string("a\u2028b"), std::string("a\u2029b"),
          std::string("a\u0085b"), std::string("a\u009Bb"), std::string("a\u200Eb"), std::string("a\u200Fb"),
          std::string("a\u061Cb"), std::string("a\uFEFFb"), std::string("a\uFFFDb")}) {
        EXPECT_EQ(Write(comment, 3).ErrorCode, kRefused) << testing::PrintToString(comment);
    }
    // Exactly at the limit, where 101 was refused. It also shows that refused writes do not use up
    // the allowance of three a minute, since the clock has not moved.
    EXPECT_EQ(Write(std::string(100, 'a'), 3).ErrorCode, 0);
    EXPECT_EQ(Write("", 2, true).ErrorCode, 0) << "a change of the score alone has no comment";
}

TEST_F(CardBoard, PagesEndWithAnEmptyOneAndBestCommentsComeWithEach) {
    Start();
    int shown = 0;
    // Only an empty page ends the loop. The best comments are checked before the break, so they
    // are required with that last page too.
    for (int last_row = 0;; last_row += 10) {
        const CD_GetDiscussionAck page = List(last_row);
        EXPECT_EQ(page.ErrorCode, 0);
        EXPECT_FALSE(page.BestInfo.IsEmpty());
        if (page.DisscussionInfo.IsEmpty()) break;
        shown += page.DisscussionInfo.Count();
    }
    EXPECT_GT(shown, 20);
    // So does one at the end of the numbers; a page's size or a count of rows out of its range is refused with the
    // reason.
    const CD_GetDiscussionAck far = List(INT32_MAX, other, {}, 100);
    EXPECT_EQ(far.ErrorCode, 0);
    EXPECT_TRUE(far.DisscussionInfo.IsEmpty());
    for (const auto& [last_row, size] :
         {std::pair(0, 0), std::pair(0, 101), std::pair(0, INT32_MIN), std::pair(-1, 10), std::pair(INT32_MIN, 10)}) {
        const CD_GetDiscussionAck refused = List(last_row, other, {}, size);
        EXPECT_EQ(refused.ErrorCode, ToNumber(eCARD_DISCUSSION_ERROR_TYPE::NotExistsData)) << last_row << " " << size;
        EXPECT_THAT(refused.ErrorMsg, testing::HasSubstr("out of the range")) << last_row << " " << size;
        EXPECT_TRUE(refused.DisscussionInfo.IsEmpty());
    }
}

TEST_F(CardBoard, OnlyTheAuthorDeletesAndNobodyRecommendsTwice) {
    Start();
    const int own = Write("Cold and strong.", 4).CommentIdx;
    ASSERT_GT(own, 0);
    // The empty text is accepted because only the score changes, and the reply carries the number
    // of the existing comment.
    EXPECT_EQ(Write("", 2, true).CommentIdx, own) << "a second write changes the one comment";
    EXPECT_EQ(Recommend(own, author, true).ErrorCode, ToNumber(eCARD_DISCUSSION_ERROR_TYPE::CantRecommendMyComment));
    EXPECT_EQ(Recommend(own, other, true).RecommendCount, 1);
    EXPECT_EQ(Recommend(own, other, true).ErrorCode, ToNumber(eCARD_DISCUSSION_ERROR_TYPE::DuplicationRecommend));
    EXPECT_EQ(Recommend(own, other, false).RecommendCount, 0);
    EXPECT_EQ(Delete(own, other), ToNumber(eCARD_DISCUSSION_ERROR_TYPE::NotExistsComment));
    EXPECT_EQ(Delete(own, author), 0);
    EXPECT_EQ(Delete(own, author), ToNumber(eCARD_DISCUSSION_ERROR_TYPE::NotExistsComment));
    // The third accepted write after the first comment and its change of score; deleting the
    // comment gave none of them back. The next one is therefore the fourth in the same minute and
    // is refused.
    EXPECT_EQ(Write("Third within the minute.", 3).ErrorCode, 0);
    EXPECT_EQ(Write("One too many.", 3).ErrorCode, ToNumber(eCARD_DISCUSSION_ERROR_TYPE::ContinuousThreeRegist));
    // Just over a minute, so the three earlier writes no longer count.
    server->GetClock().Step(TimeSpan::FromSeconds(61));
    EXPECT_EQ(Write("A minute later.", 3).ErrorCode, 0);
}

TEST_F(CardBoard, CommentsAndRecommendationsOutliveARestart) {
    Start();
    const int own = Write("Cold and strong.", 4).CommentIdx;
    // Moves the score from 4 to 2 and leaves the text, so the restart has to bring back the
    // changed score together with the first text.
    Write("", 2, true);
    Recommend(own, other, true);
    Start();
    const CD_GetDiscussionAck page = List(0);
    ASSERT_FALSE(page.DisscussionInfo.IsEmpty());
    const CD_CardDiscussion& newest = *page.DisscussionInfo.First();
    EXPECT_EQ(newest.CommentIdx, own);
    EXPECT_EQ(newest.AccountIdx, author);
    EXPECT_EQ(newest.Comment, "Cold and strong.");
    EXPECT_EQ(newest.Score, 2);
    EXPECT_EQ(newest.RecommendCount, 1);
    // True because List asks as the newcomer, who gave the recommendation before the restart.
    EXPECT_TRUE(newest.IsRecommend);
}

}  // namespace
}  // namespace zqd::standin
