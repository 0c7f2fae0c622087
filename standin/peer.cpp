#include "standin/peer.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "base/format.h"
#include "base/log.h"
#include "net/codec/packet_read_formatter.h"
#include "net/codec/packet_registry.h"
#include "net/codec/packet_write_formatter.h"
#include "net/packet_exception.h"
#include "net/socket.h"
#include "standin/packet_names.h"
#include "standin/server.h"

namespace zqd::standin {
namespace {

using VRL::DisconnectErrorCode;
using VRL::PacketException;

// A client that keeps sending never pings, so it has to hear from us unasked.
constexpr TimeSpan kHeartbeatInterval(15 * TimeSpan::kTicksPerSecond);
constexpr size_t kReadSize = 16384;
// What the stand-in reads of a connection ahead of what it has handled: the rest waits in the system's buffers, and
// the client's sending with it.
constexpr size_t kMostUnhandledBytes = 64 * 1024;
// What a connection may hold: a client that sends and reads nothing, such as one that only pings, would have the
// stand-in keep an answer to each frame. The output has what its input, the frame being read and the rest of what the
// connection keeps leave, and once it has no room for the answer to another frame the connection is handled and read
// no further until the client takes some.
constexpr size_t kMostHeldBytes = 4 * 1024 * 1024;
constexpr size_t kMostOutputBytes = kMostHeldBytes - kMostUnhandledBytes - 4 * VRL::kMaxFrameSize;
// The most that the answer to one frame takes, as a rule: one frame.
constexpr size_t kMostBytesOfAnAnswer = VRL::kMaxFrameSize;
// One turn of a connection: the frames that it handles before the other connections, the control port and the timers
// have theirs, so that one client's burst keeps nobody else waiting for long.
constexpr int kMostFramesATurn = 32;
constexpr std::chrono::microseconds kLongestTurn(1000);
// Sent bytes are taken off the front of the output only now and then, rather than the rest moved at every send.
constexpr size_t kMostSentBytesKept = 256 * 1024;
// The frames that a client may send before it has answered the heartbeat: one that has been verified before sends
// what it held at once, a few requests, which are kept until it has answered, and a client pings now and then. Past
// these, it is turned away.
constexpr size_t kMostEarlyFrames = 64;
constexpr size_t kMostEarlyBytes = 256 * 1024;
// Time for a client to read the notice of its end and close by itself, before the stand-in closes.
constexpr TimeSpan kCloseGrace(2 * TimeSpan::kTicksPerSecond);

// Makes room for `more` bytes, by doubling but not past `most`, so that a buffer holds no more than its bound.
void MakeRoom(Bytes& bytes, size_t more, size_t most) {
    const size_t needed = bytes.size() + more;
    if (needed > bytes.capacity()) bytes.reserve(std::max(needed, std::min(2 * bytes.capacity(), most)));
}

const VRL::RecordType& VerifyTypeOf(ServerKind kind) {
    if (kind == ServerKind::Login) return VRL::VersionedPacketVerify::kType;
    if (kind == ServerKind::Game) return VRL::VersionKeyPacketVerify::kType;
    return VRL::ContentsVersionKeyPacketVerify::kType;
}

}  // namespace

Peer::Peer(Server& server, ServerKind kind, std::unique_ptr<VRL::Socket> socket)
    : server_(server),
      kind_(kind),
      config_(server.ConfigOf(kind)),
      socket_index_(server.NextSocketIndex()),
      socket_(std::move(socket)),
      format_{config_.UseConvertDatetime, config_.IgnoreTimeZone, VRL::kAnyProtocolVersion} {
    NoteHeard();
    if (config_.UseEncrypt) send_scrambler_.emplace(config_.Scrambler, config_.Scrambler.initial_seed);
    SendHeartbeat();
    if (config_.UseEncrypt) receive_scrambler_.emplace(config_.Scrambler, unanswered_heartbeats_.front());
}

Peer::~Peer() {
    server_.NoteSignedIn(*this, nullptr);
}

void Peer::SetAccount(Account& account) {
    server_.NoteSignedIn(*this, &account);
    account_ = &account;
}

eContentServerFlags Peer::Contents() const {
    const auto verify = As<VRL::ContentsVersionKeyPacketVerify>(verify_);
    return verify ? static_cast<eContentServerFlags>(verify->contents_flag) : eContentServerFlags::None;
}

Account& Peer::GetAccount() const {
    if (!account_) throw BadRequest("The connection has not logged in");
    return *account_;
}

void Peer::Send(const VRL::Packet& packet) {
    if (is_muted_) {
        has_lost_replies_ = true;
        return;
    }
    if (!packet.Attr().IsVersion(format_.protocol_version)) return;
    const Bytes frame = VRL::PacketWriteFormatter::Serialize(packet, format_);
    if (frame.size() > VRL::kMaxScrambledFrameSize) {
        throw Error(Format("{0} takes {1} bytes, more than one frame", packet.GetPacketName(), frame.size()));
    }
    SendFrame(frame);
}

bool Peer::Fits(const VRL::Packet& packet) const {
    return VRL::PacketWriteFormatter::Serialize(packet, format_).size() <= VRL::kMaxScrambledFrameSize;
}

void Peer::SendFrame(ByteSpan frame) {
    if (has_ended_) return;
    const Bytes scrambled = send_scrambler_ ? send_scrambler_->Encrypt(frame) : Bytes();
    const ByteSpan wire = send_scrambler_ ? ByteSpan(scrambled) : frame;
    if (output_.size() + wire.size() > output_.capacity() && sent_ > 0) {
        output_.erase(output_.begin(), output_.begin() + static_cast<ptrdiff_t>(sent_));
        released_ -= sent_;
        sent_ = 0;
    }
    MakeRoom(output_, wire.size(), kMostOutputBytes);
    output_.insert(output_.end(), wire.begin(), wire.end());
    last_send_time_ = server_.GetClock().Elapsed();
    server_.NoteSent(*this);
}

void Peer::NoteHeard(TimeSpan pause) {
    last_heard_ = server_.GetClock().Elapsed() + pause;
    last_heard_real_ =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(pause.TotalSeconds()));
}

