// Names of any length stay in their rows: an overlong one is shrunk or cut short of the row's buttons and still shows
// its start.

#include <gmock/gmock.h>

#include <functional>

#include "app/game_main.h"
#include "app/localize_text.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/guild.h"
#include "net/packets/social.h"
#include "player/player_guild_data.h"
#include "screens/friends/page_friend.h"
#include "screens/friends/ui_friend_in_game.h"
#include "screens/friends/ui_friend_in_game_content.h"
#include "screens/friends/ui_friend_tab_button.h"
#include "screens/guild/page_guild_waiting.h"
#include "screens/guild/ui_page_guild_waiting_content.h"
#include "screens/guild/ui_page_guild_waiting_guild_list.h"
#include "tests/support/game/online_test.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

class LongNamesTest : public OnlineTest {
protected:
    LongNamesTest() { LogIn("veteran"); }

    template <class Page>
    static Ref<Page> Load(const char* name) {
        GameMain::Instance().LoadPage(name);
        PumpUntil([name] { return GameMain::Instance().CurrentPageName() == name; });
        Settle();
        return As<Page>(GameMain::Instance().CurrentPage());
    }

    // The first row of the list once it has come.
    template <class Row>
    static Ref<Row> FirstRow(const Ref<UIDraggablePanel2>& list) {
        PumpUntil([&] { return list->GetItem(0) != nullptr; });
        Settle();
        return list->GetItem(0)->ItemComponent<Row>();
    }

    static float Right(const UIWidget& widget) { return AbsoluteWidgetBounds(widget.Object()).Max().x; }
    static float Left(const UIWidget& widget) { return AbsoluteWidgetBounds(widget.Object()).Min().x; }
};

TEST_F(LongNamesTest, AnOverlongNameStaysShortOfItsRowsButtonsAndShowsItsStart) {
    struct Label {
        Ref<UILabel> label;
        Ref<UIWidget> neighbour;  // what the text must end before
    };
    const struct {
        const char* row;
        std::function<List<Label>(const std::string& name)> show;
    } cases[] = {
        {"friend",
         [](const std::string& name) {
             const auto page = Load<PAGE_Friend>("PAGE_Friend");
             PumpUntil([&] { return page->CurrentTab() != nullptr; });
             const auto list = As<UIFriendInGame>(page->CurrentTab()->Body());
             const auto row = FirstRow<UIFriendInGameContent>(list->m_InGameScrollView);
             const auto record = MakeShared<CS_Friend>(*list->Shown().First());
             record->nickname = name;
             row->SetupUser(record);
             return List<Label>{{row->m_UserName->Label(), row->m_BtnGrid}};
         }},
        {"guild",
         [](const std::string& name) {
             const auto page = Load<PAGE_GuildWaiting>("PAGE_GuildWaiting");
             const auto row = FirstRow<UIPageGuildWaitingContent>(page->m_GuildListBody->m_GuildListScrollView);
             CS_GuildListData guild = *PlayerGuildData::Instance().GuildRecommendList().First();
             guild.name = name;
             guild.master_name = name;
             guild.introduction = name;
             row->Setup(guild, true);
             return List<Label>{{row->m_GuildName, row->m_OpenSkillRoot},
                                {row->m_GuildMasterName, row->m_OpenSkillRoot},
                                {row->m_Introduce, row->m_OpenSkillRoot}};
         }},
    };
    for (const auto& each : cases) {
        for (const size_t length : {12, 500, 5000}) {
            const std::string name = "Ashenvow" + std::string(length - 8, 'W');
            const List<Label> labels = each.show(name);
            LayoutBox::Flush();
            for (const Label& shown : labels) {
                const UILabel& label = *shown.label;
                const std::string where = Format("{0} {1} of {2}", each.row, label.Object().Name(), length);
                EXPECT_LE(Right(label), Left(*shown.neighbour) + 0.5f) << where;
                EXPECT_LE(label.PrintedSize().x, static_cast<float>(label.Width()) + 0.5f) << where;
                EXPECT_GE(label.Scale(), 0.5f) << where << ": the start of the name stays readable";
                EXPECT_GT(label.PrintedSize().x, 100) << where;
            }
        }
    }
}

}  // namespace
}  // namespace zqd
