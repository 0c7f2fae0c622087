/*
 * Drives the game's main object through page loads, popups, the back key, disconnects, relogins,
 * links, toasts and banners, and checks what the player would see. The pages and the menu are
 * doubles registered as templates by the fixture; they write what happens to them into one shared
 * list of steps. A typical test goes to a page, makes one call or posts one input event, lets
 * frames run, and then reads that list, the popups or the widgets. The fixture's Go clears the
 * list after its load, so a test sees just the steps that follow its last Go. A test that cares
 * about the steps of a load itself asks for it through LoadPage.
 */
#include "base/files.h"
#include "base/resources.h"
#include "base/text.h"
#include "engine/assets/asset_store.h"
#include "engine/debug_gui/debug_console.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/window/input.h"
#include "engine/window/screen.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/global_data.h"
#include "system/save/save_main_data.h"
#include "tests/support/game/client_run.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "ui/alarm_manager.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/popup_number_input.h"
#include "ui/loading_manager.h"
#include "ui/services/game_menu.h"
#include "ui/services/page_roles.h"
#include "ui/services/tutorial.h"
#include "ui/set_resolution.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_arrange.h"

namespace zqd {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ErrorCode = GameMain::ErrorCode;

// Shared by the doubles and by callbacks inside the tests. Order matters in it: the tests compare
// the whole list with ElementsAre, so an extra or missing note fails them too.
List<std::string> steps;

// Two boxes share some of the screen.
bool Overlap(const Bounds& a, const Bounds& b) {
    // On each axis the shared length is the smaller maximum less the larger minimum: spans 0 to 10
    // and 8 to 20 share 10 - 8 = 2, while 0 to 10 and 12 to 20 give -2. Edges that merely touch
    // give 0 and do not count. Depth is ignored.
    const Vector3 both = MinOf(a.Max(), b.Max()) - MaxOf(a.Min(), b.Min());
    return both.x > 0 && both.y > 0;
}

// The vector needs one entry for each pixel, 8 x 8 = 64, so its length has to change along with
// the size.
Shared<Texture> Picture(Color color) {
    const auto texture = MakeShared<Texture>(8, 8);
    texture->SetPixels32(std::vector<Color32>(64, color.ToBytes()));
    return texture;
}

// Notes its steps. The parameter "bad" is refused, and "fail" fails.
class NotingPage : public PageBase, public BattlePageRole {
    ZQD_COMPONENT(NotingPage, PageBase);

public:
    // The whole text becomes a single parameter and stays a string, which is why the link test
    // expects "3" and not the number 3.
    ValueList ConvertShortcutParams(const std::string& text) override { return {text}; }
    bool CheckValidParam(const ValueList& params) override { return !params.Contains("bad"); }
    // Read at the moment the page is asked to be left, so a test can change the answer of a live
    // page by setting the field between two loads.
    ePageExitConfirmType PageExitConfirmType(bool) override { return exit; }
    std::string GetPageExitConfirmMessage(bool) override { return "Stay a while"; }
    void EndInit() override {
        // Noted before the throw, so a page that fails still shows that its EndInit ran.
        Note("EndInit");
        if (mParams.Contains("fail")) throw Error("broken page");
    }
    void BeginFinished() override { Note("BeginFinished"); }
    void OnDestroyPage() override { Note("Destroy"); }
    void OnReActive(const std::string&, bool) override { Note("ReActive"); }
    void DoPause(bool) override { Note("Pause"); }
    // Every page in these tests is of this class and gives these same values, the lobby included.
    // Where PAGE_Main and PAGE_Battle are treated differently, the difference cannot come from the
    // page's class.
    eBattleMode BattleMode() const override { return eBattleMode::WorldDungeon; }
    int64_t BattleKey() const override { return 1; }
    void NoteFastRelogin() override { Note("FastRelogin"); }

    // With None the page is left without a question, which the plain Go calls rely on.
    ePageExitConfirmType exit = ePageExitConfirmType::None;

private:
    // Drops the five characters of "PAGE_", so PAGE_Shop notes "Shop.EndInit". A page template
    // with a name shorter than five characters would make substr throw.
    void Note(const char* step) { steps.Add(m_PageName.substr(5) + "." + step); }
};

class NotingMenu : public GameMenu {
    ZQD_COMPONENT(NotingMenu, GameMenu);

public:
    void SetMenuBar(const std::string& page, const Shared<WaitEventDelegate>&,
                    const Shared<CS_PageMainPointMenuData>&) override {
        // Keeps the last page the bar was set for, so a refused load can be shown to have left the
        // bar alone.
        set_for = page;
    }
    // Does not call the base, so the key is recorded and the page stays where it is.
    void OnClickBackPage() override { steps.Add("menu back"); }

    std::string set_for;
};

// Claims to be showing for as long as it is installed and so takes each back key; a test has to
// install nullptr again before the key can reach anything else.
class TalkingTutorial : public Tutorial {
public:
    bool IsShow() const override { return true; }
    void OnBackKey() override { steps.Add("talk"); }
};

// Counts the frames that reach it, and its freeing.
class PagePart : public Component {
    ZQD_COMPONENT(PagePart, Component);

public:
    ~PagePart() override { ++freed; }

    // Static, because they are read after the part itself has gone. They carry over from one test
    // to the next, so a test sets both to zero before it creates a part.
    static inline int updates = 0;
    static inline int freed = 0;

private:
    void OnUpdate() override { ++updates; }
};

ZQD_DESCRIBE(NotingPage) {}
ZQD_DESCRIBE(NotingMenu) {}
ZQD_DESCRIBE(PagePart) {}

// Starts every test on PAGE_Main with an empty list of steps. The templates must be registered
// before the first Go, since that load already builds a page from them.
class GameMainTest : public ShellTest {
protected:
    GameMainTest() {
        for (const char* name :
             {"PAGE_Main", "PAGE_Shop", "PAGE_RaidRoom", "PAGE_Battle", "PAGE_Title", "PAGE_Splash"}) {
            AddTemplate(name, R"(<Page class="NotingPage"/>)");
        }
        AddTemplate("UI_Menu", R"(<Node class="NotingMenu"/>)");
        Go("PAGE_Main");
    }

