// The raid room page on the stand-in's raid server: the seats and the info line as members come and go, a title that
// another player typed, the level of a room made without one, the confirmations that outlive a seat's member, the page
// without a room, the countdown of the auto-ban, a reconnect in the middle of a request, a battle that cannot be set
// up, and an instance boss's panel without a requirement or an opening item.

#include <gmock/gmock.h>

#include <functional>

#include "base/text.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/text/markup.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "net/packets/guild.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "screens/raid/room/page_raid_room.h"
#include "screens/raid/room/ui_raid_room_user.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/raid_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

constexpr int kPrisonRaid = 1;
constexpr int kInstanceRaid = 4;

class RaidPageTest : public OnlineTest {
protected:
    // What a room title may hold, typed into the title popup that `open` opens, and the toast that tells why one is
    // refused: the same on the lobby and in the room. A refused title keeps the popup open. On the lobby an accepted
    // title goes on to make the room, so the first one ends the cases there; in the room `made_title` tells the title
    // that the room took, which is the one typed as far as the field holds it, without what the servers take no text
    // with, which a toast tells.
    static void ExpectTheRoomTitleRule(const std::function<void()>& open, bool accepted_title_leaves,
                                       const std::function<std::string()>& made_title = nullptr) {
        const struct {
            const char* typed;
            bool taken;
            const char* toast;
            const char* made = nullptr;
        } cases[] = {
            {"Room [FF0000]red", false, "A room title cannot hold the symbol [."},
            {"Quick {run}", false, "A room title cannot hold the symbol {."},
            {"no idiot here", false, "That title holds a word that cannot be used."},
            {"Ashenvow's room, all welcome!", true, ""},
            {"Boss #2 (fast): 100% & no AFK?", true, ""},
            {"The \"best\"\\ room\t", true, "Double quotes, backslashes and line breaks are left out.",
             "The best room"},
        };
        for (const auto& each : cases) {
            AlarmManager::Instance().CloseAlarm();
            open();
            Settle();
            ASSERT_EQ(TopPopup(), "POPUP_InputText") << each.typed;
            const auto field = PopupManager::Instance().CurrentPopup()->GetComponentInChildren<UIInput>();
            field->SetText(each.typed);
            const std::string held = field->Text();
            Press("OK");
            EXPECT_EQ(TopPopup() == "POPUP_InputText", !each.taken) << each.typed;
            EXPECT_EQ(StripMarkup(AlarmManager::Instance().ShownText()), each.toast) << each.typed;
            if (each.taken && accepted_title_leaves) return;
            if (each.taken && made_title)
                EXPECT_EQ(made_title(), each.made ? each.made : held) << "as far as the title's length";
            PopupManager::Instance().CloseAll();
            Settle();
        }
    }
};

class RaidRoomTest : public RaidPageTest {
protected:
    explicit RaidRoomTest(eRAID_CONTENT_TYPE content_type = eRAID_CONTENT_TYPE::PrisonBoss, int raid = kPrisonRaid) {
        LogIn();
        C2G_RaidInfoGet config;
        config.content_type = content_type;
        config.forced = true;
        Ask<G2C_RaidInfoGetAck>(config);
        C2G_RaidRoomCreate create;
        create.raid_idn = raid;
        create.stage = 1;
        create.room_type = eRAID_ROOM_TYPE::Public;
        const auto created = Ask<G2C_RaidRoomCreateAck>(create);
        bool entered = false;
        PlayerRaidData::Instance().DoRoomConnect(*created.raid_room_connection, 0,
                                                 Bind(&listener_, [&](bool success, int) { entered = success; }));
        PumpUntil([&] { return entered; });
        GameMain::Instance().LoadPage("PAGE_RaidRoom");
        PumpUntil([&] {
            page_ = As<PAGE_RaidRoom>(GameMain::Instance().CurrentPage());
            return page_ && page_->CurrentState() == PageBase::ePageCurrentState::Begin;
        });
    }

    const P_RaidRoomEnterData& Room() const { return *PlayerRaidData::Instance().RoomData(); }

