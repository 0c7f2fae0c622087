/*
 * Checks three parts of the lobby without opening its page: the choice of background, the popup
 * for newly unlocked contents and the alarm badges. Each test builds its records from JSON text,
 * feeds them to the code under test and reads back the plain result: image and effect names, text
 * keys or an icon's alpha. The popup test also depends on time, so it alternates closing, settling
 * and stepping the clock. The badge test works through the shared player and save singletons, so
 * the order in which it sets state and reads badges matters.
 */
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "screens/lobby/page_main.h"
#include "screens/lobby/popup_unlock_contents.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_simple_icon_alarm.h"

namespace zqd {
namespace {

class LobbyTest : public ShellTest {};

struct BackgroundCase {
    int hour;
    const char* config;
    const char* image;
    const char* effect;
};

TEST_F(LobbyTest, TheBackgroundFollowsTheServersWindowsAndElseTheDevicesHour) {
    // The entry "late" runs past midnight, from 22 to 3, and its end hour is excluded: 23 and 2
    // fall inside it, 3 does not. The entry "over" is passed over because its end time is already
    // reached at kStart, whatever the hour.
    const char* windows = R"({"main_bg_config_list": [
        {"bg_name": "", "effect_name": "SC_None", "end_time": "today+1d", "begin_hourofday": 0, "end_hourofday": 0},
        {"bg_name": "over", "effect_name": "SC_Over", "end_time": "now", "begin_hourofday": 0, "end_hourofday": 0},
        {"bg_name": "late", "effect_name": "SC_Late", "end_time": "today+1d", "begin_hourofday": 22, "end_hourofday": 3}]})";
    // Equal begin and end hours cover the whole day rather than an empty span, so 7 to 7 still
    // holds at 12.
    const char* all_day = R"({"main_bg_config_list": [
        {"bg_name": "fair", "effect_name": "SC_Fair", "end_time": "today+1d", "begin_hourofday": 7, "end_hourofday": 7}]})";
    // With no configured windows the hour alone decides: 6 to 17 gives the day image, 18 to 5 the
    // night one. The first four rows sit on both sides of each change.
    const BackgroundCase cases[] = {
        {5, "{}", "main_4", "SC_LobbyMainNight4"},
        {6, "{}", "main_3", "SC_LobbyMain3"},
        {17, "{}", "main_3", "SC_LobbyMain3"},
        {18, "{}", "main_4", "SC_LobbyMainNight4"},
        {23, windows, "late", "SC_Late"},
        {2, windows, "late", "SC_Late"},
        {3, windows, "main_4", "SC_LobbyMainNight4"},
        {12, all_day, "fair", "SC_Fair"},
    };
    for (const BackgroundCase& test : cases) {
        const auto config = RecordOf<CS_PageMainConfig>(test.config);
        // The hour and the current time are separate arguments, so a row can vary the hour while
        // the end times are still judged against kStart.
        const PAGE_Main::Background chosen = PAGE_Main::ChooseBackground(test.hour, config, kStart);
        EXPECT_EQ(chosen.image, test.image) << "at " << test.hour << " with " << test.config;
        EXPECT_EQ(chosen.effect, test.effect) << "at " << test.hour;
    }
}

