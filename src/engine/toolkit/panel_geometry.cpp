#include "engine/toolkit/panel_geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "base/log.h"
#include "engine/render/shader.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/toolkit/quad_writer.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {
namespace {

// Bounds what one changed widget sends to the graphics device again.
constexpr int kQuadsPerBatch = 2048;
// Quads that stand out of the panel's plane may cover anything under a perspective camera.
constexpr float kFlatness = 1e-3f;
constexpr float kFar = std::numeric_limits<float>::max() / 4;
constexpr Rect kEverywhere = Rect::FromEdges(-kFar, -kFar, kFar, kFar);
// How many rectangles a widget may be tested against in search of an earlier draw call, so that a panel of many
// widgets fills in time linear in their number.
constexpr int kTestsPerWidget = 256;

int64_t fill_count = 0;

// The place in the list of a widget that has come and waits for the next listing, beyond every other.
constexpr int kComing = std::numeric_limits<int>::max();

struct ParkedRow {
    Lifetime lifetime;
    Vector3 place;
};

// The parked rows by their objects, each with its lifetime, since a row may go while parked and its address be used
// again.
std::unordered_map<const SceneObject*, ParkedRow>& ParkedRows() {
    static auto* rows = new std::unordered_map<const SceneObject*, ParkedRow>;
    return *rows;
}

bool StandsParked(const SceneObject& row) {
    auto& rows = ParkedRows();
    if (rows.empty()) return false;
    const auto found = rows.find(&row);
    if (found == rows.end()) return false;
    if (found->second.lifetime.Object() != &row) {
        rows.erase(found);
        return false;
    }
    return row.LocalPosition() == found->second.place;
}

int QuadCount(const QuadWriter& writer) {
    return static_cast<int>(writer.Vertices().size() / 4);
}

// A widget given the plain shader draws as one given none, and shares its draw calls.
const Shared<Shader>& DrawnShader(const UIWidget& widget) {
    static const Shared<Shader> none;
    return widget.GetShader() == Shader::Plain() ? none : widget.GetShader();
}

Rect AreaOf(std::span<const Vertex> vertices) {
    float x_min = kFar;
    float y_min = kFar;
    float x_max = -kFar;
    float y_max = -kFar;
    for (const Vertex& vertex : vertices) {
        const Vector3& p = vertex.position;
        if (!(std::abs(p.z) <= kFlatness) || !std::isfinite(p.x) || !std::isfinite(p.y)) return kEverywhere;
        x_min = std::min(x_min, p.x);
        y_min = std::min(y_min, p.y);
        x_max = std::max(x_max, p.x);
        y_max = std::max(y_max, p.y);
    }
    return Rect::FromEdges(x_min, y_min, x_max, y_max);
}

// Beyond so many widgets switched on or off, listing the whole panel again costs less than placing each.
bool TooManySwitched(size_t switched, size_t listed) {
    return switched > 4 + listed / 16;
}

// Where an object stands in a walk down from `top`, which holds it, that meets an object before what it holds: the
// objects of its way up, from below `top` down to it.
class WalkPlace {
public:
    void Find(const SceneObject& object, const SceneObject& top) {
        way_.clear();
        for (const SceneObject* step = &object; step && step != &top; step = step->RawParent()) way_.push_back(step);
        std::ranges::reverse(way_);
    }

    bool IsBefore(const WalkPlace& other) const {
        const auto [mine, theirs] = std::ranges::mismatch(way_, other.way_);
        if (mine == way_.end() || theirs == other.way_.end()) return mine == way_.end() && theirs != other.way_.end();
        // Where the ways part, the one whose object comes first among the children.
        const SceneObject* parent = (*mine)->RawParent();
        if (!parent) return false;
        for (const SceneObject* child : parent->RawChildren()) {
            if (child == *mine) return true;
            if (child == *theirs) return false;
        }
        return false;
    }

private:
    std::vector<const SceneObject*> way_;
};

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

}  // namespace

void MarkParked(const SceneObject& row, bool parked) {
    auto& rows = ParkedRows();
    if (!parked) {
        rows.erase(&row);
        return;
    }
    // Rows that went while parked are let go of now and then.
    if (rows.size() >= 64 && std::has_single_bit(rows.size())) {
        std::erase_if(rows, [](const auto& entry) { return entry.second.lifetime.Object() != entry.first; });
    }
    rows.insert_or_assign(&row, ParkedRow{row.GetLifetime(), row.LocalPosition()});
}

