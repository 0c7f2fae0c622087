#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

// What the services ask of the chat window, whose screen derives from this class. Without one, nothing happens.
class ChatWindow : public Component {
    ZQD_COMPONENT(ChatWindow, Component);

public:
    // The installed window, or one that does nothing.
    static ChatWindow& Current();
    static bool Exists();
    static void Install(Ref<ChatWindow> window);

    // What the server sent after the login, if it has.
    virtual Shared<CS_ChattingConfig> ChattingConfig() const { return nullptr; }
    virtual bool IsShow() const { return false; }
    // With `force` there is no animation.
    virtual void Open(bool /*open*/, bool /*force*/, int /*addedPanelDepth*/) {}
};

}  // namespace zqd
