/*
 * Brings up the game's process-wide services for a test and puts them back afterwards. The
 * constructor goes from the documents folder and global data through the tables to the clock and
 * the localised texts; the destructor resets singletons and settings, so shared state added to the
 * one needs its reset in the other. PumpUntil runs frames for tests that wait on something outside
 * the frame loop.
 */
#include "tests/support/system/game_test.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "base/folders.h"
#include "qjlib/engine/qj_util.h"
#include "qjlib/qjx_file.h"
#include "system/app_settings.h"
#include "system/bundles/skin_manager.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/config_manager.h"
#include "tables/table_settings.h"
#include "tests/support/patience.h"

namespace zqd {

GameTest::GameTest() {
    // The language must not follow the machine's.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    Folders::SetDocuments(documents_.Path());
    GlobalData::Init();

    ConfigManager& tables = ConfigManager::Instance();
    tables.FirstInit();
    tables.Init();
    tables.Reload();

    HalvTime::Reset();
    SetServerTime(kStart);
    Make<QJ_Util>("QJ_Util");
    Make<SkinManager>("SkinManager");
    localize_ = Make<LocalizeManager>("LocalizeManager");
    localize_->Init();
}

GameTest::~GameTest() {
    FrameLoop::Reset();
    // File writes run on a thread of their own, so they must finish while the documents folder
    // still stands; documents_ is destroyed after this body.
    QJX_File::FileWriteThread::Instance().WaitUntilIdle();
    VRL::ResetAllSingletons();
    ZQDBundleManager::Reset();
    HalvTime::Reset();
    GlobalData::Reset();
    AppSettings::Current() = AppSettings::BuiltIn();
    TableSettings::Current() = {};
    DateTime::ReleaseClock();
    Folders::SetDocuments("");
}

void GameTest::SetServerTime(DateTime time) {
    HalvTime::SetSERVER_TIME(time);
}

void GameTest::AdvanceServerTime(TimeSpan span) {
    SetServerTime(HalvTime::REAL_TIME() + span);
}

void GameTest::SetText(const std::string& key, const std::string& text) {
    VRL::ClientStringData& strings = VRL::ClientStringData::Instance();
    strings.AddString(strings.Localize(), "Test", key, key, {text}, true, 0);
}

void GameTest::PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
    // The condition is tried before the first frame, so one that already holds runs none. The
    // deadline is in real time, which the server clock does not affect.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) throw Error("The awaited answer never came");
        FrameLoop::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace zqd