int64_t PanelGeometry::FillCount() {
    return fill_count;
}

bool PanelGeometry::Batch::Takes(const UIWidget& widget) const {
    return widget.GetMaterial() == widget_material && DrawnShader(widget) == widget_shader &&
           widget.GetRenderCallback() == on_render;
}

// Beyond the budget of tests everything counts as covered.
bool PanelGeometry::Batch::Covers(const Rect& area, int& tests) const {
    if (--tests < 0) return true;
    if (areas.empty() || !bounds.Overlaps(area)) return false;
    return std::ranges::any_of(areas, [&](const Rect& drawn) { return --tests < 0 || drawn.Overlaps(area); });
}

void PanelGeometry::Batch::Add(const Rect& area) {
    bounds = areas.empty()
                 ? area
                 : Rect::FromEdges(std::min(bounds.x, area.x), std::min(bounds.y, area.y),
                                   std::max(bounds.XMax(), area.XMax()), std::max(bounds.YMax(), area.YMax()));
    areas.push_back(area);
}

// A panel switched off lists all again when it is switched on.
void PanelGeometry::Comes(UIWidget& widget) {
    if (list_stale_) return;
    if (!panel_.IsActiveAndEnabled() || TooManySwitched(comers_.size() + goers_.size(), entries_.size())) {
        return Relist();
    }
    widget.listed_by_ = &panel_;
    widget.list_index_ = kComing;
    comers_.push_back(&widget);
}

void PanelGeometry::Goes(const UIWidget& widget) {
    if (list_stale_) return;
    const int index = widget.list_index_;
    if (index == kComing) {
        std::erase(comers_, &widget);
        return;
    }
    if (!panel_.IsActiveAndEnabled() || TooManySwitched(comers_.size() + goers_.size(), entries_.size()) ||
        index >= std::ssize(entries_) || entries_[index].widget != &widget) {
        return Relist();
    }
    goers_.push_back(index);
}

// A change is kept while the list or all the quads are stale too, so that the next fill knows whom it has to ask.
void PanelGeometry::MarkChanged(int index) {
    if (index >= std::ssize(entries_)) return;
    entries_[index].alpha_known = false;
    if (std::exchange(entries_[index].changed, true)) return;
    if (!list_stale_ && !quads_stale_) changed_.push_back(index);
}

namespace {

// Stable, and in time linear in their number where the depths lie close together, as they mostly do.
void SortByDepth(std::vector<PanelGeometry::Entry>& entries) {
    using Entry = PanelGeometry::Entry;
    if (std::ranges::is_sorted(entries, {}, &Entry::depth)) return;
    const auto [lowest, highest] = std::ranges::minmax(entries, {}, &Entry::depth);
    const int64_t range = int64_t{highest.depth} - lowest.depth + 1;
    if (range > 64 + 2 * std::ssize(entries)) {
        std::ranges::stable_sort(entries, {}, &Entry::depth);
        return;
    }

    static auto* starts = new std::vector<size_t>;
    static auto* sorted = new std::vector<Entry>;
    starts->assign(static_cast<size_t>(range) + 1, 0);
    for (const Entry& entry : entries) ++(*starts)[static_cast<size_t>(entry.depth - lowest.depth) + 1];
    for (size_t i = 1; i < starts->size(); ++i) (*starts)[i] += (*starts)[i - 1];
    sorted->resize(entries.size());
    for (const Entry& entry : entries) (*sorted)[(*starts)[static_cast<size_t>(entry.depth - lowest.depth)]++] = entry;
    entries.swap(*sorted);
}

}  // namespace

