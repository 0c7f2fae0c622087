// Where the guide's words, picture and buttons stand beside its object, with its hand.
#include <algorithm>
#include <array>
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
#include "ui/widgets/ui_guide_places.h"

namespace zqd {

using namespace guide_measures;

using namespace guide_places;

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
// place the words are placed around the hand's least covering one. Where every place of the whole hand hides something
// beside the object, a smaller hand is tried, which fits between neighbours where the whole one does not.
void UIGuide::Place(bool picture_applied) {
    // The hand's places, least covering first, that may take the words' own place.
    constexpr int kMostHandsTried = 8;
    // The sizes of the hand, of its own, tried where it hides something beside the object at its own size.
    constexpr std::array kSmallerHands{0.8f, 0.65f};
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
        // Whether they stand at the row's place or right beside the rings and the object.
        bool beside = false;
        // How the words are broken: the label's width, none for one line, and whether their box of two lines is snug.
        int text_width = 0;
        bool snug = false;
        // How far their text stands from the rings and the object.
        float gap = std::numeric_limits<float>::infinity();

        // The hand off the object and its words first; then a hand that hides nothing beside the object with words
        // that cover nothing; then the clearer words; then the least that the two cover together.
        bool Before(const Arrangement& other) const {
            const auto rank = [](const Arrangement& a) {
                const bool clear = a.hand.covers == 0 && a.clearness < 3;
                return std::tuple(a.hand.hides_object, a.hand.hides_words > 0, !clear, a.clearness, Cost(a));
            };
            return rank(*this) < rank(other);
        }
        static float Cost(const Arrangement& a) {
            return a.hand.covers + kOnObjectWeight * a.hand.on_object + a.covered;
        }
        // Whether the words or the hand hide anything that is read, or the words stand apart from the object.
        bool Missing() const {
            return hand.hides_object || hand.hides_words > 0 || hand.HidesBeside() || clearness > 0 || far || !beside;
        }
        // How well the arrangement shows the words beside the object: the hand off the object and its words, then
        // words that cover nothing, near the object, a hand that leaves the words beside it readable, and words right
        // beside the object, first.
        auto Rank() const {
            return std::tuple(hand.hides_object, hand.hides_words > 0, clearness > 0, far, hand.hides_text,
                              hand.hides_other, !beside, clearness, Cost(*this));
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
    // The places right beside the rings and the object, for the words as they are measured now, with the buttons at
    // their side and alone.
    std::optional<std::pair<List<Vector3>, List<Vector3>>> beside_spots;
    std::optional<std::pair<List<Vector3>, List<Vector3>>> beside_spots_alone;
    const auto measure = [&] {
        kept_without_hand.reset();
        kept_with_hand.Clear();
        beside_spots.reset();
        beside_spots_alone.reset();
        // Words of more lines than one keep the same room to the picture.
        const float taller = static_cast<float>(m_GuideTextFrame->Height() - mTextFrameHeight) / 2;
        const Vector2 gap = m_GuideTextPosWithImage + Vector2(0, m_GuideTextPosWithImage.y < 0 ? -taller : taller);
        measured.emplace(root, screen, picture, frame, *m_GuidePosition, gap, with_picture, beside);
        measured_alone.emplace(root, screen, picture, frame, *m_GuidePosition, gap, with_picture, Vector2());
    };
    measure();
    const List<Vector3> spots = Spots(mInfo->GuidePosition);
    bool beside_first = true;
    const float reach = Reach(mInfo->GuidePosition);
    // What the words speak of, the rings with the object.
    const Bounds pointed_at = Pointed(root, false).first;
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
            GuideCover cover(laid, boxes, screen, popup_box, finger_box);
            // First at the row's own place or right beside the rings and the object, where a place there covers
            // nothing, or nothing but the back of the finger's hand, or else only pictures, and leaves the hand where
            // it is whole. Placed with the hand, what is pointed at holds the hand already, but for its far end, which
            // the words may lie over here as they may farther off.
            List<Box> beside_boxes = boxes;
            if (hand.bounds && !with_hand) beside_boxes.Add(Box(*hand.bounds, kObjectWeight));
            GuideCover beside_cover(laid, beside_boxes, screen, popup_box, finger_box);
            // The row's own place counts as beside the object where its words stand within their reach of it: a
            // place that the row sets farther off, across a panel, leaves the player looking for what they mean.
            const bool row_beside = laid.GapAt(spots[0], pointed_at) <= kWordsReach;
            beside_cover.SetReach(pointed_at, kWordsReach, row_beside ? std::optional(spots[0]) : std::nullopt);
            auto& kept_beside = &laid == &*measured ? beside_spots : beside_spots_alone;
            if (!kept_beside) {
                List<Vector3> at_spots;
                if (row_beside) at_spots.Add(spots[0]);
                for (int i = 1; i < spots.Count(); ++i) {
                    if (laid.GapAt(spots[i], pointed_at) <= kWordsReach) at_spots.Add(spots[i]);
                }
                List<Vector3> around = laid.NearbyTo(at_spots, pointed_at, kWordsReach);
                kept_beside.emplace(std::move(at_spots), std::move(around));
            }
            const auto& [near_spots, around] = *kept_beside;
            auto [best, least] = beside_first
                                     ? AtTheSpots(beside_cover, near_spots, laid.WithPicture(), laid.WithButtons())
                                     : std::pair{Placing{spots[0]}, std::numeric_limits<float>::infinity()};
            if (least > 0 && beside_first) {
                std::optional<Placing> over_finger;
                std::optional<Placing> free =
                    FreeNear(beside_cover, around, laid.WithPicture(), laid.WithButtons(), &over_finger);
                if (!free) free = over_finger;
                // Else over a picture beside the object, rather than apart from it.
                if (!free) free = OverPicturesNear(beside_cover, around, laid.WithPicture(), laid.WithButtons());
                if (free) std::tie(best, least) = std::pair{*free, 0.0f};
            }
            const bool beside = least == 0;
            if (!beside) std::tie(best, least) = AtTheSpots(cover, spots, laid.WithPicture(), laid.WithButtons());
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
                               !beside && std::hypot(best.spot.x, best.spot.y) > reach,
                               beside,
                               m_GuideText->MaxWidth(),
                               mSnugLines,
                               laid.GapAt(best.spot, pointed_at)};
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
                if (hands[i].hides_object && !hands[0].hides_object) break;
                if (hands[i].hides_words > 0 && hands[0].hides_words == 0) break;
                if (hands[i].hides_text && !over_words) continue;
                if (hands[i].hides_other && !hands[0].hides_other && !over_words) continue;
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
        // and only where a hand that hides something beside the object could give way to one that hides nothing, or
        // where the words right beside the object lie over a picture, as the card beside a back button, and could
        // stand over the hand's far end instead, as a speech bubble that the finger points out from.
        const bool clear = best && !best->hand.hides_object && best->hand.hides_words == 0 && best->hand.covers == 0;
        const bool words_cover = best && without_hand.clearness == 3 && without_hand.beside;
        if ((!clear || words_cover) && !leads && (!best || without_hand.clearness == 0 || words_cover)) {
            SetHand(hands[0]);
            const HandPose& hand = hands[0];
            const int kept = kept_with_hand.FindIndex([&](const Arrangement& a) {
                return a.hand.tip == hand.tip && a.hand.turn == hand.turn && a.hand.scale == hand.scale;
            });
            const Arrangement again = kept >= 0 ? kept_with_hand[kept] : kept_with_hand.Add(arrange(hand, true));
            if (!best || again.Before(*best)) best = again;
        }
        return *best;
    };
    // The words broken at `width`, none for one line, in a snug box or not, measured again where that changes them.
    const auto break_words = [&](int width, bool snug) {
        if (m_GuideText->MaxWidth() == width && mSnugLines == snug) return;
        mSnugLines = snug;
        m_GuideText->SetMaxWidth(width);
        FitTextFrame();
        measure();
    };
    const auto hides = [](const Arrangement& a) {
        return a.hand.hides_object || a.hand.hides_words > 0 || a.hand.HidesBeside();
    };
    // Words of one line that find no free place beside the object, or only one beyond their reach, are tried again on
    // two lines, which fit where one long line does not, as beside a result's rewards; they keep the two lines where
    // those stand within their reach and clearer, or, where one line stands free only a little beyond its reach, much
    // nearer, as one line reads better; or where one line is free only apart from the object and two lines stand right
    // beside it over nothing but the finger's far end. Two lines that find no such place are tried once more in a
    // snugger box, which fits where a bar leaves room for little more than one line, as between the back arrow and the
    // stamina above a page's tabs. The words are left broken as the arrangement returned has them.
    const auto on_two_lines = [&](const Arrangement& one_line) {
        if (!one_line.Missing() || m_GuideText->LineCount() != 1) return one_line;
        const std::optional<int> width = TwoLinesWidth();
        if (!width) return one_line;
        constexpr float kMuchNearer = 0.75f;
        const auto away = [](const Arrangement& a) { return std::hypot(a.placing.spot.x, a.placing.spot.y); };
        // Two lines free of all but apart from the object, which the snug box may bring right beside it.
        std::optional<Arrangement> apart;
        for (const bool snug : {false, true}) {
            break_words(*width, snug);
            const Arrangement& before = apart ? *apart : one_line;
            // Arranged with the hand only where the two lines find a free place near the object at all.
            const auto [boxes, finger_box] = boxes_of(false);
            const GuideCover cover(*measured_alone, boxes, screen, popup_box, finger_box);
            const bool free = FreeNear(cover, measured_alone->Nearby(spots, reach), with_picture, false).has_value();
            const Arrangement two_lines = free ? arrange_all() : one_line;
            const bool only_far = one_line.far && one_line.clearness == 0 && !one_line.hand.hides_text &&
                                  two_lines.hand.hides_words <= one_line.hand.hides_words;
            const bool nearer = !only_far || away(two_lines) < kMuchNearer * away(one_line);
            // The snug box is for words that it brings right beside the object, within their reach or off what one
            // line covers, and that leave the hand as clear as before.
            const bool brought = (two_lines.beside && !one_line.beside) || one_line.far || one_line.clearness > 0;
            const bool snug_clearer = !snug || (brought && (!two_lines.hand.hides_text || one_line.hand.hides_text));
            // Two lines right beside the object that cover only the finger's far end read as the object's own where
            // one line, or two in a box less snug, free of all stand apart from it, as below a back button over the
            // page's column.
            const bool near_over_little = !before.beside && before.gap > kWordsReach && before.clearness == 0 &&
                                          !two_lines.far && two_lines.gap <= kWordsReach && two_lines.clearness == 2 &&
                                          !hides(two_lines) && two_lines.hand.hides_words <= before.hand.hides_words;
            if (free && nearer && snug_clearer &&
                ((two_lines.clearness == 0 && !two_lines.far && two_lines.Rank() < before.Rank()) ||
                 near_over_little)) {
                if (snug || two_lines.beside || two_lines.gap <= kWordsReach) return two_lines;
                apart = two_lines;
            }
        }
        if (apart) {
            break_words(*width, false);
            return *apart;
        }
        break_words(0, false);
        return one_line;
    };
    // The arrangement as a whole, the words first tried right beside the object unless `beside_first` is false, and
    // the words left broken as it has them.
    const auto decide = [&] {
        Arrangement best = arrange_all();
        // The words of one line placed as if there were no hand, which a smaller hand takes as they are.
        const std::optional<Arrangement> words_alone = kept_without_hand;
        // Where the hand hides words beside the object wherever it hangs straight, it may hang aslant from a corner of
        // the object, as from a grade between the title above and the list below, over a picture rather than words.
        if (hides(best)) {
            hands = HandPoses(root, whole_screen, obstacles, true);
            const Arrangement aslant = arrange_all();
            if (aslant.Rank() < best.Rank()) best = aslant;
        }
        best = on_two_lines(best);
        // Where it hides them at its own size wherever it hangs, a smaller hand may fit between the neighbours, as
        // between the icons of the lobby's bar or beside a back button and the words that it makes room for on two
        // lines; it is drawn smaller only where that leaves them all in sight.
        if (!hides(best)) return best;
        List<HandPose> chosen_hands = hands;
        for (const float scale : kSmallerHands) {
            break_words(0, false);
            kept_without_hand = words_alone;
            hands = HandPoses(root, whole_screen, obstacles, true, scale);
            const Arrangement smaller = on_two_lines(arrange_all());
            if (hides(smaller) || !(smaller.Rank() < best.Rank())) continue;
            best = smaller;
            chosen_hands = hands;
            break;
        }
        hands = std::move(chosen_hands);
        break_words(best.text_width, best.snug);
        return best;
    };
    std::optional<Arrangement> best = decide();
    // Words right beside the object that leave the hand only places over words are placed again as they were before
    // they were sought there, and the clearer of the two stands.
    if (hides(*best)) {
        beside_first = false;
        hands = HandPoses(root, whole_screen, obstacles);
        break_words(0, false);
        const Arrangement apart = decide();
        if (apart.Rank() < best->Rank()) best = apart;
        break_words(best->text_width, best->snug);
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
