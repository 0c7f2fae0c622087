#pragma once

#include <string>

#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"

namespace zqd {

struct Chatting_Message_Data;

// What the chat client asks of the chat window, whose screen derives from this class and lies in the template
// "UI_Chatting". Without one, nothing happens.
class ChatWindow : public Component {
    ZQD_COMPONENT(ChatWindow, Component);

public:
    // The installed window, or one that does nothing.
    static ChatWindow& Current();
    static bool Exists();
    static void Install(Ref<ChatWindow> window);

    virtual void Init() {}
    virtual bool IsShow() const { return false; }
    // With `force` there is no animation, and a running one is cut short.
    virtual void ChatOpen(bool /*open*/, bool /*force*/, int /*addedPanelDepth*/) {}
    // The configuration of the login has arrived.
    virtual void SetupAfterLogin() {}
    virtual void ChannelEnter(bool /*is_success*/) {}
    virtual void SetWhisper(const std::string& /*nickname*/) {}
    // True when the message was handed to a connection.
    virtual bool SendChatMessage(eCHATTING_MESSAGE_TYPE /*type*/, const std::string& /*target*/,
                                 const std::string& /*text*/) {
        return false;
    }
    // Hands a finished record to its connection and echoes it into the chat.
    virtual void Send2Server(const Shared<CS_Chatting>& /*chat_message*/, bool /*notification*/) {}
    // The type that the player writes in now.
    virtual eCHATTING_MESSAGE_TYPE InputMode() const { return eCHATTING_MESSAGE_TYPE::None; }
    // Appends a line to the broadcasting window or to the main one, while the window is shown.
    virtual void PushMessageToChattingWindow(const Shared<Chatting_Message_Data>& /*entry*/, bool /*is_broadcasting*/) {
    }
    // The new-message toast.
    virtual void RecivedMessage(const Shared<Chatting_Message_Data>& /*entry*/) {}
    virtual void SetNotificationPosition(Vector3 /*world*/) {}
};

}  // namespace zqd
