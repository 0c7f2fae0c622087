#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

// The update check tells the reward events as they stand, also after a start again: an event's name is ready to claim
// while one of its rewards is, and the flag of the reward-take events is up while one of theirs is. It told them as
// sampled, so that the lobby's dot came back for rewards long taken.
TEST_F(EarlierRuns, TheUpdateCheckTellsTheRewardEventsAsTheyStand) {
    StartAgain();
    run->Command("account veteran");
    std::vector<G2C_PlayerEventGetAck>* lists = nullptr;
    std::vector<G2C_PlayerEventRewardTakeAck>* takes = nullptr;
    std::vector<G2C_CheckUpdateDataAck>* checks = nullptr;
    const auto sign_in = [&] {
        SignIn("device-a");
        lists = &Replies<G2C_PlayerEventGetAck>("device-a");
        takes = &Replies<G2C_PlayerEventRewardTakeAck>("device-a");
        checks = &Replies<G2C_CheckUpdateDataAck>("device-a");
        Replies<G2C_MissionCompleteNotify>("device-a");
        Replies<G2C_AchievementCompleteNotify>("device-a");
    };
    const auto ready = [&] {
        const G2C_CheckUpdateDataAck reply = Ask("device-a", C2G_CheckUpdateData(), *checks);
        List<std::string> told;
        for (const auto& name : reply.player_event_name_list) {
            if (name->is_take_enable) told.Add(name->event_title);
        }
        if (HasAnyFlag(reply.check_update_data_flag, eCheckUpdateDataFlag::HasPlayerEventTakeEnabled))
            told.Add("a reward event");
        return told;
    };
    const auto take = [&](int event_idn, int reward_idx) {
        C2G_PlayerEventRewardTake request;
        request.event_idn = event_idn;
        request.reward_idx = reward_idx;
        return Ask("device-a", request, *takes).result;
    };
    sign_in();
    // The sample's events begin on the next day.
    Ask("device-a", C2G_PlayerEventGet(), *lists);
    EXPECT_THAT(ready(), IsEmpty()) << "none has begun";
    run->Command("clock +1d");
    EXPECT_THAT(ready(), ElementsAre("Spring Festival", "Weekly Roll Call", "a reward event"));
    EXPECT_EQ(take(102, 1), ePlayerEventRewardTakeResult::Success) << "the weekly roll call's first day";
    EXPECT_THAT(ready(), ElementsAre("Spring Festival", "a reward event"));
    EXPECT_EQ(take(101, 1), ePlayerEventRewardTakeResult::Success);
    for (const int reward : {1, 2, 3}) EXPECT_EQ(take(104, reward), ePlayerEventRewardTakeResult::Success);
    EXPECT_THAT(ready(), IsEmpty()) << "all taken";
    StartAgain();
    sign_in();
    run->Command("clock +1d");
    EXPECT_THAT(ready(), IsEmpty()) << "after a start again";
}

// The update check tells a buff as new once, and then as it stands, also to the next sign-in and after a start again:
// the lobby marks it once. It tells too whether a summon is free now, which the summoning hall's own list would say.
TEST_F(EarlierRuns, EachBuffIsToldNewOnceAndAFreeSummonUntilItIsDrawn) {
    StartAgain();
    run->Command("account veteran");
    std::vector<G2C_CheckUpdateDataAck>* checks = nullptr;
    const auto sign_in = [&] {
        SignIn("device-a");
        checks = &Replies<G2C_CheckUpdateDataAck>("device-a");
        Replies<G2C_MissionCompleteNotify>("device-a");
        Replies<G2C_AchievementCompleteNotify>("device-a");
    };
    const auto check = [&] {
        const G2C_CheckUpdateDataAck reply = Ask("device-a", C2G_CheckUpdateData(), *checks);
        List<std::string> told;
        for (const auto& buff : OrEmpty(reply.game_buff_list))
            told.Add(Format("{0} {1}", EnumName(buff->buff_type), EnumName(buff->update_type)));
        if (HasAnyFlag(reply.check_update_data_flag, eCheckUpdateDataFlag::HasFreeGachaEnable)) told.Add("free summon");
        return told;
    };
    sign_in();
    EXPECT_THAT(check(), ElementsAre("DungeonGoldUp Add", "DungeonExpUp Add", "DungeonEquipDrop Add",
                                     "DungeonCPDrop Add", "free summon"));
    const auto as_they_stand = ElementsAre("DungeonGoldUp None", "DungeonExpUp None", "DungeonEquipDrop None",
                                           "DungeonCPDrop None", "free summon");
    EXPECT_THAT(check(), as_they_stand);
    sign_in();
    EXPECT_THAT(check(), as_they_stand) << "at the next sign-in";
    StartAgain();
    sign_in();
    EXPECT_THAT(check(), as_they_stand) << "after a start again";

    // The daily summon and the armoury's box, free each half hour.
    auto& draws = Replies<G2C_GachaShopAck>("device-a");
    for (const int gacha_type : {1, 5}) {
        C2G_GachaShop draw;
        draw.gacha_type = gacha_type;
        ASSERT_TRUE(HasAnyFlag(Ask("device-a", draw, draws).flags, eGachaShopFlag::IsFree)) << gacha_type;
    }
    EXPECT_THAT(check(),
                ElementsAre("DungeonGoldUp None", "DungeonExpUp None", "DungeonEquipDrop None", "DungeonCPDrop None"));
    EXPECT_EQ(run->TakeErrors(), "");
}

