// The hall of fame: its menu by the login's flags, the paging of its rankings, the rows of each content, the own
// entry's block and the guild box.

#include <optional>

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/shared_list.h"
#include "client/network_handler.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/account_login.h"
#include "net/packets/guild.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_hall_of_fame_data.h"
#include "screens/events/page_hall_of_fame.h"
#include "screens/events/ui_hall_of_fame_guild_info.h"
#include "screens/events/ui_hall_of_fame_menu.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_guild_emblem.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using eContents = eHallOfFameContents;
using Flag = eHallOfFameUI_TabFlag;

// Only the ranking and the name follow the place; level, card, tier and division are the same for
// each entry. The picture test relies on that: whatever place it sets up last, the row must read
// "Gold II", from tier Gold and division 2.
Shared<CS_HallOfFame_ArenaUserInfo> Arena(int place) {
    const auto entry = MakeShared<CS_HallOfFame_ArenaUserInfo>();
    entry->ranking = place;
    entry->level = 40;
    entry->name = "Ranker " + std::to_string(place);
    entry->key_card_idn = 1;
    entry->tier = eARENA_LEAGUE_TIER::Gold;
    entry->division = 2;
    return entry;
}

// Places count from 1 while a reply's last row counts from 0, and callers pass the two separately,
// so they must be kept in step by hand: ArenaPage(1, 10) goes with last row 9, ArenaPage(11, 10)
// holds places 11 to 20 and goes with 19.
SharedRecords<CS_HallOfFame_ArenaUserInfo> ArenaPage(int first, int count) {
    auto page = ShareList<Shared<CS_HallOfFame_ArenaUserInfo>>();
    for (int place = first; place < first + count; ++place) page->Add(Arena(place));
    return page;
}

// Without a server: the requests wait, and the replies arrive as the network layer hands them over.
class HallOfFameTest : public ShellTest {
protected:
    // The flags are set before a test opens the page, as the menu is built from them. With all of
    // them set, the tests can reach entries by position: 0 is the arena, 1 the duel and 4 the
    // arena lab. A test that narrows the flags can't use those positions.
    HallOfFameTest() {
        LoadPlainPage();
        PlayerData::Instance().SetHallOfFameUITabFlags(Flag::_ALL_);
    }

    // Loading a page takes effect over some frames, so the current page is read only after Settle.
    // Opening also leaves the page waiting for its first reply, with IsFirstSend still true, until
    // a test hands one over.
    static Ref<PAGE_HallOfFame> Open() {
        GameMain::Instance().LoadPage("PAGE_HallOfFame");
        Settle();
        return As<PAGE_HallOfFame>(GameMain::Instance().CurrentPage());
    }

    // As the arena reply's row applies it, and then the page's handler.
    static void ArriveArena(SharedRecords<CS_HallOfFame_ArenaUserInfo> list, int last_row, bool reset,
                            Shared<CS_HallOfFame_ArenaUserInfo> mine = nullptr) {
        G2C_HallOfFameArenaAck packet;
        packet.reset = reset;
        packet.myInfo = mine;
        packet.info_list = list;
        packet.last_row = last_row;
        // The stored rankings are updated before the packet is handed on, because the page's
        // handler has to find the new rows already there. Both get the same list, last row and
        // reset flag, so the store and the packet cannot disagree.
        PlayerHallOfFameData::Instance().UpdateArenaData(mine, list, last_row, reset);
        NetworkHandler::Instance().Received_G2C_Packet(packet);
        Step();
    }
    // Unlike the arena's, this reply carries neither a reset flag nor an own entry. Its seasons
    // run against the places: with a count of 12, the first entry has ranking 1 and season 12, the
    // last has ranking 12 and season 1.
    static void ArriveArenaLab(int count, int last_row) {
        G2C_HallOfFameArenaLabAck packet;
        packet.info_list = ShareList<Shared<CS_HallOfFame_ArenaLabUserInfo>>();
        for (int i = 0; i < count; ++i) {
            const auto entry = MakeShared<CS_HallOfFame_ArenaLabUserInfo>();
            entry->ranking = i + 1;
            entry->season_idx = count - i;
            packet.info_list->Add(entry);
        }
        packet.last_row = last_row;
        PlayerHallOfFameData::Instance().UpdateArenaLabData(packet.info_list, last_row);
        NetworkHandler::Instance().Received_G2C_Packet(packet);
        Step();
    }
    // Gives null for a row that the scroll view has no item for, so a test asserts on the result
    // before it looks inside.
    static Ref<UIHallOfFameUserInfo> Row(const Ref<PAGE_HallOfFame>& page, int index) {
        const auto item = page->m_Detail->m_scroll->GetItem(index);
        return item ? item->ItemComponent<UIHallOfFameUserInfo>() : nullptr;
    }
    static List<eContents> MenuContents(const Ref<PAGE_HallOfFame>& page) {
        List<eContents> contents;
        for (const auto& entry : page->m_Menu->Contents()) contents.Add(entry->ContentType());
        return contents;
    }
};

