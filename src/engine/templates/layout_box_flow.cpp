// Measuring and placing, one axis at a time.
#include <algorithm>

#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"

namespace zqd {
namespace {

using Align = LayoutBox::Align;
using Anchor = LayoutBox::Anchor;

// Across and down.
std::array<Align, 2> AlignsOf(Anchor anchor) {
    using enum Align;
    // The pair is indexed by Axis, across first, so AlignsOf(anchor)[kDown] is the second value.
    // Anchor::None falls to the default with Center, so it never counts as stretching.
    switch (anchor) {
        case Anchor::TopLeft: return {Start, Start};
        case Anchor::Top: return {Center, Start};
        case Anchor::TopRight: return {End, Start};
        case Anchor::Left: return {Start, Center};
        case Anchor::Right: return {End, Center};
        case Anchor::BottomLeft: return {Start, End};
        case Anchor::Bottom: return {Center, End};
        case Anchor::BottomRight: return {End, End};
        case Anchor::Fill: return {Stretch, Stretch};
        case Anchor::FillTop: return {Stretch, Start};
        case Anchor::FillBottom: return {Stretch, End};
        case Anchor::FillLeft: return {Start, Stretch};
        case Anchor::FillRight: return {End, Stretch};
        case Anchor::FillWidth: return {Stretch, Center};
        case Anchor::FillHeight: return {Center, Stretch};
        default: return {Center, Center};
    }
}

// The share of the spare room that lies before an object.
float ShareBefore(Align align) {
    // Stretch shares the half with Center, so an object that can't fill its room, such as one with
    // a fixed size, ends up in the middle of it.
    return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
}

// A text that is offered more room than it needs stands where it would in a label of that size.
float ShareBefore(const UILabel& label, bool across) {
    if (across) {
        const UILabel::Alignment alignment = label.GetAlignment();
        if (alignment == UILabel::Alignment::Automatic) return label.PivotOffset().x;
        return alignment == UILabel::Alignment::Left ? 0 : alignment == UILabel::Alignment::Right ? 1 : 0.5f;
    }
    const UILabel::VerticalAlignment alignment = label.GetVerticalAlignment();
    // Shares count from the top while the pivot counts upwards, hence the flip: a pivot at y = 1
    // gives 0, the top of the room.
    if (alignment == UILabel::VerticalAlignment::Automatic) return 1 - label.PivotOffset().y;
    return alignment == UILabel::VerticalAlignment::Top      ? 0
           : alignment == UILabel::VerticalAlignment::Bottom ? 1
                                                             : 0.5f;
}

float Before(const Insets& insets, bool across) {
    return across ? insets.left : insets.top;
}

float BothSides(const Insets& insets, bool across) {
    return across ? insets.left + insets.right : insets.top + insets.bottom;
}

bool TakesRoom(const LayoutBox* box) {
    return box->Object().ActiveSelf();
}

}  // namespace

// Growing, a minimum and stretching each ask for a length to be set, and a container needs a room
// to divide among its children. A plain anchor such as TopLeft only needs a point.
bool LayoutBox::NeedsRectangle() const {
    const auto [across, down] = AlignsOf(anchor_);
    return IsContainer() || grow_ > 0 || min_width_ > 0 || min_height_ > 0 || across == Align::Stretch ||
           down == Align::Stretch;
}

bool LayoutBox::KeepsItsSize() {
    // This may be asked outside a pass, when the cached widget, label and panel could be out of
    // date.
    FindShape();
    if (IsInFlow() || !(widget_ || panel_ || IsAnchored())) return false;
    const std::array<Align, 2> aligns = AlignsOf(anchor_);
    for (Axis axis : {kAcross, kDown}) {
        const bool stretched = IsAnchored() && aligns[axis] == Align::Stretch;
        // An automatic side without a label follows the children, so a change in them could resize
        // the box. A label takes its size from its text, and a stretched anchor from its area.
        if (IsAutomatic(axis) && !label_ && !stretched) return false;
    }
    return true;
}

bool LayoutBox::PlacesChildrenAlone() {
    // The box must also have been laid out since it was last marked, since the room handed to a
    // single child is read from the rectangle that the last pass left. The cheap tests come first,
    // before the shape is looked up.
    return layout_ == Direction::Stack && settled_ && Enabled() && KeepsItsSize();
}

LayoutBox::Span LayoutBox::SpanOf(const Rect& rect, Axis axis, const Insets& inset) {
    // Positions grow upwards but spans run downwards, so the top edge becomes the start with its
    // sign turned: y from 10 to 40 gives a start of -40 and a length of 30.
    const Span whole = axis == kAcross ? Span{rect.x, rect.width} : Span{-rect.YMax(), rect.height};
    return whole.Inside(inset, axis);
}

LayoutBox::Span LayoutBox::Span::Inside(const Insets& inset, Axis axis) const {
    // Insets wider than the span leave a length of zero, never a negative one, though the start
    // still moves in by the full inset.
    return {start + Before(inset, axis == kAcross), std::max(length - BothSides(inset, axis == kAcross), 0.f)};
}

void LayoutBox::CollectChildren() {
    flow_.clear();
    anchored_.clear();
    taking_room_ = 0;
    for (int i = 0; i < Object().ChildCount(); ++i) {
        SceneObject& child = Object().Child(i);
        if (child.IsDestroying()) continue;
        LayoutBox* box = child.RawComponent<LayoutBox>();
        // A container gives a box to each child that lacks one, as only boxes can be measured and
        // placed. The scale the child has at that moment becomes the one it takes up room at.
        if (!box && IsContainer()) {
            box = child.AddComponent<LayoutBox>().Get();
            box->TakeRestingScale();
        }
        if (!box || !box->Enabled()) continue;
        if (box->IsAnchored()) {
            anchored_.push_back(box);
        } else if (IsContainer()) {
            flow_.push_back(box);
            // Children that are switched off stay in the line, to be measured and placed too, but
            // aren't counted here.
            taking_room_ += TakesRoom(box) ? 1 : 0;
        }
    }
}

bool LayoutBox::RunsAlong(Axis axis) const {
    return layout_ == (axis == kAcross ? Direction::Row : Direction::Column);
}

LayoutBox::Fit LayoutBox::FitOf(const LayoutBox& child, Axis axis) const {
    if (RunsAlong(axis)) return {Align::Center, child.grow_ > 0, child.grow_ > 0};
    const Align usual = align_.value_or(layout_ == Direction::Row ? Align::Center : Align::Stretch);
    const Align align = child.align_self_.value_or(usual);
    // The container's default stretch spares a child whose side isn't automatic, which is then
    // centered at its own size. A child that asks for Stretch itself is stretched even so.
    return {align, align == Align::Stretch && (child.automatic_[axis] || child.align_self_), true};
}

// The room that the object takes up in its parent at a length of its own.
float LayoutBox::OuterLength(Axis axis, float length) const {
    // Margins are in the parent's units and so aren't scaled: a length of 100 at scale 0.5 with
    // margins of 10 on both sides takes 70.
    return length * resting_scale_[axis] + BothSides(margin_, axis == kAcross);
}

float LayoutBox::Minimum(Axis axis) const {
    return axis == kAcross ? min_width_ : min_height_;
}

void LayoutBox::Measure(Axis axis, bool stretched) {
    // The axis across must be measured first: it gathers the shape and the children that measuring
    // down and both placings then use.
    if (axis == kAcross) {
        FindShape();
        CollectChildren();
        queued_ = false;
        new_in_line_ = false;
        settled_ = true;
    }
    const float content = MeasureContent(axis);
    measured_rect_ = OwnRect();
    float length = SpanOf(measured_rect_, axis).length;
    if (const UILabel* label = SelfSizingLabel(axis)) {
        // A text that an earlier pass wrapped asks for its full width again.
        const bool confined = axis == kAcross && own_text_limit_ && (label->LineCount() > 1 || label->IsTextCut());
        // The limit measured with is the label's own from before any wrapping, as the present one
        // was set by the last pass and would keep the text from ever widening again.
        if (confined) length = std::ceil(label->MeasureText(*own_text_limit_).x);
    } else if (IsAutomatic(axis) && label_) {
        const Vector2 text = label_->MeasureText();
        length = std::ceil(axis == kAcross ? text.x : text.y);
        // A label that shrinks or cuts its text does so within its greatest width.
        if (axis == kAcross && label_->MaxWidth() > 0)
            length = std::min(length, static_cast<float>(label_->MaxWidth()));
    } else if (IsAutomatic(axis) && (IsContainer() || stretched)) {
        length = content;
    }
    natural_[axis] = std::max(length, Minimum(axis));
}

float LayoutBox::MeasureContent(Axis axis) {
    float fixed = 0, growth = 0, unit = 0, longest = 0;
    int count = 0;
    for (LayoutBox* child : flow_) {
        child->Measure(axis, FitOf(*child, axis).stretches);
        if (!TakesRoom(child)) continue;
        const float length = child->OuterLength(axis, child->natural_[axis]);
        longest = std::max(longest, length);
        if (child->grow_ > 0) {
            growth += child->grow_;
            // The unit has to satisfy the most demanding child. With lengths 30 and 80 and grow 1
            // and 2, it is max(30, 40) = 40, so the two take 40 and 80 and neither falls short.
            unit = std::max(unit, length / child->grow_);
        } else {
            fixed += length;
        }
        if (count++ > 0) fixed += gap_;
    }
    // Rounded up because Resize rounds to the nearest whole number, which could otherwise cut
    // 100.3 down to 100 and leave the content too little room.
    return std::ceil((RunsAlong(axis) ? fixed + growth * unit : longest) + BothSides(padding_, axis == kAcross));
}

void LayoutBox::Place(Axis axis, Span room, Fit fit) {
    const bool across = axis == kAcross;
    const float scale = resting_scale_[axis];
    room = room.Inside(margin_, axis);

    UILabel* label = SelfSizingLabel(axis);
    // The wrapping across decides how many lines there are, so the height may only be measured
    // after this.
    if (label && across && fit.wraps_text) WrapText(*label, room.length / scale);
    // The room is in the parent's units and the length in the object's own: a room of 200 at a
    // resting scale of 0.5 asks for a length of 400.
    float length = fit.stretches ? std::max(room.length / scale, Minimum(axis)) : natural_[axis];
    // A label whose width follows its text and that shrinks or cuts it does so within the room that it is offered.
    if (across && fit.wraps_text && !label && label_ && IsAutomatic(kAcross)) {
        length = std::min(length, std::max(room.length / scale, Minimum(axis)));
    }
    Resize(axis, length);

    // Nothing that a pass does between measuring and placing an object changes the bounds of what lies below it.
    const Span own = SpanOf(widget_ || panel_ ? OwnRect() : measured_rect_, axis);
    float share = ShareBefore(fit.align);
    if (label) {
        // It keeps its own size, inside the place that another widget would fill.
        const float filled = fit.stretches ? room.length : std::max(own.length, Minimum(axis)) * scale;
        // With a room of 200, a text 60 wide, a minimum of 100 and Center, the place runs from 50
        // to 150; a left-aligned text then starts at 50, not at 70.
        room = {room.start + (room.length - filled) * share, filled};
        share = ShareBefore(*label, across);
    }
    // Subtracting the rectangle's own start turns an edge into a position. A room from 10 to 110
    // and a centered rectangle from -20 to 20 give 10 + 30 + 20 = 60.
    const float coordinate = room.start + (room.length - own.length * scale) * share - own.start * scale;
    // Down is negated back into a position that grows upwards, so a positive vertical offset
    // raises the object.
    MoveTo(axis, across ? coordinate + offset_.x : offset_.y - coordinate);
    // Down is the second axis, so only now are both the width and the height final.
    if (axis == kDown) settled_rect_ = ShapeRect();
    PlaceChildren(axis);
}

void LayoutBox::PlaceAtAnchor(Axis axis) {
    const Align align = AlignsOf(anchor_)[axis];
    const bool stretches = align == Align::Stretch;
    // Read anew for each axis, since the parent's height may still change after the pass across.
    anchor_area_ = AnchorArea();
    // MeasureContent covers only the children in line, so an anchored one is measured here, just
    // before it is placed.
    Measure(axis, stretches);
    Place(axis, SpanOf(anchor_area_, axis), {align, stretches, stretches});
}

void LayoutBox::PlaceChildren(Axis axis) {
    if (!flow_.empty()) {
        const Span room = SpanOf(OwnRect(), axis, padding_);
        if (RunsAlong(axis)) {
            LineUpChildren(axis, room);
        } else {
            for (LayoutBox* child : flow_) child->Place(axis, room, FitOf(*child, axis));
        }
    }
    for (LayoutBox* child : anchored_) child->PlaceAtAnchor(axis);
}

// The room in the line that a child takes when `grow="1"` is worth `unit`.
float LayoutBox::LengthInLine(Axis axis, float unit) const {
    return grow_ > 0 ? std::max(grow_ * unit, OuterLength(axis, Minimum(axis))) : OuterLength(axis, natural_[axis]);
}

// What `grow="1"` is worth. Children that their minimum holds above their share leave less for the others.
float LayoutBox::GrowthUnit(Axis axis, float room) const {
    float unit = std::numeric_limits<float>::max();
    // Each round sets aside the children whose minimum exceeds their share. With room 300, two
    // children of grow 1 and one minimum of 200, the unit goes from 150 to 100, then repeats and
    // is returned.
    for (size_t round = 0; round <= flow_.size(); ++round) {
        float left = room, growth = 0;
        for (const LayoutBox* child : flow_) {
            if (!TakesRoom(child)) continue;
            const float least = child->LengthInLine(axis, 0);
            if (child->grow_ > 0 && unit >= least / child->grow_) {
                growth += child->grow_;
            } else {
                left -= least;
            }
        }
        const float next = std::max(growth > 0 ? left / growth : round == 0 ? left : 0, 0.f);
        if (growth == 0 || next == unit) return next;
        unit = next;
    }
    return unit;
}

void LayoutBox::LineUpChildren(Axis axis, Span room) {
    const auto gaps = static_cast<float>(std::max<std::ptrdiff_t>(std::ranges::count_if(flow_, TakesRoom) - 1, 0));
    float spare = room.length - gap_ * gaps;
    const float unit = GrowthUnit(axis, spare);
    for (const LayoutBox* child : flow_) spare -= TakesRoom(child) ? child->LengthInLine(axis, unit) : 0;

    // Spare room can be negative when the children overflow: Center then spills over both ends and
    // End over the start, while SpaceBetween never pulls them closer than the gap.
    float cursor = room.start + (justify_ == Justify::Center ? spare / 2 : justify_ == Justify::End ? spare : 0);
    // Room 300, three children of 60 and a gap of 10 leave 100 spare, so each gap becomes 60 and
    // the last child ends exactly at 300.
    const float gap = gap_ + (justify_ == Justify::SpaceBetween && gaps > 0 ? std::max(spare, 0.f) / gaps : 0);
    // A child that is off takes no room, but gets a likely size for code that looks before switching it on.
    for (LayoutBox* child : flow_) {
        const float length = child->LengthInLine(axis, unit);
        child->Place(axis, {cursor, length}, FitOf(*child, axis));
        if (TakesRoom(child)) cursor += length + gap;
    }
}

}  // namespace zqd
