// The hall finds guilds by number, name, member, applicant and former member through indexes that it keeps as guilds
// are founded, joined, left and ended, and builds again at each start: what a search, the recommended guilds, a
// player's requests and a member's look answer follows every change, also after a start again on the same state.
#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

// The sample has fifteen guilds, numbered 1 to 15; a guild that a player founds is numbered from 100.
constexpr int kSampleGuilds = 15;
constexpr int64_t kFounded = 100;

class GuildIndexes : public EarlierRuns {
protected:
    GuildIndexes() { StartAgain(); }
    void StartAgain() {
        heard_.clear();
        EarlierRuns::StartAgain();
        // Each device a player of its own, without a guild.
        run->Command("account wanderer");
    }
    G2C_AccountLoginAck SignIn(const std::string& device) {
        std::erase_if(heard_, [&](const auto& entry) { return entry.first.first == device; });
        return EarlierRuns::SignIn(device);
    }
    // Each kind of reply is kept once for each connection.
    template <class Reply, class Request>
    Reply Asked(const std::string& device, const Request& request) {
        void*& kept = heard_[{device, &Reply::kType}];
        if (!kept) kept = &Replies<Reply>(device);
        return Ask(device, request, *static_cast<std::vector<Reply>*>(kept));
    }
    G2C_GuildInfoGetAck Look(const std::string& device) {
        return Asked<G2C_GuildInfoGetAck>(device, C2G_GuildInfoGet());
    }
    // The numbers and rows of the guilds listed, "number:row".
    static std::vector<std::string> Rows(const SharedList<Shared<CS_GuildListData>>& listed) {
        std::vector<std::string> rows;
        for (const auto& each : OrEmpty(listed)) rows.push_back(Format("{0}:{1}", each->guild_idx, each->row_num));
        return rows;
    }
    std::vector<std::string> Search(const std::string& device, const std::string& text) {
        C2G_GuildSearch search;
        search.guild_name = text;
        return Rows(Asked<G2C_GuildSearchAck>(device, search).guild_data_list);
    }
    std::vector<std::string> Recommended(const std::string& device, int64_t after) {
        C2G_GuildRecommendGet recommend;
        recommend.last_get_rownum = after;
        return Rows(Asked<G2C_GuildRecommendGetAck>(device, recommend).guild_list);
    }
    std::vector<std::string> Requests(const std::string& device) {
        return Rows(Asked<G2C_GuildMyJoinRequestListAck>(device, C2G_GuildMyJoinRequestList()).my_joinrequest_list);
    }
    eGuildResult Join(const std::string& device, int64_t guild_idx) {
        C2G_GuildJoinRequest join;
        join.guild_idx = guild_idx;
        return Asked<G2C_GuildJoinRequestAck>(device, join).result;
    }
    eGuildResult Accept(const std::string& master, int64_t account_idx) {
        C2G_GuildJoinAccept accept;
        accept.member_account_idx = account_idx;
        accept.is_accept = true;
        return Asked<G2C_GuildJoinAcceptAck>(master, accept).result;
    }
    std::vector<int64_t> Members(const std::string& device) {
        std::vector<int64_t> members;
        for (const auto& each : OrEmpty(Look(device).user_list))
            if (!each->IsNotMember()) members.push_back(each->account_idx);
        std::ranges::sort(members);
        return members;
    }
    // The name that the search shows as the guild's master's.
    std::string MasterShown(const std::string& device, const std::string& text) {
        C2G_GuildSearch search;
        search.guild_name = text;
        const auto found = OrEmpty(Asked<G2C_GuildSearchAck>(device, search).guild_data_list);
        return found.Count() == 1 ? found[0]->master_name : "";
    }

private:
    std::map<std::pair<std::string, const void*>, void*> heard_;
};

