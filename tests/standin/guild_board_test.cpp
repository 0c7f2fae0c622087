// The stand-in's guild board: each member's own key, the members' rights to write, change and delete, the writer's
// name, paging at any page number, and posts kept across a restart. The sample guild 1 has a manager (700103) and plain
// members (700102, 700104) besides its master.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "base/json.h"
#include "net/codec/record_json.h"
#include "net/packets/web_board.h"
#include "standin/areas/guilds.h"
#include "standin/server.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

using namespace GuildBoard;

constexpr int64_t kGuild = 1;
constexpr int64_t kMember = 700102;
constexpr int64_t kManager = 700103;
constexpr int64_t kOtherMember = 700104;
// A player of another guild.
constexpr int64_t kStranger = 555;
// The sample's posts: a notice of the master, and a post of the first member.
constexpr int kMastersNotice = 1;
constexpr int kMembersPost = 3;

class GuildBoardService : public testing::Test {
protected:
    GuildBoardService() { Start(); }

    void Start() {
        server.reset();
        server = std::make_unique<Server>(ServerOptions{.state_folder = folder / "state", .manual_clock = true});
    }

    template <class Reply>
    Reply Post(const std::string& operation, const VRL::Record& request) {
        const HttpResponse answer = server->GetRoutes().http.at("/guildboard/" + operation)(
            *server, {"POST", "/guildboard/" + operation, {}, {}, VRL::ToJson(request).ToString()});
        Reply reply;
        VRL::ReadJson(Json::Parse(answer.body), reply, {.ignore_unknown_keys = true});
        return reply;
    }

    // The request of the account with the key that the board's configuration hands it, or with another's.
    template <class Request>
    Request Asked(int64_t account, int64_t key_holder = 0) {
        Request request;
        request.public_key = GuildBoardKey(*server, key_holder != 0 ? key_holder : account);
        request.guild_idx = kGuild;
        request.account_idx = account;
        return request;
    }

    int Write(int64_t account, int board_type, const std::string& content) {
        auto request = Asked<GB_WriteGuildBoard>(account);
        request.nickname = "Somebody Else";
        request.board_type = board_type;
        request.content = content;
        return Post<GB_WriteGuildBoardAck>("write", request).ErrorCode;
    }

    int Modify(int64_t account, int board_idx) {
        auto request = Asked<GB_ModifyGuildBoard>(account);
        request.board_idx = board_idx;
        request.content = "Changed.";
        return Post<GB_ModifyGuildBoardAck>("modify", request).ErrorCode;
    }

    int Delete(int64_t account, int board_idx, int64_t key_holder = 0) {
        auto request = Asked<GB_DeleteGuildBoard>(account, key_holder);
        request.board_idx = board_idx;
        return Post<GB_DeleteGuildBoardAck>("delete", request).ErrorCode;
    }

    GB_GetGuildBoardListAck Page(int page, int64_t reader = kMember, int row_size = 3) {
        GB_GetGuildBoardList request;
        request.public_key = GuildBoardKey(*server, reader);
        request.guild_idx = kGuild;
        request.row_size = row_size;
        request.now_page = page;
        return Post<GB_GetGuildBoardListAck>("list", request);
    }

    TempFolder folder;
    std::unique_ptr<Server> server;
};

// The key names its holder: a request that names another account, or a guild that the holder is no member of, is
// refused, whatever it writes; a post is kept under the name of the writer's member record.
TEST_F(GuildBoardService, TheKeyNamesItsHolderWhoseMemberRecordNamesThePost) {
    auto wrong_key = Asked<GB_WriteGuildBoard>(kMember);
    wrong_key.public_key = "guess";
    wrong_key.board_type = 2;
    wrong_key.content = "Hello";
    EXPECT_EQ(Post<GB_WriteGuildBoardAck>("write", wrong_key).ErrorCode, 101);
    EXPECT_EQ(Write(kStranger, 2, "Hello"), 102) << "no member of the guild";
    EXPECT_EQ(Page(1, kStranger).ErrorCode, 102) << "nor does it read the board";
    EXPECT_EQ(Delete(kMember, kMembersPost, kOtherMember), 108) << "another member's key names that member";
    EXPECT_EQ(Delete(kMember, kMembersPost, kStranger), 108);
    EXPECT_EQ(Page(1).TotalRowCount, 7) << "nothing was deleted";

    ASSERT_EQ(Write(kMember, 2, "Mine"), 0);
    EXPECT_EQ(Page(1).GuildBoardInfo[0]->Nickname, "Corwin") << "not the name that the request gave";
    EXPECT_EQ(Page(1).GuildBoardInfo[0]->AccountIdx, kMember);
}

