/*
 * Carries a challenge from one player to another and back. C2G_PvPRequest names the challenged
 * account, G2C_PvPRequestNotify names the challenger instead, and C2G_PvPResponse returns that
 * challenger's id and nickname with the chosen result. G2C_PvPResponseNotify then holds the result
 * and, when present, the connection details for the match. Separate packets fetch and clear the
 * block list and set the rejection options.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/pvp_enums.h"

// Packets and records for challenges between players.
namespace zqd {

struct CS_PvPBlockUser : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    std::string nickname;
    DateTime block_time;
};

struct _P_PvPRequestFailReason : VRL::Record {
    ZQD_RECORD;
    DateTime reject_end_time;
};

struct CS_PvPConnectionInfo : VRL::Record {
    ZQD_RECORD;
    int64_t pvp_key = 0;
    std::string host_name;
    int16_t port = 0;
    int32_t contentserver_no = 0;
    int32_t deck_select_timeout = 0;
    int32_t enter_check_timeout = 0;
    eBattleFlags battle_flags{};
};

// --- Requests and answers ---

struct C2G_PvPRequest : VRL::Packet {
    ZQD_RECORD;
    ePvPType pvp_type{};
    int64_t res_account_idx = 0;
    std::string res_nickname;
};

// Repeats the three request fields, so an answer can be matched to its request without stored
// state. fail_reason may be null, so test it before reading reject_end_time.
struct G2C_PvPRequestAck : VRL::Packet {
    ZQD_RECORD;
    ePvPType pvp_type{};
    int64_t res_account_idx = 0;
    std::string res_nickname;
    ePvPRequestResult result{};
    Shared<_P_PvPRequestFailReason> fail_reason;  // nullable
    int32_t wait_timeout_seconds = 0;
};

// Holds no account id, so pvp_type is the one value here that identifies the request to withdraw.
struct C2G_PvPRequestCancel : VRL::Packet {
    ZQD_RECORD;
    ePvPType pvp_type{};
};

struct G2C_PvPRequestCancelAck : VRL::Packet {
    ZQD_RECORD;
    ePvPRequestResult result{};
};

// Sent unasked.
struct G2C_PvPRequestNotify : VRL::Packet {
    ZQD_RECORD;
    ePvPType pvp_type{};
    int64_t req_account_idx = 0;
    std::string req_nickname;
    int32_t wait_timeout_seconds = 0;
};

// Has no reply.
struct C2G_PvPResponse : VRL::Packet {
    ZQD_RECORD;
    ePvPRequestResult result{};
    ePvPType pvp_type{};
    int64_t req_account_idx = 0;
    std::string req_nickname;
};

// Sent unasked.
struct G2C_PvPResponseNotify : VRL::Packet {
    ZQD_RECORD;
    ePvPRequestResult result{};
    ePvPType pvp_type{};
    std::string target_nickname;
    Shared<CS_PvPConnectionInfo> connection_info;  // nullable
};

// --- Block list and options ---

struct C2G_PvPBlockUserGet : VRL::Packet {
    ZQD_RECORD;
    // A time rather than a page number, of the same type as block_time in CS_PvPBlockUser.
    DateTime last_get_blocktime;
};

struct G2C_PvPBlockUserGetAck : VRL::Packet {
    ZQD_RECORD;
    // With total_count 45 and count_per_page 20 the entries fill three pages, so one reply need
    // not hold the whole list.
    int32_t total_count = 0;
    int32_t count_per_page = 0;
    SharedList<Shared<CS_PvPBlockUser>> block_user_list;
};

struct C2G_PvPBlockUserUnblock : VRL::Packet {
    ZQD_RECORD;
    bool is_all = false;
    SharedList<int64_t> unblock_account_idx_list;
};

struct G2C_PvPBlockUserUnblockAck : VRL::Packet {
    ZQD_RECORD;
    bool is_all = false;
    bool is_success = false;
    SharedList<int64_t> unblock_account_idx_list;
};

// Has no reply.
struct C2G_PvPOptionUpdate : VRL::Packet {
    ZQD_RECORD;
    bool pvp_auto_reject = false;
    bool pvp_reject_timeout_disable = false;
};

}  // namespace zqd
