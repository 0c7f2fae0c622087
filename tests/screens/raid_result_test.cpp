// The reward choice of a won raid, driven by the raid server's notices and replies as they would arrive.

#include <gmock/gmock.h>

#include "client/network_handler.h"
#include "engine/templates/template.h"
#include "engine/toolkit/text/markup.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "screens/raid/widgets/ui_raid_other_user_cards_info.h"
#include "screens/raid/widgets/ui_raid_reward_card.h"
#include "screens/results/battle_end_popup.h"
#include "screens/results/ui_battle_result_raid.h"
#include "system/localize_text.h"
#include "tests/screens/result_popup_fixture.h"
#include "ui/requests/battle.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {
namespace {

// The other member's account index; the room, the notices and the revealed cards share it, so the
// panel can match a pick to a name from the room.
constexpr int64_t kOther = 900001;

// Builds a room in the client's own singletons and feeds packets straight into the network
// handler, so the tests need no server. Every test that opens the result panel calls Room before
// Open, so the room data is in place when the panel is created.
class RaidResultTest : public ResultPopupTest {
protected:
    // A room of raid 1 with one other member, whom `leader` makes its leader.
    static void Room(bool other_leads, eRAID_ROOM_OPTION_FLAG options = eRAID_ROOM_OPTION_FLAG::None) {
        const auto room = MakeShared<P_RaidRoomEnterData>();
        room->raid_idn = 1;
        room->raid_stage = 1;
        room->raid_key = 7001;
        room->max_user = 4;
        room->room_options = options;
        // One flag sets both states, so the room has exactly one leader: with other_leads the
        // player joins and the other member leads, without it the roles are swapped.
        room->your_state = other_leads ? eRAID_USER_STATE::Join : eRAID_USER_STATE::Leader;
        const auto other = MakeShared<CS_RaidPlayer>();
        other->player_idx = kOther;
        // The nickname carries a piece of markup on purpose: the panel has to show it as typed and
        // not let it act on the text.
        other->user_nickname = "Bran[-]noc";
        other->card_idn = 1;
        other->user_state = other_leads ? eRAID_USER_STATE::Leader : eRAID_USER_STATE::Join;
        room->raid_player_list.Add(other);
        // The room goes into PlayerRaidData first, because BattleData takes its room from there
        // two lines further down.
        PlayerRaidData::Instance().SetRoomEnterData(room);
        BattleData& data = BattleData::Instance();
        data.RaidRoomData = PlayerRaidData::Instance().RoomData();
        // Starts from a fresh list, so a test that calls Room twice does not pile up cards from
        // the first room. The loop then gives each listed player one card entry under the same
        // player_idx.
        data.RaidPlayerCardList = ShareList<Shared<CS_RaidPlayerCardData>>();
        for (const auto& player : data.RaidRoomData->raid_player_list) {
            const auto card = MakeShared<CS_RaidPlayerCardData>();
            card->player_idx = player->player_idx;
            card->card_idn = 1;
            data.RaidPlayerCardList->Add(card);
        }
    }

    // Opens the panel for the given number of players. The rate is 1 unless a test wants play time
    // protection; 0 stands for the full protection under which no card can be picked.
    Ref<UI_BattleResult_Raid> Open(int players, float rate = 1) {
        const auto request = MakeShared<Popup_RaidProperty>();
        request->m_PlayerCount = players;
        request->m_SelectTimeout = 15;
        request->m_AddictionRate = rate;
        // The base class is named because this Open hides the inherited one.
        const auto panel = ResultPopupTest::Open<UI_BattleResult_Raid>(request);
        // Gives the cards time to appear; the tests tap them right after Open returns, and they
        // are selectable only once all have appeared.
        StepFor(1.5f);
        return panel;
    }

    // Delivers a packet as if the raid server had sent it, then runs one step so that the panel
    // has reacted before the test looks at it.
    static void Arrive(const VRL::Packet& packet) {
        NetworkHandler::Instance().Received_CS2C_Packet(packet);
        Step();
    }

    // Builds one revealed card. The amount follows from the position, so cards differ: position 1
    // brings 100, position 2 brings 200. The exp flag marks the card that also shows the
    // experience.
    static Shared<CS_RaidRewardData> Card(int position, int64_t player, bool exp) {
        const auto reward = MakeShared<CS_RaidRewardData>();
        reward->reward_position = position;
        reward->reward_type = eREWARD_TYPE::Gold;
        reward->reward_count = 100 * position;
        reward->player_idx = player;
        reward->has_reward_exp = exp;
        return reward;
    }