// The players of an earlier run are players still: a friend's acceptance and gift reach a player who has not signed in
// since the stand-in started again on its state, as they reach one who is away in the same run.
TEST_F(EarlierRuns, AFriendsDeedsReachAPlayerOfAnEarlierRun) {
    StartAgain();
    const int64_t a = SignIn("device-a").player_idx;
    const G2C_AccountLoginAck first = SignIn("device-b");
    const int64_t b = first.player_idx;
    ASSERT_TRUE(a != 0 && b != 0 && a != b && first.point_data);
    C2G_FriendRequest request;
    request.friend_idx = a;
    EXPECT_EQ(Ask("device-b", request, Replies<G2C_FriendRequestAck>("device-b")).error_code, 0);

    StartAgain();
    SignIn("device-a");
    C2G_FriendAccept accept;
    accept.friend_idx = b;
    EXPECT_EQ(Ask("device-a", accept, Replies<G2C_FriendAcceptAck>("device-a")).error_code, 0);
    C2G_FriendSendBP gift;
    gift.friend_idx = b;
    EXPECT_FALSE(Ask("device-a", gift, Replies<G2C_FriendSendBPAck>("device-a")).send_failed);

    const G2C_AccountLoginAck back = SignIn("device-b");
    ASSERT_TRUE(back.point_data);
    EXPECT_GT(back.point_data->bp, first.point_data->bp);
    const auto friends =
        OrEmpty(Ask("device-b", C2G_FriendInGameListGet(), Replies<G2C_FriendInGameListGetAck>("device-b"))
                    .updated_friend_list);
    ASSERT_EQ(friends.Count(), 1);
    EXPECT_EQ(friends[0]->friend_idx, a);
    EXPECT_EQ(friends[0]->friendship_type, eFRIEND_FRIENDSHIP_TYPE::Good);
    EXPECT_EQ(run->TakeErrors(), "");
}

// The first guest of a sample is the sample's player; every later one, in this run or the next on the same state, is a
// player of its own: it has the sample's progress, but a name of its own and none of the sample player's seats.
TEST_F(EarlierRuns, OnlyTheFirstGuestOfASampleIsItsPlayer) {
    struct Seen {
        std::string name;
        int gold = 0;
        int cards = 0;
        std::string guild_rank;
        int friends = 0;
        int asking = 0;
        // Each post as its number and who sent it.
        std::vector<std::string> mail;
        int notices = 0;
    };
    const auto seen = [&](const std::string& device) {
        const G2C_AccountLoginAck login = SignIn(device);
        Seen player{login.nick_name, login.point_data ? login.point_data->gold : -1, login.card_data_list.Count()};
        const auto guild = Ask(device, C2G_GuildInfoGet(), Replies<G2C_GuildInfoGetAck>(device));
        const auto own =
            OrEmpty(guild.user_list).Find([&](const auto& each) { return each->account_idx == login.player_idx; });
        player.guild_rank = guild.guild_info && own ? EnumName(own->guild_user_type) : "none";
        player.friends =
            OrEmpty(
                Ask(device, C2G_FriendInGameListGet(), Replies<G2C_FriendInGameListGetAck>(device)).updated_friend_list)
                .Count();
        player.asking =
            OrEmpty(Ask(device, C2G_FriendWaitAcceptListGet(), Replies<G2C_FriendWaitAcceptListGetAck>(device))
                        .wait_accept_list)
                .Count();
        const auto box = Ask(device, C2G_PostInfoGet(), Replies<G2C_PostInfoGetAck>(device));
        for (const auto& post : OrEmpty(box.post_list))
            player.mail.push_back(Format("{0} {1}", post->post_idx, EnumName(post->send_user_type)));
        player.notices = OrEmpty(box.notice_post_list).Count();
        return player;
    };
    StartAgain();
    run->Command("account veteran");
    const Seen first = seen("device-a");
    EXPECT_EQ(first.name, "Ashenvow");
    EXPECT_EQ(first.guild_rank, "SubMaster");
    EXPECT_EQ(first.friends, 5);
    EXPECT_EQ(first.asking, 2);
    EXPECT_THAT(first.mail, testing::IsSupersetOf({"1 Friend", "2 Friend", "7 SupporterReward"}));
    // Another player's mail is the game's mail of the sample, without what the sample player's friends and
    // supporters sent it.
    std::vector<std::string> games_mail;
    for (const std::string& post : first.mail) {
        if (!EndsWith(post, " Friend") && !EndsWith(post, " SupporterReward")) games_mail.push_back(post);
    }
    ASSERT_FALSE(games_mail.empty());
    std::set<std::string> names = {first.name};
    const auto expect_own = [&](const std::string& device) {
        SCOPED_TRACE(device);
        const Seen other = seen(device);
        EXPECT_FALSE(other.name.empty());
        EXPECT_TRUE(names.insert(other.name).second) << other.name << " is another player's name";
        EXPECT_EQ(other.gold, first.gold);
        EXPECT_EQ(other.cards, first.cards);
        EXPECT_EQ(other.guild_rank, "none");
        EXPECT_EQ(other.friends, 0);
        EXPECT_EQ(other.asking, 0);
        EXPECT_EQ(other.mail, games_mail);
        EXPECT_EQ(other.notices, first.notices);
    };
    expect_own("device-b");
    expect_own("device-c");

    StartAgain();
    run->Command("account veteran");
    expect_own("device-d");
    const Seen again = seen("device-a");
    EXPECT_EQ(again.name, "Ashenvow");
    EXPECT_EQ(again.guild_rank, "SubMaster");
    EXPECT_EQ(run->TakeErrors(), "");
}

