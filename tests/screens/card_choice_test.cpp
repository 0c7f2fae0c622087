#include <gmock/gmock.h>

#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account_login.h"
#include "player/flow_answer.h"
#include "player/player_card_data.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/pvp/card_choice.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

// The card choice of the arena and duel pages, over a plain page, with three owned cards.
class CardChoiceTest : public ShellTest {
protected:
    CardChoiceTest() {
        LoadPlainPage();
        PlayerCardData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"card_config":
            {"card_max_view_grade": 5}, "card_data_list": [{"card_idn": 2, "level": 3}, {"card_idn": 3, "level": 4},
            {"card_idn": 5, "level": 5}]})"));
    }

    Ref<PopupBase> Open() {
        POPUP_QuickSelection::OpenPopupMiddle(false, "POPUP_DeckSelect_Title", "", "", StrongestOwnedCards(),
                                              POPUP_QuickSelection::eShowTabButtonType::ALLGrade, {},
                                              Unowned([this](CardPickerRowRole&) { ++drawn_; }),
                                              Unowned([this](int button) { closed_.Add(button); }));
        Settle();
        return PopupManager::Instance().CurrentPopup();
    }

    int drawn_ = 0;
    List<int> closed_;
};

// A detail left by its close goes back to the choice, redrawn; one left by a button has changed the deck and closes
// the choice with it. The choice is forgotten either way, and the detail's arrows, which stepped through its list,
// stay on the card once it is gone.
TEST_F(CardChoiceTest, TheDetailGoesBackToTheChoiceOrClosesItWithTheDeckChanged) {
    const Ref<PopupBase> choice = Open();
    ASSERT_EQ(TopPopup(), "POPUP_QuickSelection");
    const ChoiceArrows arrows = ArrowsThroughChoice(*GameMain::Instance().CurrentPage(), choice);
    const Ref<POPUP_QuickSelection> list = As<POPUP_QuickSelection>(choice);
    EXPECT_EQ(arrows.next(2), list->GetNextCardIDN(2));
    EXPECT_EQ(arrows.prev(2), list->GetPrevCardIDN(2));
    EXPECT_NE(arrows.next(2), 2);

    Ref<PopupBase> held = choice;
    drawn_ = 0;
    EXPECT_FALSE(ReturnToChoice(kNoChoice, held));
    Settle();
    EXPECT_FALSE(held);
    EXPECT_EQ(TopPopup(), "POPUP_QuickSelection");
    EXPECT_GT(drawn_, 0) << "the choice is redrawn";
    EXPECT_TRUE(closed_.IsEmpty());

    held = choice;
    EXPECT_TRUE(ReturnToChoice(kYes, held));
    Settle();
    EXPECT_FALSE(held);
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(closed_.Count(), 1);
    EXPECT_EQ(arrows.next(2), 2);
    EXPECT_EQ(arrows.prev(3), 3);
}

// Each form makes only the lists that it shows: the middle cards' list with its bar, or the small cards' bar, which
// serves the equipment's list too.
TEST_F(CardChoiceTest, EachFormMakesOnlyTheListsThatItShows) {
    const Ref<POPUP_QuickSelection> middle = As<POPUP_QuickSelection>(Open());
    ASSERT_TRUE(middle);
    EXPECT_TRUE(middle->m_MiddleList->Object().IsBuilt());
    EXPECT_FALSE(middle->m_SmallList->Object().IsBuilt());
    EXPECT_FALSE(middle->m_EquipList->Object().IsBuilt());
    EXPECT_EQ(middle->CurrentScroll(), middle->m_CardMiddleScroll);
    EXPECT_TRUE(middle->m_MiddleScrollBar->Object().ActiveInHierarchy());
    EXPECT_EQ(drawn_, 3);
    middle->Close();
    Settle();

    POPUP_QuickSelection::OpenPopupEquip(false, "POPUP_DeckSelect_Title", "", "", {},
                                         POPUP_QuickSelection::eShowTabButtonType::ExistsGrade, {}, {}, {});
    Settle();
    const Ref<POPUP_QuickSelection> equipment = As<POPUP_QuickSelection>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(equipment);
    EXPECT_FALSE(equipment->m_MiddleList->Object().IsBuilt());
    EXPECT_EQ(equipment->CurrentScroll(), equipment->m_EquipScroll);
    EXPECT_TRUE(equipment->m_EquipScroll->Object().ActiveInHierarchy());
    EXPECT_FALSE(equipment->m_CardSmallScroll->Object().ActiveInHierarchy());
    EXPECT_TRUE(equipment->m_SmallScrollBar->Object().ActiveInHierarchy());
}

