#include "net/connector.h"

#include "base/format.h"
#include "core/log.h"
#include "net/codec/packet_read_formatter.h"
#include "net/codec/packet_write_formatter.h"
#include "net/packet_exception.h"
#include "net/packet_handler_manager.h"
#include "net/socket.h"

namespace zqd::VRL {
namespace {

// In force between the first heartbeat and the server's verdict.
constexpr int16_t kHandshakeVersion = 22;

std::optional<HostAddress> FindAddress(const std::string& host) {
    try {
        return ResolveHost(host);
    } catch (const Error& failure) {
        Log::WriteWarning(failure.what());
        return std::nullopt;
    }
}

template <class T>
Shared<T> DecodeControl(ByteSpan frame, const PacketFormatterConfig& config) {
    WireReader reader(FrameBody(frame));
    return PacketReadFormatter::Serialize<T>(reader, config);
}

}  // namespace

Connector::Connector(const ConnectorSetup& setup, Shared<PacketVerify> verify_packet)
    : Session(setup.handler_manager),
      verify(std::move(verify_packet)),
      m_SendPacketIdType(setup.send_id_type),
      nodename(setup.node_name) {
    SetVerifyString(setup.verify_string);
    verify->protocol_version = PacketHandlerManager().PacketIdType().version;

    Log::Write("Load Config : " + nodename);
    LoadConfig(setup.configuration, setup.service_type);
    PacketHandlerManager().CheckEmptyHandler(m_Config.CheckEmptyHandler);
}

void Connector::LoadConfig(const XmlDocument& configuration, const std::string& service_type) {
    m_Config = ConnectorConfig::Load(configuration, nodename, service_type);
    const ConnectorConfig& config = m_Config;
    if (config.PingTime != TimeSpan::Zero()) m_PingPacket = MakePingPacket();
    m_PacketFormatterConfig.UseConvertDatetime = config.UseConvertDatetime;
    m_PacketFormatterConfig.IgnoreTimeZone = config.IgnoreTimeZone;
    m_PacketFormatterConfig.protocol_version = kAnyProtocolVersion;

    Log::Write(Format("[PacketLog] Type:{0}, CheckEmptyHandler:{1}", config.SessionLogType, config.CheckEmptyHandler));
    Log::Write(Format("[BufferSize] Send:{0}, Receive:{1}", config.SendBufferSize, config.RecvBufferSize));
    Log::Write(Format("[Connector] UseAsyncConnect:{0}, Timeout:{1}, Encrypt:{2}", config.UseAsyncConnect,
                      config.ConnectTimeout, config.UseEncrypt));
    Log::Write(Format("[ConnectInfo] host:{0}, port:{1}", hostname, port));
    Log::Write(Format("[Packet] UseEncrypt:{0}, ConvertDatetime:{1}, UseProtocolVersion:{2} IgnoreTimeZone:{3}",
                      config.UseEncrypt, config.UseConvertDatetime, config.UseProtocolVersion, config.IgnoreTimeZone));
}

const PacketIdType& Connector::RecvPacketIdType() const {
    return PacketHandlerManager().PacketIdType();
}

void Connector::SetVerifyString(const std::string& text) {
    verify->verify_string = text + "." + m_SendPacketIdType.Info().Name();
}

void Connector::AddConnectedCallback(bool add, const Delegate<void(bool)>& callback) {
    add ? _OnConnected += callback : _OnConnected -= callback;
}

void Connector::AddConnectedAdvacneCallback(bool add, const Delegate<void(bool, Connector&)>& callback) {
    add ? _OnConnectedAdvance += callback : _OnConnectedAdvance -= callback;
}

void Connector::ConnectTo(const std::string& host, int host_port) {
    hostname = host;
    port = host_port;
    Log::Write(Format("[{0}] ConnectTo : {1}:{2}", nodename, hostname, port));
    _Connect();
}

std::unique_ptr<Socket> Connector::CreateSocket(bool ipv6) {
    return Socket::CreateTcp(ipv6);
}

void Connector::_Connect() {
    // A constructor does not know the object's final class, so this is the first chance to check.
    const IPacketHandlerManager& manager = PacketHandlerManager();
    if (manager.SessionType() != typeid(*this)) {
        throw Error(Format("Session Type is wrong {0} != {1} in {2}", TypeName(typeid(*this)),
                           TypeName(manager.SessionType()), TypeName(typeid(manager))));
    }
    if (m_bConnecting) throw Error("Already trying connect");
    if (bConnected) LeaveConnection();
    ++m_ConnectCount;
    ResetDisconnectInfo();

    HostAddress address{hostname};
    if (m_Config.Option_UseIPAddress) {
        const std::optional<HostAddress> found = FindAddress(hostname);
        if (!found) return OnConnected(false);
        address = *found;
        Log::WriteImportant(Format("ConnectIP({0}) Family:{1} IPAddress:{2}", hostname,
                                   address.is_ipv6 ? "IPv6" : "IPv4", address.text));
    }

    std::unique_ptr<Socket> socket = CreateSocket(address.is_ipv6);
    if (m_Config.UseAsyncConnect) {
        socket->BeginConnect(address.text, port);
        m_Socket = std::move(socket);
        m_bConnecting = true;
        m_ConnectingWatch = NetClock::Now();
        return;
    }
    const bool success = socket->Connect(address.text, port);
    m_Socket = std::move(socket);
    OnConnected(success);
}

void Connector::LeaveConnection() {
    const std::string host = hostname;
    const int host_port = port;
    const std::string message = Format("Connect to {0}:{1}", host, host_port);
    if (!Disconnect(DisconnectErrorCode::Normal, message)) {
        // The socket has gone, but no pump has reported that yet.
        SetDisconnectInfo(ToNumber(DisconnectErrorCode::Normal), message, message);
        OnDisconnected();
    }

    // The caller's connect replaces any that a disconnected callback has just started.
    Close();
    bConnected = false;
    hostname = host;
    port = host_port;
}

void Connector::OnConnected(bool success) {
    m_bConnecting = false;
    bHandleOutput = !m_Config.UseEncrypt;

    if (success) {
        if (m_Config.UseEncrypt) m_RecvEncryptor.emplace(m_Config.Scrambler, m_Config.Scrambler.initial_seed);
        strRemoteEndPoint = m_Socket->RemoteEndPoint();
        Log::WriteImportant(
            Format("[{0}] Connected : {1}->{2}", nodename, m_Socket->LocalEndPoint(), strRemoteEndPoint));
        bDisconnecting = false;
        bConnected = true;
        m_LastRecvTime = NetClock::Now();
        m_Socket->SetBufferSizes(m_Config.SendBufferSize, m_Config.RecvBufferSize);
        Verify();
    } else {
        Log::WriteWarning(Format("[{0}] Connect Failed : {1}:{2}", nodename, hostname, port));
        // Before the callbacks, which may try again.
        Close();
        bConnected = false;
    }
    _OnConnected(success);
    _OnConnectedAdvance(success, *this);
}

void Connector::Verify() {
    SendStream(PacketWriteFormatter::Serialize(*verify, m_PacketFormatterConfig));
}

SendPacketResult Connector::SendPacket(Shared<const Packet> packet) {
    if (packet && !packet->Attr().IsVersion(m_PacketFormatterConfig.protocol_version)) {
        return SendPacketResult::VersionLower;
    }
    return Session::SendPacket(std::move(packet));
}

// A pump from inside a handler only writes. The dispatch that is already running carries on with
// the queue, so no packet is handled in the middle of an earlier one.
void Connector::Update() {
    const bool nested = IsDispatching();
    if (!m_Socket) {
        if (bConnected && !nested) OnDisconnected();
        return;
    }
    if (m_bConnecting) return PollConnect();

    const int64_t connect_count = m_ConnectCount;
    const auto has_ended = [&] { return !m_Socket || connect_count != m_ConnectCount; };

    if (!nested) {
        RunStep(&Connector::handle_input, DisconnectErrorCode::PacketInputError);
        if (connect_count == m_ConnectCount) handle_packets();
        if (has_ended()) return;
    }

    if (bHandleOutput) RunStep(&Connector::handle_output, DisconnectErrorCode::SystemError);
    if (connect_count != m_ConnectCount) return;

    if (bDisconnecting || (bConnected && m_Socket && !m_Socket->Connected())) {
        bConnected = false;
        OnDisconnected();
    } else if (bHandleOutput && !nested) {
        CheckPing();
    }
}

void Connector::PollConnect() {
    const Socket::ConnectState state = m_Socket->PollConnect();
    if (state != Socket::ConnectState::Pending) {
        OnConnected(state == Socket::ConnectState::Connected);
    } else if (NetClock::SecondsSince(m_ConnectingWatch) > m_Config.ConnectTimeout.TotalSeconds()) {
        OnConnected(false);
    }
}

void Connector::RunStep(void (Connector::*step)(), DisconnectErrorCode failure_code) {
    try {
        (this->*step)();
    } catch (const std::exception& failure) {
        Disconnect(ToNumber(failure_code), failure.what(), FullText(failure));
    }
}

bool Connector::Disconnect(int error_code, const std::string& message, const std::string& detail) {
    if (!Session::Disconnect(error_code, message, detail)) return false;
    // The pump writes the notice, closes and reports; what a callback starts then is left alone.
    Update();
    return true;
}

void Connector::Close() {
    Session::Close();
    m_bConnecting = false;
}

void Connector::OnDisconnected() {
    const PacketDisconnect& info = DisconnectedInfo();
    std::string line = Format("[{0}] OnDisconnected({1}:{2}) {3}, {4}, {5}", nodename, hostname, port, m_DisconnectType,
                              info.ErrorCodeString(), info.error_string);
    if (info.error_detail_string != info.error_string) line += ", " + info.error_detail_string;

    if (info.error_code >= 0 && info.error_code <= ToNumber(DisconnectErrorCode::Err_CustomBegin)) {
        Log::Write(line);
    } else {
        Log::WriteWarning(line);
    }
    Session::OnDisconnected();
}

void Connector::handle_packet(const PacketContainer& container) {
    if (container.packet) return Session::handle_packet(container);

    const int16_t id = FrameId(container.frame);
    switch (static_cast<PacketID>(id)) {
        case PacketID::HeartbeatId:
            return OnHeartbeat(*DecodeControl<PacketHeartbeat>(container.frame, m_PacketFormatterConfig));
        case PacketID::Verified:
            return OnVerifiedPacket(*DecodeControl<PacketVerified>(container.frame, m_PacketFormatterConfig));
        case PacketID::DisconnectPacketId: {
            const auto notice = DecodeControl<PacketDisconnect>(container.frame, m_PacketFormatterConfig);
            return SetDisconnectInfo(
                notice->error_code, notice->error_string,
                notice->error_detail_string.empty() ? notice->error_string : notice->error_detail_string);
        }
        default: throw Error(Format("wrong packet in handle_packet : {0}", id));
    }
}

void Connector::OnHeartbeat(const PacketHeartbeat& heartbeat) {
    if (m_Config.UseProtocolVersion && m_PacketFormatterConfig.protocol_version == kAnyProtocolVersion) {
        m_PacketFormatterConfig.protocol_version = kHandshakeVersion;
    }
    if (m_Config.UseEncrypt && !bHandleOutput) {
        m_SendEncryptor.emplace(m_Config.Scrambler, heartbeat.heartbeat_key);
        bHandleOutput = true;
    }

    PacketHeartbeatAck answer;
    answer.heartbeat_key = Encryptor::NextValue(m_Config.Scrambler, heartbeat.heartbeat_key);
    SendStream(PacketWriteFormatter::Serialize(answer, m_PacketFormatterConfig));
}

void Connector::OnVerifiedPacket(const PacketVerified& verified) {
    if (!m_Config.UseProtocolVersion) return;

    m_PacketFormatterConfig.protocol_version = std::min(RecvPacketIdType().version, verified.protocol_version);
    m_Verified = true;
    ProcessWaitVerifyPackets();
    Log::WriteWarning(Format("---------- ProtocolVersion : {0}", m_PacketFormatterConfig.protocol_version));
    OnVerifyFinished();
}

}  // namespace zqd::VRL
