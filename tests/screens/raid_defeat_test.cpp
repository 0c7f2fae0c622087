// The lost raid's panel: the room's members with their battle chat, the instance boss's countdown and the leader's
// choice, and the ways out.

#include <gmock/gmock.h>

#include "base/guards.h"
#include "client/network_handler.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/content_server.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "screens/results/battle_end_popup.h"
#include "screens/results/ui_battle_defeat_player_slot.h"
#include "screens/results/ui_battle_defeat_raid.h"
#include "system/localize_text.h"
#include "tests/screens/result_popup_fixture.h"
#include "ui/requests/battle.h"

namespace zqd {
namespace {

using enum eRAID_USER_STATE;

// Raid 1 is an ordinary raid of the sample tables, raid 4 an instance boss.
constexpr int kOrdinaryRaid = 1;
constexpr int kInstanceBoss = 4;

// Room has to run before Open: the request that Open passes carries nothing but the finish
// callback, so the members, the leader and the raid reach the panel through PlayerRaidData.
class RaidDefeatTest : public ResultPopupTest {
protected:
    // The room with these others; the player leads it when `leader`.
    static void Room(int raid_idn, bool leader, const List<eRAID_USER_STATE>& others) {
        const auto room = MakeShared<P_RaidRoomEnterData>();
        room->raid_idn = raid_idn;
        room->raid_stage = 1;
        room->raid_key = 7001;
        // Four seats with the player's own, which leaves space for at most three others.
        room->max_user = 4;
        // The player is described by this state alone and is not put into raid_player_list; the
        // panel still gives the player a slot, after the others.
        room->your_state = leader ? Leader : Join;
        int64_t account = 900001;
        for (const eRAID_USER_STATE state : others) {
            const auto player = MakeShared<CS_RaidPlayer>();
            player->player_idx = account;
            // The account number moves on here, after player_idx has taken it, so both belong to
            // the same member: the first has index 900001 and the name "Member 1", the second
            // 900002 and "Member 2".
            player->user_nickname = Format("Member {0}", account++ - 900000);
            player->card_idn = 1;
            player->user_state = state;
            room->raid_player_list.Add(player);
        }
        PlayerRaidData::Instance().SetRoomEnterData(room);
    }

    Ref<UI_BattleDefeat_Raid> Open() {
        const auto request = MakeShared<Popup_RaidDefeatProperty>();
        request->m_BattleFinish = Bind(&listener_, [this] { ++finished_; });
        return ResultPopupTest::Open<UI_BattleDefeat_Raid>(request);
    }

    // Hands the packet straight to the client's handler, as if it had arrived from the server, and
    // steps once before the test looks at the panel.
    static void Notice(const VRL::Packet& packet) {
        NetworkHandler::Instance().Received_CS2C_Packet(packet);
        Step();
    }