// Every sample account's pieces, counted as the client counts them (a card's piece record before the owned card's own
// count), are pieces the stand-in holds: each card's whole count sells, where a sale of pieces that the account does
// not hold is refused and the player dropped.
TEST_F(EarlierRuns, EverySampleAccountsPiecesAsTheClientCountsThemSell) {
    StartAgain();
    for (const std::string sample :
         {"newcomer", "fledgling", "novice", "apprentice", "veteran", "outlaw", "wanderer", "drifter", "victor"}) {
        SCOPED_TRACE(sample);
        run->Command("account " + sample);
        const std::string device = "device-" + sample;
        const G2C_AccountLoginAck login = SignIn(device);
        ASSERT_FALSE(login.card_data_list.IsEmpty());
        std::vector<G2C_CardPieceSellAck>& replies = Replies<G2C_CardPieceSellAck>(device);
        std::map<int, int> shown;
        for (const auto& card : login.card_data_list) shown[card->card_idn] = card->card_piece;
        for (const auto& pieces : login.card_piece_list) shown[pieces->card_idn] = pieces->piece_count;
        for (const auto& [card_idn, count] : shown) {
            if (count < 1) continue;
            C2G_CardPieceSell sale;
            sale.cardpiece_idn = card_idn;
            sale.count = count;
            const G2C_CardPieceSellAck reply = Ask(device, sale, replies);
            ASSERT_TRUE(reply.cardpiece_data) << "no answer to the sale of card " << card_idn << "'s pieces";
            EXPECT_EQ(reply.cardpiece_data->piece_count, 0) << card_idn;
        }
    }
    EXPECT_EQ(run->TakeErrors(), "");
}

// A guild hall that an earlier stand-in kept has its crack boss as the samples had it then: no counter of the day's
// entries (the type None, on which the gold purchases count their shakes) and no paid entry. Its entries are not
// counted, as they were not then, rather than counted with the shakes and refused once the free ones are gone.
TEST_F(EarlierRuns, AKeptCrackBossWithoutACounterCountsNoEntries) {
    StartAgain();
    SignIn("victor");
    // Any guild request keeps the hall, refused or not.
    Ask("victor", C2G_GuildNoticeChange(), Replies<G2C_GuildNoticeChangeAck>("victor"));
    run.reset();
    // Each guild is kept in a file of its own.
    int raids = 0;
    for (const std::string& file : ListFiles(folder / "state")) {
        if (!StartsWith(FileNameOf(file), "guild-")) continue;
        Json guild = Json::Parse(ReadTextFile(file));
        Json* config = guild.Find("crack_boss_config");
        Json* list = config && config->IsObject() ? config->Find("raid_config_list") : nullptr;
        if (!list || !list->IsArray()) continue;
        for (Json& raid : list->Items()) {
            raid.Set("daily_count_check_type", "None");
            raid.Set("require_items", Json::Array());
            ++raids;
        }
        WriteFileAtomically(file, guild.ToIndentedString());
    }
    ASSERT_GT(raids, 0);

    StartAgain();
    SignIn("victor");
    C2G_GuildCrackBossPrepare start;
    start.raid_idn = 5;
    start.req_item_type = eREWARD_TYPE::Gem;
    auto& starts = Replies<G2C_GuildCrackBossPrepareAck>("victor");
    for (int entry = 1; entry <= 5; ++entry) {
        const G2C_GuildCrackBossPrepareAck started = Ask("victor", start, starts);
        EXPECT_TRUE(started.reward_apply_data) << "entry " << entry << " answered";
        EXPECT_FALSE(started.daily_count_check_data) << entry;
    }
    EXPECT_EQ(run->TakeErrors(), "");
}

// An account file that cannot be read leaves out that one player: the others still see each other in their friend
// requests, ranking and supporters, the file's own sign-in fails as it always has, and the file stays as it is.
TEST_F(EarlierRuns, AnUnreadableAccountFileLeavesOutOnlyItsOwnPlayer) {
    StartAgain();
    const int64_t a = SignIn("device-a").player_idx;
    const int64_t b = SignIn("device-b").player_idx;
    const int64_t c = SignIn("device-c").player_idx;
    ASSERT_NO_FATAL_FAILURE(Befriend("device-a", a, "device-b", b));
    run.reset();

    const std::map<std::string, std::string> bad_files = {
        {"account-truncated.json", R"({"sample": "sample", "sections": {"friends": {"fri)"},
        {"account-empty.json", ""},
        {"account-list.json", "[]"},
        {"account-half.json.partial", R"({"sample": "sam)"},
        // Of a process that runs, so not swept as a killed run's leftover.
        {".1-1.partial", R"({"sample": "sam)"},
    };
    for (const auto& [name, content] : bad_files) WriteFileAtomically(JoinPath(folder / "state", name), content);

    // Each in a run of its own, so that each is the first to list the accounts.
    StartAgain();
    SignIn("device-a");
    C2G_FriendRequest request;
    request.friend_idx = c;
    auto& requests = Replies<G2C_FriendRequestAck>("device-a");
    EXPECT_EQ(Ask("device-a", request, requests).error_code, 0);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(run->TakeErrors(), "");

    StartAgain();
    SignIn("device-a");
    const auto standing = Ask("device-a", C2G_ArenaInfoGet(), Replies<G2C_ArenaInfoGetAck>("device-a")).arena_info;
    EXPECT_TRUE(standing && standing->ranking >= 1);
    EXPECT_EQ(run->TakeErrors(), "");

    StartAgain();
    SignIn("device-a");
    const auto cards =
        OrEmpty(Ask("device-a", C2G_DungeonSupportCardGet(), Replies<G2C_DungeonSupportCardGetAck>("device-a"))
                    .updated_friend_card_list);
    EXPECT_TRUE(cards.Exists([&](const auto& card) { return card->friend_idx == b; }));
    EXPECT_EQ(run->TakeErrors(), "");

    EXPECT_EQ(SignIn("truncated").player_idx, 0);
    EXPECT_THAT(run->TakeErrors(), HasSubstr("account-truncated.json"));
    run.reset();
    for (const auto& [name, content] : bad_files)
        EXPECT_EQ(ReadTextFile(JoinPath(folder / "state", name)), content) << name;
}

