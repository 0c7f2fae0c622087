#pragma once

#include <optional>

#include "base/event.h"
#include "base/shared.h"
#include "engine/math/color.h"
#include "engine/toolkit/ui_rect.h"

namespace zqd {

class LayoutBox;
class Material;
class QuadWriter;
class Shader;
class UIPanel;

using RenderCallback = Delegate<void(Shared<Material>)>;

// A rectangle of the interface, drawn by the nearest panel above it. On its own it draws nothing and serves to size,
// anchor, fade or touch what it holds. An object has at most one.
class UIWidget : public UIRect {
    ZQD_COMPONENT(UIWidget, UIRect);

public:
    ZQD_NESTED_ENUM(Pivot, uint8_t, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

    static constexpr int kMaxSize = 1 << 20;

    int Width() const { return SettledSize().width; }
    int Height() const { return SettledSize().height; }
    Vector2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    void SetWidth(int width) { Resize(width, std::nullopt); }
    void SetHeight(int height) { Resize(std::nullopt, height); }
    void SetDimensions(int width, int height) { Resize(width, height); }
    // Takes the size of its picture or text.
    virtual void MakePixelPerfect() {}
    Event<>& SizeChanged() { return size_changed_; }

    // The point of the rectangle that lies at the object's position.
    void SetPivot(Pivot pivot);
    // From (0, 0) for the bottom left to (1, 1) for the top right.
    Vector2 PivotOffset() const;

    Rect LocalRect() const override;
    // Moves and sizes the widget to a rectangle in its parent's units.
    void SetRect(const Rect& rect) { FitTo(rect); }

    // Within a panel, greater depths draw later, and equal ones in the order of the hierarchy.
    int Depth() const { return depth_; }
    void SetDepth(int depth);
    // The depth when the widget, or the one that it was copied from, was first active.
    int OriginalDepth() const { return original_depth_.value_or(depth_); }

    // Its alpha is the widget's.
    Color GetColor() const { return color_.WithAlpha(Alpha()); }
    void SetColor(Color color);
    // Changes the colour and leaves the alpha.
    void SetTint(Color color) { SetColor(color.WithAlpha(Alpha())); }

    // A tint from top to bottom, on top of the colour.
    bool ApplyGradient() const { return apply_gradient_; }
    void SetApplyGradient(bool apply) { Change(apply_gradient_, apply); }
    Color GradientTop() const { return gradient_top_; }
    void SetGradientTop(Color color) { Change(gradient_top_, color); }
    Color GradientBottom() const { return gradient_bottom_; }
    void SetGradientBottom(Color color) { Change(gradient_bottom_, color); }
    // Sets both colours and switches the gradient on.
    void SetGradient(Color top, Color bottom);

    // A material or a shader of its own, in place of the plain one. The material goes before the shader.
    const Shared<Material>& OwnMaterial() const { return material_; }
    void SetMaterial(Shared<Material> material) { Change(material_, material); }
    const Shared<Shader>& GetShader() const { return shader_; }
    void SetShader(Shared<Shader> shader) { Change(shader_, shader); }
    // A material lent for a while, which goes before both and which a copy of the widget does not get.
    void SetCustomMaterial(Shared<Material> material) { Change(custom_material_, material); }
    // The material that replaces the plain one, if any.
    const Shared<Material>& GetMaterial() const { return custom_material_ ? custom_material_ : material_; }
    // Called with the material of the widget's draw call each time before that is drawn.
    const RenderCallback& GetRenderCallback() const { return on_render_; }
    void SetRenderCallback(RenderCallback callback) { Change(on_render_, callback); }

    // The nearest one on this object or above it.
    Ref<UIPanel> Panel() const;
    // Enabled, active and not hidden by any alpha. It may still lie outside a clipping panel.
    bool IsVisible() const;
    // Whether a point of the world lies over the rectangle.
    bool Contains(Vector3 world) const;

    // Has the widget drawn anew.
    void MarkAsChanged();
    // After an atlas or a font has changed: every widget looks its pictures and letters up again.
    static void NotifyAssetsChanged();
    // Grows with each such notice, and is never 0.
    static uint32_t AssetsVersion();

protected:
    struct Dimensions {
        int width = 100;
        int height = 100;
    };

    // Writes the widget's quads, in its own units.
    virtual void OnFill(QuadWriter& /*writer*/) {}

    // Gives the widget a width, a height or both.
    virtual void Resize(std::optional<int> width, std::optional<int> height);
    // For a widget that sizes itself: after `MarkSizeStale`, `SettleSize` runs before the size is next read.
    void MarkSizeStale() { size_stale_ = true; }
    virtual void SettleSize() {}
    const Dimensions& SettledSize() const;
    const Dimensions& StoredSize() const { return size_; }
    void StoreSize(int width, int height);
    // Whether a change of size is heard: by a handler, or by the layout box beside the widget.
    bool IsSizeWatched() const { return box_follows_size_ || size_changed_; }
    // The layout box on the object, which lays it out again when told of a change of what it reads.
    LayoutBox* FollowingBox() const;

    // Called on active widgets only; the others compare `AssetsVersion`.
    virtual void OnAssetsChanged() {}

    // The colour at the top and at the bottom, without the widget's alpha.
    Color TopColor() const { return apply_gradient_ ? color_ * gradient_top_ : color_; }
    Color BottomColor() const { return apply_gradient_ ? color_ * gradient_bottom_ : color_; }

    // Sets something that shows in the widget's quads.
    template <class T>
    bool Change(T& member, const T& value) {
        if (member == value) return false;
        member = value;
        MarkAsChanged();
        return true;
    }
    // Has the panel draw everything anew, which lets go of textures that are no longer used.
    void MarkPanelAsChanged();

    void FitTo(const Rect& rect) override;
    void OnAlphaChanged() override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnCopied(const Component& source, const CloneMap& map) override;
    void OnTransformChanged(const SceneObject& source) override;
    void OnParentChanged(const SceneObject& moved) override;

private:
    friend class LayoutBox;
    friend class PanelGeometry;
    friend class UIPanel;

    static void MarkSubtreeAsChanged(const SceneObject& object);
    void LeavePanel();
    void AnnounceToPanel();
    UIPanel* NearestPanel() const;

    Dimensions size_;
    int depth_ = 0;
    std::optional<int> original_depth_;
    Color color_ = Color::White();
    Color gradient_top_ = Color::White();
    Color gradient_bottom_ = Color::White();
    Pivot pivot_ = Pivot::Center;
    bool apply_gradient_ = false;
    mutable bool size_stale_ = false;
    Shared<Material> material_;
    Shared<Material> custom_material_;
    Shared<Shader> shader_;
    RenderCallback on_render_;
    Event<> size_changed_;
    // A layout box on the object is told of a change of size before the handlers, with no handler of its own.
    bool box_follows_size_ = false;

    // The panel that has listed the widget, and its place in that list.
    Ref<UIPanel> listed_by_;
    // The nearest panel at or above, as last found: how many objects from this one up to the panel's, none when it is
    // to be found again, and the latest stamp when it was found.
    mutable UIPanel* panel_found_ = nullptr;
    mutable uint64_t panel_stamp_ = 0;
    int list_index_ = 0;
    mutable int panel_steps_ = 0;
};

}  // namespace zqd
