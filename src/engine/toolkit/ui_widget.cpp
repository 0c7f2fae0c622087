#include "engine/toolkit/ui_widget.h"

#include "base/checked.h"
#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/move_marks.h"
#include "engine/scene/scene.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/panel_geometry.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd {
namespace {

uint32_t assets_version = 1;

// Unless it holds a panel of its own.
void MarkBelowAsChanged(const SceneObject& object) {
    const auto [widget, holds_panel] = WidgetAndPanelOf(object);
    if (holds_panel) return;
    if (widget) widget->MarkAsChanged();
    for (const SceneObject* child : object.RawChildren()) {
        if (child->ActiveInHierarchy()) MarkBelowAsChanged(*child);
    }
}

}  // namespace

ZQD_DESCRIBE(UIWidget) {
    info.Setter("width", &UIWidget::SetWidth)
        .Setter("height", &UIWidget::SetHeight)
        .Setter("pivot", &UIWidget::SetPivot)
        .Setter("depth", &UIWidget::SetDepth);
    info.Setter<Vector2>(
        "size", [](UIWidget& widget, Vector2 size) { widget.SetDimensions(RoundToInt(size.x), RoundToInt(size.y)); });
    // An opaque colour leaves the alpha to the attribute of that name, in whichever order they come.
    info.Setter<Color>(
        "color", [](UIWidget& widget, Color color) { color.a == 1 ? widget.SetTint(color) : widget.SetColor(color); });
    info.Setter<List<Color>>("gradient", [](UIWidget& widget, List<Color> colors) {
        colors.IsEmpty() ? widget.SetApplyGradient(false) : widget.SetGradient(colors.First(), colors.Last());
    });
    info.Setter<std::string>("shader", [](UIWidget& widget, std::string name) {
        const Shared<Shader> shader = Shader::Find(name);
        if (!shader && !name.empty()) throw Error("There is no shader \"" + name + "\"");
        widget.SetShader(shader);
    });
}

const UIWidget::Dimensions& UIWidget::SettledSize() const {
    if (std::exchange(size_stale_, false)) const_cast<UIWidget*>(this)->SettleSize();
    return size_;
}

void UIWidget::Resize(std::optional<int> width, std::optional<int> height) {
    StoreSize(width.value_or(size_.width), height.value_or(size_.height));
}

void UIWidget::StoreSize(int width, int height) {
    width = Clamp(width, 0, kMaxSize);
    height = Clamp(height, 0, kMaxSize);
    if (width == size_.width && height == size_.height) return;
    size_ = {width, height};
    MarkAsChanged();
    if (LayoutBox* box = FollowingBox()) box->OnSizeChanged();
    size_changed_();
}

LayoutBox* UIWidget::FollowingBox() const {
    return box_follows_size_ ? Object().RawComponent<LayoutBox>() : nullptr;
}

// The rectangle moves about the object's position, as its size does.
void UIWidget::SetPivot(Pivot pivot) {
    if (!Change(pivot_, pivot)) return;
    if (LayoutBox* box = FollowingBox()) box->OnSizeChanged();
}