// An account file that reads but keeps a section that does not is passed over by the listings that read that section,
// as an unreadable file is: the others still see each other in the arena's ranking, the duels' ladder, the friend
// search and a friend request, and the section stays as it was.
TEST_F(EarlierRuns, AnAccountWithASectionThatDoesNotReadIsPassedOverWhereItIsRead) {
    StartAgain();
    SignIn("device-a");
    const G2C_AccountLoginAck b = SignIn("device-b");
    run.reset();
    const std::string arena_file = JoinPath(folder / "state", "account-bad-arena.json");
    WriteFileAtomically(arena_file, R"({"sample": "veteran", "sections": {"arena": "x", "duels": "x"}})");
    WriteFileAtomically(JoinPath(folder / "state", "account-bad-login.json"),
                        R"({"sample": "veteran", "sections": {"login": "x", "hall_of_fame": "x"}})");

    StartAgain();
    SignIn("device-a");
    const auto arena = Ask("device-a", C2G_ArenaInfoGet(), Replies<G2C_ArenaInfoGetAck>("device-a")).arena_info;
    EXPECT_TRUE(arena && arena->ranking >= 1);
    EXPECT_EQ(Ask("device-a", C2G_DuelInfoGet(), Replies<G2C_DuelInfoGetAck>("device-a")).ranking, 5000)
        << "the foot of the ladder";
    const auto arena_fame = Ask("device-a", C2G_HallOfFameArena(), Replies<G2C_HallOfFameArenaAck>("device-a"));
    EXPECT_FALSE(OrEmpty(arena_fame.info_list).IsEmpty());
    const auto fame = Ask("device-a", C2G_HallOfFameSoulTower(), Replies<G2C_HallOfFameSoulTowerAck>("device-a"));
    EXPECT_FALSE(OrEmpty(fame.info_list).IsEmpty());
    EXPECT_FALSE(fame.myInfo) << "no climb yet";
    C2G_FriendSearch search;
    search.nickname = b.nick_name;
    const auto found = Ask("device-a", search, Replies<G2C_FriendSearchAck>("device-a")).searched_friend;
    EXPECT_TRUE(found && found->friend_idx == b.player_idx);
    C2G_FriendRequest request;
    request.friend_idx = b.player_idx;
    auto& requests = Replies<G2C_FriendRequestAck>("device-a");
    EXPECT_EQ(Ask("device-a", request, requests).error_code, 0);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(run->TakeErrors(), "");
    run.reset();
    EXPECT_THAT(ReadTextFile(arena_file), HasSubstr(R"("arena": "x")"));
}

// The guild's crack boss keeps the wounds that its fights gave it when the stand-in starts again on its state.
TEST_F(EarlierRuns, ACrackBossKeepsItsWoundsAfterAStartAgain) {
    const auto boss_hp = [&] {
        SignIn("device-a");
        const auto info =
            Ask("device-a", C2G_GuildCrackBossRaidInfoGet(), Replies<G2C_GuildCrackBossRaidInfoGetAck>("device-a"));
        const auto raids = OrEmpty(info.raid_info_list);
        return raids.IsEmpty() ? -1 : raids[0]->boss_hp_current;
    };
    StartAgain();
    run->Command("account veteran");  // a player of the sample guild
    const int full = boss_hp();
    ASSERT_GT(full, 1000);
    EXPECT_EQ(run->Command("crackboss-hp 5 1000"), "1");
    EXPECT_EQ(boss_hp(), 1000);
    StartAgain();
    EXPECT_EQ(boss_hp(), 1000);
    EXPECT_EQ(run->TakeErrors(), "");
}

