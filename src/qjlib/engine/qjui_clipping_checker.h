#pragma once

#include "base/enum.h"
#include "engine/math/bounds.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class UIScrollView;

// Tells its owner when an item of a scroll view enters or leaves the visible area, while the list is
// dragged and while it glides on.
class QJUI_ClippingChecker : public Component {
    ZQD_COMPONENT(QJUI_ClippingChecker, Component);

public:
    ZQD_NESTED_ENUM(CLIPPING_STATE, int32_t, Unknown, InClippingArea, OutClippingArea);
    using delegateChangeClippingState = Delegate<void(CLIPPING_STATE)>;

    // Once the item has its place. Sets the first state silently.
    void Init();
    void Uninit();
    void CheckEnable(bool enable) { mEnableCheck = enable; }
    void SetScrollView(Ref<UIScrollView> scroll_view) { mScrollView = std::move(scroll_view); }
    void CheckClipping(bool do_not_notify);

    CLIPPING_STATE ClippingState() const { return mClippingState; }
    bool InArea() const { return mClippingState == CLIPPING_STATE::InClippingArea; }
    bool EnableCheck() const { return mEnableCheck; }

    Ref<SceneObject> m_DraggableObject;
    Ref<UIScrollView> m_ScrollView;
    bool m_ScrollVertical = false;
    delegateChangeClippingState OnChangeClippingStateHandler;

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void OnLateUpdate() override;
    void OnPress(Ref<SceneObject> object, bool pressed);
    void OnDrag(Ref<SceneObject> object, Vector2 delta);

    Bounds mDesiredBounds;
    CLIPPING_STATE mClippingState = CLIPPING_STATE::Unknown;
    bool mInit = false;
    bool mPressed = false;
    bool mMomentumCheck = false;
    bool mEnableCheck = true;
    Ref<UIScrollView> mScrollView;
};

}  // namespace zqd
