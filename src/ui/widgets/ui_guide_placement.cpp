// Where the guide's words, picture and buttons stand beside its object, with its hand.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/shell.h"
#include "tables/dialogue_guide_info.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/ui_guide_measures.h"

namespace zqd {

using namespace guide_measures;

namespace {

// A step of the layout's spacing.
constexpr float kSpacing = 8;
// Between the text and the overlay's buttons at its side.
constexpr float kButtonsGap = 16;

// Where the picture stands above or below its text: over its middle, or over its left or its right end.
enum class Over { Middle, Left, Right };

// One way of placing the guide: the picture's place beside the object, in the units of the guide's position, whether
// the text goes to the picture's near side, where the picture stands over it, and how large the picture is drawn.
struct Placing {
    Vector3 spot;
    bool near_side = false;
    Over over = Over::Middle;
    float scale = 1;
    // The overlay's buttons at the text's left rather than its right.
    bool buttons_left = false;
};

// A picture smaller by this much still shows its character.
constexpr float kSmallerPicture = 0.75f;
// A text that lies across the frame of its object's popup weighs as much as four things hidden whole.
constexpr float kFrameWeight = 4;
// The spacing of the places tried around the object, in the interface's units.
constexpr float kGridStep = 40;
// How far from the object a place is moved just off what it covers where no place near the object is free.
constexpr float kCloseToObject = 200;

// A box of what the guide keeps clear of, as its corners in the root's units.
struct Box {
    float left, bottom, right, top, weight;
    // What the player reads or touches, rather than a picture.
    bool read = true;

    explicit Box(const Bounds& bounds, float box_weight = 1, bool box_read = true)
        : left(bounds.Min().x),
          bottom(bounds.Min().y),
          right(bounds.Max().x),
          top(bounds.Max().y),
          weight(box_weight),
          read(box_read) {}
    float Area() const { return (right - left) * (top - bottom); }
    float Overlap(const Bounds& part) const {
        const float width = std::min(part.Max().x, right) - std::max(part.Min().x, left);
        const float height = std::min(part.Max().y, top) - std::max(part.Min().y, bottom);
        return width > 0 && height > 0 ? width * height : 0;
    }
    // How much of the part lies on the other side of the box's edge from the most of it: none for a part wholly
    // inside or wholly outside.
    float Straddle(const Bounds& part) const {
        const float inside = Overlap(part);
        return std::min(inside, part.size.x * part.size.y - inside);
    }
};

// The guide's picture and text as measured at the guide's position, and the places that they take for each placing.
class GuideLayout {
public:
    // `beside` is the room that the overlay's buttons take at the text's right, with the space before them.
    GuideLayout(const SceneObject& root, const Bounds& screen, SceneObject& picture, SceneObject& frame,
                const SceneObject& position, Vector2 text_gap, bool with_picture, Vector2 beside)
        : screen_(screen),
          with_picture_(with_picture),
          beside_(beside),
          to_root_(RelativeMatrix(position, &root)),
          from_root_(RelativeMatrix(root, &position)) {
        // The two are measured once at the object's own place; each placing moves them from there.
        picture.SetLocalScale({1, 1, 1});
        picture.SetLocalPosition({0, 0, picture.LocalPosition().z});
        frame.SetLocalPosition({0, 0, frame.LocalPosition().z});
        origin_ = to_root_.TransformPoint({});
        picture_at_origin_ = RelativeWidgetBounds(root, picture);
        frame_at_origin_ = OwnBounds(root, frame);
        picture_pivot_ = picture_at_origin_.center - origin_;
        frame_pivot_ = frame_at_origin_.center - origin_;
        gap_ = to_root_.TransformVector({text_gap.x, text_gap.y, 0});
    }

    bool WithPicture() const { return with_picture_; }
    bool WithButtons() const { return beside_.x > 0; }
    Vector3 ToGuide(Vector3 in_root) const { return from_root_.TransformPoint(in_root); }
    Vector3 ToGuideVector(Vector3 in_root) const { return from_root_.TransformVector(in_root); }

    // The picture's and the text's bounds in the root's units; the two move in together where they would leave the
    // screen.
    std::pair<Bounds, Bounds> Lay(const Placing& placing) const {
        const Vector3 spot = origin_ + to_root_.TransformVector(placing.spot);
        Bounds shown_picture{spot + picture_pivot_ * placing.scale, picture_at_origin_.size * placing.scale};
        Bounds text{spot + frame_pivot_, frame_at_origin_.size};
        if (with_picture_) {
            // A smaller picture keeps the same space to its text.
            const float rise = gap_.y - (picture_at_origin_.size.y - shown_picture.size.y) / 2;
            const float aside = (frame_at_origin_.size.x - shown_picture.size.x) / 2;
            const float across = placing.over == Over::Middle ? gap_.x : placing.over == Over::Left ? aside : -aside;
            const bool below = (placing.spot.y < 0) != placing.near_side;
            text.center += Vector3(across, below ? -rise : rise, 0);
        }
        // The buttons at the text's side count as a part of it.
        text.center.x += placing.buttons_left ? -beside_.x / 2 : beside_.x / 2;
        text.size.x += beside_.x;
        text.size.y = std::max(text.size.y, beside_.y);
        Bounds both = text;
        if (with_picture_) both.Encapsulate(shown_picture);
        Vector3 shift;
        if (both.Max().x > screen_.Max().x) shift.x = screen_.Max().x - both.Max().x;
        if (both.Min().x < screen_.Min().x) shift.x = screen_.Min().x - both.Min().x;
        if (both.Max().y > screen_.Max().y) shift.y = screen_.Max().y - both.Max().y;
        if (both.Min().y < screen_.Min().y) shift.y = screen_.Min().y - both.Min().y;
        shown_picture.center += shift;
        text.center += shift;
        return {shown_picture, text};
    }