// What a player and its guild have dealt to a crack boss stays after a start again: as a file of an earlier kind kept
// it, and in the files of the player and the guild of their own into which it moves at the next save.
TEST_F(EarlierRuns, ACrackBossDamageDealtStaysAndMovesIntoItsDealersFiles) {
    const auto dealt = [&] {
        SignIn("device-a");
        C2G_GuildCrackBossGuildRankGet guilds;
        guilds.raid_idn = 5;
        C2G_GuildCrackBossGuildUserRankGet members;
        members.raid_idn = 5;
        const auto guild =
            Ask("device-a", guilds, Replies<G2C_GuildCrackBossGuildRankGetAck>("device-a")).my_guild_rank;
        const auto own = Ask("device-a", members, Replies<G2C_GuildCrackBossGuildUserRankGetAck>("device-a")).my_rank;
        return std::pair(guild ? guild->total_damage : -1, own ? own->total_damage : -1);
    };
    StartAgain();
    run->Command("account veteran");  // a player of the sample guild
    const int64_t veteran = SignIn("device-a").player_idx;
    const auto [guild_before, own_before] = dealt();
    ASSERT_GE(guild_before, 0);
    ASSERT_GE(own_before, 0);
    run.reset();
    const std::string whole = JoinPath(folder / "state", "crack_bosses.json");
    WriteFileAtomically(whole,
                        Format(R"({{"bosses": [], "players": [{{"dealer_idx": {0}, "raid_idn": 5, "damage": 1234}}],
        "guilds": [{{"dealer_idx": 1, "raid_idn": 5, "damage": 5678}}]}})",
                               veteran));
    const auto grown = std::pair(guild_before + 5678, own_before + 1234);
    StartAgain();
    EXPECT_EQ(dealt(), grown) << "as the earlier kind of file kept it";
    EXPECT_EQ(run->Command("crackboss-hp 5 999999999"), "1");  // a save, the boss's wounds as they are
    run.reset();
    EXPECT_THAT(ReadTextFile(whole), Not(HasSubstr("1234")));
    EXPECT_THAT(ReadTextFile(JoinPath(folder / "state", Format("crack_boss_player-{0}.json", veteran))),
                HasSubstr("1234"));
    EXPECT_THAT(ReadTextFile(JoinPath(folder / "state", "crack_boss_guild-1.json")), HasSubstr("5678"));
    StartAgain();
    EXPECT_EQ(dealt(), grown) << "from the dealers' own files";
    EXPECT_EQ(run->TakeErrors(), "");
}

// A guild supporter's hires are kept with its owner: after the stand-in starts again, the card is offered with the
// hires it has had, whose number raises the cost of the next.
TEST_F(EarlierRuns, AGuildSupportersHiresStayAfterAStartAgain) {
    std::vector<G2C_GuildSupporterListGetAck>* offers = nullptr;
    const auto offered = [&](int64_t owner) {
        const auto cards = OrEmpty(Ask("device-b", C2G_GuildSupporterListGet(), *offers).supporter_card_list);
        const auto card = cards.Find([&](const auto& each) { return each->account_idx == owner; });
        return card ? card->use_count : -1;
    };
    StartAgain();
    // Players of the sample guild.
    run->Command("account veteran");
    const int64_t a = SignIn("device-a").player_idx;
    run->Command("account victor");
    SignIn("device-b");
    offers = &Replies<G2C_GuildSupporterListGetAck>("device-b");
    C2G_GuildSupporterDispatch dispatch;
    dispatch.supporter_idn = 1;
    dispatch.card_idn = 1;
    ASSERT_EQ(Ask("device-a", dispatch, Replies<G2C_GuildSupporterDispatchAck>("device-a")).result,
              eGuildResult::Success);
    EXPECT_EQ(offered(a), 0);
    C2G_RaidRoomCreate create;
    create.raid_idn = 1;
    create.stage = 1;
    create.room_type = eRAID_ROOM_TYPE::Public;
    ASSERT_TRUE(Ask("device-b", create, Replies<G2C_RaidRoomCreateAck>("device-b")).raid_room_connection);
    C2G_RaidRoomListGet listing;
    listing.raid_idn = 1;
    listing.stage = 1;
    listing.page = 1;
    const auto rooms = OrEmpty(Ask("device-b", listing, Replies<G2C_RaidRoomListGetAck>("device-b")).room_list);
    ASSERT_EQ(rooms.Count(), 1);
    C2G_GuildSupporterEmploy hire;
    hire.raid_idn = 1;
    hire.raid_key = rooms[0]->raid_key;
    hire.account_idx = a;
    hire.card_idn = 1;
    hire.position = 2;
    EXPECT_EQ(Ask("device-b", hire, Replies<G2C_GuildSupporterEmployAck>("device-b")).result, eGuildResult::Success);
    EXPECT_EQ(offered(a), 1);

    StartAgain();
    SignIn("device-b");
    offers = &Replies<G2C_GuildSupporterListGetAck>("device-b");
    EXPECT_EQ(offered(a), 1);
    EXPECT_EQ(run->TakeErrors(), "");
}