    static GameMain& Main() { return GameMain::Instance(); }
    // Returns once things have settled, whether the load went through or was refused, so the
    // caller has to check the current page where that matters. Steps of the load itself are lost
    // here.
    static void Go(const std::string& page, ValueList params = {}) {
        Main().LoadPage(page, params);
        Settle();
        steps.Clear();
    }
    static void Disconnect(int code, const std::string& message) {
        // The braces turn any integer into the enumeration, so codes without a named enumerator
        // can be tested as well.
        Main().OnServerDisconnected(VRL::ServerType::GameServer, ErrorCode{code}, message);
        Settle();
    }
    // Looked up anew on each call and found while inactive too, so tests can ask whether the
    // screen is hidden.
    static Ref<SceneObject> LoadingScreen() { return Main().Object().FindDescendant("Loading"); }
    static float Gauge() { return LoadingScreen()->GetComponentInChildren<UIProgressBar>()->GetValue(); }
};

TEST_F(GameMainTest, ALoadThatIsAskedForDuringAnotherWaits) {
    // The tab and the further parameters are joined into one list, so the page receives {"tab",
    // 2}.
    Main().LoadPageCheck("PAGE_Shop", "tab", {2});
    // Set between the two requests, the callback belongs to the second: the expected list holds
    // "done PAGE_Title" and no such note for PAGE_Shop.
    Main().SetLoadPageAsyncCompleteCallback([](const std::string& name) { steps.Add("done " + name); });
    Main().LoadPage("PAGE_Title");
    while (Main().CurrentPageName() != "PAGE_Shop") FrameLoop::Step();
    EXPECT_EQ(Main().CurrentPage()->Params(), (ValueList{"tab", 2}));
    // PAGE_Shop is already current here, but input stays locked because the load of PAGE_Title is
    // still waiting.
    EXPECT_TRUE(UICamera::LockInputNotify && Main().IsFromPageMain());
    Settle();
    // The order is the contract: the old page is destroyed before the next one runs EndInit, and
    // the callback comes between EndInit and BeginFinished. PAGE_Shop is opened in full although
    // it is left at once.
    EXPECT_THAT(steps, ElementsAre("Main.Destroy", "Shop.EndInit", "Shop.BeginFinished", "Shop.Destroy",
                                   "Title.EndInit", "done PAGE_Title", "Title.BeginFinished"));
}

TEST_F(GameMainTest, TheLeftPageStopsAtOnceAndIsFreedOnceNothingHasOpenedForAWhile) {
    // Resets the counters and hangs a part beneath the current page. The returned reference turns
    // empty when the page is left, which happens earlier than the freeing that the destructor
    // counts.
    const auto part_of_current_page = [] {
        PagePart::updates = PagePart::freed = 0;
        return SceneObject::Create("part", &Main().CurrentPage()->Object())->AddComponent<PagePart>();
    };
    Go("PAGE_Shop");
    const Ref<PagePart> part = part_of_current_page();
    Main().LoadPage("PAGE_Main");
    // -1 stands for "not left yet", as 0 would be a valid count of updates.
    int updates_when_left = -1;
    while (Main().HasPendingPageLoad()) {
        FrameLoop::Step();
        // Taken in the first frame that finds the reference empty. If the count is still the same
        // after the load, no frame reached the part once its page had been left.
        if (!part && updates_when_left < 0) updates_when_left = PagePart::updates;
    }
    EXPECT_EQ(steps.First(), "Shop.Destroy");
    EXPECT_GE(updates_when_left, 1);
    EXPECT_EQ(PagePart::updates, updates_when_left);
    // Leaving and freeing are separate: one frame after the load the part's memory is still held,
    // and within the next second it is released.
    FrameLoop::Step();
    EXPECT_EQ(PagePart::freed, 0);
    FrameLoop::StepFor(1);
    EXPECT_EQ(PagePart::freed, 1);

    // Changes that come sooner free it once two pages wait.
    part_of_current_page();
    // The part hangs under PAGE_Main, which the first change leaves; the second leaves PAGE_Shop.
    // The check at the top of the third round still finds 0, and the third change frees the part.
    // The loop steps frames itself instead of using Go, so that a round runs no longer than its
    // load.
    for (const char* page : {"PAGE_Shop", "PAGE_Battle", "PAGE_RaidRoom"}) {
        EXPECT_EQ(PagePart::freed, 0);
        Main().LoadPage(page);
        FrameLoop::Step();
        while (Main().HasPendingPageLoad()) FrameLoop::Step();
        EXPECT_EQ(Main().CurrentPageName(), page);
    }
    EXPECT_EQ(PagePart::freed, 1);
}

TEST_F(GameMainTest, APopupThatAPageChangeClosesStopsAtOnceAndIsFreedWithThePageLeft) {
    Go("PAGE_Shop");
    POPUP_Message::OpenPopup("Leave it open");
    Settle();
    ASSERT_TRUE(PopupShows("Leave it open"));
    PagePart::updates = PagePart::freed = 0;
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    // The part hangs under the popup, not under the page, so its end shows what became of the
    // popup.
    const Ref<PagePart> part = SceneObject::Create("part", &popup->Object())->AddComponent<PagePart>();
    Main().LoadPage("PAGE_Main");
    int updates_when_closed = -1;
    while (Main().HasPendingPageLoad()) {
        FrameLoop::Step();
        if (!part && updates_when_closed < 0) updates_when_closed = PagePart::updates;
    }
    // Zero is allowed, as the popup may close before the part's first update; -1 would mean that
    // the reference never turned empty during the load.
    EXPECT_GE(updates_when_closed, 0);
    EXPECT_EQ(PagePart::updates, updates_when_closed);
    EXPECT_EQ(TopPopup(), "");
    FrameLoop::Step();
    EXPECT_EQ(PagePart::freed, 0);
    FrameLoop::StepFor(1);
    EXPECT_EQ(PagePart::freed, 1);
}

TEST_F(GameMainTest, ARefusedLoadLeavesThePageUsable) {
    const Ref<PageBase> page = Main().CurrentPage();
    // Three kinds of refusal: a page without a template, the current page asked for again with a
    // refused parameter, and another page with a refused parameter.
    for (const char* name : {"PAGE_Missing", "PAGE_Main", "PAGE_Shop"}) {
        std::string reported;
        // The callback writes to a local of this round. That holds because Go settles before the
        // round ends, so the callback has run by then. A refused load reports its name just as a
        // finished one does.
        Main().SetLoadPageAsyncCompleteCallback(Unowned([&](const std::string& page) { reported = page; }));
        Go(name, {"bad"});
        EXPECT_EQ(reported, name);
        EXPECT_TRUE(Main().CurrentPage() == page);
        // Without the release of the input lock the player would be stuck on a page that looks
        // normal.
        EXPECT_FALSE(UICamera::LockInputNotify || Main().PageLoadProgress());
        EXPECT_EQ(As<NotingMenu>(Main().GetGameMenu())->set_for, "PAGE_Main");
    }
    EXPECT_TRUE(PopupShows("PAGE_Shop"));
}

TEST_F(GameMainTest, APageMayAskOrRefuseToBeLeft) {
    Go("PAGE_RaidRoom");
    const Ref<NotingPage> room = As<NotingPage>(Main().CurrentPage());
    // Cannot shows the page's message as a toast and offers no choice; Confirm, below, asks with
    // two buttons.
    room->exit = PageBase::ePageExitConfirmType::Cannot;
    Go("PAGE_Main");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Stay a while");
    room->exit = PageBase::ePageExitConfirmType::Confirm;
    Go("PAGE_Main");
    Press("No");
    // The reference would be empty had the page been destroyed, so this shows that "No" kept the
    // very same page.
    EXPECT_TRUE(room);
    Go("PAGE_Main");
    Press("Yes");
    EXPECT_EQ(Main().CurrentPageName(), "PAGE_Main");
}

TEST_F(GameMainTest, ARelayKeepsOneLoadingScreenWhoseGaugeNeverFalls) {
    // The relay takes the name of the target first and hands on the rest: {"PAGE_Main", 5} opens
    // PAGE_Main with {5}.
    Main().LoadPage("PAGE_PageRelay", {"PAGE_Main", 5});
    while (!LoadingScreen()->ActiveSelf()) FrameLoop::Step();
    for (float shown = 0; LoadingScreen()->ActiveSelf(); FrameLoop::Step()) {
        // The exchange stores the present value and returns the one from the frame before. With
        // 0.3 stored and the gauge at 0.4, it compares 0.4 >= 0.3 and keeps 0.4 for the next
        // frame.
        ASSERT_GE(Gauge(), std::exchange(shown, Gauge()));
    }
    EXPECT_EQ(Main().CurrentPageName(), "PAGE_Main");
    EXPECT_EQ(Main().CurrentPage()->Params(), ValueList{5});

    // The target refuses "bad" after the relay has begun, and the loading screen has to go away in
    // that case too.
    Go("PAGE_PageRelay", {"PAGE_Shop", "bad"});
    EXPECT_FALSE(LoadingScreen()->ActiveSelf());
}

// On each shape of screen the gauge stands 30 units above the bottom edge, and the tip runs almost across it.
TEST_F(GameMainTest, TheLoadingGaugeStandsAboveTheBottomEdgeAndTheTipSpansTheScreen) {
    // The lower left corner of the widget in world space, so that widgets under different parents
    // can be compared.
    const auto bottom = [](const char* name) {
        const Ref<SceneObject> object = LoadingScreen()->FindDescendant(name);
        return object->TransformPoint(Vector3(object->GetComponent<UIWidget>()->LocalRect().Min())).y;
    };
    // One screen narrower than 3:2 and one much wider, 1.33 and 2.22 to 1.
    for (const auto& [width, height] : {std::pair{1024, 768}, {2400, 1080}}) {
        Screen::SetSize(width, height);
        FrameLoop::StepFor(0.1f);
        Main().LoadPage("PAGE_PageRelay", {"PAGE_Shop"});
        // The limit of 100 frames turns a loading screen that never appears into a failed
        // assertion instead of an endless loop.
        for (int frames = 0; !LoadingScreen()->ActiveSelf() && frames < 100; ++frames) FrameLoop::Step();
        ASSERT_TRUE(LoadingScreen()->ActiveSelf());
        const Ref<UIWidget> frame = LoadingScreen()->FindDescendant("m_LoadingFrame")->GetComponent<UIWidget>();
        // The world length of one unit of the frame. Dividing by it turns the distance in world
        // space back into interface units, so the expected 30 holds at either screen size.
        const float unit = frame->Object().TransformPoint({1, 0, 0}).x - frame->Object().TransformPoint({}).x;
        EXPECT_NEAR((bottom("m_LoadingGaugeBG") - bottom("m_LoadingFrame")) / unit, 30, 0.01f) << width;
        EXPECT_EQ(LoadingScreen()->FindDescendant("m_LoadingText")->GetComponent<UIWidget>()->Width(),
                  frame->Width() - 20)
            << width;
        // Lets the load finish, so the next round changes the screen size with the loading screen
        // closed.
        Settle();
    }
}

// Once the new page stands, the pictures that only the old page and the loading screen drew leave the graphics device;
// one that both pages draw stays.
TEST_F(GameMainTest, APageChangeLetsGoWhatOnlyTheOldPageAndTheLoadingDrew) {
    const TempFolder folder;
    WriteFileAtomically(folder / "Images/OldPage.png", Picture(Color::Red())->EncodeToPNG());
    WriteFileAtomically(folder / "Images/Everywhere.png", Picture(Color::Blue())->EncodeToPNG());
    // Makes the folder's files loadable by their path without the extension, as in
    // "Images/OldPage". The root is removed at the end, before the folder goes out of scope.
    Resources::AddRoot(folder.Path());
    // The texture is returned and held by the test, so the object outlives its widget and
    // IsOnDevice can still be asked after the page has gone.
    const auto picture_under = [&](const Ref<SceneObject>& parent, const char* path) {
        const Ref<UITexture> widget = Add<UITexture>({}, parent);
        widget->SetMainTexture(Assets::Load<Texture>(path));
        widget->SetDimensions(100, 100);
        return widget->MainTexture();
    };
    // Loads a page while shooting each frame, and returns the picture the loading screen had when
    // it was first seen active. The result is null if the screen never came up, which the last
    // part of the test rules out before using it.
    const auto go_drawn = [&](const std::string& page, ValueList params) {
        Main().LoadPage(page, std::move(params));
        Shared<Texture> loading;
        for (int frame = 0; Main().HasPendingPageLoad() && frame < 600; ++frame) {
            Shoot();
            if (!loading && LoadingScreen()->ActiveInHierarchy())
                loading = LoadingScreen()->GetComponentInChildren<QJUI_ImageLoader>()->GetTexture();
        }
        return loading;
    };
    Go("PAGE_Shop");
    const Shared<Texture> old_page = picture_under(&Main().CurrentPage()->Object(), "Images/OldPage");
    // Hung on the page's parent and not on the page, so it outlives the change and is drawn before
    // and after it.
    const Shared<Texture> everywhere = picture_under(Main().CurrentPage()->Object().Parent(), "Images/Everywhere");
    Shoot();
    ASSERT_TRUE(old_page->IsOnDevice());
    go_drawn("PAGE_Main", {});
    ASSERT_EQ(Main().CurrentPageName(), "PAGE_Main");
    EXPECT_FALSE(old_page->IsOnDevice());
    EXPECT_TRUE(everywhere->IsOnDevice());

    // Goes through the relay, which brings up the loading screen, so there is a loading picture to
    // follow.
    const Shared<Texture> loading = go_drawn("PAGE_PageRelay", {"PAGE_Shop"});
    ASSERT_EQ(Main().CurrentPageName(), "PAGE_Shop");
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->IsOnDevice());
    Resources::RemoveRoot(folder.Path());
}

