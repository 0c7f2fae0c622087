#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/fwd.h"

// Packets and records for the login server: the list of worlds and the way to a game server.
namespace zqd {

// --- World entry ---

struct P_LoginV2Data : VRL::Record {
    ZQD_RECORD;
    int32_t world_idn = 0;
    std::string name;
    std::string state_text;
    bool is_maintenance = false;
    int64_t connectionKey = 0;
    std::string host_name;
    int32_t port = 0;
    bool is_recommend = false;
    bool is_new = false;
    int32_t user_level = 0;
};

// --- Direct connection ---

struct P_FastLoginData : VRL::Record {
    ZQD_RECORD;
    int64_t connectionKey = 0;
    std::string host_name;
    int32_t port = 0;
};

// --- Test ---

struct C2L_Test : VRL::Packet {
    ZQD_RECORD;
    int32_t number = 0;
};

struct L2C_TestAck : VRL::Packet {
    ZQD_RECORD;
    int32_t ack_number = 0;
};

// --- Login ---

struct C2L_LoginV2 : VRL::Packet {
    ZQD_RECORD;
    int32_t world_idn = 0;
    int64_t gameserver_guid = 0;
    std::string curr_localize;
};

struct L2C_LoginV2Ack : VRL::Packet {
    ZQD_RECORD;
    int32_t refresh_timeout = 0;
    SharedList<Shared<P_LoginV2Data>> loginv2_list;
    Shared<P_FastLoginData> fast_login_data;  // nullable
};

// --- World list ---

struct C2L_GetServerList : VRL::Packet {
    ZQD_RECORD;
};

struct L2C_GetServerListAck : VRL::Packet {
    ZQD_RECORD;
    int32_t refresh_timeout = 0;
    SharedList<Shared<P_LoginV2Data>> loginv2_list;
};

}  // namespace zqd