// The duels' ladder and the hall of fame's places are kept with the rest: after the stand-in starts again, a player
// keeps its place, the one below it stays below, a sample rival that a win moved stays where it went, and a duel fought
// stays in the history.
TEST_F(EarlierRuns, DuelAndHallOfFamePlacesStayAfterAStartAgain) {
    const auto duels = [&](const std::string& device) {
        const G2C_DuelInfoGetAck info = Ask(device, C2G_DuelInfoGet(), Replies<G2C_DuelInfoGetAck>(device));
        std::string seen = Format("No.{0}:", info.ranking);
        for (const auto& rival : OrEmpty(info.duel_user_list)) seen += Format(" No.{0}", rival->ranking);
        return seen;
    };
    const auto tower_place = [&](const std::string& device) {
        const auto reply = Ask(device, C2G_HallOfFameSoulTower(), Replies<G2C_HallOfFameSoulTowerAck>(device));
        return reply.myInfo ? reply.myInfo->ranking : 0;
    };
    StartAgain();
    run->Command("account veteran");  // two players with one best climb, told apart by who asked first
    SignIn("device-a");
    SignIn("device-b");
    for (const auto* device : {"device-a", "device-b"}) Replies<G2C_AchievementCompleteNotify>(device);
    EXPECT_EQ(duels("device-a"), "No.412: No.398 No.377 No.351");
    EXPECT_EQ(duels("device-b"), "No.5000: No.412 No.398 No.377");
    C2G_DuelBattleStart start;
    start.duel_user_idx = 700001;  // Tessa Moor, at 398
    Ask("device-a", start, Replies<G2C_DuelBattleStartAck>("device-a"));
    C2G_DuelBattleResult won;
    won.duel_user_idx = 700001;
    won.is_victory = true;
    const auto result = Ask("device-a", won, Replies<G2C_DuelBattleResultAck>("device-a"));
    ASSERT_TRUE(result.ranking_info);
    EXPECT_EQ(result.ranking_info->new_ranking, 398);
    EXPECT_EQ(tower_place("device-a"), 47);
    EXPECT_EQ(tower_place("device-b"), 48);

    StartAgain();
    SignIn("device-b");
    EXPECT_EQ(duels("device-b"), "No.5000: No.412 No.398 No.377") << "Tessa Moor at 412, the other player at 398";
    EXPECT_EQ(tower_place("device-b"), 48);
    SignIn("device-a");
    EXPECT_EQ(duels("device-a"), "No.398: No.412 No.377 No.351");
    EXPECT_EQ(tower_place("device-a"), 47);
    const auto history = Ask("device-a", C2G_DuelHistoryGet(), Replies<G2C_DuelHistoryGetAck>("device-a")).history_list;
    ASSERT_FALSE(history.IsEmpty());
    EXPECT_EQ(history[0]->before_ranking, 412);
    EXPECT_EQ(history[0]->changed_ranking, 398);
    EXPECT_EQ(run->TakeErrors(), "");
}

// A duel, and a round of the second duel, that a player started before the stand-in started again are its own still:
// the duel's result counts, and the open round is offered again and resumed as it was started.
TEST_F(EarlierRuns, DuelsStartedBeforeAStartAgainGoOnAfterIt) {
    StartAgain();
    run->Command("account veteran");
    SignIn("device-a");
    Replies<G2C_AchievementCompleteNotify>("device-a");
    Ask("device-a", C2G_DuelInfoGet(), Replies<G2C_DuelInfoGetAck>("device-a"));
    C2G_DuelBattleStart start;
    start.duel_user_idx = 700001;  // Tessa Moor, above the player
    Ask("device-a", start, Replies<G2C_DuelBattleStartAck>("device-a"));
    Ask("device-a", C2G_Duel2InfoGet(), Replies<G2C_Duel2InfoGetAck>("device-a"));
    C2G_Duel2BattleStart round;
    round.round_idx = 1;
    round.deck_group_idx = 1;
    const auto started = Ask("device-a", round, Replies<G2C_Duel2BattleStartAck>("device-a"));
    ASSERT_TRUE(started.battle_start_data);

    StartAgain();
    SignIn("device-a");
    Replies<G2C_AchievementCompleteNotify>("device-a");
    C2G_DuelBattleResult won;
    won.duel_user_idx = 700001;
    won.is_victory = true;
    auto& results = Replies<G2C_DuelBattleResultAck>("device-a");
    const auto result = Ask("device-a", won, results);
    ASSERT_TRUE(result.ranking_info) << "the result of the duel started before is answered";
    EXPECT_EQ(result.ranking_info->new_ranking, 398);
    const auto info = Ask("device-a", C2G_Duel2InfoGet(), Replies<G2C_Duel2InfoGetAck>("device-a"));
    EXPECT_TRUE(info.HasFlag(eDuel2Flag::ResumeExist));
    const auto resumed = Ask("device-a", C2G_Duel2BattleResume(), Replies<G2C_Duel2BattleResumeAck>("device-a"));
    EXPECT_EQ(resumed.result, eDuel2ResumeResult::Success);
    ASSERT_TRUE(resumed.resume_data);
    EXPECT_EQ(Format("round {0} decks {1} cards {2} against {3}", resumed.resume_data->round_idx,
                     resumed.resume_data->deck_group_idx, resumed.resume_data->mine_card_list.Count(),
                     resumed.resume_data->enemy_card_list.Count()),
              Format("round 1 decks 1 cards {0} against {1}", started.battle_start_data->mine_card_list.Count(),
                     started.battle_start_data->enemy_card_list.Count()));
    EXPECT_EQ(run->TakeErrors(), "");

    EXPECT_EQ(VRL::ToJson(Ask("device-a", won, results)), VRL::ToJson(result))
        << "a duel counts once: a second result hears the first answer";
    EXPECT_EQ(Ask("device-a", C2G_DuelInfoGet(), Replies<G2C_DuelInfoGetAck>("device-a")).ranking, 398);
}

