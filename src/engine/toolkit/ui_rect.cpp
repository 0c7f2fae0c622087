/*
 * Places rectangles by anchors and works out their final alpha and their corners. Rectangles that
 * follow in every frame stand in one shared list, which is run through in the frame's anchor
 * phase; others follow when they are enabled or asked to. To follow, a rectangle first lets those
 * it is measured against take their places, then turns its targets into edges in its parent's
 * space and hands the result to FitTo, which a derived class such as UIPanel carries out. Each run
 * has a number of its own, so a rectangle reached in several ways moves once.
 */
#include "engine/toolkit/ui_rect.h"

#include <algorithm>
#include <vector>

#include "engine/scene/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/panel_geometry.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

// Exists only while at least one side has a target; SetAnchor drops it with the last one.
struct UIRect::Anchors {
    std::array<Anchor, 4> sides;
    uint64_t followed_in = 0;  // the last pass, so that each follows once and circles end
};

namespace {

using Side = UIRect::Side;

// Has to keep the order of the enum's numbers: FollowAnchors pairs kSides[i] with the side stored
// at index i.
constexpr Side kSides[] = {Side::Left, Side::Bottom, Side::Right, Side::Top};

std::vector<Ref<UIRect>>& Followers() {
    static auto* followers = new std::vector<Ref<UIRect>>;
    return *followers;
}

// The first pass is 1, so the initial 0 of followed_in matches none.
uint64_t NextPass() {
    static uint64_t pass = 0;
    return ++pass;
}

// The root stands for the whole screen. An object with neither widget nor panel gives an empty
// rectangle at its origin, where the relative part of an anchor has no effect and the absolute
// part counts from that point.
Rect TargetRect(const SceneObject& target) {
    if (target.RawComponent<UIRoot>()) return Rect::FromCenter({}, UIRoot::ViewSize());
    if (const UIWidget* widget = target.RawComponent<UIWidget>()) return widget->LocalRect();
    const UIPanel* panel = target.RawComponent<UIPanel>();
    return panel ? panel->LocalRect() : Rect();
}

// Edges at 10 and 50 give start 10 and length 40. A high edge alone at 50 keeps a length of 30 and
// moves the start to 20. If the edges cross, the length is 0 at the low one; with neither, nothing
// changes.
void FitAxis(std::optional<float> low, std::optional<float> high, float& start, float& length) {
    if (low && high) length = std::max(0.0f, high.value() - low.value());
    if (low) {
        start = low.value();
    } else if (high) {
        start = high.value() - length;
    }
}

}  // namespace

const FrameHook UIRect::kAnchorHook(FramePhase::Anchors, &UIRect::FollowAllAnchors);

ZQD_DESCRIBE(UIRect) {
    info.Setter("alpha", &UIRect::SetAlpha).Setter("anchor_update", &UIRect::SetAnchorUpdate);
    // A rectangle that is already anchored keeps its offsets and its free sides; otherwise the
    // target is taken for the whole rectangle.
    info.Setter<Ref<SceneObject>>("anchor_target", [](UIRect& rect, Ref<SceneObject> target) {
        rect.IsAnchored() ? rect.SetAnchorTarget(target) : rect.SetAnchor(target);
    });
    // "relative absolute", for the present target or else the parent.
    const auto describe_side = [&info](std::string_view name, Side side) {
        info.Setter<Vector2>(name, [side](UIRect& rect, Vector2 place) {
            const Ref<SceneObject> target = rect.GetAnchor(side).target;
            rect.SetAnchor(side, {target ? target : rect.Object().Parent(), place.x, place.y});
        });
    };
    describe_side("anchor_left", Side::Left);
    describe_side("anchor_bottom", Side::Bottom);
    describe_side("anchor_right", Side::Right);
    describe_side("anchor_top", Side::Top);
}

UIRect::UIRect() = default;
UIRect::~UIRect() = default;

void UIRect::SetAlpha(float alpha) {
    alpha = Clamp01(alpha);
    // Compared after clamping, so asking for 1.5 at alpha 1 notifies nobody.
    if (alpha == alpha_) return;
    alpha_ = alpha;
    OnAlphaChanged();
}

