#include "platform/local_services.h"
#include "base/text.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/purchase.h"
#include "platform/qjn_system.h"
#include "platform/qjn_video_view.h"
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tests/platform/local_services_fixture.h"
#include "tests/support/game/online_test.h"
#include "ui/widgets/ui_video_placeholder.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Text = const std::string&;

using LocalServicesTest = LocalServicesFixture<OnlineTest>;

TEST_F(LocalServicesTest, AVideoIsPreparedAfterTheFrameAndFinishedWhenItsPlaceholderEnds) {
    LocalVideoModule& player = Module<LocalVideoModule>(QJN_VideoView::kAndroidClassName);
    QJN_VideoView& video = QJN_VideoView::Instance();
    video.Play("intro.mp4", Note<Text, bool>("finished"), Note<Text, float>("prepared"));
    video.Subtitle("Dawn | over the pass");
    // Play and Subtitle return before either callback has run; the answers need frames.
    EXPECT_TRUE(heard_.IsEmpty());
    FrameLoop::Step();
    FrameLoop::Step();
    EXPECT_THAT(heard_, ElementsAre("prepared intro.mp4 8"));
    // Meanwhile a placeholder stands in for the film, for the film's length.
    FrameLoop::StepFor(7.5f);
    // The film lasts 8 seconds: at 7.5 it still runs, and one more second takes it to 8.5, past
    // its end. False in the finished line means that it was not skipped.
    EXPECT_THAT(heard_, ElementsAre("prepared intro.mp4 8"));
    FrameLoop::StepFor(1);
    EXPECT_THAT(heard_, ElementsAre("prepared intro.mp4 8", "finished intro.mp4 False"));
    EXPECT_THAT(player.subtitles, ElementsAre("Dawn | over the pass"));
    EXPECT_FALSE(UIVideoPlaceholder::Current());

    // Its skip button ends it at once, and says so.
    heard_.Clear();
    video.Play("skipped.mp4", Note<Text, bool>("finished"), Note<Text, float>("prepared"));
    video.Subtitle("A line");
    ASSERT_TRUE(UIVideoPlaceholder::Current());
    EXPECT_EQ(UIVideoPlaceholder::Current()->m_Subtitle->Text(), "A line");
    UIVideoPlaceholder::Current()->OnSkipClicked();
    FrameLoop::Step();
    EXPECT_THAT(heard_, ElementsAre("prepared skipped.mp4 8", "finished skipped.mp4 True"));

    heard_.Clear();
    // A module that does not answer still records the play, but a frame later neither callback has
    // come.
    player.answers = false;
    video.Play("outro.mp4", Note<Text, bool>("finished"), Note<Text, float>("prepared"));
    FrameLoop::Step();
    EXPECT_TRUE(heard_.IsEmpty());
    EXPECT_THAT(player.played, ElementsAre("intro.mp4", "skipped.mp4", "outro.mp4"));
}

TEST_F(LocalServicesTest, ThePushTokenFollowsTheLoginAndTheReviewAnswerReachesTheServer) {
    EXPECT_EQ(standin_.Command("count C2G_UpdatePushToken"), "0");
    LogIn();
    const auto& push = *Cast<LocalPush>(DeviceServices::Instance().push);
    EXPECT_EQ(push.requests, 1);
    EXPECT_EQ(standin_.Command("count C2G_UpdatePushToken"), "1");
    EXPECT_EQ(SaveData::Instance().PushToken(), push.token);
    EXPECT_EQ(ZQDNative::Instance().Location(), Cast<LocalIdentity>(DeviceServices::Instance().identity)->country_code);

    auto& review = *Cast<LocalReview>(DeviceServices::Instance().review);
    for (const auto answer : {ReviewDialog::Answer::Rate, ReviewDialog::Answer::Dismissed}) {
        review.answer = answer;
        ZQDNative::Instance().OpenRateUSPopup("Enjoying it?", "Tell others", "Rate", "Later", "No", "zqd.client");
        Exchange();
        heard_.Add(standin_.Command("last C2G_AppRateUSNotifyAck"));
    }
    EXPECT_THAT(heard_, ElementsAre(HasSubstr("Rated"), HasSubstr("Remind")));
    ASSERT_EQ(review.shown.Count(), 2);
    EXPECT_EQ(review.shown[0].url_or_id, "zqd.client");
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(LocalServicesTest, APackageIsCheckedWithTheServerFirst) {
    LogIn();
    for (const int package : {2, 77}) {
        ZQDIAP::Instance().SendPackagePurchaseCheck(package, Note<eInAppPurchaseResult, Text, Text>("checked"));
        EXPECT_TRUE(UICamera::LockInputNotify) << "input waits for the server's answer";
        // heard_ is not cleared between the packages, so the first wait ends at one line and the
        // second at two. Package 2 is on sale and 77 is not.
        PumpUntil([&] { return heard_.Count() == (package == 2 ? 1 : 2); });
        EXPECT_FALSE(UICamera::LockInputNotify);
    }
    // After the result come the message and the product. Success has an empty message, hence the
    // double space; the refusal has an empty product, hence the space at its end.
    EXPECT_THAT(heard_, ElementsAre("checked Success  package_adventurer",
                                    "checked NotFoundIAPData This package is not on sale. "));
    EXPECT_EQ(standin_.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd
