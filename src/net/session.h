#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "base/bytes.h"
#include "base/event.h"
#include "base/shared.h"
#include "base/time_span.h"
#include "net/connector_config.h"
#include "net/control_packets.h"
#include "net/encryptor.h"
#include "net/frame.h"
#include "net/net_clock.h"
#include "net/packet_handler.h"

namespace zqd::VRL {

class IPacketHandlerManager;
class Socket;

// NotConnected means held, never dropped.
ZQD_ENUM(SendPacketResult, int32_t, Success, VersionLower, NotConnected);
// Disconnect: this side asked for the end. Disconnected: the peer or the network brought it.
ZQD_ENUM(DisconnectType, int32_t, Disconnect, Disconnected);

// One TCP connection seen as a stream of frames: it queues packets in both directions, keeps the
// connection alive and carries out disconnects. It never blocks; a Connector supplies its settings
// and pumps it.
class Session : public Trackable {
public:
    // The session, the code and the message.
    using DisconnectedCallback = Delegate<void(Session&, int, const std::string&)>;

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() override;

    virtual bool IsUseErrorDetail() const { return true; }
    virtual const std::string& NodeName() const = 0;
    virtual int SendBufferSize() const = 0;
    virtual int RecvBufferSize() const = 0;
    virtual const PacketIdType& SendPacketIdType() const = 0;
    virtual const PacketIdType& RecvPacketIdType() const = 0;
    virtual VRL::SessionLogType SessionLogType() const = 0;
    // Absent when the connection does not ping.
    virtual const std::optional<Bytes>& PingPacket() const = 0;
    virtual TimeSpan PingTime() const = 0;
    virtual TimeSpan PingCheckTime() const = 0;
    virtual bool Verified() const = 0;
    virtual const VRL::PacketFormatterConfig& PacketFormatterConfig() const = 0;

    // The packet is encoded when it is written, at the version that holds then.
    virtual SendPacketResult SendPacket(Shared<const Packet> packet);
    template <std::derived_from<Packet> T>
    SendPacketResult SendPacket(T packet) {
        return SendPacket(Shared<const Packet>(MakeShared<T>(std::move(packet))));
    }
    // Queues a ready frame past the wait lists; false when there is no live socket.
    bool SendStream(Bytes frame);

    // False, and nothing changes, when there is no live socket.
    virtual bool Disconnect(int error_code, const std::string& message, const std::string& detail);
    bool Disconnect(int error_code, const std::string& message) { return Disconnect(error_code, message, message); }
    bool Disconnect(DisconnectErrorCode error_code, const std::string& message) {
        return Disconnect(ToNumber(error_code), message);
    }
    // Drops the connection without telling the peer. Held packets stay.
    virtual void Close();

    void AddDisconnectedCallback(DisconnectedCallback callback) { _OnDisconnected += std::move(callback); }
    void RemoveDisconnectedCallback(const DisconnectedCallback& callback) { _OnDisconnected -= callback; }
    void SetOnDisconnectedCallback(DisconnectedCallback callback) { _OnDisconnected.Set(std::move(callback)); }

    // The packets that were sent while the verified connection was down or held back, and from now on
    // nothing is held back on a live connection.
    void ProcessSendWaitPackets();
    // Until ProcessSendWaitPackets, what is sent waits in the send-wait list even on a live connection,
    // as it does while the connection is down; only what PassesHold goes out as usual.
    void HoldSends() { m_HoldSends = true; }
    bool HoldsSends() const { return m_HoldSends; }
    void ClearSendWaitPackets() { m_SendWaitPackets.clear(); }
    int SendWaitPacketCount() const { return static_cast<int>(m_SendWaitPackets.size()); }

    // A disabled check turns itself on again after `timeout` seconds, or never for 0.
    void SetEnablePingCheck(bool enable, float timeout);
    bool EnablePingCheck() const { return m_bEnablePingCheck; }
    void SetTempPingCheckTime(TimeSpan limit) { m_TempPingCheckTime = limit; }
    void ResetTempPingCheckTime() { m_TempPingCheckTime.reset(); }
    std::optional<TimeSpan> GetTempPingCheckTime() const { return m_TempPingCheckTime; }
    static Bytes MakePingPacket() { return Bytes(kFrameLengthSize, 0); }

    // While paused, decoded packets wait in order and control frames are still handled.
    bool PauseHandlePackets() const { return m_PauseHandlePackets; }
    void SetPauseHandlePackets(bool pause) { m_PauseHandlePackets = pause; }

