#include <functional>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "engine/window/screen.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "net/packets/event.h"
#include "net/packets/raid.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/events/page_uevent.h"
#include "screens/lobby/page_main.h"
#include "screens/lobby/ui_in_game_buff_icon.h"
#include "screens/lobby/ui_main_background_scroll.h"
#include "screens/lobby/ui_main_contents_icon_item.h"
#include "screens/lobby/ui_main_unlock.h"
#include "screens/lobby/ui_main_unlock_template.h"
#include "screens/lobby/ui_page_main_event.h"
#include "screens/lobby/ui_page_main_package_group.h"
#include "screens/lobby/ui_page_main_sliding_base.h"
#include "screens/lobby/ui_page_main_uevent_group.h"
#include "screens/lobby/ui_profile.h"
#include "screens/raid/widgets/ui_raid_request_alarm.h"
#include "screens/shop/page_shop.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tables/dialogue_guide_info.h"
#include "tables/equipment_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {
namespace {

// The lobby's arrival over the stand-in, after a login.
class LobbyArrivalTest : public OnlineTest {
protected:
    explicit LobbyArrivalTest(const std::string& account = "veteran") { LogIn(account); }

    void Arrive() {
        GameMain::Instance().LoadPage("PAGE_Main");
        for (int round = 0; round < 6; ++round) {
            Settle();
            Exchange();
        }
    }
    int Count(const std::string& request) {
        const std::string answer = standin_.Command("count " + request);
        return std::stoi(answer.starts_with("ok ") ? answer.substr(3) : answer);
    }
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }
};

TEST_F(LobbyArrivalTest, ARaidRoomThatIsGoneIsForgottenAndTheArrivalGoesOn) {
    SaveUserData& save = SaveData::Instance();
    save.SetLastRaidIdn(1);
    save.SetLastRaidKey(77);
    Arrive();
    EXPECT_EQ(Count("C2G_RaidRoomEnter"), 1);
    EXPECT_EQ(save.LastRaidIdn(), 0);
    EXPECT_EQ(save.LastRaidKey(), 0);
    EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("PAGE_RaidLobby_StateAlarm_Destroyed"));
    EXPECT_EQ(Count("C2G_CheckUpdateData"), 1) << "the arrival began again and went on";
    EXPECT_EQ(standin_.TakeErrors(), "");
}

