#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/login_server.h"
#include "shell/zqd_login.h"
#include "tests/support/game/online_test.h"
#include "title/login/popup_world_select.h"
#include "title/login/ui_world_select_contents.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using eOpenType = POPUP_WorldSelect::eOpenType;

Shared<P_LoginV2Data> World(int idn, std::string name, bool recommended = false, bool is_new = false,
                            int user_level = 0, bool maintenance = false) {
    const auto world = MakeShared<P_LoginV2Data>();
    world->world_idn = idn;
    world->name = std::move(name);
    world->state_text = "Calm";
    world->is_recommend = recommended;
    world->is_new = is_new;
    world->user_level = user_level;
    world->is_maintenance = maintenance;
    return world;
}

// The popup over the login manager's list of worlds. The current world of a client that has not logged in is 0.
class WorldSelectTest : public ShellTest {
protected:
    WorldSelectTest() { LoadPlainPage(); }

    void SetWorlds(List<Shared<P_LoginV2Data>> worlds, int refresh_timeout = 60) {
        ZQDLogin::Instance().UpdateWorldList(refresh_timeout, ShareList(std::move(worlds)));
    }

    // Each result is kept as "button:world", with -1 for the world when the callback brings no
    // parameter: Connect on world 2 gives "1:2", a plain cancel "0:-1". The popup is looked up
    // after Settle, once its opening has run its course.
    Ref<POPUP_WorldSelect> Open(eOpenType type) {
        POPUP_WorldSelect::OpenPopup(type, Unowned([this](int button, const ValueList& params) {
                                         results_.Add(Format("{0}:{1}", button, params.AtOr(0).GetOr(-1)));
                                     }));
        Settle();
        return PopupManager::Instance().CurrentPopup()->GetComponent<POPUP_WorldSelect>();
    }

    // Sorted by world number, so an index in a test does not depend on the order of the rows in
    // the hierarchy. The sort reads each row's login data, so with two or more rows all of them
    // must have been filled.
    List<Ref<UIWorldSelectContents>> Rows(const Ref<POPUP_WorldSelect>& popup) {
        List<Ref<UIWorldSelectContents>> rows = popup->GetComponentsInChildren<UIWorldSelectContents>();
        rows.Sort(
            [](const auto& a, const auto& b) { return a->GetLoginData()->world_idn < b->GetLoginData()->world_idn; });
        return rows;
    }

    // Judges a widget by its own alpha; whether its object is active plays no part.
    static bool Shown(const Ref<UIWidget>& widget) { return widget->Alpha() > 0; }
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }

    List<std::string> results_;
};

TEST_F(WorldSelectTest, RowsShowTheirMarksStripesAndTheChoice) {
    // World 0 is both the recommended and new one and the client's current world, so it also
    // starts out with the select mark.
    SetWorlds({World(0, "Emberfall", true, true, 12), World(1, "Mistwood", false, true), World(2, "Stonereach")});
    const Ref<POPUP_WorldSelect> popup = Open(eOpenType::ShowAllWorld);
    List<Ref<UIWorldSelectContents>> rows = Rows(popup);
    ASSERT_EQ(rows.Count(), 3);

    // A recommended world that is also new shows only the first mark.
    EXPECT_TRUE(Shown(rows[0]->m_RecommendMark));
    EXPECT_FALSE(Shown(rows[0]->m_NewMark));
    EXPECT_TRUE(Shown(rows[1]->m_NewMark));
    EXPECT_FALSE(Shown(rows[2]->m_NewMark) || Shown(rows[2]->m_RecommendMark));
    // The character mark follows the user level: 12 on world 0 shows it, the default 0 on world 1
    // does not.
    EXPECT_TRUE(Shown(rows[0]->m_HasCharacterMark));
    EXPECT_FALSE(Shown(rows[1]->m_HasCharacterMark));
    EXPECT_EQ(rows[1]->m_WorldName->Text(), "Mistwood");
    EXPECT_EQ(rows[1]->m_WorldState->Text(), "Calm");
    // The stripe starts with the first row.
    EXPECT_TRUE(Shown(rows[0]->m_Background));
    EXPECT_FALSE(Shown(rows[1]->m_Background));
    EXPECT_TRUE(Shown(rows[2]->m_Background));
    EXPECT_TRUE(Shown(rows[0]->m_SelectMark));

    rows[2]->OnWorldClick();
    EXPECT_EQ(popup->CurrentSelectedWorldIDN(), 2);
    // Fetched again, so the checks hold even if the choice has rebuilt the rows.
    rows = Rows(popup);
    EXPECT_FALSE(Shown(rows[0]->m_SelectMark));
    EXPECT_TRUE(Shown(rows[2]->m_SelectMark));
    Press("Connect");
    EXPECT_THAT(results_, ElementsAre("1:2"));
}

TEST_F(WorldSelectTest, AWorldUnderMaintenanceCannotBeChosen) {
    SetWorlds({World(0, "Emberfall"), World(1, "Mistwood", false, false, 0, true)});
    const Ref<POPUP_WorldSelect> popup = Open(eOpenType::ShowAllWorld);
    popup->SelectWorld(1);
    Press("Connect");
    EXPECT_EQ(Toast(), "Mistwood is closed for maintenance. Please try again later.");
    EXPECT_EQ(TopPopup(), "POPUP_WorldSelect");
    Press("Cancel");
    // The single entry comes from Cancel, which also proves that Connect reported nothing for the
    // closed world.
    EXPECT_THAT(results_, ElementsAre("0:-1"));
}

