// The guild page's event tab against the stand-in: the first event chosen by itself, the guild's value in each, a
// chosen event that has gone, and the badge.

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/guards.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/popup_guild_join_request.h"
#include "screens/guild/popup_guild_supporter.h"
#include "screens/guild/ui_page_guild_event.h"
#include "screens/guild/ui_page_guild_list_content.h"
#include "screens/guild/ui_page_guild_lobby.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_card_small_quick_selection_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// The sample veteran, a sub-master of a guild with three events.
class GuildTabsTest : public OnlineTest {
protected:
    // Only signs in; each test opens the tab it needs, and some change the guild's data after
    // that.
    GuildTabsTest() { LogIn("veteran"); }

    // The page arrives some frames after it is asked for, so this waits for its name and then
    // settles before handing it out.
    Ref<PAGE_Guild> Open(eGuildUITab tab) {
        Guild().CheckLoadGuildPage(tab);
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Guild"; });
        Settle();
        return As<PAGE_Guild>(GameMain::Instance().CurrentPage());
    }

    // The events come after the page, so this also waits until the list holds one, and settles
    // again so that the rows exist. It suits only an account whose guild has events, since an
    // empty list would never end the wait.
    Ref<UIPageGuildEvent> OpenEvents() {
        const Ref<UIPageGuildEvent> tab = As<UIPageGuildEvent>(Open(eGuildUITab::Event)->m_GuildEvent);
        PumpUntil([] { return !Guild().GuildEventInfoList().IsEmpty(); });
        Settle();
        return tab;
    }

    // Takes a row that must exist; the item is not checked for null.
    static Ref<UIPageGuildEventListContent> Row(const Ref<UIPageGuildEvent>& tab, int index) {
        return tab->m_ScrollView->GetItem(index)->ItemComponent<UIPageGuildEventListContent>();
    }
};

// A member's rank icon stands before the name; a member without a rank has the name at the row's start, in line with
// the state below it.
TEST_F(GuildTabsTest, AMemberWithoutARankHasTheNameAtTheRowsStart) {
    const Ref<PAGE_Guild> page = Open(eGuildUITab::Lobby);
    const Ref<UIDraggablePanel2> list = page->m_GuildLobby->m_GuildMemberListScrollView;
    // Compares places in the world and not local ones, so texts under different parents can be
    // measured against each other.
    const auto left = [](const Ref<LocalizeText>& text) { return text->Label()->WorldCorners()[0].x; };
    int ranked = 0;
    int plain = 0;
    for (int i = 0; list->GetItem(i); ++i) {
        const Ref<UIPageGuildListContent> row = list->GetItem(i)->ItemComponent<UIPageGuildListContent>();
        SCOPED_TRACE(row->m_GuildMemberName->Label()->Text());
        // Here the icon's object is switched off for a member without a rank, so it is the active
        // state and not the alpha that tells the two cases apart.
        if (row->m_GuildMasterIcon->Object().ActiveSelf()) {
            ++ranked;
            EXPECT_EQ(row->m_GuildMasterIcon->Alpha(), 1);
            EXPECT_GT(left(row->m_GuildMemberName), left(row->m_LastConnect));
        } else {
            ++plain;
            EXPECT_NEAR(left(row->m_GuildMemberName), left(row->m_LastConnect), 0.5f);
        }
    }
    EXPECT_EQ(ranked, 3) << "the master, the sub-master and the manager of the sample guild";
    // Without at least one plain member the second branch would never have been checked.
    EXPECT_GE(plain, 1);
}

