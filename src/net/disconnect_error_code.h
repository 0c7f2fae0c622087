#pragma once

#include <cstdint>

#include "base/enum.h"

namespace zqd::VRL {

// Why a connection ended. Servers may also send codes of their own, from Err_CustomBegin on.
ZQD_ENUM(DisconnectErrorCode, int32_t, Normal = 0, SystemError = -1, DatabaseError = -2, PacketInputError = -3,
         PacketHandleError = -4, VerifyError = -5, HeartbeatFirstError = -6, HeartbeatError = -7,
         ProtocolVersionTooLow = -8, DecryptError = -9, PacketOutputError = -10, UnknownSocketDisconnect = -11,
         VersionCheckError = 11, BackToLogin = 12, CannotFindUser = 13, LoginDuplicated = 14, CannotFindDB = 15,
         LoginRegistExistID = 16, LoginIncorrectPlatformKey = 17, LoginRegistFailed = 18, LoginRegistBlocked = 19,
         ClientException = -100, ConnectFail = -101, ClientQuit = -102, ClientDisconnect = -103, GameServerDown = -1000,
         Shutdown = -1001, WaitConnectionTimeout = -1002, UnknownError = 100, InGameError = 101, NoWorldServer = 102,
         NoGameServer = 103, NoDatabase = 104, VersionInvalid = 105, UserLimit = 106, ServerMaintenance = 107,
         InvalidConnectionKey = 108, PingCheckError = 109, KickUser = 110, VersionDisallow = 111, VersionExpire = 112,
         VersionMax = 113, VersionToLive = 114, ClientInvalid = 116, BackgroundEnterDisconnect = 1001,
         Err_CustomBegin = 2000);

}  // namespace zqd::VRL
