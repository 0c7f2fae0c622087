// What the guide keeps clear of beside its object, and where its hand points from.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/math/quaternion.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/shell.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_card.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/ui_guide_measures.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

namespace guide_measures {

float OverlapArea(const Bounds& a, const Bounds& b) {
    const Vector3 overlap = MinOf(a.Max(), b.Max()) - MaxOf(a.Min(), b.Min());
    return overlap.x > 0 && overlap.y > 0 ? overlap.x * overlap.y : 0;
}

bool Inside(const Bounds& part, const Bounds& whole) {
    return part.Min().x >= whole.Min().x && part.Min().y >= whole.Min().y && part.Max().x <= whole.Max().x &&
           part.Max().y <= whole.Max().y;
}

Bounds OwnBounds(const SceneObject& root, const SceneObject& object) {
    const UIWidget* widget = object.RawComponent<UIWidget>();
    if (!widget) return RelativeWidgetBounds(root, object);
    const Rect placed = TransformRect(RelativeMatrix(object, &root), widget->LocalRect());
    return Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
}

const SceneObject* PopupHolding(const SceneObject& object) {
    const Ref<PopupBase> popup = object.GetComponentInParent<PopupBase>();
    return popup ? &popup->Object() : nullptr;
}

Grounds::Grounds(const SceneObject& root, const SceneObject& screen) {
    if (&screen == &root) return;
    constexpr float kLeast = 1.0f / 12;
    constexpr float kMost = 1.0f / 2;
    const Vector2 view = UIRoot::ViewSize();
    const float whole = view.x * view.y;
    // Sprites as small as most are passed over by their own size, as the interface's scale is about one.
    constexpr float kLeastOwn = kLeast / 4;
    for (const Ref<UISprite>& sprite : screen.GetComponentsInChildren<UISprite>()) {
        const SceneObject& object = sprite->Object();
        if (static_cast<float>(sprite->Width()) * static_cast<float>(sprite->Height()) < kLeastOwn * whole) continue;
        if (!sprite->IsVisible() || !object.ActiveInHierarchy() || sprite->FinalAlpha() < 1) continue;
        const Bounds bounds = OwnBounds(root, object);
        const float area = bounds.size.x * bounds.size.y;
        if (area >= kLeast * whole && area <= kMost * whole) grounds_.Add({bounds, &*sprite});
    }
}

Grounds::Order Grounds::OrderOf(const UIWidget& widget) const {
    UIPanel* panel = UIPanel::Find(&widget.Object());
    if (!panel) return {-1, -1};
    if (panels_.empty()) {
        const List<Ref<UIPanel>> all = UIPanel::All();
        for (int i = 0; i < all.Count(); ++i) panels_[&*all[i]] = i;
    }
    const auto found = panels_.find(panel);
    if (found == panels_.end()) return {-1, -1};
    auto [drawn, made] = widgets_.try_emplace(panel);
    if (made) {
        const List<Ref<UIWidget>> widgets = panel->Widgets();
        for (int i = 0; i < widgets.Count(); ++i) drawn->second[&*widgets[i]] = i;
    }
    const auto at = drawn->second.find(&widget);
    return {found->second, at == drawn->second.end() ? -1 : at->second};
}

bool Grounds::Hide(const UIWidget& widget, const Bounds& part) const {
    std::optional<Order> order;
    return grounds_.Exists([&](const Ground& ground) {
        if (!Inside(part, ground.bounds) || widget.Object().IsChildOf(ground.widget->Object())) return false;
        if (!order) order = OrderOf(widget);
        const Order over = OrderOf(*ground.widget);
        return order->first >= 0 && over.second >= 0 && order->second >= 0 && over > *order;
    });
}

namespace {

bool QuadHolds(const Quad& quad, float x, float y) {
    bool inside = true;
    bool outside = true;
    for (size_t i = 0; i < quad.corners.size(); ++i) {
        const Vector3 a = quad.corners[i];
        const Vector3 b = quad.corners[(i + 1) % quad.corners.size()];
        const float side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        inside = inside && side >= 0;
        outside = outside && side <= 0;
    }
    return inside || outside;
}

}  // namespace

// Apart along an axis of the box or of the quad.
bool Quad::Intersects(const Bounds& box) const {
    const std::array<Vector3, 4> of_box{box.Min(), Vector3(box.Max().x, box.Min().y, 0), box.Max(),
                                        Vector3(box.Min().x, box.Max().y, 0)};
    const auto apart = [](Vector3 axis, const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
        float a_low = std::numeric_limits<float>::infinity(), a_high = -a_low, b_low = a_low, b_high = -a_low;
        for (const Vector3& p : a) {
            const float at = p.x * axis.x + p.y * axis.y;
            a_low = std::min(a_low, at);
            a_high = std::max(a_high, at);
        }
        for (const Vector3& p : b) {
            const float at = p.x * axis.x + p.y * axis.y;
            b_low = std::min(b_low, at);
            b_high = std::max(b_high, at);
        }
        return a_high <= b_low || b_high <= a_low;
    };
    if (apart({1, 0, 0}, corners, of_box) || apart({0, 1, 0}, corners, of_box)) return false;
    for (size_t i = 0; i < 2; ++i) {
        const Vector3 edge = corners[i + 1] - corners[i];
        if (apart({-edge.y, edge.x, 0}, corners, of_box)) return false;
    }
    return true;
}

float Quad::Share(const Bounds& box) const {
    constexpr int kAcross = 8;
    constexpr int kDown = 4;
    if (!Intersects(box)) return 0;
    int held = 0;
    for (int j = 0; j < kDown; ++j) {
        for (int i = 0; i < kAcross; ++i) {
            const float x = box.Min().x + box.size.x * (static_cast<float>(i) + 0.5f) / kAcross;
            const float y = box.Min().y + box.size.y * (static_cast<float>(j) + 0.5f) / kDown;
            held += QuadHolds(*this, x, y) ? 1 : 0;
        }
    }
    return static_cast<float>(held) / (kAcross * kDown);
}

}  // namespace guide_measures

