#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/popup_card_level_up.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_radio_button.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// A level-30 account with gold for a few levels.
class CardLevelUpTest : public ShellTest {
protected:
    // The account level, 30, is the cap that counts here, as it is below card_level_max. Card 1
    // can thus rise 30 - 23 = 7 levels, card 2 none and card 3 twenty. Both singletons take the
    // same record, so gold, account level and cards agree.
    CardLevelUpTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "point_data": {"gold": 2000},
            "card_config": {"card_level_max": 60},
            "card_data_list": [{"card_idn": 1, "level": 23}, {"card_idn": 2, "level": 30}, {"card_idn": 3, "level": 10}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
    }

    Ref<POPUP_CardLevelUp> Open(int card_idn) {
        POPUP_CardLevelUp::OpenPopup(card_idn, Unowned([this](int button) { results_.Add(button); }));
        Settle();
        return As<POPUP_CardLevelUp>(PopupManager::Instance().CurrentPopup());
    }
    // Picks a step by its radio key, not by its size: key 0 steps by 1 and key 1 by 5.
    static void Step(const Ref<POPUP_CardLevelUp>& popup, int key) {
        popup->m_RadioButtonManager->ForceRadioButton(key);
    }

    // A list and not a single value, so a test can tell no call from one call and one call from
    // two.
    List<int> results_;
};

TEST_F(CardLevelUpTest, TheCountMovesByTheStepWithinOneAndTheCap) {
    const Ref<POPUP_CardLevelUp> popup = Open(1);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->AbleLevelUp(), 7);
    EXPECT_EQ(popup->HowManyLevelUp(), 7) << "it opens at the cap";
    EXPECT_EQ(popup->CurrentButtonType(), POPUP_CardLevelUp::eButtonType::Min);
    // One button switches between the two ends: at 7 it is marked Min and goes to 1, at 1 it is
    // marked Max and goes back to 7.
    popup->OnClickMax();
    EXPECT_EQ(popup->HowManyLevelUp(), 1);
    EXPECT_EQ(popup->CurrentButtonType(), POPUP_CardLevelUp::eButtonType::Max);
    popup->OnClickMax();
    EXPECT_EQ(popup->HowManyLevelUp(), 7);

    // This step is big enough to cross the whole range of 1 to 7 in one click, so both ends are
    // reached from the opposite one.
    Step(popup, 2);
    popup->OnClickDecrease();
    EXPECT_EQ(popup->HowManyLevelUp(), 1) << "never below one";
    popup->OnClickIncrease();
    EXPECT_EQ(popup->HowManyLevelUp(), 7) << "never above the cap";
    Step(popup, 1);
    // ValueUpdate sets the count directly. With a step of 5 the clicks would give 4 - 5 = -1 and 4
    // + 5 = 9, which are held to 1 and 7.
    popup->ValueUpdate(4);
    popup->OnClickDecrease();
    EXPECT_EQ(popup->HowManyLevelUp(), 1);
    popup->ValueUpdate(4);
    popup->OnClickIncrease();
    EXPECT_EQ(popup->HowManyLevelUp(), 7);
    EXPECT_EQ(popup->CurrentButtonType(), POPUP_CardLevelUp::eButtonType::Min) << "steps leave the button as it is";
}

TEST_F(CardLevelUpTest, ACardAtTheCapCountsZero) {
    const Ref<POPUP_CardLevelUp> popup = Open(2);
    // 30 - 30 = 0. The lower bound of one gives way to a cap of zero, so a decrease doesn't lift
    // the count to 1.
    EXPECT_EQ(popup->AbleLevelUp(), 0);
    popup->OnClickDecrease();
    EXPECT_EQ(popup->HowManyLevelUp(), 0);
}

