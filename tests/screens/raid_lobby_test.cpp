// The raid lobby's refresh: the selection it restores on a visit, the raid it is asked to show, and its timer.

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "base/json.h"
#include "client/network.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "screens/raid/lobby/ui_raid_dungeon_diff_list_item.h"
#include "screens/raid/lobby/ui_raid_dungeon_list_item.h"
#include "screens/raid/lobby/ui_raid_lobby_room_list_item.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shaded_picture.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

using Memory = PAGE_RaidLobby::CRaidLobbyMemory;

// The veteran's prison raid lobby, whose only raid is raid 1.
class RaidLobbyTest : public OnlineTest {
protected:
    RaidLobbyTest() { LogIn("veteran"); }

    // Leaves the page open, which remembers its choice, then opens it anew, remembering first the raid and stage
    // given, if any.
    Ref<PAGE_RaidLobby> Open(int shortcut = 0, std::optional<std::pair<int, int>> remember = {},
                             eRAID_CONTENT_TYPE content = eRAID_CONTENT_TYPE::PrisonBoss) {
        LoadPlainPage();
        if (remember) Remember(remember->first, remember->second);
        GameMain::Instance().LoadPage("PAGE_RaidLobby", {content, false, shortcut});
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidLobby"; });
        for (int i = 0; i < 3; ++i) {
            Exchange();
            Settle();
        }
        return As<PAGE_RaidLobby>(GameMain::Instance().CurrentPage());
    }
    // Another player's public room of the prison raid's first stage, and its row in the lobby that lists it.
    Ref<UIRaidLobbyRoomListItem> RowOfAnotherPlayersRoom(const std::string& title) {
        LogIn("victor");
        C2G_RaidRoomCreate open;
        open.raid_idn = 1;
        open.stage = 1;
        open.room_type = eRAID_ROOM_TYPE::Public;
        open.room_title = title;
        if (Ask<G2C_RaidRoomCreateAck>(open).result != eRaidRoomCreateResult::Success) return nullptr;
        LogIn("veteran");
        const Ref<PAGE_RaidLobby> page = Open(0, std::make_pair(1, 1));
        if (!page) return nullptr;
        return page->m_RoomScroll->Object().GetComponentsInChildren<UIRaidLobbyRoomListItem>().Find(
            [&](const Ref<UIRaidLobbyRoomListItem>& each) {
                return each->Object().ActiveInHierarchy() && each->m_NameText->Text().find(title) != std::string::npos;
            });
    }
    static void Remember(int raid, int stage) {
        PAGE_RaidLobby::RaidLobbyMemory().SetRaidSelect(eRAID_CONTENT_TYPE::PrisonBoss, raid, stage);
    }
    static std::pair<int, int> Remembered() {
        std::pair<int, int> kept;
        PAGE_RaidLobby::RaidLobbyMemory().GetRaidStage(eRAID_CONTENT_TYPE::PrisonBoss, kept.first, kept.second);
        return kept;
    }
};

// The stage chosen is remembered on leaving and chosen again on the next visit; a refresh while the page is open
// keeps what is chosen now, whatever is remembered.
TEST_F(RaidLobbyTest, TheLastStageComesBackOnTheNextVisitOnly) {
    Ref<PAGE_RaidLobby> page = Open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->SelectedRaidIDN(), 1);
    page->OnDifficultySelected(2, true, true, false, false);
    Settle();
    ASSERT_EQ(page->SelectedRaidStage(), 2);
    page = Open();
    EXPECT_EQ(Remembered(), std::make_pair(1, 2));
    EXPECT_EQ(page->SelectedRaidIDN(), 1);
    EXPECT_EQ(page->SelectedRaidStage(), 2);

    Remember(1, 1);
    page->RaidRefresh(false, true);
    Settle();
    EXPECT_EQ(page->SelectedRaidStage(), 2) << "only a visit restores";
    EXPECT_FALSE(page->IsRefreshTimerRunning()) << "the prison raid has no open times";
}

