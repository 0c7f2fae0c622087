/*
 * Drives the skill popup through its chained states, its grade filter and its card rows, with a
 * player built from a JSON login record. The fixture's constructor fills the player data, and the
 * tests then open a popup through the shared Open, call its click handlers directly and read the
 * outcome back. What the popup reports to its callback collects in the fixture, where the tests on
 * touched cards look after letting the screen settle.
 */
#include <gmock/gmock.h>

#include "net/packets/account_login.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/popup_skill.h"
#include "screens/cards/ui_popup_skill_body.h"
#include "tables/card_info.h"
#include "tables/skill_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Moonfall (31) causes one state and reacts to another; the coup de grâce (24) reacts to one that others cause.
class SkillChainTest : public ShellTest {
protected:
    static constexpr int kMoonfall = 31, kCoupDeGrace = 24;

    // One record feeds both singletons, so the player's level and cards agree. It lists a single
    // card, idn 1, which leaves the restriction test other chained cards to find that the player
    // does not own.
    SkillChainTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "card_config": {"card_max_view_grade": 5},
            "card_data_list": [{"card_idn": 1, "level": 30}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
    }

    // Both restriction arguments take the same value. The callback captures the fixture by
    // pointer, so it may run only while the fixture lives, and the popup is fetched after Settle
    // so that the opening has run its course.
    Ref<POPUP_Skill> Open(int skill_idn, bool restrict) {
        POPUP_Skill::OpenPopup(skill_idn, restrict, restrict, true, Unowned([this](int button, const ValueList& p) {
                                   results_.Add(button);
                                   params_ = p;
                               }));
        Settle();
        return As<POPUP_Skill>(PopupManager::Instance().CurrentPopup());
    }

    // Gathers the button of every callback, so ElementsAre(0) also proves there was exactly one;
    // params_ keeps the last call's values alone.
    List<int> results_;
    ValueList params_;
};

// Moonfall has two entries, the cause at index 0 and the reaction at 1. Previous from 0 therefore
// wraps to 1, and next from 1 wraps back to 0.
TEST_F(SkillChainTest, TheStatesRunRoundInBothDirections) {
    const Ref<POPUP_Skill> popup = Open(kMoonfall, false);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetChainInvokeFunctionCount(), 1);
    ASSERT_EQ(popup->GetTotalChainCount(), 2);
    EXPECT_GT(popup->m_PrevSkillButton->Alpha(), 0);
    EXPECT_EQ(popup->m_CardSkillBody->ChainType(), POPUP_Skill::eChainType::InvokeFunction) << "causes come first";
    popup->OnPrevSkillClicked();
    EXPECT_EQ(popup->CurrentInfoIndex(), 1);
    EXPECT_EQ(popup->m_CardSkillBody->ChainType(), POPUP_Skill::eChainType::TriggerState);
    popup->OnNextSkillClicked();
    EXPECT_EQ(popup->CurrentInfoIndex(), 0);
    // Two steps forward make a full round, 0 to 1 to 0.
    popup->OnNextSkillClicked();
    popup->OnNextSkillClicked();
    EXPECT_EQ(popup->CurrentInfoIndex(), 0);
}

// The filter goes from all to {3}, {3, 4}, {4} and back to all: an emptied selection means every
// grade, not none.
TEST_F(SkillChainTest, AGradeTouchedFromAllShowsItAloneAndTheLastTakenAwayShowsAll) {
    const Ref<POPUP_Skill> popup = Open(kCoupDeGrace, false);
    EXPECT_TRUE(popup->IsAllGradesShown());
    popup->OnGradeClicked(3);
    EXPECT_THAT(popup->ShowGradeList(), ElementsAre(3));
    popup->OnGradeClicked(4);
    EXPECT_THAT(popup->ShowGradeList(), ElementsAre(3, 4));
    for (const auto& row : popup->m_CardSkillBody->PopupSkillData()) {
        for (const auto& card : row.m_CardInfoList) EXPECT_TRUE(card->Grade == 3 || card->Grade == 4);
    }
    popup->OnGradeClicked(3);
    popup->OnGradeClicked(4);
    EXPECT_TRUE(popup->IsAllGradesShown());
}

// The close hands over the card and the skill of its row, not the popup's own skill.
TEST_F(SkillChainTest, ATouchedCardGoesBackWithTheSkillOfItsRow) {
    const Ref<POPUP_Skill> popup = Open(kCoupDeGrace, false);
    Ref<UIPopupSkillSkillContent> row;
    for (const auto& item : popup->m_CardSkillBody->m_SkillScrollView->GetList()) {
        const auto content = item->ItemComponent<UIPopupSkillSkillContent>();
        // Items without content or without a skill are passed over, and the first row that has one
        // is kept.
        if (content && content->Skill() && !row) row = content;
    }
    ASSERT_TRUE(row);
    ASSERT_FALSE(row->CardInfoList().IsEmpty());
    // Both idns are read before the touch, since the touch closes the popup the row belongs to.
    const int card_idn = row->CardInfoList()[0]->IDN;
    const int skill_idn = row->Skill()->IDN;
    row->OnCardClicked(card_idn);
    Settle();
    EXPECT_THAT(results_, ElementsAre(0));
    ASSERT_EQ(params_.Count(), 2);
    EXPECT_EQ(params_[0].Get<int>(), card_idn);
    EXPECT_EQ(params_[1].Get<int>(), skill_idn);
    // Shows that the row's skill differs from the one the popup was opened for; otherwise the
    // check above would pass with either of them.
    EXPECT_NE(skill_idn, kCoupDeGrace);
}

// Touches the first chained card the player does not own and expects the callback to stay silent.
// With every card owned there is nothing to try, and the test is skipped rather than passed.
TEST_F(SkillChainTest, WithTheRestrictionACardNotOwnedStaysOpen) {
    const Ref<POPUP_Skill> popup = Open(kCoupDeGrace, true);
    for (const auto& item : popup->m_CardSkillBody->m_SkillScrollView->GetList()) {
        const auto content = item->ItemComponent<UIPopupSkillSkillContent>();
        if (!content || !content->Skill()) continue;
        for (const auto& card : content->CardInfoList()) {
            if (PlayerCardData::Instance().IsExistCard(card->IDN)) continue;
            content->OnCardClicked(card->IDN);
            Settle();
            EXPECT_TRUE(results_.IsEmpty());
            return;
        }
    }
    GTEST_SKIP() << "every chained card is owned";
}

}  // namespace
}  // namespace zqd
