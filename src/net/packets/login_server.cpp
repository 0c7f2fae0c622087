/*
 * Describes the login server's packets and records field by field, with ids from PID_C2L for
 * requests and PID_L2C for acks.
 */
#include "net/packets/login_server.h"

#include "net/codec/describe.h"
#include "net/packets/packet_ids.h"

namespace zqd {

// connectionKey is marked Secret() here and in P_FastLoginData; any new record that carries the
// key needs the same mark to be treated alike.
ZQD_DESCRIBE_RECORD(P_LoginV2Data, Record, ZQD_FIELD(world_idn), ZQD_FIELD(name), ZQD_FIELD(state_text),
                    ZQD_FIELD(is_maintenance), ZQD_FIELD(connectionKey).Secret(), ZQD_FIELD(host_name), ZQD_FIELD(port),
                    ZQD_FIELD(is_recommend).From(94), ZQD_FIELD(is_new).From(94), ZQD_FIELD(user_level).From(94));
ZQD_DESCRIBE_RECORD(P_FastLoginData, Record, ZQD_FIELD(connectionKey).Secret(), ZQD_FIELD(host_name), ZQD_FIELD(port));
ZQD_DESCRIBE_PACKET(C2L_Test, Packet, PID_C2L::Test, ZQD_FIELD(number));
ZQD_DESCRIBE_PACKET(L2C_TestAck, Packet, PID_L2C::TestAck, ZQD_FIELD(ack_number));
ZQD_DESCRIBE_PACKET(C2L_LoginV2, Packet, PID_C2L::LoginV2, ZQD_FIELD(world_idn), ZQD_FIELD(gameserver_guid),
                    ZQD_FIELD(curr_localize).From(55));
// Opens with the same two fields as L2C_GetServerListAck and adds fast_login_data, which may be
// null, so the world list has to be enough by itself.
ZQD_DESCRIBE_PACKET(L2C_LoginV2Ack, Packet, PID_L2C::LoginV2Ack, ZQD_FIELD(refresh_timeout), ZQD_FIELD(loginv2_list),
                    ZQD_FIELD(fast_login_data).Nullable());
ZQD_DESCRIBE_PACKET(C2L_GetServerList, Packet, PID_C2L::GetServerList);
ZQD_DESCRIBE_PACKET(L2C_GetServerListAck, Packet, PID_L2C::GetServerListAck, ZQD_FIELD(refresh_timeout),
                    ZQD_FIELD(loginv2_list));

}  // namespace zqd
