/*
 * Tests the two popups that show, grade by grade, which card pieces an extraction guarantee takes
 * and how many of them reach the needed value. The fixture feeds one login record to the player
 * singletons and then stores a guarantee list in PlayerCardData, where the popups find it when
 * they open. A test that wants other data stores a new list before opening, or stores it
 * afterwards and calls RearrangeCardList and then Refresh. Taps are made through the handlers, and
 * the results are read from labels, sprites and the current popup.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/cards/popup_card_piece_extraction_list.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

// Grade-4 card 1 is worth 10 points, grade-3 cards 2 and 5 are worth 5; the server lists card 2 under grade 4. The
// player owns card 2 only, and a collection names all three.
class CardPieceGuaranteeTest : public ShellTest {
protected:
    // The login comes first and the guarantee list after it. Both grades have their own needed
    // value and fee, so a test can tell from the description which entry was used; the fee of 0 is
    // there for the case where the text leaves the fee out.
    CardPieceGuaranteeTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "card_data_list": [{"card_idn": 2}],
            "game_config": {"collecion_config": {"enable": true}},
            "cardpiece_extraction_config": {"cpextraction_ui_version": 3, "cpextraction_maintain_hour": 24,
                                            "cpextraction_point_type": "Gem", "cpextraction_point": 10,
                                            "cpextraction_inc_point": 5}})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        PlayerCollectionData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().UpdateCardExtractionList(
            kStart.Date(), 0,
            ShareList(List<Shared<CS_CardPieceExtractionGuaranteeInfo>>{
                RecordOf<CS_CardPieceExtractionGuaranteeInfo>(
                    R"({"grade": 4, "card_piece_idn": [1, 2], "need_value": 25, "fee_type": "Gold", "fee": 500})"),
                RecordOf<CS_CardPieceExtractionGuaranteeInfo>(
                    R"({"grade": 3, "card_piece_idn": [5], "need_value": 12, "fee_type": "Gold", "fee": 0})")}));
    }

    // Opens a popup by name with an empty callback, as no test needs its answer, and returns
    // whatever popup is then current, cast to the wanted type. Callers assert on the result before
    // using it.
    template <class Popup>
    Ref<Popup> Open(const std::string& name) {
        PopupManager::Instance().OpenPopup(name, delegatePopupCallback{});
        Settle();
        return As<Popup>(PopupManager::Instance().CurrentPopup());
    }
};

TEST_F(CardPieceGuaranteeTest, CardsStandUnderTheirOwnGradesAndThePopupsRoundTheirPiecesApart) {
    const auto list = Open<POPUP_CardPieceExtractionList>("POPUP_CardPieceExtractionList");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->ConstMaxGrade(), 4);
    EXPECT_EQ(list->CurrentGrade(), 4);
    // The server's entry for grade 4 names cards 1 and 2, but card 2 is of grade 3. It is moved to
    // its own grade, where it stands before card 5.
    EXPECT_THAT(list->CurrentGradeGuarantee()->card_piece_idn, testing::ElementsAre(1));
    EXPECT_THAT(list->m_Description->Label()->Text(), testing::HasSubstr("The highest grade"));
    list->OnRightClicked();
    EXPECT_EQ(list->CurrentGrade(), 3);
    EXPECT_THAT(list->CurrentGradeGuarantee()->card_piece_idn, testing::ElementsAre(2, 5));
    EXPECT_THAT(list->m_Description->Label()->Text(), testing::HasSubstr("from 2 pieces")) << "12 / 5 rounded down";
    EXPECT_THAT(list->m_Description->Label()->Text(), testing::Not(testing::HasSubstr("fee"))) << "no fee, no fee text";
    // From grade 3 the three steps go to 2, to 1 and round to 4, so grades without cards are stops
    // as well.
    list->OnRightClicked();
    list->OnRightClicked();
    list->OnRightClicked();
    EXPECT_EQ(list->CurrentGrade(), 4) << "right from grade 1 wraps to the highest";
    list->OnLeftClicked();
    EXPECT_EQ(list->CurrentGrade(), 1) << "left from the highest wraps to grade 1";
    EXPECT_EQ(list->m_Description->Label()->Text(), "") << "a grade without cards";
    // Closes the list popup, so the automatic one opens on the plain page.
    PressBack();

    const auto automatic = Open<POPUP_CardPieceExtractionAuto>("POPUP_CardPieceExtractionAuto");
    ASSERT_TRUE(automatic);
    // The needed value is 25 and card 1 is worth 10, so 2.5 becomes 3 here. The other popup rounds
    // down: 12 / 5 = 2.4 becomes 2.
    EXPECT_THAT(automatic->m_Description->Label()->Text(), testing::HasSubstr("from 3 pieces")) << "25 / 10 rounded up";
    EXPECT_THAT(automatic->m_Description->Label()->Text(), testing::HasSubstr("500"));
    EXPECT_TRUE(automatic->IsCountingDown());
    StepFor(1.1f);
    EXPECT_THAT(automatic->m_RefreshTime->Label()->Text(), testing::HasSubstr("The list changes in"));
}

// The grade buttons stand in the middle of their row, between the arrows, rather than at its left.
TEST_F(CardPieceGuaranteeTest, TheGradeButtonsStandInTheMiddleOfThePopup) {
    const auto list = Open<POPUP_CardPieceExtractionList>("POPUP_CardPieceExtractionList");
    ASSERT_TRUE(list);
    // Corners 0 and 2 are diagonally opposite, so the mean of their x values is the widget's
    // centre in world units, which can be compared across different parents.
    const auto middle_x = [](const SceneObject& object) {
        const std::array<Vector3, 4> c = object.GetComponent<UIWidget>()->WorldCorners();
        return (c[0].x + c[2].x) / 2;
    };
    const auto& grades = list->m_GradeButtonScrollView->GetList();
    ASSERT_EQ(grades.Count(), 4);
    const float first = middle_x(grades.First()->ItemComponent<UIPopupCardPieceExtractionListGradeButton>()->Object());
    const float last = middle_x(grades.Last()->ItemComponent<UIPopupCardPieceExtractionListGradeButton>()->Object());
    const float frame = middle_x(*list->Object().FindDescendant("Frame"));
    // The mean of the first and last centres is the middle of the row, provided those two buttons
    // are equally wide. It has to match the centre of the frame.
    EXPECT_NEAR((first + last) / 2, frame, 0.05f);
}

// Card 9 is worth 1 point: a value that single precision rounds past the largest integer shows the largest count.
// The card's touch area is a button of its own, whose click must reach the card rather than that button again.
TEST_F(CardPieceGuaranteeTest, ATouchOnACardOfEitherListOpensItsBookPage) {
    for (const std::string name : {"POPUP_CardPieceExtractionList", "POPUP_CardPieceExtractionAuto"}) {
        // Both popups are opened through their common base class, which holds the card list, so
        // one loop body covers the two of them.
        const auto list = Open<UICardPieceExtractionGuaranteePopup>(name);
        ASSERT_TRUE(list) << name;
        const auto& items = list->m_CardListScrollview->GetList();
        ASSERT_FALSE(items.IsEmpty()) << name;
        const auto card = items.First()->ItemComponent<UIPopupCardPieceExtractionListCardContent>();
        // Sends the click to the touch area's own object, as a real touch would, and not to the
        // card. The book page opens if the click is passed on.
        UICamera::Notify(&card->m_Collider->Object(), "OnClick");
        Settle();
        const auto book = As<POPUP_CardBookDetail>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(book) << name;
        // Closes the book page together with the list popup beneath it, so the second round starts
        // without popups.
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

// As a float, 2147483647 becomes 2147483648, one more than an int can hold. Divided by a worth of
// 1 it is still too large, so the count has to be held at 2147483647. The list is replaced before
// the popup opens, so no refresh is needed.
TEST_F(CardPieceGuaranteeTest, AnEnormousValueShowsTheLargestCount) {
    PlayerCardData::Instance().UpdateCardExtractionList(
        kStart.Date(), 0,
        ShareList(List<Shared<CS_CardPieceExtractionGuaranteeInfo>>{RecordOf<CS_CardPieceExtractionGuaranteeInfo>(
            R"({"grade": 1, "card_piece_idn": [9], "need_value": 2147483647})")}));
    const auto automatic = Open<POPUP_CardPieceExtractionAuto>("POPUP_CardPieceExtractionAuto");
    ASSERT_TRUE(automatic);
    EXPECT_THAT(automatic->m_Description->Label()->Text(), testing::HasSubstr("from 2147483647 pieces"));
}

TEST_F(CardPieceGuaranteeTest, TheAutomaticListKeepsItsGradeAcrossAChangeAndMarksEachCard) {
    const auto automatic = Open<POPUP_CardPieceExtractionAuto>("POPUP_CardPieceExtractionAuto");
    ASSERT_TRUE(automatic);
    // Moves off the highest grade first; otherwise keeping the grade and falling back to the
    // default would look alike.
    automatic->OnGradeButtonClicked(3);
    PlayerCardData::Instance().UpdateCardExtractionList(
        kStart.Date(), 1,
        ShareList(List<Shared<CS_CardPieceExtractionGuaranteeInfo>>{RecordOf<CS_CardPieceExtractionGuaranteeInfo>(
            R"({"grade": 3, "card_piece_idn": [2, 5, 1], "need_value": 12, "create_from_critical_grade": 5,
                "highlight": true})")}));
    // The stored list has changed under an open popup. The cards are grouped by grade again before
    // Refresh draws them.
    automatic->RearrangeCardList();
    automatic->Refresh();
    Settle();
    EXPECT_EQ(automatic->CurrentGrade(), 3) << "a new list keeps the grade shown";
    EXPECT_THAT(automatic->m_Description->Label()->Text(), testing::HasSubstr("Made from pieces of"));

    struct Row {
        int card;
        bool disabled;
        bool collection_mark;
    };
    // The player owns card 2, so it is neither dimmed nor marked. Card 5 is not owned and a
    // collection asks for it, so it gets both. Card 1 is in the same server entry but belongs to
    // grade 4, so it has no row here.
    const List<Row> expected{{2, false, false}, {5, true, true}};
    const auto& items = automatic->m_CardListScrollview->GetList();
    for (const Row& row : expected) {
        // Looks rows up by card id, so the check does not depend on their order in the scroll
        // view.
        const auto item = items.Find([&](const auto& i) {
            return i->template ItemComponent<UIPopupCardPieceExtractionListCardContent>()->CardIDN() == row.card;
        });
        ASSERT_TRUE(item) << row.card;
        const auto content = item->template ItemComponent<UIPopupCardPieceExtractionListCardContent>();
        EXPECT_EQ(content->m_CardHighLight->Alpha(), 1) << "the highlight of the server entry, card " << row.card;
        EXPECT_EQ(content->m_CardParent->GetComponentInChildren<UI_CardMiddle>()->m_DisableFrame->Alpha() > 0,
                  row.disabled)
            << row.card;
        EXPECT_EQ(content->m_CollectionIcon->Alpha() > 0, row.collection_mark) << row.card;
    }

    const auto& buttons = automatic->m_GradeButtonScrollView->GetList();
    ASSERT_FALSE(buttons.IsEmpty());
    const auto top = buttons.First()->ItemComponent<UIPopupCardPieceExtractionListGradeButton>();
    EXPECT_EQ(top->Grade(), 4) << "the highest grade first";
    // Grade 3 is the one shown, so the button for grade 4 wears its "off" picture.
    EXPECT_EQ(top->m_Grade->SpriteName(), "icon_class_4_off");
    // The sprite name depends on the global edition, which adds a suffix here. This fixture has no
    // destructor to restore it, so the test sets it back itself, after an EXPECT that can't end
    // the test early.
    GlobalData::SetGlobalType(eGlobalType::JP);
    EXPECT_EQ(UIPopupCardPieceExtractionListGradeButton::GradeSpriteName(3, true), "icon_class_3_on_JP");
    GlobalData::SetGlobalType(eGlobalType::NE);
}

}  // namespace
}  // namespace zqd