// A widget that stays in the panel keeps where its quads stand, and whether it has changed since.
const std::vector<PanelGeometry::Entry>& PanelGeometry::Entries() {
    if (!list_stale_ && (!comers_.empty() || !goers_.empty())) ListSwitched();
    if (!std::exchange(list_stale_, false)) return entries_;
    comers_.clear();
    goers_.clear();
    quads_stale_ = true;
    std::swap(entries_, old_entries_);
    entries_.clear();
    ListWidgets(panel_.Object(), 1);
    SortByDepth(entries_);

    const Ref<UIPanel> panel = &panel_;
    int index = 0;
    for (Entry& entry : entries_) {
        UIWidget& widget = *entry.widget;
        if (widget.listed_by_ != panel) {
            widget.LeavePanel();
            widget.listed_by_ = panel;
        } else if (widget.list_index_ < std::ssize(old_entries_)) {
            const Entry& old = old_entries_[widget.list_index_];
            if (old.widget == &widget) {
                entry.batch = old.batch;
                entry.first_quad = old.first_quad;
                entry.quad_count = old.quad_count;
                entry.changed = old.changed;
                entry.placed = old.placed;
            }
        }
        widget.list_index_ = index++;
    }
    old_entries_.clear();
    return entries_;
}

// Those switched off leave the list, and those switched on take the places among the rest that a whole listing would
// give them: by depth, and at one depth as a walk down from the panel meets them. Those that stay keep their quads.
void PanelGeometry::ListSwitched() {
    quads_stale_ = true;
    std::ranges::sort(goers_);
    size_t kept = 0;
    auto goer = goers_.begin();
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (goer != goers_.end() && *goer == static_cast<int>(i)) {
            for (; goer != goers_.end() && *goer == static_cast<int>(i); ++goer) {
            }
            continue;
        }
        if (kept != i) entries_[kept] = entries_[i];
        ++kept;
    }
    entries_.resize(kept);
    goers_.clear();

    // Each comer with the place among those that stay before which it goes.
    static auto* placed = new std::vector<std::pair<size_t, Entry>>;
    static auto* comer_place = new WalkPlace;
    static auto* other_place = new WalkPlace;
    placed->clear();
    const SceneObject& top = panel_.Object();
    for (UIWidget* widget : comers_) {
        // Each comes once, and is still the panel's.
        if (widget->listed_by_.Get() != &panel_ || widget->list_index_ != kComing) continue;
        widget->list_index_ = 0;
        const int depth = widget->Depth();
        const auto [first, last] = std::ranges::equal_range(entries_, depth, {}, &Entry::depth);
        comer_place->Find(widget->Object(), top);
        const auto at = std::partition_point(first, last, [&](const Entry& entry) {
            other_place->Find(entry.widget->Object(), top);
            return other_place->IsBefore(*comer_place);
        });
        placed->emplace_back(at - entries_.begin(), Entry{.widget = widget, .depth = depth});
    }
    comers_.clear();
    std::ranges::stable_sort(*placed, [&top](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second.depth != b.second.depth) return a.second.depth < b.second.depth;
        comer_place->Find(a.second.widget->Object(), top);
        other_place->Find(b.second.widget->Object(), top);
        return comer_place->IsBefore(*other_place);
    });

    if (!placed->empty()) {
        std::swap(entries_, old_entries_);
        entries_.clear();
        entries_.reserve(old_entries_.size() + placed->size());
        auto next = placed->begin();
        for (size_t i = 0; i <= old_entries_.size(); ++i) {
            for (; next != placed->end() && next->first == i; ++next) entries_.push_back(next->second);
            if (i < old_entries_.size()) entries_.push_back(old_entries_[i]);
        }
        old_entries_.clear();
    }
    int index = 0;
    for (Entry& entry : entries_) entry.widget->list_index_ = index++;
    for (const auto& [at, comer] : *placed) {
        Entry& entry = entries_[comer.widget->list_index_];
        if (!entry.alpha_known) TakeAlphaFromAbove(entry);
    }
}

const PanelGeometry::Entry* PanelGeometry::ListedHere(const UIWidget& widget) const {
    if (widget.listed_by_.Get() != &panel_ || widget.list_index_ >= std::ssize(entries_)) return nullptr;
    const Entry& entry = entries_[widget.list_index_];
    return entry.widget == &widget ? &entry : nullptr;
}

