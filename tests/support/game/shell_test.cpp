/*
 * Starts the real client for each test and forgets the client's run both before that start and
 * when the test ends, so one test's run does not meet the next.
 */
#include "tests/support/game/shell_test.h"

#include "engine/window/input.h"
#include "tests/support/game/client_run.h"

namespace zqd {

// The base gets a function to call later, since the body starts the client only afterwards.
ShellTest::ShellTest() : InterfaceTest(GameRoot{[] { return GameMain::Instance().HasPendingPageLoad(); }}) {
    ForgetClientRun();
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    SetServerTime(kStart);
    root_ = GameMain::Instance().Object().Parent();
    localize_ = LocalizeManager::Find();
}

ShellTest::~ShellTest() {
    ForgetClientRun();
}

void ShellTest::PressBack() {
    GameMain::Instance().OnKeyClicked(nullptr, KeyCode::Escape);
    Settle();
}

void ShellTest::LoadPlainPage() {
    AddTemplate("PAGE_Plain", R"(<Page class="PageBase"/>)");
    GameMain::Instance().LoadPage("PAGE_Plain");
    Settle();
}

}  // namespace zqd
