#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>
#include <tuple>

#include "base/checked.h"
#include "engine/render/program.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "system/shell.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/ui_guide_measures.h"

namespace zqd {

namespace guide_measures {

// The ring's picture draws its line from 41 to 46 of its 48 units of radius. Each pixel of it is drawn from the texels
// around, a texel or so each way, so that its edges reach a little further. A ring drawn smaller than its picture is
// drawn from a smaller level of it, chosen by its shorter axis as the graphics device chooses it for a quad: on an oval
// drawn out each texel of that level spans more along its length, and the line's soft inner edge reaches further in.
RingLine RingLineOf(float texels, float shorter_pixels) {
    constexpr float kInner = 41.0f / 48;
    constexpr float kOuter = 46.0f / 48;
    // How far the edges reach, in texels of the level drawn from.
    constexpr float kSoftTexels = 1;
    // The smaller levels that the device keeps of a picture.
    constexpr int kLevels = 4;
    if (texels <= 0) return {kInner, kOuter};
    const float most = shorter_pixels > 0 ? texels / shorter_pixels : texels;
    // The level that the device draws the ring's quad from, by the texels that a pixel spans along its shorter axis.
    const int level =
        most > 1 ? std::clamp(static_cast<int>(std::lround(std::log2(most) + Program::kLevelBias)), 0, kLevels - 1) : 0;
    // A texel of that level, as a share of the half axis that the picture's texels span.
    const float soft = kSoftTexels * static_cast<float>(1 << level) * 2 / texels;
    return {kInner - soft, kOuter + soft};
}

}  // namespace guide_measures

namespace {

// A step of the layout's spacing, between a word and a ring.
constexpr float kSpacing = 8;
// How far a ring's line keeps off the letters that it leaves readable, as off the tag that they are drawn on.
constexpr float kOffLetters = 3;
// A ring around words that are wide, or tall, is drawn out into an oval no more than twice as wide as high.
constexpr float kMostDrawnOut = 2;
// The frame that rings a box where no oval fits around it, as a tab between its neighbours: its line lies in the band
// along its edge, and turns round its corners. Its picture draws the line 5 units in from the edge, and the texels
// soften its inner edge by about a unit and a half more as it is drawn.
constexpr std::string_view kFrameSprite = "guide_frame";
constexpr float kFrameBand = 6.5f;
constexpr float kFrameCorner = 16;
// How far outside the object's edge a frame stands at the least.
constexpr float kFrameMargin = 2;
// A picture of the object that the ring keeps off, such as the icon at the start of a row or its check mark: smaller
// ones, such as a dot in a corner, are the object's own trimmings.
constexpr float kSmallestPicture = 24;

// How the rings are drawn: the texels across their picture, and the pixels of a unit of the root.
struct Drawn {
    float texels = 0;
    float pixels_per_unit = 1;

