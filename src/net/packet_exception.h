#pragma once

#include <string>
#include <utility>

#include "base/error.h"
#include "base/shared.h"
#include "net/disconnect_error_code.h"

namespace zqd::VRL {

struct Packet;

// A failure's class and message, as the detail of a disconnect.
inline std::string FullText(const std::exception& failure) {
    return TypeName(typeid(failure)) + ": " + failure.what();
}

// Thrown by a handler, it ends the connection with its own code.
class PacketException : public Error {
public:
    PacketException(int error_code, const std::string& message) : Error(message), errorCode(error_code) {}
    PacketException(DisconnectErrorCode error_code, const std::string& message)
        : PacketException(ToNumber(error_code), message) {}

    int ErrorCode() const { return errorCode; }

private:
    int errorCode;
};

// A packet that cannot be written. `packet` is absent for a ready frame.
class PacketDataException : public Error {
public:
    PacketDataException(DisconnectErrorCode error_code, const std::string& message, Shared<const Packet> offender)
        : Error(message), errorCode(ToNumber(error_code)), packet(std::move(offender)) {}

    int errorCode;
    Shared<const Packet> packet;
};

// Lets a relay handler report that a peer has gone.
class UserDisconnectException : public PacketException {
public:
    UserDisconnectException(int user_index, int error_code, const std::string& message)
        : PacketException(error_code, message), userIndex(user_index) {}

    int userIndex;
};

// Lets a relay handler break off the handling of a relayed packet.
class BreakPeerRelayHandleException : public Error {
public:
    BreakPeerRelayHandleException() : Error("BreakPeerRelayHandleException") {}
};

}  // namespace zqd::VRL
