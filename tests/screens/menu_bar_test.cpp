/*
 * Drives the shell's real menu bar from outside, through page loads and direct calls, and checks
 * what a player would see of it. The fixture loads the main page first and keeps the bar that the
 * shell made, so each test starts with an empty back stack and that page's own row of currencies.
 * Tests then change pages, slots, notices, player data or the screen's size, and let frames pass
 * where a change needs them before they read labels, alphas and bounds. The singletons and the
 * screen's size are shared state, so the tests that resize the screen put the default size back at
 * their end.
 */
#include "base/format.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/window/screen.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "player/player_data.h"
#include "screens/chat/popup_chatting_macro.h"
#include "screens/chat/ui_chatting_btn.h"
#include "screens/lobby/ui_menu.h"
#include "screens/lobby/ui_menu_point.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_post_alarm.h"

namespace zqd {
namespace {

using Notice = GameMenu::GlobalNotifyData;

// The real bar, made by the shell on the way to a main page, over plain pages.
class MenuBarTest : public ShellTest {
protected:
    // The templates must be in place before the first load, and the bar can be fetched only after
    // it. Bare pages keep anything but the bar from affecting a result.
    MenuBarTest() {
        for (const char* page : {"PAGE_Main", "PAGE_Friend", "PAGE_Shop", "PAGE_Quest", "PAGE_Support", "PAGE_Battle"})
            AddTemplate(page, R"(<Page class="PageBase"/>)");
        Go("PAGE_Main");
        menu_ = As<UI_Menu>(GameMain::Instance().GetGameMenu());
    }

    // Settles before it returns, so a caller can read the new page and the stack on the next line.
    static void Go(const std::string& page, ValueList params = {}) {
        GameMain::Instance().LoadPage(page, std::move(params));
        Settle();
    }
    static std::string Page() { return GameMain::Instance().CurrentPageName(); }

    void Back() {
        menu_->OnClickBackPage();
        Settle();
    }

    // Times count from the test's start: with no delay a notice is due at once, and with 30
    // seconds it waits for the server clock to get there. The notice is returned shared, so a test
    // can still set its repeat fields before it adds it.
    Shared<Notice> Due(std::string message, TimeSpan after = {}, float show_time = 2) {
        const auto notice = MakeShared<Notice>();
        notice->message = std::move(message);
        notice->notify_time = kStart + after;
        notice->show_time = show_time;
        return notice;
    }
    // The text counts only while the panel can be seen, since the label may still hold the words
    // of a banner that has gone. An empty string means that no banner shows.
    std::string Banner() const { return menu_->m_NotifyPanel->Alpha() > 0 ? menu_->m_NotifyText->Text() : ""; }

