// The floor ranking of both towers, opened with the records that the tower page receives from the server.

#include <gmock/gmock.h>

#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/soul_tower.h"
#include "screens/soul_tower/popup_soul_tower_floor_rank.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_user_info.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The doubled braces come out of Format as single ones, leaving {0}, {1} and {2} as the places to
// fill. The name goes into the JSON unescaped, so a quote or backslash in it would break the
// record. Every user made here has the same player_idx, 7.
Shared<P_SoulTowerFloorUserData> User(const std::string& name, float seconds, int card = 1) {
    return RecordOf<P_SoulTowerFloorUserData>(
        Format(R"({{"player_idx": 7, "nickname": "{0}", "key_card_idn": {1}, "clear_time_seconds": {2}}})", name, card,
               seconds));
}

// One number serves as index, rank and name suffix: rank 2 gives player 2, "[i]Climber2". `cards`
// is the raw inside of the JSON array, so an empty string makes an empty card_list.
Shared<P_SoulTower2FloorRankData> Ranker(int rank, int stars, const std::string& cards) {
    return RecordOf<P_SoulTower2FloorRankData>(
        Format(R"({{"player_idx": {0}, "rank": {0}, "nickname": "[i]Climber{0}", "user_level": 31,
                   "first_clear_time": "2026-12-01T08:30:00", "first_clear_star": {1}, "card_list": [{2}]}})",
               rank, stars, cards));
}

class SoulTowerFloorRankTest : public ShellTest {
protected:
    SoulTowerFloorRankTest() { LoadPlainPage(); }

    static Ref<POPUP_SoulTowerFloorRank> Current() {
        // Opening a popup takes effect over later frames, so the state must settle before the
        // current popup is read.
        Settle();
        return As<POPUP_SoulTowerFloorRank>(PopupManager::Instance().CurrentPopup());
    }
    // The row that shows entry `index`.
    static Ref<UISoulTowerFloorRankItem> Row(const Ref<POPUP_SoulTowerFloorRank>& popup, int index) {
        // An item's place in the scroll view need not be the entry it shows, so the items are
        // matched by Index(). Places without an item are skipped, and an entry that none of the
        // first eight items shows gives null.
        for (int i = 0; i < 8; ++i) {
            const Shared<DP2ListItemBase> item = popup->m_ScrollView->GetItem(i);
            if (item && item->Index() == index) return item->ItemComponent<UISoulTowerFloorRankItem>();
        }
        return nullptr;
    }
    // A row may have no small card at all, so that is checked before its object is asked whether
    // it is active.
    static bool CardShown(const Ref<UISoulTowerFloorRankItem>& row) {
        return row->CardSmall() && row->CardSmall()->Object().ActiveSelf();
    }
};