    // A member as the raid server announces one, applied by the raid connection and heard by the page.
    void Enters(int64_t player_idx, uint8_t position, const std::string& name,
                eRAID_USER_STATE state = eRAID_USER_STATE::Join) {
        CS2C_RaidRoomEnterNotify notice;
        notice.raid_key = Room().raid_key;
        notice.player_data = MakeShared<CS_RaidPlayer>();
        notice.player_data->player_idx = player_idx;
        notice.player_data->position = position;
        notice.player_data->user_nickname = name;
        notice.player_data->user_state = state;
        notice.player_data->card_idn = 2;
        PlayerRaidData::Instance().RoomData()->raid_player_list.Add(notice.player_data);
        NetworkHandler::Instance().Received_CS2C_Packet(notice);
        Settle();
    }

    void Leave(const List<int64_t>& players) {
        CS2C_RaidRoomExitNotify notice;
        notice.raid_key = Room().raid_key;
        notice.exit_player_idx_list = ShareList<int64_t>(players);
        NetworkHandler::Instance().Received_CS2C_Packet(notice);
        Settle();
    }

    std::string SeatName(int position) const {
        return page_->GetRoomUser(static_cast<uint8_t>(position))->m_UserName->Text();
    }
    std::string InfoText() const { return page_->m_InfoText->Object().GetComponent<UILabel>()->Text(); }
    // The question that going back asks, as the menu's back button asks the page, answered with that button; empty
    // when none is asked. The answer lands in `back_answers_`.
    std::string GoBack(const std::string& button) {
        back_answers_.Clear();
        GameMain::Instance().CheckConfirmPage(
            true, Unowned([this](int pressed, const ValueList&) { back_answers_.Add(pressed); }));
        Settle();
        if (TopPopup() != "POPUP_Message") return "";
        std::string asked;
        for (const Ref<UILabel>& label : PopupManager::Instance().CurrentPopup()->GetComponentsInChildren<UILabel>()) {
            if (Contains(label->Text(), "?")) asked = label->Text();
        }
        Press(button);
        return asked;
    }

    // Another player leads the room from now on.
    void HandOverTheLead() {
        for (const auto& member : PlayerRaidData::Instance().RoomData()->raid_player_list)
            member->user_state = eRAID_USER_STATE::Join;
        Enters(900, 2, "Wren", eRAID_USER_STATE::Leader);
    }
    // The raid server closes the room: its message says this, and its answer goes back to the lobby.
    void ExpectTheCloseToSay(const std::string& text) {
        standin_.Command("drop raid 3001");
        PumpUntil([] { return TopPopup() == "POPUP_Message"; });
        Settle();
        EXPECT_TRUE(PopupShows(text));
        Press("OK");
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidLobby"; });
    }

    Ref<PAGE_RaidRoom> page_;
    List<int> back_answers_;
};

TEST_F(RaidRoomTest, AnExitPassesOverAnIndexTheRoomDoesNotHoldAndTheInfoLineCountsWhoStays) {
    Enters(900011, 2, "Brannoc");
    Enters(900012, 3, "Ysolde Vane");
    EXPECT_THAT(InfoText(), testing::HasSubstr("Waiting for 1 more"));
    Enters(900013, 4, "Corvin");
    EXPECT_THAT(InfoText(), testing::HasSubstr("The room is full"));

    // The first index is nobody's; the members after it leave all the same.
    Leave({123456, 900011, 900013});
    EXPECT_FALSE(Room().GetPlayer(900011));
    EXPECT_FALSE(Room().GetPlayer(900013));
    EXPECT_TRUE(page_->GetRoomUser(2)->IsEmpty());
    EXPECT_TRUE(page_->GetRoomUser(4)->IsEmpty());
    EXPECT_FALSE(page_->GetRoomUser(3)->IsEmpty());
    EXPECT_THAT(InfoText(), testing::HasSubstr("Waiting for 2 more"));
}

TEST_F(RaidRoomTest, AnotherPlayersTitleIsShownAsTypedAndAnEmptyOneNamesTheLeader) {
    const std::string leader = PlayerData::Instance().AccountNickName();
    EXPECT_THAT(page_->m_RoomTitle->Object().GetComponent<UILabel>()->Text(), testing::HasSubstr(leader));

    CS2C_RaidroomTitleChangeNotify notice;
    notice.raid_key = Room().raid_key;
    notice.new_title = "Hello[/pre][FF0000]red[-]";
    NetworkHandler::Instance().Received_CS2C_Packet(notice);
    Settle();
    EXPECT_EQ(page_->m_RoomTitle->Object().GetComponent<UILabel>()->Text(), "[pre]Hello[FF0000]red[-][/pre]")
        << "the markers of the received title cannot close the literal text";
}