    bool Connected() const { return bConnected; }
    const PacketDisconnect& DisconnectedInfo() const { return m_Disconnect; }
    // Also true when no disconnect was ever reported.
    bool IsElapsedFromDisconnected(int64_t milliseconds) const;
    const std::string& RemoteEndPoint() const { return strRemoteEndPoint; }
    IPacketHandlerManager& PacketHandlerManager() const { return *m_PacketHandlerManager; }

    int64_t SendCount() const { return m_SendCount; }
    int64_t SendHandleCount() const { return m_SendHandleCount; }
    int64_t RecvCount() const { return m_RecvCount; }
    int64_t RecvHandleCount() const { return m_RecvHandleCount; }
    int SendPacketCount() const { return static_cast<int>(m_SendPackets.size()); }
    int RecvPacketCount() const { return static_cast<int>(m_RecvPackets.size()); }

protected:
    explicit Session(Shared<IPacketHandlerManager> handler_manager);

    // The steps of one pump, in their order.
    virtual void handle_input();
    virtual void handle_packets();
    virtual void handle_output();
    void CheckPing();

    virtual void handle_packet(const PacketContainer& container);
    // True keeps the entry for the next dispatch.
    virtual bool check_delay_handle(const PacketContainer& container) { return false; }
    virtual void OnDisconnected();
    // What goes out even while sends are held back.
    virtual bool PassesHold(const Packet& packet) const { return false; }

    void ProcessWaitVerifyPackets();
    void SetDisconnectInfo(int error_code, std::string message, std::string detail);
    void ResetDisconnectInfo();
    void RequireSendId(const Packet& packet, const PacketIdType& id_type) const;
    bool SocketConnected() const;
    bool IsDispatching() const { return m_Dispatching; }

    std::unique_ptr<Socket> m_Socket;
    std::optional<Encryptor> m_SendEncryptor;
    std::optional<Encryptor> m_RecvEncryptor;
    DisconnectType m_DisconnectType = DisconnectType::Disconnected;
    std::string strRemoteEndPoint;
    NetClock::Duration m_LastRecvTime = NetClock::Now();
    bool bDisconnecting = false;
    bool bConnected = false;

private:
    using SendItem = std::variant<Bytes, PacketSerializer>;

    // A frame that came before the connection was verified, and so cannot be decoded yet.
    struct PacketWaitInfo {
        Bytes packet;
        int64_t recv_count;
    };

    void TakeFrame(Bytes frame);
    void QueueDecoded(ByteSpan frame, int64_t recv_index);
    bool Dispatch(const PacketContainer& container);
    void FillSendBuffer();
    Bytes MakeWireFrame(SendItem item);
    // Answers the text of a failed shutdown.
    std::string DropSocket();
    void DropSocket(const char* step);

    Shared<IPacketHandlerManager> m_PacketHandlerManager;
    Event<Session&, int, const std::string&> _OnDisconnected;
    PacketDisconnect m_Disconnect;
    std::optional<NetClock::Duration> m_DisconnectedWatch;

    std::deque<PacketWaitInfo> m_RecvWaitVerifyPackets;
    std::deque<PacketContainer> m_RecvPackets;
    FrameCutter m_RecvPacket;
    Bytes m_RecvBuffer;
    bool m_PauseHandlePackets = false;
    bool m_Dispatching = false;
    // Entries at the front of m_RecvPackets that the running dispatch has passed over.
    size_t m_KeptCount = 0;

    std::deque<SendItem> m_SendPackets;
    std::deque<SendItem> m_SendWaitVerifyPackets;
    std::deque<SendItem> m_SendWaitPackets;
    bool m_HoldSends = false;
    Bytes m_SendPacket;
    size_t m_SendPacketOffset = 0;
    Bytes m_SendBuffer;

    NetClock::Duration m_LastSendTime = NetClock::Now();
    std::optional<TimeSpan> m_TempPingCheckTime;
    bool m_bEnablePingCheck = true;
    float m_DisablePingCheckTimeout = 0;
    NetClock::Duration m_DisablePingCheckTime{};

    int64_t recvBytes = 0;
    int64_t sendBytes = 0;
    int64_t m_SendCount = 0;
    int64_t m_SendHandleCount = 0;
    int64_t m_RecvCount = 0;
    int64_t m_RecvHandleCount = 0;
};

}  // namespace zqd::VRL