// What `OuterAlpha` gives, but from the nearest widget above whose alpha from above the list knows, which is one that
// has not changed since it was filled, or another that came and has been given it. Those above it multiply in the same.
void PanelGeometry::TakeAlphaFromAbove(Entry& entry) {
    const SceneObject& top = panel_.Object();
    float alpha = 1;
    for (const SceneObject* above = &entry.widget->Object(); above && above != &top;) {
        const SceneObject* parent = above->RawParent();
        if (parent == &top && StandsParked(*above)) alpha = 0;
        above = parent;
        const UIWidget* outer = above ? above->RawComponent<UIWidget>() : nullptr;
        if (!outer) continue;
        alpha *= outer->Alpha();
        auto* listed = const_cast<Entry*>(ListedHere(*outer));
        if (!listed) continue;
        if (!listed->placed && !listed->alpha_known) TakeAlphaFromAbove(*listed);
        if (listed->alpha_known || (listed->placed && !listed->changed)) {
            alpha *= listed->outer_alpha;
            break;
        }
    }
    entry.outer_alpha = alpha;
    entry.alpha_known = true;
}

WidgetAndPanel WidgetAndPanelOf(const SceneObject& object) {
    return {.widget = object.RawComponent<UIWidget>(), .holds_panel = object.RawComponent<UIPanel>() != nullptr};
}

// Below the panel's own object, one that holds a panel of its own is that panel's. Each widget takes the alpha of
// those above it on the way down, which spares every widget a walk up to the panel.
void PanelGeometry::ListWidgets(const SceneObject& object, float outer_alpha) {
    const auto [widget, holds_panel] = WidgetAndPanelOf(object);
    const bool top = &object == &panel_.Object();
    if (holds_panel && !top) return;
    if (widget && widget->IsActiveAndEnabled()) {
        entries_.push_back({.widget = widget, .depth = widget->Depth(), .outer_alpha = outer_alpha});
    }
    const float inner_alpha = widget ? outer_alpha * widget->Alpha() : outer_alpha;
    for (const SceneObject* child : object.RawChildren()) {
        if (child->ActiveInHierarchy()) ListWidgets(*child, top && StandsParked(*child) ? 0 : inner_alpha);
    }
}

// Nothing above has changed while no object anywhere has gained or lost a component, nor been copied, and the panel
// has not been told of a move. After such a change what was found holds while the objects up to the top are as many
// and none of them has gained or lost a component; a copy that leaves the prototypes has more above it.
void PanelGeometry::FindWhatIsAbove() {
    if (above_version_ == HierarchyVersion()) return;
    const SceneObject* top = panel_.Object().UnchangedUpward(objects_above_, above_stamp_);
    if (!top || top->RawParent()) {
        AlphaSourcesOf(panel_, alpha_sources_);
        clip_sources_.clear();
        for (const UIPanel* panel = &panel_; panel; panel = UIPanel::Find(panel->Object().RawParent())) {
            clip_sources_.push_back(panel);
        }
        objects_above_ = 0;
        for (const SceneObject* object = &panel_.Object(); object; object = object->RawParent()) ++objects_above_;
        above_stamp_ = LatestStamp();
    }
    above_version_ = HierarchyVersion();
    LookedAbove();
}

// The same product as the panel's `FinalAlpha`, without a search of the objects above in every frame.
float PanelGeometry::FinalAlpha() {
    FindWhatIsAbove();
    float alpha = panel_.Alpha();
    for (const UIRect* source : alpha_sources_) alpha *= source->Alpha();
    return alpha;
}

void PanelGeometry::Build() {
    alpha_ = FinalAlpha();
    if (alpha_ < UIRect::kHiddenAlpha) return;
    const bool listed_now = list_stale_;
    Entries();
    // Unseen, it followed no zoom; it is drawn again for the size that it has now.
    if (std::exchange(covered_, false)) last_scale_ = ScreenScale();
    FollowScale();
    if (quads_stale_ || !FillChanged()) FillAll(listed_now);
}

// What changes meanwhile waits in the lists of changes until the panel is built again, but for the widgets switched on
// or off, which take their places in the list, so that none that went is held for long.
void PanelGeometry::PassCovered() {
    covered_ = true;
    if (!list_stale_ && (!comers_.empty() || !goers_.empty())) ListSwitched();
}

