// The guild page's administration tab against the stand-in: a member that another manager removed a moment before.

#include "base/shared_list.h"
#include "net/packets/guild.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/ui_page_guild_administrator.h"
#include "system/halv_time.h"
#include "tests/screens/guild_page_fixture.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

class GuildAdministrationTest : public GuildPageTest {
protected:
    GuildAdministrationTest() : GuildPageTest(eGuildUITab::Admin) { Settle(); }

    static Ref<UIPageGuildAdministrator> Tab() {
        const Ref<PAGE_Guild> page = As<PAGE_Guild>(GameMain::Instance().CurrentPage());
        return As<UIPageGuildAdministrator>(page->m_GuildAdministrator);
    }
};

// The list still shows a member whom the server no longer has, as after another manager's removal: removing it again
// takes its row away and says that the player has gone.
TEST_F(GuildAdministrationTest, RemovingAMemberThatAnotherManagerRemovedTakesItsRowAwayAndSaysSo) {
    constexpr int64_t kGone = 990001;
    const auto gone = MakeShared<CS_Guild_User>();
    gone->account_idx = kGone;
    gone->nickname = "Tamsin";
    gone->account_level = 12;
    gone->guild_user_type = eGuildUserType::Normal;
    gone->last_login_time = HalvTime::REAL_TIME();
    Guild().UpdateGuildMemberList(ShareList<Shared<CS_Guild_User>>({gone}));
    ASSERT_TRUE(Guild().FindGuildUser(kGone));
    const int listed = Guild().GuildMemberList().Count();
    Tab()->Refresh(false);
    Settle();
    ASSERT_TRUE(Tab()->ShownMembers().Exists([](const auto& member) { return member->account_idx == kGone; }));

    Tab()->OnGuildMemberBan(kGone);
    Settle();
    Press("Yes");
    Exchange();
    Settle();
    EXPECT_FALSE(Guild().FindGuildUser(kGone));
    EXPECT_EQ(Guild().GuildMemberList().Count(), listed - 1);
    EXPECT_FALSE(Tab()->ShownMembers().Exists([](const auto& member) { return member->account_idx == kGone; }));
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "That player is no longer in the guild.");
}

}  // namespace
}  // namespace zqd