using namespace guide_measures;

namespace {

// The plate or pill that a text is drawn on, when it is little larger than the text: the largest shown sprite above
// the label that is at most twice as tall and covers at most a few times the text's area, or, for a short text such as
// a count, is wider only by an icon and its margins.
const SceneObject* BoxAround(const SceneObject& label, const SceneObject& root) {
    constexpr float kLargestBox = 4;
    constexpr float kIconAndMargins = 96;
    const Vector3 text = RelativeWidgetBounds(root, label).size;
    const SceneObject* box = nullptr;
    for (const SceneObject* above = label.RawParent(); above && above != &root; above = above->RawParent()) {
        const Vector3 size = RelativeWidgetBounds(root, *above).size;
        const bool snug = size.x <= text.x + kIconAndMargins;
        if ((size.x * size.y > kLargestBox * text.x * text.y && !snug) || size.y > 2 * text.y) break;
        const UISprite* sprite = above->RawComponent<UISprite>();
        if (sprite && sprite->IsVisible()) box = above;
    }
    return box;
}

// A shown icon beside a text under the same parent, as a currency's before its count in a row: no larger than twice the
// text's height either way.
List<const SceneObject*> IconsBeside(const SceneObject& label, const SceneObject& root) {
    List<const SceneObject*> icons;
    const SceneObject* parent = label.RawParent();
    if (!parent) return icons;
    const float most = 2 * RelativeWidgetBounds(root, label).size.y;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        const SceneObject& beside = parent->Child(i);
        const UISprite* sprite = beside.RawComponent<UISprite>();
        if (&beside == &label || !sprite || !sprite->IsVisible() || !beside.ActiveInHierarchy()) continue;
        const Vector3 size = RelativeWidgetBounds(root, beside).size;
        if (size.x <= most && size.y <= most) icons.Add(&beside);
    }
    return icons;
}