// With only the arena and the guilds flagged, a remembered Duel is no longer offered and the
// choice falls to the first entry, just as it does when nothing is remembered. A remembered Guild
// is still offered and is kept.
TEST_F(HallOfFameTest, TheMenuOffersTheFlaggedContentsAndSelectsTheLastOneStillOffered) {
    PlayerData::Instance().SetHallOfFameUITabFlags(Flag::Arena | Flag::Guild);
    const struct {
        eContents last;
        eContents selected;
    } cases[] = {
        {eContents::None, eContents::Arena},
        {eContents::Duel, eContents::Arena},
        {eContents::Guild, eContents::Guild},
    };
    for (const auto& test : cases) {
        // The remembered content must be set before the page opens, since that is when the menu
        // makes its choice. It also overwrites what the previous round left behind on leaving the
        // page.
        PlayerHallOfFameData::Instance().SetLastContents(test.last);
        const Ref<PAGE_HallOfFame> page = Open();
        ASSERT_TRUE(page);
        EXPECT_THAT(MenuContents(page), ElementsAre(eContents::Arena, eContents::Guild));
        EXPECT_EQ(page->m_Menu->CurrentSelectedContent(), test.selected) << EnumName(test.last);
        EXPECT_EQ(page->LastContents(), test.selected);
        // The sub key goes with the content: guilds open on their points, the arena on its rank. A
        // row set up with a key that its content does not have draws nothing, so the two must
        // change together.
        EXPECT_EQ(page->LastSubKey(), test.selected == eContents::Guild ? "Point" : "Rank");
        EXPECT_TRUE(page->IsFirstSend());
        // Leaving the page is part of the check: the choice is read from the player's data once
        // the page has gone. In the Duel round it must now be Arena, the content that was really
        // shown.
        LoadPlainPage();
        Settle();
        EXPECT_EQ(PlayerHallOfFameData::Instance().LastContents(), test.selected) << "kept for the next visit";
    }
}