TEST_F(GameMainTest, AFailingPageEndsInOneReportAndTheSplashPage) {
    Go("PAGE_Battle", {"fail"});
    Settle();
    // A second failure while the first is being reported must add neither an entry to the log nor
    // another popup; the list of errors below holds the first alone.
    Main().UnHandledException("another");
    Settle();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken page")));
    EXPECT_TRUE(PopupShows("broken page"));
    EXPECT_FALSE(LoadingScreen()->ActiveSelf());
    Press("OK");
    EXPECT_EQ(Main().CurrentPageName(), "PAGE_Splash");
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(GameMainTest, TheBackKeyGoesToTheTalkThePopupAndThenTheMenu) {
    PressBack();
    EXPECT_TRUE(PopupShows("leave the game"));
    // The tutorial is installed while the question about leaving is open. It takes the second
    // press, so the popup is still there for the third.
    Tutorial::Install(Main().Object().AddComponent<TalkingTutorial>());
    PressBack();
    Tutorial::Install(nullptr);
    PressBack();
    // The third press closes the question, and the page beneath is made active again; it does not
    // count as a yes, so no quit is requested.
    EXPECT_THAT(steps, ElementsAre("talk", "Main.ReActive"));
    EXPECT_FALSE(FrameLoop::IsQuitRequested());

    Go("PAGE_Shop");
    GameMain::LockInput(false, false);
    // Pressed under the input lock, so it is dropped and not kept for later: the two presses give
    // one "menu back".
    PressBack();
    GameMain::UnlockInput();
    PressBack();
    EXPECT_THAT(steps, ElementsAre("menu back"));
}

// A tooltip is the top thing: the key closes it alone, where it used to take the page or ask to leave the game with it.
TEST_F(GameMainTest, TheBackKeyClosesAnOpenTooltipAndNothingBehindIt) {
    TooltipManager& tooltips = TooltipManager::Instance();
    // The two pages answer the bare key differently, PAGE_Main with a question and PAGE_Shop
    // through the menu, so both an unwanted popup and an unwanted step are looked for.
    for (const char* page : {"PAGE_Main", "PAGE_Shop"}) {
        SCOPED_TRACE(page);
        Go(page);
        tooltips.ShowHelpTooltip("Gold buys everything in the market.");
        Settle();
        ASSERT_TRUE(tooltips.PrimaryHost()->IsShown());
        PressBack();
        EXPECT_FALSE(tooltips.PrimaryHost()->IsShown());
        EXPECT_EQ(TopPopup(), "");
        EXPECT_THAT(steps, ElementsAre());
    }
    // The last round ended on PAGE_Shop, so the key now ends up at the menu.
    PressBack();
    EXPECT_THAT(steps, ElementsAre("menu back")) << "with the tooltip gone the key reaches the page again";
}

// The developer's console stands above the game: the back key closes it alone, and then reaches the game again.
TEST_F(GameMainTest, TheBackKeyClosesAnOpenConsoleAndNothingBehindIt) {
    const Ref<DebugConsole> console = DebugConsole::Create(&UIRoot::First()->Object());
    console->ShowPanel(true);
    const auto escape = [] {
        Input::Post(InputEvent::KeyDown(KeyCode::Escape));
        Settle();
    };
    escape();
    EXPECT_FALSE(console->IsPanelShown());
    // PAGE_Main is current, where a key that got past the console would have opened the question
    // about leaving.
    EXPECT_EQ(TopPopup(), "") << "no question waits behind it";
    escape();
    EXPECT_TRUE(PopupShows("leave the game"));
}

TEST_F(GameMainTest, EachDisconnectCodeHasItsPopupAndItsWayOut) {
    const std::string long_text = Repeat("x", 120);
    // Each row holds the code and message that arrive, the text the popup must show, the button to
    // press and the page it leads to.
    const struct {
        int code;
        std::string message, shows, button, page;
    } cases[] = {
        {14, long_text, long_text, "OK", "PAGE_Title"},
        {115, long_text, long_text, "OK", "PAGE_Title"},
        {4711, long_text, Repeat("x", 100) + "...", "OK", "PAGE_Title"},
        {108, "", "login has expired", "OK", "PAGE_Title"},
        {106, "Full", "Full", "OK", "PAGE_Splash"},
        {-100, "Oops", "Oops (ClientException)", "OK", "PAGE_Splash"},
        {107, "Closed| http://a.example |true", "Read the notice", "To the title", "PAGE_Title"},
    };
    // The message is shown whole for 14 and 115, while for 4711 its 120 characters are cut to 100
    // and "..." is added. An empty message for 108 gets a text of its own. For 107 the bars split
    // the message, and the address gives the popup its notice to read.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        Disconnect(test.code, test.message);
        EXPECT_TRUE(PopupShows(test.shows));
        Press(test.button);
        EXPECT_EQ(Main().CurrentPageName(), test.page);
        // Goes back to PAGE_Main so that the next code starts from the same page.
        Go("PAGE_Main");
    }
    // These codes open no popup at all.
    for (const int code : {0, 12, -102, -103}) Disconnect(code, "");
    EXPECT_EQ(TopPopup(), "");

    // A player reads plain words; the code and the connection's own words are in the log.
    LogCapture log;
    Disconnect(4711, "Closed");
    EXPECT_FALSE(PopupShows("4711"));
    EXPECT_TRUE(log.Has("Closed (code 4711)"));
    Press("OK");
    Go("PAGE_Main");
    Disconnect(-101, "Connect failed");
    EXPECT_TRUE(PopupShows("The server cannot be reached."));
    EXPECT_FALSE(PopupShows("Connect failed") || PopupShows("-101"));
    EXPECT_TRUE(log.Has("Connect failed (code -101)"));
    Press("Reconnect");

    // The message ends in a bar with no address behind it, so there is no notice to open and the
    // player is asked to try again.
    Disconnect(-1001, "Closed|");
    Press("Read the notice");
    EXPECT_TRUE(PopupShows("Try again"));
    // Arrives while the popup before it is still open. The game quits for this code, but not
    // before the player has pressed OK.
    Disconnect(19, "Banned");
    EXPECT_FALSE(PopupShows("Contact support") || FrameLoop::IsQuitRequested());
    Press("OK");
    EXPECT_TRUE(FrameLoop::IsQuitRequested());
}

