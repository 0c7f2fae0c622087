#pragma once

#include "base/value.h"
#include "player/player_guild_data.h"
#include "shell/game_main.h"
#include "tests/support/game/online_test.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

inline PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// The sample account "veteran", a vice-master of a level-3 guild, signed in and on the guild page at a tab; and a
// popup's answer as its callback gave it (button -2 until it has answered).
class GuildPageTest : public OnlineTest {
protected:
    struct Result {
        int button = -2;
        ValueList params;
    };

    explicit GuildPageTest(eGuildUITab tab) {
        LogIn("veteran");
        Guild().CheckLoadGuildPage(tab);
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Guild"; });
    }

    // A popup's callback that notes its answer in `result_`, which it clears.
    delegatePopupCallback Recorder() {
        result_ = {};
        return Unowned([this](int button, const ValueList& params) { result_ = {button, params}; });
    }

    Result result_;
};

}  // namespace zqd