TEST_F(SoulTowerFloorRankTest, EqualClearTimesShareARankWhileTheRowsCountOn) {
    const auto pair = MakeShared<FloorUserPairData>();
    pair->m_Floor = 12;
    // Ash and Birch tie at 61.2 seconds, which puts equal times at the very top, where the first
    // place's frame and image are decided too.
    pair->m_UserList = ShareList<Shared<P_SoulTowerFloorUserData>>(
        {User("Ash", 61.2f), User("[b]Birch", 61.2f), User("Cedar", 75.0f), User("Dune", 80.5f, 2)});
    // Present as well, but the clears win.
    pair->m_RankList = ShareList<Shared<P_SoulTowerFloorUserRankData>>();
    POPUP_SoulTowerFloorRank::OpenPopup(pair);
    const Ref<POPUP_SoulTowerFloorRank> popup = Current();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_Title->GetText(), "Who cleared floor 12");

    List<int64_t> ranks;
    // Ranks rise by one for each new time, not by the number of players ahead: after the two at
    // 61.2, Cedar's 75.0 is rank 2, not 3, and Dune's 80.5 is rank 3.
    for (const auto& row : popup->Tower1List()) ranks.Add(row.rank);
    EXPECT_THAT(ranks, ElementsAre(1, 1, 2, 3));

    const Ref<UISoulTowerFloorRankItem> first = Row(popup, 0);
    const Ref<UISoulTowerFloorRankItem> second = Row(popup, 1);
    const Ref<UISoulTowerFloorRankItem> last = Row(popup, 3);
    ASSERT_TRUE(first && second && last);
    EXPECT_EQ(first->m_RankNum->GetText(), "1");
    // The number counts rows while the text holds the shared rank, so Birch has "2" in one and 1
    // in the other.
    EXPECT_EQ(second->m_RankNum->GetText(), "2");
    EXPECT_THAT(second->m_RankText->GetText(), HasSubstr("Rank"));
    EXPECT_THAT(second->m_RankText->GetText(), HasSubstr("1"));
    EXPECT_EQ(last->m_RankNum->GetText(), "4");
    // Names are shown as typed.
    EXPECT_EQ(second->m_Nickname->Text(), PlayerText("[b]Birch").ToString());
    EXPECT_EQ(LabelsShowingAsTyped("[b]Birch"), 1);
    // An overlong name shrinks within its place, short of the clear time.
    second->m_Nickname->SetText(PlayerText(std::string(60, 'W')).ToString());
    // The bounds read below are right only after the layout pending from the new text has run.
    LayoutBox::Flush();
    EXPECT_LE(AbsoluteWidgetBounds(second->m_Nickname->Object()).Max().x,
              AbsoluteWidgetBounds(second->m_ClearTime->Object()).Min().x);
    EXPECT_LE(second->m_Nickname->PrintedSize().x, static_cast<float>(second->m_Nickname->Width()) + 0.5f);
    // The seconds are split into minutes and a rest with one decimal: 61.2 is 60 + 1.2, and 80.5
    // is 60 + 20.5.
    EXPECT_EQ(first->m_ClearTime->GetText(), "1m 1.2s");
    EXPECT_EQ(last->m_ClearTime->GetText(), "1m 20.5s");
    // The first place has the other frame and the crowned rank image; the stars of the second tower are faded out.
    EXPECT_EQ(first->m_Frame->ActiveIndex(), 0);
    EXPECT_EQ(first->m_RankImage->ActiveIndex(), 1);
    EXPECT_EQ(second->m_Frame->ActiveIndex(), 1);
    EXPECT_EQ(second->m_RankImage->ActiveIndex(), 0);
    EXPECT_EQ(first->m_ClearStars[0]->GetComponent<UIWidget>()->Alpha(), 0);
    EXPECT_TRUE(CardShown(last));

    // A first-tower row takes no clicks.
    last->OnUserClicked();
    // This row does show a card, so the missing tooltip comes from the tower's kind and not from a
    // lack of cards.
    EXPECT_FALSE(TooltipManager::Instance().PrimaryHost()->IsShown());
}

TEST_F(SoulTowerFloorRankTest, TheSeasonRankingShowsItsOwnRanksAndNeitherListOpensEmpty) {
    auto entry = RecordOf<P_SoulTowerFloorUserRankData>(
        R"({"player_idx": 3, "nickname": "Ember", "key_card_idn": 1, "clear_time_seconds": 90, "ranking": 17})");
    const auto pair = MakeShared<FloorUserPairData>();
    pair->m_Floor = 4;
    // m_UserList stays unset, so the popup has to fall back on the season's records.
    pair->m_RankList = ShareList<Shared<P_SoulTowerFloorUserRankData>>({entry});
    POPUP_SoulTowerFloorRank::OpenPopup(pair);
    Ref<POPUP_SoulTowerFloorRank> popup = Current();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->Tower1List().Count(), 1);
    // The rank is the record's own 17. Counting from the list, as for clears, would give 1, which
    // only the row number shows.
    EXPECT_EQ(popup->Tower1List()[0].rank, 17);
    const Ref<UISoulTowerFloorRankItem> row = Row(popup, 0);
    ASSERT_TRUE(row);
    EXPECT_THAT(row->m_RankText->GetText(), HasSubstr("Season rank"));
    EXPECT_THAT(row->m_RankText->GetText(), HasSubstr("17"));
    EXPECT_EQ(row->m_RankNum->GetText(), "1");
    // The first popup is closed so that Current() below can return only the one opened for the
    // empty floor.
    popup->Close();

    // Neither list is set here, which must still open a popup with its title and no rows.
    const auto empty = MakeShared<FloorUserPairData>();
    empty->m_Floor = 5;
    POPUP_SoulTowerFloorRank::OpenPopup(empty);
    popup = Current();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_Title->GetText(), "Who cleared floor 5");
    EXPECT_TRUE(popup->Tower1List().IsEmpty());
    EXPECT_FALSE(Row(popup, 0));
}

