/*
 * Checks which listener of Log gets a message and with what text, for messages sent through Log
 * and through Debug. A Listener bound to one of Log's static callbacks keeps the texts it hears,
 * in order.
 */
#include "core/log.h"

#include <gmock/gmock.h>

#include "core/debug.h"
#include "tests/support/log_capture.h"

namespace zqd::VRL {
namespace {

using testing::ElementsAre;

struct Listener : Trackable {
    void Hear(const std::string& text) { heard.Add(text); }
    List<std::string> heard;
};

TEST(Log, AChannelWithoutACallbackFallsBackWithItsPrefix) {
    Listener general, warnings;
    Log::_Log = Bind(&general, &Listener::Hear);
    Log::WriteWarning("{raw}");
    Log::WriteUserLog("{0}-{1}", 1, 2);
    // Leaves no entry in general.heard: a notification does not fall back to the general callback.
    Log::SendNotification("unheard");
    Log::_LogWarning = Bind(&warnings, &Listener::Hear);
    Log::WriteWarning("{0:N0}", 1000);

    EXPECT_THAT(general.heard, ElementsAre("Warning : {raw}", "UserLog : 1-2"));
    EXPECT_THAT(warnings.heard, ElementsAre("1,000"));
}

TEST(Log, FormatsOnlyForAListener) {
    // {1} asks for a second argument that is not given, which fails only once a listener makes the
    // text necessary.
    EXPECT_NO_THROW(Log::Write("{1}", 0));
    Listener general;
    Log::_Log = Bind(&general, &Listener::Hear);
    EXPECT_THROW(Log::Write("{1}", 0), FormatError);
}

TEST(Debug, ForwardsOnlyWarningsAndErrors) {
    const LogCapture log;
    const Listener context;
    Debug::Log("plain");
    Debug::Assert(false, "broken");
    Debug::LogWarning("{careful}");
    Debug::LogErrorFormat(&context, "code {0}", 7);

    EXPECT_TRUE(log.infos.IsEmpty());
    EXPECT_THAT(log.warnings, ElementsAre("{careful}"));
    EXPECT_THAT(log.errors, ElementsAre("code 7 (Listener)"));
}

}  // namespace
}  // namespace zqd::VRL
