#include "standin/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "base/enum.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/resources.h"
#include "base/text.h"
#include "base/xml.h"
#include "battle/game_calculator.h"
#include "net/codec/packet_read_formatter.h"
#include "net/codec/packet_write_formatter.h"
#include "net/codec/record_json.h"
#include "net/connector_config.h"
#include "net/content_server.h"
#include "net/encryptor.h"
#include "net/frame.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "net/packets/content_server.h"
#include "net/packets/currency.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/equipment.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/item.h"
#include "net/packets/login_server.h"
#include "net/packets/mission.h"
#include "net/packets/packet_ids.h"
#include "net/packets/purchase.h"
#include "net/packets/pvp.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/shop.h"
#include "net/packets/social.h"
#include "net/packets/soul_tower.h"
#include "net/socket.h"
#include "standin/packet_names.h"
#include "standin/routes.h"
#include "standin/served_tables.h"
#include "tables/achievement_info.h"
#include "tables/config_manager.h"
#include "tables/data_list_manager.h"
#include "tables/skill_info.h"
#include "tests/support/log_capture.h"
#include "tests/support/standin/keeping_client.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr const char* kHost = "127.0.0.1";

class StandinTest : public testing::Test {
protected:
    StandinTest() {
        login.Keep(tests);
        game.Keep(times);
        game.Keep(coupons);
    }

    std::vector<L2C_TestAck> tests;
    std::vector<G2C_TimeSyncAck> times;
    std::vector<G2C_CouponInputAck> coupons;
    Client<VRL::VersionedConnector> login{"LoginConnector", VRL::kPacketIdType<PID_L2C>, VRL::kPacketIdType<PID_C2L>};
    Client<VRL::VersionKeyConnector> game{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
};

TEST_F(StandinTest, AClientGetsOnlyTheTablesInWhichItIsBehind) {
    ServedTables::LoadBundled();
    const auto versions = ConfigManager::Instance().GetTBLVersionList();
    const int bundled_version = SkillInfoManager::Instance().GetVersion();
    versions->Find([](const auto& table) { return table->tbl_id == "TBL_Skill"; })->version -= 1;

    std::vector<G2C_TBLDataUpdateNotify> chunks;
    game.Keep(chunks);
    Server server;
    const auto pump_until = [&](auto done) {
        for (int frame = 0; frame < 1000 && !done(); ++frame) {
            game.Update();
            server.Wait();
            server.Poll();
        }
    };
    game.ConnectTo(kHost, server.Ports().game, server.IssueKey(ServerKind::Game));
    pump_until([&] { return game.events.size() == 2; });

    ServedTables tables;
    tables.Replace(R"(<DataList data_id="TBL_UseItem" version="99"><Row IDN="7" ID="Tonic"/></DataList>)");
    tables.SendNewer(*server.Peers(ServerKind::Game).First(), versions);
    pump_until([&] { return !chunks.empty() && chunks.back().is_endoflist; });
    EXPECT_GT(chunks.size(), 2u);

    ServedTables::LoadBundled();
    ConfigManager::Instance().LoadConfig("TBL_Skill", R"(<DataList data_id="TBL_Skill"/>)");
    for (const auto& chunk : chunks) {
        EXPECT_THAT(chunk.tbl_data->tbl_id, testing::AnyOf("TBL_Skill", "TBL_UseItem"));
        ConfigManager::Instance().ReloadTBLData(chunk.tbl_data, chunk.total_count, chunk.is_endoflist);
    }
    EXPECT_EQ(SkillInfoManager::Instance().GetVersion(), bundled_version);
    EXPECT_EQ(VRL::DataListManager::Instance().GetVersion("TBL_UseItem"), 99);
}

// A normal stage's start, step or win on the first deck, a win with every card standing.
template <class Request>
Request OnStage(int dungeon_idn, int stage_idx) {
    Request request;
    request.battle_mode = eBattleMode::WorldDungeon;
    request.dungeon_idn = dungeon_idn;
    request.stage_idx = static_cast<uint8_t>(stage_idx);
    request.difficulty = eDUNGEON_DIFFICULTY::Normal;
    if constexpr (requires { request.battle_deck_idx; }) request.battle_deck_idx = 1;
    if constexpr (requires { request.alive_card_count; }) request.all_card_count = request.alive_card_count = 3;
    if constexpr (requires { request.step; }) request.step = 1;
    return request;
}
constexpr auto StageStart = OnStage<C2G_WorldDungeonStageStart>;
constexpr auto StageWon = OnStage<C2G_WorldDungeonStageFinish>;

// The program itself, as journeys use it.
class Program : public StandinTest {
protected:
    Program() { game.Keep(stage_starts_); }

    void Pump() {
        for (int frame = 0; frame < 6; ++frame) {
            login.Update();
            game.Update();
            standin.Sync();
        }
    }
    // Signed in as the sample account, or as the default one.
    void EnterGame(const std::string& sample = {}) {
        game.ConnectTo(kHost, standin.Ports().game,
                       Parse<int64_t>(standin.Command(sample.empty() ? "key game" : "key game " + sample)));
        Pump();
    }
    void Ask(auto request) {
        game.SendPacket(request);
        Pump();
    }
    // Until the reply has come.
    template <class Reply>
    void Ask(const auto& request, const std::vector<Reply>& replies) {
        const size_t before = replies.size();
        game.SendPacket(request);
        for (int round = 0; round < 50 && replies.size() == before; ++round) Pump();
    }

    // The progress of the account's mission of that number, and whether it is complete, as the mission list shows it
    // now; -1 for a mission that the list lacks.
    std::pair<int, bool> MissionProgress(std::vector<G2C_MissionGetAck>& lists, int mission_idn) {
        Ask(C2G_MissionGet(), lists);
        const auto mission =
            OrEmpty(lists.back().mission_list).Find([&](const auto& each) { return each->mission_idn == mission_idn; });
        return mission ? std::pair(mission->progress_value, mission->is_completed) : std::pair(-1, false);
    }

    // The replies that a client of its own, signed in as the sample account, is given to the request.
    template <class Reply>
    std::vector<Reply> AskAs(const std::string& sample, const auto& request) {
        std::vector<Reply> replies;
        Client<VRL::VersionKeyConnector> client("GameConnector", VRL::kPacketIdType<PID_G2C>,
                                                VRL::kPacketIdType<PID_C2G>);
        client.Keep(replies);
        const auto pump = [&] {
            for (int frame = 0; frame < 8; ++frame) {
                client.Update();
                standin.Sync();
            }
        };
        client.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game " + sample)));
        pump();
        client.SendPacket(request);
        for (int round = 0; round < 20 && replies.empty(); ++round) pump();
        return replies;
    }

    // The stage's start, which spends its stamina, and its win.
    template <class Reply>
    void WinStage(int dungeon_idn, int stage_idx, const std::vector<Reply>& finishes) {
        Ask(StageStart(dungeon_idn, stage_idx), stage_starts_);
        Ask(StageWon(dungeon_idn, stage_idx), finishes);
    }

    StandinProcess standin{{"--manual-clock", "--time", "2030-05-01 12:00:00"}};
    // Unless a test keeps them itself.
    std::vector<G2C_WorldDungeonStageStartAck> stage_starts_;
};

TEST_F(Program, ShakesHandsPlainAndScrambled) {
    ASSERT_FALSE(login.UseEncrypt());
    ASSERT_TRUE(game.UseEncrypt());
    EXPECT_LT(standin.Ports().content, 32768);

    C2L_Test test;
    test.number = 42;
    login.SendPacket(test);
    game.SendPacket(C2G_TimeSync());
    const std::string port = Configuration().SelectSingleNode("Configs/LoginConnector/PortInfo").Attribute("Release");
    login.ConnectTo(kHost, Parse<int>(LocalPorts::Current().Expand(port)));
    standin.Command("version 90");
    EnterGame();

    EXPECT_THAT(login.events, ElementsAre("connected", "verified"));
    EXPECT_THAT(game.events, ElementsAre("connected", "verified"));
    EXPECT_EQ(game.PacketFormatterConfig().protocol_version, 90);
    EXPECT_EQ(tests.at(0).ack_number, 42);
    EXPECT_EQ(times.at(0).server_time, DateTime(2030, 5, 1, 12));
    EXPECT_EQ(standin.TakeErrors(), "");
}

TEST_F(Program, TurnsConnectionsAway) {
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key content")));
    login.SetVerifyString("Other");
    login.ConnectTo(kHost, standin.Ports().login);
    Pump();
    EXPECT_THAT(game.TakeEvents(), ElementsAre("connected", "108 Unknown connection key"));
    EXPECT_THAT(login.events, ElementsAre("connected", HasSubstr("-5 ")));

    standin.Command("listen game off");
    EnterGame();
    standin.Command("listen game on");
    standin.Command("reject game ServerMaintenance Back at noon|12:00");
    EnterGame();
    EnterGame();
    standin.Command("drop game KickUser Bye");
    Pump();
    EnterGame();
    standin.Command("drop game");
    Pump();
    EXPECT_THAT(game.events, ElementsAre("failed", "connected", "107 Back at noon|12:00", "connected", "verified",
                                         "110 Bye", "connected", "verified", "100 Unknown Error"));
}

TEST_F(Program, RefusesDelaysLosesAndPushes) {
    EnterGame();
    standin.Command("refuse C2G_CouponInput AlreadyUsed");
    Ask(C2G_CouponInput());
    standin.Command(R"(push G2C_CouponInputAck {"result": "ExpiredCode"})");
    Pump();
    ASSERT_EQ(coupons.size(), 2u);
    EXPECT_EQ(coupons[0].result, eCouponResult::AlreadyUsed);
    EXPECT_EQ(coupons[1].result, eCouponResult::ExpiredCode);

    for (const char* fault : {"ignore C2G_TimeSync", "mute *", "delay C2G_TimeSync 5"}) {
        standin.Command(fault);
        Ask(C2G_TimeSync());
    }
    EXPECT_EQ(standin.Command("clock +1d"), "2030-05-02 12:00:00");
    standin.Step(4.5);
    Pump();
    EXPECT_THAT(times, IsEmpty());
    standin.Step(0.5);
    Pump();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].server_time, DateTime(2030, 5, 2, 12, 0, 5));
    EXPECT_EQ(standin.Command("count C2G_TimeSync"), "3");

    for (const char* bad :
         {"", "dance", "refuse C2G_CouponInput", "refuse C2G_CouponInput Nonsense", "delay G2C_TimeSyncAck 1",
          "push G2C_TimeSyncAck {\"wrong\": 1}", "drop raid", "step -1", "account ../www"}) {
        EXPECT_THROW(standin.Command(bad), Error) << bad;
    }
}

// The trouble mode: delays that keep a connection's order, refusals in the reply's own terms, and drops with or
// without the request's effect. The same seed makes the same choices.
TEST_F(Program, MakesTroubleAtRandomFromASeed) {
    login.ConnectTo(kHost, standin.Ports().login);
    EnterGame();
    standin.Command("trouble 7 0 0 100 0");
    for (int number = 1; number <= 5; ++number) {
        C2L_Test test;
        test.number = number;
        login.SendPacket(test);
        Pump();
    }
    EXPECT_THAT(tests, IsEmpty());
    for (int step = 0; step < 20; ++step) {
        standin.Step(Trouble::kLongestDelaySeconds / 4);
        Pump();
    }
    std::vector<int> numbers;
    for (const L2C_TestAck& ack : tests) numbers.push_back(ack.ack_number);
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3, 4, 5));

    standin.Command("trouble 7 0 0 0 100");
    Ask(C2G_CouponInput());
    ASSERT_EQ(coupons.size(), 1u);
    EXPECT_NE(coupons[0].result, eCouponResult::Success);
    EXPECT_EQ(standin.Command("trouble off"), "off drop 0 cut 0 delay 0 refuse 1");
    EXPECT_EQ(standin.Command("trouble on"), "on drop 0 cut 0 delay 0 refuse 1");

    for (const char* drop : {"trouble 7 100 0 0 0", "trouble 7 0 100 0 0"}) {
        EnterGame();
        standin.Command(drop);
        Ask(C2G_TimeSync());
        EXPECT_EQ(game.events.back(), "100 Unknown Error") << drop;
    }
    EXPECT_THAT(times, IsEmpty());
    EXPECT_EQ(standin.Command("count C2G_TimeSync"), "2");

    const auto picks = [](uint32_t seed) {
        Trouble trouble;
        trouble.Start(seed, {10, 10, 30, 30});
        std::string kinds;
        for (int i = 0; i < 40; ++i) {
            const auto fault = trouble.Pick(C2G_CouponInput::kType);
            kinds += fault ? NameOf(fault->kind) : "-";
        }
        return kinds;
    };
    EXPECT_EQ(picks(3), picks(3));
    EXPECT_NE(picks(3), picks(4));

    for (const char* bad : {"trouble x", "trouble 1 50 60 0 0", "trouble 1 -1 0 0 0", "trouble 1 5"}) {
        EXPECT_THROW(standin.Command(bad), Error) << bad;
    }
    EXPECT_EQ(standin.TakeErrors(), "");
    StandinProcess fresh{{"--manual-clock"}};
    EXPECT_THROW(fresh.Command("trouble on"), Error) << "no seed yet";
}

// A shop's purchase before the login is the client's bad request, which the stand-in keeps apart from its own errors.
TEST_F(Program, APurchaseBeforeTheLoginIsTheClientsBadRequest) {
    EnterGame();
    Ask(C2G_ItemShopPurchase());
    EXPECT_THAT(game.events.back(), HasSubstr("101 The connection has not logged in"));
    EXPECT_EQ(standin.Command("errors"), "");
    EXPECT_THAT(standin.TakeErrors(), AllOf(HasSubstr("bad requests: the Game server, connection "),
                                            HasSubstr(": C2G_ItemShopPurchase: The connection has not logged in")));
}