// A room without a title of its own is named after its leader: when the lead passes to another member, the room's
// title names the new leader, as the lobby's list of rooms does.
TEST_F(RaidRoomTest, ARoomWithoutATitleIsNamedAfterItsNewLeader) {
    Enters(900011, 2, "Brannoc");
    // The lead passes as the raid connection applies it before the page hears of it.
    for (const Shared<CS_RaidPlayer>& member : PlayerRaidData::Instance().RoomData()->raid_player_list) {
        const bool is_new_leader = member->player_idx == 900011;
        member->user_state = is_new_leader ? eRAID_USER_STATE::Leader : eRAID_USER_STATE::Join;
    }
    CS2C_RaidRoomLeaderChangeNotify notice;
    notice.raid_key = Room().raid_key;
    notice.new_leader_player_idx = 900011;
    NetworkHandler::Instance().Received_CS2C_Packet(notice);
    Settle();
    const std::string title = page_->m_RoomTitle->Object().GetComponent<UILabel>()->Text();
    EXPECT_THAT(title, testing::HasSubstr("Brannoc"));
    EXPECT_THAT(title, testing::Not(testing::HasSubstr(PlayerData::Instance().AccountNickName())));
}

// Each change of the lead is told: to the player who leads now that it does, to every other member only that the room
// has a new leader.
TEST_F(RaidRoomTest, TheLeadPassingIsToldToTheNewLeaderAsItsOwn) {
    Enters(900011, 2, "Brannoc");
    const int64_t self = PlayerData::Instance().AccountPlayerIdx();
    const struct {
        int64_t new_leader;
        const char* toast;
    } passes[] = {{900011, "The room has a new leader."}, {self, "You lead the room now."}};
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.toast);
        // The lead passes as the raid connection applies it before the page hears of it.
        for (const Shared<CS_RaidPlayer>& member : PlayerRaidData::Instance().RoomData()->raid_player_list) {
            member->user_state =
                member->player_idx == pass.new_leader ? eRAID_USER_STATE::Leader : eRAID_USER_STATE::Join;
        }
        CS2C_RaidRoomLeaderChangeNotify notice;
        notice.raid_key = Room().raid_key;
        notice.new_leader_player_idx = pass.new_leader;
        NetworkHandler::Instance().Received_CS2C_Packet(notice);
        Settle();
        EXPECT_EQ(StripMarkup(AlarmManager::Instance().ShownText()), pass.toast);
    }
}

// A member's battle chat in the room stands in a balloon over its seat, its words drawn over the balloon.
TEST_F(RaidRoomTest, AMembersChatShowsInABalloonOverItsSeat) {
    Enters(900011, 2, "Brannoc");
    const auto line = MakeShared<CS_Chatting>();
    line->message_type = eCHATTING_MESSAGE_TYPE::Battle;
    line->sender = "Brannoc";
    line->message_txt = "Ready when you are!";
    ChattingManager::Instance().PushMessage(line, false, false);
    Settle();
    const Ref<UIRaidRoomUser> seat = page_->GetRoomUser(2);
    EXPECT_EQ(seat->m_TalkText->Text(), "[pre]Ready when you are![/pre]");
    EXPECT_FLOAT_EQ(seat->m_TalkBalloon->Alpha(), 1);
    EXPECT_GT(seat->m_TalkText->Depth(), seat->m_TalkBalloon->Depth()) << "the words are not hidden by the balloon";
}

TEST_F(RaidRoomTest, ATitleReadsAsASentenceAndARefusalSaysWhy) {
    ExpectTheRoomTitleRule([this] { page_->OnRoomTitleChangeClicked(); }, false,
                           [this] {
                               Exchange();
                               return Room().room_title;
                           });
}

