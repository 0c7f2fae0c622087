/*
 * Drives the popup that spends EXP items on a card by calling its handlers directly and reading
 * back its fields, panels and alarm text. The first fixture fills the player singletons from JSON
 * records before a popup opens, so its cases need no login to a server. The second logs in to one,
 * to show that a use is stored for good and sent once. Visible state is checked after Settle,
 * while counts, results and alarms are mostly read straight after the call.
 */
#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_item_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/popup_card_quick_apply.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

using testing::HasSubstr;

// Card 1 (grade 4) stands at level 4 with 300 EXP under a cap of level 5, reached at 495; card 3 is lent to the
// guild. A manual gives 200 EXP, a tome 2,000 and 100 more for each further one.
class CardQuickApplyTest : public ShellTest {
protected:
    // These ids match the item list in the constructor. The tome's higher id matters to the
    // sorting check, because the records list the manual first.
    static constexpr int kManual = 6, kTome = 7;

    CardQuickApplyTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "card_config": {"card_level_max": 5},
            "card_data_list": [{"card_idn": 1, "level": 4, "exp": 300, "level_prev_exp": 215, "level_next_exp": 340},
                               {"card_idn": 3, "level": 2}, {"card_idn": 5, "level": 1}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        PlayerGameItemData::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(
            R"({"game_item_list": [{"item_idn": 6, "item_count": 10}, {"item_idn": 7, "item_count": 2}]})"));
        // The popup learns that a card is lent from the guild's supporter slots, not from the
        // card's own record, so this one slot is what makes card 3 unusable.
        const auto lent = MakeShared<CS_GuildSupporterSlot>();
        lent->card_idn = 3;
        PlayerGuildData::Instance().GuildSupporterSlotList() = {lent};
    }
    // The slot list sits in a singleton that outlives the fixture. Left filled, it would still
    // name card 3 as lent when a later test runs.
    ~CardQuickApplyTest() override { PlayerGuildData::Instance().GuildSupporterSlotList().Clear(); }

    // The current popup is looked up after Settle and cast to the expected type, so callers assert
    // the result before they use it. An id of 0 opens the popup with no card chosen.
    Ref<POPUP_CardQuickApply> Open(int card_idn) {
        POPUP_CardQuickApply::Open(card_idn, {});
        Settle();
        return As<POPUP_CardQuickApply>(PopupManager::Instance().CurrentPopup());
    }
    // A panel counts as shown by its alpha, not by whether its object is active, so a change of
    // panel has to settle before this is asked.
    static bool Shown(const Ref<UIWidget>& panel) { return panel->Alpha() > 0; }
};

TEST_F(CardQuickApplyTest, WithoutACardEveryCountIsRefused) {
    const Ref<POPUP_CardQuickApply> popup = Open(0);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shown(popup->m_NotSelected_Widget));
    EXPECT_FALSE(Shown(popup->m_Selected_Widget));
    EXPECT_FALSE(popup->OnAddItemCount(kManual, 1));
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Choose a card first"));
    // This handler sets the count itself, while OnAddItemCount changes it by a step; both have to
    // refuse when there is no card.
    EXPECT_FALSE(popup->OnChangeItemCount(kManual, 2));
    EXPECT_EQ(popup->HaveGameItem().Count(), 2);
    EXPECT_EQ(popup->HaveGameItem()[0]->item_idn, kTome) << "highest item id first";
    // Card 1 comes first in the login record but has grade 4, so a grade 5 card at the front shows
    // that the list was sorted.
    EXPECT_EQ(popup->CardList()[0]->m_Info->Grade, 5) << "highest grade first";
}