TEST_F(Program, AUseItemFiredInABattleIsUsedUp) {
    std::vector<G2C_UseItemUseAck> uses;
    game.Keep(uses);
    EnterGame("veteran");
    C2G_UseItemUse use;
    use.useitem_idn = 8;
    for (int i = 0; i < 3; ++i) Ask(use);
    std::vector<int> counts;
    for (const G2C_UseItemUseAck& ack : uses) counts.push_back(ack.update_count);
    EXPECT_THAT(counts, ElementsAre(1, 0, 0));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A raid reward request for a raid that is not there is refused with its reason, and is no fault of the stand-in;
// a room opened for a stage that is not there is refused with its own.
TEST_F(Program, ARewardRequestForAnUnknownRaidIsRefusedWithItsReason) {
    std::vector<std::string> ends;
    ContentServerHooks hooks;
    const Trackable owner;
    hooks.on_raid_disconnected = Bind(&owner, [&](ContentServer&, int code, const std::string& text) {
        ends.push_back(Format("{0} {1}", code, text));
    });
    ContentServer raid("Local", Configuration(), eContentServerFlags::Raid, {.version = "1.2"}, hooks);
    const auto ask = [&](const auto& request) {
        raid.ConnectTo(kHost, standin.Ports().content, Parse<int64_t>(standin.Command("key content")), 7, 2, "English");
        for (int frame = 0; frame < 6; ++frame) {
            raid.Update();
            standin.Sync();
        }
        raid.SendPacket(request);
        for (int frame = 0; frame < 6; ++frame) {
            raid.Update();
            standin.Sync();
        }
    };
    C2CS_RaidBattleRewardReady ready;
    ready.raid_key = 4242;
    ask(ready);
    C2CS_RaidBattleRewardSelect select;
    select.raid_key = 4243;
    ask(select);
    EXPECT_THAT(ends, ElementsAre("101 There is no raid room of key 4242.",
                                  "101 There is no reward choice of raid key 4243 on this connection."));
    std::string refusal;
    try {
        standin.Command("room 1 99");
    } catch (const Error& failure) {
        refusal = failure.what();
    }
    EXPECT_THAT(refusal, HasSubstr("There is no stage 99 of raid 1"));
    EXPECT_EQ(standin.TakeErrors(), "");
}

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

// Two players of one guild: what one of them changes in the guild, the other's replies show.
class TwoMembers : public Program {
protected:
    TwoMembers() {
        member.Keep(infos);
        game.Keep(bans);
        game.Keep(changes);
        game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
        member.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game victor")));
        PumpBoth();
    }
    void PumpBoth() {
        for (int frame = 0; frame < 8; ++frame) {
            game.Update();
            member.Update();
            standin.Sync();
        }
    }
    // Every connection of the test, while it waits for a reply.
    virtual void PumpEveryone() { PumpBoth(); }
    template <class Reply>
    Reply Ask(Client<VRL::VersionKeyConnector>& client, std::vector<Reply>& replies, const auto& request) {
        const size_t before = replies.size();
        client.SendPacket(request);
        for (int round = 0; round < 20 && replies.size() == before; ++round) PumpEveryone();
        return replies.size() == before ? Reply() : replies.back();
    }
    G2C_GuildInfoGetAck MembersInfo() { return Ask(member, infos, C2G_GuildInfoGet()); }
    G2C_GuildUserBanAck Ban(int64_t account_idx) {
        C2G_GuildUserBan ban;
        ban.ban_user_idx = account_idx;
        return Ask(game, bans, ban);
    }
    G2C_GuildUserTypeChangeAck ChangeType(int64_t account_idx, eGuildUserType type) {
        C2G_GuildUserTypeChange change;
        change.account_idx = account_idx;
        change.user_type = type;
        return Ask(game, changes, change);
    }
    // The reply to a paid change of the account's name.
    G2C_NicknameCreateAck Rename(std::vector<G2C_NicknameCreateAck>& replies, const std::string& name) {
        C2G_NicknameCreate request;
        request.create_type = eNICKNAME_CREATE_TYPE::ChangeByPoint;
        request.user_nickname = name;
        return Ask(game, replies, request);
    }
    // The duels' replies, kept on both connections, for a test that fights duels.
    void KeepDuels() {
        for (auto* client : {&game, &member}) {
            client->Keep(duel_starts);
            client->Keep(duel_results);
            client->Keep(duel_achievements);
        }
    }
    // A duel of the client against the rival, started and reported.
    G2C_DuelBattleResultAck Duel(Client<VRL::VersionKeyConnector>& client, int64_t rival, bool victory) {
        C2G_DuelBattleStart start;
        start.duel_user_idx = rival;
        Ask(client, duel_starts, start);
        C2G_DuelBattleResult result;
        result.duel_user_idx = rival;
        result.is_victory = victory;
        return Ask(client, duel_results, result);
    }
    Shared<CS_Guild_User> MemberNamed(const std::string& nickname) {
        return OrEmpty(MembersInfo().user_list).Find([&](const auto& each) { return each->nickname == nickname; });
    }
    // The account's chat connection, entered into channel 1 under that name, which keeps the lines it hears.
    std::unique_ptr<ContentServer> Chat(const char* account, const char* entered_as, int64_t account_idx,
                                        std::vector<CS2C_ChatMessageReceive>& lines) {
        auto chat = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Chat,
                                                    VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
        chat->AddHandler(
            Unowned([&lines](ContentServer&, const CS2C_ChatMessageReceive& line) { lines.push_back(line); }));
        chat->AddHandler(Unowned([](ContentServer&, const CS2C_ChatEnterAck&) {}));
        chat->ConnectTo(kHost, standin.Ports().content,
                        Parse<int64_t>(standin.Command(std::string("key content ") + account)), account_idx,
                        ToNumber(eContentServerFlags::Chat), "English");
        for (int frame = 0; frame < 6; ++frame) {
            chat->Update();
            standin.Sync();
        }
        C2CS_ChatEnter enter;
        enter.nickname = entered_as;
        enter.channel = 1;
        enter.filter = eCHATTING_MESSAGE_TYPE::_ALL_;
        chat->SendPacket(enter);
        return chat;
    }

    std::vector<G2C_GuildInfoGetAck> infos;
    std::vector<G2C_GuildUserBanAck> bans;
    std::vector<G2C_GuildUserTypeChangeAck> changes;
    std::vector<G2C_DuelBattleStartAck> duel_starts;
    std::vector<G2C_DuelBattleResultAck> duel_results;
    std::vector<G2C_AchievementCompleteNotify> duel_achievements;  // a first won duel completes an achievement
    Client<VRL::VersionKeyConnector> member{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
};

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

// The other players of the guild lend their key cards for the crack boss; a card rests after it was borrowed, as the
// battle's start reports.
TEST_F(TwoMembers, AGuildMateLendsItsKeyCardForTheCrackBossAndItRestsAfter) {
    Ask(game, game.Kept<G2C_GuildInfoGetAck>(), C2G_GuildInfoGet());  // places the sample member in its guild
    const auto veteran = MemberNamed("Ashenvow");
    ASSERT_TRUE(veteran);
    const auto lent =
        OrEmpty(Ask(member, member.Kept<G2C_GuildFriend_SupportCardGetAck>(), C2G_GuildFriend_SupportCardGet())
                    .updated_guild_friend_card_list);
    ASSERT_EQ(lent.Count(), 1);
    EXPECT_EQ(lent[0]->guild_friend_idx, veteran->account_idx);
    EXPECT_EQ(lent[0]->card_idn, veteran->key_card_idn);

    auto& tickets = member.Kept<G2C_GuildCrackBossEnterInfoGetAck>();
    C2G_GuildCrackBossEnterInfoGet ticket;
    ticket.raid_idn = 5;  // the guild's crack boss
    ticket.support_select = MakeShared<CS_SupportSelectData>();
    ticket.support_select->supporter_type = eSUPPORTER_TYPE::GuildFriend;
    ticket.support_select->supporter_idx = veteran->account_idx;
    const G2C_GuildCrackBossEnterInfoGetAck borrowed = Ask(member, tickets, ticket);
    ASSERT_EQ(borrowed.result, eGuildCrackBossEnterResult::Success);
    ASSERT_TRUE(borrowed.support_card);
    EXPECT_EQ(borrowed.support_card->nickname, "Ashenvow");
    EXPECT_EQ(borrowed.support_card->support_type, eSUPPORTER_TYPE::GuildFriend);
    // The battle's start reports the card's rest.
    C2G_GuildCrackBossPrepare start;
    start.raid_idn = ticket.raid_idn;
    start.support_select = ticket.support_select;
    const auto started = Ask(member, member.Kept<G2C_GuildCrackBossPrepareAck>(), start);
    ASSERT_TRUE(started.friend_support_update_data);
    EXPECT_EQ(started.friend_support_update_data->guild_friend_idx, veteran->account_idx);
    EXPECT_EQ(started.friend_support_update_data->last_supported_time, DateTime::Parse("2030-05-01 12:00:00"));
    EXPECT_EQ(Ask(member, tickets, ticket).result, eGuildCrackBossEnterResult::GuildFriendNotFound);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Each start of a crack boss battle counts as one of the day's entries on the raid's counter: the free ones cost
// nothing, the next one the chosen entry item, one that is not paid is refused, and the next day counts from one again.
TEST_F(TwoMembers, TheCrackBossCountsTheDaysEntriesAndChargesThosePastTheFreeOnes) {
    auto& starts = member.Kept<G2C_GuildCrackBossPrepareAck>();
    C2G_GuildCrackBossPrepare start;
    start.raid_idn = 5;  // the guild's crack boss: three free entries a day, then 30 gems each
    start.req_item_type = eREWARD_TYPE::Gem;
    const auto enter = [&] {
        const G2C_GuildCrackBossPrepareAck started = Ask(member, starts, start);
        std::string seen =
            started.daily_count_check_data
                ? Format("{0} {1}", started.daily_count_check_data->check_type, started.daily_count_check_data->count)
                : std::string("no count");
        if (started.reward_apply_data) {
            for (const auto& point : OrEmpty(started.reward_apply_data->update_point_list))
                seen += Format(", {0} {1}", point->point_type, point->point);
        }
        return seen;
    };
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 1");
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 2");
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 3");
    const std::string fourth = enter();
    ASSERT_THAT(fourth, testing::StartsWith("Raid_CrackBoss_Reserve_1 4, Gem "));
    const int gems = Parse<int>(fourth.substr(fourth.rfind(' ') + 1));
    EXPECT_EQ(enter(), Format("Raid_CrackBoss_Reserve_1 5, Gem {0}", gems - 30));
    standin.Command("clock +1d");
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 1");
    EXPECT_EQ(standin.TakeErrors(), "");
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 2");
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 3");
    start.req_item_type = eREWARD_TYPE::Gold;  // no price of the raid's
    member.TakeEvents();
    EXPECT_EQ(enter(), "no count");
    EXPECT_THAT(member.TakeEvents(), testing::Contains(HasSubstr("The paid entry is not paid.")));
}

// Two members fight the crack boss at once: each hears the other come into the fight and go, with the number who fight
// it now, and the one who leaves the fight is let go without an error.
TEST_F(TwoMembers, CrackBossFightersHearEachOtherComeAndGo) {
    struct Fighter {
        Client<VRL::VersionKeyConnector>* game;
        int64_t player_idx = 0;
        int64_t raid_key = 0;
        std::unique_ptr<ContentServer> raid;
        std::vector<std::string> heard;
    };
    Fighter fighters[2];
    fighters[0].game = &game;
    fighters[1].game = &member;
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            for (Fighter& fighter : fighters) {
                if (fighter.raid) fighter.raid->Update();
            }
            PumpBoth();
        }
    };
    Ask(game, game.Kept<G2C_GuildInfoGetAck>(), C2G_GuildInfoGet());  // places the sample member in its guild
    for (const auto& [fighter, nickname] :
         {std::pair{&fighters[0], "Ashenvow"}, std::pair{&fighters[1], "Brightmarch"}})
        fighter->player_idx = MemberNamed(nickname)->account_idx;
    for (Fighter& fighter : fighters) {
        C2G_GuildCrackBossEnterInfoGet ticket;
        ticket.raid_idn = 5;
        const auto pass = Ask(*fighter.game, fighter.game->Kept<G2C_GuildCrackBossEnterInfoGetAck>(), ticket);
        ASSERT_EQ(pass.result, eGuildCrackBossEnterResult::Success);
        fighter.raid_key = pass.connection_info->raid_key;
        fighter.raid = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Raid,
                                                       VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
        fighter.raid->AddDummyHandler<CS2C_RaidGuildCrackBossBattleEnterAck>();
        fighter.raid->AddHandler(Unowned([&fighter](ContentServer&, const CS2C_RaidGuildCrackBossPlayerNotify& told) {
            fighter.heard.push_back(Format("{0} {1}, {2} fighting", told.nickname_list.AtOr(0), told.notify_type,
                                           told.battle_player_count));
        }));
        fighter.raid->ConnectTo(kHost, standin.Ports().content, fighter.raid_key, fighter.player_idx,
                                ToNumber(eContentServerFlags::Raid), "English");
        pump();
        C2CS_RaidGuildCrackBossBattleEnter enter;
        enter.raid_key = fighter.raid_key;
        fighter.raid->SendPacket(enter);
        pump();
    }
    C2CS_BattlePlayerExit leave;
    leave.battle_mode = eBattleMode::RaidGuildCrackBoss;
    leave.battle_key = fighters[1].raid_key;
    fighters[1].raid->SendPacket(leave);
    pump();
    EXPECT_THAT(fighters[0].heard,
                ElementsAre("Brightmarch PlayerEnter, 2 fighting", "Brightmarch PlayerExit, 1 fighting"));
    EXPECT_THAT(fighters[1].heard, IsEmpty());
    EXPECT_TRUE(fighters[1].raid->Connected()) << "the leaver is let go without an error";
    EXPECT_EQ(standin.TakeErrors(), "");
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

// A name that the client's own rules refuse (a space, a symbol, a character that the configured pattern forbids, a rude
// word) is refused with the client's text for it, whatever program asks; a name of letters, digits, "_" and "-" is
// given.
TEST_F(TwoMembers, ANameThatTheClientsRulesRefuseIsRefusedWithTheClientsOwnText) {
    std::vector<G2C_NicknameCreateAck> replies;
    game.Keep(replies);
    for (const char* name : {"[b]Bold[/b]", "Ser Hal", "Hal!", "Al\u00A0dric", "Al\tdric", "Moronic", "admin"}) {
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

// A challenge goes to the account that it names, whatever name the challenger's list still shows for it.
TEST_F(TwoMembers, AChallengeReachesTheAccountItNames) {
    std::vector<G2C_PvPRequestNotify> challenges;
    member.Keep(challenges);
    const auto listed = OrEmpty(MembersInfo().user_list);
    const auto victor = listed.Find([](const auto& each) { return each->nickname == "Brightmarch"; });
    ASSERT_TRUE(victor);
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPFriend;
    challenge.res_account_idx = victor->account_idx;
    challenge.res_nickname = "Oldname";
    game.SendPacket(challenge);
    PumpBoth();
    ASSERT_EQ(challenges.size(), 1u);
    EXPECT_EQ(challenges[0].req_nickname, "Ashenvow");
}

// A player who accepts a challenge whose challenger has gone meanwhile hears that the challenger is offline, rather
// than waiting for a battle that never begins.
TEST_F(TwoMembers, AnAcceptedChallengeOfAChallengerWhoHasGoneIsAnsweredOffline) {
    auto& challenged = game.Kept<G2C_PvPRequestNotify>();
    auto& answers = game.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    ASSERT_EQ(Ask(member, member.Kept<G2C_PvPRequestAck>(), challenge).result, ePvPRequestResult::Success);
    ASSERT_EQ(challenged.size(), 1u);
    member.Disconnect(0, "killed");
    PumpBoth();

    C2G_PvPResponse accept;
    accept.pvp_type = ePvPType::PvPUser;
    accept.result = ePvPRequestResult::Accept;
    const G2C_PvPResponseNotify answer = Ask(game, answers, accept);
    EXPECT_EQ(answer.result, ePvPRequestResult::Offline);
    EXPECT_EQ(answer.target_nickname, "Brightmarch");
    EXPECT_FALSE(answer.connection_info);
}

// A player who lets a challenge run out unanswered turns the next ones down for the configured while, telling the
// challenger until when, unless its option to do so is off. Whichever side's time runs out first, it counts.
TEST_F(TwoMembers, AChallengeLeftUnansweredTurnsTheNextOnesDownForAWhile) {
    auto& challenged = game.Kept<G2C_PvPRequestNotify>();
    auto& requests = member.Kept<G2C_PvPRequestAck>();
    member.Kept<G2C_PvPResponseNotify>();
    auto& called_off = game.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    C2G_PvPResponse unanswered;
    unanswered.pvp_type = ePvPType::PvPUser;
    unanswered.result = ePvPRequestResult::RejectTimeout;
    ASSERT_EQ(Ask(member, requests, challenge).result, ePvPRequestResult::Success);
    game.SendPacket(unanswered);
    PumpBoth();

    const DateTime now = DateTime::Parse("2030-05-01 12:00:00");
    const G2C_PvPRequestAck refused = Ask(member, requests, challenge);
    EXPECT_EQ(refused.result, ePvPRequestResult::RejectTimeout);
    ASSERT_TRUE(refused.fail_reason);
    EXPECT_NEAR((refused.fail_reason->reject_end_time - now).TotalSeconds(), 20, 1);
    EXPECT_EQ(challenged.size(), 1u);

    // Once the while is over the next challenge reaches the player; with the option off, the one after it as well.
    standin.Step(21);
    EXPECT_EQ(Ask(member, requests, challenge).result, ePvPRequestResult::Success);
    game.SendPacket(unanswered);
    C2G_PvPOptionUpdate option_off;
    option_off.pvp_reject_timeout_disable = true;
    game.SendPacket(option_off);
    PumpBoth();
    EXPECT_EQ(Ask(member, requests, challenge).result, ePvPRequestResult::Success);
    EXPECT_EQ(challenged.size(), 3u);

    // The challenger's own call-off once the time to answer is over counts as the challenge left unanswered.
    C2G_PvPOptionUpdate option_on;
    game.SendPacket(option_on);
    standin.Step(30);
    C2G_PvPRequestCancel call_off;
    call_off.pvp_type = ePvPType::PvPUser;
    EXPECT_EQ(Ask(member, member.Kept<G2C_PvPRequestCancelAck>(), call_off).result, ePvPRequestResult::Success);
    PumpBoth();
    ASSERT_EQ(called_off.size(), 1u);
    EXPECT_EQ(called_off[0].result, ePvPRequestResult::Cancel);
    EXPECT_EQ(Ask(member, requests, challenge).result, ePvPRequestResult::RejectTimeout);
}

// A challenged player who goes away answers nothing more: the challenger hears at once that it is offline.
TEST_F(TwoMembers, AChallengerHearsAtOnceThatTheChallengedPlayerHasGone) {
    game.Kept<G2C_PvPRequestNotify>();
    auto& answers = member.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    ASSERT_EQ(Ask(member, member.Kept<G2C_PvPRequestAck>(), challenge).result, ePvPRequestResult::Success);
    game.Disconnect(0, "killed");
    PumpBoth();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ePvPRequestResult::Offline);
    EXPECT_EQ(answers[0].target_nickname, "Ashenvow");
}

// While the challenged player is signed in on another connection, as after a lost one whose end the stand-in hears
// later, the challenge stands: the challenger hears nothing, and an acceptance there begins the battle.
TEST_F(TwoMembers, AChallengeStandsWhileTheChallengedPlayerIsSignedInAgain) {
    game.Kept<G2C_PvPRequestNotify>();
    auto& answers = member.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    ASSERT_EQ(Ask(member, member.Kept<G2C_PvPRequestAck>(), challenge).result, ePvPRequestResult::Success);
    Client<VRL::VersionKeyConnector> again{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    auto& accepted = again.Kept<G2C_PvPResponseNotify>();
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            again.Update();
            PumpBoth();
        }
    };
    again.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    pump();
    game.Disconnect(0, "lost");
    pump();
    EXPECT_TRUE(answers.empty()) << "signed in again, the player may still answer";

    C2G_PvPResponse accept;
    accept.pvp_type = ePvPType::PvPUser;
    accept.result = ePvPRequestResult::Accept;
    again.SendPacket(accept);
    pump();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ePvPRequestResult::Accept);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(accepted[0].connection_info);
}

// A challenge that neither side ends, as when both went away meanwhile, holds neither of them once its time is well
// over.
TEST_F(TwoMembers, AChallengeLeftOpenByBothHoldsNeitherOnceItsTimeIsOver) {
    game.Kept<G2C_PvPRequestNotify>();
    member.Kept<G2C_PvPRequestNotify>();
    auto& requests = member.Kept<G2C_PvPRequestAck>();
    auto& answers = game.Kept<G2C_PvPRequestAck>();
    C2G_PvPRequest to_veteran;
    to_veteran.pvp_type = ePvPType::PvPUser;
    to_veteran.res_nickname = "Ashenvow";
    C2G_PvPRequest to_victor = to_veteran;
    to_victor.res_nickname = "Brightmarch";
    ASSERT_EQ(Ask(member, requests, to_veteran).result, ePvPRequestResult::Success);
    EXPECT_EQ(Ask(game, answers, to_victor).result, ePvPRequestResult::OtherRequest);
    standin.Step(41);
    EXPECT_EQ(Ask(game, answers, to_victor).result, ePvPRequestResult::Success);
}

// One who leaves a guild may join one again only after the configured day.
// A friendly battle that one player never enters ends once the time to enter, from the acceptance, is over: the battle
// server lets the player who entered go without an error, which its client takes for the other having left. Until then
// it waits for the other.
TEST_F(TwoMembers, AFriendlyBattleThatOnePlayerNeverEntersEndsOnceTheTimeToEnterIsOver) {
    game.Kept<G2C_PvPRequestNotify>();
    auto& answers = member.Kept<G2C_PvPResponseNotify>();
    C2G_PvPRequest challenge;
    challenge.pvp_type = ePvPType::PvPUser;
    challenge.res_nickname = "Ashenvow";
    ASSERT_EQ(Ask(member, member.Kept<G2C_PvPRequestAck>(), challenge).result, ePvPRequestResult::Success);
    C2G_PvPResponse accept;
    accept.pvp_type = ePvPType::PvPUser;
    accept.result = ePvPRequestResult::Accept;
    ASSERT_EQ(Ask(game, game.Kept<G2C_PvPResponseNotify>(), accept).result, ePvPRequestResult::Accept);
    for (int round = 0; round < 20 && answers.empty(); ++round) PumpBoth();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].connection_info);
    const CS_PvPConnectionInfo entry = *answers[0].connection_info;
    const int time_to_enter = entry.deck_select_timeout + entry.enter_check_timeout;
    ASSERT_GT(time_to_enter, 2);
    const int64_t challenger = MemberNamed("Brightmarch")->account_idx;

    std::optional<int> ended;
    ContentServerHooks hooks;
    hooks.on_arena_disconnected = Unowned([&ended](ContentServer&, int code, const std::string&) { ended = code; });
    ContentServer battle("Local", Configuration(), eContentServerFlags::Arena, VRL::ClientVersion{.version = "1.2"},
                         hooks);
    int entered = 0;
    battle.AddHandler(Unowned([&entered](ContentServer&, const CS2C_PvPEnterAck&) { ++entered; }));
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            battle.Update();
            PumpBoth();
        }
    };
    battle.ConnectTo(kHost, entry.port, entry.pvp_key, challenger, ToNumber(eContentServerFlags::Arena), "English");
    pump();
    C2CS_PvPEnter enter;
    enter.pvp_key = entry.pvp_key;
    enter.battle_user_info = MakeShared<CS_PvPBattleUser>();
    enter.battle_user_info->card_list.Add(MakeShared<CS_AttributeCardBaseData>())->card_idn = 1;
    battle.SendPacket(enter);
    pump();
    EXPECT_EQ(entered, 0) << "the battle waits for the other player";

    // The battle is held under each player's key; its time passes once.
    for (int second = 1; second < time_to_enter && !ended; ++second) {
        standin.Step(1);
        pump();
        EXPECT_FALSE(ended.has_value()) << "the time to enter is not over after " << second << " s";
    }
    standin.Step(2);
    pump();
    EXPECT_EQ(ended, std::optional<int>(0));
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(standin.TakeErrors(), "");
}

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