TEST_F(RaidRoomTest, ARoomMadeWithoutALevelAsksTheLevelOfItsStage) {
    // The room was made as a fast entry makes one, naming no level; the first stage asks for level 10.
    EXPECT_EQ(Room().req_level, 10);
    C2G_RaidRoomListGet list;
    list.raid_idn = kPrisonRaid;
    list.stage = 1;
    list.page = 1;
    const auto listed = Ask<G2C_RaidRoomListGetAck>(list);
    ASSERT_TRUE(listed.room_list);
    const auto own = listed.room_list->Find([&](const auto& room) { return room->raid_key == Room().raid_key; });
    ASSERT_TRUE(own);
    EXPECT_EQ(own->req_level, 10);
}

TEST_F(RaidRoomTest, ABanAskedForOneMemberDoesNothingOnceAnotherHoldsTheSeat) {
    Enters(-90012, 2, "Old Garrick", eRAID_USER_STATE::AIJoin);
    const Ref<UIRaidRoomUser> seat = page_->GetRoomUser(2);
    EXPECT_EQ(seat->CurrentButtonType(), UIRaidRoomUser::eButtonType::Ban);
    seat->OnPlayerBanClick();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Leave({-90012});
    Enters(900021, 2, "Brannoc");
    Press("Yes");
    Exchange();
    EXPECT_EQ(standin_.Command("count C2CS_RaidRoomPlayerBan"), "0");
    EXPECT_TRUE(Room().GetPlayer(900021));
}

TEST_F(RaidRoomTest, TheAutoBanCountsDownOnlyForThePlayerWhoAloneKeepsAPublicRoomWaiting) {
    // Another player is ready, so the player alone keeps the room waiting.
    Enters(900031, 2, "Brannoc");
    PlayerRaidData::Instance().RoomData()->GetPlayer(900031)->is_ready = true;
    CS2C_RaidRoomReadyNotify ready;
    ready.player_idx = 900031;
    ready.is_ready = true;
    NetworkHandler::Instance().Received_CS2C_Packet(ready);
    Settle();
    ASSERT_TRUE(page_->RunAutoBan());
    const double left = (page_->AutoBanTime() - HalvTime::REAL_TIME()).TotalSeconds();
    EXPECT_NEAR(left, 60, 2) << "the sample's wait once the page has begun";
    EXPECT_TRUE(page_->GetRoomUser(1)->IsAutoBanning());
    EXPECT_FALSE(page_->GetRoomUser(2)->IsAutoBanning()) << "a ready member shows no countdown";

    // A second player who is not ready ends the count.
    Enters(900032, 3, "Ysolde Vane");
    EXPECT_FALSE(page_->RunAutoBan());
}

TEST_F(RaidRoomTest, AReconnectInTheMiddleOfAReadyLetsThePlayerActAgain) {
    // The ready goes out, and the connection is lost before its reply.
    standin_.Command("silence raid on");
    page_->OnReadyClicked();
    Settle();
    ASSERT_TRUE(page_->IsSendingReadyPacket());
    EXPECT_TRUE(UICamera::LockInputNotify) << "the ready waits for its reply";
    standin_.Command("silence raid off");
    standin_.Command("drop raid HeartbeatError");
    PumpUntil([&] { return !page_->IsSendingReadyPacket(); });
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_RaidRoom");
    EXPECT_FALSE(UICamera::LockInputNotify);
    EXPECT_TRUE(PopupManager::Instance().CurrentPopup() == nullptr) << "the loss is mended without a word";
}

// After a short loss the raid server refuses the connection's key, as one started again does: the page tells of the
// lost raid and goes back to the lobby, rather than stay in a room that is gone.
TEST_F(RaidRoomTest, AReconnectThatTheServerRefusesLeadsToTheLobby) {
    standin_.Command("reject raid InvalidConnectionKey");
    standin_.Command("drop raid HeartbeatError");
    PumpUntil([] { return TopPopup() == "POPUP_Message"; });
    Settle();
    EXPECT_TRUE(PopupShows("The raid server was lost. (-101)"));
    Press("OK");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidLobby"; });
}