TEST_F(CardLevelUpTest, ThePriceTurnsRedExactlyWhenTheGoldFallsShort) {
    const Ref<POPUP_CardLevelUp> popup = Open(3);
    int affordable = 0;
    // Walks all twenty counts, so the switch to red is checked on both sides of the point where
    // the price passes 2000. A price of exactly 2000 still counts as enough.
    for (int count = 1; count <= popup->AbleLevelUp(); ++count) {
        popup->ValueUpdate(count);
        const bool enough = popup->TotalPrice() <= 2000;
        if (enough) affordable = count;
        const bool red = popup->m_TotalPrice->Text().starts_with("[FF0000]");
        EXPECT_EQ(red, !enough) << count << " levels for " << popup->TotalPrice();
    }
    // These two make sure that the loop met both colours; with too much or too little gold it
    // would pass having tested one.
    ASSERT_GT(affordable, 0);
    ASSERT_LT(affordable, popup->AbleLevelUp()) << "the sample gold must fall short somewhere";
    popup->ValueUpdate(affordable);
    // Compares the whole text, which shows that an affordable price has no colour tag at all.
    EXPECT_EQ(popup->m_TotalPrice->Text(), ToText(popup->TotalPrice(), "N0"));
}

TEST_F(CardLevelUpTest, TheStepChosenIsRememberedForTheNextCard) {
    // The memory is shared by all popups and outlives them, so an earlier test's choice would
    // otherwise decide the first step here.
    POPUP_CardLevelUp::PopupCardLevelUpMemory().LastPickCountKey = 0;
    Ref<POPUP_CardLevelUp> popup = Open(1);
    EXPECT_EQ(popup->CurrentPickCount(), 1);
    Step(popup, 1);
    // Closing by Back reports -1 and still leaves the chosen key in the memory; buying is not
    // needed for it.
    PressBack();
    EXPECT_THAT(results_, ElementsAre(-1));
    EXPECT_EQ(POPUP_CardLevelUp::PopupCardLevelUpMemory().LastPickCountKey, 1);
    popup = Open(3);
    EXPECT_EQ(popup->CurrentPickCount(), 5);
}

TEST_F(CardLevelUpTest, ShortGoldWithoutAnExchangeSendsNothing) {
    const Ref<POPUP_CardLevelUp> popup = Open(3);
    // Twenty levels cost more than the 2000 gold, which the price test asserts for this same card.
    popup->ValueUpdate(popup->AbleLevelUp());
    Press("Train");
    EXPECT_EQ(TopPopup(), "POPUP_CardLevelUp");
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("You do not have enough"));
    EXPECT_TRUE(results_.IsEmpty());
}

class CardLevelUpOnlineTest : public OnlineTest {};

TEST_F(CardLevelUpOnlineTest, ALevelUpSpendsTheGoldAndStaysAfterANewLogin) {
    LogIn("veteran");
    constexpr int kCard = 8;
    const int gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold);
    List<int> results;
    // The lambda holds the local list by reference, so the popup has to be gone before the test
    // returns; the wait after the press sees to that.
    POPUP_CardLevelUp::OpenPopup(kCard, Unowned([&](int button) { results.Add(button); }));
    Settle();
    const Ref<POPUP_CardLevelUp> popup = As<POPUP_CardLevelUp>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    // The popup opens at its cap, so the first click drops the count to 1 and the second adds one
    // step, held to the cap.
    popup->OnClickMax();
    popup->OnClickIncrease();
    // Kept now, since both the gold left and the new level are worked out from them once the popup
    // has closed.
    const int count = popup->HowManyLevelUp();
    const int price = popup->TotalPrice();
    ASSERT_GT(price, 0);
    Press("Train");
    PumpUntil([] { return TopPopup().empty(); });
    EXPECT_THAT(results, ElementsAre(0));
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold - price);
    // The veteran's card 8 starts at level 18.
    EXPECT_EQ(PlayerCardData::Instance().GetCard(kCard)->level, 18 + count);
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr(Format("level {0}", 18 + count)));

    // The new login reads the server's state, so the checks after it don't rest on what the client
    // changed for itself.
    LogIn("veteran");
    EXPECT_EQ(PlayerCardData::Instance().GetCard(kCard)->level, 18 + count);
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold - price);
}

