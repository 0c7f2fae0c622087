#include "base/guards.h"
#include "base/log.h"
#include "base/text.h"
#include "client/patch/zqd_patch.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_widget.h"
#include "player/player_data.h"
#include "system/app_settings.h"
#include "system/save/save_main_data.h"
#include "tables/app_property_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "title/page_title.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using Code = VRL::DisconnectErrorCode;

// The title page of the default edition, past its logo and the download, at the choice of a sign-in.
class Title : public ShellTest {
protected:
    Title() {
        AddTemplate("PAGE_Main", R"(<Page class="PageBase"/>)");
        AddTemplate("PAGE_Prolog", R"(<Page class="PageBase"/>)");
        // A patch list of this machine that names no files, so that the download ends at once.
        WriteFileAtomically(patch_ / ZQDPatch::PatchListFileName(), R"(<Patch Version="1.0"><List/></Patch>)");
        AppSettings::Current().patch_base = "file://" + patch_.Path();
        AppSettings::Current().platform = RuntimePlatform::Other;
    }

    void Open() {
        GameMain::Instance().LoadPage("PAGE_Title");
        Settle();
        page_ = As<PAGE_Title>(GameMain::Instance().CurrentPage());
        ASSERT_TRUE(page_);
        StepFor(3);
        Settle();
    }
    Ref<SceneObject> Part(std::string_view name) const { return page_->Object().FindDescendant(name); }
    float AlphaOf(std::string_view name) const { return Part(name)->GetComponent<UIWidget>()->Alpha(); }
    static Ref<SceneObject> TitleMusic() { return GameMain::Instance().Object().FindDescendant("Music-BG_Title"); }
    bool ButtonsShown() const { return AlphaOf("m_LoginBtnParent") == 1; }
    void Touch() { UICamera::Notify(Part("TouchArea"), "OnClick"); }
    static void SetAllowedLogins(const std::string& flags) {
        AppPropertyInfoManager::Instance().ImmediateLoad(
            R"(<DataList data_id="TBC_AppProperty" version="1"><Row AppIdentifier="12" GameRatingIndex="0" LoginAllowFlag=")" +
            flags + R"("/></DataList>)");
    }

    TempFolder patch_;
    Ref<PAGE_Title> page_;
};

TEST_F(Title, WithoutAChannelKitThePageOffersItsOwnSignIns) {
    Open();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Title");
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(Part("Guest")->ActiveInHierarchy());
    EXPECT_TRUE(Part("IDPW")->ActiveInHierarchy());
    EXPECT_FALSE(Part("Platform")->ActiveInHierarchy());
    EXPECT_EQ(AlphaOf("m_TouchToStartText"), 0);
    EXPECT_TRUE(TitleMusic());
}

TEST_F(Title, BackgroundsFollowTheLocalHour) {
    Open();
    for (const auto& [hour, image] :
         {std::pair(5, "title_night"), {6, "title_day"}, {17, "title_day"}, {18, "title_night"}, {0, "title_night"}}) {
        EXPECT_EQ(page_->BackgroundImageFor(hour), image) << hour;
    }
}

// Without title settings the page keeps the backgrounds that it has and takes the second part's presentation.
TEST_F(Title, WithoutTitleSettingsThePageKeepsItsOwn) {
    Open();
    EXPECT_EQ(page_->PartNumber(), 1);
    SetAllowedLogins("Guest");
    EXPECT_FALSE(page_->SetupProperty());
    EXPECT_EQ(page_->PartNumber(), 2);
    EXPECT_EQ(page_->BackgroundImageFor(12), "title_day");
    EXPECT_EQ(page_->BackgroundImageFor(23), "title_night");
    page_->RefreshTitltUI();
    EXPECT_EQ(Part("m_GameRating")->GetComponent<UISpriteMulti>()->ActiveIndex(), 0);
}