// The rankings stand as far below the menu bar on a higher screen, or in portrait, as on a screen 960 units high,
// beside the top of the menu, rather than sinking into the middle of the screen.
TEST_F(HallOfFameTest, TheRankingsKeepToTheTopOnAHigherScreen) {
    // Empty until the first size in the list has been measured, so 1440x960 sets the distance that
    // the others are held to. A size put in front of it would become the reference instead.
    std::optional<float> drawn_for;
    for (const auto& [width, height] : {std::pair{1440, 960}, {1280, 960}, {720, 1000}}) {
        Screen::SetSize(width, height);
        const Ref<PAGE_HallOfFame> page = Open();
        ASSERT_TRUE(page);
        LayoutBox::Flush();
        // y grows upwards, so Max().y is a widget's top edge, and the menu's top less the
        // rankings' top is how far the rankings begin below it. Both are measured relative to the
        // page, which keeps the page's own place on the screen out of the result.
        const float below_top = RelativeWidgetBounds(page->Object(), page->m_Menu->Object()).Max().y -
                                RelativeWidgetBounds(page->Object(), page->m_Detail->Object()).Max().y;
        if (!drawn_for) drawn_for = below_top;
        EXPECT_NEAR(below_top, *drawn_for, 1) << width << "x" << height;
    }
    // The size belongs to Screen and not to the page, so it would outlast this test if it were not
    // put back.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The ranking's background reaches down to the last update's line and the own entry's box ends a padding below its
// row, on a screen of each shape, opened at it or dragged to it, with the own entry and without.
TEST_F(HallOfFameTest, TheRankingsFillTheirRoomWithoutAnEmptyStrip) {
    const auto bottom = [](const Ref<PAGE_HallOfFame>& page, const SceneObject& part) {
        return RelativeWidgetBounds(page->Object(), part).Min().y;
    };
    const auto check = [&](const Ref<PAGE_HallOfFame>& page, const std::string& shape) {
        // Boxes are laid out with a delay, so pending layout is carried out before measuring.
        // Without this, the check after a change of size could read the bounds of the size before.
        LayoutBox::Flush();
        const Ref<UIHallOfFameDetail>& detail = page->m_Detail;
        // The three comparisons have their own tolerances, in the page's units: 4 between
        // background and update line, 20 between list and background, 16 between the own row and
        // its box. The last two leave room for a padding, but not for a strip as high as a row.
        EXPECT_NEAR(bottom(page, detail->m_BackGround->Object()), bottom(page, page->m_LastUpdateText->Object()), 4)
            << shape;
        const auto list = detail->m_ParentScroll->GetComponent<UIWidget>();
        EXPECT_NEAR(bottom(page, list->Object()), bottom(page, detail->m_BackGround->Object()), 20) << shape;
        EXPECT_NEAR(bottom(page, detail->m_myInfo->Object()), bottom(page, detail->m_MyInfoRoot->Object()), 16)
            << shape;
    };
    // Three widths to heights, 1.5, about 1.33 and about 2.22. For each of them the page is
    // checked once as opened, three times after a change of size and once without the own entry,
    // which makes 15 checks.
    const std::pair<int, int> shapes[] = {{1440, 960}, {1024, 768}, {2133, 960}};
    for (const auto& [width, height] : shapes) {
        Screen::SetSize(width, height);
        const Ref<PAGE_HallOfFame> page = Open();
        ASSERT_TRUE(page);
        ArriveArena(ArenaPage(1, 10), 9, true, Arena(3));
        check(page, std::to_string(width) + "x" + std::to_string(height));
        // The page stays open while the size changes, so this covers a layout that has to follow,
        // where the check above covers one built for its size. One of the three rounds sets the
        // size the page was opened at, which means coming back to it in the later shapes.
        for (const auto& [other_width, other_height] : shapes) {
            Screen::SetSize(other_width, other_height);
            check(page, std::to_string(width) + "x" + std::to_string(height) + " dragged to " +
                            std::to_string(other_width) + "x" + std::to_string(other_height));
        }
        // The loop above ends on the last shape, so the arena lab is measured at 2133x960 whatever
        // size the page was opened at.
        page->m_Menu->Contents()[4]->OnSelectContents();
        ArriveArenaLab(12, 11);
        check(page, std::to_string(width) + "x" + std::to_string(height) + " without the own entry");
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// A choice that started over would raise IsFirstSend again, as opening does, or leave a page
// pending, and would drop the rows. So both flags must be down and the ten rows still there, after
// the entry and then its sub entry are selected again.
TEST_F(HallOfFameTest, SelectingTheSelectedEntryAgainAsksNothing) {
    const Ref<PAGE_HallOfFame> page = Open();
    ArriveArena(ArenaPage(1, 10), 9, true);
    const Ref<UIHallOfFameMenuContents> arena = page->m_Menu->Contents()[0];
    arena->OnSelectContents();
    arena->SubContents()[0]->OnSelectSubContent();
    EXPECT_FALSE(page->IsPagePending());
    EXPECT_FALSE(page->IsFirstSend());
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 10);
}

// One page at most is asked for at a time, and a next page that brings nothing new ends the paging of the choice.
TEST_F(HallOfFameTest, TheEndOfTheListAsksForOnePageAndStopsWhenAPageAddsNothing) {
    const Ref<PAGE_HallOfFame> page = Open();
    page->OnDetailInfoScrollEnd();
    EXPECT_TRUE(page->IsFirstSend()) << "nothing is asked for before the first page is shown";
    // Ten rows end at row 9. The own entry, place 12, lies outside this page, so its block is
    // filled from the reply's own field and not from a listed row.
    ArriveArena(ArenaPage(1, 10), 9, true, Arena(12));
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 10);
    EXPECT_FLOAT_EQ(page->m_Detail->m_myInfoBG->Alpha(), 1);

    page->OnDetailInfoScrollEnd();
    // The pending flag is what holds back a second request; the reply below lowers it. Rows 10 to
    // 19 are new, so the list grows to 20 and paging stays open.
    EXPECT_TRUE(page->IsPagePending());
    ArriveArena(ArenaPage(11, 10), 19, false);
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 20);
    EXPECT_FALSE(page->IsScrollFinish());

    // A page that the client holds already: the list is not doubled, and the end asks no more.
    page->OnDetailInfoScrollEnd();
    ArriveArena(ArenaPage(11, 10), 19, false);
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 20);
    EXPECT_TRUE(page->IsScrollFinish());
    // With paging finished, reaching the end must not raise the pending flag. No reply would
    // follow to lower it.
    page->OnDetailInfoScrollEnd();
    EXPECT_FALSE(page->IsPagePending());

    // A new choice pages again.
    page->m_Menu->Contents()[1]->OnSelectContents();
    // The finished flag belongs to the choice and not to the page: left standing, it would keep
    // the duel ranking at its first page.
    EXPECT_FALSE(page->IsScrollFinish());
    EXPECT_EQ(page->LastContents(), eContents::Duel);
}