// A raid that the party still fights is offered again. Turned down, or rejoined where the battle is no longer found
// (with the server's code where there is one), it is forgotten and the arrival goes on; a room that is only full or in
// battle is told of and kept for the next arrival.
TEST_F(LobbyArrivalTest, ARaidStillFoughtIsOfferedAndForgottenWhenTurnedDownOrNotFound) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const auto saved = [] { return std::pair(SaveData::Instance().LastRaidIdn(), SaveData::Instance().LastRaidKey()); };
    const auto enter_ack = [](bool connected, eRAID_ROOM_STATE_TYPE state) {
        G2C_RaidRoomEnterAck ack;
        ack.enter_type = eRAID_ROOM_ENTER_TYPE::Check;
        ack.room_state = state;
        if (connected) ack.raid_room_connection = MakeShared<CS_RaidRoomConnectionData>();
        return ack;
    };
    struct Case {
        const char* name;
        std::function<void()> answer;
        std::string question, told;
        bool forgotten;
    };
    const std::string not_found = GlobalData::GetLocalizeText("Main_NotFoundRaidBattle");
    const Case cases[] = {
        {"turned down",
         [&] {
             page->G2C_RaidRoomEnterAckHandler(enter_ack(true, eRAID_ROOM_STATE_TYPE::InBattle));
             Settle();
             EXPECT_TRUE(PopupShows("Your raid party is still fighting. Rejoin the battle?"));
             Press("No");
         },
         "", "", true},
        {"in battle without a connection",
         [&] { page->G2C_RaidRoomEnterAckHandler(enter_ack(false, eRAID_ROOM_STATE_TYPE::InBattle)); }, "",
         "The raid room is already in battle.", false},
        {"full", [&] { page->G2C_RaidRoomEnterAckHandler(enter_ack(false, eRAID_ROOM_STATE_TYPE::Full)); }, "",
         "The raid room is full.", false},
        {"not found with a code", [&] { page->OnRaidRoomEntered(false, 7); }, not_found + "(7)", "", true},
        {"not found", [&] { page->OnRaidRoomEntered(false, 0); }, not_found, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::Instance().SetLastRaidIdn(1);
        SaveData::Instance().SetLastRaidKey(77);
        PlayerData::Instance().SetNextCheckUpdateTime(HalvTime::REAL_TIME() - TimeSpan::FromHours(1));
        AlarmManager::Instance().CloseAlarm();
        const int checks = Count("C2G_CheckUpdateData");
        const int entered = Count("C2G_RaidRoomEnter");
        c.answer();
        Settle();
        if (!c.question.empty()) {
            EXPECT_TRUE(PopupShows(c.question));
            Press("OK");
        }
        Exchange();
        Settle();
        EXPECT_EQ(Toast(), c.told);
        EXPECT_EQ(saved(), c.forgotten ? std::pair(0, int64_t{0}) : std::pair(1, int64_t{77}));
        EXPECT_EQ(Count("C2G_CheckUpdateData"), checks + (c.forgotten ? 1 : 0)) << "the arrival goes on";
        EXPECT_EQ(Count("C2G_RaidRoomEnter"), entered) << "nothing asks for the room again on this visit";
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

TEST_F(LobbyArrivalTest, ASavedRaidWithoutAKeyIsNotOffered) {
    SaveData::Instance().SetLastRaidIdn(1);
    Arrive();
    EXPECT_EQ(Count("C2G_RaidRoomEnter"), 0);
    EXPECT_EQ(Count("C2G_CheckUpdateData"), 1);
}

TEST_F(LobbyArrivalTest, AfterTheTowersPromptTheArrivalStopsAndARefusedResumeIsForgotten) {
    PlayerSoulTowerData::Instance().ResumeSoulTower = true;
    Arrive();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("Yes");
    Exchange();
    Settle();
    EXPECT_EQ(Count("C2G_SoulTowerResume"), 1);
    EXPECT_FALSE(PlayerSoulTowerData::Instance().ResumeSoulTower);
    EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("PAGE_SoulTower_ResumeResult_InvalidResumeData"));
    EXPECT_EQ(Count("C2G_CheckUpdateData"), 0) << "nothing after the prompt on this visit";
}

TEST_F(LobbyArrivalTest, TheUpdateCheckWaitsForItsTimeButTheLobbyIsStillRefreshed) {
    PlayerData::Instance().SetNextCheckUpdateTime(kStart + TimeSpan::FromHours(1));
    Arrive();
    EXPECT_EQ(Count("C2G_CheckUpdateData"), 0);
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Main");
    EXPECT_EQ(standin_.TakeErrors(), "");
}

// The trays that the update check opens on arrival leave every entry of the world free to be seen and touched, on the
// widest and the highest screen too.
TEST_F(LobbyArrivalTest, TheTraysOpenOnArrivalLieOverNoEntry) {
    for (const auto& [width, height] : {std::pair{1440, 960}, {2133, 960}, {1440, 1080}}) {
        Screen::SetSize(width, height);
        Arrive();
        const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
        ASSERT_TRUE(page);
        LayoutBox::Flush();
        int open = 0;
        for (const Ref<UIPageMainSlidingBase>& tray : page->GetComponentsInChildren<UIPageMainSlidingBase>()) {
            if (!tray->IsShow()) continue;
            ++open;
            const Bounds covered = AbsoluteWidgetBounds(tray->m_BackGround->Object());
            for (const Ref<UIMainContentsIconItem>& entry : page->GetComponentsInChildren<UIMainContentsIconItem>()) {
                if (!entry->Object().ActiveInHierarchy()) continue;
                for (const SceneObject* part : {&entry->m_IconSprite->Object(), &entry->m_TextFrame->Object()}) {
                    EXPECT_FALSE(covered.Intersects(AbsoluteWidgetBounds(*part)))
                        << tray->Object().Name() << " over " << entry->Caption()->GetText() << " at " << width << "x"
                        << height;
                }
            }
        }
        EXPECT_GE(open, 2) << "the event and offer trays are open";
    }
}

// An open tray's buttons stand inside its background, with as much room before the first as after the last, so that
// a long name under the first runs past neither end.
TEST_F(LobbyArrivalTest, AnOpenTraysButtonsStandInTheMiddleOfItsBackground) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    page->m_AttendanceEvent->Open();
    StepFor(1);
    LayoutBox::Flush();
    int open = 0;
    for (const Ref<UIPageMainSlidingBase>& tray : page->GetComponentsInChildren<UIPageMainSlidingBase>()) {
        if (!tray->IsShow()) continue;
        const UISprite& background = *tray->m_BackGround;
        const Rect room = TransformRect(RelativeMatrix(background.Object(), &page->Object()), background.LocalRect());
        float first = room.XMax();
        float last = room.x;
        for (const Ref<SceneObject>& button : tray->m_IconGrid->GetChildList()) {
            if (!button->ActiveSelf()) continue;
            const Bounds shown = RelativeWidgetBounds(page->Object(), *button);
            first = std::min(first, shown.Min().x);
            last = std::max(last, shown.Max().x);
        }
        if (first > last) continue;
        ++open;
        EXPECT_GE(first, room.x) << tray->Object().Name();
        EXPECT_LE(last, room.XMax()) << tray->Object().Name();
        EXPECT_NEAR(first - room.x, room.XMax() - last, 1) << tray->Object().Name();
    }
    EXPECT_GE(open, 3) << "the event, reward and offer trays are open";
}