bool PanelGeometry::DrawsWhole(const UIWidget& widget, ViewCover& cover) {
    if (WaitsForListing() || widget.listed_by_.Get() != &panel_ || widget.list_index_ >= std::ssize(entries_)) {
        return false;
    }
    const Entry& entry = entries_[widget.list_index_];
    if (entry.widget != &widget || entry.quad_count == 0) return false;
    if (FinalAlpha() < 1 || widget.Alpha() * OuterAlpha(widget) < 1) return false;
    if (std::ranges::any_of(clip_sources_, [](const UIPanel* panel) { return panel->HasClipping(); })) return false;

    const Rect rect = widget.LocalRect();
    const Matrix4& to_world = widget.Object().LocalToWorld();
    cover.layer = DrawLayer();
    cover.render_queue = panel_.StartingRenderQueue();
    cover.corners = {to_world.TransformPoint({rect.x, rect.y, 0}), to_world.TransformPoint({rect.XMax(), rect.y, 0}),
                     to_world.TransformPoint({rect.XMax(), rect.YMax(), 0}),
                     to_world.TransformPoint({rect.x, rect.YMax(), 0})};
    return true;
}

float PanelGeometry::ScreenScale() const {
    return panel_.Object().LocalToWorld().TransformVector(Vector3::Up()).Magnitude() / UIRoot::Scale().y;
}

// Text is drawn for the size that it has on the screen, but not anew in each frame of a zoom.
void PanelGeometry::FollowScale() {
    const float scale = ScreenScale();
    const bool at_rest = std::abs(scale - std::exchange(last_scale_, scale)) < 1e-4f;
    if (!at_rest && pixels_per_unit_ > 0) return;

    const float pixels_per_unit = UIRoot::PixelsPerUnit() * (at_rest ? scale : std::max(scale, 1.0f));
    if (std::abs(pixels_per_unit - pixels_per_unit_) <= 0.02f * pixels_per_unit_) return;
    pixels_per_unit_ = pixels_per_unit;
    quads_stale_ = rewrite_all_ = true;
}

// What the widgets above the widget within the panel multiply its alpha by; 0 below a parked row.
float PanelGeometry::OuterAlpha(const UIWidget& widget) const {
    const SceneObject& top = panel_.Object();
    float alpha = 1;
    for (const SceneObject* above = &widget.Object(); above && above != &top;) {
        const SceneObject* parent = above->RawParent();
        if (parent == &top && StandsParked(*above)) alpha = 0;
        above = parent;
        if (const UIWidget* outer = above ? above->RawComponent<UIWidget>() : nullptr) alpha *= outer->Alpha();
    }
    return alpha;
}

// `alpha` is the widget's own with that of those above it. A hidden widget writes no quads.
QuadWriter& PanelGeometry::Fill(UIWidget& widget, float alpha) const {
    static auto* writer = new QuadWriter;
    if (alpha < UIRect::kHiddenAlpha) {
        writer->Begin({}, 0, 0);
        return *writer;
    }
    const Matrix4 to_panel = RelativeMatrix(widget.Object(), &panel_.Object());
    writer->Begin(to_panel, alpha, pixels_per_unit_ * to_panel.TransformVector(Vector3::Up()).Magnitude());
    ++fill_count;
    if (!LogFailures([&] { widget.OnFill(*writer); })) writer->Begin({}, 0, 0);
    return *writer;
}

void PanelGeometry::OpenBatch(const UIWidget& widget) {
    Batch& batch = batches_.emplace_back();
    if (spare_meshes_.empty()) spare_meshes_.push_back(MakeShared<Mesh>());
    batch.mesh = std::move(spare_meshes_.back());
    spare_meshes_.pop_back();
    if (!spare_areas_.empty()) {
        batch.areas = std::move(spare_areas_.back());
        spare_areas_.pop_back();
    }

    batch.widget_material = batch.material = widget.GetMaterial();
    batch.widget_shader = DrawnShader(widget);
    batch.on_render = widget.GetRenderCallback();
    // A callback may change the material that it is given, so it gets one of its own.
    if (!batch.material && (batch.widget_shader || batch.on_render)) {
        batch.material = MakeShared<Material>(batch.widget_shader);
    }
}

// The latest batch of the widget's material that it can join without being drawn before something that it overlaps
// and that comes earlier in the order; -1 when it needs a new one.
int PanelGeometry::PickBatch(const UIWidget& widget, const QuadWriter& writer, const Rect& area) const {
    int tests = kTestsPerWidget;
    for (int i = static_cast<int>(batches_.size()) - 1; i >= 0; --i) {
        const Batch& batch = batches_[i];
        if (batch.Takes(widget) && batch.quads < kQuadsPerBatch && writer.FitsIn(*batch.mesh)) return i;
        if (batch.Covers(area, tests)) return -1;
    }
    return -1;
}

