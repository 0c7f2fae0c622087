#pragma once

#include <string>

#include "net/codec/packet.h"
#include "net/connector_config.h"

namespace zqd::VRL {

// Whether and how a packet shows in the log, given its own log type and the connection's level.
class PacketLog {
public:
    static PacketLog ForSending(const Packet& packet, SessionLogType level);
    static PacketLog ForReceiving(const Packet& packet, SessionLogType level);

    explicit operator bool() const { return form_ != Form::Nothing; }
    // The full text or the class name.
    std::string Text(const Packet& packet) const;
    void Write(const std::string& line) const;

private:
    enum class Form { Nothing, Name, Full, FullImportant };

    explicit PacketLog(Form form) : form_(form) {}
    static PacketLog Logged(PacketLogType type, SessionLogType level);

    Form form_;
};

}  // namespace zqd::VRL