    // Where the picture and the text go, in the guide's own units, for the placing.
    void Apply(const Placing& placing, SceneObject& picture, SceneObject& frame) const {
        const auto [shown_picture, text] = Lay(placing);
        const Vector3 picture_place = ToGuide(shown_picture.center - picture_pivot_ * placing.scale);
        const float buttons = placing.buttons_left ? -beside_.x / 2 : beside_.x / 2;
        const Vector3 frame_place = ToGuide(text.center - Vector3(buttons, 0, 0) - frame_pivot_);
        picture.SetLocalScale({placing.scale, placing.scale, 1});
        picture.SetLocalPosition({picture_place.x, picture_place.y, picture.LocalPosition().z});
        frame.SetLocalPosition({frame_place.x, frame_place.y, frame.LocalPosition().z});
    }

    // Every place of the screen a step apart, farther than `from` from the object and at most `reach`, after the spots
    // and nearest to the object first.
    List<Vector3> Nearby(const List<Vector3>& spots, float reach, float from = -1) const {
        List<Vector3> nearby = spots;
        for (float y = screen_.Min().y; y <= screen_.Max().y; y += kGridStep) {
            for (float x = screen_.Min().x; x <= screen_.Max().x; x += kGridStep) {
                const Vector3 spot = ToGuide({x, y, 0});
                const float away = std::hypot(spot.x, spot.y);
                if (away > from && away <= reach) nearby.Add({spot.x, spot.y, 0});
            }
        }
        std::stable_sort(nearby.begin() + spots.Count(), nearby.end(),
                         [](Vector3 a, Vector3 b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
        return nearby;
    }

private:
    Bounds screen_;
    bool with_picture_;
    Vector2 beside_;
    Matrix4 to_root_;
    Matrix4 from_root_;
    Vector3 origin_;
    Bounds picture_at_origin_;
    Bounds frame_at_origin_;
    Vector3 picture_pivot_;
    Vector3 frame_pivot_;
    Vector3 gap_;
};

// The boxes by the squares of a grid over the screen that they lie on, so that a place asks only those near it.
class BoxGrid {
public:
    BoxGrid(const List<Box>& boxes, const Bounds& screen) : boxes_(boxes) {
        constexpr float kCell = 80;
        left_ = screen.Min().x;
        bottom_ = screen.Min().y;
        columns_ = std::max(1, static_cast<int>(std::ceil(screen.size.x / kCell)));
        rows_ = std::max(1, static_cast<int>(std::ceil(screen.size.y / kCell)));
        cell_ = {screen.size.x / static_cast<float>(columns_), screen.size.y / static_cast<float>(rows_)};
        cells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
        for (int i = 0; i < boxes_.Count(); ++i) {
            const Box& box = boxes_[i];
            if (!(box.right > box.left && box.top > box.bottom)) continue;
            const auto [x0, x1, y0, y1] = Span(box.left, box.right, box.bottom, box.top);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(y * columns_ + x)].push_back(i);
            }
        }
    }

    // Whether any box overlaps the part, or any that the player reads or touches.
    bool Overlaps(const Bounds& part, bool read_only = false) const {
        if (!(part.size.x > 0 && part.size.y > 0)) return false;
        const auto [x0, x1, y0, y1] = Span(part.Min().x, part.Max().x, part.Min().y, part.Max().y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (const int i : cells_[static_cast<size_t>(y * columns_ + x)]) {
                    if ((boxes_[i].read || !read_only) && boxes_[i].Overlap(part) > 0) return true;
                }
            }
        }
        return false;
    }

    // Calls `each` with every box that lies in a square that the part reaches, some more than once, in no order.
    template <class Each>
    void EachNear(const Bounds& part, const Each& each) const {
        if (!(part.size.x > 0 && part.size.y > 0)) return;
        const auto [x0, x1, y0, y1] = Span(part.Min().x, part.Max().x, part.Min().y, part.Max().y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (const int i : cells_[static_cast<size_t>(y * columns_ + x)]) each(boxes_[i]);
            }
        }
    }

    // The boxes that overlap either part, each once, in their own order.
    void Overlapping(const Bounds& part, const Bounds* other, std::vector<int>& found) const {
        if (seen_.size() != static_cast<size_t>(boxes_.Count())) seen_.assign(static_cast<size_t>(boxes_.Count()), 0);
        ++ask_;
        for (const Bounds* each : {&part, other}) {
            if (!each || !(each->size.x > 0 && each->size.y > 0)) continue;
            const auto [x0, x1, y0, y1] = Span(each->Min().x, each->Max().x, each->Min().y, each->Max().y);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    for (const int i : cells_[static_cast<size_t>(y * columns_ + x)]) {
                        if (seen_[static_cast<size_t>(i)] == ask_) continue;
                        seen_[static_cast<size_t>(i)] = ask_;
                        found.push_back(i);
                    }
                }
            }
        }
        std::sort(found.begin(), found.end());
    }

