#include "engine/http/http_request.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "system/localize_text.h"
#include "tests/support/patience.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

// The texts that the web serves at the address that the player's state gives.
class WebTextTest : public GameTest {
protected:
    WebTextTest() { PlayerData::Instance().GetAppConfig()->localize_web_url = server_.Address("/text"); }

    static void FinishFetches() {
        ASSERT_TRUE(HttpRequest::WaitForAll(kHangPatience));
        Step(2);
    }

    bool IsCached(const std::string& key) const {
        std::string text;
        return localize_->GetWebLocalizeText(key, text);
    }

    Ref<LocalizeText> AddText() { return AddLabel("")->Object().AddComponent<LocalizeText>(); }

    StandinProcess server_;
};

TEST_F(WebTextTest, ATextIsFetchedAndCachedForEachLanguage) {
    const Ref<LocalizeText> text = AddText();
    text->SetTextWeb("_wt_welcome");
    const Ref<UILabel> unknown = AddLabel("as before");
    localize_->ApplyWebLocalizeText("_wt_unknown", unknown);
    const Ref<UILabel> gone = AddLabel("");
    localize_->ApplyWebLocalizeText("_wt_tips&tricks", gone);
    gone->Object().Destroy();
    FinishFetches();
    EXPECT_THAT(text->GetText(), testing::StartsWith("Welcome"));
    EXPECT_EQ(unknown->Text(), "as before");
    EXPECT_TRUE(IsCached("_wt_tips&tricks"));

    // The English text is back at once, and the Korean one that arrives late does not replace it.
    localize_->Load("Korean", "", false);
    localize_->Load("English", "", false);
    FinishFetches();
    EXPECT_THAT(text->GetText(), testing::StartsWith("Welcome"));
    localize_->Load("Korean", "", false);
    EXPECT_THAT(text->GetText(), testing::StartsWith("환영"));
}

}  // namespace
}  // namespace zqd
