// The guild raid's ranking panel: how many rows it shows, its empty text, the places' colours and frames, and what a
// row of each kind shows.

#include <gmock/gmock.h>

#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild_battle.h"
#include "screens/events/ui_game_ranking_list.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "ui/set_resolution.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::HasSubstr;
using Flag = UIGameRankingList::eCreateUIFlag;

// Each test starts from a fresh panel made from its template under the UI root and initialised for
// the guild ranking. The tests then drive it through SetupRankDataList and read the scroll, the
// loading text and the rows directly.
class GameRankingListTest : public ShellTest {
protected:
    GameRankingListTest() {
        list_ = Template::Get("UIGameRankingList")
                    ->Instantiate(&SetResolution::Instance().m_UIRoot->Object())
                    ->GetComponentInChildren<UIGameRankingList>();
        // Init runs once for each panel. A later SetupRankDataList may name another kind, as the
        // fighters' ranking below does, without a second Init.
        list_->Init(eGameRankingType::GuildCrackBossGuild,
                    Flag::CardSmall | Flag::GuildEmblem | Flag::GuildDetailEmblem);
    }

    // Makes records for places 1 to count, held by their base class as the panel takes them. A
    // count of 0 gives an empty list, which is a different input from the null list that a missing
    // ranking passes.
    static SharedList<Shared<CS_GameRankingDataBase>> Guilds(int count) {
        auto list = ShareList<Shared<CS_GameRankingDataBase>>();
        for (int place = 1; place <= count; ++place) {
            const auto row = MakeShared<CS_RGCB_GuildRankData>();
            row->ranking_type = eGameRankingType::GuildCrackBossGuild;
            row->ranking = place;
            row->guild_name = "Guild " + std::to_string(place);
            row->total_damage = 1234567;
            list->Add(row);
        }
        return list;
    }

    // Reads item 0 of the scroll, so a ranking with at least one record must have been set up and
    // settled first.
    Ref<UIGameRankingListItem> FirstRow() const {
        return list_->m_RankScroll->GetItem(0)->ItemComponent<UIGameRankingListItem>();
    }
    std::string LoadingText() const { return list_->m_LoadingText->Object().GetComponent<UILabel>()->Text(); }

    Ref<UIGameRankingList> list_;
};

TEST_F(GameRankingListTest, ItShowsAtMostTheRowsAskedForAndSaysWhenNobodyIsRanked) {
    EXPECT_FALSE(list_->IsShow()) << "hidden until a ranking comes";
    // The rows shown are the smaller of the two numbers: 30 records with 20 asked for give 20, and
    // 5 with 20 give 5. The empty text depends on the records alone, so 5 records with no row
    // asked for show neither rows nor text.
    const struct {
        int records;
        int show_row;
        int rows;
        bool empty_text;
    } cases[] = {{30, 20, 20, false}, {5, 20, 5, false}, {5, 0, 0, false}, {0, 20, 0, true}};
    for (const auto& each : cases) {
        // The same panel is refilled for each case, so rows from a longer ranking must go when a
        // shorter one follows, as when 20 shrink to 5.
        list_->SetupRankDataList(eGameRankingType::GuildCrackBossGuild, Guilds(each.records), nullptr, each.show_row, 0,
                                 0);
        Settle();
        EXPECT_TRUE(list_->IsShow());
        EXPECT_EQ(list_->m_RankScroll->endMatrixIndex(), each.rows) << each.records << " records, " << each.show_row;
        EXPECT_EQ(list_->m_LoadingText->Alpha() > 0, each.empty_text) << each.records << " records";
        if (each.empty_text) EXPECT_THAT(LoadingText(), HasSubstr("Nobody is ranked"));
    }
    // A null list counts as no rows. The count is read without settling, so the 20 rows' worth of
    // scroll must be ended within the call itself.
    list_->SetupRankDataList(eGameRankingType::GuildCrackBossGuild, nullptr, nullptr, 20, 0, 0);
    EXPECT_EQ(list_->m_RankScroll->endMatrixIndex(), 0) << "a ranking that never came";
}

TEST_F(GameRankingListTest, ThePlaceTakesTheColourAndFrameOfItsRank) {
    list_->SetupRankDataList(eGameRankingType::GuildCrackBossGuild, Guilds(1), nullptr, 20, 0, 0);
    Settle();
    const Ref<UIGameRankingListItem> row = FirstRow();
    // The table below expects frame indices 0 to 3, so the template must hold exactly four frames
    // before the indices mean anything.
    ASSERT_EQ(row->m_RankFrame->Count(), 4);
    using enum UIColor::eCOLOR_PRE_SET;
    // Places 1 to 3 use the frame of their own number; from place 4 on, the places tried fall back
    // to frame 0. Place 12 shows that the fallback does not stop at one digit.
    const struct {
        int place;
        UIColor::eCOLOR_PRE_SET preset;
        int frame;
    } cases[] = {
        {1, GoldGraWeak, 1}, {2, WhiteGra, 2}, {3, GoldGraStrong, 3}, {4, BeigeGraWeak, 0}, {12, BeigeGraWeak, 0}};
    for (const auto& each : cases) {
        // The place is set directly on one row, so a ranking with a single record is enough to try
        // place 12. Going from place 3 to 4 also checks that the earlier frame is given up.
        row->SetRankNum(each.place);
        EXPECT_EQ(row->m_RankNum->Text(), UIColor::GetColorizePreSetString(std::to_string(each.place), each.preset));
        EXPECT_EQ(row->m_RankFrame->ActiveIndex(), each.frame) << "place " << each.place;
    }
}