// The help button's icon and the message strip's label are made for an opener that passes a help text or a message,
// and hidden again for one that passes neither. The strip keeps its room either way, its label in its middle.
TEST_F(CardChoiceTest, TheHelpAndTheMessageShowOnlyWhereTheOpenerPassesThem) {
    const Ref<POPUP_QuickSelection> plain = As<POPUP_QuickSelection>(Open());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->m_HelpBtn);
    EXPECT_FALSE(plain->m_BottomMessageText);
    EXPECT_EQ(plain->m_BottomMessage->Alpha(), 0);
    EXPECT_EQ(plain->m_BottomMessage->Height(), 64);
    plain->Close();
    Settle();

    POPUP_QuickSelection::OpenPopupSmall(false, "POPUP_DeckSelect_Title",
                                         "POPUP_GuildSupporter_Select_Popup_Description",
                                         "POPUP_GuildSupporter_Select_Popup_Title", StrongestOwnedCards(),
                                         POPUP_QuickSelection::eShowTabButtonType::ALLGrade, {}, {}, {});
    Settle();
    const Ref<POPUP_QuickSelection> told = As<POPUP_QuickSelection>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(told);
    ASSERT_TRUE(told->m_HelpBtn);
    ASSERT_TRUE(told->m_BottomMessageText);
    EXPECT_EQ(told->m_HelpBtn->Alpha(), 1);
    EXPECT_EQ(told->m_HelpBtn->Object().RawParent(), &told->m_HelpButton->Object());
    EXPECT_EQ(told->m_BottomMessage->Alpha(), 1);
    EXPECT_EQ(told->m_BottomMessageText->InternalKey(), "POPUP_GuildSupporter_Select_Popup_Description");
    const Ref<UIWidget> label = told->m_BottomMessageText->GetComponent<UIWidget>();
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->WorldCenter().x, told->m_BottomMessage->WorldCenter().x, 0.01f);
    EXPECT_NEAR(label->WorldCenter().y, told->m_BottomMessage->WorldCenter().y, 0.01f);
    told->Close();
    Settle();

    const Ref<POPUP_QuickSelection> again = As<POPUP_QuickSelection>(Open());
    ASSERT_TRUE(again);
    if (again->m_HelpBtn) EXPECT_EQ(again->m_HelpBtn->Alpha(), 0);
    if (again->m_BottomMessageText) EXPECT_EQ(again->m_BottomMessageText->InternalKey(), "");
    EXPECT_EQ(again->m_BottomMessage->Alpha(), 0);
}

// The help button takes a touch only where the opener passes a help text: without one it is hidden whole, as its icon
// is, also in a popup opened again after one that had it.
TEST_F(CardChoiceTest, TheHelpButtonTakesATouchOnlyWithAHelpText) {
    const auto touchable = [](const POPUP_QuickSelection& popup) {
        const Ref<ClickArea> area = popup.m_HelpButton->GetComponent<ClickArea>();
        return area && area->IsVisible();
    };
    const Ref<POPUP_QuickSelection> plain = As<POPUP_QuickSelection>(Open());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(touchable(*plain));
    plain->Close();
    Settle();

    POPUP_QuickSelection::OpenPopupSmall(false, "POPUP_DeckSelect_Title", "", "POPUP_GuildSupporter_Select_Popup_Title",
                                         StrongestOwnedCards(), POPUP_QuickSelection::eShowTabButtonType::ALLGrade, {},
                                         {}, {});
    Settle();
    const Ref<POPUP_QuickSelection> helped = As<POPUP_QuickSelection>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(helped);
    EXPECT_TRUE(touchable(*helped));
    helped->Close();
    Settle();

    const Ref<POPUP_QuickSelection> again = As<POPUP_QuickSelection>(Open());
    ASSERT_TRUE(again);
    EXPECT_FALSE(touchable(*again));
}

}  // namespace
}  // namespace zqd
