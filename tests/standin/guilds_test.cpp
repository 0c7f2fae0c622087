#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::IsEmpty;

// An invitation's friends list holds only friends signed in; the guild list holds the guild's members.
TEST_F(Program, AnInvitationOffersTheFriendsSignedInAndTheGuildsMembers) {
    Client<VRL::VersionKeyConnector> member{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    auto& lists = game.Kept<G2C_FriendOnlineListGetAck>();
    auto& waiting = member.Kept<G2C_FriendWaitAcceptListGetAck>();
    auto& accepted = member.Kept<G2C_FriendAcceptAck>();
    game.Kept<G2C_FriendRequestAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    member.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game victor")));
    const auto pump = [&] {
        for (int frame = 0; frame < 6; ++frame) {
            game.Update();
            member.Update();
            standin.Sync();
        }
    };
    pump();
    const auto online = [&](eFRIEND_INVITE_MATCH_TYPE match) {
        C2G_FriendOnlineListGet ask;
        ask.match_type = match;
        const size_t before = lists.size();
        game.SendPacket(ask);
        for (int round = 0; round < 20 && lists.size() == before; ++round) pump();
        return lists.size() == before ? List<Shared<CS_OnlinePlayerCardData>>()
                                      : OrEmpty(lists.back().online_card_list);
    };
    // The friends list tells the same story: online are those whom an invitation can reach, and no sample player.
    auto& books = game.Kept<G2C_FriendInGameListGetAck>();
    const auto shown_online = [&] {
        const size_t before = books.size();
        game.SendPacket(C2G_FriendInGameListGet());
        for (int round = 0; round < 20 && books.size() == before; ++round) pump();
        List<std::string> names;
        if (books.size() == before) return names;
        for (const auto& each : OrEmpty(books.back().updated_friend_list))
            if (each->is_online) names.Add(each->nickname);
        return names;
    };
    const auto names = [](const List<Shared<CS_OnlinePlayerCardData>>& players) {
        List<std::string> shown;
        for (const auto& each : players) shown.Add(each->nickname);
        return shown;
    };
    using eMatch = eFRIEND_INVITE_MATCH_TYPE;
    const auto guild = online(eMatch::Raid | eMatch::OnlyGuild);
    ASSERT_EQ(guild.Count(), 1);
    EXPECT_EQ(guild[0]->nickname, "Brightmarch");
    EXPECT_EQ(online(eMatch::Raid).Count(), 0);
    EXPECT_EQ(shown_online(), List<std::string>()) << "the sample's friends answer no invitation";

    C2G_FriendRequest request;
    request.friend_idx = guild[0]->player_idx;
    game.SendPacket(request);
    pump();
    member.SendPacket(C2G_FriendWaitAcceptListGet());
    pump();
    ASSERT_EQ(waiting.size(), 1u);
    const auto asker =
        OrEmpty(waiting[0].wait_accept_list).Find([](const auto& entry) { return entry->nickname == "Ashenvow"; });
    ASSERT_TRUE(asker);
    C2G_FriendAccept accept;
    accept.friend_idx = asker->friend_idx;
    member.SendPacket(accept);
    pump();
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].error_code, 0);
    const auto friends = online(eMatch::Raid);
    ASSERT_EQ(friends.Count(), 1);
    EXPECT_EQ(friends[0]->nickname, "Brightmarch");
    EXPECT_EQ(shown_online(), names(friends));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The guild's page and the guild's invitation agree on who is online: the members signed in, and no sample member.
TEST_F(TwoMembers, OnlyTheMembersSignedInShowOnline) {
    auto& infos_seen = game.Kept<G2C_GuildInfoGetAck>();
    List<std::string> online;
    for (const auto& each : OrEmpty(Ask(game, infos_seen, C2G_GuildInfoGet()).user_list))
        if (HasAnyFlag(each->guild_user_flag, eGuildUserFlag::Online)) online.Add(each->nickname);
    EXPECT_EQ(online, List<std::string>({"Ashenvow", "Brightmarch"})) << "both at their first look at the guild";

    auto& lists = game.Kept<G2C_FriendOnlineListGetAck>();
    C2G_FriendOnlineListGet ask;
    ask.match_type = eFRIEND_INVITE_MATCH_TYPE::Raid | eFRIEND_INVITE_MATCH_TYPE::OnlyGuild;
    const auto invitable = OrEmpty(Ask(game, lists, ask).online_card_list);
    ASSERT_EQ(invitable.Count(), 1);
    EXPECT_EQ(invitable[0]->nickname, "Brightmarch");

    member.Disconnect(0, "signed off");
    PumpBoth();
    online.Clear();
    for (const auto& each : OrEmpty(Ask(game, infos_seen, C2G_GuildInfoGet()).user_list))
        if (HasAnyFlag(each->guild_user_flag, eGuildUserFlag::Online)) online.Add(each->nickname);
    EXPECT_EQ(online, List<std::string>({"Ashenvow"})) << "once the member has signed off";
}

// A guild keeps the newest entries of its history, as many as the configuration's limit: the oldest go.
TEST_F(TwoMembers, AGuildsHistoryKeepsItsNewestEntriesUpToTheLimit) {
    auto& changes_made = game.Kept<G2C_GuildJoinTypeChangeAck>();
    C2G_GuildJoinTypeChange change;
    for (int i = 0; i < 110; ++i) {
        change.join_type = i % 2 == 0 ? eGuildJoinType::FreeJoin : eGuildJoinType::AcceptJoin;
        ASSERT_EQ(Ask(game, changes_made, change).result, eGuildResult::Success) << i;
    }
    auto& histories = game.Kept<G2C_GuildHistoryGetAck>();
    List<Shared<CS_Guild_History>> kept;
    C2G_GuildHistoryGet ask;
    for (int page = 0; page < 20; ++page) {
        const G2C_GuildHistoryGetAck reply = Ask(game, histories, ask);
        if (reply.result == eGuildResult::NoMoreHistory) break;
        ASSERT_EQ(reply.result, eGuildResult::Success);
        kept.AddRange(OrEmpty(reply.history_list));
        if (OrEmpty(reply.history_list).IsEmpty()) break;
        ask.history_idx = kept.Last()->history_idx;
    }
    ask.history_idx = 0;
    ask.get_donation = true;
    kept.AddRange(OrEmpty(Ask(game, histories, ask).history_list));
    EXPECT_EQ(kept.Count(), 100);
    EXPECT_FALSE(kept.Exists([](const auto& each) {
        return each->history_type != eGuildHistoryType::Guild_Change_JoinType;
    })) << "the newest hundred";
}