TEST_F(CardQuickApplyTest, TheItemThatCrossesTheCapIsTakenAndTheNextRefused) {
    const Ref<POPUP_CardQuickApply> popup = Open(1);
    ASSERT_TRUE(popup->SelectedCardData());
    EXPECT_TRUE(Shown(popup->m_Selected_Widget));
    EXPECT_FALSE(popup->m_AppliedInformation) << "what the items make waits for the first applied";
    // False here means that no further item can follow, not that this one was refused: the count
    // is 1 afterwards. 300 + 200 = 500 against the cap at 495.
    EXPECT_FALSE(popup->OnAddItemCount(kManual, 1)) << "500 EXP passes the cap by 5";
    EXPECT_EQ(popup->CurrentOverEXP(), 5);
    Settle();
    EXPECT_TRUE(Shown(popup->m_Applied_Widget));
    ASSERT_TRUE(popup->m_AppliedInformation);
    // The text gives the full worth of the manual, although 195 of its 200 EXP are enough to reach
    // the cap.
    EXPECT_THAT(popup->m_AppliedInformation->GetText(), HasSubstr("+200 EXP"));
    EXPECT_EQ(popup->m_Applied_CurrentLevel->Text(), "4");
    EXPECT_EQ(popup->m_Applied_NextLevel->Text(), "5");
    EXPECT_EQ(popup->m_Applied_EXPBar->FillAmount(), 1) << "the cap is reached";
    // With the cap already passed, a further item is turned down outright: the alarm says so and
    // the count stays at 1.
    EXPECT_FALSE(popup->OnAddItemCount(kManual, 1));
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("cannot take more EXP"));
    EXPECT_EQ(popup->AppliedCount(kManual), 1);
    // Waste does not forbid the use. The player is asked first, with the same 5 EXP that
    // CurrentOverEXP gives.
    popup->OnApplyClicked();
    Settle();
    EXPECT_TRUE(PopupShows("5 EXP would go beyond"));
}

// Lowering a count that still passes the cap keeps the warning.
TEST_F(CardQuickApplyTest, AStepBackWorksTheWasteOutAgain) {
    const Ref<POPUP_CardQuickApply> popup = Open(1);
    // Three manuals at once make 300 + 600 = 900, which is 405 above 495. Each step back takes 200
    // off: 205, then 5, and with no manual left the excess is held at 0 instead of going negative.
    EXPECT_FALSE(popup->OnChangeItemCount(kManual, 3));
    EXPECT_EQ(popup->CurrentOverEXP(), 405);
    EXPECT_TRUE(popup->OnAddItemCount(kManual, -1)) << "a decrease goes on";
    EXPECT_EQ(popup->CurrentOverEXP(), 205);
    popup->OnAddItemCount(kManual, -1);
    EXPECT_EQ(popup->CurrentOverEXP(), 5);
    popup->OnAddItemCount(kManual, -1);
    EXPECT_EQ(popup->CurrentOverEXP(), 0);
    Settle();
    EXPECT_TRUE(Shown(popup->m_Selected_Widget)) << "no items shows the card as it is";
}

TEST_F(CardQuickApplyTest, AnotherCardWithItemsChosenAsksFirst) {
    const Ref<POPUP_CardQuickApply> popup = Open(1);
    popup->OnAddItemCount(kManual, 1);
    popup->OnCardClicked(5);
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    Press("No");
    // Until the question is answered with Yes, the card and its chosen items must stay as they
    // were. Yes changes the card and drops the items, since they were counted against the old
    // card's cap.
    EXPECT_EQ(popup->SelectedCardData()->card_idn, 1);
    EXPECT_EQ(popup->AppliedCount(kManual), 1);
    popup->OnCardClicked(5);
    Settle();
    Press("Yes");
    EXPECT_EQ(popup->SelectedCardData()->card_idn, 5);
    EXPECT_EQ(popup->AppliedCount(kManual), 0);
}

