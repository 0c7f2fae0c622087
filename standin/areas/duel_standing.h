#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Account;
class Server;

// The account as the others meet it on the duels' ladder: its name, level, place and the cards of its last challenge;
// null until it has opened the duels. A listing of every player reads it through `Accounts::ReadEach`.
Shared<CS_DuelUser> DuelRival(Server& server, Account& account);

}  // namespace zqd::standin
