// The stand-in's card discussion board: paging, the author's rights and comments kept across a restart.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "base/json.h"
#include "net/codec/record_json.h"
#include "net/packets/web_board.h"
#include "standin/server.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

using namespace CardDiscussion;

constexpr const char* kKey = "standin-board";
constexpr int kCard = 1001;
// Beyond what a double holds exactly.
constexpr int64_t kAuthor = 9'007'199'254'740'993;
constexpr int64_t kOther = 77;

class CardBoard : public testing::Test {
protected:
    void Start() {
        server.reset();
        server = std::make_unique<Server>(ServerOptions{.state_folder = folder / "state", .manual_clock = true});
    }

    template <class Reply>
    Reply Post(const std::string& operation, const VRL::Record& request) {
        const HttpResponse answer = server->GetRoutes().http.at("/board/" + operation)(
            *server, {"POST", "/board/" + operation, {}, {}, VRL::ToJson(request).ToString()});
        Reply reply;
        VRL::ReadJson(Json::Parse(answer.body), reply, {.ignore_unknown_keys = true});
        return reply;
    }

    CD_GetDiscussionAck List(int last_row, int64_t asker = kOther) {
        CD_GetDiscussion request;
        request.account_idx = asker;
        request.card_idn = kCard;
        request.last_row_num = last_row;
        request.public_key = kKey;
        request.row_size = 10;
        request.sort_type = ToNumber(eCARD_DISCUSSION_ORDER_TYPE::New);
        return Post<CD_GetDiscussionAck>("list", request);
    }

    CD_WriteDiscussionAck Write(const std::string& comment, double score, bool score_only = false) {
        CD_WriteDiscussion request;
        request.account_idx = kAuthor;
        request.account_level = 30;
        request.card_idn = kCard;
        request.comment = comment;
        request.nickname = "Ashen";
        request.public_key = kKey;
        request.score = score;
        request.score_only = score_only;
        return Post<CD_WriteDiscussionAck>("write", request);
    }

    int Delete(int comment, int64_t account) {
        CD_DeleteDiscussion request;
        request.account_idx = account;
        request.comment_idx = comment;
        request.public_key = kKey;
        return Post<CD_DeleteDiscussionAck>("delete", request).ErrorCode;
    }

    CD_RecommendDiscussionAck Recommend(int comment, int64_t account, bool set) {
        CD_RecommendDiscussion request;
        request.account_idx = account;
        request.comment_idx = comment;
        request.public_key = kKey;
        request.set_recommend = set;
        return Post<CD_RecommendDiscussionAck>("recommend", request);
    }

    TempFolder folder;
    std::unique_ptr<Server> server;
};

TEST_F(CardBoard, PagesEndWithAnEmptyOneAndBestCommentsComeWithEach) {
    Start();
    int shown = 0;
    for (int last_row = 0;; last_row += 10) {
        const CD_GetDiscussionAck page = List(last_row);
        EXPECT_EQ(page.ErrorCode, 0);
        EXPECT_FALSE(page.BestInfo.IsEmpty());
        if (page.DisscussionInfo.IsEmpty()) break;
        shown += page.DisscussionInfo.Count();
    }
    EXPECT_GT(shown, 20);

    CD_GetDiscussion wrong_key;
    wrong_key.card_idn = kCard;
    EXPECT_EQ(Post<CD_GetDiscussionAck>("list", wrong_key).ErrorCode,
              ToNumber(eCARD_DISCUSSION_ERROR_TYPE::InvalidApp));
}

TEST_F(CardBoard, OnlyTheAuthorDeletesAndNobodyRecommendsTwice) {
    Start();
    const int own = Write("Cold and strong.", 4).CommentIdx;
    ASSERT_GT(own, 0);
    EXPECT_EQ(Write("", 2, true).CommentIdx, own) << "a second write changes the one comment";
    EXPECT_EQ(Recommend(own, kAuthor, true).ErrorCode, ToNumber(eCARD_DISCUSSION_ERROR_TYPE::CantRecommendMyComment));
    EXPECT_EQ(Recommend(own, kOther, true).RecommendCount, 1);
    EXPECT_EQ(Recommend(own, kOther, true).ErrorCode, ToNumber(eCARD_DISCUSSION_ERROR_TYPE::DuplicationRecommend));
    EXPECT_EQ(Recommend(own, kOther, false).RecommendCount, 0);
    EXPECT_EQ(Delete(own, kOther), ToNumber(eCARD_DISCUSSION_ERROR_TYPE::NotExistsComment));
    EXPECT_EQ(Delete(own, kAuthor), 0);
    EXPECT_EQ(Delete(own, kAuthor), ToNumber(eCARD_DISCUSSION_ERROR_TYPE::NotExistsComment));
    EXPECT_EQ(Write("Third within the minute.", 3).ErrorCode, 0);
    EXPECT_EQ(Write("One too many.", 3).ErrorCode, ToNumber(eCARD_DISCUSSION_ERROR_TYPE::ContinuousThreeRegist));
    server->GetClock().Step(TimeSpan::FromSeconds(61));
    EXPECT_EQ(Write("A minute later.", 3).ErrorCode, 0);
}

TEST_F(CardBoard, CommentsAndRecommendationsOutliveARestart) {
    Start();
    const int own = Write("Cold and strong.", 4).CommentIdx;
    Write("", 2, true);
    Recommend(own, kOther, true);
    Start();
    const CD_GetDiscussionAck page = List(0);
    ASSERT_FALSE(page.DisscussionInfo.IsEmpty());
    const CD_CardDiscussion& newest = *page.DisscussionInfo.First();
    EXPECT_EQ(newest.CommentIdx, own);
    EXPECT_EQ(newest.AccountIdx, kAuthor);
    EXPECT_EQ(newest.Comment, "Cold and strong.");
    EXPECT_EQ(newest.Score, 2);
    EXPECT_EQ(newest.RecommendCount, 1);
    EXPECT_TRUE(newest.IsRecommend);
}

}  // namespace
}  // namespace zqd::standin
