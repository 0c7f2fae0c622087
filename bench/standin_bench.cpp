// The stand-in under clients that burst, change their accounts without pause or never read, and under a crowd of idle
// connections, beside one player, the control port and the web host: how long the player's request, a command and a
// web request wait, and how much memory the stand-in takes.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/delegate.h"
#include "base/error.h"
#include "base/format.h"
#include "base/json.h"
#include "base/parse.h"
#include "base/resources.h"
#include "base/shared.h"
#include "base/xml.h"
#include "bench/standin_states.h"
#include "net/codec/record_json.h"
#include "net/connector_kinds.h"
#include "net/packet_handler_manager.h"
#include "net/packets/card.h"
#include "net/packets/guild.h"
#include "net/packets/mission.h"
#include "net/packets/packet_ids.h"
#include "net/packets/social.h"
#include "net/packets/web_board.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kHost = "127.0.0.1";
// A guild member, so that each request reads the guild.
constexpr const char* kSample = "veteran";
// A player of another account, a mate of the veteran's guild: beside the veterans who rename their decks, and beside
// the bursts as another player.
constexpr const char* kOtherSample = "victor";
constexpr int kBurstFrames = 2000;
// The renames that each client keeps on their way.
constexpr int kRenamesOnTheirWay = 100;
constexpr auto kRun = std::chrono::seconds(6);
// Long enough for clients that send about a thousand requests a second and read nothing to fill their bound.
constexpr auto kUnreadRun = std::chrono::seconds(30);
constexpr auto kAskEvery = std::chrono::milliseconds(50);
// The empty searches and those of two letters that the state of many accounts is asked.
constexpr int kHostileSearches = 20;

XmlDocument Configuration() {
    return XmlDocument::Parse(Resources::LoadText("NetworkConfig-NE").value());
}

// A game connection that counts the answers to its guild's information and to its decks' renames, and may send
// without reading.
class GuildClient final : public VRL::VersionKeyConnector {
public:
    GuildClient()
        : VersionKeyConnector({"Local", Configuration(), "GameConnector", "ZQD",
                               MakeShared<VRL::PacketHandlerManager<GuildClient>>(VRL::kPacketIdType<PID_G2C>),
                               VRL::kPacketIdType<PID_C2G>},
                              {}) {
        auto& handlers = static_cast<VRL::PacketHandlerManager<GuildClient>&>(PacketHandlerManager());
        handlers.AddHandler(Unowned([](GuildClient& client, const G2C_GuildInfoGetAck&) { ++client.answered; }));
        handlers.AddHandler(Unowned([](GuildClient& client, const G2C_CardDeckNameChangeAck& ack) {
            ++client.answered;
            if (!ack.error_message.empty()) ++client.refused;
        }));
        SetOnVerified(Bind(this, [this] { is_verified = true; }));
    }

    void Ask(int count) {
        for (int i = 0; i < count; ++i) SendPacket(C2G_GuildInfoGet());
        asked += count;
    }
    // Each a change of the account to keep: the deck's name changes every time.
    void Rename(int count) {
        for (int i = 0; i < count; ++i) {
            C2G_CardDeckNameChange rename;
            rename.deck_idx = 1;
            rename.deck_name = Format("Deck {0}", ++asked % 1000);
            SendPacket(rename);
        }
    }
    // Writes what waits to be sent, and reads nothing.
    void WriteOnly() { handle_output(); }

    int64_t asked = 0;
    int64_t answered = 0;
    int64_t refused = 0;
    bool is_verified = false;
};

template <class Client = GuildClient>
std::unique_ptr<Client> Connect(StandinProcess& standin, const char* sample = kSample) {
    auto client = std::make_unique<Client>();
    client->ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command(Format("key game {0}", sample))));
    for (int frame = 0; frame < 1000 && !client->is_verified; ++frame) {
        client->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return client;
}