// The refusal leaves no card chosen, and nothing of the card before it on the screen.
TEST_F(CardQuickApplyTest, ACardLentToTheGuildLeavesNoCardChosen) {
    const Ref<POPUP_CardQuickApply> popup = Open(1);
    popup->OnAddItemCount(kManual, 1);
    // Refresh is called directly because a click on a card would first ask about the manual
    // already chosen, as the test above shows.
    popup->Refresh(3, false, false);
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("lent to your guild"));
    EXPECT_FALSE(popup->CurrentSelectedCard());
    EXPECT_EQ(popup->AppliedCount(kManual), 0);
    Settle();
    EXPECT_TRUE(Shown(popup->m_NotSelected_Widget));
    EXPECT_FALSE(Shown(popup->m_Selected_Widget));
    EXPECT_FALSE(Shown(popup->m_Applied_Widget));
}

TEST_F(CardQuickApplyTest, NothingChosenIsNotSent) {
    const Ref<POPUP_CardQuickApply> popup = Open(1);
    popup->OnApplyClicked();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("at least one item"));
}

class CardQuickApplyOnlineTest : public OnlineTest {};

// Two kinds of item at once; an item used up stays listed with nothing left.
TEST_F(CardQuickApplyOnlineTest, SeveralKindsOfItemRaiseTheLevelForGood) {
    LogIn("veteran");
    constexpr int kCard = 13, kTome = 7, kManual = 6;
    // The level is read before the use, as the wait below ends when the stored level rises above
    // it.
    const int level = PlayerCardData::Instance().GetCard(kCard)->level;
    POPUP_CardQuickApply::Open(kCard, {});
    Settle();
    const Ref<POPUP_CardQuickApply> popup = As<POPUP_CardQuickApply>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup->SelectedCardData());
    const int tomes = PlayerGameItemData::Instance().GetItemCount(kTome);
    popup->OnChangeItemCount(kTome, tomes);
    popup->OnAddItemCount(kManual, 1);
    popup->OnApplyClicked();
    Settle();
    // The question about waste depends on how much EXP the account's tomes add up to, so it is
    // answered if it comes and not demanded.
    if (TopPopup() == "POPUP_Message") Press("Yes");
    PumpUntil([&] { return PlayerCardData::Instance().GetCard(kCard)->level > level; });
    Settle();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("reached level"));
    EXPECT_EQ(popup->SelectedCardData()->card_idn, kCard) << "the popup stays on the card";
    EXPECT_EQ(popup->AppliedCount(kTome), 0);
    EXPECT_EQ(popup->HaveGameItem()[0]->item_idn, kTome);
    EXPECT_EQ(popup->HaveGameItem()[0]->item_count, 0);
    const int reached = PlayerCardData::Instance().GetCard(kCard)->level;

    // A second login loads the account afresh, so the level and the empty item stock must come
    // from what the server kept and not from what the popup left in memory.
    LogIn("veteran");
    EXPECT_EQ(PlayerCardData::Instance().GetCard(kCard)->level, reached);
    EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(kTome), 0);
}

// A use made while the game connection is down waits for the login that follows, and until its reply the popup still
// holds the items it spends. Applied again they would be items that the account no longer holds, which the server
// refuses and drops the player for: they are used once.
TEST_F(CardQuickApplyOnlineTest, ItemsAppliedTwiceWhileTheConnectionComesBackAreUsedOnce) {
    LogIn("veteran");
    constexpr int kCard = 13, kTome = 7;
    POPUP_CardQuickApply::Open(kCard, {});
    Settle();
    const Ref<POPUP_CardQuickApply> popup = As<POPUP_CardQuickApply>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup && popup->SelectedCardData());
    // The items are chosen while the connection is still up, so that both touches on apply fall
    // into the gap before the new login.
    popup->OnChangeItemCount(kTome, PlayerGameItemData::Instance().GetItemCount(kTome));
    DropGameConnection();
    TouchTwice([&] { popup->OnApplyClicked(); }, "Yes");
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    // The stock alone would not prove this, since it would also be 0 after a second request. The
    // count of requests received does.
    EXPECT_EQ(standin_.Command("count C2G_CardExpGameItemUse"), "1");
    EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(kTome), 0);
}

}  // namespace
}  // namespace zqd