// Copies the quads of the widgets that keep theirs out of the meshes, with each mesh's textures from
// `kMaxTextures` times its index on, and points each such entry's `first_quad` into the copy.
void PanelGeometry::KeepPlacedQuads(std::vector<Vertex>& kept, std::vector<Shared<Texture>>& textures) {
    kept.clear();
    textures.clear();
    if (rewrite_all_) return;
    textures.resize(batches_.size() * Mesh::kMaxTextures);
    for (size_t i = 0; i < batches_.size(); ++i) {
        std::ranges::copy(batches_[i].mesh->Textures(),
                          textures.begin() + static_cast<ptrdiff_t>(i * Mesh::kMaxTextures));
    }
    for (Entry& entry : entries_) {
        if (!entry.placed || entry.changed) continue;
        const std::span<const Vertex> quads =
            batches_.at(entry.batch)
                .mesh->Vertices()
                .subspan(4 * static_cast<size_t>(entry.first_quad), 4 * static_cast<size_t>(entry.quad_count));
        entry.first_quad = static_cast<int>(kept.size() / 4);
        entry.textures = static_cast<int>(batches_[entry.batch].mesh->Textures().size());
        kept.insert(kept.end(), quads.begin(), quads.end());
    }
}

// A widget that has not changed takes the quads that it wrote before; right after a listing the alphas from above come
// with it. The quads wait in one buffer until every widget has found its draw call, so that each mesh is sized once.
void PanelGeometry::FillAll(bool listed_now) {
    static auto* kept = new std::vector<Vertex>;
    static auto* kept_textures = new std::vector<Shared<Texture>>;
    static auto* waiting = new std::vector<Vertex>;
    static auto* taker = new QuadWriter;
    KeepPlacedQuads(*kept, *kept_textures);
    quads_stale_ = true;
    reordered_ = false;
    changed_.clear();
    for (; !batches_.empty(); batches_.pop_back()) {
        Batch& batch = batches_.back();
        batch.mesh->Clear();
        spare_meshes_.push_back(batch.mesh);
        batch.areas.clear();
        spare_areas_.push_back(std::move(batch.areas));
    }
    waiting->clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        UIWidget& widget = *entry.widget;
        // What has not changed keeps the alpha that it was filled with, as it keeps its quads.
        const bool keeps = entry.placed && !entry.changed && !rewrite_all_;
        const float outer_alpha = listed_now || keeps || entry.alpha_known ? entry.outer_alpha : OuterAlpha(widget);
        QuadWriter* writer = nullptr;
        if (!keeps) {
            const float alpha = widget.Alpha() * outer_alpha;
            if (alpha >= UIRect::kHiddenAlpha) writer = &Fill(widget, alpha);
        } else if (entry.quad_count > 0) {
            const auto quads = std::span(*kept).subspan(4 * static_cast<size_t>(entry.first_quad),
                                                        4 * static_cast<size_t>(entry.quad_count));
            const auto textures = std::span(*kept_textures).subspan(entry.batch * Mesh::kMaxTextures, entry.textures);
            writer = taker;
            if (!taker->Take(quads, textures)) writer = &Fill(widget, widget.Alpha() * outer_alpha);
        }
        const int count = writer ? QuadCount(*writer) : 0;
        if (batches_.empty()) OpenBatch(widget);
        int target = static_cast<int>(batches_.size()) - 1;
        Rect area;
        if (count > 0) {
            area = AreaOf(writer->Vertices());
            const int last = target;
            target = PickBatch(widget, *writer, area);
            if (target < 0) {
                OpenBatch(widget);
                target = last + 1;
            }
            reordered_ = reordered_ || target < last;
            writer->BindTo(*batches_[target].mesh);
            batches_[target].Add(area);
            waiting->insert(waiting->end(), writer->Vertices().begin(), writer->Vertices().end());
        }
        Batch& batch = batches_[target];
        entry = {&widget, widget.Depth(), target, batch.quads, count, false, true, false, 0, outer_alpha, area};
        batch.quads += count;
    }
    kept_textures->clear();

    for (Batch& batch : batches_) batch.mesh->Edit().reserve(4 * static_cast<size_t>(batch.quads));
    auto next = waiting->cbegin();
    for (const Entry& entry : entries_) {
        if (entry.quad_count == 0) continue;
        std::vector<Vertex>& vertices = batches_[entry.batch].mesh->Edit();
        vertices.insert(vertices.end(), next, next + 4 * entry.quad_count);
        next += 4 * entry.quad_count;
    }
    quads_stale_ = rewrite_all_ = false;
}

