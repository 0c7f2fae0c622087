// Names of any length stay in their rows: an overlong one is shrunk or cut short of the row's buttons and still shows
// its start.

#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "base/guards.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/guild.h"
#include "net/packets/social.h"
#include "player/player_guild_data.h"
#include "screens/friends/page_friend.h"
#include "screens/friends/ui_friend_in_game.h"
#include "screens/friends/ui_friend_in_game_content.h"
#include "screens/friends/ui_friend_tab_button.h"
#include "screens/guild/page_guild_waiting.h"
#include "screens/guild/ui_page_guild_board_community.h"
#include "screens/guild/ui_page_guild_list_content.h"
#include "screens/guild/ui_page_guild_waiting_content.h"
#include "screens/guild/ui_page_guild_waiting_guild_list.h"
#include "screens/pvp/duel/ui_duel_other_user_cards_info.h"
#include "screens/pvp/ui_arena_other_user_cards_info.h"
#include "screens/shop/popup_gem_gifts.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

// Shared helpers for measuring real rows: pages are loaded in a logged-in game, and edges are
// compared in one common space, since a label and its neighbour may have different parents.
class LongNamesTest : public OnlineTest {
protected:
    // The test framework builds a new fixture for each test, so each one starts with its own login
    // before its body runs.
    LongNamesTest() { LogIn("veteran"); }

    template <class Page>
    static Ref<Page> Load(const char* name) {
        GameMain::Instance().LoadPage(name);
        // Loading does not finish within the call, so frames are pumped until the requested page
        // is the current one. Casting the current page earlier could pick up the page being left.
        PumpUntil([name] { return GameMain::Instance().CurrentPageName() == name; });
        Settle();
        return As<Page>(GameMain::Instance().CurrentPage());
    }

    // The first row of the list once it has come.
    template <class Row>
    static Ref<Row> FirstRow(const Ref<UIDraggablePanel2>& list) {
        // Rows arrive some time after the page does. Item 0 has to exist before it is dereferenced
        // below, so the account must have at least one entry in the list.
        PumpUntil([&] { return list->GetItem(0) != nullptr; });
        Settle();
        return list->GetItem(0)->ItemComponent<Row>();
    }

    // These bounds take in the widget's children too, so a neighbour such as a grid of buttons
    // begins at its leftmost content.
    static float Right(const UIWidget& widget) { return AbsoluteWidgetBounds(widget.Object()).Max().x; }
    static float Left(const UIWidget& widget) { return AbsoluteWidgetBounds(widget.Object()).Min().x; }
    // The widget's own rectangle in the world, without what lies on it.
    static Rect Own(const UIWidget& widget) {
        // A null reference object makes the matrix relative to the world, so rectangles of widgets
        // under different parents can be compared directly.
        return TransformRect(RelativeMatrix(widget.Object(), nullptr), widget.LocalRect());
    }
};

TEST_F(LongNamesTest, AnOverlongNameStaysShortOfItsRowsButtonsAndShowsItsStart) {
    struct Label {
        Ref<UILabel> label;
        Ref<UIWidget> neighbour;  // what the text must end before
    };
    // Each case puts the given name into a real row and returns every label that shows it, paired
    // with the widget it must not reach.
    const struct {
        const char* row;
        std::function<List<Label>(const std::string& name)> show;
    } cases[] = {
        {"friend",
         [](const std::string& name) {
             const auto page = Load<PAGE_Friend>("PAGE_Friend");
             // The tab appears after the page itself, and its body is needed on the next line.
             PumpUntil([&] { return page->CurrentTab() != nullptr; });
             const auto list = As<UIFriendInGame>(page->CurrentTab()->Body());
             const auto row = FirstRow<UIFriendInGameContent>(list->m_InGameScrollView);
             // The record is copied before it is renamed, so the friend held by the list keeps the
             // real nickname.
             const auto record = MakeShared<CS_Friend>(*list->Shown().First());
             record->nickname = name;
             row->SetupUser(record);
             return List<Label>{{row->m_UserName->Label(), row->m_BtnGrid}};
         }},
        {"guild",
         [](const std::string& name) {
             const auto page = Load<PAGE_GuildWaiting>("PAGE_GuildWaiting");
             const auto row = FirstRow<UIPageGuildWaitingContent>(page->m_GuildListBody->m_GuildListScrollView);
             // This is a copy as well; the recommended list in the player's guild data is left
             // unchanged.
             CS_GuildListData guild = *PlayerGuildData::Instance().GuildRecommendList().First();
             guild.name = name;
             guild.master_name = name;
             guild.introduction = name;
             row->Setup(guild, true);
             // The guild's name, its master's name and its introduction all run towards the same
             // widget, so all three are checked against it.
             return List<Label>{{row->m_GuildName, row->m_OpenSkillRoot},
                                {row->m_GuildMasterName, row->m_OpenSkillRoot},
                                {row->m_Introduce, row->m_OpenSkillRoot}};
         }},
    };
    for (const auto& each : cases) {
        for (const size_t length : {12, 500, 5000}) {
            // The prefix has 8 letters and the rest is padding: length 12 gives "AshenvowWWWW". A
            // length below 8 would wrap round in the unsigned subtraction.
            const std::string name = "Ashenvow" + std::string(length - 8, 'W');
            const List<Label> labels = each.show(name);
            // Layout is brought up to date before anything is measured; otherwise the edges could
            // still belong to the previous text.
            LayoutBox::Flush();
            for (const Label& shown : labels) {
                const UILabel& label = *shown.label;
                const std::string where = Format("{0} {1} of {2}", each.row, label.Object().Name(), length);
                // The half unit here and below absorbs rounding in the layout. An overlap larger
                // than that fails.
                EXPECT_LE(Right(label), Left(*shown.neighbour) + 0.5f) << where;
                // The label's box may end in time while its text spills over, so the printed width
                // is held to the label's own width as well.
                EXPECT_LE(label.PrintedSize().x, static_cast<float>(label.Width()) + 0.5f) << where;
                EXPECT_GE(label.Scale(), 0.5f) << where << ": the start of the name stays readable";
                // The size on screen is the font size times the scale. A 30 unit font may shrink
                // to 0.67, which rounds to 20, but not to 0.6, which gives 18. A font already
                // below 20, say 18, must keep its size.
                EXPECT_GE(RoundToInt(label.Scale() * static_cast<float>(label.FontSize())),
                          std::min(label.FontSize(), 20))
                    << where << ": no text under 20 units";
                // An empty or nearly empty label would pass all the checks above, so some of the
                // name must really be printed.
                EXPECT_GT(label.PrintedSize().x, 100) << where;
            }
        }
    }
}

