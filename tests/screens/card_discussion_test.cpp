// The card discussion board against the stand-in's web host: paging to the end, failures that give their toast and
// free the input, and the requests that closing the board cancels; and the write popup's checks and stars.

#include <gmock/gmock.h>

#include "base/guards.h"
#include "base/text.h"
#include "client/http_post_manager.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_card_discussion.h"
#include "screens/cards/popup_card_discussion.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/small_buttons.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {
namespace {

using namespace CardDiscussion;

class CardDiscussionTest : public OnlineTest {
protected:
    CardDiscussionTest() {
        LogIn("veteran");
        card_ = PlayerCardData::Instance().CardList().First()->card_idn;
    }

    // Returns once the popup is current, its list has entries and the input is free. A card
    // without comments would not satisfy the second wait, so this helper fits just boards that
    // have some.
    Ref<POPUP_CardDiscussion> Open() {
        POPUP_CardDiscussion::OpenPopup(card_);
        PumpUntil([] { return As<POPUP_CardDiscussion>(PopupManager::Instance().CurrentPopup()) != nullptr; });
        const Ref<POPUP_CardDiscussion> board = As<POPUP_CardDiscussion>(PopupManager::Instance().CurrentPopup());
        PumpUntil([&] { return !board->DiscussionList().IsEmpty() && Settled(); });
        return board;
    }

    // True when no web request is queued or running and the input lock is off. Waits pair it with
    // a condition on the list, because the board may be idle both before a request goes out and
    // after its reply.
    static bool Settled() { return HttpPostManager::Instance().IsEmptySendingData() && !UICamera::LockInputNotify; }

    // Counts the entries that are not marked best. The page sizes apply to these; the best
    // comments come on top of them, so the whole list is longer than a page.
    static int Ordinary(const Ref<POPUP_CardDiscussion>& board) {
        int count = 0;
        for (const auto& entry : board->DiscussionList()) count += entry.m_IsBest ? 0 : 1;
        return count;
    }

    static void WaitForToast(const std::string& text) {
        PumpUntil([&] { return AlarmManager::Instance().ShownText() == text && Settled(); });
    }