TEST_F(WorldSelectTest, ARowNeverFilledOnlyPlaysItsSound) {
    SetWorlds({World(0, "Emberfall")});
    const Ref<POPUP_WorldSelect> popup = Open(eOpenType::ShowAllWorld);
    const Ref<UIWorldSelectContents> row = Rows(popup)[0];
    row->Init(popup);
    row->OnWorldClick();
    // World 0 was the choice before the click too: the click must get by without world data and
    // leave the choice alone.
    EXPECT_EQ(popup->CurrentSelectedWorldIDN(), 0);
}

TEST_F(WorldSelectTest, AnEmptyListHasNothingToConnectTo) {
    // No SetWorlds here: the test relies on the login manager starting with an empty list.
    const Ref<POPUP_WorldSelect> popup = Open(eOpenType::ShowAllWorld);
    EXPECT_TRUE(Rows(popup).IsEmpty());
    Press("Connect");
    EXPECT_EQ(TopPopup(), "POPUP_WorldSelect");
    EXPECT_TRUE(results_.IsEmpty());
}

TEST_F(WorldSelectTest, TheConnectedWorldPanelLeadsToTheList) {
    SetWorlds({World(0, "Emberfall"), World(1, "Mistwood")});
    const Ref<POPUP_WorldSelect> popup = Open(eOpenType::CurrentConnectedWorldInfo);
    EXPECT_TRUE(PopupShows("Emberfall"));
    Press("AllWorlds");
    EXPECT_EQ(Rows(popup).Count(), 2);
    // Without a game connection, cancelling reports the world the account is on.
    Press("Cancel");
    // Button 1 with world 0, unlike the "0:-1" of a cancel in a popup opened straight on the list.
    EXPECT_THAT(results_, ElementsAre("1:0"));
    Open(eOpenType::ShowAllWorld);
    PressBack();
    // results_ keeps growing over both openings, so the first entry is still there; the back key
    // reports button -1 and no world.
    EXPECT_THAT(results_, ElementsAre("1:0", "-1:-1"));
}

TEST_F(WorldSelectTest, TheConnectedWorldMissingFromTheListShowsNeitherView) {
    // World 0, the current one, is left out on purpose.
    SetWorlds({World(1, "Mistwood"), World(2, "Stonereach")});
    const Ref<POPUP_WorldSelect> popup = Open(eOpenType::CurrentConnectedWorldInfo);
    EXPECT_FALSE(PopupShows("Mistwood"));
    EXPECT_FALSE(PopupShows("Stonereach"));
    EXPECT_TRUE(Rows(popup).IsEmpty());
}

TEST_F(WorldSelectTest, ARefreshWaitsForItsInterval) {
    // Below one second the server's interval counts as ten.
    SetWorlds({World(0, "Emberfall")}, 0);
    Open(eOpenType::ShowAllWorld);
    // The interval of 0 becomes ten seconds, so nine is still too early.
    AdvanceServerTime(TimeSpan::FromSeconds(9));
    Press("Refresh");
    EXPECT_EQ(Toast(), "The list was just updated. Please wait a moment before you refresh it again.");
}

class WorldRefreshTest : public OnlineTest {};

TEST_F(WorldRefreshTest, ARefreshAsksOnlyForTheListAndGivesTheLoginItsCallbackBack) {
    int login_verified = 0;
    NetworkHandler& handler = NetworkHandler::Instance();
    handler.OnServerVerifiedHandler = Bind(&listener_, [&](VRL::ServerType) { ++login_verified; });
    const auto login_callback = handler.OnServerVerifiedHandler;
    // An interval of 1 lets the refresh through after two seconds. Oldmoor is a name to be
    // replaced: once Emberfall shows, the server's answer has reached the popup.
    ZQDLogin::Instance().UpdateWorldList(1, ShareList<Shared<P_LoginV2Data>>({World(7, "Oldmoor")}));

    POPUP_WorldSelect::OpenPopup(eOpenType::ShowAllWorld, {});
    Settle();
    AdvanceServerTime(TimeSpan::FromSeconds(2));
    Press("Refresh");
    PumpUntil([&] { return PopupShows("Emberfall"); });
    Exchange();

    EXPECT_EQ(standin_.Command("count C2L_GetServerList"), "1");
    EXPECT_EQ(standin_.Command("count C2L_LoginV2"), "0");
    // The login's own callback must not run for the refresh's connection, or a refresh would carry
    // on into a login.
    EXPECT_EQ(login_verified, 0);
    EXPECT_TRUE(handler.OnServerVerifiedHandler == login_callback);
    EXPECT_FALSE(Network::Instance().IsLoginConnected());
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(WorldRefreshTest, AClosedPopupLeavesNoCallbackBehind) {
    NetworkHandler& handler = NetworkHandler::Instance();
    handler.OnServerVerifiedHandler = Bind(&listener_, [](VRL::ServerType) {});
    const auto login_callback = handler.OnServerVerifiedHandler;

    POPUP_WorldSelect::OpenPopup(eOpenType::ShowAllWorld, {});
    Settle();
    // Eleven seconds are enough even for the ten that a missing interval counts as.
    AdvanceServerTime(TimeSpan::FromSeconds(11));
    Press("Refresh");
    // Closed without waiting for the server's list, so the callback must come back through the
    // closing and not through the answer.
    PopupManager::Instance().CurrentPopup()->Close();
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_TRUE(handler.OnServerVerifiedHandler == login_callback);
}

}  // namespace
}  // namespace zqd
