#include "standin/server.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/xml.h"
#include "net/packet_exception.h"
#include "net/packets/packet_ids.h"
#include "net/socket.h"
#include "standin/commands.h"
#include "standin/control_port.h"
#include "standin/packet_names.h"

namespace zqd::standin {
namespace {

using VRL::DisconnectErrorCode;

constexpr const char* kBundledConfig = "NetworkConfig-NE.xml";
constexpr std::chrono::milliseconds kLongestWait(10);
// A poll goes round the connections until nothing moves, or this long: then the control port has its turn.
constexpr std::chrono::milliseconds kLongestPoll(5);
// Requests that have arrived come before a command, unless a connection keeps sending: once each connection that it
// waits for has had a turn, the command waits no longer than this, before and after it together.
constexpr std::chrono::milliseconds kLongestCommandWait(10);
// How many turns pass before the sockets are asked again which have become ready: a connection that has been quiet
// has its turn before those that keep sending, so that a player's request waits for a few turns of a burst, not for
// a round of them.
constexpr size_t kTurnsBetweenLooks = 8;
// Connections taken from a listener at once, so that a crowd that arrives keeps nobody waiting for long.
constexpr int kMostAcceptedAtOnce = 64;
// How often every connection is looked at for what its time brings (a heartbeat, its end for silence, its close
// after a notice), on the clock or in real time: a connection with nothing to do is not looked at otherwise.
constexpr TimeSpan kSweepEvery(TimeSpan::kTicksPerSecond / 10);
constexpr std::chrono::milliseconds kRealSweepEvery(100);
// A web request that waits for its turn has it before the next poll, unless it waits longer than this.
constexpr std::chrono::milliseconds kLongestWebWait(50);

// Whether the descriptor lies among those kept back for the stand-in's own files and its web host: the system hands
// out the lowest free one, so a connection given one of those has left no other.
bool IsKeptBack(int handle, int kept) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    return static_cast<rlim_t>(handle) + kept >= limit.rlim_cur;
}

// The most descriptors whose table the system is made to hold from the start.
constexpr rlim_t kMostDescriptorsHeldAhead = 1 << 16;

// Makes the system's table of descriptors as large as the limit lets the process's connections grow, up to a bound:
// the table doubles as descriptors are handed out, and in a process of several threads each doubling waits for the
// others' readers, tens of milliseconds in which a crowd that arrives would hold up every connection.
void GrowDescriptorTable() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < 2) return;
    const int last = static_cast<int>(std::min(limit.rlim_cur, kMostDescriptorsHeldAhead) - 1);
    if (fcntl(last, F_GETFD) != -1) return;
    const int handle = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, last);
    if (handle >= 0) close(handle);
}

std::string DataFolder(const ServerOptions& options) {
    return options.data_folder.empty() ? JoinPath(FolderOf(Folders::Program()), "standin-data") : options.data_folder;
}

std::string PortsFile(const ServerOptions& options) {
    return options.state_folder.empty() ? std::string() : JoinInside(options.state_folder, "ports.txt").value();
}

// Those of the last run on the state folder, or none.
LocalPorts KeptPorts(const ServerOptions& options) {
    const std::string file = PortsFile(options);
    return !file.empty() && FileExists(file) ? LocalPorts::Parse(ReadTextFile(file)) : LocalPorts();
}

XmlDocument LoadConfig(const std::string& file) {
    if (!file.empty()) return XmlDocument::Load(file);
    const std::optional<std::string> bundled = Resources::Find(kBundledConfig);
    if (!bundled) throw Error(Format("The resource {0} is missing", kBundledConfig));
    return XmlDocument::Load(*bundled);
}

// `replies` maps the names of packets to their fields, in the order of sending.
List<Shared<VRL::Packet>> BuildReplies(const Json& replies, const SampleData& data) {
    List<Shared<VRL::Packet>> packets;
    for (const auto& [name, fields] : replies.Members())
        data.Fill(fields, *packets.Add(ReplyNamed(name).CreatePacket()));
    return packets;
}

}  // namespace