TEST_F(GameRankingListTest, EachKindShowsItsOwnDetailAndAFinishedGuildItsClearTime) {
    const auto guilds = Guilds(1);
    // The cast holds because Guilds makes every record of this class. The reference changes the
    // record inside the list, so it must be edited before the list is handed to the panel.
    auto& guild = static_cast<CS_RGCB_GuildRankData&>(*(*guilds)[0]);
    guild.is_finished = true;
    guild.finished_time = DateTime(2026, 12, 24, 21, 30, 0);
    list_->SetupRankDataList(eGameRankingType::GuildCrackBossGuild, guilds, nullptr, 20, 0, 0);
    Settle();
    Ref<UIGameRankingListItem> row = FirstRow();
    // Both detail blocks exist in the row, and the kind chooses between them by alpha: 1 for the
    // block in use and 0 for the other.
    EXPECT_EQ(row->m_DetailOne.m_Root->Alpha(), 1);
    EXPECT_EQ(row->m_DetailTwo.m_Root->Alpha(), 0);
    EXPECT_EQ(row->m_DetailOne.m_DetailIcon->ActiveIndex(), 1);
    // The whole text is compared, so the clear time stands in place of the damage of 1234567 and
    // is not added to it.
    EXPECT_EQ(row->m_DetailOne.m_DetailValue->Text(),
              UIColor::GetColorizePreSetString("Cleared 2026-12-24 21:30", UIColor::eCOLOR_PRE_SET::Red));
    // The date with its year stays on its plate, beside the icon, within the plate's rounded ends.
    const Ref<UIWidget> plate = row->m_DetailBG->GetComponent<UIWidget>();
    ASSERT_TRUE(plate);
    // Icon, gap and the two ends take 32 + 8 + 32 = 72 units, so the printed text may be at most
    // the plate's width less 72.
    EXPECT_LE(row->m_DetailOne.m_DetailValue->PrintedSize().x + 32 + 8 + 2 * 16, static_cast<float>(plate->Width()));
    EXPECT_EQ(row->m_GuildEmblemParent->Alpha(), 1);
    EXPECT_EQ(row->m_CardSmallParent->Alpha(), 0);

    const auto fighter = MakeShared<CS_RGCB_BattleUserRankData>();
    fighter->ranking_type = eGameRankingType::GuildCrackBossBattleUser;
    fighter->ranking = 7;
    fighter->nickname = "Maelis Thorn";
    fighter->account_level = 58;
    fighter->guild_name = "Ironbark Wardens";
    fighter->total_damage = 3140800;
    // The one record serves both as the list and as the player's own entry, which is the third
    // argument.
    list_->SetupRankDataList(eGameRankingType::GuildCrackBossBattleUser,
                             ShareList<Shared<CS_GameRankingDataBase>>({fighter}), fighter, 20, 0, 0);
    Settle();
    row = FirstRow();
    EXPECT_EQ(row->m_DetailTwo.m_Root->Alpha(), 1);
    EXPECT_EQ(row->m_DetailOne.m_Root->Alpha(), 0);
    // The name stands inside a literal block, so that markup typed into a nickname is shown as
    // text; the level stays outside it.
    EXPECT_THAT(row->m_RankName->Text(), HasSubstr("Lv.58 [pre]Maelis Thorn[/pre]"));
    EXPECT_THAT(row->m_DetailTwo.m_DetailLeftValue->Text(), HasSubstr("Ironbark Wardens"));
    // The damage is grouped by thousands: 3140800 becomes 3,140,800.
    EXPECT_EQ(row->m_DetailTwo.m_DetailValue->Text(),
              UIColor::GetColorizePreSetString("3,140,800", UIColor::eCOLOR_PRE_SET::Green));
    EXPECT_EQ(row->m_CardSmallParent->Alpha(), 1);
    EXPECT_EQ(row->m_GuildEmblemParent->Alpha(), 0) << "a fighter's guild shows in its detail";

    // A record whose class is not its kind's shows only its kind's block, empty.
    const auto wrong = MakeShared<CS_RGCB_GuildUserRankData>();
    wrong->ranking_type = eGameRankingType::GuildCrackBossGuild;
    // The block follows ranking_type, but the fields are filled only if the record's class fits
    // it. The row last showed the fighter, so the empty name also proves that the old text was
    // cleared.
    row->Setup(wrong);
    EXPECT_EQ(row->m_DetailOne.m_Root->Alpha(), 1);
    EXPECT_EQ(row->m_RankName->Text(), "");
}

TEST_F(GameRankingListTest, LoadingEmptiesTheOwnRowUntilTheRankingFillsItAgain) {
    const auto guilds = Guilds(3);
    list_->SetupRankDataList(eGameRankingType::GuildCrackBossGuild, guilds, (*guilds)[2], 20, 0, 0);
    Settle();
    // The player's own row lies under m_MyRankPosition, apart from the scroll, and is kept here
    // across the loading state to show that the same row is filled again.
    const Ref<UIGameRankingListItem> own = list_->m_MyRankPosition->GetComponentInChildren<UIGameRankingListItem>();
    ASSERT_TRUE(own);
    EXPECT_THAT(own->m_RankName->Text(), HasSubstr("Guild 3"));
    list_->ShowLoading(true);
    // Checked without settling: the own row is emptied within ShowLoading, so the old place is not
    // left beside the loading text.
    EXPECT_EQ(own->m_RankName->Text(), "");
    EXPECT_THAT(LoadingText(), HasSubstr("Fetching"));
    list_->SetupRankDataList(eGameRankingType::GuildCrackBossGuild, guilds, (*guilds)[2], 20, 0, 0);
    EXPECT_THAT(own->m_RankName->Text(), HasSubstr("Guild 3"));
}

}  // namespace
}  // namespace zqd
