// Where the guide's words may stand beside its object: the places that it tries, nearest first.
#include "ui/widgets/ui_guide_places.h"

#include <deque>
#include <tuple>

namespace zqd::guide_places {

namespace {

bool remember = true;
// Counts the times that what was remembered is forgotten.
int forgotten = 0;

// The answers of the last few searches of one kind, by what they read.
template <class Answer>
class Remembered {
public:
    template <class Search>
    Answer Get(SearchKey&& key, const Search& search) {
        if (!remember) return search();
        if (forgotten_ != forgotten) known_.clear();
        forgotten_ = forgotten;
        for (const auto& [known, answer] : known_) {
            if (known == key) return answer;
        }
        Answer answer = search();
        known_.emplace_front(std::move(key), answer);
        if (known_.size() > kKept) known_.pop_back();
        return answer;
    }

private:
    static constexpr size_t kKept = 16;
    std::deque<std::pair<SearchKey, Answer>> known_;
    int forgotten_ = 0;
};

void AddPlacing(SearchKey& key, const std::optional<Placing>& placing) {
    key.Add(placing.has_value());
    if (!placing) return;
    key.Add(placing->spot);
    key.Add(placing->near_side);
    key.Add(static_cast<float>(placing->over));
    key.Add(placing->scale);
    key.Add(placing->buttons_left);
}

SearchKey KeyOf(const GuideCover& cover, const List<Vector3>& places, bool with_picture, bool with_buttons) {
    SearchKey key;
    cover.AddTo(key);
    key.Add(places);
    key.Add(with_picture);
    key.Add(with_buttons);
    return key;
}

std::pair<Placing, float> AtTheSpotsAnew(const GuideCover& cover, const List<Vector3>& spots, bool with_picture,
                                         bool with_buttons) {
    Placing best{spots.IsEmpty() ? Vector3() : spots[0]};
    float least = std::numeric_limits<float>::infinity();
    for (const bool near_side : {false, true}) {
        if (near_side && !with_picture) break;
        for (const Vector3& spot : spots) {
            for (const bool buttons_left : {false, true}) {
                if (buttons_left && !with_buttons) break;
                const Placing placing{spot, near_side, Over::Middle, 1, buttons_left};
                if (!cover.Near(placing)) continue;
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

std::optional<Placing> FreeNearAnew(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                    bool with_buttons, std::optional<Placing>* over_finger) {
    std::optional<Placing> free;
    EachPlacing(nearby, with_picture, with_buttons, [&](const Placing& placing) {
        if (!cover.Near(placing)) return false;
        const int clearness = cover.Clearness(placing);
        if (over_finger && clearness == 2 && !*over_finger && !cover.Straddles(placing)) *over_finger = placing;
        if (clearness == 0) free = placing;
        return free.has_value();
    });
    if (free) return free;
    EachPlacing(nearby, with_picture, with_buttons, [&](const Placing& placing) {
        if (std::hypot(placing.spot.x, placing.spot.y) > kCloseToObject) return false;
        for (const Placing& moved : cover.Nudged(placing)) {
            if (cover.Clearness(moved) != 0 || !cover.Near(moved)) continue;
            free = moved;
            return true;
        }
        return false;
    });
    return free;
}

std::optional<Placing> OverPicturesNearAnew(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                            bool with_buttons) {
    std::optional<Placing> best;
    float least = std::numeric_limits<float>::infinity();
    EachPlacing(nearby, with_picture, with_buttons, [&](const Placing& placing) {
        if (!cover.Near(placing) || cover.HidesReadingOrStraddles(placing) != std::pair{false, false}) return false;
        const float covered = cover.Covered(placing, least);
        if (covered < least) {
            least = covered;
            best = placing;
        }
        return false;
    });
    return best;
}

}  // namespace

void RememberSearches(bool on) {
    remember = on;
}

std::pair<Placing, float> AtTheSpots(const GuideCover& cover, const List<Vector3>& spots, bool with_picture,
                                     bool with_buttons) {
    static Remembered<std::pair<Placing, float>> remembered;
    return remembered.Get(KeyOf(cover, spots, with_picture, with_buttons),
                          [&] { return AtTheSpotsAnew(cover, spots, with_picture, with_buttons); });
}

std::optional<Placing> FreeNear(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                bool with_buttons, std::optional<Placing>* over_finger) {
    static Remembered<std::pair<std::optional<Placing>, std::optional<Placing>>> remembered;
    SearchKey key = KeyOf(cover, nearby, with_picture, with_buttons);
    key.Add(over_finger != nullptr);
    if (over_finger) AddPlacing(key, *over_finger);
    const auto [free, over] = remembered.Get(std::move(key), [&] {
        std::optional<Placing> over = over_finger ? *over_finger : std::nullopt;
        std::optional<Placing> free =
            FreeNearAnew(cover, nearby, with_picture, with_buttons, over_finger ? &over : nullptr);
        return std::pair{free, over};
    });
    if (over_finger) *over_finger = over;
    return free;
}

std::optional<Placing> OverPicturesNear(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                        bool with_buttons) {
    static Remembered<std::optional<Placing>> remembered;
    return remembered.Get(KeyOf(cover, nearby, with_picture, with_buttons),
                          [&] { return OverPicturesNearAnew(cover, nearby, with_picture, with_buttons); });
}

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

}  // namespace zqd::guide_places