// A friend's book and a supporters' list kept from before the samples last changed show the sample players as the
// samples have them now: the sample friend who once shared a sample account's name has the name that the samples give
// it.
TEST_F(StandinTest, AKeptFriendsBookNamesTheSamplePlayersAsTheSamplesDo) {
    const TempFolder folder;
    WriteFileAtomically(folder / "state/account-veteran.json", R"({"sample": "veteran", "sections": {
        "friends": {"friends": [{"friend_idx": 502, "nickname": "Tamsin", "account_level": 30, "key_card_idn": 5,
                                 "friendship_type": "Good"}]},
        "supporters": {"updated_friend_card_list": [{"card_idn": 17, "level": 31, "friend_idx": 502,
                                                     "nickname": "Tamsin"}]}}})");
    StandinProcess standin({"--manual-clock", "--time", "2030-05-01 12:00:00", "--state", folder / "state"});
    auto& lists = game.Kept<G2C_FriendInGameListGetAck>();
    auto& supporters = game.Kept<G2C_DungeonSupportCardGetAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    game.SendPacket(C2G_FriendInGameListGet());
    game.SendPacket(C2G_DungeonSupportCardGet());
    for (int round = 0; round < 50 && (lists.empty() || supporters.empty()); ++round) {
        game.Update();
        standin.Sync();
    }
    ASSERT_EQ(lists.size(), 1u);
    const auto friends = OrEmpty(lists[0].updated_friend_list);
    ASSERT_EQ(friends.Count(), 1);
    EXPECT_EQ(Format("{0} {1} Lv.{2} card {3} {4}", friends[0]->friend_idx, friends[0]->nickname,
                     friends[0]->account_level, friends[0]->key_card_idn, EnumName(friends[0]->friendship_type)),
              "502 Sorrel Lv.31 card 17 Good");
    ASSERT_EQ(supporters.size(), 1u);
    const auto cards = OrEmpty(supporters[0].updated_friend_card_list);
    ASSERT_EQ(cards.Count(), 1);
    EXPECT_EQ(Format("{0} {1}", cards[0]->friend_idx, cards[0]->nickname), "502 Sorrel");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A request that changes nothing, such as a look at the guild, rewrites no file of the state folder: neither the
// guilds' nor the player's.
TEST_F(StandinTest, ARequestThatChangesNothingRewritesNoStateFile) {
    const TempFolder folder;
    StandinProcess standin{{"--manual-clock", "--state", folder.Path()}};
    std::vector<G2C_GuildInfoGetAck> infos;
    game.Keep(infos);
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    const auto ask = [&] {
        const size_t before = infos.size();
        game.SendPacket(C2G_GuildInfoGet());
        for (int frame = 0; frame < 100 && infos.size() == before; ++frame) {
            game.Update();
            standin.Sync();
        }
        ASSERT_EQ(infos.size(), before + 1);
    };
    // Each file as it was written: its inode and time of writing.
    const auto written = [&] {
        std::map<std::string, std::pair<ino_t, int64_t>> files;
        for (const std::string& file : ListFiles(folder.Path())) {
            struct stat status {};
            EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
            files[FileNameOf(file)] = {status.st_ino, status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
        }
        return files;
    };
    ask();
    const auto before = written();
    ASSERT_TRUE(before.contains("guilds.json"));
    ASSERT_TRUE(before.contains("account-veteran.json"));
    for (int i = 0; i < 3; ++i) ask();
    EXPECT_EQ(written(), before);
}

// One account has one session: a second sign-in to it ends the first.
TEST_F(Program, ASecondSignInToAnAccountEndsTheFirst) {
    Client<VRL::VersionKeyConnector> later{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    std::vector<G2C_AccountLoginAck> logins;
    std::vector<G2C_AccountLoginPostNotify> posts;
    std::vector<G2C_TBLDataUpdateNotify> tables;
    for (auto* client : {&game, &later}) {
        client->Keep(logins);
        client->Keep(posts);
        client->Keep(tables);
    }
    C2G_AccountLogin sign_in;
    sign_in.platform_id = "device42";
    sign_in.login_platform = LoginPlatform::Guest;
    for (auto* client : {&game, &later}) {
        client->ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game")));
        for (int frame = 0; frame < 6; ++frame) {
            game.Update();
            later.Update();
            standin.Sync();
        }
        client->SendPacket(sign_in);
        for (int frame = 0; frame < 12; ++frame) {
            game.Update();
            later.Update();
            standin.Sync();
        }
    }
    EXPECT_FALSE(game.Connected());
    EXPECT_THAT(game.events, testing::Contains(HasSubstr("14 The account signed in elsewhere")));
    EXPECT_TRUE(later.Connected());
    EXPECT_EQ(standin.TakeErrors(), "");
}

TEST_F(InProcess, AccountsBeginAsTheirSampleAndSurviveARestart) {
    WriteFileAtomically(folder / "data/accounts/sample/world.json", R"({"user_level": 5})");
    const auto level = [&](const std::string& name) -> int& {
        return server->GetAccounts().Open(name, "sample").Section<P_LoginV2Data>("world").user_level;
    };
    Start();
    level("../ann") += 1;
    server->Poll();

    Start();
    EXPECT_EQ(level("../ann"), 6);
    EXPECT_EQ(level("bob"), 5);
    EXPECT_EQ(server->GetAccounts().Find("carl"), nullptr);
    EXPECT_EQ(ListFiles(folder / "state").Count(), 2) << "bob's account and the ports";
}

// Beyond its bound the stand-in lets go of the accounts read longest ago once their writes are done, not of one whose
// change waits: one let go is read again as it was written, keeps what is written to it then, and a restart reads
// that back.
TEST_F(InProcess, AnAccountLetGoIsReadAgainAsWrittenAndKeepsWhatIsWrittenThen) {
    WriteFileAtomically(folder / "data/accounts/sample/world.json", R"({"user_level": 5})");
    const auto level = [&](const std::string& name) -> int& {
        return server->GetAccounts().Open(name, "sample").Section<P_LoginV2Data>("world").user_level;
    };
    const auto read_others = [&] {
        for (const char* other : {"bob", "carl", "dora"}) level(other);
        server->Settle();
        server->Settle();
    };
    Start();
    Accounts& accounts = server->GetAccounts();
    accounts.SetMostRead(2);
    level("ann") = 7;
    Account* const ann = accounts.Find("ann");
    server->Settle();
    read_others();
    EXPECT_LE(accounts.ReadCount(), 2U);
    EXPECT_EQ(accounts.Find("ann"), ann) << "the same account, read again when asked for";
    EXPECT_EQ(level("ann"), 7);
    level("ann") = 8;
    // Changed and not yet saved, it stays.
    for (const char* other : {"bob", "carl", "dora"}) level(other);
    EXPECT_EQ(level("ann"), 8);
    server->Settle();
    read_others();
    EXPECT_LE(accounts.ReadCount(), 2U);
    EXPECT_EQ(level("ann"), 8);
    Start();
    EXPECT_EQ(level("ann"), 8);
    EXPECT_EQ(level("bob"), 5);
}

// A stand-in that was killed in the middle of a write leaves its unfinished file behind; the next one removes it.
TEST_F(InProcess, UnfinishedFilesOfAKilledRunAreSweptAtTheStart) {
    WriteFileAtomically(folder / "state/account-ann.json", R"({"sample": "sample"})");
    // A process of that number cannot run: numbers stop far below.
    WriteFileAtomically(folder / "state/.999999999-1.partial", "half");
    Start();
    EXPECT_THAT(ListFiles(folder / "state"),
                UnorderedElementsAre(HasSubstr("account-ann.json"), HasSubstr("ports.txt")));
}

// The accounts listed pass over a file that cannot be read, saying so once in the log, however often they are listed.
TEST_F(InProcess, AnUnreadableAccountFileIsPassedOverWithOneLogLine) {
    WriteFileAtomically(folder / "state/account-ann.json", R"({"sample": "sample"})");
    WriteFileAtomically(folder / "state/account-bob.json", R"({"sample": )");
    LogCapture log;
    Start();
    for (int listing = 0; listing < 3; ++listing) {
        const List<Account*> known = server->GetAccounts().WithSummary("sample_player", "sample");
        ASSERT_EQ(known.Count(), 1);
        EXPECT_EQ(known[0]->Name(), "ann");
    }
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("account-bob.json")));
    EXPECT_THROW(server->GetAccounts().Find("bob"), Error);
}