TEST_F(GuildIndexes, FollowFoundingJoiningLeavingRemovalRenamingAndTheEndAcrossStartsAgain) {
    const int64_t master = SignIn("master").player_idx;
    const int64_t member = SignIn("member").player_idx;
    const int64_t removed = SignIn("removed").player_idx;
    SignIn("leaver");
    SignIn("stranger");
    C2G_GuildCreate found;
    found.guild_name = "Quiet Harbour";
    found.emblem = "E_1_EC_1_P_1_PC_1_BC_1";
    ASSERT_EQ(Asked<G2C_GuildCreateAck>("master", found).result, eGuildResult::Success);

    // Two ask to join the new guild, and one of them a sample guild that asks too; both are let in.
    ASSERT_EQ(Join("member", kFounded), eGuildResult::Success);
    ASSERT_EQ(Join("member", 3), eGuildResult::Success);
    ASSERT_EQ(Join("removed", kFounded), eGuildResult::Success);
    EXPECT_EQ(Requests("member"), (std::vector<std::string>{"3:3", "100:16"}));
    ASSERT_EQ(Accept("master", member), eGuildResult::Success);
    ASSERT_EQ(Accept("master", removed), eGuildResult::Success);
    EXPECT_EQ(Requests("member"), std::vector<std::string>()) << "a member's other requests go";
    C2G_GuildUserBan ban;
    ban.ban_user_idx = removed;
    ASSERT_EQ(Asked<G2C_GuildUserBanAck>("master", ban).result, eGuildResult::Success);
    // The master takes a new name. The sample changed its name a day ago; a name may change once a week.
    run->Command("step 7d");
    C2G_NicknameCreate rename;
    rename.create_type = eNICKNAME_CREATE_TYPE::ChangeByPoint;
    rename.user_nickname = "Harbourer";
    const auto renamed = Asked<G2C_NicknameCreateAck>("master", rename);
    ASSERT_TRUE(renamed.is_success) << renamed.error_message;
    // One joins a guild that takes anyone and leaves it.
    ASSERT_EQ(Join("leaver", 2), eGuildResult::Success);
    ASSERT_EQ(Asked<G2C_GuildWithdrawAck>("leaver", C2G_GuildWithdraw()).result, eGuildResult::Success);

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "as it happened" : "after a start again");
        EXPECT_EQ(Members("master"), (std::vector<int64_t>{master, member}));
        EXPECT_FALSE(Look("removed").guild_info);
        EXPECT_FALSE(Look("leaver").guild_info);
        // Each guild's row counts its place among the guilds other than the asker's own.
        EXPECT_EQ(Search("stranger", "quietharbour"), std::vector<std::string>{"100:16"});
        EXPECT_EQ(Search("member", "quiet"), std::vector<std::string>());
        EXPECT_EQ(Search("stranger", "EMBERc"), std::vector<std::string>{"2:2"});
        EXPECT_EQ(MasterShown("stranger", "harbour"), "Harbourer");
        EXPECT_EQ(Recommended("stranger", 13), (std::vector<std::string>{"14:14", "15:15", "100:16"}));
        EXPECT_EQ(Recommended("member", 13), (std::vector<std::string>{"14:14", "15:15"}));
        EXPECT_EQ(Recommended("member", kSampleGuilds), std::vector<std::string>());
        // One who left lately waits before joining again; one removed is barred.
        EXPECT_EQ(Join("leaver", 4), eGuildResult::JoinTimeLimit);
        EXPECT_EQ(Join("removed", kFounded), eGuildResult::BanUserCannotJoinRequest);
        StartAgain();
        for (const char* device : {"master", "member", "removed", "leaver", "stranger"}) SignIn(device);
    }

    // The guild ends: its name is free again, and nobody finds it or is its member, also after a start again.
    ASSERT_EQ(Asked<G2C_GuildWithdrawAck>("member", C2G_GuildWithdraw()).result, eGuildResult::Success);
    ASSERT_EQ(Asked<G2C_GuildDestroyAck>("master", C2G_GuildDestroy()).result, eGuildResult::Success);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "as it happened" : "after a start again");
        EXPECT_EQ(Search("stranger", "quietharbour"), std::vector<std::string>());
        EXPECT_EQ(Recommended("stranger", 13), (std::vector<std::string>{"14:14", "15:15"}));
        EXPECT_FALSE(Look("master").guild_info);
        C2G_GuildShortInfoGet info;
        info.guild_idx = kFounded;
        EXPECT_EQ(Asked<G2C_GuildShortInfoGetAck>("stranger", info).result, eGuildResult::IsDeleted);
        StartAgain();
        for (const char* device : {"master", "stranger"}) SignIn(device);
    }
    found.guild_name = "quiet harbour";
    EXPECT_EQ(Asked<G2C_GuildCreateAck>("stranger", found).result, eGuildResult::Success);
    EXPECT_EQ(Search("master", "quietharbour"), std::vector<std::string>{"101:16"});
    EXPECT_EQ(run->TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
