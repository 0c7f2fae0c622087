// A stand-in killed at any moment and started again on its state: what a client was told is kept, a web post as a
// game request, a finish whose answer the kill lost hears that answer when it is sent again, and a save of two
// accounts keeps both or neither.

#include <signal.h>

#include <atomic>
#include <mutex>

#include "base/partial_file.h"
#include "net/packets/duel.h"
#include "net/packets/web_board.h"
#include "standin/areas/guilds.h"
#include "tests/standin/raw_client.h"
#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using namespace GuildBoard;
using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr int64_t kGuild = 1;

// Holds back the writes of the state files whose path holds `part`, as a slow disk would, until `may_write` is set or
// 10 s have passed; `is_writing` tells that one has begun, and `was_written` that it has ended.
void HoldWritesOf(const std::string& part, std::atomic<bool>& is_writing, const std::atomic<bool>& may_write,
                  std::atomic<bool>* was_written = nullptr) {
    PartialFile::SetWatch([part, &is_writing, &may_write, was_written](const std::string& path) {
        if (!Contains(path, part)) return;
        is_writing = true;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!may_write && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        if (was_written) *was_written = true;
    });
}

// Ends the handshakes of plain clients of the login port.
void GreetLoginClients(Server& server, std::initializer_list<RawClient*> clients) {
    VRL::VersionedPacketVerify verify;
    verify.verify_string = "ZQD." + RequestIds(ServerKind::Login).Info().Name();
    const VRL::ScramblerSettings settings =
        VRL::ConnectorConfig::Load(Configuration(), "LoginConnector", "Local").Scrambler;
    for (RawClient* client : clients) {
        client->Send(verify);
        for (int poll = 0; poll < 4; ++poll) server.Poll();
        client->AnswerHeartbeat(settings);
    }
    for (int poll = 0; poll < 4; ++poll) server.Poll();
}

// The body of the answer to a JSON post, or none when the stand-in gave no whole answer of 200, as when it is gone.
std::optional<std::string> TryPostJson(int port, const std::string& path, const std::string& body) {
    const std::unique_ptr<VRL::Socket> socket = VRL::Socket::CreateTcp();
    if (!socket->Connect(kHost, port)) return std::nullopt;
    const std::string request = Format(
        "POST {0} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: {1}\r\n"
        "Connection: close\r\n\r\n{2}",
        path, body.size(), body);
    if (socket->Send(AsBytes(request)).bytes != request.size()) return std::nullopt;
    std::string heard;
    for (const auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
        VRL::WaitUntilReadable({socket->Handle()}, 20);
        Bytes buffer(65536);
        const VRL::Socket::Transfer read = socket->Receive(buffer);
        if (read.bytes == 0 && !read.would_block) break;
        heard += AsText(ByteSpan(buffer).first(read.bytes));
    }
    const size_t head_end = heard.find("\r\n\r\n");
    if (!heard.starts_with("HTTP/1.1 200") || head_end == std::string::npos) return std::nullopt;
    const std::string head = ToLower(heard.substr(0, head_end));
    const size_t length_at = head.find("content-length:");
    if (length_at == std::string::npos) return std::nullopt;
    const auto length =
        TryParse<size_t>(Trim(head.substr(length_at + 15, head.find("\r\n", length_at) - length_at - 15)));
    std::string answer = heard.substr(head_end + 4);
    if (!length || answer.size() != *length) return std::nullopt;
    return answer;
}

std::optional<std::string> PostJson(int port, const std::string& path, const std::string& body) {
    try {
        return TryPostJson(port, path, body);
    } catch (const Error&) {
        return std::nullopt;
    }
}

