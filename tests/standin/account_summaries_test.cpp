// The players that a request names are found by the summaries that the stand-in keeps of every account: they follow a
// rename, a friendship made and ended, a guild joined and left, and a start again on the same state.
#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::HasSubstr;

class Summaries : public EarlierRuns {
protected:
    Summaries() { StartAgain(); }
    void StartAgain() {
        heard_.clear();
        EarlierRuns::StartAgain();
        run->Command("account veteran");
    }
    G2C_AccountLoginAck SignIn(const std::string& device) {
        Forget(device);
        return EarlierRuns::SignIn(device);
    }
    void SignOff(const std::string& device) {
        Forget(device);
        players.erase(device);
        Pump();
    }
    // The replies of that kind that the device's connection hears from now on, kept from its first request of them:
    // what the stand-in sent unasked before, such as a friend list's change, is passed over.
    template <class Reply>
    std::vector<Reply>& Heard(const std::string& device) {
        void*& kept = heard_[{device, &Reply::kType}];
        if (!kept) kept = &Replies<Reply>(device);
        Pump();
        static_cast<std::vector<Reply>*>(kept)->clear();
        return *static_cast<std::vector<Reply>*>(kept);
    }
    // A player signed in or away, by its name in any case, as the friend search finds it; 0 for none.
    int64_t Found(const std::string& device, const std::string& nickname) {
        C2G_FriendSearch search;
        search.nickname = nickname;
        const auto found = Ask(device, search, Heard<G2C_FriendSearchAck>(device)).searched_friend;
        return found ? found->friend_idx : 0;
    }
    bool Rename(const std::string& device, const std::string& nickname) {
        C2G_NicknameCreate rename;
        rename.create_type = eNICKNAME_CREATE_TYPE::ChangeByPoint;
        rename.user_nickname = nickname;
        return Ask(device, rename, Heard<G2C_NicknameCreateAck>(device)).is_success;
    }
    // A friend in the list, not one that it lists as gone.
    Shared<CS_Friend> FriendListed(const std::string& device, int64_t friend_idx) {
        const auto listed = Ask(device, C2G_FriendInGameListGet(), Heard<G2C_FriendInGameListGetAck>(device));
        return OrEmpty(listed.updated_friend_list).Find([&](const auto& each) {
            return each->friend_idx == friend_idx && !each->removed;
        });
    }
    G2C_GuildInfoGetAck GuildOf(const std::string& device) {
        return Ask(device, C2G_GuildInfoGet(), Heard<G2C_GuildInfoGetAck>(device));
    }
    // A member of the device's guild, not one that it lists as gone.
    Shared<CS_Guild_User> Member(const std::string& device, int64_t account_idx) {
        return OrEmpty(GuildOf(device).user_list).Find([&](const auto& each) {
            return each->account_idx == account_idx && !each->IsUserType(eGuildUserType::Withdraw);
        });
    }

    // The arena ranking's rows, every page of it.
    List<Shared<CS_ArenaUser>> ArenaRows(const std::string& device) {
        List<Shared<CS_ArenaUser>> rows;
        const auto info = Ask(device, C2G_ArenaInfoGet(), Heard<G2C_ArenaInfoGetAck>(device)).arena_info;
        for (int page = 1; info && page <= info->total_page; ++page) {
            C2G_ArenaUserListGet ask;
            ask.request_page = page;
            const auto listed = Ask(device, ask, Heard<G2C_ArenaUserListGetAck>(device)).page_user;
            if (listed) rows.AddRange(listed->user_list);
        }
        return rows;
    }
    Shared<CS_ArenaUser> ArenaRow(const std::string& device, const std::string& nickname) {
        return ArenaRows(device).Find([&](const auto& row) { return row->user_nickname == nickname; });
    }

private:
    void Forget(const std::string& device) {
        std::erase_if(heard_, [&](const auto& entry) { return entry.first.first == device; });
    }

    std::map<std::pair<std::string, const void*>, void*> heard_;
};

