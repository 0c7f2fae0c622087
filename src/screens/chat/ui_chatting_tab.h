#pragma once

#include "engine/scene/component.h"

namespace zqd {

class UILabel;
class UISpriteMulti;
class UI_Chatting;

// One button of the chat window's tab bar: a saved tab, the "+" that adds one, or hidden. Holding it renames the
// tab where the game asks for a hold instead of a second tap.
class UIChattingTab : public Component {
    ZQD_COMPONENT(UIChattingTab, Component);

public:
    static constexpr float TAB_NAME_CHANGE_PUSH_SECONDS = 0.5f;

    void Init(const Ref<UI_Chatting>& owner, int index);
    void Setup(int channel, bool first, bool enabled, bool selected, const std::string& name);

    Ref<UISpriteMulti> m_TabIMG;
    Ref<UILabel> m_TabName;

protected:
    void OnLateUpdate() override;

private:
    void OnClick();
    void OnPress(bool pressed);

    Ref<UI_Chatting> mChatting;
    int mTabIndex = 0;
    bool mIsOnPress = false;
    float mPressLeftTime = 0;
};

}  // namespace zqd
