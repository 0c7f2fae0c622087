/*
 * Checks how card-filter bit masks turn into lists of grades, races and types, and how the filter
 * popup edits those masks. The first two tests call the static conversions directly; the others
 * open the popup over a plain page, click in its groups and read what the callback stored in the
 * fixture. The region matters to both halves, so a scope object switches the global value for each
 * case and puts it back. The view limit reaches the popup through a login record, which has to be
 * applied before the popup opens.
 */
#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "screens/cards/popup_card_filter.h"
#include "system/global_data.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/card_filter.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Saves the region in the initialiser, which runs before the body overwrites it, and restores it
// in the destructor. A test that leaves early on a failed ASSERT therefore still hands the old
// region on to the next one.
struct EditionScope {
    explicit EditionScope(eGlobalType region) : old(GlobalData::g_GlobalType()) { GlobalData::SetGlobalType(region); }
    ~EditionScope() { GlobalData::SetGlobalType(old); }
    eGlobalType old;
};

TEST(CardFilterTest, GradeBitsFollowTheEdition) {
    struct Case {
        eGlobalType region;
        int filter;
        List<int> grades;
    };
    // Grade g sits at bit g - 1, so 5 = 1 + 4 gives grades 1 and 3. KR reads grade 7 from grade
    // 6's bit: 32 yields both there, while 64 alone yields nothing.
    const Case cases[] = {
        {eGlobalType::NE, 255, {1, 2, 3, 4, 5, 6, 7, 8}},
        {eGlobalType::KR, 255, {1, 2, 3, 4, 5, 6, 7, 8}},
        {eGlobalType::JP, 64, {7}},
        {eGlobalType::CN, 64, {7}},
        {eGlobalType::KR, 64, {}},
        {eGlobalType::NE, 32, {6}},
        {eGlobalType::KR, 32, {6, 7}},
        {eGlobalType::NE, 0, {}},
        {eGlobalType::NE, 5, {1, 3}},
        {eGlobalType::KR, 96, {6, 7}},
    };
    for (const Case& test : cases) {
        const EditionScope edition(test.region);
        EXPECT_THAT(CardFilter::GetGradeListFromFilter(test.filter), ElementsAreArray(test.grades))
            << EnumName(test.region) << " " << test.filter;
    }
}

TEST(CardFilterTest, RacesAndTypesComeInTheirFixedOrder) {
    EXPECT_THAT(CardFilter::GetTypeListFromFilter(31),
                ElementsAre(eCARD_TYPE::Balance, eCARD_TYPE::Dealer, eCARD_TYPE::Support, eCARD_TYPE::Tactics,
                            eCARD_TYPE::Tanker));
    EXPECT_THAT(
        CardFilter::GetRaceTypeListFromFilter(127),
        ElementsAre(eCARD_RACE_TYPE::Angel, eCARD_RACE_TYPE::Devil, eCARD_RACE_TYPE::Dragon, eCARD_RACE_TYPE::Fairy,
                    eCARD_RACE_TYPE::Human, eCARD_RACE_TYPE::Monster, eCARD_RACE_TYPE::Teuton));
    // The list does not follow the bits: Human is 1 and Devil 64, yet Devil comes first.
    EXPECT_THAT(CardFilter::GetRaceTypeListFromFilter(1 | 64),
                ElementsAre(eCARD_RACE_TYPE::Devil, eCARD_RACE_TYPE::Human));
    EXPECT_EQ(CardFilter::Conver2CardRace(CardFilter::eFilter_Race::Fairy), eCARD_RACE_TYPE::Fairy);
    EXPECT_EQ(CardFilter::Conver2CardRace(CardFilter::eFilter_Race::All), eCARD_RACE_TYPE::None);
    EXPECT_EQ(CardFilter::Conver2CardType(CardFilter::eFilter_Type::Balance), eCARD_TYPE::Balance);
    // 3 is two bits at once, so it names no single type and falls to None.
    EXPECT_EQ(CardFilter::Conver2CardType(static_cast<CardFilter::eFilter_Type>(3)), eCARD_TYPE::None);
}

class CardFilterPopupTest : public ShellTest {
protected:
    CardFilterPopupTest() { LoadPlainPage(); }

