#include "net/packets/pvp.h"

#include "net/codec/describe.h"
#include "net/packets/packet_ids.h"

namespace zqd {

ZQD_DESCRIBE_RECORD(CS_PvPBlockUser, Record, ZQD_FIELD(account_idx), ZQD_FIELD(nickname), ZQD_FIELD(block_time));
ZQD_DESCRIBE_RECORD(_P_PvPRequestFailReason, Record, ZQD_FIELD(reject_end_time));
ZQD_DESCRIBE_RECORD(CS_PvPConnectionInfo, Record, ZQD_FIELD(pvp_key), ZQD_FIELD(host_name), ZQD_FIELD(port),
                    ZQD_FIELD(contentserver_no), ZQD_FIELD(deck_select_timeout), ZQD_FIELD(enter_check_timeout),
                    ZQD_FIELD(battle_flags));
ZQD_DESCRIBE_PACKET(C2G_PvPRequest, Packet, PID_C2G::PvPRequest, ZQD_FIELD(pvp_type), ZQD_FIELD(res_account_idx),
                    ZQD_FIELD(res_nickname));
ZQD_DESCRIBE_PACKET(G2C_PvPRequestAck, Packet, PID_G2C::PvPRequestAck, ZQD_FIELD(pvp_type), ZQD_FIELD(res_account_idx),
                    ZQD_FIELD(res_nickname), ZQD_FIELD(result), ZQD_FIELD(fail_reason).Nullable(),
                    ZQD_FIELD(wait_timeout_seconds));
ZQD_DESCRIBE_PACKET(C2G_PvPRequestCancel, Packet, PID_C2G::PvPRequestCancel, ZQD_FIELD(pvp_type));
ZQD_DESCRIBE_PACKET(G2C_PvPRequestCancelAck, Packet, PID_G2C::PvPRequestCancelAck, ZQD_FIELD(result));
ZQD_DESCRIBE_PACKET(G2C_PvPRequestNotify, Packet, PID_G2C::PvPRequestNotify, ZQD_FIELD(pvp_type),
                    ZQD_FIELD(req_account_idx), ZQD_FIELD(req_nickname), ZQD_FIELD(wait_timeout_seconds));
ZQD_DESCRIBE_PACKET(C2G_PvPResponse, Packet, PID_C2G::PvPResponse, ZQD_FIELD(result), ZQD_FIELD(pvp_type),
                    ZQD_FIELD(req_account_idx), ZQD_FIELD(req_nickname));
ZQD_DESCRIBE_PACKET(G2C_PvPResponseNotify, Packet, PID_G2C::PvPResponseNotify, ZQD_FIELD(result), ZQD_FIELD(pvp_type),
                    ZQD_FIELD(target_nickname), ZQD_FIELD(connection_info).Nullable());
ZQD_DESCRIBE_PACKET(C2G_PvPBlockUserGet, Packet, PID_C2G::PvPBlockUserGet, ZQD_FIELD(last_get_blocktime));
ZQD_DESCRIBE_PACKET(G2C_PvPBlockUserGetAck, Packet, PID_G2C::PvPBlockUserGetAck, ZQD_FIELD(total_count),
                    ZQD_FIELD(count_per_page), ZQD_FIELD(block_user_list));
ZQD_DESCRIBE_PACKET(C2G_PvPBlockUserUnblock, Packet, PID_C2G::PvPBlockUserUnblock, ZQD_FIELD(is_all),
                    ZQD_FIELD(unblock_account_idx_list));
ZQD_DESCRIBE_PACKET(G2C_PvPBlockUserUnblockAck, Packet, PID_G2C::PvPBlockUserUnblockAck, ZQD_FIELD(is_all),
                    ZQD_FIELD(is_success), ZQD_FIELD(unblock_account_idx_list));
ZQD_DESCRIBE_PACKET(C2G_PvPOptionUpdate, Packet, PID_C2G::PvPOptionUpdate, ZQD_FIELD(pvp_auto_reject),
                    ZQD_FIELD(pvp_reject_timeout_disable));

}  // namespace zqd