// Whether a shown widget lies below the object.
bool HoldsShown(const SceneObject& object) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        const UIWidget* widget = child.RawComponent<UIWidget>();
        if ((widget && widget->IsVisible()) || HoldsShown(child)) return true;
    }
    return false;
}

}  // namespace

// What the player reads or touches beside the guided object: every text, with the plate that it is drawn on or the icon
// beside it, and every control that is shown, but the guide itself, what fills much of the screen (backgrounds, shades,
// lists) and what the frame of the guided object's popup hides. What the guided object's popup dims with its shade
// counts less than what it shows and what stands over it.
List<UIGuide::Obstacle> UIGuide::Obstacles(const SceneObject& root, const Bounds& screen,
                                           const std::optional<Frame>& frame) const {
    constexpr float kLargest = 1.0f / 6;
    constexpr float kOtherScreen = 0.25f;
    // A step of the layout's spacing kept free around each.
    constexpr float kClearance = 8;
    // The guided object's popup, or without an object the one whose frame holds the place pointed at. Its shade dims
    // what is drawn beneath it, the page and the popups below; what is drawn above it, such as a toast, is not.
    const SceneObject* target_popup = mTarget ? PopupHolding(*mTarget) : frame ? frame->popup : nullptr;
    const UIPanel* popup_panel = target_popup ? UIPanel::Find(target_popup) : nullptr;
    const auto weight = [&](const SceneObject& object) {
        if (!popup_panel || object.IsChildOf(*target_popup)) return 1.0f;
        const UIPanel* panel = UIPanel::Find(&object);
        return panel && panel->Depth() < popup_panel->Depth() ? kOtherScreen : 1.0f;
    };
    List<Obstacle> obstacles;
    const SceneObject& overlay = Object().RawParent() ? *Object().RawParent() : Object();
    const auto add = [&](const SceneObject& object, Bounds bounds, bool picture = false,
                         std::optional<Bounds> words = std::nullopt, bool touched = false) {
        if (!object.ActiveInHierarchy() || object.IsChildOf(Object()) || !object.IsChildOf(root)) return;
        if (mTarget && (object.IsChildOf(*mTarget) || mTarget->IsChildOf(object))) return;
        const UIWidget* widget = object.RawComponent<UIWidget>();
        if (widget && !widget->IsVisible()) return;
        // A list's view or a panel is hidden with what holds it, such as a tab that is not shown.
        const Ref<UIRect> rect = object.GetComponentInParent<UIRect>();
        if (rect && rect->FinalAlpha() < UIRect::kHiddenAlpha) return;
        // Of the overlay's own parts only the buttons that it shows beside the guide count.
        if (!widget && object.IsChildOf(overlay)) return;
        // What lies beneath the popup's frame is hidden by it.
        if (frame && !object.IsChildOf(*frame->popup) && !object.IsChildOf(overlay) && Inside(bounds, frame->bounds)) {
            return;
        }
        bounds.size += Vector3(2 * kClearance, 2 * kClearance, 0);
        const Bounds shown = Bounds::FromCorners(MaxOf(bounds.Min(), screen.Min()), MinOf(bounds.Max(), screen.Max()));
        const float area = OverlapArea(bounds, screen);
        if (area <= 0 || area > kLargest * screen.size.x * screen.size.y) return;
        // Over a popup only its own words are read; what its shade dims beside it is not.
        if (frame && !object.IsChildOf(*frame->popup)) words.reset();
        obstacles.Add({shown, weight(object), picture, words, touched});
    };
    // A control that is locked for now is still read. It counts with the region that takes its touches, not with what
    // hangs below it unseen, such as a tooltip that waits at alpha 0. A text that scrolls counts with its lines, not
    // with the room that it scrolls in. A row of cards that is dragged sideways counts with its room, but as a picture:
    // what it shows is read by itself.
    for (const ClickArea* area : ClickArea::All()) {
        const UIScrollView* scroll = area->Object().RawComponent<UIScrollView>();
        if (scroll && !dynamic_cast<const UIDraggablePanel2*>(scroll)) continue;
        // What the player could take for another thing to touch shows something; a region that only catches what is
        // dropped on it does not.
        const bool touched = !scroll && (area->Object().RawComponent<UIBasicSprite>() ||
                                         area->Object().RawComponent<UILabel>() || HoldsShown(area->Object()));
        const Rect region = area->LocalRect();
        if (region.width <= 0 || region.height <= 0) {
            add(area->Object(), RelativeWidgetBounds(root, area->Object()), scroll != nullptr, std::nullopt, touched);
            continue;
        }
        const Rect placed = TransformRect(RelativeMatrix(area->Object(), &root), region);
        add(area->Object(), Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0}),
            scroll != nullptr, std::nullopt, touched);
    }
    // What the steps speak of that is drawn rather than written: a card, a reward, an item's or a piece's icon.
    for (const Ref<UI_Card>& card : root.GetComponentsInChildren<UI_Card>()) {
        add(card->Object(), RelativeWidgetBounds(root, card->Object()), true);
    }
    for (const Ref<UIRewardListItem>& reward : root.GetComponentsInChildren<UIRewardListItem>()) {
        add(reward->Object(), RelativeWidgetBounds(root, reward->Object()), true);
    }
    for (const Ref<UIIcon>& icon : root.GetComponentsInChildren<UIIcon>()) {
        add(icon->Object(), RelativeWidgetBounds(root, icon->Object()), true);
    }
    // The other pictures of the popup that holds the object, such as a result's stars or its bar of experience: the
    // shown sprites that hold nothing shown, rather than the plates behind what they hold, but those of the cards,
    // rewards, icons and controls, which count whole.
    if (frame) {
        for (const Ref<UISprite>& sprite : frame->popup->GetComponentsInChildren<UISprite>()) {
            const SceneObject& object = sprite->Object();
            if (!sprite->IsVisible() || sprite->FinalAlpha() < UIRect::kHiddenAlpha || HoldsShown(object)) continue;
            if (object.GetComponentInParent<UI_Card>() || object.GetComponentInParent<UIRewardListItem>() ||
                object.GetComponentInParent<UIIcon>() || object.GetComponentInParent<ClickArea>()) {
                continue;
            }
            add(object, OwnBounds(root, object), true);
        }
    }
    // A text beneath the ground of a list that the popup draws over it, such as a tab's body under its list, is not
    // read; the grounds are gathered once a text asks.
    std::optional<Grounds> grounds;
    List<const SceneObject*> boxes;
    for (const Ref<UILabel>& label : root.GetComponentsInChildren<UILabel>()) {
        if (label->Text().empty() || !label->IsVisible() || !label->Object().ActiveInHierarchy()) continue;
        if (frame && label->Object().IsChildOf(*frame->popup)) {
            if (!grounds) grounds.emplace(root, *frame->popup);
            if (grounds->Hide(*label, RelativeTextBounds(root, *label))) continue;
        }
        const SceneObject* box = BoxAround(label->Object(), root);
        if (box && mTarget && (mTarget->IsChildOf(*box) || box->IsChildOf(*mTarget))) box = nullptr;
        const Bounds printed = RelativeTextBounds(root, *label);
        if (!box) {
            add(label->Object(), RelativeWidgetBounds(root, label->Object()), false, printed);
            for (const SceneObject* icon : IconsBeside(label->Object(), root)) {
                if (boxes.Contains(icon)) continue;
                boxes.Add(icon);
                add(*icon, RelativeWidgetBounds(root, *icon));
            }
        } else if (!boxes.Contains(box)) {
            boxes.Add(box);
            add(*box, RelativeWidgetBounds(root, *box), false, printed);
        }
    }
    return obstacles;
}

