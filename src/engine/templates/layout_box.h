#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class UIChildArranger;
class UILabel;
class UIPanel;
class UIWidget;

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// One number for all sides, two for "horizontal vertical", or "left top right bottom".
void ParseField(std::string_view text, Insets& value);

// Lays out an object's children in a row, a column or a stack, and says how the object lies in its own parent. It
// works only after a change, and moves an object by as much as its place changed, so what a tween or a scroll view has
// added stays.
class LayoutBox : public Component {
    ZQD_COMPONENT(LayoutBox, Component);

public:
    // `Free` leaves the children where they are, except for anchored ones.
    ZQD_NESTED_ENUM(Direction, uint8_t, Free, Row, Column, Stack);
    // The start is the left or the top.
    ZQD_NESTED_ENUM(Align, uint8_t, Start, Center, End, Stretch);
    ZQD_NESTED_ENUM(Justify, uint8_t, Start, Center, End, SpaceBetween);
    ZQD_NESTED_ENUM(Anchor, uint8_t, None, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight,
                    Fill, FillTop, FillBottom, FillLeft, FillRight, FillWidth, FillHeight);
    ZQD_NESTED_ENUM(AnchorTarget, uint8_t, Parent, Screen);

    // Does now what would be done before the frame is drawn, for code that changes a screen and then measures it.
    static void Flush();
    // Lays out a whole subtree, active or not; with `Skip`, not the objects below one that is switched off itself.
    static void LayOutUnder(const SceneObject& object, Inactive switched_off = Inactive::Include);

    // While one lives, a box copied from a laid out one and switched on with its copy keeps the layout that it was
    // copied with, unless its widget has another size by then or it follows a rectangle outside the copy that differs.
    class CopyingLaidOut {
    public:
        CopyingLaidOut();
        ~CopyingLaidOut();
        CopyingLaidOut(const CopyingLaidOut&) = delete;
        CopyingLaidOut& operator=(const CopyingLaidOut&) = delete;

        // Ends it, and lays out now what the copy holds that waits for a layout, and nothing else: where the copy
        // lines up in a row or a column outside waits for the frame.
        void LayOut(const SceneObject& copy);

    private:
        void End();

        size_t queued_before_;
        bool ended_ = false;
    };

    // A copy laid out where it was made and then moved under a parent that is off: when it is switched on before the
    // frame's layout, it keeps that layout as a copy switched on with its copying does, where nothing it reads has
    // changed since. Switched on later, it is laid out anew.
    static void KeepCopiedLayoutUntilFlush(const SceneObject& copy);

    // Whether it lines up its children.
    bool IsContainer() const { return layout_ != Direction::Free; }
    bool IsAnchored() const { return anchor_ != Anchor::None; }
    // Whether it has to be a rectangle rather than a point.
    bool NeedsRectangle() const;

    // A side that is automatic follows the content, or the room that the parent offers. The others keep their size.
    void SetAutomaticSize(bool width, bool height);
    // The room between two children in a row or a column.
    void SetGap(float gap);
    float Gap() const { return gap_; }
    // The object's present scale becomes the one that it takes up room at; later ones are taken for animation.
    void TakeRestingScale();

private:
    enum Axis { kAcross, kDown };
    // What an anchored box reads of one object above it; what it does not read is null.
    struct AnchorStep {
        const SceneObject* object = nullptr;
        uint64_t stamp = 0;
        const UIWidget* widget = nullptr;
        const UIPanel* panel = nullptr;
        const LayoutBox* box = nullptr;
    };
    // The steps on the way up, held in the box itself for a way of one step, the most common, and on the heap beyond.
    class AnchorSteps {
    public:
        AnchorSteps() = default;
        AnchorSteps(const AnchorSteps&) = delete;
        AnchorSteps& operator=(const AnchorSteps&) = delete;

        const AnchorStep* begin() const { return data_; }
        const AnchorStep* end() const { return data_ + size_; }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const AnchorStep& front() const { return data_[0]; }
        const AnchorStep& back() const { return data_[size_ - 1]; }
        void clear() { size_ = 0; }
        void reserve(size_t count) {
            if (count > capacity_) Grow(count);
        }
        void push_back(const AnchorStep& step) {
            if (size_ == capacity_) Grow(2 * capacity_);
            data_[size_++] = step;
        }

    private:
        void Grow(size_t count) {
            auto room = std::make_unique<AnchorStep[]>(count);
            std::copy(begin(), end(), room.get());
            more_ = std::move(room);
            data_ = more_.get();
            capacity_ = static_cast<uint32_t>(count);
        }

        AnchorStep first_;
        std::unique_ptr<AnchorStep[]> more_;
        AnchorStep* data_ = &first_;
        uint32_t size_ = 0;
        uint32_t capacity_ = 1;
    };
    // Along an axis; downwards for `kDown`.
    struct Span {
        Span Inside(const Insets& inset, Axis axis) const;

        float start = 0;
        float length = 0;
    };
    // How a parent puts a child into a span.
    struct Fit {
        Align align = Align::Center;
        bool stretches = false;
        bool wraps_text = false;
    };