// A renamed player is found by its new name, in any case, and no longer by its old one, which is free for another;
// the new name stays held, also after a start again, while the player is away.
TEST_F(Summaries, ARenamedPlayerIsFoundByItsNewNameOnlyAlsoAfterAStartAgain) {
    SignIn("device-a");
    const G2C_AccountLoginAck b = SignIn("device-b");
    ASSERT_NE(b.player_idx, 0);
    ASSERT_TRUE(Rename("device-b", "Zephyrquill"));
    EXPECT_EQ(Found("device-a", "zEPHYRQUILL"), b.player_idx);
    EXPECT_EQ(Found("device-a", b.nick_name), 0) << b.nick_name;

    StartAgain();
    SignIn("device-a");
    EXPECT_EQ(Found("device-a", "Zephyrquill"), b.player_idx) << "away, after a start again";
    EXPECT_EQ(Found("device-a", b.nick_name), 0);
    EXPECT_FALSE(Rename("device-a", "zephyrquill"));
    EXPECT_TRUE(Rename("device-a", b.nick_name)) << "the old name is free";
    EXPECT_EQ(Found("device-a", b.nick_name), 0) << "one's own name finds nobody else";
    SignIn("device-c");
    EXPECT_NE(Found("device-c", b.nick_name), 0);
    EXPECT_EQ(run->TakeErrors(), "");
}

// A friend away is listed as its account has it, found by its number, and a friendship ended while it is away leaves
// both lists, also after a start again.
TEST_F(Summaries, AFriendAwayIsListedUntilTheFriendshipEndsAlsoAfterAStartAgain) {
    const int64_t a = SignIn("device-a").player_idx;
    const int64_t b = SignIn("device-b").player_idx;
    ASSERT_NO_FATAL_FAILURE(Befriend("device-a", a, "device-b", b));
    ASSERT_TRUE(Rename("device-b", "Wrenfold"));
    SignOff("device-b");

    StartAgain();
    SignIn("device-a");
    const auto listed = FriendListed("device-a", b);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->nickname, "Wrenfold");
    EXPECT_FALSE(listed->is_online);
    C2G_FriendDelete end;
    end.friend_idx = b;
    Ask("device-a", end, Heard<G2C_FriendDeleteAck>("device-a"));
    EXPECT_FALSE(FriendListed("device-a", b));

    StartAgain();
    SignIn("device-b");
    EXPECT_FALSE(FriendListed("device-b", a)) << "ended while it was away";
    SignIn("device-a");
    EXPECT_FALSE(FriendListed("device-a", b));
    EXPECT_EQ(run->TakeErrors(), "");
}

// A player who joins a guild is listed by the other members with the time it was last seen, also after a start
// again, until it leaves; a sample player who leaves its guild is not seated in it again by a start again.
TEST_F(Summaries, AGuildsMembersFollowAJoinAndALeaveAlsoAfterAStartAgain) {
    const int64_t veteran = SignIn("device-a").player_idx;
    ASSERT_TRUE(GuildOf("device-a").guild_info);
    run->Command("account victor");
    const int64_t victor = SignIn("device-v").player_idx;
    ASSERT_TRUE(Member("device-a", victor));
    EXPECT_EQ(Ask("device-v", C2G_GuildWithdraw(), Heard<G2C_GuildWithdrawAck>("device-v")).result,
              eGuildResult::Success);

    run->Command("account wanderer");
    const int64_t b = SignIn("device-b").player_idx;
    const int64_t c = SignIn("device-c").player_idx;
    C2G_GuildJoinRequest join;
    join.guild_idx = 2;  // a guild that takes anyone at once
    for (const char* device : {"device-b", "device-c"})
        ASSERT_EQ(Ask(device, join, Heard<G2C_GuildJoinRequestAck>(device)).result, eGuildResult::Success);
    run->Command("clock +1h");
    SignOff("device-b");

    StartAgain();
    SignIn("device-c");
    const auto away = Member("device-c", b);
    ASSERT_TRUE(away);
    EXPECT_FALSE(HasAnyFlag(away->guild_user_flag, eGuildUserFlag::Online));
    EXPECT_EQ(away->last_login_time, DateTime::Parse("2030-05-01 13:00:00"));
    SignIn("device-a");
    EXPECT_TRUE(Member("device-a", veteran));
    EXPECT_FALSE(Member("device-a", victor)) << "left before the start again";

    SignIn("device-b");
    EXPECT_EQ(Ask("device-b", C2G_GuildWithdraw(), Heard<G2C_GuildWithdrawAck>("device-b")).result,
              eGuildResult::Success);
    SignOff("device-b");
    EXPECT_FALSE(Member("device-c", b));
    StartAgain();
    SignIn("device-c");
    EXPECT_FALSE(Member("device-c", b));
    EXPECT_TRUE(Member("device-c", c));
    EXPECT_EQ(run->TakeErrors(), "");
}