// Rows count from 0, so a ranking of one row ends at row 0: asking on from it would ask for the first page again, over
// and over. The arena lab, whose replies never start a list anew, holds its one champion all the same.
TEST_F(HallOfFameTest, ARankingOfOneRowShowsItAndAsksNoMore) {
    const Ref<PAGE_HallOfFame> page = Open();
    ArriveArena(ArenaPage(1, 1), 0, true);
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 1);
    page->OnDetailInfoScrollEnd();
    EXPECT_FALSE(page->IsPagePending());
    EXPECT_TRUE(page->IsScrollFinish());

    // The entry is looked up by its content and not by position, so this test does not depend on
    // the menu's order.
    const auto lab =
        page->m_Menu->Contents().Find([](const auto& entry) { return entry->ContentType() == eContents::ArenaLab; });
    ASSERT_TRUE(lab);
    lab->OnSelectContents();
    ASSERT_EQ(page->LastContents(), eContents::ArenaLab);
    ArriveArenaLab(1, 0);
    // The list itself is asserted before its count, since a reply without a reset flag has to
    // bring the list into being here and not just add to one.
    ASSERT_TRUE(page->m_Detail->UserList());
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 1);
    page->OnDetailInfoScrollEnd();
    EXPECT_FALSE(page->IsPagePending());
    EXPECT_TRUE(page->IsScrollFinish());
}

TEST_F(HallOfFameTest, AnEmptyNextPageEndsThePagingAndAContentWithoutOwnEntrySaysSo) {
    const Ref<PAGE_HallOfFame> page = Open();
    // No own entry is passed, so it arrives as null, and that is what brings up the words checked
    // next.
    ArriveArena(ArenaPage(1, 3), 2, true);
    EXPECT_EQ(page->m_Detail->m_myInfoText->Object().GetComponent<UILabel>()->Text(),
              "You have no place in the arena ranking yet.");
    EXPECT_FLOAT_EQ(page->m_Detail->m_myInfoText->Alpha(), 1);
    page->OnDetailInfoScrollEnd();
    // The end is recognised in two ways: here by a page with no rows and an unchanged last row of
    // 2, elsewhere by a page whose rows are held already. In both cases the row count stays as it
    // was.
    ArriveArena(ShareList<Shared<CS_HallOfFame_ArenaUserInfo>>(), 2, false);
    EXPECT_TRUE(page->IsScrollFinish());
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 3);
}