// A remembered or asked-for raid that the list does not hold gives way to the first open raid at the highest stage the
// account reaches; the raid asked for replaces the remembered one and keeps its remembered stage.
TEST_F(RaidLobbyTest, ARaidThatIsNotListedGivesWayToTheFirstOpenOne) {
    struct Case {
        int remembered;
        int shortcut;
        int stage;  // the stage that the visit selects; -1: the highest that the account level reaches
    };
    const Case cases[] = {{99, 0, -1}, {0, 99, -1}, {99, 1, 2}};
    for (const Case& each : cases) {
        const Ref<PAGE_RaidLobby> page = Open(each.shortcut, std::make_pair(each.remembered, 2));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->SelectedRaidIDN(), 1) << each.remembered << " " << each.shortcut;
        const int stage =
            each.stage > 0 ? each.stage : page->GetEnableStageMaxIndex(PlayerData::Instance().AccountLevel());
        EXPECT_EQ(page->SelectedRaidStage(), stage) << each.remembered << " " << each.shortcut;
    }
}

// The second prison opens in a window: the lobby refreshes by itself within about a second after the window begins or
// ends, and its timer stops once no change is left to wait for.
TEST_F(RaidLobbyTest, TheSecondPrisonRefreshesItselfAsItsWindowOpensOrCloses) {
    struct Case {
        const char* begin;
        const char* end;
        bool runs_on;
    };
    const Case cases[] = {{"now+2s", "now+1d", true}, {"now-1h", "now+6s", false}};
    for (const Case& each : cases) {
        standin_.Command("refuse C2G_RaidInfoGet " +
                         Json::Parse(Format(R"({{"content_type": "PrisonBoss2", "is_reset": true, "prison_boss2_config":
            {{"open_time_list": [{{"raid_idn": 2, "time_type": "Time",
            "beginend_time": {{"begin_time": "{0}", "end_time": "{1}"}}}}]}}}})",
                                            each.begin, each.end))
                             .ToString());
        const Ref<PAGE_RaidLobby> page = Open(0, {}, eRAID_CONTENT_TYPE::PrisonBoss2);
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->IsRefreshTimerRunning()) << each.begin;
        const int asked = std::stoi(standin_.Command("count C2G_RaidRoomListGet"));
        const DateTime opened = HalvTime::REAL_TIME();
        PumpUntil([&] { return std::stoi(standin_.Command("count C2G_RaidRoomListGet")) > asked; });
        const double waited = (HalvTime::REAL_TIME() - opened).TotalSeconds();
        EXPECT_GE(waited, 1.0) << each.begin;
        EXPECT_LT(waited, 7.5) << each.begin;
        EXPECT_EQ(page->IsRefreshTimerRunning(), each.runs_on) << each.begin;
    }
}

// The guild's boss raids that are open now come first, each group in the order of the guild's configuration: one
// without a state, one expired and one whose runes are spent count as not open.
TEST_F(RaidLobbyTest, TheGuildBossRaidsOpenNowComeFirst) {
    standin_.Command("refuse C2G_GuildBossRaidInfoGet " + Json::Parse(R"({"result": "Success",
        "raid_config": {"raid_config_list": [{"raid_idn": 30, "guild_raid_rune": 5}, {"raid_idn": 31, "guild_raid_rune": 5},
            {"raid_idn": 3, "guild_raid_rune": 5}, {"raid_idn": 32, "guild_raid_rune": 5}, {"raid_idn": 33, "guild_raid_rune": 5}]},
        "raid_value_list": [{"raid_idn": 31, "expire_time": "now-1h"}, {"raid_idn": 3, "expire_time": "now+1d"},
            {"raid_idn": 32, "expire_time": "now+1d", "played_guild_raid_rune": 5},
            {"raid_idn": 33, "expire_time": "now+1d", "played_guild_raid_rune": 4}]})")
                                                              .ToString());
    Ask<G2C_GuildBossRaidInfoGetAck>(C2G_GuildBossRaidInfoGet());
    LoadPlainPage();
    GameMain::Instance().LoadPage("PAGE_RaidLobby", {eRAID_CONTENT_TYPE::GuildBoss, false});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidLobby"; });
    Exchange();
    Settle();
    const Ref<PAGE_RaidLobby> page = As<PAGE_RaidLobby>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_THAT(page->RaidIDNList(), testing::ElementsAre(3, 33, 30, 31, 32));
    EXPECT_EQ(page->SelectedRaidIDN(), 3);
}