class KilledRuns : public EarlierRuns {
protected:
    // The guild master, signed in on a connection of the run, and the guild board's key that the game server hands
    // it, with its account.
    struct Master {
        std::string key;
        int64_t account_idx = 0;
    };
    Master SignInMaster() {
        auto& player = players["master"];
        player =
            std::make_unique<GameClient>("GameConnector", VRL::kPacketIdType<PID_G2C>, VRL::kPacketIdType<PID_C2G>);
        player->ConnectTo(kHost, run->Ports().game, Parse<int64_t>(run->Command("key game veteran")));
        Pump();
        Master master;
        const auto config = Ask("master", C2G_GuildBoardInfoGet(), player->Kept<G2C_GuildBoardInfoGetAck>());
        if (config.guild_board_config) master.key = config.guild_board_config->public_key;
        const auto guild = Ask("master", C2G_GuildInfoGet(), player->Kept<G2C_GuildInfoGetAck>());
        const auto me = OrEmpty(guild.user_list).Find([](const auto& each) { return each->nickname == "Ashenvow"; });
        if (me) master.account_idx = me->account_idx;
        return master;
    }

    // Every general post of the guild's board, by its number, as its pages show it.
    std::map<int, std::string> ReadBoard(const Master& master) {
        std::map<int, std::string> posts;
        for (int page = 1;; ++page) {
            GB_GetGuildBoardList list;
            list.public_key = master.key;
            list.guild_idx = kGuild;
            list.row_size = 100;
            list.now_page = page;
            const std::optional<std::string> answer =
                PostJson(run->Ports().http, "/guildboard/list", VRL::ToJson(list).ToString());
            if (!answer) {
                ADD_FAILURE() << "the board's page " << page << " was not answered";
                return posts;
            }
            GB_GetGuildBoardListAck reply;
            VRL::ReadJson(Json::Parse(*answer), reply, {.ignore_unknown_keys = true});
            for (const auto& post : reply.GuildBoardInfo) {
                EXPECT_TRUE(posts.emplace(post->BoardIdx, post->Content).second)
                    << "two posts of number " << post->BoardIdx;
            }
            if (reply.GuildBoardInfo.IsEmpty() || static_cast<int>(posts.size()) >= reply.TotalRowCount) return posts;
        }
    }
};

// The guild's master posts in a loop on eight connections at once, and the stand-in is killed the moment that an answer
// comes: after every start on the same state, each post that was answered with its number is there under that number,
// and no number is given twice, neither to two posts nor again after the kill.
TEST_F(KilledRuns, EveryAnsweredPostOutlivesAKill) {
    std::map<int, std::string> answered;
    int written = 0;
    for (const int kill_after : {1, 6, 15, 40, 3, 25, 9, 2, 30, 12, 5, 20}) {
        StartAgain();
        const Master master = SignInMaster();
        ASSERT_FALSE(master.key.empty());
        ASSERT_NE(master.account_idx, 0);
        const std::map<int, std::string> before = ReadBoard(master);
        for (const auto& [idx, content] : answered)
            EXPECT_EQ(before.contains(idx) ? before.at(idx) : "", content) << idx;

        const pid_t pid = run->Pid();
        std::mutex mutex;
        std::atomic<int> answers = 0;
        std::atomic<int> next = written;
        std::vector<std::thread> writers;
        for (int writer = 0; writer < 8; ++writer) {
            writers.emplace_back([&] {
                // Until the stand-in is gone, within bounds.
                for (int post = 0; post < 500; ++post) {
                    GB_WriteGuildBoard write;
                    write.public_key = master.key;
                    write.guild_idx = kGuild;
                    write.account_idx = master.account_idx;
                    write.board_type = 2;
                    write.content = Format("Post {0}", ++next);
                    const std::optional<std::string> answer =
                        PostJson(run->Ports().http, "/guildboard/write", VRL::ToJson(write).ToString());
                    if (!answer) return;
                    GB_WriteGuildBoardAck reply;
                    VRL::ReadJson(Json::Parse(*answer), reply, {.ignore_unknown_keys = true});
                    if (reply.ErrorCode != 0) {
                        ADD_FAILURE() << reply.ErrorCode << " " << reply.ErrorMsg;
                        return;
                    }
                    {
                        const std::lock_guard lock(mutex);
                        const bool is_new = answered.emplace(reply.BoardIdx, write.content).second;
                        EXPECT_TRUE(is_new) << "number " << reply.BoardIdx << " given twice";
                    }
                    if (++answers == kill_after) kill(pid, SIGKILL);
                }
            });
        }
        for (std::thread& writer : writers) writer.join();
        written = next;
        EXPECT_GE(answers, kill_after);
    }
    StartAgain();
    const std::map<int, std::string> last = ReadBoard(SignInMaster());
    for (const auto& [idx, content] : answered) EXPECT_EQ(last.contains(idx) ? last.at(idx) : "", content) << idx;
}