Server::Server(ServerOptions options)
    : writer_(options.state_folder, [this] { readiness_.Wake(); }),
      options_(std::move(options)),
      ports_(KeptPorts(options_)),
      clock_(options_.manual_clock, options_.start_time),
      data_(DataFolder(options_), ports_, clock_),
      accounts_(data_, options_.state_folder, &writer_),
      protocol_version_(PacketVersion::Version),
      control_(std::make_unique<ControlPort>(ports_.control, &readiness_)),
      http_(options_.keep_web_connections ? HttpHost::Connections::Keep : HttpHost::Connections::CloseEach, {},
            ports_.http) {
    GrowDescriptorTable();
    OpenDoors();
    for (Area::Setup setup : Area::All()) setup(routes_);
    std::vector<Accounts::SummaryField> summary;
    for (const auto& [name, read] : routes_.summaries)
        summary.push_back({name, [this, read](Account& account) { return read(*this, account); },
                           !routes_.kept_summaries.contains(name)});
    accounts_.Summarize(std::move(summary));
    accounts_.SetHolders([this](std::set<const Account*>& held) {
        for (const auto& peer : peers_) {
            if (peer->HasAccount()) held.insert(&peer->GetAccount());
        }
        for (const auto& hold : routes_.holders) hold(*this, held);
    });
    AddFixedReplies();
    OpenWebHost();
    for (const auto& start : routes_.on_start) start(*this);
    // What the start wrote, such as a state of an earlier kind moved into files of today's, is on disk before the
    // ports are told: else the first players' answers would wait behind those thousands of writes.
    {
        const std::lock_guard lock(mutex_);
        SaveState();
    }
    writer_.WaitFor(writer_.LastTicket());
    if (options_.trouble_seed) trouble_.Start(*options_.trouble_seed, {});
}

// A state file that a route or a handler wrote since the last save is kept, as the writer keeps what waits.
Server::~Server() {
    const StateWriter::Batch batch(writer_);
    WritePendingFiles();
}

void Server::WritePendingFiles() {
    if (pending_files_.empty()) return;
    for (auto& [path, text] : std::exchange(pending_files_, {})) Guard([&] { writer_.Write(path, std::move(text)); });
    state_files_ticket_ = writer_.LastTicket();
}

// A stand-in that keeps its state takes its last ports again where they are free, so that a client's reconnection
// reaches the servers started again, and its ports line their web host and control port. Until the doors open,
// `ports_` holds the last ones.
void Server::OpenDoors() {
    const XmlDocument configuration = LoadConfig(options_.config_file);
    const std::string ports_file = PortsFile(options_);
    const int last_ports[] = {ports_.login, ports_.game, ports_.content};
    for (ServerKind kind : EnumValues<ServerKind>()) {
        Door& door = doors_[ToNumber(kind)];
        door.config = VRL::ConnectorConfig::Load(configuration, EnumName(kind) + "Connector", "Local");
        door.port = last_ports[ToNumber(kind)];
        try {
            SetListening(kind, true);
        } catch (const Error& failure) {
            LogInfo(Format("Stand-in: the {0} server takes a new port: {1}", kind, failure.what()));
            door.port = 0;
            SetListening(kind, true);
        }
    }
    ports_ = {doors_[0].port, doors_[1].port, doors_[2].port, http_.Port(), control_->Port()};
    if (ports_file.empty()) return;
    MakeFolder(options_.state_folder);
    WriteFileAtomically(ports_file, ports_.ToString());
}

void Server::SetListening(ServerKind kind, bool listening) {
    Door& door = doors_[ToNumber(kind)];
    if (!listening) {
        door.listener.reset();
        door.refused = 0;
    } else if (!door.listener) {
        door.listener = std::make_unique<VRL::Listener>(door.port, &readiness_);
        door.port = door.listener->Port();
        door.may_accept = true;
    }
}

