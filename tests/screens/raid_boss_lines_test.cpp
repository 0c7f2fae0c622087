#include <string>

#include <gtest/gtest.h>

#include "battle/card.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "screens/battle/ui_battle_talk.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/set_resolution.h"

namespace zqd {
namespace {

// The Goblin King's raid, whose king speaks at 60 % and at 25 % of his hit points, on the raid panel's bubble over an
// enemy card of a battle page.
class RaidBossLinesTest : public LoadedBattlePageTest {
protected:
    static constexpr int kGoblinKing = 4;

    RaidBossLinesTest() {
        HoldBattle();
        const auto room = MakeShared<P_RaidRoomEnterData>();
        room->raid_idn = kGoblinKing;
        BattleData::Instance().RaidRoomData = room;
        boss_ = CardView(1, 0);
        boss_->GetCard()->SetHPMax(1000);
        raid_ = Template::Get("UI_BattleUIRaidMode")
                    ->Instantiate<UIBattle_UIRaidMode>(&SetResolution::Instance().m_UIRoot->Object());
        raid_->m_BossAnnounce->Init(boss_);
    }

    void HitPoints(int percent) const {
        const Shared<Card>& card = boss_->GetCard();
        card->SetHP(card->HPMax() * percent / 100, false);
    }

    // The line that the bubble shows, or empty while it shows none.
    std::string Spoken() const {
        const Ref<UIBattle_Talk>& bubble = raid_->m_BossAnnounce;
        if (bubble->CurrStep() != UIBattle_Talk::eTalkStep::Show) return {};
        return bubble->Object().GetComponentInChildren<UILabel>()->Text();
    }

    Ref<UIBattle_Card> boss_;
    Ref<UIBattle_UIRaidMode> raid_;
};

TEST_F(RaidBossLinesTest, AHitPastBothThresholdsSpeaksTheLowerOneOnly) {
    HitPoints(20);
    raid_->CheckBossAnnounce(nullptr);
    EXPECT_EQ(Spoken(), "He is looking for a way out!");
    raid_->m_BossAnnounce->HideTalk(true);
    raid_->CheckBossAnnounce(nullptr);
    EXPECT_EQ(Spoken(), "") << "each threshold is spoken once";
}

// A board that the player rejoins shows the king below his first threshold: that line was spoken to the others, and
// only the next one is still to come.
TEST_F(RaidBossLinesTest, ARejoinedBoardPassesTheThresholdsAlreadyLostInSilence) {
    HitPoints(40);
    raid_->PassBossAnnounces();
    EXPECT_EQ(Spoken(), "");
    raid_->CheckBossAnnounce(nullptr);
    EXPECT_EQ(Spoken(), "");
    HitPoints(20);
    raid_->CheckBossAnnounce(nullptr);
    EXPECT_EQ(Spoken(), "He is looking for a way out!");
}

}  // namespace
}  // namespace zqd