// The captions under an open tray's buttons keep within their cells, wrapped or shrunk to fit, with room between
// neighbours on every shape of screen.
TEST_F(LobbyArrivalTest, AnOpenTraysCaptionsStayApartAtEveryScreenShape) {
    for (const auto& [width, height] : {std::pair{2000, 900}, {1440, 810}, {1280, 960}, {720, 1000}}) {
        Screen::SetSize(width, height);
        Arrive();
        const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
        ASSERT_TRUE(page);
        page->m_AttendanceEvent->Open();
        StepFor(1);
        LayoutBox::Flush();
        List<Rect> captions;
        for (const Ref<UILabel>& label : page->m_AttendanceEvent->m_IconGrid->GetComponentsInChildren<UILabel>()) {
            const Rect box = TransformRect(RelativeMatrix(label->Object(), &page->Object()), label->LocalRect());
            EXPECT_LE(label->PrintedSize().x, label->LocalRect().width + 0.5f) << label->Text();
            captions.Add(box);
        }
        ASSERT_GE(captions.Count(), 4) << width << "x" << height;
        captions.Sort([](const Rect& a, const Rect& b) { return a.x < b.x; });
        for (int i = 1; i < captions.Count(); ++i)
            EXPECT_GE(captions[i].x - captions[i - 1].XMax(), 16)
                << "captions " << i << " at " << width << "x" << height;
    }
    Screen::SetSize(1440, 960);
}

// An open tray stands in front of the world: a content entry that it covers, whole or in part, steps back behind it
// rather than showing half of itself, and comes back once the tray closes.
TEST_F(LobbyArrivalTest, AnOpenTrayLeavesNoEntryHalfShownBesideItAtEveryScreenShape) {
    for (const auto& [width, height] : {std::pair{1440, 810}, {1280, 960}, {1440, 960}, {2000, 900}, {720, 1000}}) {
        Screen::SetSize(width, height);
        Arrive();
        const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
        ASSERT_TRUE(page);
        const List<Ref<UIPageMainSlidingBase>> trays = {page->m_MainUEventGroup, page->m_AttendanceEvent,
                                                        page->m_RecommandPackegeGroup};
        for (const Ref<UIPageMainSlidingBase>& tray : trays) tray->Close(true, false);
        const auto entries = page->GetComponentsInChildren<UIMainContentsIconItem>();
        ASSERT_GE(entries.Count(), 6);
        for (const Ref<UIPageMainSlidingBase>& tray : trays) {
            ASSERT_TRUE(tray->Open()) << tray->Object().Name();
            StepFor(1);
            LayoutBox::Flush();
            const UISprite& background = *tray->m_BackGround;
            const Rect covered =
                TransformRect(RelativeMatrix(background.Object(), &page->Object()), background.LocalRect());
            for (const Ref<UIMainContentsIconItem>& entry : entries) {
                for (const UIWidget* part : {entry->m_IconSprite.Get(), entry->m_TextFrame.Get()}) {
                    const Rect shown =
                        TransformRect(RelativeMatrix(part->Object(), &page->Object()), part->LocalRect());
                    if (!shown.Overlaps(covered)) continue;
                    EXPECT_LE(part->FinalAlpha(), 0.5f) << tray->Object().Name() << " over " << entry->Object().Name()
                                                        << " at " << width << "x" << height;
                }
            }
            tray->Close(false, true);
            StepFor(1);
            for (const Ref<UIMainContentsIconItem>& entry : entries)
                EXPECT_FLOAT_EQ(entry->m_IconSprite->FinalAlpha(), 1)
                    << entry->Object().Name() << " after " << tray->Object().Name() << " closed";
        }
    }
    Screen::SetSize(1440, 960);
}

