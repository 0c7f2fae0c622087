#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ref.h"
#include "net/connector_config.h"
#include "net/local_ports.h"
#include "net/socket.h"
#include "standin/accounts.h"
#include "standin/clock.h"
#include "standin/faults.h"
#include "standin/http_host.h"
#include "standin/peer.h"
#include "standin/routes.h"
#include "standin/sample_data.h"
#include "standin/state_writer.h"
#include "standin/trouble.h"

namespace zqd::standin {

class ControlPort;

struct ServerOptions {
    // Empty for the bundled configuration and the bundled data.
    std::string config_file;
    std::string data_folder;
    // Where accounts are kept between runs. Empty keeps none.
    std::string state_folder;
    // The sample account that a new player begins as.
    std::string account = "newcomer";
    // Served at "/", before the data folder's "www".
    std::vector<std::string> web_folders;
    bool manual_clock = false;
    // Handles the clients' requests only within a command, so that with the manual clock every answer leaves in a
    // step: a client that reads its connections several times a frame finds the answers to that frame's requests in
    // the next one however fast or slow the machine is.
    bool answers_in_commands = false;
    std::optional<DateTime> start_time;
    // Starts the trouble mode with this seed.
    std::optional<uint32_t> trouble_seed;
    // A connection that sends no whole frame for this long, on the clock and in real time, is closed. A client pings
    // far more often.
    TimeSpan silence_limit = TimeSpan::FromSeconds(60);
    // Whether the web host keeps a connection for the client's next request. A server in a test's own process
    // closes each, so that its end does not wait for the connections that the process's client keeps.
    bool keep_web_connections = false;
    // Descriptors that no connection of a client takes, for the stand-in's own files and its web host's connections.
    int kept_descriptors = 320;
};

// Login, game and content server and web host in one, for running and testing the client. It works
// only inside Poll, so a test can run it beside a client on one thread.
class Server : public StateBag {
public:
    explicit Server(ServerOptions options = {});
    ~Server();

    // Gives each connection that has something to do its turn until nothing moves, or for a few milliseconds, and then
    // the control port its commands: one client's burst is handled turn by turn between the others' requests.
    void Poll();
    // Sleeps until a socket is ready, or briefly; not while a connection waits for its turn.
    void Wait();
    // Answers every request that has arrived and is not delayed, once what they changed is written.
    void Settle();
    // Runs one line of the control port and answers its result. Throws for a bad command.
    std::string Execute(const std::string& command);
    void Quit() { has_quit_ = true; }
    bool HasQuit() const { return has_quit_; }

    const LocalPorts& Ports() const { return ports_; }
    DateTime Now() const { return clock_.Now(); }
    Clock& GetClock() { return clock_; }
    SampleData& Data() { return data_; }
    Accounts& GetAccounts() { return accounts_; }
    Routes& GetRoutes() { return routes_; }
    Faults& GetFaults() { return faults_; }
    Trouble& GetTrouble() { return trouble_; }
    HttpHost& Http() { return http_; }

    const std::string& DefaultAccount() const { return options_.account; }
    TimeSpan SilenceLimit() const { return options_.silence_limit; }
    // Where state is kept between runs; empty keeps none.
    const std::string& StateFolder() const { return options_.state_folder; }
    void SetDefaultAccount(std::string sample) { options_.account = std::move(sample); }
    int16_t ProtocolVersion() const { return protocol_version_; }
    void SetProtocolVersion(int16_t version) { protocol_version_ = version; }
    // A server that is not listening refuses connects.
    void SetListening(ServerKind kind, bool listening);

    // A key that opens the game or content server, as often as it is shown, for the given account: a content key one
    // connection at a time.
    int64_t IssueKey(ServerKind kind, Account* account = nullptr);
    // A key of the same series that opens no connection, such as a raid room's, which every room list shows.
    int64_t IssueName() { return NextKey(); }
    // A key like IssueKey's, of a series of its own: for keys handed out beside another, such as each player's into a
    // raid room, so that the keys of the first series, which seed battles, stay those of every run.
    int64_t IssueSideKey(ServerKind kind, Account& account);
    // The open connections, oldest first.
    List<Ref<Peer>> Peers(ServerKind kind) const;
    // The open game connections of the account, and of every account, oldest first.
    List<Peer*> SignedInTo(const Account& account) const;
    List<Peer*> SignedInPeers() const;