// The crack boss's lobby that its battle leads back to, after a sign-in that forgot the guild (as one after the server
// started again does): it asks for the guild, its battles and its crack bosses again, rather than ask for the ranking
// of no raid, which the server answers by ending the connection, or show the rift closed.
TEST_F(RaidLobbyTest, ACrackBossLobbyOpenedWithoutItsBossesAsksForThemAgain) {
    LoadPlainPage();
    GameMain::Instance().LoadPage("PAGE_RaidLobby", {eRAID_CONTENT_TYPE::GuildCrackBoss, false});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidLobby"; });
    for (int i = 0; i < 3; ++i) {
        Exchange();
        Settle();
    }
    const Ref<PAGE_RaidLobby> page = As<PAGE_RaidLobby>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->RaidIDNList().IsEmpty());
    EXPECT_NE(page->SelectedRaidIDN(), 0);
    EXPECT_EQ(standin_.Command("count C2G_GuildCrackBossRaidInfoGet"), "1");
    EXPECT_TRUE(Network::Instance().is_Connected());
    // The guild's battles tell how long the rift stays open.
    EXPECT_EQ(standin_.Command("count C2G_GuildBattleListGet"), "1");
    EXPECT_FALSE(page->Object().GetComponentsInChildren<UILabel>().Exists([](const Ref<UILabel>& label) {
        return label->Object().ActiveInHierarchy() && label->Text() == "The rift has closed";
    }));
}

// What entering costs, under its title, stands in the middle of its box rather than at its top.
TEST_F(RaidLobbyTest, TheEntryCostStandsInTheMiddleOfItsBox) {
    const Ref<PAGE_RaidLobby> page = Open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->m_InfoRoot->Alpha(), 1);
    ASSERT_TRUE(page->m_InfoTexts[0]->Object().ActiveSelf()) << "the prison raid costs a ticket";
    const SceneObject& panel = page->m_InfoPanel->Object();
    Bounds content = RelativeWidgetBounds(panel, page->m_InfoTitle->Object());
    content.Encapsulate(RelativeWidgetBounds(panel, *page->m_InfoTable));
    const Bounds box = RelativeWidgetBounds(panel, panel);
    EXPECT_NEAR(content.center.x, box.center.x, 4);
    EXPECT_NEAR(content.center.y, box.center.y, 4);
}

// A stage that asks for an item shows its key under its title in the middle of its row, with no empty text beside
// it; a stage of its own difficulty keeps its numeral.
TEST_F(RaidLobbyTest, AStageThatAsksForAnItemShowsItsIconInTheMiddleOfItsRow) {
    for (const auto content : {eRAID_CONTENT_TYPE::InstanceBoss, eRAID_CONTENT_TYPE::PrisonBoss}) {
        const Ref<PAGE_RaidLobby> page = Open(0, {}, content);
        ASSERT_TRUE(page);
        int rows = 0;
        int asking = 0;
        for (const Ref<UIRaidDungeonDiffListItem>& row :
             page->Object().GetComponentsInChildren<UIRaidDungeonDiffListItem>()) {
            if (!row->Object().ActiveInHierarchy()) continue;
            ++rows;
            const SceneObject& box = row->Object();
            const bool asks = row->m_Icon->Object().ActiveInHierarchy();
            asking += asks;
            EXPECT_EQ(row->m_Text->Object().ActiveInHierarchy(), !asks);
            const SceneObject& shown = asks ? row->m_Icon->Object() : row->m_Text->Object();
            EXPECT_NEAR(RelativeWidgetBounds(box, shown).center.x, RelativeWidgetBounds(box, box).center.x, 2);
        }
        EXPECT_GT(rows, 0);
        EXPECT_EQ(asking > 0, content == eRAID_CONTENT_TYPE::InstanceBoss);
    }
}

