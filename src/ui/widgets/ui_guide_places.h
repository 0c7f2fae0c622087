// How the guide's words and picture are laid out beside its object and what each place of them covers, for the
// guide's placing.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/list.h"
#include "engine/math/bounds.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_geometry.h"
#include "ui/widgets/ui_guide_measures.h"

namespace zqd {

namespace guide_places {

using namespace guide_measures;

// A step of the layout's spacing.
constexpr float kSpacing = 8;
// Between the text and the overlay's buttons at its side.
constexpr float kButtonsGap = 16;

// Where the picture stands above or below its text: over its middle, or over its left or its right end.
enum class Over { Middle, Left, Right };

// The picture's and the text's bounds where a placing lays them.
using Laid = std::pair<Bounds, Bounds>;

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

// What a search of the places reads, written out bit for bit, so that two searches of the same reading give the same
// answer and any difference asks anew.
class SearchKey {
public:
    void Add(float value) { bits_.push_back(std::bit_cast<uint32_t>(value)); }
    void Add(bool value) { bits_.push_back(value ? 1 : 0); }
    void Add(Vector3 value) {
        Add(value.x);
        Add(value.y);
        Add(value.z);
    }
    void Add(const Bounds& value) {
        Add(value.center);
        Add(value.size);
    }
    void Add(const Box& box) {
        for (const float value : {box.left, box.bottom, box.right, box.top, box.weight}) Add(value);
        Add(box.read);
    }
    void Add(const std::optional<Box>& box) {
        Add(box.has_value());
        if (box) Add(*box);
    }
    void Add(const List<Vector3>& spots) {
        bits_.push_back(static_cast<uint32_t>(spots.Count()));
        for (const Vector3& spot : spots) Add(spot);
    }
    bool operator==(const SearchKey&) const = default;

private:
    std::vector<uint32_t> bits_;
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
        // A placing is mostly asked about several times in a row.
        const Placing& last = last_placing_;
        if (has_last_ && placing.spot == last.spot && placing.near_side == last.near_side &&
            placing.over == last.over && placing.scale == last.scale && placing.buttons_left == last.buttons_left) {
            return last_laid_;
        }
        last_laid_ = LayAnew(placing);
        last_placing_ = placing;
        has_last_ = true;
        return last_laid_;
    }
    std::pair<Bounds, Bounds> LayAnew(const Placing& placing) const {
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

    // How far the placing's text stands from what it points at, in the root's units: the gap between the two boxes,
    // where the text stands once it is kept inside the screen.
    float Gap(const Placing& placing, const Bounds& pointed) const {
        return Gap(placing, Lay(placing).second, pointed);
    }
    // The same where the placing's text is laid as `laid`.
    float Gap(const Placing& placing, const Bounds& laid, const Bounds& pointed) const {
        // The words alone, without the buttons at their side.
        Bounds text = laid;
        text.center.x -= placing.buttons_left ? -beside_.x / 2 : beside_.x / 2;
        text.size.x -= beside_.x;
        const float dx = std::max({pointed.Min().x - text.Max().x, text.Min().x - pointed.Max().x, 0.0f});
        const float dy = std::max({pointed.Min().y - text.Max().y, text.Min().y - pointed.Max().y, 0.0f});
        if (dx == 0 || dy == 0) return std::abs(dx + dy);
        return std::hypot(dx, dy);
    }
    // The least gap of the text at the spot, on either side of the picture.
    float GapAt(Vector3 spot, const Bounds& pointed) const {
        const float far_side = Gap(Placing{spot}, pointed);
        return with_picture_ ? std::min(far_side, Gap(Placing{spot, true}, pointed)) : far_side;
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
    // Of the spots, and of every place of the screen a step apart, those whose text stands at most `reach` from what
    // is pointed at: the spots first, then the places nearest to the object first.
    List<Vector3> NearbyTo(const List<Vector3>& spots, const Bounds& pointed, float reach) const {
        List<Vector3> nearby;
        const auto within = [&](Vector3 spot) { return GapAt(spot, pointed) <= reach; };
        for (const Vector3& spot : spots) {
            if (within(spot)) nearby.Add(spot);
        }
        const int first = nearby.Count();
        for (float y = screen_.Min().y; y <= screen_.Max().y; y += kGridStep) {
            for (float x = screen_.Min().x; x <= screen_.Max().x; x += kGridStep) {
                const Vector3 spot = ToGuide({x, y, 0});
                if (within({spot.x, spot.y, 0})) nearby.Add({spot.x, spot.y, 0});
            }
        }
        std::stable_sort(nearby.begin() + first, nearby.end(),
                         [](Vector3 a, Vector3 b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
        return nearby;
    }

    // Everything that the layout's answers read.
    void AddTo(SearchKey& key) const {
        key.Add(screen_);
        key.Add(with_picture_);
        key.Add(Vector3(beside_.x, beside_.y, 0));
        for (const float value : to_root_.m) key.Add(value);
        for (const float value : from_root_.m) key.Add(value);
        key.Add(origin_);
        key.Add(picture_at_origin_);
        key.Add(frame_at_origin_);
        key.Add(picture_pivot_);
        key.Add(frame_pivot_);
        key.Add(gap_);
    }

private:
    // Each of these but the last placing laid is a part of the searches' key (`AddTo`).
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
    // The placing laid last and its bounds.
    mutable bool has_last_ = false;
    mutable Placing last_placing_;
    mutable std::pair<Bounds, Bounds> last_laid_;
};

// The boxes by the squares of a grid over the screen that they lie on, so that a place asks only those near it. For
// each run of columns, and each of rows, the grid keeps the set of the boxes that reach into it, one bit for each box
// of the list: the boxes in the squares that a part reaches are those of both its runs, met once each and in their own
// order.
class BoxGrid {
public:
    BoxGrid(const List<Box>& boxes, const Bounds& screen) : boxes_(boxes) {
        constexpr float kCell = 80;
        left_ = screen.Min().x;
        bottom_ = screen.Min().y;
        columns_ = std::max(1, static_cast<int>(std::ceil(screen.size.x / kCell)));
        rows_ = std::max(1, static_cast<int>(std::ceil(screen.size.y / kCell)));
        per_cell_ = {static_cast<float>(columns_) / screen.size.x, static_cast<float>(rows_) / screen.size.y};
        words_ = (static_cast<size_t>(boxes_.Count()) + 63) / 64;
        across_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(columns_) * words_, 0);
        up_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(rows_) * words_, 0);
        read_.assign(words_, 0);
        near_.assign(words_, 0);
        for (int i = 0; i < boxes_.Count(); ++i) {
            const Box& box = boxes_[i];
            const uint64_t bit = uint64_t{1} << (i % 64);
            const size_t word = static_cast<size_t>(i / 64);
            if (box.read) read_[word] |= bit;
            if (!(box.right > box.left && box.top > box.bottom)) continue;
            const auto [x0, x1, y0, y1] = Span(box.left, box.right, box.bottom, box.top);
            // Every run that begins before the box's end and ends after its beginning meets it.
            for (int from = 0; from <= x1; ++from) {
                for (int to = std::max(from, x0); to < columns_; ++to) Run(across_, columns_, from, to)[word] |= bit;
            }
            for (int from = 0; from <= y1; ++from) {
                for (int to = std::max(from, y0); to < rows_; ++to) Run(up_, rows_, from, to)[word] |= bit;
            }
        }
    }

    // Whether any box overlaps the part, or any that the player reads or touches.
    bool Overlaps(const Bounds& part, bool read_only = false) const {
        if (!Gather(part, read_only)) return false;
        return EachGathered([&](int i) { return boxes_[i].Overlap(part) > 0; });
    }
    // Whether any box overlaps either part, the second only where it is given, and whether any that the player reads
    // or touches does; the place of the first that does in `read_at`.
    std::pair<bool, bool> OverlapsEither(const Bounds& part, const Bounds* other, int* read_at = nullptr) const {
        const bool first = Gather(part, false);
        const bool second = other && Gather(*other, false, first);
        bool any = false;
        bool read = false;
        if (!first && !second) return {any, read};
        EachGathered([&](int i) {
            if (!(first && boxes_[i].Overlap(part) > 0) && !(second && boxes_[i].Overlap(*other) > 0)) return false;
            any = true;
            read = boxes_[i].read;
            if (read && read_at) *read_at = i;
            return read;
        });
        return {any, read};
    }

    // Calls `each` with every box that lies in a square that the part reaches, each once, in their own order.
    template <class Each>
    void EachNear(const Bounds& part, const Each& each) const {
        if (!Gather(part, false)) return;
        EachGathered([&](int i) {
            each(boxes_[i]);
            return false;
        });
    }

    // Calls `each` with the place of every box that lies in a square that either part reaches, the second only where
    // it is given, each once and in their own order, until it says that it is done.
    template <class Each>
    void EachNearEither(const Bounds& part, const Bounds* other, const Each& each) const {
        bool any = Gather(part, false);
        if (other) any = Gather(*other, false, any) || any;
        if (any) EachGathered(each);
    }

private:
    uint64_t* Run(std::vector<uint64_t>& runs, int count, int from, int to) {
        return runs.data() + (static_cast<size_t>(from) * count + to) * words_;
    }
    const uint64_t* Run(const std::vector<uint64_t>& runs, int count, int from, int to) const {
        return runs.data() + (static_cast<size_t>(from) * count + to) * words_;
    }

    // Gathers the boxes of the squares that the part reaches into `near_`, beside those gathered before where `more`;
    // false for a part of no area, which reaches none.
    bool Gather(const Bounds& part, bool read_only, bool more = false) const {
        if (!(part.size.x > 0 && part.size.y > 0)) return false;
        const auto [x0, x1, y0, y1] = Span(part.Min().x, part.Max().x, part.Min().y, part.Max().y);
        const uint64_t* across = Run(across_, columns_, x0, x1);
        const uint64_t* up = Run(up_, rows_, y0, y1);
        for (size_t word = 0; word < words_; ++word) {
            const uint64_t both = across[word] & up[word] & (read_only ? read_[word] : ~uint64_t{0});
            near_[word] = more ? near_[word] | both : both;
        }
        return true;
    }

    // Calls `each` with the place of every gathered box in order until it says that it is done, and says whether it
    // was.
    template <class Each>
    bool EachGathered(const Each& each) const {
        for (size_t word = 0; word < words_; ++word) {
            for (uint64_t bits = near_[word]; bits != 0; bits &= bits - 1) {
                if (each(static_cast<int>(word * 64) + std::countr_zero(bits))) return true;
            }
        }
        return false;
    }

    // The squares from the left to the right and from the bottom to the top that a rectangle reaches, those beyond the
    // screen counted with its edge.
    std::tuple<int, int, int, int> Span(float left, float right, float bottom, float top) const {
        // Any order-keeping measure serves, as long as the boxes and the parts are measured alike.
        const auto index = [](float at, float from, float per_cell, int count) {
            const float cell = (at - from) * per_cell;
            return cell > 0 ? std::min(static_cast<int>(std::min(cell, 1e6f)), count - 1) : 0;
        };
        return {index(left, left_, per_cell_.x, columns_), index(right, left_, per_cell_.x, columns_),
                index(bottom, bottom_, per_cell_.y, rows_), index(top, bottom_, per_cell_.y, rows_)};
    }

    const List<Box>& boxes_;
    float left_ = 0;
    float bottom_ = 0;
    // The squares a unit.
    Vector2 per_cell_;
    int columns_ = 1;
    int rows_ = 1;
    // The words of a set; the sets of the runs of columns and of rows, by their first and last.
    size_t words_ = 0;
    std::vector<uint64_t> across_;
    std::vector<uint64_t> up_;
    // The set of the boxes that the player reads or touches.
    std::vector<uint64_t> read_;
    // The boxes near the part of the last question.
    mutable std::vector<uint64_t> near_;
};

// How a placing stands to what it covers, told at once: how clear it is (`GuideCover::Clearness`), and whether it hides
// what the player reads or touches and whether its text lies across the popup's frame
// (`GuideCover::HidesReadingOrStraddles`).
struct Look {
    int clearness = 3;
    std::pair<bool, bool> rank;
};

// Every placing at the places, the full-sized picture first, with its place in that order, until `each` says that it
// is done.
template <class Each>
bool EachPlacingAt(const List<Vector3>& places, bool with_picture, bool with_buttons, const Each& each) {
    int index = 0;
    for (const float scale : {1.0f, kSmallerPicture}) {
        if (scale != 1 && !with_picture) break;
        for (const Vector3& spot : places) {
            for (const Over over : {Over::Middle, Over::Left, Over::Right}) {
                for (const bool near_side : {false, true}) {
                    if (!with_picture && (over != Over::Middle || near_side)) continue;
                    for (const bool buttons_left : {false, true}) {
                        if (buttons_left && !with_buttons) break;
                        if (each(index++, Placing{spot, near_side, over, scale, buttons_left})) return true;
                    }
                }
            }
        }
    }
    return false;
}

// Every placing at the places, the full-sized picture first, until `each` says that it is done.
template <class Each>
bool EachPlacing(const List<Vector3>& places, bool with_picture, bool with_buttons, const Each& each) {
    return EachPlacingAt(places, with_picture, with_buttons,
                         [&](int, const Placing& placing) { return each(placing); });
}

// What a placing covers: the object pointed at and what lies beside it, and the frame of the popup that holds the
// object, which the text stays wholly inside or wholly outside of. The layout and the boxes stay as they are while
// the cover is asked.
class GuideCover {
public:
    // The finger's far end, the back of the hand, counts apart from the rest of what is pointed at.
    GuideCover(const GuideLayout& layout, const List<Box>& boxes, const Bounds& screen, std::optional<Box> frame,
               std::optional<Box> finger_end)
        : layout_(layout), boxes_(boxes), screen_(screen), frame_(frame), finger_end_(finger_end) {}
    GuideCover(const GuideCover&) = delete;
    GuideCover& operator=(const GuideCover&) = delete;

    const GuideLayout& Layout() const { return layout_; }

    // The placings asked stand with their text within `reach` of what they point at, `pointed`, or at the row's own
    // place, `own`, where it is given.
    void SetReach(const Bounds& pointed, float reach, std::optional<Vector3> own) {
        pointed_ = pointed;
        reach_ = reach;
        own_ = own;
        looks_.clear();
    }
    // Whether the placing's text stands within the reach, or at the row's place, and not pressed against the outside
    // of the popup's frame, as in a strip between the frame and the screen's edge.
    bool Near(const Placing& placing) const { return !pointed_ || Near(placing, layout_.Lay(placing)); }
    // The same where the placing is laid as `laid`.
    bool Near(const Placing& placing, const Laid& laid) const {
        if (!pointed_) return true;
        const Bounds& text = laid.second;
        if (frame_) {
            const Bounds around{text.center, text.size + Vector3(2 * kSpacing, 2 * kSpacing, 0)};
            if (frame_->Overlap(text) <= 0 && frame_->Overlap(around) > 0) return false;
        }
        return (own_ && placing.spot == *own_) || layout_.Gap(placing, text, *pointed_) <= reach_;
    }

    // How much the placing covers: of each thing the share that it hides, since a small text hidden whole is lost to
    // the player while the corner of a large button is not, and what a popup's shade dims counts less. Once the sum
    // reaches `enough` it is given as it stands, since no more makes it less.
    float Covered(const Placing& placing, float enough = std::numeric_limits<float>::infinity()) const {
        return Covered(layout_.Lay(placing), enough);
    }
    // The same where the placing is laid as `laid`.
    float Covered(const Laid& laid, float enough = std::numeric_limits<float>::infinity()) const {
        const auto& [shown_picture, text] = laid;
        const bool with_picture = layout_.WithPicture();
        const float text_area = text.size.x * text.size.y;
        float cover = frame_ && text_area > 0 ? kFrameWeight * frame_->Straddle(text) / text_area : 0;
        const auto share = [&](const Box& box) {
            const float area = box.Area();
            const float hidden = box.Overlap(text) + (with_picture ? box.Overlap(shown_picture) : 0);
            return box.weight * std::min(hidden, area) / area;
        };
        // Each share adds to the sum, so that no sum is less than the frame's share with any one share: where that of
        // the box that made the last sum enough is enough again, the sum is too.
        if (last_enough_ >= 0) {
            const float least = cover + share(boxes_[last_enough_]);
            if (least >= enough) return least;
        }
        const auto add = [&](int i) {
            if (boxes_[i].Area() <= 0) return false;
            cover += share(boxes_[i]);
            if (cover < enough) return false;
            last_enough_ = i;
            return true;
        };
        // What the placing does not reach adds nothing: once many placings are asked, only the boxes near it are.
        bool reached = false;
        if (grid_) {
            grid_->EachNearEither(text, with_picture ? &shown_picture : nullptr,
                                  [&](int i) { return reached = add(i); });
        } else {
            for (int i = 0; i < boxes_.Count() && !reached; ++i) reached = add(i);
        }
        if (reached) return cover;
        if (finger_end_ && finger_end_->Area() > 0) {
            const float hidden = finger_end_->Overlap(text) + (with_picture ? finger_end_->Overlap(shown_picture) : 0);
            cover += finger_end_->weight * std::min(hidden, finger_end_->Area()) / finger_end_->Area();
        }
        return cover;
    }

    // The placing's clearness and rank, in one look over the boxes near it. Placings asked one after another mostly
    // lie close together: where the box whose reading the placing before hid is hidden again, no other is looked at.
    Look LookAt(const Placing& placing) const { return LookAt(layout_.Lay(placing)); }
    // The same where the placing is laid as `laid`.
    Look LookAt(const Laid& laid) const {
        const auto& [shown_picture, text] = laid;
        const bool with_picture = layout_.WithPicture();
        const Bounds* picture = with_picture ? &shown_picture : nullptr;
        const auto hides = [&](const Box& box) {
            return box.Overlap(text) > 0 || (picture && box.Overlap(*picture) > 0);
        };
        const auto [any, read] = last_read_ >= 0 && hides(boxes_[last_read_])
                                     ? std::pair{true, true}
                                     : Grid().OverlapsEither(text, picture, &last_read_);
        const bool straddles = frame_ && frame_->Straddle(text) > 0;
        Look look{0, {read, straddles}};
        if ((finger_end_ && with_picture && finger_end_->Overlap(shown_picture) > 0) || any) {
            look.clearness = 3;
        } else if (finger_end_ && finger_end_->Overlap(text) > 0) {
            look.clearness = 2;
        } else {
            look.clearness = straddles ? 1 : 0;
        }
        return look;
    }

    // 0 where the placing covers nothing, 1 where its text only lies across the frame, 2 where it only lies over the
    // finger's far end, 3 where it covers something else: the text then hides the finger's far end of none of it, as
    // a speech bubble does that the finger points out from.
    int Clearness(const Placing& placing) const { return LookAt(placing).clearness; }

    // Whether the placing's text lies across the frame of the object's popup.
    bool Straddles(const Placing& placing) const { return frame_ && frame_->Straddle(layout_.Lay(placing).second) > 0; }

    // Whether the placing hides what the player reads or touches, rather than only pictures, and whether its text lies
    // across the frame of the object's popup.
    std::pair<bool, bool> HidesReadingOrStraddles(const Placing& placing) const { return LookAt(placing).rank; }

    // The looks of the placings at some places, by their place in the order of `EachPlacingAt`, and whether each is
    // near, each found once when it is first asked: the searches over the same places share them.
    class Looks {
    public:
        // The picture's and the text's bounds.
        const Laid& LaidAt(int index, const Placing& placing) {
            Known& known = known_[static_cast<size_t>(index)];
            if (!known.laid) {
                known.bounds = cover_->layout_.LayAnew(placing);
                known.laid = true;
            }
            return known.bounds;
        }
        const Look& At(int index, const Placing& placing) {
            Known& known = known_[static_cast<size_t>(index)];
            if (!known.looked) {
                known.look = cover_->LookAt(LaidAt(index, placing));
                known.looked = true;
            }
            return known.look;
        }
        bool Near(int index, const Placing& placing) {
            if (!cover_->pointed_) return true;
            Known& known = known_[static_cast<size_t>(index)];
            if (known.near < 0) known.near = cover_->Near(placing, LaidAt(index, placing)) ? 1 : 0;
            return known.near == 1;
        }

    private:
        friend class GuideCover;
        struct Known {
            Laid bounds;
            Look look;
            bool laid = false;
            bool looked = false;
            int8_t near = -1;
        };
        const GuideCover* cover_ = nullptr;
        std::vector<uint32_t> places_;
        bool with_picture_ = false;
        bool with_buttons_ = false;
        std::vector<Known> known_;
    };
    // The looks of the placings at the places, shared by every search of the cover over them.
    Looks& LooksAt(const List<Vector3>& places, bool with_picture, bool with_buttons) const {
        std::vector<uint32_t> bits;
        bits.reserve(static_cast<size_t>(places.Count()) * 3);
        for (const Vector3& spot : places) {
            for (const float value : {spot.x, spot.y, spot.z}) bits.push_back(std::bit_cast<uint32_t>(value));
        }
        for (Looks& looks : looks_) {
            if (looks.places_ == bits && looks.with_picture_ == with_picture && looks.with_buttons_ == with_buttons) {
                return looks;
            }
        }
        // The searches of a placing ask about two or three lists of places.
        constexpr size_t kKept = 4;
        if (looks_.size() == kKept) looks_.pop_back();
        Looks& looks = looks_.emplace_front();
        looks.cover_ = this;
        looks.places_ = std::move(bits);
        looks.with_picture_ = with_picture;
        looks.with_buttons_ = with_buttons;
        const size_t each_spot = (with_picture ? 12 : 1) * (with_buttons ? 2 : 1);
        looks.known_.resize(static_cast<size_t>(places.Count()) * each_spot);
        return looks;
    }

    // The placing moved up, down, right or left just as far as takes its text off what the player reads or touches
    // there, where that is less than a step between the places tried: the places lie a step apart, and a text that
    // only just reaches over a line can stand beside it.
    List<Placing> Nudged(const Placing& placing) const { return Nudged(placing, layout_.Lay(placing)); }
    // The same where the placing is laid as `laid`.
    List<Placing> Nudged(const Placing& placing, const Laid& laid) const {
        const Bounds& text = laid.second;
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

    // Everything that the cover's answers read, with its layout's.
    void AddTo(SearchKey& key) const {
        layout_.AddTo(key);
        key.Add(static_cast<float>(boxes_.Count()));
        for (const Box& box : boxes_) key.Add(box);
        key.Add(screen_);
        key.Add(frame_);
        key.Add(finger_end_);
        key.Add(pointed_.has_value());
        if (pointed_) key.Add(*pointed_);
        key.Add(reach_);
        key.Add(own_.has_value());
        if (own_) key.Add(*own_);
    }

    // The boxes by where they lie, made when placings are first asked one after another.
    const BoxGrid& Grid() const {
        if (!grid_) grid_.emplace(boxes_, screen_);
        return *grid_;
    }

private:
    // Each of these but the grid and the looks, which follow from them, is a part of the searches' key (`AddTo`).
    const GuideLayout& layout_;
    const List<Box>& boxes_;
    Bounds screen_;
    std::optional<Box> frame_;
    std::optional<Box> finger_end_;
    std::optional<Bounds> pointed_;
    float reach_ = 0;
    std::optional<Vector3> own_;
    mutable std::optional<BoxGrid> grid_;
    mutable std::deque<Looks> looks_;
    // The box whose reading the last placing looked at hid, and the box whose share made the last sum of what a
    // placing covers enough.
    mutable int last_read_ = -1;
    mutable int last_enough_ = -1;
};

// The searches below answer again from memory where all that they read is the same as in one of the last few, as when
// the guide is placed again a frame later over a screen that stayed still. Off, each searches anew; either way what
// was remembered is forgotten.
void RememberSearches(bool on);

// The first of the row's spots that covers nothing, the text on the picture's far side before its near side; else the
// least covering of them.
std::pair<Placing, float> AtTheSpots(const GuideCover& cover, const List<Vector3>& spots, bool with_picture,
                                     bool with_buttons);

// The first placing near the object that covers nothing, nearest to it first, or else one close to it moved just off
// what it covers: the places lie a step apart, and a gap beside the object may be narrower than a step, as the room
// between a result's rewards and its buttons. Meanwhile the first that only lies over the finger's far end, and not
// across the frame, is kept in `over_finger`.
std::optional<Placing> FreeNear(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                bool with_buttons, std::optional<Placing>* over_finger = nullptr);

// Of the placings near the object, the one that covers least of those that hide only pictures, such as a card or an
// icon, and nothing that the player reads or touches, wholly inside or wholly outside the popup's frame.
std::optional<Placing> OverPicturesNear(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                        bool with_buttons);

// Around the object: the first placing that covers nothing, nearest to the object first, or moved just off what it
// covers; else the first free placing farther off that `linked` takes, one to which the hand leads from the object
// where the words point with a hand, since words a little farther off read better than words over what the page shows
// or cut by the popup's frame; else the first near one that only lies over the finger's far end and not across the
// frame. Else the least covering, that which hides only pictures before one that hides what the player reads or
// touches, one wholly inside or outside the frame before one across it, or `best` where none covers less.
// `linked` is asked again about each placing that it was asked about where the search is answered from memory: it
// answers by what it reads alone, and asking it twice does what asking it once does.
Placing AroundTheObject(const GuideCover& cover, const List<Vector3>& nearby, const List<Vector3>& farther,
                        bool with_picture, bool with_buttons, const std::function<bool(const Placing&)>& linked,
                        Placing best);

// The middle of the free place for a box of `size` nearest to `near`: on the screen, a step of the spacing clear of
// every box and of what the guide takes, and on the same side of the popup's frame as `near`, as the words that it goes
// with: a button among a popup's rows reads as one of them.
std::optional<Vector3> FreePlace(const Bounds& screen, Vector3 size, const BoxGrid& boxes, const List<Bounds>& taken,
                                 Vector3 near, const std::optional<Box>& frame);

}  // namespace guide_places
}  // namespace zqd