TEST_F(GameMainTest, OnlyAFullReloginLeavesThePage) {
    const auto relogin = [](eLoginProgress progress) {
        Main().OnRelogin(true, progress, ErrorCode::Normal, "");
        Settle();
    };
    // Turns empty when the page is destroyed, so it tells a page that stayed from a new one of the
    // same name, which CurrentPageName could not.
    const Ref<PageBase> lobby = Main().CurrentPage();
    relogin(eLoginProgress::FastFinished);
    EXPECT_TRUE(lobby);
    relogin(eLoginProgress::Finished);
    EXPECT_FALSE(lobby);

    Go("PAGE_Battle");
    // In a battle a fast relogin is just passed on to the page. A full one pauses it and leaves
    // for PAGE_Main once the player presses OK.
    relogin(eLoginProgress::FastFinished);
    EXPECT_THAT(steps, ElementsAre("Battle.FastRelogin"));
    steps.Clear();
    relogin(eLoginProgress::Finished);
    EXPECT_THAT(steps, ElementsAre("Battle.Pause"));
    Press("OK");
    EXPECT_EQ(Main().CurrentPageName(), "PAGE_Main");
}

TEST_F(GameMainTest, TheReportHoldsTheBugsAndTheLastActions) {
    // Called for its side effect: with true the report is emptied as it is read, so nothing noted
    // earlier gets into this test. The last line checks the same rule.
    GameMain::BugToString(true);
    GameMain::AddCriticalBug("no atlas");
    // Writes 22 actions, numbered 0 to 21. The report begins with 1, so the oldest entry has been
    // dropped, while the bug stands ahead of the actions.
    for (int i = 0; i < 22; ++i) GameMain::AddGameActionLog(eGAME_ACTION_LOG_TYPE::PO, {ToText(i), "x"});
    EXPECT_THAT(GameMain::BugToString(true), testing::StartsWith("no atlas\n[PO][00:00]:1,x->[PO][00:00]:2,x->"));
    EXPECT_EQ(GameMain::BugToString(true), "");
}