void Peer::SetSilent(bool silent) {
    is_silent_ = silent;
    if (!silent) server_.Activate(*this);
}

void Peer::SetSilenceWatch(bool watched, TimeSpan pause) {
    is_watched_ = watched || pause > TimeSpan::Zero();
    NoteHeard(watched ? TimeSpan() : pause);
}

bool Peer::IsSilentTooLong(TimeSpan now, std::chrono::steady_clock::time_point real_now) const {
    if (!is_watched_ || is_silent_ || has_ended_) return false;
    const TimeSpan limit = server_.SilenceLimit();
    const auto real_limit = std::chrono::duration<double>(limit.TotalSeconds());
    return now - last_heard_ > limit && real_now - last_heard_real_ > real_limit;
}

bool Peer::IsDue(TimeSpan now, std::chrono::steady_clock::time_point real_now) const {
    if (!socket_) return false;
    if (has_ended_) return Unsent() == 0 && now - ended_at_ >= kCloseGrace;
    return (IsOpen() && !is_silent_ && now - last_send_time_ >= kHeartbeatInterval) || IsSilentTooLong(now, real_now);
}

void Peer::SendHeartbeat() {
    VRL::PacketHeartbeat heartbeat;
    heartbeat.heartbeat_key = server_.NextKey();
    unanswered_heartbeats_.push_back(heartbeat.heartbeat_key);
    Send(heartbeat);
}

// The socket stays a little while for the client to close it: closing over unread input would reset the
// connection, and the notice could be lost.
void Peer::Disconnect(int error_code, const std::string& message) {
    VRL::PacketDisconnect notice;
    notice.error_code = error_code;
    notice.error_string = message;
    notice.CutToFit();
    is_silent_ = is_muted_ = false;
    Send(notice);
    if (!has_ended_) ended_at_ = server_.GetClock().Elapsed();
    has_ended_ = true;
    server_.NoteClosing(*this);
}

std::string Peer::RemoteEndPoint() const {
    return socket_ ? socket_->RemoteEndPoint() : std::string("a closed socket");
}

std::string Peer::Describe() const {
    return Format("the {0} server, connection {1} from {2}{3}", kind_, socket_index_, RemoteEndPoint(),
                  account_ ? ", account " + account_->Name() : std::string());
}

void Peer::Drop() {
    // What it is still told leaves now, so what the requests changed is kept first.
    server_.SaveState();
    if (wait_for_ > 0) {
        server_.writer_.WaitFor(wait_for_);
        server_.ReleaseWritten();
    }
    Flush();
    socket_.reset();
    has_ended_ = true;
    server_.NoteClosing(*this);
}

bool Peer::Turn() {
    if (!socket_) return false;

    const size_t unhandled = input_.size();
    const bool is_full = Unsent() + kMostBytesOfAnAnswer > kMostOutputBytes || input_.size() >= kMostUnhandledBytes;
    // A socket that has asked to be told when it can be read has nothing yet.
    const bool is_connected = is_full || is_read_asked_ || Receive();
    const bool has_received = input_.size() != unhandled;
    bool has_handled = false;
    const TimeSpan now = server_.GetClock().Elapsed();
    if (!is_silent_) {
        has_handled = TakeInput();
        if (IsOpen() && now - last_send_time_ >= kHeartbeatInterval) SendHeartbeat();
    }
    // Before the answers leave, so that what a client has been told survives a kill: they wait for the next save
    // when what they may tell of is not yet written.
    server_.SettleSent();
    if (!is_connected) Drop();
    if (socket_ && IsSilentTooLong(now, std::chrono::steady_clock::now())) {
        LogWarning(Format("Stand-in: the {0} server closes {1} (connection {2}), silent for more than {3} s", kind_,
                          RemoteEndPoint(), socket_index_, server_.SilenceLimit().TotalSeconds()));
        Disconnect(DisconnectErrorCode::PingCheckError, "Silent for too long");
        Drop();
    }
    const bool has_sent = Flush();
    // What a client sends after its end is read and thrown away until the socket closes.
    if (has_ended_) input_.clear();
    if (socket_ && has_ended_ && Unsent() == 0 && now - ended_at_ >= kCloseGrace) {
        socket_->Shutdown();
        socket_.reset();
    }
    return has_sent || has_received || has_handled;
}

bool Peer::CanHandle() const {
    return socket_ && !is_silent_ && !has_ended_ && has_frames_left_ &&
           Unsent() + kMostBytesOfAnAnswer <= kMostOutputBytes;
}

// A connection that stopped reading short of a read that would block reads on once it has room.
bool Peer::WantsTurn() const {
    if (!socket_) return false;
    const bool is_full = Unsent() + kMostBytesOfAnAnswer > kMostOutputBytes || input_.size() >= kMostUnhandledBytes;
    return CanHandle() || (!is_read_asked_ && !is_full);
}

void Peer::AskWhenReady(VRL::Socket::Direction direction) {
    bool& is_asked = direction == VRL::Socket::Direction::Read ? is_read_asked_ : is_write_asked_;
    if (!socket_ || std::exchange(is_asked, true)) return;
    // A socket that closes first calls nothing, so the peer outlives every call.
    socket_->WhenReady(direction, [this, direction] { server_.NoteReady(*this, direction); });
}

// False once the client has gone.
bool Peer::Receive() {
    std::array<uint8_t, kReadSize> buffer;
    while (input_.size() < kMostUnhandledBytes) {
        const size_t room = std::min(buffer.size(), kMostUnhandledBytes - input_.size());
        const VRL::Socket::Transfer read = socket_->Receive(std::span(buffer).first(room));
        if (read.bytes == 0) {
            if (read.would_block) AskWhenReady(VRL::Socket::Direction::Read);
            return read.would_block;
        }
        MakeRoom(input_, read.bytes, kMostUnhandledBytes);
        input_.insert(input_.end(), buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(read.bytes));
    }
    return true;
}

bool Peer::Flush() {
    if (!socket_ || is_silent_ || released_ == sent_) return false;
    const VRL::Socket::Transfer sent = socket_->Send(ByteSpan(output_).subspan(sent_, released_ - sent_));
    // A client that has gone takes nothing more: the next read finds it gone.
    if (sent.error.empty()) {
        sent_ = std::min(sent_ + sent.bytes, released_);
    } else {
        sent_ = released_ = output_.size();
    }
    if (sent_ == output_.size()) {
        output_.clear();
        sent_ = released_ = 0;
    } else if (sent_ >= kMostSentBytesKept) {
        output_.erase(output_.begin(), output_.begin() + static_cast<ptrdiff_t>(sent_));
        released_ -= sent_;
        sent_ = 0;
    }
    if (released_ > sent_) AskWhenReady(VRL::Socket::Direction::Write);
    return sent.bytes > 0;
}

bool Peer::TakeInput() {
    Bytes bytes = std::exchange(input_, {});
    ByteSpan input = bytes;
    int frames = 0;
    bool is_cut_short = false;
    const auto turn_end = std::chrono::steady_clock::now() + kLongestTurn;
    try {
        while (!input.empty() && !has_ended_ && Unsent() + kMostBytesOfAnAnswer <= kMostOutputBytes &&
               frames < kMostFramesATurn && (frames == 0 || std::chrono::steady_clock::now() < turn_end)) {
            ++frame_count_;
            if (const auto frame = cutter_.Cut(input, receive_scrambler_ ? &*receive_scrambler_ : nullptr)) {
                ++frames;
                TakeFrame(*frame);
            } else {
                --frame_count_;
                is_cut_short = true;
                break;
            }
        }
    } catch (const PacketException& refusal) {
        LogWarning(Format("Stand-in: the {0} server refuses {1} (connection {2}): {3} {4}", kind_, RemoteEndPoint(),
                          socket_index_, static_cast<DisconnectErrorCode>(refusal.ErrorCode()), refusal.what()));
        Disconnect(refusal.ErrorCode(), refusal.what());
    } catch (const std::exception& failure) {
        server_.ReportError(Format("{0}, frame {1}: {2}", Describe(), frame_count_, failure));
        Disconnect(DisconnectErrorCode::PacketInputError, failure.what());
    }
    // The rest waits for the connection's next turn, or for the rest of its frame.
    has_frames_left_ = !has_ended_ && !input.empty() && !is_cut_short;
    if (!has_ended_ && !input.empty()) {
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(bytes.size() - input.size()));
        input_ = std::move(bytes);
    }
    return frames > 0;
}

// Until the handshake ends, only its own packets count as heard: a client that never answers the heartbeat is closed
// for its silence however much else it sends.
void Peer::TakeFrame(ByteSpan frame) {
    const auto* control = VRL::IsPingFrame(frame)
                              ? nullptr
                              : VRL::PacketRegistry::Find(VRL::kPacketIdType<VRL::PacketID>, VRL::FrameId(frame));
    if (was_verified_ || control) NoteHeard();
    if (VRL::IsPingFrame(frame)) {
        // Each ping's answer waits for a client that may read none, so pings count among the early frames too.
        if (!was_verified_) CountEarly(frame);
        return SendFrame(frame);
    }

    if (control) {
        TakeControl(Decode(*control, frame));
    } else if (was_verified_) {
        TakeRequest(frame);
    } else if (verify_) {
        KeepEarly(frame);
    } else {
        throw PacketException(DisconnectErrorCode::VerifyError, "The verify packet must come first");
    }
}

