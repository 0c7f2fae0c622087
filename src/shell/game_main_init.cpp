/*
 * Brings the game up in stages and reports progress from 10 to 100. GameInit loads the
 * configuration, starts the native layer and waits until OnNativeInitComplete has set up the
 * remaining services and raised mGameInit.
 */
#include "client/http_post_manager.h"
#include "client/network.h"
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
#include "player/player_areas.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "shell/user_manager.h"
#include "shell/zqd_login.h"
#include "tables/config_manager.h"
#include "ui/alarm_manager.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

namespace {

// The fold over the comma operator runs the Init calls from left to right, so the order of the
// type list is the order of start-up.
template <class... State>
void InitInOrder() {
    (State::Instance().Init(), ...);
}

}  // namespace

Routine GameMain::GameInit(Delegate<void(int)> progress_callback, bool is_async) {
    if (mGameInit) co_return;
    progress_callback(10);
    co_await NextFrame();

    ConfigManager::Instance().Init();
    const Routine reload = ConfigManager::Instance().ReloadAsync(10, 90, progress_callback);
    // Without is_async all the steps run within one frame.
    while (reload.Step()) {
        if (is_async) co_await NextFrame();
    }

    ZQDNative::Instance().Init(Bind(this, &GameMain::OnNativeInitComplete));
    while (!mGameInit) co_await NextFrame();
    progress_callback(100);
    co_await NextFrame();
}

void GameMain::OnNativeInitComplete(bool) {
    Network::Instance().Init();
    ZQDLogin::Instance().Init(false);
    InitInOrder<TooltipManager, AlarmManager, ChattingManager, UserManager, HttpPostManager>();
    InitPlayerAreas();
    ZQDIAP::Instance().Init();
    // Raised last, because GameInit waits for it and takes it as proof that everything above is
    // ready.
    mGameInit = true;
}

}  // namespace zqd
