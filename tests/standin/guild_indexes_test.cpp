// The hall finds guilds by number, name, member, applicant and former member, and ranks them by points, through
// indexes that it keeps as guilds are founded, joined, left, given to, paid from and ended, and builds again at each
// start: what a search, the recommended guilds, a player's requests, a member's look and the guild ranking answer
// follows every change, also after a start again on the same state.
#include <algorithm>

#include "base/files.h"
#include "base/parse.h"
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
    // The device's player founds a guild of that name.
    eGuildResult Found(const std::string& device, const std::string& name) {
        C2G_GuildCreate create;
        create.guild_name = name;
        create.emblem = "E_1_EC_1_P_1_PC_1_BC_1";
        return Asked<G2C_GuildCreateAck>(device, create).result;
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
    // The hall of fame's guild ranking page by page, each row "number:points"; `own` is the asker's own row's place.
    std::vector<std::string> Ranking(const std::string& device, int* own = nullptr) {
        std::vector<std::string> rows;
        C2G_HallOfFameGuild next;
        for (int page = 0; page < 10; ++page) {
            const auto reply = Asked<G2C_HallOfFameGuildAck>(device, next);
            if (own) *own = reply.myInfo ? reply.myInfo->ranking : 0;
            if (OrEmpty(reply.info_list).IsEmpty()) break;
            for (const auto& row : *reply.info_list) {
                EXPECT_EQ(row->ranking, static_cast<int>(rows.size()) + 1);
                rows.push_back(Format("{0}:{1}", row->guild_idx, row->guild_point));
            }
            next.last_row = reply.last_row;
        }
        return rows;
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
    ASSERT_EQ(Found("master", "Quiet Harbour"), eGuildResult::Success);

    // Two ask to join the new guild, and one of them a sample guild that asks too; both are let in.
    ASSERT_EQ(Join("member", kFounded), eGuildResult::Success);
    ASSERT_EQ(Join("member", 3), eGuildResult::Success);
    ASSERT_EQ(Join("removed", kFounded), eGuildResult::Success);
    EXPECT_EQ(Requests("member"), (std::vector<std::string>{"3:3", "100:16"}));
    ASSERT_EQ(Accept("master", member), eGuildResult::Success);
    ASSERT_EQ(Accept("master", removed), eGuildResult::Success);
    EXPECT_EQ(Requests("member"), std::vector<std::string>()) << "a member's other requests go";
    // The master takes a new name. The sample changed its name a day ago; a name may change once a week.
    run->Command("step 7d");
    C2G_NicknameCreate rename;
    rename.create_type = eNICKNAME_CREATE_TYPE::ChangeByPoint;
    rename.user_nickname = "Harbourer";
    const auto renamed = Asked<G2C_NicknameCreateAck>("master", rename);
    ASSERT_TRUE(renamed.is_success) << renamed.error_message;
    C2G_GuildUserBan ban;
    ban.ban_user_idx = removed;
    ASSERT_EQ(Asked<G2C_GuildUserBanAck>("master", ban).result, eGuildResult::Success);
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
        EXPECT_EQ(Search("stranger", "BOU"), std::vector<std::string>{"100:16"});
        // A text shorter than a guild's name may be, which the client does not send, finds none.
        for (const char* text : {"", "q", "qu", "q u", "   "}) {
            EXPECT_EQ(Search("stranger", text), std::vector<std::string>()) << "'" << text << "'";
        }
        EXPECT_EQ(MasterShown("stranger", "harbour"), "Harbourer");
        EXPECT_EQ(Recommended("stranger", 13), (std::vector<std::string>{"14:14", "15:15", "100:16"}));
        EXPECT_EQ(Recommended("member", 13), (std::vector<std::string>{"14:14", "15:15"}));
        EXPECT_EQ(Recommended("member", kSampleGuilds), std::vector<std::string>());
        // One who left lately waits before joining again; one removed is barred for the configured days.
        EXPECT_EQ(Join("leaver", 4), eGuildResult::JoinTimeLimit);
        EXPECT_EQ(Join("removed", kFounded), eGuildResult::BanUserCannotJoinRequest);
        StartAgain();
        for (const char* device : {"master", "member", "removed", "leaver", "stranger"}) SignIn(device);
    }
    // The sample's configuration bars one removed for seven days, as the refusal tells the player. The clock began
    // again with the stand-in: the removal came seven days in.
    run->Command("step 13d");
    EXPECT_EQ(Join("removed", kFounded), eGuildResult::BanUserCannotJoinRequest);
    run->Command("step 1d");
    EXPECT_EQ(Join("removed", kFounded), eGuildResult::Success);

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
    EXPECT_EQ(Found("stranger", "quiet harbour"), eGuildResult::Success);
    EXPECT_EQ(Search("master", "quietharbour"), std::vector<std::string>{"101:16"});
    EXPECT_EQ(run->TakeErrors(), "");
}