TEST_F(GameMainTest, LinksReachPagesAndOnlyWebAddresses) {
    for (const char* text :
         {"[plug]1", "httpx:run", "[zqdweb]file:///etc/passwd", "[game]nothing", "[game]POPUP_GemStore|7"}) {
        EXPECT_FALSE(Main().OpenURLText(text)) << text;
        // A refused link must also start no popup load, as the return value alone would not show
        // that.
        EXPECT_FALSE(PopupManager::Instance().PopupLoadProgress()) << text;
    }
    // The tag is matched whatever its case and is cut off the address. This one also asks for the
    // hide-for-today check.
    EXPECT_TRUE(Main().OpenURLText("[ZQDWEBHT]http://127.0.0.1:1/a"));
    const auto request = As<WebviewPopupProperty>(PopupManager::Instance().LoadingPopup()->GetProperty());
    EXPECT_THAT(request->m_URLList, ElementsAre("http://127.0.0.1:1/a"));
    EXPECT_TRUE(request->m_ShowHideToday);

    Main().OpenURLText("[game]PAGE_Shop|3");
    Settle();
    EXPECT_EQ(Main().CurrentPage()->Params(), ValueList{"3"});
}

// A page that the player opens in the desktop's browser says where it went, or that no browser took it and where the
// page is; a page shown by itself with the hide-for-today check opens without a word.
TEST_F(GameMainTest, APageOpenedInTheBrowserSaysSo) {
    const TempFolder with_opener;
    WriteFileAtomically(with_opener / "xdg-open", std::string("#!/bin/sh\nexit 0\n"));
    std::filesystem::permissions(with_opener / "xdg-open", std::filesystem::perms::owner_all);
    // Stays empty, so with PATH set to it no opener can be found.
    const TempFolder without_opener;
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string search_path = std::getenv("PATH");
    const struct {
        const TempFolder& path;
        bool hide_today_check;
        const char* toast;
    } cases[] = {{with_opener, false, "The page opens in your web browser."},
                 {without_opener, false,
                  "No web browser answered, so the page did not open. It is at http://127.0.0.1:1/news.html"},
                 {with_opener, true, ""}};
    for (const auto& [path, hide_today_check, toast] : cases) {
        // Closes the toast of the round before; otherwise the row that expects no text could find
        // the earlier one.
        AlarmManager::Instance().CloseAlarm();
        setenv("PATH", path.Path().c_str(), 1);
        EXPECT_TRUE(Main().OpenURLText("http://127.0.0.1:1/news.html", hide_today_check, {}));
        // Restored right after the call, so the opener has to be looked up within OpenURLText
        // itself.
        setenv("PATH", search_path.c_str(), 1);
        EXPECT_EQ(AlarmManager::Instance().ShownText(), toast);
        // The word outlasts a plain toast, as the browser comes up over the game.
        FrameLoop::StepFor(AlarmManager::Instance().GetAlarmTime() + 1);
        EXPECT_EQ(AlarmManager::Instance().ShownText(), toast);
    }
}

TEST_F(GameMainTest, RecoveryIsOfferedOnceAndAgainAfterAPageSwitch) {
    Main().SetRecoveryResourceEnabled(true);
    // The same bundle fails twice, but the saved list gets one entry. The popup names it without
    // folder and extension, "i_card".
    for (int i = 0; i < 2; ++i) Main().OnAssetbundleLoadFailed("bundle/i_card.vexpak");
    Settle();
    EXPECT_TRUE(PopupShows("(i_card)"));
    EXPECT_EQ(PopupManager::Instance().NextPopupPanelDepth(), 550);
    EXPECT_EQ(SaveMainData::Instance().AssetbundleFailedList().Count(), 1);

    // The page switch allows a new offer; the first popup was never answered.
    Go("PAGE_Shop");
    Main().OnAssetbundleLoadFailed("bundle/i_map.vexpak");
    Settle();
    EXPECT_TRUE(PopupShows("(i_map)"));
}

TEST_F(GameMainTest, ARestoreRunsItsHandlerOnceAtTheLatestAfterAMinute) {
    int finished = 0;
    // Without a handler there is nobody to tell, so no restore is started.
    EXPECT_FALSE(Main().CheckIAPRestoreSilent(nullptr, false, false));
    EXPECT_TRUE(Main().CheckIAPRestoreSilent(Unowned([&] { ++finished; }), false, true));
    // Moves the clock past the minute instead of waiting for it; the short step afterwards gives
    // the check a frame to run in. The restore may also have ended sooner, and the count must be 1
    // either way.
    DateTime::AdvanceClock(TimeSpan::FromSeconds(61));
    FrameLoop::StepFor(0.1f);
    EXPECT_EQ(finished, 1);
}

TEST_F(GameMainTest, TheGaugeAddsUpItsShares) {
    LoadingManager& screen = LoadingManager::Instance();
    // Refused because no loading screen is open yet.
    EXPECT_FALSE(screen.ChangeStepValue({1}));
    ASSERT_TRUE(screen.Show("PAGE_Battle", "", false, "", {0.1f, 0.5f, 0.2f, 0.2f}));
    screen.SetLoadingStep(1);
    screen.SetLoadingStep(2);
    screen.SetLoadingGaugeValue(0.5f);
    FrameLoop::Step();
    // At step 2 the first two shares are complete, 0.1 + 0.5 = 0.6, and half of the third adds 0.5
    // * 0.2 = 0.1, which gives 0.7.
    EXPECT_FLOAT_EQ(Gauge(), 0.7f);
}

