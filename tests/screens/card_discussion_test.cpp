// The card discussion board against the stand-in's web host: paging to the end, failures that give their toast and
// free the input, and the requests that closing the board cancels.

#include <gmock/gmock.h>

#include "app/alarm_manager.h"
#include "app/global_data.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/http_post_manager.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "player/player_card_data.h"
#include "screens/cards/popup_card_discussion.h"
#include "tests/support/game/online_test.h"
#include "ui/framework/popup_manager.h"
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

    Ref<POPUP_CardDiscussion> Open() {
        POPUP_CardDiscussion::OpenPopup(card_);
        PumpUntil([] { return As<POPUP_CardDiscussion>(PopupManager::Instance().CurrentPopup()) != nullptr; });
        const Ref<POPUP_CardDiscussion> board = As<POPUP_CardDiscussion>(PopupManager::Instance().CurrentPopup());
        PumpUntil([&] { return !board->DiscussionList().IsEmpty() && Settled(); });
        return board;
    }

    static bool Settled() { return HttpPostManager::Instance().IsEmptySendingData() && !UICamera::LockInputNotify; }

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

    board->OnGetMoreCommentClicked();
    PumpUntil([&] { return Ordinary(board) == 20 && Settled(); });
    board->OnGetMoreCommentClicked();
    PumpUntil([&] { return Ordinary(board) > 20 && Settled(); });
    const int all = Ordinary(board);
    int best = 0;
    for (const auto& entry : board->DiscussionList()) best += entry.m_IsBest ? 1 : 0;
    EXPECT_EQ(best, 2) << "a best comment sent again with a page is not listed twice";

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
    EXPECT_GT(literal, 0);
}

TEST_F(CardDiscussionTest, AFailedOrUnreadableReplyGivesItsToastAndFreesTheInput) {
    const Ref<POPUP_CardDiscussion> board = Open();
    standin_.Command("refuse /board/list 503");
    board->Reload();
    PumpUntil([] { return Settled(); });
    EXPECT_FALSE(AlarmManager::Instance().ShownText().empty());
    EXPECT_TRUE(board->DiscussionList().IsEmpty());

    board->OnOderByClicked();
    PumpUntil([&] { return !board->DiscussionList().IsEmpty() && Settled(); });
    EXPECT_EQ(board->OrderBy(), eCARD_DISCUSSION_ORDER_TYPE::Recommend);
}

TEST_F(CardDiscussionTest, ClosingTheBoardCancelsWhatIsPendingAndFreesTheInput) {
    const Ref<POPUP_CardDiscussion> board = Open();
    standin_.Command("delay /board/list 30s");
    board->OnGetMoreCommentClicked();
    Exchange();
    EXPECT_TRUE(UICamera::LockInputNotify);
    board->Close();
    PumpUntil([] { return PopupManager::Instance().CurrentPopup() == nullptr; });
    EXPECT_EQ(AlarmManager::Instance().ShownText(), LiteralText("Request cancel"));
    EXPECT_TRUE(Settled());
}

TEST_F(CardDiscussionTest, AnUnknownServiceCodeShowsTheServiceTextAsItStands) {
    Open();
    POPUP_CardDiscussion::ShowErrorMsg(12345, "[ff0000]Board busy");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), LiteralText("[ff0000]Board busy")) << "shown as plain text";
    AlarmManager::Instance().CloseAlarm();
    POPUP_CardDiscussion::ShowErrorMsg(12345, "");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "");
}

}  // namespace
}  // namespace zqd
