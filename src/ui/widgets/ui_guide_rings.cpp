#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "base/checked.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "system/shell.h"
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
    for (const Ref<UISprite>& ring : m_Point) {
        SceneObject& object = ring->Object();
        float first = 1;
        float last = 1;
        // It stands at the start of its ripple, where the guide measures it to place its words.
        if (const Ref<ClipPlayer> player = ring->GetComponent<ClipPlayer>()) {
            const float alpha = ring->Alpha();
            player->Sample({}, player->Length());
            last = object.LocalScale().x;
            player->Sample({}, 0);
            first = object.LocalScale().x;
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
        ring->SetDimensions(CeilToInt(size.x / units), CeilToInt(size.y / units));
    }
}

}  // namespace zqd