void Server::AddFixedReplies() {
    for (const std::string& file : ListFiles(JoinPath(data_.Folder(), "replies"))) {
        try {
            for (const Json::Member& entry : data_.Find("replies/" + FileStemOf(file)).Members()) {
                // Built once now, so that a faulty reply stops the start and not a player.
                BuildReplies(entry.value, data_);
                routes_.On(RequestNamed(entry.name), [this, replies = entry.value](Peer& peer, const VRL::Packet&) {
                    for (const auto& reply : BuildReplies(replies, data_)) peer.Send(*reply);
                });
            }
        } catch (const Error& failure) {
            throw Error(file + ": " + failure.what());
        }
    }
}

void Server::OpenWebHost() {
    http_.AddFolder("/", JoinPath(data_.Folder(), "www"));
    for (const std::string& folder : options_.web_folders) http_.AddFolder("/", folder);

    // An answer leaves once what it may tell of is written, as a game answer does: the writes that its route asked
    // for, and those of the accounts and the state files that it read still on their way; not those of the others'
    // changes that it did not read. It waits without the lock, so that the game's connections go on meanwhile.
    const auto locked = [this](const Routes::HttpHandler& handler) {
        return [this, handler](const HttpRequest& request) {
            ++web_waiting_;
            std::unique_lock lock(mutex_);
            --web_waiting_;
            HttpResponse response{"The route failed", "text/plain", 500};
            Guard([&] { response = handler(*this, request); });
            const int64_t needed = SaveState();
            lock.unlock();
            writer_.WaitFor(needed);
            return response;
        };
    };
    for (const auto& [path, route] : routes_.http) http_.AddRoute(path, locked(route));
    for (const auto& [prefix, route] : routes_.http_prefixes) http_.AddPrefixRoute(prefix, locked(route));
}

void Server::Poll() {
    LetWebRequestsIn();
    if (!options_.answers_in_commands) {
        {
            const std::lock_guard lock(mutex_);
            GoRound(std::chrono::steady_clock::now() + kLongestPoll, false);
        }
        LetWebRequestsIn();
    }
    const std::lock_guard lock(mutex_);
    control_->Poll([this](const std::string& command) { return Execute(command); });
}