// A won stage's finish sent again on the stand-in started anew hears the answer that it was first given, whether the
// client heard it or a kill kept it from the client, after each restart, and the win is paid once.
TEST_F(KilledRuns, AFinishSentAgainAfterARestartHearsItsFirstAnswerAndIsPaidOnce) {
    const std::string device = "device-a";
    const auto finish = [&](int stage) {
        auto& finishes = Replies<G2C_WorldDungeonStageFinishAck>(device);
        const auto reply = Ask(device, StageWon(1, stage), finishes);
        EXPECT_EQ(finishes.size(), 1u) << "refused: " << testing::PrintToString(players.at(device)->events);
        EXPECT_EQ(reply.stage_idx, stage);
        return VRL::ToJson(reply);
    };
    StartAgain();
    SignIn(device);
    Ask(device, StageStart(1, 1), Replies<G2C_WorldDungeonStageStartAck>(device));
    const Json heard = finish(1);
    StartAgain();
    const int64_t gold = SignIn(device).point_data->gold;
    EXPECT_EQ(finish(1), heard);
    EXPECT_EQ(SignIn(device).point_data->gold, gold) << "paid once";

    // The next stage's win is written, and its answer lost as the stand-in is killed.
    Ask(device, StageStart(1, 2), Replies<G2C_WorldDungeonStageStartAck>(device));
    run->Command("mute C2G_WorldDungeonStageFinish");
    auto& lost = Replies<G2C_WorldDungeonStageFinishAck>(device);
    Ask(device, StageWon(1, 2), lost);
    EXPECT_TRUE(lost.empty());
    std::optional<Json> first;
    std::optional<int64_t> paid;
    for (int restart = 0; restart < 2; ++restart) {
        StartAgain();
        const int64_t held = SignIn(device).point_data->gold;
        if (!paid) paid = held;
        EXPECT_GT(held, gold) << "the win was kept";
        const Json answer = finish(2);
        if (!first) first = answer;
        EXPECT_EQ(answer, *first) << restart;
        EXPECT_EQ(SignIn(device).point_data->gold, *paid) << "paid once, after restart " << restart;
    }
    EXPECT_EQ(run->TakeErrors(), "");
}

