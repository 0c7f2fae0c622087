#include "tests/support/game/online_test.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "system/halv_time.h"

namespace zqd {

OnlineTest::OnlineTest(const std::vector<std::string>& standin_arguments) : WithStandin(standin_arguments) {
    CollectDisconnects();
}

void OnlineTest::CollectDisconnects() {
    NetworkHandler::Instance().OnServerDisconnectedHandler =
        Bind(&listener_,
             [this](VRL::ServerType, VRL::DisconnectErrorCode code, const std::string&) { disconnects_.Add(code); });
}

void OnlineTest::LogIn(const std::string& account) {
    Enter([&](ZQDLogin::delegateLoginProcess handler) {
        ZQDLogin::Instance().PlatformLogin(account, "", account, eLoginTypeFlag::Normal, LoginPlatform::Guest,
                                           std::move(handler));
    });
}

void OnlineTest::FastLogIn() {
    Enter(
        [&](ZQDLogin::delegateLoginProcess handler) { ZQDLogin::Instance().LoginToServer(std::move(handler), true); });
}

void OnlineTest::DropGameConnection() {
    standin_.Command("drop game KickUser");
    // The list must be empty when the drop is ordered, as a code left from before would end this
    // wait at once.
    PumpUntil([&] { return !disconnects_.IsEmpty(); });
    disconnects_.Clear();
}

void OnlineTest::DropAndSignInGivingUpTheProgress() {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(TopPopup(), "POPUP_Progress");
    DropGameConnection();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Progress") << "until the sign-in the request waits";
    FastLogIn();
    Settle();
    EXPECT_EQ(TopPopup(), "") << "the sign-in gives the progress up";
}

void OnlineTest::TouchTwice(const std::function<void()>& touch, const std::string& answer) {
    for (int time = 0; time < 2; ++time) {
        const std::string before = TopPopup();
        touch();
        Settle();
        // Only a popup that this touch brought up is answered; one that was already on top stays.
        if (TopPopup() != before) Press(answer);
    }
}

void OnlineTest::Enter(const std::function<void(ZQDLogin::delegateLoginProcess)>& start) {
    Trackable steps;
    std::optional<std::string> failure;
    bool is_done = false;
    start(Bind(&steps,
               [&](bool success, eLoginProgress progress, VRL::DisconnectErrorCode code, const std::string& message) {
                   // The failure is only noted here and thrown after the wait, so that no
                   // exception passes through the client code that calls the handler.
                   if (!success) failure = Format("{0} {1}: {2}", EnumName(progress), ToNumber(code), message);
                   // A full login ends with one value and a fast one with the other; `|=` keeps
                   // the result if another report follows.
                   is_done |= progress == eLoginProgress::Finished || progress == eLoginProgress::FastFinished;
               }));
    PumpUntil([&] { return is_done || failure; });
    if (failure) throw Error("The login failed at " + *failure);
    CollectDisconnects();
    Exchange();
}

void OnlineTest::Push(const std::string& packet) {
    standin_.Command("push " + packet);
    Exchange();
}

void OnlineTest::MoveClock(TimeSpan span) {
    const DateTime moved = DateTime::Parse(standin_.Command(Format("clock +{0}s", span.TotalSeconds())));
    HalvTime::TimeSync_DO();
    // The game server answers in the order that it was asked, so once an answer tells the new time, none that tells
    // the old one is left on the way.
    PumpUntil([&] { return HalvTime::SERVER_TIME() >= moved; });
}

void OnlineTest::Exchange() {
    for (int round = 0; round < 3; ++round) {
        FrameLoop::Step();
        standin_.Sync();
    }
    FrameLoop::Step();
}

}  // namespace zqd