namespace {

// Visits what fades the rectangle besides itself: a panel on its own object, then the widgets and
// panels above. When the rectangle is that panel it is left out, or its alpha would count twice.
template <typename Take>
void EachAlphaSource(const UIRect& rect, Take take) {
    const SceneObject& object = rect.Object();
    const UIPanel* own_panel = object.RawComponent<UIPanel>();
    if (own_panel && own_panel != &rect) take(*own_panel);
    for (const SceneObject* above = object.RawParent(); above; above = above->RawParent()) {
        if (const UIWidget* widget = above->RawComponent<UIWidget>()) take(*widget);
        if (const UIPanel* panel = above->RawComponent<UIPanel>()) take(*panel);
    }
}

}  // namespace

// An alpha of 0.5 below a widget at 0.5 and a panel at 0.8 ends as 0.2.
float UIRect::FinalAlpha() const {
    float alpha = alpha_;
    EachAlphaSource(*this, [&](const UIRect& source) { alpha *= source.Alpha(); });
    return alpha;
}

// Lists exactly the factors FinalAlpha multiplies, apart from the rectangle's own alpha. The
// pointers own nothing.
void AlphaSourcesOf(const UIRect& rect, std::vector<const UIRect*>& sources) {
    sources.clear();
    EachAlphaSource(rect, [&](const UIRect& source) { sources.push_back(&source); });
}

// In order: bottom left, top left, top right, bottom right.
std::array<Vector3, 4> UIRect::WorldCorners() const {
    const Rect rect = LocalRect();
    const Matrix4& world = Object().LocalToWorld();
    return {world.TransformPoint({rect.x, rect.y, 0}), world.TransformPoint({rect.x, rect.YMax(), 0}),
            world.TransformPoint({rect.XMax(), rect.YMax(), 0}), world.TransformPoint({rect.XMax(), rect.y, 0})};
}

Vector3 UIRect::WorldCenter() const {
    return Object().TransformPoint(Vector3(LocalRect().Center()));
}

// Only the position is added, so the rectangle's own rotation and scale are left out.
Rect UIRect::RectInParent() const {
    Rect rect = LocalRect();
    rect.x += Object().LocalPosition().x;
    rect.y += Object().LocalPosition().y;
    return rect;
}

UIRect::Anchor UIRect::GetAnchor(Side side) const {
    return anchors_ ? anchors_->sides.at(ToNumber(side)) : Anchor();
}

// A layout box sizes a widget only while it is not anchored.
void UIRect::SetAnchor(Side side, Anchor anchor) {
    const bool was_anchored = IsAnchored();
    if (!anchors_) anchors_ = std::make_unique<Anchors>();
    anchors_->sides.at(ToNumber(side)) = std::move(anchor);
    // Setting a side without a target frees that side; once all are free the rectangle is not
    // anchored any more.
    if (std::ranges::none_of(anchors_->sides, [](const Anchor& each) { return static_cast<bool>(each.target); })) {
        anchors_.reset();
    }
    ListAnchors();
    if (IsAnchored() == was_anchored) return;
    if (LayoutBox* box = Object().RawComponent<LayoutBox>()) box->OnSizeChanged();
}

// The offsets count from the target's matching edges: with a target from 0 to 100, left 10 and
// right -10 give 10 to 90. The rectangle follows only after the last side is set, not from a
// half-changed state.
void UIRect::SetAnchor(const Ref<SceneObject>& target, float left, float bottom, float right, float top) {
    SetAnchor(Side::Left, {target, 0, left});
    SetAnchor(Side::Bottom, {target, 0, bottom});
    SetAnchor(Side::Right, {target, 1, right});
    SetAnchor(Side::Top, {target, 1, top});
    if (IsActiveAndEnabled()) UpdateAnchors();
}

void UIRect::SetAnchorTarget(const Ref<SceneObject>& target) {
    for (const Side side : kSides) {
        const Anchor anchor = GetAnchor(side);
        if (anchor.target) SetAnchor(side, {target, anchor.relative, anchor.absolute});
    }
    if (IsActiveAndEnabled()) UpdateAnchors();
}

void UIRect::SetAnchorUpdate(AnchorUpdate update) {
    anchor_update_ = update;
    ListAnchors();
}

// Only adds, and `listed_` prevents a second entry. FollowAllAnchors removes those that no longer
// follow.
void UIRect::ListAnchors() {
    if (listed_ || !FollowsEveryFrame()) return;
    listed_ = true;
    Followers().push_back(this);
}