// The account files of earlier runs that keep no summary, or one of other fields, are read for it at the start: their
// players are found by number and by name, a sample player among them takes its guild seat, and a file changed
// since keeps the summary as it is now.
TEST_F(Summaries, AccountFilesWithoutTheirSummaryAreFoundByNumberAndName) {
    SignIn("device-a");
    run.reset();
    const std::string old_file = JoinPath(folder / "state", "account-old.json");
    WriteFileAtomically(old_file, R"({"sample": "wanderer", "own_player": true,
        "sections": {"login": {"player_idx": 123456789, "nick_name": "Oldtimer"}}})");
    WriteFileAtomically(JoinPath(folder / "state", "account-stale.json"), R"({"sample": "wanderer", "own_player": true,
        "sections": {"login": {"player_idx": 123456790, "nick_name": "Stalewood"}},
        "summary": {"fields": "player_idx", "values": {"player_idx": 5}}})");
    WriteFileAtomically(JoinPath(folder / "state", "account-victor.json"), R"({"sample": "victor"})");

    StartAgain();
    SignIn("device-a");
    EXPECT_EQ(Found("device-a", "OLDTIMER"), 123456789);
    EXPECT_EQ(Found("device-a", "stalewood"), 123456790);
    const auto victor =
        OrEmpty(GuildOf("device-a").user_list).Find([](const auto& each) { return each->nickname == "Brightmarch"; });
    EXPECT_TRUE(victor) << "seated without having signed in";
    C2G_FriendRequest request;
    request.friend_idx = 123456789;
    EXPECT_EQ(Ask("device-a", request, Heard<G2C_FriendRequestAck>("device-a")).error_code, 0);
    run.reset();
    EXPECT_THAT(ReadTextFile(old_file), HasSubstr(R"("nick_name": "OLDTIMER")"));

    StartAgain();
    SignIn("device-old");  // a guest of another device: a new player, who may not take the old one's name
    EXPECT_EQ(Found("device-old", "Oldtimer"), 123456789);
    EXPECT_FALSE(Rename("device-old", "oldtimer"));
    EXPECT_EQ(run->TakeErrors(), "");
}

// The arena's ladder goes by the ratings that the accounts' files keep: a player rated higher stands above, one of the
// same rating by the order of the accounts' names, one of another group nowhere; each row's ranking is its place, and
// the player's own ranking is its row's. Hundreds of players, many of one rating, the asker's among them, run among the
// sample's rows in the order of a full sort.
TEST_F(Summaries, TheArenasLadderOrdersThePlayersOfTheStateByRatingAndName) {
    SignIn("device-a");
    const auto standing = Ask("device-a", C2G_ArenaInfoGet(), Heard<G2C_ArenaInfoGetAck>("device-a")).arena_info;
    ASSERT_TRUE(standing);
    const int group = standing->group_idn;
    const int rating = standing->rating_point;
    const std::string own_name = SignIn("device-a").nick_name;
    run.reset();
    const auto write = [&](const std::string& name, int64_t number, int in_group, int rated) {
        WriteFileAtomically(JoinPath(folder / "state", "account-" + name + ".json"),
                            Format(R"({{"sample": "wanderer", "own_player": true, "sections": {{
                "login": {{"player_idx": {0}, "nick_name": "{1}", "level": 5}},
                "arena": {{"arena_info": {{"group_idn": {2}, "rating_point": {3}}}}}}}}})",
                                   number, name, in_group, rated));
    };
    write("Aboveall", 123456791, group, rating + 10);
    write("aaa-early", 123456792, group, rating);
    write("zzz-late", 123456793, group, rating);
    write("Elsewhere", 123456794, group + 1, rating);
    for (int i = 0; i < 300; ++i) write(Format("Rated{0:D3}", i), 123457000 + i, group, rating - 20 + (i * 7) % 11);

    StartAgain();
    SignIn("device-a");
    const auto info = Ask("device-a", C2G_ArenaInfoGet(), Heard<G2C_ArenaInfoGetAck>("device-a")).arena_info;
    ASSERT_TRUE(info);
    List<std::string> names;
    Shared<CS_ArenaUser> above;
    for (int page = 1; page <= info->total_page; ++page) {
        C2G_ArenaUserListGet ask;
        ask.request_page = page;
        const auto listed = Ask("device-a", ask, Heard<G2C_ArenaUserListGetAck>("device-a")).page_user;
        ASSERT_TRUE(listed) << page;
        for (const auto& user : listed->user_list) {
            EXPECT_EQ(user->ranking, names.Count() + 1) << user->user_nickname;
            if (user->is_player) EXPECT_EQ(user->ranking, info->ranking);
            if (above) {
                EXPECT_LE(user->rating_point, above->rating_point) << user->user_nickname;
                if (user->rating_point == above->rating_point && StartsWith(user->user_nickname, "Rated") &&
                    StartsWith(above->user_nickname, "Rated"))
                    EXPECT_LT(above->user_nickname, user->user_nickname);
            }
            above = user;
            names.Add(user->user_nickname);
        }
    }
    EXPECT_EQ(std::ranges::count_if(names, [](const auto& name) { return StartsWith(name, "Rated"); }), 300);
    const auto place = [&](const std::string& name) {
        return names.FindIndex([&](const auto& each) { return each == name; });
    };
    EXPECT_GE(place("Aboveall"), 0);
    EXPECT_LT(place("Aboveall"), place("aaa-early"));
    EXPECT_EQ(place("aaa-early") + 1, place(own_name));
    EXPECT_EQ(place(own_name) + 1, place("zzz-late"));
    EXPECT_EQ(place("Elsewhere"), -1);
    EXPECT_EQ(run->TakeErrors(), "");
}

