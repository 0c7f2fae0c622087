#include "tests/support/game/client_run.h"
#include "app/bundles/zqd_bundle_manager.h"
#include "app/game_main.h"
#include "app/global_data.h"
#include "app/halv_time.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "qjlib/qjx_file.h"

namespace zqd {

void ForgetClientRun() {
    FrameLoop::Reset();
    FrameLoop::UseSteppedTime();
    QJX_File::FileWriteThread::Instance().WaitUntilIdle();
    VRL::ResetAllSingletons();
    ZQDBundleManager::Reset();
    HalvTime::Reset();
    GlobalData::Reset();
    GameMain::SetCriticalBugIgnore(false);
    GameMain::BugToString(true);
    GameMain::UnlockInput();
    UICamera::LockOnKey = false;
}

void StartClientWithoutTitle(const std::function<void()>& frame) {
    const Ref<GameMain> main = GameMain::CreateRootScene("");
    frame();
    for (const Routine init = main->GameInit(nullptr, false); init.Step();) frame();
}

}  // namespace zqd