// A won stage lists all the gold that it brought, its enemies' drops with its own, as much as the account gained from
// the start on; and each win adds a point towards the dungeon's bonus chest.
TEST_F(Program, AWonStageListsAllTheGoldItBroughtAndAPointTowardsTheChest) {
    auto& starts = stage_starts_;
    auto& steps = game.Kept<G2C_WorldDungeonStageStepAck>();
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    Pump();
    const auto gold_after = [](const CS_RewardApplyData& applied) {
        const auto point = OrEmpty(applied.update_point_list).Find([](const auto& each) {
            return each->point_type == ePOINT_TYPE::Gold;
        });
        return point ? point->point : -1;
    };
    for (int play = 1; play <= 2; ++play) {
        Ask(StageStart(3, 1), starts);
        ASSERT_EQ(starts.back().result, eWorldDungeonStageStartAckResult::Success);
        const int gold_before = starts.back().ack_data->update_gold;
        const auto step = OnStage<C2G_WorldDungeonStageStep>(3, 1);
        Ask(step, steps);
        int dropped = 0;
        for (const auto& drop : steps.back().reward_list) dropped += drop->gold_point;
        EXPECT_GT(dropped, 0);
        Ask(StageWon(3, 1), finishes);
        const G2C_WorldDungeonStageFinishAck& won = finishes.back();
        ASSERT_TRUE(won.real_reward_list && !won.real_reward_list->IsEmpty());
        const CS_RewardData& gold = *won.real_reward_list->First();
        EXPECT_EQ(gold.reward_type, eREWARD_TYPE::Gold);
        EXPECT_EQ(gold.reward_count, gold_after(*won.reward_apply_data) - gold_before) << play;
        EXPECT_GT(gold.reward_count, dropped);
        EXPECT_EQ(won.update_bonus_point, play);
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Only the stage of the battle under way is paid, each step of it and its win once: a step or a win of a stage that
// was not started is refused, a step reported again tells its drops without paying them, and a win sent again hears
// its first answer.
TEST_F(Program, OnlyTheStageUnderWayIsPaidAndOnce) {
    auto& starts = stage_starts_;
    auto& steps = game.Kept<G2C_WorldDungeonStageStepAck>();
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    const auto step = OnStage<C2G_WorldDungeonStageStep>(3, 1);
    for (const auto& ask :
         std::initializer_list<std::function<void()>>{[&] { Ask(StageWon(3, 1)); }, [&] { Ask(step); }}) {
        EnterGame("veteran");
        ask();
        EXPECT_THAT(game.events.back(), HasSubstr("101 No battle of that stage is under way."));
    }
    EnterGame("veteran");
    Ask(StageStart(3, 1), starts);
    ASSERT_EQ(starts.size(), 1u);
    const int gold_before = starts[0].ack_data->update_gold;
    Ask(step, steps);
    Ask(step, steps);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(VRL::ToJson(steps[1]), VRL::ToJson(steps[0]));
    Ask(StageWon(3, 1), finishes);
    ASSERT_EQ(finishes.size(), 1u);
    const auto gold = OrEmpty(finishes[0].reward_apply_data->update_point_list).Find([](const auto& each) {
        return each->point_type == ePOINT_TYPE::Gold;
    });
    ASSERT_TRUE(gold);
    EXPECT_EQ(finishes[0].real_reward_list->First()->reward_count, gold->point - gold_before)
        << "the step's drops are paid once";
    EnterGame("veteran");
    Ask(StageWon(3, 1), finishes);
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(VRL::ToJson(finishes[1]), VRL::ToJson(finishes[0]));
    EnterGame("veteran");
    Ask(StageWon(3, 2));
    EXPECT_THAT(game.events.back(), HasSubstr("101 No battle of that stage is under way."));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A win that no battle could have ended with is refused, as a win of a stage not started is, and pays nothing: more
// cards standing than fought, more than a deck and a supporter hold, or a time that is negative or no number.
TEST_F(Program, AWinThatNoBattleCouldHaveEndedWithIsRefused) {
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    struct Case {
        int all, alive;
        float seconds;
        const char* refusal;
    };
    for (const Case& c :
         {Case{3, 255, 60, "no such cards"}, Case{255, 255, 60, "no such cards"}, Case{3, 3, -1e30f, "no such time"},
          Case{3, 3, std::numeric_limits<float>::quiet_NaN(), "no such time"},
          Case{3, 3, std::numeric_limits<float>::infinity(), "no such time"}}) {
        EnterGame("veteran");
        Ask(StageStart(3, 1), stage_starts_);
        C2G_WorldDungeonStageFinish finish = StageWon(3, 1);
        finish.all_card_count = static_cast<uint8_t>(c.all);
        finish.alive_card_count = static_cast<uint8_t>(c.alive);
        finish.play_time_sec = c.seconds;
        Ask(finish);
        EXPECT_THAT(game.events.back(), HasSubstr(c.refusal)) << c.all << " " << c.alive << " " << c.seconds;
    }
    EXPECT_THAT(finishes, IsEmpty());
    EnterGame("veteran");
    Ask(StageStart(3, 1), stage_starts_);
    C2G_WorldDungeonStageFinish two_standing = StageWon(3, 1);
    two_standing.alive_card_count = 2;
    Ask(two_standing, finishes);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].result_star, 2);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A second-world sweep takes its dungeon's tickets for each sweep: two each in the sample's configuration.
TEST_F(Program, ASecondWorldSweepTakesItsDungeonsTicketsForEachSweep) {
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    auto& sweeps = game.Kept<G2C_WorldDungeonSweepDirectAck>();
    game.Kept<G2C_MissionCompleteNotify>();
    EnterGame("veteran");
    auto start = StageStart(1001, 1);
    start.battle_mode = eBattleMode::ZuriredirDungeon;
    auto won = StageWon(1001, 1);
    won.battle_mode = eBattleMode::ZuriredirDungeon;
    Ask(start, stage_starts_);
    Ask(won, finishes);
    ASSERT_EQ(finishes.size(), 1u);
    ASSERT_EQ(finishes[0].result_star, 3);
    C2G_WorldDungeonSweepDirect sweep;
    sweep.contents = ePORTAL_CONTENS::Zuriredir;
    sweep.dungeon_idn = 1001;
    sweep.stage_idx = 1;
    sweep.difficulty = eDUNGEON_DIFFICULTY::Normal;
    sweep.last_selected_deck_idx = 1;
    int tickets = 45;
    for (const int count : {1, 2}) {
        sweep.sweep_count = count;
        const size_t before = sweeps.size();
        Ask(sweep, sweeps);
        ASSERT_EQ(sweeps.size(), before + 1) << count;
        ASSERT_EQ(sweeps.back().result, eWorldDungeonStageStartAckResult::Success) << count;
        tickets -= 2 * count;
        EXPECT_EQ(sweeps.back().update_sweep_ticket_count, tickets) << count;
    }
    sweep.contents = ePORTAL_CONTENS::WorldDungeon;
    sweep.dungeon_idn = 1;
    Ask(sweep, sweeps);
    EXPECT_EQ(sweeps.back().update_sweep_ticket_count, tickets - 2) << "the first world's take one a sweep";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Only the second duel's battle under way ends, by its round and deck group, and its round pays once: a result with no
// battle started, or of another deck group than the one started, is refused, and a result sent again hears its first
// answer.
TEST_F(Program, OnlyTheDuelRoundUnderWayIsPaidAndOnce) {
    auto& starts = game.Kept<G2C_Duel2BattleStartAck>();
    auto& results = game.Kept<G2C_Duel2BattleResultAck>();
    const auto start = [&](int deck_group) {
        C2G_Duel2BattleStart request;
        request.round_idx = 1;
        request.deck_group_idx = static_cast<uint8_t>(deck_group);
        Ask(request, starts);
    };
    C2G_Duel2BattleResult won;
    won.round_idx = 1;
    won.deck_group_idx = 1;
    won.is_victory = true;
    EnterGame("veteran");
    Ask(won);
    EXPECT_THAT(game.events.back(), HasSubstr("101 No battle of that round is under way."));
    EnterGame("veteran");
    start(2);
    Ask(won);
    EXPECT_THAT(game.events.back(), HasSubstr("101 No battle of that round is under way."))
        << "another deck group's battle";
    EXPECT_THAT(results, IsEmpty());
    EnterGame("veteran");
    start(1);
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_TRUE(starts.back().battle_start_data);
    Ask(won, results);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].is_clear);
    ASSERT_EQ(OrEmpty(results[0].real_reward_list).Count(), 1);
    EXPECT_EQ(results[0].real_reward_list->First()->reward_count, 400) << "the round's gold";
    EnterGame("veteran");
    Ask(won, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(VRL::ToJson(results[1]), VRL::ToJson(results[0]));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// What a player does advances the missions that count it: a won stage the month's count of stages, three duels the
// day's duel mission, which is announced once complete and counts towards the day's completion mission. Its reward is
// then paid.
TEST_F(Program, PlayingAdvancesTheMissionsThatCountItAndAnnouncesThoseItCompletes) {
    auto& lists = game.Kept<G2C_MissionGetAck>();
    auto& completions = game.Kept<G2C_MissionCompleteNotify>();
    auto& takes = game.Kept<G2C_MissionTakeRewardAck>();
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    auto& starts = game.Kept<G2C_DuelBattleStartAck>();
    auto& results = game.Kept<G2C_DuelBattleResultAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    Pump();
    const auto progress = [&](int mission_idn) { return MissionProgress(lists, mission_idn); };
    EXPECT_EQ(progress(201), std::pair(120, false));
    WinStage(1, 1, finishes);
    EXPECT_EQ(progress(201), std::pair(121, false));
    EXPECT_EQ(progress(1), std::pair(10, true)) << "a complete mission stays at its target";

    C2G_DuelBattleStart start;
    start.duel_user_idx = 700001;
    C2G_DuelBattleResult result;
    result.duel_user_idx = 700001;
    for (int duel = 1; duel <= 3; ++duel) {
        Ask(start, starts);
        Ask(result, results);
        EXPECT_EQ(completions.size(), duel < 3 ? 0u : 1u) << duel;
    }
    ASSERT_EQ(completions.size(), 1u);
    ASSERT_EQ(completions[0].complete_list.Count(), 1);
    EXPECT_EQ(completions[0].complete_list[0]->mission_idn, 5);
    EXPECT_EQ(completions[0].complete_list[0]->mission_value, 3);
    EXPECT_EQ(progress(5), std::pair(3, true));
    EXPECT_EQ(progress(10001), std::pair(3, false)) << "three of the day's four missions are complete";

    C2G_MissionTakeReward take;
    take.mission_idn = 5;
    Ask(take, takes);
    ASSERT_EQ(takes.size(), 1u);
    ASSERT_TRUE(takes[0].real_reward_list && takes[0].real_reward_list->Count() == 1);
    EXPECT_EQ(takes[0].real_reward_list->First()->reward_count, 10) << "the duels' ten gems";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Every training counts towards the missions that ask for cards levelled up, with training manuals as with gold.
TEST_F(Program, ATrainingWithManualsAdvancesTheLevellingMissions) {
    auto& lists = game.Kept<G2C_MissionGetAck>();
    auto& trainings = game.Kept<G2C_CardExpGameItemUseAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game novice")));
    Pump();
    const auto progress = [&](int mission_idn) { return MissionProgress(lists, mission_idn).first; };
    constexpr int kDrillPractice = 3;
    constexpr int kHardTraining = 104;
    ASSERT_EQ(progress(kDrillPractice), 0);
    ASSERT_EQ(progress(kHardTraining), 0);
    C2G_CardExpGameItemUse train;
    train.selected_card_idn = 8;
    const auto manual = MakeShared<_P_CardExpGameItemUseData>();
    manual->item_idn = 6;
    manual->used_count = 1;
    train.used_item_list.Add(manual);
    Ask(train, trainings);
    ASSERT_EQ(trainings.size(), 1u);
    EXPECT_EQ(progress(kDrillPractice), 1);
    EXPECT_EQ(progress(kHardTraining), 1);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The arena lab's missions start afresh with their cycles: the day's at midnight, the round's when the next round
// begins, the season's when the next season does; the break between two seasons starts none.
TEST_F(Program, TheArenaLabsMissionsStartAgainWithTheirDayRoundAndSeason) {
    constexpr int kDaily = 901;    // done: 3 / 3
    constexpr int kRound = 902;    // 4 / 10; the round ends in four days
    constexpr int kSeason = 903;   // 1,500 / 2,000; the season ends in 18 days, the next begins in 21
    constexpr int kMonthly = 201;  // an ordinary mission of the month, for comparison
    std::vector<G2C_MissionGetAck> lists;
    game.Keep(lists);
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    Pump();
    const auto progress = [&] {
        Ask(C2G_MissionGet(), lists);
        std::vector<int> values;
        for (const int idn : {kDaily, kRound, kSeason, kMonthly}) {
            const auto mission =
                OrEmpty(lists.back().mission_list).Find([&](const auto& each) { return each->mission_idn == idn; });
            values.push_back(!mission ? -1 : mission->is_completed ? -2 : mission->progress_value);
        }
        return values;
    };
    EXPECT_THAT(progress(), ElementsAre(-2, 4, 1500, 120));
    standin.Command("clock +1d");
    EXPECT_THAT(progress(), ElementsAre(0, 4, 1500, 120)) << "a new day";
    standin.Command("clock +3d");
    EXPECT_THAT(progress(), ElementsAre(0, 0, 1500, 120)) << "the next round";
    standin.Command("clock +16d");
    EXPECT_THAT(progress(), ElementsAre(0, 0, 1500, 120)) << "between two seasons";
    standin.Command("clock +2d");
    EXPECT_THAT(progress(), ElementsAre(0, 0, 0, 120)) << "the next season, within the month";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// An achievement that counts deeds is announced once, when its step is complete, and keeps its progress through the
// reward; the refresh of the quest page carries it. One that reads what the account holds is announced when that
// changes: the first dungeon's last stage clears the dungeon.
TEST_F(Program, AnAchievementIsAnnouncedOnceItsStepIsCompleteAndKeepsItsProgressPastTheReward) {
    constexpr int kWayfarer = 11;   // stages cleared: 5, 50, 300
    constexpr int kLiberator = 12;  // dungeons cleared: 1, 2, 3, 4
    auto& notices = game.Kept<G2C_AchievementCompleteNotify>();
    auto& takes = game.Kept<G2C_AchievementTakeRewardAck>();
    auto& refreshes = game.Kept<G2C_QuestDataRefreshAck>();
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game newcomer")));
    Pump();
    const auto told = [&](int achievement_idn) {
        std::vector<int> steps;
        for (const auto& notice : notices) {
            if (notice.achievement_idn == achievement_idn) steps.push_back(notice.complete_step);
        }
        return steps;
    };
    for (int stage = 1; stage <= 4; ++stage) WinStage(1, 1, finishes);
    EXPECT_THAT(told(kWayfarer), IsEmpty());
    WinStage(1, 2, finishes);
    EXPECT_THAT(told(kWayfarer), ElementsAre(1));
    WinStage(1, 3, finishes);
    EXPECT_THAT(told(kWayfarer), ElementsAre(1)) << "told once";

    C2G_AchievementTakeReward take;
    take.achievement_idn = kWayfarer;
    Ask(take, takes);
    ASSERT_EQ(takes.size(), 1u);
    ASSERT_TRUE(takes[0].container && takes[0].container->updated_list);
    const auto next = takes[0].container->updated_list->First();
    EXPECT_EQ(next->achieve_step, 2);
    EXPECT_EQ(next->progress_value, 6);
    EXPECT_FALSE(next->is_completed);

    Ask(C2G_QuestDataRefresh(), refreshes);
    ASSERT_EQ(refreshes.size(), 1u);
    ASSERT_TRUE(refreshes[0].achievement_container);
    const auto kept = OrEmpty(refreshes[0].achievement_container->updated_list).Find([&](const auto& each) {
        return each->achievement_idn == kWayfarer;
    });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->achieve_step, 2);
    EXPECT_EQ(kept->progress_value, 6);

    EXPECT_THAT(told(kLiberator), IsEmpty());
    WinStage(1, 5, finishes);
    EXPECT_THAT(told(kLiberator), ElementsAre(1));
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

// Runs of the stand-in, one after another, on one state folder, with each device's player on a connection of its
// own for as long as it is signed in.
class EarlierRuns : public StandinTest {
protected:
    using GameClient = Client<VRL::VersionKeyConnector>;

    void StartAgain() {
        players.clear();
        run.reset();
        run.emplace(
            std::vector<std::string>{"--manual-clock", "--time", "2030-05-01 12:00:00", "--state", folder / "state"});
    }
    void Pump() {
        for (int frame = 0; frame < 8; ++frame) {
            for (const auto& [device, player] : players) player->Update();
            run->Sync();
        }
    }
    // The reply, or a blank one when none comes.
    template <class Request, class Reply>
    Reply Ask(const std::string& device, const Request& request, std::vector<Reply>& replies) {
        const size_t before = replies.size();
        players.at(device)->SendPacket(request);
        for (int round = 0; round < 20 && replies.size() == before; ++round) Pump();
        return replies.size() == before ? Reply() : replies.back();
    }
    template <class Reply>
    std::vector<Reply>& Replies(const std::string& device) {
        return players.at(device)->template Kept<Reply>();
    }
    G2C_AccountLoginAck SignIn(const std::string& device) {
        auto& player = players[device];
        player =
            std::make_unique<GameClient>("GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>);
        player->Kept<G2C_AccountLoginPostNotify>();
        player->Kept<G2C_TBLDataUpdateNotify>();
        player->ConnectTo(kHost, run->Ports().game, Parse<int64_t>(run->Command("key game")));
        Pump();
        C2G_AccountLogin login;
        login.platform_id = device;
        login.login_platform = LoginPlatform::Guest;
        return Ask(device, login, player->Kept<G2C_AccountLoginAck>());
    }

    // The first device's player asks the second's to be friends, and the second accepts.
    void Befriend(const std::string& asker, int64_t asker_idx, const std::string& asked, int64_t asked_idx) {
        C2G_FriendRequest request;
        request.friend_idx = asked_idx;
        ASSERT_EQ(Ask(asker, request, Replies<G2C_FriendRequestAck>(asker)).error_code, 0);
        C2G_FriendAccept accept;
        accept.friend_idx = asker_idx;
        ASSERT_EQ(Ask(asked, accept, Replies<G2C_FriendAcceptAck>(asked)).error_code, 0);
    }

    TempFolder folder;
    std::optional<StandinProcess> run;
    std::map<std::string, std::unique_ptr<GameClient>> players;
};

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
    const std::string file = folder / "state/guilds.json";
    Json hall = Json::Parse(ReadTextFile(file));
    int raids = 0;
    for (Json& guild : hall.Find("guilds")->Items()) {
        Json* config = guild.Find("crack_boss_config");
        Json* list = config && config->IsObject() ? config->Find("raid_config_list") : nullptr;
        if (!list || !list->IsArray()) continue;
        for (Json& raid : list->Items()) {
            raid.Set("daily_count_check_type", "None");
            raid.Set("require_items", Json::Array());
            ++raids;
        }
    }
    ASSERT_GT(raids, 0);
    WriteFileAtomically(file, hall.ToIndentedString());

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
    EXPECT_EQ(Ask("device-a", C2G_DuelInfoGet(), Replies<G2C_DuelInfoGetAck>("device-a")).ranking, 412);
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
    EXPECT_EQ(duels("device-b"), "No.413: No.412 No.398 No.377");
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
    EXPECT_EQ(duels("device-b"), "No.413: No.412 No.398 No.377") << "Tessa Moor at 412, the other player at 398";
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

    EXPECT_EQ(Ask("device-a", won, results).ranking_info, nullptr) << "a duel counts once: a second result is refused";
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

// A sample account that its data places in a guild is a member until it leaves, and stays out after: its next guild
// request finds it in no guild.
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

// The chat knows its players by their accounts: a line carries the sender's own name and a whisper finds its
// addressee by the name that the account holds, in any case of its letters, whatever either entered the chat with.
TEST_F(TwoMembers, TheChatNamesAndFindsPlayersByTheirAccounts) {
    const auto listed = OrEmpty(MembersInfo().user_list);
    const auto idx_of = [&](const char* nickname) {
        const auto member = listed.Find([&](const auto& each) { return each->nickname == nickname; });
        return member ? member->account_idx : 0;
    };
    std::vector<CS2C_ChatMessageReceive> heard;
    std::vector<CS2C_ChatMessageReceive> echoed;
    const auto writer = Chat("veteran", "Stale", idx_of("Ashenvow"), echoed);
    const auto reader = Chat("victor", "Older", idx_of("Brightmarch"), heard);
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            writer->Update();
            reader->Update();
            standin.Sync();
        }
    };
    pump();
    C2CS_ChatMessageSend whisper;
    whisper.chat_message = MakeShared<CS_Chatting>();
    whisper.chat_message->message_type = eCHATTING_MESSAGE_TYPE::Whisper;
    whisper.chat_message->receiver = "Brightmarch";
    whisper.chat_message->message_txt = "Ready?";
    EXPECT_EQ(writer->SendPacket(whisper), VRL::SendPacketResult::Success);
    pump();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].chat_message->sender, "Ashenvow");
    EXPECT_EQ(heard[0].chat_message->message_txt, "Ready?");
    EXPECT_TRUE(echoed.empty());
    // A name is one player's in any case of its letters. The line comes at the configuration's pace.
    standin.Step(1);
    whisper.chat_message->receiver = "bRIGHTMARCH";
    whisper.chat_message->message_txt = "Now?";
    writer->SendPacket(whisper);
    pump();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].chat_message->message_txt, "Now?");
    EXPECT_TRUE(echoed.empty()) << "no word that the addressee is away";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A third player beside the two members: drifter, whose name is Tamsin.
class ThreePlayers : public TwoMembers {
protected:
    ThreePlayers() {
        game.Keep(found_[0]);
        member.Keep(found_[1]);
        third.Keep(found_[2]);
        for (auto* client : {&game, &member, &third}) {
            client->Keep(room_lists_);
            client->Keep(room_entries_);
        }
        third.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game drifter")));
        PumpAll();
    }
    void PumpAll() {
        for (int frame = 0; frame < 8; ++frame) {
            third.Update();
            PumpBoth();
        }
    }
    void PumpEveryone() override { PumpAll(); }
    // Every game connection of the test and these raid connections.
    void PumpWith(std::initializer_list<ContentServer*> connections) {
        for (int frame = 0; frame < 8; ++frame) {
            for (ContentServer* connection : connections) connection->Update();
            PumpAll();
        }
    }
    Shared<CS_FriendRecommend> Search(Client<VRL::VersionKeyConnector>& client, const std::string& nickname) {
        std::vector<G2C_FriendSearchAck>& found = found_[&client == &game ? 0 : &client == &member ? 1 : 2];
        const size_t before = found.size();
        C2G_FriendSearch search;
        search.nickname = nickname;
        client.SendPacket(search);
        for (int round = 0; round < 20 && found.size() == before; ++round) PumpAll();
        return found.size() == before ? nullptr : found.back().searched_friend;
    }
    int64_t IdxOf(Client<VRL::VersionKeyConnector>& asker, const std::string& nickname) {
        const auto found = Search(asker, nickname);
        return found ? found->friend_idx : 0;
    }
    // A content connection of that kind, admitted by the key, that keeps the battle chat it hears and who it hears
    // leave its raid room.
    std::unique_ptr<ContentServer> Content(eContentServerFlags kind, int64_t key, int64_t player_idx,
                                           std::vector<std::string>& heard) {
        auto content = std::make_unique<ContentServer>("Local", Configuration(), kind,
                                                       VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
        content->AddHandler(Unowned([&heard](ContentServer&, const CS2C_BattleChatNotify& line) {
            heard.push_back(line.chat_message->sender + ": " + line.chat_message->message_txt);
        }));
        content->AddHandler(Unowned([&heard](ContentServer&, const CS2C_RaidRoomExitNotify& exit) {
            for (const int64_t player_idx : OrEmpty(exit.exit_player_idx_list)) {
                heard.push_back(Format("{0} left", player_idx));
            }
        }));
        content->AddDummyHandler<CS2C_RaidRoomEnterAck>();
        content->AddDummyHandler<CS2C_RaidRoomEnterNotify>();
        content->ConnectTo(kHost, standin.Ports().content, key, player_idx, ToNumber(kind), "English");
        return content;
    }

    // The keys of the first raid's first-stage rooms, as the room list shows them.
    std::set<int64_t> ListedRooms() {
        std::set<int64_t> keys;
        for (int page = 1;; ++page) {
            C2G_RaidRoomListGet ask;
            ask.raid_idn = 1;
            ask.stage = 1;
            ask.page = page;
            const G2C_RaidRoomListGetAck listed = Ask(game, room_lists_, ask);
            if (listed.page != page) return keys;
            for (const auto& row : OrEmpty(listed.room_list)) keys.insert(row->raid_key);
        }
    }
    // A public room of the first raid's first stage, made by the client; its own key, as the room list shows it, or 0
    // when none was made.
    int64_t CreateRoom(Client<VRL::VersionKeyConnector>& client) {
        const std::set<int64_t> before = ListedRooms();
        auto& created = client.Kept<G2C_RaidRoomCreateAck>();
        C2G_RaidRoomCreate create;
        create.raid_idn = 1;
        create.stage = 1;
        create.room_type = eRAID_ROOM_TYPE::Public;
        client.SendPacket(create);
        for (int round = 0; round < 20 && created.empty(); ++round) PumpAll();
        if (created.empty() || !created[0].raid_room_connection) return 0;
        for (const int64_t key : ListedRooms())
            if (!before.contains(key)) return key;
        return 0;
    }
    // The ticket into the room that the game server hands the client's player for its raid connection; 0 for none.
    int64_t Ticket(Client<VRL::VersionKeyConnector>& client, int64_t room) {
        C2G_RaidRoomEnter enter;
        enter.raid_idn = 1;
        enter.raid_key = room;
        enter.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
        const G2C_RaidRoomEnterAck reply = Ask(client, room_entries_, enter);
        return reply.raid_room_connection ? reply.raid_room_connection->raid_key : 0;
    }
    // The game connection of one of the three players.
    Client<VRL::VersionKeyConnector>& GameOf(int64_t player_idx) {
        if (player_idx == IdxOf(member, "Ashenvow")) return game;
        if (player_idx == IdxOf(game, "Brightmarch")) return member;
        return third;
    }
    // The player's raid connection, admitted by the ticket into the room that its game connection is handed.
    std::unique_ptr<ContentServer> RoomConnection(int64_t room, int64_t player_idx, std::vector<std::string>& heard) {
        return Content(eContentServerFlags::Raid, Ticket(GameOf(player_idx), room), player_idx, heard);
    }
    static void EnterRoom(ContentServer& connection, int64_t key, int64_t player_idx) {
        C2CS_RaidRoomEnter entry;
        entry.raid_key = key;
        entry.player_idx = player_idx;
        entry.card_idn = 1;
        entry.account_level = 30;
        connection.SendPacket(entry);
    }
    static void Ready(ContentServer& connection, int64_t key, int64_t player_idx) {
        C2CS_RaidRoomReady request;
        request.raid_key = key;
        request.player_idx = player_idx;
        request.is_ready = true;
        connection.SendPacket(request);
    }
    // The leader asks the sample player Tamsin (the given player) into the room's seat at the given position.
    static void InviteTamsin(ContentServer& leader, int64_t key, int64_t player_idx, int position) {
        C2CS_RaidRoomFriendInvite invite;
        invite.raid_key = key;
        invite.player_idx = player_idx;
        invite.position = position;
        invite.invite_nickname = "Tamsin";
        invite.invite_card_idn = 1;
        leader.SendPacket(invite);
    }

    // A player's raid connection in the room that its ticket leads into, with the room's key and the number of battles
    // announced there as it hears them.
    struct Seat {
        std::unique_ptr<ContentServer> connection;
        std::shared_ptr<int64_t> room = std::make_shared<int64_t>(0);
        std::shared_ptr<int> announced = std::make_shared<int>(0);
    };
    Seat TakeSeat(int64_t ticket, int64_t player_idx) {
        Seat seat;
        seat.connection = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Raid,
                                                          VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
        seat.connection->AddHandler(Unowned([room = seat.room](ContentServer&, const CS2C_RaidRoomEnterAck& entered) {
            if (entered.enter_data) *room = entered.enter_data->raid_key;
        }));
        seat.connection->AddHandler(Unowned(
            [announced = seat.announced](ContentServer&, const CS2C_RaidBattlePrepareNotify&) { ++*announced; }));
        seat.connection->AddDummyHandler<CS2C_RaidRoomEnterNotify>();
        seat.connection->AddDummyHandler<CS2C_RaidRoomReadyAck>();
        seat.connection->AddDummyHandler<CS2C_RaidRoomReadyNotify>();
        seat.connection->ConnectTo(kHost, standin.Ports().content, ticket, player_idx,
                                   ToNumber(eContentServerFlags::Raid), "English");
        PumpWith({seat.connection.get()});
        EnterRoom(*seat.connection, ticket, player_idx);
        PumpWith({seat.connection.get()});
        return seat;
    }

    Client<VRL::VersionKeyConnector> third{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    std::vector<G2C_FriendSearchAck> found_[3];
    std::vector<G2C_RaidRoomListGetAck> room_lists_;
    std::vector<G2C_RaidRoomEnterAck> room_entries_;
};

// A raid battle's begin is paid in its room alone, once: a prepare from a player who sits in no room of the raid, as
// right after a sign-in, is refused and takes nothing, and so is a second payment for the same battle. The instance
// boss's begin takes its entry ticket from each player and from its leader the key and points too; the check before
// it takes nothing.
TEST_F(ThreePlayers, ARaidBattlesBeginIsPaidInItsRoomAloneAndOnce) {
    auto& prepared = game.Kept<G2C_RaidBattlePrepareAck>();
    auto& prepared_by_member = member.Kept<G2C_RaidBattlePrepareAck>();
    auto& created = game.Kept<G2C_RaidRoomCreateAck>();
    game.Kept<G2C_PointUpdateNotify>();
    member.Kept<G2C_PointUpdateNotify>();
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const auto held = [](const G2C_RaidBattlePrepareAck& reply) {
        List<std::string> left;
        if (!reply.reward_apply_data) return left;
        for (const auto& item : OrEmpty(reply.reward_apply_data->update_gameitem_list)) {
            left.Add(Format("item {0}: {1}", item->item_idn, item->item_count));
        }
        for (const auto& point : OrEmpty(reply.reward_apply_data->update_point_list)) {
            if (point->point_type == ePOINT_TYPE::RP || point->point_type == ePOINT_TYPE::RP2)
                left.Add(Format("{0}: {1}", EnumName(point->point_type), point->point));
        }
        return left;
    };
    const auto prepare = [&](Client<VRL::VersionKeyConnector>& client, int raid_idn, bool check, bool leader) {
        C2G_RaidBattlePrepare request;
        request.raid_idn = raid_idn;
        request.is_only_check = check;
        request.is_leader = leader;
        client.SendPacket(request);
        PumpAll();
    };

    prepare(game, 4, false, true);
    EXPECT_THAT(game.events.back(), HasSubstr("The player sits in no room of that raid."));
    EXPECT_THAT(prepared, IsEmpty());
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    PumpAll();

    C2G_RaidRoomCreate create;
    create.raid_idn = 4;
    create.stage = 1;
    game.SendPacket(create);
    PumpAll();
    ASSERT_TRUE(created.size() == 1 && created[0].raid_room_connection);
    Seat leader = TakeSeat(created[0].raid_room_connection->raid_key, veteran);
    ASSERT_NE(*leader.room, 0);
    C2G_RaidRoomEnter enter;
    enter.raid_idn = 4;
    enter.raid_key = *leader.room;
    enter.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
    const G2C_RaidRoomEnterAck entered = Ask(member, room_entries_, enter);
    ASSERT_TRUE(entered.raid_room_connection);
    Seat guest = TakeSeat(entered.raid_room_connection->raid_key, victor);
    Ready(*leader.connection, *leader.room, veteran);
    Ready(*guest.connection, *leader.room, victor);
    PumpWith({leader.connection.get(), guest.connection.get()});
    ASSERT_EQ(*leader.announced, 1);

    prepare(game, 4, true, true);
    prepare(game, 4, false, true);
    prepare(member, 4, false, false);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_THAT(held(prepared[0]), IsEmpty()) << "a check";
    EXPECT_FALSE(prepared[1].is_only_check);
    EXPECT_THAT(held(prepared[1]), UnorderedElementsAre("RP: 4", "item 13: 2", "RP2: 2"));
    ASSERT_EQ(prepared_by_member.size(), 1u);
    const List<std::string> member_paid = held(prepared_by_member[0]);
    ASSERT_EQ(member_paid.Count(), 1);
    EXPECT_THAT(member_paid[0], HasSubstr("RP: ")) << "a member pays its entry alone";
    prepare(game, 4, false, true);
    EXPECT_THAT(game.events.back(), HasSubstr("The begin of that battle is paid already."));
    EXPECT_EQ(prepared.size(), 2u);

    EXPECT_EQ(standin.TakeErrors(), "");
}

// Deep Prison's battle takes its own sigils, not the Prison's keys, and its reply carries the sigils' recharge time as
// the server restarted it, spending from a full purse: every player's client counts down from the same moment.
TEST_F(ThreePlayers, ADeepPrisonBattleTakesItsSigilsAndTellsWhenTheyRecharge) {
    auto& prepared = game.Kept<G2C_RaidBattlePrepareAck>();
    auto& created = game.Kept<G2C_RaidRoomCreateAck>();
    const auto& recharges = game.Kept<G2C_PointUpdateNotify>();
    const int64_t veteran = IdxOf(member, "Ashenvow");
    standin.Command("clock +10m");
    C2G_RaidRoomCreate create;
    create.raid_idn = 2;
    create.stage = 1;
    game.SendPacket(create);
    PumpAll();
    ASSERT_TRUE(created.size() == 1 && created[0].raid_room_connection);
    Seat alone = TakeSeat(created[0].raid_room_connection->raid_key, veteran);
    Ready(*alone.connection, *alone.room, veteran);
    PumpWith({alone.connection.get()});
    ASSERT_EQ(*alone.announced, 1);
    C2G_RaidBattlePrepare prepare;
    prepare.raid_idn = 2;
    Ask(game, prepared, prepare);
    ASSERT_EQ(prepared.size(), 1u);
    const G2C_RaidBattlePrepareAck& reply = prepared[0];
    EXPECT_EQ(reply.point_type, ePOINT_TYPE::RP2);
    EXPECT_EQ(reply.update_point, 1);
    EXPECT_EQ(reply.last_charge_time.ToString(), standin.Command("clock"));
    ASSERT_TRUE(reply.reward_apply_data);
    List<std::string> spent;
    for (const auto& point : OrEmpty(reply.reward_apply_data->update_point_list))
        spent.Add(Format("{0}: {1}", EnumName(point->point_type), point->point));
    EXPECT_THAT(spent, ElementsAre("RP2: 1"));
    ASSERT_EQ(recharges.size(), 1u);
    EXPECT_EQ(recharges[0].last_charge_time, reply.last_charge_time);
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

// A guild line from a player of no guild, as one whom the guild removed while it was still in the chat, reaches
// nobody, and its sender hears why.
TEST_F(ThreePlayers, AGuildLineOfAPlayerOfNoGuildReachesNobodyAndSaysSo) {
    std::vector<CS2C_ChatMessageReceive> members_heard;
    std::vector<CS2C_ChatMessageReceive> drifter_heard;
    const auto member_chat = Chat("veteran", "Ashenvow", IdxOf(third, "Ashenvow"), members_heard);
    const auto drifter_chat = Chat("drifter", "Tamsin", IdxOf(game, "Tamsin"), drifter_heard);
    PumpWith({member_chat.get(), drifter_chat.get()});
    C2CS_ChatMessageSend line;
    line.chat_message = MakeShared<CS_Chatting>();
    line.chat_message->message_type = eCHATTING_MESSAGE_TYPE::Guild;
    line.chat_message->message_txt = "Anyone there?";
    drifter_chat->SendPacket(line);
    PumpWith({member_chat.get(), drifter_chat.get()});
    EXPECT_TRUE(members_heard.empty());
    ASSERT_EQ(drifter_heard.size(), 1u);
    EXPECT_EQ(drifter_heard[0].chat_message->message_type, eCHATTING_MESSAGE_TYPE::System);
    EXPECT_EQ(drifter_heard[0].chat_message->message_txt, "You are not in a guild, so nobody heard that.");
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

// Battle chat goes to the other players of the raid room that it names, and only from one of them; a player's exit
// empties its own seat alone.
TEST_F(ThreePlayers, BattleChatAndExitsReachThePlayersOfTheirRoomAndSeatAlone) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    const int64_t other_room = CreateRoom(third);
    ASSERT_TRUE(room != 0 && other_room != 0);

    std::vector<std::string> veteran_heard, victor_heard, drifter_heard;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    const auto stranger = RoomConnection(other_room, drifter, drifter_heard);
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            leader->Update();
            guest->Update();
            stranger->Update();
            PumpAll();
        }
    };
    pump();
    const auto enter = [&](ContentServer& connection, int64_t key, int64_t player_idx) {
        EnterRoom(connection, key, player_idx);
        pump();
    };
    enter(*leader, room, veteran);
    enter(*guest, room, victor);
    enter(*stranger, other_room, drifter);
    const auto say = [&](ContentServer& connection, int64_t key, const char* text) {
        C2CS_BattleChat line;
        line.battle_mode = eBattleMode::Raid;
        line.battle_key = key;
        line.chat_message = MakeShared<CS_Chatting>();
        line.chat_message->message_txt = text;
        connection.SendPacket(line);
        pump();
    };
    say(*leader, room, "Ready?");
    const std::string tirade(200, 'a');
    say(*leader, room, tirade.c_str());
    EXPECT_THAT(veteran_heard, ElementsAre(": A message holds at most 80 characters."));
    veteran_heard.clear();
    say(*stranger, room, "Let me in");
    say(*stranger, other_room, "Anyone?");
    EXPECT_THAT(victor_heard, ElementsAre("Ashenvow: Ready?"));
    EXPECT_THAT(veteran_heard, IsEmpty());
    EXPECT_THAT(drifter_heard, IsEmpty());
    EXPECT_EQ(standin.TakeErrors(), "");

    // A player leaves its own seat only: exits that name the leader, from a guest of the room and from a player of
    // another, leave it seated; the guest's own exit is heard by the leader.
    const auto exit = [&](ContentServer& connection, int64_t player_idx) {
        C2CS_RaidRoomExit leaving;
        leaving.raid_key = room;
        leaving.player_idx = player_idx;
        connection.SendPacket(leaving);
        pump();
    };
    exit(*guest, veteran);
    exit(*stranger, veteran);
    EXPECT_THAT(victor_heard, ElementsAre("Ashenvow: Ready?"));
    exit(*guest, victor);
    EXPECT_THAT(veteran_heard, ElementsAre(Format("{0} left", victor)));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A ready player whose room waits only for another who then leaves it goes into the battle: its ready is not lost.
TEST_F(ThreePlayers, TheBattleIsAnnouncedWhenTheOnlyPlayerNotReadyLeavesTheRoom) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t room = CreateRoom(game);
    ASSERT_TRUE(veteran != 0 && victor != 0 && room != 0);
    std::vector<std::string> veteran_heard, victor_heard;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    for (auto* connection : {leader.get(), guest.get()}) {
        connection->AddDummyHandler<CS2C_RaidRoomReadyAck>();
        connection->AddDummyHandler<CS2C_RaidRoomReadyNotify>();
    }
    int announced = 0;
    leader->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidBattlePrepareNotify&) { ++announced; }));
    const auto pump = [&] { PumpWith({leader.get(), guest.get()}); };
    for (const auto& [connection, player_idx] : {std::pair{leader.get(), veteran}, std::pair{guest.get(), victor}}) {
        pump();
        EnterRoom(*connection, room, player_idx);
    }
    pump();
    C2CS_RaidRoomReady ready;
    ready.raid_key = room;
    ready.player_idx = veteran;
    ready.is_ready = true;
    leader->SendPacket(ready);
    pump();
    EXPECT_EQ(announced, 0) << "the guest is not ready";
    C2CS_RaidRoomExit leaving;
    leaving.raid_key = room;
    leaving.player_idx = victor;
    guest->SendPacket(leaving);
    pump();
    EXPECT_THAT(veteran_heard, ElementsAre(Format("{0} left", victor)));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The leader who leaves a room of three hands the lead to the player who came in next, and all who stay hear who it is;
// the battle waits until all who stay are ready, the new leader too, who was ready before it led.
TEST_F(ThreePlayers, TheNextPlayerLeadsWhenTheLeaderLeavesAndTheBattleWaitsForAllWhoStay) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> veteran_heard, victor_heard, drifter_heard;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto next = RoomConnection(room, victor, victor_heard);
    const auto last = RoomConnection(room, drifter, drifter_heard);
    std::map<int64_t, List<int64_t>> leaders;
    std::map<int64_t, int> announced;
    for (const auto& [connection, player_idx] :
         {std::pair{leader.get(), veteran}, std::pair{next.get(), victor}, std::pair{last.get(), drifter}}) {
        connection->AddDummyHandler<CS2C_RaidRoomReadyAck>();
        connection->AddDummyHandler<CS2C_RaidRoomReadyNotify>();
        connection->AddHandler(
            Unowned([&leaders, player_idx](ContentServer&, const CS2C_RaidRoomLeaderChangeNotify& n) {
                leaders[player_idx].Add(n.new_leader_player_idx);
            }));
        connection->AddHandler(Unowned([&announced, player_idx](ContentServer&, const CS2C_RaidBattlePrepareNotify&) {
            ++announced[player_idx];
        }));
    }
    const auto pump = [&] { PumpWith({leader.get(), next.get(), last.get()}); };
    for (const auto& [connection, player_idx] :
         {std::pair{leader.get(), veteran}, std::pair{next.get(), victor}, std::pair{last.get(), drifter}}) {
        pump();
        EnterRoom(*connection, room, player_idx);
    }
    pump();
    const auto ready = [&](ContentServer& connection, int64_t player_idx) {
        Ready(connection, room, player_idx);
        pump();
    };
    ready(*next, victor);
    C2CS_RaidRoomExit leaving;
    leaving.raid_key = room;
    leaving.player_idx = veteran;
    leader->SendPacket(leaving);
    pump();
    EXPECT_THAT(victor_heard, ElementsAre(Format("{0} left", veteran)));
    EXPECT_THAT(drifter_heard, ElementsAre(Format("{0} left", veteran)));
    EXPECT_EQ(leaders[victor], List<int64_t>{victor});
    EXPECT_EQ(leaders[drifter], List<int64_t>{victor});
    EXPECT_TRUE(announced.empty()) << "the last to come is not ready";

    ready(*last, drifter);
    EXPECT_EQ(announced[victor], 1);
    EXPECT_EQ(announced[drifter], 1);
    EXPECT_EQ(announced[veteran], 0) << "the leader who left hears nothing of the room";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A member whose raid connection is lost in the battle comes back on a new one, admitted by the room's key as every
// member is, from the lobby after a restart or at once: it takes its own seat, not the leader's, and the room that its
// return shows holds the others with its own seat apart; it hears who plays on, the leader hears it go and come back,
// and the new connection hears the room.
class RaidMemberComesBack : public ThreePlayers, public testing::WithParamInterface<bool> {};

TEST_P(RaidMemberComesBack, ToItsOwnSeatAndHearsWhoPlaysOn) {
    const bool from_lobby = GetParam();
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t room = CreateRoom(game);
    ASSERT_TRUE(veteran != 0 && victor != 0 && room != 0);
    std::vector<std::string> veteran_heard, victor_heard;
    auto leader = RoomConnection(room, veteran, veteran_heard);
    auto guest = RoomConnection(room, victor, victor_heard);
    std::vector<std::string> presence;
    std::vector<std::string> lost;
    const auto listen = [&](ContentServer& connection, const std::string& who) {
        connection.AddDummyHandler<CS2C_RaidRoomReadyAck>();
        connection.AddDummyHandler<CS2C_RaidRoomReadyNotify>();
        connection.AddDummyHandler<CS2C_RaidBattlePrepareNotify>();
        connection.AddDummyHandler<CS2C_RaidBattleEnterAck>();
        connection.AddDummyHandler<CS2C_BattleActionNotify>();
        connection.AddDummyHandler<CS2C_BattleTimeSyncNotify>();
        connection.AddDummyHandler<CS2C_BattleWaitingCommandNotify>();
        connection.AddHandler(Unowned([&presence, who](ContentServer&, const CS2C_BattlePlayerConnectNotify& notice) {
            presence.push_back(Format("{0} hears {1} play", who, notice.player_idx));
        }));
        connection.AddHandler(Unowned([&presence, who](ContentServer&, const CS2C_BattlePlayerExitNotify& notice) {
            presence.push_back(
                Format("{0} hears {1} {2}", who, notice.exit_player_idx, notice.is_disconnected ? "lost" : "leave"));
        }));
        connection.AddHandler(Unowned([&presence, who](ContentServer&, const CS2C_BattleAutoBattleChangedNotify&) {
            presence.push_back(who + " plays automatically");
        }));
        connection.AddDisconnectedCallback(Unowned([&lost, who](VRL::Session&, int code, const std::string&) {
            lost.push_back(Format("{0} {1}", who, code));
        }));
    };
    listen(*leader, "leader");
    listen(*guest, "guest");
    const auto pump = [&] {
        std::initializer_list<ContentServer*> connections = {leader.get(), guest.get()};
        PumpWith(connections);
    };
    for (const auto& [connection, player_idx] : {std::pair{leader.get(), veteran}, std::pair{guest.get(), victor}}) {
        pump();
        EnterRoom(*connection, room, player_idx);
    }
    pump();
    for (const auto& [connection, player_idx] : {std::pair{leader.get(), veteran}, std::pair{guest.get(), victor}}) {
        C2CS_RaidRoomReady ready;
        ready.raid_key = room;
        ready.player_idx = player_idx;
        ready.is_ready = true;
        connection->SendPacket(ready);
        pump();
    }
    for (ContentServer* connection : {leader.get(), guest.get()}) {
        C2CS_RaidBattleEnter enter;
        enter.raid_key = room;
        enter.card_data = MakeShared<CS_AttributeCardBaseData>();
        enter.card_data->card_idn = 1;
        connection->SendPacket(enter);
        pump();
    }
    for (ContentServer* connection : {leader.get(), guest.get()}) {
        C2CS_BattleBegin begin;
        begin.battle_mode = eBattleMode::Raid;
        begin.battle_key = room;
        connection->SendPacket(begin);
    }
    pump();
    standin.Command("step 1");
    pump();
    presence.clear();

    guest.reset();
    for (int round = 0; round < 20 && presence.empty(); ++round) {
        standin.Command("step 0.5");
        PumpWith({leader.get()});
    }
    EXPECT_THAT(presence, ElementsAre(Format("leader hears {0} lost", victor)));
    presence.clear();

    std::vector<std::string> back_heard;
    const auto back = RoomConnection(room, victor, back_heard);
    listen(*back, "returner");
    std::vector<CS2C_RaidBattleReturnAck> returns;
    std::vector<CS2C_BattleReconnentAck> reconnects;
    back->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidBattleReturnAck& reply) { returns.push_back(reply); }));
    back->AddHandler(
        Unowned([&](ContentServer&, const CS2C_BattleReconnentAck& reply) { reconnects.push_back(reply); }));
    const auto pump_back = [&] { PumpWith({leader.get(), back.get()}); };
    pump_back();
    if (from_lobby) {
        C2CS_RaidBattleReturn again;
        again.raid_key = room;
        back->SendPacket(again);
        for (int round = 0; round < 10 && returns.empty(); ++round) pump_back();
        ASSERT_EQ(returns.size(), 1u);
        ASSERT_TRUE(returns[0].is_success);
        ASSERT_TRUE(returns[0].roomData);
        const P_RaidRoomEnterData& shown = *returns[0].roomData;
        EXPECT_TRUE(shown.GetPlayer(veteran)) << "the others are in the room";
        EXPECT_FALSE(shown.GetPlayer(victor)) << "the player's own seat is apart, as in its entry";
        EXPECT_NE(shown.your_position, 0);
    }

    C2CS_BattleReconnent reconnect;
    reconnect.battle_mode = eBattleMode::Raid;
    reconnect.battle_key = room;
    back->SendPacket(reconnect);
    for (int round = 0; round < 10 && reconnects.empty(); ++round) pump_back();
    ASSERT_EQ(reconnects.size(), 1u);
    EXPECT_TRUE(reconnects[0].is_success);
    pump_back();
    EXPECT_THAT(presence, testing::UnorderedElementsAre(Format("leader hears {0} play", victor),
                                                        Format("returner hears {0} play", veteran)));

    // Each plays its own seat: a switch of automatic play answers the connection that sent it.
    presence.clear();
    C2CS_BattleAutoBattleChanged automatic;
    automatic.battle_mode = eBattleMode::Raid;
    automatic.battle_key = room;
    automatic.is_auto_battle = true;
    leader->SendPacket(automatic);
    pump_back();
    back->SendPacket(automatic);
    pump_back();
    EXPECT_THAT(presence, ElementsAre("leader plays automatically", "returner plays automatically"));

    standin.Command("room-close Brightmarch");
    pump_back();
    EXPECT_THAT(lost, testing::Contains(testing::StartsWith("returner ")))
        << "the room's end reaches the new connection";
    EXPECT_EQ(standin.TakeErrors(), "");
}

