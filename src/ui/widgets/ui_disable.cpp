/*
 * Darkens a widget, and on request those below it, and later gives them their colours back. The
 * first change caches the widgets with the state of their click areas, so children added
 * afterwards are not affected. Switch handles both directions and reads mIsDisabled, which
 * SetDisable therefore sets beforehand.
 */
#include "ui/widgets/ui_disable.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "qjlib/qjx_util.h"

namespace zqd {
namespace {

bool IsTouchable(const Component& component) {
    const Ref<ClickArea> area = component.GetComponent<ClickArea>();
    return area && area->Enabled();
}

}  // namespace

ZQD_DESCRIBE(UIDisable) {
    ZQD_FIELDS(m_DisableColorAmount, m_DontChangeAlpha, m_IncludeChild, m_IncludeCollider, m_IncludeChildCollider);
    ZQD_OPTIONAL_FIELDS(m_IgnoreWidgets, m_IgnoreParents);
}

bool UIDisable::IsBelowIgnored(SceneObject& object) const {
    // Starts at the object itself, so an ignored parent is left out along with all below it.
    for (SceneObject* above = &object; above; above = above->RawParent()) {
        if (m_IgnoreParents.Contains(above)) return true;
    }
    return false;
}

void UIDisable::CacheChild() {
    if (std::exchange(mCached, true)) return;
    own_ = {GetComponent<UIWidget>(), IsTouchable(*this)};
    if (!m_IncludeChild) return;
    for (const Ref<UIWidget>& widget : GetComponentsInChildren<UIWidget>(Inactive::Include)) {
        // The own widget is switched separately. Darkened twice at an amount of 0.5, it would end
        // at 0.25.
        if (widget == own_.m_Widget || IsBelowIgnored(widget->Object())) continue;
        mCachedChildWidgetList.Add({widget, IsTouchable(*widget)});
    }
}

void UIDisable::SetDisable(bool disable) {
    if (disable == mIsDisabled) return;
    // Has to precede the first Switch, which may turn off the click areas whose state is recorded
    // here.
    CacheChild();
    mIsDisabled = disable;
    Switch(own_, m_IncludeCollider);
    if (!m_IncludeChild) return;
    for (WidgetColorContainer& child : mCachedChildWidgetList) {
        if (!m_IgnoreWidgets.Contains(child.m_Widget)) Switch(child, m_IncludeChildCollider);
    }
}

void UIDisable::Switch(WidgetColorContainer& entry, bool with_collider) const {
    const Ref<UIWidget> widget = entry.m_Widget;
    if (!widget) return;
    const Color color = widget->GetColor();
    if (mIsDisabled) {
        const float amount = m_DisableColorAmount;
        entry.m_EnableColor = color;
        // An amount of 0.5 turns (1, 0.8, 0.6) into (0.5, 0.4, 0.3) and leaves the alpha alone.
        widget->SetColor(color * Color{amount, amount, amount, 1});
        entry.m_DisableColor = widget->GetColor();
    } else if (QJX_Util::IsColorEqual(color, entry.m_DisableColor, !m_DontChangeAlpha)) {
        // Reached only if the widget still has its darkened colour. One set by others in the
        // meantime is kept.
        widget->SetTint(entry.m_EnableColor);
    }
    if (const Ref<ClickArea> area = widget->GetComponent<ClickArea>(); area && with_collider) {
        // An area that was off when cached stays off after enabling.
        area->SetEnabled(!mIsDisabled && entry.m_OriginalColliderEnable);
    }
    // A running colour tween would overwrite the colour just set.
    if (const Ref<TweenColor> tween = widget->GetComponent<TweenColor>()) tween->SetEnabled(false);
}

}  // namespace zqd
