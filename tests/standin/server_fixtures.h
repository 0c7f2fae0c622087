#pragma once

// The stand-in as its server tests drive it: run as a program of its own, or in the test's own process, with one,
// two or three players signed in, and on the state that earlier runs left.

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
#include "net/packets/event.h"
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

inline constexpr const char* kHost = "127.0.0.1";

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

inline constexpr auto StageStart = OnStage<C2G_WorldDungeonStageStart>;

inline constexpr auto StageWon = OnStage<C2G_WorldDungeonStageFinish>;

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

    // The mercenaries of a battle's begin, as the player names them.
    static SharedList<Shared<CS_SupportSelectData>> Mercenaries(std::initializer_list<int64_t> mercenaries) {
        auto choices = ShareList<Shared<CS_SupportSelectData>>();
        for (const int64_t mercenary : mercenaries) {
            const auto choice = MakeShared<CS_SupportSelectData>();
            choice->supporter_type = eSUPPORTER_TYPE::Mercenary;
            choice->supporter_idx = mercenary;
            choices->Add(choice);
        }
        return choices;
    }
    // The player, signed in on the game connection, seated alone in a room of the first raid that it made, with the
    // game connection's replies kept in `created`: the seat, or one without a room when none was made.
    Seat OwnRoom(std::vector<G2C_RaidRoomCreateAck>& created, int64_t player_idx) {
        created.clear();
        C2G_RaidRoomCreate create;
        create.raid_idn = 1;
        create.stage = 1;
        game.SendPacket(create);
        PumpAll();
        if (created.size() != 1 || !created[0].raid_room_connection) return Seat();
        return TakeSeat(created[0].raid_room_connection->raid_key, player_idx);
    }
    // The begin of a battle that the player on the game connection fights alone in a room of its own with the
    // mercenaries named, which it leaves after; the game connection's replies are kept in the lists given.
    struct Replies {
        std::vector<G2C_RaidRoomCreateAck>& created;
        std::vector<G2C_RaidBattlePrepareAck>& prepared;
    };
    G2C_RaidBattlePrepareAck BattleAlone(Replies replies, int64_t player_idx,
                                         std::initializer_list<int64_t> mercenaries) {
        Seat alone = OwnRoom(replies.created, player_idx);
        if (!*alone.room) return G2C_RaidBattlePrepareAck();
        Ready(*alone.connection, *alone.room, player_idx);
        PumpWith({alone.connection.get()});
        C2G_RaidBattlePrepare prepare;
        prepare.raid_idn = 1;
        prepare.is_leader = true;
        prepare.mercenary_support_list = Mercenaries(mercenaries);
        const G2C_RaidBattlePrepareAck reply = Ask(game, replies.prepared, prepare);
        C2CS_RaidRoomExit leaving;
        leaving.raid_key = *alone.room;
        leaving.player_idx = player_idx;
        alone.connection->SendPacket(leaving);
        PumpWith({alone.connection.get()});
        return reply;
    }

    Client<VRL::VersionKeyConnector> third{"GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>};
    std::vector<G2C_FriendSearchAck> found_[3];
    std::vector<G2C_RaidRoomListGetAck> room_lists_;
    std::vector<G2C_RaidRoomEnterAck> room_entries_;
};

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
                                                        .answers_in_commands = answers_in_commands,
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
    // For the next Start.
    bool answers_in_commands = false;
    std::unique_ptr<Server> server;
};

}  // namespace zqd::standin
