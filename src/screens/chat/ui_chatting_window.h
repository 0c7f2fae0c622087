#pragma once

#include <string>

#include "base/ref.h"
#include "base/shared.h"
#include "base/value.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"

namespace zqd {

class POPUP_Progress;
class PopupBase;
class UILabel;
class UITextList;
class UIUrlClick;
class UIWidget;
class UI_Chatting;
struct Chatting_Message_Data;

// One scrolling text area of the chat window: each stored message becomes one coloured line, with the names and
// channel tags as links. A tapped raid invitation runs the whole way into the raid room.
class UI_ChattingWindow : public Component {
    ZQD_COMPONENT(UI_ChattingWindow, Component);

public:
    ZQD_NESTED_ENUM(eMESSAGE_HEADER_TYPE, int32_t, Filter, Nickname, RaidInvite);

    void Init(const Ref<UI_Chatting>& owner, int increase_height);
    void Begin() {}
    void UnInit() {}
    void Refresh(eCHATTING_MESSAGE_TYPE chatting_filter, const List<Shared<Chatting_Message_Data>>& messages);
    void SetForceIgnoreMessageType(eCHATTING_MESSAGE_TYPE types) { mForceIgnoreMessageType = types; }
    void SetupParagraphHistory(int history_count);
    void IncreasTextHeight(int text_height);
    int FontSize() const;
    void SetFontSize(int size);

    void PushMessageToChattingWindow(const Shared<Chatting_Message_Data>& message, bool update_visible);
    // The line of one message, or none when this window does not show it.
    std::optional<std::string> LineOf(const Chatting_Message_Data& message) const;
    void OnClickedCallback(Ref<UILabel> label, const std::string& link, Vector3 world);
    static bool IsAllowClick();

    // The join of a raid room from an invitation, in calling order.
    void InviteRaidProcess_Enter(const std::string& room_name, const Shared<CS_ChattingRaidInvite>& invite);
    void InviteRaidProcess_PopupCreated(Ref<PopupBase> popup);
    void InviteRaidProcess_G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck& packet);
    void InviteRaidProcess_G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet);
    void InviteRaidProcess_DoRaidRoomEnter();
    void InviteRaidProcess_G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet);
    void InviteRaidProcess_OnRaidRoomEntered(bool success, int error_code);
    void InviteRaidProcess_OnConnectionPopupClosed(int button, const ValueList& params);
    void InviteRaidProcess_Failed(bool show_message);

    Ref<UITextList> m_TextList;
    Ref<UIUrlClick> m_UIUrlClick;
    // Whether the window's own height may change; the main window takes the room that the others leave.
    bool m_Resizable = false;

private:
    void OnInviteClicked(const std::string& value);

    Ref<UI_Chatting> mChatting;
    eCHATTING_MESSAGE_TYPE mChattingMessageType = eCHATTING_MESSAGE_TYPE::_ALL_;
    eCHATTING_MESSAGE_TYPE mForceIgnoreMessageType = eCHATTING_MESSAGE_TYPE::None;
    Ref<POPUP_Progress> mInviteConnectionPopup;
    std::string mInviteRaidRoomName;
    Shared<CS_ChattingRaidInvite> mInviteRaidData;
};

}  // namespace zqd
