#pragma once

#include <string>
#include "client/login_progress.h"
#include "net/packets/battle_enums.h"

namespace zqd {

// What the repair after a re-login asks of three pages. Each is a second base of its page's class.

class BattlePageRole {
public:
    virtual void DoPause(bool pause) = 0;
    virtual eBattleMode BattleMode() const = 0;
    virtual int64_t BattleKey() const = 0;
    // A fast re-login has taken the place of the dropped game connection: what the server did not hear goes again.
    virtual void NoteFastRelogin() = 0;

protected:
    ~BattlePageRole() = default;
};

class ArenaPageRole {
public:
    virtual bool IsSearching() const = 0;
    virtual void EndSearching(const std::string& textKey, bool immediate) = 0;

protected:
    ~ArenaPageRole() = default;
};

// The title, where a re-login of the shell may end in place of the title's own sign-in: with a login, or with the
// world choice closed without a world.
class TitlePageRole {
public:
    virtual void GoOnAfterRelogin(eLoginProgress progress) = 0;

protected:
    ~TitlePageRole() = default;
};

}  // namespace zqd
