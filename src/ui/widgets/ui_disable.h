#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace zqd {

class UIWidget;

// Greys a control out and keeps touches from it, and later restores only what it changed.
class UIDisable : public Component {
    ZQD_COMPONENT(UIDisable, Component);

public:
    void SetDisable(bool disable);
    bool IsDisabled() const { return mIsDisabled; }
    // Collects the widgets, once: those that come later are never included.
    void CacheChild();

    float m_DisableColorAmount = 0.5f;
    // A widget that was faded meanwhile is restored too, and keeps that alpha.
    bool m_DontChangeAlpha = false;
    bool m_IncludeChild = true;
    bool m_IncludeCollider = true;
    bool m_IncludeChildCollider = true;
    List<Ref<UIWidget>> m_IgnoreWidgets;
    List<Ref<SceneObject>> m_IgnoreParents;

private:
    struct WidgetColorContainer {
        Ref<UIWidget> m_Widget;
        bool m_OriginalColliderEnable = false;
        Color m_DisableColor;
        Color m_EnableColor;
    };

    bool IsBelowIgnored(SceneObject& object) const;
    void Switch(WidgetColorContainer& entry, bool with_collider) const;

    bool mCached = false;
    bool mIsDisabled = false;
    WidgetColorContainer own_;
    List<WidgetColorContainer> mCachedChildWidgetList;
};

}  // namespace zqd
