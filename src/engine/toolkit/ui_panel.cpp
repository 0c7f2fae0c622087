/*
 * Keeps the enabled panels in one shared list, hands out their render queues and has their
 * geometry built in the frame's geometry phase. Whatever changes the order only marks the list
 * stale; SortPanels does the work when the order or a queue is next needed. The build sorts first,
 * then finds the sprites that cover a whole view, and then builds each panel or passes it over as
 * covered. PanelGeometry holds the widgets and is told when panels come, go or change parents. The
 * remaining code measures the clip region and tests or shifts content against it.
 */
#include "engine/toolkit/ui_panel.h"

#include <algorithm>
#include <vector>

#include "base/checked.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/move_marks.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/panel_geometry.h"
#include "engine/toolkit/text/glyph_cache.h"
#include "engine/toolkit/ui_basic_sprite.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {
namespace {

// The list itself is kept current as panels are enabled and disabled; `stale` says that its order
// and the automatic queues are out of date.
struct PanelOrder {
    std::vector<UIPanel*> panels;  // the enabled ones
    bool stale = false;
};

// Never freed, so a panel destroyed while the program ends can still take itself out of the list.
PanelOrder& Order() {
    static auto* order = new PanelOrder;
    return *order;
}

// The depth and then the sibling indexes from the top: these sort as panels are drawn.
std::vector<int> OrderKey(const UIPanel& panel) {
    // Collected from the panel upwards and then reversed. Depth 2 at sibling index 3 below a root
    // at index 0 gives {2, 0, 3}. At equal depth a panel sorts before those below it, because its
    // key is the beginning of theirs.
    std::vector<int> key;
    for (const SceneObject* step = &panel.Object(); step; step = step->RawParent()) key.push_back(step->SiblingIndex());
    key.push_back(panel.Depth());
    std::ranges::reverse(key);
    return key;
}

// Content from 0 to 50 in a view from 100 to 200 is shifted by 100. If it is larger than the view,
// the excess may hang over: content from 80 to 380 in a view from 50 to 150 has an excess of 200
// and moves by -30, which brings its low end to 50.
float ConstrainAxis(float low, float high, float view_low, float view_high) {
    const float excess = std::max(0.0f, (high - low) - (view_high - view_low));
    return std::max(0.0f, view_low - excess - low) - std::max(0.0f, high - view_high - excess);
}

}  // namespace

const FrameHook UIPanel::kGeometryHook(FramePhase::Geometry, &UIPanel::BuildAllGeometry);

ZQD_DESCRIBE(UIPanel) {
    info.Setter("depth", &UIPanel::SetDepth)
        .Setter("clipping", &UIPanel::SetClipping)
        .Setter("clip_region", &UIPanel::SetBaseClipRegion)
        .Setter("clip_offset", &UIPanel::SetClipOffset)
        .Setter("softness", &UIPanel::SetClipSoftness)
        .Setter("queue_gap", &UIPanel::SetStartingRenderQueueAddForAuto);
    info.Setter<Vector2>("size", [](UIPanel& panel, Vector2 size) {
        panel.SetBaseClipRegion({panel.region_.x, panel.region_.y, size.x, size.y});
    });
    info.Setter<float>("width", [](UIPanel& panel, float width) {
        panel.SetBaseClipRegion({panel.region_.x, panel.region_.y, width, panel.region_.w});
    });
    info.Setter<float>("height", [](UIPanel& panel, float height) {
        panel.SetBaseClipRegion({panel.region_.x, panel.region_.y, panel.region_.z, height});
    });
    // Naming a queue also leaves the automatic mode, in which the next sort would overwrite it.
    info.Setter<int>("render_queue", [](UIPanel& panel, int queue) {
        panel.SetRenderQueueMode(RenderQueue::StartAt);
        panel.SetStartingRenderQueue(queue);
    });
}

UIPanel::UIPanel() : geometry_(std::make_unique<PanelGeometry>(*this)), queue_(kDefaultRenderQueue) {}

UIPanel::~UIPanel() {
    // The list holds plain pointers, so none may outlive its panel. For a panel that is not listed
    // this does nothing.
    std::erase(Order().panels, this);
}

