#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/drawable.h"
#include "engine/render/renderer.h"

namespace zqd {

class QuadWriter;
class SceneObject;
class UIPanel;
class UIRect;
class UIWidget;

// A recycling list parks the rows that it does not use out of sight. While a row of a panel's own object stands where
// it was parked, the panel writes no quads for the widgets in it; once it moves, they are drawn again.
void MarkParked(const SceneObject& row, bool parked);

// An object's first widget and whether it holds a panel, told by its components' classes.
struct WidgetAndPanel {
    UIWidget* widget = nullptr;
    bool holds_panel = false;
};
WidgetAndPanel WidgetAndPanelOf(const SceneObject& object);

// Those whose alpha `UIRect::FinalAlpha` multiplies in, in its order: the same until the hierarchy changes or the
// rectangle's object or one above it moves to another parent.
void AlphaSourcesOf(const UIRect& rect, std::vector<const UIRect*>& sources);

// The widgets of one panel in their order, and the meshes that they are batched into. A widget that changes has only
// its own quads replaced. A widget may join an earlier mesh of its material when it covers nothing that the meshes
// between draw, so what overlaps keeps its order while like widgets of neighbouring groups share a draw call.
class PanelGeometry final : public Drawable {
public:
    struct Entry {
        UIWidget* widget = nullptr;
        int depth = 0;
        int batch = 0;
        int first_quad = 0;
        int quad_count = 0;
        bool changed = false;
        // Its quads stand in the meshes at `first_quad` of `batch`, as they were last written.
        bool placed = false;
        // Whether `outer_alpha` was worked out for it since it was last filled.
        bool alpha_known = false;
        // While a fill copies its quads aside, how many textures their mesh held.
        int textures = 0;
        // The alpha that the widgets above it within the panel multiply in, as of the latest listing or fill.
        float outer_alpha = 1;
        // Where its quads lie in the panel's plane, kept while some widget is drawn out of its order.
        Rect bounds;
    };

    explicit PanelGeometry(UIPanel& panel) : panel_(panel) {}

    // How many times a widget has written its quads since the start.
    static int64_t FillCount();

    using Drawable::SetDrawn;

    // A widget came, left or has another place in the order. Until the list is made anew, its pointers are not used.
    void Relist() { list_stale_ = true; }
    // A widget of the panel's was switched on or off. It takes its place in the list, or leaves it, at the next
    // listing, and the others keep theirs; until then the pointers of those that went are not used. One that comes is
    // the panel's at once, at no place in the list, so that what becomes of it meanwhile is told here.
    void Comes(UIWidget& widget);
    void Goes(const UIWidget& widget);
    // The panel or an object above it moved to another parent.
    void ForgetWhatIsAbove() {
        above_version_ = 0;
        objects_above_ = 0;
    }
    void Refill() { quads_stale_ = rewrite_all_ = true; }
    void MarkChanged(int index);

    const std::vector<Entry>& Entries();
    // Brings the meshes up to date, unless the panel is hidden.
    void Build();
    // In place of `Build` while a cover hides the panel from every camera that sees it.
    void PassCovered();
    // Whether the widget, listed here and opaque over its rectangle, is drawn with its panel at full alpha, unclipped,
    // and where.
    bool DrawsWhole(const UIWidget& widget, ViewCover& cover);

    int DrawLayer() const override;
    void Draw(DrawList& list) override;
    int TopRenderQueue() const override;

private:
    // Widgets that one draw call serves.
    struct Batch {
        bool Takes(const UIWidget& widget) const;
        bool Covers(const Rect& area, int& tests) const;
        void Add(const Rect& area);

        Shared<Mesh> mesh;
        // Its quads, counted ahead of the mesh while it is filled.
        int quads = 0;
        Shared<Material> widget_material;
        Shared<Shader> widget_shader;
        RenderCallback on_render;
        Shared<Material> material;
        // The area of each widget that it draws, and the rectangle around them all, which spares most tests.
        std::vector<Rect> areas;
        Rect bounds;
    };

    bool WaitsForListing() const { return list_stale_ || !comers_.empty() || !goers_.empty(); }
    void ListSwitched();
    const Entry* ListedHere(const UIWidget& widget) const;
    void TakeAlphaFromAbove(Entry& entry);
    void FindWhatIsAbove();
    float FinalAlpha();
    void ListWidgets(const SceneObject& object, float outer_alpha);
    float ScreenScale() const;
    void FollowScale();
    void FillAll(bool listed_now);
    bool FillChanged();
    void KeepPlacedQuads(std::vector<Vertex>& kept, std::vector<Shared<Texture>>& textures);
    bool FillInPlace(size_t index);
    int PickBatch(const UIWidget& widget, const QuadWriter& writer, const Rect& area) const;
    bool Reorders(size_t index, const Rect& area) const;
    float OuterAlpha(const UIWidget& widget) const;
    QuadWriter& Fill(UIWidget& widget, float alpha) const;
    void OpenBatch(const UIWidget& widget);

    UIPanel& panel_;
    std::vector<Entry> entries_;
    // The list before the latest listing, while the new one takes what it can from it.
    std::vector<Entry> old_entries_;
    std::vector<int> changed_;
    std::vector<Batch> batches_;
    std::vector<Shared<Mesh>> spare_meshes_;
    std::vector<std::vector<Rect>> spare_areas_;
    bool list_stale_ = true;
    // Switched on, and the places in the list of those switched off, while the rest of the list holds; emptied by the
    // next listing.
    std::vector<UIWidget*> comers_;
    std::vector<int> goers_;
    bool quads_stale_ = true;
    // Every widget writes its quads anew in the next fill; otherwise one that has not changed keeps them.
    bool rewrite_all_ = true;
    // Some widget is drawn before one that comes earlier in the order.
    bool reordered_ = false;
    float alpha_ = 0;
    // What the panel's alpha is multiplied by, and the panel with those above it that may clip it, nearest first: asked
    // for in every frame, found again when something above changes.
    std::vector<const UIRect*> alpha_sources_;
    std::vector<const UIPanel*> clip_sources_;
    uint64_t above_version_ = 0;
    // The panel's object and those above it, and the latest stamp when they were searched.
    int objects_above_ = 0;
    uint64_t above_stamp_ = 0;
    float last_scale_ = 0;
    float pixels_per_unit_ = 0;
    bool covered_ = false;
};

}  // namespace zqd
