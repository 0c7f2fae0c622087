// The portal popup against the stand-in's veteran, who has a guild and every content open: the raid portal lists
// four raids and a guild rift that shows only once the account has opened it.

#include <gmock/gmock.h>

#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/common.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "screens/portal/popup_raid_portal.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {
namespace {

using enum ePORTAL_CONTENS;
using testing::ElementsAre;

// Each test starts logged in as the veteran on the plain page, so a change made to the account,
// such as the rift's flag, is made within the test that needs it.
class PortalTest : public OnlineTest {
protected:
    PortalTest() {
        LogIn("veteran");
        LoadPlainPage();
    }

    // Nothing here opens the popup directly: it appears once the portal list has been answered. So
    // the exchange comes before the settling, and the current popup is read last.
    Ref<POPUP_RaidPortal> OpenRaids() {
        PlayerRaidData::Instance().LoadPortal();
        Exchange();
        Settle();
        return As<POPUP_RaidPortal>(PopupManager::Instance().CurrentPopup());
    }
    // Keeps the order of the popup's list, because the tests compare it with ElementsAre, which
    // checks order as well as content.
    static List<ePORTAL_CONTENS> Listed(const Ref<POPUP_RaidPortal>& popup) {
        List<ePORTAL_CONTENS> contents;
        for (const auto& entry : popup->PortalList()) contents.Add(entry->portal_contents);
        return contents;
    }
    static Ref<UIPopupRaidPortalContent> FirstRow(const Ref<POPUP_RaidPortal>& popup) {
        return popup->m_RaidPortalScrollView->GetItem(0)->ItemComponent<UIPopupRaidPortalContent>();
    }
};

TEST_F(PortalTest, TheGuildRiftIsListedOnlyOnceTheAccountHasOpenedIt) {
    Ref<POPUP_RaidPortal> popup = OpenRaids();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->PortalType(), ePORTAL_TYPE::Raid);
    EXPECT_THAT(Listed(popup), ElementsAre(PrisonBoss, PrisonBoss2, InstanceBoss, GuildBoss));
    EXPECT_EQ(popup->m_Title->GetText(), "Raids");
    popup->Close();
    Settle();

    // The first popup is closed by now, so the second check cannot read its list. The flag is
    // or-ed into the account's present flags, which leaves the others as they were.
    PlayerData& player = PlayerData::Instance();
    player.SetCheckUpdateDataFlag2(player.CheckUpdateDataFlag2() | eCheckUpdateDataFlag2::RaidGuildCrackBossOpen);
    popup = OpenRaids();
    EXPECT_THAT(Listed(popup), ElementsAre(PrisonBoss, PrisonBoss2, InstanceBoss, GuildBoss, GuildCrackBoss));
}

// A portal closes on a touch outside its frame, and so on the back key, whichever family it shows.
TEST_F(PortalTest, TheBackKeyClosesEveryPortalAndLeavesThePage) {
    for (const ePORTAL_TYPE type :
         {ePORTAL_TYPE::Raid, ePORTAL_TYPE::SoulTower, ePORTAL_TYPE::Dungeon, ePORTAL_TYPE::Arena}) {
        SCOPED_TRACE(static_cast<int>(type));
        POPUP_RaidPortal::OpenPopup(type);
        Settle();
        ASSERT_EQ(TopPopup(), "POPUP_RaidPortal");
        // The popup must use up the key press: if it reached the page as well, the page name
        // checked below could change.
        PressBack();
        EXPECT_EQ(TopPopup(), "");
        EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Plain");
    }
}

TEST_F(PortalTest, ARowCoversWhatCannotBeEnteredAndSaysWhyOnlyWhereItKnows) {
    const Ref<POPUP_RaidPortal> popup = OpenRaids();
    const Ref<UIPopupRaidPortalContent> row = FirstRow(popup);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ContentType(), PrisonBoss);
    EXPECT_EQ(row->m_DisablePortal->Alpha(), 0);
    EXPECT_FALSE(row->m_EnterButtonDisable->IsDisabled());

    CS_PortalData entry;
    entry.portal_contents = PrisonBoss2;
    // A closed entry without a message of its own falls back to the general text; with one, that
    // message replaces it.
    entry.is_open = false;
    row->Setup(entry, false, 0, false);
    EXPECT_EQ(row->m_DisableText->GetText(), "Coming soon");
    EXPECT_EQ(row->m_DisablePortal->Alpha(), 1);
    EXPECT_TRUE(row->m_EnterButtonDisable->IsDisabled());
    entry.close_message = "Back after the update.";
    row->Setup(entry, false, 0, false);
    EXPECT_EQ(row->m_DisableText->GetText(), "Back after the update.");

    // Now the entry is open but the account is not far enough, so the reason comes from the level,
    // 25, and no longer from the close message, which is still set.
    entry.is_open = true;
    row->Setup(entry, true, 25, false);
    EXPECT_EQ(row->m_DisableText->GetText(), "Opens at account level 25");
    // The bounds are compared only after the pending layout has run, since the text has just
    // changed.
    LayoutBox::Flush();
    EXPECT_FALSE(AbsoluteWidgetBounds(row->m_DisableText->Object())
                     .Intersects(AbsoluteWidgetBounds(row->m_Description->Object())))
        << "the reason stands clear of the description";
    // A locked arena has its cover but no reason of its own, and keeps none from before.
    entry.portal_contents = Arena;
    // Level 12 is passed but not shown. The empty text also proves that the reason for level 25
    // was cleared, as the same row is used throughout.
    row->Setup(entry, true, 12, false);
    EXPECT_EQ(row->m_DisableText->GetText(), "");
    EXPECT_EQ(row->m_DisablePortal->Alpha(), 1);

    entry.tag_text = "New";
    row->Setup(entry, false, 0, true);
    EXPECT_EQ(row->m_DisablePortal->Alpha(), 0);
    EXPECT_TRUE(row->m_TagFlag->Object().ActiveSelf());
    EXPECT_EQ(row->m_Alarm->Alpha(), 1);
    // The flag was shown a moment ago, so this checks that an empty tag hides it again and does
    // not merely leave it alone.
    entry.tag_text.clear();
    row->Setup(entry, false, 0, false);
    EXPECT_FALSE(row->m_TagFlag->Object().ActiveSelf());
}

TEST_F(PortalTest, LocksAndAttentionFollowTheAccount) {
    // Starts at -1 so that the 0 below can only have been written by IsLocked, which sets the
    // value even when it answers false.
    int value = -1;
    EXPECT_FALSE(POPUP_RaidPortal::IsLocked(WorldDungeon, value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(POPUP_RaidPortal::IsLocked(GuildBoss, value));
    // The rift is the one locked content of the three asked about; its open flag is not set in
    // this test.
    EXPECT_TRUE(POPUP_RaidPortal::IsLocked(GuildCrackBoss, value));
    EXPECT_FALSE(POPUP_RaidPortal::HasAlarm(WorldDungeon));
    EXPECT_FALSE(POPUP_RaidPortal::HasAlarm(InstanceBoss));
}

}  // namespace
}  // namespace zqd
