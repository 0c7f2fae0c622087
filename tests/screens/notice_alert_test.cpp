#include <gmock/gmock.h>

#include "client/network_handler.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/social.h"
#include "player/player_notice_data.h"
#include "screens/notice/popup_notice_alert.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {
namespace {

// Three notices: one shown once, one with a reward still to take, one plain.
class NoticeAlertTest : public ShellTest {
protected:
    NoticeAlertTest() {
        LoadPlainPage();
        POPUP_NoticeAlert::OpenPopup(
            {RecordOf<CS_NoticeAlertData>(
                 R"({"notice_idx": 1, "title": "NOTICE_TEXT_TitleFestival", "is_read_once": true})"),
             RecordOf<CS_NoticeAlertData>(
                 R"({"notice_idx": 2, "title": "NOTICE_TEXT_TitleGift", "reward": {"reward_type": "Gem", "reward_count": 5}})"),
             RecordOf<CS_NoticeAlertData>(R"({"notice_idx": 3, "title": "NOTICE_TEXT_TitleUpkeep"})")},
            Unowned([this](int button) { closed_.Add(button); }));
        Settle();
        popup_ = As<POPUP_NoticeAlert>(PopupManager::Instance().CurrentPopup());
    }

    void Answer(int64_t idx, bool read_only, eNoticeTakeResult result = eNoticeTakeResult::Success) {
        G2C_NoticeReadOrTakeAck reply;
        reply.notice_idx = idx;
        reply.is_read_only = read_only;
        reply.take_result = result;
        NetworkHandler::Instance().Received_G2C_Packet(reply);
        Settle();
    }

    Ref<POPUP_NoticeAlert> popup_;
    List<int> closed_;
};

// A notice shown once leaves the list when the player pages on; a reward to take holds the paging both ways until
// it is taken, and a take that fails still counts, with its button redrawn at once.
TEST_F(NoticeAlertTest, PagingSkipsWhatWasReadOnceAndWaitsForTheReward) {
    ASSERT_TRUE(popup_);
    Answer(1, true);
    EXPECT_TRUE(popup_->m_PrevBtnDisabler->IsDisabled());
    EXPECT_EQ(popup_->m_NextBtnText->InternalKey(), "POPUP_NoticeAlert_NextBtn");
    popup_->OnNextClicked();
    EXPECT_EQ(popup_->CurrentAlert()->notice_idx, 2);
    EXPECT_EQ(popup_->Alerts().Count(), 2) << "the read-once notice is gone";
    EXPECT_TRUE(popup_->m_PrevBtnDisabler->IsDisabled());
    EXPECT_FALSE(popup_->m_RewardTakeBtnDisabler->IsDisabled());

    popup_->OnNextClicked();
    EXPECT_EQ(popup_->CurrentAlert()->notice_idx, 2);
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("reward"));

    popup_->OnRewardTakeClicked();
    Answer(2, false, eNoticeTakeResult::Expired);
    EXPECT_TRUE(popup_->CurrentAlert()->is_reward_taked);
    EXPECT_EQ(popup_->m_RewardTakeBtnText->InternalKey(), "POPUP_NoticeAlert_RewardAlreadyTake");
    EXPECT_TRUE(popup_->m_RewardTakeBtnDisabler->IsDisabled());

    popup_->OnNextClicked();
    EXPECT_EQ(popup_->CurrentAlert()->notice_idx, 3);
    EXPECT_EQ(popup_->m_NextBtnText->InternalKey(), "POPUP_NoticeAlert_CloseBtn");
    popup_->OnPrevClicked();
    EXPECT_EQ(popup_->CurrentAlert()->notice_idx, 2);
    popup_->OnNextClicked();
    popup_->OnNextClicked();
    Settle();
    EXPECT_THAT(closed_, testing::SizeIs(1));
    EXPECT_THAT(PlayerNoticeData::Instance().NoticeAlertList(), testing::SizeIs(2)) << "those not read once";
}

// The body starts at the top of its box for every notice, however long its texts, and stays there while the popup is
// shown.
TEST_F(NoticeAlertTest, TheBodyStartsAtTheTopOfItsBox) {
    ASSERT_TRUE(popup_);
    const auto gap = [&] {
        const SceneObject& view = popup_->m_Scroll->Object();
        const float top = RelativeWidgetBounds(view, view).Max().y;
        return top - RelativeWidgetBounds(view, popup_->m_TitleText->Object()).Max().y;
    };
    const float first = gap();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 48);
    StepFor(1);
    EXPECT_NEAR(gap(), first, 1);
    Answer(1, true);
    popup_->OnNextClicked();
    EXPECT_NEAR(gap(), first, 1) << "a notice with a reward";
    StepFor(1);
    EXPECT_NEAR(gap(), first, 1);
}

}  // namespace
}  // namespace zqd
