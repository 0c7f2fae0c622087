// When a layout is worked out.
#include "engine/templates/layout_box.h"

#include <algorithm>
#include <optional>

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/move_marks.h"
#include "engine/templates/layout_changes.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {
namespace {

// Listeners of a size may change the layout again; what is left after so many rounds waits for the next frame.
constexpr int kMaxRounds = 8;

std::vector<Ref<LayoutBox>> queue;
// Anchored boxes whose target has no box that would tell them of a change.
std::vector<Ref<LayoutBox>> watchers;
// Of those, the ones that read a widget's or a panel's rectangle on their way up, and what the others read as it stood
// when all were last looked at.
std::vector<Ref<LayoutBox>> watchers_of_shapes;
struct Followed {
    uint64_t changes = 0;
    uint64_t hierarchy = 0;
    Vector2 view;
    bool operator==(const Followed&) const = default;
};
std::optional<Followed> followed;
bool laying_out = false;
int copying_laid_out = 0;
std::vector<Ref<LayoutBox>> fresh_copies;
// Copies moved off after their copying, which keep their layout if switched on before the next flush.
std::vector<Ref<LayoutBox>> kept_until_flush;

const FrameHook kHook(FramePhase::Layout, &LayoutBox::Flush);

int DepthOf(const SceneObject& object) {
    return object.RawParent() ? 1 + DepthOf(*object.RawParent()) : 0;
}

using DepthAndBox = std::pair<int, Ref<LayoutBox>>;

// Lists that a flush keeps for the next one, cleared but with their room; a flush inside a flush takes its own.
std::vector<std::vector<Ref<LayoutBox>>> spare_queues;
std::vector<std::vector<DepthAndBox>> spare_orders;
std::vector<std::vector<size_t>> spare_counts;

template <class T>
class Scratch {
public:
    explicit Scratch(std::vector<std::vector<T>>& spares) : spares_(spares) {
        if (spares.empty()) return;
        list_ = std::move(spares.back());
        spares.pop_back();
    }
    ~Scratch() {
        list_.clear();
        spares_.push_back(std::move(list_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    std::vector<std::vector<T>>& spares_;
    std::vector<T> list_;
};

// By depth, and at each depth in the order they came: a stable order by depth, counted out.
void OrderByDepth(std::vector<DepthAndBox>& boxes, int deepest) {
    Scratch<size_t> starts(spare_counts);
    starts->assign(static_cast<size_t>(deepest) + 2, 0);
    for (const DepthAndBox& entry : boxes) ++(*starts)[entry.first + 1];
    for (size_t depth = 1; depth < starts->size(); ++depth) (*starts)[depth] += (*starts)[depth - 1];
    Scratch<DepthAndBox> ordered(spare_orders);
    ordered->resize(boxes.size());
    for (DepthAndBox& entry : boxes) (*ordered)[(*starts)[entry.first]++] = std::move(entry);
    boxes.swap(*ordered);
}

}  // namespace

void ParseField(std::string_view text, Insets& value) {
    const List<float> n = ParseNumbers(text);
    if (n.IsEmpty() || n.Count() == 3 || n.Count() > 4) throw Error("One, two or four numbers are needed");
    value = {n[0], n[1 % n.Count()], n[2 % n.Count()], n[3 % n.Count()]};
}

ZQD_DESCRIBE(LayoutBox) {
    ZQD_FIELDS(layout_, padding_, gap_, align_, justify_);
    ZQD_FIELDS(anchor_, anchor_to_, margin_, offset_, grow_, align_self_, min_width_, min_height_);
    ZQD_COPIED_FIELDS(automatic_, resting_scale_, placed_at_, settled_, settled_rect_, own_text_limit_, anchor_area_,
                      known_parent_, taking_room_);
}

void LayoutBox::SetAutomaticSize(bool width, bool height) {
    automatic_ = {width, height};
    Invalidate();
}

void LayoutBox::SetGap(float gap) {
    if (gap_ == gap) return;
    gap_ = gap;
    Invalidate();
}

void LayoutBox::TakeRestingScale() {
    const Vector3 scale = Object().LocalScale();
    resting_scale_ = {scale.x > 0 ? scale.x : 1, scale.y > 0 ? scale.y : 1};
}

LayoutBox::CopyingLaidOut::CopyingLaidOut() : queued_before_(queue.size()) {
    ++copying_laid_out;
}

LayoutBox::CopyingLaidOut::~CopyingLaidOut() {
    End();
}

void LayoutBox::CopyingLaidOut::End() {
    if (std::exchange(ended_, true) || --copying_laid_out > 0) return;
    for (const Ref<LayoutBox>& box : fresh_copies) {
        if (box) box->fresh_copy_ = false;
    }
    // Its room stays for the next copy.
    fresh_copies.clear();
}

// What the copy holds was queued after the copying began.
void LayoutBox::CopyingLaidOut::LayOut(const SceneObject& copy) {
    End();
    FlushUnder(copy, queued_before_);
}

void LayoutBox::KeepCopiedLayoutUntilFlush(const SceneObject& copy) {
    if (copy.ActiveInHierarchy()) return;
    LayoutBox* box = copy.RawComponent<LayoutBox>();
    if (box && box->settled_ && !std::exchange(box->fresh_copy_, true)) kept_until_flush.emplace_back(box);
    for (const SceneObject* child : copy.RawChildren()) KeepCopiedLayoutUntilFlush(*child);
}

void LayoutBox::OnCopied(const Component& source, const CloneMap& map) {
    const auto& original = static_cast<const LayoutBox&>(source);
    TakeWhatWasFound(original, map);
    if (copying_laid_out == 0 || !original.settled_) return;
    fresh_copy_ = true;
    fresh_copies.emplace_back(this);
}

void LayoutBox::OnCreated() {
    // What a copy took from its original is not searched again.
    FindShape();
    if (widget_) widget_->box_follows_size_ = true;
}

void LayoutBox::OnDestroyed() {
    if (UIWidget* widget = Object().RawComponent<UIWidget>()) widget->box_follows_size_ = false;
}

void LayoutBox::OnEnabled() {
    OnTransformChanged(Object());
    if (!KeepsCopiedLayout()) return Invalidate();
    WatchAnchorTarget();
}

// A pass would put it where its original was put, as long as the rectangles that it reads are those that the original
// read: its own, unless something has changed it since, those inside the copy, and the one that it follows.
bool LayoutBox::KeepsCopiedLayout() {
    if (!fresh_copy_ || !settled_) return false;
    FindShape();
    if (ShapeRect() != settled_rect_) return false;
    if (IsAnchored()) {
        if (AnchorArea() != anchor_area_) return false;
        // Where it stands is where a pass under this parent would put it, as its new parent asked.
        known_parent_ = Object().Parent();
        queued_ = false;
        return true;
    }
    // A new child of a row or a column outside the copy takes its place there.
    return !IsInFlow() || ParentBox()->fresh_copy_;
}

// Code puts a new or reused item at its parent's origin and expects it to be lined up, so that is no shift to keep.
// A scrolling panel passes through the origin by chance.
void LayoutBox::OnTransformChanged(const SceneObject& source) {
    if (laying_out || &source != &Object() || source.LocalPosition().XY() != Vector2()) return;
    if (placed_at_[kAcross].value_or(0) == 0 && placed_at_[kDown].value_or(0) == 0) return;
    if (source.RawComponent<UIPanel>()) return;
    LayoutChanged();
    placed_at_ = {};
    Invalidate();
}

// What an anchored box follows inside the moved object stays where it was, and so does the box. The widget that one
// anchored to its parent follows is the first above it, so one below a widget that moved along need not look.
void LayoutBox::OnParentChanged(const SceneObject& moved) {
    if (IsAnchored() && anchor_to_ == AnchorTarget::Parent && (MarksAbove() & kMovedWithWidget)) return;
    if (IsAnchored() && !FollowsBeyond(moved)) return;
    LayoutChanged();
    steps_version_ = 0;
    if (!IsAnchored()) return;
    // Unchanged itself, it waits for the pass to see whether it would be put anywhere else.
    if (!settled_ || !IsActiveAndEnabled()) return Invalidate();
    WatchAnchorTarget();
    Queue();
}

// A box whose rectangle is its own places each anchored child alone, so only the children new to it need a place:
// laying it out again would lay out again all that it holds, a whole page below the shell's roots. The same holds for
// a container that keeps its size whatever it holds, as long as its line keeps the children that take room in it, and
// for any child of a stack that keeps its size.
void LayoutBox::OnChildrenChanged() {
    const bool keeps_line = IsContainer() && settled_ && IsActiveAndEnabled() && KeepsItsSize();
    if (IsContainer() ? !keeps_line : !HasOwnRect()) return Invalidate();
    if (!IsActiveAndEnabled()) return;
    int taking_room = 0;
    bool new_in_line = false;
    for (int i = 0; i < Object().ChildCount(); ++i) {
        SceneObject& child = Object().Child(i);
        if (child.IsDestroying()) continue;
        LayoutBox* box = child.RawComponent<LayoutBox>();
        if (box && !box->Enabled()) continue;
        if (box && box->IsAnchored()) {
            if (box->known_parent_.Get() != &Object()) box->Queue();
        } else if (IsContainer()) {
            taking_room += child.ActiveSelf() ? 1 : 0;
            new_in_line = new_in_line || !box || box->IsNewIn(Object());
        }
    }
    if (layout_ == Direction::Stack) {
        if (new_in_line) QueueNewInLine();
    } else if (taking_room != taking_room_ || new_in_line) {
        Invalidate();
    }
}

void LayoutBox::OnSizeChanged() {
    if (!resizing_) Invalidate();
}

// A label that shrinks or cuts its text tells of no change of size, but a width that follows its text reads it, and so
// does a height that follows the text of a label of a given width.
void LayoutBox::OnTextChanged() {
    if (resizing_) return;
    FindShape();
    const bool width_reads = IsAutomatic(kAcross) && !SelfSizingLabel(kAcross);
    const bool height_reads = IsAutomatic(kDown) && !IsAutomatic(kAcross) && !SelfSizingLabel(kDown);
    if (width_reads || height_reads) Invalidate();
}

LayoutBox* LayoutBox::ParentBox() const {
    const SceneObject* parent = Object().RawParent();
    return parent ? parent->RawComponent<LayoutBox>() : nullptr;
}

bool LayoutBox::IsInFlow() const {
    const LayoutBox* parent = IsAnchored() ? nullptr : ParentBox();
    return parent && parent->IsContainer();
}

bool LayoutBox::MustWatchAnchorTarget() const {
    if (!IsAnchored() || !IsActiveAndEnabled()) return false;
    if (anchor_to_ == AnchorTarget::Screen) return true;
    const AnchorSteps& above = StepsAbove();
    return above.empty() || !above.front().box || !above.front().widget;
}

// Whether the objects that it reads on its way up reach above `moved`. Inside the moved object they are the same
// before and after the move.
bool LayoutBox::FollowsBeyond(const SceneObject& moved) const {
    const AnchorSteps& above = StepsAbove();
    // Without a widget at its end the way leads to the top.
    if (above.empty() || !above.back().widget) return true;
    const SceneObject* object = &Object();
    for (size_t step = 0; step < above.size(); ++step, object = object->RawParent()) {
        if (object == &moved) return true;
    }
    return false;
}

void LayoutBox::Invalidate() {
    LayoutChanged();
    settled_ = false;
    if (!IsActiveAndEnabled()) return;
    WatchAnchorTarget();
    if (!IsInFlow()) return Queue();
    LayoutBox& parent = *ParentBox();
    parent.PlacesChildrenAlone() ? parent.QueueNewInLine() : parent.Invalidate();
}

void LayoutBox::WatchAnchorTarget() {
    if (!watching_ && MustWatchAnchorTarget()) {
        LayoutChanged();
        watching_ = true;
        watchers.emplace_back(this);
    }
}

void LayoutBox::Queue() {
    LayoutChanged();
    if (!std::exchange(queued_, true)) queue.emplace_back(this);
}

// Unless a whole pass waits already.
void LayoutBox::QueueNewInLine() {
    if (!queued_) new_in_line_ = true;
    Queue();
}

// A child that is off and has changed since the last pass is laid out when it is switched on.
bool LayoutBox::IsNewIn(const SceneObject& parent) const {
    return known_parent_.Get() != &parent || (!settled_ && Object().ActiveSelf());
}

bool LayoutBox::HasOwnRect() const {
    return IsAnchored() || Object().RawComponent<UIWidget>() || Object().RawComponent<UIPanel>();
}

void LayoutBox::FollowAnchorTargets() {
    // Whether its anchor area comes from a widget or a panel above it, which change without telling it, rather than
    // from the places that layouts gave the boxes on the way up and the view's size alone.
    const auto reads_shapes = [](const LayoutBox& box) {
        return box.anchor_to_ == AnchorTarget::Parent &&
               std::ranges::any_of(box.StepsAbove(), [](const AnchorStep& step) { return step.widget || step.panel; });
    };
    std::erase_if(watchers,
                  [](const Ref<LayoutBox>& box) { return !box || !(box->watching_ = box->MustWatchAnchorTarget()); });
    const Followed now{LayoutChanges(), HierarchyVersion(), UIRoot::ViewSize()};
    if (followed == now) {
        for (const Ref<LayoutBox>& box : watchers_of_shapes) {
            if (box && box->watching_ && box->AnchorArea() != box->anchor_area_) box->Invalidate();
        }
        return;
    }
    watchers_of_shapes.clear();
    for (const Ref<LayoutBox>& box : watchers) {
        if (reads_shapes(*box)) watchers_of_shapes.push_back(box);
        if (box->AnchorArea() != box->anchor_area_) box->Invalidate();
    }
    followed = now;
}

void LayoutBox::Flush() {
    if (laying_out) return;
    for (const Ref<LayoutBox>& box : kept_until_flush) {
        if (box) box->fresh_copy_ = false;
    }
    kept_until_flush.clear();
    for (int round = 0; round < kMaxRounds; ++round) {
        FollowAnchorTargets();
        if (queue.empty()) return;
        Scratch<Ref<LayoutBox>> queued(spare_queues);
        queued->swap(queue);
        LayOutQueued(*queued);
    }
}

void LayoutBox::FlushUnder(const SceneObject& top, size_t from) {
    if (laying_out) return;
    for (int round = 0; round < kMaxRounds; ++round) {
        from = std::min(from, queue.size());
        const auto inside =
            std::ranges::partition(queue.begin() + static_cast<ptrdiff_t>(from), queue.end(),
                                   [&](const Ref<LayoutBox>& box) { return !box || !box->Object().IsChildOf(top); });
        if (inside.empty()) return;
        Scratch<Ref<LayoutBox>> queued(spare_queues);
        queued->assign(inside.begin(), inside.end());
        queue.erase(inside.begin(), inside.end());
        LayOutQueued(*queued);
    }
}

// Outer boxes first: they take those that they reach off the queue.
void LayoutBox::LayOutQueued(const std::vector<Ref<LayoutBox>>& queued) {
    Scratch<DepthAndBox> boxes(spare_orders);
    bool in_order = true;
    int deepest = 0;
    for (const Ref<LayoutBox>& box : queued) {
        if (!box) continue;
        const int depth = DepthOf(box->Object());
        in_order = in_order && depth >= deepest;
        deepest = std::max(deepest, depth);
        boxes->emplace_back(depth, box);
    }
    if (!in_order) OrderByDepth(*boxes, deepest);
    for (const auto& [depth, box] : *boxes) {
        // One laid out before it may have taken it away.
        if (!box || !std::exchange(box->queued_, false) || box->IsInFlow()) continue;
        if (std::exchange(box->new_in_line_, false) && box->settled_) {
            box->PlaceNewInLine();
        } else if (!box->settled_ || !box->StandsAsPlaced()) {
            box->LayOut();
        }
    }
}

// An anchored box that has not changed since its last pass, queued because it moved: a pass would put it where it
// stands as long as what it is anchored to has the same rectangle in its new place and nothing has moved it since.
bool LayoutBox::StandsAsPlaced() {
    if (!IsAnchored() || !placed_at_[kAcross] || !placed_at_[kDown]) return false;
    FindShape();
    if (ShapeRect() != settled_rect_ || AnchorArea() != anchor_area_) return false;
    const Vector3 at = Object().LocalPosition();
    if (at.x != *placed_at_[kAcross] || at.y != *placed_at_[kDown]) return false;
    known_parent_ = Object().Parent();
    return true;
}

void LayoutBox::LayOutUnder(const SceneObject& object, Inactive switched_off) {
    LayoutBox* box = object.RawComponent<LayoutBox>();
    if (box && !box->IsInFlow()) box->LayOut();
    for (const Ref<SceneObject>& child : object.Children()) {
        if (switched_off == Inactive::Include || child->ActiveSelf()) LayOutUnder(*child, switched_off);
    }
}

// All widths are settled before any height, since a text's height depends on its width.
void LayoutBox::LayOut() {
    const bool was_laying_out = std::exchange(laying_out, true);
    LogFailures([this] {
        for (Axis axis : {kAcross, kDown}) {
            if (IsAnchored()) {
                PlaceAtAnchor(axis);
                continue;
            }
            Measure(axis, false);
            Resize(axis, natural_[axis]);
            PlaceChildren(axis);
        }
        settled_rect_ = ShapeRect();
    });
    laying_out = was_laying_out;
}

// Each child of a stack has the room inside its padding. What is new in the line is measured and placed as a whole pass
// would, one axis after the other; the others and the anchored children stay as they are.
void LayoutBox::PlaceNewInLine() {
    const bool was_laying_out = std::exchange(laying_out, true);
    LogFailures([this] {
        FindShape();
        CollectChildren();
        std::erase_if(flow_, [this](const LayoutBox* child) { return !child->IsNewIn(Object()); });
        for (Axis axis : {kAcross, kDown}) {
            for (LayoutBox* child : flow_) {
                const Fit fit = FitOf(*child, axis);
                child->Measure(axis, fit.stretches);
                child->Place(axis, SpanOf(OwnRect(), axis, padding_), fit);
            }
        }
    });
    laying_out = was_laying_out;
}

}  // namespace zqd