// Opened at once, so that it reads also once the connections have taken every descriptor.
class Residence {
public:
    explicit Residence(pid_t process)
        : handle_(open(Format("/proc/{0}/statm", process).c_str(), O_RDONLY | O_CLOEXEC)) {}
    Residence(const Residence&) = delete;
    ~Residence() {
        if (handle_ >= 0) close(handle_);
    }

    int64_t Kilobytes() const {
        char text[256] = {};
        long total = 0;
        long resident = 0;
        if (handle_ < 0 || pread(handle_, text, sizeof text - 1, 0) <= 0 ||
            std::sscanf(text, "%ld %ld", &total, &resident) != 2) {
            return 0;
        }
        return resident * (sysconf(_SC_PAGESIZE) / 1024);
    }

private:
    int handle_;
};

// A blocking connection of its own, or -1.
int OpenConnection(int port) {
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, kHost, &address.sin_addr);
    if (connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return handle;
    close(handle);
    return -1;
}

// Whether the other end has closed the connection.
bool IsClosed(int handle) {
    char letter;
    const ssize_t read = recv(handle, &letter, 1, MSG_DONTWAIT | MSG_PEEK);
    return read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Asks the web host for a page that a route of the stand-in answers, under its lock, and reads the answer whole.
bool FetchPrices(int port) {
    const int handle = OpenConnection(port);
    bool is_answered = false;
    if (handle >= 0) {
        const std::string request = "GET /store/prices HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        send(handle, request.data(), request.size(), MSG_NOSIGNAL);
        std::string answer;
        char buffer[4096];
        for (ssize_t read; (read = recv(handle, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, read);
        is_answered = answer.starts_with("HTTP/1.1 200");
    }
    if (handle >= 0) close(handle);
    return is_answered;
}

// Asks the control port to sync every 50 ms until `is_over`, on a thread of its own, and keeps each wait.
template <class Kept>
std::thread SyncEvery(StandinProcess& standin, const std::atomic<bool>& is_over, Kept& waits) {
    return std::thread([&standin, &is_over, &waits] {
        while (!is_over) {
            const Clock::time_point asked = Clock::now();
            standin.Sync();
            waits.Add(Clock::now() - asked);
            std::this_thread::sleep_for(kAskEvery);
        }
    });
}

// Has the player ask for its guild until `is_over`, each time once the last answer has come (or 10 s have passed) and
// `pause` after it, on a thread of its own as another player's client would, and keeps each wait: so that the wait
// counts the stand-in's answer, not the loading clients' reading of theirs.
template <class Kept>
std::thread AskEvery(GuildClient& player, std::chrono::milliseconds pause, const std::atomic<bool>& is_over,
                     Kept& waits) {
    return std::thread([&player, pause, &is_over, &waits] {
        while (!is_over) {
            const Clock::time_point asked = Clock::now();
            player.Ask(1);
            while (player.answered != player.asked && Clock::now() - asked < std::chrono::seconds(10)) {
                player.Update();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            waits.Add(Clock::now() - asked);
            std::this_thread::sleep_for(pause);
        }
    });
}

struct Waits {
    std::vector<double> milliseconds;

    void Add(Clock::duration wait) { milliseconds.push_back(std::chrono::duration<double, std::milli>(wait).count()); }
    void Report(benchmark::State& state, const std::string& name) {
        std::ranges::sort(milliseconds);
        if (milliseconds.empty()) milliseconds.push_back(-1);
        state.counters[name + "_median_ms"] = milliseconds[milliseconds.size() / 2];
        state.counters[name + "_max_ms"] = milliseconds.back();
        state.counters[name + "_count"] = static_cast<double>(milliseconds.size());
    }
};

enum class Load {
    // Bursts of requests that change nothing, each read.
    Bursts,
    // Requests that change the account, each read, without pause.
    Renames,
    // Requests that are never read.
    Unread,
};

// Other clients load the stand-in; meanwhile a player asks for its guild again and again, each time once the last
// answer has come, and the control port is asked to sync and the web host for a page, each on a thread of its own.
// The player is signed in as the loading clients' own account, unless they change it; beside the bursts, a player of
// another account asks too (`other_player_*`).
void Measure(benchmark::State& state, Load load) {
    const int others = static_cast<int>(state.range(0));
    const bool read_by_the_others = load != Load::Unread;
    const std::chrono::milliseconds pause(read_by_the_others ? 0 : 10);
    for (auto _ : state) {
        TempFolder folder;
        if (const int accounts = AccountsOfTheBenchState()) WriteStateOfAccounts(folder.Path(), accounts);
        StandinProcess standin({"--state", folder.Path()});
        const Residence residence(standin.Pid());
        std::vector<std::unique_ptr<GuildClient>> loading;
        for (int i = 0; i < others; ++i) loading.push_back(Connect(standin));
        const std::unique_ptr<GuildClient> player = Connect(standin, load == Load::Renames ? kOtherSample : kSample);
        const std::unique_ptr<GuildClient> other_player =
            load == Load::Bursts ? Connect(standin, kOtherSample) : nullptr;
        // Signed in, before they load it.
        const int64_t memory_before = residence.Kilobytes();

        std::atomic<bool> is_over = false;
        Waits commands;
        std::thread control = SyncEvery(standin, is_over, commands);
        Waits requests;
        std::thread asking = AskEvery(*player, pause, is_over, requests);
        Waits other_requests;
        std::thread other_asking =
            other_player ? AskEvery(*other_player, pause, is_over, other_requests) : std::thread();

        Waits pages;
        std::atomic<int> pages_failed = 0;
        std::thread web([&] {
            while (!is_over) {
                const Clock::time_point asked = Clock::now();
                if (!FetchPrices(standin.Ports().http)) ++pages_failed;
                pages.Add(Clock::now() - asked);
                std::this_thread::sleep_for(kAskEvery);
            }
        });

        int64_t memory_most = memory_before;
        const Clock::time_point end = Clock::now() + (load == Load::Unread ? kUnreadRun : kRun);
        while (Clock::now() < end) {
            for (const auto& client : loading) {
                if (load == Load::Renames) {
                    if (client->asked - client->answered < kRenamesOnTheirWay / 2) client->Rename(kRenamesOnTheirWay);
                    client->Update();
                } else if (read_by_the_others) {
                    // A burst of one send, and the next once most of its answers have come.
                    if (client->asked - client->answered < kBurstFrames / 4) client->Ask(kBurstFrames);
                    client->Update();
                } else {
                    // About a thousand requests a second, held back only by what the system takes.
                    if (client->SendPacketCount() < 100) client->Ask(10);
                    client->WriteOnly();
                }
            }
            memory_most = std::max(memory_most, residence.Kilobytes());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        is_over = true;
        control.join();
        web.join();
        asking.join();
        if (other_asking.joinable()) other_asking.join();

        requests.Report(state, "player");
        if (other_player) other_requests.Report(state, "other_player");
        commands.Report(state, "command");
        pages.Report(state, "web");
        state.counters["web_failed"] = static_cast<double>(pages_failed.load());
        int64_t answered = 0;
        int64_t refused = 0;
        for (const auto& client : loading) {
            answered += client->answered;
            refused += client->refused;
        }
        state.counters["others_answered"] = static_cast<double>(answered);
        if (load == Load::Renames) state.counters["others_refused"] = static_cast<double>(refused);
        state.counters["memory_growth_mb"] = static_cast<double>(memory_most - memory_before) / 1024.0;
        state.counters["memory_growth_each_mb"] = static_cast<double>(memory_most - memory_before) / 1024.0 / others;
        state.counters["memory_most_mb"] = static_cast<double>(memory_most) / 1024.0;
    }
}

void Bursts(benchmark::State& state) {
    Measure(state, Load::Bursts);
}
BENCHMARK(Bursts)->Name("standin/bursts")->Arg(1)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void Renames(benchmark::State& state) {
    Measure(state, Load::Renames);
}
BENCHMARK(Renames)->Name("standin/renames")->Arg(40)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void Unread(benchmark::State& state) {
    Measure(state, Load::Unread);
}
BENCHMARK(Unread)->Name("standin/unread")->Arg(40)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The waits of each phase of a run, by the phase in which they ended.
class PhasedWaits {
public:
    void Add(Clock::duration wait) {
        const std::lock_guard lock(mutex_);
        waits_[phase_].Add(wait);
    }
    void Enter(int phase) {
        const std::lock_guard lock(mutex_);
        phase_ = phase;
    }
    void Report(benchmark::State& state, const std::string& name, const std::vector<std::string>& phases) {
        for (size_t phase = 0; phase < phases.size(); ++phase) waits_[phase].Report(state, name + "_" + phases[phase]);
    }

private:
    std::mutex mutex_;
    int phase_ = 0;
    std::array<Waits, 4> waits_;
};

// Idle connections as many as the stand-in takes, half of them silent and half with half a frame sent, opened as fast
// as the system lets, held, and closed all at once, while a player signed in before asks for its guild again and again,
// each time once the last answer has come, and the control port is asked to sync every 50 ms; then a new player tries
// to sign in.
void Crowd(benchmark::State& state) {
    const std::vector<std::string> phases = {"arriving", "steady", "closing"};
    for (auto _ : state) {
        TempFolder folder;
        if (const int accounts = AccountsOfTheBenchState()) WriteStateOfAccounts(folder.Path(), accounts);
        StandinProcess standin({"--state", folder.Path()});
        const Residence residence(standin.Pid());
        const std::unique_ptr<GuildClient> player = Connect(standin);
        std::atomic<bool> is_over = false;
        PhasedWaits requests;
        PhasedWaits commands;
        std::thread asking = AskEvery(*player, std::chrono::milliseconds(10), is_over, requests);
        std::thread control = SyncEvery(standin, is_over, commands);

        std::vector<int> crowd;
        int turned_away = 0;
        const Clock::time_point start = Clock::now();
        for (bool is_out = false; !is_out && turned_away == 0 && Clock::now() - start < std::chrono::seconds(40);) {
            const size_t before = crowd.size();
            for (int i = 0; i < 500; ++i) {
                const int handle = OpenConnection(standin.Ports().game);
                is_out = handle < 0;
                if (is_out) break;
                if (crowd.size() % 2 == 1) send(handle, "\x01", 1, MSG_NOSIGNAL);
                crowd.push_back(handle);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            turned_away = static_cast<int>(std::count_if(crowd.begin() + static_cast<ptrdiff_t>(before), crowd.end(),
                                                         [](int handle) { return IsClosed(handle); }));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        turned_away = static_cast<int>(std::ranges::count_if(crowd, [](int handle) { return IsClosed(handle); }));
        const double arriving_s = std::chrono::duration<double>(Clock::now() - start).count();
        requests.Enter(1);
        commands.Enter(1);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double memory_mb = static_cast<double>(residence.Kilobytes()) / 1024.0;

        requests.Enter(2);
        commands.Enter(2);
        for (int handle : crowd) close(handle);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        is_over = true;
        asking.join();
        control.join();
        const std::unique_ptr<GuildClient> newcomer = Connect(standin);

        requests.Report(state, "player", phases);
        commands.Report(state, "command", phases);
        state.counters["arriving_s"] = arriving_s;
        state.counters["player_answered"] = static_cast<double>(player->answered);
        state.counters["player_connected"] = player->Connected() ? 1 : 0;
        state.counters["crowd_held"] = static_cast<double>(static_cast<int>(crowd.size()) - turned_away);
        state.counters["crowd_turned_away"] = turned_away;
        state.counters["newcomer_verified"] = newcomer->is_verified ? 1 : 0;
        state.counters["memory_mb"] = memory_mb;
    }
}
BENCHMARK(Crowd)->Name("standin/crowd")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A game connection that asks one thing at a time and waits for its answer: a guild's look, a friend list, a ranking.
class LookingClient final : public VRL::VersionKeyConnector {
public:
    LookingClient()
        : VersionKeyConnector({"Local", Configuration(), "GameConnector", "ZQD",
                               MakeShared<VRL::PacketHandlerManager<LookingClient>>(VRL::kPacketIdType<PID_G2C>),
                               VRL::kPacketIdType<PID_C2G>},
                              {}) {
        auto& handlers = static_cast<VRL::PacketHandlerManager<LookingClient>&>(PacketHandlerManager());
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_GuildInfoGetAck& ack) {
            client.guild = ack;
            ++client.answered;
        }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_FriendInGameListGetAck& ack) {
            client.friends = OrEmpty(ack.updated_friend_list).Count();
            ++client.answered;
        }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_HallOfFameArenaAck& ack) {
            client.ranked = OrEmpty(ack.info_list).Count();
            client.last_row = ack.last_row;
            ++client.answered;
        }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_HallOfFameSoulTowerAck& ack) {
            client.tower_ranked = OrEmpty(ack.info_list).Count();
            client.tower_own = ack.myInfo ? ack.myInfo->ranking : 0;
            ++client.answered;
        }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_HallOfFameGuildAck& ack) {
            client.guilds_ranked = OrEmpty(ack.info_list).Count();
            ++client.answered;
        }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_GuildBoardInfoGetAck& ack) {
            if (ack.guild_board_config) client.board_key = ack.guild_board_config->public_key;
            ++client.answered;
        }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_GuildSearchAck& ack) {
            client.found = OrEmpty(ack.guild_data_list).Count();
            ++client.answered;
        }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_GuildRecommendGetAck& ack) {
            client.recommended = OrEmpty(ack.guild_list).Count();
            ++client.answered;
        }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_FriendRequestAck&) { ++client.answered; }));
        handlers.AddHandler(Unowned([](LookingClient& client, const G2C_FriendAcceptAck&) { ++client.answered; }));
        SetOnVerified(Bind(this, [this] { is_verified = true; }));
    }

    // How long its answer took, or 10 s without one.
    template <class Request>
    Clock::duration Ask(const Request& request) {
        const int64_t before = answered;
        const Clock::time_point asked = Clock::now();
        SendPacket(request);
        while (answered == before && Clock::now() - asked < std::chrono::seconds(10)) {
            Update();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return Clock::now() - asked;
    }
    // The number of the member of that name in the guild's last look, or 0.
    int64_t MemberNumber(const std::string& nickname) const {
        const auto member = OrEmpty(guild.user_list).Find([&](const auto& each) { return each->nickname == nickname; });
        return member ? member->account_idx : 0;
    }

    G2C_GuildInfoGetAck guild;
    int friends = 0;
    int ranked = 0;
    int guilds_ranked = 0;
    int tower_ranked = 0;
    int tower_own = 0;
    int last_row = 0;
    int found = 0;
    int recommended = 0;
    std::string board_key;
    int64_t answered = 0;
    bool is_verified = false;
};