private:
    // The squares from the left to the right and from the bottom to the top that a rectangle reaches, those beyond the
    // screen counted with its edge.
    std::tuple<int, int, int, int> Span(float left, float right, float bottom, float top) const {
        const auto index = [](float at, float from, float size, int count) {
            const float cell = std::floor((at - from) / size);
            return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(count - 1)));
        };
        return {index(left, left_, cell_.x, columns_), index(right, left_, cell_.x, columns_),
                index(bottom, bottom_, cell_.y, rows_), index(top, bottom_, cell_.y, rows_)};
    }

    const List<Box>& boxes_;
    float left_ = 0;
    float bottom_ = 0;
    Vector2 cell_;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<std::vector<int>> cells_;
    // Which boxes the last question has met.
    mutable std::vector<unsigned> seen_;
    mutable unsigned ask_ = 0;
};

// What a placing covers: the object pointed at and what lies beside it, and the frame of the popup that holds the
// object, which the text stays wholly inside or wholly outside of.
class GuideCover {
public:
    // The finger's far end, the back of the hand, counts apart from the rest of what is pointed at.
    GuideCover(const GuideLayout& layout, const List<Box>& boxes, const Bounds& screen, std::optional<Box> frame,
               std::optional<Box> finger_end)
        : layout_(layout), boxes_(boxes), screen_(screen), frame_(frame), finger_end_(finger_end) {}

    // How much the placing covers: of each thing the share that it hides, since a small text hidden whole is lost to
    // the player while the corner of a large button is not, and what a popup's shade dims counts less. Once the sum
    // reaches `enough` it is given as it stands, since no more makes it less.
    float Covered(const Placing& placing, float enough = std::numeric_limits<float>::infinity()) const {
        const auto [shown_picture, text] = layout_.Lay(placing);
        const float text_area = text.size.x * text.size.y;
        float cover = frame_ && text_area > 0 ? kFrameWeight * frame_->Straddle(text) / text_area : 0;
        // What the placing does not reach adds nothing: once many placings are asked, only the boxes near it are.
        found_.clear();
        if (grid_) {
            grid_->Overlapping(text, layout_.WithPicture() ? &shown_picture : nullptr, found_);
        } else {
            for (int i = 0; i < boxes_.Count(); ++i) found_.push_back(i);
        }
        for (const int i : found_) {
            const Box& box = boxes_[i];
            if (box.Area() <= 0) continue;
            const float hidden = box.Overlap(text) + (layout_.WithPicture() ? box.Overlap(shown_picture) : 0);
            cover += box.weight * std::min(hidden, box.Area()) / box.Area();
            if (cover >= enough) return cover;
        }
        if (finger_end_ && finger_end_->Area() > 0) {
            const float hidden =
                finger_end_->Overlap(text) + (layout_.WithPicture() ? finger_end_->Overlap(shown_picture) : 0);
            cover += finger_end_->weight * std::min(hidden, finger_end_->Area()) / finger_end_->Area();
        }
        return cover;
    }

    // 0 where the placing covers nothing, 1 where its text only lies across the frame, 2 where it only lies over the
    // finger's far end, 3 where it covers something else: the text then hides the finger's far end of none of it, as
    // a speech bubble does that the finger points out from.
    int Clearness(const Placing& placing) const {
        const auto [shown_picture, text] = layout_.Lay(placing);
        const bool with_picture = layout_.WithPicture();
        const BoxGrid& grid = Grid();
        if ((finger_end_ && with_picture && finger_end_->Overlap(shown_picture) > 0) || grid.Overlaps(text) ||
            (with_picture && grid.Overlaps(shown_picture))) {
            return 3;
        }
        if (finger_end_ && finger_end_->Overlap(text) > 0) return 2;
        return frame_ && frame_->Straddle(text) > 0 ? 1 : 0;
    }

    // Whether the placing's text lies across the frame of the object's popup.
    bool Straddles(const Placing& placing) const { return frame_ && frame_->Straddle(layout_.Lay(placing).second) > 0; }

    // Whether the placing hides what the player reads or touches, rather than only pictures, and whether its text lies
    // across the frame of the object's popup.
    std::pair<bool, bool> HidesReadingOrStraddles(const Placing& placing) const {
        const auto [shown_picture, text] = layout_.Lay(placing);
        const BoxGrid& grid = Grid();
        const bool hides = grid.Overlaps(text, true) || (layout_.WithPicture() && grid.Overlaps(shown_picture, true));
        return {hides, frame_ && frame_->Straddle(text) > 0};
    }

    // The placing moved up, down, right or left just as far as takes its text off what the player reads or touches
    // there, where that is less than a step between the places tried: the places lie a step apart, and a text that
    // only just reaches over a line can stand beside it.
    List<Placing> Nudged(const Placing& placing) const {
        const Bounds text = layout_.Lay(placing).second;
        float up = 0;
        float down = 0;
        float right = 0;
        float left = 0;
        Grid().EachNear(text, [&](const Box& box) {
            if (!box.read || box.Overlap(text) <= 0) return;
            up = std::max(up, box.top - text.Min().y);
            down = std::max(down, text.Max().y - box.bottom);
            right = std::max(right, box.right - text.Min().x);
            left = std::max(left, text.Max().x - box.left);
        });
        // A little more, so that the edges do not meet.
        constexpr float kBeyond = 0.5f;
        List<Placing> moved;
        for (const auto& [shift, way] : {std::pair{up, Vector3(0, 1, 0)}, std::pair{down, Vector3(0, -1, 0)},
                                         std::pair{right, Vector3(1, 0, 0)}, std::pair{left, Vector3(-1, 0, 0)}}) {
            if (shift <= 0 || shift >= kGridStep) continue;
            Placing nudged = placing;
            nudged.spot += layout_.ToGuideVector(way * (shift + kBeyond));
            moved.Add(nudged);
        }
        return moved;
    }