// A duel won over another player swaps the two players' places and enters it in both histories, in one save of two
// accounts. The stand-in killed during that save's journal, or between its two files, starts again with both places
// and both histories as they were, or else both as the duel left them, never the one without the other; so too the
// place of a sample rival, kept in a file of its own, and the account of the player who beat it.
TEST_F(KilledRuns, ADuelOfTwoPlayersIsKeptForBothOrNeitherAcrossAKill) {
    struct Standing {
        int64_t ranking = 0;
        int duels = 0;
        List<Shared<CS_DuelUser>> rivals;
    };
    // What each device hears of its duels, on the connection of this run.
    struct Heard {
        std::vector<G2C_DuelInfoGetAck>* infos;
        std::vector<G2C_DuelHistoryGetAck>* histories;
        std::vector<G2C_DuelBattleStartAck>* starts;
    };
    std::map<std::string, Heard> heard;
    const auto standing = [&](const std::string& device) {
        const auto info = Ask(device, C2G_DuelInfoGet(), *heard.at(device).infos);
        const auto history = Ask(device, C2G_DuelHistoryGet(), *heard.at(device).histories);
        return Standing{info.ranking, history.history_list.Count(), OrEmpty(info.duel_user_list)};
    };
    const std::string devices[] = {"device-a", "device-b"};
    const auto sign_in = [&] {
        for (const std::string& device : devices) {
            SignIn(device);
            Replies<G2C_AchievementCompleteNotify>(device);
            heard[device] = {&Replies<G2C_DuelInfoGetAck>(device), &Replies<G2C_DuelHistoryGetAck>(device),
                             &Replies<G2C_DuelBattleStartAck>(device)};
        }
    };
    // The challenger starts a duel against the rival and sends its win, which the stand-in does not outlive.
    const auto win_killed_at = [&](const std::string& challenger, int64_t rival, const std::string& killed_at) {
        C2G_DuelBattleStart start;
        start.duel_user_idx = rival;
        ASSERT_EQ(Ask(challenger, start, *heard.at(challenger).starts).duel_user_idx, rival);
        run->Command("kill-at-write " + killed_at);
        C2G_DuelBattleResult won;
        won.duel_user_idx = rival;
        won.is_victory = true;
        players.at(challenger)->SendPacket(won);
        bool is_killed = false;
        for (int round = 0; round < 20 && !is_killed; ++round) {
            players.at(challenger)->Update();
            try {
                run->Sync();
            } catch (const Error&) {
                is_killed = true;
            }
        }
        ASSERT_TRUE(is_killed);
        StartAgain();
        sign_in();
    };
    StartAgain();
    run->Command("account veteran");
    sign_in();
    int duels = 0;
    // The sample player's history begins with the sample's duels.
    const int a_before = standing(devices[0]).duels;
    const int b_before = standing(devices[1]).duels;
    // The journal takes its name before the accounts are written, and the kill comes halfway through the file named.
    for (const char* killed_at : {"state.journal", "account-*", "account-* 2", "state.journal", "account-* 2"}) {
        SCOPED_TRACE(killed_at);
        const Standing a = standing(devices[0]);
        const Standing b = standing(devices[1]);
        ASSERT_EQ(std::set<int64_t>({a.ranking, b.ranking}), std::set<int64_t>({412, 5000}));
        EXPECT_EQ(a.duels - a_before, b.duels - b_before);
        // The one below challenges the one above, and wins.
        const bool a_challenges = a.ranking > b.ranking;
        const std::string& challenger = devices[a_challenges ? 0 : 1];
        const Standing& rival = a_challenges ? b : a;
        const auto above =
            (a_challenges ? a : b).rivals.Find([&](const auto& each) { return each->ranking == rival.ranking; });
        ASSERT_TRUE(above);
        win_killed_at(challenger, above->duel_user_idx, killed_at);
        if (HasFatalFailure()) return;
        const Standing after = standing(challenger);
        const bool is_kept = std::string_view(killed_at) != "state.journal";
        EXPECT_EQ(after.ranking, is_kept ? rival.ranking : a.ranking + b.ranking - rival.ranking);
        EXPECT_EQ(after.duels, (a_challenges ? a : b).duels + (is_kept ? 1 : 0));
        duels += is_kept ? 1 : 0;
    }
    const Standing a = standing(devices[0]);
    const Standing b = standing(devices[1]);
    EXPECT_EQ(std::set<int64_t>({a.ranking, b.ranking}), std::set<int64_t>({412, 5000}));
    EXPECT_EQ(a.duels - a_before, b.duels - b_before);
    EXPECT_EQ(duels, 3);

    // A win over a sample rival moves the rival in a file of the state beside the account, in the same save.
    const std::string& first = devices[a.ranking < b.ranking ? 0 : 1];
    const auto sample =
        (a.ranking < b.ranking ? a : b).rivals.Find([](const auto& each) { return each->ranking < 412; });
    ASSERT_TRUE(sample);
    win_killed_at(first, sample->duel_user_idx, "account-*");
    if (HasFatalFailure()) return;
    const Standing moved = standing(first);
    EXPECT_EQ(moved.ranking, sample->ranking);
    const auto below =
        moved.rivals.Find([&](const auto& each) { return each->duel_user_idx == sample->duel_user_idx; });
    ASSERT_TRUE(below) << "the rival beaten is offered below";
    EXPECT_EQ(below->ranking, 412);
    EXPECT_EQ(run->TakeErrors(), "");
}

