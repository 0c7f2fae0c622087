// The popup that offers support cards for hire: prices against the gold already promised, the pick it hands back, the
// mercenaries' guarded refresh and a list refilled in place.

#include <gmock/gmock.h>

#include "base/guards.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "screens/guild/popup_guild_supporter_invite.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Opens the popup for hiring support cards with offers built by hand and checks its prices, picks,
// refresh and refill. The gold comes from a login record handed straight to PlayerData, so the
// sums are fixed: 1,200 held, of which OpenMercenaries() declares 500 promised. The popup reports
// through two callbacks, one for a pick and one for a wish to refresh, and the fixture notes both
// for the tests to read. New offers are then pushed into the popup that is already open.
Shared<CS_SupportMercenaryCardData> Mercenary(int64_t index, int card_idn, int price) {
    const auto card = MakeShared<CS_SupportMercenaryCardData>();
    card->mercenary_idx = index;
    card->card_idn = card_idn;
    card->level = 20;
    card->nickname = "Sellsword " + std::to_string(index);
    card->price_gold = price;
    return card;
}

class GuildSupporterInviteTest : public ShellTest {
protected:
    // Both steps come before any popup: the page for it to open over, and the gold against which
    // it judges its prices.
    GuildSupporterInviteTest() {
        LoadPlainPage();
        PlayerData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"point_data": {"gold": 1200}})"));
    }

    // The 500 is the gold already promised, which leaves 700 of the 1,200 for a new hire. Settles
    // before it returns, so the rows can be read at once.
    Ref<POPUP_GuildSupporterInvite> OpenMercenaries(SharedList<Shared<CS_SupportMercenaryCardData>> list) {
        POPUP_GuildSupporterInvite::OpenPopupBattleSupportMercenary(
            eBattleMode::WorldDungeon, std::move(list), 500, Unowned([this](int button, const ValueList& params) {
                // Picks are appended while their parameters are overwritten, so results_ shows how
                // often the popup answered and params_ belongs to the latest answer.
                results_.Add(button);
                params_ = params;
            }),
            Unowned([this](Ref<POPUP_GuildSupporterInvite> popup) { refreshed_.Add(popup); }));
        Settle();
        return As<POPUP_GuildSupporterInvite>(PopupManager::Instance().CurrentPopup());
    }

    // Does not check that the row exists: `index` must lie within the list shown.
    static Ref<UIGuildSupporterInviteListItem> Row(const Ref<POPUP_GuildSupporterInvite>& popup, int index) {
        return popup->m_scrollview->GetItem(index)->ItemComponent<UIGuildSupporterInviteListItem>();
    }

    List<int> results_;
    ValueList params_;
    List<Ref<POPUP_GuildSupporterInvite>> refreshed_;
};

TEST_F(GuildSupporterInviteTest, APriceThatTheGoldCannotPayOnTopOfThePromisedIsRedAndPicksNothing) {
    // With 500 promised, 800 makes 1,300 and is beyond the 1,200 held, while 700 makes exactly
    // 1,200 and can still be paid. The third card's number is one that the tables lack.
    const auto popup = OpenMercenaries(ShareList<Shared<CS_SupportMercenaryCardData>>(
        {Mercenary(7, 1, 800), Mercenary(8, 2, 700), Mercenary(9, 424242, 100)}));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_MercenaryRefreshBtn->Alpha(), 1) << "mercenaries can be fetched anew";
    EXPECT_EQ(Row(popup, 0)->m_Gold->Text(), UIColor::GetColorizePreSetString("800", UIColor::eCOLOR_PRE_SET::Red));
    EXPECT_EQ(Row(popup, 1)->m_Gold->Text(), UIColor::GetColorizePreSetString("700", UIColor::eCOLOR_PRE_SET::White));
    EXPECT_EQ(Row(popup, 2)->m_CardText->Text(), "invalid") << "a card the tables lack";

    Row(popup, 0)->OnEmployClicked();
    Settle();
    EXPECT_TRUE(results_.IsEmpty()) << "the gold store is offered instead of a pick";
    EXPECT_EQ(TopPopup(), "POPUP_GuildSupporterInvite");

    Row(popup, 1)->OnEmployClicked();
    Settle();
    EXPECT_THAT(results_, ElementsAre(kYes));
    // A pick hands back the mercenary's index first and the card's number second: 8 and 2 for the
    // second row.
    EXPECT_EQ(params_.AtOr(0).GetOr<int64_t>(), 8);
    EXPECT_EQ(params_.AtOr(1).GetOr<int>(), 2);
}

TEST_F(GuildSupporterInviteTest, TheRefreshWaitsItsTimeAndRefillsTheOpenPopup) {
    const auto popup = OpenMercenaries(ShareList<Shared<CS_SupportMercenaryCardData>>({Mercenary(7, 1, 100)}));
    // Two taps with no frame between them, so the second surely falls within the waiting time.
    popup->OnMercenaryRefreshClicked();
    popup->OnMercenaryRefreshClicked();
    EXPECT_EQ(refreshed_.Count(), 1) << "the second tap comes too soon";
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("just called up"));

    // The same popup object is refilled, as the owner of the refresh callback can do with the
    // popup it is given.
    popup->RefreshMercenaryList(
        ShareList<Shared<CS_SupportMercenaryCardData>>({Mercenary(3, 2, 50), Mercenary(4, 3, 60)}));
    Settle();
    // Serves as the number of rows here: two offers give 2, and the empty list in the next test
    // gives 0.
    EXPECT_EQ(popup->m_scrollview->endMatrixIndex(), 2);
    EXPECT_EQ(Row(popup, 0)->m_NicknameText->Text(), PlayerText("Sellsword 3").ToString());
    popup->RefreshMercenaryList(nullptr);
    EXPECT_EQ(popup->m_scrollview->endMatrixIndex(), 2) << "without a list the one shown stays";
}

TEST_F(GuildSupporterInviteTest, AnEmptyGuildListKeepsTheGuildsTextsAndNoRefresh) {
    POPUP_GuildSupporterInvite::OpenPopupGuildRaidSupport(ShareList<Shared<CS_GuildSupportCardData>>(), 0, {});
    Settle();
    const auto popup = As<POPUP_GuildSupporterInvite>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    // The button is hidden by its alpha, so it is this value, 0 here and 1 for mercenaries, that
    // tells the two kinds of list apart.
    EXPECT_EQ(popup->m_MercenaryRefreshBtn->Alpha(), 0);
    EXPECT_EQ(popup->m_scrollview->endMatrixIndex(), 0);
    EXPECT_TRUE(PopupShows("Guild supporters"));
}

}  // namespace
}  // namespace zqd