Vector2 UIWidget::PivotOffset() const {
    const int column = ToNumber(pivot_) % 3;
    const int row = ToNumber(pivot_) / 3;
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

Rect UIWidget::LocalRect() const {
    const Vector2 size = Size();
    const Vector2 corner = -Scale(size, PivotOffset());
    return {corner.x, corner.y, size.x, size.y};
}

void UIWidget::FitTo(const Rect& rect) {
    const Vector3 present = Object().LocalPosition();
    const Vector3 position(rect.Min() + Scale(rect.Size(), PivotOffset()), present.z);
    if (Distance(position, present) > 0.001f) Object().SetLocalPosition(position);

    // A side that stays as it is has not been given a size.
    const auto if_new = [](float length, int old_length) {
        return RoundToInt(length) == old_length ? std::nullopt : std::optional(RoundToInt(length));
    };
    const std::optional<int> width = if_new(rect.width, Width());
    const std::optional<int> height = if_new(rect.height, Height());
    if (width || height) Resize(width, height);
}

void UIWidget::SetDepth(int depth) {
    if (std::exchange(depth_, depth) != depth) LeavePanel();
}

void UIWidget::SetColor(Color color) {
    Change(color_, color.WithAlpha(1));
    SetAlpha(color.a);
}

void UIWidget::SetGradient(Color top, Color bottom) {
    SetGradientTop(top);
    SetGradientBottom(bottom);
    SetApplyGradient(true);
}

Ref<UIPanel> UIWidget::Panel() const {
    return NearestPanel();
}

bool UIWidget::IsVisible() const {
    return IsActiveAndEnabled() && FinalAlpha() >= kHiddenAlpha;
}

bool UIWidget::Contains(Vector3 world) const {
    const Matrix4 to_local = Object().WorldToLocal();
    return to_local.m[15] != 0 && LocalRect().Contains(to_local.TransformPoint(world).XY());
}

void UIWidget::MarkAsChanged() {
    if (UIPanel* panel = listed_by_.Get()) panel->geometry_->MarkChanged(list_index_);
}

void UIWidget::MarkPanelAsChanged() {
    if (UIPanel* panel = listed_by_.Get()) panel->Refresh();
}

// Panels further down take their alpha anew in every frame.
void UIWidget::MarkSubtreeAsChanged(const SceneObject& object) {
    if (UIWidget* widget = object.RawComponent<UIWidget>()) widget->MarkAsChanged();
    for (const SceneObject* child : object.RawChildren()) {
        if (child->ActiveInHierarchy()) MarkBelowAsChanged(*child);
    }
}

uint32_t UIWidget::AssetsVersion() {
    return assets_version;
}

void UIWidget::NotifyAssetsChanged() {
    ++assets_version;
    for (const Ref<UIWidget>& widget : Scene::FindComponents<UIWidget>()) {
        if (widget) widget->OnAssetsChanged();
    }
    for (const Ref<UIPanel>& panel : UIPanel::All()) panel->Refresh();
}

void UIWidget::LeavePanel() {
    if (UIPanel* panel = listed_by_.Get()) panel->geometry_->Relist();
    listed_by_ = nullptr;
}

void UIWidget::AnnounceToPanel() {
    if (UIPanel* panel = NearestPanel()) panel->geometry_->Relist();
}

// The panel found last holds while the widget has not been moved, which makes it forget it, and no object from it up to
// the panel has gained or lost a component since. A widget above whose panel holds in the same way answers for the rest
// of the way, so that the widgets of a subtree switched on or moved together do not each walk to its top.
UIPanel* UIWidget::NearestPanel() const {
    // What a widget found holds at once while no object anywhere has gained or lost a component since it last held.
    const auto still_found = [](const UIWidget& widget) {
        if (widget.panel_steps_ <= 0) return false;
        if (widget.panel_stamp_ == LatestStamp()) return true;
        if (!widget.Object().UnchangedUpward(widget.panel_steps_, widget.panel_stamp_)) return false;
        widget.panel_stamp_ = LatestStamp();
        return true;
    };
    if (still_found(*this)) return panel_found_;
    UIPanel* found = nullptr;
    int steps = 0;
    for (const SceneObject* object = &Object(); object; object = object->RawParent()) {
        ++steps;
        const UIWidget* above = object == &Object() ? nullptr : object->RawComponent<UIWidget>();
        if (above && still_found(*above)) {
            found = above->panel_found_;
            steps += above->panel_steps_ - 1;
            break;
        }
        if ((found = object->RawComponent<UIPanel>())) break;
    }
    // None found is not kept: the way up may grow without the widget being told, as a copy leaves the prototypes.
    panel_found_ = found;
    panel_steps_ = found ? steps : 0;
    panel_stamp_ = LatestStamp();
    return found;
}

void UIWidget::OnAlphaChanged() {
    if (Object().ActiveInHierarchy()) MarkSubtreeAsChanged(Object());
}

void UIWidget::OnCreated() {
    original_depth_ = OriginalDepth();
}

void UIWidget::OnEnabled() {
    if (UIPanel* panel = NearestPanel()) panel->geometry_->Comes(*this);
    UIRect::OnEnabled();
}

void UIWidget::OnDisabled() {
    if (UIPanel* panel = listed_by_.Get()) panel->geometry_->Goes(*this);
    listed_by_ = nullptr;
}

// A widget that its panel moved along with stays in that panel's list, and the way up to the panel is the same.
void UIWidget::OnParentChanged(const SceneObject&) {
    MarkBelow(kMovedWithWidget);
    const UIPanel* panel = listed_by_.Get();
    if ((MarksAbove() & kMovedWithPanel) || (panel && &panel->Object() == &Object())) return;
    panel_steps_ = 0;
    LeavePanel();
    if (IsActiveAndEnabled()) AnnounceToPanel();
}

void UIWidget::OnTransformChanged(const SceneObject& source) {
    const UIPanel* panel = listed_by_.Get();
    if (!panel) return;
    // The quads are in the panel's units, so only a move below the panel changes them.
    for (const SceneObject* step = &Object(); step && step != &panel->Object(); step = step->RawParent()) {
        if (step == &source) return MarkAsChanged();
    }
}

void UIWidget::OnCopied(const Component& source, const CloneMap& map) {
    UIRect::OnCopied(source, map);
    const auto& original = static_cast<const UIWidget&>(source);
    size_ = original.size_;
    size_stale_ = true;
    depth_ = original.depth_;
    original_depth_ = original.original_depth_;
    color_ = original.color_;
    gradient_top_ = original.gradient_top_;
    gradient_bottom_ = original.gradient_bottom_;
    apply_gradient_ = original.apply_gradient_;
    pivot_ = original.pivot_;
    material_ = original.material_;
    shader_ = original.shader_;
}

}  // namespace zqd