// The own row of one content does not stay under the words of the next content that has none, and comes back with the
// next own entry.
TEST_F(HallOfFameTest, TheOwnRowOfAContentGoesWhereTheNextHasNoOwnEntry) {
    const Ref<PAGE_HallOfFame> page = Open();
    ArriveArena(ArenaPage(1, 10), 9, true, Arena(12));
    const Ref<UIHallOfFameUserInfo>& mine = page->m_Detail->m_myInfo;
    // Reads the alpha anew at each call, so the same check serves before the duel, after it and
    // back in the arena.
    const auto shown = [&] { return mine->GetComponent<UIWidget>()->FinalAlpha() > 0; };
    ASSERT_TRUE(shown());
    EXPECT_THAT(mine->m_Title->Object().GetComponent<UILabel>()->Text(), HasSubstr("Ranker 12"));

    page->m_Menu->Contents()[1]->OnSelectContents();
    G2C_HallOfFameDuelAck duel;
    duel.reset = true;
    duel.info_list = ShareList<Shared<CS_HallOfFame_DuelUserInfo>>();
    duel.last_row = 0;
    // The duel has no helper of its own, so its reply is played by hand in the same order: first
    // the store, then the handler. The reset flag with an empty list and a null own entry stands
    // for a ranking in which the player has no place.
    PlayerHallOfFameData::Instance().UpdateDuelData(nullptr, duel.info_list, 0, true);
    NetworkHandler::Instance().Received_G2C_Packet(duel);
    Step();
    EXPECT_FLOAT_EQ(page->m_Detail->m_myInfoText->Alpha(), 1);
    EXPECT_FALSE(shown()) << "the arena's own row under \"" << page->m_Detail->m_myInfoText->GetText() << "\"";
    const Ref<SceneObject> caption = page->m_Detail->Object().FindDescendant("MyRankCaption");
    ASSERT_TRUE(caption);
    // The caption is held to the toolkit's own limit for a hidden widget and not to exactly 0.
    EXPECT_LT(caption->GetComponent<UIWidget>()->FinalAlpha(), UIRect::kHiddenAlpha)
        << "\"Your place\" above no place, without its frame";

    page->m_Menu->Contents()[0]->OnSelectContents();
    ArriveArena(ArenaPage(1, 10), 9, true, Arena(12));
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(page->m_Detail->m_myInfoText->Alpha(), 0);
}

// The arena lab has no own entry: its block goes, the list takes its room and the rows lose their faces.
TEST_F(HallOfFameTest, TheArenaLabGivesTheOwnEntrysRoomToTheList) {
    const Ref<PAGE_HallOfFame> page = Open();
    ArriveArena(ArenaPage(1, 10), 9, true, Arena(3));
    const Ref<UIHallOfFameDetail>& detail = page->m_Detail;
    const auto box = detail->m_ParentScroll->GetComponent<UIWidget>();
    // The heights are copied as numbers while the own entry's block is there, whereas box and
    // detail go on showing the live widgets. That is what allows before and after to be compared
    // below.
    const int list_with_own = box->Height();
    const int background_with_own = detail->m_BackGround->Height();
    EXPECT_EQ(background_with_own - list_with_own, 33);
    ASSERT_TRUE(Row(page, 0));
    EXPECT_TRUE(Row(page, 0)->IsShowFace());

    page->m_Menu->Contents()[4]->OnSelectContents();
    ArriveArenaLab(12, 11);
    EXPECT_FLOAT_EQ(detail->m_MyInfoRoot->Alpha(), 0);
    // List and background both grow by exactly the height of the own entry's block, so the 33
    // units between them stay the same.
    EXPECT_EQ(box->Height(), list_with_own + detail->m_MyInfoRoot->Height());
    EXPECT_EQ(detail->m_BackGround->Height(), background_with_own + detail->m_MyInfoRoot->Height());
    // The list's position is half the background's height, so it has to move whenever the
    // background grows: 100 units more height puts it 50 units higher. Growing the boxes without
    // moving the list would leave it out of line with the background.
    EXPECT_FLOAT_EQ(detail->m_ParentScroll->LocalPosition().y, detail->m_BackGround->Height() * 0.5f);
    ASSERT_TRUE(Row(page, 0));
    EXPECT_FALSE(Row(page, 0)->IsShowFace());
    // Row 0 is the newest season: of 12 entries the first has season 12 - 0.
    EXPECT_THAT(Row(page, 0)->m_RankText->Text(), HasSubstr("Season 12"));
    EXPECT_EQ(Row(page, 0)->m_RankBG->SpriteName(), "img_rank_ArenaLab");
    EXPECT_GT(Row(page, 0)->m_RankBG->Width(), Row(page, 0)->m_RankBG->Height()) << "room for the season's name";
    EXPECT_FALSE(Row(page, 0)->SmallGuildEmblem()) << "a champion without a guild has no emblem";
    EXPECT_EQ(Row(page, 0)->m_Text1->Text(), "");

    // The way back matters as much: the arena must regain its block, the former list height, the
    // faces and the round badge, with nothing of the lab's layout left over.
    page->m_Menu->Contents()[0]->OnSelectContents();
    ArriveArena(ArenaPage(1, 10), 9, true, Arena(3));
    EXPECT_FLOAT_EQ(detail->m_MyInfoRoot->Alpha(), 1);
    EXPECT_EQ(box->Height(), list_with_own);
    EXPECT_TRUE(Row(page, 0)->IsShowFace());
    EXPECT_EQ(Row(page, 0)->m_RankBG->Width(), Row(page, 0)->m_RankBG->Height()) << "a place's disc again";
}