// The frame of the popup that holds the guided object, or without one the frame of the popup on top where it holds
// the place pointed at.
std::optional<UIGuide::Frame> UIGuide::PopupFrame(const SceneObject& root, Vector3 pointed_at) const {
    const Ref<PopupBase> popup =
        mTarget ? mTarget->GetComponentInParent<PopupBase>() : PopupManager::Instance().CurrentPopup();
    if (!popup || !popup->FrameRoot() || !popup->Object().IsChildOf(root)) return std::nullopt;
    // The frame's own rectangle, without what it holds beyond it, such as a panel that fills the screen.
    const Bounds bounds = OwnBounds(root, popup->FrameRoot()->Object());
    if (!mTarget && !bounds.Contains({pointed_at.x, pointed_at.y, 0})) return std::nullopt;
    return Frame{bounds, &popup->Object()};
}

bool UIGuide::HasHand() const {
    return !mWithoutButton;
}

void UIGuide::SetHand(const HandPose& pose) {
    const SceneObject& root = Shell::Current().Root()->Object();
    const Vector3 tip = RelativeMatrix(root, &*m_PointPosition).TransformPoint(pose.tip);
    m_Hand->SetLocalPosition({tip.x, tip.y, m_Hand->LocalPosition().z});
    m_Hand->SetLocalRotation(Quaternion::Euler(0, 0, pose.turn));
    m_Hand->SetLocalScale({pose.scale, pose.scale, 1});
}