// A user event's reward taken while the game connection is down waits for the login that follows, and until its reply
// the lobby's tray and the events page show it takeable. Taken again it would be a reward taken already, which the
// server answers with a refusal's toast: from either it is asked for once.
TEST_F(LobbyArrivalTest, AUserEventRewardTakenTwiceWhileTheConnectionComesBackIsAskedForOnce) {
    Arrive();
    const Ref<PAGE_Main> lobby = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(lobby);
    DropGameConnection();
    TouchTwice([&] { lobby->m_MainUEventGroup->OnPackageBtnClicked(201); }, "OK");
    FastLogIn();
    Settle();
    Exchange();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Count("C2G_UEventRewardTake"), 1);

    // Event 2's second objective is complete and its reward not yet taken.
    GameMain::Instance().LoadPage("PAGE_UEvent");
    Settle();
    Exchange();
    C2G_UEventDetailGet detail;
    detail.event_idn = 2;
    detail.get_detail = true;
    Ask<G2C_UEventDetailGetAck>(detail);
    const Ref<PAGE_UEvent> page = As<PAGE_UEvent>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    DropGameConnection();
    TouchTwice([&] { page->OnRewardTake(2, 2); }, "OK");
    FastLogIn();
    Settle();
    Exchange();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Count("C2G_UEventRewardTake"), 2);
}

// The trays that open by themselves close at the first touch beside them, which goes on to the entry that it was
// meant for; a tray that the player opened holds that touch back, as ever.
class ArrivalTraysTest : public LobbyArrivalTest, public testing::WithParamInterface<bool> {};

TEST_P(ArrivalTraysTest, OnlyTraysThatOpenedByThemselvesLeaveTheFirstTouchToTheLobby) {
    const bool opened_by_player = GetParam();
    PAGE_Main::PAGEMainMemory() = {};
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->m_MainUEventGroup->IsShow() && page->m_RecommandPackegeGroup->IsShow());
    if (opened_by_player) page->m_AttendanceEvent->Open();
    Step(30);
    const Ref<UIMainContentsIconItem> campaign = page->GetComponentsInChildren<UIMainContentsIconItem>().Find(
        [](const Ref<UIMainContentsIconItem>& item) { return item->Object().Name() == "Content_WorldDungeon"; });
    ASSERT_TRUE(campaign);
    TapBurst(PixelsOf(campaign->m_IconSprite->Object()), 1, 30);
    EXPECT_FALSE(page->m_MainUEventGroup->IsShow() || page->m_RecommandPackegeGroup->IsShow());
    for (int round = 0; round < 3; ++round) {
        Settle();
        Exchange();
    }
    // The campaign's entry opens its portal.
    EXPECT_EQ(TopPopup(), opened_by_player ? "" : "POPUP_RaidPortal");
}

INSTANTIATE_TEST_SUITE_P(ByWhoOpened, ArrivalTraysTest, testing::Bool());

// The questionnaire waits for its account level; then, as its link asks, it asks first, tells the server of the touch
// and opens its page.
TEST_F(LobbyArrivalTest, TheQuestionnaireWaitsForItsLevelThenAsksTellsTheServerAndOpensItsPage) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    PlayerData& account = PlayerData::Instance();
    const auto link = MakeShared<CS_UrlConfig>();
    link->url_type = eLinkURLType::Questionnaire;
    link->url = "[zqdweb]http://127.0.0.1:1/survey";
    link->int_value = account.AccountLevel() + 1;
    link->config_flags = eUrlConfigFlag::ShowConfirm | eUrlConfigFlag::CallbackClicked;
    const Shared<CS_AppConfig> config = account.GetAppConfig();
    if (!config->url_list) config->url_list = ShareList<Shared<CS_UrlConfig>>();
    config->url_list->Add(link);

    page->OnQuestionnaireClicked();
    Settle();
    EXPECT_EQ(Toast(), GlobalData::GetLocalizeText("Main_QuestionnaireNotyetAlarm", link->int_value));
    EXPECT_EQ(TopPopup(), "");
    EXPECT_FALSE(SaveData::Instance().QuestionnaireClicked());

    link->int_value = account.AccountLevel();
    page->OnQuestionnaireClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(SaveData::Instance().QuestionnaireClicked()) << "marked as soon as it is touched";
    Press("OK");
    Exchange();
    Settle();
    EXPECT_EQ(Count("C2G_LinkURLCallback"), 1);
    EXPECT_EQ(TopPopup(), "POPUP_Webview");
}