bool UIRect::FollowsEveryFrame() const {
    return anchors_ && anchor_update_ == AnchorUpdate::EveryFrame && IsActiveAndEnabled();
}

// Takes a new pass, so it works even if the rectangle has already followed in this frame.
void UIRect::UpdateAnchors() {
    if (anchors_) FollowAnchors(NextPass());
}

void UIRect::UpdateAnchorsUnder(const SceneObject& object) {
    for (const Ref<UIRect>& rect : object.GetComponentsInChildren<UIRect>()) {
        if (rect) rect->UpdateAnchors();
    }
}

void UIRect::FollowAllAnchors() {
    std::vector<Ref<UIRect>>& followers = Followers();
    // The test also renews `listed_`: a rectangle that is dropped here gets false and can be
    // listed again later.
    std::erase_if(followers, [](const Ref<UIRect>& rect) {
        if (rect) rect->listed_ = rect->FollowsEveryFrame();
        return !rect || !rect->listed_;
    });
    const uint64_t pass = NextPass();
    // A listener to a change of size may add to the list.
    for (size_t i = 0; i < followers.size(); ++i) {
        if (UIRect* rect = followers[i].Get()) rect->FollowAnchors(pass);
    }
}

// What a rectangle is measured against has to be in its own place first.
void UIRect::FollowAnchorsAbove(const SceneObject* object, uint64_t pass) {
    // Stops at the nearest one that follows in every frame, beginning with the object itself. That
    // one looks further up in its own turn, so the whole chain settles from the top down.
    for (; object; object = object->RawParent()) {
        UIRect* rect = object->RawComponent<UIRect>();
        if (rect && rect->FollowsEveryFrame()) return rect->FollowAnchors(pass);
    }
}

void UIRect::FollowAnchors(uint64_t pass) {
    // The mark is set before anything else is followed. Two rectangles anchored to each other
    // therefore end at the one already marked instead of recursing without end.
    if (!anchors_ || std::exchange(anchors_->followed_in, pass) == pass) return;
    // A copy, because moving the rectangles above may set off listeners that change or drop the
    // anchors.
    const std::array<Anchor, 4> sides = anchors_->sides;
    FollowAnchorsAbove(Object().RawParent(), pass);

    std::array<std::optional<float>, 4> edges;
    const SceneObject* measured = nullptr;
    Rect target;
    for (size_t i = 0; i < sides.size(); ++i) {
        const Anchor& anchor = sides[i];
        if (!anchor.target) continue;
        // Successive sides with the same target share one measurement.
        if (anchor.target.Get() != measured) {
            measured = anchor.target.Get();
            FollowAnchorsAbove(measured, pass);
            const Matrix4 to_parent = RelativeMatrix(*measured, Object().RawParent());
            if (to_parent.m[15] == 0) return;  // the parent is scaled to nothing
            target = TransformRect(to_parent, TargetRect(*measured));
        }
        const bool across = kSides[i] == Side::Left || kSides[i] == Side::Right;
        // With a target from 100 to 300, relative 0.5 and absolute -10 give an edge at 190.
        edges[i] = anchor.absolute +
                   (across ? target.x + target.width * anchor.relative : target.y + target.height * anchor.relative);
    }

    const Rect present = RectInParent();
    Rect rect = present;
    FitAxis(edges[ToNumber(Side::Left)], edges[ToNumber(Side::Right)], rect.x, rect.width);
    FitAxis(edges[ToNumber(Side::Bottom)], edges[ToNumber(Side::Top)], rect.y, rect.height);
    // A rectangle that is already in place is left alone, so following in every frame costs no new
    // layout while nothing moves.
    if (rect != present) FitTo(rect);
}

// Follows once in either mode; ListAnchors adds only those that are to go on in every frame.
void UIRect::OnEnabled() {
    ListAnchors();
    UpdateAnchors();
}

void UIRect::OnCopied(const Component& source, const CloneMap& map) {
    const auto& original = static_cast<const UIRect&>(source);
    alpha_ = original.alpha_;
    anchor_update_ = original.anchor_update_;
    if (!original.anchors_) return;
    anchors_ = std::make_unique<Anchors>(*original.anchors_);
    // Each target passes through the map, which says what the copy is to follow. The copy is not
    // listed yet; that happens when it is enabled.
    for (Anchor& anchor : anchors_->sides) anchor.target = map(anchor.target);
}

}  // namespace zqd
