/*
 * Plays both sides of a challenge between friends: the player who is challenged and answers
 * against a timer, and the challenger who is told of a refusal. The first side opens the popup
 * through OpenAnswer and calls its click handlers or lets the time run out. The second opens it as
 * a request and hands the server's reply straight to the network handler, so no login is needed.
 * What the player is told is read from the alarm toast, and the popup's own result is collected in
 * results_.
 */
#include <gmock/gmock.h>

#include <optional>

#include "client/network_handler.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "net/packets/pvp.h"
#include "screens/pvp/friend_pvp/popup_pvp_battle.h"
#include "system/halv_time.h"
#include "tests/support/game/shell_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class PvPBattlePopupTest : public ShellTest {
protected:
    PvPBattlePopupTest() { LoadPlainPage(); }

    // Opens the popup as the challenged player sees it, with the given number of seconds to
    // answer. The callback adds the button reported by the popup to results_.
    Ref<POPUP_PvPBattle> OpenAnswer(int seconds) {
        POPUP_PvPBattle::OpenPopup(POPUP_PvPBattle::eOpenType::Response, ePvPType::PvPUser, 7, "Brightmarch", seconds,
                                   Unowned([this](int button) { results_.Add(button); }));
        Settle();
        return As<POPUP_PvPBattle>(PopupManager::Instance().CurrentPopup());
    }

    // Holds an entry for each time a popup's callback ran, so a test can tell one report from two.
    List<int> results_;
};

// The answer's timer used to run on behind an acceptance and refuse the challenge that had been accepted.
TEST_F(PvPBattlePopupTest, AnAcceptanceStopsTheAnswerTimer) {
    const Ref<POPUP_PvPBattle> popup = OpenAnswer(1);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsWaiting());
    popup->OnAcceptClicked();
    EXPECT_FALSE(popup->IsWaiting());
    EXPECT_TRUE(popup->IsButtonDisabled());
    // Runs well past the single second allowed for the answer, so a timer still going would have
    // refused by now.
    Step(120);
    EXPECT_EQ(TopPopup(), "POPUP_PvPBattle") << "the time that ran out no longer refuses";
    popup->Close();
    Settle();
    EXPECT_EQ(TopPopup(), "");
    // Exactly one report, from the closing: neither the acceptance nor the stopped timer adds
    // another.
    EXPECT_THAT(results_, ElementsAre(kNoChoice));
}

TEST_F(PvPBattlePopupTest, AnUnansweredChallengeIsDeclinedWhenItsTimeRunsOut) {
    // The same second and the same steps as in the test before, but with no answer given, so here
    // the timer must act.
    ASSERT_TRUE(OpenAnswer(1));
    Step(120);
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "The challenge was called off.");
}

// A second opening of the same popup object starts afresh.
TEST_F(PvPBattlePopupTest, ButtonsWorkAgainInTheNextChallenge) {
    const Ref<POPUP_PvPBattle> first = OpenAnswer(30);
    // Rejecting disables the buttons and closes the popup, which leaves the state that the next
    // opening has to clear.
    first->OnRejectClicked();
    Settle();
    const Ref<POPUP_PvPBattle> second = OpenAnswer(30);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsButtonDisabled());
    EXPECT_FALSE(second->AutoReject());
    // The switch is off at the new opening and turns on here; the toast says that it takes effect
    // with the closing.
    second->OnOptAllRejectClicked();
    EXPECT_TRUE(second->AutoReject());
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "The change is kept when this window closes.");
}

// A challenge refused says why, and closes; one refused because the player let an earlier one run out also says how
// long it turns challenges down, while that time lasts.
TEST_F(PvPBattlePopupTest, ARefusedChallengeSaysWhyAndForHowLong) {
    struct Case {
        ePvPRequestResult result;
        std::optional<int> refusing_for;  // seconds from now; none without a reason
        std::string told;
    };
    // A time 20 seconds ahead adds the second sentence; one 5 seconds past, or no reason at all,
    // leaves it out.
    const Case cases[] = {
        {ePvPRequestResult::RejectTimeout, 20,
         "[pre]Brightmarch[/pre] did not answer in time. They take no challenges for another 20s."},
        {ePvPRequestResult::RejectTimeout, -5, "[pre]Brightmarch[/pre] did not answer in time."},
        {ePvPRequestResult::RejectTimeout, std::nullopt, "[pre]Brightmarch[/pre] did not answer in time."},
        {ePvPRequestResult::AutoReject, std::nullopt, "[pre]Brightmarch[/pre] is not accepting challenges."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        POPUP_PvPBattle::OpenPopup(POPUP_PvPBattle::eOpenType::Request, ePvPType::PvPUser, 7, "Brightmarch", 0,
                                   Unowned([this](int button) { results_.Add(button); }));
        Settle();
        ASSERT_EQ(TopPopup(), "POPUP_PvPBattle");
        // The reply is built by hand; without a time in the case, its fail_reason stays unset.
        G2C_PvPRequestAck refused;
        refused.pvp_type = ePvPType::PvPUser;
        refused.res_nickname = "Brightmarch";
        refused.result = c.result;
        if (c.refusing_for) {
            refused.fail_reason = MakeShared<_P_PvPRequestFailReason>();
            // Counted from the present time, as the popup tells the seconds that remain and not a
            // clock time.
            refused.fail_reason->reject_end_time = HalvTime::REAL_TIME().AddSeconds(*c.refusing_for);
        }
        NetworkHandler::Instance().Received_G2C_Packet(refused);
        Settle();
        EXPECT_EQ(AlarmManager::Instance().ShownText(), c.told);
        // The refusal alone has to close the popup, and the next case opens a new one on the same
        // page.
        EXPECT_EQ(TopPopup(), "");
        EXPECT_FALSE(UICamera::LockInputNotify);
    }
}

}  // namespace
}  // namespace zqd
