/*
 * Gives each area of player state the same start, login and logout hooks; only Init must be
 * supplied, and a login hook that is not overridden reports through NotBuilt.
 */
#pragma once

#include "base/log.h"
#include "core/singleton.h"
#include "net/packets/fwd.h"

namespace zqd {

// One area of the account's state.
class PlayerDataBase {
public:
    virtual void Init() = 0;
    virtual void SetupFromLogin(const G2C_AccountLoginAck&) { NotBuilt("login state"); }
    virtual void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) { NotBuilt("login state"); }
    virtual void SetupFromFastLogin() {}
    virtual void ClearFromLogout() {}

protected:
    // Protected and non-virtual, so an area cannot be deleted through a pointer to this base.
    ~PlayerDataBase() = default;
};

template <class T>
class PlayerDataSingleton : public VRL::Singleton<T>, public PlayerDataBase {};

}  // namespace zqd