// A member's level and name show whole on a row beside the button that it shows and the rank icon, for names up to the
// longest that the server allows.
TEST_F(GuildTabsTest, AMembersLevelAndNameShowWholeBesideTheRowsButton) {
    const Ref<PAGE_Guild> page = Open(eGuildUITab::Lobby);
    const Ref<UIPageGuildListContent> row =
        page->m_GuildLobby->m_GuildMemberListScrollView->GetItem(0)->ItemComponent<UIPageGuildListContent>();
    const auto left = [](const UIWidget& widget) { return AbsoluteWidgetBounds(widget.Object()).Min().x; };
    const auto right = [](const UIWidget& widget) { return AbsoluteWidgetBounds(widget.Object()).Max().x; };
    // Names of eleven and twelve letters, each with a two-digit level before it.
    for (const char* name : {"Brightmarch", "Gallowlights"}) {
        for (const bool supporters : {false, true}) {
            SCOPED_TRACE(Format("{0}, {1}", name, supporters ? "supporters" : "removal"));
            // The two flags taken from `supporters` are opposites, so each pass shows one of the
            // two buttons, the one measured below.
            row->Setup(1, 1, 99, name, eGuildUserType::SubMaster, HalvTime::REAL_TIME(), 0, true, !supporters, true,
                       supporters);
            // Lays the row out now, so that the bounds read below belong to the text and button
            // just set.
            LayoutBox::Flush();
            const UILabel& label = *row->m_GuildMemberName->Label();
            const UIWidget& button = supporters ? *row->m_SupporterButton : *row->m_BanButton;
            // Both checks are needed: a cut name could keep clear of the button, and a whole one
            // could run beneath it.
            EXPECT_FALSE(label.IsTextCut());
            EXPECT_LE(right(label), left(button) + 0.5f);
        }
    }
}

// An away member's age grows while the list is shown; a stamp ahead of the clock reads as none.
TEST_F(GuildTabsTest, AnAwayMembersAgeGrowsWhileShown) {
    const Ref<PAGE_Guild> page = Open(eGuildUITab::Lobby);
    const Ref<UIPageGuildListContent> row =
        page->m_GuildLobby->m_GuildMemberListScrollView->GetItem(0)->ItemComponent<UIPageGuildListContent>();
    const auto seen = [](int seconds) {
        return GlobalData::GetLocalizeText("COMMON_LastConnectTime", HalvTime::ParserBySec(seconds));
    };
    // One stamp serves the row, the wait and the expected age, so all three count from the same
    // moment.
    const DateTime left = HalvTime::REAL_TIME();
    // A login 35 seconds in the future must read as 0 seconds and not as a negative age.
    row->Setup(1, 1, 10, "Ana", eGuildUserType::Normal, left.AddSeconds(35), 0, true, false, false, false);
    EXPECT_EQ(row->m_LastConnect->Label()->Text(), seen(0));
    row->Setup(1, 1, 10, "Ana", eGuildUserType::Normal, left, 0, true, false, false, false);
    // More than two seconds pass without another Setup, so the row has to renew its text by
    // itself.
    PumpUntil([&] { return HalvTime::REAL_TIME() > left.AddSeconds(2.2); });
    // The expected age is worked out from the clock at this moment and cut to whole seconds, so
    // 2.3 seconds read as 2. A fixed number would fail whenever a frame took longer.
    EXPECT_EQ(row->m_LastConnect->Label()->Text(),
              seen(static_cast<int>((HalvTime::REAL_TIME() - left).TotalSeconds())));
}

// A name given to the header stands in place of the guild's until an empty one brings the guild's back.
TEST_F(GuildTabsTest, TheHeaderShowsAGivenNameUntilAnEmptyOneRestoresTheGuilds) {
    const Ref<UIPageGuildInfo> header = Open(eGuildUITab::Lobby)->GuildInfo();
    // Passed through PlayerText as the names below are, so the comparison is with the name in the
    // form in which it is displayed.
    const std::string guild_name = PlayerText(Guild().GuildData()->guild_name).ToString();
    ASSERT_EQ(header->m_GuildName->Text(), guild_name);
    header->SetCustomName("Night Watch");
    EXPECT_EQ(header->m_GuildName->Text(), PlayerText("Night Watch").ToString());
    header->SetCustomName("");
    EXPECT_EQ(header->m_GuildName->Text(), guild_name);
}

TEST_F(GuildTabsTest, TheFirstEventIsChosenWithItsValueAndLinkUntilAnotherIs) {
    const Ref<UIPageGuildEvent> tab = OpenEvents();
    // Nothing has been selected by hand yet, so this is the tab's own choice.
    EXPECT_EQ(tab->SelectedEventIDN(), 1);
    EXPECT_EQ(Row(tab, 0)->m_SelectedFrame->Alpha(), 1);
    EXPECT_EQ(tab->m_EventValueText->Text(), "Your guild's damage so far: 1,284,500");
    EXPECT_EQ(tab->m_LinkBtn->Alpha(), 1);
    EXPECT_EQ(tab->m_NotGuildEventMessage->Alpha(), 0);

    // The row at index 2 holds event 3. Choosing it must also take the frame from the first row.
    tab->OnSelected(Row(tab, 2));
    EXPECT_EQ(tab->SelectedEventIDN(), 3);
    EXPECT_EQ(Row(tab, 0)->m_SelectedFrame->Alpha(), 0);
    EXPECT_EQ(tab->m_LinkBtn->Alpha(), 0) << "this event has no link";
}