TEST_F(GameMainTest, LateRepliesBringUpTheOverlayUntilAllAreIn) {
    LoadingManager& screen = LoadingManager::Instance();
    const Ref<SceneObject> overlay = Main().Object().FindDescendant("NetworkLoading");
    // The same packet is awaited twice, and the waits are counted: it takes two replies to 7 to
    // close the overlay.
    for (int i = 0; i < 2; ++i) screen.WaittingPacket(7);
    // The two steps, to 1.9 and then 2.1 seconds, bracket the moment at which the overlay comes
    // up.
    FrameLoop::StepFor(1.9f);
    EXPECT_FALSE(overlay->ActiveSelf());
    FrameLoop::StepFor(0.2f);
    screen.ReceivedPacket(7);
    // Nobody waits for 8, so this reply must not be taken for the missing one.
    screen.ReceivedPacket(8);
    EXPECT_TRUE(overlay->ActiveSelf());
    screen.ReceivedPacket(7);
    EXPECT_FALSE(overlay->ActiveSelf());
}

// A toast stays whole for two seconds after it has come in, long enough to read a line; repeated, it comes in each
// time again.
TEST_F(GameMainTest, AToastWrapsStaysToBeReadAndRepeats) {
    AlarmManager& alarms = AlarmManager::Instance();
    const Ref<UIWidget> frame = Main().m_CommonRoot->Find("Alarm/m_Frame")->GetComponent<UIWidget>();
    alarms.Show(Repeat("word ", 200));
    EXPECT_EQ(frame->Width(), 1440);
    // The text is wrapped at the full width and makes the frame grow; 100 is the height with one
    // line, as the short toast below shows.
    EXPECT_GT(frame->Height(), 100);
    FrameLoop::StepFor(2.4f);
    EXPECT_EQ(frame->Alpha(), 1);
    EXPECT_EQ(alarms.GetAlarmTime(), 3);
    alarms.ShowRepeat(3, "word");
    EXPECT_EQ(frame->Height(), 100);
    // With the 3 seconds checked above, this is 3 * 3 - 0.6 = 8.4 seconds in, or 2.4 into the
    // third showing, where a toast is still whole. One second more is past the end at 9.
    FrameLoop::StepFor(3 * alarms.GetAlarmTime() - 0.6f);
    EXPECT_EQ(frame->Alpha(), 1);
    FrameLoop::StepFor(1);
    EXPECT_EQ(alarms.ShownText(), "");
}

TEST_F(GameMainTest, BannersShowOneAtATimeAndOnlyWhileEnabled) {
    AlarmManager& alarms = AlarmManager::Instance();
    const Ref<UIWidget> frame =
        Main().m_CommonRoot->Find("CompleteNotification/Place/m_Frame")->GetComponent<UIWidget>();
    alarms.SetEnabledCompleteNotification(false);
    // Added while banners are disabled: nothing shows, yet the entries are kept and come up after
    // enabling.
    for (const int id : {1, 9999, 2}) alarms.AddCompleteAchievement(id, 1);
    EXPECT_EQ(frame->Alpha(), 0);
    alarms.SetEnabledCompleteNotification(true);
    FrameLoop::StepFor(4);
    EXPECT_EQ(frame->Alpha(), 1);
    FrameLoop::StepFor(2);
    EXPECT_EQ(frame->Alpha(), 0);
}

// A banner closed in the middle of coming in goes back to its rest, so that the next one comes in to the same place.
TEST_F(GameMainTest, ABannerCutShortRestsWhereTheNextOneComesIn) {
    AlarmManager& alarms = AlarmManager::Instance();
    const Ref<SceneObject> frame = Main().m_CommonRoot->Find("CompleteNotification/Place/m_Frame");
    // The marker object holds the resting place, so the test follows the layout instead of fixed
    // numbers.
    const Vector3 rest = Main().m_CommonRoot->Find("CompleteNotification/Place/DeActivePosition")->LocalPosition();
    alarms.AddCompleteAchievement(1, 1);
    FrameLoop::StepFor(0.1f);
    // Makes sure that the banner is under way; closing one that already rests would prove nothing.
    ASSERT_NE(frame->LocalPosition(), rest);
    alarms.ForcedCompleteNotificationClose();
    EXPECT_EQ(frame->LocalPosition(), rest);
    alarms.AddCompleteAchievement(1, 1);
    FrameLoop::StepFor(1);
    EXPECT_EQ(frame->LocalPosition(), rest);
}

// Over a popup a banner stands where it covers none of the popup's words, here a title where it rests, whether the
// popup was there first or opens while the banner stays; without a popup it rests at the top.
TEST_F(GameMainTest, ABannerOverAPopupCoversNoneOfItsWords) {
    AlarmManager& alarms = AlarmManager::Instance();
    const Ref<SceneObject> frame = Main().m_CommonRoot->Find("CompleteNotification/Place/m_Frame");
    const Vector3 rest = Main().m_CommonRoot->Find("CompleteNotification/Place/DeActivePosition")->LocalPosition();
    // Measured before any banner has been asked for, while the frame still stands at its rest.
    const Bounds at_rest = AbsoluteWidgetBounds(*frame);
    const auto open_popup = [&] {
        POPUP_Message::OpenPopup("Leave it open");
        Settle();
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        const Ref<UILabel> title = SceneObject::Create("Title", &popup->Object())->AddComponent<UILabel>();
        title->SetText("A title where the banner rests");
        title->Object().SetPosition(at_rest.center);
        // A frame has to pass before the new label's bounds can be used. The check that follows
        // makes sure that the title really is in the way, as the test would otherwise pass without
        // the banner moving.
        FrameLoop::Step();
        EXPECT_TRUE(Overlap(AbsoluteWidgetBounds(title->Object()), at_rest));
        return popup;
    };
    const auto expect_clear_of = [&](const Ref<PopupBase>& popup) {
        const Bounds banner = AbsoluteWidgetBounds(*frame);
        for (const Ref<UILabel>& label : popup->Object().GetComponentsInChildren<UILabel>()) {
            // Labels that are empty or inactive draw nothing, so a banner may stand over them.
            if (label->Text().empty() || !label->Object().ActiveInHierarchy()) continue;
            EXPECT_FALSE(Overlap(banner, AbsoluteWidgetBounds(label->Object()))) << label->Text();
        }
        // A banner pushed off the screen would be clear of every word too, so it must also still
        // overlap the screen.
        EXPECT_TRUE(Overlap(banner, AbsoluteWidgetBounds(*Main().m_CommonRoot))) << "on the screen";
    };
    const auto close_all = [&] {
        alarms.ForcedCompleteNotificationClose();
        PopupManager::Instance().CloseAll();
        Settle();
    };

    const Ref<PopupBase> first = open_popup();
    alarms.AddCompleteAchievement(1, 1);
    FrameLoop::StepFor(1);
    expect_clear_of(first);
    close_all();

    // The other order: the banner already rests when the popup opens, and has to give way within a
    // tenth of a second.
    alarms.AddCompleteAchievement(1, 1);
    FrameLoop::StepFor(1);
    EXPECT_EQ(frame->LocalPosition(), rest);
    const Ref<PopupBase> later = open_popup();
    FrameLoop::StepFor(0.1f);
    expect_clear_of(later);
    close_all();
    EXPECT_EQ(frame->LocalPosition(), rest);
}

