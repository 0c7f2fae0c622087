#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "base/checked.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "system/shell.h"
#include "ui/framework/popup_base.h"
#include "ui/widgets/ui_guide.h"

namespace zqd {

namespace {

// A step of the layout's spacing, between a word and a ring.
constexpr float kSpacing = 8;
// The ring's line lies in the outer tenth of its radius.
constexpr float kInsideLine = 0.9f;
// A ring around words that are wide, or tall, is drawn out into an oval no more than twice as wide as high.
constexpr float kMostDrawnOut = 2;

// How near to a ring's middle a word comes, and how far its corners lie across and down.
struct Span {
    float nearest = 0;
    float across = 0;
    float down = 0;
};

Span SpanOf(const Bounds& word, Vector3 middle) {
    const float nx = std::max({word.Min().x - middle.x, middle.x - word.Max().x, 0.0f});
    const float ny = std::max({word.Min().y - middle.y, middle.y - word.Max().y, 0.0f});
    return {std::hypot(nx, ny), std::max(std::abs(word.Min().x - middle.x), std::abs(word.Max().x - middle.x)),
            std::max(std::abs(word.Min().y - middle.y), std::abs(word.Max().y - middle.y))};
}

// Whether a round ring of this size ripples from `first` to `last` of it without crossing a word: each word lies
// within its smallest circle, or beyond its largest.
bool RipplesClear(float size, float first, float last, const List<Span>& words) {
    return std::all_of(words.begin(), words.end(), [&](const Span& word) {
        return kInsideLine * size * first / 2 >= std::hypot(word.across, word.down) + kSpacing ||
               size * last / 2 <= word.nearest - kSpacing;
    });
}

// The least oval within whose line, at the start of the ripple, every word lies a step of the spacing inside.
Vector2 OvalAround(const List<Span>& words, float first) {
    float across = 0;
    float down = 0;
    for (const Span& word : words) {
        across = std::max(across, word.across + kSpacing);
        down = std::max(down, word.down + kSpacing);
    }
    // Through the corner of the box of the words, at the box's own shape, where that is not drawn out too far.
    Vector2 half{std::numbers::sqrt2_v<float> * across, std::numbers::sqrt2_v<float> * down};
    if (across > kMostDrawnOut * down) {
        half.x = std::hypot(across, kMostDrawnOut * down);
        half.y = half.x / kMostDrawnOut;
    } else if (down > kMostDrawnOut * across) {
        half.y = std::hypot(down, kMostDrawnOut * across);
        half.x = half.y / kMostDrawnOut;
    }
    return half * (2 / (kInsideLine * first));
}

// The other controls shown beside the object, on its popup or else on the page, in the units of `root`: what the rings
// keep off. What fills much of the screen, such as a popup's shade or a list, is none of them.
List<Bounds> ControlsBeside(const SceneObject& root, const SceneObject& target, const SceneObject& guide) {
    constexpr float kLargest = 1.0f / 6;
    const Ref<PopupBase> popup = target.GetComponentInParent<PopupBase>();
    const SceneObject& screen = popup ? popup->Object() : root;
    const SceneObject& overlay = guide.RawParent() ? *guide.RawParent() : guide;
    const Vector2 whole = UIRoot::ViewSize();
    List<Bounds> controls;
    for (const ClickArea* area : ClickArea::All()) {
        const SceneObject& object = area->Object();
        if (!area->IsActiveAndEnabled() || !object.ActiveInHierarchy() || !object.IsChildOf(screen)) continue;
        if (object.IsChildOf(overlay) || object.IsChildOf(target) || target.IsChildOf(object)) continue;
        const Ref<UIRect> rect = object.GetComponentInParent<UIRect>();
        if (rect && rect->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        const Rect region = area->LocalRect();
        if (region.width <= 0 || region.height <= 0) continue;
        const Rect placed = TransformRect(RelativeMatrix(object, &root), region);
        if (placed.width * placed.height > kLargest * whole.x * whole.y) continue;
        controls.Add(Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0}));
    }
    return controls;
}

// The half axes of the ring at the end of its ripple, drawn in so that its line keeps a small margin off every control
// beside the object: across or along the object, where the control stands, down to no less than the object's own edge
// plus that margin; a control at a corner takes from the one axis that keeps the larger oval.
Vector2 KeptOffControls(Vector2 half, Vector3 middle, const Bounds& object, const List<Bounds>& controls) {
    constexpr float kMargin = kSpacing / 2;
    for (const Bounds& control : controls) {
        const float dx = std::max({control.Min().x - middle.x, middle.x - control.Max().x, 0.0f}) - kMargin;
        const float dy = std::max({control.Min().y - middle.y, middle.y - control.Max().y, 0.0f}) - kMargin;
        if (dx <= 0 && dy <= 0) continue;
        const auto squared = [](float a) { return a * a; };
        if (squared(std::max(dx, 0.0f) / half.x) + squared(std::max(dy, 0.0f) / half.y) > 1) continue;
        // The object's own reach from the middle towards the control, with the margin.
        const float least_x =
            (control.center.x > middle.x ? object.Max().x - middle.x : middle.x - object.Min().x) + kMargin;
        const float least_y =
            (control.center.y > middle.y ? object.Max().y - middle.y : middle.y - object.Min().y) + kMargin;
        if (dy <= 0) {
            half.x = std::max(std::min(half.x, dx), least_x);
        } else if (dx <= 0) {
            half.y = std::max(std::min(half.y, dy), least_y);
        } else {
            // Through the control's nearest corner, shorter across or along.
            const float across = dx < half.x ? dy / std::sqrt(1 - squared(dx / half.x)) : half.y;
            const float along = dy < half.y ? dx / std::sqrt(1 - squared(dy / half.y)) : half.x;
            const bool across_fits = across >= least_y;
            const bool along_fits = along >= least_x;
            if (across_fits && (!along_fits || half.x * across >= along * half.y)) {
                half.y = across;
            } else if (along_fits) {
                half.x = along;
            } else {
                half = {std::max(std::min(half.x, dx), least_x), std::max(std::min(half.y, dy), least_y)};
            }
        }
    }
    return half;
}

}  // namespace

