#include <gmock/gmock.h>

#include <map>

#include "client/network_handler.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/social.h"
#include "player/player_post_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/post/popup_post.h"
#include "screens/post/ui_post_content.h"
#include "screens/post/ui_post_tab_button.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using eCategory = ePOST_CATEGORY_TYPE;

// The mailbox over the posts given, as if the server had just sent them.
class MailboxTest : public ShellTest {
protected:
    MailboxTest() { LoadPlainPage(); }

    Ref<POPUP_Post> Open(const List<std::string>& posts) {
        PlayerPostData::Instance().UpdatePost(RecordsOf<CS_PostData>(posts), HalvTime::REAL_TIME(), false, nullptr);
        POPUP_Post::OpenPopup();
        Settle();
        NetworkHandler::Instance().Received_G2C_Packet(G2C_PostInfoGetAck());
        Settle();
        return As<POPUP_Post>(PopupManager::Instance().CurrentPopup());
    }

    static std::string Post(int idx, const std::string& reward, const std::string& more = "") {
        return Format(R"({{"post_type": "Post", "post_idx": {0}, "expire_time": "now+1d", {1} {2}}})", idx,
                      reward.empty() ? "" : R"("reward": )" + reward + ",", more.empty() ? R"("title": "")" : more);
    }
};

// A post without a reward is in no tab, and the first tab that holds a post opens without a sound.
TEST_F(MailboxTest, ItOpensOnTheFirstTabThatHoldsAPostAndNeverOnNone) {
    const Ref<POPUP_Post> popup = Open(
        {Post(1, ""), Post(2, R"({"reward_type": "None"})"), Post(3, R"({"reward_type": "Gem", "reward_count": 5})")});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CurrentCategory(), eCategory::Money);
    EXPECT_EQ(popup->Shown().Count(), 1);
    EXPECT_EQ(popup->m_NoPostsErrorText->Alpha(), 0);
    EXPECT_FALSE(popup->m_TakeAllPostButton->IsDisabled());
}

// A tab that was shown and left looks as one not yet chosen, not dimmed as one that cannot be chosen.
TEST_F(MailboxTest, ATabLeftLooksAsOneNotYetChosen) {
    const Ref<POPUP_Post> popup = Open({});
    const auto caption = [&](eCategory category) {
        const Ref<UIPostTabButton> tab = popup->m_TabGrid->GetComponentsInChildren<UIPostTabButton>().Find(
            [&](const Ref<UIPostTabButton>& each) { return each->PostCategory() == category; });
        return ShownCaptionColors(*tab->m_TabName->Label());
    };
    const auto untouched = caption(eCategory::Gift);
    EXPECT_NE(caption(eCategory::BP), untouched) << "the shown tab stands out";
    popup->OnClickedTab(eCategory::Money, false);
    EXPECT_EQ(caption(eCategory::BP), untouched);
    EXPECT_NE(caption(eCategory::Money), untouched);
    popup->OnClickedTab(eCategory::Point, false);
    EXPECT_EQ(caption(eCategory::Money), untouched);
    EXPECT_EQ(caption(eCategory::Gift), untouched);
}

// With no mail there is nothing to take: the take-all stays, dimmed, where it stood, so that the popup keeps its size
// and a touch there does not close it.
TEST_F(MailboxTest, AnEmptyMailboxOpensOnBPWithNothingToTake) {
    const Ref<POPUP_Post> popup = Open({});
    EXPECT_EQ(popup->CurrentCategory(), eCategory::BP);
    EXPECT_EQ(popup->m_NoPostsErrorText->Alpha(), 1);
    EXPECT_TRUE(popup->m_TakeAllPostButton->IsDisabled());
    EXPECT_TRUE(popup->m_TakeAllPostButton->Object().ActiveInHierarchy());
    popup->OnClickedAllTake();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("one by one"));
}

// Each tab names its kind of reward whole within the tab, and the battle points as the currency is called everywhere
// else, rather than by its two letters.
TEST_F(MailboxTest, TheTabsNameTheirRewardsInWordsWithinTheTab) {
    const Ref<POPUP_Post> popup = Open({});
    ASSERT_TRUE(popup);
    int tabs = 0;
    for (const Ref<UIPostTabButton>& tab : popup->GetComponentsInChildren<UIPostTabButton>()) {
        ++tabs;
        const Ref<UILabel> caption = tab->m_TabName->GetComponent<UILabel>();
        SCOPED_TRACE(caption->Text());
        EXPECT_LE(caption->PrintedSize().x, static_cast<float>(tab->GetComponent<UIWidget>()->Width()) - 16);
        if (tab->PostCategory() == eCategory::BP) {
            EXPECT_EQ(caption->Text(), GlobalData::GetLocalizeText("Reward_Name_BP"));
        }
    }
    EXPECT_EQ(tabs, 5);
}