void Peer::CountEarly(ByteSpan frame) {
    ++early_frames_;
    early_bytes_ += frame.size();
    if (early_frames_ > kMostEarlyFrames || early_bytes_ > kMostEarlyBytes) {
        throw PacketException(DisconnectErrorCode::HeartbeatFirstError,
                              Format("{0} frames and no answer to the heartbeat", early_frames_));
    }
}

void Peer::KeepEarly(ByteSpan frame) {
    CountEarly(frame);
    early_requests_.emplace_back(frame.begin(), frame.end());
}

Shared<VRL::Packet> Peer::Decode(const VRL::RecordType& type, ByteSpan frame) const {
    VRL::WireReader body(VRL::FrameBody(frame));
    Shared<VRL::Packet> packet;
    try {
        packet = VRL::PacketReadFormatter::Serialize(type, body, format_);
    } catch (const PacketException&) {
        throw;
    } catch (const std::exception& failure) {
        throw Error(Format("{0} (id {1}, {2} bytes): {3}", type.name, VRL::FrameId(frame), frame.size(), failure));
    }
    if (body.Remaining() > 0) throw Error(Format("{0} has {1} bytes left over", type.name, body.Remaining()));
    return packet;
}

void Peer::TakeControl(const Shared<VRL::Packet>& packet) {
    if (const auto goodbye = As<VRL::PacketDisconnect>(packet)) {
        client_left_ = goodbye->error_code == ToNumber(DisconnectErrorCode::Normal);
        return Drop();
    }
    if (const auto ack = As<VRL::PacketHeartbeatAck>(packet)) return CheckHeartbeatAck(*ack);
    if (verify_ || &packet->GetType() != &VerifyTypeOf(kind_)) {
        throw PacketException(DisconnectErrorCode::VerifyError, Format("Unexpected {0}", packet->GetPacketName()));
    }
    CheckVerify(Cast<VRL::PacketVerify>(packet));
}

void Peer::TakeRequest(ByteSpan frame) {
    const VRL::RecordType* type = VRL::PacketRegistry::Find(RequestIds(kind_), VRL::FrameId(frame));
    if (!type) throw Error(Format("The {0} server has no packet of id {1}", kind_, VRL::FrameId(frame)));
    server_.Receive(*this, Decode(*type, frame));
}

void Peer::CheckVerify(const Shared<VRL::PacketVerify>& verify) {
    if (verify->verify_string != "ZQD." + RequestIds(kind_).Info().Name()) {
        throw PacketException(DisconnectErrorCode::VerifyError, "Wrong verify string " + verify->verify_string);
    }
    const auto keyed = As<VRL::VersionKeyPacketVerify>(verify);
    server_.Admit(*this, keyed ? std::optional(keyed->connection_key) : std::nullopt);
    verify_ = verify;
}

void Peer::CheckHeartbeatAck(const VRL::PacketHeartbeatAck& ack) {
    if (!verify_) throw PacketException(DisconnectErrorCode::VerifyError, "The verify packet must come first");
    if (unanswered_heartbeats_.empty() ||
        ack.heartbeat_key != VRL::Encryptor::NextValue(config_.Scrambler, unanswered_heartbeats_.front())) {
        throw PacketException(
            was_verified_ ? DisconnectErrorCode::HeartbeatError : DisconnectErrorCode::HeartbeatFirstError,
            "Wrong heartbeat answer");
    }
    unanswered_heartbeats_.pop_front();
    if (!was_verified_) FinishHandshake();
}

void Peer::FinishHandshake() {
    VRL::PacketVerified verified;
    verified.protocol_version = server_.ProtocolVersion();
    if (config_.UseProtocolVersion)
        format_.protocol_version = std::min(verified.protocol_version, verify_->protocol_version);
    Send(verified);
    was_verified_ = true;

    early_frames_ = early_bytes_ = 0;
    for (const Bytes& frame : std::exchange(early_requests_, {})) {
        if (!has_ended_) TakeRequest(frame);
    }
}

}  // namespace zqd::standin