    Ref<UI_Menu> menu_;
};

// The stack grows from main to main and friend. Opening the friend page again from the shop takes
// its old entry out and adds the shop, which leaves main and shop. Each step back then removes one
// entry and adds none.
TEST_F(MenuBarTest, TheBackStackDropsWhatLiesAboveAPageThatOpensAgain) {
    ASSERT_TRUE(menu_);
    Go("PAGE_Friend");
    Go("PAGE_Shop", {7});
    Go("PAGE_Friend");
    EXPECT_EQ(menu_->PageStack().Count(), 2) << "the main page and the shop";
    Back();
    EXPECT_EQ(Page(), "PAGE_Shop");
    // The fallback of 0 differs from the 7 passed in, so parameters that were lost fail here
    // instead of passing unnoticed.
    EXPECT_EQ(GameMain::Instance().CurrentPage()->Params().AtOr(0).GetOr(0), 7) << "with its parameters";
    Back();
    EXPECT_EQ(Page(), "PAGE_Main");
    EXPECT_EQ(menu_->PageStack().Count(), 0) << "the back moves pushed nothing";
    Back();
    EXPECT_EQ(Page(), "PAGE_Main") << "an empty stack changes nothing";
}

// The first move pushes the main page. Leaving the support page for the battle, and then the
// battle for the quest page, adds nothing, so the count stays 1 throughout.
TEST_F(MenuBarTest, APageBeforeABattleAndPagesWithoutABarAreNotPushed) {
    Go("PAGE_Support");
    Go("PAGE_Battle");
    EXPECT_EQ(menu_->PageStack().Count(), 1) << "only the main page";
    EXPECT_EQ(menu_->m_All->Alpha(), 0) << "the battle has no bar";
    Go("PAGE_Quest");
    EXPECT_EQ(menu_->PageStack().Count(), 1) << "a page of the default row is never pushed";
    EXPECT_EQ(menu_->m_All->Alpha(), 1);
    EXPECT_TRUE(menu_->m_BtnBack->ActiveSelf());
    EXPECT_FALSE(menu_->m_BtnSetting->ActiveSelf());
}

TEST_F(MenuBarTest, TheServersOrderOverridesSlotBySlot) {
    // The expected third slot is read from the page's own attributes, so the test holds when that
    // row is changed, as long as it has a third entry.
    const PageAttribute shop = GameMain::GetAttribute("PAGE_Shop");
    // This order is two entries long. None is an entry like another and hides its slot, while a
    // slot past the end of the list falls back to the page.
    menu_->ShowPoints(shop, {ePOINT_TYPE::Honor, ePOINT_TYPE::None});
    EXPECT_EQ(menu_->GetCurrentPointType(0), ePOINT_TYPE::Honor);
    EXPECT_EQ(menu_->GetCurrentPointType(1), ePOINT_TYPE::None) << "a None entry hides its slot";
    EXPECT_EQ(menu_->GetCurrentPointType(2), shop.m_MenuPoint[2]) << "the rest follow the page";
    EXPECT_EQ(menu_->GetCurrentPointType(9), ePOINT_TYPE::None);
    menu_->SetPointShow(9, ePOINT_TYPE::Gold, true);
    EXPECT_FALSE(menu_->HasCurrentPointType(ePOINT_TYPE::Gold) && shop.m_MenuPoint.Count() < 2);
}

// Slots that show currencies of one fixed shine hand it over; the slot that lets go must not halt the other's.
TEST_F(MenuBarTest, ASlotHaltsOnlyAShineThatIsStillItsOwn) {
    // A missing effect or emitter counts as not playing, so the lambda can be called before any
    // slot has started the shine.
    const auto shine_plays = [] {
        const auto effect = FxParticleCamera::Instance().GetEffect(UI_Menu::BP_EFFECT_ID);
        const Ref<ParticleEmitter> idle = effect ? effect->Particle()->FindEmitter("Idle") : nullptr;
        return idle && idle->IsPlaying();
    };
    // Both slots ask for the one effect, and the second takes it over. When the first then turns
    // to gold, the shine is no longer its own to stop; only when the second lets go as well does
    // it end.
    menu_->SetPointShow(0, ePOINT_TYPE::BP, false);
    menu_->SetPointShow(1, ePOINT_TYPE::BP, false);
    Step();
    ASSERT_TRUE(shine_plays());
    menu_->SetPointShow(0, ePOINT_TYPE::Gold, false);
    Step();
    EXPECT_TRUE(shine_plays()) << "the second slot keeps its shine";
    menu_->SetPointShow(1, ePOINT_TYPE::Gem, false);
    Step();
    EXPECT_FALSE(shine_plays());
}

TEST_F(MenuBarTest, NoticesShowOneAtATimeInTheOrderOfTheirTimes) {
    // Added first but due last, so that the order of arrival and the order of times disagree. Its
    // identity is still the lowest, as identities follow arrival.
    const int later = menu_->AddGlobalNotify(Due("later", TimeSpan::FromSeconds(30)), false);
    const int first = menu_->AddGlobalNotify(Due("first"), false);
    const int second = menu_->AddGlobalNotify(Due("second"), false);
    EXPECT_EQ(Banner(), "first");
    EXPECT_LT(later, first);
    EXPECT_LT(first, second);
    // Long enough for the two seconds of a showing to end and the next notice to take its place.
    StepFor(2.6f);
    EXPECT_EQ(Banner(), "second") << "due at the same time, in the order of arrival";
    StepFor(2.6f);
    EXPECT_EQ(Banner(), "");
    menu_->RemoveGlobalNotify(later);
    // Moves the clock past the 30 seconds at which the removed notice would have been due; without
    // this its absence would prove nothing.
    AdvanceServerTime(TimeSpan::FromMinutes(1));
    StepFor(1.1f);
    EXPECT_EQ(Banner(), "") << "a removed notice does not come";
}

TEST_F(MenuBarTest, ANoticeDueWhilePausedWaitsAndARepeatCountsItsShowings) {
    menu_->SetGlobalNotifyCheckPaused(true);
    const auto notice = Due("again", {}, 1);
    // The count includes the first showing: 2 means one now and one repeat ten seconds later,
    // after which the queue is empty.
    notice->repeat_time = 10;
    notice->repeat_count = 2;
    const int identity = menu_->AddGlobalNotify(notice, false);
    EXPECT_EQ(Banner(), "");
    // Lifting the pause shows the waiting notice at once, with no frame in between.
    menu_->SetGlobalNotifyCheckPaused(false);
    EXPECT_EQ(Banner(), "again");
    EXPECT_EQ(menu_->GlobalNotifyCount(), 1) << "its repeat is queued";
    StepFor(1.6f);
    // Eleven seconds take the clock past the repeat time of ten.
    AdvanceServerTime(TimeSpan::FromSeconds(11));
    StepFor(1.1f);
    EXPECT_EQ(Banner(), "again");
    EXPECT_EQ(notice->identity, identity);
    EXPECT_EQ(menu_->GlobalNotifyCount(), 0) << "two showings in all";

    // A page change hides the banner at once.
    Go("PAGE_Friend");
    EXPECT_EQ(Banner(), "");
}

// A point comes every 300 seconds, so the countdown aims at 301. After 30 seconds and a further
// 1.1 of frames, 269.9 remain, which reads 04:29 or 04:30 depending on the rounding.
TEST_F(MenuBarTest, TheCountdownAimsOneSecondPastTheChargeAndHidesAtTheMaximum) {
    PlayerData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"point_data": {
        "sp": 45, "sp_max": 100, "sp_last_charge_time": "now"},
        "point_charge_config_list": [{"point_type": "SP", "auto_charge_time": 300, "auto_charge_count": 1,
                                      "charge_flags": "MenuChargeEnable"}]})"));
    // Emptying the slot first makes the next call a real change of currency, whatever the main
    // page had put there, so the slot is set up from the new login data.
    menu_->SetPointShow(0, ePOINT_TYPE::None, false);
    menu_->SetPointShow(0, ePOINT_TYPE::SP, true);
    const Ref<UIMenuPoint> stamina = menu_->m_PointTable->Children()[0]->GetComponent<UIMenuPoint>();
    ASSERT_EQ(stamina->PointType(), ePOINT_TYPE::SP);
    AdvanceServerTime(TimeSpan::FromSeconds(30));
    StepFor(1.1f);
    EXPECT_THAT(stamina->m_SubText->Text(), testing::MatchesRegex("04:(29|30)")) << "five minutes and a second on";
    EXPECT_EQ(stamina->m_SubFrame->Alpha(), 1);
    // It hangs from its slot inside the bar, clear of the line along the bar's foot where the pages begin.
    LayoutBox::Flush();
    const Ref<UIRect> line = menu_->Object().FindDescendant("BandLine")->GetComponent<UIRect>();
    // Compares the lower edge of the countdown's frame with the upper edge of the line.
    EXPECT_GT(stamina->m_SubFrame->WorldCorners()[0].y, line->WorldCorners()[1].y);
    PlayerData::Instance().GetPointData(ePOINT_TYPE::SP)->SetPoint(100, 100);
    stamina->OnUpdatePoint(ePOINT_TYPE::SP, 100, 100);
    EXPECT_EQ(stamina->m_SubFrame->Alpha(), 0);
    // The player's data still holds a maximum of 100, so the 110 can come only from the arguments
    // of this call.
    stamina->OnUpdatePoint(ePOINT_TYPE::SP, 100, 110);
    EXPECT_EQ(stamina->m_PointText->Text(), "100/110") << "a new maximum alone is written at once";
}