// A season's badge holds its name at the size it is set in, one digit or two, a step clear of the badge's sides, and
// the champion's name begins a step after it.
TEST_F(HallOfFameTest, ASeasonsBadgeHoldsItsNameUnshrunk) {
    const Ref<PAGE_HallOfFame> page = Open();
    page->m_Menu->Contents()[4]->OnSelectContents();
    ArriveArenaLab(12, 11);
    const Ref<UIHallOfFameUserInfo> row = Row(page, 0);
    ASSERT_TRUE(row);
    // One row is set up three times, with one digit between two twos, so the badge has to fit
    // itself anew each time and cannot keep the width of the season before.
    for (const int season : {12, 3, 99}) {
        SCOPED_TRACE(season);
        // The row is filled directly, past the page and its reply. The doubled braces in the text
        // come out of Format as single ones, and {0} becomes the season.
        row->Setup(eContents::ArenaLab, "Rank",
                   RecordOf<CS_HallOfFame_ArenaLabUserInfo>(Format(
                       R"({{"ranking": 1, "level": 60, "name": "Seraphine Vale", "season_idx": {0}}})", season)));
        Settle();
        const Ref<UILabel>& words = row->m_RankText;
        EXPECT_EQ(words->FontSize(), 45);
        EXPECT_FLOAT_EQ(words->Scale(), 1) << words->Text();
        const SceneObject& entry = row->Object();
        const Bounds badge = RelativeWidgetBounds(entry, row->m_RankBG->Object());
        const float printed = words->PrintedSize().x;
        // A step is 8 units, taken once on each side of the words; the half unit allows for
        // rounding. A text printed 150 wide therefore needs a badge of at least 165.5.
        EXPECT_LE(printed + 2 * 8, badge.size.x + 0.5f) << "the words a step inside the badge";
        const Rect frame = entry.GetComponent<UIWidget>()->LocalRect();
        EXPECT_GE(badge.Min().x, frame.x + 8 - 0.5f) << "the badge inside its row";
        const Bounds name = RelativeWidgetBounds(entry, row->m_Title->Object());
        // Here the gap is 16 units, from the badge's right edge to the name's left edge, so a
        // badge that grows for a longer season has to push the name along.
        EXPECT_GE(name.Min().x, badge.Max().x + 16 - 0.5f) << "the name after the badge";
    }
}

