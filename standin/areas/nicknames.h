#pragma once

#include <cstdint>
#include <string>

namespace zqd::standin {

class Account;
class Server;

// Whether another account than `player_idx` holds the name, in any case of its letters.
bool IsNameHeld(Server& server, const std::string& name, int64_t player_idx);
// The account now holds the name that it has been given, and no longer the one it had.
void HoldName(Server& server, Account& account);
// A name of its own for a new account, until it chooses one.
std::string FreshName(Server& server, int64_t player_idx);

}  // namespace zqd::standin