// The other rows and panels that name a player, each with a name too long for it: the name ends inside its frame.
TEST_F(LongNamesTest, AnOverlongNameEndsInsideEachFrameThatShowsIt) {
    using Shown = std::pair<Ref<UILabel>, Ref<UIWidget>>;
    // Rows and panels are created straight from their templates under the UI root, with no page
    // loaded and no record set up, so only the label's text is supplied by the test.
    const auto made = [](const char* name) { return Template::Get(name)->Instantiate(&UIRoot::First()->Object()); };
    const struct {
        const char* frame;
        std::function<Shown()> show;  // the name's label, and its frame
    } cases[] = {
        {"guild member row",
         [&] {
             const auto row = made("UIPageGuildListContent")->GetComponent<UIPageGuildListContent>();
             return Shown{row->m_GuildMemberName->Label(), row->Object().GetComponent<UIWidget>()};
         }},
        {"guild board post",
         [&] {
             const auto row =
                 made("UIPageGuildBoardCommunityContent")->GetComponent<UIPageGuildBoardCommunityContent>();
             return Shown{row->m_NickName, row->Object().GetComponent<UIWidget>()};
         }},
        {"gem gift friend",
         [&] {
             const auto row = made("UI_GemGiftsFriend")->GetComponent<UI_GemGiftsFriend>();
             return Shown{row->m_FriendNickName, row->Object().GetComponent<UIWidget>()};
         }},
        {"duel rival's cards",
         [&] {
             // The two rival panels name a frame widget of their own, whereas the rows before them
             // are measured against the widget on their root object.
             const auto panel = made("UIDuel_OtherUserCardsInfo")->GetComponent<UIDuel_OtherUserCardsInfo>();
             return Shown{panel->m_UserName, panel->m_Frame};
         }},
        {"arena rival's cards",
         [&] {
             const auto panel = made("UIArena_OtherUserCardsInfo")->GetComponent<UIArena_OtherUserCardsInfo>();
             return Shown{panel->m_UserName, panel->m_OtherUserFrame};
         }},
    };
    for (const auto& each : cases) {
        const auto [label, frame] = each.show();
        // The name is 500 characters long, 8 of prefix and 492 of padding, and goes straight into
        // the label.
        label->SetText(PlayerText("Ashenvow" + std::string(492, 'w')));
        // As the screens do once they have set the name.
        for (const Ref<UITable>& table : frame->GetComponentsInChildren<UITable>()) table->Reposition();
        LayoutBox::Flush();
        // Own rectangles are used here because the label may lie inside the frame: bounds that
        // include children would grow with an overlong name, and the check could not fail.
        EXPECT_LE(Own(*label).XMax(), Own(*frame).XMax() + 0.5f) << each.frame;
        // The left edge is checked too, since a centred or right-aligned label can also grow to
        // the left.
        EXPECT_GE(Own(*label).x, Own(*frame).x - 0.5f) << each.frame;
        EXPECT_GT(label->PrintedSize().x, 100) << each.frame;
        // The same floor as for the list rows: 20 units, or the label's full font size where that
        // is smaller.
        EXPECT_GE(RoundToInt(label->Scale() * static_cast<float>(label->FontSize())), std::min(label->FontSize(), 20))
            << each.frame << ": no text under 20 units";
    }
}

}  // namespace
}  // namespace zqd