// A text that more guilds hold than one answer can list finds the first of them by number, as many as the answer holds,
// and the connection stays.
TEST_F(GuildIndexes, ASearchThatTooManyGuildsAnswerListsTheFirstThatTheAnswerHolds) {
    run.reset();
    constexpr int kHarbours = 2'000;
    for (int i = 0; i < kHarbours; ++i) {
        WriteFileAtomically(
            JoinPath(folder / "state", Format("guild-{0}.json", 1'000 + i)),
            Format(R"({{"info": {{"guild_idx": {0}, "guild_name": "Harbour {0}", "join_type": "AcceptJoin",
                "user_max_count": 30, "guild_level": 1, "introduction": "Ships and songs, every evening."}}}})",
                   1'000 + i));
    }
    StartAgain();
    SignIn("stranger");
    const std::vector<std::string> found = Search("stranger", "harbour");
    ASSERT_GT(found.size(), 100u);
    ASSERT_LT(found.size(), static_cast<size_t>(kHarbours));
    for (size_t i = 0; i < found.size(); ++i) {
        const int64_t number = 1'000 + static_cast<int64_t>(i);
        EXPECT_EQ(found[i], Format("{0}:{1}", number, kSampleGuilds + 1 + i)) << "the first by number";
    }
    EXPECT_EQ(Search("stranger", "harbour 1999"), std::vector<std::string>{Format("1999:{0}", kSampleGuilds + 1000)});
    EXPECT_EQ(run->TakeErrors(), "");
}

// A request to join that goes unanswered lapses after the configured three days, from the guild's wait list and from
// the player's own requests, also after a start again; the player may then ask again.
TEST_F(GuildIndexes, ARequestToJoinLapsesAfterItsDaysUnanswered) {
    SignIn("master");
    SignIn("asker");
    ASSERT_EQ(Found("master", "Quiet Harbour"), eGuildResult::Success);
    ASSERT_EQ(Join("asker", kFounded), eGuildResult::Success);
    ASSERT_EQ(Join("asker", 3), eGuildResult::Success);
    const auto waiting = [&] {
        return OrEmpty(Asked<G2C_GuildJoinWaitListAck>("master", C2G_GuildJoinWaitList()).wait_user_list).Count();
    };
    const auto flagged = [&] { return HasAnyFlag(Look("master").has_flag, eGuildHasFlag::HasJoinWaitUsers); };
    run->Command("step 71h");
    EXPECT_EQ(Requests("asker"), (std::vector<std::string>{"3:3", "100:16"}));
    EXPECT_EQ(waiting(), 1);
    EXPECT_TRUE(flagged());
    run->Command("step 1h");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "as it happened" : "after a start again");
        EXPECT_FALSE(flagged());
        EXPECT_EQ(waiting(), 0);
        EXPECT_EQ(Requests("asker"), std::vector<std::string>());
        StartAgain();
        for (const char* device : {"master", "asker"}) SignIn(device);
    }
    EXPECT_EQ(Join("asker", kFounded), eGuildResult::Success);
    EXPECT_EQ(waiting(), 1);
    EXPECT_EQ(run->TakeErrors(), "");
}

// A player who was banned hears it at its first look at its guild, also after a start again, and only once.
TEST_F(GuildIndexes, ABannedPlayerHearsItOnceAlsoAfterAStartAgain) {
    SignIn("master");
    const int64_t banned = SignIn("banned").player_idx;
    ASSERT_EQ(Found("master", "Quiet Harbour"), eGuildResult::Success);
    ASSERT_EQ(Join("banned", kFounded), eGuildResult::Success);
    ASSERT_EQ(Accept("master", banned), eGuildResult::Success);
    C2G_GuildUserBan ban;
    ban.ban_user_idx = banned;
    ASSERT_EQ(Asked<G2C_GuildUserBanAck>("master", ban).result, eGuildResult::Success);
    StartAgain();
    SignIn("banned");
    const auto heard = Look("banned");
    EXPECT_EQ(heard.result, eGuildResult::Invalid);
    EXPECT_EQ(heard.last_user_type, eGuildUserType::Ban);
    EXPECT_EQ(Look("banned").result, eGuildResult::IsNotMember);
    StartAgain();
    SignIn("banned");
    EXPECT_EQ(Look("banned").result, eGuildResult::IsNotMember);
    EXPECT_EQ(run->TakeErrors(), "");
}