TEST_F(GuildBoardService, APostIsOneLineOfShownCharactersWithinTheLimit) {
    for (const std::string& content :
         {std::string("   "),          std::string(101, 'a'),      std::string("a\nb"),     std::string("a\0b", 3),
          std::string("a\x1b[2Jb"),    std::string("a\u202Eb"),    std::string("a\u2028b"), std::string("a\u2029b"),
          std::string("a\u0085b"),     std::string("a\u009Bb"),    std::string("a\u200Eb"), std::string("a\u200Fb"),
          std::string("a\u061Cb"),     std::string("a\uFEFFb"),    std::string("a\uFFFDb"), std::string("a\u200Bb"),
          std::string("a\u2060b"),     std::string("a\u00ADb"),    std::string("a\u3164b"), std::string("a\uFFF0b"),
          std::string("a\U000E0002b"), std::string("a\U000E0FFFb")}) {
        EXPECT_EQ(Write(kMember, 2, content), 105) << content;
    }
    EXPECT_EQ(Write(kMember, 2, std::string(100, 'a')), 0);
}

TEST_F(GuildBoardService, EachRightAllowsWhatItNames) {
    EXPECT_EQ(Write(kMember, 1, "A notice"), 104) << "a notice needs the board's management";
    EXPECT_EQ(Write(kManager, 1, "A notice"), 0);
    EXPECT_EQ(Modify(kOtherMember, kMembersPost), 107);
    EXPECT_EQ(Delete(kOtherMember, kMembersPost), 107);
    EXPECT_EQ(Modify(kManager, kMembersPost), 107) << "nobody changes another's post";
    EXPECT_EQ(Modify(kManager, kMastersNotice), 0) << "the management changes any notice";
    EXPECT_EQ(Modify(kMember, kMembersPost), 0) << "the writer changes their own";
    EXPECT_EQ(Delete(kManager, kMembersPost), 0) << "the management deletes any post";
    EXPECT_EQ(Delete(kManager, kMembersPost), 106) << "it is gone";
}

TEST_F(GuildBoardService, PagesCountTheGeneralPostsNewestFirstAndOutliveARestart) {
    const auto first = Page(1);
    EXPECT_EQ(first.TotalRowCount, 7);
    ASSERT_EQ(first.GuildBoardInfo.Count(), 3);
    EXPECT_GT(first.GuildBoardInfo[0]->BoardIdx, first.GuildBoardInfo[1]->BoardIdx);
    EXPECT_EQ(Page(3).GuildBoardInfo.Count(), 1);
    EXPECT_EQ(Page(4).GuildBoardInfo.Count(), 0);
    // A page at the end of the numbers is as empty as any past the last; one before the first is the first.
    for (const int page : {INT32_MAX, INT32_MAX - 1}) {
        const auto far = Page(page, kMember, 100);
        EXPECT_EQ(far.ErrorCode, 0) << page;
        EXPECT_EQ(far.TotalRowCount, 7) << page;
        EXPECT_EQ(far.GuildBoardInfo.Count(), 0) << page;
    }
    EXPECT_EQ(Page(INT32_MIN).GuildBoardInfo.Count(), 3);
    // A page's size out of its range is refused with the reason.
    for (const int size : {0, -1, 101, INT32_MIN, INT32_MAX}) {
        const auto refused = Page(1, kMember, size);
        EXPECT_EQ(refused.ErrorCode, 100) << size;
        EXPECT_THAT(refused.ErrorMsg, testing::HasSubstr("out of the range from 1 to 100")) << size;
        EXPECT_TRUE(refused.GuildBoardInfo.IsEmpty()) << size;
    }

    ASSERT_EQ(Write(kMember, 2, "Kept"), 0);
    Start();
    EXPECT_EQ(Page(1).TotalRowCount, 8);
    EXPECT_EQ(Page(1).GuildBoardInfo[0]->Content, "Kept");
}