bool UIGuide::HandPose::Links(const Bounds& words) const {
    if (!bounds) return true;
    if (OverlapArea(*bounds, words) > 0) return false;
    const Vector3 away = bounds->center - tip;
    // The words' nearest point to the tip.
    const Vector3 near = MinOf(MaxOf(tip, words.Min()), words.Max()) - tip;
    const float lengths = std::hypot(away.x, away.y) * std::hypot(near.x, near.y);
    return lengths > 0 && away.x * near.x + away.y * near.y >= std::numbers::sqrt2_v<float> / 2 * lengths;
}

// The finger is measured where it rests, since its tap moves it, away from the object and back, while the guide is
// placed again; the room that the tap takes is added.
std::optional<Bounds> UIGuide::HandBounds(const SceneObject& root) const {
    if (!HasHand()) return std::nullopt;
    SceneObject& finger_object = m_Finger->Object();
    const Vector3 tapped = finger_object.LocalPosition();
    finger_object.SetLocalPosition(mFingerRest);
    Bounds finger = RelativeWidgetBounds(root, finger_object, Inactive::Include);
    finger_object.SetLocalPosition(tapped);
    if (finger.size.x <= 0 || finger.size.y <= 0) return std::nullopt;
    const Vector3 travel = RelativeMatrix(*m_Hand, &root).TransformVector({0, -kTapTravel, 0});
    finger.Encapsulate(Bounds{finger.center + travel, finger.size});
    return finger;
}

std::optional<Quad> UIGuide::HandShape(const SceneObject& root) const {
    if (!HasHand()) return std::nullopt;
    SceneObject& finger_object = m_Finger->Object();
    const Vector3 tapped = finger_object.LocalPosition();
    finger_object.SetLocalPosition(mFingerRest);
    const Rect rect = m_Finger->LocalRect();
    const Matrix4 to_root = RelativeMatrix(finger_object, &root);
    finger_object.SetLocalPosition(tapped);
    if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
    // The tap takes it back along its length from the tip.
    const float low = rect.y - kTapTravel;
    return Quad{{to_root.TransformPoint({rect.x, low, 0}), to_root.TransformPoint({rect.XMax(), low, 0}),
                 to_root.TransformPoint({rect.XMax(), rect.YMax(), 0}),
                 to_root.TransformPoint({rect.x, rect.YMax(), 0})}};
}

