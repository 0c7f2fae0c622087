#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

// Two players who ask each other at once: the second request answers the first, and both are friends, which its answer
// says; each answer after that says what stands between the two. A BP gift reaches the friend at once, the friend
// lends its key card in the dungeons until they part, and the gem store offers gifts to the friend.
TEST_F(TwoMembers, TwoPlayersAskingEachOtherAtOnceBecomeFriendsWhoseGiftsArriveAtOnce) {
    // Each finds the other among the guild's members signed in.
    auto& game_online = game.Kept<G2C_FriendOnlineListGetAck>();
    auto& member_online = member.Kept<G2C_FriendOnlineListGetAck>();
    const auto other_of = [&](Client<VRL::VersionKeyConnector>& client,
                              std::vector<G2C_FriendOnlineListGetAck>& lists) {
        C2G_FriendOnlineListGet ask;
        ask.match_type = eFRIEND_INVITE_MATCH_TYPE::Raid | eFRIEND_INVITE_MATCH_TYPE::OnlyGuild;
        const auto online = OrEmpty(Ask(client, lists, ask).online_card_list);
        return online.Count() == 1 ? online[0]->player_idx : 0;
    };
    const int64_t victor = other_of(game, game_online);
    const int64_t veteran = other_of(member, member_online);
    ASSERT_NE(veteran, 0);
    ASSERT_NE(victor, 0);
    auto& asked_first = game.Kept<G2C_FriendRequestAck>();
    auto& asked_second = member.Kept<G2C_FriendRequestAck>();
    auto& lists = game.Kept<G2C_FriendInGameListGetAck>();
    auto& member_lists = member.Kept<G2C_FriendInGameListGetAck>();
    C2G_FriendRequest to_victor;
    to_victor.friend_idx = victor;
    EXPECT_EQ(Ask(game, asked_first, to_victor).error_code, 0);
    EXPECT_EQ(Ask(game, asked_first, to_victor).error_code, ToNumber(eFriendAnswerCode::RequestExists));
    C2G_FriendRequest to_veteran;
    to_veteran.friend_idx = veteran;
    EXPECT_EQ(Ask(member, asked_second, to_veteran).error_code, ToNumber(eFriendAnswerCode::Befriended));
    // The first asker hears at once of the friend, alone, as a change of its list.
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_TRUE(lists[0].updated_friend_list);
    EXPECT_EQ(lists[0].updated_friend_list->Count(), 1);
    EXPECT_EQ(lists[0].updated_friend_list->First()->friend_idx, victor);
    EXPECT_EQ(Ask(member, asked_second, to_veteran).error_code, ToNumber(eFriendAnswerCode::AlreadyFriend));
    EXPECT_EQ(Ask(game, asked_first, to_victor).error_code, ToNumber(eFriendAnswerCode::AlreadyFriend));
    C2G_FriendRequest to_nobody;
    to_nobody.friend_idx = 7;
    EXPECT_EQ(Ask(game, asked_first, to_nobody).error_code, ToNumber(eFriendAnswerCode::NotFound));
    // An accept of the request that the friendship answered, and of one that never was.
    auto& accepts = member.Kept<G2C_FriendAcceptAck>();
    C2G_FriendAccept accept;
    accept.friend_idx = veteran;
    EXPECT_EQ(Ask(member, accepts, accept).error_code, ToNumber(eFriendAnswerCode::AlreadyFriend));
    EXPECT_EQ(accepts.back().remove_friend_idx, veteran);
    accept.friend_idx = 7;
    EXPECT_EQ(Ask(member, accepts, accept).error_code, ToNumber(eFriendAnswerCode::RequestGone));
    const auto has = [](const G2C_FriendInGameListGetAck& list, int64_t idx) {
        return OrEmpty(list.updated_friend_list).Exists([&](const auto& each) { return each->friend_idx == idx; });
    };
    EXPECT_TRUE(has(Ask(game, lists, C2G_FriendInGameListGet()), victor));
    EXPECT_TRUE(has(Ask(member, member_lists, C2G_FriendInGameListGet()), veteran));

    auto& gifts = game.Kept<G2C_FriendSendBPAck>();
    auto& points = member.Kept<G2C_PointUpdateNotify>();
    C2G_FriendSendBP gift;
    gift.friend_idx = victor;
    EXPECT_FALSE(Ask(game, gifts, gift).send_failed);
    PumpBoth();
    const bool told =
        std::any_of(points.begin(), points.end(), [](const auto& p) { return p.point_type == ePOINT_TYPE::BP; });
    EXPECT_TRUE(told) << "the gift reaches the friend's screens at once";

    // The friend lends its key card as a supporter in the dungeons.
    auto& supporter_lists = member.Kept<G2C_DungeonSupportCardGetAck>();
    const auto supporters = OrEmpty(Ask(member, supporter_lists, C2G_DungeonSupportCardGet()).updated_friend_card_list);
    const auto lent = supporters.Find([&](const auto& each) { return each->friend_idx == veteran; });
    ASSERT_TRUE(lent);
    EXPECT_EQ(lent->nickname, "Ashenvow");
    const auto& veteran_shown = *(*member_online.front().online_card_list)[0];
    EXPECT_EQ(lent->card_idn, veteran_shown.card_idn);
    EXPECT_EQ(lent->level, veteran_shown.level);

    // The gem store's gifts go to the same friends, the new one among them by its name.
    const auto friends = OrEmpty(Ask(member, member_lists, C2G_FriendInGameListGet()).updated_friend_list);
    const auto gem_friends =
        OrEmpty(Ask(member, member.Kept<G2C_GemStoreFriendGetAck>(), C2G_GemStoreFriendGet()).friend_list);
    ASSERT_EQ(gem_friends.Count(), friends.Count());
    for (int i = 0; i < friends.Count(); ++i) EXPECT_EQ(gem_friends[i]->friend_idn, friends[i]->friend_idx);
    const auto listed = gem_friends.Find([&](const auto& each) { return each->friend_idn == veteran; });
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->friend_nick_name, "Ashenvow");

    // A friend no longer lends its card once the two have parted.
    C2G_FriendDelete part;
    part.friend_idx = veteran;
    EXPECT_FALSE(Ask(member, member.Kept<G2C_FriendDeleteAck>(), part).is_error_by_max);
    const auto after = OrEmpty(Ask(member, supporter_lists, C2G_DungeonSupportCardGet()).updated_friend_card_list);
    EXPECT_FALSE(after.Exists([&](const auto& each) { return each->friend_idx == veteran; }));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A player who has left shows to its friend and to its guild as it was when it left: its name of then and the time it