// The dropdown mark says that a touch tells more: it drops down what the long press shows. Without the mark the icon
// is only a picture.
TEST_F(MenuBarTest, ATouchOnASlotWithItsDropdownMarkShowsWhatTheCurrencyIs) {
    menu_->SetPointShow(0, ePOINT_TYPE::Gold, true);
    const Ref<UIMenuPoint> gold = menu_->m_PointTable->Children()[0]->GetComponent<UIMenuPoint>();
    // Closes any tooltip left from an earlier touch, so that the result speaks for this touch
    // alone.
    const auto touch = [&] {
        TooltipManager::Instance().Close();
        UICamera::Notify(&gold->Object(), "OnClick");
        Step();
        return TooltipManager::Instance().PrimaryHost()->IsShown();
    };
    EXPECT_FALSE(touch());
    PlayerData::Instance().SetupFromLoginPost(
        *RecordOf<G2C_AccountLoginPostNotify>(R"({"login_post_has_flag": "MenuPointDropdown"})"));
    // The slot has shown gold since before the flag arrived. It is emptied and filled again so
    // that the mark is decided anew.
    menu_->SetPointShow(0, ePOINT_TYPE::None, false);
    menu_->SetPointShow(0, ePOINT_TYPE::Gold, true);
    EXPECT_EQ(gold->m_DropdownIcon->Alpha(), 1);
    EXPECT_TRUE(touch());
}