    // The boxes by where they lie, made when placings are first asked one after another.
    const BoxGrid& Grid() const {
        if (!grid_) grid_.emplace(boxes_, screen_);
        return *grid_;
    }

private:
    const GuideLayout& layout_;
    const List<Box>& boxes_;
    Bounds screen_;
    std::optional<Box> frame_;
    std::optional<Box> finger_end_;
    mutable std::optional<BoxGrid> grid_;
    mutable std::vector<int> found_;
};

// Every placing at the places, the full-sized picture first, until `each` says that it is done.
template <class Each>
bool EachPlacing(const List<Vector3>& places, bool with_picture, bool with_buttons, const Each& each) {
    for (const float scale : {1.0f, kSmallerPicture}) {
        if (scale != 1 && !with_picture) break;
        for (const Vector3& spot : places) {
            for (const Over over : {Over::Middle, Over::Left, Over::Right}) {
                for (const bool near_side : {false, true}) {
                    if (!with_picture && (over != Over::Middle || near_side)) continue;
                    for (const bool buttons_left : {false, true}) {
                        if (buttons_left && !with_buttons) break;
                        if (each(Placing{spot, near_side, over, scale, buttons_left})) return true;
                    }
                }
            }
        }
    }
    return false;
}

// The first of the row's spots that covers nothing, the text on the picture's far side before its near side; else the
// least covering of them.
std::pair<Placing, float> AtTheSpots(const GuideCover& cover, const List<Vector3>& spots, bool with_picture,
                                     bool with_buttons) {
    Placing best{spots[0]};
    float least = std::numeric_limits<float>::infinity();
    for (const bool near_side : {false, true}) {
        if (near_side && !with_picture) break;
        for (const Vector3& spot : spots) {
            for (const bool buttons_left : {false, true}) {
                if (buttons_left && !with_buttons) break;
                const Placing placing{spot, near_side, Over::Middle, 1, buttons_left};
                const float covered = cover.Covered(placing);
                if (covered < least) {
                    least = covered;
                    best = placing;
                }
                if (covered == 0) return {best, 0};
            }
        }
    }
    return {best, least};
}

// The first placing near the object that covers nothing, nearest to it first, or else one close to it moved just off
// what it covers: the places lie a step apart, and a gap beside the object may be narrower than a step, as the room
// between a result's rewards and its buttons. Meanwhile the first that only lies over the finger's far end, and not
// across the frame, is kept in `over_finger`.
std::optional<Placing> FreeNear(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                bool with_buttons, std::optional<Placing>* over_finger = nullptr) {
    std::optional<Placing> free;
    EachPlacing(nearby, with_picture, with_buttons, [&](const Placing& placing) {
        const int clearness = cover.Clearness(placing);
        if (over_finger && clearness == 2 && !*over_finger && !cover.Straddles(placing)) *over_finger = placing;
        if (clearness == 0) free = placing;
        return free.has_value();
    });
    if (free) return free;
    EachPlacing(nearby, with_picture, with_buttons, [&](const Placing& placing) {
        if (std::hypot(placing.spot.x, placing.spot.y) > kCloseToObject) return false;
        for (const Placing& moved : cover.Nudged(placing)) {
            if (cover.Clearness(moved) != 0) continue;
            free = moved;
            return true;
        }
        return false;
    });
    return free;
}