// Each guild's board pages through its own posts alone, newest first, however the posts of several guilds come between
// them, also once one of another guild's is deleted and after a restart.
TEST_F(GuildBoardService, AGuildsPagesHoldItsOwnPostsAmongThoseOfOtherGuilds) {
    // A plain member of the second sample guild.
    constexpr int64_t kOtherGuild = 2;
    constexpr int64_t kOtherGuildsMember = 710021;
    const auto write = [&](int64_t guild, int64_t account, int board_type, const std::string& content) {
        auto request = Asked<GB_WriteGuildBoard>(account);
        request.guild_idx = guild;
        request.board_type = board_type;
        request.content = content;
        return Post<GB_WriteGuildBoardAck>("write", request);
    };
    const auto page = [&](int64_t guild, int64_t reader, int number) {
        GB_GetGuildBoardList request;
        request.public_key = GuildBoardKey(*server, reader);
        request.guild_idx = guild;
        request.row_size = 3;
        request.now_page = number;
        const auto listed = Post<GB_GetGuildBoardListAck>("list", request);
        std::string shown = std::to_string(listed.TotalRowCount) + ":";
        for (const auto& post : listed.GuildBoardInfo) shown += " " + post->Content;
        return shown;
    };
    const auto notices = [&](int64_t guild, int64_t reader) {
        GB_GetNoticeLGuildBoardist request;
        request.public_key = GuildBoardKey(*server, reader);
        request.guild_idx = guild;
        std::string shown;
        for (const auto& post : Post<GB_GetGuildBoardNoticeListAck>("notices", request).NoticeGuildBoardInfo)
            shown += post->Content + "; ";
        return shown;
    };
    const std::string samples_notices = notices(kGuild, kMember);
    int other_post = 0;
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(write(kGuild, kMember, 2, "Ours " + std::to_string(i)).ErrorCode, 0);
        const auto theirs = write(kOtherGuild, kOtherGuildsMember, 2, "Theirs " + std::to_string(i));
        ASSERT_EQ(theirs.ErrorCode, 0);
        if (i == 4) other_post = theirs.BoardIdx;
    }
    ASSERT_EQ(write(kOtherGuild, 710020, 1, "Their notice").ErrorCode, 0);
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart == 0 ? "as written" : "after a restart");
        EXPECT_EQ(page(kGuild, kMember, 1), "11: Ours 4 Ours 3 Ours 2");
        EXPECT_EQ(page(kGuild, kMember, 2).substr(0, 21), "11: Ours 1 Great work") << "then the sample's newest";
        EXPECT_EQ(page(kOtherGuild, kOtherGuildsMember, 1), "4: Theirs 4 Theirs 3 Theirs 2");
        EXPECT_EQ(notices(kGuild, kMember), samples_notices);
        EXPECT_EQ(notices(kOtherGuild, kOtherGuildsMember), "Their notice; ");
        Start();
    }
    auto removal = Asked<GB_DeleteGuildBoard>(kOtherGuildsMember);
    removal.guild_idx = kOtherGuild;
    removal.board_idx = other_post;
    ASSERT_EQ(Post<GB_DeleteGuildBoardAck>("delete", removal).ErrorCode, 0);
    Start();
    EXPECT_EQ(page(kOtherGuild, kOtherGuildsMember, 1), "3: Theirs 3 Theirs 2 Theirs 1");
    EXPECT_EQ(page(kGuild, kMember, 1), "11: Ours 4 Ours 3 Ours 2");
}

}  // namespace
}  // namespace zqd::standin