    Ref<POPUP_CardFilter> Open(int grade, int race, int type, int view_grade) {
        // The doubled braces are Format's escape for literal ones; only {0} is replaced.
        PlayerCardData::Instance().SetupFromLogin(
            *RecordOf<G2C_AccountLoginAck>(Format(R"({{"card_config": {{"card_max_view_grade": {0}}}}})", view_grade)));
        POPUP_CardFilter::OpenPopup(grade, race, type, Unowned([this](int button, const ValueList& params) {
                                        button_ = button;
                                        params_ = params;
                                    }));
        Settle();
        return As<POPUP_CardFilter>(PopupManager::Instance().CurrentPopup());
    }

    // Starts at a value that neither OK (1) nor a plain close (-1) reports, so a callback that
    // never ran can't pass for either.
    int button_ = -2;
    ValueList params_;
};

TEST_F(CardFilterPopupTest, TheGradeButtonsStopAtTheViewLimitAndKR) {
    struct Case {
        eGlobalType region;
        int view_grade;
        List<int> grades;
    };
    // A view limit of 0 means no limit, not an empty group. KR leaves out the button for 7, whose
    // grade shares the bit of 6.
    const Case cases[] = {
        {eGlobalType::NE, 6, {1, 2, 3, 4, 5, 6}},
        {eGlobalType::NE, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {eGlobalType::KR, 0, {1, 2, 3, 4, 5, 6, 8}},
    };
    for (const Case& test : cases) {
        const EditionScope edition(test.region);
        const Ref<POPUP_CardFilter> popup = Open(255, 127, 31, test.view_grade);
        ASSERT_TRUE(popup);
        List<int> shown;
        for (const auto& check : popup->GradeChecks()) shown.Add(check->mGrade);
        EXPECT_THAT(shown, ElementsAreArray(test.grades)) << EnumName(test.region) << " " << test.view_grade;
        EXPECT_EQ(popup->RaceChecks().Count(), 7);
        EXPECT_EQ(popup->TypeChecks().Count(), 5);
        // Closes the popup while the case's region is still set, so the next round opens its own.
        PressBack();
    }
}

TEST_F(CardFilterPopupTest, TheLastBitStaysAndOKHandsBackAllThreeSets) {
    // Grade 8 has no button with a view limit of 5, and keeps its bit.
    const Ref<POPUP_CardFilter> popup = Open(1 | 128, 2, 31, 5);
    // 1 | 128 less grade 1 leaves 128, which is allowed because the mask is not empty. Race 2
    // below is Monster alone, so that click is turned down with the alarm.
    popup->OnClickedGrade(CardFilter::eFilter_Grade::Grade_1);
    EXPECT_EQ(popup->CurrentFilterGrade(), 128) << "a hidden bit counts towards the rule";
    popup->OnClickedRace(CardFilter::eFilter_Race::Monster);
    EXPECT_EQ(popup->CurrentFilterRace(), 2);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Keep at least one box ticked in each group.");
    // From here each group changes in its own way: Devil adds 64 to race 2, Support takes 4 from
    // type 31, and the all button fills grades from 128 to 255.
    popup->OnClickedRace(CardFilter::eFilter_Race::Devil);
    popup->OnClickedType(CardFilter::eFilter_Type::Support);
    popup->OnClickedGradeAll();
    Press("OK");
    EXPECT_EQ(button_, 1);
    // Must stop the test on a wrong count, since the lines below index the list. The order is
    // grade, race, type.
    ASSERT_EQ(params_.Count(), 3);
    EXPECT_EQ(params_[0].Get<int>(), 255);
    EXPECT_EQ(params_[1].Get<int>(), 2 | 64);
    EXPECT_EQ(params_[2].Get<int>(), 31 & ~4);
}

TEST_F(CardFilterPopupTest, ResetStaysOpenAndAPlainCloseHandsBackNothing) {
    // One bit in each group, so that Reset has something to fill in all three.
    const Ref<POPUP_CardFilter> popup = Open(4, 8, 16, 8);
    Press("Reset");
    EXPECT_EQ(TopPopup(), "POPUP_CardFilter");
    EXPECT_EQ(popup->CurrentFilterGrade(), 255);
    EXPECT_EQ(popup->CurrentFilterRace(), 127);
    EXPECT_EQ(popup->CurrentFilterType(), 31);
    PressBack();
    EXPECT_EQ(button_, -1);
    EXPECT_TRUE(params_.IsEmpty());
}

}  // namespace
}  // namespace zqd
