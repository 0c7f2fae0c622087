#pragma once

#include <cstdint>
#include <string>

namespace zqd::standin {

class Server;

// The card discussion board's key of the account, which the board's configuration hands to it: the board knows its
// asker by it.
std::string CardDiscussionKey(Server& server, int64_t account_idx);

}  // namespace zqd::standin