// Each raid's banner shows its place through the shade that its row lays over it for the names: half of the banner
// stands out from the bare shade (the lich's old night sky reached 8.5).
TEST_F(RaidLobbyTest, EachRaidsBannerShowsItsPlaceThroughItsRowsShade) {
    standin_.Command("refuse C2G_RaidInfoGet " + Json::Parse(R"({"content_type": "PrisonBoss2", "is_reset": true,
        "prison_boss2_config": {"open_time_list": [{"raid_idn": 2, "time_type": "Time",
            "beginend_time": {"begin_time": "now-1h", "end_time": "now+1d"}}]}})")
                                                     .ToString());
    for (const auto& [content, raid] :
         {std::pair{eRAID_CONTENT_TYPE::PrisonBoss, 1}, {eRAID_CONTENT_TYPE::PrisonBoss2, 2}}) {
        const Ref<PAGE_RaidLobby> page = Open(0, {}, content);
        ASSERT_TRUE(page) << raid;
        const auto item = page->GetDungeonScrollItem(raid);
        ASSERT_TRUE(item) << raid;
        const Ref<UIRaidDungeonListItem> row = item->ItemComponent<UIRaidDungeonListItem>();
        ASSERT_TRUE(row->m_BGLoader->GetTexture()) << raid;
        EXPECT_GT(MiddleAboveFadingShade(*row->m_BGLoader), 10) << raid;
    }
}

// A fast entry whose request is lost as the game connection drops is never answered: the sign-in that follows ends
// its wait, and the progress popup, which takes every touch, goes with it rather than waiting for good. The lobby
// takes a fast entry again, which the stand-in answers.
TEST_F(RaidLobbyTest, AFastEntryLostWithTheConnectionGivesUpItsProgressAtTheSignIn) {
    const Ref<PAGE_RaidLobby> page = Open();
    ASSERT_TRUE(page);
    ASSERT_GT(page->SelectedRaidStage(), 0);
    standin_.Command("ignore C2G_RaidRoomEnter");
    page->OnFastEnterClicked();
    Settle();
    DropAndSignInGivingUpTheProgress();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_RaidLobby");

    page->OnFastEnterClicked();
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidRoom"; });
}

// A room made by the lobby, whose request is lost as the game connection drops, is never answered: the sign-in that
// follows ends its wait and gives up the progress, which takes every touch, and the player stays in the lobby, which
// makes the room again.
TEST_F(RaidLobbyTest, ARoomsCreationLostWithTheConnectionGivesUpItsProgressAtTheSignIn) {
    const Ref<PAGE_RaidLobby> page = Open();
    ASSERT_TRUE(page);
    ASSERT_GT(page->SelectedRaidStage(), 0);
    standin_.Command("ignore C2G_RaidRoomCreate");
    page->OnCreateClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_InputText");
    Press("OK");
    Settle();
    EXPECT_EQ(standin_.Command("count C2G_RaidRoomCreate"), "1");
    DropAndSignInGivingUpTheProgress();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_RaidLobby");

    standin_.Command("clear");
    page->OnCreateClicked();
    Settle();
    Press("OK");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidRoom"; });
}