TEST_F(RaidRoomTest, ABattleThatCannotBeSetUpLeavesTheRoomForTheLobby) {
    // An enter reply without the player's card builds no battle.
    standin_.Command(R"(refuse C2CS_RaidBattleEnter CS2C_RaidBattleEnterAck {"play_timeout_seconds":60})");
    NetworkHandler::Instance().Received_CS2C_Packet(CS2C_RaidBattlePrepareNotify());
    PumpUntil([&] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidLobby"; });
    EXPECT_FALSE(PlayerRaidData::Instance().RoomData());
}

// The battle's prepare, lost as the game connection drops, is never answered: the sign-in that follows gives up the
// progress of the entry, which takes every touch, and the room is the player's again, whose back key asks to leave it.
TEST_F(RaidRoomTest, APrepareLostWithTheConnectionGivesTheRoomBack) {
    standin_.Command("ignore C2G_RaidBattlePrepare");
    NetworkHandler::Instance().Received_CS2C_Packet(CS2C_RaidBattlePrepareNotify());
    Settle();
    DropAndSignInGivingUpTheProgress();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_RaidRoom");
    EXPECT_EQ(GoBack("No"), "Leave the room?");
}

// The sample's instance boss asks for its key: the panel shows the requirement and the opening item, each with a
// picture that the atlas holds.
class InstanceBossRoomTest : public RaidRoomTest {
protected:
    InstanceBossRoomTest() : RaidRoomTest(eRAID_CONTENT_TYPE::InstanceBoss, kInstanceRaid) {}
};

TEST_F(InstanceBossRoomTest, ThePanelShowsTheRequirementAndTheOpeningItemWithTheirPictures) {
    LogCapture log;
    Settle();
    const auto& panel = page_->m_AddedInfoInstanceBoss;
    EXPECT_EQ(panel.m_Root->Alpha(), 1);
    EXPECT_EQ(panel.m_RaidIcon->IconName(), "icon_raid_CrownKey");
    EXPECT_EQ(panel.m_RaidIconText->Text(), "Needs the Crown Key");
    EXPECT_EQ(panel.m_GameItemIcon->IconName(), "icon_gameitem_crown_key");
    EXPECT_EQ(panel.m_GameItemIconText->Text(), "Crown Key");
    for (const std::string& error : log.errors) EXPECT_THAT(error, testing::Not(testing::HasSubstr("Missing sprite")));
}

// A leader who pays the entry's charge in gems is asked for the supporters' gold too. A guild supporter whose price the
// guild's formula cannot give costs the most gold there is, and a mercenary beside it adds nothing more: the gold store
// is offered, and no ready goes out.
TEST_F(InstanceBossRoomTest, ASupporterWithoutAPriceBesideAMercenaryLeadsToTheGoldStore) {
    // The entry may be paid in gems, and its own points are spent.
    const auto entry = PlayerRaidData::Instance().GetEnterCost(eRAID_CONTENT_TYPE::InstanceBoss, kInstanceRaid);
    ASSERT_TRUE(entry && entry->cost_data);
    entry->charge_data = RecordOf<CS_RewardData>(R"({"reward_type": "Gem", "reward_count": 30})");
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::RP, 0);
    if (const auto& config = PlayerGuildData::Instance().GuildConfig(); config && config->supporter_config)
        config->supporter_config->employ_cost_formula = "no price";
    const auto supporter = MakeShared<CS_AttributeGuildSupportCardData>();
    supporter->account_idx = -42;
    supporter->supporter_idn = 1;
    supporter->fighting_power = 5000;
    page_->AddGuildSupporterCard(supporter, 4);
    const auto mercenary = MakeShared<CS_SupportMercenaryCardData>();
    mercenary->mercenary_idx = -90013;
    mercenary->price_gold = 1500;
    page_->AddMercenarySupportCard(mercenary, 9001);
    Settle();

    page_->OnReadyClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message") << "the entry's charge is offered";
    Press("OK");
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_PurchaseGold");
    EXPECT_FALSE(page_->IsSendingReadyPacket());
}

// A public room's empty seat offers no invitation: its button asks to make the room private first. No leaves the room
// public; Yes makes it private and goes on to the invitation.
TEST_F(RaidRoomTest, AnInvitationFromAPublicRoomMakesItPrivateFirst) {
    const Ref<UIRaidRoomUser> seat = page_->GetRoomUser(2);
    ASSERT_TRUE(seat);
    const auto invited = [&] {
        return page_->m_InvitationPopupPanel->Alpha() == 1 || TopPopup() == "POPUP_FriendInvite";
    };
    seat->OnButtonClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Only a private room takes invitations. Make the room private?"));
    Press("No");
    Exchange();
    Settle();
    EXPECT_EQ(Room().room_type, eRAID_ROOM_TYPE::Public);
    EXPECT_FALSE(invited());

    seat->OnButtonClicked();
    Settle();
    Press("Yes");
    PumpUntil([&] { return Room().room_type == eRAID_ROOM_TYPE::Private && invited(); });
    EXPECT_EQ(Room().room_type, eRAID_ROOM_TYPE::Private);
    EXPECT_TRUE(invited());
}

