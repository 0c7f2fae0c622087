/*
 * Checks the channel popup and the chat's room invitations against a test server that counts,
 * refuses or ignores named requests on command. Each test starts signed in and connected to the
 * chat; the popup is then opened, its rows are read or tapped, and the outcome is taken from the
 * request counts, the saved channel and the alarm text. The chat's configuration is a shared
 * object, so tests shrink it in place before they open the popup. Replies arrive over several
 * frames, hence the waits between steps.
 */
#include <gmock/gmock.h>

#include <string>

#include "base/text.h"
#include "client/chatting_message_data.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "screens/chat/popup_chatting_channel.h"
#include "screens/chat/ui_chatting.h"
#include "screens/chat/ui_chatting_window.h"
#include "shell/chatting_manager.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/chat_window.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Signed in and entered in channel 1; names are shown as literal text; the sample offers many numbered channels and two
// named ones, Trade (200) and Newcomers (201).
class ChatChannelTest : public OnlineTest {
protected:
    static ChattingManager& Chat() { return ChattingManager::Instance(); }

    // A connection alone is not enough: the wait also asks for a first message, so that the chat
    // has something in it before a test starts counting or reading.
    void SetUp() override {
        LogIn();
        PumpUntil([] { return Chat().IsConnectedChattingServer() && !Chat().GetAllMessage().IsEmpty(); });
        Exchange();
    }
    // Errors that the server noted fail the test here, even when the client side looked right.
    void TearDown() override { EXPECT_EQ(standin_.TakeErrors(), ""); }

    // The callback stores what the popup reports into results_, so a test can tell a popup that
    // closed with a result from one that is still open.
    Ref<POPUP_ChattingChannel> Open() {
        POPUP_ChattingChannel::OpenPopup(Unowned([this](int button) { results_.Add(button); }));
        Settle();
        return As<POPUP_ChattingChannel>(PopupManager::Instance().CurrentPopup());
    }
    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
    // The shown rows by their list index: the name as shown without its literal mark, and "gradient" where the label
    // keeps its gradient.
    static List<std::string> Rows(const Ref<POPUP_ChattingChannel>& popup) {
        // The panel's items need not lie in list order, so each text is kept with its index and
        // sorted by it.
        List<std::pair<int, std::string>> rows;
        for (const auto& item : popup->m_channelPanel->GetList()) {
            // A negative index marks an item that shows no row at present.
            if (item->Index() < 0) continue;
            const Ref<UILabel> label = item->ItemComponent<UI_ChattingChannelNum>()->m_Num;
            std::string text = label->Text();
            for (const char* mark : {"[pre]", "[/pre]"}) text = Replace(text, mark, "");
            rows.Add({item->Index(), text + (label->ApplyGradient() ? " gradient" : "")});
        }
        rows.Sort();
        List<std::string> shown;
        for (const auto& [index, text] : rows) shown.Add(text);
        return shown;
    }
    // Taps the row of a channel's list index.
    static void Tap(const Ref<POPUP_ChattingChannel>& popup, int index) {
        for (const auto& item : popup->m_channelPanel->GetList()) {
            if (item->Index() != index) continue;
            UICamera::Notify(&item->ItemComponent<UI_ChattingChannelNum>()->Object(), "OnClick");
            return Settle();
        }
        // FAIL leaves this helper alone; the calling test carries on and fails again on what the
        // tap should have done.
        FAIL() << "no row " << index;
    }

    List<int> results_;
};

TEST_F(ChatChannelTest, TheNumberedChannelsComeFirstThenTheNamedOnesAndTheCurrentOneIsMarked) {
    const struct {
        const char* name;
        bool has_named;
        int current;
        List<std::string> rows;
        const char* title;
    } cases[] = {
        {"with named channels, in channel 2",
         true,
         2,
         {"1 gradient", "[F4B400]2[-]", "3 gradient", "Trade gradient", "Newcomers gradient"},
         "Channel [pre]2[/pre]"},
        {"without, in channel 1", false, 1, {"[F4B400]1[-]", "2 gradient", "3 gradient"}, "Channel [pre]1[/pre]"},
        {"in a named channel",
         true,
         201,
         {"1 gradient", "2 gradient", "3 gradient", "Trade gradient", "[F4B400]Newcomers[-]"},
         "Channel [pre]Newcomers[/pre]"},
    };
    const Shared<CS_ChattingConfig>& config = Chat().ChattingConfig();
    // The list is kept aside because a case without named channels sets the configuration's
    // pointer to null, and the case after it needs the channels back.
    const auto named = config->custom_channel_list;
    config->max_channel = 3;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        config->custom_channel_list = each.has_named ? named : nullptr;
        // The popup takes the current channel from the save data, so each case can place the
        // player in a channel without moving the chat there.
        SaveData::Instance().SetLastConnectedChannel(each.current);
        const Ref<POPUP_ChattingChannel> popup = Open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(Rows(popup), each.rows);
        EXPECT_EQ(popup->m_Title->GetText(), each.title);
        EXPECT_FALSE(popup->m_RefreshIcon->Object().ActiveSelf());
        popup->Close();
        Settle();
    }
}

