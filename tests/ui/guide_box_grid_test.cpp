// The guide's grid of what it keeps clear of answers as a look at every box would: a faster grid that missed a box, met
// one twice or lost the boxes' order would move the guide's words.
#include <gmock/gmock.h>

#include <random>
#include <vector>

#include "ui/widgets/ui_guide_places.h"

namespace zqd {
namespace {

using guide_places::Box;
using guide_places::BoxGrid;

Bounds Rect(float left, float bottom, float width, float height) {
    return Bounds::FromCorners({left, bottom, 0}, {left + width, bottom + height, 0});
}

// Boxes on and off a screen of 1440 x 960 around its middle, of every size, some of no area, some only pictures; more
// than one word of the grid's sets.
List<Box> SomeBoxes(std::mt19937& random, int count) {
    std::uniform_real_distribution<float> at(-900, 900);
    std::uniform_real_distribution<float> side(0, 400);
    List<Box> boxes;
    for (int i = 0; i < count; ++i) {
        const float width = i % 17 == 0 ? 0 : side(random);
        const float height = i % 23 == 0 ? 0 : side(random) / 2;
        boxes.Add(Box(Rect(at(random), at(random) * 0.7f, width, height), 1 + static_cast<float>(i % 3), i % 4 != 0));
    }
    return boxes;
}

TEST(GuideBoxGrid, AnswersAsEveryBoxWould) {
    std::mt19937 random(7);
    const Bounds screen = Rect(-720, -480, 1440, 960);
    std::uniform_real_distribution<float> at(-1000, 1000);
    std::uniform_real_distribution<float> side(0, 600);
    for (const int count : {0, 1, 63, 64, 65, 150}) {
        const List<Box> boxes = SomeBoxes(random, count);
        const BoxGrid grid(boxes, screen);
        for (int ask = 0; ask < 400; ++ask) {
            const Bounds part = Rect(at(random), at(random), ask % 50 == 0 ? 0 : side(random), side(random) / 2);
            const Bounds other = Rect(at(random), at(random), side(random), side(random) / 2);
            std::vector<int> overlapping;
            bool any = false;
            bool any_read = false;
            bool either = false;
            bool either_read = false;
            for (int i = 0; i < boxes.Count(); ++i) {
                const bool on_part = boxes[i].Overlap(part) > 0;
                const bool on_either = on_part || boxes[i].Overlap(other) > 0;
                any = any || on_part;
                any_read = any_read || (on_part && boxes[i].read);
                either = either || on_either;
                either_read = either_read || (on_either && boxes[i].read);
                if (on_either) overlapping.push_back(i);
            }
            EXPECT_EQ(grid.Overlaps(part), any);
            EXPECT_EQ(grid.Overlaps(part, true), any_read);
            EXPECT_EQ(grid.OverlapsEither(part, &other), std::pair(either, either_read));
            EXPECT_EQ(grid.OverlapsEither(part, nullptr), std::pair(any, any_read));

            // Every box that overlaps is found once, in the boxes' order, beside some near ones that do not; and no
            // more once the search says that it is done.
            std::vector<int> found;
            grid.EachNearEither(part, &other, [&](int i) {
                found.push_back(i);
                return false;
            });
            EXPECT_TRUE(std::ranges::is_sorted(found));
            EXPECT_EQ(std::ranges::adjacent_find(found), found.end());
            for (const int i : overlapping) EXPECT_TRUE(std::ranges::binary_search(found, i)) << i;
            std::vector<int> until_third;
            grid.EachNearEither(part, &other, [&](int i) {
                until_third.push_back(i);
                return until_third.size() == 3;
            });
            EXPECT_EQ(until_third, std::vector(found.begin(), found.begin() + std::min<size_t>(found.size(), 3)));

            std::vector<int> near;
            grid.EachNear(part, [&](const Box& box) {
                if (box.Overlap(part) > 0) near.push_back(static_cast<int>(&box - &boxes[0]));
            });
            std::vector<int> on_part;
            for (const int i : overlapping) {
                if (boxes[i].Overlap(part) > 0) on_part.push_back(i);
            }
            EXPECT_EQ(near, on_part);
        }
    }
}

}  // namespace
}  // namespace zqd