    int card_ = 0;
};

TEST_F(CardDiscussionTest, PagesFollowOneAnotherUntilAnEmptyOneEndsThem) {
    const Ref<POPUP_CardDiscussion> board = Open();
    EXPECT_EQ(Ordinary(board), 10);
    EXPECT_TRUE(board->DiscussionList().First().m_IsBest) << "the best comments come first";
    EXPECT_EQ(board->Rows().Count(), board->DiscussionList().Count());
    // A writer's level stands as the friends, the guild and the tower write a player's.
    EXPECT_THAT(board->Rows().First()->m_NickName->Label()->Text(), testing::MatchesRegex("Lv\\.[0-9]+ .+"));

    // The first two pages bring 10 ordinary comments apiece. The third may be shorter, so the wait
    // asks for more than 20 and the total is read afterwards.
    board->OnGetMoreCommentClicked();
    PumpUntil([&] { return Ordinary(board) == 20 && Settled(); });
    board->OnGetMoreCommentClicked();
    PumpUntil([&] { return Ordinary(board) > 20 && Settled(); });
    const int all = Ordinary(board);
    int best = 0;
    for (const auto& entry : board->DiscussionList()) best += entry.m_IsBest ? 1 : 0;
    EXPECT_EQ(best, 2) << "a best comment sent again with a page is not listed twice";

    // This request finds nothing more: the count stays, the toast says so, and the button is
    // disabled so that no further page can be asked for.
    board->OnGetMoreCommentClicked();
    WaitForToast(GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrNotExistsInfo"));
    EXPECT_EQ(Ordinary(board), all);
    EXPECT_TRUE(board->m_GetMoreDiscussionButton->IsDisabled());

    // The marks of a literal block are taken out of a comment before it is shown as one.
    int literal = 0;
    for (const Ref<UIPopupCardDiscussionContent>& row : board->Rows()) {
        if (!Contains(row->m_Discussion->Text(), "is lovely")) continue;
        EXPECT_EQ(row->m_Discussion->Text(), "[pre]The art is lovely.[/pre]");
        ++literal;
    }
    // Without this count the loop would pass even if no row held the comment it looks for.
    EXPECT_GT(literal, 0);
}

TEST_F(CardDiscussionTest, AFailedOrUnreadableReplyGivesItsToastAndFreesTheInput) {
    const Ref<POPUP_CardDiscussion> board = Open();
    standin_.Command("refuse /board/list 503");
    board->Reload();
    PumpUntil([] { return Settled(); });
    EXPECT_FALSE(AlarmManager::Instance().ShownText().empty());
    EXPECT_TRUE(board->DiscussionList().IsEmpty());

    // Changing the order sends a fresh list request, which is answered this time. It shows that
    // the failure before has left neither the input locked nor the board stuck.
    board->OnOderByClicked();
    PumpUntil([&] { return !board->DiscussionList().IsEmpty() && Settled(); });
    EXPECT_EQ(board->OrderBy(), eCARD_DISCUSSION_ORDER_TYPE::Recommend);
}

TEST_F(CardDiscussionTest, ClosingTheBoardCancelsWhatIsPendingAndFreesTheInput) {
    const Ref<POPUP_CardDiscussion> board = Open();
    // A reply held for 30 seconds keeps the request pending while the board closes, so the lock
    // can be released just by the cancelling and not by an answer.
    standin_.Command("delay /board/list 30s");
    board->OnGetMoreCommentClicked();
    Exchange();
    EXPECT_TRUE(UICamera::LockInputNotify);
    board->Close();
    PumpUntil([] { return PopupManager::Instance().CurrentPopup() == nullptr; });
    EXPECT_EQ(AlarmManager::Instance().ShownText(), PlayerText("Request cancel").ToString());
    EXPECT_TRUE(Settled());
}

// A recommendation changes every row of its comment, the best one too; where the board allows no taking back, a second
// touch is refused without a request, and otherwise it takes the recommendation back.
TEST_F(CardDiscussionTest, ARecommendationMarksEveryRowOfItsCommentAndMayBeTakenBack) {
    const Ref<POPUP_CardDiscussion> board = Open();
    const auto& entries = board->DiscussionList();
    int comment = 0;
    int count = 0;
    // Looks for a best comment that the player has not recommended yet and that the ordinary list
    // holds too, since a single row could not show that both are changed. comment stays 0 when
    // there is none, and the ASSERT below stops the test.
    for (const auto& best : entries) {
        if (!best.m_IsBest || best.m_Discussion->IsRecommend) continue;
        const bool listed = entries.Exists([&](const POPUP_CardDiscussion::DiscussionContainer& entry) {
            return !entry.m_IsBest && entry.m_Discussion->CommentIdx == best.m_Discussion->CommentIdx;
        });
        if (!listed) continue;
        comment = best.m_Discussion->CommentIdx;
        count = best.m_Discussion->RecommendCount;
        break;
    }
    ASSERT_NE(comment, 0) << "a best comment that the first page lists too";
    // Gathers the recommend state and count of each row of the comment in list order. With one
    // best and one ordinary row, two equal pairs are expected.
    const auto marks = [&] {
        List<std::pair<bool, int>> found;
        for (const auto& entry : board->DiscussionList()) {
            if (entry.m_Discussion->CommentIdx == comment)
                found.Add({entry.m_Discussion->IsRecommend, entry.m_Discussion->RecommendCount});
        }
        return found;
    };
    board->OnRecommendClicked(comment);
    PumpUntil([&] { return marks().First().first && Settled(); });
    EXPECT_THAT(marks(), testing::ElementsAre(std::pair{true, count + 1}, std::pair{true, count + 1}));

    // config is the object that the board reads, so setting its flags takes effect at once and
    // they must be restored before the next touch. The assignment replaces all flags, not just
    // this one.
    const Shared<CS_CardDiscussionConfig> config = PlayerCardDiscussion::Instance().CardDiscussionConfig();
    const eCardDiscussionConfigFlag flags = config->flags;
    config->flags = eCardDiscussionConfigFlag::RecommendToggleDisable;
    board->OnRecommendClicked(comment);
    // Checked without pumping in between: a request sent by the touch would still be queued, and
    // Settled() would be false.
    EXPECT_TRUE(Settled()) << "no request";
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrDuplicationRecommend"));
    config->flags = flags;
    board->OnRecommendClicked(comment);
    PumpUntil([&] { return !marks().First().first && Settled(); });
    EXPECT_THAT(marks(), testing::ElementsAre(std::pair{false, count}, std::pair{false, count}));
}

TEST_F(CardDiscussionTest, AnUnknownServiceCodeShowsTheServiceTextAsItStands) {
    Open();
    // The code 12345 has no text of its own, so the service's text is shown. PlayerText keeps the
    // colour mark in it from being taken as markup.
    POPUP_CardDiscussion::ShowErrorMsg(12345, "[ff0000]Board busy");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), PlayerText("[ff0000]Board busy").ToString())
        << "shown as plain text";
    // The earlier toast is closed first, as its text would otherwise still be there when the empty
    // text is checked.
    AlarmManager::Instance().CloseAlarm();
    POPUP_CardDiscussion::ShowErrorMsg(12345, "");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "");
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// The write popup by itself, for a board that takes ten characters and three seconds between comments.
class CardCommentWriteTest : public ShellTest {
protected:
    CardCommentWriteTest() {
        LoadPlainPage();
        PlayerCardDiscussion::Instance().SetupFromLogin({});
        Configure("None");
    }