// Turning the device to portrait and back leaves every part of the lobby where it was before.
TEST_F(LobbyArrivalTest, AfterAResizeAndBackTheLobbyIsLaidOutAsBefore) {
    Screen::SetSize(1440, 960);
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const auto layout = [&] {
        LayoutBox::Flush();
        std::map<std::string, Rect> rects;
        for (const Ref<UIWidget>& widget : page->GetComponentsInChildren<UIWidget>()) {
            if (!widget->Object().ActiveInHierarchy()) continue;
            const Bounds shown = RelativeWidgetBounds(page->Object(), widget->Object());
            rects[widget->Object().Path()] = Rect::FromCenter(shown.center.XY(), shown.size.XY());
        }
        return rects;
    };
    const auto before = layout();

    Screen::SetSize(720, 1280);
    Settle();
    LayoutBox::Flush();
    const Rect screen = page->m_Root->LocalRect();
    const Bounds background = RelativeWidgetBounds(page->m_Root->Object(), page->m_BackgroundImage->Object());
    EXPECT_LE(background.Min().y, screen.y) << "the background covers the tall screen";
    EXPECT_GE(background.Max().y, screen.YMax());
    Screen::SetSize(1440, 960);
    Settle();
    const auto after = layout();
    for (const auto& [path, rect] : before) {
        const auto found = after.find(path);
        if (found == after.end()) continue;
        EXPECT_NEAR(found->second.x, rect.x, 1) << path;
        EXPECT_NEAR(found->second.y, rect.y, 1) << path;
        EXPECT_NEAR(found->second.width, rect.width, 1) << path;
        EXPECT_NEAR(found->second.height, rect.height, 1) << path;
    }
}

// The world's icons fit between the buttons at the screen's edges at every shape, so the world has nothing to drag:
// a narrow screen shows them all, a drag cannot push one under a button, and a world moved on one screen comes back to
// rest on the next.
TEST_F(LobbyArrivalTest, TheWorldsIconsFitEveryScreenAndComeBackToRest) {
    Screen::SetSize(1440, 960);
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const auto icons = [&] {
        LayoutBox::Flush();
        std::map<std::string, Rect> rects;
        for (const Ref<UIMainContentsIconItem>& icon : page->GetComponentsInChildren<UIMainContentsIconItem>()) {
            const Bounds shown = RelativeWidgetBounds(page->m_Root->Object(), icon->m_IconSprite->Object());
            rects[std::string(EnumName(icon->ContentsType()))] = Rect::FromCenter(shown.center.XY(), shown.size.XY());
        }
        return rects;
    };
    const auto at_rest = icons();
    ASSERT_EQ(at_rest.size(), 7u);
    const Bounds summon = RelativeWidgetBounds(page->m_Root->Object(), *page->Object().Find("Interface/Stores"));
    for (const auto& [size, name] : {std::pair{std::pair{1440, 960}, "3:2"},
                                     {{1280, 960}, "4:3"},
                                     {{2133, 960}, "20:9"},
                                     {{720, 1000}, "portrait"}}) {
        Screen::SetSize(size.first, size.second);
        Settle();
        const Rect screen = page->m_Root->LocalRect();
        EXPECT_FALSE(page->m_BackgroundScroll->ShouldMove()) << name;
        for (const auto& [type, rect] : icons()) {
            EXPECT_GE(rect.x, screen.x) << name << " " << type;
            EXPECT_LE(rect.XMax(), screen.XMax()) << name << " " << type;
        }
    }
    // Moved as a drag would move it, on the narrow screen, and back to the wide one.
    page->m_BackgroundScroll->MoveRelative({400, 0, 0});
    Screen::SetSize(1440, 960);
    Settle();
    for (const auto& [type, rect] : icons()) {
        EXPECT_NEAR(rect.x, at_rest.at(type).x, 1) << type;
        const Rect stores = Rect::FromCenter(summon.center.XY(), summon.size.XY());
        EXPECT_FALSE(rect.Overlaps(stores)) << type;
    }
}

// After a change of language and back, every label of the lobby is fitted to its text again, as it was before.
TEST_F(LobbyArrivalTest, AfterALanguageAndBackEveryLabelIsFittedAsBefore) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const auto fits = [&] {
        LayoutBox::Flush();
        std::map<std::string, std::pair<float, int>> labels;
        for (const Ref<UILabel>& label : page->GetComponentsInChildren<UILabel>()) {
            if (label->Object().ActiveInHierarchy()) labels[label->Object().Path()] = {label->Scale(), label->Width()};
        }
        return labels;
    };
    const auto before = fits();
    const std::string language = LocalizeManager::Instance().GetLocalize();
    LocalizeManager::Instance().Load("Korean", "", true);
    Settle();
    EXPECT_NE(fits(), before) << "the Korean texts are fitted as they need";
    LocalizeManager::Instance().Load(language, "", true);
    Settle();
    const auto after = fits();
    for (const auto& [path, fit] : before) {
        if (!after.contains(path)) continue;
        EXPECT_FLOAT_EQ(after.at(path).first, fit.first) << path << " keeps the scale of its text";
        EXPECT_EQ(after.at(path).second, fit.second) << path;
    }
}

TEST_F(LobbyArrivalTest, TheSummonButtonOpensTheShopAtItsSummoner) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    page->OnClickedGachaPage();
    Settle();
    Exchange();
    Settle();
    const Ref<PAGE_Shop> shop = As<PAGE_Shop>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->SelectedShop());
    EXPECT_EQ(shop->SelectedShop()->shop_type, eITEM_SHOP_TYPE::CIncludeGacha);
}

// The lobby has one shop button, beside the summons, where its shine plays; the server's bottom flags switch it as they
// switch the buttons of the bottom bar.
TEST_F(LobbyArrivalTest, TheLobbyHasOneShopButtonThatTheBottomFlagsSwitch) {
    for (const bool shown : {true, false}) {
        if (!shown) {
            GameMain::Instance().LoadPage("PAGE_Shop");
            Settle();
            Exchange();
        }
        const eMainUI_Bottom all = eMainUI_Bottom::_ALL_;
        PlayerData::Instance().SetMainUIBottomFlags(shown ? all : all & ~eMainUI_Bottom::Shop);
        Arrive();
        const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
        ASSERT_TRUE(page);
        std::vector<std::string> shops;
        for (const Ref<LocalizeText>& text : page->Object().GetComponentsInChildren<LocalizeText>(Inactive::Include)) {
            if (text->GetKey() != "Main_Btn_Shop") continue;
            const Ref<UIButton> button = text->GetComponentInParent<UIButton>();
            shops.push_back(button ? button->Object().Name() : "no button");
        }
        EXPECT_THAT(shops, testing::ElementsAre(page->m_ShopBtn->Name()));
        EXPECT_EQ(page->m_ShopBtn->ActiveInHierarchy(), shown);
        EXPECT_TRUE(page->Object().FindDescendant("BtnQuest")->ActiveInHierarchy());
    }
}

// A touch on the profile picture says what its long press says, once: the press that already showed it does not show
// it again when it ends in a click.
TEST_F(LobbyArrivalTest, ATouchOnTheProfilePictureNamesTheKeyCard) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    SceneObject& profile = page->m_Profile->Object();
    const auto shown = [] { return TooltipManager::Instance().PrimaryHost()->IsShown(); };
    UICamera::Notify(&profile, "OnPress", true);
    UICamera::Notify(&profile, "OnPress", false);
    UICamera::Notify(&profile, "OnClick");
    Settle();
    EXPECT_TRUE(shown());
    TooltipManager::Instance().Close();
    Settle();
    UICamera::Notify(&profile, "OnPress", true);
    UICamera::Notify(&profile, "Tooltip_Draw", true);
    Settle();
    EXPECT_TRUE(shown()) << "the long press";
    TooltipManager::Instance().Close();
    UICamera::Notify(&profile, "OnPress", false);
    UICamera::Notify(&profile, "OnClick");
    Settle();
    EXPECT_FALSE(shown()) << "its release";
}

// A buff icon's dot stays lit over the lobby's showing again after another page, until its tooltip is looked at.
TEST_F(LobbyArrivalTest, ABuffIconsDotStaysUntilItsTooltipIsLookedAt) {
    auto buffs = MakeShared<List<Shared<CS_GameBuffData>>>();
    buffs->Add(RecordOf<CS_GameBuffData>(
        R"({"update_type": "Add", "from_type": "Event", "buff_type": "NicknameChangeDiscount", "buff_value": 20})"));
    PlayerGameBuffData::Instance().UpdateBuff(buffs);
    const auto icon = [] {
        const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
        if (!page) return Ref<UIInGameBuffIcon>();
        return page->m_Profile->m_GameBuffGrid->GetComponentsInChildren<UIInGameBuffIcon>().Find(
            [](const Ref<UIInGameBuffIcon>& each) {
                return each->Category() == eGameBuffIconCategory::gamebuff_event;
            });
    };
    const auto lit_after_another_page = [&] {
        GameMain::Instance().LoadPage("PAGE_Shop");
        for (int round = 0; round < 4; ++round) {
            Settle();
            Exchange();
        }
        Arrive();
        return icon() && icon()->m_AlarmTween->Enabled() && icon()->m_Alarm->Alpha() > 0;
    };
    Arrive();
    ASSERT_TRUE(icon());
    EXPECT_TRUE(icon()->m_AlarmTween->Enabled());
    EXPECT_TRUE(lit_after_another_page());
    EXPECT_TRUE(lit_after_another_page()) << "twice";
    icon()->Tooltip_Draw(true);
    Settle();
    EXPECT_EQ(icon()->m_Alarm->Alpha(), 0);
    EXPECT_FALSE(icon()->m_AlarmTween->Enabled());
    TooltipManager::Instance().Close();
    EXPECT_FALSE(lit_after_another_page());
}