// Posts a JSON body to the web host and answers the body of its answer, or an empty text.
std::string PostJson(int port, const std::string& path, const std::string& body) {
    const int handle = OpenConnection(port);
    if (handle < 0) return {};
    const std::string request = Format(
        "POST {0} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/json\r\n"
        "Content-Length: {1}\r\n\r\n{2}",
        path, body.size(), body);
    send(handle, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    for (ssize_t read; (read = recv(handle, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, read);
    close(handle);
    const size_t body_at = answer.find("\r\n\r\n");
    return answer.starts_with("HTTP/1.1 200") && body_at != std::string::npos ? answer.substr(body_at + 4) : "";
}

// A state of that many accounts beside the sample's, in guilds of ten with ten posts on each board: the veteran, a
// member of a guild whose other player member (victor) has signed off and is its friend, looks at its guild, its friend
// list, the hall of fame's arena ranking and its guild ranking from the middle on, a page of its guild's board, a
// search for another guild and the recommended guilds from the middle on, one after another, each 50 ms after the
// last answer, while the control port is asked to sync every 50 ms; then it pages through the whole ranking, and asks
// an empty search and one of two letters, which the client never sends, and one of a name that every filler guild
// holds, each 20 times. None of them should take longer
// as the accounts grow, and the memory should stay within its bound after the paging.
void ManyAccounts(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int guilds = count / kMembersOfAGuild;
    for (auto _ : state) {
        TempFolder folder;
        const std::string state_folder = folder.Path() + "/state";
        const Clock::time_point writing = Clock::now();
        WriteStateOfAccounts(state_folder, count);
        const double written_s = std::chrono::duration<double>(Clock::now() - writing).count();
        const Clock::time_point starting = Clock::now();
        StandinProcess standin({"--state", state_folder});
        standin.Sync();
        const double start_s = std::chrono::duration<double>(Clock::now() - starting).count();
        const Residence residence(standin.Pid());

        // The mate signs in, becomes the veteran's friend, and signs off.
        const std::unique_ptr<LookingClient> member = Connect<LookingClient>(standin, kSample);
        {
            const std::unique_ptr<LookingClient> mate = Connect<LookingClient>(standin, kOtherSample);
            member->Ask(C2G_GuildInfoGet());
            C2G_FriendRequest request;
            request.friend_idx = member->MemberNumber("Brightmarch");
            member->Ask(request);
            C2G_FriendAccept accept;
            accept.friend_idx = member->MemberNumber("Ashenvow");
            mate->Ask(accept);
        }
        // What the friendship pushed to the veteran may come first.
        for (int tries = 0; tries < 5 && member->board_key.empty(); ++tries) member->Ask(C2G_GuildBoardInfoGet());
        standin.Sync();

        GuildBoard::GB_GetGuildBoardList page;
        page.public_key = member->board_key;
        page.guild_idx = member->guild.guild_info ? member->guild.guild_info->guild_idx : 0;
        page.row_size = 3;
        page.now_page = 2;
        const std::string page_body = VRL::ToJson(page).ToString();
        int board_rows = 0;
        C2G_GuildSearch search;
        search.guild_name = Format("guild{0:D5}", std::max(guilds - 1, 0));
        C2G_GuildRecommendGet recommend;
        recommend.last_get_rownum = guilds / 2;
        C2G_HallOfFameGuild guild_ranking;
        guild_ranking.last_row = guilds / 2;
        // The soul tower's from the middle on.
        C2G_HallOfFameSoulTower tower_ranking;
        tower_ranking.last_row = count / 2;
        // Two letters of every filler guild's name.
        C2G_GuildSearch empty_search;
        C2G_GuildSearch short_search;
        short_search.guild_name = "fi";
        // A name that every filler guild holds.
        C2G_GuildSearch common_search;
        common_search.guild_name = "Filler Guild";
        int found_common = 0;
        int found_named = 0;
        int found_empty = 0;
        int found_short = 0;

        std::atomic<bool> is_over = false;
        Waits commands;
        std::thread control = SyncEvery(standin, is_over, commands);
        Waits looks;
        Waits friend_lists;
        Waits rankings;
        Waits guild_rankings;
        Waits tower_rankings;
        Waits board_pages;
        Waits searches;
        Waits empty_searches;
        Waits short_searches;
        Waits common_searches;
        Waits recommendations;
        const Clock::time_point end = Clock::now() + kRun;
        while (Clock::now() < end) {
            looks.Add(member->Ask(C2G_GuildInfoGet()));
            std::this_thread::sleep_for(kAskEvery);
            friend_lists.Add(member->Ask(C2G_FriendInGameListGet()));
            std::this_thread::sleep_for(kAskEvery);
            rankings.Add(member->Ask(C2G_HallOfFameArena()));
            std::this_thread::sleep_for(kAskEvery);
            tower_rankings.Add(member->Ask(tower_ranking));
            std::this_thread::sleep_for(kAskEvery);
            guild_rankings.Add(member->Ask(guild_ranking));
            std::this_thread::sleep_for(kAskEvery);
            const Clock::time_point asked = Clock::now();
            const std::string answer = PostJson(standin.Ports().http, "/guildboard/list", page_body);
            board_pages.Add(Clock::now() - asked);
            if (const std::optional<Json> read = Json::TryParse(answer); read && read->IsObject())
                board_rows = (*read)["GuildBoardInfo"].Count();
            std::this_thread::sleep_for(kAskEvery);
            searches.Add(member->Ask(search));
            found_named = member->found;
            std::this_thread::sleep_for(kAskEvery);
            recommendations.Add(member->Ask(recommend));
            std::this_thread::sleep_for(kAskEvery);
        }
        is_over = true;
        control.join();
        const double memory_mb = static_cast<double>(residence.Kilobytes()) / 1024.0;

        // Every page of the ranking, each asked once the last has come.
        Waits paging;
        int pages = 0;
        const Clock::time_point paging_from = Clock::now();
        C2G_HallOfFameArena next;
        for (;;) {
            paging.Add(member->Ask(next));
            if (member->ranked == 0 || ++pages > count) break;
            next.last_row = member->last_row;
        }
        const double paging_s = std::chrono::duration<double>(Clock::now() - paging_from).count();
        standin.Sync();

        // Last, as an answer that no frame holds may end the connection: an empty search and one of two letters in
        // turn, 50 ms apart, until one goes unanswered.
        for (int i = 0; i < kHostileSearches; ++i) {
            member->found = -1;
            empty_searches.Add(member->Ask(empty_search));
            found_empty = member->found;
            std::this_thread::sleep_for(kAskEvery);
            member->found = -1;
            short_searches.Add(member->Ask(short_search));
            found_short = member->found;
            std::this_thread::sleep_for(kAskEvery);
            member->found = -1;
            common_searches.Add(member->Ask(common_search));
            found_common = member->found;
            if (found_empty < 0 || found_short < 0 || found_common < 0) break;
            std::this_thread::sleep_for(kAskEvery);
        }

        looks.Report(state, "guild_look");
        friend_lists.Report(state, "friends");
        rankings.Report(state, "ranking");
        guild_rankings.Report(state, "guild_ranking");
        tower_rankings.Report(state, "tower_ranking");
        board_pages.Report(state, "board_page");
        searches.Report(state, "search");
        empty_searches.Report(state, "search_empty");
        short_searches.Report(state, "search_two");
        common_searches.Report(state, "search_common");
        recommendations.Report(state, "recommended");
        commands.Report(state, "command");
        paging.Report(state, "ranking_page");
        state.counters["members"] = OrEmpty(member->guild.user_list).Count();
        state.counters["friends"] = member->friends;
        state.counters["ranked"] = member->ranked;
        state.counters["guilds_ranked"] = member->guilds_ranked;
        state.counters["tower_ranked"] = member->tower_ranked;
        state.counters["tower_own"] = member->tower_own;
        state.counters["board_rows"] = board_rows;
        state.counters["found"] = found_named;
        state.counters["found_empty"] = found_empty;
        state.counters["found_two"] = found_short;
        state.counters["found_common"] = found_common;
        state.counters["recommended"] = member->recommended;
        state.counters["ranking_pages"] = pages;
        state.counters["paging_s"] = paging_s;
        state.counters["written_s"] = written_s;
        state.counters["start_s"] = start_s;
        state.counters["memory_mb"] = memory_mb;
        state.counters["memory_after_paging_mb"] = static_cast<double>(residence.Kilobytes()) / 1024.0;
    }
}
BENCHMARK(ManyAccounts)
    ->Name("standin/accounts")
    ->Arg(50)
    ->Arg(5'000)
    ->Arg(50'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace zqd