// The gifts' take-all is dimmed, yet a press on it reaches the popup, which tells why nothing is taken.
TEST_F(MailboxTest, TheGiftsAreNeverTakenAllAtOnce) {
    const Ref<POPUP_Post> popup =
        Open({Post(1, R"({"reward_type": "EquipmentIDN", "reward_value": 402, "reward_count": 1})")});
    EXPECT_EQ(popup->CurrentCategory(), eCategory::Gift);
    EXPECT_FALSE(popup->IsEnableTakeAllPost());
    EXPECT_TRUE(popup->m_TakeAllPostButton->IsDisabled());
    EXPECT_TRUE(popup->m_TakeAllPostButton->Object().ActiveInHierarchy());
    const Ref<ClickArea> area = popup->m_TakeAllPostButton->GetComponent<ClickArea>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->IsActiveAndEnabled()) << "a dimmed button that takes no press can never say why";
    Press("TakeAll");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText("POPUP_Post_TakeCannotAll"));
}

// A player's picture is fetched from the web only; anything else shows the default picture.
TEST_F(MailboxTest, AFriendsPictureComesOnlyFromAWebAddress) {
    const std::string bp = R"({"reward_type": "BP", "reward_count": 5})";
    const Ref<POPUP_Post> popup = Open({
        Post(1, bp,
             R"("send_user_type": "Friend", "sender_nickname": "Corvin", "sender_profile_url": "file:///etc/passwd")"),
        Post(
            2, bp,
            R"("send_user_type": "Friend", "sender_nickname": "Mirelle", "sender_profile_url": "https://example.org/m.png")"),
    });
    List<std::string> tags;
    for (const auto& item : popup->m_PostScrollview->GetList()) {
        const Ref<UIPostContent> row = item->ItemComponent<UIPostContent>();
        if (item->Index() < 2) tags.Add(row->m_SenderImage->ImageTag());
        EXPECT_EQ(row->m_SenderImage->m_DefaultImageResourcePath, "Images/user_profile_default");
    }
    EXPECT_THAT(tags, testing::UnorderedElementsAre("", "https://example.org/m.png"));
}

// A sender with a picture shows it in its frame; one that shows none leaves no empty frame behind.
TEST_F(MailboxTest, OnlyASenderWithAPictureHasAFrame) {
    const std::string bp = R"({"reward_type": "BP", "reward_count": 5})";
    const Ref<POPUP_Post> popup = Open({
        Post(1, bp, R"("send_user_type": "System", "sender_name": "POST_TEXT_SenderGMNoa")"),
        Post(2, bp, R"("send_user_type": "Notice", "sender_name": "POST_TEXT_SenderGMNoa")"),
        Post(3, bp, R"("send_user_type": "Friend", "sender_face_card_idn": 14)"),
    });
    FrameLoop::StepFor(0.5f);
    std::map<int64_t, float> frames;
    for (const auto& item : popup->m_PostScrollview->GetList()) {
        if (!popup->Shown().HasIndex(item->Index())) continue;
        const Ref<UIPostContent> row = item->ItemComponent<UIPostContent>();
        frames[popup->Shown()[item->Index()]->post_idx] = row->m_SenderFrame->Alpha();
        if (row->m_SenderFrame->Alpha() > 0) {
            EXPECT_TRUE(row->m_SenderImage->GetUITexture()->MainTexture()) << "a frame holds a picture";
        }
    }
    EXPECT_EQ(frames, (std::map<int64_t, float>{{1, 1.0f}, {2, 0.0f}, {3, 1.0f}}));
}

// Korean joins the title and the reward with the ending that follows the last syllable of each.
TEST_F(MailboxTest, KoreanChoosesTheEndingsByTheLastSyllable) {
    LocalizeManager::Instance().Load("Korean", "", true);
    const std::string gold = R"({"reward_type": "Gold", "reward_count": 500})";
    const Ref<POPUP_Post> popup = Open(
        {Post(1, gold, R"("title": "POST_TEXT_TitleWelcome")"), Post(2, gold, R"("title": "POST_TEXT_TitlePackage")")});
    List<std::string> texts;
    for (const auto& item : popup->m_PostScrollview->GetList()) {
        if (item->Index() < 2) texts.Add(item->ItemComponent<UIPostContent>()->m_Description->GetText());
    }
    EXPECT_THAT(texts, testing::UnorderedElementsAre(testing::HasSubstr("도착 선물을 기념하여"),
                                                     testing::HasSubstr("구매한 패키지를 기념하여")));
    for (const std::string& text : texts) EXPECT_THAT(text, testing::HasSubstr("를 드립니다.")) << "after a number";
}

class MailboxOnlineTest : public OnlineTest {};

// A take made while the game connection is down waits for the login that follows, and until its reply the tab still
// lists the posts. Taken again, the server would answer that they hold no reward, a refusal of a take that the player
// made: they are asked for once.
TEST_F(MailboxOnlineTest, PostsTakenTwiceWhileTheConnectionComesBackAreAskedForOnce) {
    LogIn("veteran");
    LoadPlainPage();
    POPUP_Post::OpenPopup();
    Settle();
    Exchange();
    Settle();
    const Ref<POPUP_Post> popup = As<POPUP_Post>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup && !popup->Shown().IsEmpty());
    DropGameConnection();
    popup->OnClickedAllTake();
    popup->OnClickedAllTake();
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_PostTake"), "1");
}

}  // namespace
}  // namespace zqd