// A label is copied under its target after the layout has placed the template, and must stay where its entry puts it,
// also under a target that lines up its own children.
class NewcomerLobbyTest : public LobbyArrivalTest {
protected:
    NewcomerLobbyTest() : LobbyArrivalTest("newcomer") {}
};

TEST_F(NewcomerLobbyTest, UnlockLabelsStandWhereTheirEntriesPutThem) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    LayoutBox::Flush();
    int placed = 0;
    for (const UIMainUnlock::UnlockInfo& entry : page->m_Unlock->m_UnlockList) {
        if (!entry.m_UnlockTemplate) continue;
        const SceneObject& label = entry.m_UnlockTemplate->Object();
        EXPECT_EQ(label.Parent(), entry.target) << entry.unlockName;
        EXPECT_EQ(label.LocalPosition(), entry.addPosition) << entry.unlockName;
        ++placed;
    }
    EXPECT_GE(placed, 6) << "a new account sees most contents locked";
}

// A touch on a locked button names the level that its label shows, and every button that a touch finds locked has one.
TEST_F(NewcomerLobbyTest, ALockedButtonSaysTheLevelThatItsLabelShows) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const auto digits = [](const std::string& text) {
        std::string number;
        for (const char c : text)
            if (c >= '0' && c <= '9') number += c;
        return number;
    };
    std::set<std::string> labelled;
    for (const UIMainUnlock::UnlockInfo& entry : page->m_Unlock->m_UnlockList) {
        if (!entry.m_UnlockTemplate || entry.contentsType != eMainContentsType::None) continue;
        labelled.insert(entry.target->Name());
        const std::string label = entry.m_UnlockTemplate->m_Text->Label()->Text();
        UICamera::Notify(entry.target, "OnClick");
        Settle();
        EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Main") << entry.target->Name();
        EXPECT_THAT(Toast(), testing::HasSubstr("account level")) << entry.target->Name();
        EXPECT_EQ(digits(Toast()), digits(label)) << entry.target->Name() << ": " << label << " / " << Toast();
    }
    for (const char* button : {"Summon", "Shop", "BtnInventory", "BtnGuild"})
        EXPECT_TRUE(labelled.contains(button)) << button << " is locked for a new account and has no label";
}

// A locked button's caption looks as a locked content's does, whether the button stands in the world or on the lobby's
// edges, and unlike the caption of a button that is open.
TEST_F(NewcomerLobbyTest, ALockedButtonsCaptionLooksAsALockedContentsDoes) {
    Arrive();
    const Ref<PAGE_Main> page = As<PAGE_Main>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    using Look = std::tuple<std::string, bool, std::string, std::string>;
    const auto look = [](const UILabel& label) {
        if (!label.ApplyGradient()) return Look{label.GetColor().ToHex(), false, "", ""};
        return Look{label.GetColor().ToHex(), true, label.GradientTop().ToHex(), label.GradientBottom().ToHex()};
    };
    std::map<std::string, Look> locked;
    for (const UIMainUnlock::UnlockInfo& entry : page->m_Unlock->m_UnlockList) {
        if (!entry.m_UnlockTemplate) continue;
        const std::string name = entry.target->Name();
        ASSERT_TRUE(entry.targetName) << name << " has a lock label and no caption to show it";
        locked[name] = look(*entry.targetName->Label());
    }
    for (const char* button : {"Summon", "Shop", "BtnInventory", "BtnGuild", "Content_Arena"})
        ASSERT_TRUE(locked.contains(button)) << button;
    for (const auto& [name, seen] : locked) EXPECT_EQ(seen, locked.at("Content_Arena")) << name;
    const Ref<LocalizeText> open = page->Object().FindDescendant("BtnCards")->GetComponentInChildren<LocalizeText>();
    ASSERT_TRUE(open);
    EXPECT_NE(look(*open->Label()), locked.at("Content_Arena")) << "an open button's caption";
}