// A room entered from its row in the lobby, whose entry is lost as the game connection drops, is never answered: the
// sign-in that follows gives up the progress, and the player stays in the lobby, whose row enters the room again.
TEST_F(RaidLobbyTest, AnEntryByARoomsRowLostWithTheConnectionGivesUpItsProgressAtTheSignIn) {
    const Ref<UIRaidLobbyRoomListItem> row = RowOfAnotherPlayersRoom("Open to all");
    ASSERT_TRUE(row) << "the other player's room is listed";
    standin_.Command("ignore C2G_RaidRoomEnter");
    row->OnEnterClicked();
    Settle();
    DropAndSignInGivingUpTheProgress();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_RaidLobby");

    standin_.Command("clear");
    row->OnEnterClicked();
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidRoom"; });
}

// A room that cannot be entered is greyed, its Join off, with the reason on its row: in battle, private, full or above
// the player's level; an open room is white and its Join on. The rows are recycled, so each room redraws the whole row.
TEST_F(RaidLobbyTest, ARoomThatCannotBeEnteredIsGreyedWithItsReason) {
    const Ref<UIRaidLobbyRoomListItem> row = RowOfAnotherPlayersRoom("Any");
    ASSERT_TRUE(row) << "the other player's room is listed";

    struct Case {
        const char* name;
        bool in_battle;
        eRAID_ROOM_TYPE type;
        int users;
        int req_level;
        const char* state;
    };
    const Case cases[] = {
        {"open", false, eRAID_ROOM_TYPE::Public, 2, 10, "Open"},
        {"in battle", true, eRAID_ROOM_TYPE::Public, 3, 10, "In battle"},
        {"private", false, eRAID_ROOM_TYPE::Private, 1, 10, "Private"},
        {"full", false, eRAID_ROOM_TYPE::Public, 4, 10, "Full"},
        {"above the level", false, eRAID_ROOM_TYPE::Public, 1, 99, "Level too low"},
        {"open again", false, eRAID_ROOM_TYPE::Public, 1, 1, "Open"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto room = MakeShared<CS_RaidRoomListData>();
        room->raid_idn = 1;
        room->raid_stage = 1;
        room->leader_nickname = "Brightmarch";
        room->in_battle = each.in_battle;
        room->room_type = each.type;
        room->user_count = each.users;
        room->max_count = 4;
        room->req_level = each.req_level;
        row->Setup(room);
        const bool blocked = std::string_view(each.state) != "Open";
        EXPECT_EQ(row->m_BtnDisabler->IsDisabled(), blocked);
        EXPECT_THAT(row->m_StateText->GetText(), testing::HasSubstr(each.state));
        EXPECT_THAT(row->m_StateText->GetText(), testing::HasSubstr(Format("Lv.{0}+", each.req_level)));
        const Color shown = blocked ? Color::Gray() : Color::White();
        for (const Color& color : {row->m_NameText->GetColor(), row->m_PlayerCountText->GetColor(),
                                   row->m_StateText->GetColor(), row->m_StateAccountLevelLimit->GetColor()})
            EXPECT_EQ(color.WithAlpha(1), shown);
    }
}

// An open item bought while the game connection is down waits for the login that follows, and until its reply the
// account shows it lacking. A room made again meanwhile would offer and buy it a second time: it is bought once. The
// client is made to lack the instance boss's first open item, a raid point the stand-in's account holds.
TEST_F(RaidLobbyTest, AnOpenItemBoughtWhileTheConnectionComesBackIsBoughtOnce) {
    const Ref<PAGE_RaidLobby> page = Open(0, {}, eRAID_CONTENT_TYPE::InstanceBoss);
    ASSERT_TRUE(page);
    ASSERT_GT(page->SelectedRaidStage(), 0);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::RP2, 0);
    DropGameConnection();
    TouchTwice([&] { page->OnCreateClicked(); }, "OK");
    FastLogIn();
    Settle();
    Exchange();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_RaidOpenItemBuy"), "1");
    PopupManager::Instance().CloseAll();
    Settle();
}

}  // namespace
}  // namespace zqd
