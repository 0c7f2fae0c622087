// The list of recommended guilds against the stand-in: kept while the player looks elsewhere, and asked for again
// once a join has emptied it.

#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/page_guild_waiting.h"
#include "screens/guild/ui_page_guild_waiting_content.h"
#include "screens/guild/ui_page_guild_waiting_guild_list.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

class GuildWaitingTest : public OnlineTest {
protected:
    GuildWaitingTest() { LogIn("veteran"); }

    static Ref<UIPageGuildWaitingGuildList> OpenList() {
        GameMain::Instance().LoadPage("PAGE_GuildWaiting");
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_GuildWaiting"; });
        Settle();
        return As<PAGE_GuildWaiting>(GameMain::Instance().CurrentPage())->m_GuildListBody;
    }
    static void Leave() {
        GameMain::Instance().LoadPage("PAGE_Main");
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Main"; });
        Settle();
    }
};

TEST_F(GuildWaitingTest, TheListComesBackAfterAnotherPageAndIsAskedForAgainOnceEmptied) {
    OpenList();
    PumpUntil([] { return !PlayerGuildData::Instance().GuildRecommendList().IsEmpty(); });
    const int shown = PlayerGuildData::Instance().GuildRecommendList().Count();
    ASSERT_GT(shown, 0);
    EXPECT_TRUE(PAGE_GuildWaiting::GuildWaitingMemory().IsExistGuildList());

    Leave();
    EXPECT_EQ(OpenList()->m_LoadingText->GetKey(), "") << "the remembered guilds, without a request";

    // A free join empties the recommended guilds but not what the page remembers.
    Leave();
    PlayerGuildData::Instance().ClearRecommendGuildList();
    const Ref<UIPageGuildWaitingGuildList> list = OpenList();
    PumpUntil([] { return !PlayerGuildData::Instance().GuildRecommendList().IsEmpty(); });
    Settle();
    EXPECT_EQ(PlayerGuildData::Instance().GuildRecommendList().Count(), shown);
    EXPECT_EQ(list->m_LoadingText->GetKey(), "");
    EXPECT_TRUE(list->m_GuildListScrollView->GetItem(0));
}

// A guild's information opens its page; a guild that the server no longer knows leaves the list instead.
TEST_F(GuildWaitingTest, AGuildsInformationOpensItsPageAndOneThatIsGoneLeavesTheList) {
    const Ref<UIPageGuildWaitingGuildList> list = OpenList();
    PumpUntil([] { return PlayerGuildData::Instance().GuildRecommendList().Count() >= 2; });
    Settle();
    const auto first_row = [&] {
        return list->m_GuildListScrollView->GetItem(0)->ItemComponent<UIPageGuildWaitingContent>()->m_GuildName->Text();
    };
    const Shared<CS_GuildListData> gone = PlayerGuildData::Instance().GuildRecommendList()[0];
    const Shared<CS_GuildListData> next = PlayerGuildData::Instance().GuildRecommendList()[1];
    ASSERT_THAT(first_row(), testing::HasSubstr(gone->name));

    standin_.Command(
        Format(R"(refuse C2G_GuildUserListGet {{"result": "IsDeleted", "guild_idx": {0}}})", gone->guild_idx));
    list->OnGuildInformation(gone->guild_idx);
    Exchange();
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_GuildWaiting");
    EXPECT_THAT(first_row(), testing::HasSubstr(next->name));

    list->OnGuildInformation(next->guild_idx);
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_GuildInformation"; });
}

// A search sends the text without its blanks and keeps to the names' length: a text too short once its blanks are
// gone is refused before anything is sent (the input cuts what is too long); a name that no guild has keeps the list
// and the text; a guild found by its name, blanks and all, is listed and the text emptied.
TEST_F(GuildWaitingTest, ASearchTakesTheNameWithoutBlanksWithinTheNamesLength) {
    const Ref<UIPageGuildWaitingGuildList> list = OpenList();
    PumpUntil([] { return !PlayerGuildData::Instance().GuildRecommendList().IsEmpty(); });
    Settle();
    const auto search = [&](const std::string& typed) {
        AlarmManager::Instance().CloseAlarm();
        list->m_GuildSearchInput->SetText(typed);
        list->OnGuildSearchSubmit();
        Exchange();
        Settle();
        return AlarmManager::Instance().ShownText();
    };
    const auto searches = [&] { return standin_.Command("count C2G_GuildSearch"); };
    const auto first_row = [&] {
        return list->m_GuildListScrollView->GetItem(0)->ItemComponent<UIPageGuildWaitingContent>()->m_GuildName->Text();
    };
    const std::string too_short = "Type at least 3 letters of a guild's name.";
    EXPECT_EQ(search("a b"), too_short);
    EXPECT_EQ(search(" a  b "), too_short);
    EXPECT_EQ(searches(), "0");
    const std::string listed = first_row();

    EXPECT_EQ(search("zzz"), "No guild has that name.");
    EXPECT_EQ(first_row(), listed);
    EXPECT_EQ(list->m_GuildSearchInput->Text(), "zzz");
    EXPECT_EQ(search("Silver Thistle"), "");
    EXPECT_EQ(searches(), "2");
    EXPECT_THAT(first_row(), testing::HasSubstr("Silver Thistle"));
    EXPECT_EQ(list->m_GuildSearchInput->Text(), "");
}

}  // namespace
}  // namespace zqd
