/*
 * Plays the splash page from entries written in the test and follows it by stepping time. An
 * entry's images go through fade-in, hold and fade-out, a movie runs for its given length, and the
 * title page loads after the last entry. The times in a test add up from step to step, so changing
 * one step shifts the expectations after it.
 */
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/app_property_info.h"
#include "tests/support/game/shell_test.h"
#include "title/page_splash.h"

namespace zqd {
namespace {

using Phase = PAGE_Splash::eCIPlayType;

// The splash of the default edition, given as the Data elements of its row.
class Splash : public ShellTest {
protected:
    // The table is loaded before the page, which takes its entries from it.
    void Open(const std::string& data) {
        AppPropertyInfoManager::Instance().ImmediateLoad(
            R"(<DataList data_id="TBC_AppProperty" version="1"><Row AppIdentifier="12"><Splash>)" + data +
            "</Splash></Row></DataList>");
        GameMain::Instance().LoadPage("PAGE_Splash");
        Settle();
        page_ = As<PAGE_Splash>(GameMain::Instance().CurrentPage());
        ASSERT_TRUE(page_);
    }
    float ImageAlpha() const { return page_->GetComponentInChildren<QJUI_ImageLoader>()->GetUITexture()->Alpha(); }
    void Tap() { UICamera::Notify(page_->Object().Find("Splash"), "OnClick"); }

    Ref<PAGE_Splash> page_;
};

TEST_F(Splash, EntriesWithoutANameAreLeftOut) {
    Open(
        R"(<Data Name="images/splash_logo"/><Data BGColor="102030"/><Data Name="intro" IsImage="false" MovieLength="3"/>)");
    ASSERT_EQ(page_->Entries().Count(), 2);
    EXPECT_TRUE(page_->Entries()[0].IsImage());
    EXPECT_EQ(page_->Entries()[1].m_CIMovieName, "intro");
    EXPECT_EQ(page_->Entries()[1].m_CIMovieLength, 3);
}

// An image takes a second to appear whatever its fade-in, and a shorter fade-in jumps to full at the hold.
TEST_F(Splash, ImagesFadeInHoldAndFadeOut) {
    // Vec3Value gives the seconds of fade-in, hold and fade-out. The first image holds from 0.5 to
    // 1.5 and fades until 3.5. At 2.1 its alpha is 0.4, not 0.7, because the fade also runs at one
    // per second: 1 - 0.6. At 4.8 the second image is 1.3 seconds into its 2-second fade-in and
    // already full.
    Open(R"(<Data Name="images/splash_logo" Vec3Value="0.5,1,2"/><Data Name="images/splash_logo" Vec3Value="2,1,1"/>)");
    StepFor(0.3f);
    EXPECT_EQ(page_->PlayType(), Phase::FadeIn);
    EXPECT_NEAR(ImageAlpha(), 0.3f, 0.06f);
    StepFor(0.3f);
    EXPECT_EQ(page_->PlayType(), Phase::Idle);
    EXPECT_EQ(ImageAlpha(), 1);
    StepFor(1.5f);
    EXPECT_EQ(page_->PlayType(), Phase::FadeOut);
    EXPECT_NEAR(ImageAlpha(), 0.4f, 0.06f);
    StepFor(1.5f);
    EXPECT_EQ(page_->CurrentIndex(), 1);
    StepFor(1.2f);
    EXPECT_EQ(page_->PlayType(), Phase::FadeIn);
    EXPECT_EQ(ImageAlpha(), 1);
}

TEST_F(Splash, ATapSkipsOnlyAShownImage) {
    Open(R"(<Data Name="images/splash_logo" Vec3Value="1,5,5"/><Data Name="movie" IsImage="false" MovieLength="4"/>)");
    StepFor(0.5f);
    // Too early: the image is still fading in, so the tap changes nothing.
    Tap();
    EXPECT_EQ(page_->CurrentIndex(), 0);
    StepFor(1);
    EXPECT_EQ(page_->PlayType(), Phase::Idle);
    Tap();
    Step(2);
    EXPECT_EQ(std::pair(page_->CurrentIndex(), page_->PlayType()), std::pair(1, Phase::PlayVideo));
    Tap();
    StepFor(3);
    EXPECT_EQ(std::pair(page_->CurrentIndex(), page_->PlayType()), std::pair(1, Phase::PlayVideo));
    // 4.2 seconds in all exceed the movie's 4, so the index moves past the two entries.
    StepFor(1.2f);
    EXPECT_EQ(page_->CurrentIndex(), 2);
    StepFor(0.6f);
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Title");
}

TEST_F(Splash, WithoutPicturesTheTitleFollowsTheFade) {
    Open("");
    StepFor(0.3f);
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Splash");
    StepFor(0.5f);
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Title");
}

}  // namespace
}  // namespace zqd