TEST_F(LobbyTest, TheUnlockPopupShowsItsContentsOneAfterAnotherAndCallsBackOnce) {
    List<Shared<CS_ClientUnlockContent>> contents;
    for (const char* name : {"GachaShop", "SoulTower", "Guild"}) {
        // Doubled braces are literal ones to Format, so the first record reads {"unlock_content":
        // "GachaShop"}.
        contents.Add(RecordOf<CS_ClientUnlockContent>(Format(R"({{"unlock_content": "{0}"}})", name)));
    }
    int calls = 0;
    POPUP_UnlockContents::OpenPopup(contents, Bind(this, [&] { ++calls; }));
    Settle();
    const Ref<POPUP_UnlockContents> popup = As<POPUP_UnlockContents>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    // The first content is on show as soon as the popup opens, so the loop below needs only two
    // closes to collect the other two keys.
    List<std::string> shown{popup->m_DescText->InternalKey()};
    for (int i = 0; i < 2; ++i) {
        popup->Close();
        Settle();
        EXPECT_EQ(popup->m_DescText->InternalKey(), shown.Last()) << "the next comes after the close animation";
        // Settling alone leaves the old text in place; the half second lets the close animation
        // end, after which the same popup object carries the next key.
        StepFor(0.5f);
        shown.Add(popup->m_DescText->InternalKey());
    }
    EXPECT_EQ(calls, 0) << "the same popup shows the next";
    EXPECT_EQ(TopPopup(), "POPUP_UnlockContents");
    EXPECT_THAT(shown, testing::ElementsAre("TBL_AccountLevel_UnlockNotifyText_GachaShop",
                                            "TBL_AccountLevel_UnlockNotifyText_SoulTower",
                                            "TBL_AccountLevel_UnlockNotifyText_Guild"));
    // Nothing is left to show after the third content, so this close really removes the popup and
    // runs the callback.
    popup->Close();
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TopPopup(), "");
}

// What lights the badges, for some of their ids; each evaluation reads the state afresh.
TEST_F(LobbyTest, BadgesLightFromThePlayersStateAndSomeIdsNever) {
    PlayerData& player = PlayerData::Instance();
    player.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"level": 10, "point_data": {"rp2": 3, "rp2_max": 3},
        "app_config": {"url_list": [{"url_type": "Questionnaire", "url": "https://example.org/survey", "int_value": 10}]}})"));
    // Raid stays locked for this player, whose level is 10 against the 20 it needs. The raid badge
    // can therefore light only through the second raid, whose points stand at 3 of 3.
    player.SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(R"({
        "locked_content_list": [{"unlock_content": "Raid", "unlocked_level": 20}]})"));
    const Ref<SceneObject> holder = SceneObject::Create("Badge");
    // The holder is inactive while the badge is added and given its icon, so the badge never
    // becomes active without one.
    holder->SetActive(false);
    const Ref<UISimpleIconAlarm> badge = holder->AddComponent<UISimpleIconAlarm>();
    badge->m_Icon = Make<UISprite>("Dot", holder);
    holder->SetActive(true);
    // One badge serves every id: the id is swapped, the state is evaluated again, and an icon with
    // any alpha above zero counts as lit.
    const auto lit = [&](const char* id) {
        badge->m_AlarmTypeText = id;
        badge->StateUpdate();
        return badge->m_Icon->Alpha() > 0;
    };
    player.SetHasWebNoticeNew(true);
    player.SetCheckUpdateDataFlag3(eCheckUpdateDataFlag3::ExistBPSending);
    player.SetMainExclamationFlag(eMainExclamationFlag::Raid | eMainExclamationFlag::Raid2);
    EXPECT_TRUE(lit("main_notice"));
    EXPECT_TRUE(lit("main_friend")) << "a gift of points lights it whatever the slots";
    EXPECT_TRUE(lit("main_Raid")) << "the second raid is open and its keys are full";
    EXPECT_TRUE(lit("main_questionnaire"));
    for (const char* never : {"main_item", "main_cardpiece", "main_cardbook", "", "no_such_id"})
        EXPECT_FALSE(lit(never)) << never;
    // Both badges were lit above, so going dark now shows that the saved click and the cleared
    // notice flag put them out.
    SaveData::Instance().SetQuestionnaireClicked(true);
    player.SetHasWebNoticeNew(false);
    EXPECT_FALSE(lit("main_questionnaire"));
    EXPECT_FALSE(lit("main_notice"));
    EXPECT_FALSE(lit("main_event")) << "an event badge without an event";
}

}  // namespace
}  // namespace zqd