    // Replaces the whole configuration, so the limit of 10 and the delay of 3 hold for any flags
    // given. A popup that is to follow new flags is opened after this call.
    static void Configure(const std::string& flags) {
        PlayerCardDiscussion::Instance().SetCardDiscussionConfig(RecordOf<CS_CardDiscussionConfig>(
            R"({"max_input_character": 10, "input_delay_time_secound": 3, "flags": ")" + flags + R"("})"));
    }

    static Ref<POPUP_CardDiscussionRegist> Open() {
        POPUP_CardDiscussionRegist::OpenPopup({}, 1, nullptr);
        Settle();
        return As<POPUP_CardDiscussionRegist>(PopupManager::Instance().CurrentPopup());
    }
};

// The field keeps to the length; the check counts UTF-16 units once the control characters, double quotes and
// backslashes are gone; an apostrophe stays.
TEST_F(CardCommentWriteTest, ACommentIsCheckedForItsLengthAndItsDelay) {
    const Ref<POPUP_CardDiscussionRegist> popup = Open();
    ASSERT_TRUE(popup);
    struct Case {
        // sent is the text that CheckComment returns for the input, and an empty optional means
        // that the comment is refused.
        std::string input;
        std::optional<std::string> sent;
    };
    const auto check = [&](const List<Case>& cases) {
        for (const Case& c : cases) {
            popup->m_DiscussionInput->SetText(c.input);
            EXPECT_EQ(popup->CheckComment(), c.sent) << c.input;
        }
    };
    // With the field's limit in force, the 11th letter is cut off. The emoji takes two UTF-16
    // units, so 9 letters and an emoji make 11 and the emoji goes as a whole, not by half. A text
    // of line breaks and a tab alone has nothing left to send.
    check({{"abcdefghij", "abcdefghij"},
           {"abcdefghijk", "abcdefghij"},
           {"abcdefghi\xF0\x9F\x98\x80", "abcdefghi"},
           {"\n\n\t", std::nullopt}});
    // A limit of 0 lifts the field's own cut, so the check has to refuse what is too long. The
    // second input has 13 characters and loses the quote, the backslash and the line break, which
    // leaves 10. The accented text is 14 bytes but 10 units and passes; 8 letters and an emoji are
    // 10 units too.
    popup->m_DiscussionInput->limit = 0;
    check({{"abcdefghijk", std::nullopt},
           {"abc\"d'f\\gh\nij", "abcd'fghij"},
           {"\xC3\xA9t\xC3\xA9 d'\xC3\xA9t\xC3\xA9!", "\xC3\xA9t\xC3\xA9 d'\xC3\xA9t\xC3\xA9!"},
           {"abcdefghi\xF0\x9F\x98\x80", std::nullopt},
           {"abcdefgh\xF0\x9F\x98\x80", "abcdefgh\xF0\x9F\x98\x80"}});
    // The last comment is set to this very moment, so the three seconds have not passed and a text
    // of fitting length is refused.
    PlayerCardDiscussion::Instance().SetLastDiscussionInputTime(HalvTime::REAL_TIME());
    popup->m_DiscussionInput->SetText("again");
    EXPECT_EQ(popup->CheckComment(), std::nullopt);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText("POPUP_CardDiscussion_ErrFastInput"));
}

// Without the zero score a touch sets the stars up to it; with it the first star can be taken away too.
TEST_F(CardCommentWriteTest, StarsKeepOneUnlessTheBoardAllowsNone) {
    Ref<POPUP_CardDiscussionRegist> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->SelectedScore(), 5) << "a new rating starts at five";
    // Indexes count from 0, so touching star 2 gives a score of 3 and star 0 a score of 1.
    popup->OnScoreStarDragHandler(popup->m_ScoreStars[2], UIDragSelectObject::eDragType::Clicked);
    EXPECT_EQ(popup->SelectedScore(), 3);
    popup->OnScoreStarDragHandler(popup->m_ScoreStars[0], UIDragSelectObject::eDragType::Clicked);
    EXPECT_EQ(popup->SelectedScore(), 1);
    PressBack();

    Configure("ScoreMinZero");
    popup = Open();
    // Under ScoreMinZero the first star is lit when the popup opens, and the touch puts it out,
    // which takes the score from 5 to 0.
    popup->OnScoreStarDragHandler(popup->m_ScoreStars[0], UIDragSelectObject::eDragType::Clicked);
    EXPECT_EQ(popup->SelectedScore(), 0);
    // The score is 0 here, so star 3 is unlit and the drag starts by lighting it. Passing over
    // star 4 carries the same state on, giving 4 + 1 = 5.
    popup->OnScoreStarDragHandler(popup->m_ScoreStars[3], UIDragSelectObject::eDragType::Start);
    popup->OnScoreStarDragHandler(popup->m_ScoreStars[4], UIDragSelectObject::eDragType::Over);
    popup->OnScoreStarDragHandler(popup->m_ScoreStars[4], UIDragSelectObject::eDragType::End);
    EXPECT_EQ(popup->SelectedScore(), 5) << "the drag carries the first star's new state";
}

}  // namespace
}  // namespace zqd