INSTANTIATE_TEST_SUITE_P(FromTheLobbyOrAtOnce, RaidMemberComesBack, testing::Bool());

// A raid connection speaks for the player whom the game server handed its ticket, and for nobody else: the room's own
// key, which every room list shows, admits no connection, and a player who names another as it enters is refused,
// while the same ticket enters its own player.
TEST_F(ThreePlayers, ARaidConnectionEntersOnlyThePlayerWhomItsTicketWasHanded) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> heard;
    const auto leader = RoomConnection(room, veteran, heard);
    PumpWith({leader.get()});
    EnterRoom(*leader, room, veteran);
    PumpWith({leader.get()});

    std::vector<std::string> ends;
    ContentServerHooks hooks;
    const Trackable owner;
    hooks.on_raid_disconnected = Bind(&owner, [&](ContentServer&, int code, const std::string& text) {
        ends.push_back(Format("{0} {1}", code, text));
    });
    ContentServer by_room_key("Local", Configuration(), eContentServerFlags::Raid, {.version = "1.2"}, hooks);
    by_room_key.ConnectTo(kHost, standin.Ports().content, room, victor, ToNumber(eContentServerFlags::Raid), "English");
    PumpWith({&by_room_key});
    EXPECT_THAT(ends, ElementsAre(Format("{0} Unknown connection key",
                                         ToNumber(VRL::DisconnectErrorCode::InvalidConnectionKey))));

    const int64_t ticket = Ticket(third, room);
    ASSERT_NE(ticket, 0);
    std::vector<bool> entries;
    const auto impostor = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Raid,
                                                          VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
    impostor->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidRoomEnterAck& reply) { entries.push_back(reply.is_success); }));
    impostor->AddDummyHandler<CS2C_RaidRoomEnterNotify>();
    impostor->ConnectTo(kHost, standin.Ports().content, ticket, victor, ToNumber(eContentServerFlags::Raid), "English");
    PumpWith({leader.get(), impostor.get()});
    EnterRoom(*impostor, ticket, victor);
    PumpWith({leader.get(), impostor.get()});
    EnterRoom(*impostor, room, victor);
    PumpWith({leader.get(), impostor.get()});
    EnterRoom(*impostor, ticket, drifter);
    PumpWith({leader.get(), impostor.get()});
    EXPECT_THAT(entries, ElementsAre(false, false, true));

    C2G_RaidRoomListGet ask;
    ask.raid_idn = 1;
    ask.stage = 1;
    ask.page = 1;
    const auto rows = OrEmpty(Ask(game, room_lists_, ask).room_list);
    const auto row = rows.Find([&](const auto& each) { return each->raid_key == room; });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->user_count, 2) << "the leader and the drifter, and not Brightmarch";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// An invitation to a raid room is the leader's to take back, as only the leader's seat offers it: a guest's cancel is
// refused and leaves the invited seat as it was, the leader's empties it.
TEST_F(ThreePlayers, OnlyTheLeaderTakesAnInvitationToTheRoomBack) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);

    std::vector<std::string> veteran_heard, victor_heard;
    std::vector<CS2C_RaidRoomFriendInviteCancelAck> leader_answers, guest_answers;
    std::vector<CS2C_RaidRoomInviteRejectNotify> guest_told;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    leader->AddHandler(Unowned(
        [&](ContentServer&, const CS2C_RaidRoomFriendInviteCancelAck& answer) { leader_answers.push_back(answer); }));
    guest->AddHandler(Unowned(
        [&](ContentServer&, const CS2C_RaidRoomFriendInviteCancelAck& answer) { guest_answers.push_back(answer); }));
    guest->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidRoomInviteRejectNotify& told) { guest_told.push_back(told); }));
    guest->AddDummyHandler<CS2C_RaidRoomInviteNotify>();
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            leader->Update();
            guest->Update();
            PumpAll();
        }
    };
    pump();
    EnterRoom(*leader, room, veteran);
    EnterRoom(*guest, room, victor);
    pump();
    InviteTamsin(*leader, room, drifter, 3);
    pump();

    C2CS_RaidRoomFriendInviteCancel cancel;
    cancel.raid_key = room;
    cancel.player_idx = drifter;
    cancel.position = 3;
    guest->SendPacket(cancel);
    pump();
    ASSERT_EQ(guest_answers.size(), 1u);
    EXPECT_FALSE(guest_answers[0].is_success);
    leader->SendPacket(cancel);
    pump();
    ASSERT_EQ(leader_answers.size(), 1u);
    EXPECT_TRUE(leader_answers[0].is_success) << "the guest's cancel left the invitation standing";
    ASSERT_EQ(guest_told.size(), 1u);
    EXPECT_EQ(guest_told[0].player_idx, drifter);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Only the room's leader invites, by the game server or the chat, and each invitation names the leader and its guest as
