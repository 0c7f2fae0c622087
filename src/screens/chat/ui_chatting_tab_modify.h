/*
 * Declares a panel that serves one tab at a time: Open keeps the tab's index for the button
 * handlers, and mIsShow makes a repeated Open or Close do nothing.
 */
#pragma once

#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class UILabel;
class UIPanel;
class UISprite;
class UIWidget;
class UI_Chatting;

// The small panel beside a chat tab that renames or deletes it.
class UIChattingTabModify : public Component {
    ZQD_COMPONENT(UIChattingTabModify, Component);

public:
    void Init(const Ref<UI_Chatting>& owner);
    void UnInit() {}
    void Open(int tab_index, const std::string& tab_name, Vector3 tab_world_position);
    void Close();
    bool IsShow() const { return mIsShow; }

    Ref<UISprite> m_Frame;
    Ref<UIPanel> m_Panel;
    Ref<UIWidget> m_BGCollider;
    Ref<UILabel> m_TabName;
    // Extra distance from the tab, added to half the frame's size on each axis.
    Vector2 m_AddedPosition;

private:
    void OnTabNameChangeClicked();
    void OnDeleteClicked();
    void OnBackGroundClicked();

    bool mIsShow = false;
    Ref<UI_Chatting> mChatting;
    int mTabIndex = 0;
};

}  // namespace zqd