TEST_F(Title, WithoutARowTheDefaultsApply) {
    AppPropertyInfoManager::Instance().ImmediateLoad(R"(<DataList data_id="TBC_AppProperty" version="1"/>)");
    Open();
    EXPECT_EQ(page_->PartNumber(), 2);
    EXPECT_EQ(page_->BackgroundImageFor(12), PAGE_Title::DEFAULT_BG_IMAGE_DAY);
    EXPECT_EQ(page_->BackgroundImageFor(23), PAGE_Title::DEFAULT_BG_IMAGE_NIGHT);
    EXPECT_EQ(Part("m_GameRating")->GetComponent<UISpriteMulti>()->ActiveIndex(), 1);
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Title");
}

// One platform alone gets the large button; any other set gets the buttons it allows.
TEST_F(Title, TheAllowedLoginsChooseTheButtons) {
    Open();
    SetAllowedLogins("Google");
    page_->RefreshTitltUI();
    EXPECT_EQ(AlphaOf("SinglePlatform"), 1);
    EXPECT_EQ(AlphaOf("m_LoginMulti"), 0);
    EXPECT_EQ(Part("SinglePlatform")->GetComponent<UISpriteMulti>()->ActiveName(), "login_full_google");
    EXPECT_EQ(Part("m_GameRating")->GetComponent<UISpriteMulti>()->ActiveIndex(), 0);

    SetAllowedLogins("Guest|Google");
    page_->RefreshTitltUI();
    EXPECT_EQ(AlphaOf("SinglePlatform"), 0);
    EXPECT_EQ(AlphaOf("m_LoginMulti"), 1);
    EXPECT_TRUE(Part("Platform")->ActiveInHierarchy());
    EXPECT_TRUE(Part("Guest")->ActiveInHierarchy());
    EXPECT_FALSE(Part("IDPW")->ActiveInHierarchy());
}

// These give the sign-in up at once: the saved login is forgotten and the server's message shows.
TEST_F(Title, RefusedLoginsStartASignInAnew) {
    Open();
    const struct {
        Code code;
        eLoginProgress progress;
        std::string message;
    } cases[] = {
        {Code::LoginIncorrectPlatformKey, eLoginProgress::Connect, "That key is not known"},
        {Code::LoginRegistFailed, eLoginProgress::Login, "The ID is taken"},
        {Code(4012), eLoginProgress::Login, "The account is suspended"},
        {Code::ConnectFail, eLoginProgress::GameServerMaintenance, "Emberfall is closed for maintenance"},
    };
    for (const auto& c : cases) {
        SaveMainData::Instance().UpdateAuthNode("wayfarer", LoginPlatform::Guest);
        page_->OnLoginHandler(false, c.progress, c.code, c.message);
        Step();
        EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr(c.message));
        EXPECT_EQ(SaveMainData::Instance().LastLoginID(), "") << c.message;
        EXPECT_TRUE(ButtonsShown()) << c.message;
        Settle();
    }
}

// No login server listens here. The first failed connection of a sign-in is retried silently; the second gives up.
TEST_F(Title, AFailedConnectionIsRetriedOnce) {
    Open();
    const LogCapture log;
    page_->DoLogin(LoginPlatform::Guest);
    for (int frames = 0; frames < 600 && AlarmManager::Instance().ShownText().empty(); ++frames) Step();
    EXPECT_EQ(log.warnings.FindAll([](const std::string& line) { return Contains(line, "Connect Failed"); }).Count(),
              2);
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("cannot be reached"));
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(Title, ATouchCountsOnlyOnceTouchToStartShows) {
    Open();
    Touch();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Title");

    page_->OnLoginFinished(kYes, {});
    EXPECT_FALSE(ButtonsShown());
    EXPECT_TRUE(Part("TouchArea")->GetComponent<ClickArea>()->Enabled());
    StepFor(0.6f);
    EXPECT_TRUE(page_->IsTouchToStartOffered());
    PlayerData::Instance().SetLoginHasFlag(eLOGIN_HAS_FLAG::IsNew);
    Touch();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Prolog");
    StepFor(1);
    EXPECT_FALSE(TitleMusic());
}