// The sample guild's plain member Corwin is removed by one sub-master; the other's guild information names him as
// no longer a member, so that a list merged from it drops him, and removing him again is a refusal about him alone.
TEST_F(TwoMembers, ARemovedMemberIsNamedGoneToTheOthersAndRemovingHimAgainIsAboutHim) {
    constexpr int64_t kCorwin = 700102;
    EXPECT_EQ(MembersInfo().result, eGuildResult::Success);
    EXPECT_EQ(Ban(kCorwin).result, eGuildResult::Success);
    const G2C_GuildInfoGetAck seen = MembersInfo();
    const auto corwin = OrEmpty(seen.user_list).Find([](const auto& each) { return each->account_idx == kCorwin; });
    ASSERT_TRUE(corwin);
    EXPECT_TRUE(corwin->IsNotMember());
    EXPECT_EQ(Ban(kCorwin).result, eGuildResult::TargetUserIsNotMember);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Both sample players are sub-masters: one cannot remove the other, nor the master, and a refusal keeps him a member
// and counts no removal. Once made a plain member, he is removed.
TEST_F(TwoMembers, ASubMasterRemovesNeitherTheMasterNorAnotherSubMaster) {
    const auto victor = MemberNamed("Brightmarch");
    const auto master = OrEmpty(MembersInfo().user_list).Find([](const auto& each) {
        return each->IsUserType(eGuildUserType::Master);
    });
    ASSERT_TRUE(victor);
    ASSERT_TRUE(master);
    ASSERT_EQ(victor->guild_user_type, eGuildUserType::SubMaster);
    for (const int64_t target : {victor->account_idx, master->account_idx}) {
        const G2C_GuildUserBanAck refused = Ban(target);
        EXPECT_EQ(refused.result, eGuildResult::NotAuthorize);
        EXPECT_EQ(refused.last_user_type, eGuildUserType::SubMaster);
        EXPECT_EQ(refused.todya_ban_count, 0);
    }
    ASSERT_TRUE(MemberNamed("Brightmarch"));
    EXPECT_FALSE(MemberNamed("Brightmarch")->IsNotMember());

    EXPECT_EQ(ChangeType(victor->account_idx, eGuildUserType::Normal).result, eGuildResult::Success);
    const G2C_GuildUserBanAck removed = Ban(victor->account_idx);
    EXPECT_EQ(removed.result, eGuildResult::Success);
    EXPECT_EQ(removed.todya_ban_count, 1);
    EXPECT_EQ(Ban(victor->account_idx).result, eGuildResult::TargetUserIsNotMember);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A day's limit of 0 removals is no limit, as the configuration reads it: with the sample's limit set to 0, a
// sub-master removes every member but the master and himself in one day, where each removal used to be refused.
TEST_F(StandinTest, ADayWithoutALimitOfRemovalsRefusesNone) {
    TempFolder data;
    std::filesystem::copy(JoinPath(FolderOf(Folders::Program()), "standin-data"), data.Path(),
                          std::filesystem::copy_options::recursive);
    const std::string login = data / "login.json";
    const std::string sample = ReadTextFile(login);
    ASSERT_TRUE(Contains(sample, R"("ban_count_per_day": 3)"));
    WriteFileAtomically(login, Replace(sample, R"("ban_count_per_day": 3)", R"("ban_count_per_day": 0)"));
    ServerOptions options;
    options.data_folder = data.Path();
    Server server(options);
    auto& infos = game.Kept<G2C_GuildInfoGetAck>();
    auto& bans = game.Kept<G2C_GuildUserBanAck>();
    auto& changes = game.Kept<G2C_GuildUserTypeChangeAck>();
    const auto ask = [&](const auto& request, const auto& replies) {
        const size_t before = replies.size();
        game.SendPacket(request);
        for (int frame = 0; frame < 1000 && replies.size() == before; ++frame) {
            game.Update();
            server.Wait();
            server.Poll();
        }
        return replies.size() > before;
    };
    game.ConnectTo(kHost, server.Ports().game,
                   server.IssueKey(ServerKind::Game, &server.GetAccounts().Open("veteran", "veteran")));
    ASSERT_TRUE(ask(C2G_GuildInfoGet(), infos));
    List<int64_t> others;
    for (const auto& member : OrEmpty(infos.back().user_list)) {
        if (member->IsUserType(eGuildUserType::Master) || member->nickname == "Ashenvow") continue;
        if (member->IsUserType(eGuildUserType::SubMaster)) {
            C2G_GuildUserTypeChange change;
            change.account_idx = member->account_idx;
            change.user_type = eGuildUserType::Normal;
            ASSERT_TRUE(ask(change, changes));
            EXPECT_EQ(changes.back().result, eGuildResult::Success);
        }
        others.Add(member->account_idx);
    }
    ASSERT_FALSE(others.IsEmpty());
    for (const int64_t member : others) {
        C2G_GuildUserBan ban;
        ban.ban_user_idx = member;
        ASSERT_TRUE(ask(ban, bans));
        EXPECT_EQ(bans.back().result, eGuildResult::Success) << member;
    }
    EXPECT_EQ(bans.back().todya_ban_count, others.Count());
}

// A member removed by another is told at its next update check that it has no guild, as it is at its next sign-in;
// the client drops its guild and its guild chat from that.
TEST_F(TwoMembers, ARemovedMemberHearsAtItsNextUpdateCheckAndSignInThatItHasNoGuild) {
    std::vector<G2C_CheckUpdateDataAck> checks;
    member.Keep(checks);
    const auto checked_guild = [&] { return Ask(member, checks, C2G_CheckUpdateData()).checked_guild_idx; };
    const auto victor = MemberNamed("Brightmarch");
    ASSERT_TRUE(victor);
    EXPECT_EQ(checked_guild(), 1);
    // A sub-master removes only a member of another rank.
    EXPECT_EQ(ChangeType(victor->account_idx, eGuildUserType::Normal).result, eGuildResult::Success);
    EXPECT_EQ(Ban(victor->account_idx).result, eGuildResult::Success);
    EXPECT_EQ(checked_guild(), 0);

    std::vector<G2C_AccountLoginAck> logins;
    std::vector<G2C_AccountLoginPostNotify> posts;
    std::vector<G2C_TBLDataUpdateNotify> tables;
    Client<VRL::VersionKeyConnector> again{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    again.Keep(logins);
    again.Keep(posts);
    again.Keep(tables);
    again.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game")));
    for (int frame = 0; frame < 6; ++frame) {
        again.Update();
        standin.Sync();
    }
    C2G_AccountLogin sign_in;
    sign_in.platform_id = "victor";
    sign_in.login_platform = LoginPlatform::Guest;
    again.SendPacket(sign_in);
    for (int round = 0; round < 40 && posts.empty(); ++round) {
        again.Update();
        standin.Sync();
    }
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].checked_guild_idx, 0);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A removed member who joins another guild has nothing left to hear of the removal: after leaving that guild too, its
// next look at the guilds finds it in none, and not removed again.
TEST_F(TwoMembers, ARemovedMemberWhoJoinsAnotherGuildHearsNoMoreOfTheRemoval) {
    std::vector<G2C_GuildJoinRequestAck> joins;
    std::vector<G2C_GuildWithdrawAck> withdrawals;
    member.Keep(joins);
    member.Keep(withdrawals);
    const auto victor = MemberNamed("Brightmarch");
    ASSERT_TRUE(victor);
    EXPECT_EQ(ChangeType(victor->account_idx, eGuildUserType::Normal).result, eGuildResult::Success);
    EXPECT_EQ(Ban(victor->account_idx).result, eGuildResult::Success);
    C2G_GuildJoinRequest join;
    join.guild_idx = 2;  // a guild that takes anyone at once
    ASSERT_EQ(Ask(member, joins, join).result, eGuildResult::Success);
    ASSERT_EQ(Ask(member, withdrawals, C2G_GuildWithdraw()).result, eGuildResult::Success);
    const G2C_GuildInfoGetAck seen = MembersInfo();
    EXPECT_EQ(seen.result, eGuildResult::IsNotMember);
    EXPECT_NE(seen.last_user_type, eGuildUserType::Ban);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A guild name is one guild's in any case of its letters: a second founder asking for it is refused and pays nothing.
TEST_F(Program, NoTwoGuildsShareANameInAnyCase) {
    std::vector<G2C_GuildCreateAck> first;
    std::vector<G2C_GuildCreateAck> second;
    Client<VRL::VersionKeyConnector> other{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    game.Keep(first);
    other.Keep(second);
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game wanderer")));
    other.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game drifter")));
    const auto found = [&](Client<VRL::VersionKeyConnector>& client, std::vector<G2C_GuildCreateAck>& replies,
                           const std::string& name) {
        C2G_GuildCreate create;
        create.guild_name = name;
        const size_t before = replies.size();
        client.SendPacket(create);
        for (int round = 0; round < 50 && replies.size() == before; ++round) {
            game.Update();
            other.Update();
            standin.Sync();
        }
        return replies.size() == before ? G2C_GuildCreateAck() : replies.back();
    };
    EXPECT_EQ(found(game, first, "Oakhollow").result, eGuildResult::Success);
    for (const char* taken : {"Oakhollow", "oakhollow", "OAKHOLLOW", "lanterns of vell"}) {
        const G2C_GuildCreateAck refused = found(other, second, taken);
        EXPECT_EQ(refused.result, eGuildResult::ExistName) << taken;
        EXPECT_FALSE(refused.reward_apply_data) << taken;
    }
    EXPECT_EQ(found(other, second, "Oakhollows").result, eGuildResult::Success);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// What other players see of a guild's name and notice and of a deck's name holds no control character, line break or
// turn of the text's direction: one that does is refused, and a plain one is taken. A notice too long for the guild is
// refused as such, not as a request from outside the guild.
TEST_F(Program, GuildNamesNoticesAndDeckNamesRefuseControlCharacters) {
    EnterGame("veteran");
    auto& notices = game.Kept<G2C_GuildNoticeChangeAck>();
    auto& renames = game.Kept<G2C_CardDeckNameChangeAck>();
    const auto notice = [&](const std::string& text) {
        C2G_GuildNoticeChange request;
        request.notice = text;
        Ask(request, notices);
        return notices.back().result;
    };
    const auto deck_name = [&](const std::string& text) {
        C2G_CardDeckNameChange request;
        request.deck_idx = 1;
        request.deck_name = text;
        Ask(request, renames);
        return renames.back().error_message;
    };
    const auto guild_name = [&](const std::string& text) {
        C2G_GuildCreate request;
        request.guild_name = text;
        const auto replies = AskAs<G2C_GuildCreateAck>("wanderer", request);
        return replies.empty() ? eGuildResult::Exception : replies.back().result;
    };
    for (const std::string& text :
         {std::string("Dusk\0fall", 9), std::string("Dusk\x1b[2Jfall"), std::string("Dusk\nfall"),
          std::string("Dusk\rfall"), std::string("Dusk\u202Efall"), std::string("Dusk\u2067fall"),
          std::string("Dusk\u2028fall"), std::string("Dusk\u0085fall"), std::string("Dusk\u200Ffall"),
          std::string("Dusk\u061Cfall"), std::string("Dusk\uFEFFfall"),
          // Not UTF-8, which the wire's reader turns into replacement characters: two stray bytes, an overlong
          // form and a surrogate.
          std::string("Dusk\xff\xfe"), std::string("Dusk\xc0\xaf"), std::string("Dusk\xed\xa0\x80")}) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(notice(text), eGuildResult::AbuseWords);
        EXPECT_EQ(deck_name(text), "That name cannot be used for a deck.");
        EXPECT_EQ(guild_name(text), eGuildResult::AbuseWords);
    }
    EXPECT_EQ(notice("Dusk falls, we raid"), eGuildResult::Success);
    // The sample guilds' notices hold 120 characters; a longer one is answered as a text of the wrong length.
    EXPECT_EQ(notice(std::string(121, 'a')), eGuildResult::GuildNameLength);
    EXPECT_EQ(notice(std::string(120, 'a')), eGuildResult::Success);
    EXPECT_EQ(deck_name("Duskfall"), "");
    EXPECT_EQ(guild_name("Duskfall"), eGuildResult::Success);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// One who leaves a guild may join one again only after the configured day.
TEST_F(Program, ALeaverJoinsAgainOnlyAfterTheWait) {
    auto& withdrawals = game.Kept<G2C_GuildWithdrawAck>();
    auto& joins = game.Kept<G2C_GuildJoinRequestAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game wanderer")));
    Pump();
    C2G_GuildJoinRequest join;
    join.guild_idx = 2;  // a guild that takes anyone at once
    const auto joined = [&] {
        Ask(join);
        return joins.empty() ? eGuildResult::Exception : joins.back().result;
    };
    EXPECT_EQ(joined(), eGuildResult::Success);
    Ask(C2G_GuildWithdraw());
    ASSERT_EQ(withdrawals.size(), 1u);
    EXPECT_EQ(withdrawals[0].result, eGuildResult::Success);
    EXPECT_EQ(joined(), eGuildResult::JoinTimeLimit);
    standin.Step(24 * 3600 - 60);
    EXPECT_EQ(joined(), eGuildResult::JoinTimeLimit);
    standin.Step(60);
    EXPECT_EQ(joined(), eGuildResult::Success);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A sample account that its data places in a guild is a member until it leaves, and stays out after: its next guild
// request finds it in no guild.
TEST_F(Program, ASampleMemberWhoLeavesItsGuildStaysOut) {
    auto& withdrawals = game.Kept<G2C_GuildWithdrawAck>();
    auto& infos = game.Kept<G2C_GuildInfoGetAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game victor")));
    Pump();
    Ask(C2G_GuildWithdraw(), withdrawals);
    ASSERT_EQ(withdrawals.size(), 1u);
    EXPECT_EQ(withdrawals[0].result, eGuildResult::Success);
    Ask(C2G_GuildInfoGet(), infos);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].result, eGuildResult::IsNotMember);
    EXPECT_FALSE(infos[0].guild_info);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A player who takes a new name is named anew in its guild at once: the other members' list, the guilds' lists of a
// guild it leads and the applications it has sent name it as it is called now, not as it was until its next look at
// the guild.
TEST_F(ThreePlayers, ARenamedPlayerIsNamedAnewInItsGuildAndItsApplications) {
    auto& brightmarchs = member.Kept<G2C_NicknameCreateAck>();
    auto& tamsins = third.Kept<G2C_NicknameCreateAck>();
    auto& seen_by_ashenvow = game.Kept<G2C_GuildInfoGetAck>();
    auto& created = third.Kept<G2C_GuildCreateAck>();
    auto& requests = third.Kept<G2C_GuildJoinRequestAck>();
    auto& found = game.Kept<G2C_GuildSearchAck>();
    auto& waiting = game.Kept<G2C_GuildJoinWaitListAck>();
    const auto rename = [](const std::string& name) {
        C2G_NicknameCreate request;
        request.create_type = eNICKNAME_CREATE_TYPE::ChangeByPoint;
        request.user_nickname = name;
        return request;
    };
    const int64_t victor = IdxOf(game, "Brightmarch");
    ASSERT_NE(victor, 0);
    const auto name_in_guild = [&] {
        const auto record =
            OrEmpty(Ask(game, seen_by_ashenvow, C2G_GuildInfoGet()).user_list).Find([&](const auto& each) {
                return each->account_idx == victor;
            });
        return record ? record->nickname : std::string("missing");
    };
    EXPECT_EQ(name_in_guild(), "Brightmarch");
    EXPECT_TRUE(Ask(member, brightmarchs, rename("Brightwell")).is_success);
    EXPECT_EQ(name_in_guild(), "Brightwell");

    // Tamsin applies to the guild and renames; then she founds a guild of her own and renames again.
    C2G_GuildJoinRequest apply;
    apply.guild_idx = 1;
    ASSERT_EQ(Ask(third, requests, apply).result, eGuildResult::Success);
    EXPECT_TRUE(Ask(third, tamsins, rename("Tamsworth")).is_success);
    const auto applicants = OrEmpty(Ask(game, waiting, C2G_GuildJoinWaitList()).wait_user_list);
    EXPECT_TRUE(applicants.Exists([](const auto& each) { return each->nickname == "Tamsworth"; }));
    EXPECT_FALSE(applicants.Exists([](const auto& each) { return each->nickname == "Tamsin"; }));
    C2G_GuildCreate found_guild;
    found_guild.guild_name = "Oakhollow";
    found_guild.emblem = "E_1_EC_1_P_1_PC_1_BC_1";
    ASSERT_EQ(Ask(third, created, found_guild).result, eGuildResult::Success);
    standin.Step(7 * 24 * 3600);  // a name may be changed once a week
    EXPECT_TRUE(Ask(third, tamsins, rename("Tamsfield")).is_success);
    C2G_GuildSearch search;
    search.guild_name = "oakhollow";
    const auto listed = OrEmpty(Ask(game, found, search).guild_data_list);
    ASSERT_EQ(listed.Count(), 1);
    EXPECT_EQ(listed[0]->master_name, "Tamsfield");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A card that one player dispatches as its guild's supporter is offered to the other players of the guild, and a hire
// earns its owner the card's employment cost in the slot once the hirer pays it in gold as the battle begins. A player
// of no guild is offered none.
TEST_F(ThreePlayers, AGuildSupporterOfOnePlayerIsOfferedToTheOtherAndEarnsItsHire) {
    auto& dispatched = game.Kept<G2C_GuildSupporterDispatchAck>();
    auto& offers = member.Kept<G2C_GuildSupporterListGetAck>();
    auto& hires = member.Kept<G2C_GuildSupporterEmployAck>();
    auto& slots = game.Kept<G2C_GuildMySupporterListGetAck>();
    C2G_GuildSupporterDispatch dispatch;
    dispatch.supporter_idn = 1;
    dispatch.card_idn = 1;
    const G2C_GuildSupporterDispatchAck lent = Ask(game, dispatched, dispatch);
    ASSERT_EQ(lent.result, eGuildResult::Success);

    const auto offered = OrEmpty(Ask(member, offers, C2G_GuildSupporterListGet()).supporter_card_list);
    const auto card = offered.Find([](const auto& each) { return each->nickname == "Ashenvow"; });
    ASSERT_TRUE(card) << "Isolde's and Corwin's alone";
    EXPECT_EQ(card->card_idn, 1);
    EXPECT_EQ(card->supporter_idn, 1);
    EXPECT_GT(card->fighting_power, 0);
    EXPECT_EQ(card->use_count, 0);
    EXPECT_TRUE(offered.Exists([](const auto& each) { return each->nickname == "Isolde"; }));

    // Brightmarch sits in a room of its own.
    const int64_t room = CreateRoom(member);
    ASSERT_NE(room, 0);
    const Seat seat = TakeSeat(Ticket(member, room), IdxOf(game, "Brightmarch"));
    ASSERT_EQ(*seat.room, room);
    C2G_GuildSupporterEmploy hire;
    hire.raid_idn = 1;
    hire.raid_key = room;
    hire.account_idx = card->account_idx;
    hire.card_idn = 1;
    hire.position = 2;
    EXPECT_EQ(Ask(member, hires, hire).result, eGuildResult::Success);
    const auto earned = [&] {
        const auto mine = OrEmpty(Ask(game, slots, C2G_GuildMySupporterListGet()).my_supporter_list);
        return mine.Count() == 1 ? mine[0]->employment_gold : -1;
    };
    EXPECT_EQ(earned(), 0) << "a hire earns nothing until the hirer pays it";
    auto& prepared = member.Kept<G2C_RaidBattlePrepareAck>();
    member.Kept<G2C_PointUpdateNotify>();  // what the entry takes
    const int gold = Parse<int>(standin.Command("holds Brightmarch Gold"));
    ASSERT_GE(gold, card->fighting_power);
    C2G_RaidBattlePrepare prepare;
    prepare.raid_idn = 1;
    prepare.is_leader = true;
    prepare.is_only_check = true;
    EXPECT_EQ(Ask(member, prepared, prepare).supporter_update_point, 0) << "a check takes nothing";
    prepare.is_only_check = false;
    const G2C_RaidBattlePrepareAck begun = Ask(member, prepared, prepare);
    EXPECT_EQ(begun.supporter_point_type, ePOINT_TYPE::Gold);
    EXPECT_EQ(begun.supporter_update_point, gold - card->fighting_power);
    EXPECT_EQ(Parse<int>(standin.Command("holds Brightmarch Gold")), gold - card->fighting_power);
    EXPECT_EQ(earned(), card->fighting_power) << "the cost's formula: power times one more than hires";
    const auto again =
        OrEmpty(Ask(member, offers, C2G_GuildSupporterListGet()).supporter_card_list).Find([](const auto& each) {
            return each->nickname == "Ashenvow";
        });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->use_count, 1);
    std::vector<G2C_GuildSupporterListGetAck> outsiders;
    third.Keep(outsiders);
    EXPECT_TRUE(OrEmpty(Ask(third, outsiders, C2G_GuildSupporterListGet()).supporter_card_list).IsEmpty())
        << "Tamsin is in no guild";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The guild shop is a guild member's alone: a member finds it among the shops, priced in guild coins, and buys from it;
// to a player without a guild it is not listed, and a purchase or a refresh finds it closed.
TEST_F(Program, TheGuildShopIsOfferedToTheMembersOfAGuildAlone) {
    struct Case {
        const char* sample;
        bool member;
    };
    for (const Case& each : {Case{"veteran", true}, Case{"wanderer", false}}) {
        SCOPED_TRACE(each.sample);
        const auto opened = AskAs<G2C_ItemShopOpenAck>(each.sample, C2G_ItemShopOpen());
        ASSERT_EQ(opened.size(), 1u);
        ASSERT_TRUE(opened[0].shop_list);
        const auto guild_shop =
            opened[0].shop_list->Find([](const auto& shop) { return shop->shop_type == eITEM_SHOP_TYPE::GuildShop; });
        EXPECT_EQ(bool(guild_shop), each.member);
        EXPECT_TRUE(opened[0].shop_list->Exists([](const auto& shop) {
            return shop->shop_type != eITEM_SHOP_TYPE::GuildShop;
        })) << "the other shops are everyone's";
        if (guild_shop) {
            for (const auto& product : guild_shop->product_list)
                EXPECT_EQ(product->price_point_type, ePOINT_TYPE::GCP) << product->product_idx;
        }

        C2G_ItemShopPurchase purchase;
        purchase.shop_type = eITEM_SHOP_TYPE::GuildShop;
        purchase.tbl_shop_idn = 1;
        purchase.product_idx = 3;
        const auto bought = AskAs<G2C_ItemShopPurchaseAck>(each.sample, purchase);
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0].result,
                  each.member ? eItemShopPurchaseResult::Success : eItemShopPurchaseResult::ShopClosed);

        if (!each.member) {
            C2G_ItemShopRefresh refresh;
            refresh.shop_type = eITEM_SHOP_TYPE::GuildShop;
            refresh.tbl_shop_idn = 1;
            const auto refreshed = AskAs<G2C_ItemShopRefreshAck>(each.sample, refresh);
            ASSERT_EQ(refreshed.size(), 1u);
            EXPECT_TRUE(refreshed[0].is_closed);
        }
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Each member who donated towards a full mileage level takes its reward once: the first to take it moves the guild on,
// and the other donor still finds the full level and its reward, then the guild's next level.
TEST_F(TwoMembers, EachDonorOfAFullMileageLevelTakesItsReward) {
    std::vector<G2C_GuildDonationAck> donations[2];
    std::vector<G2C_GuildDonationInfoGetAck> infos[2];
    std::vector<G2C_GuildDonationMileageRewardTakeAck> takes[2];
    Client<VRL::VersionKeyConnector>* clients[] = {&game, &member};  // veteran and victor, of one guild
    for (int i = 0; i < 2; ++i) {
        clients[i]->Keep(donations[i]);
        clients[i]->Keep(infos[i]);
        clients[i]->Keep(takes[i]);
    }
    const auto seen = [](const Shared<CS_GuildDonationMileageValueData>& value) {
        return value ? Format("level {0} {1}/{2}{3}", value->level, value->current_value, value->complete_value,
                              value->is_donated ? " donated" : "")
                     : std::string("none");
    };
    const auto view = [&](int i) {
        return seen(Ask(*clients[i], infos[i], C2G_GuildDonationInfoGet()).current_value_data);
    };
    const auto take = [&](int i, int level) {
        C2G_GuildDonationMileageRewardTake request;
        request.level = level;
        const auto reply = Ask(*clients[i], takes[i], request);
        const auto rewards = OrEmpty(reply.real_reward_list);
        return Format("{0} {1} {2}", EnumName(reply.result),
                      rewards.IsEmpty()
                          ? std::string("-")
                          : Format("{0} {1}", EnumName(rewards[0]->reward_type), rewards[0]->reward_count),
                      seen(reply.current_value_data));
    };
    C2G_GuildDonation donate;
    donate.donation_ID = 1;
    ASSERT_EQ(Ask(game, donations[0], donate).result, eGuildResult::Success);
    donate.donation_ID = 2;
    ASSERT_EQ(Ask(member, donations[1], donate).result, eGuildResult::Success);
    EXPECT_EQ(view(0), "level 1 1100/1000 donated");
    EXPECT_EQ(view(1), "level 1 1100/1000 donated");

    EXPECT_EQ(take(0, 1), "Success Gem 20 level 2 100/3000");
    EXPECT_EQ(view(1), "level 1 1000/1000 donated") << "the other donor's reward waits for it";
    EXPECT_EQ(take(1, 1), "Success Gem 20 level 2 100/3000");
    EXPECT_EQ(take(1, 1), "Invalid - level 2 100/3000") << "once";
    EXPECT_EQ(take(0, 1), "Invalid - level 2 100/3000");
    EXPECT_EQ(view(0), "level 2 100/3000");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Looks at the guild change nothing that is kept while its members come and go no further: the hall's file and the
// account's stay as they were, so that no answer waits for a write of them; a mate who signs off is away from then on,
// seen when it left.
TEST_F(EarlierRuns, LooksAtTheGuildKeepNothingNewUntilAMemberComesOrGoes) {
    StartAgain();
    run->Command("account veteran");
    SignIn("device-a");
    run->Command("account victor");
    SignIn("device-b");
    auto& infos = Replies<G2C_GuildInfoGetAck>("device-a");
    const auto member = [&](const std::string& name) {
        const auto found =
            OrEmpty(infos.back().user_list).Find([&](const auto& each) { return each->nickname == name; });
        return found ? *found : CS_Guild_User();
    };
    const auto is_online = [&](const std::string& name) {
        return HasAnyFlag(member(name).guild_user_flag, eGuildUserFlag::Online);
    };
    // The file of their guild.
    const std::string hall_file = folder / "state/guild-1.json";
    const std::string account_file = folder / "state/account-device-a.json";
    Ask("device-a", C2G_GuildInfoGet(), infos);
    ASSERT_TRUE(is_online("Ashenvow") && is_online("Brightmarch"));
    const std::string hall = ReadTextFile(hall_file);
    const std::string account = ReadTextFile(account_file);

    run->Command("step 90s");
    Ask("device-a", C2G_GuildInfoGet(), infos);
    EXPECT_TRUE(is_online("Ashenvow") && is_online("Brightmarch"));
    EXPECT_EQ(ReadTextFile(hall_file), hall) << "the hall was written again";
    EXPECT_EQ(ReadTextFile(account_file), account) << "the account was written again";

    players.erase("device-b");
    Pump();
    const DateTime left = member("Brightmarch").last_login_time + TimeSpan::FromSeconds(90);
    run->Command("step 10m");
    Ask("device-a", C2G_GuildInfoGet(), infos);
    EXPECT_FALSE(is_online("Brightmarch"));
    EXPECT_TRUE(is_online("Ashenvow"));
    EXPECT_GE(member("Brightmarch").last_login_time, left - TimeSpan::FromSeconds(1)) << "seen when it left";
    EXPECT_LT(member("Brightmarch").last_login_time, left + TimeSpan::FromMinutes(1)) << "seen when it left";
    EXPECT_NE(ReadTextFile(hall_file), hall);
    EXPECT_EQ(run->TakeErrors(), "");
}

// Guild supporters are offered at sign-in to a member of a guild alone, if its account takes them: a player in none,
// whatever its sample holds, is offered mercenaries, and one who founds a guild has its supporters from its next
// sign-in on. The sign-in tells the cards that the player has lent as the server holds them, not those of its sample.
TEST_F(Program, GuildSupportersAreOfferedAtSignInToAMemberOfAGuildAlone) {
    // Whether the sign-in offers guild supporters, and the cards it tells lent.
    const auto sign_in = [&](const std::string& platform_id) {
        std::vector<G2C_AccountLoginAck> logins;
        std::vector<G2C_AccountLoginPostNotify> posts;
        std::vector<G2C_TBLDataUpdateNotify> tables;
        Client<VRL::VersionKeyConnector> client{"GameConnector", VRL::kPacketIdType<PID_G2C>,
                                                VRL::kPacketIdType<PID_C2G>};
        client.Keep(logins);
        client.Keep(posts);
        client.Keep(tables);
        client.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game")));
        C2G_AccountLogin request;
        request.platform_id = platform_id;
        request.login_platform = LoginPlatform::Guest;
        for (int round = 0; round < 40 && posts.empty(); ++round) {
            if (round == 6) client.SendPacket(request);
            client.Update();
            standin.Sync();
        }
        if (logins.size() != 1 || posts.size() != 1) return std::string("no sign-in");
        std::string told = HasAnyFlag(posts[0].login_post_has_flag, eLOGINPOST_HAS_FLAG::GuildSupport)
                               ? "supporters, lent:"
                               : "mercenaries, lent:";
        for (const auto& slot : OrEmpty(logins[0].slot_list))
            told += Format(" {0} in {1}", slot->card_idn, slot->supporter_idn);
        return told;
    };
    EXPECT_EQ(sign_in("veteran"), "supporters, lent: 18 in 1");
    EXPECT_EQ(sign_in("wanderer"), "mercenaries, lent:") << "its sample holds the switch and a lent card, but no guild";
    EXPECT_EQ(sign_in("a-new-guest"), "mercenaries, lent:");
    EXPECT_EQ(sign_in("outlaw"), "mercenaries, lent:") << "a member whose account takes no guild supporters";

    std::vector<G2C_GuildCreateAck> founded;
    std::vector<G2C_GuildSupporterDispatchAck> lent;
    game.Keep(founded);
    game.Keep(lent);
    EnterGame("wanderer");
    C2G_GuildCreate create;
    create.guild_name = "Oakhollow";
    Ask(create, founded);
    ASSERT_EQ(founded.size(), 1u);
    EXPECT_EQ(founded[0].result, eGuildResult::Success);
    C2G_GuildSupporterDispatch dispatch;
    dispatch.supporter_idn = 2;
    dispatch.card_idn = 18;
    Ask(dispatch, lent);
    ASSERT_EQ(lent.size(), 1u);
    EXPECT_EQ(lent[0].result, eGuildResult::Success);
    EXPECT_EQ(sign_in("wanderer"), "supporters, lent: 18 in 2");
    EXPECT_EQ(standin.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