List<Ref<UIPanel>> UIPanel::All() {
    SortPanels();
    return {Order().panels.begin(), Order().panels.end()};
}

UIPanel* UIPanel::Find(const SceneObject* object) {
    for (; object; object = object->RawParent()) {
        if (UIPanel* panel = object->RawComponent<UIPanel>()) return panel;
    }
    return nullptr;
}

void UIPanel::SortPanels() {
    PanelOrder& order = Order();
    if (!std::exchange(order.stale, false)) return;

    std::vector<std::pair<std::vector<int>, UIPanel*>> keyed;
    for (UIPanel* panel : order.panels) keyed.emplace_back(OrderKey(*panel), panel);
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });

    order.panels.clear();
    int next_queue = kDefaultRenderQueue;
    for (const auto& [key, panel] : keyed) {
        order.panels.push_back(panel);
        if (panel->queue_mode_ != RenderQueue::Automatic) continue;
        // With no lead, automatic panels stand 40 queues apart; a lead of 5 makes it 45 and moves
        // the later ones along. Panels with a fixed queue are sorted too but take no place in this
        // count. At the limit of int the sum stops instead of overflowing.
        panel->queue_ = SaturatingAdd(next_queue, panel->queue_lead_);
        next_queue = SaturatingAdd(panel->queue_, 1 + kQueueGap);
    }
}

// The opaque sprites that hide the whole view of a camera, as they stand before this frame's geometry is built.
void UIPanel::FindCovers() {
    static auto* covers = new std::vector<ViewCover>;
    covers->clear();
    for (const UIBasicSprite* sprite : UIBasicSprite::EnabledOpaque()) {
        UIPanel* panel = sprite->listed_by_.Get();
        ViewCover cover;
        if (panel && panel->IsActiveAndEnabled() && sprite->FillsRectOpaquely() &&
            panel->geometry_->DrawsWhole(*sprite, cover)) {
            covers->push_back(cover);
        }
    }
    Renderer::SetCovers(*covers);
}

bool UIPanel::IsCovered() const {
    // Reads queue_ directly, so the panels have to be sorted before. A panel in the very queue
    // that the renderer names is not covered.
    return queue_ < Renderer::CoveredBelow(Object().Layer());
}

void UIPanel::BuildAllGeometry() {
    SortPanels();
    FindCovers();
    const std::vector<UIPanel*>& panels = Order().panels;
    // When the glyphs run out of room: again with a larger cache, and once it is at its largest, an empty one.
    constexpr int kAttempts = 4;
    for (int attempt = 1;; ++attempt) {
        // Goes by index, since a panel added to the list during a build would invalidate
        // iterators.
        for (size_t i = 0; i < panels.size(); ++i) {
            PanelGeometry& geometry = *panels[i]->geometry_;
            panels[i]->IsCovered() ? geometry.PassCovered() : geometry.Build();
        }
        if (attempt == kAttempts || !GlyphCache::Instance().MakeRoom()) return;
        // What was built so far refers to the cache as it was before MakeRoom, so each panel is
        // refilled, those without text included.
        for (UIPanel* panel : panels) panel->Refresh();
    }
}

void UIPanel::SetDepth(int depth) {
    // Only a real change costs a sort.
    if (std::exchange(depth_, depth) != depth) Order().stale = true;
}

List<Ref<UIWidget>> UIPanel::Widgets() {
    List<Ref<UIWidget>> widgets;
    for (const PanelGeometry::Entry& entry : geometry_->Entries()) widgets.Add(entry.widget);
    return widgets;
}

void UIPanel::Refresh() {
    geometry_->Refill();
}

int UIPanel::StartingRenderQueue() const {
    // Asked for by each drawable in each frame, while the order seldom changes.
    if (Order().stale) SortPanels();
    return queue_;
}

void UIPanel::SetStartingRenderQueue(int queue) {
    queue_ = queue;
    Order().stale = true;
}

void UIPanel::SetRenderQueueMode(RenderQueue mode) {
    queue_mode_ = mode;
    Order().stale = true;
}

void UIPanel::SetStartingRenderQueueAddForAuto(int queues) {
    queue_lead_ = queues;
    Order().stale = true;
}

