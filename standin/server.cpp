#include "standin/server.h"

#include <sys/resource.h>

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
constexpr int kWaitMilliseconds = 10;
// A poll goes round the connections until nothing moves, or this long: then the control port has its turn.
constexpr std::chrono::milliseconds kLongestPoll(5);
// Requests that have arrived come before a command, unless a connection keeps sending: once one has sent more than
// a burst since the command came and has more waiting, the command waits no longer than this.
constexpr std::chrono::milliseconds kLongestCommandWait(10);
constexpr int64_t kBurstFrames = 32;
// A web request that waits for its turn has it before the next poll, unless it waits longer than this.
constexpr std::chrono::milliseconds kLongestWebWait(50);

// Whether the descriptor lies among those kept back for the stand-in's own files and its web host: the system hands
// out the lowest free one, so a connection given one of those has left no other.
bool IsKeptBack(int handle, int kept) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    return static_cast<rlim_t>(handle) + kept >= limit.rlim_cur;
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
    : options_(std::move(options)),
      ports_(KeptPorts(options_)),
      clock_(options_.manual_clock, options_.start_time),
      data_(DataFolder(options_), ports_, clock_),
      accounts_(data_, options_.state_folder),
      protocol_version_(PacketVersion::Version),
      control_(std::make_unique<ControlPort>(ports_.control)),
      http_(options_.keep_web_connections ? HttpHost::Connections::Keep : HttpHost::Connections::CloseEach, {},
            ports_.http) {
    OpenDoors();
    for (Area::Setup setup : Area::All()) setup(routes_);
    AddFixedReplies();
    OpenWebHost();
    for (const auto& start : routes_.on_start) start(*this);
    if (options_.trouble_seed) trouble_.Start(*options_.trouble_seed, {});
}

Server::~Server() = default;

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
        door.listener = std::make_unique<VRL::Listener>(door.port);
        door.port = door.listener->Port();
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

    const auto locked = [this](const Routes::HttpHandler& handler) {
        return [this, handler](const HttpRequest& request) {
            ++web_waiting_;
            std::unique_lock lock(mutex_);
            --web_waiting_;
            HttpResponse response{"The route failed", "text/plain", 500};
            Guard([&] { response = handler(*this, request); });
            SaveState();
            return response;
        };
    };
    for (const auto& [path, route] : routes_.http) http_.AddRoute(path, locked(route));
    for (const auto& [prefix, route] : routes_.http_prefixes) http_.AddPrefixRoute(prefix, locked(route));
}

void Server::Poll() {
    LetWebRequestsIn();
    {
        const std::lock_guard lock(mutex_);
        GoRound(std::chrono::steady_clock::now() + kLongestPoll, false);
    }
    LetWebRequestsIn();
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
    std::vector<int> handles = control_->Handles();
    {
        const std::lock_guard lock(mutex_);
        for (const Door& door : doors_) {
            if (door.listener) handles.push_back(door.listener->Handle());
        }
        for (const auto& peer : peers_) {
            if (peer->HasInputWaiting()) return;
            if (peer->socket_) handles.push_back(peer->socket_->Handle());
        }
    }
    VRL::WaitUntilReadable(handles, kWaitMilliseconds);
}

// Requests that have arrived come before a command, and what it sends leaves before it is answered.
std::string Server::Execute(const std::string& command) {
    const std::lock_guard lock(mutex_);
    GoRound(std::chrono::steady_clock::now() + kLongestCommandWait, true);
    std::string result = RunCommand(*this, command);
    GoRound(std::chrono::steady_clock::now() + kLongestCommandWait, true);
    return result;
}

void Server::Settle() {
    GoRound(std::nullopt, false);
}

void Server::GoRound(std::optional<std::chrono::steady_clock::time_point> until, bool past_a_burst) {
    const std::lock_guard lock(mutex_);
    RunTimers();
    for (const auto& peer : peers_) peer->settle_mark_ = peer->handled_frames_;
    const auto is_over = [&] {
        if (!until || std::chrono::steady_clock::now() < *until) return false;
        return !past_a_burst || std::ranges::any_of(peers_, [](const auto& peer) {
            return peer->handled_frames_ - peer->settle_mark_ >= kBurstFrames && peer->HasInputWaiting();
        });
    };
    do {
        RemoveEndedPeers();
    } while (PollPeers() && !is_over());
    RemoveEndedPeers();
    SaveState();
}

void Server::SaveState() {
    for (auto& [owner, save] : std::exchange(pending_saves_, {})) Guard(save);
    Guard([&] { accounts_.Save(); });
}

bool Server::PollPeers() {
    for (ServerKind kind : EnumValues<ServerKind>()) {
        Door& door = doors_[ToNumber(kind)];
        VRL::Listener* listener = door.listener.get();
        int kept_back = 0;
        while (auto socket = listener ? listener->Accept() : nullptr) {
            if (IsKeptBack(socket->Handle(), options_.kept_descriptors)) {
                ++kept_back;
                continue;
            }
            peers_.push_back(std::make_unique<Peer>(*this, kind, std::move(socket)));
        }
        const int refused = listener ? listener->RefusedCount() - door.refused + kept_back : 0;
        if (refused > 0) {
            LogWarning(
                Format("Stand-in: the {0} server is out of descriptors and turned away {1} (open connections: {2})",
                       kind, refused, peers_.size()));
            door.refused = listener->RefusedCount();
        }
    }
    bool has_moved = false;
    for (const auto& peer : peers_) has_moved |= peer->Poll();
    return has_moved;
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

    const TimeSpan passed = now - std::exchange(last_tick_, now);
    if (passed == TimeSpan::Zero()) return;
    for (const auto& tick : routes_.on_tick) Guard([&] { tick(*this, passed); });
}

void Server::RemoveEndedPeers() {
    for (const auto& peer : peers_) {
        if (!peer->has_ended_ || !peer->was_verified_ || std::exchange(peer->is_end_reported_, true)) continue;
        for (const auto& closed : routes_.on_closed) Guard([&] { closed(*peer); });
    }
    std::erase_if(peers_,
                  [](const auto& peer) { return !peer->socket_ && (peer->is_end_reported_ || !peer->was_verified_); });
}

List<Ref<Peer>> Server::Peers(ServerKind kind) const {
    List<Ref<Peer>> open;
    for (const auto& peer : peers_) {
        if (peer->Kind() == kind && peer->IsOpen()) open.Add(peer.get());
    }
    return open;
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