// Around the object: the first placing that covers nothing, nearest to the object first, or moved just off what it
// covers; else the first free placing farther off that `linked` takes, one to which the hand leads from the object
// where the words point with a hand, since words a little farther off read better than words over what the page shows
// or cut by the popup's frame; else the first near one that only lies over the finger's far end and not across the
// frame. Else the least covering, as ranked below, or `best` where none covers less.
template <class Linked>
Placing AroundTheObject(const GuideCover& cover, const List<Vector3>& nearby, const List<Vector3>& farther,
                        bool with_picture, bool with_buttons, const Linked& linked, Placing best) {
    std::optional<Placing> over_finger;
    std::optional<Placing> free = FreeNear(cover, nearby, with_picture, with_buttons, &over_finger);
    if (free) return *free;
    EachPlacing(farther, with_picture, with_buttons, [&](const Placing& placing) {
        if (cover.Clearness(placing) == 0 && linked(placing)) free = placing;
        return free.has_value();
    });
    if (free) return *free;
    if (over_finger) return *over_finger;
    // Else the least covering: hiding only pictures rather than what the player reads or touches first, then wholly
    // inside or wholly outside the frame, then hiding the least; near the object, or farther off where it is linked
    // and no near one is as readable and as whole. The places lie a step apart: the few near placings that hide least
    // while they hide what the player reads are tried again moved just off it.
    constexpr size_t kMoved = 8;
    constexpr std::pair<bool, bool> kClearest{false, false};
    constexpr float kAll = std::numeric_limits<float>::infinity();
    std::pair<bool, bool> best_rank = cover.HidesReadingOrStraddles(best);
    float least = cover.Covered(best);
    // Those near placings by how much they cover, the most covering last.
    std::vector<std::pair<float, Placing>> misses;
    const auto consider = [&](const Placing& placing, std::pair<bool, bool> placing_rank, bool near) {
        const bool missed = near && placing_rank.first && best_rank != kClearest;
        if (best_rank < placing_rank && !missed) return false;
        const bool better_rank = placing_rank < best_rank;
        const float miss_enough = misses.size() == kMoved ? misses.back().first : kAll;
        const float enough = better_rank ? kAll : best_rank < placing_rank ? miss_enough : std::max(least, miss_enough);
        const float covered = cover.Covered(placing, missed ? enough : better_rank ? kAll : least);
        if (missed && covered < miss_enough) {
            const auto at = std::upper_bound(misses.begin(), misses.end(), covered,
                                             [](float value, const auto& miss) { return value < miss.first; });
            misses.insert(at, {covered, placing});
            if (misses.size() > kMoved) misses.pop_back();
        }
        if (best_rank < placing_rank) return false;
        if (covered < least || better_rank) {
            least = covered;
            best = placing;
            best_rank = placing_rank;
        }
        return false;
    };
    EachPlacing(nearby, with_picture, with_buttons, [&](const Placing& placing) {
        return consider(placing, cover.HidesReadingOrStraddles(placing), true);
    });
    for (const auto& [covered, missed] : misses) {
        if (best_rank == kClearest) break;
        for (const Placing& moved : cover.Nudged(missed)) {
            const std::pair<bool, bool> moved_rank = cover.HidesReadingOrStraddles(moved);
            if (!moved_rank.first) consider(moved, moved_rank, false);
        }
    }
    const std::pair<bool, bool> near_rank = best_rank;
    if (near_rank == kClearest) return best;
    EachPlacing(farther, with_picture, with_buttons, [&](const Placing& placing) {
        const std::pair<bool, bool> placing_rank = cover.HidesReadingOrStraddles(placing);
        return placing_rank < near_rank && linked(placing) && consider(placing, placing_rank, false);
    });
    return best;
}

// The middle of the free place for a box of `size` nearest to `near`: on the screen, a step of the spacing clear of
// every box and of what the guide takes, and on the same side of the popup's frame as `near`, as the words that it goes
// with: a button among a popup's rows reads as one of them.
std::optional<Vector3> FreePlace(const Bounds& screen, Vector3 size, const BoxGrid& boxes, const List<Bounds>& taken,
                                 Vector3 near, const std::optional<Box>& frame) {
    const Vector3 half = size / 2 + Vector3(kSpacing, kSpacing, 0);
    const auto inside = [&](const Bounds& place) { return frame->Overlap(place) > 0; };
    const bool near_inside = frame && frame->Overlap(Bounds{near, {1, 1, 0}}) > 0;
    std::optional<Vector3> nearest;
    float least = std::numeric_limits<float>::infinity();
    for (float y = screen.Min().y + half.y; y <= screen.Max().y - half.y; y += kGridStep / 2) {
        for (float x = screen.Min().x + half.x; x <= screen.Max().x - half.x; x += kGridStep / 2) {
            const Bounds place{{x, y, 0}, 2 * half};
            const bool other_side = frame && (frame->Straddle(place) > 0 || inside(place) != near_inside);
            const bool covers = other_side || boxes.Overlaps(place) ||
                                taken.Exists([&](const Bounds& part) { return OverlapArea(part, place) > 0; });
            const float away = std::hypot(x - near.x, y - near.y);
            if (covers || away >= least) continue;
            least = away;
            nearest = Vector3(x, y, 0);
        }
    }
    return nearest;
}

}  // namespace

