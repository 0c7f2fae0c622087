#pragma once

#include <array>
#include <memory>

#include "base/enum.h"
#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

namespace zqd {

struct FrameHook;

// What widgets and panels share: a rectangle whose sides can be anchored to other objects, and an alpha that
// multiplies down through everything below.
class UIRect : public Component {
    ZQD_COMPONENT(UIRect, Component);

public:
    ZQD_NESTED_ENUM(Side, uint8_t, Left, Bottom, Right, Top);
    // Anchors always apply when the component is enabled and in `UpdateAnchors`.
    ZQD_NESTED_ENUM(AnchorUpdate, uint8_t, EveryFrame, OnDemand);

    // Holds a side at `relative` of the way across the target (0 is its left or bottom, 1 its right or top), plus
    // `absolute` units. A root stands for the screen, and an object without a rectangle for a point.
    struct Anchor {
        Ref<SceneObject> target;
        float relative = 0;
        float absolute = 0;
    };

    // Below this a widget is neither drawn nor touched.
    static constexpr float kHiddenAlpha = 0.001f;

    ~UIRect() override;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // Times the alpha of every widget and panel above.
    float FinalAlpha() const;

    // In the object's own units.
    virtual Rect LocalRect() const = 0;
    // Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    Vector3 WorldCenter() const;

    bool IsAnchored() const { return anchors_ != nullptr; }
    Anchor GetAnchor(Side side) const;
    // With one side of an axis anchored the size is kept.
    void SetAnchor(Side side, Anchor anchor);
    // Covers the target, with each side moved right or up by its number. No target removes the anchors.
    void SetAnchor(const Ref<SceneObject>& target, float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Makes the sides that are anchored follow another object.
    void SetAnchorTarget(const Ref<SceneObject>& target);
    void SetAnchorUpdate(AnchorUpdate update);
    void UpdateAnchors();
    static void UpdateAnchorsUnder(const SceneObject& object);

protected:
    UIRect();

    // Takes the place and size of `rect`, which is in the parent's units.
    virtual void FitTo(const Rect& rect) = 0;
    // Where it lies in the parent's units, scale and rotation left aside.
    Rect RectInParent() const;
    virtual void OnAlphaChanged() {}

    void OnEnabled() override;
    void OnCopied(const Component& source, const CloneMap& map) override;

private:
    struct Anchors;

    static const FrameHook kAnchorHook;

    static void FollowAllAnchors();
    static void FollowAnchorsAbove(const SceneObject* object, uint64_t pass);
    bool FollowsEveryFrame() const;
    void ListAnchors();
    void FollowAnchors(uint64_t pass);

    float alpha_ = 1;
    std::unique_ptr<Anchors> anchors_;
    AnchorUpdate anchor_update_ = AnchorUpdate::EveryFrame;
    bool listed_ = false;
};

}  // namespace zqd