TEST_F(Title, AnAccountThatMustAgreeSeesTheTermsFirst) {
    Open();
    PlayerData::Instance().SetAccountNeedAgree(true);
    page_->OnLoginFinished(kYes, {});
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_TermsAndConditions");
    EXPECT_FALSE(page_->IsTouchToStartOffered());
}

// A re-login of the shell, for a connection lost before the title came, may take the place of the title's own sign-in:
// the title's reports then never come. Past the download, a full re-login leads to touch-to-start and a world choice
// closed without a world to the sign-in's choices; before it, the download goes on and the title signs in when it
// closes. Each way ends in something to press.
TEST_F(Title, AReloginInThePlaceOfTheTitlesSignInEndsInSomethingToPress) {
    Open();
    GameMain::Instance().OnRelogin(true, eLoginProgress::Finished, Code::Normal, "");
    StepFor(0.6f);
    EXPECT_TRUE(page_->IsTouchToStartOffered());

    // A fast one after that keeps what the login brought; a world choice closed without a world begins a sign-in anew.
    GameMain::Instance().OnRelogin(true, eLoginProgress::FastFinished, Code::Normal, "");
    Step();
    EXPECT_TRUE(page_->IsTouchToStartOffered());
    GameMain::Instance().OnRelogin(true, eLoginProgress::AccountSelect, Code::Normal, "");
    Step();
    EXPECT_FALSE(page_->IsTouchToStartOffered());
    EXPECT_TRUE(ButtonsShown());

    GameMain::Instance().LoadPage("PAGE_Main");
    Settle();
    GameMain::Instance().LoadPage("PAGE_Title");
    Settle();
    page_ = As<PAGE_Title>(GameMain::Instance().CurrentPage());
    for (int frames = 0; frames < 600 && TopPopup() != "POPUP_Download"; ++frames) Step();
    ASSERT_EQ(TopPopup(), "POPUP_Download");
    GameMain::Instance().OnRelogin(true, eLoginProgress::Finished, Code::Normal, "");
    EXPECT_EQ(TopPopup(), "POPUP_Download");
    StepFor(3);
    Settle();
    EXPECT_TRUE(ButtonsShown());
}

// The same over the network: the title's sign-in waits for the world list when a re-login of the shell, for the
// connection that an earlier session lost, begins, takes the title's place and logs in.
class OnlineTitle : public OnlineTest {
protected:
    OnlineTitle() {
        AddTemplate("PAGE_Main", R"(<Page class="PageBase"/>)");
        WriteFileAtomically(patch_ / ZQDPatch::PatchListFileName(), R"(<Patch Version="1.0"><List/></Patch>)");
        AppSettings::Current().patch_base = "file://" + patch_.Path();
        AppSettings::Current().platform = RuntimePlatform::Other;
    }

    TempFolder patch_;
};

TEST_F(OnlineTitle, AReloginOfTheShellThatTakesTheTitlesSignInEndsInSomethingToPress) {
    standin_.Command("account veteran");
    LogIn();
    GameMain::Instance().LoadPage("PAGE_Title");
    Settle();
    const Ref<PAGE_Title> page = As<PAGE_Title>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    StepFor(3);
    Settle();
    const auto buttons = [&] { return page->Object().FindDescendant("m_LoginBtnParent")->GetComponent<UIWidget>(); };
    ASSERT_EQ(buttons()->Alpha(), 1);

    standin_.Command("delay C2L_LoginV2 3");
    page->DoLogin(LoginPlatform::Guest);
    GameMain::Instance().CheckDisconnectedReason(Code::HeartbeatError, "", {});
    PumpUntil([&] { return page->IsTouchToStartOffered() || buttons()->Alpha() == 1; });
    EXPECT_EQ(standin_.Command("count C2L_LoginV2"), "3");
    EXPECT_EQ(standin_.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd
