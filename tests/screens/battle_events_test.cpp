/*
 * Checks the offer that a battle event puts on screen, first as a panel alone and then through the
 * page's routine that shows it and waits for the answer. The panel reports through a callback, 1
 * for taken and 0 for declined, and the fixture gathers the reports. The routine's tests step it
 * by hand and watch the page's time pause and the model's waiting offers.
 */
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/battle_event.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "net/packets/battle_action.h"
#include "net/packets/event_dungeon.h"
#include "screens/battle/ui_battle_battle_event_alarm.h"
#include "screens/battle/ui_battle_ui.h"
#include "system/localize_text.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

class BattleEventAlarmTest : public LoadedBattlePageTest {
protected:
    BattleEventAlarmTest() {
        HoldBattle();
        alarm_ = page_->BattleUI()->BattleEventAlarm();
    }

    void Open(int timeout, const std::string& message = "") {
        CS_BattleEventData event;
        event.idx = 4;
        event.active_timeout = timeout;
        event.active_message = message;
        alarm_->Open(event, Bind(&page_->Object(), [this](int accepted) { answers_.Add(accepted); }));
    }

    Ref<UIBattle_BattleEventAlarm> alarm_;
    // Each call of the callback is kept, so a panel that answered twice would show as a second
    // entry.
    List<int> answers_;
};

TEST_F(BattleEventAlarmTest, WithoutATimeOutTheOfferWaitsFullForTheOkButton) {
    ASSERT_TRUE(alarm_);
    EXPECT_FALSE(alarm_->IsShown());
    // A time-out of 0 means no countdown: after thirty seconds the bar is still full and nothing
    // has been answered.
    Open(0);
    EXPECT_TRUE(alarm_->IsShown());
    EXPECT_FALSE(alarm_->IsCounting());
    StepFor(30);
    EXPECT_FLOAT_EQ(alarm_->ProgressBar()->GetValue(), 1);
    EXPECT_TRUE(answers_.IsEmpty());
    // An empty message gets the game's own words.
    EXPECT_EQ(alarm_->Description()->GetText(), "A chance has come up in battle. Take it before the time runs out!");

    alarm_->OnClickedOk();
    alarm_->Close(true);  // a second close answers nothing
    StepFor(0.5f);
    EXPECT_EQ(answers_, List<int>{1});
    EXPECT_FALSE(alarm_->IsShown());
}

TEST_F(BattleEventAlarmTest, ACountdownRunsOnRealTimeAndLapsesAsDeclined) {
    Open(10, "A merchant offers his wares.");
    EXPECT_EQ(alarm_->Description()->GetText(), "A merchant offers his wares.");
    EXPECT_TRUE(alarm_->IsCounting());
    // The battle's speed does not shorten the offer.
    Time::SetScale(3);
    StepFor(5);  // fifteen seconds of the battle, five of real time
    EXPECT_TRUE(answers_.IsEmpty());
    // Five of ten real seconds leave about half the bar. Counted at the battle's triple speed,
    // fifteen would have passed and the offer lapsed.
    EXPECT_GT(alarm_->ProgressBar()->GetValue(), 0.4f);
    EXPECT_LT(alarm_->ProgressBar()->GetValue(), 0.6f);
    Time::SetScale(1);
    // Five and six seconds make eleven, just past the ten.
    StepFor(6);
    EXPECT_EQ(answers_, List<int>{0});
    EXPECT_FALSE(alarm_->IsCounting());
}

TEST_F(BattleEventAlarmTest, AnEventThatNoLongerWaitsShowsNothingAndKeepsThePause) {
    page_->SetTimePause(true);
    const auto action = MakeShared<BattleAction>();
    action->action_type = eBattleActionType::BattleEvent;
    // No waiting event has this index, so the routine is done in its first step.
    action->intValue = 99;
    Routine event = page_->Process_BattleEvent(action);
    event.Step();
    EXPECT_TRUE(event.IsDone());
    EXPECT_FALSE(alarm_->IsShown());
    EXPECT_TRUE(page_->TimePause());
}

TEST_F(BattleEventAlarmTest, ATakenOfferIsAcceptedByTheModelAndLetsTheBattleRunOn) {
    const auto group = MakeShared<CS_BattleEventGroupData>();
    group->group_idx = 1;
    const auto offer = MakeShared<CS_BattleEventData>();
    offer->idx = 7;
    offer->active_type = eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal;
    offer->active_type_value = 1;
    offer->active_message = "A merchant offers his wares.";
    offer->active_timeout = 10;
    group->event_list.Add(offer);
    const Shared<Battle>& battle = page_->GetBattle();
    battle->SetupBattleEvent(BattleEvent::Create(group, *battle), true);
    // The offer asks for a total play time of 1, and 2 is reported, so event 7 now waits for
    // acceptance. Without this the routine would find nothing to show.
    ASSERT_TRUE(battle->GetBattleEvent()->CheckBattleEventActive(eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal, 2));
    battle->ClearActions();

    page_->SetTimePause(true);
    const auto action = MakeShared<BattleAction>();
    action->action_type = eBattleActionType::BattleEvent;
    // Carries the index of the offer made above, which is how the routine finds it.
    action->intValue = 7;
    Routine event = page_->Process_BattleEvent(action);
    for (int i = 0; i < 10; ++i) {
        // The routine moves only when stepped here, and the panel only with the frame, so the two
        // take turns.
        event.Step();
        Step();
    }
    ASSERT_TRUE(alarm_->IsShown());
    EXPECT_FALSE(event.IsDone()) << "the routine waits for the answer";
    alarm_->OnClickedOk();
    // The bound makes a routine that never ends fail the next check instead of hanging the test.
    for (int i = 0; i < 10 && !event.IsDone(); ++i) event.Step();
    EXPECT_TRUE(event.IsDone());
    EXPECT_FALSE(battle->GetBattleEvent()->FindAcceptWaitEvent(7));
    EXPECT_FALSE(page_->TimePause()) << "with no other offer waiting the model may run on";
}

}  // namespace
}  // namespace zqd
