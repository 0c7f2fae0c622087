#pragma once

#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class TweenAlpha;
class UILabel;
class UIWidget;
class UI_Chatting;
struct Chatting_Message_Data;

// The toast that shows the latest message for a moment while the chat window is closed. It carries no links.
class UI_ChattingNotification : public Component {
    ZQD_COMPONENT(UI_ChattingNotification, Component);

public:
    void Init(const Ref<UI_Chatting>& owner);
    void UnInit() {}
    void SetShow(bool is_show, bool is_force);
    bool IsShow() const { return mIsShow; }
    void RecivedMessage(const Shared<Chatting_Message_Data>& message);
    // The line of a message as the toast shows it, or none.
    static std::optional<std::string> LineOf(const Chatting_Message_Data& message);
    void SetPosition(Vector3 world);
    void OnClickedNotification();

    Ref<UIWidget> m_Frame;
    Ref<UILabel> m_Text;
    float m_ShowTime = 1;

protected:
    void OnLateUpdate() override;

private:
    Ref<UI_Chatting> mChatting;
    bool mIsShow = false;
    float mShowTimer = 0;
    Ref<TweenAlpha> mTweenAlpha;
};

}  // namespace zqd
