#include <gtest/gtest.h>

#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "net/packets/content_server.h"
#include "screens/battle/battle_event_playback.h"
#include "tests/screens/battle_parts_fixture.h"

namespace zqd {
namespace {

// What the event playback would ask of the page, noted in order.
class FakeEventHost : public NotingHost<BattleEventPlayback::Host> {
public:
    Shared<VRL::Record> phase_data;

    const Shared<VRL::Record>& ChangePhaseData() const override { return phase_data; }
    void ClearChangePhaseData() override {
        asked.Add("ClearChangePhaseData");
        phase_data = nullptr;
    }
};

// Phases and announcements, played by the event playback alone on the prologue's battle, in which no crack boss
// stands.
class BattleEventPlaybackTest : public BattlePartsTest {
protected:
    BattleEventPlaybackTest() {
        flow().AttachWavePlayback(actions(), cards(), parts_->effects, hud(), wave_host_);
        flow().AttachEventPlayback(actions(), cards(), parts_->effects, hud(), event_host_);
    }

    Shared<BattleAction> Action(eBattleActionType type) {
        const Shared<BattleAction> action = battle_->POP_BattleAction();
        action->action_type = type;
        action->owner_battle_index = Narrow<uint8_t>(BattleIndexOf(1));
        return action;
    }

    BattleEventPlayback& Events() { return flow().EventPlayback(); }

    // The wave playback is there for the phase change's deaths, which no test here reaches.
    class NoWaveHost : public Trackable, public BattleWavePlayback::Host {
    public:
        void CheckFinishedActionProcess(const std::string&, bool) override {}
        void UpdateNetworkState(int) override {}
        void ApplyHeldCardStates() override {}
        bool ApplyHeldCardActions() override { return false; }
        bool IsRejoinBoardPending() const override { return false; }
        void SetSyncDataTimeout(float) override {}
        void Send2ServerAutoBattle(bool) override {}
        bool IsGuideEnable(int) const override { return false; }
        bool IsAutoBattleGuideEnable() const override { return false; }
        Routine PlayStepDrops(Shared<WaitEventDelegate>, Shared<VRL::Packet>) override { co_return; }
        Ref<PAGE_Battle> ViewOwner() override { return nullptr; }
    };

    NoWaveHost wave_host_;
    FakeEventHost event_host_;
};

// Outside the crack boss an announcement shows nothing and ends at once; the model goes on only where the action
// says so.
TEST_F(BattleEventPlaybackTest, AnAnnouncementWithoutACrackBossEndsAtOnceReleasingTheModelOnlyWhenAsked) {
    for (const bool release : {false, true}) {
        event_host_.asked.Clear();
        flow().SetTimePause(true);
        const Shared<BattleAction> action = Action(eBattleActionType::BossAnnounce);
        action->skill_invalid = release;
        const Routine routine = Events().Process_BossAnnounce(action);
        EXPECT_FALSE(routine.Step()) << "no frame is spent";
        EXPECT_EQ(flow().TimePause(), !release);
        EXPECT_TRUE(actions().BattleClickEnable());
        EXPECT_EQ(event_host_.asked, List<std::string>{"Process_BossAnnounce ended"});
    }
}

// Outside the crack boss a change of phase waits a frame, changes no deck, and lets go of the phase data that the
// raid server may have sent.
TEST_F(BattleEventPlaybackTest, APhaseChangeWithoutACrackBossChangesNoDeckAndDropsThePhaseData) {
    event_host_.phase_data = MakeShared<CS_BattleDamageMeterData>();
    const Shared<CardDeck> enemy = battle_->GetPlayerDeck_2();
    const Shared<BattleAction> action = Action(eBattleActionType::ChangePhase);
    action->intValue = 2;
    const Routine routine = Events().Process_ChangePhase(action);
    EXPECT_TRUE(routine.Step()) << "one frame";
    RunToEnd(routine);
    EXPECT_EQ(battle_->GetPlayerDeck_2(), enemy);
    EXPECT_FALSE(event_host_.phase_data);
    EXPECT_EQ(event_host_.asked, (List<std::string>{"ClearChangePhaseData", "Process_ChangePhase ended"}));
    EXPECT_TRUE(actions().BattleClickEnable());
}

}  // namespace
}  // namespace zqd
