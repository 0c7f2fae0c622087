#pragma once

#include <string>

#include "base/date_time.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"

namespace zqd {

class UIInput;
class UILabel;
class UISprite;
class UIWidget;
class UI_Chatting;

// The chat window's input row: one field, or a target field and a message field for whispers and GM chat. It keeps
// the fields usable only while the input mode may be used, sends through the window and keeps the frame above the
// on-screen keyboard.
class UI_ChattingInput : public Component {
    ZQD_COMPONENT(UI_ChattingInput, Component);

public:
    void Init(const Ref<UI_Chatting>& owner);
    void UpdateState(eCHATTING_MESSAGE_TYPE mode);
    void Close();
    void SetTargetName(const std::string& name);
    void UpdateFilter();
    void UnInit();

    void OnMessageInputSubmit();
    void OnSendClicked();
    void OnMessageInputSelected();
    void OnMessageInputDeSelected();
    void OnKeyboardHeighHandler(int height);

    Ref<UIWidget> m_SingleInputParent;
    Ref<UIInput> m_SingleMsgInput;
    Ref<UIWidget> m_TargetInputParent;
    Ref<UIInput> m_TargetMsgInput;
    Ref<UIInput> m_TargetInput;
    Ref<UILabel> m_SendBtnText;
    Ref<UISprite> m_Icon;
    Ref<UILabel> m_Price;

private:
    void SetFieldsEnabled(bool enabled);
    // A message that reaches its field's limit, typed or pasted, tells the player so once.
    void OnMessageChanged();

    Ref<UI_Chatting> mUIChatting;
    DateTime mLastInputTime;
    Shared<CS_ChattingMessageTypeInfo> mMessageTypeInfo;
    Ref<UIInput> mSelectedInput;
    // The text typed before a mode that may not be used emptied the field, given back by the next mode that may.
    std::string mKeptText;
    bool mAtLimit = false;
};

}  // namespace zqd