// was last signed in, rather than what the other last saw of it.
TEST_F(TwoMembers, APlayerWhoHasLeftShowsWithItsNameAndTimeOfLeaving) {
    // The two find each other among the guild's members signed in, and ask each other.
    const auto other_of = [&](Client<VRL::VersionKeyConnector>& client) {
        C2G_FriendOnlineListGet ask;
        ask.match_type = eFRIEND_INVITE_MATCH_TYPE::Raid | eFRIEND_INVITE_MATCH_TYPE::OnlyGuild;
        const auto online = OrEmpty(Ask(client, client.Kept<G2C_FriendOnlineListGetAck>(), ask).online_card_list);
        return online.Count() == 1 ? online[0]->player_idx : 0;
    };
    const int64_t veteran = other_of(member);
    const int64_t victor = other_of(game);
    ASSERT_TRUE(veteran != 0 && victor != 0);
    auto& friend_lists = member.Kept<G2C_FriendInGameListGetAck>();
    C2G_FriendRequest request;
    request.friend_idx = veteran;
    ASSERT_EQ(Ask(member, member.Kept<G2C_FriendRequestAck>(), request).error_code, 0);
    request.friend_idx = victor;
    ASSERT_EQ(Ask(game, game.Kept<G2C_FriendRequestAck>(), request).error_code,
              ToNumber(eFriendAnswerCode::Befriended));
    Ask(game, game.Kept<G2C_GuildInfoGetAck>(), C2G_GuildInfoGet());  // places the sample member in its guild
    const auto veteran_in_list = [&] {
        return OrEmpty(Ask(member, friend_lists, C2G_FriendInGameListGet()).updated_friend_list)
            .Find([&](const auto& each) { return each->friend_idx == veteran; });
    };

    standin.Command("clock +1h");
    C2G_NicknameCreate rename;
    rename.create_type = eNICKNAME_CREATE_TYPE::ChangeByPoint;
    rename.user_nickname = "Ashwell";
    ASSERT_TRUE(Ask(game, game.Kept<G2C_NicknameCreateAck>(), rename).is_success);
    standin.Command("clock +30m");
    game.Disconnect(0, "away");
    PumpBoth();
    standin.Command("clock +1h");

    const DateTime left = DateTime::Parse("2030-05-01 13:30:00");
    const auto listed = veteran_in_list();
    ASSERT_TRUE(listed);
    EXPECT_FALSE(listed->is_online);
    EXPECT_EQ(listed->nickname, "Ashwell");
    EXPECT_EQ(listed->last_connected_time, left);
    const auto in_guild = MemberNamed("Ashwell");
    ASSERT_TRUE(in_guild);
    EXPECT_EQ(in_guild->last_login_time, left);
}

