// The popup that picks a player online to invite, on the stand-in: its tabs by the match flags, the guild's refusal of
// a search, and the searches that send nothing or find nobody.

#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "screens/friends/popup_friend_invite.h"
#include "screens/friends/ui_friend_invite_list.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::HasSubstr;
using eMatch = eFRIEND_INVITE_MATCH_TYPE;

class FriendInviteTest : public OnlineTest {
protected:
    FriendInviteTest() {
        LogIn();
        LoadPlainPage();
    }

    // The second match decides whether there is a second list: None leaves two buttons, another
    // flag gives three. The cast yields null when another popup is on top, so callers assert the
    // result before using it.
    Ref<POPUP_FriendInvite> Open(eMatch first, eMatch second) {
        POPUP_FriendInvite::OpenPopup(nullptr, first, second, 1, 10, {});
        Settle();
        Exchange();
        return As<POPUP_FriendInvite>(PopupManager::Instance().CurrentPopup());
    }

    std::string Count(const std::string& packet) { return standin_.Command("count " + packet); }
};

TEST_F(FriendInviteTest, AGuildOnlyPopupHasTwoTabsAndRefusesTheSearch) {
    const auto popup = Open(eMatch::Raid | eMatch::OnlyGuild | eMatch::IgnoreInBattle, eMatch::None);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->m_2Button->Object().ActiveSelf());
    EXPECT_FALSE(popup->m_3Button->Object().ActiveSelf());
    EXPECT_THAT(popup->m_Title->Text(), HasSubstr("guild member"));
    EXPECT_EQ(popup->m_ListBtn->ActiveIndex(), 0);
    EXPECT_THAT(popup->m_List->m_GettingText->Object().GetComponent<UILabel>()->Text(), HasSubstr("guild"));

    // The refusal comes as an alarm and must leave the popup on its list, not on an empty search
    // tab.
    popup->OnSearchClicked();
    EXPECT_EQ(popup->CurrentTab(), POPUP_FriendInvite::eTabType::List_1);
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Only the guild's members"));
}

TEST_F(FriendInviteTest, EveryShowingOfAListAsksAgainAndASearchForNobodySaysSo) {
    const auto popup = Open(eMatch::Raid | eMatch::IgnoreInBattle, eMatch::Raid | eMatch::OnlyGuild);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->m_3Button->Object().ActiveSelf());
    EXPECT_EQ(popup->m_Button1Text->Text(), "Friends");
    EXPECT_EQ(popup->m_Button2Text->Text(), "Guild");
    // Two lists are on offer, yet opening the popup asks only once.
    EXPECT_EQ(Count("C2G_FriendOnlineListGet"), "1");

    popup->OnSearchClicked();
    ASSERT_EQ(popup->CurrentTab(), POPUP_FriendInvite::eTabType::Search);
    EXPECT_EQ(popup->m_Search_2Btn->ActiveIndex(), 0);
    // The player's own name is turned down before any packet goes out, so the search count below
    // is still 0.
    popup->m_Search->m_SearchInput->SetText(PlayerData::Instance().AccountNickName());
    popup->m_Search->OnSearchSubmit();
    Exchange();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("cannot invite yourself"));
    EXPECT_EQ(Count("C2G_FriendOnlineSearch"), "0");

    popup->m_Search->m_SearchInput->SetText("Nobodyhere");
    // This goes through the input's own submit, where the search above called the handler
    // directly, so it also checks that the two are wired together.
    popup->m_Search->m_SearchInput->submit();
    Exchange();
    EXPECT_EQ(Count("C2G_FriendOnlineSearch"), "1");
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Nobody called"));
    EXPECT_EQ(popup->m_Search->m_SearchInput->Text(), "");

    popup->OnListClicked();
    Exchange();
    EXPECT_EQ(Count("C2G_FriendOnlineListGet"), "2") << "the list is fetched again";
}

// While the list is asked for it says it looks; a list of nobody says that none is online and free, of the friends or
// of the guild's members; a list of players hides the words and shows them.
TEST_F(FriendInviteTest, AListOfNobodySaysNoneIsOnlineAndFree) {
    // The words are hidden by their alpha while the label may keep its text, so a label at alpha 0
    // counts as showing nothing.
    const auto words = [](const Ref<POPUP_FriendInvite>& popup) {
        const Ref<UILabel> label = popup->m_List->m_GettingText->Object().GetComponent<UILabel>();
        return label->Alpha() > 0 ? label->Text() : std::string();
    };
    // The reply has to be set before Open, because the list is asked for while the popup opens.
    standin_.Command(R"(refuse C2G_FriendOnlineListGet {"online_card_list": []})");
    const auto friends = Open(eMatch::None, eMatch::None);
    ASSERT_TRUE(friends);
    EXPECT_EQ(words(friends), "None of your friends is online and free.");
    // Closed and settled first, so that the next Open finds its own popup as the current one.
    friends->Close();
    Settle();

    standin_.Command(R"(refuse C2G_FriendOnlineListGet {"online_card_list": []})");
    const auto guild = Open(eMatch::Raid | eMatch::OnlyGuild, eMatch::None);
    ASSERT_TRUE(guild);
    EXPECT_EQ(words(guild), "No member of your guild is online and free.");
    guild->Close();
    Settle();

    standin_.Command(
        R"(refuse C2G_FriendOnlineListGet {"online_card_list": [{"player_idx": 7, "nickname": "Selka", "card_idn": 1}]})");
    const auto players = Open(eMatch::None, eMatch::None);
    ASSERT_TRUE(players);
    EXPECT_EQ(words(players), "");
    EXPECT_TRUE(players->m_List->m_Scroll->GetItem(0));
}

// A row set up again for a player whose card the table lacks says so, and shows no card of the player before.
TEST_F(FriendInviteTest, ARowWithoutAKnownCardShowsNoCard) {
    const auto popup = Open(eMatch::None, eMatch::None);
    ASSERT_TRUE(popup);
    popup->m_List->m_Scroll->Refresh(1);
    const auto& items = popup->m_List->m_Scroll->GetList();
    ASSERT_FALSE(items.IsEmpty());
    const Ref<UIFriendInviteListItem> row = items[0]->ItemComponent<UIFriendInviteListItem>();
    // The card object is kept to show that the row hides and shows this same one.
    ASSERT_EQ(row->m_CardParent->Children().Count(), 1);
    const Ref<SceneObject> card = row->m_CardParent->Children()[0];

    const auto player = MakeShared<CS_OnlinePlayerCardData>();
    player->nickname = "Selka";
    // No card has the number -1, so the row has to fall back to its "invalid" text.
    player->card_idn = -1;
    row->Setup(player, eFRIEND_INVITE_FROM_TYPE::Friend);
    EXPECT_EQ(row->m_CardText->Text(), "invalid");
    EXPECT_FALSE(card->ActiveSelf());

    // The same record now gets the account's own key card, which the table knows: the hidden card
    // must come back, with its level in the text.
    player->card_idn = PlayerData::Instance().AccountKeyCardIDN();
    row->Setup(player, eFRIEND_INVITE_FROM_TYPE::Friend);
    EXPECT_THAT(row->m_CardText->Text(), HasSubstr("Lv."));
    EXPECT_TRUE(card->ActiveSelf());
}

}  // namespace
}  // namespace zqd