void UIPanel::SetBaseClipRegion(Vector4 region) {
    if (region_ == region) return;
    region_ = region;
    // The region is stored first, so that the box finds the new size when it is told. An unchanged
    // region returns earlier and lays out nothing.
    if (LayoutBox* box = Object().RawComponent<LayoutBox>()) box->OnSizeChanged();
}

Vector4 UIPanel::FinalClipRegion() const {
    const Rect rect = LocalRect();
    return {rect.Center().x, rect.Center().y, rect.width, rect.height};
}

Rect UIPanel::LocalRect() const {
    // A scroll view that moves an unclipped panel keeps its offset too, so that the screen stays its view.
    if (clipping_ == Clipping::None) return Rect::FromCenter(offset_, UIRoot::ViewSize());
    return Rect::FromCenter(Vector2(region_.x, region_.y) + offset_, {region_.z, region_.w});
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    const Rect view = LocalRect();
    // The soft edges narrow the view only where they are drawn, that is, while the panel clips.
    const Vector2 edge = HasClipping() ? softness_ : Vector2();
    return {ConstrainAxis(min.x, max.x, view.x + edge.x, view.XMax() - edge.x),
            ConstrainAxis(min.y, max.y, view.y + edge.y, view.YMax() - edge.y), 0};
}

// Each panel on the way up tests the point in its own space, and a single miss is enough. Panels
// that do not clip are passed over.
bool UIPanel::IsVisible(Vector3 world) const {
    for (const UIPanel* panel = this; panel; panel = Find(panel->Object().RawParent())) {
        if (panel->HasClipping() && !panel->LocalRect().Contains(panel->Object().InverseTransformPoint(world).XY())) {
            return false;
        }
    }
    return true;
}

bool UIPanel::IsVisible(const UIWidget& widget) const {
    return clipping_ == Clipping::None ||
           LocalRect().Overlaps(TransformRect(RelativeMatrix(widget.Object(), &Object()), widget.LocalRect()));
}

// The rectangle is given in the parent's space. An unclipped panel has no size to change and only
// moves its centre there. A clipped one stays put and changes its region: for a centre at 100, a
// position of 30 and an offset of 20 the region's centre becomes 50, as LocalRect adds the offset
// again.
void UIPanel::FitTo(const Rect& rect) {
    const Vector3 position = Object().LocalPosition();
    if (clipping_ == Clipping::None) return Object().SetLocalPosition(Vector3(rect.Center(), position.z));
    const Vector2 center = rect.Center() - position.XY() - offset_;
    SetBaseClipRegion({center.x, center.y, rect.width, rect.height});
}

// The widgets below change hands when a panel comes or goes.
void UIPanel::RelistParentPanel() {
    if (UIPanel* parent = Find(Object().RawParent())) parent->geometry_->Relist();
}

void UIPanel::OnCreated() {
    RelistParentPanel();
}

void UIPanel::OnEnabled() {
    Order().panels.push_back(this);
    Order().stale = true;
    geometry_->Relist();
    geometry_->SetDrawn(true);
    UIRect::OnEnabled();
}

void UIPanel::OnDisabled() {
    std::erase(Order().panels, this);
    // Erasing keeps the others in order, but their automatic queues have to be counted anew.
    Order().stale = true;
    geometry_->SetDrawn(false);
}

void UIPanel::OnDestroyed() {
    RelistParentPanel();
}

void UIPanel::OnParentChanged(const SceneObject&) {
    MarkBelow(kMovedWithPanel);
    // The sort key contains the sibling indexes on the way to the top, and these are now others.
    Order().stale = true;
    geometry_->ForgetWhatIsAbove();
}

// Only settings are copied. The copy has its own geometry from its constructor and enters the
// shared list when it is enabled.
void UIPanel::OnCopied(const Component& source, const CloneMap& map) {
    UIRect::OnCopied(source, map);
    const auto& original = static_cast<const UIPanel&>(source);
    depth_ = original.depth_;
    queue_mode_ = original.queue_mode_;
    queue_ = original.queue_;
    queue_lead_ = original.queue_lead_;
    clipping_ = original.clipping_;
    region_ = original.region_;
    offset_ = original.offset_;
    softness_ = original.softness_;
}

}  // namespace zqd