TEST_F(SoulTowerFloorRankTest, TheSecondTowerShowsStarsColoursAndThePlayersCardOnATouch) {
    const std::string two_cards = R"({"card_idn": 2, "support_type": 1}, {"card_idn": 3, "support_type": 0})";
    // The three rankers differ in stars and cards: the first has 2 stars and two cards, the others
    // have no cards, with 3 stars and none.
    POPUP_SoulTowerFloorRank::OpenPopupTower2(9, {Ranker(1, 2, two_cards), Ranker(2, 3, ""), Ranker(3, 0, "")});
    const Ref<POPUP_SoulTowerFloorRank> popup = Current();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_Title->GetText(), "Clear ranking of floor 9");

    const Ref<UISoulTowerFloorRankItem> first = Row(popup, 0);
    const Ref<UISoulTowerFloorRankItem> second = Row(popup, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_Frame->ActiveIndex(), 0);
    EXPECT_EQ(first->m_RankImage->ActiveIndex(), 1);
    EXPECT_EQ(second->m_RankImage->ActiveIndex(), 0);
    using enum UIColor::eCOLOR_PRE_SET;
    EXPECT_EQ(first->m_RankNum->GetText(), UIColor::GetColorizePreSetString("1", GoldGraStrong));
    EXPECT_EQ(second->m_RankNum->GetText(), UIColor::GetColorizePreSetString("2", BeigeGraStrong));
    EXPECT_EQ(first->m_RankText->GetText(), "");
    // The level stands outside PlayerText, so only the typed name is protected from being read as
    // markup.
    EXPECT_EQ(first->m_Nickname->Text(), "Lv.31 " + PlayerText("[i]Climber1").ToString());
    EXPECT_EQ(LabelsShowingAsTyped("[i]Climber1"), 1);
    EXPECT_THAT(first->m_ClearTime->GetText(), HasSubstr("2026-12-01"));
    List<int> stars;
    for (const auto& star : first->m_ClearStars) stars.Add(star->ActiveIndex());
    // A first_clear_star of 2 lights the first two sprites (index 1) and leaves the third at index
    // 0.
    EXPECT_THAT(stars, ElementsAre(1, 1, 0));
    EXPECT_EQ(first->m_ClearStars[0]->GetComponent<UIWidget>()->Alpha(), 1);
    EXPECT_TRUE(CardShown(first));
    // No cards: no face left over from another row, and a touch does nothing.
    EXPECT_FALSE(CardShown(second));
    second->OnUserClicked();
    // The cardless row is touched before the first one, since a tooltip already open from that row
    // would make this check fail.
    EXPECT_FALSE(TooltipManager::Instance().PrimaryHost()->IsShown());

    first->OnUserClicked();
    Settle();
    const Ref<Tooltip>& host = TooltipManager::Instance().PrimaryHost();
    ASSERT_TRUE(host->IsShown());
    // The cast gives null for another kind of tooltip, so this checks that the player's
    // information is what opened.
    EXPECT_TRUE(As<TooltipUserInfoProperty>(host->CurrentProperty()));
}

}  // namespace
}  // namespace zqd