// The duels' ladder goes by the places that the accounts' files keep, read only near the asker's place and at the
// ranking's top: the nearest player above is a rival, one far below is none, a player is challenged by its number, the
// ranking's first row is the player of the first place, and a player who opens the duels takes a place that no file
// holds.
TEST_F(Summaries, TheDuelsLadderTakesThePlacesOfTheStatesFiles) {
    SignIn("device-a");
    const int64_t own = Ask("device-a", C2G_DuelInfoGet(), Heard<G2C_DuelInfoGetAck>("device-a")).ranking;
    ASSERT_GT(own, 2);
    run.reset();
    const auto write = [&](const std::string& name, int64_t number, int64_t place) {
        WriteFileAtomically(JoinPath(folder / "state", "account-" + name + ".json"),
                            Format(R"({{"sample": "wanderer", "own_player": true, "sections": {{
                "login": {{"player_idx": {0}, "nick_name": "{1}", "level": 5}},
                "duels": {{"ranking": {2}}}}}}})",
                                   number, name, place));
    };
    write("Firstplace", 123456801, 1);
    write("Justabove", 123456802, own - 1);
    write("Farbelow", 123456803, own + 5000);
    for (int i = 0; i < 30; ++i) write(Format("Filler{0}", i), 123456900 + i, own + 1 + i);

    StartAgain();
    SignIn("device-a");
    const auto info = Ask("device-a", C2G_DuelInfoGet(), Heard<G2C_DuelInfoGetAck>("device-a"));
    EXPECT_EQ(info.ranking, own);
    List<std::string> rivals;
    for (const auto& rival : OrEmpty(info.duel_user_list)) rivals.Add(rival->user_nickname);
    EXPECT_TRUE(rivals.Contains("Justabove")) << Join(", ", rivals);
    EXPECT_FALSE(rivals.Contains("Farbelow"));
    EXPECT_EQ(rivals.Count(), 3);

    C2G_DuelBattleStart start;
    start.duel_user_idx = 123456802;
    EXPECT_EQ(Ask("device-a", start, Heard<G2C_DuelBattleStartAck>("device-a")).duel_user_idx, 123456802);
    start.duel_user_idx = 123456803;
    EXPECT_EQ(Ask("device-a", start, Heard<G2C_DuelBattleStartAck>("device-a")).duel_user_idx, 123456803);

    const auto top = Ask("device-a", C2G_HallOfFameDuel(), Heard<G2C_HallOfFameDuelAck>("device-a"));
    ASSERT_FALSE(OrEmpty(top.info_list).IsEmpty());
    EXPECT_EQ(OrEmpty(top.info_list)[0]->name, "Firstplace");
    ASSERT_TRUE(top.myInfo);
    EXPECT_EQ(top.myInfo->ranking, own);

    SignIn("device-new");
    const int64_t taken = Ask("device-new", C2G_DuelInfoGet(), Heard<G2C_DuelInfoGetAck>("device-new")).ranking;
    EXPECT_TRUE(taken != own && taken != own - 1 && (taken <= own || taken > own + 30)) << taken;
    EXPECT_EQ(run->TakeErrors(), "");
}

