#pragma once

#include <memory>

#include "engine/toolkit/ui_rect.h"

namespace zqd {

class PanelGeometry;
class UIWidget;

// Draws the widgets below it, up to the next panel, and can clip them. Moving or fading a panel rebuilds nothing, so
// what moves as a whole is best given one.
class UIPanel : public UIRect {
    ZQD_COMPONENT(UIPanel, UIRect);

public:
    ZQD_NESTED_ENUM(Clipping, uint8_t, None, SoftClip, ConstrainButDontClip);
    ZQD_NESTED_ENUM(RenderQueue, uint8_t, Automatic, StartAt);

    // The free render queues between one automatic panel and the next, for effects.
    static constexpr int kQueueGap = 39;

    UIPanel();
    ~UIPanel() override;

    // The enabled panels, in the order of their depths; equal ones in the order of the hierarchy.
    static List<Ref<UIPanel>> All();
    // The nearest one on the object or above it, enabled or not.
    static UIPanel* Find(const SceneObject* object);

    int Depth() const { return depth_; }
    void SetDepth(int depth);

    // Its enabled widgets, in the order of drawing, those at alpha 0 included.
    List<Ref<UIWidget>> Widgets();
    // Has every widget drawn anew.
    void Refresh();

    // A panel draws in one render queue, its first. The last is the one that follows it.
    int StartingRenderQueue() const;
    int LastRenderQueue() const { return StartingRenderQueue() + 1; }
    // Lasts only in the mode `StartAt`.
    void SetStartingRenderQueue(int queue);
    void SetRenderQueueMode(RenderQueue mode);
    // Further free queues ahead of an automatic panel.
    int StartingRenderQueueAddForAuto() const { return queue_lead_; }
    void SetStartingRenderQueueAddForAuto(int queues);

    Clipping GetClipping() const { return clipping_; }
    void SetClipping(Clipping clipping) { clipping_ = clipping; }
    bool HasClipping() const { return clipping_ == Clipping::SoftClip; }
    // The centre in x and y, the width in z and the height in w.
    Vector4 BaseClipRegion() const { return region_; }
    // A layout box on the object lays it out again.
    void SetBaseClipRegion(Vector4 region);
    // Moves the region. Scrolling moves the object one way and the offset the other.
    Vector2 ClipOffset() const { return offset_; }
    void SetClipOffset(Vector2 offset) { offset_ = offset; }
    Vector4 FinalClipRegion() const;
    // The width of the fading edges.
    Vector2 ClipSoftness() const { return softness_; }
    void SetClipSoftness(Vector2 softness) { softness_ = softness; }

    // The final clip region; without one, a rectangle of the screen's size around the object.
    Rect LocalRect() const override;
    Vector2 ViewSize() const { return LocalRect().Size(); }
    // The shift that brings content with these corners inside the soft edges, or, where it is too large for that,
    // leaves no gap beside it.
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

    // Whether a point of the world is clipped by neither this panel nor one above it.
    bool IsVisible(Vector3 world) const;
    // Whether a part of the widget lies within this panel's region.
    bool IsVisible(const UIWidget& widget) const;

protected:
    void FitTo(const Rect& rect) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnCopied(const Component& source, const CloneMap& map) override;
    void OnParentChanged(const SceneObject& moved) override;

private:
    friend class UIWidget;

    static const FrameHook kGeometryHook;

    static void SortPanels();
    static void FindCovers();
    static void BuildAllGeometry();
    // Hidden from every camera that sees it by a cover in a later render queue.
    bool IsCovered() const;
    void RelistParentPanel();

    std::unique_ptr<PanelGeometry> geometry_;
    int depth_ = 0;
    RenderQueue queue_mode_ = RenderQueue::Automatic;
    int queue_;
    int queue_lead_ = 0;
    Clipping clipping_ = Clipping::None;
    Vector4 region_{0, 0, 300, 200};
    Vector2 offset_;
    Vector2 softness_;
};

}  // namespace zqd
