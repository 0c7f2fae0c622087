// Another guild's page against the stand-in, for a player without a guild.

#include <gmock/gmock.h>

#include <memory>

#include "app/game_main.h"
#include "app/global_data.h"
#include "net/packets/guild.h"
#include "player/player_flows.h"
#include "screens/guild/page_guild_information.h"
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

    static Ref<PAGE_GuildInformation> Open(int64_t guild_idx, const std::string& name) {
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

}  // namespace
}  // namespace zqd