    friend class UIChildArranger;
    friend class UILabel;
    friend class UIPanel;
    friend class UIRect;
    friend class UIWidget;

    void OnCopied(const Component& source, const CloneMap& map) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void OnEnabled() override;
    void OnTransformChanged(const SceneObject& source) override;
    void OnParentChanged(const SceneObject& moved) override;
    void OnChildrenChanged() override;

    // layout_box.cpp: when to work.
    void OnSizeChanged();
    void OnTextChanged();
    void Invalidate();
    void WatchAnchorTarget();
    bool KeepsCopiedLayout();
    bool StandsAsPlaced();
    void Queue();
    void QueueNewInLine();
    void LayOut();
    void PlaceNewInLine();
    static void FollowAnchorTargets();
    // What is `top` or lies in it, of the boxes queued from `from` on.
    static void FlushUnder(const SceneObject& top, size_t from);
    static void LayOutQueued(const std::vector<Ref<LayoutBox>>& queued);
    LayoutBox* ParentBox() const;
    bool IsInFlow() const;
    bool MustWatchAnchorTarget() const;
    bool FollowsBeyond(const SceneObject& moved) const;
    // Whether its rectangle is that of its widget or panel, or its anchor's, rather than the bounds of its children.
    bool HasOwnRect() const;
    // Whether it is out of any line and has a rectangle of its own whose size what it holds does not change.
    bool KeepsItsSize();
    // A stack that keeps its size gives each child in its line the same room, whatever the others are, so that a child
    // that is new or has changed is laid out alone.
    bool PlacesChildrenAlone();
    // Whether a pass of the container `parent` has yet to place it, or to place it again.
    bool IsNewIn(const SceneObject& parent) const;

    // layout_box_shape.cpp: the object's rectangle.
    void FindShape();
    void TakeWhatWasFound(const LayoutBox& original, const CloneMap& map);
    UILabel* SelfSizingLabel(Axis axis) const;
    bool IsAutomatic(Axis axis) const;
    Rect OwnRect() const;
    // The rectangle of its widget or panel, or none.
    Rect ShapeRect() const;
    Rect AnchorArea() const;
    // From the parent up to the object whose rectangle it may follow, found again once one of those objects has another
    // parent or other components.
    const AnchorSteps& StepsAbove() const;
    bool StepsStillHold() const;
    void FindStepsAbove() const;
    void Resize(Axis axis, float length);
    void WrapText(UILabel& label, float width);
    void MoveTo(Axis axis, float coordinate);

    // layout_box_flow.cpp: measuring and placing.
    static Span SpanOf(const Rect& rect, Axis axis, const Insets& inset = {});
    float Minimum(Axis axis) const;
    float LengthInLine(Axis axis, float unit) const;
    void CollectChildren();
    bool RunsAlong(Axis axis) const;
    Fit FitOf(const LayoutBox& child, Axis axis) const;
    void Measure(Axis axis, bool stretched);
    float MeasureContent(Axis axis);
    float OuterLength(Axis axis, float length) const;
    void Place(Axis axis, Span room, Fit fit);
    void PlaceAtAnchor(Axis axis);
    void PlaceChildren(Axis axis);
    void LineUpChildren(Axis axis, Span room);
    float GrowthUnit(Axis axis, float room) const;

    // As a container.
    Direction layout_ = Direction::Free;
    Insets padding_;
    float gap_ = 0;
    std::optional<Align> align_;
    Justify justify_ = Justify::Start;

    // As a child.
    Anchor anchor_ = Anchor::None;
    AnchorTarget anchor_to_ = AnchorTarget::Parent;
    Insets margin_;
    Vector2 offset_;
    float grow_ = 0;
    std::optional<Align> align_self_;
    float min_width_ = 0;
    float min_height_ = 0;
    std::array<bool, 2> automatic_{};
    std::array<float, 2> resting_scale_{1, 1};

    // What the last pass did. The position is forgotten with a change of parent.
    std::array<std::optional<float>, 2> placed_at_;
    // Whether a pass has laid it out since it was last marked for one, and the rectangle that it left.
    bool settled_ = false;
    Rect settled_rect_;
    std::optional<int> own_text_limit_;
    Rect anchor_area_;
    mutable AnchorSteps steps_above_;
    mutable uint64_t steps_version_ = 0;
    mutable AnchorTarget steps_target_ = AnchorTarget::Parent;

    // Valid during a pass, and found again once the object has gained or lost a component since the stamp.
    UIWidget* widget_ = nullptr;
    UILabel* label_ = nullptr;
    UIPanel* panel_ = nullptr;
    uint64_t shape_stamp_ = 0;
    std::vector<LayoutBox*> flow_;
    std::vector<LayoutBox*> anchored_;
    std::array<float, 2> natural_{};
    // Its rectangle when it was last measured, which for one without a widget or a panel means a walk below it.
    Rect measured_rect_;

    Ref<SceneObject> known_parent_;
    bool queued_ = false;
    bool fresh_copy_ = false;
    bool watching_ = false;
    bool resizing_ = false;
    bool new_in_line_ = false;
    // Of the children in its line, those that took room at the last pass.
    uint16_t taking_room_ = 0;
};

}  // namespace zqd
