/*
 * Plays subtitle texts through a handler at chosen times and compares the begin and end calls that
 * come back. Play gathers those calls, and the other tests load a handler directly to see when
 * none is made and what happens when a callback releases it.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "qjlib/qjx_srt_reader.h"
#include "tests/support/log_capture.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using Handler = QJX_SRTReader::SRTHandler;

// Needs a text with at least one readable cue, since the handler is used without a null check. The
// callback refers to locals, which are declared before the handler and so outlive it.
List<std::string> Play(std::string_view subtitles, const List<float>& times) {
    List<std::string> calls;
    float now = 0;
    const auto note = [&](const std::string& text, Handler::eApplyType type) {
        calls.Add(Format("{0} {1} {2}", now, type, text));
    };
    const Shared<Handler> handler = QJX_SRTReader::Load(subtitles, Unowned(note));
    // The time is stored in now before the call starts, so the callback notes the time being
    // checked.
    for (const float time : times) handler->CheckSubtitle(now = time);
    return calls;
}

TEST(Subtitles, CuesShowOneAtATimeDespiteLooseLayout) {
    const char* text =
        "\r\n1\r\n00:00:01,000 --> 00:00:02,0\r\n one \r\ntwo\r\n\r\n\r\n2\n00:00:01,5 --> 00:00:03,05\nlast";
    // The second cue is already due at 1.5 but waits until the first has ended at 2, and begins at
    // the next check.
    EXPECT_THAT(Play(text, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.25f, 9}),
                ElementsAre("1 Begin one\ntwo", "2 End one\ntwo", "2.5 Begin last", "3.25 End last"));
    // One late check begins and ends the first cue, but does not go on to the second.
    EXPECT_THAT(Play(text, {10}), ElementsAre("10 Begin one\ntwo", "10 End one\ntwo"));
}

TEST(Subtitles, OddCuesAreDroppedOrStartAtZero) {
    const char* text = "1\nno arrow\nlost\n\nx\n00:00:01,0 --> 00:00:02,0\nlost\n\n3\n00:00:05.5 --> 01:02:03,5\n\n";
    // The start written with a dot is not read as a time and counts as zero. The end is 3600 + 120
    // + 3 seconds and a fraction, so 3723 is still too early.
    EXPECT_THAT(Play(text, {0, 3723, 3723.5f}), ElementsAre("0 Begin ", "3723.5 End "));
}

TEST(Subtitles, NoHandlerWithoutAReadableCue) {
    const LogCapture log;
    EXPECT_FALSE(QJX_SRTReader::Load("", {}));
    EXPECT_FALSE(QJX_SRTReader::Load("1\n", {}));
    EXPECT_TRUE(log.warnings.IsEmpty());
    EXPECT_FALSE(QJX_SRTReader::Load("1\nxx:00:01,0 --> 00:00:02,0\ntext\n\n", {}));
    EXPECT_EQ(log.warnings.Count(), 1);
}

TEST(Subtitles, TheCallbackMayDropTheHandler) {
    Shared<Handler> handler;
    handler = QJX_SRTReader::Load("1\n0:0:1,0 --> 0:0:2,0\ntext",
                                  Unowned([&](const std::string&, Handler::eApplyType) { handler = nullptr; }));
    // The callback drops the only outside reference while this call is running, so the handler
    // must stay alive until the call returns.
    handler->CheckSubtitle(5);
    EXPECT_FALSE(handler);
}

}  // namespace
}  // namespace zqd
