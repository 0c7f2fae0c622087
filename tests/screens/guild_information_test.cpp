// Another guild's page against the stand-in, for a player without a guild.

#include <gmock/gmock.h>

#include <memory>

#include "net/packets/guild.h"
#include "player/player_flows.h"
#include "screens/guild/page_guild_information.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Notes the toasts that the player state asks for, and hands everything on to the flows it stands in for.
class NotedFlows final : public PlayerFlows {
public:
    NotedFlows(PlayerFlows& next, List<std::string>& toasts) : next_(next), toasts_(toasts) {}

    void ShowToast(const std::string& text) override {
        toasts_.Add(text);
        next_.ShowToast(text);
    }
    void RefreshBadges() override { next_.RefreshBadges(); }
    void SetTalkTypingSpeed(int speed) override { next_.SetTalkTypingSpeed(speed); }
    bool CheckUnLockContent(const std::string& content_name) override { return next_.CheckUnLockContent(content_name); }
    void OpenPortalChoice(ePORTAL_TYPE type) override { next_.OpenPortalChoice(type); }

private:
    PlayerFlows& next_;
    List<std::string>& toasts_;
};

class GuildInformationTest : public OnlineTest {
protected:
    GuildInformationTest() {
        LogIn("wanderer");
        previous_ = PlayerFlows::Install(std::make_unique<NotedFlows>(PlayerFlows::Current(), toasts_));
    }
    ~GuildInformationTest() override { PlayerFlows::Install(std::move(previous_)); }

    // Made anew each time, from a plain page between.
    Ref<PAGE_GuildInformation> Open(int64_t guild_idx, const std::string& name) {
        LoadPlainPage();
        Settle();
        const auto guild = MakeShared<CS_GuildListData>();
        guild->guild_idx = guild_idx;
        guild->name = name;
        GameMain::Instance().LoadPage("PAGE_GuildInformation",
                                      {guild, SharedRecords<CS_Guild_User>(ShareList<Shared<CS_Guild_User>>())});
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_GuildInformation"; });
        Settle();
        return As<PAGE_GuildInformation>(GameMain::Instance().CurrentPage());
    }

    List<std::string> toasts_;

private:
    std::unique_ptr<PlayerFlows> previous_;
};

// The join reply's own handler tells of a refusal the page does not know; the page itself adds nothing to it.
TEST_F(GuildInformationTest, ARefusedJoinIsToldOnceAndThePageStays) {
    const Ref<PAGE_GuildInformation> page = Open(987654, "Long Gone");
    ASSERT_TRUE(page);
    page->OnJoinClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_GuildManagement");
    Press("Join");
    PumpUntil([&] { return !toasts_.IsEmpty(); });
    Exchange();
    Settle();
    EXPECT_THAT(toasts_, ElementsAre(GlobalData::GetLocalizeText("GUILD_ERROR_IsDeleted")));
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_GuildInformation");
}

// What a join's answer does: the stand-in's real ones for a guild that takes members freely and one that asks its
// master, refusals that send the player to re-read its guild, and a guild that takes none, which leaves the page as it
// was. A request that waits already is told before anything is asked.
TEST_F(GuildInformationTest, TheJoinAnswerLeadsToTheGuildTheWaitOrNowhere) {
    struct Case {
        int64_t guild_idx;
        std::string refusal;  // none: the stand-in's own answer
        std::string page;
        bool rereads_guild;
    };
    const Case cases[] = {
        {5, R"({"result": "Success", "join_type": "LimitJoin"})", "PAGE_GuildInformation", false},
        {5, R"({"result": "AlreadyJoined"})", "PAGE_GuildWaiting", true},
        {5, R"({"result": "Invalid"})", "PAGE_GuildWaiting", true},
        {1, "", "PAGE_GuildWaiting", false},
        {2, "", "PAGE_Guild", true},
    };
    for (const Case& each : cases) {
        const int rereads = std::stoi(standin_.Command("count C2G_GuildInfoGet"));
        if (!each.refusal.empty()) standin_.Command("refuse C2G_GuildJoinRequest " + each.refusal);
        const Ref<PAGE_GuildInformation> page = Open(each.guild_idx, "Guild");
        page->OnJoinClicked();
        Settle();
        ASSERT_EQ(TopPopup(), "POPUP_GuildManagement") << each.guild_idx << " " << each.refusal;
        Press("Join");
        Exchange();
        Settle();
        Exchange();
        Settle();
        EXPECT_EQ(GameMain::Instance().CurrentPageName(), each.page) << each.guild_idx << " " << each.refusal;
        EXPECT_EQ(std::stoi(standin_.Command("count C2G_GuildInfoGet")) > rereads, each.rereads_guild)
            << each.guild_idx << " " << each.refusal;
        if (each.guild_idx == 1) {
            toasts_.Clear();
            Open(1, "Guild")->OnJoinClicked();
            Settle();
            EXPECT_EQ(TopPopup(), "") << "the request waits already";
            EXPECT_THAT(toasts_, ElementsAre(GlobalData::GetLocalizeText("GUILD_ERROR_AlreadyJoinRequest")));
        }
    }
    EXPECT_EQ(standin_.Command("count C2G_GuildJoinRequest"), "5");
}

}  // namespace
}  // namespace zqd