// The connection is lost with the level-up's reply: the server has raised the card, the popup still shows it as it
// was, and input is free until the sign-in again. Another level-up from there would name the level that the card has
// left, which the server refuses and drops the player for; it is not sent, and the card stands as the first raised it.
TEST_F(CardLevelUpOnlineTest, ALevelUpWhoseReplyWasLostIsNotAskedAgainFromTheOldLevel) {
    LogIn("veteran");
    constexpr int kCard = 8;
    POPUP_CardLevelUp::OpenPopup(kCard, {});
    Settle();
    const Ref<POPUP_CardLevelUp> popup = As<POPUP_CardLevelUp>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    popup->ValueUpdate(1);
    // Has to be set before the press, as it acts on the reply to that request.
    standin_.Command("cut C2G_CardLevelUpPoint");
    Press("Train");
    PumpUntil([&] { return !disconnects_.IsEmpty(); });
    // Emptied so that the check at the end sees only a disconnect that comes after the sign-in.
    disconnects_.Clear();
    ASSERT_EQ(TopPopup(), "POPUP_CardLevelUp");
    // Falls between the loss and the sign-in, while the popup still holds the old level.
    popup->OnClickLevelUp();
    FastLogIn();
    Settle();
    // Leaves time for a request that was wrongly held back to go out before the count is read.
    StepFor(1);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_CardLevelUpPoint"), "1");
    EXPECT_EQ(PlayerCardData::Instance().GetCard(kCard)->level, 19);
}

// Gold runs short after a few level-ups; the next one takes the rest from the gems through the exchange, and the
// gems shown follow at once, as they do after a new login.
TEST_F(CardLevelUpOnlineTest, GemsThatTheExchangeSpendsAreCountedOff) {
    LogIn("veteran");
    PlayerData& player = PlayerData::Instance();
    // Sets the count again because the search below leaves the popup at the last one it tried. A
    // purchase that needs gems asks through a message first, one that gold covers does not, so OK
    // is pressed only if the message is there.
    const auto train = [](int levels) {
        As<POPUP_CardLevelUp>(PopupManager::Instance().CurrentPopup())->ValueUpdate(levels);
        Press("Train");
        PumpUntil([] { return TopPopup() != "POPUP_CardLevelUp"; });
        if (TopPopup() == "POPUP_Message") Press("OK");
        PumpUntil([] { return TopPopup().empty(); });
    };
    const Records<CS_CardData> cards = PlayerCardData::Instance().CardList();
    // One pass over the cards may not use the gold up, so the search goes round up to three times.
    for (int round = 0; round < 3; ++round) {
        for (const Shared<CS_CardData>& card : cards) {
            POPUP_CardLevelUp::OpenPopup(card->card_idn, {});
            Settle();
            const Ref<POPUP_CardLevelUp> popup = As<POPUP_CardLevelUp>(PopupManager::Instance().CurrentPopup());
            ASSERT_TRUE(popup);
            const int gold = player.GetPoint(ePOINT_TYPE::Gold);
            const int gems = player.GetPoint(ePOINT_TYPE::Gem);
            int affordable = 0;
            // Looks for the first count that gold alone can't pay but gold and gems can. With 100
            // gold and 50 gems, a price of 90 is noted as affordable, 130 is bought, and 160 ends
            // the search for this card.
            for (int levels = 1; levels <= popup->AbleLevelUp(); ++levels) {
                popup->ValueUpdate(levels);
                const int price = popup->TotalPrice();
                if (price <= gold) {
                    affordable = levels;
                    continue;
                }
                if (price > gold + gems) break;
                train(levels);
                // The exchange takes all the gold first and then one gem for each unit still
                // missing: 130 against 100 gold costs 30 gems.
                EXPECT_EQ(player.GetPoint(ePOINT_TYPE::Gold), 0);
                EXPECT_EQ(player.GetPoint(ePOINT_TYPE::Gem), gems - (price - gold));
                LogIn("veteran");
                EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems - (price - gold));
                return;
            }
            // No count fitted, so the dearest one that gold covers is bought to bring the gold
            // down for the next card. With none, the popup is closed by hand, or the next one
            // would open over it.
            if (affordable > 0) {
                train(affordable);
            } else {
                popup->Close();
                PumpUntil([] { return TopPopup().empty(); });
            }
        }
    }
    FAIL() << "the sample gold never ran short of a level-up that the gems could cover";
}

}  // namespace
}  // namespace zqd