// False when everything has to be filled anew.
bool PanelGeometry::FillChanged() {
    if (changed_.size() > 16 + entries_.size() / 2) return false;
    for (size_t i = 0; i < changed_.size(); ++i) {
        if (!FillInPlace(changed_[i])) return false;
    }
    changed_.clear();
    return true;
}

bool PanelGeometry::FillInPlace(size_t index) {
    Entry& entry = entries_.at(index);
    entry.outer_alpha = OuterAlpha(*entry.widget);
    QuadWriter& writer = Fill(*entry.widget, entry.widget->Alpha() * entry.outer_alpha);
    const int count = QuadCount(writer);
    if (count == 0 && entry.quad_count == 0) {
        entry.changed = false;
        return true;
    }

    // A widget that cannot be placed here stays marked, so that the whole fill that follows writes it anew.
    Batch& batch = batches_.at(entry.batch);
    if (count > 0 && (!batch.Takes(*entry.widget) || !writer.FitsIn(*batch.mesh))) return false;
    // Where widgets are drawn out of their order, one that spreads may now cover one that it has passed.
    if (reordered_ && count > 0) {
        const Rect area = AreaOf(writer.Vertices());
        const bool within = entry.quad_count > 0 && Inside(area, entry.bounds);
        if (!within && Reorders(index, area)) return false;
        entry.bounds = area;
    }
    writer.BindTo(*batch.mesh);

    std::vector<Vertex>& vertices = batch.mesh->Edit();
    const int growth = count - std::exchange(entry.quad_count, count);
    batch.quads += growth;
    const auto first = [&] { return vertices.begin() + 4 * entry.first_quad; };
    if (growth > 0) vertices.insert(first(), 4 * growth, Vertex());
    if (growth < 0) vertices.erase(first(), first() - 4 * growth);
    std::ranges::copy(writer.Vertices(), first());
    entry.changed = false;

    // Without reordering a batch's widgets stand together in the order.
    for (size_t i = index + 1; growth != 0 && i < entries_.size(); ++i) {
        if (entries_[i].batch == entry.batch) {
            entries_[i].first_quad += growth;
        } else if (!reordered_) {
            break;
        }
    }
    return true;
}

// Whether quads at `area` would overlap a widget that is drawn on the other side of the widget at `index` than the
// order asks.
bool PanelGeometry::Reorders(size_t index, const Rect& area) const {
    const int batch = entries_[index].batch;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& other = entries_[i];
        if (other.quad_count == 0 || i == index) continue;
        const bool swapped = i < index ? other.batch > batch : other.batch < batch;
        if (swapped && other.bounds.Overlaps(area)) return true;
    }
    return false;
}

int PanelGeometry::DrawLayer() const {
    return panel_.Object().Layer();
}

int PanelGeometry::TopRenderQueue() const {
    return panel_.StartingRenderQueue();
}

void PanelGeometry::Draw(DrawList& list) {
    if (alpha_ < UIRect::kHiddenAlpha || batches_.empty()) return;

    std::array<ClipRect, DrawCall::kMaxClips> clips;
    int clip_count = 0;
    FindWhatIsAbove();
    for (const UIPanel* panel : clip_sources_) {
        if (clip_count == DrawCall::kMaxClips) break;
        if (!panel->HasClipping()) continue;
        clips[clip_count++] = {panel->Object().WorldToLocal(), panel->LocalRect(), panel->ClipSoftness()};
    }
    const int queue = panel_.StartingRenderQueue();
    for (const Batch& batch : batches_) {
        if (batch.mesh->QuadCount() == 0) continue;
        DrawCall& call = list.Add(batch.mesh, batch.material, queue, panel_.Object().LocalToWorld());
        call.alpha = alpha_;
        call.on_render = batch.on_render;
        call.clips = clips;
        call.clip_count = clip_count;
    }
}

}  // namespace zqd
