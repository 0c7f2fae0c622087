/*
 * Exercises the chat window from the text a player types to the line that is shown: markup, checks
 * before sending, channels, tabs, filters, layout and macros. The fixture fills the player and
 * chat singletons, then opens the real window. There is no chat server, so a message that passes
 * the checks is echoed into the chat's list and followed by a line saying that it could not be
 * sent. Tests therefore look for the echo second from the end. Tabs, masks and macros are read
 * back from the save data.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/text.h"
#include "client/chatting_message_data.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "engine/window/input.h"
#include "engine/window/screen.h"
#include "net/packets/account_login.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "platform/soft_keyboard.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/chat/popup_chatting_macro.h"
#include "screens/chat/popup_chatting_macro_editor.h"
#include "screens/chat/popup_chatting_macro_message.h"
#include "screens/chat/ui_chatting.h"
#include "screens/chat/ui_chatting_filter.h"
#include "screens/chat/ui_chatting_filter_content.h"
#include "screens/chat/ui_chatting_input.h"
#include "screens/chat/ui_chatting_notification.h"
#include "screens/chat/ui_chatting_tab_modify.h"
#include "screens/chat/ui_chatting_window.h"
#include "shell/chatting_manager.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/chat.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Type = eCHATTING_MESSAGE_TYPE;

// A signed-in account with the sample's chat configuration, and the real chat window over a plain page.
class ChatWindowTest : public ShellTest {
protected:
    ChatWindowTest() {
        LoadPlainPage();
        // Level 12 and the pattern are chosen for the refusals: the level lies between the limits
        // 1 and 20 set below, and the pattern matches either a word or an opening bracket.
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"nick_name": "Ashenvow", "level": 12,
            "app_config": {"input_disallow_regex_pattern": "idiot|[(]"}})");
        PlayerData::Instance().SetupFromLogin(*login);
        post_ = RecordOf<G2C_AccountLoginPostNotify>(R"({"chatting_config": {
            "input_delay_time": 3, "max_input_character": 80, "max_save_message": 50, "max_channel": 3,
            "custom_channel_list": [{"channel_name": "Trade", "channel_value": 200}],
            "filter_list": [
              {"filter_type": "System", "show_flag": "Filter"},
              {"filter_type": "General", "input_min_level": 1, "show_flag": "Filter, Input"},
              {"filter_type": "Battle", "show_flag": "Filter, Input"},
              {"filter_type": "Whisper", "input_min_level": 1, "show_flag": "Filter, Input"},
              {"filter_type": "Guild", "input_min_level": 1, "show_flag": "Filter, Input"},
              {"filter_type": "Shouting", "input_min_level": 20, "show_flag": "Filter, Input"}],
            "block_user_max": 10, "max_tab_name_length": 10, "broadcasting_type": "SBroadcast",
            "max_chatting_macro_count": 4, "has_flags": "UseDefaultTabs", "invite_expire_sec": 60,
            "option_flags": "ChatBlock, AbuseFilterOn, FontSizeOn, TransparencyOn",
            "option_font_size_list": [80, 100, 120], "option_transparency_min": 40}})");
        // The chat takes its limits and message types from this record, so it is set up before the
        // window that shows them is opened.
        Chat().SetupFromLoginPost(*post_);
        Window().ChatOpen(true, true, 0);
        Settle();
    }

    // Kept as a member so that a test can change the configuration, or sign in with other rights,
    // and then set the chat up from it again.
    Shared<G2C_AccountLoginPostNotify> post_;

    static ChattingManager& Chat() { return ChattingManager::Instance(); }
    static SaveUserData& Saved() { return SaveData::Instance(); }
    static UI_Chatting& Window() { return dynamic_cast<UI_Chatting&>(ChatWindow::Current()); }

    // Builds a message as the chat holds it, with the shown and the original text alike. Receiver
    // and invitation data are left unset, and tests add them where a line depends on them.
    static Shared<Chatting_Message_Data> Entry(Type type, const std::string& sender, const std::string& text,
                                               bool is_mine = false) {
        const auto entry = MakeShared<Chatting_Message_Data>();
        entry->Chatting = MakeShared<CS_Chatting>();
        entry->Chatting->message_type = type;
        entry->Chatting->sender = sender;
        entry->Chatting->message_txt = text;
        entry->OriginalMessage = text;
        entry->IsMine = is_mine;
        return entry;
    }
    // A message for which the window gives no line comes back as "none", so a failed match prints
    // something readable.
    static std::string LineOf(const Shared<Chatting_Message_Data>& entry) {
        return Window().m_ChattingWindow->LineOf(*entry).value_or("none");
    }
    // The bar as the menu bar opens it, or as a battle does.
    static Ref<POPUP_ChattingMacro> OpenMacroBar(bool is_battle_mode) {
        POPUP_ChattingMacro::OpenPopup(nullptr, is_battle_mode, 5);
        Settle();
        return As<POPUP_ChattingMacro>(PopupManager::Instance().CurrentPopup());
    }
    // Types the text into the open macro input and presses its OK.
    static void TypeMacro(const std::string& text) {
        // If another popup is on top, the assertion ends this helper but not the test that called
        // it. SetText replaces what the input held, so an empty text clears a slot.
        const auto input = As<POPUP_ChattingMacroMessage>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(input);
        input->m_InputMacroMessage->SetText(text);
        Press("OK");
    }
    // The texts that the chat holds, oldest first.
    static List<std::string> Texts() {
        List<std::string> texts;
        for (const auto& entry : Chat().GetAllMessage()) texts.Add(entry->Chatting->message_txt);
        return texts;
    }
};

TEST_F(ChatWindowTest, PlayerTextStaysLiteralAndOnOneLineWhileSystemTextKeepsItsMarkup) {
    // A closing mark that only forms once another is removed, and a mark split by a line break.
    const std::string line = LineOf(Entry(Type::General, "Mire]lash", "[/p[/pre]re][url=card@1]x[/url]\n[/p\nre]!"));
    // Line breaks go first, which joins the split mark into a whole one. Taking the inner mark out
    // of "[/p[/pre]re]" then forms a new one, so removal has to go on until none is left. What
    // remains is the link text and "!", shown as typed.
    EXPECT_THAT(line, HasSubstr("[pre][url=card@1]x[/url]!"));
    // The first closing mark after the text's start is also the last in the line, so the literal
    // part ends where the line's builder ended it and not where the player chose.
    EXPECT_EQ(line.find("[/pre]", line.find("[pre][url=card@1]")), line.rfind("[/pre]")) << line;
    // A "]" in the name would end the link's tag early, so it is written as %5D inside the tag,
    // while the visible name keeps it.
    EXPECT_THAT(line, HasSubstr("[url=Nickname@Mire%5Dlash][pre]Mire]lash[/pre][/url]")) << "the name's link holds";
    EXPECT_THAT(line, HasSubstr("[url=Filter@General]")) << "the channel tag";

    EXPECT_THAT(LineOf(Entry(Type::GMNotice, "", "[FF0000]Upkeep[-] at noon")), HasSubstr("[FF0000]Upkeep[-]"));
    // A game master's chat carries its colour before an "@". With nothing in front of the "@"
    // there is no colour to take, and the text is shown whole.
    EXPECT_THAT(LineOf(Entry(Type::GMChat, "", "00FF00@Hello all")), testing::StartsWith("[00FF00]"));
    EXPECT_THAT(LineOf(Entry(Type::GMChat, "", "@Hello all")), HasSubstr("@Hello all"));

    // A whisper the player sent shows its addressee; a line of the guild without a sender is the guild's own.
    const auto sent = Entry(Type::Whisper, "Ashenvow", "see you", true);
    // The receiver is what the line for the player's own whisper shows; the sender would be the
    // player.
    sent->Chatting->receiver = "Brightmarch";
    EXPECT_THAT(LineOf(sent), HasSubstr("To [url=Nickname@Brightmarch]"));
    EXPECT_THAT(LineOf(Entry(Type::Guild, "", "The guild rose a level.")), HasSubstr("The guild rose a level."));
    EXPECT_THAT(LineOf(Entry(Type::General, "Ashenvow", "mine", true)), HasSubstr("[pre]Ashenvow[/pre]"))
        << "no link to the player's own name";
}

TEST_F(ChatWindowTest, AChannelsTagStandsApartFromTheSendersName) {
    for (const Type type : {Type::General, Type::Battle, Type::Guild}) {
        // The tag ends with the link's closing mark and then a space. The space stays outside the
        // link, so a tap beside the tag does not belong to it.
        const std::string tag = "[" + GlobalData::GetLocalizeText("UI_Chatting_" + EnumName(type)) + "][/url] ";
        EXPECT_THAT(LineOf(Entry(type, "Ashenvow", "hello")), HasSubstr(tag)) << EnumName(type);
    }
}

TEST_F(ChatWindowTest, TheToastReadsTagsOnlyInSystemTextsAndNeedsATabThatShowsTheType) {
    const auto typed = UI_ChattingNotification::LineOf(*Entry(Type::General, "Mirelash", "look [#card:1]"));
    ASSERT_TRUE(typed);
    // A card tag typed by a player stays inside the literal marks, so the toast shows its letters
    // and not a card.
    EXPECT_THAT(*typed, HasSubstr("[pre]look [#card:1][/pre]"));
    const auto own = Entry(Type::Whisper, "Ashenvow", "hi", true);
    own->Chatting->receiver = "Brightmarch";
    EXPECT_THAT(UI_ChattingNotification::LineOf(*own).value_or(""), HasSubstr("Brightmarch"));
    EXPECT_FALSE(UI_ChattingNotification::LineOf(*Entry(Type::Invite, "Mirelash", "Room"))) << "no invitation data";
    const auto invite = Entry(Type::Invite, "Mirelash", "room [#card:1]");
    // The same kind of message gives a line once it has a raid and a stage to name.
    invite->Chatting->raid_invite_data = MakeShared<CS_ChattingRaidInvite>();
    invite->Chatting->raid_invite_data->raid_idn = 1;
    invite->Chatting->raid_invite_data->raid_stage = 1;
    EXPECT_THAT(UI_ChattingNotification::LineOf(*invite).value_or(""), HasSubstr("room [#card:1][/pre]"))
        << "the room's title is a player's";

    // With every tab cut down to system messages, no tab shows the general channel, and its toast
    // is dropped.
    for (int i = Saved().ChattingFilterListCount() - 1; i >= 0; --i) Saved().ChangeChattingFilterData(i, Type::System);
    EXPECT_FALSE(UI_ChattingNotification::LineOf(*Entry(Type::General, "Mirelash", "hello")));
}

// The empty test and the pattern see the text that would be sent, after quotes and control characters are gone.
TEST_F(ChatWindowTest, TheChecksRefuseInTheirOrderAndOnTheTextThatIsSent) {
    UI_Chatting& window = Window();
    // Opening the window may already have put lines into the chat, so the refusals are read from
    // this count on.
    const int lines = Texts().Count();
    EXPECT_FALSE(window.SendChatMessage(Type::General, "", "\"\n"));
    EXPECT_EQ(Texts().Count(), lines) << "nothing is left to send, and nothing is said";
    // The quote splits the disallowed word. It is removed before the pattern runs, so the word is
    // whole again and is refused.
    EXPECT_FALSE(window.SendChatMessage(Type::General, "", "you id\"iot"));
    // Writing here takes level 20 and the player has 12.
    EXPECT_FALSE(window.SendChatMessage(Type::Shouting, "", "hear me"));
    EXPECT_FALSE(window.SendChatMessage(Type::Guild, "", "hello guild"));
    EXPECT_FALSE(window.SendChatMessage(Type::General, "", "no ( here"));
    List<std::string> said = Texts();
    // The first attempt added no line, so the four that remain belong to the four refusals after
    // it, in the order of the calls.
    said.RemoveRange(0, lines);
    EXPECT_THAT(said, ElementsAre("That text cannot be used.", "Reach level 20 to write here.",
                                  "Join a guild to use guild chat.", "That text cannot be used."));

    // Whisper targets are checked after the text; one that passes is handed over and echoed even without a server.
    EXPECT_FALSE(window.SendChatMessage(Type::Whisper, "", "psst"));
    EXPECT_FALSE(window.SendChatMessage(Type::Whisper, "Ashenvow", "psst"));
    EXPECT_FALSE(window.SendChatMessage(Type::Whisper, "B", "psst"));
    // The name is cleaned like the text, so the quote inside it is gone from the receiver below.
    // True means that the message passed the checks and was handed over, not that it arrived.
    EXPECT_TRUE(window.SendChatMessage(Type::Whisper, "Brig\"htmarch", "psst"));
    const auto& echo = Chat().GetAllMessage()[Chat().GetAllMessage().Count() - 2];
    EXPECT_TRUE(echo->IsMine);
    EXPECT_EQ(echo->Chatting->receiver, "Brightmarch");
    EXPECT_EQ(Texts()[Texts().Count() - 1], "The message could not be sent. Reconnecting to the chat…");
    // The wait of 3 seconds runs from the last message handed over, whatever its channel: the
    // whisper just sent holds up this general one.
    EXPECT_FALSE(window.SendChatMessage(Type::General, "", "too soon"));
    EXPECT_EQ(Texts()[Texts().Count() - 1], "You are writing too fast. Wait a moment.");
}

// What a player types is sent as the text popup takes it: an apostrophe stays, double quotes and backslashes go.
TEST_F(ChatWindowTest, AnApostropheIsSentAsTyped) {
    // The literal is It's "here" with a backslash after it. Both quotes and the backslash are
    // taken out, and the apostrophe stays.
    ASSERT_TRUE(Window().SendChatMessage(Type::General, "", "It's \"here\"\\"));
    const auto& echo = Chat().GetAllMessage()[Chat().GetAllMessage().Count() - 2];
    EXPECT_TRUE(echo->IsMine);
    EXPECT_EQ(echo->Chatting->message_txt, "It's here");
}

// A line typed too soon after the last one is refused with its reason and stays in the field to be sent again, marked
// whole, so that a line typed at once takes its place rather than running on from it.
TEST_F(ChatWindowTest, ALineTypedTooSoonIsRefusedAndTheNextTakesItsPlace) {
    const Ref<UIInput> field = Window().m_MessageInput->m_SingleMsgInput;
    // Posted text goes to the input that is selected, so the field has to be selected before the
    // first event.
    field->SetSelected(true);
    // One frame runs after each event, so that a text is in the field before the Return that sends
    // it.
    const auto post = [](InputEvent event) {
        Input::Post(std::move(event));
        FrameLoop::Step();
    };
    // Notices from the chat share the list with the player's lines, so the lines sent are picked
    // out by their beginning.
    const auto sent = [] { return Texts().FindAll([](const std::string& text) { return text.starts_with("burst"); }); };
    // Both lines fall within a few frames, far less than the 3 seconds between messages, so the
    // second is refused and left in the field.
    for (const char* line : {"burst01", "burst02"}) {
        post(InputEvent::Text(line));
        post(InputEvent::KeyDown(KeyCode::Return));
    }
    EXPECT_THAT(sent(), ElementsAre("burst01"));
    EXPECT_EQ(Texts().Last(), "You are writing too fast. Wait a moment.");
    EXPECT_EQ(field->Text(), "burst02");
    post(InputEvent::Text("burst03"));
    EXPECT_EQ(field->Text(), "burst03");
    // Still within the wait, so this is refused as well. The refusal must not clear the field, as
    // the same line is sent below without being typed again.
    post(InputEvent::KeyDown(KeyCode::Return));
    EXPECT_THAT(sent(), ElementsAre("burst01"));
    EXPECT_EQ(field->Text(), "burst03");
    // A quarter of a second more than the wait of 3 seconds, so the result does not hang on the
    // last frame.
    FrameLoop::StepFor(3.25f);
    post(InputEvent::KeyDown(KeyCode::Return));
    EXPECT_THAT(sent(), ElementsAre("burst01", "burst03"));
    EXPECT_EQ(field->Text(), "");
}

// Choosing another channel keeps what was typed, also into the whisper's field and back, and through a mode that
// the tab does not show.
TEST_F(ChatWindowTest, ChoosingAnotherChannelKeepsTheTypedText) {
    UI_Chatting& window = Window();
    const Ref<UI_ChattingInput> input = window.m_MessageInput;
    window.OnChangeInputComboBox(ToNumber(Type::General), false);
    input->m_SingleMsgInput->SetText("half a sentence");
    // General and guild chat share one field, while a whisper has its own beside the name. Going
    // there has to move the text and empty the field it left, or an old copy would turn up on the
    // way back.
    window.OnChangeInputComboBox(ToNumber(Type::Guild), false);
    EXPECT_EQ(input->m_SingleMsgInput->Text(), "half a sentence");
    window.OnChangeInputComboBox(ToNumber(Type::Whisper), false);
    EXPECT_EQ(input->m_TargetMsgInput->Text(), "half a sentence");
    EXPECT_EQ(input->m_SingleMsgInput->Text(), "");
    window.OnChangeInputComboBox(ToNumber(Type::General), false);
    EXPECT_EQ(input->m_SingleMsgInput->Text(), "half a sentence");
    EXPECT_EQ(input->m_TargetMsgInput->Text(), "");
}

// A game master's notice takes longer lines than the general channel: what it typed there is cut to the general
// channel's limit when that channel is chosen, also after a mode that held it aside.
TEST_F(ChatWindowTest, AKeptLineKeepsTheLimitOfTheChannelChosen) {
    const auto login =
        RecordOf<G2C_AccountLoginAck>(R"({"nick_name": "Ashenvow", "level": 12, "security_level": "GM"})");
    // The rights come with the login, so the chat is set up again after it, with the longer limit
    // in place.
    PlayerData::Instance().SetupFromLogin(*login);
    post_->chatting_config->gm_max_input_character = 200;
    Chat().SetupFromLoginPost(*post_);
    UI_Chatting& window = Window();
    const Ref<UIInput> field = window.m_MessageInput->m_SingleMsgInput;
    window.OnChangeInputComboBox(ToNumber(Type::GMNotice), false);
    // 150 characters fit the notice's limit of 200 but not the general channel's 80, so the cut
    // must come from changing the channel and not from typing.
    field->SetText(std::string(150, 'n'));
    ASSERT_EQ(Utf16Length(field->Text()), 150);
    window.OnChangeInputComboBox(ToNumber(Type::General), false);
    EXPECT_EQ(field->Text(), std::string(80, 'n'));

    window.OnChangeInputComboBox(ToNumber(Type::GMNotice), false);
    field->SetText(std::string(120, 'm'));
    // On this way the text passes through the whisper before it reaches the general channel. The
    // limit has to be applied again where it ends up, from 120 down to 80.
    window.OnChangeInputComboBox(ToNumber(Type::Whisper), false);
    window.OnChangeInputComboBox(ToNumber(Type::General), false);
    EXPECT_EQ(field->Text(), std::string(80, 'm'));
}

TEST_F(ChatWindowTest, ALongPasteKeepsTheLimitAndSaysItWasReached) {
    const Ref<UIInput> field = Window().m_MessageInput->m_SingleMsgInput;
    const std::string limit_text = GlobalData::GetLocalizeText("UI_Chatting_InputLimitReached", 80);
    // One character below the limit of 80 must not raise the alarm; the paste of 200 after it is
    // cut to 80 and does.
    field->SetText(std::string(79, 'a'));
    EXPECT_NE(AlarmManager::Instance().ShownText(), limit_text) << "below the limit";
    field->SetText(std::string(200, 'b'));
    EXPECT_EQ(Utf16Length(field->Text()), 80);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), limit_text);
}

TEST_F(ChatWindowTest, AGameMasterWritesNoticesWithLineBreaksAndChatInAColourOfItsChoice) {
    const auto login =
        RecordOf<G2C_AccountLoginAck>(R"({"nick_name": "Ashenvow", "level": 12, "security_level": "GM"})");
    PlayerData::Instance().SetupFromLogin(*login);
    Chat().SetupFromLoginPost(*post_);
    ASSERT_TRUE(Chat().GetMessageTypeInfo(Type::GMNotice));
    // The text holds a typed backslash and n in its middle and real line breaks at both ends. The
    // typed pair becomes a line break and the outer ones are trimmed off.
    EXPECT_TRUE(Window().SendChatMessage(Type::GMNotice, "", "\nUpkeep\\nat noon\n"));
    // A reference to the chat's own list, so the later look at the second entry from the end sees
    // the newer messages too.
    const auto& all = Chat().GetAllMessage();
    EXPECT_EQ(all[all.Count() - 2]->Chatting->message_txt, "Upkeep\nat noon");

    // A colour needs six hexadecimal digits: the first has a Z in it and the second has three
    // digits.
    EXPECT_FALSE(Window().SendChatMessage(Type::GMChat, "12345Z", "hello"));
    EXPECT_FALSE(Window().SendChatMessage(Type::GMChat, "FFF", "hello"));
    // This follows the notice with no time in between and still passes, so the wait that holds up
    // a player does not hold up a game master here.
    EXPECT_TRUE(Window().SendChatMessage(Type::GMChat, "00ff00", "hello"));
    EXPECT_EQ(Chat().LastGMChattingColor, "00ff00");
    // The colour travels in front of the text with an "@", the form that the window's line reads
    // it from.
    EXPECT_EQ(all[all.Count() - 2]->Chatting->message_txt, "00ff00@hello");
}

TEST_F(ChatWindowTest, TheFirstOpeningMakesTheStandardTabsAndDeletingOneFollowsTheNextTab) {
    ASSERT_EQ(Saved().ChattingFilterListCount(), 4);
    // The saved filter joins the masks of the tabs, so it changes when no tab shows a type any
    // more.
    EXPECT_EQ(Saved().LastChatFilter(), 0xFFFF);
    EXPECT_EQ(Window().InputMode(), Type::General);

    Window().OnTabButtonClick(1);
    EXPECT_EQ(Window().InputMode(), Type::Battle);
    // Deleting the tab at index 1 moves the next one into its place. The index stays 1 but now
    // means another tab, so its mask and its input channel have to be taken up anew.
    Window().DeleteTabButton(1);
    EXPECT_EQ(Window().CurrentTabIndex(), 1);
    EXPECT_EQ(Saved().GetChattingFilterData(1), 0xFFF1);
    EXPECT_EQ(Window().InputMode(), Type::Guild) << "the messages and the input follow the tab that is selected now";

    // Index 2 is now the last tab. Nothing moves into its place, so the selection steps back to 1
    // and is saved as such.
    Window().OnTabButtonClick(2);
    Window().DeleteTabButton(2);
    EXPECT_EQ(Window().CurrentTabIndex(), 1) << "the last tab's deletion selects the new last";
    EXPECT_EQ(Saved().LastChatFilterSelectIndex(), 1);
}

TEST_F(ChatWindowTest, TheFilterPanelHandsItsMasksToTheTabAndTheFontSizeSteps) {
    UI_ChattingFilter& filter = *Window().m_ChattingFilter;
    Window().OnTabButtonClick(3);
    // The panel gets the tab's index with its present mask, as it works on that mask and gives it
    // back for the same tab.
    filter.SetShow(3, static_cast<Type>(Saved().GetChattingFilterData(3)),
                   static_cast<eCHATTING_OPTION_TYPE>(Saved().LastChatOption()));
    const auto whisper_row = filter.FilterContents().Find(
        [](const Ref<UI_ChattingFilterContent>& row) { return row->FilterType() == Type::Whisper; });
    ASSERT_TRUE(whisper_row);
    // A click turns the type over in the panel's mask. The tab's saved mask is checked after
    // Close, when the panel has handed it over.
    filter.OnClickContent(whisper_row);
    filter.Close();
    EXPECT_EQ(Saved().GetChattingFilterData(3) & ToNumber(Type::Whisper), 0);
    EXPECT_EQ(Saved().LastChatFilter(), 0xFFFF) << "the other tabs still show whispers";

    // Starting from 100, the steps through the list 80, 100, 120 give 120, then begin again at 80
    // and return to 100.
    for (const int expected : {120, 80, 100}) {
        Window().UpdateFontSizePercent(
            Chat().ChattingConfig()->GetOptionFontPercentSizeNext(Saved().LastChatFontPercentSizeValue()));
        EXPECT_EQ(Saved().LastChatFontPercentSizeValue(), expected);
    }
}

// Each background holds one line as made and grows by a line for each further one, measured once and restored on every
// new start; a line with a button has the narrower name.
TEST_F(ChatWindowTest, TheFilterBackgroundsGrowByTheirLinesFromTheHeightsFirstMeasured) {
    using Option = eCHATTING_OPTION_TYPE;
    UI_ChattingFilter& filter = *Window().m_ChattingFilter;
    // A background of n lines is 64 + (n - 1) * 56 high: three lines make 176 and six make 344.
    // With no options at all the same rule gives 64 - 56 = 8.
    const struct {
        List<Type> types;
        Option options;
        int filter_height;
        int option_height;
    } cases[] = {
        {{Type::System, Type::General, Type::Battle},
         Option::ChatBlock | Option::FontSizeOn | Option::TransparencyOn,
         64 + 2 * 56,
         64 + 2 * 56},
        {{Type::Whisper}, Option::AbuseFilterOn, 64, 64},
        {{Type::System, Type::General, Type::Battle, Type::Whisper, Type::Guild, Type::Shouting},
         Option::ChatBlock | Option::AbuseFilterOn | Option::FontSizeOn | Option::TransparencyOn,
         64 + 5 * 56,
         64 + 3 * 56},
        {{Type::General}, Option::None, 64, 64 - 56},
    };
    for (const auto& [types, options, filter_height, option_height] : cases) {
        SCOPED_TRACE(types.Count());
        // Init runs again without UnInit in between. The second case needs less height than the
        // first, so it would come out too tall if growth were added to the current height instead
        // of the one first measured.
        filter.Init(types, options, {});
        filter.SetShow(0, Type::System, Option::None);
        // Heights and corners are worked out by the layout pass, so it is run before anything is
        // measured.
        LayoutBox::Flush();
        EXPECT_EQ(filter.m_FilterWidget->Height(), filter_height);
        EXPECT_EQ(filter.m_OptionWidget->Height(), option_height);
        // The first corner is a lower one, so its y is the background's bottom edge. A line whose
        // own bottom lies under it would stick out.
        const float bottom = filter.m_FilterWidget->WorldCorners()[0].y;
        for (const auto& row : filter.FilterContents()) {
            const Ref<UIWidget> line = row->Object().GetComponent<UIWidget>();
            EXPECT_GE(line->WorldCorners()[0].y, bottom - 0.01f) << "inside its background";
            // Of the types in these cases, the general channel is the one whose line has a button,
            // and its name gives up 320 - 208 = 112 of its width for it.
            EXPECT_EQ(row->m_FilterName->Width(), row->FilterType() == Type::General ? 208 : 320);
        }
        filter.Close();
    }
    filter.UnInit();
    EXPECT_EQ(filter.m_FilterWidget->Height(), 64);
    EXPECT_EQ(filter.m_OptionWidget->Height(), 64);
}

TEST_F(ChatWindowTest, TheFrameRisesAboveTheKeyboardAndComesBackWhenItCloses) {
    UI_Chatting& window = Window();
    // Taken as a value before anything moves, so the end position can be compared with it exactly.
    const Vector3 rest = window.m_ChatFrame->Object().LocalPosition();
    // Selecting the input is what makes the window follow the keyboard's height, so it comes
    // before the first report.
    window.m_MessageInput->OnMessageInputSelected();
    SoftKeyboard::ReportHeight(Screen::Height() * 5 / 8);
    // Twenty steps of 0.05 make one second, which gives the frame time to finish its movement
    // before its position is read.
    for (int i = 0; i < 20; ++i) FrameLoop::Step(0.05f);
    const float risen = window.m_ChatFrame->Object().LocalPosition().y;
    EXPECT_GT(risen, rest.y);
    window.m_MessageInput->OnMessageInputDeSelected();
    for (int i = 0; i < 20; ++i) FrameLoop::Step(0.05f);
    EXPECT_EQ(window.m_ChatFrame->Object().LocalPosition().y, rest.y);
    SoftKeyboard::ReportHeight(Screen::Height() * 5 / 8);
    EXPECT_EQ(window.m_ChatFrame->Object().LocalPosition().y, rest.y) << "nobody listens once the field is left";
}

// On a screen taller than the frame's drawing, the taps that close the tab editor and the filter panel still reach
// them from anywhere over the window.
TEST_F(ChatWindowTest, TheBackgroundsThatCloseTheTabEditorAndTheFilterCoverTheWholeWindowOnATallScreen) {
    Screen::SetSize(720, 1280);
    Settle();
    LayoutBox::Flush();
    UI_Chatting& window = Window();
    // The bounds below are worked out relative to this object and the frame's rectangle is in its
    // local space, so the two can be compared directly.
    const SceneObject& frame = window.m_ChatFrame->Object();
    const Rect covered = window.m_ChatFrame->LocalRect();
    // If the frame had not grown past 960, a background of the drawn size would cover it anyway
    // and the checks below would prove nothing.
    ASSERT_GT(window.m_ChatFrame->Height(), 960);

    // The first click selects the tab, and a click on the tab already selected opens its editor.
    window.OnTabButtonClick(1);
    window.OnTabButtonClick(1);
    ASSERT_TRUE(window.m_TabModify->IsShow());
    LayoutBox::Flush();
    const Bounds editor = RelativeWidgetBounds(frame, window.m_TabModify->m_BGCollider->Object());
    EXPECT_LE(editor.Min().y, covered.y);
    EXPECT_GE(editor.Max().y, covered.YMax());
    window.m_TabModify->Close();

    window.m_ChattingFilter->SetShow(1, static_cast<Type>(Saved().GetChattingFilterData(1)),
                                     static_cast<eCHATTING_OPTION_TYPE>(Saved().LastChatOption()));
    ASSERT_TRUE(window.m_ChattingFilter->IsShow());
    LayoutBox::Flush();
    const Bounds filter = RelativeWidgetBounds(frame, window.m_ChattingFilter->m_ColliderWidgetOnScreen->Object());
    EXPECT_LE(filter.Min().y, covered.y);
    EXPECT_GE(filter.Max().y, covered.YMax());
    window.m_ChattingFilter->Close();
    // The screen's size is shared by the whole program, so it is set back for the tests that
    // follow.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Settle();
}

TEST_F(ChatWindowTest, TheMacroBarShowsTheStoredSlotsAndAnAddButtonForTheFirstFreeOne) {
    for (const int slot : {1, 2, 4}) Saved().SetMacroMessage(slot, "Macro " + ToText(slot));
    POPUP_ChattingMacro::OpenPopup(nullptr, false, 5);
    Settle();
    const auto bar = As<POPUP_ChattingMacro>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(bar);
    List<std::string> names;
    // The objects are named by their place in the bar and not by the macro's slot, so the names
    // run on although slot 3 is empty.
    for (const auto& button : bar->Buttons()) names.Add(button->Object().Name());
    EXPECT_THAT(names, ElementsAre("00", "01", "02", "03"));
    EXPECT_TRUE(bar->Buttons()[3]->IsAddButton());
    // The third button stands for slot 4. A place in the bar must not be taken for a slot number,
    // and MacroIndex is what tells the slot.
    EXPECT_EQ(bar->Buttons()[2]->MacroIndex(), 4);

    Saved().SetMacroMessage(3, "Macro 3");
    bar->Refresh();
    EXPECT_EQ(bar->Buttons().Count(), 4) << "all slots filled: no add button";
    EXPECT_FALSE(bar->Buttons()[3]->IsAddButton());
    // Slot 2 is now free, so the bar passes from slot 1 to slot 3.
    Saved().SetMacroMessage(2, "");
    bar->Refresh();
    EXPECT_EQ(bar->Buttons()[1]->MacroIndex(), 3) << "an emptied slot closes its gap";
}

TEST_F(ChatWindowTest, TheEditorListsEverySlotAndStoresWhatTheInputAccepts) {
    Saved().SetMacroMessage(1, "Ready");
    Saved().SetMacroMessage(3, "Go left");
    POPUP_ChattingMacroEditor::OpenPopup({});
    Settle();
    const auto editor = As<POPUP_ChattingMacroEditor>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(editor);
    // Each slot as "icon state caption text", the text without its literal mark.
    const auto slots = [&] {
        // The scroll view's items need not be in list order and may include ones without a row, so
        // negative indices are skipped and the rest is sorted.
        List<std::pair<int, std::string>> rows;
        for (const auto& item : editor->m_MacroMessageScrollView->GetList()) {
            if (item->Index() < 0) continue;
            const auto row = item->ItemComponent<UIPopupChattingMacroEditorContent>();
            rows.Add({item->Index(), Format("{0} {1} {2} {3}", row->m_IndexIcon->SpriteName(),
                                            row->m_MacroEditButton->ActiveIndex(), row->m_MacroEditLabel->InternalKey(),
                                            Replace(Replace(row->m_MacroMessage->Text(), "[pre]", ""), "[/pre]", ""))});
        }
        rows.Sort();
        List<std::string> shown;
        for (const auto& [index, text] : rows) shown.Add(text);
        return shown;
    };
    // A stored slot has its button in state 1 with the caption to edit; an empty one has state 0
    // with the caption to apply.
    EXPECT_THAT(slots(), ElementsAre("img_macro_01 1 POPUP_ChattingMacroEditor_Edit Ready",
                                     "img_macro_02 0 POPUP_ChattingMacroEditor_Apply ",
                                     "img_macro_03 1 POPUP_ChattingMacroEditor_Edit Go left",
                                     "img_macro_04 0 POPUP_ChattingMacroEditor_Apply "));

    // Rows count from 0 and slots from 1, hence the row + 1 below. The cases build on each other:
    // the text stored in slot 2 by the first is still there in the last. Quotes and line breaks
    // are dropped without a space in their place, so "line" and "now" run together.
    const struct {
        const char* name;
        int row;
        const char* typed;
        bool refused;
        List<int> stored;  // the slots stored afterwards
        const char* kept;  // the text of the row's slot
    } cases[] = {
        {"a new text in an empty slot", 1, "Hold the \"line\"\nnow", false, {1, 2, 3}, "Hold the linenow"},
        {"a disallowed text stays in the input", 0, "you idiot", true, {1, 2, 3}, "Ready"},
        {"an empty text empties the slot", 2, "", false, {1, 2}, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // An alarm from the case before would make a refusal seem to be told when it was not.
        AlarmManager::Instance().CloseAlarm();
        for (const auto& item : editor->m_MacroMessageScrollView->GetList()) {
            if (item->Index() == each.row)
                UICamera::Notify(&item->ItemComponent<UIPopupChattingMacroEditorContent>()->m_MacroEditButton->Object(),
                                 "OnClick");
        }
        Settle();
        ASSERT_EQ(TopPopup(), "POPUP_ChattingMacroMessage");
        const auto input = As<POPUP_ChattingMacroMessage>(PopupManager::Instance().CurrentPopup());
        EXPECT_EQ(input->m_InputMacroMessage->Text(), Saved().GetMacroMessage(each.row + 1)) << "it starts at the slot";
        EXPECT_EQ(input->m_InputMacroMessage->limit, 80);
        EXPECT_EQ(input->m_Description->GetText(),
                  GlobalData::GetLocalizeText("POPUP_ChattingMacroMessage_Description", 80));
        TypeMacro(each.typed);
        // A refused text leaves the input open and the slot as it was, so the test has to go back
        // by itself. An accepted one closes the input.
        if (each.refused) {
            EXPECT_EQ(TopPopup(), "POPUP_ChattingMacroMessage");
            EXPECT_EQ(AlarmManager::Instance().ShownText(), "That text cannot be used.");
            PressBack();
        }
        EXPECT_EQ(TopPopup(), "POPUP_ChattingMacroEditor");
        List<int> stored;
        for (const auto& macro : Saved().ChattingMacroList()) stored.Add(macro.macro_index);
        EXPECT_EQ(stored, each.stored);
        EXPECT_EQ(Saved().GetMacroMessage(each.row + 1), each.kept);
    }
    EXPECT_THAT(slots(), ElementsAre("img_macro_01 1 POPUP_ChattingMacroEditor_Edit Ready",
                                     "img_macro_02 1 POPUP_ChattingMacroEditor_Edit Hold the linenow",
                                     "img_macro_03 0 POPUP_ChattingMacroEditor_Apply ",
                                     "img_macro_04 0 POPUP_ChattingMacroEditor_Apply "))
        << "the list follows what was stored";
}

// Slots 1, 2 and 4 of four hold macros.
TEST_F(ChatWindowTest, TheBarAddsTheFirstFreeSlotEditsOnAHoldAndSendsOnATap) {
    for (const int slot : {1, 2, 4}) Saved().SetMacroMessage(slot, "Macro " + ToText(slot));
    // Not const, because the tap further down closes the bar and a new one is opened into the same
    // variable. The lambda below holds it by reference and so reads whichever bar is current.
    Ref<POPUP_ChattingMacro> bar = OpenMacroBar(false);
    ASSERT_TRUE(bar);
    const auto slots = [&] {
        List<std::string> shown;
        for (const auto& button : bar->Buttons())
            shown.Add(button->IsAddButton() ? "add" : ToText(button->MacroIndex()));
        return shown;
    };
    // Slots 1, 2 and 4 fill the first three places, so the button at index 3 is the one that adds.
    UICamera::Notify(&bar->Buttons()[3]->Object(), "OnClick");
    Settle();
    TypeMacro("Flank");
    EXPECT_EQ(Saved().GetMacroMessage(3), "Flank") << "the add button writes the first free slot";
    EXPECT_THAT(slots(), ElementsAre("1", "2", "3", "4"));

    // A hold reaches the button as its tooltip event and not as a click, which keeps it apart from
    // the tap that sends.
    UICamera::Notify(&bar->Buttons()[0]->Object(), "Tooltip_Draw", true);
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_ChattingMacroMessage");
    EXPECT_EQ(As<POPUP_ChattingMacroMessage>(PopupManager::Instance().CurrentPopup())->m_InputMacroMessage->Text(),
              "Macro 1");
    TypeMacro("");
    EXPECT_THAT(slots(), ElementsAre("2", "3", "4", "add")) << "a hold edits, and an emptied slot leaves the bar";

    // A tap closes the bar and sends the macro as battle chat, which outside a battle has no one to reach.
    const int lines = Texts().Count();
    // After slot 1 was emptied, the button at index 1 stands for slot 3, "Flank".
    UICamera::Notify(&bar->Buttons()[1]->Object(), "OnClick");
    Settle();
    EXPECT_TRUE(TopPopup().empty());
    // One line is added and it is the refusal, so a macro that cannot be sent is not echoed.
    EXPECT_EQ(Texts().Count(), lines + 1);
    EXPECT_EQ(Texts().Last(), "Battle chat is open only in a battle or raid room with others.");

    // A slot emptied behind the bar's back sends nothing.
    bar = OpenMacroBar(false);
    // The slot is emptied after the bar made its buttons. The button still points at slot 3, so
    // the text has to be read when it is tapped. The bar closes, but no line is added.
    Saved().SetMacroMessage(3, "");
    UICamera::Notify(&bar->Buttons()[1]->Object(), "OnClick");
    Settle();
    EXPECT_TRUE(TopPopup().empty());
    EXPECT_EQ(Texts().Count(), lines + 1);
}

TEST_F(ChatWindowTest, ABattlesBarHasNoCoverNorTurningGearsAndALowerCountHidesTheRest) {
    for (const int slot : {1, 2, 3}) Saved().SetMacroMessage(slot, "Macro " + ToText(slot));
    for (const bool is_battle : {false, true}) {
        SCOPED_TRACE(is_battle ? "battle" : "lobby");
        const Ref<POPUP_ChattingMacro> bar = OpenMacroBar(is_battle);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->m_ChattingMacroDisable->Object().ActiveSelf(), !is_battle);
        // Without a gear in the list the loop below would check nothing and still pass.
        ASSERT_FALSE(bar->m_Gears.IsEmpty());
        for (const auto& gear : bar->m_Gears) EXPECT_EQ(gear->Enabled(), !is_battle);
        PressBack();
        ASSERT_TRUE(TopPopup().empty());
    }

    // Three macros are stored and two are now allowed. The bar is full with slots 1 and 2, so
    // there is neither a third button nor one to add.
    Chat().ChattingConfig()->max_chatting_macro_count = 2;
    const Ref<POPUP_ChattingMacro> bar = OpenMacroBar(false);
    ASSERT_EQ(bar->Buttons().Count(), 2) << "no add button";
    EXPECT_EQ(bar->Buttons()[1]->MacroIndex(), 2);
    EXPECT_FALSE(bar->Buttons()[1]->IsAddButton());
    Press("Gears");
    const auto editor = As<POPUP_ChattingMacroEditor>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(editor);
    int rows = 0;
    // The comparison adds 1 for an item that holds a row and 0 for one that does not.
    for (const auto& item : editor->m_MacroMessageScrollView->GetList()) rows += item->Index() >= 0;
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Saved().GetMacroMessage(3), "Macro 3") << "the slot beyond stays stored";
}

}  // namespace
}  // namespace zqd
