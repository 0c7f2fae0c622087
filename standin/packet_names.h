#pragma once

#include <string_view>

#include "net/codec/record_type.h"
#include "standin/server_kind.h"

// Which packets belong to which server.
namespace zqd::standin {

const VRL::PacketIdType& RequestIds(ServerKind kind);

// By class name. These throw for an unknown name and for a packet of the other direction.
const VRL::RecordType& RequestNamed(std::string_view name);
const VRL::RecordType& ReplyNamed(std::string_view name);
// G2C_NameAck for C2G_Name. Throws when there is none.
const VRL::RecordType& ReplyTo(const VRL::RecordType& request);

// The server that receives or sends a packet.
ServerKind KindOf(const VRL::RecordType& packet);

}  // namespace zqd::standin