// The guild ranking stands as a sort of every guild by its points, the most first and among equal points the lower
// number first, would give it: after donations, a level's and a skill's price, founding and ending, and after a start
// again. The asker's own row stands at its place.
TEST_F(GuildIndexes, TheGuildRankingIsEveryGuildByItsPointsAcrossChangesAndStartsAgain) {
    SignIn("master");
    SignIn("rival");
    SignIn("stranger");
    ASSERT_EQ(Found("master", "Quiet Harbour"), eGuildResult::Success);
    ASSERT_EQ(Found("rival", "Still Water"), eGuildResult::Success);

    // What each guild holds, from the ranking first read: every sample guild and the two founded.
    std::map<int64_t, int> points;
    for (const std::string& row : Ranking("stranger")) {
        const auto [number, held] = std::pair(row.substr(0, row.find(':')), row.substr(row.find(':') + 1));
        points[Parse<int64_t>(number)] = Parse<int>(held);
    }
    ASSERT_EQ(points.size(), static_cast<size_t>(kSampleGuilds + 2));
    ASSERT_EQ(points.at(kFounded), 0);
    ASSERT_EQ(points.at(kFounded + 1), 0);
    const auto sorted = [&] {
        std::vector<std::pair<int64_t, int>> all(points.begin(), points.end());
        std::ranges::sort(all, [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        std::vector<std::string> rows;
        for (const auto& [number, held] : all) rows.push_back(Format("{0}:{1}", number, held));
        return rows;
    };
    const auto place_of = [&](int64_t number) {
        const auto rows = sorted();
        const auto at = std::ranges::find(rows, Format("{0}:{1}", number, points.at(number)));
        return at == rows.end() ? 0 : static_cast<int>(at - rows.begin()) + 1;
    };
    const auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        int own = 0;
        EXPECT_EQ(Ranking("rival", &own), sorted());
        EXPECT_EQ(own, place_of(kFounded + 1));
        EXPECT_EQ(Ranking("master", &own), sorted());
        EXPECT_EQ(own, points.contains(kFounded) ? place_of(kFounded) : 0);
    };
    check("founded");

    // Each donates its most: both rise to 1,000, between the sample guilds of 900 and 1,200, the lower number first.
    C2G_GuildDonation donate;
    donate.donation_ID = 3;
    const auto master_gave = Asked<G2C_GuildDonationAck>("master", donate);
    ASSERT_EQ(master_gave.result, eGuildResult::Success);
    points[kFounded] = master_gave.update_guild_point;
    check("the master's guild has given");
    const auto rival_gave = Asked<G2C_GuildDonationAck>("rival", donate);
    ASSERT_EQ(rival_gave.result, eGuildResult::Success);
    points[kFounded + 1] = rival_gave.update_guild_point;
    ASSERT_EQ(points[kFounded], points[kFounded + 1]);
    check("both have given alike");

    // The rival's guild learns a skill and falls to a sample guild's 600, after it; the master's pays for a level and
    // falls to nothing, below every sample guild.
    C2G_GuildSkillUp skill;
    skill.skill_idn = 1;
    skill.skill_step = 1;
    const auto learned = Asked<G2C_GuildSkillUpAck>("rival", skill);
    ASSERT_EQ(learned.result, eGuildResult::Success);
    points[kFounded + 1] = learned.update_guild_point;
    ASSERT_EQ(points[kFounded + 1], 600);
    check("a skill learned");
    const auto risen = Asked<G2C_GuildLevelUpAck>("master", C2G_GuildLevelUp());
    ASSERT_EQ(risen.result, eGuildResult::Success);
    points[kFounded] = risen.guild_update_point;
    check("a level paid for");
    StartAgain();
    for (const char* device : {"master", "rival", "stranger"}) SignIn(device);
    check("after a start again");

    // The master's guild ends, and the stranger founds one of its name with nothing.
    ASSERT_EQ(Asked<G2C_GuildDestroyAck>("master", C2G_GuildDestroy()).result, eGuildResult::Success);
    points.erase(kFounded);
    check("a guild ended");
    ASSERT_EQ(Found("stranger", "quiet harbour"), eGuildResult::Success);
    points[kFounded + 2] = 0;
    check("a guild founded");
    StartAgain();
    for (const char* device : {"master", "rival", "stranger"}) SignIn(device);
    check("after another start again");
    EXPECT_EQ(run->TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