// The soul tower's ranking goes by the climbs that the accounts' files keep, page by page: a higher floor stands above,
// a shorter time of the same floor too, the earlier place among equal climbs, a player who has climbed nothing has no
// row, and the asker's own row is its place among them. Hundreds of climbs, many alike, run among the samples' rows
// in the order of a full sort. The asker enters at the first place from the sample's on that no player holds.
TEST_F(Summaries, TheSoulTowersRankingOrdersTheClimbsOfTheStatesFiles) {
    run.reset();
    const auto write = [&](const std::string& name, int64_t number, int place, int floor, double seconds) {
        WriteFileAtomically(JoinPath(folder / "state", "account-" + name + ".json"),
                            Format(R"({{"sample": "wanderer", "own_player": true, "sections": {{
                "login": {{"player_idx": {0}, "nick_name": "{1}", "level": 5}},
                "hall_of_fame": {{"soul_tower_place": {2}}},
                "soul_tower": {{"play_data": {{"last_clear_floor": {3}, "max_floor": {3}, "last_clear_time": {4}}}}}}}}})",
                                   number, name, place, floor, seconds));
    };
    write("Summit", 123456811, 9001, 500, 90.5);
    write("Quicker", 123456812, 9003, 120, 60.25);
    write("Slower", 123456813, 9002, 120, 61);
    write("Grounded", 123456814, 9004, 0, 0);
    write("Tiedearlier", 123456815, 9000, 120, 60.25);
    // Of the places from the sample's (5) on, only the 151st is free.
    for (int i = 0; i < 300; ++i)
        write(Format("Climber{0:D3}", i), 123457000 + i, i < 150 ? 5 + i : 6 + i, 1 + i % 30, 300 + i % 5);

    StartAgain();
    SignIn("device-a");
    List<std::string> names;
    std::optional<int> own;
    C2G_HallOfFameSoulTower ask;
    std::pair<int, float> last_climb{std::numeric_limits<int>::max(), 0.0f};
    for (int page = 0; page < 1000; ++page) {
        const auto listed = Ask("device-a", ask, Heard<G2C_HallOfFameSoulTowerAck>("device-a"));
        if (listed.myInfo) own = listed.myInfo->ranking;
        for (const auto& row : OrEmpty(listed.info_list)) {
            EXPECT_EQ(row->ranking, names.Count() + 1) << row->name;
            const std::pair<int, float> climb{row->last_floor, row->clear_sconds};
            EXPECT_TRUE(climb.first < last_climb.first ||
                        (climb.first == last_climb.first && climb.second >= last_climb.second))
                << row->name << " at " << row->ranking;
            last_climb = climb;
            names.Add(row->name);
        }
        if (OrEmpty(listed.info_list).IsEmpty()) break;
        ask.last_row = listed.last_row;
    }
    const auto place = [&](const std::string& name) {
        return names.FindIndex([&](const auto& each) { return each == name; });
    };
    EXPECT_EQ(place("Summit"), 0);
    EXPECT_GT(place("Quicker"), 0);
    EXPECT_EQ(place("Tiedearlier") + 1, place("Quicker"));
    EXPECT_EQ(place("Quicker") + 1, place("Slower"));
    EXPECT_EQ(place("Grounded"), -1);
    // Of equal climbs, the earlier place first.
    EXPECT_LT(place("Climber000"), place("Climber030"));
    EXPECT_LT(place("Climber007"), place("Climber037"));
    const std::string own_name = SignIn("device-a").nick_name;
    if (own) EXPECT_EQ(names[*own - 1], own_name);
    run->Command("sync");
    std::optional<int> entered;
    for (const std::string& file : ListFiles(folder / "state")) {
        if (!StartsWith(FileNameOf(file), "account-")) continue;
        const Json saved = Json::Parse(ReadTextFile(file), file);
        const Json& sections = saved["sections"];
        if (sections["login"]["nick_name"].IsString() && sections["login"]["nick_name"].AsString() == own_name)
            entered = static_cast<int>(sections["hall_of_fame"]["soul_tower_place"].AsInt64());
    }
    EXPECT_EQ(entered, 155);
    ask.last_row = std::numeric_limits<int32_t>::max();
    EXPECT_TRUE(OrEmpty(Ask("device-a", ask, Heard<G2C_HallOfFameSoulTowerAck>("device-a")).info_list).IsEmpty());
    EXPECT_EQ(run->TakeErrors(), "");
}