List<Bounds> UIGuide::WordsOfTarget(const SceneObject& root) const {
    List<Bounds> words;
    if (!mTarget) return words;
    for (const Ref<UILabel>& label : mTarget->GetComponentsInChildren<UILabel>()) {
        const SceneObject& object = label->Object();
        if (label->Text().empty() || !label->IsVisible() || !object.ActiveInHierarchy()) continue;
        if (label->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        words.Add(RelativeWidgetBounds(root, object));
    }
    return words;
}

std::optional<Bounds> UIGuide::TouchedOfTarget(const SceneObject& root) const {
    if (!mTarget) return std::nullopt;
    const ClickArea* area = mTarget->RawComponent<ClickArea>();
    const Rect region = area ? area->LocalRect() : Rect();
    if (region.width <= 0 || region.height <= 0) return OwnBounds(root, *mTarget);
    const Rect placed = TransformRect(RelativeMatrix(*mTarget, &root), region);
    return Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
}

// The object's shown pictures, in the units of `root`. A picture that reaches well past the object's own box, such as
// the band along the top of the screen that the back button carries, is none of them.
List<Bounds> UIGuide::PicturesOfTarget(const SceneObject& root) const {
    List<Bounds> pictures;
    if (!mTarget) return pictures;
    constexpr float kReach = 16;
    const Bounds own = OwnBounds(root, *mTarget);
    const Bounds reach =
        Bounds::FromCorners(own.Min() - Vector3(kReach, kReach, 0), own.Max() + Vector3(kReach, kReach, 0));
    for (const Ref<UISprite>& sprite : mTarget->GetComponentsInChildren<UISprite>()) {
        const SceneObject& object = sprite->Object();
        if (!sprite->IsVisible() || !object.ActiveInHierarchy() || sprite->FinalAlpha() < UIRect::kHiddenAlpha)
            continue;
        const Bounds bounds = OwnBounds(root, object);
        if (Inside(bounds, reach)) pictures.Add(bounds);
    }
    return pictures;
}

List<Bounds> UIGuide::PicturesBeside(const SceneObject& root, const Bounds& screen) const {
    constexpr float kLargest = 1.0f / 6;
    const SceneObject* popup = mTarget ? PopupHolding(*mTarget) : nullptr;
    if (!popup) {
        const Ref<PopupBase> top = PopupManager::Instance().CurrentPopup();
        if (top && top->Object().IsChildOf(root)) popup = &top->Object();
    }
    const SceneObject& shown = popup ? *popup : root;
    const SceneObject& overlay = Object().RawParent() ? *Object().RawParent() : Object();
    List<Bounds> pictures;
    for (const Ref<UISprite>& sprite : shown.GetComponentsInChildren<UISprite>()) {
        const SceneObject& object = sprite->Object();
        if (!sprite->IsVisible() || !object.ActiveInHierarchy() || sprite->FinalAlpha() < UIRect::kHiddenAlpha)
            continue;
        if (object.IsChildOf(overlay) || (mTarget && (object.IsChildOf(*mTarget) || mTarget->IsChildOf(object)))) {
            continue;
        }
        const Bounds bounds = OwnBounds(root, object);
        const float area = OverlapArea(bounds, screen);
        if (area <= 0 || area > kLargest * screen.size.x * screen.size.y) continue;
        pictures.Add(bounds);
    }
    return pictures;
}

// The object's largest shown picture, such as the round plate of a lobby's icon above its name, or the object's own
// bounds where it shows none, in the units of `root`: where the hand's tip may go.
std::optional<Bounds> UIGuide::FaceOfTarget(const SceneObject& root) const {
    if (!mTarget) return std::nullopt;
    std::optional<Bounds> face;
    for (const Bounds& bounds : PicturesOfTarget(root)) {
        if (!face || bounds.size.x * bounds.size.y > face->size.x * face->size.y) face = bounds;
    }
    return face ? face : RelativeWidgetBounds(root, *mTarget);
}

// What the object shows, in the units of `root`: its own box, its pictures and its words.
std::optional<Bounds> UIGuide::BoundsOfTarget(const SceneObject& root) const {
    if (!mTarget) return std::nullopt;
    Bounds shown = OwnBounds(root, *mTarget);
    for (const Bounds& picture : PicturesOfTarget(root)) shown.Encapsulate(picture);
    for (const Bounds& word : WordsOfTarget(root)) shown.Encapsulate(word);
    return shown;
}

// The tip goes to the middle of the rings, or to an edge or a corner of the object two steps of the spacing in from it,
// and the hand hangs below it, above it or at either side. Of each place whether it hides the object itself counts
// first, then the share hidden of every word of the object, then whether it lies over words on the object's own page or
// popup, such as the label of the button beside it, then the share hidden of each thing beside the object, as the words
// count it, and a little the share of the object.
List<UIGuide::HandPose> UIGuide::HandPoses(const SceneObject& root, const Bounds& screen,
                                           const List<Obstacle>& obstacles, bool aslant, float scale) {
    constexpr float kTipInset = 16;
    const Vector3 point = RelativeMatrix(*m_PointPosition, &root).TransformPoint({});
    List<HandPose> poses;
    if (!HasHand()) return {HandPose{point}};
    const List<Bounds> words = WordsOfTarget(root);

    const std::optional<Bounds> object = FaceOfTarget(root);
    const std::optional<Bounds> touched = TouchedOfTarget(root);
    List<float> xs{point.x};
    List<float> ys{point.y};
    if (object) {
        const Vector3 inset = MinOf(Vector3(kTipInset, kTipInset, 0), object->size / 4);
        xs.Add(object->Min().x + inset.x);
        xs.Add(object->Max().x - inset.x);
        ys.Add(object->Min().y + inset.y);
        ys.Add(object->Max().y - inset.y);
    }
    // Where the region that takes the touch reaches past the picture, as around a back arrow or a piece with its count,
    // the tip may rest on that region's edge too, from where the hand leaves both in sight.
    if (touched && object) {
        const auto add_apart = [](List<float>& at, float place) {
            if (!at.Exists([&](float other) { return std::abs(other - place) < kTipInset / 2; })) at.Add(place);
        };
        if (touched->Min().x < object->Min().x) add_apart(xs, touched->Min().x);
        if (touched->Max().x > object->Max().x) add_apart(xs, touched->Max().x);
        if (touched->Min().y < object->Min().y) add_apart(ys, touched->Min().y);
        if (touched->Max().y > object->Max().y) add_apart(ys, touched->Max().y);
    }
    const auto hidden = [](const Bounds& part, const Bounds& whole) {
        const float area = whole.size.x * whole.size.y;
        return area > 0 ? std::min(OverlapArea(part, whole), area) / area : 0.0f;
    };
    const auto try_turns = [&](std::initializer_list<float> turns) {
        for (const float y : ys) {
            for (const float x : xs) {
                // A smaller hand is for the room between the object and its neighbours: it points from the object's
                // edge, never lying across its middle.
                if (scale < 1 && x == point.x && y == point.y) continue;
                for (const float turn : turns) {
                    HandPose pose{{x, y, point.z}, turn, scale};
                    SetHand(pose);
                    pose.bounds = HandBounds(root);
                    const Bounds hand = pose.bounds.value_or(Bounds{pose.tip, {}});
                    if (!Inside(hand, screen)) continue;
                    // Aslant, the hand is measured by its own turned shape rather than the box around it.
                    const std::optional<Quad> quad =
                        std::fmod(turn, 90.0f) != 0 ? HandShape(root) : std::optional<Quad>();
                    const auto share = [&](const Bounds& whole) {
                        return quad ? quad->Share(whole) : hidden(hand, whole);
                    };
                    const auto over = [&](const Bounds& part) {
                        return quad ? quad->Intersects(part) : OverlapArea(hand, part) > 0;
                    };
                    // A word of the object that the hand reaches at all counts, however little the grid measures.
                    constexpr float kLeastShare = 1.0f / 32;
                    for (const Bounds& word : words) {
                        pose.hides_words += quad && over(word) ? std::max(share(word), kLeastShare) : share(word);
                    }
                    for (const Obstacle& obstacle : obstacles) {
                        const float covered = share(obstacle.bounds);
                        pose.covers += obstacle.weight * covered;
                        if (obstacle.touched && covered > kMostOfAnotherCovered) pose.hides_other = true;
                        // Letters are drawn a little past the box of their line.
                        if (obstacle.words && obstacle.weight >= 1 &&
                            over(Bounds{obstacle.words->center, obstacle.words->size + Vector3(4, 4, 0)})) {
                            pose.hides_text = true;
                        }
                    }
                    if (object) pose.on_object = share(*object);
                    if (touched && touched->size.x > 0 && touched->size.y > 0) {
                        pose.hides_object = share(*touched) > kMostOfObjectCovered;
                    }
                    poses.Add(pose);
                }
            }
        }
    };
    try_turns({0, 180, 90, 270});
    if (aslant) try_turns({45, 135, 225, 315});
    if (poses.IsEmpty()) {
        // Nowhere whole on the screen: it hangs below, or points down from above where it would leave the foot.
        HandPose below{point, 0, scale};
        SetHand(below);
        const std::optional<Bounds> hand = HandBounds(root);
        if (hand && hand->Min().y < screen.Min().y) below.turn = 180;
        SetHand(below);
        below.bounds = HandBounds(root);
        return {below};
    }
    const auto cost = [](const HandPose& pose) { return pose.covers + kOnObjectWeight * pose.on_object; };
    std::stable_sort(poses.begin(), poses.end(), [&](const HandPose& a, const HandPose& b) {
        if (a.hides_object != b.hides_object) return !a.hides_object;
        if (a.hides_words != b.hides_words) return a.hides_words < b.hides_words;
        if (a.hides_text != b.hides_text) return !a.hides_text;
        if (a.hides_other != b.hides_other) return !a.hides_other;
        return cost(a) < cost(b);
    });
    return poses;
}

// The object pointed at with the rings and the hand, but for the finger's far end, the back of the hand, which is told
// apart where it reaches beyond the rest.
std::pair<Bounds, std::optional<Bounds>> UIGuide::Pointed(const SceneObject& root, bool with_hand) const {
    Bounds near = RelativeWidgetBounds(root, *m_PointPosition, Inactive::Include);
    // The rings at the size that they ripple out from, whatever the moment of their ripple, so that the guide stands
    // alike each time it is placed.
    const auto ring = [&](const UISprite& point) {
        SceneObject& object = point.Object();
        const Vector3 rippled = object.LocalScale();
        object.SetLocalScale({1, 1, 1});
        const Bounds bounds = RelativeWidgetBounds(root, object, Inactive::Include);
        object.SetLocalScale(rippled);
        return bounds;
    };
    if (!m_Point.IsEmpty()) {
        near = ring(*m_Point[0]);
        for (const Ref<UISprite>& point : m_Point) near.Encapsulate(ring(*point));
    }
    if (const std::optional<Bounds> target = BoundsOfTarget(root)) near.Encapsulate(*target);
    const std::optional<Bounds> hand = with_hand ? HandBounds(root) : std::nullopt;
    if (!hand) return {near, std::nullopt};
    Bounds pointed = near;
    pointed.Encapsulate(*hand);
    if (m_Point.IsEmpty()) return {pointed, std::nullopt};

    // The far end lies the farthest from the tip, along the way that the hand hangs.
    const Vector3 tip = RelativeMatrix(*m_Hand, &root).TransformPoint({});
    const Vector3 away = hand->center - tip;
    const bool sideways = std::abs(away.x) > std::abs(away.y);
    const float way = (sideways ? away.x : away.y) > 0 ? 1.0f : -1.0f;
    const Vector3 along = sideways ? Vector3(way, 0, 0) : Vector3(0, way, 0);
    const Vector3 across = sideways ? Vector3(0, hand->size.y, 0) : Vector3(hand->size.x, 0, 0);
    const float length = sideways ? hand->size.x : hand->size.y;
    const float end = kFingersEnd * length;
    const Bounds kept{hand->center - along * (end / 2),
                      across + Vector3(std::abs(along.x), std::abs(along.y), 0) * (length - end)};
    const Bounds far{hand->center + along * ((length - end) / 2),
                     across + Vector3(std::abs(along.x), std::abs(along.y), 0) * end};
    near.Encapsulate(kept);
    if (Inside(*hand, near)) return {pointed, std::nullopt};
    return {near, far};
}

}  // namespace zqd
