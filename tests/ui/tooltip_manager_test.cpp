/*
 * Calls Init, Open and Close on the tooltip manager in that order under a bare GameTest, and
 * expects the calls to return with no primary host and the instancing failure in the log.
 */
#include "ui/tooltips/tooltip_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/system/game_test.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"

namespace zqd {
namespace {

using TooltipWithoutShellTest = GameTest;

TEST_F(TooltipWithoutShellTest, WithoutAManagerNothingOpensAndItSaysSo) {
    const LogCapture log;
    TooltipManager::Instance().Init();
    TooltipManager::Instance().Open(TooltipProperty::POP<TooltipDynamicTextProperty>());
    TooltipManager::Instance().Close();
    EXPECT_FALSE(TooltipManager::Instance().PrimaryHost());
    EXPECT_TRUE(log.Has("TooltipManager instancing failed!"));
}

}  // namespace
}  // namespace zqd