TEST_F(ChatChannelTest, ATapOnTheCurrentChannelSendsNothingAndAnotherOneMovesTheChatAndCloses) {
    Chat().ChattingConfig()->max_channel = 3;
    const Ref<POPUP_ChattingChannel> popup = Open();
    // The sign-in itself has asked for one connection, so the counts below start from 1.
    ASSERT_EQ(Count("C2G_ChatConnectionInfo"), 1);
    // Index 0 is channel 1, where the player already is.
    Tap(popup, 0);
    Exchange();
    EXPECT_EQ(Count("C2G_ChatConnectionInfo"), 1);
    EXPECT_EQ(TopPopup(), "POPUP_ChattingChannel");

    // With three numbered channels at indices 0 to 2, index 3 is the first named one, Trade, whose
    // value 200 is what gets saved.
    Tap(popup, 3);
    PumpUntil([] { return TopPopup().empty(); });
    EXPECT_EQ(Count("C2G_ChatConnectionInfo"), 2);
    EXPECT_EQ(SaveData::Instance().LastConnectedChannel(), 200);
    EXPECT_EQ(Chat().GetAllMessage().Last()->Chatting->message_txt, "You joined channel Trade.");
    EXPECT_THAT(results_, ElementsAre(-1));
    EXPECT_FALSE(Chat().ChattingEnterCallback) << "the closed popup leaves the chat's entry alone";
}

// A refusal of either step is toasted with the chat's own line, and another channel may be chosen at once.
TEST_F(ChatChannelTest, ARefusedMoveIsToastedAndThePopupStaysForAnotherChoice) {
    const struct {
        const char* name;
        const char* refusal;
        const char* toast;
    } cases[] = {
        {"no address", R"(refuse C2G_ChatConnectionInfo G2C_ChatConnectionInfoAck {"channel": 2})",
         "Could not join channel 2."},
        {"no entry", R"(refuse C2CS_ChatEnter CS2C_ChatEnterAck {"channel": 2})",
         "Could not enter channel 2. Trying again shortly."},
    };
    Chat().ChattingConfig()->max_channel = 3;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The refusal of the case before can leave the chat reconnecting. Opening the popup in the
        // middle of that would mix its lines and requests with those of this case.
        PumpUntil([] { return Chat().IsConnectedChattingServer() && !Chat().IsConnectingChattingServer(); });
        // The player is put back in channel 1, as a tap on index 1, channel 2, would send nothing
        // if that were already the current one.
        SaveData::Instance().SetLastConnectedChannel(1);
        const Ref<POPUP_ChattingChannel> popup = Open();
        // The wait below ends at the first alarm text, so one left over from an earlier step must
        // be gone before the tap.
        AlarmManager::Instance().CloseAlarm();
        standin_.Command(each.refusal);
        Tap(popup, 1);
        PumpUntil([] { return !AlarmManager::Instance().ShownText().empty(); });
        EXPECT_EQ(AlarmManager::Instance().ShownText(), each.toast);
        EXPECT_EQ(TopPopup(), "POPUP_ChattingChannel");
        EXPECT_TRUE(results_.IsEmpty());
        popup->Close();
        // Closing the popup reports a result of its own, which would fail the next case's check
        // that nothing was reported.
        results_.Clear();
        Settle();
    }
}

// An entry into a raid room advertised in the chat, one of whose requests is lost as the game connection drops: the
// raid's configuration, the guild boss's, or the room's entry. Its reply never comes, and the sign-in that follows
// gives up the progress, which takes every touch, rather than leaving it on the screen for good.
TEST_F(ChatChannelTest, AnAdvertisedRoomsEntryLostWithTheConnectionGivesUpItsProgressAtTheSignIn) {
    constexpr int kPrisonRaid = 1;
    constexpr int kGuildBoss = 3;
    const struct {
        const char* lost;
        int raid_idn;
    } cases[] = {
        {"C2G_RaidInfoGet", kPrisonRaid},
        {"C2G_RaidRoomEnter", kPrisonRaid},
        {"C2G_GuildBossRaidInfoGet", kGuildBoss},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        const auto invite = MakeShared<CS_ChattingRaidInvite>();
        invite->raid_idn = c.raid_idn;
        invite->raid_stage = 1;
        invite->raid_key = 77;
        // The count runs on through the cases, so the check compares it with its value before the
        // entry.
        const int sent = Count(c.lost);
        // An ignored request is still counted but gets no reply, which is how the loss is played
        // out.
        standin_.Command(std::string("ignore ") + c.lost);
        dynamic_cast<UI_Chatting&>(ChatWindow::Current())
            .m_ChattingWindow->InviteRaidProcess_Enter("Their room", invite);
        Settle();
        Exchange();
        Settle();
        // This makes sure that the entry really got as far as the request under test. Without it,
        // a flow that stopped earlier would pass the rest unnoticed.
        EXPECT_EQ(Count(c.lost), sent + 1);
        DropAndSignInGivingUpTheProgress();
        // The rule that ignores this request must be lifted and the popups closed, or the next
        // case would stall on them.
        standin_.Command("clear");
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

}  // namespace
}  // namespace zqd