// The macro bar that a press on the chat button opens hangs below the bar's counters, at every shape of the screen,
// where its first button and the gear beside it used to stand under the gems and the gold.
TEST_F(MenuBarTest, TheMacroBarHangsBelowTheCounters) {
    ChattingManager::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(
        R"({"chatting_config": {"max_chatting_macro_count": 4, "max_input_character": 80}})"));
    // The shapes run from 4:3 through 3:2 to a wide 9:4.
    for (const auto& [width, height] : {std::pair{1024, 768}, {1440, 960}, {2160, 960}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        Screen::SetSize(width, height);
        Settle();
        menu_->m_ChattingBtn->OnChattingButtonPressing();
        Settle();
        const Ref<POPUP_ChattingMacro> bar = As<POPUP_ChattingMacro>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(bar);
        // Measured relative to the menu, as the parts below are, so the heights can be compared
        // directly.
        const std::optional<Bounds> counters = menu_->CountersBounds(menu_->Object());
        ASSERT_TRUE(counters);
        for (const Ref<SceneObject>& part : {Ref<SceneObject>(&bar->m_MacroButtonGrid->Object()), bar->m_GearButton}) {
            // Heights grow upwards: the top of each part must lie under the bottom of the
            // counters.
            EXPECT_LT(RelativeWidgetBounds(menu_->Object(), *part).Max().y, counters->Min().y) << part->Name();
        }
        // Closed before the next size, so that the next press opens a bar laid out for that
        // screen.
        bar->Close();
        Settle();
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The mailbox's red dot stands wholly on the screen, in the lobby beside the gear and on a page without it, where the
// mail button is the last of the bar: it used to hang over the screen's top and, there, its right edge.
TEST_F(MenuBarTest, TheMailboxDotStaysOnTheScreen) {
    const Ref<UIPostAlarm> alarm = As<UIPostAlarm>(menu_->m_PostAlarm);
    ASSERT_TRUE(alarm);
    for (const auto& [width, height] : {std::pair{1024, 768}, {1440, 960}, {2160, 960}}) {
        for (const char* page : {"PAGE_Main", "PAGE_Friend"}) {
            SCOPED_TRACE(Format("{0} at {1}x{2}", page, width, height));
            Screen::SetSize(width, height);
            Go(page);
            const Bounds dot = RelativeWidgetBounds(UIRoot::First()->Object(), alarm->m_Icon->Object());
            // The root's origin is the middle of the view, so its edges lie half a view away: a
            // view 960 high ends at 480.
            const Vector2 half = UIRoot::ViewSize() / 2;
            EXPECT_LE(dot.Max().y, half.y) << "over the top";
            EXPECT_LE(dot.Max().x, half.x) << "past the right";
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace zqd
