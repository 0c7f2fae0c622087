// Where the guide's words may stand beside its object: the places that it tries, nearest first.
#include "ui/widgets/ui_guide_places.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <functional>
#include <tuple>

namespace zqd::guide_places {

namespace {

// While this is false every search runs anew, and its answer is neither looked up nor stored.
bool remember = true;
// Counts the times that what was remembered is forgotten.
int forgotten = 0;

// The answers of the last few searches of one kind, by what they read. A search that asks a caller's question as it
// goes keeps the questions and their answers with its own, and is answered from memory only where the caller answers
// them all again as it did (`holds`).
template <class Answer>
class Remembered {
public:
    // The key must hold all that the search reads, save what `holds` asks the caller again;
    // anything left out would let an answer be given for other input. Nothing is locked, so
    // searches must stay on one thread.
    template <class Search, class Holds>
    Answer Get(SearchKey&& key, const Search& search, const Holds& holds) {
        if (!remember) return search();
        // Each memory compares its own count with the shared one and empties itself at its next
        // use, so that forgetting needs no list of the memories.
        if (forgotten_ != forgotten) known_.clear();
        forgotten_ = forgotten;
        for (const auto& [known, answer] : known_) {
            // `holds` is asked only once the keys agree. Several entries may share a key with
            // different answers from the caller, so a refusal goes on to the next entry.
            if (known == key && holds(answer)) return answer;
        }
        Answer answer = search();
        // The key is moved only here, after the last comparison. New answers go in front and the
        // oldest stored drops off the back; being found again does not move an entry forward.
        known_.emplace_front(std::move(key), answer);
        if (known_.size() > kKept) known_.pop_back();
        return answer;
    }
    template <class Search>
    Answer Get(SearchKey&& key, const Search& search) {
        return Get(std::move(key), search, [](const Answer&) { return true; });
    }

private:
    static constexpr size_t kKept = 16;
    std::deque<std::pair<SearchKey, Answer>> known_;
    int forgotten_ = 0;
};

// Compares the bits rather than the values: 0 and -0 differ, while a NaN equals itself. A needless
// difference only costs its caller a distance worked out twice.
bool SameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<std::array<uint32_t, 3>>(a) == std::bit_cast<std::array<uint32_t, 3>>(b);
}

// An absent placing adds its flag alone. A field that a search reads but that is not added here
// would let two different placings share one answer.
void AddPlacing(SearchKey& key, const std::optional<Placing>& placing) {
    key.Add(placing.has_value());
    if (!placing) return;
    key.Add(placing->spot);
    key.Add(placing->near_side);
    key.Add(static_cast<float>(placing->over));
    key.Add(placing->scale);
    key.Add(placing->buttons_left);
}

// The places go in by their order, which matters to the answer: where two cover equally little,
// the earlier one wins.
SearchKey KeyOf(const GuideCover& cover, const List<Vector3>& places, bool with_picture, bool with_buttons) {
    SearchKey key;
    cover.AddTo(key);
    key.Add(places);
    key.Add(with_picture);
    key.Add(with_buttons);
    return key;
}

// Gives the least covering placing with what it covers. Where none is within the cover's reach,
// that amount stays infinite and the placing is the first spot, or the origin for an empty list,
// so callers must look at the amount.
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
                // Nothing covers less than zero, so the first clear placing ends the search. With
                // amounts 5, 3, 3 the second placing would win, as a tie does not replace it.
                if (covered == 0) return {best, 0};
            }
        }
    }
    return {best, least};
}

