#pragma once

#include <cstdint>
#include <string_view>

#include "base/enum.h"
#include "base/time_span.h"
#include "net/encryptor.h"

namespace zqd {
class XmlDocument;
}

namespace zqd::VRL {

ZQD_ENUM(SessionLogType, int32_t, None, NameOnly, Detail, Always);
ZQD_ENUM(CheckEmptyHandlerType, int32_t, Log, Exception, Manual);

// The settings of one connection, from its node of the network configuration.
struct ConnectorConfig {
    // Throws when a required element or attribute is missing or does not parse.
    static ConnectorConfig Load(const XmlDocument& document, std::string_view node_name, std::string_view service_type);

    VRL::SessionLogType SessionLogType = VRL::SessionLogType::None;
    CheckEmptyHandlerType CheckEmptyHandler = CheckEmptyHandlerType::Manual;
    TimeSpan ConnectTimeout;
    bool UseAsyncConnect = false;
    int SendBufferSize = 0;
    int RecvBufferSize = 0;
    bool UseEncrypt = false;
    bool UseConvertDatetime = false;
    bool IgnoreTimeZone = true;
    bool UseProtocolVersion = false;
    // Zero turns off both the ping and the watch on the server's silence.
    TimeSpan PingTime;
    TimeSpan PingCheckTime;
    bool Option_UseIPAddress = true;
    ScramblerSettings Scrambler;
};

}  // namespace zqd::VRL