    int RequestCount(const VRL::RecordType& request) const;
    Shared<VRL::Packet> LastRequest(const VRL::RecordType& request) const;

    // Runs `save` when the accounts are next saved, before the answers of the requests that asked for it leave: once
    // for each `owner`, however often it asks before.
    void SaveWithAccounts(const void* owner, std::function<void()> save) { pending_saves_[owner] = std::move(save); }
    // Writes a file of the state on the writer's thread with the accounts, when they are next saved, so that a kill
    // keeps it and them or neither: the answers that the work in hand sends wait until it is done.
    void WriteStateFile(std::string path, std::string text) { pending_files_[std::move(path)] = std::move(text); }
    // The work in hand reads a part of the state that its files keep, such as the hall of guilds or a board, which
    // another's change may have changed: its answers wait for the writes of those files that are still on their way.
    void NoteStateRead() { reads_state_ = true; }

    // Logs a fault of the stand-in or the client and keeps it for whoever runs the test.
    void ReportError(const std::string& text);
    List<std::string> TakeErrors() { return std::exchange(errors_, {}); }
    // The requests that peers had no business sending, each with its connection, which are no fault of the stand-in.
    List<std::string> TakeBadRequests() { return std::exchange(bad_requests_, {}); }

private:
    friend class Peer;

    struct Door {
        VRL::ConnectorConfig config;
        int port = 0;
        std::unique_ptr<VRL::Listener> listener;
        // Connections turned away for want of descriptors, as far as they have been logged.
        int refused = 0;
        // A connection may wait: false once none did, until the listener is ready again.
        bool may_accept = true;
    };
    struct Ready {
        Peer* peer;
        VRL::Socket::Direction direction;
    };
    struct Pass {
        ServerKind kind;
        Account* account;
    };
    struct DelayedRequest {
        TimeSpan due;
        Ref<Peer> peer;
        Shared<VRL::Packet> packet;
        // What befalls it once it is due.
        std::optional<RequestFault> fault;
        // A request of the trouble mode keeps its connection's order: those after it wait for it.
        bool keeps_order = false;
    };
    struct RequestLog {
        int count = 0;
        Shared<VRL::Packet> last;
    };

    void OpenDoors();
    void AddFixedReplies();
    void OpenWebHost();
    // Gives every connection that has something to do its turn, again until nothing moves or, past `until`, until
    // every connection that a command waits for has had a turn since the round began.
    void GoRound(std::optional<std::chrono::steady_clock::time_point> until, bool for_command);
    // The connections that a command waits for: those with requests to handle, but not those that keep sending.
    int MarkOwed();
    // Waits while the web host's requests wait for the lock, but not for long.
    void LetWebRequestsIn();
    // Saves what the requests changed: every answer leaves once the writes are done. Answers the writer's ticket that
    // an answer of the work in hand waits for, 0 for none.
    int64_t SaveState();
    // Lets the answers leave whose writes are done.
    void ReleaseWritten();
    // Waits for every write asked for, and lets the answers leave.
    void LetWrittenAnswersGo();
    void TakeReady();
    void AcceptNew();
    void RunTimers();
    void RemoveEndedPeers();
    void FlushReleased();

    // Lists the game connection under the account that it takes, or takes it off the list for none.
    void NoteSignedIn(Peer& peer, Account* account);
    // Where the connections are listed: only those with something to do are looked at.
    void Activate(Peer& peer);
    void NoteReady(Peer& peer, VRL::Socket::Direction direction) { ready_.push_back({&peer, direction}); }
    void NoteSent(Peer& peer);
    void NoteClosing(Peer& peer);
    // Lets what was given to send since the last call leave, unless it may tell of changes that are not yet saved:
    // then it waits for the next save. Answers what it waits for; nothing when nothing was given to send.
    Accounts::Wait SettleSent();
    // Hands the writer the state files written since the last save.
    void WritePendingFiles();
    void ToFlush(Peer& peer);
    // A failure becomes an error report.
    void Guard(const std::function<void()>& work);