// A web route's answer leaves only once what the route wrote is kept: while its write is slow, the client hears
// nothing, and the game's side and another route that writes nothing go on meanwhile.
TEST_F(InProcess, AWebAnswerLeavesOnceItsWriteIsKept) {
    Area::All() = {[](Routes& routes) {
        routes.http["/note"] = [](Server& server, const HttpRequest& request) {
            server.WriteStateFile(JoinPath(server.StateFolder(), "note.txt"), request.body);
            return HttpResponse{"kept"};
        };
        routes.http["/look"] = [](Server&, const HttpRequest&) { return HttpResponse{"seen"}; };
    }};
    Start();
    std::atomic<bool> is_writing = false;
    std::atomic<bool> may_write = false;
    std::atomic<bool> was_written = false;
    HoldWritesOf("note", is_writing, may_write, &was_written);
    std::optional<std::string> answer;
    std::atomic<bool> is_answered = false;
    std::thread poster([&] {
        answer = PostJson(server->Http().Port(), "/note", "Hello");
        is_answered = true;
    });
    for (const auto until = std::chrono::steady_clock::now() + 10s;
         !is_writing && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(is_writing);
    server->Poll();
    EXPECT_FALSE(was_written) << "the game's side waited for the write";
    EXPECT_EQ(PostJson(server->Http().Port(), "/look", ""), "seen");
    EXPECT_FALSE(was_written) << "a route that writes nothing waited for the other's write";
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(is_answered) << "the answer left before its write was kept";
    may_write = true;
    poster.join();
    PartialFile::SetWatch({});
    EXPECT_EQ(answer, "kept");
    EXPECT_EQ(ReadTextFile(folder / "state/note.txt"), "Hello");
}

// A web answer that tells of what another route changed leaves only once that change is kept: a member who reads the
// guild's board while another member's post is being written hears of the post once it is in its file, and a kill
// meanwhile takes nothing away that the reader was told.
TEST_F(InProcess, AWebAnswerThatReadsAnothersPostWaitsForItsWrite) {
    Area::All() = areas;
    server = std::make_unique<Server>(ServerOptions{.state_folder = folder / "state", .manual_clock = true});
    constexpr int64_t kWriter = 700102;
    constexpr int64_t kReader = 700104;
    GB_WriteGuildBoard write;
    write.public_key = GuildBoardKey(*server, kWriter);
    write.guild_idx = 1;
    write.account_idx = kWriter;
    write.board_type = 2;
    write.content = "Mine";
    GB_GetGuildBoardList list;
    list.public_key = GuildBoardKey(*server, kReader);
    list.guild_idx = 1;
    list.row_size = 3;
    list.now_page = 1;
    std::atomic<bool> is_writing = false;
    std::atomic<bool> may_write = false;
    HoldWritesOf("guild_board-1", is_writing, may_write);
    std::thread writer([&] { PostJson(server->Http().Port(), "/guildboard/write", VRL::ToJson(write).ToString()); });
    for (const auto until = std::chrono::steady_clock::now() + 10s;
         !is_writing && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(is_writing);
    std::optional<std::string> page;
    std::atomic<bool> is_read = false;
    std::thread reader([&] {
        page = PostJson(server->Http().Port(), "/guildboard/list", VRL::ToJson(list).ToString());
        is_read = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(is_read) << "the board was read before the post that it shows was kept";
    may_write = true;
    writer.join();
    reader.join();
    PartialFile::SetWatch({});
    ASSERT_TRUE(page);
    GB_GetGuildBoardListAck shown;
    VRL::ReadJson(Json::Parse(*page), shown, {.ignore_unknown_keys = true});
    ASSERT_FALSE(shown.GuildBoardInfo.IsEmpty());
    EXPECT_EQ(shown.GuildBoardInfo[0]->Content, "Mine");
}

// An answer that only reads an account whose file an earlier kind of stand-in kept, without its summary, leaves while
// the file is written again in today's form; one that changes the account waits for its write all the same, also when
// the account was read in the same request.
TEST_F(InProcess, AnAccountKeptInAnOlderFormIsReadWithoutWaitingForItsFileToBeWrittenAgain) {
    WriteFileAtomically(folder / "data/accounts/sample/world.json", R"({"user_level": 5})");
    WriteFileAtomically(folder / "state/account-ann.json",
                        R"({"sample": "sample", "sections": {"world": {"user_level": 7}}})");
    Area::All() = {[](Routes& routes) {
        const auto level = [](Server& server) -> int& {
            return server.GetAccounts().Find("ann")->Section<P_LoginV2Data>("world").user_level;
        };
        routes.http["/level"] = [level](Server& server, const HttpRequest&) {
            return HttpResponse{std::to_string(level(server))};
        };
        routes.http["/raise"] = [level](Server& server, const HttpRequest&) {
            return HttpResponse{std::to_string(++level(server))};
        };
    }};
    Start();
    std::atomic<bool> is_writing = false;
    std::atomic<bool> may_write = false;
    HoldWritesOf("ann", is_writing, may_write);
    const auto wait_until = [](const std::atomic<bool>& done, std::chrono::milliseconds most) {
        for (const auto until = std::chrono::steady_clock::now() + most;
             !done && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(1ms);
    };
    // Each post on a thread of its own, since the route's wrapper waits for the write.
    const auto post = [&](const std::string& path, std::optional<std::string>& answer, std::atomic<bool>& is_answered) {
        return std::thread([&, path] {
            answer = PostJson(server->Http().Port(), path, "{}");
            is_answered = true;
        });
    };

    std::optional<std::string> read;
    std::atomic<bool> is_read = false;
    std::thread reader = post("/level", read, is_read);
    wait_until(is_read, 5s);
    wait_until(is_writing, 5s);
    EXPECT_TRUE(is_writing) << "the file is written again in today's form";
    EXPECT_TRUE(is_read) << "the answer waited for a write that tells of nothing";
    may_write = true;
    reader.join();
    EXPECT_EQ(read, "7");

    server.reset();
    Start();
    EXPECT_THAT(ReadTextFile(folder / "state/account-ann.json"), HasSubstr(R"("summary")"));
    is_writing = false;
    may_write = false;
    std::optional<std::string> raised;
    std::atomic<bool> is_raised = false;
    std::thread raiser = post("/raise", raised, is_raised);
    wait_until(is_writing, 5s);
    EXPECT_TRUE(is_writing);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(is_raised) << "the answer left before its write was kept";
    may_write = true;
    raiser.join();
    PartialFile::SetWatch({});
    EXPECT_EQ(raised, "8");
    server.reset();
    Start();
    EXPECT_EQ(server->GetAccounts().Find("ann")->Section<P_LoginV2Data>("world").user_level, 8);
    EXPECT_TRUE(server->TakeErrors().IsEmpty());
}

// A player's answer that tells of what another player changed in a state file, such as a guild's, leaves only once
// that file is kept, also when the change was handed to the writer in an earlier round; an answer that reads none of
// that state does not wait for it.
TEST_F(InProcess, AnAnswerThatReadsAnothersChangeOfAStateFileWaitsForItsWrite) {
    Start();
    std::string shared = "before";
    server->GetRoutes().On(C2L_Test::kType, [&](Peer& peer, const VRL::Packet&) {
        if (peer.SocketIndex() == 1) {
            shared = "after";
            server->WriteStateFile(JoinPath(server->StateFolder(), "shared.txt"), shared);
        } else if (peer.SocketIndex() == 2) {
            server->NoteStateRead();
        }
        peer.Send(L2C_TestAck());
    });
    RawClient changer(server->Ports().login);
    RawClient reader(server->Ports().login);
    RawClient bystander(server->Ports().login);
    GreetLoginClients(*server, {&changer, &reader, &bystander});

    std::atomic<bool> is_writing = false;
    std::atomic<bool> may_write = false;
    HoldWritesOf("shared", is_writing, may_write);
    const size_t changer_heard = changer.HeardCount();
    const size_t reader_heard = reader.HeardCount();
    const size_t bystander_heard = bystander.HeardCount();
    changer.Send(C2L_Test());
    for (const auto until = std::chrono::steady_clock::now() + 5s;
         !is_writing && std::chrono::steady_clock::now() < until;) {
        server->Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(is_writing);
    reader.Send(C2L_Test());
    bystander.Send(C2L_Test());
    for (const auto until = std::chrono::steady_clock::now() + 5s;
         bystander.HeardCount() == bystander_heard && std::chrono::steady_clock::now() < until;) {
        server->Poll();
        std::this_thread::sleep_for(1ms);
    }
    for (int poll = 0; poll < 20; ++poll) server->Poll();
    EXPECT_GT(bystander.HeardCount(), bystander_heard) << "an answer that read nothing of it waited for the write";
    EXPECT_EQ(reader.HeardCount(), reader_heard) << "an answer told of the change before it was kept";
    EXPECT_EQ(changer.HeardCount(), changer_heard) << "the change's answer left before its write was kept";
    may_write = true;
    server->Settle();
    PartialFile::SetWatch({});
    EXPECT_GT(reader.HeardCount(), reader_heard);
    EXPECT_GT(changer.HeardCount(), changer_heard);
    EXPECT_EQ(ReadTextFile(folder / "state/shared.txt"), "after");
    EXPECT_THAT(server->TakeErrors(), testing::IsEmpty());
}

// A player's answer that changes nothing leaves while another player's change is being written, also when its request
// asked for a save of the rest of the state that then writes nothing, as a look at a guild does; the change's answer
// waits for its write.
TEST_F(InProcess, AnAnswerThatChangesNothingWaitsForNoOtherPlayersWrite) {
    WriteFileAtomically(folder / "data/accounts/sample/world.json", R"({"user_level": 5})");
    Start();
    Accounts& accounts = server->GetAccounts();
    for (const char* name : {"ann", "bob"}) accounts.Open(name, "sample").Section<P_LoginV2Data>("world");
    server->Settle();
    server->GetRoutes().On(C2L_Test::kType, [&](Peer& peer, const VRL::Packet&) {
        if (peer.SocketIndex() == 1) {
            ++accounts.Open("bob", "sample").Section<P_LoginV2Data>("world").user_level;
        } else {
            accounts.Open("ann", "sample").Section<P_LoginV2Data>("world");
            server->SaveWithAccounts(&peer, [] {});
        }
        peer.Send(L2C_TestAck());
    });
    RawClient changer(server->Ports().login);
    RawClient reader(server->Ports().login);
    GreetLoginClients(*server, {&changer, &reader});

    std::atomic<bool> is_writing = false;
    std::atomic<bool> may_write = false;
    HoldWritesOf("bob", is_writing, may_write);
    const size_t changer_heard = changer.HeardCount();
    const size_t reader_heard = reader.HeardCount();
    changer.Send(C2L_Test());
    reader.Send(C2L_Test());
    std::this_thread::sleep_for(50ms);
    for (const auto until = std::chrono::steady_clock::now() + 5s;
         (!is_writing || reader.HeardCount() == reader_heard) && std::chrono::steady_clock::now() < until;) {
        server->Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(is_writing);
    EXPECT_GT(reader.HeardCount(), reader_heard) << "the answer waited for the other player's write";
    EXPECT_EQ(changer.HeardCount(), changer_heard) << "the change's answer left before its write was kept";
    may_write = true;
    server->Settle();
    PartialFile::SetWatch({});
    EXPECT_GT(changer.HeardCount(), changer_heard);
    EXPECT_THAT(server->TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace zqd::standin
