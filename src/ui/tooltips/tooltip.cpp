/*
 * Runs one tooltip host, whose panel alpha decides whether it counts as shown. Create closes what
 * is shown, lets the new property fill its frame, then sizes, enables and places that frame before
 * the panel and its collider come on. Close switches both off and passes the property to
 * TooltipProperty::PUSH, whose close handler may call back into Create. Both rely on
 * mCurrentProperty, which is null while no tooltip is held.
 */
#include "ui/tooltips/tooltip.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_property.h"

namespace zqd {

ZQD_DESCRIBE(Tooltip) {
    ZQD_FIELDS(m_Panel, m_MainRoot, m_Collider, m_TooltipComponents);
    ZQD_HANDLERS(OnClick);
}

// Both values are added to what the panel has now, so a second call would shift it again.
void Tooltip::Init(int added_panel_depth, int added_render_queue) {
    m_Panel->SetDepth(m_Panel->Depth() + added_panel_depth);
    m_Panel->SetStartingRenderQueue(m_Panel->StartingRenderQueue() + added_render_queue);
    for (const Ref<TooltipFrameBase>& frame : m_TooltipComponents) frame->Clear();
    Close();
}

bool Tooltip::IsShown() const {
    return m_Panel->Alpha() > 0;
}

bool Tooltip::Create(const Shared<TooltipProperty>& property) {
    // The close handler of the tooltip shown before may have shown another one here: the one asked for now replaces
    // it, and its own close handler runs in turn.
    while (mCurrentProperty) Close();
    if (!property->CreateTooltip(*this)) return false;
    // Set only after the property has built its tooltip, so a refused one is never held or pushed
    // back by this host, and set before Place, which reads it.
    mCurrentProperty = property;
    if (const Ref<TooltipFrameBase> frame = property->GetTooltipFrame()) {
        frame->Resizing(m_MainRoot->Width(), m_MainRoot->Height(), property->CustomMaxWidth(), true);
        frame->CheckInsideTooltip(false);
        frame->SetEnable();
        Place(*frame);
    }
    m_Panel->SetAlpha(1);
    m_Collider->SetEnabled(true);
    return true;
}

void Tooltip::Place(TooltipFrameBase& frame) {
    if (mCurrentProperty->TooltipPosition() == TooltipProperty::eTooltipPosition::Custom) {
        return SetCustomPosition(frame);
    }
    const Ref<TooltipManager> manager = TooltipManager::Find();
    if (!manager) return;
    if (const Ref<UIWidget> widget = mCurrentProperty->ClickedWidget()) return manager->MoveOnWidget(frame, *widget);
    manager->MoveOnTouch(frame);
}

void Tooltip::Close() {
    // Emptied before PUSH, so that a close handler which opens a tooltip here finds the host free,
    // and its new property is not wiped afterwards.
    const Shared<TooltipProperty> shown = std::exchange(mCurrentProperty, nullptr);
    m_Collider->SetEnabled(false);
    m_Panel->SetAlpha(0);
    // Last: the property's close handler may open the next tooltip.
    TooltipProperty::PUSH(shown);
}

// The y axis points up: a 200 x 100 frame at (10, 50) spans (10, -50) to (210, 50).
Bounds Tooltip::GetBoundsByInputPosition(const TooltipFrameBase& frame, float x, float y) const {
    const auto w = static_cast<float>(frame.m_Frame->Width());
    const auto h = static_cast<float>(frame.m_Frame->Height());
    return Bounds::FromCorners({x, y - h, 0}, {x + w, y, 0});
}

void Tooltip::SetCustomPosition(TooltipFrameBase& frame) {
    const Shared<TooltipProperty>& property = mCurrentProperty;
    SceneObject& object = frame.m_Frame->Object();
    const Vector3 custom = property->CustomWorldPosition();
    object.SetPosition({custom.x, custom.y, object.Position().z});

    using Pivot = TooltipProperty::eTooltipPivot;
    const Pivot pivot = property->CustomPivot();
    if (pivot == Pivot::None) return;
    if (pivot == Pivot::Auto) {
        if (const Ref<TooltipManager> manager = TooltipManager::Find()) manager->MoveOnTouch(frame);
        return;
    }
    const auto w = static_cast<float>(frame.m_Frame->Width());
    const auto h = static_cast<float>(frame.m_Frame->Height());
    // The frame's origin is its top left corner, so the shift brings the named pivot onto the
    // custom point. For a 200 x 100 frame, Center moves it by (-100, +50) and BottomRight by
    // (-200, +100); Top changes x alone and Left y alone.
    Vector3 local = object.LocalPosition();
    if (pivot == Pivot::Top || pivot == Pivot::Center || pivot == Pivot::Bottom) local.x -= w * 0.5f;
    if (pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight) local.x -= w;
    if (pivot == Pivot::BottomLeft || pivot == Pivot::Bottom || pivot == Pivot::BottomRight) local.y += h;
    if (pivot == Pivot::Left || pivot == Pivot::Center || pivot == Pivot::Right) local.y += h * 0.5f;
    object.SetLocalPosition(local);
}

void Tooltip::OnClick() {
    if (const Ref<TooltipManager> manager = TooltipManager::Find()) manager->Close();
}

}  // namespace zqd