    // The line of a ring whose oval, as it is drawn, has these half axes in the root's units.
    guide_measures::RingLine LineOf(Vector2 half) const {
        return guide_measures::RingLineOf(texels, 2 * std::min(half.x, half.y) * pixels_per_unit);
    }
    // The share of its half axes within which a ring of these half axes at its smallest keeps what it holds, and the
    // share beyond which, at its largest, it leaves what lies outside; never nearer than its oval's edge.
    float Inside(Vector2 half) const { return LineOf(half).inner; }
    float Outside(Vector2 half) const { return std::max(LineOf(half).outer, 1.0f); }
};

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
bool RipplesClear(float size, float first, float last, const List<Span>& words, const Drawn& drawn) {
    const float inner = drawn.Inside(Vector2(size, size) * (first / 2)) * size * first / 2;
    const float outer = drawn.Outside(Vector2(size, size) * (last / 2)) * size * last / 2;
    return std::all_of(words.begin(), words.end(), [&](const Span& word) {
        return inner >= std::hypot(word.across, word.down) + kSpacing || outer <= word.nearest - kSpacing;
    });
}

// The least oval within whose line, at the start of the ripple, every word lies a step of the spacing inside, drawn out
// no further than `most` times as wide as high or as high as wide.
Vector2 OvalAround(const List<Span>& words, float first, const Drawn& drawn, float most = kMostDrawnOut) {
    float across = 0;
    float down = 0;
    for (const Span& word : words) {
        across = std::max(across, word.across + kSpacing);
        down = std::max(down, word.down + kSpacing);
    }
    // Through the corner of the box of the words, at the box's own shape, where that is not drawn out too far.
    Vector2 half{std::numbers::sqrt2_v<float> * across, std::numbers::sqrt2_v<float> * down};
    if (across > most * down) {
        half.x = std::hypot(across, most * down);
        half.y = half.x / most;
    } else if (down > most * across) {
        half.y = std::hypot(down, most * across);
        half.x = half.y / most;
    }
    // The line's inside depends a little on the size drawn, which it gives: twice from a first guess comes close.
    Vector2 size = half * (2 / (drawn.Inside(half) * first));
    for (int again = 0; again < 2; ++again) size = half * (2 / (drawn.Inside(size * (first / 2)) * first));
    return size;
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

// A ring by the half axes of its oval at the end of its ripple; a steady one stands at that size. A frame stands still
// as a rounded box of those half sides.
struct RingShape {
    Vector2 half;
    bool steady = false;
    // In the units of the root.
    Vector3 middle;
    bool frame = false;
    // The picture of the object that it rings, if any, whose own parts it may cross.
    std::optional<Bounds> ringed;
};

// Whether the line of a frame lies over a part of the box: the box reaches into the frame, and not wholly into what its
// line leaves inside.
bool FrameOver(Vector2 half, Vector3 middle, const Bounds& box) {
    if (box.Max().x <= middle.x - half.x || box.Min().x >= middle.x + half.x || box.Max().y <= middle.y - half.y ||
        box.Min().y >= middle.y + half.y) {
        return false;
    }
    // Inside the inner edge of the line, a box of rounded corners, by how far each corner of the box lies out of it.
    const Vector2 inner{half.x - kFrameBand, half.y - kFrameBand};
    const float corner = std::max(kFrameCorner - kFrameBand, 0.0f);
    if (inner.x <= 0 || inner.y <= 0) return true;
    for (const float x : {box.Min().x, box.Max().x}) {
        for (const float y : {box.Min().y, box.Max().y}) {
            const float qx = std::abs(x - middle.x) - inner.x + corner;
            const float qy = std::abs(y - middle.y) - inner.y + corner;
            const float out = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
            if (out > corner) return true;
        }
    }
    return false;
}

// Ovals whose line, at the start of the ripple, `smallest` of its size at the end, passes through the farthest corner
// of the words, which carry their margin: drawn out sideways or upwards by steps, as a long word between its neighbours
// takes a flat one. By their half axes at the end of the ripple.
List<Vector2> OvalsAround(const List<Span>& words, float smallest, const Drawn& drawn) {
    float across = 0;
    float down = 0;
    for (const Span& word : words) {
        across = std::max(across, word.across);
        down = std::max(down, word.down);
    }
    // Through the corner at the inside of the line as it is drawn at the oval's own size, which it gives.
    const auto through = [&](Vector2 corner) {
        Vector2 half = corner / (drawn.Inside(corner) * smallest);
        for (int again = 0; again < 2; ++again) half = corner / (drawn.Inside(half * smallest) * smallest);
        return half;
    };
    List<Vector2> ovals;
    for (const float wider : {1.05f, 1.1f, 1.2f, 1.3f, 1.45f, 1.6f, 1.8f, 2.0f, 2.5f, 3.0f}) {
        const float rest = std::sqrt(1 - 1 / (wider * wider));
        ovals.Add(through(Vector2(wider * across, down / rest)));
        ovals.Add(through(Vector2(across / rest, wider * down)));
    }
    return ovals;
}

// Whether the line of a ring lies over a part of the box at some moment: it sweeps out from the inside of its line at
// its smallest, `inside` of its half axes at its largest, to `outside` of them at its largest.
bool SweepsOver(Vector2 half, float inside, float outside, Vector3 middle, const Bounds& box) {
    if (half.x <= 0 || half.y <= 0) return false;
    const auto along = [&](float x, float y) { return std::hypot((x - middle.x) / half.x, (y - middle.y) / half.y); };
    const float nearest =
        along(std::clamp(middle.x, box.Min().x, box.Max().x), std::clamp(middle.y, box.Min().y, box.Max().y));
    const float farthest = std::max({along(box.Min().x, box.Min().y), along(box.Min().x, box.Max().y),
                                     along(box.Max().x, box.Min().y), along(box.Max().x, box.Max().y)});
    return nearest <= outside && farthest >= inside;
}

// The letters of the texts that the screen of the object shows near the ring's middle, line by line as they are drawn,
// in the units of `root`: those of the object apart from those beside it. Without an object, what the ring stands on
// at its smallest counts as its own, as a count that a guide without a button names.
struct Letters {
    List<Bounds> own;
    List<Bounds> beside;
};
Letters LettersNear(const SceneObject& root, const SceneObject* target, const SceneObject& guide, Vector3 middle,
                    float reach, float own_reach) {
    const SceneObject* popup = nullptr;
    if (target) {
        const Ref<PopupBase> holder = target->GetComponentInParent<PopupBase>();
        popup = holder ? &holder->Object() : nullptr;
    } else if (const Ref<PopupBase> top = PopupManager::Instance().CurrentPopup();
               top && top->Object().IsChildOf(root)) {
        popup = &top->Object();
    }
    const SceneObject& screen = popup ? *popup : root;
    const SceneObject& overlay = guide.RawParent() ? *guide.RawParent() : guide;
    // Gathered once a line near enough asks for them.
    std::optional<guide_measures::Grounds> grounds;
    Letters letters;
    for (const Ref<UILabel>& label : screen.GetComponentsInChildren<UILabel>()) {
        const SceneObject& object = label->Object();
        if (label->Text().empty() || !label->IsVisible() || !object.ActiveInHierarchy()) continue;
        if (object.IsChildOf(overlay) || label->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        const bool of_target = target && object.IsChildOf(*target);
        const UIPanel* panel = UIPanel::Find(&object);
        const Matrix4 to_root = RelativeMatrix(object, &root);
        for (const Rect& line : label->SelectionRects(0, static_cast<int>(label->Text().size()))) {
            if (line.width <= 0 || line.height <= 0) continue;
            if (panel && !panel->IsVisible(object.TransformPoint(Vector3(line.Center())))) continue;
            const Rect placed = TransformRect(to_root, line);
            Bounds bounds = Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
            const float away = SpanOf(bounds, middle).nearest;
            if (away > reach + kOffLetters) continue;
            if (!grounds) grounds.emplace(root, screen);
            if (grounds->Hide(*label, bounds)) continue;
            const bool own = of_target || (!target && away <= own_reach);
            // The object's own words keep a margin, as the tag that they are drawn on; the others a unit, as their
            // letters are drawn a little past the box of their line.
            const float margin = own ? kOffLetters : 1;
            bounds.size += Vector3(2 * margin, 2 * margin, 0);
            (own ? letters.own : letters.beside).Add(bounds);
        }
    }
    return letters;
}

}  // namespace

// A ring grows and fades from the size at which its ripple starts to the size at which it ends. Where that would take
// it across a word of the object, such as the label of a button or the name on a card, the ring either keeps within
// the words to its largest, where they leave it at least half its own size, or holds them all within its smallest,
// drawn out into an oval around wide words; of the two it takes the one nearer its own size. So the words stay
// readable all the while.
// Where that ring would still cross the letters of a text, the object's own or one beside it, such as the label below
// a lobby's icon or a grade between its neighbours, the ring takes of its own size, the oval, the ring within the
// words, each drawn in off the controls beside, of a steady oval around the words that does not ripple, and of a
// steady frame snug around the object, the one that crosses the fewest letters, then the fewest controls, then the
// fewest pictures of a row, then ripples, then stands nearest to its own size.
void UIGuide::FitRingsOutsideWords() {
    const SceneObject& root = Shell::Current().Root()->Object();
    const Vector3 middle = RelativeMatrix(*m_PointPosition, &root).TransformPoint({});
    mSteadyRing = false;
    mRingsHidden = false;
    if (m_Point.IsEmpty()) return;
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
    // The rings ripple alike. Each stands at the start of its ripple, where the guide measures it to place its words,
    // unless it ripples now.
    float first = 1;
    float last = 1;
    for (const Ref<UISprite>& ring : m_Point) {
        const Ref<ClipPlayer> player = ring->GetComponent<ClipPlayer>();
        if (!player) continue;
        SceneObject& object = ring->Object();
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
    // The rings' own units in the root's.
    const SceneObject& holder = m_Point[0]->Object().RawParent() ? *m_Point[0]->Object().RawParent() : Object();
    const float units = RelativeMatrix(holder, &root).TransformVector({1, 0, 0}).Magnitude();
    const float own = static_cast<float>(mRingSize) * units;
    if (own <= 0 || first <= 0 || last <= 0 || units <= 0) return;
    // The rings' picture, and the frame's, span as many texels.
    const Shared<UISpriteData> ring_picture = m_Point[0]->GetAtlasSprite();
    const Drawn ring_drawn{ring_picture ? ring_picture->area.width : 0, UIRoot::PixelsPerUnit()};

    Vector2 size{own, own};
    if (!RipplesClear(own, first, last, words, ring_drawn)) {
        const Vector2 oval = OvalAround(words, first, ring_drawn);
        const float within = 2 * (nearest - kSpacing) / last;
        const bool within_clear = within >= own / 2 && RipplesClear(within, first, last, words, ring_drawn);
        const auto away = [&](float area) { return std::abs(std::log(area / (own * own))); };
        // An oval around words spread over a wide object, such as a row of a list, would ring far more than the
        // object: the ring keeps its own size there, over the words, as it does on an object with no words. What
        // counts is how far the oval reaches along its length, the way the words spread; across it, an oval at its
        // most drawn out stands a little farther past a flat button than its own size.
        const bool oval_fits =
            !box || (oval.x >= oval.y
                         ? std::abs(middle.x - box->center.x) + oval.x * last / 2 <= box->size.x / 2 + own * last / 2
                         : std::abs(middle.y - box->center.y) + oval.y * last / 2 <= box->size.y / 2 + own * last / 2);
        if (oval_fits) size = oval;
        if (within_clear && (!oval_fits || away(within * within) < away(size.x * size.y))) size = {within, within};
    }
    const auto kept_off = [&](Vector2 half) { return box ? KeptOffControls(half, middle, *box, controls) : half; };
    RingShape chosen{kept_off(size * (last / 2))};
    if (const std::optional<int> steady = RingAroundWords()) {
        chosen = {Vector2(static_cast<float>(*steady), static_cast<float>(*steady)) / 2, true};
    }

    // The pictures of a wide object, such as the icon and the mark along a row, that the ring keeps off, rather than
    // run across them as an oval fitted to the row would: not its ground, nor what the ring stands on.
    List<Bounds> pictures;
    const bool wide = box && std::max(box->size.x, box->size.y) >= kMostDrawnOut * std::min(box->size.x, box->size.y);
    for (const Bounds& picture : wide ? PicturesOfTarget(root) : List<Bounds>()) {
        if (std::min(picture.size.x, picture.size.y) < kSmallestPicture) continue;
        if (picture.size.x * picture.size.y >= box->size.x * box->size.y / 2) continue;
        pictures.Add(picture);
    }
    // What the ring leaves readable, near enough for it to reach.
    const Letters letters = LettersNear(root, mTarget ? &*mTarget : nullptr, Object(), middle,
                                        2 * std::max(own, std::max(size.x, size.y)) * last, own * first / 2);
    // The object's own words count before all else, as a ring must never cross the label of what it rings.
    const auto crossed = [&](const RingShape& shape) {
        const float smallest = shape.steady ? 1 : first / last;
        const float inside = shape.frame ? 0 : ring_drawn.Inside(shape.half * smallest) * smallest;
        const float outside = shape.frame ? 0 : ring_drawn.Outside(shape.half);
        const auto over = [&](const Bounds& part) {
            return shape.frame ? FrameOver(shape.half, shape.middle, part)
                               : SweepsOver(shape.half, inside, outside, shape.middle, part);
        };
        int own_read = 0;
        int read = 0;
        int touched = 0;
        int pictured = 0;
        for (const Bounds& line : letters.own) own_read += over(line) ? 1 : 0;
        for (const Bounds& line : letters.beside) read += over(line) ? 1 : 0;
        for (const Bounds& control : controls) touched += over(control) ? 1 : 0;
        const Bounds ringed =
            shape.ringed ? Bounds{shape.ringed->center, shape.ringed->size + Vector3(2 * kSpacing, 2 * kSpacing, 0)}
                         : Bounds{};
        for (const Bounds& picture : pictures) {
            if (picture.Contains({shape.middle.x, shape.middle.y, picture.center.z})) continue;
            if (shape.ringed && guide_measures::Inside(picture, ringed)) continue;
            pictured += over(picture) ? 1 : 0;
        }
        return std::tuple{own_read, read, touched, pictured};
    };
    chosen.middle = middle;
    // A ring stands whole on the screen, as a ring around a button in its corner or at its foot: one that runs off it
    // rings what the player cannot see.
    const Bounds screen = RelativeWidgetBounds(root, m_GuideBG->Object());
    const auto off_screen = [&](const RingShape& shape) {
        return shape.middle.x - shape.half.x < screen.Min().x || shape.middle.x + shape.half.x > screen.Max().x ||
               shape.middle.y - shape.half.y < screen.Min().y || shape.middle.y + shape.half.y > screen.Max().y;
    };
    if (const auto [own_read, read, touched, pictured] = crossed(chosen);
        own_read + read + pictured > 0 || off_screen(chosen)) {
        // Around the middle, and around the object's picture where the words stand beside it, as a lobby's name below
        // its icon.
        // Each with the picture that it stands at, if any.
        struct Middle {
            Vector3 at;
            std::optional<Bounds> picture;
        };
        List<Middle> middles{{middle}};
        const auto add_middle = [&](const Bounds& picture) {
            const Vector3 at{picture.center.x, picture.center.y, 0};
            if (!middles.Exists(
                    [&](const Middle& other) { return Distance(other.at.XY(), at.XY()) <= kSpacing / 2; })) {
                middles.Add({at, picture});
            }
        };
        const std::optional<Bounds> face = FaceOfTarget(root);
        if (face) add_middle(*face);
        // The place on the object's face nearest its middle, within a quarter of the ring's size, that keeps a ring of
        // a quarter of its own size clear of every letter, or else the clearest: a piece with its count in a corner is
        // ringed about its middle, inside the count, rather than at a badge in another corner.
        if (face && !letters.own.IsEmpty()) {
            constexpr int kSteps = 12;
            const float wanted = own * last / 5 + kSpacing;
            const auto clearance = [&](Vector3 at) {
                float nearest_letter = std::numeric_limits<float>::infinity();
                for (const List<Bounds>* each : {&letters.own, &letters.beside}) {
                    for (const Bounds& line : *each)
                        nearest_letter = std::min(nearest_letter, SpanOf(line, at).nearest);
                }
                return nearest_letter;
            };
            std::optional<Vector3> clearest;
            float best_clearance = 0;
            float best_away = std::numeric_limits<float>::infinity();
            for (int j = 0; j <= kSteps; ++j) {
                for (int i = 0; i <= kSteps; ++i) {
                    const Vector3 at{face->Min().x + face->size.x * static_cast<float>(i) / kSteps,
                                     face->Min().y + face->size.y * static_cast<float>(j) / kSteps, 0};
                    const float away = Distance(at.XY(), Vector2(face->center.x, face->center.y));
                    // Near the middle, where the letters that the ring might cross have been gathered, and within a
                    // quarter of the object's size of its middle.
                    if (away > own * last / 4) continue;
                    if (box && (std::abs(at.x - box->center.x) > box->size.x / 4 ||
                                std::abs(at.y - box->center.y) > box->size.y / 4)) {
                        continue;
                    }
                    const float clear = std::min(clearance(at), wanted);
                    if (clear > best_clearance || (clear == best_clearance && away < best_away)) {
                        clearest = at;
                        best_clearance = clear;
                        best_away = away;
                    }
                }
            }
            if (clearest && !middles.Exists([&](const Middle& other) {
                    return Distance(other.at.XY(), clearest->XY()) <= kSpacing / 2;
                })) {
                middles.Add({*clearest, std::nullopt});
            }
        }
        // The middle of the object itself, which an oval around all its words stands on.
        if (box && !letters.own.IsEmpty()) {
            const Vector3 at{box->center.x, box->center.y, 0};
            if (!middles.Exists(
                    [&](const Middle& other) { return Distance(other.at.XY(), at.XY()) <= kSpacing / 2; })) {
                middles.Add({at, std::nullopt});
            }
        }
        // A picture of the object about as large as the ring, or a shown part of it about as wide as high, such as the
        // icon at the start of a row.
        for (const Bounds& picture : PicturesOfTarget(root)) {
            const float larger = std::max(picture.size.x, picture.size.y);
            const float smaller = std::min(picture.size.x, picture.size.y);
            if (smaller >= own / 4 && larger <= 1.5f * own) add_middle(picture);
        }
        for (const Ref<UIWidget>& part :
             mTarget ? mTarget->GetComponentsInChildren<UIWidget>() : List<Ref<UIWidget>>()) {
            if (dynamic_cast<const UILabel*>(&*part) || &part->Object() == &*mTarget) continue;
            if (!part->Object().ActiveInHierarchy() || !part->IsVisible()) continue;
            const Bounds picture = RelativeWidgetBounds(root, part->Object());
            const float larger = std::max(picture.size.x, picture.size.y);
            const float smaller = std::min(picture.size.x, picture.size.y);
            if (smaller >= own / 2 && larger <= 1.5f * own && larger <= 1.5f * smaller) add_middle(picture);
        }
        List<RingShape> shapes;
        for (const auto& [at, picture] : middles) {
            List<Span> own_letters;
            float nearest_letter = std::numeric_limits<float>::infinity();
            // Of the letters drawn on the picture, such as a count on an icon, the farthest corner, and the nearest of
            // the letters beside it, such as the name beside the icon at the start of a row.
            float farthest_on = 0;
            float nearest_beside = std::numeric_limits<float>::infinity();
            for (const Bounds& line : letters.own) own_letters.Add(SpanOf(line, at));
            for (const List<Bounds>* each : {&letters.own, &letters.beside}) {
                for (const Bounds& line : *each) {
                    const Span span = SpanOf(line, at);
                    nearest_letter = std::min(nearest_letter, span.nearest);
                    if (picture &&
                        guide_measures::Inside(
                            line, Bounds{picture->center, picture->size + Vector3(2 * kSpacing, 2 * kSpacing, 0)})) {
                        farthest_on = std::max(farthest_on, std::hypot(span.across, span.down));
                    } else {
                        nearest_beside = std::min(nearest_beside, span.nearest);
                    }
                }
            }
            List<RingShape> around{{Vector2(own, own) * (last / 2), false, at, false, picture}};
            if (nearest_letter - kSpacing >= own * last / 5) {
                around.Add({Vector2(nearest_letter - kSpacing, nearest_letter - kSpacing), false, at, false, picture});
            }
            // Where words stand close around a picture, as the name beside the icon at the start of a row, one steady
            // ring a little inside the nearest of them rings the picture, and what is written on it, and crosses none.
            if (const float inside = nearest_beside - kSpacing / 2;
                picture && inside >= own / 4 && ring_drawn.Inside(Vector2(inside, inside)) * inside >= farthest_on) {
                around.Add({Vector2(inside, inside), true, at, false, picture});
            }
            if (!own_letters.IsEmpty()) {
                for (const bool steady : {false, true}) {
                    for (const Vector2 half : OvalsAround(own_letters, steady ? 1 : first / last, ring_drawn)) {
                        around.Add({half, steady, at, false, picture});
                    }
                }
            }
            // Each also drawn in to the screen's edges, where it would run off them.
            const auto on_screen = [&](RingShape shape) {
                shape.half.x = std::min({shape.half.x, at.x - screen.Min().x, screen.Max().x - at.x});
                shape.half.y = std::min({shape.half.y, at.y - screen.Min().y, screen.Max().y - at.y});
                return shape;
            };
            for (RingShape& shape : around) {
                List<RingShape> drawn{shape};
                if (box)
                    drawn.Add({KeptOffControls(shape.half, at, *box, controls), shape.steady, at, false, shape.ringed});
                for (const RingShape& each : drawn) {
                    shapes.Add(each);
                    const RingShape inside = on_screen(each);
                    if (off_screen(each) && std::min(inside.half.x, inside.half.y) >= own * last / 8)
                        shapes.Add(inside);
                }
            }
        }
        // A frame snug around the object and all that it shows, where an oval around it would cross its neighbours,
        // its words or its pictures: a tab between tabs, a count under a name, a row with its icon and its mark, a card
        // with a mark above its edge.
        if (box) {
            // What hangs a little past the object's edge is its own too, such as a mark above a card or its bars below.
            constexpr float kHanging = 48;
            const Bounds reach{box->center, box->size + Vector3(2 * kHanging, 2 * kHanging, 0)};
            List<Bounds> held = letters.own;
            for (const Ref<UISprite>& sprite : mTarget->GetComponentsInChildren<UISprite>()) {
                const SceneObject& object = sprite->Object();
                if (!sprite->IsVisible() || !object.ActiveInHierarchy() || sprite->FinalAlpha() < UIRect::kHiddenAlpha)
                    continue;
                const Bounds picture = guide_measures::OwnBounds(root, object);
                // Its ground, its own edges and what it shows within them the frame's line may lie on.
                if (picture.size.x * picture.size.y >= box->size.x * box->size.y / 2) continue;
                if (guide_measures::Inside(picture, *box)) continue;
                if (guide_measures::Inside(picture, reach)) held.Add(picture);
            }
            Vector3 low = box->Min() - Vector3(kFrameMargin, kFrameMargin, 0);
            Vector3 high = box->Max() + Vector3(kFrameMargin, kFrameMargin, 0);
            for (const Bounds& part : held) {
                low = {std::min(low.x, part.Min().x - kFrameBand), std::min(low.y, part.Min().y - kFrameBand), 0};
                high = {std::max(high.x, part.Max().x + kFrameBand), std::max(high.y, part.Max().y + kFrameBand), 0};
            }
            const Vector3 at = (low + high) / 2;
            // Out a unit at a time where the line turning round a corner would still cut a corner of what it holds.
            Vector2 half{(high.x - low.x) / 2, (high.y - low.y) / 2};
            const auto cuts = [&](Vector2 frame) {
                return held.Exists([&](const Bounds& part) { return FrameOver(frame, at, part); });
            };
            for (int step = 0; step < kFrameCorner && cuts(half); ++step) half += Vector2(1, 1);
            shapes.Add({half, true, at, true});
        }
        const auto away = [&](const RingShape& shape) {
            return std::abs(std::log(4 * shape.half.x * shape.half.y / (own * own * last * last)));
        };
        // A ring stands about the middle of the object, within a quarter of its size, and reaches past it about as far
        // on either side, rather than at a badge in its corner or below it around its count.
        const auto centred = [&](const RingShape& shape) {
            if (!box) return true;
            const auto even = [](float middle, float half, float low, float high, float size) {
                const float below = std::max(low - (middle - half), 0.0f);
                const float above = std::max(middle + half - high, 0.0f);
                return std::abs(middle - (low + high) / 2) <= size / 4 && std::abs(above - below) <= size / 4;
            };
            return even(shape.middle.x, shape.half.x, box->Min().x, box->Max().x, box->size.x) &&
                   even(shape.middle.y, shape.half.y, box->Min().y, box->Max().y, box->size.y);
        };
        // An oval follows the object's shape: one drawn out further than a wide button, past its ends and flatter than
        // it, rings the space beside it more than the button.
        const auto drawn_out = [&](const RingShape& shape) {
            if (!box || shape.frame || box->size.x <= 0 || box->size.y <= 0) return false;
            const float object = std::max(box->size.x / box->size.y, box->size.y / box->size.x);
            const float oval = std::max(shape.half.x / shape.half.y, shape.half.y / shape.half.x);
            const bool along = (shape.half.x >= shape.half.y) == (box->size.x >= box->size.y);
            return along && oval > object;
        };
        const auto rank = [&](const RingShape& shape) {
            const auto [own_read, read, touched, pictured] = crossed(shape);
            // What a guide without a button names stands framed whole, where a frame crosses no more than a ring: the
            // player reads it rather than touches it, and a still frame shows all of it.
            const bool later = mWithoutButton ? !shape.frame : shape.steady;
            return std::tuple(off_screen(shape), own_read, read, touched, pictured, !centred(shape), drawn_out(shape),
                              later, Distance(shape.middle.XY(), middle.XY()) > 0, away(shape));
        };
        // No farther past the object than a ring of its own size, nor, without an object, more than twice that size:
        // a ring that takes in much of a row or a panel rings more than what it points at.
        const auto fits = [&](const RingShape& shape) {
            const float reach = own * last / 2;
            if (!box) return shape.half.x <= 2 * reach && shape.half.y <= 2 * reach;
            return std::abs(shape.middle.x - box->center.x) + shape.half.x <= box->size.x / 2 + reach &&
                   std::abs(shape.middle.y - box->center.y) + shape.half.y <= box->size.y / 2 + reach;
        };
        for (const RingShape& shape : shapes) {
            if (!fits(shape)) continue;
            if (rank(shape) < rank(chosen)) chosen = shape;
        }
    }
    mSteadyRing = chosen.steady;
    // Where every ring crosses the object's own words, as on a row that holds words along all its length, the rings
    // stay hidden and the hand points alone: a ring never crosses the label of what it rings.
    mRingsHidden = mTarget && std::get<0>(crossed(chosen)) > 0;
    const Vector2 drawn = chosen.half * (chosen.steady ? 2 : 2 / last) / units;
    const Vector3 at = RelativeMatrix(root, &*m_PointPosition).TransformPoint(chosen.middle);
    for (const Ref<UISprite>& ring : m_Point) {
        ring->SetSpriteName(chosen.frame ? kFrameSprite : std::string_view(mRingSprite));
        ring->SetDimensions(CeilToInt(drawn.x), CeilToInt(drawn.y));
        ring->Object().SetLocalPosition({at.x, at.y, ring->Object().LocalPosition().z});
    }
}

// A guide without a button whose rings would stand on a text, such as a count that it names, rings the text with one
// steady ring a step of the spacing outside its farthest corner, rather than ripple over its figures.
std::optional<int> UIGuide::RingAroundWords() const {
    if (mTarget || !mWithoutButton) return std::nullopt;
    const SceneObject& root = Shell::Current().Root()->Object();
    const SceneObject& overlay = Object().RawParent() ? *Object().RawParent() : Object();
    const Vector3 middle = RelativeMatrix(*m_PointPosition, &root).TransformPoint({});
    float reach = 0;
    for (const Ref<UILabel>& label : root.GetComponentsInChildren<UILabel>()) {
        const SceneObject& object = label->Object();
        if (label->Text().empty() || !label->IsVisible() || !object.ActiveInHierarchy()) continue;
        if (object.IsChildOf(overlay) || label->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        const Bounds word = RelativeWidgetBounds(root, object);
        if (!word.Contains({middle.x, middle.y, word.center.z})) continue;
        const float dx = std::max(std::abs(word.Min().x - middle.x), std::abs(word.Max().x - middle.x));
        const float dy = std::max(std::abs(word.Min().y - middle.y), std::abs(word.Max().y - middle.y));
        reach = std::max(reach, std::hypot(dx, dy) + kSpacing);
    }
    if (reach <= 0) return std::nullopt;
    return RoundToInt(2 * reach);
}

}  // namespace zqd