// The row gives the picture's place beside the object, and the text lies m_GuideTextPosWithImage from the picture on
// its far side from the object (above it, or below it when the picture lies below the object); without a picture the
// text takes the picture's place. Both stay whole inside the main root, and the text does not cross the frame of the
// object's popup unless nothing else is free (below). Where that covers the object, its rings or what is written,
// touched or pictured beside it, the place mirrored across the object is taken, or one further around it, and the text
// may go to the picture's near side. Where every one of those covers something, a place that covers nothing is looked
// for around the object, nearest to it first and no farther than its reach, with the picture also over an end of the
// text, and at last drawn smaller; without one, up to twice as far, where the hand leads to it from the object; then
// the first near place whose text covers nothing but the back of the finger's hand; and without those the least
// covering near place, one that hides only pictures before one that hides what the player reads or touches, one wholly
// inside or outside the popup's frame before one across it, or as readable and whole a place farther off where no near
// one is. A guide across the screen from its object would leave the player looking for what it means.
// The hand goes with the words as one arrangement. The words are placed first as if there were no hand, and the hand
// then takes the least covering of its places that leaves them whole, and leads to them where they stand beyond their
// reach, so that a hand moved off the object's label never sends the words over what the page shows; a hand that leaves
// the object's words readable only where the words stand has them placed again beside it, and where it finds no such
// place the words are placed around the hand's least covering one.
void UIGuide::Place(bool picture_applied) {
    // The hand's places, least covering first, that may take the words' own place.
    constexpr int kMostHandsTried = 8;
    // One arrangement of the hand, the words, the picture and the buttons, and how clear it is.
    struct Arrangement {
        HandPose hand;
        Placing placing;
        // Where the buttons stand apart from the text, in the root's units, when they find no room beside it.
        std::optional<Vector3> buttons_apart;
        // How clear the words are: 0 where they cover nothing, 1 where the text only lies across the popup's frame, 2
        // where it only lies over the finger's far end, 3 where they cover something.
        int clearness = 3;
        float covered = 0;
        // Whether the words stand beyond their reach of the object, where the hand leads to them.
        bool far = false;

        // The hand off the object's words first; then a hand that hides nothing beside the object with words that cover
        // nothing; then the clearer words; then the least that the two cover together.
        bool Before(const Arrangement& other) const {
            const auto rank = [](const Arrangement& a) {
                const bool clear = a.hand.covers == 0 && a.clearness < 3;
                return std::tuple(a.hand.hides_words > 0, !clear, a.clearness, Cost(a));
            };
            return rank(*this) < rank(other);
        }
        static float Cost(const Arrangement& a) {
            return a.hand.covers + kOnObjectWeight * a.hand.on_object + a.covered;
        }
        // Whether the words or the hand hide anything that is read, or the words stand beyond their reach.
        bool Missing() const { return hand.hides_words > 0 || hand.hides_text || clearness > 0 || far; }
        // How well the arrangement shows the words beside the object: the hand off the object's words, then words that
        // cover nothing, near the object, and a hand that leaves the words beside it readable, first.
        auto Rank() const {
            return std::tuple(hand.hides_words > 0, clearness > 0, far, hand.hides_text, clearness, Cost(*this));
        }
    };
    SceneObject& picture = m_GuideImage->Object();
    SceneObject& frame = m_GuideTextFrame->Object();
    const SceneObject& root = Shell::Current().Root()->Object();
    const Bounds screen = RelativeWidgetBounds(root, m_MainRoot->Object());
    const std::optional<Bounds> buttons = mDialogue ? mDialogue->AccountMigrationPlace(root) : std::nullopt;
    const bool with_picture = picture_applied && !mInfo->FocusOnly;

    // What lies beside the object, wherever the hand goes.
    const Vector3 point = RelativeMatrix(*m_PointPosition, &root).TransformPoint({});
    const std::optional<Frame> popup_frame = PopupFrame(root, point);
    const List<Obstacle> obstacles = Obstacles(root, screen, popup_frame);
    const std::optional<Box> popup_box = popup_frame ? std::optional<Box>(Box(popup_frame->bounds)) : std::nullopt;
    const Vector2 beside = buttons ? Vector2(buttons->size.x + kButtonsGap, buttons->size.y) : Vector2();
    // The words' box as it is measured now, with the buttons at its side and alone.
    std::optional<GuideLayout> measured;
    std::optional<GuideLayout> measured_alone;
    // What is arranged for the words as they are measured now is kept for the hand tried aslant: the words placed as
    // if there were no hand, unless that asked the hand's places, which the turned ones add to, and the words placed
    // again beside a place of the hand.
    std::optional<Arrangement> kept_without_hand;
    bool asked_the_hands = false;
    List<Arrangement> kept_with_hand;
    const auto measure = [&] {
        kept_without_hand.reset();
        kept_with_hand.Clear();
        // Words of more lines than one keep the same room to the picture.
        const float taller = static_cast<float>(m_GuideTextFrame->Height() - mTextFrameHeight) / 2;
        const Vector2 gap = m_GuideTextPosWithImage + Vector2(0, m_GuideTextPosWithImage.y < 0 ? -taller : taller);
        measured.emplace(root, screen, picture, frame, *m_GuidePosition, gap, with_picture, beside);
        measured_alone.emplace(root, screen, picture, frame, *m_GuidePosition, gap, with_picture, Vector2());
    };
    measure();
    const List<Vector3> spots = Spots(mInfo->GuidePosition);
    const float reach = Reach(mInfo->GuidePosition);
    // The hand may reach to the screen's own edge, where the words keep a margin.
    const Bounds whole_screen = RelativeWidgetBounds(root, m_GuideBG->Object());
    List<HandPose> hands = HandPoses(root, whole_screen, obstacles);

    // The words' best placing beside the hand where it is now, or as if there were none.
    // What the words keep clear of: the object pointed at, with the hand where it is now unless `with_hand` is false,
    // and what lies beside it; and the finger's far end apart.
    const auto boxes_of = [&](bool with_hand) {
        const auto [pointed, finger_end] = Pointed(root, with_hand);
        List<Box> boxes{Box(pointed, kObjectWeight)};
        for (const Obstacle& obstacle : obstacles) boxes.Add(Box(obstacle.bounds, obstacle.weight, !obstacle.picture));
        const std::optional<Box> finger_box =
            finger_end ? std::optional<Box>(Box(*finger_end, kObjectWeight)) : std::nullopt;
        return std::pair{boxes, finger_box};
    };
    const auto arrange = [&](const HandPose& hand, bool with_hand) {
        const GuideLayout& layout = *measured;
        const GuideLayout& alone = *measured_alone;
        const auto [boxes, finger_box] = boxes_of(with_hand);
        const auto choose = [&](const GuideLayout& laid) {
            const GuideCover cover(laid, boxes, screen, popup_box, finger_box);
            auto [best, least] = AtTheSpots(cover, spots, laid.WithPicture(), laid.WithButtons());
            if (least > 0) {
                // Words farther off than their reach belong to the object where the hand leads to them from it: the
                // hand where it is now, or one of its places that hides no word of the object.
                const auto linked = [&](const Placing& placing) {
                    if (!HasHand()) return true;
                    const auto [shown_picture, text] = laid.Lay(placing);
                    const auto links = [&](const HandPose& pose) {
                        return pose.Links(text) &&
                               (!laid.WithPicture() || !pose.bounds || OverlapArea(*pose.bounds, shown_picture) <= 0);
                    };
                    if (with_hand) return links(hand);
                    asked_the_hands = true;
                    return hands.Exists(
                        [&](const HandPose& pose) { return pose.hides_words <= hands[0].hides_words && links(pose); });
                };
                best = AroundTheObject(cover, laid.Nearby(spots, reach), laid.Nearby({}, 2 * reach, reach),
                                       laid.WithPicture(), laid.WithButtons(), linked, best);
            }
            return Arrangement{hand,
                               best,
                               std::nullopt,
                               cover.Clearness(best),
                               cover.Covered(best),
                               std::hypot(best.spot.x, best.spot.y) > reach};
        };
        const Arrangement with_buttons = choose(layout);
        if (!buttons) return with_buttons;
        // Where the buttons find no room beside the text, or room only farther from the object than the text finds
        // without them, the guide takes the place that it would take without them, and they the free place on the
        // screen nearest to its text: the words belong beside what they speak of more than the buttons beside them.
        Arrangement apart = choose(alone);
        const auto away = [](const Arrangement& a) { return std::hypot(a.placing.spot.x, a.placing.spot.y); };
        const bool nearer = apart.clearness == 0 && away(apart) + kGridStep < away(with_buttons);
        // The buttons beside the text keep off the pictures too, as they do apart from it.
        const List<Bounds> pictures = PicturesBeside(root, screen);
        const auto buttons_clear = [&] {
            const Bounds laid = layout.Lay(with_buttons.placing).second;
            const float x =
                with_buttons.placing.buttons_left ? laid.Min().x + beside.x / 2 : laid.Max().x - beside.x / 2;
            const Bounds at{{x, laid.center.y, 0}, {beside.x, beside.y, 0}};
            return !pictures.Exists([&](const Bounds& shown) { return OverlapArea(shown, at) > 0; });
        };
        if (with_buttons.clearness == 0 && !nearer && buttons_clear()) return with_buttons;
        const auto [shown_picture, text] = alone.Lay(apart.placing);
        List<Bounds> taken{text};
        if (alone.WithPicture()) taken.Add(shown_picture);
        // Apart from the words the buttons keep off the pictures too, such as an empty gauge or the frame of a row.
        List<Box> beside_pictures = boxes;
        for (const Bounds& shown : pictures) beside_pictures.Add(Box(shown, 1, false));
        apart.buttons_apart =
            FreePlace(screen, buttons->size, BoxGrid(beside_pictures, screen), taken, text.center, popup_box);
        return apart.buttons_apart ? apart : with_buttons;
    };
    // Whether the words, the picture and the buttons of the arrangement leave the hand where it is now whole.
    const auto leaves_the_hand = [&](const Arrangement& arrangement) {
        const std::optional<Bounds> hand = HandBounds(root);
        if (!hand) return true;
        const GuideLayout& laid = arrangement.buttons_apart ? *measured_alone : *measured;
        const auto [shown_picture, text] = laid.Lay(arrangement.placing);
        if (OverlapArea(text, *hand) > 0 || (laid.WithPicture() && OverlapArea(shown_picture, *hand) > 0)) return false;
        return !arrangement.buttons_apart || OverlapArea(Bounds{*arrangement.buttons_apart, buttons->size}, *hand) <= 0;
    };

    // The words and the hand as one arrangement, for the words as they are measured now.
    const auto arrange_all = [&] {
        const Arrangement without_hand = [&] {
            if (kept_without_hand) {
                Arrangement kept = *kept_without_hand;
                kept.hand = hands[0];
                return kept;
            }
            asked_the_hands = false;
            const Arrangement placed = arrange(hands[0], false);
            if (!asked_the_hands) kept_without_hand = placed;
            return placed;
        }();
        const Bounds words =
            (without_hand.buttons_apart ? *measured_alone : *measured).Lay(without_hand.placing).second;
        // The least covering of the hand's places that leaves the words whole, and leads to them where they stand far.
        // A hand that would lead to them only over the words beside the object, such as the headings of a panel
        // beyond it, rather points at the object from where it leaves every word readable: the words stand where the
        // eye finds them.
        std::optional<Arrangement> best;
        const auto take_hand = [&](bool leading, bool over_words) {
            for (int i = 0; i < hands.Count() && (i < kMostHandsTried || without_hand.far) && !best; ++i) {
                if (hands[i].hides_words > 0 && hands[0].hides_words == 0) break;
                if (hands[i].hides_text && !over_words) continue;
                if (leading && !hands[i].Links(words)) continue;
                SetHand(hands[i]);
                if (!leaves_the_hand(without_hand)) continue;
                best = without_hand;
                best->hand = hands[i];
            }
        };
        take_hand(without_hand.far, false);
        if (!best && without_hand.far) take_hand(false, false);
        // Where every place of the hand hides some words beside the object, it hangs the way to the guide's words, so
        // that it hides what the eye passes over on its way to them rather than a heading that the step stands under.
        const bool every_place_hides_words = !best;
        if (!best) take_hand(true, true);
        const bool leads = every_place_hides_words && best;
        if (!best) take_hand(without_hand.far, true);
        // Placing the words again costs much where nothing is free; it is worth it only for the least covering hand,
        // and only where a hand that hides something beside the object could give way to one that hides nothing.
        const bool clear = best && best->hand.hides_words == 0 && best->hand.covers == 0;
        if (!clear && !leads && (!best || without_hand.clearness == 0)) {
            SetHand(hands[0]);
            const HandPose& hand = hands[0];
            const int kept = kept_with_hand.FindIndex(
                [&](const Arrangement& a) { return a.hand.tip == hand.tip && a.hand.turn == hand.turn; });
            const Arrangement again = kept >= 0 ? kept_with_hand[kept] : kept_with_hand.Add(arrange(hand, true));
            if (!best || again.Before(*best)) best = again;
        }
        return *best;
    };
    std::optional<Arrangement> best = arrange_all();
    // Where the hand hides words beside the object wherever it hangs straight, it may hang aslant from a corner of the
    // object, as from a grade between the title above and the list below, over a picture rather than words.
    if (best->hand.hides_words > 0 || best->hand.hides_text) {
        hands = HandPoses(root, whole_screen, obstacles, true);
        const Arrangement aslant = arrange_all();
        if (aslant.Rank() < best->Rank()) best = aslant;
    }
    // Words of one line that find no free place beside the object, or only one beyond their reach, are tried again on
    // two lines, which fit where one long line does not, as beside a result's rewards; they keep the two lines where
    // those stand within their reach and clearer, or, where one line stands free only a little beyond its reach, much
    // nearer: one line reads better.
    if (best->Missing() && m_GuideText->LineCount() == 1) {
        if (const std::optional<int> width = TwoLinesWidth()) {
            constexpr float kMuchNearer = 0.75f;
            const auto away = [](const Arrangement& a) { return std::hypot(a.placing.spot.x, a.placing.spot.y); };
            m_GuideText->SetMaxWidth(*width);
            FitTextFrame();
            measure();
            // Arranged with the hand only where the two lines find a free place near the object at all.
            const auto [boxes, finger_box] = boxes_of(false);
            const GuideCover cover(*measured_alone, boxes, screen, popup_box, finger_box);
            const bool free = FreeNear(cover, measured_alone->Nearby(spots, reach), with_picture, false).has_value();
            const Arrangement two_lines = free ? arrange_all() : *best;
            const bool only_far = best->far && best->clearness == 0 && !best->hand.hides_text &&
                                  two_lines.hand.hides_words <= best->hand.hides_words;
            const bool nearer = !only_far || away(two_lines) < kMuchNearer * away(*best);
            if (free && two_lines.clearness == 0 && !two_lines.far && nearer && two_lines.Rank() < best->Rank()) {
                best = two_lines;
            } else {
                m_GuideText->SetMaxWidth(0);
                FitTextFrame();
                measure();
            }
        }
    }
    const GuideLayout& layout = *measured;
    const GuideLayout& alone = *measured_alone;
    SetHand(best->hand);
    if (best->buttons_apart) {
        alone.Apply(best->placing, picture, frame);
        mButtonsAlign = ButtonsAlign::Middle;
        const Vector3 at = RelativeMatrix(root, &frame).TransformPoint(*best->buttons_apart);
        m_ButtonsPlace->SetLocalPosition({at.x, at.y, 0});
        return AlignButtons();
    }
    mButtonsAlign = best->placing.buttons_left ? ButtonsAlign::RightEdge : ButtonsAlign::LeftEdge;
    layout.Apply(best->placing, picture, frame);
    const float aside = static_cast<float>(m_GuideTextFrame->Width()) / 2 + kButtonsGap;
    m_ButtonsPlace->SetLocalPosition({best->placing.buttons_left ? -aside : aside, 0, 0});
    AlignButtons();
}

// The guide belongs beside its object: as far from it as the row's place, or a little farther, never across the screen.
float UIGuide::Reach(Vector3 row) {
    constexpr float kFurther = 160;
    return std::max(kNearest, std::hypot(row.x, row.y)) + kFurther;
}

// The row's place, mirrored across the object sideways, upwards and both; then around the object at twelve angles, as
// far as the row's place and farther out in steps, within its reach.
List<Vector3> UIGuide::Spots(Vector3 row) {
    constexpr float kRing = 120;
    constexpr int kAngles = 12;
    List<Vector3> spots{row, {-row.x, row.y, 0}, {row.x, -row.y, 0}, {-row.x, -row.y, 0}};
    for (float radius = std::max(kNearest, std::hypot(row.x, row.y)); radius <= Reach(row); radius += kRing) {
        for (int i = 0; i < kAngles; ++i) {
            const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kAngles;
            spots.Add({radius * std::cos(angle), radius * std::sin(angle), 0});
        }
    }
    return spots;
}

}  // namespace zqd