TEST_F(GuildTabsTest, AnEventWithoutValueOrWithABadFormatStillShowsAndAGoneOneLeavesNothingChosen) {
    const Ref<UIPageGuildEvent> tab = OpenEvents();
    // Event 1 stays in the list and so stays chosen, but its format lacks the closing brace; event
    // 7 has a sound one.
    Guild().UpdateEventInfo(
        RecordsOf<CS_GuildEventInfoData>({R"({"event_idn": 1, "event_name": "Hunt", "value_text": "Damage {0:N0"})",
                                          R"({"event_idn": 7, "event_name": "Feast", "value_text": "Plates {0}"})"}));
    // Takes away the values as well, so neither event has a number to put into its text.
    Guild().UpdateEventValue(RecordsOf<CS_GuildEventValueData>({}));
    tab->Refresh();
    EXPECT_EQ(tab->m_EventValueText->Text(), "Damage {0:N0") << "a format that takes no value stands as it is";
    tab->OnSelected(Row(tab, 1));
    EXPECT_EQ(tab->m_EventValueText->Text(), "Plates 0") << "no value is 0";

    // Event 7, chosen just above, is gone and only event 9 is left. The tab must keep 7 in mind,
    // mark no row and clear the details.
    Guild().UpdateEventInfo(RecordsOf<CS_GuildEventInfoData>({R"({"event_idn": 9, "event_name": "Games"})"}));
    tab->Refresh();
    Settle();
    EXPECT_EQ(tab->SelectedEventIDN(), 7) << "the first row is not chosen again while one is remembered";
    EXPECT_EQ(Row(tab, 0)->m_SelectedFrame->Alpha(), 0);
    EXPECT_EQ(tab->m_EventDetailText->Text(), "");
    EXPECT_EQ(tab->m_LinkBtn->Alpha(), 0);

    Guild().UpdateEventInfo(RecordsOf<CS_GuildEventInfoData>({}));
    tab->Refresh();
    // The message is for an empty list only; a chosen event that has gone does not bring it up.
    EXPECT_EQ(tab->m_NotGuildEventMessage->Alpha(), 1);
}

TEST_F(GuildTabsTest, TheEventBadgeShowsWhileEventsAreHeldOrFlagged) {
    const Ref<PAGE_Guild> page = Open(eGuildUITab::Lobby);
    const auto alarm = page->TabButtonOf(eGuildUITab::Event)->m_Alarm;
    ASSERT_TRUE(alarm);
    const auto icon = As<UIGuildEventAlarm>(alarm)->m_Icon;

    // The badge is asked to update by hand after each change. An event in the list shows it, an
    // empty list hides it, and the flag alone shows it again, so either source is enough.
    Guild().UpdateEventInfo(RecordsOf<CS_GuildEventInfoData>({R"({"event_idn": 1})"}));
    alarm->StateUpdate();
    EXPECT_EQ(icon->Alpha(), 1) << "held events show it, flag or not";
    Guild().UpdateEventInfo(RecordsOf<CS_GuildEventInfoData>({}));
    alarm->StateUpdate();
    EXPECT_EQ(icon->Alpha(), 0);
    Guild().SetGuildHasFlag(eGuildHasFlag::HasEvent);
    alarm->StateUpdate();
    EXPECT_EQ(icon->Alpha(), 1);
}

// Once the last application has been answered, the list says that none waits.
TEST_F(GuildTabsTest, TheApplicationsSaySoWhenNoneWaits) {
    Open(eGuildUITab::Lobby);
    const auto applicant = MakeShared<CS_Guild_Wait_User>();
    applicant->account_idx = 9001;
    applicant->nickname = "Tamsin";
    applicant->account_level = 30;
    applicant->last_login_time = HalvTime::REAL_TIME();
    // Puts the application straight into the client's data, before the popup opens and reads it.
    Guild().UpdateGuildWaitUser(ShareList<Shared<CS_Guild_Wait_User>>({applicant}));
    POPUP_GuildJoinRequest::OpenPopup({});
    Settle();
    const Ref<POPUP_GuildJoinRequest> popup = As<POPUP_GuildJoinRequest>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_EmptyText->Alpha(), 0);
    // The stand-in knows no such application: the answer drops it all the same.
    popup->OnRejection(9001);
    // The confirmation has to be up before "Yes" can be pressed.
    Settle();
    Press("Yes");
    // Sends the rejection and takes in its answer, which is what removes the application from the
    // list.
    Exchange();
    Settle();
    EXPECT_TRUE(Guild().GuildWaitUser().IsEmpty());
    // The popup must not close along with its last row, or nobody would see the message.
    ASSERT_EQ(TopPopup(), "POPUP_GuildJoinRequest");
    EXPECT_EQ(popup->m_EmptyText->Alpha(), 1);
    EXPECT_EQ(popup->m_EmptyText->GetComponent<UILabel>()->Text(), "No applications are waiting.");
}