// The same row is set up again and again with different contents, so the test also shows that a
// Setup clears what the one before it drew: the small emblem, the card and the room they took.
TEST_F(HallOfFameTest, PlacesHaveTheirPicturesAndAGuildRowItsEmblem) {
    const Ref<PAGE_HallOfFame> page = Open();
    const Ref<UIHallOfFameUserInfo> row = page->m_Detail->m_myInfo;
    const struct {
        int place;
        const char* sprite;
    } places[] = {{1, "img_rank_01"}, {2, "img_rank_02"}, {3, "img_rank_03"}, {4, "img_rank_04"}, {57, "img_rank_04"}};
    // The first three places have a picture each, and from the fourth on they share one: 4 and 57
    // both give img_rank_04, and only the number on it differs.
    for (const auto& test : places) {
        row->Setup(eContents::Arena, "Rank", Arena(test.place));
        EXPECT_EQ(row->m_RankBG->SpriteName(), test.sprite) << test.place;
        EXPECT_THAT(row->m_RankText->Text(), HasSubstr(std::to_string(test.place)));
        EXPECT_EQ(row->m_RankText->FontSize(), 36);
    }
    EXPECT_EQ(row->m_Icon1->SpriteName(), "icon_tier_gold");
    EXPECT_EQ(row->m_Text1->Text(), "Gold II");
    EXPECT_TRUE(row->CardSmall());
    // The tier stands by its name, with no room left for a small emblem that the row does not show; a guild's emblem
    // in the arena lab takes its room again.
    const auto space_before_text = [&] {
        Settle();
        // Takes the x of the icon's right side from the x of the text's left side, both turned
        // into the bar's own space so that the screen's scale does not count. Settle comes first
        // because the bar places its parts with a delay.
        const SceneObject& bar = row->m_DetailBar->Object();
        return bar.InverseTransformPoint(row->m_Text1->WorldCorners()[0]).x -
               bar.InverseTransformPoint(row->m_Icon1->WorldCorners()[2]).x;
    };
    EXPECT_NEAR(space_before_text(), 8, 0.01);
    row->Setup(eContents::ArenaLab, "Rank",
               RecordOf<CS_HallOfFame_ArenaLabUserInfo>(
                   R"({"ranking": 1, "level": 9, "name": "Ashenvow", "season_idx": 3, "guild_name": "Tidewardens",
                       "guild_emblem": "E_9_EC_12_P_2_PC_7_BC_1", "win_count": 4})"));
    ASSERT_TRUE(row->SmallGuildEmblem());
    // With the emblem between icon and text the gap is 8 + 40 + 8 = 56 units: the emblem's 40 and
    // a space of 8 on either side of it. Without it a single space of 8 remains.
    EXPECT_NEAR(space_before_text(), 8 + 40 + 8, 0.01);
    row->Setup(eContents::Arena, "Rank", Arena(2));
    EXPECT_FALSE(row->SmallGuildEmblem());
    EXPECT_NEAR(space_before_text(), 8, 0.01);

    const auto guild = RecordOf<CS_HallOfFame_UserGuildInfo>(
        R"({"ranking": 2, "level": 3, "name": "Tidewardens", "guild_idx": 3, "emblem": "E_9_EC_12_P_2_PC_7_BC_1",
            "guild_point": 12500, "max_user": 20, "user_count": 7})");
    row->Setup(eContents::Guild, "Point", guild);
    EXPECT_FALSE(row->CardSmall()) << "the card gives way to the emblem";
    EXPECT_TRUE(row->GuildEmblem());
    EXPECT_FLOAT_EQ(row->m_Frame->Alpha(), 1);
    EXPECT_EQ(row->m_Text1->Text(), "12,500");
    EXPECT_EQ(row->m_Text2->Object().GetComponent<UILabel>()->Text(), "7 / 20 members");

    // Another key than the content's own draws nothing of the content.
    row->Setup(eContents::Arena, "Point", Arena(1));
    // The emblem still there is the guild's from the Setup before. "Point" is the guilds' key and
    // not the arena's, so the arena entry must not have replaced it.
    EXPECT_TRUE(row->GuildEmblem());
}

TEST_F(HallOfFameTest, TheGuildBoxOpensAwayFromTheNearerEdges) {
    using Pivot = UIHallOfFameGuildInfo::Pivot;
    // x runs from left to right and y from bottom to top. The pivot is the box's corner at the
    // touch: a touch at the top left, (-1, 1), holds the box by its top left corner, so it opens
    // to the right and down. A 0 in either direction gives TopRight, as (-1, 0) shows.
    const struct {
        float x, y;
        Pivot pivot;
    } cases[] = {
        {-1, 1, Pivot::TopLeft}, {-1, -1, Pivot::BottomLeft}, {1, -1, Pivot::BottomRight},
        {1, 1, Pivot::TopRight}, {0, 0, Pivot::TopRight},     {-1, 0, Pivot::TopRight},
    };
    for (const auto& test : cases)
        EXPECT_EQ(UIHallOfFameGuildInfo::PivotForTouch(test.x, test.y), test.pivot) << test.x << " " << test.y;
}