// A popup whose frame reaches from the top of the screen to its foot, with words and pictures along both, as a battle's
// result at 1440 x 960 and at 4:3, leaves a banner no place along the top or the bottom that covers nothing: the banner
// stands upright beside it, at the left or, where the left is taken, at the right, on the screen and clear of its
// words, its pictures and its frame; once the popup has gone, the banner stands along the top again.
TEST_F(GameMainTest, ABannerBesideAPopupAsTallAsTheScreenCoversNoneOfIt) {
    AlarmManager& alarms = AlarmManager::Instance();
    const Ref<SceneObject> wide = Main().m_CommonRoot->Find("CompleteNotification/Place/m_Frame");
    const Ref<SceneObject> side = Main().m_CommonRoot->Find("CompleteNotification/Side/m_SideFrame");
    const Bounds screen = AbsoluteWidgetBounds(*Main().m_CommonRoot);
    POPUP_Message::OpenPopup("Leave it open");
    Settle();
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    // A sprite of the popup spanning a share of the screen's width and height, its centre that far up from the middle.
    const auto add = [&](const char* name, float width, float height, float up) {
        const Ref<UISprite> sprite = SceneObject::Create(name, &popup->Object())->AddComponent<UISprite>();
        sprite->SetSpriteName("panel");
        // Set to 100 x 100 first so that its size in the world, divided by 100, gives the length
        // of one sprite unit. On a screen 2 wide with a unit of 0.002, a share of 0.77 then
        // becomes 2 * 0.77 / 0.002 = 770 units.
        sprite->SetDimensions(100, 100);
        sprite->Object().SetPosition(screen.center);
        FrameLoop::Step();
        const Vector3 unit = AbsoluteWidgetBounds(sprite->Object()).size / 100;
        sprite->SetDimensions(static_cast<int>(screen.size.x * width / unit.x),
                              static_cast<int>(screen.size.y * height / unit.y));
        sprite->Object().SetPosition(screen.center + Vector3(0, screen.size.y * up, 0));
        return sprite;
    };
    // The frame leaves 0.02 of the height free above and below it, but 0.115 of the width at each
    // side. Title and buttons reach from 0.36 to 0.44 of the height above and below the middle.
    const List<Ref<UISprite>> parts{add("Frame", 0.77f, 0.96f, 0), add("Title", 0.7f, 0.08f, 0.4f),
                                    add("Cards", 0.4f, 0.2f, 0), add("Buttons", 0.7f, 0.08f, -0.4f)};
    FrameLoop::Step();

    alarms.AddCompleteAchievement(1, 1);
    FrameLoop::StepFor(1);
    const Bounds banner = AbsoluteWidgetBounds(*side);
    // The upright banner is an object of its own, so exactly one of the two frames may be visible.
    EXPECT_EQ(side->GetComponent<UIWidget>()->Alpha(), 1);
    EXPECT_EQ(wide->GetComponent<UIWidget>()->Alpha(), 0);
    EXPECT_TRUE(banner.Min().x >= screen.Min().x && banner.Max().x <= screen.Max().x &&
                banner.Min().y >= screen.Min().y && banner.Max().y <= screen.Max().y)
        << "on the screen";
    for (const Ref<UISprite>& part : parts) {
        EXPECT_FALSE(Overlap(banner, AbsoluteWidgetBounds(part->Object()))) << part->Object().Name();
    }
    EXPECT_LT(banner.center.x, screen.center.x) << "at the left";

    // A picture of the popup where the banner stands sends it to the right; once that has gone, it comes back.
    const Ref<UISprite> meter = add("Meter", 0.04f, 0.1f, 0);
    // Moved onto the place the banner has just taken, so the left side is no longer free.
    meter->Object().SetPosition(banner.center);
    FrameLoop::StepFor(0.2f);
    EXPECT_GT(AbsoluteWidgetBounds(*side).center.x, screen.center.x) << "at the right";
    EXPECT_FALSE(Overlap(AbsoluteWidgetBounds(*side), AbsoluteWidgetBounds(meter->Object())));
    meter->Object().Destroy();
    FrameLoop::StepFor(0.2f);
    EXPECT_NEAR(AbsoluteWidgetBounds(*side).center.x, banner.center.x, 0.001f) << "at the left again";

    PopupManager::Instance().CloseAll();
    Settle();
    EXPECT_EQ(side->GetComponent<UIWidget>()->Alpha(), 0);
    EXPECT_EQ(wide->GetComponent<UIWidget>()->Alpha(), 1) << "along the top again";
    // The change from upright to wide must not start the banner afresh for good: it still runs
    // out, and neither frame remains.
    FrameLoop::StepFor(3);
    EXPECT_EQ(side->GetComponent<UIWidget>()->Alpha(), 0);
    EXPECT_EQ(wide->GetComponent<UIWidget>()->Alpha(), 0);
}

