// The chat window's tabs: selecting, adding, renaming and deleting them, the default set, and the chat server's
// delivery filter, which is the union of all tabs.
#include "client/network_content.h"
#include "engine/scene/scene_object.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "qjlib/qjx_text.h"
#include "screens/chat/ui_chatting.h"
#include "screens/chat/ui_chatting_tab.h"
#include "screens/chat/ui_chatting_tab_modify.h"
#include "shell/chatting_manager.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_input_text.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/chat.h"

namespace zqd {
namespace {

using Type = eCHATTING_MESSAGE_TYPE;

SaveUserData& Saved() {
    return SaveData::Instance();
}

const Shared<CS_ChattingConfig>& Config() {
    return ChattingManager::Instance().ChattingConfig();
}

constexpr int kAllTypes = 0xFFFF;

// One tab of the default set. The key is saved as the tab's name and translated each time the tab
// bar is drawn; the mask has a bit for each message type that the tab takes, and input is the mode
// saved with it.
struct DefaultTab {
    const char* key;
    int mask;
    Type input;
};

constexpr DefaultTab kDefaultTabs[] = {
    {"UI_Chatting_DefaultTabName", 0xFFFF, Type::General},
    {"UI_Chatting_DefaultTabNameBattle", 0xFDE5, Type::Battle},
    {"UI_Chatting_DefaultTabNameGuild", 0xFFF1, Type::Guild},
    {"UI_Chatting_DefaultTabNameWhisper", 0xFDE9, Type::Whisper},
};

bool UsesDefaultTabs() {
    return HasAnyFlag(Config()->has_flags, eChattingConfigHasFlags::UseDefaultTabs);
}

bool TapsOnceOnly() {
    return PlayerData::Instance().GameConfig()->HasFlag(eGameConfigFlag::DisableChatTapDoubleClick);
}

}  // namespace

void UI_Chatting::UpdateTabbutton(int channel) {
    const int count = Saved().ChattingFilterListCount();
    // The button after the last saved tab is the "+". With 3 tabs and 6 buttons, 0 to 2 are tabs,
    // 3 is the "+" and 4 and 5 are hidden; when the tabs fill all buttons there is no "+".
    for (int i = 0; i < mTabButtonList.Count(); ++i) {
        std::string name;
        if (i < count) {
            const SaveUserData::ChattingFilter& tab = Saved().ChattingFilterList()[i];
            // A default tab stores a text key, a player's tab the name itself.
            name = tab.m_IsDefault ? GlobalData::GetLocalizeText(tab.m_FilterName) : tab.m_FilterName;
        }
        mTabButtonList[i]->Setup(channel, i == 0, i <= count, i == mCurrentTabIndex, name);
    }
}

void UI_Chatting::ChannelEnter(bool is_success) {
    UpdateTabbutton(is_success ? Saved().LastConnectedChannel() : 0);
}

void UI_Chatting::OnTabButtonClick(int tab_index) {
    const int count = Saved().ChattingFilterListCount();
    // A tap on the tab already selected opens its settings: the channel popup for the first tab,
    // the rename panel for the others. Where the config flag is set this is skipped and the tap
    // just selects the tab again.
    if (!TapsOnceOnly() && tab_index == mCurrentTabIndex) {
        if (tab_index == 0) {
            PopupManager::Instance().OpenPopup(MakeShared<PopupChattingChannelProperty>());
        } else {
            m_TabModify->Open(tab_index, Saved().GetChattingFilterName(tab_index),
                              mTabButtonList[tab_index]->Object().Position());
        }
        return;
    }
    if (tab_index < count) {
        // The index is set before the calls below, since UpdateTabbutton marks the selected button
        // from it.
        mCurrentTabIndex = tab_index;
        Saved().SetLastChatFilterSelectIndex(tab_index);
        UpdateTabbutton(Saved().LastConnectedChannel());
        RefreshUserChatting();
        AutoFocusInputMode();
        return;
    }
    // An index past the saved tabs can only be the "+", as the buttons after it are hidden.
    const int most = Config()->max_tab_name_length;
    POPUP_InputText::OpenPopup(GlobalData::GetLocalizeText("UI_Chatting_TabTitle_Add"),
                               GlobalData::GetLocalizeText("UI_Chatting_TabInformation", most), "", most,
                               Bind(this, &UI_Chatting::CheckTabName),
                               Bind(this, [this](int button, const ValueList& params) {
                                   if (button != kYes || params.IsEmpty() || !params[0].Is<std::string>()) return;
                                   AddTab(params[0].Get<std::string>());
                               }));
}

void UI_Chatting::AddTab(const std::string& name) {
    // Read before the tab is added, the count is the new tab's index: with 2 tabs, 0 and 1, the
    // new one is 2.
    const int index = Saved().ChattingFilterListCount();
    // The new tab takes all types and starts with the current input mode, so adding it does not
    // change what the player is typing into.
    Saved().AddChattingFilter(false, name, static_cast<Type>(kAllTypes), mCurrentComboBoxType);
    mCurrentTabIndex = index;
    Saved().SetLastChatFilterSelectIndex(index);
    UpdateTabbutton(Saved().LastConnectedChannel());
    RefreshUserChatting();
    SyncChattingFilterWithServer();
}

bool UI_Chatting::CheckTabName(const std::string& tab_name, const std::string&, int, bool, bool) {
    // Spaces are left out for the test only: "   " is refused, " a " passes, and the name itself
    // is not changed here.
    std::string spaceless;
    for (const char c : tab_name) {
        if (c != ' ') spaceless += c;
    }
    if (!QJX_Text::CleanTypedText(spaceless).empty()) return true;
    AlarmManager::Instance().Show("UI_Chatting_TabErrLength");
    return false;
}

void UI_Chatting::OnTabModify(int tab_index) {
    // A hold on the first tab does nothing, so it can't be renamed or deleted this way, and
    // neither can the "+", whose index equals the count.
    if (tab_index <= 0 || tab_index >= Saved().ChattingFilterListCount()) return;
    m_TabModify->Open(tab_index, Saved().GetChattingFilterName(tab_index),
                      mTabButtonList[tab_index]->Object().Position());
}

// The messages and the input mode always follow the tab that is selected afterwards, also when its index stayed.
void UI_Chatting::DeleteTabButton(int tab_index) {
    Saved().DeleteChattingFilter(tab_index);
    const int last = Saved().ChattingFilterListCount() - 1;
    // With 3 tabs and the third selected, deleting it leaves last at 1, and the selection moves
    // there. A smaller index stays and may now stand for the next tab.
    if (mCurrentTabIndex > last) {
        mCurrentTabIndex = last;
        Saved().SetLastChatFilterSelectIndex(last);
    }
    UpdateTabbutton(Saved().LastConnectedChannel());
    RefreshUserChatting();
    AutoFocusInputMode();
}

void UI_Chatting::OnDefaultTabCreateClicked() {
    const int reference = UsesDefaultTabs() ? 0xFFE3 : kAllTypes;
    const int count = Saved().ChattingFilterListCount();
    // All tabs are about to be replaced, so the player is asked first, unless there is no tab or a
    // single one whose mask equals the reference. The count is tested first, so the mask of tab 0
    // is not read from an empty list.
    if (count < 2 && (count == 0 || Saved().GetChattingFilterData(0) == reference)) {
        OnDefaultTabCreateConfirm(kYes);
        return;
    }
    POPUP_Message::OpenCancelOkPopup(true, GlobalData::GetLocalizeText("UI_Chatting_DefaultTabCreateWarning"),
                                     Bind(this, &UI_Chatting::OnDefaultTabCreateConfirm));
}

void UI_Chatting::OnDefaultTabCreateConfirm(int button) {
    if (button != kYes) return;
    CreateDefaultTabs();
    SyncChattingFilterWithServer();
    // CreateDefaultTabs has saved 0 as the selection; it is read back before the buttons and
    // messages are refreshed, since they follow this index.
    mCurrentTabIndex = Saved().LastChatFilterSelectIndex();
    UpdateTabbutton(Saved().LastConnectedChannel());
    AutoFocusInputMode();
    RefreshUserChatting();
}

void UI_Chatting::CreateDefaultTabs() {
    SaveUserData& saved = Saved();
    // Saving is held off during the rebuild, so the deletions and additions end in the one DoSave
    // below and a half-built list is not stored.
    saved.DoSaveEnable = false;
    while (saved.ChattingFilterListCount() > 0) saved.DeleteChattingFilter(0);
    saved.SetLastChatFilter(kAllTypes);
    for (const DefaultTab& tab : kDefaultTabs) {
        saved.AddChattingFilter(true, tab.key, static_cast<Type>(tab.mask), tab.input);
        // Without the flag only the first entry is made, a single tab for all types.
        if (!UsesDefaultTabs()) break;
    }
    saved.SetLastChatFilterSelectIndex(0);
    saved.DoSaveEnable = true;
    saved.DoSave();
}

void UI_Chatting::SyncChattingFilterWithServer() {
    const int all = Saved().GetChattingAllFilters(-1);
    // The server is told only when the union changes. Tabs with 0xFDE5 and 0xFFF1 give 0xFFF5;
    // adding a tab whose bits all lie within that sends nothing.
    if (all == Saved().LastChatFilter()) return;
    Saved().SetLastChatFilter(all);
    C2CS_ChatFilterChange request;
    request.new_filter = static_cast<Type>(all);
    NetworkContent::Instance().SendChatPacket(request);
}

}  // namespace zqd
