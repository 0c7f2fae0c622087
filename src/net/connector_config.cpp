/*
 * Turns one node of the network configuration into a ConnectorConfig. Load walks from Configs to
 * the named node and its child elements, while small readers convert each attribute to the type of
 * its field. They throw an Error that gives the location, so a caller gets a fully read config or
 * none.
 */
#include "net/connector_config.h"

#include "base/error.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/xml.h"
#include "core/xml_util.h"

namespace zqd::VRL {
namespace {

XmlNode RequireChild(const XmlNode& parent, std::string_view name) {
    XmlNode child = parent.Child(name);
    if (!child) throw Error(Format("{0}: the element {1} is missing", parent.Location(), name));
    return child;
}

[[noreturn]] void ThrowBadAttribute(const XmlNode& element, std::string_view name) {
    throw Error(
        Format("{0}: the attribute {1} of {2} is missing or invalid", element.Location(), name, element.Name()));
}

// Names of an enum match in either letter case, so "detail" reads as Detail. An empty result, from
// absent or unparsable text, ends in the same error.
template <class T>
T Read(const XmlNode& element, std::string_view name) {
    std::optional<T> value;
    if constexpr (NamedEnum<T>) {
        value = ParseEnum<T>(element.Attribute(name), LetterCase::Ignore);
    } else {
        value = TryParse<T>(element.Attribute(name));
    }
    if (!value) ThrowBadAttribute(element, name);
    return *value;
}

// The fallback covers only an absent attribute. One that is present but does not parse still
// throws, so a typing error does not pass for the default.
template <class T>
T ReadOr(const XmlNode& element, std::string_view name, T fallback) {
    return element.HasAttribute(name) ? Read<T>(element, name) : fallback;
}

// "0" and "-1" parse as numbers but are refused here, with the error that bad text gets.
int ReadSize(const XmlNode& element, std::string_view name) {
    const int size = Read<int>(element, name);
    if (size <= 0) ThrowBadAttribute(element, name);
    return size;
}

}  // namespace

ConnectorConfig ConnectorConfig::Load(const XmlDocument& document, std::string_view node_name,
                                      std::string_view service_type) {
    const XmlNode root = RequireChild(document, "Configs");
    const XmlNode node = RequireChild(root, node_name);
    ConnectorConfig config;

    const XmlNode log = RequireChild(node, "Log");
    // The service type is itself the attribute name: with "Dev", the level comes from the
    // attribute Dev of Log.
    config.SessionLogType = Read<VRL::SessionLogType>(log, service_type);
    config.CheckEmptyHandler = Read<CheckEmptyHandlerType>(log, "CheckEmptyHandler");

    const XmlNode buffers = RequireChild(node, "BufferSize");
    config.SendBufferSize = ReadSize(buffers, "Send");
    config.RecvBufferSize = ReadSize(buffers, "Receive");

    const XmlNode connector = RequireChild(node, "Connector");
    config.UseAsyncConnect = Read<bool>(connector, "UseAsyncConnect");
    config.ConnectTimeout = TimeSpan::FromSeconds(Read<int>(connector, "Timeout"));
    // The fallback 0.0 makes these reads double, so "2.5" means two and a half seconds, whereas
    // Timeout is read as an int.
    config.PingTime = TimeSpan::FromSeconds(ReadOr(connector, "PingTime", 0.0));
    config.PingCheckTime = TimeSpan::FromSeconds(ReadOr(connector, "PingCheckTime", 0.0));

    const XmlNode packet = RequireChild(node, "Packet");
    config.UseEncrypt = Read<bool>(packet, "UseEncrypt");
    config.UseConvertDatetime = Read<bool>(packet, "ConvertDatetime");
    config.IgnoreTimeZone = XMLUtil::ParseAttribute(packet, "IgnoreTimeZone", true);
    config.UseProtocolVersion = Read<bool>(packet, "UseProtocolVersion");

    // Option is the one element fetched without RequireChild, so leaving it out is not an error by
    // itself.
    config.Option_UseIPAddress = ReadOr(node.Child("Option"), "UseIPAddress", true);

    // Taken from Configs and not from the node, so every node loads the same scrambler numbers.
    const XmlNode scrambler = RequireChild(root, "Scrambler");
    config.Scrambler = {Read<int64_t>(scrambler, "Multiplier"), Read<int64_t>(scrambler, "Addend"),
                        Read<int64_t>(scrambler, "InitialSeed")};
    return config;
}

}  // namespace zqd::VRL
