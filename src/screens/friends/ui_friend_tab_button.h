#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace zqd {

class PAGE_Friend;
class UIFriendBodyBase;
class UILabel;
class UISpriteMulti;

// A tab of the friend page, which shows its body while it is selected.
class UIFriendTabButton : public Component {
    ZQD_COMPONENT(UIFriendTabButton, Component);

public:
    void Init(const Ref<PAGE_Friend>& page);
    // Unless forced, selecting it as it already is changes nothing.
    void Selected(bool select, bool force);
    void UnInit();
    void OnClick();

    const Ref<UIFriendBodyBase>& Body() const { return m_Body; }
    bool IsSelected() const { return mIsSelected; }

    Ref<UILabel> m_TabName;
    Ref<UISpriteMulti> m_Frame;
    Ref<UIFriendBodyBase> m_Body;
    bool m_IsDefaultSelected = false;

private:
    Ref<PAGE_Friend> mPageFriend;
    bool mIsSelected = false;
    // The caption's colour before any tab was chosen, which every tab that is not shown wears.
    Color mCaptionColor;
};

}  // namespace zqd