TEST_F(HallOfFameTest, TheGuildBoxClosesOnlyForAGuildThatIsGone) {
    const Ref<PAGE_HallOfFame> page = Open();
    const Ref<UIHallOfFameGuildInfo> box = page->m_GuildInfoPopup;
    EXPECT_FALSE(box->IsShown());
    page->ShowGuildInfoPopup("Tidewardens", 3);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->GuildIdx(), 3);

    box->OnInfoClicked();
    // A full guild still exists, so this failure must leave the box open and ready for the second
    // click below.
    G2C_GuildShortInfoGetAck busy;
    busy.result = eGuildResult::UserFull;
    NetworkHandler::Instance().Received_G2C_Packet(busy);
    EXPECT_TRUE(box->IsShown());

    box->OnInfoClicked();
    G2C_GuildShortInfoGetAck gone;
    gone.result = eGuildResult::IsDeleted;
    NetworkHandler::Instance().Received_G2C_Packet(gone);
    EXPECT_FALSE(box->IsShown());
    // The box does not just vanish: the player is also told why by an alarm.
    EXPECT_FALSE(AlarmManager::Instance().ShownText().empty());
}

// The back key closes an open guild box and leaves the hall of fame where it is; with no box open it goes back.
TEST_F(HallOfFameTest, TheBackKeyClosesTheGuildBoxBeforeThePage) {
    const Ref<PAGE_HallOfFame> page = Open();
    page->ShowGuildInfoPopup("Tidewardens", 3);
    ASSERT_TRUE(page->m_GuildInfoPopup->IsShown());
    // The returned value says whether the page has used up the key: true while there was a box to
    // close, false once the caller has to go back itself.
    EXPECT_TRUE(page->HandleBackKeyClicked());
    EXPECT_FALSE(page->m_GuildInfoPopup->IsShown());
    EXPECT_FALSE(page->HandleBackKeyClicked()) << "without a box the key goes back as ever";
}

TEST_F(HallOfFameTest, AGuildThatWasLookedAtOpensItsPageFromTheCache) {
    const Ref<PAGE_HallOfFame> page = Open();
    G2C_GuildShortInfoGetAck cached;
    cached.result = eGuildResult::Success;
    // The index is what ties the stored answer to the box opened below: both use 3. The member
    // list is empty but present.
    cached.guild_data = RecordOf<CS_GuildListData>(R"({"guild_idx": 3, "name": "Tidewardens"})");
    cached.user_list = ShareList<Shared<CS_Guild_User>>();
    PlayerHallOfFameData::Instance().UpdateGuildDetailInfo(cached);
    page->ShowGuildInfoPopup("Tidewardens", 3);
    // No reply is handed over after this click, so the page can only open from what was stored
    // above.
    page->m_GuildInfoPopup->OnInfoClicked();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_GuildInformation");
}

// Against the stand-in: the arena's pages of ten, as far as the empty page after the last.
class HallOfFameOnlineTest : public OnlineTest {
protected:
    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
};

TEST_F(HallOfFameOnlineTest, TheArenaIsPagedToItsEndOneRequestAtATime) {
    LogIn("veteran");
    GameMain::Instance().LoadPage("PAGE_HallOfFame");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_HallOfFame"; });
    const Ref<PAGE_HallOfFame> page = As<PAGE_HallOfFame>(GameMain::Instance().CurrentPage());
    PumpUntil([&] { return !page->IsPagePending(); });
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 10);
    ASSERT_TRUE(page->m_Detail->m_myInfo->Info());
    EXPECT_EQ(page->m_Detail->m_myInfo->Info()->ranking, 9);
    // The limit of ten turns keeps paging that never ends from hanging the test; it fails at the
    // check after the loop instead. Three turns are enough: places 11 to 20, places 21 to 24 and
    // the empty page.
    for (int turn = 0; turn < 10 && !page->IsScrollFinish(); ++turn) {
        page->OnDetailInfoScrollEnd();
        // The second call comes while the first one's request is still under way and must send
        // nothing. If it did, the count of four requests at the end would be exceeded.
        page->OnDetailInfoScrollEnd();
        PumpUntil([&] { return !page->IsPagePending(); });
    }
    EXPECT_TRUE(page->IsScrollFinish());
    // Pages of 10, 10 and 4 rows make 24; the empty fourth reply adds none and ends the paging.
    EXPECT_EQ(page->m_Detail->UserList()->Count(), 24);
    EXPECT_EQ(Count("C2G_HallOfFameArena"), 4) << "the first page, two more and the empty one";
}

}  // namespace
}  // namespace zqd
