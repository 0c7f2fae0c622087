#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "base/ref.h"
#include "base/shared.h"
#include "net/connector_config.h"
#include "net/content_server_flags.h"
#include "net/control_packets.h"
#include "net/frame.h"
#include "net/socket.h"
#include "standin/server_kind.h"
#include "standin/state_bag.h"

namespace zqd::standin {

class Account;
class Server;

// The server's side of one connection. Keep it across calls by Ref<Peer>.
class Peer : public Trackable, public StateBag {
public:
    Peer(Server& server, ServerKind kind, std::unique_ptr<VRL::Socket> socket);
    ~Peer() override;

    Server& GetServer() const { return server_; }
    ServerKind Kind() const { return kind_; }
    // Counts the stand-in's connections from 1.
    int SocketIndex() const { return socket_index_; }
    // The client's address and port.
    std::string RemoteEndPoint() const;
    // "the Game server, connection 3 from 127.0.0.1:40000", and the account once there is one: for the log.
    std::string Describe() const;
    // What the client said about itself; for a content connection, a ContentsVersionKeyPacketVerify.
    const Shared<VRL::PacketVerify>& VerifyPacket() const { return verify_; }
    // None, unless this is a content connection.
    eContentServerFlags Contents() const;

    // The account comes with the connection key, or from the handler of the login.
    bool HasAccount() const { return account_ != nullptr; }
    // Throws BadRequest when there is none.
    Account& GetAccount() const;
    void SetAccount(Account& account);

    // Throws for a packet that does not fit one frame.
    void Send(const VRL::Packet& packet);
    // Whether the packet fits one frame, as Send would send it.
    bool Fits(const VRL::Packet& packet) const;
    void Disconnect(int error_code, const std::string& message);
    void Disconnect(VRL::DisconnectErrorCode error_code, const std::string& message) {
        Disconnect(ToNumber(error_code), message);
    }
    // Closes the socket without a word.
    void Drop();
    // A silent connection stays open, but handles and writes nothing until it is woken.
    void SetSilent(bool silent);
    // A muted connection throws away what it is given to send.
    void SetMuted(bool muted) { is_muted_ = muted; }
    // Something was thrown away so: the client may not know what its requests did.
    bool HasLostReplies() const { return has_lost_replies_; }
    // A client that stops its pings for a while, as it does in the background, is not closed for its silence until
    // the span has passed; without a span, until it turns its pings on again.
    void SetSilenceWatch(bool watched, TimeSpan pause = {});

    // Verified, and not ended since.
    bool IsOpen() const { return was_verified_ && !has_ended_; }
    // The client ended the connection itself, with the code of a normal end: it has left, and will not come back on a
    // new connection.
    bool ClientLeft() const { return client_left_; }

private:
    friend class Server;

    // One turn: reads what has come, handles a turn's frames of it and sends what may leave. Answers whether any bytes
    // moved or any frame was handled.
    bool Turn();
    // Whether it has more to do at once, rather than when its socket is ready or its time comes.
    bool WantsTurn() const;
    // Whether a frame waits that it could handle now.
    bool CanHandle() const;
    // Whether its time has come for a heartbeat, for its close or for its end for silence.
    bool IsDue(TimeSpan now, std::chrono::steady_clock::time_point real_now) const;
    bool Receive();
    bool Flush();
    // Handles the frames of one turn, and answers whether there were any.
    bool TakeInput();
    size_t Unsent() const { return output_.size() - sent_; }
    // Lets what it has been given to send leave: until then it waits for the state that it may tell of to be saved.
    void Release() { released_ = output_.size(); }
    // Asks the server's Readiness for a call once the socket can be read or written.
    void AskWhenReady(VRL::Socket::Direction direction);
    void TakeFrame(ByteSpan frame);
    // Throws once the client has sent more than the handshake waits for.
    void CountEarly(ByteSpan frame);
    void KeepEarly(ByteSpan frame);
    Shared<VRL::Packet> Decode(const VRL::RecordType& type, ByteSpan frame) const;
    void TakeControl(const Shared<VRL::Packet>& packet);
    void TakeRequest(ByteSpan frame);
    void CheckVerify(const Shared<VRL::PacketVerify>& verify);
    void CheckHeartbeatAck(const VRL::PacketHeartbeatAck& ack);
    void FinishHandshake();
    void SendHeartbeat();
    void SendFrame(ByteSpan frame);
    void NoteHeard(TimeSpan pause = {});
    // No whole frame for longer than the server allows, on the stand-in's clock and in real time alike: a clock
    // that steps at once, or a machine that stalls, makes no connection silent.
    bool IsSilentTooLong(TimeSpan now, std::chrono::steady_clock::time_point real_now) const;

    Server& server_;
    ServerKind kind_;
    const VRL::ConnectorConfig& config_;
    int socket_index_;
    // The frames begun so far, counted from 1, to name one that is faulty.
    int frame_count_ = 0;
    // The round of the server in which a command waits for its turn, or 0.
    int64_t owed_round_ = 0;
    // What its output that may not leave yet waits for: the writer's ticket, and the next save where that writes
    // accounts, or files of the rest of the state (the hall, the boards and the like).
    int64_t wait_for_ = 0;
    bool waits_for_save_ = false;
    bool waits_for_files_ = false;
    std::unique_ptr<VRL::Socket> socket_;
    VRL::PacketFormatterConfig format_;
    std::optional<VRL::Encryptor> send_scrambler_;
    std::optional<VRL::Encryptor> receive_scrambler_;
    VRL::FrameCutter cutter_;
    Bytes input_;
    // From `sent_` on, what waits to be sent; up to `released_`, what may leave now.
    Bytes output_;
    size_t sent_ = 0;
    size_t released_ = 0;
    TimeSpan last_send_time_;
    TimeSpan ended_at_;
    TimeSpan last_heard_;
    std::chrono::steady_clock::time_point last_heard_real_;

    Shared<VRL::PacketVerify> verify_;
    std::deque<int64_t> unanswered_heartbeats_;
    // A client that has been verified before does not wait for the handshake to end.
    std::vector<Bytes> early_requests_;
    // What the client has sent before the end of the handshake: those requests and its pings.
    size_t early_frames_ = 0;
    size_t early_bytes_ = 0;
    Account* account_ = nullptr;

    // Where the server lists it: to have a turn, with output to release or hold, with output held for a save, to be
    // flushed, to be removed.
    bool is_active_ = false;
    bool is_fresh_ = false;
    bool is_held_ = false;
    bool is_to_flush_ = false;
    bool is_closing_ = false;
    // A call is asked for once the socket can be read, or written.
    bool is_read_asked_ = false;
    bool is_write_asked_ = false;
    // Its last turn ended with whole frames left: it keeps sending.
    bool has_frames_left_ = false;
    bool was_verified_ = false;
    bool has_ended_ = false;
    bool is_end_reported_ = false;
    bool is_silent_ = false;
    bool is_muted_ = false;
    bool has_lost_replies_ = false;
    bool is_watched_ = true;
    bool client_left_ = false;
};

}  // namespace zqd::standin