// A popup that stays in sight beneath the one on top, as a battle's result does beneath the level-up, keeps a banner
// off its words as the top one does; one that the top one hides leaves the banner at its rest over the words.
TEST_F(GameMainTest, ABannerCoversNoneOfTheWordsOfAPopupInSightBeneathAnother) {
    AlarmManager& alarms = AlarmManager::Instance();
    const Ref<SceneObject> wide = Main().m_CommonRoot->Find("CompleteNotification/Place/m_Frame");
    const Ref<SceneObject> side = Main().m_CommonRoot->Find("CompleteNotification/Side/m_SideFrame");
    const Vector3 rest = Main().m_CommonRoot->Find("CompleteNotification/Place/DeActivePosition")->LocalPosition();
    const Bounds at_rest = AbsoluteWidgetBounds(*wide);
    for (const bool in_sight : {true, false}) {
        SCOPED_TRACE(in_sight ? "in sight beneath" : "hidden beneath");
        POPUP_Message::OpenPopup("Beneath");
        Settle();
        const Ref<PopupBase> beneath = PopupManager::Instance().CurrentPopup();
        const Ref<UILabel> title = SceneObject::Create("Title", &beneath->Object())->AddComponent<UILabel>();
        title->SetText("A title where the banner rests");
        title->Object().SetPosition(at_rest.center);
        POPUP_Message::OpenPopup("On top");
        Settle();
        ASSERT_NE(PopupManager::Instance().CurrentPopup(), beneath);
        // The lower popup counts as covered in both rounds. Setting its alpha to 1 is the sole
        // difference between them, so what decides is whether it can be seen.
        ASSERT_TRUE(beneath->IsCovered());
        if (in_sight) beneath->GetComponent<UIRect>()->SetAlpha(1);
        FrameLoop::Step();

        alarms.AddCompleteAchievement(1, 1);
        FrameLoop::StepFor(1);
        // The banner may have dodged along an edge or stood upright; the test measures whichever
        // frame is visible.
        const bool upright = side->GetComponent<UIWidget>()->Alpha() == 1;
        const Bounds banner = AbsoluteWidgetBounds(upright ? *side : *wide);
        // Covering the title is expected exactly when its popup is hidden. That round also shows
        // that the title does lie in the banner's way.
        EXPECT_EQ(Overlap(banner, AbsoluteWidgetBounds(title->Object())), !in_sight);
        if (!in_sight) EXPECT_EQ(wide->LocalPosition(), rest);
        alarms.ForcedCompleteNotificationClose();
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

// A toast stands in the middle of the screen; over a popup, nearest the middle where it covers none of the popup's
// words and pictures, here the number popup's field and keys, also when the popup opens while the toast shows.
TEST_F(GameMainTest, AToastOverAPopupCoversNoneOfItsWordsAndPictures) {
    AlarmManager& alarms = AlarmManager::Instance();
    const Ref<SceneObject> frame = Main().m_CommonRoot->Find("Alarm/m_Frame");
    const Bounds screen = AbsoluteWidgetBounds(*Main().m_CommonRoot);
    const auto expect_clear_of_the_popup = [&] {
        const Bounds toast = AbsoluteWidgetBounds(*frame);
        // Staying within the screen is checked first, as a toast moved outside it would cover no
        // label either.
        EXPECT_TRUE(toast.Min().x >= screen.Min().x && toast.Max().x <= screen.Max().x &&
                    toast.Min().y >= screen.Min().y && toast.Max().y <= screen.Max().y)
            << "on the screen";
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        ASSERT_TRUE(popup);
        for (const Ref<UILabel>& label : popup->Object().GetComponentsInChildren<UILabel>()) {
            if (label->Text().empty()) continue;
            EXPECT_FALSE(Overlap(toast, AbsoluteWidgetBounds(label->Object()))) << label->Text();
        }
    };
    const auto open_popup = [] {
        POPUP_NumberInput::OpenPopup(5, 1, 5000, [](int) {}, {});
        Settle();
    };

    // The toast comes first here and has to move when the popup opens; the second half opens the
    // popup first.
    alarms.Show("Up to 5,000.");
    Step();
    EXPECT_NEAR(AbsoluteWidgetBounds(*frame).center.y, screen.center.y, 0.001f) << "in the middle";
    open_popup();
    expect_clear_of_the_popup();
    PopupManager::Instance().CloseAll();
    Settle();

    open_popup();
    alarms.Show("Up to 5,000.");
    Step();
    EXPECT_EQ(alarms.ShownText(), "Up to 5,000.");
    expect_clear_of_the_popup();
    PopupManager::Instance().CloseAll();
    Settle();
    // With the popups closed a new toast takes the middle again, so nothing of the earlier shift
    // is left.
    alarms.Show("Up to 5,000.");
    Step();
    EXPECT_NEAR(AbsoluteWidgetBounds(*frame).center.y, screen.center.y, 0.001f) << "in the middle again";
}

TEST_F(GameMainTest, TheBaseAreaStaysInViewOnEveryScreen) {
    const Ref<Camera> battle = SetResolution::Instance().CloneCamera(21, 6);
    for (const auto& [width, height] : {std::pair{1024, 768}, {1920, 1080}}) {
        Screen::SetSize(width, height);
        FrameLoop::StepFor(0.1f);
        // The point is the upper right corner of a 1440 x 960 area around the root, and the
        // viewport runs from 0 to 1. The larger coordinate must be 1, so the area just fits: at
        // 4:3 the width is the tight side, at 16:9 the height.
        const Vector3 corner = battle->WorldToViewportPoint(Main().GetRoot()->Object().TransformPoint({720, 480, 0}));
        EXPECT_NEAR(std::max(corner.x, corner.y), 1, 0.001f) << width;
    }
}

TEST_F(GameMainTest, ARefreshArrangesAgainEverythingUnderTheRoot) {
    SetResolution& resolution = SetResolution::Instance();
    const Ref<SceneObject> area = SceneObject::Create("Row", &resolution.m_UIRoot->Object());
    const Ref<UIArrange> arrange = area->AddComponent<UIArrange>();
    arrange->m_ArrangeType = UIArrange::ArrangeType::Horizontal;
    for (int i = 0; i < 2; ++i) arrange->AddChild(&AddBox(Color::White(), {}, area)->Object());
    Step();
    const Vector3 placed = arrange->GetChildObject(0)->LocalPosition();
    // The first box must not lie at the origin, since the next step moves it there to upset the
    // row.
    ASSERT_NE(placed, Vector3());

    arrange->GetChildObject(0)->SetLocalPosition({});
    resolution.RefreshComponents();
    EXPECT_EQ(arrange->GetChildObject(0)->LocalPosition(), placed);
}

using ClientRunTest = ShellTest;

// A finger that was down as the client ended is not down in the client's next run, which takes its first tap.
TEST_F(ClientRunTest, ANewRunTakesATapAfterOneEndedWithATouchDown) {
    const Vector2 middle = Vector2(Screen::Width(), Screen::Height()) / 2;
    // No matching TouchUp is posted, so the first run ends with the finger down.
    Input::Post(InputEvent::TouchDown(middle));
    FrameLoop::Step();
    ForgetClientRun();
    StartClientWithoutTitle([] { FrameLoop::Step(); });

    const Ref<SceneObject> pad = SceneObject::Create("Pad", &UIRoot::First()->Object());
    pad->AddComponent<UIWidget>()->SetDimensions(400, 400);
    pad->AddComponent<ClickArea>();
    int clicks = 0;
    // The handler refers to a local counter, which outlives the posts below.
    pad->AddComponent<UIButton>()->click += Unowned([&] { ++clicks; });
    FrameLoop::Step();
    Input::Post(InputEvent::TouchDown(middle));
    // Down and up are taken in separate frames, as with a real tap. A finger left over from the
    // first run would spoil this press, and the count would not be 1.
    FrameLoop::Step();
    Input::Post(InputEvent::TouchUp(middle));
    FrameLoop::Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace

}  // namespace zqd
