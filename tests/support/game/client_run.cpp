/*
 * Lets one test process go through several runs of the client, one after another. ForgetClientRun
 * clears what a run leaves in static state, StartClientWithoutTitle drives the initialisation
 * frame by frame, and LogInOrAbort steps the loop until the login reports its end.
 */
#include "tests/support/game/client_run.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/window/input.h"
#include "qjlib/qjx_file.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tests/support/patience.h"

namespace zqd {

void ForgetClientRun() {
    FrameLoop::Reset();
    FrameLoop::UseSteppedTime();
    // Queued file writes are finished before the singletons go.
    QJX_File::FileWriteThread::Instance().WaitUntilIdle();
    VRL::ResetAllSingletons();
    ZQDBundleManager::Reset();
    HalvTime::Reset();
    GlobalData::Reset();
    GameMain::SetCriticalBugIgnore(false);
    GameMain::BugToString(true);
    GameMain::UnlockInput();
    UICamera::LockOnKey = false;
    // A new process knows no touch that was down, nor input that the last one never read.
    Input::Reset();
    UICamera::ForgetPointers();
}

void StartClientWithoutTitle(const std::function<void()>& frame) {
    const Ref<GameMain> main = GameMain::CreateRootScene("");
    frame();
    // The routine is stepped before each frame, so no frame follows the step that ends it.
    for (const Routine init = main->GameInit(nullptr, false); init.Step();) frame();
}

void LogInOrAbort(const std::string& account) {
    Trackable steps;
    bool is_done = false;
    ZQDLogin::Instance().PlatformLogin(
        account, "", account, eLoginTypeFlag::Normal, LoginPlatform::Guest,
        Bind(&steps, [&](bool success, eLoginProgress progress, VRL::DisconnectErrorCode, const std::string&) {
            if (!success) std::abort();
            // The handler hears of each stage, and a success before the last one must not end the
            // wait.
            is_done = progress == eLoginProgress::Finished;
        }));
    const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
    while (!is_done) {
        // The frames run on stepped time, so a hang has to be measured on a real clock.
        if (std::chrono::steady_clock::now() > deadline) std::abort();
        FrameLoop::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace zqd