// Looks first at the placings as they stand, and only where none is free at those moved a little,
// near the object. `over_finger` may be null; it is filled in the first pass alone, and may be set
// though the result is empty.
std::optional<Placing> FreeNearAnew(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                    bool with_buttons, std::optional<Placing>* over_finger) {
    std::optional<Placing> free;
    GuideCover::Looks& looks = cover.LooksAt(nearby, with_picture, with_buttons);
    EachPlacingAt(nearby, with_picture, with_buttons, [&](int index, const Placing& placing) {
        if (!looks.Near(index, placing)) return false;
        const Look& look = looks.At(index, placing);
        // Keeps the first placing that lies only over the finger's far end and not across the
        // popup's frame; one that the caller already had is left as it is.
        if (over_finger && look.clearness == 2 && !*over_finger && !look.rank.second) *over_finger = placing;
        if (look.clearness == 0) free = placing;
        return free.has_value();
    });
    if (free) return free;
    // The placings of a spot follow one another.
    std::optional<std::pair<Vector3, bool>> close;
    EachPlacingAt(nearby, with_picture, with_buttons, [&](int index, const Placing& placing) {
        // The distance is worked out once for each run of placings at one spot, not for each side
        // or scale tried there.
        if (!close || !SameBits(close->first, placing.spot)) {
            close.emplace(placing.spot, std::hypot(placing.spot.x, placing.spot.y) <= kCloseToObject);
        }
        if (!close->second) return false;
        for (const Placing& moved : cover.Nudged(placing, looks.LaidAt(index, placing))) {
            // Moving a placing off one thing may bring it over another or out of reach, so both
            // are asked again.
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
    GuideCover::Looks& looks = cover.LooksAt(nearby, with_picture, with_buttons);
    EachPlacingAt(nearby, with_picture, with_buttons, [&](int index, const Placing& placing) {
        // A rank of two falses hides nothing that is read and does not cross the popup's frame, so
        // what such a placing still covers is pictures.
        if (!looks.Near(index, placing) || looks.At(index, placing).rank != std::pair{false, false}) return false;
        const float covered = cover.Covered(looks.LaidAt(index, placing), least);
        if (covered < least) {
            least = covered;
            best = placing;
        }
        return false;
    });
    return best;
}

// Of the placings near the object, the least covering by their rank, and of the few that hide least while they hide
// what the player reads, those moved just off it; else, where none of them is as readable and as whole as can be, the
// least covering farther off that `linked` takes.
Placing LeastCovering(const GuideCover& cover, const List<Vector3>& nearby, const List<Vector3>& farther,
                      bool with_picture, bool with_buttons, const std::function<bool(const Placing&)>& linked,
                      Placing best) {
    // The places lie a step apart: the few near placings that hide least while they hide what the player reads are
    // tried again moved just off it.
    constexpr size_t kMoved = 8;
    // Pairs compare by their first part, then their second, and false comes before true: {false,
    // true}, across the frame, is better than {true, false}, which hides what is read.
    constexpr std::pair<bool, bool> kClearest{false, false};
    constexpr float kAll = std::numeric_limits<float>::infinity();
    // The caller's placing is the one to beat, and it comes back unchanged where nothing is better
    // by rank, or by area at the same rank.
    std::pair<bool, bool> best_rank = cover.HidesReadingOrStraddles(best);
    float least = cover.Covered(best);
    // Those near placings by how much they cover, the most covering last.
    std::vector<std::pair<float, Placing>> misses;
    // Weighs one placing both as the new best and as a miss to be moved later. It returns false
    // throughout, so that the walks that call it see every placing.
    const auto consider = [&](const Placing& placing, const Laid& laid, std::pair<bool, bool> placing_rank, bool near) {
        const bool missed = near && placing_rank.first && best_rank != kClearest;
        if (best_rank < placing_rank && !missed) return false;
        const bool better_rank = placing_rank < best_rank;
        const float miss_enough = misses.size() == kMoved ? misses.back().first : kAll;
        // One measured area may serve two comparisons, so the bound is the larger that either
        // needs. At equal rank, with the best at 40 and the last of eight misses at 60, the bound
        // is 60: an area of 50 is no new best but still a miss worth keeping. A better rank needs
        // the full area, as that becomes `least`.
        const float enough = better_rank ? kAll : best_rank < placing_rank ? miss_enough : std::max(least, miss_enough);
        const float covered = cover.Covered(laid, missed ? enough : better_rank ? kAll : least);
        if (missed && covered < miss_enough) {
            // Keeps the misses in rising order, equal areas in the order met, so that the one
            // dropped beyond the limit is the most covering.
            const auto at = std::upper_bound(misses.begin(), misses.end(), covered,
                                             [](float value, const auto& miss) { return value < miss.first; });
            misses.insert(at, {covered, placing});
            if (misses.size() > kMoved) misses.pop_back();
        }
        if (best_rank < placing_rank) return false;
        // Rank goes before area: a placing that covers 300 pictures' worth replaces one that
        // covers 5 of what is read, and `least` then rises to 300.
        if (covered < least || better_rank) {
            least = covered;
            best = placing;
            best_rank = placing_rank;
        }
        return false;
    };
    GuideCover::Looks& near_looks = cover.LooksAt(nearby, with_picture, with_buttons);
    EachPlacingAt(nearby, with_picture, with_buttons, [&](int index, const Placing& placing) {
        return consider(placing, near_looks.LaidAt(index, placing), near_looks.At(index, placing).rank, true);
    });
    // These calls pass false for `near`, so `consider` adds nothing to `misses` while this loop
    // walks it.
    for (const auto& [covered, missed] : misses) {
        if (best_rank == kClearest) break;
        for (const Placing& moved : cover.Nudged(missed)) {
            const Laid laid = cover.Layout().LayAnew(moved);
            const std::pair<bool, bool> moved_rank = cover.LookAt(laid).rank;
            if (!moved_rank.first) consider(moved, laid, moved_rank, false);
        }
    }
    // Kept apart from `best_rank`, which goes on changing below. Measured against the changing
    // one, a second far placing of the same rank but smaller area would be refused.
    const std::pair<bool, bool> near_rank = best_rank;
    if (near_rank == kClearest) return best;
    GuideCover::Looks& far_looks = cover.LooksAt(farther, with_picture, with_buttons);
    EachPlacingAt(farther, with_picture, with_buttons, [&](int index, const Placing& placing) {
        const std::pair<bool, bool> placing_rank = far_looks.At(index, placing).rank;
        // `linked` comes after the rank, so the caller is asked only about far placings that beat
        // the near ones.
        return placing_rank < near_rank && linked(placing) &&
               consider(placing, far_looks.LaidAt(index, placing), placing_rank, false);
    });
    return best;
}

// The order of preference is a free near placing, a free farther one that `linked` takes, a near
// one over the finger's far end, and last the least covering.
Placing AroundTheObjectAnew(const GuideCover& cover, const List<Vector3>& nearby, const List<Vector3>& farther,
                            bool with_picture, bool with_buttons, const std::function<bool(const Placing&)>& linked,
                            Placing best) {
    std::optional<Placing> over_finger;
    std::optional<Placing> free = FreeNear(cover, nearby, with_picture, with_buttons, &over_finger);
    if (free) return *free;
    GuideCover::Looks& far_looks = cover.LooksAt(farther, with_picture, with_buttons);
    EachPlacingAt(farther, with_picture, with_buttons, [&](int index, const Placing& placing) {
        if (far_looks.At(index, placing).clearness == 0 && linked(placing)) free = placing;
        return free.has_value();
    });
    if (free) return *free;
    if (over_finger) return *over_finger;
    return LeastCovering(cover, nearby, farther, with_picture, with_buttons, linked, best);
}

}  // namespace

// Raises the count whatever `on` was before, so calling it with true again also forgets every
// answer.
void RememberSearches(bool on) {
    remember = on;
    ++forgotten;
}

std::pair<Placing, float> AtTheSpots(const GuideCover& cover, const List<Vector3>& spots, bool with_picture,
                                     bool with_buttons) {
    static Remembered<std::pair<Placing, float>> remembered;
    return remembered.Get(KeyOf(cover, spots, with_picture, with_buttons),
                          [&] { return AtTheSpotsAnew(cover, spots, with_picture, with_buttons); });
}

// `over_finger` is read as well as written, so both whether it is given and what it holds on entry
// belong to the key.
std::optional<Placing> FreeNear(const GuideCover& cover, const List<Vector3>& nearby, bool with_picture,
                                bool with_buttons, std::optional<Placing>* over_finger) {
    static Remembered<std::pair<std::optional<Placing>, std::optional<Placing>>> remembered;
    SearchKey key = KeyOf(cover, nearby, with_picture, with_buttons);
    key.Add(over_finger != nullptr);
    if (over_finger) AddPlacing(key, *over_finger);
    const auto [free, over] = remembered.Get(std::move(key), [&] {
        // The search fills a copy, which is stored with the answer, so a remembered answer hands
        // the caller the same placing over the finger as the search did.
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

// `linked` is a function and cannot be part of a key, so its questions and answers are recorded
// and put to the caller again before an old answer is used.
Placing AroundTheObject(const GuideCover& cover, const List<Vector3>& nearby, const List<Vector3>& farther,
                        bool with_picture, bool with_buttons, const std::function<bool(const Placing&)>& linked,
                        Placing best) {
    // The answer, with each placing that `linked` was asked about and its answer, in the order asked.
    struct Found {
        Placing placing;
        std::vector<std::pair<Placing, bool>> asked;
    };
    static Remembered<Found> remembered;
    SearchKey key = KeyOf(cover, nearby, with_picture, with_buttons);
    key.Add(farther);
    AddPlacing(key, best);
    const auto search = [&] {
        Found found;
        const auto asking = [&](const Placing& placing) {
            const bool links = linked(placing);
            found.asked.emplace_back(placing, links);
            return links;
        };
        found.placing = AroundTheObjectAnew(cover, nearby, farther, with_picture, with_buttons, asking, best);
        return found;
    };
    // The search went as it went before where `linked` answers as it did: all else that it reads is in the key.
    const auto holds = [&](const Found& found) {
        // Stops at the first answer that differs; a search that never asked holds at once. Asking
        // anew also repeats what `linked` does on the side, such as the flag that UIGuide::Place
        // sets in its own.
        return std::ranges::all_of(found.asked, [&](const auto& asked) { return linked(asked.first) == asked.second; });
    };
    return remembered.Get(std::move(key), search, holds).placing;
}

// Tries centres on a grid of half steps and gives the free one nearest to `near`, or nothing where
// all are taken or the size with its spacing does not fit the screen.
std::optional<Vector3> FreePlace(const Bounds& screen, Vector3 size, const BoxGrid& boxes, const List<Bounds>& taken,
                                 Vector3 near, const std::optional<Box>& frame) {
    // The spacing widens the tested box on each side: a size of 200 by 80 is tested as 200 + 2 *
    // kSpacing by 80 + 2 * kSpacing.
    const Vector3 half = size / 2 + Vector3(kSpacing, kSpacing, 0);
    // Reads `frame` unchecked, so it may be called only where a frame is known to be given.
    const auto inside = [&](const Bounds& place) { return frame->Overlap(place) > 0; };
    const bool near_inside = frame && frame->Overlap(Bounds{near, {1, 1, 0}}) > 0;
    std::optional<Vector3> nearest;
    float least = std::numeric_limits<float>::infinity();
    for (float y = screen.Min().y + half.y; y <= screen.Max().y - half.y; y += kGridStep / 2) {
        for (float x = screen.Min().x + half.x; x <= screen.Max().x - half.x; x += kGridStep / 2) {
            const Bounds place{{x, y, 0}, 2 * half};
            // With a frame, the place must lie wholly on the same side of it as `near`; a unit box
            // stands in for that point, as a point has no area to overlap.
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
