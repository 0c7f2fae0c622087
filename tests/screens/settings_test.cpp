/*
 * Drives the settings popup and the customer support popup through their real handlers and checks
 * the outcome in three places: the widgets, the saved data and the requests counted by standin_. A
 * settings test opens the popup, picks a page with PageOf, calls click handlers on it and closes
 * the popup; the close is where changed settings are stored or sent, so request counts are mostly
 * read after it. SupportTest adds a support configuration and a form filler on top of the same
 * fixture. SaveData, PlayerData and the audio state are reached through shared instances or
 * statics, so server flags and configurations are set before the popup that should show them is
 * opened.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "net/packets/login_server.h"
#include "net/packets/web_board.h"
#include "player/player_data.h"
#include "qjlib/engine/qj_audio.h"
#include "screens/settings/popup_customer_support.h"
#include "screens/settings/popup_setting.h"
#include "screens/settings/ui_setting_added_checker.h"
#include "screens/settings/ui_setting_checker_group.h"
#include "screens/settings/ui_setting_game.h"
#include "screens/settings/ui_setting_info.h"
#include "screens/settings/ui_setting_language.h"
#include "screens/settings/ui_setting_language_popup.h"
#include "screens/settings/ui_setting_push.h"
#include "screens/settings/ui_setting_tab.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "system/save/save_customer_service_data.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "system/save/save_user_data.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/ui_combo_box.h"

namespace zqd {
namespace {

using eSettingNotificationFlag::CardPieceExtractionNew;
using eSettingNotificationFlag::ExternalPUSH;
using eSettingNotificationFlag::FreeGacha;
using eSettingNotificationFlag::ShopListReset;
using eSettingNotificationFlag::SPCharge;

// Looks the key up in the language loaded at the moment of the call, so an expectation built with
// it follows a language change made earlier in the same test.
std::string Text(const StringKey& key) {
    return GlobalData::GetLocalizeText(key);
}
// Visibility here means alpha, not the active state: a mark or background is hidden by fading it
// out while its object stays in place. Rows and buttons that are switched off as objects are
// checked with ActiveSelf instead.
bool Shown(const Ref<UIWidget>& widget) {
    return widget->Alpha() > 0;
}

// A veteran in the lobby's place, with the settings opened on demand.
class SettingsTest : public OnlineTest {
protected:
    // The login and the plain page come before any test body, so PlayerData is filled and a page
    // is in place when the first popup opens.
    SettingsTest() {
        LogIn();
        LoadPlainPage();
    }

    // Settle has to run between the request to open and the read of CurrentPopup, so that the
    // popup has had its frames to come up.
    Ref<POPUP_Setting> Open() {
        POPUP_Setting::OpenPopup();
        Settle();
        return As<POPUP_Setting>(PopupManager::Instance().CurrentPopup());
    }
    // A page as the player meets it, its tab chosen: the game and notification pages take their content then.
    template <class Page>
    Ref<Page> PageOf(const Ref<POPUP_Setting>& popup) {
        // Finds the page by the type of the tab's content rather than by position, then clicks
        // that tab, so the popup is left showing the returned page. Without a tab of that type
        // nothing is clicked and the result is null.
        for (const Ref<UISettingTab>& tab : popup->m_Tabs) {
            if (const Ref<Page> page = As<Page>(tab->m_Content)) {
                popup->OnClickedTab(tab->m_TabType);
                return page;
            }
        }
        return nullptr;
    }
    // Exchange follows Settle so that whatever the close sends has reached standin_ before a test
    // reads Count.
    void Close(const Ref<POPUP_Setting>& popup) {
        popup->Close();
        Settle();
        Exchange();
    }
    // The count runs over the whole test and is not reset by a close: after one changed push
    // switch it is 1, and after a later language change 2. The reply must begin with a number, as
    // std::stoi throws otherwise.
    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
    // Static, so that the lambdas without captures passed to PumpUntil can call it.
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }
};

// A tab that was shown and left looks as one not yet chosen, not dimmed as one that cannot be chosen.
TEST_F(SettingsTest, ATabLeftLooksAsOneNotYetChosen) {
    const Ref<POPUP_Setting> popup = Open();
    // Reads the colors of the tab's caption as they stand now; comparing two such results tells
    // whether two tabs, or one tab at two moments, look the same.
    const auto caption = [&](POPUP_Setting::eUI_SETTING_TAB type) {
        const Ref<UISettingTab> tab =
            popup->m_Tabs.Find([&](const Ref<UISettingTab>& each) { return each->m_TabType == type; });
        return ShownCaptionColors(*tab->m_TabName->Object().GetComponent<UILabel>());
    };
    using enum POPUP_Setting::eUI_SETTING_TAB;
    // The baseline is taken before any click, from a tab this test never chooses. It holds only
    // while Push is not the tab the popup opens on.
    const auto untouched = caption(Push);
    popup->OnClickedTab(Game);
    EXPECT_NE(caption(Game), untouched) << "the shown tab stands out";
    popup->OnClickedTab(Information);
    EXPECT_EQ(caption(Game), untouched);
    EXPECT_EQ(caption(Push), untouched);
}

TEST_F(SettingsTest, ClosingSendsOnlyWhatChangedAndASecondSaveSendsNothing) {
    // An open and close with no change in between is the zero point: it must send nothing, or the
    // counts below would be off by one.
    Ref<POPUP_Setting> popup = Open();
    Close(popup);
    EXPECT_EQ(Count("C2G_GameSetting"), 0);

    // Only the push switch: the game server hears of it, the content servers do not.
    popup = Open();
    // The value is read first and later compared inverted, so the test does not depend on whether
    // push starts on or off.
    const bool push = SaveData::Instance().HasNotificationFlag(ExternalPUSH);
    const auto push_row = PageOf<UISettingPush>(popup)->GetComponentsInChildren<UISettingAddedChecker>().Find(
        [](const Ref<UISettingAddedChecker>& row) {
            // The parameter of a row can hold different types, so Is is asked before Get; && stops
            // the lookup on a row that holds something else.
            return row->GetParam().Is<eSettingNotificationFlag>() &&
                   row->GetParam().Get<eSettingNotificationFlag>() == ExternalPUSH;
        });
    ASSERT_TRUE(push_row);
    push_row->OnCheckClicked();
    Close(popup);
    // The one toggle must arrive in both places: the flag in the save and the push option in
    // PlayerData.
    EXPECT_EQ(SaveData::Instance().HasNotificationFlag(ExternalPUSH), !push);
    EXPECT_EQ(PlayerData::Instance().EnablePushOption(), !push);
    EXPECT_EQ(Count("C2G_GameSetting"), 1);
    EXPECT_EQ(Count("C2CS_LocalizeChange"), 0);

    // The language, already stored, goes to both; saving once more sends nothing new.
    popup = Open();
    // Writes the language straight into the save, past the language page, so AllSave has to notice
    // the difference by itself from what was stored before.
    SaveData::Instance().SetLocalize("Korean");
    // Saves without closing. The Close below then saves a second time with nothing new, which is
    // why the count must still be 2 at the end.
    popup->AllSave();
    Exchange();
    EXPECT_EQ(Count("C2G_GameSetting"), 2);
    EXPECT_EQ(Count("C2CS_LocalizeChange"), 1);
    EXPECT_THAT(standin_.Command("last C2G_GameSetting"), testing::HasSubstr("Korean"));
    Close(popup);
    EXPECT_EQ(Count("C2G_GameSetting"), 2);
}

// One press of a volume button: the volume before it, the direction, and the volume expected after
// it.
struct StepCase {
    float start;
    bool increase;
    float expected;
};

TEST_F(SettingsTest, VolumeStepsStopAtTheEndsAndActAtOnce) {
    const Ref<UISettingGame> game = PageOf<UISettingGame>(Open());
    // A press moves the volume by 0.1, as 0.5 to 0.4 shows, and the result is held within 0 and 1:
    // 0.95 + 0.1 would be 1.05 and stops at 1.0, 0.05 - 0.1 would be -0.05 and stops at 0.0. At
    // 1.0 a further increase changes nothing.
    const StepCase cases[] = {{1.0f, true, 1.0f}, {0.95f, true, 1.0f}, {0.05f, false, 0.0f}, {0.5f, false, 0.4f}};
    for (const StepCase& c : cases) {
        // Both volumes are set anew for each case, so a case does not build on the result of the
        // one before.
        game->UpdateMusic(c.start);
        game->UpdateSound(c.start);
        if (c.increase) {
            game->OnClickedBGM_Increase();
            game->OnClickedEffectSound_Increase();
        } else {
            game->OnClickedBGM_Decrease();
            game->OnClickedEffectSound_Decrease();
        }
        // Compared with a tolerance, since 0.1 has no exact float form. The page's value and the
        // audio engine's are checked while the popup is still open, as a press must be heard
        // without waiting for a save.
        EXPECT_NEAR(game->MusicVolume(), c.expected, 1e-6) << c.start;
        EXPECT_NEAR(QJ_Audio::MusicVolume(), c.expected, 1e-6) << c.start;
        EXPECT_NEAR(QJ_Audio::SoundVolume(), c.expected, 1e-6) << c.start;
    }
}

TEST_F(SettingsTest, QualityActsAtOnceAndTheValuesAreStoredAtTheClose) {
    Ref<POPUP_Setting> popup = Open();
    Ref<UISettingGame> game = PageOf<UISettingGame>(popup);
    game->OnClickedLowQuality();
    // The frame rate limit changes with the click, while the saved LowQuality flag stays false
    // until the close, as checked a few lines below.
    EXPECT_EQ(Time::FrameRateLimit(), UISettingGame::kLowQualityFrameRate);
    game->OnClickedBGMOff();
    // The volume is set while music is switched off; the two are separate values, and the close
    // must store both rather than turn an off switch into volume 0.
    game->UpdateMusic(0.3f);
    EXPECT_FALSE(SaveData::Instance().LowQuality());
    Close(popup);
    EXPECT_TRUE(SaveData::Instance().LowQuality());
    EXPECT_TRUE(SaveData::Instance().BGMOff());
    EXPECT_NEAR(SaveData::Instance().MusicVolume(), 0.3f, 1e-6);
    // Quality, mute and volume stay on the device: storing them sends no game setting to the
    // server.
    EXPECT_EQ(Count("C2G_GameSetting"), 0);

    // The stored values act from the opening, before the game page is shown, and a close keeps them.
    popup = Open();
    // PageOf is deliberately not called in this round, so the game page never takes its content.
    EXPECT_EQ(Time::FrameRateLimit(), UISettingGame::kLowQualityFrameRate);
    EXPECT_TRUE(QJ_Audio::IsMusicOff());
    // A close must not write back the values of a page that was never filled, which would replace
    // the stored 0.3 and the low quality flag with defaults.
    Close(popup);
    EXPECT_TRUE(SaveData::Instance().LowQuality());
    EXPECT_NEAR(SaveData::Instance().MusicVolume(), 0.3f, 1e-6);

    // The assignment inside the call keeps the popup for the Close at the end while PageOf picks
    // the page from it.
    game = PageOf<UISettingGame>(popup = Open());
    EXPECT_TRUE(Shown(game->m_CheckHighQuality));
    EXPECT_TRUE(Shown(game->m_CheckBGMOff));
    // The same click works as a toggle: with low quality already on, it returns the frame rate
    // limit to the default.
    game->OnClickedLowQuality();
    EXPECT_EQ(Time::FrameRateLimit(), UISettingGame::kDefaultFrameRate);
    Close(popup);
}

TEST_F(SettingsTest, APointMixRowReportsOnlyAChangeAndAnUncheckedOneHasNoTime) {
    // Takes the popup as a parameter because the rows belong to it: after a close and a new
    // opening the row has to be looked up again.
    const auto first_mix = [&](const Ref<POPUP_Setting>& popup) {
        return PageOf<UISettingGame>(popup)->AddedCheckerList().Find([](const Ref<UISettingAddedChecker>& row) {
            return row->AddedType() == UISettingAddedChecker::eAddedType::PointMix;
        });
    };
    Ref<POPUP_Setting> popup = Open();
    Ref<UISettingAddedChecker> row = first_mix(popup);
    ASSERT_TRUE(row);
    ASSERT_FALSE(row->IsChecked());
    // Two toggles bring the row back to its starting state. The close compares the end with the
    // start instead of counting clicks, so nothing is reported.
    row->OnCheckClicked();
    row->OnCheckClicked();
    Close(popup);
    EXPECT_EQ(Count("C2G_PointMixCheckChanged"), 0);

    row = first_mix(popup = Open());
    row->OnCheckClicked();
    // Stored the moment it is toggled.
    EXPECT_FALSE(SaveData::Instance().IsShowPointMixPopup(row->PointMixConfig()->source_type,
                                                          row->PointMixConfig()->alarm_expire_minutes));
    Close(popup);
    // The save already changed at the click, but the server hears of it at the close, once.
    EXPECT_EQ(Count("C2G_PointMixCheckChanged"), 1);
    EXPECT_THAT(standin_.Command("last C2G_PointMixCheckChanged"), testing::HasSubstr(R"("is_checked":"True")"));

    row = first_mix(popup = Open());
    // The reopened row starts from the stored state, so this round goes from checked to unchecked
    // and makes the second report.
    ASSERT_TRUE(row->IsChecked());
    row->OnCheckClicked();
    Close(popup);
    EXPECT_EQ(Count("C2G_PointMixCheckChanged"), 2);
    // An unchecked row sends the lowest date, 0001-01-01 00:00:00, in place of the time at which
    // it was last checked.
    const std::string sent = standin_.Command("last C2G_PointMixCheckChanged");
    EXPECT_THAT(sent, testing::HasSubstr(R"("is_checked":"False","last_checked_time":"0001-01-01 00:00:00")"));
}

TEST_F(SettingsTest, TheExtraRowsAlternateAndFollowTheServersSwitches) {
    // The configuration is shared with PlayerData and edited in place, so a flag set here counts
    // for the next popup opened, not for one already built.
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    config->gameconfig_flags |= eGameConfigFlag::DisablePvPBattle;
    GameMain::Instance().SetRecoveryResourceEnabled(false);
    Ref<POPUP_Setting> popup = Open();
    const List<Ref<UISettingAddedChecker>>& rows = PageOf<UISettingGame>(popup)->AddedCheckerList();
    // Two point-mix rows and the item-mix row; the latter takes the next background.
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows[2]->m_Text->Text(), Text("POPUP_Setting_OpenPopupBeforeItemMix"));
    // Backgrounds alternate by the position in the list as shown: rows 0 and 2 have one, row 1 has
    // none. With rows left out, the pattern must close up rather than leave two like rows side by
    // side.
    EXPECT_TRUE(Shown(rows[0]->m_BG));
    EXPECT_FALSE(Shown(rows[1]->m_BG));
    EXPECT_TRUE(Shown(rows[2]->m_BG));
    Close(popup);
    EXPECT_EQ(Count("C2G_PvPOptionUpdate"), 0);

    config->gameconfig_flags &= ~eGameConfigFlag::DisablePvPBattle;
    GameMain::Instance().SetRecoveryResourceEnabled(true);
    popup = Open();
    const List<Ref<UISettingAddedChecker>>& all = PageOf<UISettingGame>(popup)->AddedCheckerList();
    // The two switches bring in three more rows at indexes 2 to 4, which moves the item-mix row
    // from index 2 to index 5.
    ASSERT_EQ(all.Count(), 6);
    EXPECT_EQ(all[2]->m_Text->Text(), Text("POPUP_Setting_PvP_RequestAutoRejectAll"));
    // The extra button belongs to the row that rejects all challenges; its neighbour keeps the
    // button object but has it inactive.
    EXPECT_TRUE(all[2]->m_Button->Object().ActiveSelf());
    EXPECT_FALSE(all[3]->m_Button->Object().ActiveSelf());
    EXPECT_EQ(all[4]->m_Text->Text(), Text("POPUP_Setting_RecoveryResourceDirect"));
    // The item-mix setting changes the moment it is toggled.
    const bool before = SaveData::Instance().OpenPopupBeforeItemMix();
    all[5]->OnCheckClicked();
    EXPECT_EQ(SaveData::Instance().OpenPopupBeforeItemMix(), !before);
    // The challenge option, unlike the item-mix one, is reported to the server by the close, so
    // one toggle makes one update.
    all[2]->OnCheckClicked();
    Close(popup);
    EXPECT_EQ(Count("C2G_PvPOptionUpdate"), 1);
}

// The block list is opened from the row that turns down every challenge, and named nowhere else on the page.
TEST_F(SettingsTest, TheBlockListOpensFromTheRowThatTurnsDownEveryChallenge) {
    const Ref<POPUP_Setting> popup = Open();
    const Ref<UISettingGame> page = PageOf<UISettingGame>(popup);
    // Inactive labels are searched as well, so a heading that is merely hidden would also be
    // found.
    for (const Ref<UILabel>& label : page->GetComponentsInChildren<UILabel>(Inactive::Include))
        EXPECT_NE(label->Text(), "Players blocked from challenging you");
    // Index 2 holds only while the server's switches offer the challenge rows; the assertion on
    // the text stops the test before a wrong row is clicked.
    const Ref<UISettingAddedChecker> row = page->AddedCheckerList()[2];
    ASSERT_EQ(row->m_Text->Text(), Text("POPUP_Setting_PvP_RequestAutoRejectAll"));
    row->m_Button->click();
    Settle();
    EXPECT_EQ(PopupManager::Instance().CurrentPopup()->Object().Name(), "POPUP_PvPBlockUser");
}

TEST_F(SettingsTest, NotificationKindsComeTwoToAGroupAndAnUnofferedBitIsKept) {
    // Five kinds are offered. The next line turns on the stored bit of every kind, including
    // RPCharge, which is not among the five.
    PlayerData::Instance().SetSettingNotificationFlags(SPCharge | ShopListReset | FreeGacha | ExternalPUSH |
                                                       CardPieceExtractionNew);
    SaveData::Instance().SetNotificationFlag(eSettingNotificationFlag::_ALL_);
    Ref<POPUP_Setting> popup = Open();
    const Ref<UISettingPush> push = PageOf<UISettingPush>(popup);
    List<Ref<UISettingCheckerGroup>> groups = push->GetComponentsInChildren<UISettingCheckerGroup>(Inactive::Include);
    // The groups are put in order by name, so the test does not rely on the order in which the
    // children are found. The plain name sorts before the same name followed by " (2)".
    groups.Sort([](const auto& a, const auto& b) { return a->Object().Name() < b->Object().Name(); });
    // Five kinds at two to a group make three groups: 2 + 2 + 1. The last group has one entry, so
    // its second row must be inactive.
    ASSERT_EQ(groups.Count(), 3);
    EXPECT_EQ(groups[1]->Object().Name(), groups[0]->Object().Name() + " (2)");
    // Groups alternate their backgrounds as the rows of the game page do, but start without one:
    // only the middle of the three shows it.
    EXPECT_FALSE(Shown(groups[0]->m_BG));
    EXPECT_TRUE(Shown(groups[1]->m_BG));
    EXPECT_FALSE(Shown(groups[2]->m_BG));
    EXPECT_TRUE(groups[2]->m_UICheckList[0]->Object().ActiveSelf());
    EXPECT_FALSE(groups[2]->m_UICheckList[1]->Object().ActiveSelf());
    EXPECT_EQ(groups[2]->m_UICheckList[0]->m_Text->Text(), Text("POPUP_Setting_Notification_CardPieceExtractionNew"));

    // The push switch off and on again changes nothing; a local kind is stored and sends nothing.
    Ref<UISettingAddedChecker> external = groups[1]->m_UICheckList[1];
    // Turned off and on again, the push switch ends as it began, so the close has nothing to tell
    // the server.
    external->OnCheckClicked();
    external->OnCheckClicked();
    groups[0]->m_UICheckList[0]->OnCheckClicked();
    Close(popup);
    EXPECT_EQ(Count("C2G_GameSetting"), 0);
    EXPECT_FALSE(SaveData::Instance().HasNotificationFlag(SPCharge));
    EXPECT_TRUE(SaveData::Instance().HasNotificationFlag(ExternalPUSH));
    // RPCharge has no row on the page. Its bit survives only if the save changes the bits of the
    // offered kinds and leaves the others, rather than building the flags anew from the rows.
    EXPECT_TRUE(SaveData::Instance().HasNotificationFlag(eSettingNotificationFlag::RPCharge));
}

TEST_F(SettingsTest, AGroupShowsAsManyEntriesAsItHasRows) {
    const Ref<UISettingPush> push = PageOf<UISettingPush>(Open());
    const Ref<UISettingCheckerGroup> group = push->m_CheckGroupTemplate;
    // Each entry gives a row its text, its parameter and its checked state, in list order.
    group->Setup(true, {{"one", 1, true}, {"two", 2, false}, {"three", 3, true}}, {});
    EXPECT_EQ(group->m_UICheckList[1]->m_Text->Text(), "two");
    EXPECT_TRUE(group->m_UICheckList[1]->Object().ActiveSelf());
    EXPECT_TRUE(group->m_UICheckList[0]->IsChecked());
    // The same group is set up a second time with fewer entries: the first row must take the new
    // parameter 4, and the second, still filled with "two", must be switched off.
    group->Setup(false, {{"alone", 4, false}}, {});
    EXPECT_EQ(group->m_UICheckList[0]->GetParam().Get<int>(), 4);
    EXPECT_FALSE(group->m_UICheckList[1]->Object().ActiveSelf());
}

TEST_F(SettingsTest, ABattleRefusesWhatWouldLeaveItAndTheCopyStillWorks) {
    // The battle page is registered with a bare page class before it is loaded; the settings are
    // then opened on top of it.
    AddTemplate("PAGE_Battle", R"(<Page class="PageBase"/>)");
    GameMain::Instance().LoadPage("PAGE_Battle");
    Settle();
    const Ref<UISettingInfo> info = PageOf<UISettingInfo>(Open());
    // Runs the guarded handlers through member pointers, so all six face the same two demands: the
    // warning is shown and no other popup comes on top of the settings.
    for (void (UISettingInfo::*guarded)() :
         {&UISettingInfo::OnClickedCoupon, &UISettingInfo::OnLogoutClicked, &UISettingInfo::OnServerGroupChangeClicked,
          &UISettingInfo::OnRecoveryClicked, &UISettingInfo::OnClickedSupport,
          &UISettingInfo::OnClickedLocalizeChange}) {
        ((*info).*guarded)();
        Settle();
        EXPECT_EQ(Toast(), Text("POPUP_Setting_InBattleWarning"));
        EXPECT_EQ(TopPopup(), "POPUP_Setting");
    }
    // The language list is part of the account page and not a popup of its own, so TopPopup would
    // not reveal that it had opened; it is asked directly.
    EXPECT_FALSE(info->m_LanguagePopup->IsShown());
    info->OnClickedCopy();
    EXPECT_EQ(Toast(), Text("POPUP_Setting_CopyIDToClipBoard"));
}

TEST_F(SettingsTest, ACouponMustBeLongerThanTheLeastLengthAndEachRefusalHasItsToast) {
    const Ref<UISettingInfo> info = PageOf<UISettingInfo>(Open());
    info->OnClickedCoupon();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_InputText");
    // Looks the input field up in the current popup at each call, since the coupon popup is opened
    // anew between submissions. Exchange comes before Settle, so the server's answer is in before
    // the frames that show its result.
    const auto submit = [&](const std::string& code) {
        const Ref<UIInput> field = PopupManager::Instance().CurrentPopup()->GetComponentInChildren<UIInput>();
        field->SetText(code);
        Press("OK");
        Exchange();
        Settle();
    };
    const int least = PlayerData::Instance().GameConfig()->coupon_min_length;
    // A code of exactly the least length is still refused: the length must be greater, not equal.
    // The refusal happens before anything is sent, so the request count stays 0 and the input
    // popup stays open.
    submit(std::string(least, 'A'));
    EXPECT_EQ(Toast(), Text("COUPON_ERROR_InvalidCode"));
    EXPECT_EQ(TopPopup(), "POPUP_InputText");
    EXPECT_EQ(Count("C2G_CouponInput"), 0);

    // Makes the server refuse the next coupon request with this result. The same code sent again
    // afterwards is accepted, so the refusal covers a single request.
    standin_.Command("refuse C2G_CouponInput G2C_CouponInputAck CannnotUseWorld");
    submit("WELCOME2026");
    EXPECT_EQ(Toast(), Text("COUPON_ERROR_CannnotUseWorld"));
    info->OnClickedCoupon();
    Settle();
    submit("WELCOME2026");
    EXPECT_TRUE(PopupShows(Text("COUPON_ERROR_Success")));
}

TEST_F(SettingsTest, EachValueInTheSupportLinkIsEscapedByItself) {
    // The nickname holds the characters that would cut a query apart: &, =, # and a space. They
    // must come out as %26, %3D, %23 and %20, while the & and = of the link itself stay as they
    // are.
    PlayerData::Instance().SetAccountNickName("Kit&Kat=1#x y");
    // A second question mark ends the query: "en?dropped" becomes "en".
    EXPECT_EQ(UISettingInfo::SupportAddress("https://help.example/ask?name=[#nick]&id=[#acc]&lang=en?dropped"),
              Format("https://help.example/ask?name=Kit%26Kat%3D1%23x%20y&id={0}&lang=en",
                     PlayerData::Instance().AccountPlayerIdx()));
    // An address without a query passes through unchanged.
    EXPECT_EQ(UISettingInfo::SupportAddress("https://help.example/ask"), "https://help.example/ask");
    // A placeholder that is not known stays as written, its brackets and # unescaped, while the
    // space after it still becomes %20.
    EXPECT_EQ(UISettingInfo::SupportAddress("https://help.example/?q=[#unknown] a"),
              "https://help.example/?q=[#unknown]%20a");
}

// A world change stores what changed in this visit before it leaves for the title.
TEST_F(SettingsTest, AWorldChangeSavesFirst) {
    const Ref<POPUP_Setting> popup = Open();
    // Changes the volume on the page only; the save does not have it until something stores it. No
    // Close follows in this test, so the world change itself must do that.
    PageOf<UISettingGame>(popup)->UpdateMusic(0.2f);
    // A value other than 0, so that the reset to 0 checked at the end can be seen.
    SaveData::Instance().SetAutoSelectedWorldIDN(1);
    ZQDLogin::Instance().UpdateWorldList(
        60, ShareList(List<Shared<P_LoginV2Data>>{MakeShared<P_LoginV2Data>(), MakeShared<P_LoginV2Data>()}));
    PageOf<UISettingInfo>(popup)->OnServerGroupChangeClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("Yes");
    EXPECT_NEAR(SaveData::Instance().MusicVolume(), 0.2f, 1e-6);
    EXPECT_EQ(SaveData::Instance().AutoSelectedWorldIDN(), 0);
    EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 0);
}

TEST_F(SettingsTest, AFailedSignInNamesThePlatformThatWasTried) {
    // The last platform is set to one other than the platform tried, so a message built from the
    // last login would name Guest and fail.
    SaveMainData::Instance().SetLastLoginPlatform(LoginPlatform::Guest);
    const Ref<UISettingInfo> info = PageOf<UISettingInfo>(Open());
    info->OnPlatformLoginFinished(LoginPlatform::Facebook, "refused", "", "", "");
    Settle();
    EXPECT_TRUE(PopupShows(GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginFailed",
                                                       ZQDLogin::GetLoginPlatformName(LoginPlatform::Facebook),
                                                       PlayerText("refused").ToString())));
}

TEST_F(SettingsTest, TheLanguageListOffersTheDefaultWithoutConfigurationsAndMarksOnlyTheFontThatMatches) {
    // The configuration is edited in place through the shared pointer, so the offered list is kept
    // here and put back at the end of the test.
    const Shared<CS_AppConfig> app = PlayerData::Instance().GetAppConfig();
    const List<Shared<CS_LocalizeConfig>> offered = app->support_localize;
    app->support_localize = {};
    Ref<POPUP_Setting> popup = Open();
    List<Ref<UISettingLanguage>> rows = PageOf<UISettingInfo>(popup)->m_LanguagePopup->LanguageList();
    // With no languages configured, the list falls back to one row made from the default language,
    // with no font of its own.
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows[0]->LocalizeConfig()->localize, GlobalData::g_DefaultLocalize());
    EXPECT_TRUE(rows[0]->LocalizeConfig()->font_asset_name.empty());
    Close(popup);

    const std::string current = SaveData::Instance().Localize();
    // Builds a language record for the current language with the given font. The doubled braces
    // yield the literal braces of the JSON, while {0} and {1} are filled in.
    const auto same_code = [&](const std::string& font) {
        return RecordOf<CS_LocalizeConfig>(
            Format(R"({{"localize": "{0}", "font_asset_name": "{1}", "localize_name": "{0} {1}"}})", current, font));
    };
    // Both entries carry the current language code and differ in their fonts, so a mark decided by
    // the code alone would appear on both rows. Only the second has the font in use.
    app->support_localize = {same_code("Other"), same_code(SaveData::Instance().FontName())};
    popup = Open();
    const Ref<UISettingLanguagePopup> list = PageOf<UISettingInfo>(popup)->m_LanguagePopup;
    list->SetShow(true);
    EXPECT_FALSE(Shown(list->LanguageList()[0]->m_Selected));
    EXPECT_TRUE(Shown(list->LanguageList()[1]->m_Selected));
    // Choosing the marked row asks nothing.
    PageOf<UISettingInfo>(popup)->OnLocalizeChange(list->LanguageList()[1]);
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Setting");
    Close(popup);
    app->support_localize = offered;
}

// The account page names the language once: English stands alone rather than as "English" above a small "English".
TEST_F(SettingsTest, TheLanguageNamesItselfOnce) {
    const Ref<POPUP_Setting> popup = Open();
    const Ref<UISettingInfo> info = PageOf<UISettingInfo>(popup);
    Settle();
    EXPECT_EQ(info->m_LanguageNameText->Text(), "English");
    Close(popup);
}

TEST_F(SettingsTest, ALanguageChangeShowsEveryPageInTheNewLanguageAndReachesTheServersAtTheClose) {
    const Ref<POPUP_Setting> popup = Open();
    // The pages shown before the change follow it.
    const Ref<UISettingGame> game = PageOf<UISettingGame>(popup);
    const Ref<UISettingPush> push = PageOf<UISettingPush>(popup);
    const Ref<UISettingInfo> info = PageOf<UISettingInfo>(popup);
    const List<Ref<UISettingLanguage>>& rows = info->m_LanguagePopup->LanguageList();
    // Finds the row by language code; the result is null when that language is not offered, which
    // the assertion below rules out before a row is used.
    const auto row_of = [&](const std::string& language) {
        return rows.Find(
            [&](const Ref<UISettingLanguage>& row) { return row->LocalizeConfig()->localize == language; });
    };
    ASSERT_TRUE(row_of("Korean") && row_of("English"));
    // Taken before the change, so that the English texts can be loaded again at the end.
    // LocalizeManager is shared, and a later test would otherwise meet Korean texts.
    const Shared<CS_LocalizeConfig> english = row_of("English")->LocalizeConfig();
    // The choice first opens a question; the language changes only once OK is pressed.
    info->OnLocalizeChange(row_of("Korean"));
    Settle();
    Press("OK");
    EXPECT_EQ(SaveData::Instance().Localize(), "Korean");
    const List<Ref<UISettingAddedChecker>>& game_rows = game->AddedCheckerList();
    EXPECT_EQ(game_rows[2]->m_Text->Text(), Text("POPUP_Setting_PvP_RequestAutoRejectAll"));
    EXPECT_EQ(game_rows[2]->m_ButtonText->Text(), Text("POPUP_Setting_PvP_RequestAutoRejectAllBtn"));
    // The comparison with Text would also pass if both sides had stayed English. A literal piece
    // of the Korean text proves that the language really changed.
    EXPECT_THAT(game_rows[2]->m_Text->Text(), testing::HasSubstr("거절"));
    const auto push_rows = push->GetComponentsInChildren<UISettingAddedChecker>();
    EXPECT_EQ(push_rows[0]->m_Text->Text(), Text("POPUP_Setting_Notification_SPCharge"));
    Close(popup);
    // One changed language makes one request to the game server and one to the content server.
    EXPECT_EQ(Count("C2G_GameSetting"), 1);
    EXPECT_EQ(Count("C2CS_LocalizeChange"), 1);

    LocalizeManager::Instance().LoadConfig(*english);
}

class SupportTest : public SettingsTest {
protected:
    // The support service of the stand-in, which takes an account's inquiries a minute apart.
    SupportTest() {
        // The time of the last send is static and outlives a popup and a test, so it is reset
        // here; otherwise an inquiry sent by one test could make the next one too early.
        POPUP_CustomerSupport::LastSendTime() = DateTime::MinValue();
        Config(R"({"min_length": 10, "max_length": 40, "max_saved": 10, "send_timeout": 60, "category_list": [
                   {"idn": 1, "category_name": "Account", "category_key": "account"}]})");
    }
    Ref<POPUP_CustomerSupport> OpenSupport() {
        POPUP_CustomerSupport::OpenPopup();
        Settle();
        return As<POPUP_CustomerSupport>(PopupManager::Instance().CurrentPopup());
    }
    // Sets the three inputs directly, in place of typing. It neither sends nor checks anything, so
    // a test can fill in values that SendContent must refuse.
    void Fill(const Ref<POPUP_CustomerSupport>& popup, int category, const std::string& email,
              const std::string& text) {
        popup->m_CategoryCombo->OnForceChange(category, false);
        popup->m_EmailInputCollider->SetText(email);
        popup->m_Input->SetText(text);
    }
    // Completes the JSON with the key and with the web address, which is known only at run time. A
    // test that needs other limits or categories calls it again before it opens the popup.
    void Config(const std::string& json) {
        const auto config = RecordOf<CS_CustomerServiceConfig>(json);
        config->webapi_public_key = "standin-support";
        config->webapi_sendcs_url = standin_.Address("/support/inquiry");
        PlayerData::Instance().SetCustomerServiceConfig(config);
    }
};

// One form filled in by the player and the key of the toast that must refuse it.
struct SendCase {
    int category;
    const char* email;
    const char* text;
    const char* toast;
};

TEST_F(SupportTest, AnInquiryIsCheckedBeforeItIsSent) {
    Config(R"({"min_length": 10, "max_length": 40, "max_saved": 10, "send_timeout": 60,
               "category_list": [{"idn": 3, "category_name": "Bugs", "category_key": "bug"}]})");
    const Ref<POPUP_CustomerSupport> popup = OpenSupport();
    // Each case breaks one rule and keeps the others: category 0 is no choice, "a@bc" has no dot,
    // "ab.c" has no @, and "123456789" has 9 characters where 10 are needed.
    const SendCase cases[] = {
        {0, "a@b.c", "long enough text", "POPUP_CustomerSupport_Error_SelectCategory"},
        {3, "a@bc", "long enough text", "POPUP_CustomerSupport_Error_EMail"},
        {3, "ab.c", "long enough text", "POPUP_CustomerSupport_Error_EMail"},
        {3, "a@b.c", "123456789", "POPUP_CustomerSupport_Error_StringLength"},
        // The greeting in the empty area is not the player's text.
        {3, "a@b.c", "", "POPUP_CustomerSupport_Error_StringLength"},
    };
    for (const SendCase& c : cases) {
        Fill(popup, c.category, c.email, c.text);
        popup->SendContent();
        EXPECT_EQ(Toast(), Text(c.toast)) << c.email << " " << c.text;
    }
    // Asks for the posts by path rather than by packet name, since these inquiries go to the web
    // service. The reply is compared as text.
    EXPECT_EQ(standin_.Command("count /support/inquiry"), "0");
}

TEST_F(SupportTest, AnEmptyCategoryListCountsAsNone) {
    Config(R"({"min_length": 10, "max_length": 40, "max_saved": 10, "send_timeout": 60, "category_list": []})");
    const Ref<POPUP_CustomerSupport> popup = OpenSupport();
    // The combo still gets one item, with key 0. With no category to choose from, key 0 must be
    // accepted, although it is refused when categories exist.
    ASSERT_EQ(popup->m_CategoryCombo->ComboBoxItems().Count(), 1);
    EXPECT_EQ(popup->m_CategoryCombo->NowKey(), 0);
    // With this flag the inquiry goes to the game server as a packet instead of to the web
    // address.
    PlayerData::Instance().GameConfig()->gameconfig_flags |= eGameConfigFlag::DisableCSWebApi;
    // The text is 10 characters long, equal to min_length, so the lower limit is inclusive.
    Fill(popup, 0, "a@b.c", "exactly 10");
    popup->SendContent();
    Exchange();
    Settle();
    EXPECT_EQ(Count("C2G_CustomerSupport"), 1);
    EXPECT_EQ(Toast(), Text("POPUP_CustomerSupport_Complete"));
    EXPECT_EQ(SaveCustomerServiceData::Instance().SavedList().Count(), 1);
}

// What the web call hands back, a reply or an error text, and the part of the failure toast it
// must lead to.
struct ReplyCase {
    Shared<CustomerSupport::WebAPI_AckCS> reply;
    std::string error;
    std::string shown;
};

TEST_F(SupportTest, AFailedWebReplyKeepsTheTextAndShowsWhatWentWrong) {
    const Ref<POPUP_CustomerSupport> popup = OpenSupport();
    Fill(popup, 1, "a@b.c", "my cards are gone");
    // A reply gives its code with the message in brackets, 7 with "Busy"; without a reply the
    // error text stands alone; with neither, the toast shows -3.
    const ReplyCase cases[] = {
        {RecordOf<CustomerSupport::WebAPI_AckCS>(R"({"error_code": 7, "error_msg": "Busy"})"), "",
         "7(" + PlayerText("Busy").ToString() + ")"},
        {nullptr, "Request time is out", PlayerText("Request time is out").ToString()},
        {nullptr, "", "-3"},
    };
    for (const ReplyCase& c : cases) {
        // The handler is called directly, with no post before it. The typed text must still be in
        // the field after each failure, so the player can try again.
        popup->WebAPI_AckCSHandler(c.reply, c.error);
        EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("POPUP_CustomerSupport_Failed", c.shown));
        EXPECT_EQ(popup->m_Input->Text(), "my cards are gone");
    }
}

TEST_F(SupportTest, AWebPostThatTimesOutUnlocksInput) {
    // Set before the send, so that the web call gives up after one second of game time, long
    // before the delayed answer could come.
    PlayerData::Instance().GetAppConfig()->webloading_timeout = 1;
    const Ref<POPUP_CustomerSupport> popup = OpenSupport();
    // The web host's delay runs on the machine's clock: far longer than the frames of the game's second take anywhere.
    standin_.Command("delay /support/inquiry 120");
    Fill(popup, 1, "a@b.c", "my cards are gone");
    popup->SendContent();
    PumpUntil([] { return !Toast().empty(); });
    EXPECT_THAT(Toast(), testing::HasSubstr("Request time is out"));
    // The lock on input is static and so reaches beyond this popup. A timeout has to release it as
    // an answer would, or the player could not press anything afterwards.
    EXPECT_FALSE(UICamera::LockInputNotify);
    EXPECT_EQ(TopPopup(), "POPUP_CustomerSupport");
}

TEST_F(SupportTest, SentInquiriesAreKeptAndPagedWithTheNewOneBetweenNewestAndOldest) {
    Ref<POPUP_CustomerSupport> popup = OpenSupport();
    Fill(popup, 1, "a@b.c", "the first question");
    popup->SendContent();
    // The end of a successful send is seen by the popup closing itself, so the wait looks at which
    // popup is on top.
    PumpUntil([] { return TopPopup() != "POPUP_CustomerSupport"; });
    EXPECT_EQ(Toast(), Text("POPUP_CustomerSupport_Complete"));
    // Too soon after the last, also in a popup opened anew.
    popup = OpenSupport();
    Fill(popup, 1, "a@b.c", "the second question");
    popup->SendContent();
    EXPECT_EQ(Toast(), Text("POPUP_CustomerSupport_Error_Fast"));

    // The service, too, takes an account's inquiries a minute apart.
    POPUP_CustomerSupport::LastSendTime() = DateTime::MinValue();
    // With the client's own limit cleared, the inquiry really goes out and is refused by the
    // service, with code 4. The popup stays open and keeps its text, so the same form is sent
    // again below.
    popup->SendContent();
    Exchange();
    PumpUntil([] {
        return Toast() == GlobalData::GetLocalizeText(
                              "POPUP_CustomerSupport_Failed",
                              "4(" + PlayerText("Please wait before sending another inquiry.").ToString() + ")");
    });
    // Moves the clock two minutes on, past the one-minute gap the service demands.
    standin_.Command("clock +2m");
    popup->SendContent();
    PumpUntil([] { return TopPopup() != "POPUP_CustomerSupport"; });
    popup = OpenSupport();
    // The saved inquiries and the new one form a ring: index 0 is the oldest, 1 the newest, and -1
    // the new text. From -1, previous leads to 1, next back to -1, next again to 0, and previous
    // from there to -1.
    popup->OnSavedDataPrevClicked();
    EXPECT_EQ(popup->CurrentSavedIdx(), 1);
    EXPECT_EQ(popup->m_Input->Text(), "the second question");
    popup->OnSavedDataNextClicked();
    EXPECT_EQ(popup->CurrentSavedIdx(), -1);
    popup->OnSavedDataNextClicked();
    EXPECT_EQ(popup->CurrentSavedIdx(), 0);
    EXPECT_EQ(popup->m_Input->Text(), "the first question");
    popup->OnSavedDataPrevClicked();
    EXPECT_EQ(popup->CurrentSavedIdx(), -1);
}

}  // namespace
}  // namespace zqd
