#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

namespace zqd {

class PAGE_Main;
class SceneObject;
class UIGrid;
class UIMainGroupButton;
class UISprite;

// A tray of buttons that slides out of a lobby icon. Its background grows with its buttons; while it is open the lobby
// blocks the rest of its screen.
class UIPageMainSlidingBase : public Component {
    ZQD_COMPONENT(UIPageMainSlidingBase, Component);

public:
    using delOpenCloseCallback = Delegate<void(bool open)>;

    virtual void Init(const Ref<PAGE_Main>& page, delOpenCloseCallback callback);
    virtual void UnInit();
    // False when it is open already.
    virtual bool Open();
    // False when it is closed already and the close is not forced.
    virtual bool Close(bool forced, bool run_callback);
    virtual void UpdateButtons();
    void SetEmptyAllButtons();

    bool IsShow() const { return mIsShow; }
    void SetIsShow(bool show) { mIsShow = show; }
    const List<Ref<UIMainGroupButton>>& Buttons() const { return mBtnList; }

    Ref<UIGrid> m_IconGrid;
    Ref<UIMainGroupButton> m_GroupBtnDefault;
    Ref<UISprite> m_BackGround;
    Ref<SceneObject> m_ItemBeginPosition;

protected:
    // A new button from the template, under the grid.
    Ref<UIMainGroupButton> AddButtonObject();
    // The button at that place, made when the list is shorter.
    Ref<UIMainGroupButton> ButtonAt(int index);
    int PlaceButtons();

    List<Ref<UIMainGroupButton>> mBtnList;
    Ref<PAGE_Main> mPageMain;
    delOpenCloseCallback mDelOpenCloseCallback;

private:
    bool mIsShow = false;
};

}  // namespace zqd
