#include "client/reply_table.h"

#include "client/network_handler.h"
#include "net/packet_handler_manager.h"
#include "net/packets/packet_ids.h"
#include "net/session.h"

namespace zqd {

void ReplyTable::Install(VRL::Session& connection) {
    ReplyTable table(connection);
    for (const ReplyRows::Setup add_rows : ReplyRows::All()) add_rows(table);
    connection.PacketHandlerManager().CheckEmptyHandler(VRL::CheckEmptyHandlerType::Exception);
}

List<ReplyRows::Setup>& ReplyRows::All() {
    static List<Setup> setups;
    return setups;
}

void ReplyTable::Forward(const VRL::Packet& packet) {
    const VRL::PacketIdType* direction = packet.Attr().IdType();
    if (direction == &VRL::kPacketIdType<PID_L2C>) {
        NetworkHandler::Instance().Received_L2C_Packet(packet);
    } else if (direction == &VRL::kPacketIdType<PID_G2C>) {
        NetworkHandler::Instance().Received_G2C_Packet(packet);
    } else {
        NetworkHandler::Instance().Received_CS2C_Packet(packet);
    }
}

void ReplyTable::Add(const VRL::RecordType& type, bool forward, Handler handler) {
    if (type.packet->IdType() != &mConnection.RecvPacketIdType()) return;
    mConnection.PacketHandlerManager().Register(
        type, Unowned([forward, handler = std::move(handler)](VRL::Session& from, const Shared<VRL::Packet>& packet) {
            if (handler) handler(from, *packet);
            if (forward) Forward(*packet);
        }));
}

}  // namespace zqd