    const VRL::ConnectorConfig& ConfigOf(ServerKind kind) const { return doors_[ToNumber(kind)].config; }
    int NextSocketIndex() { return ++socket_count_; }
    int64_t NextKey();
    // Throws the PacketException that turns a connection away.
    void Admit(Peer& peer, std::optional<int64_t> connection_key);
    void Receive(Peer& peer, const Shared<VRL::Packet>& request);
    // Queues a request of the trouble mode behind the connection's delayed ones. False when nothing waits.
    bool QueueInOrder(Peer& peer, const Shared<VRL::Packet>& request, std::optional<RequestFault>& fault);
    void Handle(Peer& peer, const VRL::Packet& request, const std::optional<RequestFault>& fault = {});
    void Refuse(Peer& peer, const RequestFault& fault);

    // The web host's threads take it to run a route.
    std::recursive_mutex mutex_;
    // Before what they serve.
    VRL::Readiness readiness_;
    // Before `options_`, from whose state folder it writes out what a kill left unfinished before anything is read.
    StateWriter writer_;
    // The web host's requests that wait for the lock.
    std::atomic<int> web_waiting_ = 0;
    ServerOptions options_;
    LocalPorts ports_;
    Clock clock_;
    SampleData data_;
    Accounts accounts_;
    Routes routes_;
    Faults faults_;
    Trouble trouble_;

    std::array<Door, 3> doors_;
    // The game connections of each account, in the order of their numbers; before the connections, which leave it.
    std::map<const Account*, std::vector<Peer*>> signed_in_;
    std::vector<std::unique_ptr<Peer>> peers_;
    // Those with something to do at once, in the order of their turns: first those that became ready since their last
    // turn (`quiet_ahead_` of them, of which the first `verified_ahead_` are past their handshake), then those that
    // keep sending.
    std::deque<Peer*> active_;
    size_t quiet_ahead_ = 0;
    size_t verified_ahead_ = 0;
    // Told by the Readiness, which runs outside the lock on this thread alone; the web host's threads never touch it.
    std::vector<Ready> ready_;
    // Those given something to send since it was last settled, those whose output waits for a write or a save, those
    // whose output may leave, and those that have ended or closed.
    std::vector<Peer*> fresh_;
    std::vector<Peer*> held_;
    // The writer's last ticket when the answers were last settled: later ones are the work in hand's.
    int64_t settled_ticket_ = 0;
    std::vector<Peer*> to_flush_;
    std::vector<Peer*> closing_;
    int64_t round_count_ = 0;
    TimeSpan last_sweep_;
    std::chrono::steady_clock::time_point last_real_sweep_;
    std::map<int64_t, Pass> passes_;
    // The connection that each content key opened last.
    std::map<int64_t, Ref<Peer>> key_holders_;
    std::vector<DelayedRequest> delayed_;
    std::map<const VRL::RecordType*, RequestLog> request_logs_;
    std::map<const void*, std::function<void()>> pending_saves_;
    std::map<std::string, std::string> pending_files_;
    // The writer's ticket of the last state file given to it, and whether the work in hand has read the state that
    // such files keep since its answers were last settled.
    int64_t state_files_ticket_ = 0;
    bool reads_state_ = false;
    List<std::string> errors_;
    List<std::string> bad_requests_;
    TimeSpan last_tick_;
    int16_t protocol_version_;
    int socket_count_ = 0;
    int64_t last_key_ = 0;
    int64_t last_side_key_ = 0x5EED;
    bool has_quit_ = false;

    std::unique_ptr<ControlPort> control_;
    // Last, so that its threads end before what they use.
    HttpHost http_;
};

}  // namespace zqd::standin
