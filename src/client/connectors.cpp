/*
 * Sets up the connections to the login and game servers from one XML configuration and the
 * client's version data. The login server's address is read here and kept as its default, while
 * the game server gets its address only when it connects. The game connection also decides which
 * packet may pass while sending is held back.
 */
#include "client/connectors.h"

#include "base/parse.h"
#include "base/xml.h"
#include "core/log.h"
#include "net/local_ports.h"
#include "net/packet_handler_manager.h"
#include "net/packets/account_login.h"
#include "net/packets/packet_ids.h"
#include "net/socket.h"
#include "system/global_data.h"
#include "system/save/save_main_data.h"

namespace zqd {
namespace {

constexpr const char* kVerifyString = "ZQD";

// The service type is the name of an attribute, not of an element: for `PortInfo` it reads that
// attribute of `Configs/LoginConnector/PortInfo`. A missing element and a missing attribute end in
// the same error.
std::string LoginSetting(const XmlDocument& configuration, const char* element, const std::string& service_type) {
    const XmlNode node = configuration.Child("Configs").Child("LoginConnector").Child(element);
    if (!node || !node.HasAttribute(service_type)) {
        throw Error(Format("LoginConnector/{0} has no attribute {1}", element, service_type));
    }
    return std::string(node.Attribute(service_type));
}

}  // namespace

VRL::ClientVersion CurrentClientVersion() {
    // Empty until a language has been loaded; the default language is sent then.
    const std::string& language = SaveMainData::Instance().LastLoadedLocalize();
    return {.version = GlobalData::VERSION_STRING(),
            .application_identifier = static_cast<int16_t>(GlobalData::g_ApplicationIdentifier),
            .device_language = language.empty() ? GlobalData::g_DefaultLocalize() : language,
            .revision = GlobalData::XBUILD_REVISION()};
}

LoginServer::LoginServer(const std::string& service_type, const XmlDocument& configuration,
                         const VRL::ClientVersion& client)
    : VersionedConnector({service_type, configuration, "LoginConnector", kVerifyString,
                          MakeShared<VRL::PacketHandlerManager<LoginServer>>(VRL::kPacketIdType<PID_L2C>),
                          VRL::kPacketIdType<PID_C2L>},
                         client) {
    hostname = LoginSetting(configuration, "ConnectInfo", service_type);
    if (hostname == "localhost") hostname = VRL::LocalHostName();

    // Placeholders are expanded before the number is parsed, so the setting itself need not be a
    // plain integer.
    const std::string port_text = LocalPorts::Current().Expand(LoginSetting(configuration, "PortInfo", service_type));
    const std::optional<int> number = TryParse<int>(port_text);
    if (!number) throw Error("The login server's port is no integer: " + port_text);
    port = number.value();

    // `Connect` goes by this pair, so a connection to a custom host leaves the configured address
    // available.
    m_DefaultHost = hostname;
    m_DefaultPort = port;
    VRL::Log::Write("host:{0} port:{1}", hostname, port);
}

GameServer::GameServer(const std::string& service_type, const XmlDocument& configuration,
                       const VRL::ClientVersion& client)
    : VersionKeyConnector(
          {service_type, configuration, "GameConnector", kVerifyString,
           MakeShared<VRL::PacketHandlerManager<GameServer>>(VRL::kPacketIdType<PID_G2C>), VRL::kPacketIdType<PID_C2G>},
          client) {}

bool GameServer::IsAccountLogin(const VRL::Packet& packet) {
    return dynamic_cast<const C2G_AccountLogin*>(&packet) != nullptr;
}

// While requests are held, the account's login must still get out, since the others wait for its
// reply.
bool GameServer::PassesHold(const VRL::Packet& packet) const {
    return IsAccountLogin(packet);
}

}  // namespace zqd