// A name belongs to one account: of two players who ask for the same free name at once, the second is refused and
// pays nothing.
TEST_F(TwoMembers, OfTwoPlayersAskingForOneNameOnlyTheFirstHasIt) {
    auto& first = game.Kept<G2C_NicknameCreateAck>();
    auto& second = member.Kept<G2C_NicknameCreateAck>();
    const auto rename = [](const std::string& name) {
        C2G_NicknameCreate request;
        request.create_type = eNICKNAME_CREATE_TYPE::ChangeByPoint;
        request.user_nickname = name;
        return request;
    };
    game.SendPacket(rename("Alder"));
    member.SendPacket(rename("alder"));
    PumpBoth();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(first[0].is_success);
    EXPECT_FALSE(second[0].is_success);
    EXPECT_EQ(second[0].error_message, "Another player has that name.");
    EXPECT_FALSE(second[0].success_data);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A name that the client's own rules refuse (a space, a symbol, a character that the configured pattern forbids, a
// character that shows nothing, even one that the pattern takes for a letter, a rude word) is refused with the client's
// text for it, whatever program asks; a name of letters, digits, "_" and "-" is given.
TEST_F(TwoMembers, ANameThatTheClientsRulesRefuseIsRefusedWithTheClientsOwnText) {
    std::vector<G2C_NicknameCreateAck> replies;
    game.Keep(replies);
    for (const char* name : {"[b]Bold[/b]", "Ser Hal", "Hal!", "Al\u00A0dric", "Al\tdric", "Ald\u200Bric",
                             "Ald\u3164ric", "Moronic", "admin"}) {
        const G2C_NicknameCreateAck reply = Rename(replies, name);
        EXPECT_FALSE(reply.is_success) << name;
        EXPECT_EQ(reply.error_message, "POPUP_Nickname_ErrorCharInvalid") << name;
    }
    EXPECT_TRUE(Rename(replies, "Ald_ric-2").is_success);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The names that the sample accounts begin with are theirs alone, in any case of their letters, whether or not
// their account has signed in yet; so are those of the players whom the stand-in shows: a friend to be found, a friend
// of an account, the members of a guild and one who wrote on its board, and the companions of a raid room.
TEST_F(TwoMembers, NobodyTakesTheNameOfASamplePlayer) {
    std::vector<G2C_NicknameCreateAck> replies;
    game.Keep(replies);
    for (const char* name : {"brightmarch", "Rowan", "TAMSIN", "Gallowsbane", "Ellery", "wanderer", "Selka", "wrenna",
                             "MAELIS", "Isolde", "Tolvar", "Brannoc", "corvin"}) {
        const G2C_NicknameCreateAck reply = Rename(replies, name);
        EXPECT_FALSE(reply.is_success) << name;
        EXPECT_EQ(reply.error_message, "Another player has that name.") << name;
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// What a player does to a friend reaches the friend also while it is away: the acceptance of its request, a gift, a
// removal and a new request are there at its next sign-in, as they are for a friend signed in.
TEST_F(Program, AFriendsDeedsReachAPlayerWhoIsAway) {
    using GameClient = Client<VRL::VersionKeyConnector>;
    std::vector<G2C_AccountLoginAck> logins;
    std::vector<G2C_AccountLoginPostNotify> posts;
    std::vector<G2C_TBLDataUpdateNotify> tables;
    std::vector<G2C_FriendRequestAck> requests;
    std::vector<G2C_FriendAcceptAck> accepts;
    std::vector<G2C_FriendSendBPAck> gifts;
    std::vector<G2C_FriendDeleteAck> deletions;
    std::vector<G2C_FriendInGameListGetAck> lists;
    std::unique_ptr<GameClient> away;
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            game.Update();
            if (away) away->Update();
            standin.Sync();
        }
    };
    const auto ask = [&](GameClient& client, auto& replies, const auto& request) {
        const size_t before = replies.size();
        client.SendPacket(request);
        for (int round = 0; round < 20 && replies.size() == before; ++round) pump();
        return replies.size() == before ? std::decay_t<decltype(replies.back())>() : replies.back();
    };
    const auto sign_in = [&](GameClient& client, const char* device) {
        client.Keep(logins);
        client.Keep(posts);
        client.Keep(tables);
        client.Keep(requests);
        client.Keep(lists);
        client.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game")));
        pump();
        C2G_AccountLogin login;
        login.platform_id = device;
        login.login_platform = LoginPlatform::Guest;
        return ask(client, logins, login);
    };
    const auto come_back = [&] {
        away = std::make_unique<GameClient>("GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>);
        return sign_in(*away, "device-b");
    };
    const auto go_away = [&] {
        away->Disconnect(0, "away");
        pump();
        away.reset();
        pump();
    };
    game.Keep(accepts);
    game.Keep(gifts);
    game.Keep(deletions);
    const int64_t a = sign_in(game, "device-a").player_idx;
    const G2C_AccountLoginAck first = come_back();
    const int64_t b = first.player_idx;
    ASSERT_TRUE(a != 0 && b != 0 && a != b);
    ASSERT_TRUE(first.point_data);
    C2G_FriendRequest request;
    request.friend_idx = a;
    EXPECT_EQ(ask(*away, requests, request).error_code, 0);
    go_away();

    C2G_FriendAccept accept;
    accept.friend_idx = b;
    EXPECT_EQ(ask(game, accepts, accept).error_code, 0);
    C2G_FriendSendBP gift;
    gift.friend_idx = b;
    EXPECT_FALSE(ask(game, gifts, gift).send_failed);
    const G2C_AccountLoginAck back = come_back();
    ASSERT_TRUE(back.point_data);
    EXPECT_GT(back.point_data->bp, first.point_data->bp);
    const auto friends = OrEmpty(ask(*away, lists, C2G_FriendInGameListGet()).updated_friend_list);
    ASSERT_EQ(friends.Count(), 1);
    EXPECT_EQ(friends[0]->friend_idx, a);
    EXPECT_EQ(friends[0]->friendship_type, eFRIEND_FRIENDSHIP_TYPE::Good);
    EXPECT_FALSE(friends[0]->removed);
    go_away();

    C2G_FriendDelete remove;
    remove.friend_idx = b;
    EXPECT_FALSE(ask(game, deletions, remove).is_error_by_max);
    come_back();
    const auto after = OrEmpty(ask(*away, lists, C2G_FriendInGameListGet()).updated_friend_list);
    ASSERT_EQ(after.Count(), 1);
    EXPECT_EQ(after[0]->friend_idx, a);
    EXPECT_TRUE(after[0]->removed);
    go_away();

    // A player who is away is found by its name, and asked: the request waits for it.
    auto& found = game.Kept<G2C_FriendSearchAck>();
    C2G_FriendSearch search;
    search.nickname = first.nick_name;
    const auto searched = ask(game, found, search).searched_friend;
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->friend_idx, b);
    EXPECT_FALSE(searched->is_online);
    EXPECT_TRUE(searched->enable_request);
    C2G_FriendRequest ask_again;
    ask_again.friend_idx = b;
    EXPECT_EQ(ask(game, requests, ask_again).error_code, 0);
    come_back();
    auto& waiting = away->Kept<G2C_FriendWaitAcceptListGetAck>();
    const auto asked_by = OrEmpty(ask(*away, waiting, C2G_FriendWaitAcceptListGet()).wait_accept_list);
    ASSERT_EQ(asked_by.Count(), 1);
    EXPECT_EQ(asked_by[0]->friend_idx, a);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Names are one player's in any case of their letters, so a search finds that player however the name is written.
TEST_F(ThreePlayers, ASearchFindsThePlayerOfANameInAnyCase) {
    const auto victor = Search(game, "bRIGHTMARCH");
    ASSERT_TRUE(victor);
    EXPECT_EQ(victor->nickname, "Brightmarch");
    const auto drifter = Search(game, "TAMSIN");
    ASSERT_TRUE(drifter);
    EXPECT_EQ(drifter->account_level, 30);

    std::vector<G2C_FriendOnlineSearchAck> online;
    game.Keep(online);
    C2G_FriendOnlineSearch among_guild;
    among_guild.match_type = eFRIEND_INVITE_MATCH_TYPE::Raid | eFRIEND_INVITE_MATCH_TYPE::OnlyGuild;
    among_guild.nickname = "brightmarch";
    const auto listed = Ask(game, online, among_guild);
    EXPECT_EQ(listed.search_result, eFriendSearchResult::Success);
    EXPECT_EQ(OrEmpty(listed.searched_online_player_list).Count(), 1);

    EXPECT_EQ(standin.TakeErrors(), "");
}

// The sample's friends are other players than the sample accounts: while drifter is away, a search for its name
// finds no one else.
TEST_F(Program, NoSampleFriendHasTheNameOfASampleAccount) {
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    Pump();
    std::vector<G2C_FriendSearchAck> found;
    game.Keep(found);
    for (const char* name : {"Tamsin", "Ashenvow", "Brightmarch", "Rowan", "Gallowsbane", "Ellery", "Wanderer"}) {
        C2G_FriendSearch search;
        search.nickname = name;
        Ask(search, found);
        ASSERT_FALSE(found.empty());
        EXPECT_FALSE(found.back().searched_friend) << name;
    }
}

}  // namespace
}  // namespace zqd::standin
