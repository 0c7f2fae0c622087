#pragma once

#include "net/connector.h"

// The kinds of connector, which differ in what their verify packet says about who connects.
namespace zqd::VRL {

// What a build says about itself to the servers.
struct ClientVersion {
    // The servers know no Linux, so the desktop build gives the code of the desktop player.
    static constexpr int16_t kDesktopPlatform = 2;

    std::string version;
    int16_t application_identifier = 0;
    std::string device_language;
    int32_t revision = 0;
    int16_t runtime_platform = kDesktopPlatform;
};

// Presents the client's version.
class VersionedConnector : public Connector {
public:
    VersionedConnector(const ConnectorSetup& setup, const ClientVersion& client);

protected:
    static Shared<PacketVerify> CreateVerify() { return MakeShared<VersionedPacketVerify>(); }
};

// Presents the client's version and a key that another server handed out.
class VersionKeyConnector : public Connector {
public:
    VersionKeyConnector(const ConnectorSetup& setup, const ClientVersion& client)
        : VersionKeyConnector(setup, client, CreateVerify()) {}

    using Connector::ConnectTo;
    void ConnectTo(const std::string& host, int host_port, int64_t connection_key);

protected:
    VersionKeyConnector(const ConnectorSetup& setup, const ClientVersion& client, Shared<PacketVerify> verify_packet);
    static Shared<PacketVerify> CreateVerify() { return MakeShared<VersionKeyPacketVerify>(); }

    int64_t ConnectionKey() const { return Cast<VersionKeyPacketVerify>(verify)->connection_key; }
};

// Also presents the account, the kind of content and the language.
class ContentsVersionKeyConnector : public VersionKeyConnector {
public:
    ContentsVersionKeyConnector(const ConnectorSetup& setup, const ClientVersion& client)
        : VersionKeyConnector(setup, client, CreateVerify()) {}

    using VersionKeyConnector::ConnectTo;
    void ConnectTo(const std::string& host, int host_port, int64_t connection_key, int64_t account_idx,
                   int32_t contents_flag, const std::string& localize);

protected:
    static Shared<PacketVerify> CreateVerify() { return MakeShared<ContentsVersionKeyPacketVerify>(); }
};

// Presents a key only.
class PassedConnector : public Connector {
public:
    explicit PassedConnector(const ConnectorSetup& setup) : Connector(setup, CreateVerify()) {}

    using Connector::ConnectTo;
    void ConnectTo(const std::string& host, int host_port, int64_t connection_key);

protected:
    using Connector::Connector;
    static Shared<PacketVerify> CreateVerify() { return MakeShared<PassedPacketVerify>(); }
};

}  // namespace zqd::VRL