// The card picker closes at once as the lending is confirmed, by its name, and the supporters' list is on top again
// when the request goes out.
TEST_F(GuildTabsTest, ConfirmingALoanClosesTheCardPickerAtOnce) {
    Open(eGuildUITab::Lobby);
    POPUP_GuildSupporter::OpenPopup();
    Settle();
    const Ref<POPUP_GuildSupporter> supporters = As<POPUP_GuildSupporter>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(supporters);
    Ref<UIGuildSupporterListItem> free_slot;
    // Stops at the first slot that is empty and not locked, or at the end of the list, where
    // free_slot stays null and the assertion below ends the test.
    for (int i = 0; !free_slot && supporters->m_ScrollView->GetItem(i); ++i) {
        const auto row = supporters->m_ScrollView->GetItem(i)->ItemComponent<UIGuildSupporterListItem>();
        if (row->m_Empty->Alpha() == 1 && row->m_LockIcon->Alpha() == 0) free_slot = row;
    }
    ASSERT_TRUE(free_slot) << "the sample account has a free slot";
    free_slot->OnDispatch();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_QuickSelection");
    // A card in no deck asks for the confirmation; the others are refused with a toast.
    const auto rows = PopupManager::Instance().CurrentPopup()->GetComponentsInChildren<UICardSmallQuickSelectionItem>();
    // Tries the cards from the last to the first until one brings up the confirmation; a refused
    // card leaves the picker on top and the loop goes on.
    for (int i = rows.Count() - 1; i >= 0 && TopPopup() != "POPUP_Message"; --i) {
        rows[i]->OnClicked();
        Settle();
    }
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    // Taken before the confirmation, so that the check at the end is for exactly one more request.
    const int sent = std::stoi(standin_.Command("count C2G_GuildSupporterDispatch"));

    // Finds the areas whose label reads "OK" in order to click one directly; the test then steps
    // the frames itself and can stop at the very one it wants to look at.
    const auto buttons = PopupManager::Instance().CurrentPopup()->GetComponentsInChildren<ClickArea>().FindAll(
        [](const Ref<ClickArea>& area) {
            const Ref<UILabel> label = area->GetComponentInChildren<UILabel>();
            return label && label->Text() == "OK";
        });
    ASSERT_FALSE(buttons.IsEmpty());
    UICamera::Notify(&buttons.Last()->Object(), "OnClick");
    // Ends with the first frame in which the confirmation is no longer on top, and after 200 at
    // the latest. Settling here instead would also pass if the picker closed some frames later.
    for (int frame = 0; frame < 200 && TopPopup() == "POPUP_Message"; ++frame) FrameLoop::Step();
    EXPECT_EQ(TopPopup(), "POPUP_GuildSupporter") << "in the frame in which the confirmation closed";
    // Looks for the picker by name among the open popups, since it could still be open beneath the
    // one on top.
    EXPECT_FALSE(PopupManager::Instance().IsAlreadyOpen("POPUP_QuickSelection"));
    Exchange();
    EXPECT_EQ(std::stoi(standin_.Command("count C2G_GuildSupporterDispatch")), sent + 1);
}

}  // namespace
}  // namespace zqd