// their sign-ins name them, and its room as the server holds it, whatever the inviting client wrote.
TEST_F(ThreePlayers, AnInvitationNamesItsLeaderAndGuestAsTheyAreSignedIn) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && victor != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> veteran_heard, victor_heard;
    std::vector<CS2C_RaidRoomInviteNotify> seated;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    guest->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidRoomInviteNotify& told) { seated.push_back(told); }));
    std::vector<CS2C_ChatMessageReceive> leader_lines, guest_lines, drifter_lines;
    const auto leader_chat = Chat("veteran", "Ashenvow", veteran, leader_lines);
    const auto guest_chat = Chat("victor", "Ashenvow", victor, guest_lines);
    const auto drifter_chat = Chat("drifter", "Tamsin", drifter, drifter_lines);
    const auto pump = [&] {
        PumpWith({leader.get(), guest.get(), leader_chat.get(), guest_chat.get(), drifter_chat.get()});
    };
    pump();
    EnterRoom(*leader, room, veteran);
    EnterRoom(*guest, room, victor);
    pump();

    auto& invited = third.Kept<G2C_RaidRoomInviteRequest>();
    const auto ask = [&](Client<VRL::VersionKeyConnector>& asker) {
        auto& answers = asker.Kept<G2C_RaidRoomFriendInviteAck>();
        C2G_RaidRoomFriendInvite invite;
        invite.raid_idn = 1;
        invite.raid_key = room;
        invite.player_idx = drifter;
        invite.position = 3;
        asker.SendPacket(invite);
        pump();
        return !answers.empty() && !answers.back().cannot_invite;
    };
    EXPECT_FALSE(ask(member)) << "a guest invited";
    EXPECT_TRUE(invited.empty());
    EXPECT_TRUE(ask(game));
    ASSERT_EQ(invited.size(), 1u);
    EXPECT_EQ(invited[0].requester_idx, veteran);
    EXPECT_EQ(invited[0].requester_nickname, "Ashenvow");

    C2CS_RaidRoomFriendInvite seat;
    seat.raid_key = room;
    seat.player_idx = drifter;
    seat.position = 3;
    seat.invite_nickname = "Brightmarch";
    leader->SendPacket(seat);
    pump();
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_EQ(seated[0].invite_nickname, "Tamsin");
    // A connection with the room's key that has not entered the room acts for nobody, its maker neither.
    std::vector<std::string> stranger_heard;
    const auto stranger = RoomConnection(room, drifter, stranger_heard);
    PumpWith({stranger.get(), leader.get(), guest.get()});
    seat.position = 4;
    seat.player_idx = victor;
    stranger->SendPacket(seat);
    PumpWith({stranger.get(), leader.get(), guest.get()});
    EXPECT_EQ(seated.size(), 1u) << "a connection that had not entered invited as the room's maker";
    // The invitation of a player who is not signed in holds its seat unheard, until the leader takes it back.
    std::vector<CS2C_RaidRoomFriendInviteCancelAck> taken_back;
    leader->AddHandler(Unowned(
        [&](ContentServer&, const CS2C_RaidRoomFriendInviteCancelAck& answer) { taken_back.push_back(answer); }));
    seat.player_idx = 424242;
    leader->SendPacket(seat);
    pump();
    EXPECT_EQ(seated.size(), 1u) << "the room heard of an invitation that cannot reach its player";
    C2CS_RaidRoomFriendInviteCancel cancel;
    cancel.raid_key = room;
    cancel.player_idx = 424242;
    cancel.position = 4;
    cancel.is_silent = true;
    leader->SendPacket(cancel);
    pump();
    ASSERT_EQ(taken_back.size(), 1u);
    EXPECT_TRUE(taken_back[0].is_success);

    const auto advertise = [&](ContentServer& chat, int raid_idn) {
        C2CS_ChatMessageSend line;
        line.chat_message = MakeShared<CS_Chatting>();
        line.chat_message->message_type = eCHATTING_MESSAGE_TYPE::Invite;
        line.chat_message->sender = "Ashenvow";
        line.chat_message->message_txt = "Ashenvow's room";
        line.chat_message->raid_invite_data = MakeShared<CS_ChattingRaidInvite>();
        line.chat_message->raid_invite_data->raid_key = room;
        line.chat_message->raid_invite_data->raid_idn = raid_idn;
        chat.SendPacket(line);
        pump();
    };
    advertise(*guest_chat, 1);
    EXPECT_TRUE(drifter_lines.empty()) << "a guest advertised the room";
    ASSERT_EQ(guest_lines.size(), 1u);
    EXPECT_EQ(guest_lines[0].chat_message->message_txt, "Only a raid room's leader invites to it.");
    advertise(*leader_chat, 99);
    ASSERT_EQ(drifter_lines.size(), 1u);
    const CS_Chatting& heard = *drifter_lines[0].chat_message;
    EXPECT_EQ(heard.sender, "Ashenvow");
    ASSERT_TRUE(heard.raid_invite_data);
    EXPECT_EQ(heard.raid_invite_data->raid_key, room);
    EXPECT_EQ(heard.raid_invite_data->raid_idn, 1) << "the room's own raid";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A leader who takes the room on after its battle ends the others' readiness, as the whole room hears, while the card
// that it hired, which nobody readies, stays ready: the next battle waits for each player alone.
TEST_F(ThreePlayers, ALeaderWhoTakesTheRoomOnEndsTheOthersReadinessAndTheRoomHearsIt) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t victor = IdxOf(game, "Brightmarch");
    auto& created = game.Kept<G2C_RaidRoomCreateAck>();
    const std::set<int64_t> before = ListedRooms();
    C2G_RaidRoomCreate create;
    create.raid_idn = 1;
    create.stage = 1;
    game.SendPacket(create);
    PumpAll();
    ASSERT_TRUE(veteran != 0 && victor != 0 && created.size() == 1 && created[0].raid_room_connection);
    const int64_t ticket = created[0].raid_room_connection->raid_key;
    std::set<int64_t> made = ListedRooms();
    for (const int64_t key : before) made.erase(key);
    ASSERT_EQ(made.size(), 1u);
    const int64_t room = *made.begin();
    std::vector<std::string> veteran_heard, victor_heard;
    std::vector<std::pair<int64_t, bool>> readiness;
    int announced = 0;
    const auto leader = RoomConnection(room, veteran, veteran_heard);
    const auto guest = RoomConnection(room, victor, victor_heard);
    for (auto* connection : {leader.get(), guest.get()}) connection->AddDummyHandler<CS2C_RaidRoomReadyAck>();
    leader->AddDummyHandler<CS2C_RaidRoomReadyNotify>();
    guest->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidRoomReadyNotify& told) {
        readiness.emplace_back(told.player_idx, told.is_ready);
    }));
    guest->AddHandler(Unowned([&](ContentServer&, const CS2C_RaidBattlePrepareNotify&) { ++announced; }));
    const auto pump = [&] { PumpWith({leader.get(), guest.get()}); };
    pump();
    EnterRoom(*leader, room, veteran);
    EnterRoom(*guest, room, victor);
    pump();

    C2G_BattleSupportMercenaryCardGet offered;
    offered.battle_mode = eBattleMode::Raid;
    auto& lists = game.Kept<G2C_BattleSupportMercenaryCardGetAck>();
    game.SendPacket(offered);
    pump();
    ASSERT_FALSE(lists.empty());
    const auto mercenaries = OrEmpty(lists[0].paid_mercenary_card_list);
    ASSERT_FALSE(mercenaries.IsEmpty());
    C2G_RaidSupportMercenaryEmploy hire;
    hire.raid_idn = 1;
    hire.raid_key = room;
    hire.account_idx = mercenaries[0]->mercenary_idx;
    hire.card_idn = mercenaries[0]->card_idn;
    hire.position = 3;
    auto& hired = game.Kept<G2C_RaidSupportMercenaryEmployAck>();
    game.SendPacket(hire);
    pump();
    ASSERT_TRUE(!hired.empty() && hired[0].is_success);

    const auto ready = [&](ContentServer& connection, int64_t player_idx) {
        Ready(connection, room, player_idx);
        pump();
    };
    ready(*guest, victor);
    C2G_RaidRoomCreate again = create;
    again.raid_key = room;
    created.clear();
    game.SendPacket(again);
    pump();
    ASSERT_EQ(created.size(), 1u);
    ASSERT_TRUE(created[0].raid_room_connection);
    EXPECT_EQ(created[0].raid_room_connection->raid_key, ticket) << "the same room goes on";
    EXPECT_THAT(readiness, ElementsAre(std::pair{victor, false}));

    ready(*leader, veteran);
    EXPECT_EQ(announced, 0) << "the guest is not ready again";
    ready(*guest, victor);
    EXPECT_EQ(announced, 1) << "the hired card held the battle back";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Opening an instance boss asks its leader for the key and points: a room is not made without them, nor is one
// whose title is longer than the game's configuration allows titled so. A title change of that length is passed
// over whole.
TEST_F(ThreePlayers, ARoomOpensWithItsCostsAndKeepsItsTitlesToTheirLength) {
    auto& made_by_leader = game.Kept<G2C_RaidRoomCreateAck>();
    auto& made_by_member = member.Kept<G2C_RaidRoomCreateAck>();
    auto& lists = room_lists_;
    const auto create = [&](Client<VRL::VersionKeyConnector>& client, int raid_idn, const std::string& title) {
        auto& created = &client == &game ? made_by_leader : made_by_member;
        created.clear();
        C2G_RaidRoomCreate request;
        request.raid_idn = raid_idn;
        request.stage = 1;
        request.room_type = eRAID_ROOM_TYPE::Public;
        request.room_title = title;
        client.SendPacket(request);
        PumpAll();
        return created.empty() ? G2C_RaidRoomCreateAck() : created[0];
    };
    EXPECT_EQ(create(member, 4, "").result, eRaidRoomCreateResult::OpenCostNotEnough) << "Brightmarch has no key";
    EXPECT_FALSE(create(member, 4, "").raid_room_connection);
    EXPECT_EQ(create(game, 4, "").result, eRaidRoomCreateResult::Success);

    // The rooms' titles by their keys, as the list shows them.
    const auto listed = [&] {
        lists.clear();
        C2G_RaidRoomListGet request;
        request.raid_idn = 1;
        request.stage = 1;
        request.page = 1;
        game.SendPacket(request);
        PumpAll();
        std::map<int64_t, std::string> titles;
        for (const auto& row : lists.empty() ? List<Shared<CS_RaidRoomListData>>() : OrEmpty(lists[0].room_list))
            titles[row->raid_key] = row->room_title;
        return titles;
    };
    const auto listed_title = [&](int64_t raid_key) {
        const auto titles = listed();
        return titles.contains(raid_key) ? titles.at(raid_key) : std::string("no room");
    };
    // The key of the room that the title makes, or 0.
    const auto made_room = [&](const std::string& title) -> int64_t {
        const auto before = listed();
        if (!create(game, 1, title).raid_room_connection) return 0;
        for (const auto& [key, listed_title] : listed())
            if (!before.contains(key)) return key;
        return 0;
    };
    const auto title_of = [&](const std::string& title) { return listed_title(made_room(title)); };
    const std::string longest(24, 'x');
    EXPECT_EQ(title_of(longest), longest);
    EXPECT_EQ(title_of(longest + "x"), "");
    EXPECT_EQ(title_of("Bell\a"), "");

    const int64_t room = made_room("Ann's room");
    ASSERT_NE(room, 0);
    const int64_t veteran = IdxOf(member, "Ashenvow");
    std::vector<std::string> heard;
    const auto leader = RoomConnection(room, veteran, heard);
    leader->AddDummyHandler<CS2C_RaidroomTitleChangeNotify>();
    PumpWith({leader.get()});
    EnterRoom(*leader, room, veteran);
    PumpWith({leader.get()});
    C2CS_RaidRoomTitleChange change;
    change.raid_key = room;
    change.new_title = longest + "x";
    change.req_level = 30;
    leader->SendPacket(change);
    PumpWith({leader.get()});
    EXPECT_EQ(listed_title(room), "Ann's room");
    change.new_title = "Come along";
    leader->SendPacket(change);
    PumpWith({leader.get()});
    EXPECT_EQ(listed_title(room), "Come along");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// An invitation whose player signs off is withdrawn, for the room hears that nobody will answer it; while the player is
// signed in on another connection, as after a lost one, it stands.
TEST_F(ThreePlayers, AnInvitationOfAPlayerWhoSignsOffIsWithdrawn) {
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_TRUE(veteran != 0 && drifter != 0);
    const int64_t room = CreateRoom(game);
    ASSERT_NE(room, 0);
    std::vector<std::string> heard;
    std::vector<CS2C_RaidRoomInviteRejectNotify> withdrawn;
    const auto leader = RoomConnection(room, veteran, heard);
    leader->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidRoomInviteRejectNotify& told) { withdrawn.push_back(told); }));
    Client<VRL::VersionKeyConnector> again{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            leader->Update();
            again.Update();
            PumpAll();
        }
    };
    pump();
    EnterRoom(*leader, room, veteran);
    pump();
    InviteTamsin(*leader, room, drifter, 2);
    pump();
    EXPECT_TRUE(withdrawn.empty());

    again.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game drifter")));
    pump();
    third.Disconnect(0, "lost");
    pump();
    EXPECT_TRUE(withdrawn.empty()) << "signed in again, the player may still answer";
    again.Disconnect(0, "away");
    pump();
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(withdrawn[0].player_idx, drifter);
    EXPECT_EQ(withdrawn[0].position, 2);
    EXPECT_FALSE(withdrawn[0].is_reject);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The guild's battles are the guild's: a player who joins the sample's guild finds its battles, its crack boss and the
// guild boss that another member has opened, fights the crack boss, and every member sees the guild's place on the
// guilds' ranking grow with what it dealt.
TEST_F(ThreePlayers, AJoinerHasTheGuildsBattlesAndWhatItDealsRaisesTheGuild) {
    constexpr int kGuildBoss = 3;
    constexpr int kCrackBoss = 5;
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_NE(drifter, 0);
    auto& requests = third.Kept<G2C_GuildJoinRequestAck>();
    auto& accepts = game.Kept<G2C_GuildJoinAcceptAck>();
    auto& openings = game.Kept<G2C_GuildBossRaidOpenAck>();
    C2G_GuildJoinRequest join;
    join.guild_idx = 1;
    EXPECT_EQ(Ask(third, requests, join).result, eGuildResult::Success);
    C2G_GuildJoinAccept accept;
    accept.member_account_idx = drifter;
    accept.is_accept = true;
    EXPECT_EQ(Ask(game, accepts, accept).result, eGuildResult::Success);
    // Only an officer opens the guild boss; the guild's history tells every member who did.
    C2G_GuildBossRaidOpen open;
    open.raid_idn = kGuildBoss;
    std::vector<G2C_GuildBossRaidOpenAck> refusals;
    third.Keep(refusals);
    const G2C_GuildBossRaidOpenAck refused = Ask(third, refusals, open);
    EXPECT_EQ(refused.result, eGuildResult::NotAuthorize);
    EXPECT_EQ(refused.last_user_type, eGuildUserType::Normal);
    EXPECT_FALSE(refused.open_raid_value);
    const G2C_GuildBossRaidOpenAck opened = Ask(game, openings, open);
    EXPECT_EQ(opened.result, eGuildResult::Success);
    EXPECT_EQ(opened.open_result, eRaidOpenResult::Success);
    ASSERT_EQ(OrEmpty(opened.update_point_list).Count(), 1);
    EXPECT_EQ((*opened.update_point_list)[0]->value, 4200 - 800) << "the refusal cost the guild nothing";
    std::vector<G2C_GuildHistoryGetAck> histories;
    third.Keep(histories);
    const auto history = OrEmpty(Ask(third, histories, C2G_GuildHistoryGet()).history_list);
    ASSERT_FALSE(history.IsEmpty());
    EXPECT_EQ(Format("{0} {1} {2}", EnumName(history[0]->history_type), history[0]->user_nick_name,
                     history[0]->history_value_1),
              "BossRaidOpen Ashenvow 3");

    std::vector<G2C_GuildBossRaidInfoGetAck> bosses[2];
    std::vector<G2C_GuildBattleListGetAck> battles;
    std::vector<G2C_GuildCrackBossRaidInfoGetAck> crack_bosses;
    std::vector<G2C_GuildCrackBossEnterInfoGetAck> tickets;
    member.Keep(bosses[0]);
    third.Keep(bosses[1]);
    third.Keep(battles);
    third.Keep(crack_bosses);
    third.Keep(tickets);
    const auto guild_boss = [](const G2C_GuildBossRaidInfoGetAck& info) {
        std::string seen = EnumName(info.result) + ", configured:";
        if (info.raid_config) {
            for (const auto& config : OrEmpty(info.raid_config->raid_config_list))
                seen += Format(" {0}", config->raid_idn);
        }
        seen += ", open:";
        for (const auto& value : OrEmpty(info.raid_value_list)) seen += Format(" {0}", value->raid_idn);
        return seen;
    };
    EXPECT_EQ(guild_boss(Ask(member, bosses[0], C2G_GuildBossRaidInfoGet())), "Success, configured: 3, open: 4 3");
    EXPECT_EQ(guild_boss(Ask(third, bosses[1], C2G_GuildBossRaidInfoGet())), "Success, configured: 3, open: 4 3");
    std::string kinds;
    for (const auto& battle : OrEmpty(Ask(third, battles, C2G_GuildBattleListGet()).battle_info_list))
        kinds += EnumName(battle->battle_type) + " ";
    EXPECT_EQ(kinds, "GuildBossRaid GuildCrackBossRaid ");
    const G2C_GuildCrackBossRaidInfoGetAck crack_boss = Ask(third, crack_bosses, C2G_GuildCrackBossRaidInfoGet());
    ASSERT_TRUE(crack_boss.raid_config);
    ASSERT_EQ(OrEmpty(crack_boss.raid_config->raid_config_list).Count(), 1);
    EXPECT_EQ((*crack_boss.raid_config->raid_config_list)[0]->boss_name, "Malgrath");
    ASSERT_EQ(OrEmpty(crack_boss.raid_info_list).Count(), 1);
    EXPECT_EQ((*crack_boss.raid_info_list)[0]->raid_idn, kCrackBoss);

    C2G_GuildCrackBossEnterInfoGet ticket;
    ticket.raid_idn = kCrackBoss;
    ticket.selected_deck_idx = 1;
    const G2C_GuildCrackBossEnterInfoGetAck pass = Ask(third, tickets, ticket);
    ASSERT_EQ(pass.result, eGuildCrackBossEnterResult::Success);
    std::vector<std::string> heard;
    std::vector<CS2C_RaidGuildCrackBossBattleEnterAck> entered;
    std::vector<CS2C_RaidGuildCrackBossCardSyncAck> synced;
    const auto fight = Content(eContentServerFlags::Raid, pass.connection_info->raid_key, drifter, heard);
    fight->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidGuildCrackBossBattleEnterAck& ack) { entered.push_back(ack); }));
    fight->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidGuildCrackBossCardSyncAck& ack) { synced.push_back(ack); }));
    fight->AddDummyHandler<CS2C_RaidGuildCrackBossBattleActionNotify>();
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            fight->Update();
            PumpAll();
        }
    };
    pump();
    C2CS_RaidGuildCrackBossBattleEnter enter;
    enter.raid_key = pass.connection_info->raid_key;
    fight->SendPacket(enter);
    for (int round = 0; round < 10 && entered.empty(); ++round) pump();
    ASSERT_EQ(entered.size(), 1u);
    const auto boss =
        OrEmpty(entered[0].battle_data ? entered[0].battle_data->card_list : nullptr).Find([](const auto& card) {
            return card->HasFlag(eRGCB_SYNC_FLAG::IsBoss);
        });
    ASSERT_TRUE(boss);
    // Enough to pass the guild above.
    C2CS_RaidGuildCrackBossCardSync sync;
    sync.battle_key = pass.connection_info->raid_key;
    sync.target_phase = 1;
    const auto entry = MakeShared<CS_RGCB_SYNC_STATE_DATA>();
    entry->card_idx = boss->idx;
    entry->card_idn = boss->card_idn;
    entry->damage = 4'300'000;
    sync.damage_data_list.Add(entry);
    fight->SendPacket(sync);
    for (int round = 0; round < 10 && synced.empty(); ++round) pump();
    ASSERT_EQ(synced.size(), 1u);

    std::vector<G2C_GuildCrackBossGuildRankGetAck> rankings[3];
    game.Keep(rankings[0]);
    member.Keep(rankings[1]);
    third.Keep(rankings[2]);
    C2G_GuildCrackBossGuildRankGet guilds;
    guilds.raid_idn = kCrackBoss;
    const auto rows = [](const G2C_GuildCrackBossGuildRankGetAck& reply) {
        std::string text;
        for (const auto& row : OrEmpty(reply.rank_list))
            text += Format("{0}. {1} {2}; ", row->ranking, row->guild_name, row->total_damage);
        return text + (reply.my_guild_rank ? Format("ours: No.{0}", reply.my_guild_rank->ranking) : "ours: none");
    };
    const std::string seen =
        "1. Ironbark Wardens 9812400; 2. Lanterns of Vell 6485900; 3. Saltmarsh Crows 6420150; 4. Ember Choir 1730220; "
        "ours: No.2";
    EXPECT_EQ(rows(Ask(game, rankings[0], guilds)), seen);
    EXPECT_EQ(rows(Ask(member, rankings[1], guilds)), seen);
    EXPECT_EQ(rows(Ask(third, rankings[2], guilds)), seen);

    // Among the guild's members the joiner has what it dealt, and nothing from before it joined, as the others see it.
    std::vector<G2C_GuildCrackBossGuildUserRankGetAck> member_rankings[3];
    game.Keep(member_rankings[0]);
    member.Keep(member_rankings[1]);
    third.Keep(member_rankings[2]);
    C2G_GuildCrackBossGuildUserRankGet members;
    members.raid_idn = kCrackBoss;
    const auto players = [](const G2C_GuildCrackBossGuildUserRankGetAck& reply) {
        std::string text;
        for (const auto& row : OrEmpty(reply.rank_list)) {
            if (row->nickname == "Ashenvow" || row->nickname == "Brightmarch" || row->nickname == "Tamsin")
                text += Format("{0} {1}; ", row->nickname, row->total_damage);
        }
        return text;
    };
    const std::string dealt = "Tamsin 4300000; Ashenvow 688300; Brightmarch 688300; ";
    EXPECT_EQ(players(Ask(game, member_rankings[0], members)), dealt);
    EXPECT_EQ(players(Ask(member, member_rankings[1], members)), dealt);
    EXPECT_EQ(players(Ask(third, member_rankings[2], members)), dealt);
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