// The lock is no queue: a web request that waits for it has it now, rather than after a client's burst.
void Server::LetWebRequestsIn() {
    for (const auto until = std::chrono::steady_clock::now() + kLongestWebWait;
         web_waiting_ > 0 && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void Server::Wait() {
    bool is_busy = false;
    {
        const std::lock_guard lock(mutex_);
        // The writer wakes it once a write is done.
        is_busy = !options_.answers_in_commands &&
                  (!active_.empty() || !ready_.empty() || !to_flush_.empty() ||
                   std::ranges::any_of(doors_, [](const Door& door) { return door.listener && door.may_accept; }));
    }
    readiness_.Wait(is_busy ? std::chrono::milliseconds::zero() : kLongestWait);
}

// Requests that have arrived come before a command, and what it sends leaves before it is answered.
std::string Server::Execute(const std::string& command) {
    // A look at the web host leaves the game's connections alone, so that asking at any moment moves nothing on.
    if (command == "web-held") return std::to_string(http_.HeldOnPurpose());
    const std::lock_guard lock(mutex_);
    // On the manual clock a command waits for every request, however busy the machine, lest one that a slow turn left
    // for later be answered a step late.
    const auto until =
        options_.manual_clock ? std::nullopt : std::optional(std::chrono::steady_clock::now() + kLongestCommandWait);
    GoRound(until, true);
    // A stepped clock repeats a run exactly only if the answers leave in the same steps, however slow the disk.
    if (options_.manual_clock) LetWrittenAnswersGo();
    std::string result = RunCommand(*this, command);
    GoRound(until, false);
    if (options_.manual_clock) LetWrittenAnswersGo();
    return result;
}

void Server::Settle() {
    const std::lock_guard lock(mutex_);
    GoRound(std::nullopt, false);
    LetWrittenAnswersGo();
}

void Server::LetWrittenAnswersGo() {
    writer_.WaitFor(writer_.LastTicket());
    ReleaseWritten();
    FlushReleased();
}

void Server::GoRound(std::optional<std::chrono::steady_clock::time_point> until, bool for_command) {
    const std::lock_guard lock(mutex_);
    const int64_t round = ++round_count_;
    ReleaseWritten();
    FlushReleased();
    TakeReady();
    RunTimers();
    AcceptNew();
    int owed = for_command ? MarkOwed() : 0;
    // A command that comes ends a poll's round at once.
    const auto is_over = [&] {
        if (!until || owed > 0) return false;
        return std::chrono::steady_clock::now() >= *until || (!for_command && control_->HasInput());
    };
    // Each pass gives a turn to the connections that have something to do at its start, and then saves once what
    // their requests changed, however many they are.
    for (bool has_moved = true; has_moved && !active_.empty() && !is_over();) {
        has_moved = false;
        for (size_t turns = active_.size(); turns > 0 && !active_.empty() && !is_over(); --turns) {
            if (turns % kTurnsBetweenLooks == 0) TakeReady();
            Peer& peer = *active_.front();
            active_.pop_front();
            if (quiet_ahead_ > 0) --quiet_ahead_;
            if (verified_ahead_ > 0) --verified_ahead_;
            peer.is_active_ = false;
            if (std::exchange(peer.owed_round_, 0) == round) --owed;
            has_moved |= peer.Turn();
            if (peer.WantsTurn()) Activate(peer);
        }
        SaveState();
        FlushReleased();
        RemoveEndedPeers();
        TakeReady();
        AcceptNew();
        ReleaseWritten();
    }
    RemoveEndedPeers();
    SaveState();
    FlushReleased();
}

int Server::MarkOwed() {
    int owed = 0;
    for (Peer* peer : active_) {
        if (!peer->IsOpen() || peer->has_frames_left_) continue;
        peer->owed_round_ = round_count_;
        ++owed;
    }
    return owed;
}

int64_t Server::SaveState() {
    Accounts::Wait wait = SettleSent();
    // What the work in hand asked for that no answer has settled, such as a web route's.
    const Accounts::Wait left = accounts_.ToWaitFor();
    wait.ticket = std::max(wait.ticket, left.ticket);
    if (std::exchange(reads_state_, false)) wait.ticket = std::max(wait.ticket, state_files_ticket_);
    wait.for_save |= left.for_save || !pending_saves_.empty() || !pending_files_.empty();
    const int64_t before = writer_.LastTicket();
    int64_t accounts_from = before;
    int64_t accounts_to = before;
    {
        const StateWriter::Batch batch(writer_);
        for (auto& [owner, save] : std::exchange(pending_saves_, {})) Guard(save);
        accounts_from = writer_.LastTicket();
        Guard([&] { accounts_.Save(); });
        accounts_to = writer_.LastTicket();
        WritePendingFiles();
    }
    settled_ticket_ = writer_.LastTicket();
    // A save that wrote nothing keeps no answer waiting, and one that wrote only accounts none that waited for the
    // rest of the state, or the other way round: a look at a guild waits for no other player's account.
    const bool has_written_accounts = accounts_to > accounts_from;
    const bool has_written_files = accounts_from > before || settled_ticket_ > accounts_to;
    for (Peer* peer : held_) {
        const bool for_accounts = std::exchange(peer->waits_for_save_, false) && has_written_accounts;
        const bool for_files = std::exchange(peer->waits_for_files_, false) && has_written_files;
        if (for_accounts || for_files) peer->wait_for_ = std::max(peer->wait_for_, settled_ticket_);
    }
    ReleaseWritten();
    return std::max(wait.ticket, wait.for_save && settled_ticket_ > before ? settled_ticket_ : 0);
}

void Server::ReleaseWritten() {
    for (const std::string& failure : writer_.TakeFailures()) ReportError(failure);
    const int64_t written = writer_.WrittenTicket();
    std::erase_if(held_, [&](Peer* peer) {
        if (peer->waits_for_save_ || peer->waits_for_files_ || peer->wait_for_ > written) return false;
        peer->is_held_ = false;
        peer->wait_for_ = 0;
        peer->Release();
        ToFlush(*peer);
        return true;
    });
}

// An answer waits for what the work in hand wrote, for the last write of each account that it asked for and of the
// state files where it read what they keep, and, where those accounts or another part of the state have changes not
// yet saved, for what the next save writes.
Accounts::Wait Server::SettleSent() {
    if (fresh_.empty()) return {};
    Accounts::Wait wait = accounts_.ToWaitFor();
    const bool for_files = !pending_saves_.empty() || !pending_files_.empty();
    const int64_t last = writer_.LastTicket();
    if (std::exchange(settled_ticket_, last) < last) wait.ticket = std::max(wait.ticket, last);
    // What another's change wrote of the state that the work in hand read, such as a guild's file, is kept before an
    // answer tells of it.
    if (std::exchange(reads_state_, false)) wait.ticket = std::max(wait.ticket, state_files_ticket_);
    if (wait.ticket <= writer_.WrittenTicket()) wait.ticket = 0;
    for (Peer* peer : std::exchange(fresh_, {})) {
        peer->is_fresh_ = false;
        if (wait.ticket == 0 && !wait.for_save && !for_files && !peer->is_held_) {
            peer->Release();
            ToFlush(*peer);
            continue;
        }
        peer->wait_for_ = std::max(peer->wait_for_, wait.ticket);
        peer->waits_for_save_ |= wait.for_save;
        peer->waits_for_files_ |= for_files;
        if (!std::exchange(peer->is_held_, true)) held_.push_back(peer);
    }
    wait.for_save |= for_files;
    return wait;
}

void Server::NoteSent(Peer& peer) {
    if (!std::exchange(peer.is_fresh_, true)) fresh_.push_back(&peer);
}

void Server::ToFlush(Peer& peer) {
    if (!std::exchange(peer.is_to_flush_, true)) to_flush_.push_back(&peer);
}

void Server::FlushReleased() {
    for (Peer* peer : std::exchange(to_flush_, {})) {
        peer->is_to_flush_ = false;
        peer->Flush();
    }
}

void Server::Activate(Peer& peer) {
    if (peer.socket_ && !std::exchange(peer.is_active_, true)) active_.push_back(&peer);
}

void Server::NoteClosing(Peer& peer) {
    if (!std::exchange(peer.is_closing_, true)) closing_.push_back(&peer);
}

void Server::TakeReady() {
    readiness_.Wait(std::chrono::milliseconds::zero());
    // Ahead of those that keep sending, behind those that became ready before them, in the order in which they were
    // told, and those past their handshake ahead of those still in it: a crowd that becomes ready round after round,
    // such as thousands that connect and close without a word, keeps no player waiting, and none of them waits behind
    // those that came later.
    std::vector<Peer*> verified;
    std::vector<Peer*> unverified;
    for (const Ready& ready : std::exchange(ready_, {})) {
        (ready.direction == VRL::Socket::Direction::Read ? ready.peer->is_read_asked_ : ready.peer->is_write_asked_) =
            false;
        if (ready.peer->socket_ && !std::exchange(ready.peer->is_active_, true))
            (ready.peer->was_verified_ ? verified : unverified).push_back(ready.peer);
    }
    active_.insert(active_.begin() + static_cast<ptrdiff_t>(quiet_ahead_), unverified.begin(), unverified.end());
    active_.insert(active_.begin() + static_cast<ptrdiff_t>(verified_ahead_), verified.begin(), verified.end());
    verified_ahead_ += verified.size();
    quiet_ahead_ += verified.size() + unverified.size();
}

void Server::AcceptNew() {
    for (ServerKind kind : EnumValues<ServerKind>()) {
        Door& door = doors_[ToNumber(kind)];
        VRL::Listener* listener = door.listener.get();
        if (!listener || !door.may_accept) continue;
        int accepted = 0;
        int kept_back = 0;
        for (; accepted < kMostAcceptedAtOnce; ++accepted) {
            std::unique_ptr<VRL::Socket> socket = listener->Accept();
            if (!socket) break;
            if (IsKeptBack(socket->Handle(), options_.kept_descriptors)) {
                ++kept_back;
                continue;
            }
            peers_.push_back(std::make_unique<Peer>(*this, kind, std::move(socket)));
            Activate(*peers_.back());
        }
        if (accepted < kMostAcceptedAtOnce) {
            door.may_accept = false;
            listener->WhenReady([&door] { door.may_accept = true; });
        }
        const int refused = listener->RefusedCount() - door.refused + kept_back;
        if (refused > 0) {
            LogWarning(
                Format("Stand-in: the {0} server is out of descriptors and turned away {1} (open connections: {2})",
                       kind, refused, peers_.size()));
            door.refused = listener->RefusedCount();
        }
    }
}

void Server::RunTimers() {
    const TimeSpan now = clock_.Elapsed();
    bool is_handled = false;
    for (DelayedRequest& request : std::exchange(delayed_, {})) {
        if (!request.peer || !request.peer->IsOpen()) continue;
        if (request.due <= now) {
            Handle(*request.peer, *request.packet, request.fault);
            is_handled = true;
        } else {
            delayed_.push_back(std::move(request));
        }
    }
    if (is_handled) SaveState();

    const auto real_now = std::chrono::steady_clock::now();
    // A stand-in that answers only in its commands looks by its clock alone, so that a heartbeat or a close leaves in
    // the same step however long the machine took for the steps before.
    const bool is_real_sweep_due = !options_.answers_in_commands && real_now - last_real_sweep_ >= kRealSweepEvery;
    if (now - last_sweep_ >= kSweepEvery || is_real_sweep_due) {
        last_sweep_ = now;
        last_real_sweep_ = real_now;
        for (const auto& peer : peers_) {
            if (peer->IsDue(now, real_now)) Activate(*peer);
        }
    }

    const TimeSpan passed = now - std::exchange(last_tick_, now);
    if (passed == TimeSpan::Zero()) return;
    for (const auto& tick : routes_.on_tick) Guard([&] { tick(*this, passed); });
}

// Only the connections that have ended or closed are looked at.
void Server::RemoveEndedPeers() {
    for (size_t index = 0; index < closing_.size(); ++index) {
        Peer& peer = *closing_[index];
        if (!peer.has_ended_ || !peer.was_verified_ || std::exchange(peer.is_end_reported_, true)) continue;
        for (const auto& closed : routes_.on_closed) Guard([&] { closed(peer); });
    }
    const auto is_gone = [](const Peer* peer) {
        return !peer->socket_ && (peer->is_end_reported_ || !peer->was_verified_);
    };
    if (std::ranges::none_of(closing_, is_gone)) return;
    for (std::vector<Peer*>* list : {&fresh_, &held_, &to_flush_, &closing_}) std::erase_if(*list, is_gone);
    const auto gone_among_first = [&](size_t count) {
        return static_cast<size_t>(
            std::count_if(active_.begin(), active_.begin() + static_cast<ptrdiff_t>(count), is_gone));
    };
    verified_ahead_ -= gone_among_first(verified_ahead_);
    quiet_ahead_ -= gone_among_first(quiet_ahead_);
    std::erase_if(active_, is_gone);
    std::erase_if(ready_, [&](const Ready& ready) { return is_gone(ready.peer); });
    std::erase_if(peers_, [&](const auto& peer) { return is_gone(peer.get()); });
}

List<Ref<Peer>> Server::Peers(ServerKind kind) const {
    List<Ref<Peer>> open;
    for (const auto& peer : peers_) {
        if (peer->Kind() == kind && peer->IsOpen()) open.Add(peer.get());
    }
    return open;
}

List<Peer*> Server::SignedInTo(const Account& account) const {
    List<Peer*> open;
    if (const auto found = signed_in_.find(&account); found != signed_in_.end()) {
        for (Peer* peer : found->second) {
            if (peer->IsOpen()) open.Add(peer);
        }
    }
    return open;
}

List<Peer*> Server::SignedInPeers() const {
    List<Peer*> open;
    for (const auto& [account, peers] : signed_in_) {
        for (Peer* peer : peers) {
            if (peer->IsOpen()) open.Add(peer);
        }
    }
    std::ranges::sort(open, std::less<>(), &Peer::SocketIndex);
    return open;
}

void Server::NoteSignedIn(Peer& peer, Account* account) {
    if (peer.Kind() != ServerKind::Game || peer.account_ == account) return;
    if (peer.account_) {
        const auto listed = signed_in_.find(peer.account_);
        std::erase(listed->second, &peer);
        if (listed->second.empty()) signed_in_.erase(listed);
    }
    if (!account) return;
    std::vector<Peer*>& peers = signed_in_[account];
    peers.insert(std::ranges::upper_bound(peers, peer.SocketIndex(), std::less<>(), &Peer::SocketIndex), &peer);
}

// The same keys in every run, so that runs repeat. They guard nothing but a loopback port.
int64_t Server::NextKey() {
    return last_key_ = VRL::Encryptor::NextValue(ConfigOf(ServerKind::Game).Scrambler, last_key_);
}

int64_t Server::IssueKey(ServerKind kind, Account* account) {
    const int64_t key = NextKey();
    passes_[key] = {kind, account};
    return key;
}

int64_t Server::IssueSideKey(ServerKind kind, Account& account) {
    do {
        last_side_key_ = VRL::Encryptor::NextValue(ConfigOf(ServerKind::Game).Scrambler, last_side_key_);
    } while (passes_.contains(last_side_key_));
    passes_[last_side_key_] = {kind, &account};
    return last_side_key_;
}

void Server::Admit(Peer& peer, std::optional<int64_t> connection_key) {
    if (const auto rejection = faults_.Take(peer.Kind()))
        throw VRL::PacketException(rejection->error_code, rejection->message);
    if (!connection_key) return;

    const auto pass = passes_.find(*connection_key);
    if (pass == passes_.end() || pass->second.kind != peer.Kind()) {
        throw VRL::PacketException(DisconnectErrorCode::InvalidConnectionKey, "Unknown connection key");
    }
    // A content key is one player's way into one chat, room or battle: while a connection that it opened lasts, it
    // opens no second one beside it. A player who lost that connection comes back with the same key.
    if (peer.Kind() == ServerKind::Content) {
        Ref<Peer>& holder = key_holders_[*connection_key];
        if (holder && holder.Get() != &peer && !holder->has_ended_) {
            throw VRL::PacketException(DisconnectErrorCode::InvalidConnectionKey, "The connection key is in use");
        }
        holder = &peer;
    }
    if (pass->second.account) peer.SetAccount(*pass->second.account);
}

void Server::Receive(Peer& peer, const Shared<VRL::Packet>& request) {
    RequestLog& log = request_logs_[&request->GetType()];
    ++log.count;
    log.last = request;

    std::optional<RequestFault> fault = faults_.Take(request->GetType());
    if (!fault && trouble_.IsOn()) {
        fault = trouble_.Pick(request->GetType());
        if (fault) LogInfo(Format("Stand-in trouble: {0} {1}", NameOf(fault->kind), request->GetPacketName()));
        if (QueueInOrder(peer, request, fault)) return;
    }
    if (fault && fault->kind == RequestFault::Kind::Delay) {
        delayed_.push_back({clock_.Elapsed() + fault->delay, &peer, request});
    } else {
        Handle(peer, *request, fault);
    }
}

bool Server::QueueInOrder(Peer& peer, const Shared<VRL::Packet>& request, std::optional<RequestFault>& fault) {
    std::optional<TimeSpan> due;
    for (const DelayedRequest& waiting : delayed_) {
        if (waiting.keeps_order && waiting.peer.Get() == &peer) due = std::max(due.value_or(waiting.due), waiting.due);
    }
    if (fault && fault->kind == RequestFault::Kind::Delay) {
        due = std::max(due.value_or(TimeSpan::Zero()), clock_.Elapsed() + fault->delay);
        fault.reset();
    }
    if (!due) return false;
    delayed_.push_back({*due, &peer, request, std::move(fault), true});
    return true;
}

void Server::Handle(Peer& peer, const VRL::Packet& request, const std::optional<RequestFault>& fault) {
    using Kind = RequestFault::Kind;
    try {
        if (fault && fault->kind == Kind::Ignore) return;
        if (fault && fault->kind == Kind::Drop) return peer.Drop();
        if (fault && fault->kind == Kind::Refuse) return Refuse(peer, *fault);

        const Routes::PacketHandler* handler = routes_.Find(request.GetType());
        if (!handler) throw Error("the stand-in has no reply for it");
        const bool is_cut = fault && fault->kind == Kind::Cut;
        peer.SetMuted(is_cut || (fault && fault->kind == Kind::Mute));
        (*handler)(peer, request);
        peer.SetMuted(false);
        if (is_cut) peer.Drop();
    } catch (const VRL::PacketException& refusal) {
        LogWarning(Format("Stand-in: the {0} server refuses {1} of {2} (connection {3}{4}): {5}", peer.Kind(),
                          request.GetPacketName(), peer.RemoteEndPoint(), peer.SocketIndex(),
                          peer.HasAccount() ? ", account " + peer.GetAccount().Name() : std::string(), refusal.what()));
        peer.Disconnect(refusal.ErrorCode(), refusal.what());
    } catch (const BadRequest& fault) {
        const std::string text = Format("{0}: {1}: {2}", peer.Describe(), request.GetPacketName(), fault);
        LogWarning("Stand-in: a bad request on " + text);
        bad_requests_.Add(text);
        peer.Disconnect(DisconnectErrorCode::InGameError, fault.what());
    } catch (const std::exception& failure) {
        const std::string text = Format("{0}: {1}", request.GetPacketName(), failure);
        ReportError(Format("{0}: {1}", peer.Describe(), text));
        peer.Disconnect(DisconnectErrorCode::InGameError, text);
    }
}

void Server::Refuse(Peer& peer, const RequestFault& fault) {
    const Shared<VRL::Packet> reply = fault.reply->CreatePacket();
    for (const auto& complete : routes_.on_refusal) complete(peer, *reply);
    data_.Fill(fault.reply_fields, *reply);
    peer.Send(*reply);
}

int Server::RequestCount(const VRL::RecordType& request) const {
    const auto log = request_logs_.find(&request);
    return log == request_logs_.end() ? 0 : log->second.count;
}

Shared<VRL::Packet> Server::LastRequest(const VRL::RecordType& request) const {
    const auto log = request_logs_.find(&request);
    return log == request_logs_.end() ? nullptr : log->second.last;
}

void Server::Guard(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        ReportError(failure.what());
    }
}

void Server::ReportError(const std::string& text) {
    LogError("Stand-in: " + text);
    errors_.Add(text);
}

}  // namespace zqd::standin