// The summons' tutorial is due once the summons open, and points at the summon button, so that button opens no later.
TEST_F(NewcomerLobbyTest, TheSummonButtonOpensNoLaterThanTheSummonsTutorial) {
    int summons = 0;
    int button = 0;
    ASSERT_TRUE(PlayerData::Instance().IsLockedContent("GachaShop", summons));
    ASSERT_TRUE(PlayerData::Instance().IsLockedContent(PAGE_Main::GachaButtonContent(), button));
    EXPECT_LE(button, summons);
}

// The lobby's entrance to the duels leads to the ranked duels, so the duels are announced no earlier than it opens; and
// a new player, whose first duels have no entrance in the lobby, is not sent to that entrance by their tutorial.
TEST_F(NewcomerLobbyTest, TheDuelsAreAnnouncedWhenTheirEntranceOpens) {
    int announced = 0;
    int entrance = 0;
    ASSERT_TRUE(PlayerData::Instance().IsLockedContent("PvP_Duel", announced));
    ASSERT_TRUE(PlayerData::Instance().IsLockedContent("PvP_Duel2", entrance));
    EXPECT_GE(announced, entrance);
    for (const char* account : {"newcomer", "novice", "fledgling"}) {
        LogIn(account);
        EXPECT_FALSE(PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Duel)) << account;
    }
}

// The equipment upgrade guide, which follows the forge's, has a new player wear the weapon that the forge's guide has
// just made, rather than leave it in the list of pieces that the upgrade may use up, and feed it two of the pieces that
// the upgrade's row names: a card of the first level can wear the weapon, the material is another piece, and the
// guide's own steps give the two pieces.
TEST_F(NewcomerLobbyTest, TheEquipmentUpgradeGuideNamesAWeaponANewPlayerOwnsWithItsMaterial) {
    LogIn("novice");
    const DialogueGuideInfoManager& guides = DialogueGuideInfoManager::Instance();
    const int weapon = guides.GetDialogueGuide(522, 4)->GuideValue;
    const int material = guides.GetDialogueGuide(524, 1)->GuideValue;
    EXPECT_EQ(weapon, guides.GetDialogueGuide(502, 1)->GuideValue) << "the piece that the forge's guide makes";
    EXPECT_EQ(weapon, guides.GetDialogueGuide(503, 1)->GuideValue) << "the piece that the forge's guide shows";
    EXPECT_NE(material, weapon);
    const Shared<EquipmentInfo> worn = EquipmentInfoManager::Instance().GetInfoByIntKey(weapon);
    ASSERT_TRUE(worn) << weapon;
    EXPECT_LE(worn->Level, 1);
    EXPECT_EQ(worn->SocketType, eEQUIP_SOCKET_TYPE::Weapon);
    const auto owned = [](int idn) {
        const Shared<CS_PossessedEquipData> held = PlayerEquipData::Instance().FindPossessionEquipData(idn);
        return held ? held->count : 0;
    };
    // The card hall's steps of the guide, up to the one at which the weapon is worn.
    for (int step = 1; step <= 2; ++step) {
        C2G_ForcedDialogueCompleteStep report;
        report.dialogue_type = eFORCED_DIALOGUE_TYPE::EquipmentUpgradeGuide;
        report.complete_step = step;
        PlayerData::Instance().ApplyReward(Ask<G2C_ForcedDialogueCompleteStepAck>(report).reward_data);
    }
    EXPECT_GE(owned(material), 2) << "at the upgrade, for its two steps";
}

// A raid invitation accepted from the lobby's badge, whose acceptance is lost as the game connection drops: its reply
// never comes, and the sign-in that follows gives up the progress of the entry, which takes every touch, and leaves the
// player in the lobby.
TEST_F(LobbyArrivalTest, AnInvitationsAcceptanceLostWithTheConnectionGivesUpItsProgressAtTheSignIn) {
    Arrive();
    Push(R"(G2C_RaidRoomInviteRequest {"raid_idn": 1, "raid_key": 77, "position": 2, "requester_idx": 900011, )"
         R"("requester_nickname": "Brightmarch"})");
    Settle();
    const List<Ref<UIRaidRequestAlarm>> badges = Scene::FindComponents<UIRaidRequestAlarm>();
    ASSERT_EQ(badges.Count(), 1);
    standin_.Command("ignore C2G_RaidRoomInviteResponse");
    badges[0]->OnInviteRequestClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("Accept");
    Exchange();
    Settle();
    EXPECT_EQ(Count("C2G_RaidRoomInviteResponse"), 1);
    DropAndSignInGivingUpTheProgress();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Main");
}

}  // namespace
}  // namespace zqd