// The back key closes the choice between a friend and a supporter that lies open over the room, rather than asking
// whether to leave the room beneath it.
TEST_F(RaidRoomTest, TheBackKeyClosesTheInvitationChoiceBeforeAskingToLeave) {
    ASSERT_TRUE(
        page_->SetShowGuildInvitationPop(true, RaidInfoManager::Instance().GetInfoByIntKey(kPrisonRaid), nullptr, {}))
        << "the prison raid offers its supporters";
    Settle();
    PressBack();
    EXPECT_EQ(page_->m_InvitationPopupPanel->Alpha(), 0);
    EXPECT_EQ(TopPopup(), "") << "nothing asked yet";
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_RaidRoom");
}

// Going back asks before the room is left, as the menu's back button asks the page: an instance boss room's leader
// hears that the room closes for everyone, as its leaving closes it; a member who does not lead, and a leader of
// another raid, are only asked whether to leave. The answer goes to the back button.
TEST_F(InstanceBossRoomTest, OnlyTheLeaderHearsThatLeavingClosesTheRoom) {
    EXPECT_EQ(GoBack("No"), "You lead this room. If you leave, it closes for everyone. Leave?");
    EXPECT_THAT(back_answers_, testing::ElementsAre(kNo));
    EXPECT_EQ(TopPopup(), "");

    HandOverTheLead();
    EXPECT_EQ(GoBack("Yes"), "Leave the room?");
    EXPECT_THAT(back_answers_, testing::ElementsAre(kYes));
}

// A room that the raid server closes says so and goes back to the lobby at the answer: an instance boss room, which
// its leader's leaving closes, tells a member who does not lead that the leader has left; its leader, and a member of
// another raid's room, hear only that it has closed.
TEST_F(InstanceBossRoomTest, AMemberHearsThatTheLeaderLeftAndClosedTheRoom) {
    HandOverTheLead();
    ExpectTheCloseToSay("The leader has left, and the room is closed.");
}

TEST_F(InstanceBossRoomTest, ItsLeaderHearsOnlyThatTheRoomHasClosed) {
    ExpectTheCloseToSay("The room has closed.");
}

TEST_F(RaidRoomTest, AMemberOfAnotherRaidHearsOnlyThatTheRoomHasClosed) {
    HandOverTheLead();
    ExpectTheCloseToSay("The room has closed.");
}

TEST_F(RaidRoomTest, ALeaderOfAnotherRaidIsOnlyAskedWhetherToLeave) {
    EXPECT_EQ(GoBack("No"), "Leave the room?");
    EXPECT_THAT(back_answers_, testing::ElementsAre(kNo));
}

class RaidRoomWithoutRoomTest : public RaidPageTest {};

TEST_F(RaidRoomWithoutRoomTest, APageWithoutARoomLoadsTheLobbyOfTheFirstKindOfRaid) {
    LogIn();
    ASSERT_FALSE(PlayerRaidData::Instance().RoomData());
    GameMain::Instance().LoadPage("PAGE_RaidRoom");
    PumpUntil([&] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidLobby"; });
    const auto lobby = As<PAGE_RaidLobby>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->RaidContentType(), eRAID_CONTENT_TYPE::PrisonBoss) << "a player who has played no raid yet";

    // The title of a room to be made follows the same rule, once the lobby has chosen a raid to make it for: its
    // list may come some frames after the page begins, and until then a room has nothing to be made for.
    PumpUntil(
        [&] { return lobby->CurrentState() == PageBase::ePageCurrentState::Begin && lobby->SelectedRaidIDN() != 0; });
    Settle();
    ExpectTheRoomTitleRule([&] { lobby->DoCreateRoom(); }, true);
}

}  // namespace
}  // namespace zqd
