#pragma once

#include <cstdint>
#include <optional>

namespace zqd::standin {

class Account;

// The account's place on the duels' ladder; none until it has opened the duels. A listing of every player reads it
// through `Accounts::ReadEach`.
std::optional<int64_t> DuelPlace(Account& account);

}  // namespace zqd::standin
