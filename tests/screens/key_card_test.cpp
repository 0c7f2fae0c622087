// The key card popup against the stand-in's veteran, whose key card is card 1 (one leader buff); card 3 has two.

#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/popup_key_card_set.h"
#include "screens/cards/ui_key_card_set_item.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

class KeyCardTest : public OnlineTest {
protected:
    KeyCardTest() {
        LogIn();
        LoadPlainPage();
    }

    // The left side is the account's key card as it stands at this call, so a later call after a
    // confirmed change would compare against the new card. The page settles before the current
    // popup is read.
    Ref<POPUP_KeyCardSet> Open(int chosen) {
        const PlayerCardData& cards = PlayerCardData::Instance();
        POPUP_KeyCardSet::OpenPopup(cards.GetCard(PlayerData::Instance().AccountKeyCardIDN()), cards.GetCard(chosen),
                                    Bind(&listener_, [this](int button) { buttons_.Add(button); }));
        Settle();
        return As<POPUP_KeyCardSet>(PopupManager::Instance().CurrentPopup());
    }
    // The index counts from zero: Buff(3, 1) is the second leader buff of card 3. The card must be
    // in the table and the index below its number of buffs.
    static std::string Buff(int card_idn, int index) {
        const CardInfo::LeaderBuffInfo& buff =
            CardInfoManager::Instance().GetInfoByIntKey(card_idn)->LeaderBuffList[index];
        return GlobalData::GetFunctionDesc(buff.FunctionType, buff.Value);
    }

    // Answers of the popups in the order they came, so a callback that ran twice would show as an
    // extra entry.
    List<int> buttons_;
};

TEST_F(KeyCardTest, ConfirmingChangesTheKeyCardThroughTheServer) {
    const Ref<POPUP_KeyCardSet> popup = Open(3);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_CurrKeyCardItem->m_DeckBuff_Desc->Text(), Buff(1, 0));
    // Card 1 has a single buff, so its second line must be empty.
    EXPECT_EQ(popup->m_CurrKeyCardItem->m_DeckBuff_Desc2->Text(), "");
    EXPECT_EQ(popup->m_SelectedKeyCardItem->m_DeckBuff_Desc2->Text(), Buff(3, 1));

    Press("OK");
    Exchange();
    Settle();
    EXPECT_EQ(PlayerData::Instance().AccountKeyCardIDN(), 3);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Your key card has changed.");
    EXPECT_THAT(buttons_, testing::ElementsAre(1));
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(KeyCardTest, CancelAndTheBackKeyLeaveTheKeyCard) {
    Open(3);
    Press("Cancel");
    Open(3);
    PressBack();
    // One entry for each popup: the back key answers just as Cancel does.
    EXPECT_THAT(buttons_, testing::ElementsAre(kNoChoice, kNoChoice));
    EXPECT_EQ(PlayerData::Instance().AccountKeyCardIDN(), 1);
    // An unchanged key card could also follow a refused request, so the requests are counted too.
    EXPECT_EQ(standin_.Command("count C2G_KeyCardChange"), "0");
}

}  // namespace
}  // namespace zqd