    static int64_t Me() { return PlayerData::Instance().AccountPlayerIdx(); }
};

TEST_F(RaidResultTest, OnlyTheRoomsPlayersGetCardsAndTheyBecomeSelectableOnceAllHaveAppeared) {
    Room(true);
    const Ref<UI_BattleResult_Raid> panel = Open(2);
    ASSERT_TRUE(panel);
    List<int> positions;
    // A hidden card is written as 0, so one list checks both how many cards show and their order:
    // two players give 1, 2, 0, 0.
    for (const auto& card : panel->m_CardList) positions.Add(card->Object().ActiveSelf() ? card->RewardPosition() : 0);
    EXPECT_THAT(positions, testing::ElementsAre(1, 2, 0, 0));
    EXPECT_TRUE(panel->m_CardList[0]->SelectEnabled());
    // The list has one entry for each of the four cards, hidden ones included, and -1 means that
    // nobody has picked the card.
    EXPECT_THAT(panel->GetRewardSelectedAccountIDXList(), testing::ElementsAre(-1, -1, -1, -1));
}

TEST_F(RaidResultTest, ARefusedPickLeavesTheCardsAndAnAcceptedOneMarksItAndLocksTheRest) {
    Room(true);
    const Ref<UI_BattleResult_Raid> panel = Open(2);
    ASSERT_TRUE(panel);
    panel->m_CardList[1]->OnCardSelect();
    // is_success keeps its default here, which makes this reply a refusal. The cards stay
    // selectable afterwards, so the player can try another one, as the next step does.
    CS2C_RaidBattleRewardSelectAck refused;
    refused.selected_position = 2;
    Arrive(refused);
    EXPECT_EQ(panel->m_CardList[1]->PlayerIndex(), -1);
    EXPECT_TRUE(panel->m_CardList[0]->SelectEnabled());

    panel->m_CardList[0]->OnCardSelect();
    CS2C_RaidBattleRewardSelectAck accepted;
    accepted.is_success = true;
    // Positions count from one and m_CardList from zero, so position 1 is the card at index 0.
    accepted.selected_position = 1;
    Arrive(accepted);
    EXPECT_EQ(panel->m_CardList[0]->PlayerIndex(), Me());
    EXPECT_FALSE(panel->m_CardList[1]->SelectEnabled());

    // The other member's pick of a card that does not exist changes nothing.
    CS2C_RaidBattleRewardSelectNotify nowhere;
    nowhere.player_idx = kOther;
    // With two players the fourth card exists in m_CardList but is hidden. Its entry must still be
    // -1 in the list checked at the end.
    nowhere.selected_position = 4;
    Arrive(nowhere);
    CS2C_RaidBattleRewardSelectNotify other;
    other.player_idx = kOther;
    other.selected_position = 2;
    Arrive(other);
    EXPECT_EQ(panel->m_CardList[1]->PlayerName(), "Bran[-]noc");
    EXPECT_EQ(panel->m_CardList[1]->m_PickWaiting->Alpha(), 0) << "the waiting words stand under the name";
    // Compares what a reader sees: with the markup stripped, the brackets of the nickname must
    // still be there.
    EXPECT_EQ(StripMarkup(panel->m_CardList[1]->m_playerFriendName->Text()), "Bran[-]noc");
    EXPECT_THAT(panel->GetRewardSelectedAccountIDXList(), testing::ElementsAre(Me(), kOther, -1, -1));
}

TEST_F(RaidResultTest, TheRevealTurnsTheCardsAndTheExperienceShowsOnceBothItAndTheApplyHaveCome) {
    Room(true);
    const Ref<UI_BattleResult_Raid> panel = Open(2);
    ASSERT_TRUE(panel);
    CS2C_RaidBattleRewardResultNotify reveal;
    // Nobody has picked before this reveal, so the owners can come only from it. Position 7 has no
    // place among the four cards and must not keep the others from turning.
    reveal.reward_list = {Card(1, Me(), true), Card(2, kOther, false), Card(7, kOther, false)};
    Arrive(reveal);
    StepFor(1);
    const Ref<UIRaid_RewardCard>& mine = panel->m_CardList[0];
    EXPECT_TRUE(mine->IsOpenFinished());
    EXPECT_EQ(mine->PlayerIndex(), Me()) << "the reveal names the picker of a card picked unseen";
    // The card is marked as bringing experience, but the amount is not known until the apply
    // packet arrives, so the text stays empty.
    EXPECT_EQ(mine->m_RewardExpAmountText->Text(), "");
    EXPECT_FLOAT_EQ(panel->m_Button->Alpha(), 1);

    G2C_RaidBattleRewardApply apply;
    apply.exp_data = MakeShared<CS_ExpData>();
    apply.exp_data->reward_exp = 320;
    // This packet comes from the game server and not from the raid server, so it takes the other
    // entry of the handler and Arrive cannot deliver it.
    NetworkHandler::Instance().Received_G2C_Packet(apply);
    Step();
    EXPECT_EQ(mine->m_RewardExpAmountText->Text(), "+320");
}

TEST_F(RaidResultTest, ThePickIsImpossibleUnderFullPlayTimeProtectionAndWithAutomaticPicks) {
    Room(true);
    Ref<UI_BattleResult_Raid> panel = Open(2, 0);
    ASSERT_TRUE(panel);
    panel->m_CardList[0]->OnCardSelect();
    EXPECT_FLOAT_EQ(panel->m_CardList[0]->m_SelectLight->Alpha(), 0);
    // Leaves the first panel and lets the closing finish before the second room and panel take its
    // place.
    panel->OnMainLobbyClick();
    Settle();

    Room(true, eRAID_ROOM_OPTION_FLAG::RewardAutoSelect);
    panel = Open(2);
    ASSERT_TRUE(panel);
    panel->m_CardList[0]->OnCardSelect();
    EXPECT_FLOAT_EQ(panel->m_CardList[0]->m_SelectLight->Alpha(), 0);
    // A bonus card still reacts.
    CS2C_RaidBattleBonusRewardStartNotify bonus;
    // The notice names the player as the one who chooses the bonus. The same tap on the same card
    // that did nothing before now lights it.
    bonus.player_idx = Me();
    Arrive(bonus);
    EXPECT_TRUE(panel->m_CardList[0]->IsBonusCard());
    panel->m_CardList[0]->OnCardSelect();
    EXPECT_FLOAT_EQ(panel->m_CardList[0]->m_SelectLight->Alpha(), 1);
}

TEST_F(RaidResultTest, TheTimersWriteTheirLinesAndTheStepRewardsCountdownClosesOnce) {
    Room(false);
    const Ref<UI_BattleResult_Raid> panel = Open(2);
    ASSERT_TRUE(panel);
    CS2C_RaidBattleRewardTimeNotify timer;
    // The line shows whole seconds with the fraction cut off: 4.9 reads as 4 s, where rounding
    // would give 5.
    timer.remain_time = 4.9f;
    timer.timer_type = eRaidRewardTimerType::WaitingResult;
    Arrive(timer);
    EXPECT_EQ(panel->m_Description->GetText(), "Choose whether the room goes on: 4 s left");
    timer.timer_type = eRaidRewardTimerType::LeaderBonus;
    // Only the type of the timer has changed. The bonus line goes into the second description, and
    // the first one fades out so that the two do not overlap.
    Arrive(timer);
    EXPECT_EQ(panel->m_Description2->GetText(), "Your bonus as leader: pick one more card, 4 s left");
    EXPECT_FLOAT_EQ(panel->m_Description->Alpha(), 0);

    timer.timer_type = eRaidRewardTimerType::WaitingReward;
    // At zero this timer closes the panel without a tap from the player.
    timer.remain_time = 0;
    Arrive(timer);
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(LastPage(), "unchanged") << "the next battle keeps the return page";
}

TEST_F(RaidResultTest, ARetryNoticeSendsTheLeaderToTheLobby) {
    Room(false);
    const Ref<UI_BattleResult_Raid> panel = Open(2);
    ASSERT_TRUE(panel);
    CS2C_RaidBattleResultSelectNotify retry;
    retry.select_retry = true;
    Arrive(retry);
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_RaidLobby");
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(RaidResultTest, TheMemberCardsPanelShowsAsManyMembersAsItHasPlacesAndTheUnknownForNoCard) {
    const Ref<UIRaid_OtherUserCardsInfo> panel =
        Template::Get("UIRaid_OtherUserCardsInfo")->Instantiate<UIRaid_OtherUserCardsInfo>(root_);
    ASSERT_TRUE(panel);
    panel->Init(5, 50);
    // Hidden beforehand, so the full alpha checked below proves that Setup itself shows the panel.
    panel->SetShow(false);
    List<Shared<CS_RaidPlayerListShort>> members;
    for (int i = 0; i < 2; ++i) {
        const auto member = MakeShared<CS_RaidPlayerListShort>();
        member->card_idn = i;  // the first has no card
        // The second member is hired and has markup in its name, which a link would be if the
        // label took it at its word.
        member->nickname = i == 0 ? "Brannoc" : "[url=PAGE_Shop]Helper[/url]";
        member->user_state = i == 0 ? eRAID_USER_STATE::Leader : eRAID_USER_STATE::AIJoin;
        members.Add(member);
    }
    panel->Setup("Tide hunters", &members, 0, 0, 0, eRAID_ROOM_OPTION_FLAG::None);
    Step();
    ASSERT_EQ(panel->Cards().Count(), 4);
    EXPECT_FLOAT_EQ(panel->m_Panel->Alpha(), 1);
    const auto alpha = [](const Ref<UI_CardSmall>& card) { return card->Object().GetComponent<UIWidget>()->Alpha(); };
    // Two members fill the places at index 0 and 1; the place at index 2 has nobody and is
    // transparent.
    EXPECT_FLOAT_EQ(alpha(panel->Cards()[1]), 1);
    EXPECT_FLOAT_EQ(alpha(panel->Cards()[2]), 0);
    EXPECT_EQ(panel->m_UserName->Text(), "Tide hunters");
    // The name keeps the hired member's grey and shows its markup as it was typed.
    EXPECT_EQ(StripMarkup(panel->m_PlayerNickname[1]->Text()), "[url=PAGE_Shop]Helper[/url]");
    EXPECT_THAT(panel->m_PlayerNickname[1]->Text(), testing::StartsWith("[" + UIColor::GetPresetColorString("Gray")));
    EXPECT_EQ(panel->m_PlayerNickname[3]->Text(), "");
    panel->OnCloseClicked();
    EXPECT_FLOAT_EQ(panel->m_Panel->Alpha(), 0);
    panel->UnInit();
    EXPECT_TRUE(panel->Cards().IsEmpty());
}

}  // namespace
}  // namespace zqd