// A friend and guild mate whose kept sections do not read leaves its friend's list and its guild's lists working: the
// friend list, the guild's members and the guild's supporters are answered without what those sections would give.
TEST_F(EarlierRuns, AFriendWithASectionThatDoesNotReadLeavesTheOthersListsWorking) {
    StartAgain();
    // Players of the sample guild.
    run->Command("account veteran");
    const int64_t a = SignIn("device-a").player_idx;
    run->Command("account victor");
    const int64_t b = SignIn("device-b").player_idx;
    ASSERT_NO_FATAL_FAILURE(Befriend("device-a", a, "device-b", b));
    run.reset();
    const std::string file = JoinPath(folder / "state", "account-device-b.json");
    Json kept = Json::Parse(ReadTextFile(file), file);
    Json sections = kept["sections"];
    sections.Set("presence", "x");
    sections.Set("guild_supporters", "x");
    kept.Set("sections", std::move(sections));
    WriteFileAtomically(file, kept.ToIndentedString());

    StartAgain();
    SignIn("device-a");
    const auto friends =
        OrEmpty(Ask("device-a", C2G_FriendInGameListGet(), Replies<G2C_FriendInGameListGetAck>("device-a"))
                    .updated_friend_list);
    EXPECT_TRUE(friends.Exists([&](const auto& each) { return each->friend_idx == b; }));
    const auto members =
        OrEmpty(Ask("device-a", C2G_GuildInfoGet(), Replies<G2C_GuildInfoGetAck>("device-a")).user_list);
    EXPECT_TRUE(members.Exists([&](const auto& each) { return each->account_idx == b; }));
    const auto supporters =
        Ask("device-a", C2G_GuildSupporterListGet(), Replies<G2C_GuildSupporterListGetAck>("device-a"));
    EXPECT_TRUE(supporters.supporter_card_list);
    EXPECT_EQ(run->TakeErrors(), "");
}

// An account whose section does not read is passed over where it is read, with one log line however often.
TEST_F(InProcess, AnAccountWithASectionThatDoesNotReadIsPassedOverWithOneLogLine) {
    WriteFileAtomically(folder / "state/account-ann.json", R"({"sample": "sample", "sections": {"world": {}}})");
    WriteFileAtomically(folder / "state/account-bob.json", R"({"sample": "sample", "sections": {"world": "x"}})");
    Start();
    LogCapture log;
    Accounts& accounts = server->GetAccounts();
    for (int listing = 0; listing < 3; ++listing) {
        List<std::string> read;
        for (Account* each : accounts.WithSummaryField("sample_player")) {
            accounts.TryRead(*each, [&](Account& account) {
                account.Section<P_LoginV2Data>("world");
                read.Add(account.Name());
            });
        }
        EXPECT_THAT(read, ElementsAre("ann"));
    }
    EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr("account-bob.json"), HasSubstr("world"))));
    EXPECT_THROW(server->GetAccounts().Find("bob")->Section<P_LoginV2Data>("world"), BadSection);
}

}  // namespace
}  // namespace zqd::standin
