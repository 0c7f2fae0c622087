#pragma once

#include <memory>
#include <string>

#include "net/session.h"

namespace zqd::VRL {

// What every kind of connector is built from.
struct ConnectorSetup {
    // "Local", "Dev", "Test" or "Release".
    std::string service_type;
    const XmlDocument& configuration;
    std::string node_name;
    std::string verify_string;
    Shared<IPacketHandlerManager> handler_manager;
    const PacketIdType& send_id_type;
};

// A client's connection to one kind of server: it connects, runs the verify handshake, answers
// heartbeats and agrees on the protocol version. Call Update once a frame, and after a send that
// should leave at once. Its callbacks and handlers may send, disconnect and connect again.
class Connector : public Session {
public:
    explicit Connector(const ConnectorSetup& setup) : Connector(setup, CreateVerify()) {}

    void Update();
    // A connected connector first disconnects with Normal. Throws while a connect is pending.
    virtual void ConnectTo(const std::string& host, int host_port);
    virtual void ConnectTo(const std::string& host) { ConnectTo(host, port); }

    using Session::Disconnect;
    using Session::SendPacket;
    // Answers VersionLower for a packet that the agreed version does not have.
    SendPacketResult SendPacket(Shared<const Packet> packet) override;
    // The disconnected callbacks have run when this returns.
    bool Disconnect(int error_code, const std::string& message, const std::string& detail) override;
    void Close() override;

    void SetOnConnectedCallback(Delegate<void(bool)> callback) { _OnConnected.Set(std::move(callback)); }
    void AddConnectedCallback(bool add, const Delegate<void(bool)>& callback);
    void SetOnConnectedAdvanceCallback(Delegate<void(bool, Connector&)> callback) {
        _OnConnectedAdvance.Set(std::move(callback));
    }
    void AddConnectedAdvacneCallback(bool add, const Delegate<void(bool, Connector&)>& callback);
    void SetOnVerified(Action callback) { _OnVerified.Set(std::move(callback)); }

    void SetVerifyString(const std::string& text);
    void SetNodeName(std::string name) { nodename = std::move(name); }
    void SetSessionLogType(VRL::SessionLogType type) { m_Config.SessionLogType = type; }

    bool Connecting() const { return m_bConnecting; }
    const std::string& Hostname() const { return hostname; }
    int Port() const { return port; }
    CheckEmptyHandlerType CheckEmptyHandler() const { return m_Config.CheckEmptyHandler; }
    TimeSpan ConnectTimeout() const { return m_Config.ConnectTimeout; }
    bool UseAsyncConnect() const { return m_Config.UseAsyncConnect; }
    bool UseEncrypt() const { return m_Config.UseEncrypt; }

    const std::string& NodeName() const override { return nodename; }
    int SendBufferSize() const override { return m_Config.SendBufferSize; }
    int RecvBufferSize() const override { return m_Config.RecvBufferSize; }
    const PacketIdType& SendPacketIdType() const override { return m_SendPacketIdType; }
    const PacketIdType& RecvPacketIdType() const override;
    VRL::SessionLogType SessionLogType() const override { return m_Config.SessionLogType; }
    const std::optional<Bytes>& PingPacket() const override { return m_PingPacket; }
    TimeSpan PingTime() const override { return m_Config.PingTime; }
    TimeSpan PingCheckTime() const override { return GetTempPingCheckTime().value_or(m_Config.PingCheckTime); }
    bool Verified() const override { return m_Verified || !m_Config.UseProtocolVersion; }
    const VRL::PacketFormatterConfig& PacketFormatterConfig() const override { return m_PacketFormatterConfig; }

protected:
    // Each kind hands its own verify packet down, made by its own CreateVerify.
    Connector(const ConnectorSetup& setup, Shared<PacketVerify> verify_packet);
    static Shared<PacketVerify> CreateVerify() { return MakeShared<PacketVerify>(); }

    virtual std::unique_ptr<Socket> CreateSocket(bool ipv6);
    virtual void _Connect();
    virtual void OnConnected(bool success);
    virtual void Verify();
    virtual void OnVerifyFinished() { _OnVerified(); }
    void OnDisconnected() override;
    void handle_packet(const PacketContainer& container) override;

    std::string hostname;
    int port = 0;
    Shared<PacketVerify> verify;

private:
    void LoadConfig(const XmlDocument& configuration, const std::string& service_type);
    void LeaveConnection();
    void PollConnect();
    void RunStep(void (Connector::*step)(), DisconnectErrorCode failure_code);
    void OnHeartbeat(const PacketHeartbeat& heartbeat);
    void OnVerifiedPacket(const PacketVerified& verified);

    ConnectorConfig m_Config;
    VRL::PacketFormatterConfig m_PacketFormatterConfig;
    const PacketIdType& m_SendPacketIdType;
    std::string nodename;
    std::optional<Bytes> m_PingPacket;

    Event<bool> _OnConnected;
    Event<bool, Connector&> _OnConnectedAdvance;
    Event<> _OnVerified;

    // Stays set over a reconnect, like the agreed version.
    bool m_Verified = false;
    // False on a scrambled connection until the first heartbeat brings the key.
    bool bHandleOutput = false;
    bool m_bConnecting = false;
    NetClock::Duration m_ConnectingWatch{};
    // Tells whether a callback has started another connection.
    int64_t m_ConnectCount = 0;
};

}  // namespace zqd::VRL
