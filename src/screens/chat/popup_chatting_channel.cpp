/*
 * Lists the chat channels and moves the chat to the one tapped. Init builds the list from the chat
 * configuration, numbered channels first and the server's named ones after them, and registers for
 * the manager's enter callback. A tap only starts the connection; the answer comes back through
 * ChattingChnnelAck, which closes the popup or shows the error. The current channel is not stored
 * here but read from the save data when needed.
 */
#include "screens/chat/popup_chatting_channel.h"

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/social.h"
#include "shell/chatting_manager.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UI_ChattingChannelNum) {
    ZQD_FIELDS(m_Num);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(POPUP_ChattingChannel) {
    ZQD_FIELDS(m_Title, m_channelPanel, m_RefreshIcon);
}

namespace {

int CurrentChannel() {
    return SaveData::Instance().LastConnectedChannel();
}

}  // namespace

// A name may be the server's: shown as written.
void UI_ChattingChannelNum::Setup(const Shared<CS_ChatCustomChannelData>& channel, bool current) {
    mChannel = channel;
    const std::string name = PlayerText(channel->channel_name).ToString();
    // The current channel gets its colour from a tag in the text, and the gradient is taken off so
    // that it does not mix with it. Both are set on each call because a reused row may have shown
    // the other state.
    m_Num->SetApplyGradient(!current);
    m_Num->SetText(current ? Format("[F4B400]{0}[-]", name) : name);
}

void UI_ChattingChannelNum::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (m_PopupChannel && mChannel) m_PopupChannel->OnClickChannel(mChannel->channel_value);
}

void POPUP_ChattingChannel::OpenPopup(delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupChattingChannelProperty>();
    request->m_Callback = std::move(closed_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ChattingChannel::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    ChattingManager& chat = ChattingManager::Instance();
    const Shared<CS_ChattingConfig>& config = chat.ChattingConfig();
    mChannelList.Clear();
    // Numbers start at 1, and the name is the number as text: a max_channel of 3 gives 1, 2 and 3,
    // and 0 gives no numbered channel.
    for (int number = 1; number <= config->max_channel; ++number) {
        const auto entry = MakeShared<CS_ChatCustomChannelData>();
        entry->channel_name = ToText(number);
        entry->channel_value = number;
        mChannelList.Add(entry);
    }
    // The list itself and its entries may be null. Null entries are left out here because the row
    // callback reads each channel without a check.
    if (config->custom_channel_list) {
        for (const auto& named : *config->custom_channel_list) {
            if (named) mChannelList.Add(named);
        }
    }
    m_channelPanel->Init(mChannelList.Count(), Bind(this, &POPUP_ChattingChannel::OnItemInit),
                         Bind(this, &POPUP_ChattingChannel::OnItemRemove),
                         Bind(this, &POPUP_ChattingChannel::OnScrollChangeCallback));
    m_RefreshIcon->Object().SetActive(false);
    // The manager lives longer than this popup, so UnInit has to empty this callback again;
    // otherwise an answer could still be sent to a closed popup.
    chat.ChattingEnterCallback = Bind(this, &POPUP_ChattingChannel::ChattingChnnelAck);
    m_Title->SetText("POPUP_ChattingChannel_Title", {PlayerText(chat.GetChannelName(CurrentChannel()))});
}

void POPUP_ChattingChannel::Begin() {
    PopupBase::Begin();
    m_channelPanel->Refresh(mChannelList.Count());
}

void POPUP_ChattingChannel::UnInit() {
    m_channelPanel->ItemDestroy();
    ChattingManager::Instance().ChattingEnterCallback = {};
    PopupBase::UnInit();
}

void POPUP_ChattingChannel::OnItemInit(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UI_ChattingChannelNum>()->Init(this);
}

void POPUP_ChattingChannel::OnItemRemove(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UI_ChattingChannelNum>()->UnInit();
}

void POPUP_ChattingChannel::OnScrollChangeCallback(const Items& items) {
    FillRows<UI_ChattingChannelNum>(items, mChannelList,
                                    [](UI_ChattingChannelNum& row, const Shared<CS_ChatCustomChannelData>& channel) {
                                        // Compared at each fill, so a row drawn after a switch
                                        // marks the new channel.
                                        row.Setup(channel, channel->channel_value == CurrentChannel());
                                    });
}

void POPUP_ChattingChannel::OnClickChannel(int channel) {
    // A tap on the current channel does nothing: no reconnect, and the popup stays open.
    if (channel == CurrentChannel()) return;
    ChattingManager::Instance().TryConnectChattingServer(channel);
}

void POPUP_ChattingChannel::ChattingChnnelAck(int, bool is_success, bool,
                                              const std::optional<std::string>& error_message) {
    // Only success closes the popup. After a failure it stays open for another choice, and a
    // missing message is replaced by an empty text.
    if (is_success) return Close();
    AlarmManager::Instance().Show(error_message.value_or(""));
}

}  // namespace zqd