// A shout reaches everyone and costs its sender the configured gems, which its game connection is told of.
TEST_F(TwoMembers, AShoutCostsItsSenderItsPrice) {
    std::vector<G2C_PointUpdateNotify> points;
    game.Keep(points);
    std::vector<CS2C_ChatMessageReceive> heard;
    std::vector<CS2C_ChatMessageReceive> echoed;
    const auto writer = Chat("veteran", "Ashenvow", 0, echoed);
    const auto reader = Chat("victor", "Brightmarch", 0, heard);
    C2CS_ChatMessageSend shout;
    shout.chat_message = MakeShared<CS_Chatting>();
    shout.chat_message->message_type = eCHATTING_MESSAGE_TYPE::Shouting;
    shout.chat_message->message_txt = "Onward!";
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            writer->Update();
            reader->Update();
            PumpBoth();
        }
    };
    pump();
    // Two shouts at the configuration's pace, a second apart.
    for (int i = 0; i < 2; ++i) {
        if (i > 0) standin.Step(1);
        writer->SendPacket(shout);
        pump();
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].chat_message->message_txt, "Onward!");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].point_type, ePOINT_TYPE::Gem);
    EXPECT_EQ(points[0].update_point - points[1].update_point, 5);
    EXPECT_TRUE(echoed.empty());
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A chat line that the client would not send (a type that players do not write, a text empty, longer than the
// configuration's 80 characters, with control characters or what the input pattern forbids, or a line sooner than
// the configuration's pace allows) reaches nobody, and its sender hears why. Lines at the pace reach on.
TEST_F(ThreePlayers, AChatLineThatTheRulesRefuseReachesNobodyAndItsSenderHearsWhy) {
    std::vector<CS2C_ChatMessageReceive> heard;
    std::vector<CS2C_ChatMessageReceive> told;
    const auto writer = Chat("veteran", "Ashenvow", 0, told);
    const auto reader = Chat("victor", "Brightmarch", 0, heard);
    // The room that the writer leads, to invite to.
    const int64_t veteran = IdxOf(member, "Ashenvow");
    const int64_t room = CreateRoom(game);
    ASSERT_TRUE(veteran != 0 && room != 0);
    std::vector<std::string> in_room;
    const auto leader = RoomConnection(room, veteran, in_room);
    PumpWith({leader.get()});
    EnterRoom(*leader, room, veteran);
    PumpWith({leader.get()});
    // A line, or with a room an invitation to it.
    const auto say = [&](eCHATTING_MESSAGE_TYPE type, const std::string& text, int64_t invited = 0) {
        C2CS_ChatMessageSend line;
        line.chat_message = MakeShared<CS_Chatting>();
        line.chat_message->message_type = type;
        line.chat_message->message_txt = text;
        if (invited != 0) {
            line.chat_message->raid_invite_data = MakeShared<CS_ChattingRaidInvite>();
            line.chat_message->raid_invite_data->raid_idn = 1;
            line.chat_message->raid_invite_data->raid_key = invited;
        }
        writer->SendPacket(line);
        for (int frame = 0; frame < 8; ++frame) {
            writer->Update();
            reader->Update();
            PumpBoth();
        }
    };
    // What the reader heard and the writer was told since the last look.
    const auto outcome = [&] {
        std::string seen;
        for (const auto& line : heard) seen += "heard " + line.chat_message->message_txt + "; ";
        for (const auto& line : told) seen += "told " + line.chat_message->message_txt + "; ";
        heard.clear();
        told.clear();
        return seen;
    };
    say(eCHATTING_MESSAGE_TYPE::General, "");
    outcome();  // both have entered by now

    using enum eCHATTING_MESSAGE_TYPE;
    const std::string unusable = "told That text cannot be used.; ";
    struct Case {
        eCHATTING_MESSAGE_TYPE type;
        std::string text;
        std::string outcome;
    };
    const Case cases[] = {
        {General, "", unusable},
        {General, std::string(81, 'a'), "told A message holds at most 80 characters.; "},
        {General, "\x1b[2J", unusable},
        {General, std::string("a\0b", 3), unusable},
        {General, "\uE001", unusable},
        {General, "a\u2029b", unusable},
        {General, "a\u200Eb", unusable},
        {General,
         "a\xff\xfe"
         "b",
         unusable},
        {System, "The server closes.", "told You cannot write that kind of message.; "},
        {Invite, "Join us", "told You cannot write that kind of message.; "},
        {General, std::string(80, 'a'), "heard " + std::string(80, 'a') + "; "},
        // Lengths count in UTF-16 units: each of these is two.
        {General, Repeat("\U0001F409", 41), "told A message holds at most 80 characters.; "},
        {General, "Ann's \"room\"", "heard Ann's \"room\"; "},
    };
    for (const Case& c : cases) {
        say(c.type, c.text);
        EXPECT_EQ(outcome(), c.outcome) << c.text;
        standin.Step(1);
    }

    // The configuration's pace is a line a second: of a burst one line goes, and of lines 0.4 s apart every second
    // line. A line held up on its way by less than half a second does not stop the next one, which comes on time.
    const std::string too_fast = "told You are writing too fast. Wait a moment.; ";
    for (int i = 0; i < 5; ++i) say(General, Format("burst{0}", i));
    EXPECT_EQ(outcome(), "heard burst0; " + Repeat(too_fast, 4));
    for (int i = 0; i < 5; ++i) {
        standin.Step(i == 0 ? 1 : 0.4);
        say(General, Format("half{0}", i));
    }
    EXPECT_EQ(outcome(), "heard half0; heard half2; heard half4; " + Repeat(too_fast, 2));
    standin.Step(1.45);
    say(General, "late");
    standin.Step(0.55);
    say(General, "on time");
    EXPECT_EQ(outcome(), "heard late; heard on time; ");
    for (int i = 0; i < 30; ++i) {
        standin.Step(1);
        say(General, "steady");
    }
    EXPECT_EQ(outcome(), Repeat("heard steady; ", 30)) << "a line a second, as the client writes them";

    // An invitation carries its room's title as the room shows it: it holds to the length and the characters of a
    // line, and to the configuration's wait between invitations, ten seconds, rather than to the pace of lines.
    const std::string title = "[pre]Ashenvow[/pre]'s room";
    standin.Step(1);
    say(Invite, std::string(81, 'a'), room);
    say(Invite, "\x1b[2J", room);
    say(Invite, std::string("a\0b", 3), room);
    EXPECT_EQ(outcome(), "told A message holds at most 80 characters.; " + Repeat(unusable, 2));
    say(Invite, title, room);
    say(General, "beside it");
    for (int i = 0; i < 3; ++i) say(Invite, title, room);
    EXPECT_EQ(outcome(), "heard " + title + "; heard beside it; " + Repeat(too_fast, 3));
    standin.Step(10);
    say(Invite, title, room);
    EXPECT_EQ(outcome(), "heard " + title + "; ");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A chat line before its connection has entered a channel is the client's bad request.
TEST_F(TwoMembers, AChatLineBeforeTheChannelIsEnteredIsTheClientsBadRequest) {
    auto chat = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Chat,
                                                VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
    chat->ConnectTo(kHost, standin.Ports().content, Parse<int64_t>(standin.Command("key content veteran")), 0,
                    ToNumber(eContentServerFlags::Chat), "English");
    C2CS_ChatMessageSend line;
    line.chat_message = MakeShared<CS_Chatting>();
    line.chat_message->message_txt = "early";
    chat->SendPacket(line);
    for (int frame = 0; frame < 8; ++frame) {
        chat->Update();
        standin.Sync();
    }
    EXPECT_EQ(standin.Command("errors"), "");
    EXPECT_THAT(standin.TakeErrors(),
                AllOf(HasSubstr("bad requests: the Content server, connection "),
                      HasSubstr(", account veteran: C2CS_ChatMessageSend: A chat message came before the channel")));
}

// A card that one player dispatches as its guild's supporter is offered to the other players of the guild, and a hire
// earns its owner the card's employment cost in the slot. A player of no guild is offered none.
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

    const int64_t room = CreateRoom(member);
    ASSERT_NE(room, 0);
    C2G_GuildSupporterEmploy hire;
    hire.raid_idn = 1;
    hire.raid_key = room;
    hire.account_idx = card->account_idx;
    hire.card_idn = 1;
    hire.position = 2;
    EXPECT_EQ(Ask(member, hires, hire).result, eGuildResult::Success);
    const auto mine = OrEmpty(Ask(game, slots, C2G_GuildMySupporterListGet()).my_supporter_list);
    ASSERT_EQ(mine.Count(), 1);
    EXPECT_EQ(mine[0]->employment_gold, card->fighting_power) << "the cost's formula: power times one more than hires";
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

// A player who has never fought in the arena stands as a new player, with its placement battles ahead, in the lowest
// league with the lowest points of its group; a sample account that has fought keeps its record.
TEST_F(Program, APlayerWhoHasNeverFoughtInTheArenaHasNoRecordYet) {
    struct Case {
        const char* sample;
        const char* standing;
    };
    const Case cases[] = {
        {"newcomer", "tier 0 division 3 points 1104 won 0 lost 0 placement 3 No.23 of 3 pages"},
        {"apprentice", "tier 0 division 3 points 1104 won 0 lost 0 placement 3 No.23 of 3 pages"},
        {"veteran", "tier 2 division 2 points 1460 won 14 lost 9 placement 3 No.9 of 3 pages"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.sample);
        const std::vector<G2C_ArenaInfoGetAck> infos = AskAs<G2C_ArenaInfoGetAck>(each.sample, C2G_ArenaInfoGet());
        ASSERT_EQ(infos.size(), 1u);
        ASSERT_TRUE(infos[0].arena_info);
        const CS_ArenaPlayerInfo& info = *infos[0].arena_info;
        EXPECT_EQ(Format("tier {0} division {1} points {2} won {3} lost {4} placement {5} No.{6} of {7} pages",
                         int{ToNumber(info.tier)}, int{info.division}, info.rating_point, info.victory_count,
                         info.defeat_count, infos[0].batch_count, info.ranking, info.total_page),
                  each.standing);
    }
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

// A new player's league group is one of new players, near its own level, rather than the veterans' group: the two see
// rankings that share no player, and the new player's stands no higher than a level of twenty.
TEST_F(Program, ANewPlayerRanksAmongNewPlayersRatherThanVeterans) {
    std::map<std::string, std::vector<Shared<CS_ArenaUser>>> rows;
    C2G_ArenaUserListGet first_page;
    first_page.request_page = 1;
    for (const char* sample : {"newcomer", "veteran"}) {
        const std::vector<G2C_ArenaUserListGetAck> pages = AskAs<G2C_ArenaUserListGetAck>(sample, first_page);
        ASSERT_EQ(pages.size(), 1u) << sample;
        ASSERT_TRUE(pages[0].page_user) << sample;
        for (const Shared<CS_ArenaUser>& user : pages[0].page_user->user_list) rows[sample].push_back(user);
        EXPECT_EQ(rows[sample].size(), 10u) << sample;
    }
    for (const Shared<CS_ArenaUser>& user : rows["newcomer"]) {
        EXPECT_LE(user->user_level, 20) << user->user_nickname;
        for (const Shared<CS_ArenaUser>& veteran : rows["veteran"])
            EXPECT_NE(user->user_nickname, veteran->user_nickname);
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Two players of one league group see one ranking: each finds the other with its name, level and points, at the place
// that the other is told it holds, and a tie of points orders them alike on both sides.
TEST_F(TwoMembers, TwoPlayersOfOneArenaGroupSeeEachOtherInOneRanking) {
    auto& ashenvows = game.Kept<G2C_ArenaUserListGetAck>();
    auto& brightmarchs = member.Kept<G2C_ArenaUserListGetAck>();
    C2G_ArenaUserListGet first_page;
    first_page.request_page = 1;
    Ask(game, ashenvows, first_page);  // each has entered the arena before the other looks
    Ask(member, brightmarchs, first_page);
    const G2C_ArenaUserListGetAck seen_by_ashenvow = Ask(game, ashenvows, first_page);
    const G2C_ArenaUserListGetAck seen_by_brightmarch = brightmarchs.back();
    const auto row = [](const G2C_ArenaUserListGetAck& page, const std::string& name) {
        const Shared<CS_ArenaUser> found =
            page.page_user
                ? page.page_user->user_list.Find([&](const auto& each) { return each->user_nickname == name; })
                : nullptr;
        return found ? Format("{0} Lv.{1} {2} No.{3} {4}", found->user_nickname, found->user_level, found->rating_point,
                              found->ranking, found->is_player ? "own" : "other")
                     : "missing " + name;
    };
    for (const auto* page : {&seen_by_ashenvow, &seen_by_brightmarch}) {
        ASSERT_TRUE(page->my_data);
        ASSERT_TRUE(page->page_user);
        EXPECT_EQ(page->page_user->user_list.Count(), 10);
    }
    EXPECT_EQ(row(seen_by_ashenvow, "Ashenvow"), "Ashenvow Lv.30 1460 No.9 own");
    EXPECT_EQ(row(seen_by_ashenvow, "Brightmarch"), "Brightmarch Lv.30 1460 No.10 other");
    EXPECT_EQ(row(seen_by_brightmarch, "Ashenvow"), "Ashenvow Lv.30 1460 No.9 other");
    EXPECT_EQ(row(seen_by_brightmarch, "Brightmarch"), "Brightmarch Lv.30 1460 No.10 own");
    EXPECT_EQ(seen_by_ashenvow.my_data->ranking, 9);
    EXPECT_EQ(seen_by_brightmarch.my_data->ranking, 10);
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

// Two players of one guild see each other on the crack boss's rankings of the guild's members and of all fighters, in
// the same places on both sides.
TEST_F(TwoMembers, TwoMembersSeeEachOtherOnTheCrackBossRankings) {
    auto& members_by_ashenvow = game.Kept<G2C_GuildCrackBossGuildUserRankGetAck>();
    auto& members_by_brightmarch = member.Kept<G2C_GuildCrackBossGuildUserRankGetAck>();
    auto& fighters_by_ashenvow = game.Kept<G2C_GuildCrackBossBattleUserRankGetAck>();
    auto& fighters_by_brightmarch = member.Kept<G2C_GuildCrackBossBattleUserRankGetAck>();
    C2G_GuildCrackBossGuildUserRankGet members;
    members.raid_idn = 5;
    C2G_GuildCrackBossBattleUserRankGet fighters;
    fighters.raid_idn = 5;
    const auto rows = [](const auto& reply) {
        std::string text;
        for (const auto& row : OrEmpty(reply.rank_list))
            text += Format("{0}. {1} Lv.{2} {3}; ", row->ranking, row->nickname, row->account_level, row->total_damage);
        return text + (reply.my_rank ? "mine: " + reply.my_rank->nickname : "mine: none");
    };
    const std::string guild =
        "1. Isolde Lv.42 1204500; 2. Ashenvow Lv.30 688300; 3. Brightmarch Lv.30 688300; "
        "4. Corwin Lv.27 293100; mine: ";
    EXPECT_EQ(rows(Ask(game, members_by_ashenvow, members)), guild + "Ashenvow");
    EXPECT_EQ(rows(Ask(member, members_by_brightmarch, members)), guild + "Brightmarch");
    const std::string all =
        "1. Maelis Thorn Lv.58 3140800; 2. Oskar Fenn Lv.51 2210400; 3. Isolde Lv.42 1204500; "
        "4. Ashenvow Lv.30 688300; 5. Brightmarch Lv.30 688300; mine: ";
    EXPECT_EQ(rows(Ask(game, fighters_by_ashenvow, fighters)), all + "Ashenvow");
    EXPECT_EQ(rows(Ask(member, fighters_by_brightmarch, fighters)), all + "Brightmarch");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Two players hold one duel ladder: each takes a place of its own, a win over a rival of a higher place swaps the two
// places, so two players who beat the same rival do not share its place, and each finds the other among its rivals
// with its name, level and the place that the other is told it holds.
TEST_F(TwoMembers, TwoPlayersHoldOneDuelLadderAndSeeEachOtherAsRivals) {
    std::vector<G2C_DuelInfoGetAck> ashenvows;
    std::vector<G2C_DuelInfoGetAck> brightmarchs;
    game.Keep(ashenvows);
    member.Keep(brightmarchs);
    KeepDuels();
    const auto rivals = [](const G2C_DuelInfoGetAck& info) {
        std::string seen = Format("No.{0}:", info.ranking);
        for (const auto& rival : OrEmpty(info.duel_user_list)) {
            seen += Format(" {0} Lv.{1} No.{2}", rival->user_nickname, rival->user_level, rival->ranking);
        }
        return seen;
    };
    const auto beat = [&](Client<VRL::VersionKeyConnector>& client, int64_t rival) {
        const G2C_DuelBattleResultAck won = Duel(client, rival, true);
        return won.ranking_info ? Format("{0} to {1}", won.ranking_info->old_ranking, won.ranking_info->new_ranking)
                                : std::string("no ranking");
    };
    EXPECT_EQ(rivals(Ask(game, ashenvows, C2G_DuelInfoGet())),
              "No.412: Tessa Moor Lv.28 No.398 Brisk Hale Lv.31 No.377 Wren Callow Lv.33 No.351");
    EXPECT_EQ(rivals(Ask(member, brightmarchs, C2G_DuelInfoGet())),
              "No.413: Ashenvow Lv.30 No.412 Tessa Moor Lv.28 No.398 Brisk Hale Lv.31 No.377");

    EXPECT_EQ(beat(game, 700001), "412 to 398");
    EXPECT_EQ(beat(member, 700001), "413 to 412") << "Tessa Moor had fallen to Ashenvow's place";
    EXPECT_EQ(rivals(Ask(game, ashenvows, C2G_DuelInfoGet())),
              "No.398: Brightmarch Lv.30 No.412 Brisk Hale Lv.31 No.377 Wren Callow Lv.33 No.351");
    const G2C_DuelInfoGetAck brightmarch = Ask(member, brightmarchs, C2G_DuelInfoGet());
    EXPECT_EQ(rivals(brightmarch), "No.412: Ashenvow Lv.30 No.398 Brisk Hale Lv.31 No.377 Wren Callow Lv.33 No.351");

    const Shared<CS_DuelUser> ashenvow =
        OrEmpty(brightmarch.duel_user_list).Find([](const auto& each) { return each->user_nickname == "Ashenvow"; });
    ASSERT_TRUE(ashenvow);
    EXPECT_FALSE(ashenvow->card_list.IsEmpty()) << "a player is met with cards of its own";
    EXPECT_EQ(beat(member, ashenvow->duel_user_idx), "412 to 398");
    EXPECT_EQ(rivals(Ask(game, ashenvows, C2G_DuelInfoGet())),
              "No.412: Brightmarch Lv.30 No.398 Brisk Hale Lv.31 No.377 Wren Callow Lv.33 No.351");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The hall of fame's arena ranking is the arena's own: each of two players of its group finds itself there with the
// league, rating and place that the arena tells it, and every row of the first page stands as the arena's ranking has
// the same player, with its level and the key card that its row of the arena shows, and as it stands now, which the
// time of its last update says. The achievement of the league reached names the league too.
TEST_F(TwoMembers, TheHallOfFameAndTheArenaTellAPlayerOneStandingAlike) {
    // The achievements' groups are read from the bundled table, which this test must not take from a test before it.
    ServedTables::LoadBundled();
    std::vector<G2C_ArenaInfoGetAck> infos;
    std::vector<G2C_ArenaUserListGetAck> pages;
    std::vector<G2C_HallOfFameArenaAck> fames;
    std::vector<G2C_AchievementGetAck> achievements;
    for (auto* client : {&game, &member}) {
        client->Keep(infos);
        client->Keep(pages);
        client->Keep(fames);
        client->Keep(achievements);
    }
    C2G_ArenaUserListGet first_page;
    first_page.request_page = 1;
    const auto standing = [](eARENA_LEAGUE_TIER tier, int division, int rating, int ranking) {
        return Format("{0} {1}, {2} points, No.{3}", EnumName(tier), division, rating, ranking);
    };
    const auto row = [](const std::string& name, int level, int rating, int ranking, int key_card) {
        return Format("No.{0} {1} Lv.{2} {3} points, card {4}", ranking, name, level, rating, key_card);
    };
    for (auto* client : {&game, &member}) {
        const auto info = Ask(*client, infos, C2G_ArenaInfoGet()).arena_info;
        const G2C_ArenaUserListGetAck page = Ask(*client, pages, first_page);
        const G2C_HallOfFameArenaAck fame = Ask(*client, fames, C2G_HallOfFameArena());
        ASSERT_TRUE(info && page.my_data && page.page_user && fame.myInfo);
        EXPECT_EQ(fame.last_update_time.ToString(), standin.Command("clock"));
        const std::string told = standing(info->tier, info->division, info->rating_point, info->ranking);
        EXPECT_EQ(told, "Gold 2, 1460 points, No." + std::string(client == &game ? "9" : "10"));
        EXPECT_EQ(standing(info->tier, info->division, page.my_data->rating_point, page.my_data->ranking), told);
        EXPECT_EQ(standing(fame.myInfo->tier, fame.myInfo->division, fame.myInfo->rating_point, fame.myInfo->ranking),
                  told);
        const List<Shared<CS_ArenaUser>>& users = page.page_user->user_list;
        const auto rows = OrEmpty(fame.info_list);
        ASSERT_EQ(rows.Count(), users.Count());
        for (int i = 0; i < users.Count(); ++i) {
            const CS_ArenaUser& user = *users[i];
            const CS_HallOfFame_ArenaUserInfo& entry = *rows[i];
            EXPECT_EQ(row(entry.name, entry.level, entry.rating_point, entry.ranking, entry.key_card_idn),
                      row(user.user_nickname, user.user_level, user.rating_point, user.ranking,
                          user.card_list.IsEmpty() ? 0 : user.card_list[0]->card_idn));
            if (user.is_player) EXPECT_EQ(entry.tier, info->tier) << entry.name;
        }
        const auto report = Ask(*client, achievements, C2G_AchievementGet()).container;
        ASSERT_TRUE(report);
        const auto league = OrEmpty(report->updated_list).Find([](const auto& each) {
            return AchievementInfoManager::Instance().GetInfoByIntKey(each->achievement_idn)->AchieveGroup ==
                   eACHIEVE_GROUP_TYPE::ArenaLeague;
        });
        ASSERT_TRUE(league);
        eARENA_LEAGUE_TIER tier{};
        uint8_t division = 0;
        GameCalculator::CalcArenaLeagueAchievementValue2League(league->progress_value, 3, tier, division);
        EXPECT_EQ(Format("{0} {1}", EnumName(tier), int{division}),
                  Format("{0} {1}", EnumName(info->tier), int{info->division}));
        EXPECT_EQ(standin.TakeErrors(), "");
    }
}

// A tower's battle ends only as the battle that was started, and once: a climb by its key and up to the floor that it
// has reached, a second tower's floor as the floor that was entered. Nothing is paid for a battle never begun.
TEST_F(Program, OnlyATowerBattleThatWasStartedEndsAndOnlyOnce) {
    auto& starts = game.Kept<G2C_SoulTowerStartAck>();
    auto& floors = game.Kept<G2C_SoulTowerNextFloorAck>();
    auto& finishes = game.Kept<G2C_SoulTowerFinishAck>();
    auto& entries = game.Kept<G2C_SoulTower_2_BattleStartAck>();
    auto& wins = game.Kept<G2C_SoulTower_2_BattleFinishedAck>();
    const auto refused = [&](const auto& request, const char* why) {
        EnterGame("veteran");
        Ask(request);
        EXPECT_THAT(game.events.back(), HasSubstr(std::string("101 ") + why));
    };
    C2G_SoulTowerFinish finish;
    finish.soultower_key = 12345;
    finish.clear_floor = 2;
    refused(finish, "That climb is not under way.");

    EnterGame("veteran");
    C2G_SoulTowerStart start;
    start.selected_deck_idx = 1;
    Ask(start, starts);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_TRUE(starts[0].is_success);
    finish.soultower_key = starts[0].soultower_key;
    // Past the day's five entries, of which one was made before, a climb that has nothing to pay with does not start.
    for (int entry = 3; entry <= 6; ++entry) Ask(start, starts);
    ASSERT_EQ(starts.size(), 5u);
    EXPECT_TRUE(starts[3].is_success);
    EXPECT_FALSE(starts[4].is_success);
    refused(finish, "The climb has not reached that floor.");
    EnterGame("veteran");
    C2G_SoulTowerNextFloor next;
    next.soultower_key = finish.soultower_key;
    next.clear_floor = 1;
    Ask(next, floors);
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0].next_floor, 2);
    Ask(finish, finishes);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].finished_data->last_clear_floor, 2);
    // Sent again, as after a lost connection, the finish hears its answer again and is not paid twice.
    EnterGame("veteran");
    Ask(finish, finishes);
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(VRL::ToJson(finishes[1]), VRL::ToJson(finishes[0]));
    ++finish.soultower_key;
    refused(finish, "That climb is not under way.");

    C2G_SoulTower_2_BattleFinished won;
    won.floor = 1;
    won.all_card_count = won.alive_card_count = 3;
    refused(won, "No battle of that floor is under way.");
    EnterGame("veteran");
    C2G_SoulTower_2_BattleStart entry;
    entry.floor = 1;
    entry.deck_card_idns = {1, 3, 5};
    Ask(entry, entries);
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].result, eSoulTower2StartResult::Success);
    Ask(won, wins);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_FALSE(wins[0].is_first_clear);
    EXPECT_THAT(OrEmpty(wins[0].real_reward_list), testing::SizeIs(1)) << "the floor's repeat reward";
    EnterGame("veteran");
    Ask(won, wins);
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(VRL::ToJson(wins[1]), VRL::ToJson(wins[0]));
    won.floor = 2;
    refused(won, "No battle of that floor is under way.");
    EXPECT_THAT(finishes, testing::SizeIs(2));
    EXPECT_THAT(wins, testing::SizeIs(2));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A make that cannot be finished leaves the account as it was, also when it had made and paid for a material on the
// way: the Heartwood Staff makes the tempered steel it lacks from iron and oak, and then finds too few moon crystals.
TEST_F(Program, AMakeThatCannotFinishLeavesEveryMaterial) {
    EnterGame("veteran");
    auto& sold = game.Kept<G2C_EquipmentSellAck>();
    C2G_EquipmentSell sell;
    sell.equipment_idn = 405;
    sell.count = 8;
    Ask(sell, sold);
    ASSERT_EQ(sold.size(), 1u);
    ASSERT_EQ(sold[0].equipment_count, 1);
    C2G_EquipmentComposite make;
    make.equipment_idn = 105;
    Ask(make);
    EXPECT_THAT(game.events.back(), HasSubstr("101 Not enough to make that item."));
    EnterGame("veteran");
    for (const auto& [idn, owned] : {std::pair(401, 40), std::pair(402, 25), std::pair(404, 2)}) {
        sell.equipment_idn = idn;
        sell.count = 1;
        Ask(sell, sold);
        EXPECT_EQ(sold.back().equipment_count, owned - 1) << idn;
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Numbers at the ends of their fields are answered as any other out of range: a page of the hall of fame or of a
// ranking past the last lists nobody and a hall of fame's names the row asked for, a floor below the first has no
// climbers, and more sweeps than a day allows are refused by its count.
TEST_F(Program, TheLargestNumbersAreOutOfRangeAsOthersAre) {
    EnterGame("veteran");
    auto& arena = game.Kept<G2C_HallOfFameArenaAck>();
    auto& duel = game.Kept<G2C_HallOfFameDuelAck>();
    auto& tower = game.Kept<G2C_HallOfFameSoulTowerAck>();
    auto& rankings = game.Kept<G2C_ArenaLabGetUserRankingAck>();
    auto& floors = game.Kept<G2C_SoulTower_2_FloorRankGetAck>();
    auto& sweeps = game.Kept<G2C_WorldDungeonSweepDirectAck>();
    for (const int last_row : {1000, INT32_MAX}) {
        C2G_HallOfFameArena arena_page;
        arena_page.last_row = last_row;
        Ask(arena_page, arena);
        C2G_HallOfFameDuel duel_page;
        duel_page.last_row = last_row;
        Ask(duel_page, duel);
        C2G_HallOfFameSoulTower tower_page;
        tower_page.last_row = last_row;
        Ask(tower_page, tower);
        ASSERT_FALSE(arena.empty() || duel.empty() || tower.empty()) << last_row;
        EXPECT_THAT(OrEmpty(arena.back().info_list), IsEmpty()) << last_row;
        EXPECT_THAT(OrEmpty(duel.back().info_list), IsEmpty()) << last_row;
        EXPECT_THAT(OrEmpty(tower.back().info_list), IsEmpty()) << last_row;
        EXPECT_EQ(arena.back().last_row, last_row);
    }
    C2G_ArenaLabGetUserRanking page;
    page.request_page = INT32_MAX;
    Ask(page, rankings);
    ASSERT_EQ(rankings.size(), 1u);
    ASSERT_TRUE(rankings[0].page_data);
    EXPECT_THAT(rankings[0].page_data->user_list, IsEmpty());
    C2G_SoulTower_2_FloorRankGet floor;
    for (const int number : {0, INT32_MIN}) {
        floor.floor = number;
        Ask(floor, floors);
        ASSERT_FALSE(floors.empty()) << number;
        EXPECT_THAT(OrEmpty(floors.back().rank_list), IsEmpty()) << number;
    }
    C2G_WorldDungeonSweepDirect sweep;
    sweep.dungeon_idn = 1;
    sweep.stage_idx = 1;
    sweep.difficulty = eDUNGEON_DIFFICULTY::Hard;
    sweep.sweep_count = INT32_MAX;
    Ask(sweep, sweeps);
    ASSERT_EQ(sweeps.size(), 1u);
    EXPECT_EQ(sweeps[0].result, eWorldDungeonStageStartAckResult::StageLimitCount);
    EXPECT_EQ(sweeps[0].daily_play_count, 2);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A ranking of a raid that is no guild crack boss, and the recharge of a currency that no account keeps, are refused as
// the client's fault, and the stand-in answers them again as before.
TEST_F(Program, AnUnknownCrackBossOrCurrencyIsRefused) {
    const auto ranking = [](int raid_idn) {
        C2G_GuildCrackBossGuildRankGet request;
        request.raid_idn = raid_idn;
        request.get_raid_state = true;
        return request;
    };
    const auto charge = [](ePOINT_TYPE type) {
        C2G_PointAutoCharge request;
        request.point_type = type;
        return request;
    };
    const struct {
        std::function<void()> ask;
        const char* refusal;
    } cases[] = {
        {[&] { Ask(ranking(999)); }, "101 There is no such crack boss raid."},
        {[&] { Ask(ranking(1)); }, "101 There is no such crack boss raid."},  // a raid of rooms
        {[&] {
             C2G_GuildCrackBossBattleUserRankGet fighters;
             fighters.raid_idn = INT32_MIN;
             Ask(fighters);
         },
         "101 There is no such crack boss raid."},
        {[&] { Ask(charge(ePOINT_TYPE::None)); }, "101 There is no such currency."},
        {[&] { Ask(charge(static_cast<ePOINT_TYPE>(250))); }, "101 There is no such currency."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.refusal);
        EnterGame("veteran");
        each.ask();
        EXPECT_THAT(game.events.back(), HasSubstr(each.refusal));
    }
    EnterGame("veteran");
    std::vector<G2C_GuildCrackBossGuildRankGetAck> rankings;
    std::vector<G2C_PointAutoChargeAck> charges;
    game.Keep(rankings);
    game.Keep(charges);
    Ask(ranking(5), rankings);
    ASSERT_EQ(rankings.size(), 1u);
    EXPECT_TRUE(rankings[0].boss_raid_state);
    Ask(charge(ePOINT_TYPE::SP), charges);
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].point_type, ePOINT_TYPE::SP);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A sale or dissolution of many items that names one it cannot take, here one named twice, takes none of them: the
// player keeps all that the refusal leaves it with, and sells them afterwards for their whole price.
TEST_F(Program, AListThatCannotGoWholeTakesNothing) {
    auto& items = game.Kept<G2C_UseItemSellPackageAck>();
    auto& pieces = game.Kept<G2C_CardPieceSellPackageAck>();
    auto& dissolved = game.Kept<G2C_EquipmentDissolvePackageAck>();
    C2G_UseItemSellPackage item_list;
    C2G_CardPieceSellPackage piece_list;
    C2G_EquipmentDissolvePackage equipment_list;
    const auto ask_all = [&] {
        for (const auto& ask : std::initializer_list<std::function<void()>>{[&] { Ask(item_list, items); },
                                                                            [&] { Ask(piece_list, pieces); },
                                                                            [&] { Ask(equipment_list, dissolved); }}) {
            EnterGame("veteran");
            ask();
        }
    };
    item_list.useitem_idn_list = {1, 1};
    piece_list.cardpiece_idn_list = {22, 22};
    equipment_list.equipment_idn_list = {204, 204};
    ask_all();
    EXPECT_THAT(items, IsEmpty());
    EXPECT_THAT(pieces, IsEmpty());
    EXPECT_THAT(dissolved, IsEmpty());
    EXPECT_EQ(std::count_if(game.events.begin(), game.events.end(),
                            [](const std::string& event) { return event.starts_with("101 "); }),
              3);

    item_list.useitem_idn_list = {1};
    piece_list.cardpiece_idn_list = {22};
    equipment_list.equipment_idn_list = {204};
    ask_all();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(dissolved.size(), 1u);
    // 24 tonics at 50 gold, then 56 pieces at 150.
    EXPECT_EQ(items[0].update_gold, 248500 + 24 * 50);
    EXPECT_EQ(pieces[0].update_gold, 248500 + 24 * 50 + 56 * 150);
    EXPECT_THAT(dissolved[0].removed_equipment_idnx_list, ElementsAre(204));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Players are ranked among the sample's on the soul tower's hall of fame by their own best climbs, as their tower
// pages show them (the season's best where the tower ranks by seasons), whoever asked first: below the samples'
// higher floors, each with its name, level and guild.
TEST_F(TwoMembers, TwoPlayersStandOneBelowTheOtherInTheHallOfFame) {
    std::vector<G2C_HallOfFameSoulTowerAck> towers;
    for (auto* client : {&game, &member}) client->Keep(towers);
    const auto row = [](const CS_HallOfFame_SoulTowerUserInfo& entry) {
        return Format("{0}. {1} Lv.{2} ({3}) floor {4} {5}s", entry.ranking, entry.name, entry.level, entry.guild_name,
                      entry.last_floor, entry.clear_sconds);
    };
    const auto seen = [&](Client<VRL::VersionKeyConnector>& client, int first, int last) {
        std::string rows;
        int last_row = 0;
        for (int page = 0; page < 8; ++page) {
            C2G_HallOfFameSoulTower request;
            request.last_row = last_row;
            const G2C_HallOfFameSoulTowerAck reply = Ask(client, towers, request);
            if (page == 0) rows = reply.myInfo ? "own " + row(*reply.myInfo) + ":" : std::string("none:");
            for (const auto& entry : OrEmpty(reply.info_list)) {
                if (entry->ranking >= first && entry->ranking <= last) rows += " " + row(*entry);
            }
            if (reply.last_row == last_row) break;
            last_row = reply.last_row;
        }
        return rows;
    };
    Ask(member, towers, C2G_HallOfFameSoulTower());
    Ask(game, towers, C2G_HallOfFameSoulTower());
    const std::string tower =
        " 46. Zora Lenk Lv.37 (Owls of Karsk) floor 34 1117.25s 47. Ashenvow Lv.30 (Lanterns of Vell) floor 12 412.5s "
        "48. Brightmarch Lv.30 (Lanterns of Vell) floor 9 318.4s";
    EXPECT_EQ(seen(game, 46, 48), "own 47. Ashenvow Lv.30 (Lanterns of Vell) floor 12 412.5s:" + tower);
    EXPECT_EQ(seen(member, 46, 48), "own 48. Brightmarch Lv.30 (Lanterns of Vell) floor 9 318.4s:" + tower);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The hall of fame's duel ranking is the duels' ladder: a player has its own row at its place there from its first
// look, before it has opened the duels, which then name the same place; the row moves with its wins.
TEST_F(TwoMembers, APlayerOnTheDuelLadderHasItsOwnRowInTheHallOfFame) {
    std::vector<G2C_HallOfFameDuelAck> fames;
    std::vector<G2C_DuelInfoGetAck> infos;
    for (auto* client : {&game, &member}) {
        client->Keep(fames);
        client->Keep(infos);
    }
    KeepDuels();
    // The own row, and the top row, which stays the samples' first.
    const auto own = [&](Client<VRL::VersionKeyConnector>& client) {
        const G2C_HallOfFameDuelAck reply = Ask(client, fames, C2G_HallOfFameDuel());
        const auto rows = OrEmpty(reply.info_list);
        return Format("{0}, first {1}",
                      reply.myInfo ? Format("own No.{0} {1}", reply.myInfo->ranking, reply.myInfo->name) : "none",
                      rows.IsEmpty() ? "-" : Format("No.{0} {1}", rows[0]->ranking, rows[0]->name));
    };
    const std::string first = ", first No.1 Seraphine Vale";
    EXPECT_EQ(own(game), "own No.412 Ashenvow" + first) << "the duels not opened yet";
    EXPECT_EQ(Ask(game, infos, C2G_DuelInfoGet()).ranking, 412);
    const G2C_DuelInfoGetAck by_brightmarch = Ask(member, infos, C2G_DuelInfoGet());
    EXPECT_EQ(own(game), "own No.412 Ashenvow" + first);
    EXPECT_EQ(own(member), "own No.413 Brightmarch" + first);
    // The own row shows the cards that the others meet on the ladder.
    const auto cards = [](const auto& list) {
        std::string text;
        for (const auto& card : list)
            text += Format("{0} Lv.{1} {2}; ", card->card_idn, card->level, card->fighting_power);
        return text;
    };
    const auto ashenvow =
        OrEmpty(by_brightmarch.duel_user_list).Find([](const auto& each) { return each->user_nickname == "Ashenvow"; });
    ASSERT_TRUE(ashenvow);
    const G2C_HallOfFameDuelAck ashenvows_own = Ask(game, fames, C2G_HallOfFameDuel());
    ASSERT_TRUE(ashenvows_own.myInfo);
    EXPECT_EQ(cards(OrEmpty(ashenvows_own.myInfo->card_list)), cards(ashenvow->card_list));
    EXPECT_NE(cards(ashenvow->card_list), "");
    Duel(game, 700001, true);  // Tessa Moor, at 398
    EXPECT_EQ(own(game), "own No.398 Ashenvow" + first);
    EXPECT_EQ(own(member), "own No.413 Brightmarch" + first);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A player challenged by another keeps the duel in its own history too, as it saw it: the challenger with a card of
// its own, whether it held its place, and the places before and after.
TEST_F(TwoMembers, APlayerChallengedByAnotherFindsTheDuelInItsOwnHistory) {
    std::vector<G2C_DuelInfoGetAck> infos;
    std::vector<G2C_DuelHistoryGetAck> histories;
    for (auto* client : {&game, &member}) {
        client->Keep(infos);
        client->Keep(histories);
    }
    KeepDuels();
    // The duels of this run, the latest first, before the sample's older ones.
    const auto latest = [&](Client<VRL::VersionKeyConnector>& client, int count) {
        const G2C_DuelHistoryGetAck reply = Ask(client, histories, C2G_DuelHistoryGet());
        const auto& duels = reply.history_list;
        std::string seen;
        for (int i = 0; i < std::min(count, duels.Count()); ++i) {
            const auto& duel = duels[i];
            seen += Format("{0} {1} {2} to {3}{4}; ", duel->user_nickname, duel->victory ? "won" : "lost",
                           duel->before_ranking, duel->changed_ranking, duel->card_idn_1 > 0 ? "" : " without a card");
        }
        return seen;
    };
    Ask(game, infos, C2G_DuelInfoGet());
    const G2C_DuelInfoGetAck brightmarch = Ask(member, infos, C2G_DuelInfoGet());
    const Shared<CS_DuelUser> ashenvow =
        OrEmpty(brightmarch.duel_user_list).Find([](const auto& each) { return each->user_nickname == "Ashenvow"; });
    ASSERT_TRUE(ashenvow);

    Duel(member, ashenvow->duel_user_idx, false);
    Duel(member, ashenvow->duel_user_idx, true);
    EXPECT_EQ(latest(game, 2), "Brightmarch lost 412 to 413; Brightmarch won 412 to 412; ")
        << "Ashenvow held its place, then lost it";
    EXPECT_EQ(latest(member, 2), "Ashenvow won 413 to 412; Ashenvow lost 413 to 413; ");
    EXPECT_EQ(Ask(game, histories, C2G_DuelHistoryGet()).history_list.Count(), 4)
        << "the two duels and the sample's two";
    EXPECT_EQ(standin.TakeErrors(), "");
}

TEST_F(Program, KeepsAnIdleConnectionUpUntilItFallsSilent) {
    EnterGame();
    const auto idle = [&](int seconds) {
        for (; seconds > 0; seconds -= 4) {
            VRL::NetClock::Advance(4);
            standin.Step(4);
            Pump();
        }
    };
    idle(200);
    for (int i = 0; i < 30; ++i) {  // a client that only talks sends no pings
        game.SendPacket(C2G_SetPingCheckEnable());
        idle(4);
    }
    EXPECT_TRUE(game.Connected());
    standin.Command("silence game");
    idle(60);
    EXPECT_EQ(game.events.back(), "109 Ping Check Failed");
}

// The server in the test's own process, with the test's sample data and none of the areas.
class InProcess : public StandinTest, public Trackable {
protected:
    ~InProcess() override { Area::All() = areas; }

    void Start(TimeSpan silence_limit = ServerOptions().silence_limit,
               int kept_descriptors = ServerOptions().kept_descriptors) {
        server.reset();
        server = std::make_unique<Server>(ServerOptions{.data_folder = folder / "data",
                                                        .state_folder = folder / "state",
                                                        .manual_clock = true,
                                                        .silence_limit = silence_limit,
                                                        .kept_descriptors = kept_descriptors});
    }
    // Each frame's answers leave once what they tell of is written.
    void Pump(VRL::Connector& client) {
        for (int frame = 0; frame < 6; ++frame) {
            client.Update();
            server->Poll();
            server->Settle();
        }
    }

    std::vector<Area::Setup> areas = std::exchange(Area::All(), {});
    TempFolder folder;
    std::unique_ptr<Server> server;
};

TEST_F(InProcess, UnknownRequestIsALoudError) {
    Start();
    game.SendPacket(C2G_TimeSync());
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(game);
    EXPECT_THAT(game.events.back(), HasSubstr("101 C2G_TimeSync"));
    EXPECT_THAT(server->TakeErrors(), ElementsAre(HasSubstr("C2G_TimeSync")));
}

TEST_F(InProcess, ARefusedRequestIsLoggedWithItsReasonAndConnection) {
    Start();
    server->GetRoutes().On(C2G_TimeSync::kType, [](Peer&, const VRL::Packet&) { Refuse("Not now."); });
    LogCapture log;
    game.SendPacket(C2G_TimeSync());
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(game);
    EXPECT_TRUE(log.Has("the Game server refuses C2G_TimeSync of 127.0.0.1:")) << Join("\n", log.warnings);
    EXPECT_TRUE(log.Has("(connection ")) << Join("\n", log.warnings);
    EXPECT_TRUE(log.Has("): Not now.")) << Join("\n", log.warnings);
}

// A request that needs a login, sent before it, is the peer's fault: it ends the connection and is kept with its
// connection among the bad requests, not among the stand-in's own errors, which name their connection too.
TEST_F(InProcess, ARequestBeforeTheLoginIsThePeersFaultAndAFailureNamesItsConnection) {
    Start();
    server->GetRoutes().On(C2G_TimeSync::kType, [](Peer& peer, const VRL::Packet&) { peer.GetAccount(); });
    server->GetRoutes().On(C2G_CouponInput::kType, [](Peer&, const VRL::Packet&) { throw Error("Broken."); });
    LogCapture log;
    game.SendPacket(C2G_TimeSync());
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(game);
    EXPECT_THAT(game.events.back(), HasSubstr("101 The connection has not logged in"));
    const std::string connection = "the Game server, connection 1 from 127.0.0.1:";
    EXPECT_THAT(
        server->TakeBadRequests(),
        ElementsAre(AllOf(HasSubstr(connection), HasSubstr(": C2G_TimeSync: The connection has not logged in"))));
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_TRUE(log.Has("a bad request on " + connection)) << Join("\n", log.warnings);

    Client<VRL::VersionKeyConnector> other("GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>);
    other.SendPacket(C2G_CouponInput());
    other.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(other);
    EXPECT_THAT(server->TakeErrors(), ElementsAre(AllOf(HasSubstr("the Game server, connection 2 from 127.0.0.1:"),
                                                        HasSubstr(": C2G_CouponInput: Broken."))));
    EXPECT_THAT(server->TakeBadRequests(), IsEmpty());
}

TEST_F(InProcess, FixedRepliesComeFromJsonAndAreCheckedAtTheStart) {
    const std::string file = folder / "data/replies/sample.json";
    WriteFileAtomically(file,
                        R"json({"C2G_TimeSync": {"G2C_TimeSyncAck": {"interval": "$(game)", "server_time": "now+1h"},
                                                   "G2C_CouponInputAck": {}}})json");
    Start();
    game.SendPacket(C2G_TimeSync());
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Game));
    Pump(game);
    EXPECT_EQ(times.at(0).interval, server->Ports().game);
    EXPECT_EQ(times.at(0).server_time, server->Now().AddHours(1));
    EXPECT_EQ(coupons.size(), 1u);

    WriteFileAtomically(file, R"({"C2G_TimeSync": {"G2C_TimeSyncAck": {"intervall": 1}}})");
    EXPECT_THROW(Start(), Error);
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
    Start();
    LogCapture log;
    for (int listing = 0; listing < 3; ++listing) {
        const List<Account*> known = server->GetAccounts().Known();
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
    for (int listing = 0; listing < 3; ++listing) {
        List<std::string> read;
        server->GetAccounts().ReadEach([&](Account& account) {
            account.Section<P_LoginV2Data>("world");
            read.Add(account.Name());
        });
        EXPECT_THAT(read, ElementsAre("ann"));
    }
    EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr("account-bob.json"), HasSubstr("world"))));
    EXPECT_THROW(server->GetAccounts().Find("bob")->Section<P_LoginV2Data>("world"), BadSection);
}

TEST_F(InProcess, ContentConnectionsReportToTheirOwner) {
    Start();
    server->GetRoutes().Accept<C2CS_SetPingCheckEnable>();
    std::vector<std::string> heard;
    ContentServerHooks hooks;
    hooks.on_raid_connected = Bind(
        this, [&](ContentServer&, bool success, bool fast) { heard.push_back(Format("up {0} {1}", success, fast)); });
    hooks.on_raid_disconnected =
        Bind(this, [&](ContentServer&, int code, const std::string&) { heard.push_back(Format("down {0}", code)); });
    hooks.on_chat_disconnected = Bind(this, [&](int code) { heard.push_back(Format("chat down {0}", code)); });
    hooks.account_player_idx = []() -> int64_t { return 8; };
    ContentServer raid("Local", Configuration(), eContentServerFlags::Raid, {.version = "1.2"}, hooks);
    const auto reconnect = [&] {
        raid.FastReconnect("French");
        Pump(raid);
    };

    raid.SetDontCheckOnDisconnect(true);  // left over from closing a dead connection
    raid.ConnectTo(kHost, server->Ports().content, server->IssueKey(ServerKind::Content), 7, 2, "English");
    raid.Update();
    EXPECT_THAT(heard, IsEmpty());
    Pump(raid);
    server->Execute("drop raid 2005");
    Pump(raid);

    EXPECT_EQ(raid.SendPacket(C2CS_SetPingCheckEnable()), VRL::SendPacketResult::NotConnected);
    server->Execute("listen content off");
    reconnect();
    EXPECT_EQ(raid.SendWaitPacketCount(), 1);
    server->Execute("listen content on");
    reconnect();
    EXPECT_EQ(server->RequestCount(C2CS_SetPingCheckEnable::kType), 1);
    const auto verify =
        Cast<VRL::ContentsVersionKeyPacketVerify>(server->Peers(ServerKind::Content).First()->VerifyPacket());
    EXPECT_EQ(Format("{0} {1} {2}", verify->version, verify->account_idx, verify->localize), "1.2 8 French");

    for (auto content : {eContentServerFlags::Raid, eContentServerFlags::Chat}) {
        raid.SetContentsType(content);
        if (!raid.Connected()) reconnect();
        raid.SetDontCheckOnDisconnect(true);
        raid.Disconnect(-103, "");
    }
    EXPECT_THAT(heard, ElementsAre("up True False", "down 2005", "up False True", "up True True", "chat down -103"));
}

// A client of raw bytes, which never closes by itself. It reads what the stand-in sends, scrambled or plain.
class RawClient {
public:
    explicit RawClient(int port, bool is_scrambled = false) {
        EXPECT_TRUE(socket_->Connect(kHost, port));
        if (is_scrambled) {
            const VRL::ConnectorConfig config = VRL::ConnectorConfig::Load(Configuration(), "GameConnector", "Local");
            scrambler_.emplace(config.Scrambler, config.Scrambler.initial_seed);
        }
    }

    void Send(const VRL::Packet& packet) { Send(VRL::PacketWriteFormatter::Serialize(packet, kFormat)); }
    void Send(ByteSpan bytes) { socket_->Send(bytes); }
    // How much of the bytes the system took at once.
    size_t TrySend(ByteSpan bytes) { return socket_->Send(bytes).bytes; }
    // Lets the system hold little for it either way.
    void ShrinkBuffers() {
        const int size = 4096;
        setsockopt(socket_->Handle(), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        setsockopt(socket_->Handle(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    }
    // Answers the first heartbeat heard, which ends the handshake of a plain connection.
    void AnswerHeartbeat(const VRL::ScramblerSettings& settings) {
        Read();
        ByteSpan input = heard_;
        VRL::FrameCutter cutter;
        while (const auto frame = cutter.Cut(input, nullptr)) {
            if (VRL::IsPingFrame(*frame) || VRL::FrameId(*frame) != ToNumber(VRL::PacketID::HeartbeatId)) continue;
            VRL::WireReader body(VRL::FrameBody(*frame));
            VRL::PacketHeartbeatAck answer;
            answer.heartbeat_key = VRL::Encryptor::NextValue(
                settings, VRL::PacketReadFormatter::Serialize<VRL::PacketHeartbeat>(body, kFormat)->heartbeat_key);
            return Send(answer);
        }
        ADD_FAILURE() << "no heartbeat";
    }
    // The notice of the end among the plain frames heard so far, or nothing.
    std::optional<VRL::PacketDisconnect> Notice() {
        Read();
        ByteSpan input = heard_;
        VRL::FrameCutter cutter;
        std::optional<VRL::Encryptor> scrambler = scrambler_;
        while (const auto frame = cutter.Cut(input, scrambler ? &*scrambler : nullptr)) {
            if (VRL::IsPingFrame(*frame) || VRL::FrameId(*frame) != ToNumber(VRL::PacketID::DisconnectPacketId))
                continue;
            VRL::WireReader body(VRL::FrameBody(*frame));
            return *VRL::PacketReadFormatter::Serialize<VRL::PacketDisconnect>(body, kFormat);
        }
        return std::nullopt;
    }
    bool IsClosed() {
        Read();
        return is_closed_;
    }

private:
    static constexpr VRL::PacketFormatterConfig kFormat{.protocol_version = VRL::kAnyProtocolVersion};

    void Read() {
        for (Bytes buffer(4096);;) {
            const auto read = socket_->Receive(buffer);
            if (read.bytes == 0) {
                is_closed_ |= !read.would_block;
                return;
            }
            heard_.insert(heard_.end(), buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(read.bytes));
        }
    }

    std::unique_ptr<VRL::Socket> socket_ = VRL::Socket::CreateTcp();
    std::optional<VRL::Encryptor> scrambler_;
    Bytes heard_;
    bool is_closed_ = false;
};

// Each refusal of a connection is logged with its server, its peer and its reason, and the connection closes a
// little after the notice, also for a client that never closes it.
TEST_F(InProcess, RefusedConnectionsAreLoggedAndClosedAfterTheNotice) {
    Start();
    LogCapture log;
    VRL::VersionedPacketVerify good_verify;
    good_verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    VRL::VersionedPacketVerify bad_verify;
    bad_verify.verify_string = "Other";
    VRL::PacketHeartbeatAck bad_answer;
    bad_answer.heartbeat_key = 1;

    RawClient stranger(server->Ports().login);
    stranger.Send(bad_verify);
    RawClient forgetful(server->Ports().login);
    forgetful.Send(good_verify);
    forgetful.Send(bad_answer);
    RawClient scrambled(server->Ports().game, true);
    scrambled.Send(Bytes(8, 0));
    game.ConnectTo(kHost, server->Ports().game, server->IssueKey(ServerKind::Content));
    for (int frame = 0; frame < 20; ++frame) {
        game.Update();
        server->Poll();
    }

    struct Case {
        RawClient& client;
        VRL::DisconnectErrorCode code;
        const char* line;
    };
    for (const Case& refused :
         {Case{stranger, VRL::DisconnectErrorCode::VerifyError, "Wrong verify string Other"},
          Case{forgetful, VRL::DisconnectErrorCode::HeartbeatFirstError, "Wrong heartbeat answer"},
          Case{scrambled, VRL::DisconnectErrorCode::DecryptError, "Decrypt Error"}}) {
        SCOPED_TRACE(refused.line);
        const auto notice = refused.client.Notice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->error_code, ToNumber(refused.code));
        EXPECT_FALSE(refused.client.IsClosed());
        EXPECT_TRUE(log.warnings.Exists([&](const std::string& line) {
            return line.find("server refuses 127.0.0.1:") != std::string::npos &&
                   line.find(Format("{0} {1}", refused.code, refused.line)) != std::string::npos;
        })) << Join("\n", log.warnings);
    }
    EXPECT_THAT(game.events, ElementsAre("connected", "108 Unknown connection key"));
    EXPECT_TRUE(log.Has("the Game server refuses 127.0.0.1:"));
    EXPECT_TRUE(log.Has("InvalidConnectionKey Unknown connection key"));

    server->GetClock().Step(TimeSpan::FromSeconds(3));
    server->Poll();
    EXPECT_TRUE(stranger.IsClosed());
    EXPECT_TRUE(forgetful.IsClosed());
    EXPECT_TRUE(scrambled.IsClosed());
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// A faulty frame is reported with the connection that sent it and, once its id is read, the packet.
TEST_F(InProcess, AFaultyFrameIsReportedWithItsConnectionAndPacket) {
    Start();
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    Bytes short_body = VRL::PacketWriteFormatter::Serialize(verify, {.protocol_version = VRL::kAnyProtocolVersion});
    short_body.resize(short_body.size() - 3);
    short_body[0] = static_cast<uint8_t>(short_body.size());
    short_body[1] = static_cast<uint8_t>(short_body.size() >> 8);

    RawClient bad_length(server->Ports().login);
    bad_length.Send(Bytes{1, 0});
    RawClient short_packet(server->Ports().login);
    short_packet.Send(short_body);
    for (int frame = 0; frame < 6; ++frame) server->Poll();

    EXPECT_EQ(bad_length.Notice().value().error_code, ToNumber(VRL::DisconnectErrorCode::PacketInputError));
    EXPECT_TRUE(short_packet.Notice());
    const auto connection = [&](int index) {
        return Format("the Login server, connection {0} from 127.0.0.1:", index);
    };
    EXPECT_THAT(server->TakeErrors(),
                ElementsAre(AllOf(HasSubstr(connection(1)), HasSubstr("frame 1: Invalid packet length : 1")),
                            AllOf(HasSubstr(connection(2)), HasSubstr("frame 1: VersionedPacketVerify (id "),
                                  HasSubstr("Unable to read beyond the end"))));
}

// A client that sends its verify packet and never answers the heartbeat is held to a few requests, kept for the end of
// the handshake, and is closed for its silence however much it sends; the requests reach no handler.
TEST_F(InProcess, AClientThatNeverAnswersTheHeartbeatIsHeldToAFewFramesAndClosedForItsSilence) {
    Start(TimeSpan::FromSeconds(0.3));
    server->GetRoutes().Accept<C2L_Test>();
    LogCapture log;
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    const Bytes small =
        VRL::PacketWriteFormatter::Serialize(C2L_Test(), {.protocol_version = VRL::kAnyProtocolVersion});
    // A request of the largest frame, with a body that is read only once the handshake is over.
    Bytes large;
    VRL::AppendInt16(large, VRL::kMaxFrameSize);
    VRL::AppendInt16(large, VRL::FrameId(small));
    large.resize(VRL::kMaxFrameSize, 0x55);

    RawClient flooding(server->Ports().login);
    flooding.Send(verify);
    RawClient trickling(server->Ports().login);
    trickling.Send(verify);
    for (int frame = 0; frame < 64; ++frame) {
        flooding.Send(large);
        server->Poll();
    }
    const auto flooded = flooding.Notice();
    ASSERT_TRUE(flooded);
    EXPECT_EQ(flooded->error_code, ToNumber(VRL::DisconnectErrorCode::HeartbeatFirstError));
    EXPECT_TRUE(log.Has("and no answer to the heartbeat")) << Join("\n", log.warnings);

    // Pings count among those frames, verified or not: each has its answer kept for a client that may read none.
    for (const bool verifies : {true, false}) {
        RawClient pinging(server->Ports().login);
        if (verifies) pinging.Send(verify);
        pinging.Send(Bytes(2 * 65, 0));
        for (int poll = 0; poll < 4; ++poll) server->Poll();
        const auto refused = pinging.Notice();
        ASSERT_TRUE(refused) << (verifies ? "verified" : "not verified");
        EXPECT_EQ(refused->error_code, ToNumber(VRL::DisconnectErrorCode::HeartbeatFirstError));
    }

    for (int step = 0; step < 6 && !trickling.Notice(); ++step) {
        trickling.Send(small);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server->GetClock().Step(TimeSpan::FromSeconds(0.1));
        server->Poll();
    }
    const auto silent = trickling.Notice();
    ASSERT_TRUE(silent) << "each request counted as heard";
    EXPECT_EQ(silent->error_code, ToNumber(VRL::DisconnectErrorCode::PingCheckError));
    EXPECT_EQ(server->RequestCount(C2L_Test::kType), 0);
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// A client that sends and reads nothing, such as one that only pings, is handled and read no further once answers to
// it wait unsent, so that what it sends waits in the system's buffers rather than the stand-in's answers in its memory:
// also when a read holds many more requests than the bound has room for answers.
TEST_F(InProcess, AClientThatReadsNothingIsReadNoFurther) {
    Start();
    // Each request is answered with a list of worlds that fills a frame.
    server->GetRoutes().On(C2L_Test::kType, [](Peer& peer, const VRL::Packet&) {
        L2C_GetServerListAck worlds;
        const auto world = MakeShared<P_LoginV2Data>();
        world->name = std::string(30000, 'w');
        worlds.loginv2_list = ShareList<Shared<P_LoginV2Data>>({world});
        peer.Send(worlds);
    });
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    RawClient asking(server->Ports().login);
    asking.Send(verify);
    for (int poll = 0; poll < 4; ++poll) server->Poll();
    asking.AnswerHeartbeat(VRL::ConnectorConfig::Load(Configuration(), "LoginConnector", "Local").Scrambler);
    for (int poll = 0; poll < 4; ++poll) server->Poll();
    ASSERT_FALSE(asking.Notice());
    asking.ShrinkBuffers();

    const Bytes request =
        VRL::PacketWriteFormatter::Serialize(C2L_Test(), {.protocol_version = VRL::kAnyProtocolVersion});
    Bytes requests;
    for (int i = 0; i < 1024; ++i) requests.insert(requests.end(), request.begin(), request.end());
    size_t asked = 0;
    for (int idle = 0; asked < 4096 && idle < 20;) {
        const size_t sent = asking.TrySend(requests) / request.size();
        asked += sent;
        idle = sent == 0 ? idle + 1 : 0;
        server->Poll();
    }
    // Each answer takes 30 KB: without a bound the stand-in would keep 120 MB of them. Besides the 4 MB that it keeps,
    // the system holds some for the connection.
    EXPECT_LT(server->RequestCount(C2L_Test::kType), 400) << "every request was answered";
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// A connection of raw bytes that the stand-in may close, with a descriptor of its own alone.
class BareConnection {
public:
    explicit BareConnection(int port) : handle_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, kHost, &address.sin_addr);
        EXPECT_EQ(connect(handle_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << errno;
    }
    BareConnection(const BareConnection&) = delete;
    ~BareConnection() {
        if (handle_ >= 0) close(handle_);
    }

    void Send(const std::string& text) { EXPECT_GT(send(handle_, text.data(), text.size(), MSG_NOSIGNAL), 0); }
    // Whether the stand-in closed it within a second: what it sent before is read and passed over.
    bool IsClosed() {
        char buffer[4096];
        for (int round = 0; round < 100; ++round) {
            pollfd waiting{handle_, POLLIN, 0};
            if (poll(&waiting, 1, 10) <= 0) continue;
            const ssize_t read = recv(handle_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (read == 0 || (read < 0 && errno == ECONNRESET)) return true;
        }
        return false;
    }

private:
    int handle_;
};

// Until it ends, the process may hold only a few more descriptors than it has.
class FewDescriptors {
public:
    explicit FewDescriptors(int more) {
        getrlimit(RLIMIT_NOFILE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = std::min<rlim_t>(old_.rlim_cur, OpenCount() + more);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~FewDescriptors() {
        for (int handle : fillers_) close(handle);
        setrlimit(RLIMIT_NOFILE, &old_);
    }

    // Takes every descriptor that is left.
    void TakeAll() {
        for (int handle; (handle = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers_.push_back(handle);
    }
    void Give(int count) {
        for (; count > 0 && !fillers_.empty(); --count) {
            close(fillers_.back());
            fillers_.pop_back();
        }
    }

private:
    static rlim_t OpenCount() { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); }

    rlimit old_{};
    std::vector<int> fillers_;
};

// The stand-in keeps descriptors back from the connections of its clients: once only those are left, it turns the
// connections that come away, and a player signed in before still has its requests answered, which read and write
// files. Out of descriptors altogether, it turns them away as well and serves on.
TEST_F(InProcess, ARunOutOfDescriptorsTurnsNewConnectionsAwayAndServesOn) {
    constexpr int kKept = 16;
    WriteFileAtomically(folder / "data/accounts/sample/world.json", R"({"user_level": 5})");
    Start(ServerOptions().silence_limit, kKept);
    server->GetRoutes().On(C2G_TimeSync::kType, [&](Peer& peer, const VRL::Packet&) {
        const Json sample = Json::Parse(ReadTextFile(folder / "data/accounts/sample/world.json"));
        peer.GetAccount().Section<P_LoginV2Data>("world").user_level = sample["user_level"].AsInt() + 1;
        peer.Send(G2C_TimeSyncAck());
    });
    game.ConnectTo(kHost, server->Ports().game,
                   server->IssueKey(ServerKind::Game, &server->GetAccounts().Open("ann", "sample")));
    Pump(game);
    ASSERT_THAT(game.TakeEvents(), ElementsAre("connected", "verified"));
    LogCapture log;
    {
        FewDescriptors limit(kKept + 8);
        // Each connection takes two descriptors of this process: the client's and the stand-in's.
        std::vector<std::unique_ptr<BareConnection>> crowd;
        while (crowd.size() < 20 && !log.Has("turned away")) {
            crowd.push_back(std::make_unique<BareConnection>(server->Ports().login));
            server->Poll();
        }
        EXPECT_TRUE(log.Has("the Login server is out of descriptors and turned away 1")) << Join("\n", log.warnings);
        EXPECT_TRUE(crowd.back()->IsClosed());
        EXPECT_FALSE(crowd.front()->IsClosed());

        game.SendPacket(C2G_TimeSync());
        Pump(game);
        EXPECT_EQ(times.size(), 1u);
        EXPECT_THAT(ReadTextFile(folder / "state/account-ann.json"), HasSubstr(R"("user_level": 6)"));

        limit.TakeAll();
        limit.Give(1);
        BareConnection refused(server->Ports().login);
        EXPECT_NO_THROW(server->Poll());
        EXPECT_TRUE(refused.IsClosed());
        EXPECT_EQ(std::ranges::count_if(log.warnings, [](const auto& line) { return Contains(line, "turned away"); }),
                  2);
    }
    EXPECT_TRUE(game.Connected());
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// One client's burst is handled turn by turn: another client's request that comes after it is answered long before the
// burst's end.
TEST_F(InProcess, AnotherClientIsServedBetweenTheTurnsOfABurst) {
    Start();
    std::vector<std::string> handled;
    server->GetRoutes().On(C2L_Test::kType, [&](Peer& peer, const VRL::Packet&) {
        handled.push_back(peer.SocketIndex() == 1 ? "burst" : "other");
    });
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    const VRL::ScramblerSettings settings =
        VRL::ConnectorConfig::Load(Configuration(), "LoginConnector", "Local").Scrambler;
    RawClient bursting(server->Ports().login);
    RawClient other(server->Ports().login);
    for (RawClient* client : {&bursting, &other}) {
        client->Send(verify);
        for (int poll = 0; poll < 4; ++poll) server->Poll();
        client->AnswerHeartbeat(settings);
    }
    for (int poll = 0; poll < 4; ++poll) server->Poll();

    const Bytes request =
        VRL::PacketWriteFormatter::Serialize(C2L_Test(), {.protocol_version = VRL::kAnyProtocolVersion});
    Bytes burst;
    for (int i = 0; i < 2000; ++i) burst.insert(burst.end(), request.begin(), request.end());
    bursting.Send(burst);
    other.Send(request);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server->Settle();

    ASSERT_EQ(std::ranges::count(handled, "burst"), 2000);
    const auto other_at = std::ranges::find(handled, "other") - handled.begin();
    EXPECT_LT(other_at, 100) << "the other client waited for the burst";
    EXPECT_THAT(server->TakeErrors(), IsEmpty());
}

// A connection that sends no whole frame for longer than the limit, on the clock and in real time, is closed; one that
// talks stays, and so does one that has turned its pings off for a while, until that while is over.
TEST_F(StandinTest, AConnectionSilentPastTheLimitIsClosed) {
    StandinProcess standin{{"--manual-clock", "--silence-limit", "0.3"}};
    const auto pump = [&] {
        for (int frame = 0; frame < 6; ++frame) {
            login.Update();
            game.Update();
            standin.Sync();
        }
    };
    login.ConnectTo(kHost, standin.Ports().login);
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game")));
    pump();
    C2G_SetPingCheckEnable pause;
    pause.disable_timeout = 1;
    game.SendPacket(pause);
    BareConnection quiet(standin.Ports().login);
    BareConnection half_frame(standin.Ports().game);
    half_frame.Send("\x01");
    pump();

    // The login connection talks just before the clock moves on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    login.SendPacket(C2L_Test());
    login.Update();
    standin.Step(0.5);
    pump();
    EXPECT_TRUE(quiet.IsClosed());
    EXPECT_TRUE(half_frame.IsClosed());
    EXPECT_THAT(login.TakeEvents(), ElementsAre("connected", "verified"));
    EXPECT_THAT(game.TakeEvents(), ElementsAre("connected", "verified"));
    EXPECT_EQ(tests.size(), 1u);

    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    standin.Step(1.5);
    pump();
    EXPECT_THAT(game.TakeEvents(), ElementsAre("109 Silent for too long"));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Slow web clients, that began a request and fell silent or send a byte at a time, hold up no other request. (One
// that sends nothing at all is closed after a few seconds in any case.)
TEST_F(InProcess, SlowWebClientsHoldUpNoOtherRequest) {
    WriteFileAtomically(folder / "data/www/a/b.txt", "content");
    Start();
    const int port = server->Ports().http;
    std::vector<std::unique_ptr<BareConnection>> slow;
    // More than a pool with a thread for each core would have.
    const int count = static_cast<int>(std::max(8u, std::thread::hardware_concurrency())) + 6;
    for (int i = 0; i < count; ++i) {
        slow.push_back(std::make_unique<BareConnection>(port));
        slow.back()->Send("GET /a/");
    }
    // The host has taken them all before the request comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 1; i < count; i += 2) slow[i]->Send("b");

    const auto socket = VRL::Socket::CreateTcp();
    ASSERT_TRUE(socket->Connect(kHost, port));
    socket->Send(AsBytes(std::string("GET /a/b.txt HTTP/1.1\r\nConnection: close\r\n\r\n")));
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (Bytes buffer(4096); std::chrono::steady_clock::now() < deadline;) {
        VRL::WaitUntilReadable({socket->Handle()}, 100);
        const auto read = socket->Receive(buffer);
        if (read.bytes == 0 && !read.would_block) break;
        answer += AsText(ByteSpan(buffer).first(read.bytes));
    }
    EXPECT_THAT(answer, testing::EndsWith("content"));
}

// The whole answer, status line included.
std::string Fetch(int port, const std::string& request, const std::string& rest = "\r\n") {
    const auto socket = VRL::Socket::CreateTcp();
    socket->Connect(kHost, port);
    socket->Send(AsBytes(request + " HTTP/1.1\r\nConnection: close\r\n" + rest));
    std::string answer;
    for (Bytes buffer(4096);;) {
        VRL::WaitUntilReadable({socket->Handle()}, 100);
        const auto read = socket->Receive(buffer);
        if (read.bytes == 0 && !read.would_block) return answer;
        answer += AsText(ByteSpan(buffer).first(read.bytes));
    }
}

// A start on the same state takes every last port again where it is free, the web host's and the control port's too,
// though the last run's web connections linger: a client's line of ports leads to the stand-in started again.
TEST_F(InProcess, AStartWithTheSameStateTakesTheLastPortsAgainWhereFree) {
    WriteFileAtomically(folder / "data/www/a.txt", "content");
    Start();
    const LocalPorts first = server->Ports();
    EXPECT_THAT(Fetch(first.http, "GET /a.txt"), testing::EndsWith("content"));
    Start();
    EXPECT_EQ(server->Ports().ToString(), first.ToString());
    EXPECT_THAT(Fetch(first.http, "GET /a.txt"), testing::EndsWith("content"));

    server.reset();
    const VRL::Listener game(first.game), web(first.http), control(first.control);
    Start();
    const LocalPorts moved = server->Ports();
    EXPECT_NE(moved.game, first.game) << "taken meanwhile";
    EXPECT_NE(moved.http, first.http) << "taken meanwhile";
    EXPECT_NE(moved.control, first.control) << "taken meanwhile";
    EXPECT_EQ(moved.login, first.login);
    EXPECT_EQ(moved.content, first.content);
    EXPECT_THAT(Fetch(moved.http, "GET /a.txt"), testing::EndsWith("content"));
}

TEST_F(InProcess, WebHostServesFilesPostsAndFaults) {
    WriteFileAtomically(folder / "data/www/a/b.txt", "content");
    WriteFileAtomically(folder / "data/secret.txt", "secret");
    Start();
    const int port = server->Ports().http;

    server->Execute("refuse /a/ 503");
    EXPECT_THAT(Fetch(port, "GET /a/b.txt"), HasSubstr(" 503 "));
    EXPECT_THAT(Fetch(port, "GET /a/b.txt"), testing::EndsWith("content"));
    EXPECT_EQ(server->Execute("count /a"), "2");
    for (const char* path : {"GET /missing", "GET /a", "GET /../secret.txt", "GET /%2e%2e/secret.txt"}) {
        EXPECT_THAT(Fetch(port, path), HasSubstr(" 404 ")) << path;
    }
    EXPECT_THAT(Fetch(port, "GET /slow?seconds=0.01"), testing::EndsWith("late"));
    EXPECT_THAT(Fetch(port, "POST /echo",
                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 7\r\n\r\nk=a%20b"),
                HasSubstr(R"("fields":{"k":"a b"})"));
    EXPECT_THAT(Fetch(port, "POST /echo", "Content-Type: text/json\r\nContent-Length: 3\r\n\r\n[1]"),
                HasSubstr(R"("body":"[1]")"));
}

}  // namespace
}  // namespace zqd::standin