    Trackable listener_;
    // Counts the calls of the finish callback over all panels that one test opens; it is not reset
    // between them.
    int finished_ = 0;
};

TEST_F(RaidDefeatTest, TheSlotsShowTheRoomsPlayersWithTheLeaderMarkedAndHideTheRest) {
    // With the player, who joins last, three of the four slots are taken.
    Room(kOrdinaryRaid, false, {LeaderJoinPending, LeaderDisconnected});
    const Ref<UI_BattleDefeat_Raid> panel = Open();
    ASSERT_TRUE(panel);
    List<std::string> slots;
    for (const auto& slot : panel->player_slot) {
        // A slot that is not taken is recognised by its alpha, and is passed over before its
        // player data is read.
        if (slot->m_Root->Alpha() == 0) {
            slots.Add("hidden");
            continue;
        }
        slots.Add(slot->PlayerData()->user_nickname + (slot->m_LeaderMark->Alpha() > 0 ? " leads" : ""));
    }
    // Member 1 is LeaderJoinPending and gets no mark, while Member 2, LeaderDisconnected, still
    // counts as the leader.
    EXPECT_THAT(slots,
                testing::ElementsAre("Member 1", "Member 2 leads", PlayerData::Instance().AccountNickName(), "hidden"));
    // The players stand in the middle of the panel, with no room kept for the empty seat.
    Step();
    // The first and the third slot together span the three taken ones. Their common centre may
    // differ from the panel's by a hundredth of its width.
    Bounds row = AbsoluteWidgetBounds(panel->player_slot[0]->Object());
    row.Encapsulate(AbsoluteWidgetBounds(panel->player_slot[2]->Object()));
    const Bounds whole = AbsoluteWidgetBounds(panel->m_Root->Object());
    EXPECT_NEAR(row.center.x, whole.center.x, whole.size.x / 100);
    EXPECT_FALSE(panel->IsInstanceBoss());
    EXPECT_FLOAT_EQ(panel->m_DefaultButton->Alpha(), 1);
    EXPECT_FALSE(panel->m_ContinueButton->Object().ActiveSelf()) << "no battle sells a continue here";
    EXPECT_FLOAT_EQ(panel->m_CountDown->Alpha(), 0) << "nor counts its time down";
}

TEST_F(RaidDefeatTest, ABubbleShowsOnlyTheBattleChatOfItsOwnMemberAsPlainText) {
    Room(kOrdinaryRaid, false, {Leader});
    const Ref<UI_BattleDefeat_Raid> panel = Open();
    ASSERT_TRUE(panel);
    const Ref<UI_BattleDefeat_PlayerSlot>& slot = panel->player_slot[0];
    const auto chat = [](eCHATTING_MESSAGE_TYPE type, const std::string& sender, const std::string& text) {
        const auto message = MakeShared<CS_Chatting>();
        message->message_type = type;
        message->sender = sender;
        message->message_txt = text;
        return message;
    };
    // Two messages that each miss one condition: the first has the right sender but the wrong
    // type, the second the right type but a stranger as sender.
    slot->OnChattingMessageCallback(chat(eCHATTING_MESSAGE_TYPE::General, "Member 1", "elsewhere"));
    slot->OnChattingMessageCallback(chat(eCHATTING_MESSAGE_TYPE::Battle, "Someone", "not in the room"));
    EXPECT_FLOAT_EQ(slot->m_BubbleBox->Alpha(), 0);
    slot->OnChattingMessageCallback(chat(eCHATTING_MESSAGE_TYPE::Battle, "Member 1", "[url=x]again[/url]"));
    EXPECT_FLOAT_EQ(slot->m_BubbleBox->Alpha(), 1);
    // The link is not acted on: the label shows what was typed.
    EXPECT_EQ(slot->m_BubbleText->Text(), PlayerText("[url=x]again[/url]").ToString());
    // The second message comes 2 s after the first. At 4.5 s the bubble still stands, 2.5 s into
    // the new wait; at 6 s, 4 s into it, it is gone. As one wait lasts less than 4 s, the first
    // message alone could not have kept the bubble up until 4.5 s.
    StepFor(2);
    slot->SendMessage("second");
    StepFor(2.5f);
    EXPECT_FLOAT_EQ(slot->m_BubbleBox->Alpha(), 1) << "a new message starts the wait again";
    StepFor(1.5f);
    EXPECT_FLOAT_EQ(slot->m_BubbleBox->Alpha(), 0);
}

TEST_F(RaidDefeatTest, TheCountdownFollowsOnlyTheEndTimersAndTheEndNoticeSendsEveryoneToTheLobby) {
    Room(kInstanceBoss, false, {Leader});
    const Ref<UI_BattleDefeat_Raid> panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->IsInstanceBoss());
    EXPECT_FLOAT_EQ(panel->m_InstanceRaidButton->Alpha(), 0) << "only the leader chooses";
    const std::string before = panel->m_CountDown->GetText();
    CS2C_RaidBattleRewardTimeNotify timer;
    // The fraction shows that the seconds are cut off rather than rounded: 9.7 is displayed as 9.
    timer.remain_time = 9.7f;
    timer.timer_type = eRaidRewardTimerType::Select;
    Notice(timer);
    EXPECT_EQ(panel->m_CountDown->GetText(), before);
    // The packet differs from the one before in its type alone, so the type decides whether the
    // countdown changes.
    timer.timer_type = eRaidRewardTimerType::WaitingContinue;
    Notice(timer);
    EXPECT_EQ(panel->m_CountDown->GetText(), "Time left to decide: 9 s");

    // A choice to retry leaves the panel open; the same notice without a retry closes it, leads to
    // the lobby and calls the finish callback once.
    CS2C_RaidBattleResultSelectNotify retry;
    retry.select_retry = true;
    Notice(retry);
    EXPECT_EQ(TopPopup(), "POPUP_BattleDefeat");
    retry.select_retry = false;
    Notice(retry);
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_RaidLobby");
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(RaidDefeatTest, TheBackKeyWaitsForTheFadeAndThenLeavesForTheLobbyOrAsksTheLeaderFirst) {
    Room(kOrdinaryRaid, false, {Leader});
    Ref<UI_BattleDefeat_Raid> panel = Open();
    ASSERT_TRUE(panel);
    // The back key does nothing after 1 s and works after 2.5 s, so the fade ends somewhere
    // between the two.
    StepFor(1);
    PressBack();
    EXPECT_EQ(LastPage(), "unchanged");
    StepFor(1.5f);
    PressBack();
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_RaidLobby");
    EXPECT_EQ(finished_, 1);

    Room(kInstanceBoss, true, {Join});
    // The first half of the test left the lobby's name here. Without this reset the last page
    // check could not tell whether the second panel had left as well.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unchanged";
    panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(panel->m_InstanceRaidButton->Alpha(), 1);
    // As long as the wait that was enough above, so the key is no longer held back by the fade.
    StepFor(2.5f);
    PressBack();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    // Cancelling returns to the panel with nothing decided: the page stays as it was, and the
    // count of 1 is still the first panel's.
    Press("Cancel");
    EXPECT_EQ(TopPopup(), "POPUP_BattleDefeat");
    EXPECT_EQ(LastPage(), "unchanged");
    EXPECT_EQ(finished_, 1);
}

}  // namespace
}  // namespace zqd