// A ring grows and fades from the size at which its ripple starts to the size at which it ends. Where that would take
// it across a word of the object, such as the label of a button or the name on a card, the ring either keeps within
// the words to its largest, where they leave it at least half its own size, or holds them all within its smallest,
// drawn out into an oval around wide words; of the two it takes the one nearer its own size. So the words stay
// readable all the while.
void UIGuide::FitRingsOutsideWords() {
    const SceneObject& root = Shell::Current().Root()->Object();
    const Vector3 middle = RelativeMatrix(*m_PointPosition, &root).TransformPoint({});
    // The object's own box, without what hangs beyond it.
    std::optional<Bounds> box;
    if (mTarget) {
        if (const UIWidget* widget = mTarget->RawComponent<UIWidget>()) {
            const Rect placed = TransformRect(RelativeMatrix(*mTarget, &root), widget->LocalRect());
            box = Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
        } else {
            box = RelativeWidgetBounds(root, *mTarget);
        }
    }
    List<Span> words;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Bounds& word : WordsOfTarget(root)) {
        words.Add(SpanOf(word, middle));
        nearest = std::min(nearest, words.Last().nearest);
    }
    const List<Bounds> controls = mTarget ? ControlsBeside(root, *mTarget, Object()) : List<Bounds>();
    for (const Ref<UISprite>& ring : m_Point) {
        SceneObject& object = ring->Object();
        float first = 1;
        float last = 1;
        // It stands at the start of its ripple, where the guide measures it to place its words, unless it ripples now.
        if (const Ref<ClipPlayer> player = ring->GetComponent<ClipPlayer>()) {
            const float alpha = ring->Alpha();
            const Vector3 scale = object.LocalScale();
            player->Sample({}, player->Length());
            last = object.LocalScale().x;
            player->Sample({}, 0);
            first = object.LocalScale().x;
            // A ripple under way goes on where it was.
            if (player->IsPlaying()) object.SetLocalScale(scale);
            ring->SetAlpha(alpha);
        }
        // The ring's own units in the root's.
        const SceneObject& holder = object.RawParent() ? *object.RawParent() : object;
        const float units = RelativeMatrix(holder, &root).TransformVector({1, 0, 0}).Magnitude();
        const float own = static_cast<float>(mRingSize) * units;
        Vector2 size{own, own};
        if (own > 0 && first > 0 && last > 0 && !RipplesClear(own, first, last, words)) {
            const Vector2 oval = OvalAround(words, first);
            const float within = 2 * (nearest - kSpacing) / last;
            const bool within_clear = within >= own / 2 && RipplesClear(within, first, last, words);
            const auto away = [&](float area) { return std::abs(std::log(area / (own * own))); };
            // An oval around words spread over a wide object, such as a row of a list, would ring far more than the
            // object: the ring keeps its own size there, over the words, as it does on an object with no words. What
            // counts is how far the oval reaches along its length, the way the words spread; across it, an oval at
            // its most drawn out stands a little farther past a flat button than its own size.
            const bool oval_fits =
                !box ||
                (oval.x >= oval.y
                     ? std::abs(middle.x - box->center.x) + oval.x * last / 2 <= box->size.x / 2 + own * last / 2
                     : std::abs(middle.y - box->center.y) + oval.y * last / 2 <= box->size.y / 2 + own * last / 2);
            if (oval_fits) size = oval;
            if (within_clear && (!oval_fits || away(within * within) < away(size.x * size.y))) size = {within, within};
        }
        if (box && size.x > 0 && size.y > 0 && last > 0) {
            const Vector2 half = KeptOffControls(size * (last / 2), middle, *box, controls);
            size = half * (2 / last);
        }
        ring->SetDimensions(CeilToInt(size.x / units), CeilToInt(size.y / units));
    }
}

}  // namespace zqd