// Another player's row shows it as it is now: its new name, key card and level after a change, also once it has signed
// off and the stand-in has started again, when only its file's summary tells of it.
TEST_F(Summaries, AnotherPlayersRowFollowsItsChangesAlsoAfterAStartAgain) {
    SignIn("device-a");
    const G2C_AccountLoginAck b = SignIn("device-b");
    Ask("device-b", C2G_ArenaInfoGet(), Heard<G2C_ArenaInfoGetAck>("device-b"));
    const auto other_card = b.card_data_list.Find([&](const auto& card) { return card->card_idn != b.key_card_idn; });
    ASSERT_TRUE(other_card);
    const auto before = ArenaRow("device-a", b.nick_name);
    ASSERT_TRUE(before);
    ASSERT_FALSE(before->card_list.IsEmpty());
    EXPECT_EQ(before->card_list[0]->card_idn, b.key_card_idn);

    C2G_KeyCardChange change;
    change.key_card_idn = other_card->card_idn;
    EXPECT_EQ(Ask("device-b", change, Heard<G2C_KeyCardChangeAck>("device-b")).changed_key_card_idn,
              other_card->card_idn);
    ASSERT_TRUE(Rename("device-b", "Newleaf"));
    const auto check = [&](const std::string& when) {
        const auto row = ArenaRow("device-a", "Newleaf");
        ASSERT_TRUE(row) << when;
        EXPECT_EQ(row->user_level, b.level) << when;
        ASSERT_EQ(row->card_list.Count(), 1) << when;
        EXPECT_EQ(row->card_list[0]->card_idn, other_card->card_idn) << when;
        EXPECT_EQ(row->card_list[0]->level, other_card->level) << when;
        EXPECT_FALSE(ArenaRow("device-a", b.nick_name)) << when;
        ASSERT_EQ(Found("device-a", "newleaf"), b.player_idx) << when;
    };
    check("signed in");
    SignOff("device-b");
    check("signed off");
    StartAgain();
    SignIn("device-a");
    check("after a start again");
    EXPECT_EQ(run->TakeErrors(), "");
}

// The rankings and the search show another player's row from its summary without reading its account: a player whose
// file no longer reads still stands in the arena's and the soul tower's rankings and is found by its name, and nothing
// is logged of its file.
TEST_F(Summaries, APageOfOtherPlayersReadsNoneOfTheirFiles) {
    SignIn("device-a");
    const auto standing = Ask("device-a", C2G_ArenaInfoGet(), Heard<G2C_ArenaInfoGetAck>("device-a")).arena_info;
    ASSERT_TRUE(standing);
    run.reset();
    const std::string file = JoinPath(folder / "state", "account-kept.json");
    WriteFileAtomically(file, Format(R"({{"sample": "wanderer", "own_player": true, "sections": {{
        "login": {{"player_idx": 123456821, "nick_name": "Keptrow", "level": 7}},
        "arena": {{"arena_info": {{"group_idn": {0}, "rating_point": {1}}}}},
        "hall_of_fame": {{"soul_tower_place": 9001}},
        "soul_tower": {{"play_data": {{"last_clear_floor": 400, "max_floor": 400, "last_clear_time": 50.5}}}}}}}})",
                                     standing->group_idn, standing->rating_point + 10));

    StartAgain();
    SignIn("device-a");
    WriteFileAtomically(file, "this file no longer reads");
    const auto arena = ArenaRow("device-a", "Keptrow");
    ASSERT_TRUE(arena);
    EXPECT_EQ(arena->user_level, 7);
    EXPECT_EQ(arena->rating_point, standing->rating_point + 10);
    const auto tower =
        OrEmpty(Ask("device-a", C2G_HallOfFameSoulTower(), Heard<G2C_HallOfFameSoulTowerAck>("device-a")).info_list)
            .Find([](const auto& row) { return row->name == "Keptrow"; });
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->level, 7);
    EXPECT_EQ(tower->last_floor, 400);
    EXPECT_FLOAT_EQ(tower->clear_sconds, 50.5f);
    EXPECT_EQ(Found("device-a", "KEPTROW"), 123456821);
    EXPECT_EQ(run->TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
